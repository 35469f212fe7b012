// The view's level selector and its lower level while turning, from every
// state a user reaches the editor in: each level shows with its own
// triangle count, choosing one is no edit of the tree, it follows the tree
// through opening, presets, a new tree and undo, and the still frame after
// a turn is the very frame before it.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QFile>
#include <QTimer>
#include <QUndoStack>

#include "Ansicht.h"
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
int32_t Erwartet(int stufe) {
  Baum baum;
  const OffenerBaum& offen = Offen();
  baum.Satz = offen.Satz;
  baum.Satz.Stamm = nullptr;
  std::copy(std::begin(offen.Zufallstabelle), std::end(offen.Zufallstabelle), baum.Zufallstabelle.begin());
  baum.Blatt = offen.Blatt;
  const Skelett skelett = SkelettWachsen(baum);
  const Stufenform form = StufeBerechnen(skelett.Satz(), baum.Blatt, stufe);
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

}  // namespace

class TstStufen : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void stufen_data();
  void stufen();
  void drehenUndStehen();
  void kette();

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

RAMIVO_QTEST_MAIN(TstStufen)
#include "tst_stufen.moc"
