// The view's level selector and its lower level while turning, from every
// state a user reaches the editor in: each level shows with its own
// triangle count, choosing one is no edit of the tree, it follows the tree
// through opening, presets, a new tree and undo, and the still frame after
// a turn is the very frame before it. The share of LOD0's triangles each
// lower level aims at is the user's setting: it drives the shown level and
// the chain, holds through every state and a new window, and what breaks
// its rules is refused with nothing changed.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <cstring>

#include "Ansicht.h"
#include "Anteilfenster.h"
#include "Stufenanzeige.h"
#include "Testfenster.h"
#include "Vorlagenmenue.h"
#include "files/Baumdatei.h"
#include "geometry/Netz.h"
#include "geometry/Stufen.h"
#include "leaf/Blattmodell.h"

namespace {

QByteArray Baumdatei(Hauptfenster& f) { return QByteArray::fromStdString(DryxInhaltErzeugen(f.Geoeffnet(), f.Ansichtszustand)); }

// Triangles of level `stufe` (0..3) of the program's tree, worked out from
// scratch: grown anew and meshed at the level's detail.
int32_t Erwartet(int stufe, const Stufenanteile& anteile = {}) {
  Baum baum;
  const OffenerBaum& offen = Offen();
  baum.Satz = offen.Satz;
  baum.Satz.Stamm = nullptr;
  std::copy(std::begin(offen.Zufallstabelle), std::end(offen.Zufallstabelle), baum.Zufallstabelle.begin());
  baum.Blatt = offen.Blatt;
  const Skelett skelett = SkelettWachsen(baum);
  const Stufenform form = StufeBerechnen(skelett.Satz(), baum.Blatt, stufe, anteile);
  Baum gezeigt = baum;
  gezeigt.Blatt = form.Blatt;
  Baumnetz netz;
  return NetzBauen(netz, gezeigt, skelett, 1, form.Stufe).Dreiecke;
}

// Pixels other than the background's colour.
int Baumpixel(const QImage& bild) {
  const QRgb hg = bild.pixel(0, 0);
  int n = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) n += bild.pixel(x, y) != hg;
  return n;
}

// The shares typed into the window (opened from the view menu) and taken
// with OK; the window is left open when they are refused.
Anteilfenster& AnteileEingeben(Hauptfenster& f, const QStringList& texte) {
  f.findChild<QAction*>(QStringLiteral("MENU_Stufenanteile"))->trigger();
  Anteilfenster* fenster = f.Stufen().Fenster;
  for (int k = 0; k < 3; ++k) {
    fenster->Felder[k]->clear();
    QTest::keyClicks(fenster->Felder[k], texte[k]);
  }
  fenster->Knoepfe->button(QDialogButtonBox::Ok)->click();
  return *fenster;
}

bool GleicheAnteile(const Stufenanteile& a, const Stufenanteile& b) {
  return std::memcmp(a.Anteil, b.Anteil, sizeof a.Anteil) == 0;
}

Stufenanteile Anteile(float a, float b, float c) {
  Stufenanteile anteile;
  anteile.Anteil[0] = a;
  anteile.Anteil[1] = b;
  anteile.Anteil[2] = c;
  return anteile;
}

}  // namespace

class TstStufen : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void stufen_data();
  void stufen();
  void drehenUndStehen();
  void kette();
  void anteile_data();
  void anteile();
  void anteileBleiben();
  void falscheAnteile_data();
  void falscheAnteile();
  void anteileZurueckAufStandard();
  void ketteWieKommandozeile_data();
  void ketteWieKommandozeile();

private:
  QString Pfad(const QString& name) const { return m_ordner.filePath(name); }
  QTemporaryDir m_ordner;
};

void TstStufen::initTestCase() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  t.F().EditAnzahlZweige->setText("5");
  t.Dateiantworten << Pfad("fuenf.dryx");
  QVERIFY(t.F().SpeichernUnter());
}

void TstStufen::stufen_data() {
  QTest::addColumn<QString>("eintritt");
  for (const char* e : {"Start", "Datei", "Kommandozeile", "Vorlage", "Neu", "zurueck"})
    QTest::newRow(e) << QString::fromLatin1(e);
}

void TstStufen::stufen() {
  QFETCH(QString, eintritt);
  Testprogramm t;
  Hauptfenster& f = t.F();
  Stufenanzeige& stufen = f.Stufen();
  // A level chosen before the tree changes stays chosen and follows it.
  stufen.StufeSetzen(2);
  if (eintritt == "Kommandozeile") f.BeimStartOeffnen(Pfad("fuenf.dryx"));
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  t.Bild();
  if (eintritt == "Kommandozeile") {
    QTRY_COMPARE(f.Dokumentpfad(), Pfad("fuenf.dryx"));
    QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 5);
  } else if (eintritt == "Datei") {
    QVERIFY(f.BaumOeffnen(Pfad("fuenf.dryx")));
  } else if (eintritt == "Vorlage") {
    VorlageOeffnen(f, Pfad("fuenf.dryx"));
  } else if (eintritt == "Neu") {
    QVERIFY(f.BaumOeffnen(Pfad("fuenf.dryx")));
    f.MENU_Neu->trigger();
  } else if (eintritt == "zurueck") {
    f.EditAnzahlZweige->setText("6");
    QTRY_VERIFY(f.Geaendert());
    f.MENU_Rueckgaengig->trigger();
    QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 4);
  }
  QCOMPARE(stufen.Auswahl()->currentIndex(), 2);
  t.Bild();
  QCOMPARE(Offen().ZaehlerDreiecke, Erwartet(2));

  const int schritte = f.Verlauf().index();
  const bool geaendert = f.Geaendert();
  const QByteArray datei = Baumdatei(f);
  QImage bilder[Stufenanzeige::Plakat + 1];
  int32_t dreiecke[Stufenanzeige::Plakat + 1] = {};
  for (int stufe = 0; stufe <= Stufenanzeige::Plakat; ++stufe) {
    stufen.Auswahl()->setCurrentIndex(stufe);  // as the user picks it
    QCOMPARE(stufen.Stufe(), stufe);
    bilder[stufe] = t.Bild();
    dreiecke[stufe] = Offen().ZaehlerDreiecke;
    QVERIFY2(f.StatusDreiecke->text().endsWith(" " + QString::number(dreiecke[stufe])),
             qPrintable(f.StatusDreiecke->text()));
    QVERIFY(Baumpixel(bilder[stufe]) > 500);
    if (stufe < Stufenanzeige::Plakat) QCOMPARE(dreiecke[stufe], Erwartet(stufe));
    if (stufe > 0) {
      QVERIFY(bilder[stufe] != bilder[0]);
      QVERIFY2(dreiecke[stufe] < dreiecke[stufe - 1], qPrintable(QString::number(stufe)));
    }
  }
  // Three crossed quads.
  QCOMPARE(dreiecke[Stufenanzeige::Plakat], 6);
  // A view setting: no step, no change of the tree or its file.
  QCOMPARE(f.Verlauf().index(), schritte);
  QCOMPARE(f.Geaendert(), geaendert);
  QCOMPARE(Baumdatei(f), datei);
  // Back at LOD0: today's frame and count.
  stufen.StufeSetzen(0);
  QCOMPARE(t.Bild(), bilder[0]);
  QCOMPARE(Offen().ZaehlerDreiecke, dreiecke[0]);
}

void TstStufen::drehenUndStehen() {
  Testprogramm t;
  Hauptfenster& f = t.F();
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Stufenanzeige& stufen = f.Stufen();
  // Any still frame counts as slow: every moving frame draws the lower level.
  stufen.Zeitgrenze = 0.0;
  const QImage vorher = t.Bild();
  const int32_t dreiecke = Offen().ZaehlerDreiecke;
  const float drehung = f.Ansichtszustand.Drehung_y;

  TAnsicht* a = f.Ansicht();
  const QPoint mitte(a->width() / 2, a->height() / 2);
  Druecken(a, mitte, Qt::LeftButton, Qt::LeftButton);
  Bewegen(a, mitte + QPoint(40, 0), Qt::LeftButton);
  QVERIFY(stufen.Bewegung());
  const QImage gedreht = t.Bild();
  QVERIFY(f.Zeichner().ZwischenstufeAn());
  QVERIFY(f.Zeichner().ZwischenZahlen().Dreiecke < dreiecke);
  // The status bar keeps the shown level's count.
  QCOMPARE(Offen().ZaehlerDreiecke, dreiecke);
  QVERIFY(gedreht != vorher);
  Bewegen(a, mitte, Qt::LeftButton);
  QCOMPARE(f.Ansichtszustand.Drehung_y, drehung);
  const QImage zurueckBewegt = t.Bild();
  QVERIFY(zurueckBewegt != vorher);  // the lower level at the start's turn
  Loslassen(a, mitte, Qt::LeftButton);
  // Still again: the frame before the turn, pixel for pixel.
  QTRY_VERIFY(!stufen.Bewegung());
  QVERIFY(!f.Zeichner().ZwischenstufeAn() || (t.Bild(), !f.Zeichner().ZwischenstufeAn()));
  QCOMPARE(t.Bild(), vorher);
  QCOMPARE(Offen().ZaehlerDreiecke, dreiecke);

  // A fast view draws the full tree while moving.
  stufen.Zeitgrenze = 1e9;
  Druecken(a, mitte, Qt::LeftButton, Qt::LeftButton);
  Bewegen(a, mitte + QPoint(40, 0), Qt::LeftButton);
  t.Bild();
  QVERIFY(!f.Zeichner().ZwischenstufeAn());
  Bewegen(a, mitte, Qt::LeftButton);
  QCOMPARE(t.Bild(), vorher);
  Loslassen(a, mitte, Qt::LeftButton);

  // The still frame's time is the tree's: a frame of the tree before (here
  // one of a small tree before a large one) does not count for the next.
  QVERIFY(stufen.LetzteVolleZeit() > 0.0);
  f.EditAnzahlZweige->setText("5");
  QTRY_COMPARE(Offen().Satz.AnzahlZweige.Wert, 5);
  t.Bild();  // fills the cache: not measured
  QCOMPARE(stufen.LetzteVolleZeit(), 0.0);
  t.Bild();
  QVERIFY(stufen.LetzteVolleZeit() > 0.0);
}

// The chain from the save menu: one file with every level named, the
// billboard's picture beside it, the progress shown, the tree untouched.
void TstStufen::kette() {
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  Hauptfenster& f = t.F();
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  f.Stufen().StufeSetzen(3);
  const QImage vorher = t.Bild();
  const int schritte = f.Verlauf().index();
  bool fortschritt = false;
  QTimer::singleShot(0, &f, [&] { fortschritt = f.findChild<QWidget*>("Kettenfortschritt") != nullptr; });
  t.Dateiantworten << Pfad("kette");  // the ending is added
  f.saveKette->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QVERIFY(fortschritt);
  const QByteArray fbx = Lesen(Pfad("kette.fbx"));
  for (int i = 0; i <= Stufenanzeige::Plakat; ++i)
    QVERIFY2(fbx.contains("kette_LOD" + QByteArray::number(i)), qPrintable(QString::number(i)));
  QVERIFY(fbx.contains("kette_LOD4_Billboard"));
  for (const char* bild : {"kette_bark.jpg", "kette_leaf.png", "kette_billboard.png"})
    QVERIFY2(QFile::exists(Pfad(bild)), bild);
  QCOMPARE(f.Verlauf().index(), schritte);
  QVERIFY(!f.Geaendert());
  QCOMPARE(f.Stufen().Stufe(), 3);
  QCOMPARE(t.Bild(), vorher);
}

// The shares set before the tree changes hold after it, the shown level
// and its count in the status bar follow them, and a share set afterwards
// takes effect at once; neither is an edit of the tree.
void TstStufen::anteile_data() { stufen_data(); }

void TstStufen::anteile() {
  QFETCH(QString, eintritt);
  Testprogramm t;
  Hauptfenster& f = t.F();
  Stufenanzeige& stufen = f.Stufen();
  stufen.StufeSetzen(2);
  if (eintritt == "Kommandozeile") f.BeimStartOeffnen(Pfad("fuenf.dryx"));
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  t.Bild();
  const int32_t vorher = Offen().ZaehlerDreiecke;
  AnteileEingeben(f, {"60", "35", "10"});
  QVERIFY(!stufen.Fenster->isVisible());
  const Stufenanteile gesetzt = Anteile(0.60f, 0.35f, 0.10f);
  QVERIFY(GleicheAnteile(stufen.Anteile(), gesetzt));
  t.Bild();
  QCOMPARE(Offen().ZaehlerDreiecke, Erwartet(2, gesetzt));
  QVERIFY(Offen().ZaehlerDreiecke > vorher);  // 35 % is more than 20 %

  if (eintritt == "Kommandozeile") {
    QTRY_COMPARE(f.Dokumentpfad(), Pfad("fuenf.dryx"));
  } else if (eintritt == "Datei") {
    QVERIFY(f.BaumOeffnen(Pfad("fuenf.dryx")));
  } else if (eintritt == "Vorlage") {
    VorlageOeffnen(f, Pfad("fuenf.dryx"));
  } else if (eintritt == "Neu") {
    QVERIFY(f.BaumOeffnen(Pfad("fuenf.dryx")));
    f.MENU_Neu->trigger();
  } else if (eintritt == "zurueck") {
    f.EditAnzahlZweige->setText("6");
    QTRY_VERIFY(f.Geaendert());
    t.Bild();
    f.MENU_Rueckgaengig->trigger();
    QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 4);
  }
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QVERIFY(GleicheAnteile(stufen.Anteile(), gesetzt));
  QCOMPARE(stufen.Stufe(), 2);
  t.Bild();
  QCOMPARE(Offen().ZaehlerDreiecke, Erwartet(2, gesetzt));
  QVERIFY(Offen().ZaehlerDreiecke != Erwartet(2));

  // Set again in this state: the level is made anew at once, the status
  // bar says so, and the tree, its file and its history are untouched.
  const int schritte = f.Verlauf().index();
  const bool geaendert = f.Geaendert();
  const QByteArray datei = Baumdatei(f);
  const QImage bild = t.Bild();
  AnteileEingeben(f, {"50", "12.5", "4"});
  const Stufenanteile neu = Anteile(0.50f, 0.125f, 0.04f);
  const QImage danach = t.Bild();
  QCOMPARE(Offen().ZaehlerDreiecke, Erwartet(2, neu));
  QVERIFY2(f.StatusDreiecke->text().endsWith(" " + QString::number(Erwartet(2, neu))),
           qPrintable(f.StatusDreiecke->text()));
  QVERIFY(danach != bild);
  stufen.StufeSetzen(3);
  t.Bild();
  QCOMPARE(Offen().ZaehlerDreiecke, Erwartet(3, neu));
  QCOMPARE(f.Verlauf().index(), schritte);
  QCOMPARE(f.Geaendert(), geaendert);
  QCOMPARE(Baumdatei(f), datei);
}

// The shares are the user's, kept in the settings: a new window shows and
// draws with them; the tree file does not hold them; shares in the file
// that do not hold together give the start values.
void TstStufen::anteileBleiben() {
  Testoptionen o;
  o.Konfigurationsordner = Pfad("config-anteile");
  QByteArray datei;
  {
    Testprogramm t(o);
    if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
    datei = Baumdatei(t.F());
    AnteileEingeben(t.F(), {"30", "12.5", "4"});
  }
  const Stufenanteile gesetzt = Anteile(0.30f, 0.125f, 0.04f);
  {
    Testprogramm t(o);
    Hauptfenster& f = t.F();
    if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
    QVERIFY(GleicheAnteile(f.Stufen().Anteile(), gesetzt));
    f.Stufen().StufeSetzen(1);
    t.Bild();
    QCOMPARE(Offen().ZaehlerDreiecke, Erwartet(1, gesetzt));
    f.findChild<QAction*>(QStringLiteral("MENU_Stufenanteile"))->trigger();
    QCOMPARE(f.Stufen().Fenster->Felder[0]->text(), QStringLiteral("30"));
    QCOMPARE(f.Stufen().Fenster->Felder[1]->text(), QStringLiteral("12.5"));
    QCOMPARE(f.Stufen().Fenster->Felder[2]->text(), QStringLiteral("4"));
    f.Stufen().Fenster->reject();
    QCOMPARE(Baumdatei(f), datei);
  }
  {
    QSettings einstellungen(o.Konfigurationsordner + "/ramivo/ramivo.ini", QSettings::IniFormat);
    einstellungen.setValue("levels/lod2-percent", 50);  // above LOD1's 30
  }
  Testprogramm t(o);
  QVERIFY(GleicheAnteile(t.F().Stufen().Anteile(), Stufenanteile()));
}

void TstStufen::falscheAnteile_data() {
  QTest::addColumn<QStringList>("texte");
  QTest::addColumn<QString>("meldung");
  const QString bereich = "a share must be above 0 and at most 100 percent";
  QTest::newRow("null") << QStringList{"45", "0", "8"} << "LOD2: " + bereich;
  QTest::newRow("negativ") << QStringList{"45", "20", "-3"} << "LOD3: " + bereich;
  QTest::newRow("ueber hundert") << QStringList{"150", "20", "8"} << "LOD1: " + bereich;
  QTest::newRow("kein float") << QStringList{"45", "20", "1e-50"} << "LOD3: " + bereich;
  QTest::newRow("leer") << QStringList{"45", "", "8"} << QString("LOD2: \u201C\u201D is not a number");
  QTest::newRow("wort") << QStringList{"viel", "20", "8"} << QString("LOD1: \u201Cviel\u201D is not a number");
  QTest::newRow("ueber LOD1") << QStringList{"30", "40", "8"}
                              << "LOD2: a share must be at most that of LOD1 (30 percent)";
  QTest::newRow("ueber LOD2") << QStringList{"45", "20", "20.5"}
                              << "LOD3: a share must be at most that of LOD2 (20 percent)";
}

// Refused: the window stays open and names the rule broken; the shares,
// the shown level, its count and the settings file are as before.
void TstStufen::falscheAnteile() {
  QFETCH(QStringList, texte);
  QFETCH(QString, meldung);
  Testprogramm t;
  Hauptfenster& f = t.F();
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  f.Stufen().StufeSetzen(2);
  AnteileEingeben(f, {"40", "25", "10"});
  const Stufenprozente vorher = f.Stufen().Prozente();
  const QImage bild = t.Bild();
  const int32_t dreiecke = Offen().ZaehlerDreiecke;
  const QByteArray einstellungen = Lesen(t.Pfad("config/ramivo/ramivo.ini"));
  QVERIFY(einstellungen.contains("lod2-percent=25"));

  Anteilfenster& fenster = AnteileEingeben(f, texte);
  QVERIFY(fenster.isVisible());
  QVERIFY(fenster.Meldung->isVisible());
  QVERIFY2(fenster.Meldung->text().contains(meldung), qPrintable(fenster.Meldung->text()));
  QVERIFY2(fenster.Meldung->text().endsWith("Nothing was changed."), qPrintable(fenster.Meldung->text()));
  QVERIFY(f.Stufen().Prozente() == vorher);
  QCOMPARE(t.Bild(), bild);
  QCOMPARE(Offen().ZaehlerDreiecke, dreiecke);
  QCOMPARE(Lesen(t.Pfad("config/ramivo/ramivo.ini")), einstellungen);
  // Cancelled, and opened again: the shares in use, no message.
  fenster.Knoepfe->button(QDialogButtonBox::Cancel)->click();
  QVERIFY(!fenster.isVisible());
  f.Stufen().AnteileKnopf->click();  // the button beside the selector
  QVERIFY(fenster.isVisible());
  QVERIFY(fenster.Meldung->isHidden());
  QCOMPARE(fenster.Felder[1]->text(), QStringLiteral("25"));
  QVERIFY(t.Meldungen.isEmpty());
}

// "Defaults" fills the fields with the start values; taken, they are the
// very shares the command line uses without --lod-shares.
void TstStufen::anteileZurueckAufStandard() {
  Testprogramm t;
  Hauptfenster& f = t.F();
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  QVERIFY(GleicheAnteile(f.Stufen().Anteile(), Stufenanteile()));
  f.Stufen().StufeSetzen(1);
  const int32_t standard = (t.Bild(), Offen().ZaehlerDreiecke);
  Anteilfenster& fenster = AnteileEingeben(f, {"70", "30", "10"});
  t.Bild();
  QVERIFY(Offen().ZaehlerDreiecke != standard);
  f.Stufen().FensterZeigen();
  fenster.Standard->click();
  QCOMPARE(fenster.Felder[0]->text(), QStringLiteral("45"));
  QCOMPARE(fenster.Felder[1]->text(), QStringLiteral("20"));
  QCOMPARE(fenster.Felder[2]->text(), QStringLiteral("8"));
  QVERIFY(!GleicheAnteile(f.Stufen().Anteile(), Stufenanteile()));  // not taken before OK
  fenster.Knoepfe->button(QDialogButtonBox::Ok)->click();
  QVERIFY(GleicheAnteile(f.Stufen().Anteile(), Stufenanteile()));
  t.Bild();
  QCOMPARE(Offen().ZaehlerDreiecke, standard);
}

void TstStufen::ketteWieKommandozeile_data() {
  QTest::addColumn<QString>("endung");
  QTest::addColumn<QStringList>("texte");
  QTest::newRow("glb") << "glb" << QStringList{"30", "12.5", "4"};
  QTest::newRow("obj") << "obj" << QStringList{"60", "20", "2"};
  QTest::newRow("glb, the start values") << "glb" << QStringList{"45", "20", "8"};
}

// The chain saved from the editor with shares set is, byte for byte, the
// command line's chain of the same tree with the same --lod-shares.
void TstStufen::ketteWieKommandozeile() {
  QFETCH(QString, endung);
  QFETCH(QStringList, texte);
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  Hauptfenster& f = t.F();
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  const QString baum = t.Pfad("baum.dryx");
  QVERIFY(QFile::copy(Pfad("fuenf.dryx"), baum));
  QVERIFY(f.BaumOeffnen(baum));
  AnteileEingeben(f, texte);
  QVERIFY(!f.Stufen().Fenster->isVisible());
  // The same name in two folders: the files name their pictures and meshes
  // after themselves.
  QVERIFY(QDir(t.Pfad(".")).mkpath("editor") && QDir(t.Pfad(".")).mkpath("cli"));
  const QString name = "kette." + endung;
  t.Dateiantworten << t.Pfad("editor/" + name);
  f.saveKette->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));

  QProcess cli;
  cli.start(QStringLiteral(RAMIVO_CLI), {"export", baum, t.Pfad("cli/" + name), "--lod", "--lod-shares",
                                         texte.join(',')});
  QVERIFY(cli.waitForFinished(120000));
  QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
  const QStringList dateien = QDir(t.Pfad("cli")).entryList(QDir::Files, QDir::Name);
  QVERIFY(dateien.contains(name));
  // A glb holds its pictures; an obj has them beside it, the billboard's too.
  if (endung == "obj") QVERIFY2(dateien.contains("kette_billboard.png"), qPrintable(dateien.join(' ')));
  QCOMPARE(QDir(t.Pfad("editor")).entryList(QDir::Files, QDir::Name), dateien);
  for (const QString& d : dateien) {
    const QByteArray editor = Lesen(t.Pfad("editor/" + d));
    QVERIFY2(editor.size() > 100, qPrintable(d));
    QVERIFY2(editor == Lesen(t.Pfad("cli/" + d)), qPrintable(d));
  }
}

RAMIVO_QTEST_MAIN(TstStufen)
#include "tst_stufen.moc"
