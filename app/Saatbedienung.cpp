#include "Saatbedienung.h"

#include <QDialog>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "Hauptfenster.h"
#include "files/Variantendateien.h"
#include "geometry/Saatvariante.h"
#include "language/Sprache.h"

std::function<std::optional<Variantenwahl>(Hauptfenster&, const Variantenwahl&)> Variantenfrage;

namespace {

QString L(const char* key) { return QString::fromStdString(LanText(key)); }

const char* const SaatHilfe =
    "Empty: \"new\" draws the next random table. A whole number: \"new\" draws the table of that seed, "
    "the same every time.";

QLineEdit* Saatfeld(Hauptfenster& fenster) { return fenster.findChild<QLineEdit*>(QStringLiteral("EditSaat")); }

std::optional<Variantenwahl> VariantenDialog(Hauptfenster& fenster, const Variantenwahl& vorschlag) {
  QDialog dialog(&fenster);
  dialog.setWindowTitle(L("variants"));
  auto* form = new QFormLayout(&dialog);
  auto* anzahl = new QSpinBox(&dialog);
  anzahl->setRange(1, MaxVarianten);
  anzahl->setValue(vorschlag.Anzahl);
  auto* saat = new QLineEdit(vorschlag.Saat, &dialog);
  auto* zittern = new QLineEdit(vorschlag.Zittern, &dialog);
  zittern->setPlaceholderText(QStringLiteral("Laenge=10 Kippwinkel=20"));
  zittern->setToolTip(
      L("Parameters to change by up to a percentage of their value, as Name=percent (1 to "
        "100), separated by blanks."));
  auto* ordner = new QLineEdit(vorschlag.Ordner, &dialog);
  ordner->setMinimumWidth(ordner->fontMetrics().averageCharWidth() * 40);
  auto* waehlen = new QPushButton(QStringLiteral("…"), &dialog);
  auto* ordnerzeile = new QHBoxLayout;
  ordnerzeile->addWidget(ordner, 1);
  ordnerzeile->addWidget(waehlen);
  QObject::connect(waehlen, &QPushButton::clicked, &dialog, [&] {
    const QString gewaehlt = QFileDialog::getExistingDirectory(&dialog, L("folder"), ordner->text());
    if (!gewaehlt.isEmpty()) ordner->setText(gewaehlt);
  });
  form->addRow(L("number"), anzahl);
  form->addRow(L("seed"), saat);
  form->addRow(L("changes"), zittern);
  form->addRow(L("folder"), ordnerzeile);
  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(knoepfe);
  QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return Variantenwahl{anzahl->value(), saat->text().trimmed(), zittern->text(), ordner->text().trimmed()};
}

// The dialog's answer as an order; the message for the first thing wrong.
Ergebnis<Variantenauftrag> AuftragAus(const Variantenwahl& wahl, const Hauptfenster& fenster) {
  Variantenauftrag auftrag;
  // The open file's name; a preset, untitled, still shows its own.
  const QString label = fenster.LabelDryx->text();
  auftrag.Name = !fenster.Dokumentpfad().isEmpty()
                     ? QFileInfo(fenster.Dokumentpfad()).completeBaseName().toStdString()
                 : label.endsWith(QStringLiteral(".dryx")) ? label.chopped(5).toStdString()
                                                           : std::string("tree");
  auftrag.Programmordner = fenster.Programmverzeichnis;
  auftrag.Anzahl = wahl.Anzahl;
  if (!SaatLesen(wahl.Saat.toStdString(), auftrag.Saat))
    return FehlerMit(Fehlerart::Eingabe,
                     "seed " + wahl.Saat.toStdString() +
                         ": the seed must be a whole number from 0 to 18446744073709551615.");
  for (const QString& teil : wahl.Zittern.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    Ergebnis<Zitterangabe> angabe = ZitterangabeLesen(teil.toStdString());
    if (!angabe) return angabe.Problem();
    auftrag.Zittern.push_back(angabe.Wert());
  }
  auftrag.Ordner = wahl.Ordner.toStdString();
  if (Status s = VariantenauftragPruefen(auftrag); !s) return s.Problem();
  return auftrag;
}

}  // namespace

void SaatbedienungAnlegen(Hauptfenster& fenster) {
  // Into the grid cell of "new": the button and the seed field side by side.
  auto* raster = qobject_cast<QGridLayout*>(fenster.Baumseite->layout());
  QPushButton* neu = fenster.ButtonZufall_neu;
  const int stelle = raster ? raster->indexOf(neu) : -1;
  auto* saat = new QLineEdit(fenster.Baumseite);
  saat->setObjectName(QStringLiteral("EditSaat"));
  // As wide as ten digits where the panel has room, narrower where a long
  // translation needs the room for its texts.
  saat->setMaximumWidth(saat->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 10);
  saat->setMinimumWidth(saat->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10);
  if (stelle >= 0) {
    int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
    raster->getItemPosition(stelle, &zeile, &spalte, &zeilen, &spalten);
    raster->removeWidget(neu);
    auto* paar = new QWidget(fenster.Baumseite);
    auto* reihe = new QHBoxLayout(paar);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(4);
    reihe->addWidget(neu);
    reihe->addWidget(saat);
    raster->addWidget(paar, zeile, spalte, zeilen, spalten, Qt::AlignLeft);
  }
  QObject::connect(saat, &QLineEdit::returnPressed, &fenster,
                   [&fenster] { fenster.ButtonZufall_neuClick(); });

  QAction* eintrag = fenster.Datei_speichern->addAction(QString());
  eintrag->setObjectName(QStringLiteral("MENU_Varianten"));
  QObject::connect(eintrag, &QAction::triggered, &fenster, [&fenster] { VariantenSchreibenFragen(fenster); });
  SaatbedienungUebersetzen(fenster);
}

void SaatbedienungUebersetzen(Hauptfenster& fenster) {
  if (QLineEdit* saat = Saatfeld(fenster)) {
    saat->setPlaceholderText(L("seed"));
    saat->setToolTip(L(SaatHilfe));
  }
  if (auto* eintrag = fenster.findChild<QAction*>(QStringLiteral("MENU_Varianten")))
    eintrag->setText(L("variants") + QStringLiteral("…"));
}

bool NeueZufallstabelle(Hauptfenster& fenster) {
  QLineEdit* feld = Saatfeld(fenster);
  const QString text = feld ? feld->text().trimmed() : QString();
  if (text.isEmpty()) {
    ZufallstabelleNeu(fenster.Geoeffnet());
    return true;
  }
  uint64_t saat = 0;
  if (!SaatLesen(text.toStdString(), saat)) {
    fenster.Meldung("seed " + text.toStdString() +
                    ": the seed must be a whole number from 0 to 18446744073709551615.");
    return false;
  }
  const auto tabelle = Saattabelle(saat, 0);
  std::copy(tabelle.begin(), tabelle.end(), std::begin(fenster.Geoeffnet().Zufallstabelle));
  fenster.Geoeffnet().Zufallsindex = 0;
  return true;
}

void VariantenSchreibenFragen(Hauptfenster& fenster) {
  Variantenwahl vorschlag;
  QLineEdit* feld = Saatfeld(fenster);
  vorschlag.Saat = feld && !feld->text().trimmed().isEmpty() ? feld->text().trimmed() : QStringLiteral("1");
  vorschlag.Ordner = fenster.Dokumentpfad().isEmpty() ? QDir::currentPath()
                                                      : QFileInfo(fenster.Dokumentpfad()).absolutePath();
  const std::optional<Variantenwahl> wahl =
      Variantenfrage ? Variantenfrage(fenster, vorschlag) : VariantenDialog(fenster, vorschlag);
  if (!wahl) return;
  const Ergebnis<Variantenauftrag> auftrag = AuftragAus(*wahl, fenster);
  if (!auftrag) {
    fenster.Meldung(auftrag.Problem().Meldung);
    return;
  }
  const Ergebnis<Variantenbericht> bericht = VariantenSchreiben(auftrag.Wert(), fenster, fenster.Geoeffnet());
  // The tree was put back by the logic's rebuild; the window's own rebuild
  // brings the view and its counters along.
  fenster.Neuaufbauen();
  if (!bericht) {
    fenster.Meldung(bericht.Problem().Meldung);
    return;
  }
  std::string text =
      std::to_string(bericht.Wert().Dateien.size()) + " variants written to " + auftrag.Wert().Ordner + ".";
  for (const std::string& hinweis : bericht.Wert().Hinweise) text += " " + hinweis;
  fenster.StatusMeldung(QString::fromStdString(text));
}
