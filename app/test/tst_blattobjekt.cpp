// Hostile leaf objects in the editor, by the menu and dropped on the window:
// one message naming the file, the tree and its undo history unchanged, and
// the window still there and drawing. Drag-and-drop takes what the menu
// offers.

#include <QMimeData>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>
#include <cstring>

#include "Testfenster.h"
#include "leaf/Blattobjekt.h"
#include "leaf/test/FeindlicheBlaetter.h"

Q_DECLARE_METATYPE(std::size_t)

class TstBlattobjekt : public QObject {
  Q_OBJECT

private slots:
  void feindlich_data();
  void feindlich();
  void ablegenNimmtWasDasMenueAnbietet_data();
  void ablegenNimmtWasDasMenueAnbietet();
  void gltfMitPufferImMenue();
};

namespace {

bool Ziehen(Hauptfenster& f, const QString& pfad, bool ablegen) {
  QMimeData daten;
  daten.setUrls({QUrl::fromLocalFile(pfad)});
  const QPointF ort(300, 300);
  QDragEnterEvent hinein(ort.toPoint(), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&f, &hinein);
  if (!hinein.isAccepted() || !ablegen) return hinein.isAccepted();
  QDropEvent fallen(ort, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&f, &fallen);
  return true;
}

bool GleicheBytes(const std::vector<CVektor>& a, const std::vector<CVektor>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(CVektor)) == 0);
}

}  // namespace

void TstBlattobjekt::feindlich_data() {
  QTest::addColumn<std::size_t>("fall");
  QTest::addColumn<bool>("abgelegt");
  const std::vector<feindlich::Fall> faelle = feindlich::Faelle();
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    QTest::addRow("%s Menü", faelle[i].Name) << i << false;
    QTest::addRow("%s abgelegt", faelle[i].Name) << i << true;
  }
}

void TstBlattobjekt::feindlich() {
  QFETCH(std::size_t, fall);
  QFETCH(bool, abgelegt);
  const feindlich::Fall f = feindlich::Faelle()[fall];
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& fenster = t.F();
  QDir(t.Verzeichnis.path()).mkdir("blatt");
  const QString pfad = QString::fromStdString(f.Anlegen(t.Pfad("blatt").toStdString()));
  const CBlatt vorher = Offen().Blatt;
  const int schritte = fenster.Verlauf().count();
  const bool geaendert = fenster.isWindowModified();
  t.Meldungen.clear();

  if (abgelegt) {
    // What the menu does not offer cannot be dropped either.
    if (!Ziehen(fenster, pfad, true)) {
      QVERIFY(pfad.endsWith(".zae") || pfad.endsWith(".3mf"));
      return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(t.Meldungen.size(), 1, 60000);
  } else {
    t.Dateiantworten << pfad;
    fenster.MENU_WRL_laden->trigger();
    QCOMPARE(t.Meldungen.size(), 1);
  }
  QVERIFY2(t.Meldungen[0].startsWith(pfad + ": "), qPrintable(t.Meldungen[0]));
  QVERIFY2(t.Meldungen[0].contains(QString::fromUtf8(f.Meldung)), qPrintable(t.Meldungen[0]));
  QCOMPARE(Offen().Blatt.Topologie, vorher.Topologie);
  QVERIFY(GleicheBytes(Offen().Blatt.Punkte, vorher.Punkte));
  QCOMPARE(Offen().Blatt.Dreiecke.size(), vorher.Dreiecke.size());
  QCOMPARE(fenster.Verlauf().count(), schritte);
  QCOMPARE(fenster.isWindowModified(), geaendert);
  QVERIFY(!AktuellesFenster().Aktualisierung);
  QVERIFY(fenster.isVisible());
  QVERIFY(!t.Bild().isNull());
}

void TstBlattobjekt::ablegenNimmtWasDasMenueAnbietet_data() {
  QTest::addColumn<QString>("endung");
  QTest::addColumn<bool>("angenommen");
  for (const std::string& e : BlattobjektEndungen()) {
    QTest::addRow("%s", e.c_str()) << QString::fromStdString(e) << true;
    QTest::addRow("%s gross", e.c_str()) << QString::fromStdString(e).toUpper() << true;
  }
  for (const char* e : {"zae", "3mf", "blend", "md5mesh", "txt"}) QTest::addRow("%s", e) << QString(e) << false;
}

void TstBlattobjekt::ablegenNimmtWasDasMenueAnbietet() {
  QFETCH(QString, endung);
  QFETCH(bool, angenommen);
  Testprogramm t;
  Hauptfenster& f = t.F();
  f.show();
  QCOMPARE(Ziehen(f, t.Pfad("blatt." + endung), false), angenommen);
  // The menu's file filter names the same formats.
  t.Dateiantworten << QString();
  f.MENU_WRL_laden->trigger();
  QCOMPARE(t.Dateifragen.size(), 1);
  QCOMPARE(t.Dateifragen[0].Filter.contains("*." + endung.toLower() + " ") ||
               t.Dateifragen[0].Filter.contains("*." + endung.toLower() + ")"),
           angenommen);
}

void TstBlattobjekt::gltfMitPufferImMenue() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QDir(t.Verzeichnis.path()).mkdir("blatt");
  feindlich::Schreiben(t.Pfad("blatt/blatt.bin").toStdString(), feindlich::GltfPuffer());
  feindlich::Schreiben(t.Pfad("blatt/blatt.gltf").toStdString(), feindlich::Gltf("blatt.bin"));
  t.Dateiantworten << t.Pfad("blatt/blatt.gltf");
  f.MENU_WRL_laden->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QCOMPARE(Offen().Blatt.Topologie, int32_t(TopologieObjekt));
  QCOMPARE(Offen().Blatt.AnzahlPunkte, 3);
  QVERIFY(f.isWindowModified());
}

RAMIVO_QTEST_MAIN(TstBlattobjekt)
#include "tst_blattobjekt.moc"
