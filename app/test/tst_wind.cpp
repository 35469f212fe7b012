// The wind of the view from every state a user reaches it in: the crown
// moves between two moments and the trunk's foot does not, the wind values
// follow the tree the view shows, the timer runs only while the wind is
// on, wind off draws what the view drew without it, and the switch,
// strength and direction live in the user's settings, not in the tree file;
// so does the choice that the editor's exports carry the wind data.

#include <QAction>
#include <QCheckBox>
#include <QDial>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QUndoStack>
#include <cstring>

#include "Ansicht.h"
#include "Testfenster.h"
#include "Vorlagenmenue.h"
#include "Windbedienung.h"
#include "files/Baumdatei.h"
#include "geometry/Wind.h"
#include "leaf/Blattmodell.h"

namespace {

QByteArray Baumdatei(Hauptfenster& f) { return QByteArray::fromStdString(DryxInhaltErzeugen(f.Geoeffnet(), f.Ansichtszustand)); }

// Pixels of the rectangle [x0, x1) x [y0, y1) of two pictures that differ
// by more than `toleranz` in a channel.
int Abweichend(const QImage& a, const QImage& b, int x0, int y0, int x1, int y1, int toleranz = 0) {
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, a.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, a.width()); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > toleranz || std::abs(qGreen(p) - qGreen(q)) > toleranz ||
          std::abs(qBlue(p) - qBlue(q)) > toleranz)
        ++n;
    }
  return n;
}

// Pixels of the rectangle that are background in one picture and not in
// the other: where the tree moved.
int Bewegt(const QImage& a, const QImage& b, QRgb hintergrund, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, a.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, a.width()); ++x)
      if ((a.pixel(x, y) == hintergrund) != (b.pixel(x, y) == hintergrund)) ++n;
  return n;
}

}  // namespace

class TstWind : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void eintritte_data();
  void eintritte();
  void einstellungenBleiben();
  void fenster();
  void ohneGlsl();
  void windExportieren_data();
  void windExportieren();

private:
  QString Pfad(const QString& name) const { return m_ordner.filePath(name); }
  QTemporaryDir m_ordner;
};

void TstWind::initTestCase() {
  Testoptionen o;
  o.MitTexturen = true;
  o.Konfigurationsordner = Pfad("config-anlegen");
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  TJaNeinDlg::Testantwort = [](const QString&) { return false; };
  t.F().EditAnzahlZweige->setText("3");
  t.Dateiantworten << Pfad("eiche.dryx");
  QVERIFY(t.F().SpeichernUnter());
}

void TstWind::eintritte_data() {
  QTest::addColumn<QString>("eintritt");
  QTest::addColumn<bool>("windVorher");  // wind on before the state is entered
  for (const char* eintritt : {"Start", "Menue", "Kommandozeile", "Vorlage", "Neu", "zurueck"})
    for (bool vorher : {false, true})
      QTest::newRow(qPrintable(QStringLiteral("%1 / wind %2").arg(eintritt, vorher ? "before" : "after")))
          << QString::fromLatin1(eintritt) << vorher;
}

void TstWind::eintritte() {
  QFETCH(QString, eintritt);
  QFETCH(bool, windVorher);
  const QString eiche = Pfad("eiche.dryx");
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  Hauptfenster& f = t.F();
  double jetzt = 0.0;
  f.Wind->Uhr = [&jetzt] { return jetzt; };
  if (eintritt == "Kommandozeile") f.BeimStartOeffnen(eiche);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  TJaNeinDlg::Testantwort = [](const QString&) { return false; };
  QVERIFY(!f.Wind->An());  // fresh settings: no wind
  QVERIFY(!f.Wind->Takt->isActive());

  if (windVorher) f.Wind->Schalter->trigger();
  if (eintritt == "Menue") {
    t.Dateiantworten << eiche;
    f.MENU_Dryx_laden->trigger();
    QCOMPARE(f.Dokumentpfad(), eiche);
  } else if (eintritt == "Kommandozeile") {
    QTRY_COMPARE(f.Dokumentpfad(), eiche);
  } else if (eintritt == "Vorlage") {
    VorlageOeffnen(f, eiche);
    QCOMPARE(f.Geoeffnet().Satz.AnzahlZweige.Wert, 3);
  } else if (eintritt == "Neu") {
    QVERIFY(f.BaumOeffnen(eiche));
    f.MENU_Neu->trigger();
    QCOMPARE(f.Geoeffnet().Satz.AnzahlZweige.Wert, 4);
  } else if (eintritt == "zurueck") {
    QVERIFY(f.BaumOeffnen(eiche));
    f.EditAnzahlZweige->setText("6");
    QTRY_VERIFY(!f.TippenAusstehend());
    QCOMPARE(f.Geoeffnet().Satz.AnzahlZweige.Wert, 6);
    t.Bild();
    f.MENU_Rueckgaengig->trigger();
    QCOMPARE(f.Geoeffnet().Satz.AnzahlZweige.Wert, 3);
  }
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  const QImage ohne = t.Bild();  // without wind unless it was on before
  if (!windVorher) f.Wind->Schalter->trigger();
  QVERIFY(f.Wind->An());
  QVERIFY(f.Wind->Takt->isActive());
  QVERIFY(f.Wind->Schalter->isChecked());

  jetzt = 0.3;
  const QImage frueh = t.Bild();
  if (!f.Zeichner().Windprogramm().Moeglich()) QSKIP("no GLSL 1.20 on this display");
  QVERIFY(f.Zeichner().WindGezeichnet());
  jetzt = 1.4;
  const QImage spaet = t.Bild();

  // The wind values in GL are those of the tree shown now.
  const Baumnetz& netz = f.Zeichner().Netz();
  const Windschatten& wind = f.Zeichner().Windprogramm();
  const Windbezug bezug = WindbezugVon(f.Geoeffnet().Satz);
  QCOMPARE(wind.Mass().Baumhoehe, bezug.Baumhoehe);
  const Netzteil* teile[2] = {&netz.Holz, &netz.Laub};
  for (int i = 0; i < 2; ++i) {
    const Zahlenliste erwartet = WindFuerTeil(*teile[i], i == 1, bezug.Stufen, bezug.Baumhoehe, f.Geoeffnet().Blatt);
    const std::vector<float> gelesen = wind.Gelesen(Netzpuffer::Teil(i));
    QCOMPARE(gelesen.size(), std::size_t(4 * teile[i]->Punkte()));
    QCOMPARE(gelesen.size(), erwartet.size());
    QVERIFY(std::memcmp(gelesen.data(), erwartet.data(), gelesen.size() * sizeof(float)) == 0);
  }

  // Foot and crown where the last frame put them.
  const QPointF fuss = f.Fensterposition(0.0f, 0.0f, 0.0f);
  const QPointF krone = f.Fensterposition(0.0f, 0.75f * bezug.Baumhoehe, 0.0f);
  const int fx = int(fuss.x()), fy = int(fuss.y()), ky = int(krone.y());
  QVERIFY2(fy - ky > 40, qPrintable(QStringLiteral("tree %1 px high").arg(fy - ky)));
  // The foot stays where it is: the same pixels are tree. Its colours may
  // shift a little, as the trunk's lowest triangles reach up to vertices
  // that move, which moves the texels sampled under it by a fraction.
  const QRgb hintergrund = ohne.pixel(2, 2);
  QCOMPARE(Bewegt(frueh, spaet, hintergrund, fx - 20, fy - 2, fx + 20, fy + 3), 0);
  QVERIFY(Abweichend(frueh, spaet, fx - 20, fy - 2, fx + 20, fy + 3, 24) == 0);
  QImage leer(frueh.size(), frueh.format());
  leer.fill(hintergrund);
  QVERIFY(Bewegt(frueh, leer, hintergrund, fx - 20, fy - 2, fx + 20, fy + 3) > 20);  // the trunk is there
  // The crown moves.
  QVERIFY(Bewegt(frueh, spaet, hintergrund, 0, 0, frueh.width(), ky) > 200);

  // Wind off: no timer, and the picture the view drew without wind.
  f.Wind->Schalter->trigger();
  QVERIFY(!f.Wind->Takt->isActive());
  const QImage wieder = t.Bild();
  QVERIFY(!f.Zeichner().WindGezeichnet());
  if (!windVorher) QCOMPARE(wieder, ohne);
  // The cache still holds the wind's channels; filled without them, the
  // view draws the very same picture.
  const int fuellungen = f.Zeichner().Fuellungen();
  f.Zeichner().Veraltet();
  QCOMPARE(t.Bild(), wieder);
  QCOMPARE(f.Zeichner().Fuellungen(), fuellungen + 1);
}

void TstWind::einstellungenBleiben() {
  Testoptionen o;
  o.MitTexturen = true;
  o.Konfigurationsordner = Pfad("config-bleiben");
  QByteArray mitWind;
  {
    Testprogramm t(o);
    if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
    Hauptfenster& f = t.F();
    f.Wind->Schalter->trigger();
    f.Wind->StaerkeSetzen(2.5f);
    f.Wind->RichtungSetzen(-30.0f);
    QCOMPARE(f.Wind->Einstellung().Richtung, 330.0f);
    mitWind = Baumdatei(f);
    t.Dateiantworten << Pfad("mit-wind.dryx");
    QVERIFY(f.SpeichernUnter());
  }
  {
    Testprogramm t(o);
    if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
    Hauptfenster& f = t.F();
    QVERIFY(f.Wind->An());
    QVERIFY(f.Wind->Schalter->isChecked());
    QVERIFY(f.Wind->Takt->isActive());
    QCOMPARE(f.Wind->Einstellung().Staerke, 2.5f);
    QCOMPARE(f.Wind->Einstellung().Richtung, 330.0f);
    // Not in the tree file: the same bytes with the wind off.
    f.Wind->Schalter->trigger();
    QCOMPARE(Baumdatei(f), mitWind);
    t.Dateiantworten << Pfad("ohne-wind.dryx");
    QVERIFY(f.SpeichernUnter());
    QCOMPARE(Lesen(Pfad("ohne-wind.dryx")), Lesen(Pfad("mit-wind.dryx")));
  }
  {
    Testprogramm t(o);
    QVERIFY(!t.F().Wind->An());
    QVERIFY(!t.F().Wind->Takt->isActive());
    QCOMPARE(t.F().Wind->Einstellung().Staerke, 2.5f);
  }
  // A damaged settings file gives the start values, not a storm.
  {
    QSettings einstellungen(o.Konfigurationsordner + "/ramivo/ramivo.ini", QSettings::IniFormat);
    einstellungen.setValue("wind/strength", "viel");
    einstellungen.setValue("wind/direction", 1e30);
  }
  Testprogramm t(o);
  QCOMPARE(t.F().Wind->Einstellung().Staerke, 1.0f);
  QVERIFY(t.F().Wind->Einstellung().Richtung >= 0.0f && t.F().Wind->Einstellung().Richtung < 360.0f);
}

void TstWind::fenster() {
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  Hauptfenster& f = t.F();
  double jetzt = 0.6;
  f.Wind->Uhr = [&jetzt] { return jetzt; };
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  f.Wind->Einstellen->trigger();
  QVERIFY(f.Wind->Fenster && f.Wind->Fenster->isVisible());
  f.Wind->FensterSchalter->setChecked(true);
  QVERIFY(f.Wind->An());
  QVERIFY(f.Wind->Schalter->isChecked());
  f.Wind->StaerkeFeld->setValue(2.0);
  QCOMPARE(f.Wind->Einstellung().Staerke, 2.0f);
  const QImage null = t.Bild();
  f.Wind->RichtungsRad->setValue(180);
  QCOMPARE(f.Wind->Einstellung().Richtung, 180.0f);
  QCOMPARE(f.Wind->RichtungsFeld->value(), 180);
  const QImage halb = t.Bild();
  if (f.Zeichner().Windprogramm().Moeglich()) QVERIFY(null != halb);  // the wind blows the other way
  f.Wind->RichtungsFeld->setValue(90);
  QCOMPARE(f.Wind->RichtungsRad->value(), 90);
  QCOMPARE(QSettings(QSettings::IniFormat, QSettings::UserScope, "ramivo", "ramivo").value("wind/direction").toDouble(),
           90.0);
  f.Wind->Schalter->trigger();
  QVERIFY(!f.Wind->FensterSchalter->isChecked());
  QVERIFY(!f.Wind->Takt->isActive());
}

// A context without shaders (CTest runs this case again with Mesa told to
// offer OpenGL 1.5): the tree is drawn as without wind, the status bar says
// why, and the clock stops.
void TstWind::ohneGlsl() {
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  Hauptfenster& f = t.F();
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  const QImage ohne = t.Bild();
  f.Wind->Schalter->trigger();
  const QImage mit = t.Bild();
  if (f.Zeichner().Windprogramm().Moeglich()) QSKIP("this context has shaders");
  QTRY_VERIFY(!f.Wind->Takt->isActive());
  QVERIFY(f.Wind->An());
  QVERIFY2(f.StatusMeldungLabel->text().contains("cannot draw the wind"), qPrintable(f.StatusMeldungLabel->text()));
  QVERIFY(!f.Zeichner().WindGezeichnet());
  QCOMPARE(mit, ohne);
  QCOMPARE(t.Bild(), ohne);
}

void TstWind::windExportieren_data() {
  QTest::addColumn<QString>("eintritt");
  QTest::addColumn<QString>("datei");
  for (const char* eintritt : {"Start", "Vorlage", "zurueck"})
    for (const char* datei : {"baum.glb", "kette.glb", "kette.fbx"})
      QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(eintritt, datei)))
          << QString::fromLatin1(eintritt) << QString::fromLatin1(datei);
}

// "Export wind data" in the view menu: kept in the settings, and the glTF
// export and the chain (glTF and FBX) carry the wind colour with it and
// none without, from whatever state the tree was reached.
void TstWind::windExportieren() {
  QFETCH(QString, eintritt);
  QFETCH(QString, datei);
  Testoptionen o;
  o.MitTexturen = true;
  o.Konfigurationsordner = Pfad("config-export-" + eintritt + "-" + datei);
  const bool fbx = datei.endsWith(".fbx");
  // What a file holds when it carries the wind colour: glTF's attribute,
  // FBX's record of the colour layer's values (its name after its length).
  const QByteArray farbe = fbx ? QByteArray("\x06" "Colors") : QByteArray("\"COLOR_0\"");
  auto schreiben = [&](Testprogramm& t, const QString& name) {
    t.Dateiantworten << Pfad(name);
    if (datei.startsWith("kette"))
      t.F().saveKette->trigger();
    else
      t.F().saveGlb->trigger();
    QFile f(Pfad(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  {
    Testprogramm t(o);
    Hauptfenster& f = t.F();
    if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
    TJaNeinDlg::Testantwort = [](const QString&) { return true; };
    QVERIFY(!f.Wind->Exportschalter->isChecked());  // fresh settings: no wind data
    if (eintritt == "Vorlage") {
      VorlageOeffnen(f, Pfad("eiche.dryx"));
      QCOMPARE(f.Geoeffnet().Satz.AnzahlZweige.Wert, 3);
    } else if (eintritt == "zurueck") {
      f.EditAnzahlZweige->setText("6");
      QTRY_VERIFY(!f.TippenAusstehend());
      f.MENU_Rueckgaengig->trigger();
      QCOMPARE(f.Geoeffnet().Satz.AnzahlZweige.Wert, 4);
    }
    const QByteArray ohne = schreiben(t, "ohne-" + datei);
    QVERIFY(!ohne.isEmpty());
    QVERIFY(!ohne.contains(farbe));
    f.Wind->Exportschalter->trigger();
    const QByteArray mit = schreiben(t, "mit-" + datei);
    QVERIFY(mit.contains(farbe));
    if (!fbx) QVERIFY(mit.contains("\"TEXCOORD_1\""));
    QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  }
  // Kept for the next start.
  Testprogramm t(o);
  QVERIFY(t.F().Wind->Exportschalter->isChecked());
  t.F().Wind->Exportschalter->trigger();
  QCOMPARE(int(WindExportoptionen().Wind), int(Windlayout::Aus));
}

RAMIVO_QTEST_MAIN(TstWind)
#include "tst_wind.moc"
