#include "Anteilfenster.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Stufenanzeige.h"
#include "Stufenprozente.h"
#include "language/Sprache.h"

namespace {
QString L(const char* key) { return QString::fromStdString(LanText(key)); }
}  // namespace

Anteilfenster::Anteilfenster(Stufenanzeige& stufen, QWidget* eltern) : QDialog(eltern), m_stufen(stufen) {
  setObjectName(QStringLiteral("Anteilfenster"));
  auto* spalte = new QVBoxLayout(this);
  // The window grows and shrinks with the message.
  spalte->setSizeConstraint(QLayout::SetFixedSize);
  Erklaerung = new QLabel(this);
  Erklaerung->setWordWrap(true);
  Erklaerung->setFixedWidth(380);
  spalte->addWidget(Erklaerung);
  auto* raster = new QGridLayout;
  for (int k = 0; k < 3; ++k) {
    m_namen[k] = new QLabel(QStringLiteral("LOD%1").arg(k + 1), this);
    Felder[k] = new QLineEdit(this);
    Felder[k]->setObjectName(QStringLiteral("Anteil%1").arg(k + 1));
    Felder[k]->setFixedWidth(90);
    Felder[k]->setAlignment(Qt::AlignRight);
    m_namen[k]->setBuddy(Felder[k]);
    raster->addWidget(m_namen[k], k, 0);
    raster->addWidget(Felder[k], k, 1);
    raster->addWidget(new QLabel(QStringLiteral("%"), this), k, 2);
  }
  raster->setColumnStretch(3, 1);
  spalte->addLayout(raster);
  Meldung = new QLabel(this);
  Meldung->setObjectName(QStringLiteral("Anteilmeldung"));
  Meldung->setWordWrap(true);
  Meldung->setFixedWidth(380);
  Meldung->setTextFormat(Qt::PlainText);
  Meldung->setStyleSheet(QStringLiteral("color: #b00000"));
  Meldung->hide();
  spalte->addWidget(Meldung);
  Knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Standard = Knoepfe->addButton(QString(), QDialogButtonBox::ResetRole);
  spalte->addWidget(Knoepfe);
  connect(Knoepfe, &QDialogButtonBox::accepted, this, &Anteilfenster::accept);
  connect(Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Standard, &QPushButton::clicked, this, [this] {
    const Stufenprozente start;
    for (int k = 0; k < 3; ++k) Felder[k]->setText(ProzentText(start.Prozent[k]));
    Meldung->hide();
  });
  Abgleichen();
  TexteSetzen();
}

void Anteilfenster::Abgleichen() {
  const Stufenprozente& p = m_stufen.Prozente();
  for (int k = 0; k < 3; ++k) Felder[k]->setText(ProzentText(p.Prozent[k]));
  Meldung->clear();
  Meldung->hide();
}

void Anteilfenster::TexteSetzen() {
  setWindowTitle(L("levels of detail"));
  Erklaerung->setText(L("The share of LOD0's triangles each level aims at, in percent; no level above the one "
                        "before."));
  Standard->setText(L("defaults"));
  Knoepfe->button(QDialogButtonBox::Ok)->setText(L("OK"));
  Knoepfe->button(QDialogButtonBox::Cancel)->setText(L("cancel"));
}

bool Anteilfenster::Uebernehmen() {
  const QString texte[3] = {Felder[0]->text(), Felder[1]->text(), Felder[2]->text()};
  const Ergebnis<Stufenprozente> gelesen = StufenprozenteLesen(texte);
  if (!gelesen) {
    Meldung->setText(QString::fromStdString(gelesen.Problem().Meldung) + " " + L("Nothing was changed."));
    Meldung->show();
    return false;
  }
  m_stufen.ProzenteSetzen(gelesen.Wert());
  Meldung->hide();
  return true;
}

void Anteilfenster::accept() {
  if (Uebernehmen()) QDialog::accept();
}
