// The presets menu: every preset listed with its name, chosen ones load
// like a tree file with their own pictures, and the file dialog seam of the
// window is left as it was.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "Testfenster.h"
#include "files/Texturen.h"
#include "files/Vorlagen.h"
#include "language/Sprache.h"

class TstVorlagen : public QObject {
  Q_OBJECT

private slots:
  void menueListetJedeVorlage();
  void wahlLaedtDieVorlage_data();
  void wahlLaedtDieVorlage();
};

namespace {
QMenu* Vorlagenmenue(Hauptfenster& f) { return f.menuBar()->findChild<QMenu*>(QStringLiteral("Vorlagen")); }
}  // namespace

void TstVorlagen::menueListetJedeVorlage() {
  Testprogramm t;
  QMenu* menue = Vorlagenmenue(t.F());
  QVERIFY(menue);
  QCOMPARE(menue->title().trimmed(), QStringLiteral("&presets"));  // Alt+P
  const QList<QAction*> eintraege = menue->actions();
  QCOMPARE(std::size_t(eintraege.size()), Vorlagen().size());
  for (std::size_t i = 0; i < Vorlagen().size(); ++i) {
    QCOMPARE(eintraege[int(i)]->objectName(), QString::fromLatin1(Vorlagen()[i].Name));
    QCOMPARE(eintraege[int(i)]->text(), QString::fromLatin1(Vorlagen()[i].Schluessel));
    QVERIFY2(!eintraege[int(i)]->icon().isNull(), Vorlagen()[i].Name);
  }
}

void TstVorlagen::wahlLaedtDieVorlage_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("knoten");
  QTest::addColumn<bool>("blaetter");
  QTest::newRow("birke") << "birke" << "6" << true;
  QTest::newRow("winterbaum") << "winterbaum" << "7" << false;
  QTest::newRow("palme") << "palme" << "2" << true;
}

void TstVorlagen::wahlLaedtDieVorlage() {
  QFETCH(QString, name);
  QFETCH(QString, knoten);
  QFETCH(bool, blaetter);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.Ansichtszustand.Drehung_y = 100.0f;
  QAction* eintrag = Vorlagenmenue(f)->findChild<QAction*>(name);
  QVERIFY(eintrag);
  eintrag->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  // No file dialog was asked, and the window's own seam still answers.
  QVERIFY(t.Dateifragen.isEmpty());
  QVERIFY(f.Dateiauswahl);
  QCOMPARE(f.EditAnzahlKnoten->text(), knoten);
  QCOMPARE(f.CheckBoxBlaetter->isChecked(), blaetter);
  QCOMPARE(f.LabelDryx->text(), name + ".dryx");
  QCOMPARE(QString::fromStdString(Offen().Texturen.BlattName), name + "_blatt.jpg");
  QCOMPARE(QString::fromStdString(Offen().Texturen.BorkeName), name + "_borke.jpg");
  QVERIFY(Offen().Texturen.BlattGeladen && Offen().Texturen.BorkeGeladen);
  QCOMPARE(f.Ansichtszustand.Drehung_y, -34.0f);
  // The picture shows the tree, not the empty background.
  const QImage bild = t.Bild();
  int gefuellt = 0;
  for (int y = 0; y < bild.height(); y += 4)
    for (int x = 0; x < bild.width(); x += 4) gefuellt += (bild.pixel(x, y) & 0xffffff) != 0;
  QVERIFY(gefuellt > 100);
}

RAMIVO_QTEST_MAIN(TstVorlagen)
#include "tst_vorlagen.moc"
