// Where the editor reads and writes its settings and language file: the
// user's config folder first and only there written, the program's data
// folder as the fallback and never written.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstring>

#include "Testfenster.h"

namespace {

QByteArray Einstellungsdatei(float r, float g, float b) {
  QByteArray d(16, '\0');
  const int32_t version = 1;
  std::memcpy(d.data(), &version, 4);
  std::memcpy(d.data() + 4, &r, 4);
  std::memcpy(d.data() + 8, &g, 4);
  std::memcpy(d.data() + 12, &b, 4);
  return d;
}

// A data folder (the default pictures) and a user's config folder that does
// not exist yet, as on the first start of an installed program.
struct Orte {
  QTemporaryDir Wurzel;
  QString Daten() const { return Wurzel.filePath("share/ramivo/"); }
  QString Konfiguration() const { return Wurzel.filePath("home/.config/ramivo/"); }
  Orte() {
    QDir().mkpath(Daten());
    for (const char* name : {"STANDARD_BLATT_TEXTUR.JPG", "STANDARD_BORKE_TEXTUR.JPG"})
      QFile::copy(QStringLiteral(RAMIVO_APP_BINARY_DIR "/") + name, Daten() + name);
  }
};

// Shows the window and picks a background colour with its button; the
// messages the window shows go to `meldungen`.
void HintergrundWaehlen(Programm& p, QStringList& meldungen) {
  p.Fenster->Meldungsanzeige = [&meldungen](const QString& text) { meldungen << text; };
  p.Fenster->Farbwahl = [] { return std::optional<QColor>(QColor(64, 128, 192)); };
  p.Fenster->resize(800, 600);
  p.Fenster->show();
  QVERIFY(QTest::qWaitForWindowExposed(p.Fenster.get()));
  QTest::mouseClick(p.Fenster->ButtonHgFarbe, Qt::LeftButton);
}

}  // namespace

class TstOrte : public QObject {
  Q_OBJECT

private slots:
  void init() { ProgrammzustandNeu(); }
  void cleanup() { ProgrammzustandNeu(); }

  void einstellungenLesen_data() {
    QTest::addColumn<bool>("mitgeliefert");
    QTest::addColumn<bool>("eigene");
    QTest::addColumn<float>("erwartetR");
    QTest::newRow("none") << false << false << 0.0f;
    QTest::newRow("shipped only") << true << false << 0.25f;
    QTest::newRow("user's only") << false << true << 0.5f;
    QTest::newRow("user's before shipped") << true << true << 0.5f;
  }
  void einstellungenLesen() {
    QFETCH(bool, mitgeliefert);
    QFETCH(bool, eigene);
    QFETCH(float, erwartetR);
    Orte o;
    if (mitgeliefert) Schreiben(o.Daten() + "Ramivo.ini", Einstellungsdatei(0.25f, 0.25f, 0.25f));
    if (eigene) {
      QDir().mkpath(o.Konfiguration());
      Schreiben(o.Konfiguration() + "Ramivo.ini", Einstellungsdatei(0.5f, 0.5f, 0.5f));
    }
    Programm p(o.Daten(), o.Konfiguration());
    QCOMPARE(p.Fenster->Ansichtszustand.Hintergrundfarbe.R, erwartetR);
  }

  // The first chosen background creates the user's folder, private, and
  // leaves the data folder as it was.
  void hintergrundInsKonfigurationsverzeichnis() {
    Orte o;
    Schreiben(o.Daten() + "Ramivo.ini", Einstellungsdatei(0.25f, 0.25f, 0.25f));
    Programm p(o.Daten(), o.Konfiguration());
    QStringList meldungen;
    HintergrundWaehlen(p, meldungen);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
    QCOMPARE(Lesen(o.Konfiguration() + "Ramivo.ini"), Einstellungsdatei(0.25f, 0.5f, 0.75f));
    QCOMPARE(Lesen(o.Daten() + "Ramivo.ini"), Einstellungsdatei(0.25f, 0.25f, 0.25f));
    QCOMPARE(QFileInfo(o.Konfiguration()).permissions() &
                 (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
             QFileDevice::Permissions());
  }

  // A config folder that cannot be made is said, not passed over.
  void konfigurationsverzeichnisNichtAnlegbar() {
    Orte o;
    Schreiben(o.Wurzel.filePath("home"), "a file, not a folder");
    Programm p(o.Daten(), o.Konfiguration());
    QStringList meldungen;
    HintergrundWaehlen(p, meldungen);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].contains(o.Wurzel.filePath("home")), qPrintable(meldungen[0]));
  }

  void spracheLesen_data() {
    QTest::addColumn<bool>("mitgeliefert");
    QTest::addColumn<bool>("eigene");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("none") << false << false << QStringLiteral("tree editor");
    QTest::newRow("shipped only") << true << false << QStringLiteral("Baumeditor");
    QTest::newRow("user's only") << false << true << QStringLiteral("Arbreeditor");
    QTest::newRow("user's before shipped") << true << true << QStringLiteral("Arbreeditor");
  }
  void spracheLesen() {
    QFETCH(bool, mitgeliefert);
    QFETCH(bool, eigene);
    QFETCH(QString, erwartet);
    Orte o;
    if (mitgeliefert) Schreiben(o.Daten() + "Language.lan", "tree=Baum\r\neditor=editor\r\n");
    if (eigene) {
      QDir().mkpath(o.Konfiguration());
      Schreiben(o.Konfiguration() + "Language.lan", "tree=Arbre\r\neditor=editor\r\n");
    }
    Programm p(o.Daten(), o.Konfiguration());
    p.Fenster->SpracheAnwenden();
    QCOMPARE(p.Fenster->Seiten->tabText(0), erwartet);
  }

  // Stored translations go to the user's folder, made when needed.
  void spracheInsKonfigurationsverzeichnis() {
    Orte o;
    Schreiben(o.Daten() + "Language.lan", "tree=Baum\r\n");
    Programm p(o.Daten(), o.Konfiguration());
    TJaNeinDlg::Testantwort = [](const QString&) { return true; };
    QTimer::singleShot(0, [&] { QTest::mouseClick(p.LanDlg->OKBtn, Qt::LeftButton); });
    p.LanDlg->exec();
    TJaNeinDlg::Testantwort = nullptr;
    QVERIFY(Lesen(o.Konfiguration() + "Language.lan").startsWith("file=\r\n"));
    QVERIFY(Lesen(o.Konfiguration() + "Language.lan").contains("\r\ntree=Baum\r\n"));
    QCOMPARE(Lesen(o.Daten() + "Language.lan"), QByteArray("tree=Baum\r\n"));
  }
};

RAMIVO_QTEST_MAIN(TstOrte)
#include "tst_orte.moc"
