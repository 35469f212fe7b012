// The editor as a desktop program: file names in the save dialogs, the
// colour dialogs, shortcuts from the fields, typing that waits for the
// user, the size message in the panel's words, the file label.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QPushButton>
#include <QRegularExpression>
#include <QUndoStack>

#include "Ansicht.h"
#include "Testfenster.h"
#include "files/Baumdatei.h"

namespace {
void Tippen(Hauptfenster& f, QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTRY_VERIFY(!f.TippenAusstehend());
}
}  // namespace

class TstBedienung : public QObject {
  Q_OBJECT

private slots:
  void speichernBietetKeinMusterAn();
  void musterAlsNameWirdAbgelehnt_data();
  void musterAlsNameWirdAbgelehnt();
  void farbdialogBeginntBeiDerFarbe_data();
  void farbdialogBeginntBeiDerFarbe();
  void kuerzelAusEinemFeld_data();
  void kuerzelAusEinemFeld();
  void unterwegsWirdNichtsAngewendet();
  void zuGrossNenntBeschriftungUndWert();
  void abgelehnterTextKehrtZumAnfangZurueck();
  void speichernUnterZeigtDenNeuenNamen();
  void menuesMitBuchstabenUndHilfe();
  void ansichtAlsBildUndZurueck();
};

void TstBedienung::speichernBietetKeinMusterAn() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.saveDryx->trigger();  // cancelled
  f.saveGlb->trigger();
  QCOMPARE(t.Dateifragen.size(), 2);
  for (const Dateiwahl& w : t.Dateifragen) QVERIFY(!w.Dateiname.contains('*'));
  // An opened tree offers its own name.
  t.Dateiantworten << t.Pfad("eiche.dryx");
  QVERIFY(f.SpeichernUnter());
  f.saveGlb->trigger();
  QCOMPARE(t.Dateifragen.last().Dateiname, QStringLiteral("eiche.glb"));
}

void TstBedienung::musterAlsNameWirdAbgelehnt_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("*.dryx") << "*.dryx";
  QTest::newRow("baum?.dryx") << "baum?.dryx";
  QTest::newRow("*") << "*";
}

void TstBedienung::musterAlsNameWirdAbgelehnt() {
  QFETCH(QString, name);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.EditAnzahlZweige->setText("3");
  const QString titel = f.windowTitle();
  t.Dateiantworten << t.Pfad(name);
  QVERIFY(!f.SpeichernUnter());
  QCOMPARE(t.Meldungen.size(), 1);
  QVERIFY(t.Meldungen[0].contains(QStringLiteral("* or ?")));
  QCOMPARE(QDir(t.Verzeichnis.path()).entryList({QStringLiteral("*.dryx")}), QStringList());
  QCOMPARE(f.windowTitle(), titel);
  QVERIFY(f.Geaendert());
  QVERIFY(f.MENU_Zuletzt->actions().isEmpty());
  // Exports refuse it alike.
  t.Dateiantworten << t.Pfad("*.glb");
  f.saveGlb->trigger();
  QCOMPARE(t.Meldungen.size(), 2);
  QCOMPARE(QDir(t.Verzeichnis.path()).entryList({QStringLiteral("*.glb")}), QStringList());
}

void TstBedienung::farbdialogBeginntBeiDerFarbe_data() {
  QTest::addColumn<QString>("knopf");
  QTest::newRow("Stamm") << "Stamm";
  QTest::newRow("Blatt") << "Blatt";
  QTest::newRow("Hintergrund") << "Hintergrund";
}

void TstBedienung::farbdialogBeginntBeiDerFarbe() {
  QFETCH(QString, knopf);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QPushButton* b = knopf == "Stamm"   ? f.ButtonStammFarbe
                   : knopf == "Blatt" ? f.ButtonBlattFarbe
                                      : f.ButtonHgFarbe;
  Farbe& farbe = knopf == "Stamm"   ? f.Ansichtszustand.Stammfarbe
                 : knopf == "Blatt" ? f.Ansichtszustand.Blattfarbe
                                    : f.Ansichtszustand.Hintergrundfarbe;
  // A colour first, then the dialog again, closed with OK as it opened.
  t.Farbantwort = QColor(200, 30, 40);
  QTest::mouseClick(b, Qt::LeftButton);
  const Farbe gewaehlt = farbe;
  QCOMPARE(int(gewaehlt.R * 256.0f), 200);
  const int schritte = f.Verlauf().count();
  f.Farbwahl = [&] { return std::optional<QColor>(f.FarbdialogStart); };
  QTest::mouseClick(b, Qt::LeftButton);
  QCOMPARE(f.FarbdialogStart, QColor(200, 30, 40));
  QCOMPARE(farbe.R, gewaehlt.R);
  QCOMPARE(farbe.G, gewaehlt.G);
  QCOMPARE(farbe.B, gewaehlt.B);
  QCOMPARE(f.Verlauf().count(), schritte);
}

void TstBedienung::kuerzelAusEinemFeld_data() {
  QTest::addColumn<int>("taste");
  QTest::addColumn<int>("umschalt");
  QTest::addColumn<bool>("speichern");
  QTest::newRow("Ctrl+E export") << int(Qt::Key_E) << 0 << true;
  QTest::newRow("Ctrl+Shift+S save as") << int(Qt::Key_S) << 1 << true;
  QTest::newRow("Ctrl+O open") << int(Qt::Key_O) << 0 << false;
}

void TstBedienung::kuerzelAusEinemFeld() {
  QFETCH(int, taste);
  QFETCH(int, umschalt);
  QFETCH(bool, speichern);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  for (QLineEdit* e : {f.EditGravitation, f.Edit_BLATT_Anzahldreiecke}) {
    if (e == f.Edit_BLATT_Anzahldreiecke) f.Seiten->setCurrentIndex(1);
    e->setFocus();
    QVERIFY(e->hasFocus());
    const int vorher = int(t.Dateifragen.size());
    QTest::keyClick(e, Qt::Key(taste),
                    Qt::ControlModifier | (umschalt ? Qt::ShiftModifier : Qt::NoModifier));
    QCOMPARE(int(t.Dateifragen.size()), vorher + 1);
    QCOMPARE(t.Dateifragen.last().Speichern, speichern);
  }
  QCOMPARE(f.MENU_Ende->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

void TstBedienung::unterwegsWirdNichtsAngewendet() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // "1" on the way to "10" in the recursions would grow a stick first.
  const int vorher = f.NeuaufbauZaehler;
  f.EditAnzahlKnoten->selectAll();
  QTest::keyClicks(f.EditAnzahlKnoten, QStringLiteral("5"));
  QCOMPARE(Offen().Satz.AnzahlKnoten.Wert, 4);
  QCOMPARE(f.NeuaufbauZaehler, vorher);
  QVERIFY(f.TippenAusstehend());
  // Enter does not wait for the pause.
  QTest::keyClick(f.EditAnzahlKnoten, Qt::Key_Return);
  QCOMPARE(Offen().Satz.AnzahlKnoten.Wert, 5);
  QCOMPARE(f.NeuaufbauZaehler, vorher + 1);
  QCOMPARE(f.Verlauf().count(), 1);
}

void TstBedienung::zuGrossNenntBeschriftungUndWert() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const int vorher = f.NeuaufbauZaehler;
  Tippen(f, f.EditAnzahlKnoten, QStringLiteral("10"));
  QTRY_COMPARE(t.Meldungen.size(), 1);
  const QString meldung = t.Meldungen[0];
  // The panel's words, the value that fits, thousands separators.
  QVERIFY2(meldung.contains(QStringLiteral("\u201Crecursions\u201D")), qPrintable(meldung));
  QVERIFY2(!meldung.contains(QStringLiteral("AnzahlKnoten")), qPrintable(meldung));
  QVERIFY2(meldung.contains(QRegularExpression(QStringLiteral("\\d,\\d\\d\\d"))), qPrintable(meldung));
  const QRegularExpression wert(QStringLiteral("to (\\d+) or less"));
  const auto treffer = wert.match(meldung);
  QVERIFY2(treffer.hasMatch(), qPrintable(meldung));
  const int passt = treffer.captured(1).toInt();
  QVERIFY(passt >= 4 && passt < 10);
  // Nothing changed: the field shows the value before the typing.
  QCOMPARE(f.EditAnzahlKnoten->text(), QStringLiteral("4"));
  QCOMPARE(Offen().Satz.AnzahlKnoten.Wert, 4);
  QCOMPARE(f.NeuaufbauZaehler, vorher);
  QCOMPARE(f.Verlauf().count(), 0);
  // The value it names does fit.
  Tippen(f, f.EditAnzahlKnoten, QString::number(passt));
  QCOMPARE(Offen().Satz.AnzahlKnoten.Wert, passt);
  QCOMPARE(t.Meldungen.size(), 1);
}

void TstBedienung::abgelehnterTextKehrtZumAnfangZurueck() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QLineEdit* e = f.EditAnzahlSeiten;
  e->setFocus();
  // Beyond the field's limit: Enter puts back the value before the typing.
  e->selectAll();
  QTest::keyClicks(e, QStringLiteral("999999"));
  QTest::keyClick(e, Qt::Key_Return);
  QCOMPARE(e->text(), QStringLiteral("16"));
  QCOMPARE(Offen().Satz.AnzahlSeiten.Wert, 16);
  QCOMPARE(f.Verlauf().count(), 0);
  // A pause applied "12" on the way; the text typed on from there is
  // refused: back to 16, and no step is left.
  e->selectAll();
  QTest::keyClicks(e, QStringLiteral("12"));
  QTRY_COMPARE(Offen().Satz.AnzahlSeiten.Wert, 12);
  QCOMPARE(f.Verlauf().count(), 1);
  QTest::keyClicks(e, QStringLiteral("x"));
  QTest::keyClick(e, Qt::Key_Return);
  QCOMPARE(e->text(), QStringLiteral("16"));
  QCOMPARE(Offen().Satz.AnzahlSeiten.Wert, 16);
  QCOMPARE(f.Verlauf().count(), 0);
  QVERIFY(!f.Geaendert());
  QVERIFY(t.Meldungen.isEmpty());
}

void TstBedienung::speichernUnterZeigtDenNeuenNamen() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  t.Dateiantworten << t.Pfad("erster.dryx");
  QVERIFY(f.SpeichernUnter());
  QCOMPARE(f.LabelDryx->text(), QStringLiteral("erster.dryx"));
  QVERIFY(f.BaumOeffnen(t.Pfad("erster.dryx")));
  t.Dateiantworten << t.Pfad("zweiter.dryx");
  QVERIFY(f.SpeichernUnter());
  QCOMPARE(f.LabelDryx->text(), QStringLiteral("zweiter.dryx"));
  QVERIFY(f.windowTitle().startsWith(QStringLiteral("zweiter.dryx")));
}

void TstBedienung::menuesMitBuchstabenUndHilfe() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.SpracheAnwenden();
  // Every menu of the bar has its own Alt letter.
  QSet<QChar> buchstaben;
  for (QAction* a : f.menuBar()->actions()) {
    const QString titel = a->text();
    const int und = int(titel.indexOf('&'));
    QVERIFY2(und >= 0 && und + 1 < titel.size(), qPrintable(titel));
    const QChar b = titel[und + 1].toLower();
    QVERIFY2(!buchstaben.contains(b), qPrintable(titel));
    buchstaben << b;
  }
  QVERIFY(buchstaben.contains('f') && buchstaben.contains('e') && buchstaben.contains('h'));
  // The help lists the shortcuts; About names the version.
  f.MENU_Kuerzel->trigger();
  QCOMPARE(t.Meldungen.size(), 1);
  for (const char* kuerzel : {"Ctrl+E", "Ctrl+Q", "Ctrl+Z", "Ctrl+S", "Ctrl+P", "Ctrl+0", "F2"})
    QVERIFY2(t.Meldungen[0].contains(QString::fromLatin1(kuerzel)), kuerzel);
  f.MENU_Ueber->trigger();
  QVERIFY(t.Meldungen[1].contains(QStringLiteral("1.0120")));
}

void TstBedienung::ansichtAlsBildUndZurueck() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.Ansichtszustand.Drehung_y += 40.0f;
  f.Ansichtszustand.Abstand += 300.0f;
  const QImage gezeigt = t.Bild();
  t.Dateiantworten << t.Pfad("Ansicht");
  f.MENU_Bild_speichern->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QImage bild(t.Pfad("ansicht.png"));
  QVERIFY(!bild.isNull());
  QCOMPARE(bild.convertToFormat(QImage::Format_RGB32), gezeigt);
  // The view back to where it starts.
  f.MENU_Ansicht_zuruecksetzen->trigger();
  QCOMPARE(f.Ansichtszustand.Drehung_y, StartDrehung_y);
  QVERIFY(!f.Geaendert());
}

RAMIVO_QTEST_MAIN(TstBedienung)
#include "tst_bedienung.moc"
