// The view drawn from the mesh cache against the same view drawn by the
// emitters in immediate mode, and when the cache is (and is not) refilled.

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

#include "Ansicht.h"
#include "Baumakte.h"
#include "Testfenster.h"
#include "files/Texturen.h"
#include "geometry/Emitter.h"
#include "geometry/Parameter.h"

namespace {

// Differing pixels, and where the first one lies.
QString Unterschied(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QStringLiteral("sizes differ");
  int n = 0;
  QPoint erster;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0) erster = QPoint(x, y);
  if (n == 0) return {};
  return QStringLiteral("%1 pixels differ, first at %2,%3").arg(n).arg(erster.x()).arg(erster.y());
}

void Setzen(Hauptfenster& f, const char* name, int wert) {
  f.ParameterEdits[size_t(Parameterindex(name))]->setText(QString::number(wert));
}

enum Fall {
  Standard,
  Drahtgitter,
  Kappen,
  OhneBlaetter,
  Gitterblatt,
  OhneAlpha,
  OhneTexturen,
  Gebogen,
  Gross,
  Blatteditor
};

void Einrichten(Hauptfenster& f, Fall fall) {
  switch (fall) {
    case Standard: break;
    case Drahtgitter: QTest::mouseClick(f.RadioButton_Drahtgitter, Qt::LeftButton); break;
    case Kappen: QTest::mouseClick(f.CheckBox_Kappen, Qt::LeftButton); break;
    case OhneBlaetter: QTest::mouseClick(f.CheckBoxBlaetter, Qt::LeftButton); break;
    case Gitterblatt: QTest::mouseClick(f.ButtonGitter, Qt::LeftButton); break;
    case OhneAlpha: QTest::mouseClick(f.CheckBoxAlpha, Qt::LeftButton); break;
    case OhneTexturen: QTest::mouseClick(f.CheckBoxTextur_zeigen, Qt::LeftButton); break;
    case Gebogen:
      Setzen(f, "Biegung_x", 30);
      Setzen(f, "Biegung_z", -20);
      Setzen(f, "GravitationBlaetter", -40);
      Setzen(f, "BlattStufen", 2);
      Setzen(f, "AnzahlBlaetter", 3);
      break;
    case Gross:  // filled by two threads
      Setzen(f, "AnzahlKnoten", 6);
      Setzen(f, "AnzahlBlaetter", 4);
      break;
    case Blatteditor: f.Seiten->setCurrentWidget(f.Blattseite); break;
  }
}

}  // namespace

class TstNetz : public QObject {
  Q_OBJECT

private slots:
  void cacheDrawsTheSamePixelsAsImmediateMode_data();
  void cacheDrawsTheSamePixelsAsImmediateMode();
  void turningDrawsFromTheCache();
  void geometryChangesRefillTheCache();
  void picturesAreUploadedOncePerLoad();
  void countersComeFromTheCache();
  void refusedRebuildShowsItsMessageBeforeAnyRedraw();
  void largeRebuildShowsTheBusyCursorUntilItsFrame();
};

void TstNetz::cacheDrawsTheSamePixelsAsImmediateMode_data() {
  QTest::addColumn<int>("fall");
  QTest::newRow("default") << int(Standard);
  QTest::newRow("wire frame") << int(Drahtgitter);
  QTest::newRow("caps") << int(Kappen);
  QTest::newRow("leaves off") << int(OhneBlaetter);
  QTest::newRow("grid leaf with texture") << int(Gitterblatt);
  QTest::newRow("alpha off") << int(OhneAlpha);
  QTest::newRow("textures off") << int(OhneTexturen);
  QTest::newRow("bent tree") << int(Gebogen);
  QTest::newRow("large tree") << int(Gross);
  QTest::newRow("leaf editor page") << int(Blatteditor);
}

void TstNetz::cacheDrawsTheSamePixelsAsImmediateMode() {
  QFETCH(int, fall);
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  Einrichten(f, Fall(fall));
  Baumzeichner& z = f.Zeichner();

  // Two views: the start view, and one turned, moved and nearer.
  for (int ansicht = 0; ansicht < 2; ++ansicht) {
    if (ansicht == 1) {
      f.Ansichtszustand.Drehung_x += 25.0f;
      f.Ansichtszustand.Drehung_y += 70.0f;
      f.Ansichtszustand.Verschiebung_x += 40.0f;
      f.Ansichtszustand.Abstand -= 600.0f;
    }
    z.WegSetzen(Baumzeichner::Weg::Sofort);
    t.Bild();  // the axis cross takes the polygon mode of the pass before
    const QImage sofort = t.Bild();
    const QString sofortDreiecke = f.LabelAnzahlDreiecke->text();
    z.WegSetzen(Baumzeichner::Weg::Netz);
    t.Bild();
    const QImage netz = t.Bild();
    const QString u = Unterschied(sofort, netz);
    QVERIFY2(u.isEmpty(), qPrintable(u));
    QCOMPARE(f.LabelAnzahlDreiecke->text(), sofortDreiecke);
    if (fall == Gross) QVERIFY(z.Ecken() / 3 >= ParallelAbDreiecken);
  }
}

void TstNetz::turningDrawsFromTheCache() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const int fuellungen = f.Zeichner().Fuellungen();
  const int bilder = f.Zeichner().Bilder();
  for (int i = 0; i < 5; ++i) {
    f.Ansichtszustand.Drehung_y += 10.0f;
    f.Ansichtszustand.Abstand += 50.0f;
    t.Bild();
  }
  f.resize(800, 600);
  t.Bild();
  QVERIFY(f.Zeichner().Bilder() >= bilder + 6);
  QCOMPARE(f.Zeichner().Fuellungen(), fuellungen);
}

void TstNetz::geometryChangesRefillTheCache() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  auto gefuellt = [&](auto aendern) {
    const int vorher = f.Zeichner().Fuellungen();
    aendern();
    t.Bild();
    return f.Zeichner().Fuellungen() > vorher;
  };
  QVERIFY(gefuellt([&] { Setzen(f, "AnzahlZweige", 3); }));
  QVERIFY(gefuellt([&] { QTest::mouseClick(f.CheckBox_Kappen, Qt::LeftButton); }));
  QVERIFY(gefuellt([&] { QTest::mouseClick(f.CheckBoxBlaetter, Qt::LeftButton); }));
  QVERIFY(gefuellt([&] { QTest::mouseClick(f.CheckBoxBlaetter, Qt::LeftButton); }));
  QVERIFY(gefuellt([&] { QTest::mouseClick(f.ButtonZufall_neu, Qt::LeftButton); }));
  QVERIFY(gefuellt([&] { QTest::mouseClick(f.ButtonMittelpunkt, Qt::LeftButton); }));
  // Undo and redo reach the view through the document.
  QVERIFY(gefuellt([&] { f.Akte().Stapel().undo(); }));
  QVERIFY(gefuellt([&] { f.Akte().Stapel().redo(); }));
  // The view is told of changes; it copies and compares no inputs: a change
  // behind the window's back shows with the next one it is told of.
  QVERIFY(!gefuellt([&] { Offen().Zufallstabelle[1] += 0.5f; }));
  QVERIFY(gefuellt([&] { Setzen(f, "AnzahlZweige", 4); }));
  // Neither colours nor the display mode touch the geometry.
  QVERIFY(!gefuellt([&] { QTest::mouseClick(f.RadioButton_Drahtgitter, Qt::LeftButton); }));
  QVERIFY(!gefuellt([&] { f.Ansichtszustand.Stammfarbe = {0.1f, 0.9f, 0.1f}; }));
  QVERIFY(!gefuellt([&] { f.Seiten->setCurrentWidget(f.Blattseite); }));
  QVERIFY(!gefuellt([&] { f.Seiten->setCurrentWidget(f.Baumseite); }));
}

void TstNetz::picturesAreUploadedOncePerLoad() {
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  t.Bild();
  const int hochladungen = f.Zeichner().Texturhochladungen();
  QCOMPARE(hochladungen, 2);
  for (int i = 0; i < 3; ++i) {
    f.Ansichtszustand.Drehung_y += 10.0f;
    t.Bild();
  }
  QTest::mouseClick(f.CheckBoxAlpha, Qt::LeftButton);
  t.Bild();
  QCOMPARE(f.Zeichner().Texturhochladungen(), hochladungen);
  // New pixels in the leaf picture: uploaded once more, then kept.
  Offen().BlattPixel[0] = uint8_t(Offen().BlattPixel[0] + 1);
  t.Bild();
  t.Bild();
  QCOMPARE(f.Zeichner().Texturhochladungen(), hochladungen + 1);
}

void TstNetz::countersComeFromTheCache() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  Setzen(f, "BlattStufen", 2);
  t.Bild();
  Zaehlausgabe zaehler;
  BaumAusgeben(zaehler, Offen(), Offen().Blatt);
  QCOMPARE(f.LabelAnzahlDreiecke->text(), QString::number(zaehler.Dreiecke));
  QCOMPARE(f.LabelAnzahlBlaetter->text(), QStringLiteral("80"));
  QCOMPARE(f.Zeichner().Zahlen().Dreiecke, int32_t(zaehler.Dreiecke));
}

void TstNetz::refusedRebuildShowsItsMessageBeforeAnyRedraw() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  t.Bild();
  QCoreApplication::processEvents();
  const int bilder = f.Zeichner().Bilder();
  int bilderBeiMeldung = -1;
  f.Meldungsanzeige = [&](const QString& text) {
    t.Meldungen << text;
    bilderBeiMeldung = f.Zeichner().Bilder();
  };
  Setzen(f, "AnzahlZweige", 64);  // far beyond the size bound
  QTRY_COMPARE(t.Meldungen.size(), 1);
  QCOMPARE(bilderBeiMeldung, bilder);
  QCOMPARE(f.EditAnzahlZweige->text(), QStringLiteral("4"));
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void TstNetz::largeRebuildShowsTheBusyCursorUntilItsFrame() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  Setzen(f, "AnzahlZweige", 3);  // small: no busy cursor
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  t.Bild();
  Setzen(f, "AnzahlZweige", 5);
  Setzen(f, "AnzahlKnoten", 6);
  Setzen(f, "AnzahlBlaetter", 10);
  QVERIFY(QGuiApplication::overrideCursor() != nullptr);
  QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // A swap before the new tree is drawn shows the old frame again.
  emit f.Ansicht()->frameSwapped();
  QVERIFY(QGuiApplication::overrideCursor() != nullptr);
  // Drawn but not yet on the screen: the cursor stays.
  QSignalSpy gezeigt(f.Ansicht(), &QOpenGLWidget::frameSwapped);
  t.Bild();
  QVERIFY(QGuiApplication::overrideCursor() != nullptr);
  QCOMPARE(gezeigt.count(), 0);
  // The swap that shows it ends the cursor.
  QTRY_VERIFY(QGuiApplication::overrideCursor() == nullptr);
  QVERIFY(gezeigt.count() > 0);
}

RAMIVO_QTEST_MAIN(TstNetz)
#include "tst_netz.moc"
