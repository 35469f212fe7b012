// `ramivo-cli render` draws what the editor's view shows: for a table of
// trees and views, the PNG the command writes equals, pixel for pixel, the
// framebuffer of the view at the same size and angles.

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QRadioButton>

#include "Ansicht.h"
#include "Testfenster.h"
#include "Vorlagenmenue.h"
#include "files/Vorlagen.h"

class TstRender : public QObject {
  Q_OBJECT

private slots:
  void gleichDerAnsicht_data();
  void gleichDerAnsicht();
};

namespace {

// Runs the command line; its exit status, with stderr on failure.
int Ausfuehren(const QStringList& argumente, QString& fehler) {
  QProcess prozess;
  // No settings of a user's editor: the background comes from the build
  // tree's settings, like the window's here.
  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
  umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent"));
  prozess.setProcessEnvironment(umgebung);
  prozess.start(QStringLiteral(RAMIVO_CLI), argumente);
  if (!prozess.waitForFinished(120000)) {
    fehler = QStringLiteral("ramivo-cli did not finish");
    return -1;
  }
  fehler = QString::fromLocal8Bit(prozess.readAllStandardError());
  return prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
}

}  // namespace

void TstRender::gleichDerAnsicht_data() {
  QTest::addColumn<QString>("vorlage");  // empty: the default tree
  QTest::addColumn<float>("drehung");
  QTest::addColumn<float>("neigung");
  QTest::addColumn<bool>("draht");
  QTest::newRow("Standardbaum") << QString() << -34.0f << 19.0f << false;
  QTest::newRow("Standardbaum gedreht") << QString() << 52.5f << -12.0f << false;
  QTest::newRow("Standardbaum Drahtgitter") << QString() << -34.0f << 19.0f << true;
  QTest::newRow("Birke") << QStringLiteral("birke") << -34.0f << 19.0f << false;
  QTest::newRow("Palme gedreht") << QStringLiteral("palme") << 120.0f << 40.0f << false;
}

void TstRender::gleichDerAnsicht() {
  QFETCH(QString, vorlage);
  QFETCH(float, drehung);
  QFETCH(float, neigung);
  QFETCH(bool, draht);
  Testoptionen optionen;
  optionen.MitTexturen = true;
  // The command takes the background from the editor's settings in the
  // build tree; the window here gets the same.
  const QByteArray einstellungen = Lesen(QStringLiteral(RAMIVO_APP_BINARY_DIR "/Ramivo.ini"));
  if (!einstellungen.isEmpty()) optionen.Einstellungen = einstellungen;
  Testprogramm t(optionen);
  if (!t.Zeigen(QSize(900, 640))) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  if (!vorlage.isEmpty()) {
    VorlageOeffnen(f, QString::fromStdString(VorlagenOrdner(RAMIVO_BINARY_DIR "/app/")) + vorlage +
                          ".dryx");
    QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  }
  f.Ansichtszustand.Drehung_y = drehung;
  f.Ansichtszustand.Drehung_x = neigung;
  if (draht) f.RadioButton_Drahtgitter->click();
  const QImage ansicht = t.Bild();

  QStringList argumente{QStringLiteral("render")};
  if (!vorlage.isEmpty()) argumente << QStringLiteral("--preset") << vorlage;
  const QString png = t.Pfad(QStringLiteral("bild.png"));
  argumente << png << QStringLiteral("--size")
            << QStringLiteral("%1x%2").arg(ansicht.width()).arg(ansicht.height())
            << QStringLiteral("--turn") << QString::number(double(drehung))
            << QStringLiteral("--tilt") << QString::number(double(neigung));
  if (draht) argumente << QStringLiteral("--wire");
  QString fehler;
  QCOMPARE(Ausfuehren(argumente, fehler), 0);
  const QImage bild = QImage(png).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(bild.size(), ansicht.size());

  int verschieden = 0, groessteAbweichung = 0;
  QString erste;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) {
      const QRgb a = bild.pixel(x, y), b = ansicht.pixel(x, y);
      if (a == b) continue;
      if (verschieden++ == 0) erste = QStringLiteral("first at (%1, %2)").arg(x).arg(y);
      groessteAbweichung = std::max({groessteAbweichung, std::abs(qRed(a) - qRed(b)),
                                     std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    }
  QVERIFY2(verschieden == 0, qPrintable(QStringLiteral("%1 pixels differ, by up to %2; %3")
                                            .arg(verschieden).arg(groessteAbweichung).arg(erste)));
}

RAMIVO_QTEST_MAIN(TstRender)
#include "tst_render.moc"
