#include "app/LanDlg.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "app/JaNeinDlg.h"
#include "base/Programmorte.h"
#include "language/Sprache.h"

namespace {

std::string Lokal(const QString& pfad) { return QFile::encodeName(pfad).toStdString(); }

}  // namespace

TLanDlg::TLanDlg(const QString& sprachdatei, const QString& mitgelieferteSprachdatei,
                 TJaNeinDlg& jaNein, std::function<void()> spracheAnwenden, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_sprachdatei(sprachdatei),
      m_jaNein(jaNein),
      m_spracheAnwenden(std::move(spracheAnwenden)) {
  setWindowTitle(QStringLiteral("Spracheditor"));
  setFixedSize(963, 763);

  Lan = new QTableWidget(0, 2, this);
  Lan->setGeometry(24, 40, 905, 625);
  Lan->setHorizontalHeaderLabels({QStringLiteral("english"), QStringLiteral("other")});
  Lan->setColumnWidth(0, 449);
  Lan->setColumnWidth(1, 450);
  Lan->verticalHeader()->hide();
  Lan->setSelectionMode(QAbstractItemView::SingleSelection);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setGeometry(783, 708, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TLanDlg::OKBtnClick);

  // Cancel, Esc and the close button leave without taking the grid's texts.
  CancelBtn = new QPushButton(QStringLiteral("cancel"), this);
  CancelBtn->setGeometry(863, 708, 75, 25);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  Button_reset = new QPushButton(QStringLiteral("reset to english"), this);
  Button_reset->setGeometry(32, 720, 97, 17);
  connect(Button_reset, &QPushButton::clicked, this, &TLanDlg::Button_resetClick);

  // The table: every key with its English text, then the texts of the
  // user's language file, or of the shipped one when the user has none.
  Sprachen() = Sprachtabelle();
  const bool eigene = !m_sprachdatei.isEmpty() && SpracheLaden(Lokal(m_sprachdatei));
  if (!eigene && !mitgelieferteSprachdatei.isEmpty()) SpracheLaden(Lokal(mitgelieferteSprachdatei));
  TabelleZeigen();
}

void TLanDlg::TabelleZeigen() {
  const auto& zeilen = Sprachen().Zeilen();
  Lan->setRowCount(int(zeilen.size()));
  for (int i = 0; i < int(zeilen.size()); ++i) {
    auto* key = new QTableWidgetItem(QString::fromUtf8(zeilen[size_t(i)].Key.c_str()));
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    Lan->setItem(i, 0, key);
    Lan->setItem(i, 1, new QTableWidgetItem(QString::fromUtf8(zeilen[size_t(i)].Text.c_str())));
  }
}

void TLanDlg::TexteSetzen(const QString& englisch, const QString& andere,
                          const QString& zuruecksetzen, const QString& ok,
                          const QString& abbrechen) {
  Lan->setHorizontalHeaderLabels({englisch, andere});
  OKBtn->setText(ok);
  CancelBtn->setText(abbrechen);
  Button_reset->setText(zuruecksetzen);
  for (QPushButton* knopf : {OKBtn, CancelBtn, Button_reset}) {
    const QSize noetig = knopf->sizeHint();
    const QRect alt = knopf->geometry();
    knopf->resize(std::max(alt.width(), noetig.width()), std::max(alt.height(), noetig.height()));
  }
}

void TLanDlg::TabelleUebernehmen() {
  const int n = std::min(Lan->rowCount(), int(Sprachen().Zeilen().size()));
  for (int i = 0; i < n; ++i) {
    const QTableWidgetItem* text = Lan->item(i, 1);
    Sprachen().TextSetzen(i, text ? text->text().toUtf8().toStdString() : std::string());
  }
}

void TLanDlg::OKBtnClick() {
  // The grid is the table: its texts count from now on, stored or not.
  TabelleUebernehmen();
  const QString frage = QString::fromUtf8(LanText("save").c_str()) + QStringLiteral(" 'Language.lan' ? ");
  if (m_jaNein.Fragen(frage)) {
    Status gespeichert = OrdnerAnlegen(Lokal(QFileInfo(m_sprachdatei).path()));
    if (gespeichert) gespeichert = SpracheSpeichern(Lokal(m_sprachdatei));
    if (!gespeichert)
      QMessageBox::warning(this, QStringLiteral("Language.lan"),
                           QString::fromLocal8Bit(gespeichert.Problem().Meldung.c_str()));
  }
  if (m_spracheAnwenden) m_spracheAnwenden();
  accept();
}

void TLanDlg::Button_resetClick() {
  for (int i = 0; i < Lan->rowCount(); ++i) {
    const QTableWidgetItem* key = Lan->item(i, 0);
    if (!key) continue;
    QTableWidgetItem* text = Lan->item(i, 1);
    const QString englisch =
        QString::fromUtf8(Englisch(key->text().toUtf8().toStdString()).c_str());
    if (text)
      text->setText(englisch);
    else
      Lan->setItem(i, 1, new QTableWidgetItem(englisch));
  }
}
