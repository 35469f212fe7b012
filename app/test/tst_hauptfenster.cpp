// The main window's controls and handlers, driven through the real window.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <clocale>
#include <cstring>

#include "Ansicht.h"
#include "Testfenster.h"
#include "files/Texturen.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {
QByteArray Einstellungsdatei(int32_t version, float r, float g, float b) {
  QByteArray d(16, '\0');
  std::memcpy(d.data(), &version, 4);
  std::memcpy(d.data() + 4, &r, 4);
  std::memcpy(d.data() + 8, &g, 4);
  std::memcpy(d.data() + 12, &b, 4);
  return d;
}

QString Zahl(int n) {
  return QString::number(n);
}

// Replaces an edit's whole text by typing, one keystroke at a time.
void Eintippen(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  // The first keystroke replaces the selection: clearing the edit first
  // would already be a change, and an empty edit is refused at once.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  // Typed text applies after a pause in typing.
  auto* fenster = qobject_cast<Hauptfenster*>(edit->window());
  QVERIFY(fenster);
  QTRY_VERIFY(!fenster->TippenAusstehend());
}
}  // namespace

class TstHauptfenster : public QObject {
  Q_OBJECT

private slots:
  void startzustand_data();
  void startzustand();
  void vorDemErstenBildKeinNeuaufbau();
  void tippenBautNeu();
  void ungueltigerTextWirdZurueckgesetzt_data();
  void ungueltigerTextWirdZurueckgesetzt();
  void zuGrosserBaumBleibtStehen();
  void upDownSchrittInnerhalbDerGrenzen();
  void mittelastSperrtRekursionStop();
  void blaetterAusUndAn();
  void kappenOhneNeuaufbau();
  void zufallNeuBautNeu();
  void darstellungsknoepfe();
  void seitenwechselSchaltetBlatteditor();
  void dreieckzahlUndTopologie();
  void einstellungenBeimStart();
  void farbwahl_data();
  void farbwahl();
  void farbwahlAbgebrochen();
  void spracheBeimAktivieren();
  void uebersetzteTabelle();
  void f2OeffnetSpracheditor();
  void dezimalpunkt();
};

void TstHauptfenster::startzustand_data() {
  QTest::addColumn<bool>("mitTexturen");
  QTest::newRow("ohne Standardtexturen") << false;
  QTest::newRow("mit Standardtexturen") << true;
}

void TstHauptfenster::startzustand() {
  QFETCH(bool, mitTexturen);
  Testoptionen o;
  o.MitTexturen = mitTexturen;
  Testprogramm t(o);
  Hauptfenster& f = t.F();
  // The document's name and its modified mark stand before the program's caption.
  QCOMPARE(f.windowTitle(), QStringLiteral("untitled[*] - Ramivo  1.0120"));
  QCOMPARE(f.EditAnzahlKnoten->text(), QStringLiteral("4"));
  QCOMPARE(f.UpDownAnzahlKnoten->Max(), 16);
  QCOMPARE(f.Edit_BLATT_Anzahldreiecke->text(), QStringLiteral("5"));
  QVERIFY(!f.ButtonTrimm->isEnabled());
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");

  QVERIFY(f.Gezeichnet);
  QCOMPARE(f.LabelAnzahlZweige->text(), QStringLiteral("85"));
  QCOMPARE(f.LabelAnzahlBlaetter->text(), QStringLiteral("64"));
  QCOMPARE(f.LabelAnzahlDreiecke->text(), Zahl(Offen().ZaehlerDreiecke));
  QCOMPARE(Offen().Blatt.AnzahlPunkte, 7);
  QCOMPARE(f.CheckBoxTextur_zeigen->isEnabled(), mitTexturen);
  QCOMPARE(f.CheckBoxTextur_zeigen->isChecked(), mitTexturen);
  QCOMPARE(f.ButtonTrimm->isEnabled(), mitTexturen);
  QVERIFY(!AktuellesFenster().Aktualisierung);
  if (mitTexturen) {
    QVERIFY(t.Startmeldungen.isEmpty());
    QCOMPARE(f.LabelBlattTextur->text(), QStringLiteral("standard_blatt_textur.jpg"));
    QCOMPARE(f.LabelBorkeTextur->text(), QStringLiteral("standard_borke_textur.jpg"));
  } else {
    // Both missing pictures are reported; start-up goes on.
    QCOMPARE(t.Startmeldungen.size(), 2);
    QVERIFY(t.Startmeldungen[0].contains("STANDARD_BLATT_TEXTUR.JPG"));
    QCOMPARE(f.LabelBlattTextur->text(), QStringLiteral("-"));
  }
}

void TstHauptfenster::vorDemErstenBildKeinNeuaufbau() {
  Testprogramm t;
  // Never shown: no first paint, so typing rebuilds nothing.
  t.F().EditAnzahlZweige->setText("3");
  QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 4);
  QVERIFY(!t.F().Gezeichnet);
}

void TstHauptfenster::tippenBautNeu() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const CAst* vorher = Offen().Satz.Stamm;

  Eintippen(f.EditAnzahlZweige, "3");
  QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 3);
  QVERIFY(Offen().Satz.Stamm != vorher);
  t.Bild();
  QCOMPARE(f.LabelAnzahlZweige->text(), Zahl(Offen().ZaehlerZweige));
  QVERIFY(f.LabelAnzahlZweige->text() != QStringLiteral("85"));

  Eintippen(f.EditAnzahlZweige, "4");
  t.Bild();
  QCOMPARE(f.LabelAnzahlZweige->text(), QStringLiteral("85"));
  QCOMPARE(f.LabelAnzahlBlaetter->text(), QStringLiteral("64"));
}

void TstHauptfenster::ungueltigerTextWirdZurueckgesetzt_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("Buchstaben") << "abc";
  QTest::newRow("ueber Max") << "17";
  QTest::newRow("unter Min") << "0";
  QTest::newRow("leer") << "";
  QTest::newRow("Bruch") << "3.5";
}

void TstHauptfenster::ungueltigerTextWirdZurueckgesetzt() {
  QFETCH(QString, text);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // Set as a whole, as a paste would.
  f.EditAnzahlKnoten->setText(text);
  QCOMPARE(f.EditAnzahlKnoten->text(), QStringLiteral("4"));
  QCOMPARE(Offen().Satz.AnzahlKnoten.Wert, 4);
  t.Bild();
  QCOMPARE(f.LabelAnzahlZweige->text(), QStringLiteral("85"));
}

void TstHauptfenster::zuGrosserBaumBleibtStehen() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const CAst* vorher = Offen().Satz.Stamm;
  // Four branches per node over 16 levels is far beyond what can be grown.
  f.EditAnzahlKnoten->setText("16");
  QCOMPARE(Offen().Satz.AnzahlKnoten.Wert, 4);
  QCOMPARE(f.EditAnzahlKnoten->text(), QStringLiteral("4"));
  QCOMPARE(Offen().Satz.Stamm, vorher);
  // The message comes once the handler has returned.
  QVERIFY(t.Meldungen.isEmpty());
  QCoreApplication::processEvents();
  QCOMPARE(t.Meldungen.size(), 1);
  t.Bild();
  QCOMPARE(f.LabelAnzahlZweige->text(), QStringLiteral("85"));
}

void TstHauptfenster::upDownSchrittInnerhalbDerGrenzen() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QTest::mouseClick(f.UpDownAnzahlSegmente->Hoch, Qt::LeftButton);
  QCOMPARE(f.EditAnzahlSegmente->text(), QStringLiteral("4"));
  QCOMPARE(Offen().Satz.AnzahlSegmente.Wert, 4);
  for (int i = 0; i < 10; ++i) QTest::mouseClick(f.UpDownAnzahlSegmente->Hoch, Qt::LeftButton);
  QCOMPARE(f.EditAnzahlSegmente->text(), QStringLiteral("8"));  // Max, no wrap-around
  // Steps from what was typed.
  f.EditAnzahlSegmente->setText("2");
  QTest::mouseClick(f.UpDownAnzahlSegmente->Runter, Qt::LeftButton);
  QCOMPARE(f.EditAnzahlSegmente->text(), QStringLiteral("1"));
  QTest::mouseClick(f.UpDownAnzahlSegmente->Runter, Qt::LeftButton);
  QCOMPARE(f.EditAnzahlSegmente->text(), QStringLiteral("1"));
  QCOMPARE(Offen().Satz.AnzahlSegmente.Wert, 1);
}

void TstHauptfenster::mittelastSperrtRekursionStop() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const CAst* stamm = Offen().Satz.Stamm;
  QTest::mouseClick(f.CheckBoxMittelast, Qt::LeftButton);
  QVERIFY(!Offen().Satz.Mittelast);
  QVERIFY(Offen().Satz.Stamm != stamm);
  QVERIFY(!f.EditRekursionStop->isEnabled());
  QVERIFY(!f.UpDownRekursionStop->isEnabled());
  QTest::mouseClick(f.CheckBoxMittelast, Qt::LeftButton);
  QVERIFY(f.EditRekursionStop->isEnabled());
  QVERIFY(f.UpDownRekursionStop->isEnabled());
  t.Bild();
  QCOMPARE(f.LabelAnzahlZweige->text(), QStringLiteral("85"));
}

void TstHauptfenster::blaetterAusUndAn() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const CAst* stamm = Offen().Satz.Stamm;
  const int mitLaub = Offen().ZaehlerDreiecke;
  QTest::mouseClick(f.CheckBoxBlaetter, Qt::LeftButton);
  t.Bild();
  QVERIFY(!Offen().Satz.Blaetter);
  QCOMPARE(Offen().Satz.Stamm, stamm);  // no rebuild
  QCOMPARE(f.LabelAnzahlZweige->text(), QStringLiteral("85"));
  QCOMPARE(f.LabelAnzahlBlaetter->text(), QStringLiteral("0"));  // no leaf is drawn
  QVERIFY(f.LabelAnzahlDreiecke->text().toInt() < mitLaub);
  QTest::mouseClick(f.CheckBoxBlaetter, Qt::LeftButton);
  t.Bild();
  QCOMPARE(f.LabelAnzahlDreiecke->text(), Zahl(mitLaub));
}

void TstHauptfenster::kappenOhneNeuaufbau() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const CAst* stamm = Offen().Satz.Stamm;
  const int ohne = f.LabelAnzahlDreiecke->text().toInt();
  QTest::mouseClick(f.CheckBox_Kappen, Qt::LeftButton);
  t.Bild();
  QVERIFY(Offen().Satz.Kappen);
  QCOMPARE(Offen().Satz.Stamm, stamm);
  QVERIFY(f.LabelAnzahlDreiecke->text().toInt() > ohne);
}

void TstHauptfenster::zufallNeuBautNeu() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  const float erster = Offen().Zufallstabelle[0];
  const CAst* stamm = Offen().Satz.Stamm;
  QTest::mouseClick(t.F().ButtonZufall_neu, Qt::LeftButton);
  QVERIFY(Offen().Zufallstabelle[0] != erster);
  QVERIFY(Offen().Satz.Stamm != stamm);
}

void TstHauptfenster::darstellungsknoepfe() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QTest::mouseClick(f.RadioButton_Drahtgitter, Qt::LeftButton);
  QCOMPARE(f.Ansichtszustand.Darstellung, 2);
  QVERIFY(!f.RadioButton_schattiert->isChecked());
  QTest::mouseClick(f.RadioButton_schattiert, Qt::LeftButton);
  QCOMPARE(f.Ansichtszustand.Darstellung, 1);
  QVERIFY(!f.RadioButton_Drahtgitter->isChecked());
}

void TstHauptfenster::seitenwechselSchaltetBlatteditor() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const Fensterzustand vorher = f.Ansichtszustand;
  f.Seiten->setCurrentIndex(1);
  QVERIFY(Offen().Blatt.Aktiv);
  QVERIFY(!f.BaumseiteAktiv());
  f.Seiten->setCurrentIndex(0);
  QVERIFY(!Offen().Blatt.Aktiv);
  QCOMPARE(f.Ansichtszustand.Drehung_y, vorher.Drehung_y);
  QCOMPARE(f.Ansichtszustand.Abstand, vorher.Abstand);
}

void TstHauptfenster::dreieckzahlUndTopologie() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const int vorher = f.LabelAnzahlDreiecke->text().toInt();
  f.Seiten->setCurrentIndex(1);
  Eintippen(f.Edit_BLATT_Anzahldreiecke, "8");
  QCOMPARE(Offen().Blatt.AnzahlDreiecke.Wert, 8);
  QCOMPARE(Offen().Blatt.AnzahlPunkte, 10);
  // The counters follow at once, without a paint: 64 leaves, 3 more each.
  QCOMPARE(f.LabelAnzahlDreiecke->text().toInt(), vorher + 64 * 3);

  f.Edit_BLATT_Anzahldreiecke->setText("40");
  QCOMPARE(Offen().Blatt.AnzahlDreiecke.Wert, 8);
  QCOMPARE(f.Edit_BLATT_Anzahldreiecke->text(), QStringLiteral("8"));

  QTest::mouseClick(f.ButtonGitter, Qt::LeftButton);
  QCOMPARE(Offen().Blatt.AnzahlDreiecke.Wert, 32);
  QCOMPARE(Offen().Blatt.AnzahlPunkte, 25);
  QCOMPARE(f.Edit_BLATT_Anzahldreiecke->text(), QStringLiteral("32"));
  QVERIFY(!f.Edit_BLATT_Anzahldreiecke->isEnabled());
  QVERIFY(!f.UpDown_BLATT_Anzahldreiecke->isEnabled());

  QTest::mouseClick(f.ButtonMittelpunkt, Qt::LeftButton);
  QCOMPARE(Offen().Blatt.Topologie, int32_t(TopologieMittelpunkt));
  QCOMPARE(Offen().Blatt.AnzahlPunkte, 6);
  QVERIFY(f.Edit_BLATT_Anzahldreiecke->isEnabled());
  QTest::mouseClick(f.ButtonFaecher, Qt::LeftButton);
  QCOMPARE(Offen().Blatt.Topologie, int32_t(TopologieFaecher));
  QCOMPARE(Offen().Blatt.AnzahlPunkte, 7);
}

void TstHauptfenster::einstellungenBeimStart() {
  Testoptionen o;
  // The version field is ignored.
  o.Einstellungen = Einstellungsdatei(7, 0.25f, 0.5f, 0.75f);
  Testprogramm t(o);
  const Farbe& hg = t.F().Ansichtszustand.Hintergrundfarbe;
  QCOMPARE(hg.R, 0.25f);
  QCOMPARE(hg.G, 0.5f);
  QCOMPARE(hg.B, 0.75f);
}

void TstHauptfenster::farbwahl_data() {
  QTest::addColumn<QString>("knopf");
  QTest::newRow("Hintergrund") << "ButtonHgFarbe";
  QTest::newRow("Blatt") << "ButtonBlattFarbe";
  QTest::newRow("Stamm") << "ButtonStammFarbe";
}

void TstHauptfenster::farbwahl() {
  QFETCH(QString, knopf);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  t.Farbantwort = QColor(255, 255, 128);
  QPushButton* b = knopf == "ButtonHgFarbe"      ? f.ButtonHgFarbe
                   : knopf == "ButtonBlattFarbe" ? f.ButtonBlattFarbe
                                                 : f.ButtonStammFarbe;
  QTest::mouseClick(b, Qt::LeftButton);
  QCOMPARE(t.Farbfragen, 1);
  const Farbe& c = b == f.ButtonHgFarbe      ? f.Ansichtszustand.Hintergrundfarbe
                   : b == f.ButtonBlattFarbe ? f.Ansichtszustand.Blattfarbe
                                             : f.Ansichtszustand.Stammfarbe;
  QCOMPARE(c.R, 0.99609375f);
  QCOMPARE(c.G, 0.99609375f);
  QCOMPARE(c.B, 0.5f);

  QFile ini(t.Pfad("Ramivo.ini"));
  QCOMPARE(ini.exists(), b == f.ButtonHgFarbe);
  if (b == f.ButtonHgFarbe) {
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray d = ini.readAll();
    QCOMPARE(d, Einstellungsdatei(1, 0.99609375f, 0.99609375f, 0.5f));
    // The stored background is what the next start uses.
    ini.close();
    Testoptionen o;
    o.Einstellungen = d;
    Testprogramm neu(o);
    QCOMPARE(neu.F().Ansichtszustand.Hintergrundfarbe.G, 0.99609375f);
  }
}

void TstHauptfenster::farbwahlAbgebrochen() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  t.Farbantwort.reset();
  QTest::mouseClick(f.ButtonHgFarbe, Qt::LeftButton);
  QTest::mouseClick(f.ButtonBlattFarbe, Qt::LeftButton);
  QCOMPARE(t.Farbfragen, 2);
  QCOMPARE(f.Ansichtszustand.Hintergrundfarbe.R, 0.0f);
  QCOMPARE(f.Ansichtszustand.Blattfarbe.G, 1.0f);
  QVERIFY(!QFile::exists(t.Pfad("Ramivo.ini")));
}

void TstHauptfenster::spracheBeimAktivieren() {
  Testprogramm t;
  Hauptfenster& f = t.F();
  QCOMPARE(f.Baumseite->parentWidget() ? f.Seiten->tabText(0) : QString(),
           QStringLiteral("Dryxeditor"));
  QEvent aktivieren(QEvent::WindowActivate);
  QApplication::sendEvent(&f, &aktivieren);
  QCOMPARE(f.Datei_laden->title(), QStringLiteral("&file open    "));
  QCOMPARE(f.Datei_speichern->title(), QStringLiteral("file &save    "));
  QCOMPARE(f.Seiten->tabText(0), QStringLiteral("tree editor"));
  QCOMPARE(f.Seiten->tabText(1), QStringLiteral("leaf editor"));
  QCOMPARE(f.BeschriftungBiegung_x->text(), QStringLiteral("x-bend"));
  QCOMPARE(f.BeschriftungGravitation->text(), QStringLiteral("gravitation tree    leaves"));
  QCOMPARE(f.CheckBoxTextur_zeigen->text(), QStringLiteral("show texture"));
  QCOMPARE(f.BeschriftungKippwinkel->text(), QStringLiteral("twig angle(°)"));
  QCOMPARE(f.ButtonHgFarbe->toolTip(), QStringLiteral("background-color"));
  QCOMPARE(f.ButtonBorkeTexturLoeschen->toolTip(), QStringLiteral("delete bark-texture"));
  QCOMPARE(t.P->LanDlg->windowTitle(), QStringLiteral("language-editor"));
  QCOMPARE(t.P->JaNeinDlg->OKBtn->text(), QStringLiteral("yes"));
  QCOMPARE(t.P->JaNeinDlg->CancelBtn->text(), QStringLiteral("no"));
  // The menu entries are built from the table too; the file name label has
  // no key and keeps its text.
  QCOMPARE(f.MENU_Dryx_laden->text(), QStringLiteral("tree-file"));
  QCOMPARE(f.MENU_Ende->text(), QStringLiteral("quit"));
  QCOMPARE(f.LabelDryx->text(), QStringLiteral("-"));
}

void TstHauptfenster::uebersetzteTabelle() {
  Testoptionen o;
  o.Sprachdatei = "EDITOR=Bearbeiter\r\ncolor=Farbe\r\nleafs=Bl\xe4tter\r\n";
  Testprogramm t(o);
  Hauptfenster& f = t.F();
  f.SpracheAnwenden();
  QCOMPARE(f.Seiten->tabText(0), QStringLiteral("Bearbeiter"));  // "tree" is missing
  QCOMPARE(f.Seiten->tabText(1), QStringLiteral("Bearbeiter"));
  QCOMPARE(f.ButtonBlattFarbe->text(), QStringLiteral("Farbe"));
  QCOMPARE(f.ButtonStammFarbe->text(), QStringLiteral("Farbe"));
  QCOMPARE(f.CheckBoxBlaetter->text(), QStringLiteral("Blätter"));
  QCOMPARE(f.LabelBlaetter->text(), QStringLiteral("Blätter"));
  QCOMPARE(f.BeschriftungGravitation->text(), QStringLiteral("     Blätter"));
  QCOMPARE(f.BeschriftungBiegung_x->text(), QStringLiteral("x-"));
}

void TstHauptfenster::f2OeffnetSpracheditor() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.EditLaenge->setFocus();
  QWidget* gezeigt = nullptr;
  QTimer::singleShot(0, [&] {
    gezeigt = QApplication::activeModalWidget();
    // OK asks whether to store the table; the test answers no.
    TJaNeinDlg::Testantwort = [](const QString&) { return false; };
    if (gezeigt) QTest::mouseClick(t.P->LanDlg->OKBtn, Qt::LeftButton);
  });
  QTest::keyClick(f.EditLaenge, Qt::Key_F2);
  QCOMPARE(gezeigt, static_cast<QWidget*>(t.P->LanDlg.get()));
  QVERIFY(!t.P->LanDlg->isVisible());
  QVERIFY(!QFile::exists(t.Pfad("Language.lan")));
  // Closing the editor applied the language.
  QCOMPARE(f.Seiten->tabText(0), QStringLiteral("tree editor"));
  QCOMPARE(f.EditLaenge->text(), QStringLiteral("500"));
}

void TstHauptfenster::dezimalpunkt() {
  Testprogramm t;
  QCOMPARE(QString(std::localeconv()->decimal_point), QStringLiteral("."));
}

RAMIVO_QTEST_MAIN(TstHauptfenster)
#include "tst_hauptfenster.moc"
