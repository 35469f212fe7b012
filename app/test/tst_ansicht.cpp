// The OpenGL view: what it shows, and what the mouse does to the view and
// to the leaf in the leaf editor.

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

#include "Ansicht.h"
#include "Baumakte.h"
#include "Testfenster.h"
#include "geometry/Parameter.h"
#include "leaf/Blattmodell.h"

namespace {
int Abweichende(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
}

// First and last row holding a pixel other than the background of the
// corner; -1, -1 when there is none.
std::pair<int, int> BaumZeilen(const QImage& bild) {
  const QRgb hg = bild.pixel(0, 0);
  int oben = -1, unten = -1;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x)
      if (bild.pixel(x, y) != hg) {
        if (oben < 0) oben = y;
        unten = y;
        break;
      }
  return {oben, unten};
}

QPoint Gerundet(QPointF p) {
  return {int(std::lround(p.x())), int(std::lround(p.y()))};
}
}  // namespace

class TstAnsicht : public QObject {
  Q_OBJECT

private slots:
  void holzfarbeAmStamm();
  void drahtgitterUnterscheidetSich();
  void blatteditorGrau();
  void hintergrundfarbe();
  void alphaTestSchneidetBlattgrundWeg();
  void hoeheNullTeiltNichtDurchNull();
  void ziehenImBaum_data();
  void ziehenImBaum();
  void ansichtZuruecksetzenNachLaden_data();
  void ansichtZuruecksetzenNachLaden();
  void abstandsgrenzen();
  void baumEinpassen_data();
  void baumEinpassen();
  void wachsenderBaumBleibtGanz();
  void einpassenGehoertZumSchritt_data();
  void einpassenGehoertZumSchritt();
  void blattpunktWaehlenUndZiehen();
  void blattpunktTiefe();
  void stielpunktZiehen();
  void rechtsOhneAuswahlAendertNichts();
};

void TstAnsicht::holzfarbeAmStamm() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  const QImage bild = t.Bild();
  // Halfway up the trunk, on its axis.
  const QPoint p = Gerundet(t.F().Fensterposition(0.0f, 120.0f, 0.0f));
  QVERIFY(bild.rect().contains(p));
  const QColor c = bild.pixelColor(p);
  // Stammfarbe 0.4, 0.2, 0.1 lit by white lights keeps its proportions.
  QVERIFY2(c.red() > 30, qPrintable(c.name()));
  QVERIFY2(std::abs(c.red() - 2 * c.green()) <= 6, qPrintable(c.name()));
  QVERIFY2(std::abs(c.green() - 2 * c.blue()) <= 6, qPrintable(c.name()));
  QCOMPARE(bild.pixelColor(2, 2), QColor(0, 0, 0));
}

void TstAnsicht::drahtgitterUnterscheidetSich() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  const QImage schattiert = t.Bild();
  QTest::mouseClick(t.F().RadioButton_Drahtgitter, Qt::LeftButton);
  const QImage draht = t.Bild();
  QVERIFY(Abweichende(schattiert, draht) > 1000);
  // Wood lines are white without lighting.
  const QPoint p = Gerundet(t.F().Fensterposition(0.0f, 120.0f, 0.0f));
  QVERIFY(draht.pixelColor(p) != schattiert.pixelColor(p));
}

void TstAnsicht::blatteditorGrau() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  t.F().Seiten->setCurrentIndex(1);
  const QImage bild = t.Bild();
  const QColor c = bild.pixelColor(2, 2);
  QVERIFY2(std::abs(c.red() - 128) <= 1 && c.red() == c.green() && c.green() == c.blue(),
           qPrintable(c.name()));
  // Back on the tree page, the tree view with its black background.
  t.F().Seiten->setCurrentIndex(0);
  QCOMPARE(t.Bild().pixelColor(2, 2), QColor(0, 0, 0));
}

void TstAnsicht::hintergrundfarbe() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  t.Farbantwort = QColor(0, 0, 255);
  QTest::mouseClick(t.F().ButtonHgFarbe, Qt::LeftButton);
  const QColor c = t.Bild().pixelColor(2, 2);
  QCOMPARE(c.red(), 0);
  QVERIFY2(std::abs(c.blue() - 254) <= 1, qPrintable(c.name()));
}

void TstAnsicht::alphaTestSchneidetBlattgrundWeg() {
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  const QImage mitAlpha = t.Bild();
  QTest::mouseClick(t.F().CheckBoxAlpha, Qt::LeftButton);
  const QImage ohneAlpha = t.Bild();
  // Without the test the leaves are whole triangles whose dark corners hide
  // what lies behind them.
  QVERIFY(Abweichende(mitAlpha, ohneAlpha) > 1000);
  // In wire frame mode the test is off either way.
  QTest::mouseClick(t.F().RadioButton_Drahtgitter, Qt::LeftButton);
  t.Bild();  // the axis cross takes the polygon mode of the pass before
  const QImage drahtOhne = t.Bild();
  QTest::mouseClick(t.F().CheckBoxAlpha, Qt::LeftButton);
  QCOMPARE(Abweichende(drahtOhne, t.Bild()), 0);
}

void TstAnsicht::hoeheNullTeiltNichtDurchNull() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  TAnsicht* a = t.F().Ansicht();
  a->setFixedHeight(0);
  QCoreApplication::processEvents();
  QCOMPARE(a->height(), 0);
  a->BildSofortZeichnen();
  for (int i = 0; i < 16; ++i) QVERIFY(std::isfinite(t.F().Projektionsmatrix()[i]));
  a->setMinimumHeight(0);
  a->setMaximumHeight(QWIDGETSIZE_MAX);
  t.F().showMinimized();
  QCoreApplication::processEvents();
  t.F().showNormal();
  QCoreApplication::processEvents();
  QVERIFY(a->height() > 0);
  t.Bild();
  for (int i = 0; i < 16; ++i) QVERIFY(std::isfinite(t.F().Projektionsmatrix()[i]));
}

void TstAnsicht::ziehenImBaum_data() {
  QTest::addColumn<int>("tasten");
  QTest::addColumn<float>("dDrehX");
  QTest::addColumn<float>("dDrehY");
  QTest::addColumn<float>("dVerschX");
  QTest::addColumn<float>("dVerschY");
  QTest::addColumn<float>("dAbstand");
  // Move by (+20, +10) pixels.
  QTest::newRow("links dreht") << int(Qt::LeftButton) << 10.0f << 20.0f << 0.0f << 0.0f << 0.0f;
  QTest::newRow("beide verschieben")
      << int(Qt::LeftButton | Qt::RightButton) << 0.0f << 0.0f << 20.0f << -10.0f << 0.0f;
  QTest::newRow("rechts entfernt") << int(Qt::RightButton) << 0.0f << 0.0f << 0.0f << 0.0f << 100.0f;
}

void TstAnsicht::ziehenImBaum() {
  QFETCH(int, tasten);
  QFETCH(float, dDrehX);
  QFETCH(float, dDrehY);
  QFETCH(float, dVerschX);
  QFETCH(float, dVerschY);
  QFETCH(float, dAbstand);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  const Fensterzustand vorher = t.F().Ansichtszustand;
  TAnsicht* a = t.F().Ansicht();
  const auto gehalten = Qt::MouseButtons(tasten);
  const Qt::MouseButton erste = (gehalten & Qt::LeftButton) ? Qt::LeftButton : Qt::RightButton;
  Druecken(a, {300, 300}, erste, gehalten);
  Bewegen(a, {320, 310}, gehalten);
  Loslassen(a, {320, 310}, erste);
  const Fensterzustand& z = t.F().Ansichtszustand;
  QCOMPARE(z.Drehung_x - vorher.Drehung_x, dDrehX);
  QCOMPARE(z.Drehung_y - vorher.Drehung_y, dDrehY);
  QCOMPARE(z.Verschiebung_x - vorher.Verschiebung_x, dVerschX);
  QCOMPARE(z.Verschiebung_y - vorher.Verschiebung_y, dVerschY);
  QCOMPARE(z.Abstand - vorher.Abstand, dAbstand);
  // The picture follows.
  const QImage nachher = t.Bild();
  t.F().Ansichtszustand = vorher;
  QVERIFY(Abweichende(nachher, t.Bild()) > 100);
}

void TstAnsicht::ansichtZuruecksetzenNachLaden_data() {
  QTest::addColumn<int>("tasten");
  QTest::newRow("links: Drehung") << int(Qt::LeftButton);
  QTest::newRow("beide: Verschiebung") << int(Qt::LeftButton | Qt::RightButton);
}

void TstAnsicht::ansichtZuruecksetzenNachLaden() {
  QFETCH(int, tasten);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Fensterzustand& z = t.F().Ansichtszustand;
  z.Drehung_x = 50.0f;
  z.Drehung_y = 60.0f;
  z.Verschiebung_x = 70.0f;
  z.Verschiebung_y = 80.0f;
  t.F().AnsichtZuruecksetzen = true;
  TAnsicht* a = t.F().Ansicht();
  const auto gehalten = Qt::MouseButtons(tasten);
  Druecken(a, {300, 300}, Qt::LeftButton, gehalten);
  Bewegen(a, {310, 300}, gehalten);
  QVERIFY(!t.F().AnsichtZuruecksetzen);
  if (gehalten & Qt::RightButton) {
    QCOMPARE(z.Verschiebung_x, -5.0f);
    QCOMPARE(z.Verschiebung_y, -86.0f);
    QCOMPARE(z.Drehung_y, 60.0f);
  } else {
    QCOMPARE(z.Drehung_x, 19.0f);
    QCOMPARE(z.Drehung_y, -34.0f);
    QCOMPARE(z.Verschiebung_x, 70.0f);
  }
  // The following moves act normally again.
  Bewegen(a, {320, 300}, Qt::LeftButton);
  QCOMPARE(z.Drehung_y, (gehalten & Qt::RightButton) ? 80.0f : -14.0f);
  Loslassen(a, {320, 300}, Qt::LeftButton);
}

void TstAnsicht::abstandsgrenzen() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  TAnsicht* a = t.F().Ansicht();
  float& abstand = t.F().Ansichtszustand.Abstand;
  // Dragging up brings the eye no closer than a tenth of the radius.
  Druecken(a, {300, 600}, Qt::RightButton, Qt::RightButton);
  Bewegen(a, {300, 100}, Qt::RightButton);
  Bewegen(a, {300, 0}, Qt::RightButton);
  Loslassen(a, {300, 0}, Qt::RightButton);
  QCOMPARE(abstand, 4.5f);
  // The wheel has no limit.
  QWheelEvent rad(QPointF(300, 300), a->mapToGlobal(QPointF(300, 300)), QPoint(), QPoint(0, -120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(a, &rad);
  QCOMPARE(abstand, 4.5f - 30.0f);
  t.Bild();  // drawing with the eye past the tree is fine
}

void TstAnsicht::blattpunktWaehlenUndZiehen() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.Seiten->setCurrentIndex(1);
  t.Bild();
  TAnsicht* a = f.Ansicht();
  // Point 1 of the default fan lies at (1, 0.3), depth -0.15.
  const QPoint p1 = Gerundet(f.Fensterposition(1.0f, 0.3f, 0.0f));
  Druecken(a, p1, Qt::LeftButton, Qt::LeftButton);
  QCOMPARE(Offen().Blatt.AuswahlPunkt, 1);
  QCOMPARE(f.LabelPunkttiefemm->text(), QStringLiteral("51"));

  const QPoint ziel = Gerundet(f.Fensterposition(0.8f, 0.5f, 0.0f));
  Bewegen(a, ziel, Qt::LeftButton);
  const CVektor gezogen = Offen().Blatt.Punkte[1];
  QVERIFY(std::fabs(gezogen.x - 0.8f) < 0.005f);
  QVERIFY(std::fabs(gezogen.y - 0.5f) < 0.005f);
  QCOMPARE(gezogen.z, -0.15f);
  // Past the square's edge the point stays where it was.
  Bewegen(a, Gerundet(f.Fensterposition(1.05f, 0.5f, 0.0f)), Qt::LeftButton);
  QCOMPARE(Offen().Blatt.Punkte[1].x, gezogen.x);
  QCOMPARE(Offen().Blatt.Punkte[1].y, gezogen.y);

  Loslassen(a, ziel, Qt::LeftButton);
  QCOMPARE(Offen().Blatt.AuswahlPunkt, -1);
  QCOMPARE(f.LabelPunkttiefemm->text(), QStringLiteral("0"));
  // The tree takes the changed leaf.
  const QImage blatt = t.Bild();
  QVERIFY(!blatt.isNull());
}

void TstAnsicht::blattpunktTiefe() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.Seiten->setCurrentIndex(1);
  t.Bild();
  TAnsicht* a = f.Ansicht();
  const CVektor vorher = Offen().Blatt.Punkte[3];
  const QPoint spitze = Gerundet(f.Fensterposition(vorher.x, vorher.y, 0.0f));
  Druecken(a, spitze, Qt::RightButton, Qt::RightButton);
  QCOMPARE(Offen().Blatt.AuswahlPunkt, 3);
  // 50 pixels up pull the point 0.5 towards the viewer.
  Bewegen(a, spitze - QPoint(0, 50), Qt::RightButton);
  const float z = Offen().Blatt.Punkte[3].z;
  QVERIFY(std::fabs(z - (vorher.z + 0.5f)) < 1e-5f);
  // Shown in millimetres of the mean leaf size (340 + 340) / 2, negative.
  QCOMPARE(f.LabelPunkttiefemm->text(), QString::number(int(-double(z) * 680.0 * 0.5)));
  QVERIFY(f.LabelPunkttiefemm->text().toInt() < 0);
  Loslassen(a, spitze, Qt::RightButton);
}

void TstAnsicht::stielpunktZiehen() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.Seiten->setCurrentIndex(1);
  t.Bild();
  TAnsicht* a = f.Ansicht();
  // At (0.5, 0) the fan's point 0 lies on the stem point: the point wins.
  const QPoint stiel = Gerundet(f.Fensterposition(0.5f, 0.0f, 0.0f));
  Druecken(a, stiel, Qt::LeftButton, Qt::LeftButton);
  QCOMPARE(Offen().Blatt.AuswahlPunkt, 0);
  Loslassen(a, stiel, Qt::LeftButton);

  Offen().Blatt.Stielpunkt = CVektor(0.3f, 0.1f, 0.0f);
  t.Bild();
  Druecken(a, Gerundet(f.Fensterposition(0.3f, 0.1f, 0.0f)), Qt::LeftButton, Qt::LeftButton);
  QCOMPARE(Offen().Blatt.AuswahlPunkt, -2);
  Bewegen(a, Gerundet(f.Fensterposition(0.2f, 0.15f, 0.0f)), Qt::LeftButton);
  QVERIFY(std::fabs(Offen().Blatt.Stielpunkt.x - 0.2f) < 0.005f);
  QVERIFY(std::fabs(Offen().Blatt.Stielpunkt.y - 0.15f) < 0.005f);
  Loslassen(a, {0, 0}, Qt::LeftButton);
}

void TstAnsicht::rechtsOhneAuswahlAendertNichts() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.Seiten->setCurrentIndex(1);
  t.Bild();
  const std::vector<CVektor> vorher = Offen().Blatt.Punkte;
  TAnsicht* a = f.Ansicht();
  const QPoint leer = Gerundet(f.Fensterposition(0.75f, 0.1f, 0.0f));
  Druecken(a, leer, Qt::RightButton, Qt::RightButton);
  QCOMPARE(Offen().Blatt.AuswahlPunkt, -1);
  Bewegen(a, leer - QPoint(0, 80), Qt::RightButton);
  Loslassen(a, leer, Qt::RightButton);
  for (size_t i = 0; i < vorher.size(); ++i) {
    QCOMPARE(Offen().Blatt.Punkte[i].x, vorher[i].x);
    QCOMPARE(Offen().Blatt.Punkte[i].z, vorher[i].z);
  }
  QCOMPARE(f.Ansichtszustand.Abstand, 2600.0f);  // the tree's camera is untouched
}

void TstAnsicht::baumEinpassen_data() {
  QTest::addColumn<QString>("vorlage");
  QTest::addColumn<bool>("gedreht");
  QTest::newRow("poplar") << "pappel" << false;
  QTest::newRow("cypress") << "zypresse" << false;
  QTest::newRow("cypress turned") << "zypresse" << true;
  QTest::newRow("fir") << "tanne" << false;
}

void TstAnsicht::baumEinpassen() {
  QFETCH(QString, vorlage);
  QFETCH(bool, gedreht);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QAction* eintrag = f.findChild<QAction*>(vorlage);
  QVERIFY(eintrag);
  eintrag->trigger();
  // Zoomed in: the tall tree is cut off.
  f.Ansichtszustand.Abstand *= 0.5f;
  f.Ansichtszustand.Verschiebung_y += 300.0f;
  const QImage vorher = t.Bild();
  const auto [vorherOben, vorherUnten] = BaumZeilen(vorher);
  QVERIFY(vorherOben == 0 || vorherUnten == vorher.height() - 1);
  if (gedreht) {
    f.Ansichtszustand.Drehung_x = 40.0f;
    f.Ansichtszustand.Drehung_y = 120.0f;
  }
  QCOMPARE(f.MENU_Baum_einpassen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  f.MENU_Baum_einpassen->trigger();
  QCOMPARE(f.Ansichtszustand.Drehung_x, gedreht ? 40.0f : 19.0f);
  const QImage bild = t.Bild();
  const auto [oben, unten] = BaumZeilen(bild);
  // The whole tree with background above and below, filling most of the
  // height (seen from high above, the box of the turned tree is deep):
  // framed, not just shrunk.
  QVERIFY2(oben > 0 && unten < bild.height() - 1,
           qPrintable(QStringLiteral("rows %1..%2 of %3, before %4..%5")
                          .arg(oben).arg(unten).arg(bild.height()).arg(vorherOben).arg(vorherUnten)));
  qInfo("rows %d..%d of %d, before %d..%d", oben, unten, bild.height(), vorherOben, vorherUnten);
  QVERIFY2(unten - oben > bild.height() / (gedreht ? 3 : 2), qPrintable(QStringLiteral("rows %1..%2").arg(oben).arg(unten)));
  // Fitting again keeps the frame.
  f.MENU_Baum_einpassen->trigger();
  QCOMPARE(BaumZeilen(t.Bild()), std::make_pair(oben, unten));
}

void TstAnsicht::wachsenderBaumBleibtGanz() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.MENU_Baum_einpassen->trigger();
  const auto [oben, unten] = BaumZeilen(t.Bild());
  QVERIFY(oben > 0);
  const Fensterzustand vorher = f.Ansichtszustand;
  // A tree that still fits leaves the view alone.
  f.ParameterEdits[size_t(Parameterindex("Laenge"))]->setText(
      QString::number(Offen().Satz.Laenge.Wert - 20));
  QCOMPARE(f.Ansichtszustand.Abstand, vorher.Abstand);
  // Three times as long: refitted, whole again.
  f.ParameterEdits[size_t(Parameterindex("Laenge"))]->setText(
      QString::number(Offen().Satz.Laenge.Wert * 3));
  QVERIFY2(f.Ansichtszustand.Abstand > vorher.Abstand,
           qPrintable(QStringLiteral("%1 %2 %3").arg(f.Ansichtszustand.Abstand).arg(vorher.Abstand).arg(Offen().Satz.Laenge.Wert)));
  const QImage bild = t.Bild();
  const auto [oben2, unten2] = BaumZeilen(bild);
  QVERIFY2(oben2 > 0 && unten2 < bild.height() - 1,
           qPrintable(QStringLiteral("rows %1..%2").arg(oben2).arg(unten2)));
  // A view zoomed into the tree stays as the user left it.
  f.Ansichtszustand.Abstand = 300.0f;
  f.ParameterEdits[size_t(Parameterindex("Laenge"))]->setText(
      QString::number(Offen().Satz.Laenge.Wert + 50));
  QCOMPARE(f.Ansichtszustand.Abstand, 300.0f);
}

void TstAnsicht::einpassenGehoertZumSchritt_data() {
  QTest::addColumn<bool>("geoeffnet");
  QTest::newRow("fresh start, saved") << false;
  QTest::newRow("opened file") << true;
}

// The camera is stored in the tree file: the framing the view does by itself
// after an edit belongs to that edit's step.
void TstAnsicht::einpassenGehoertZumSchritt() {
  QFETCH(bool, geoeffnet);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const QString pfad = t.Pfad("baum.dryx");
  if (geoeffnet) {
    t.Dateiantworten << pfad;
    f.MENU_Speichern->trigger();
    QVERIFY(f.BaumOeffnen(pfad));
  }
  // The user frames the tree and saves: that camera is in the file.
  f.MENU_Baum_einpassen->trigger();
  if (!geoeffnet) t.Dateiantworten << pfad;
  f.MENU_Speichern->trigger();
  const QByteArray gespeichert = Lesen(pfad);
  QVERIFY(!gespeichert.isEmpty());
  QVERIFY(!f.Geaendert());
  const Kamera vorher = KameraVon(f.Ansichtszustand);
  const int32_t laengeVorher = Offen().Satz.Laenge.Wert;

  // Three times as long: framed anew, and saved so.
  QLineEdit* laenge = f.ParameterEdits[size_t(Parameterindex("Laenge"))];
  laenge->setText(QString::number(Offen().Satz.Laenge.Wert * 3));
  const Kamera eingepasst = KameraVon(f.Ansichtszustand);
  QVERIFY(eingepasst.Abstand > vorher.Abstand);
  QVERIFY(f.Geaendert());
  f.MENU_Speichern->trigger();
  QVERIFY(Lesen(pfad) != gespeichert);

  // Undo takes the tree and the camera back: saving writes the first bytes.
  f.MENU_Rueckgaengig->trigger();
  QCOMPARE(Offen().Satz.Laenge.Wert, laengeVorher);
  QVERIFY(KameraVon(f.Ansichtszustand) == vorher);
  f.MENU_Speichern->trigger();
  QCOMPARE(Lesen(pfad), gespeichert);
  // Redo frames it as before.
  f.MENU_Wiederholen->trigger();
  QVERIFY(KameraVon(f.Ansichtszustand) == eingepasst);

  // A camera the user moved after the framing stays when the step is undone.
  f.Ansichtszustand.Drehung_y += 30.0f;
  const Kamera bewegt = KameraVon(f.Ansichtszustand);
  f.MENU_Rueckgaengig->trigger();
  QVERIFY(KameraVon(f.Ansichtszustand) == bewegt);
  QCOMPARE(Offen().Satz.Laenge.Wert, laengeVorher);
}

RAMIVO_QTEST_MAIN(TstAnsicht)
#include "tst_ansicht.moc"
