// *export forest…* from every state a user reaches it in (start, a preset,
// a tree file, "new tree", after an undo): the stand of the command line's
// `forest` for the same tree, byte for byte, with the window's tree and its
// history left as they were; the progress dialog stops it.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <QUndoStack>

#include "Testfenster.h"
#include "Waldexport.h"
#include "files/Baumdatei.h"

class TstWald : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { Waldfrage = nullptr; }
  void wieDieKommandozeile_data();
  void wieDieKommandozeile();
  void weitereBaeume();
  void abbrechenSchreibtNichts();
  void falscheEingabe();
  void dialogZeigtDenVorschlag();
};

namespace {

const QString kVorlagen = QStringLiteral(RAMIVO_BINARY_DIR "/presets/");

// A tree file of linde with its pictures, as a user keeps it.
QString MeineDatei(Testprogramm& t) {
  for (const char* bild : {"linde_blatt.jpg", "linde_borke.jpg"})
    QFile::copy(kVorlagen + bild, t.Pfad(QString::fromLatin1(bild)));
  QFile::copy(kVorlagen + "linde.dryx", t.Pfad("meine.dryx"));
  return t.Pfad("meine.dryx");
}

void StandHerstellen(Testprogramm& t, const QString& stand) {
  Hauptfenster& f = t.F();
  if (stand == "vorlage") {
    QVERIFY(f.BaumOeffnen(kVorlagen + "birke.dryx", true));
  } else if (stand == "datei") {
    QVERIFY(f.BaumOeffnen(MeineDatei(t)));
  } else if (stand == "neu") {
    QVERIFY(f.BaumOeffnen(kVorlagen + "birke.dryx", true));
    QVERIFY(f.NeuerBaum());
  } else if (stand == "rueckgaengig") {
    QVERIFY(f.BaumOeffnen(kVorlagen + "birke.dryx", true));
    f.EditLaenge->setText(QStringLiteral("700"));
    f.Verlauf().undo();
  }
}

Waldwahl Wahl(const QString& datei) {
  Waldwahl w;
  w.Anzahl = 25;
  w.Breite = 30.0;
  w.Tiefe = 20.0;
  w.Abstand = 3.0;
  w.Saat = QStringLiteral("5");
  w.Varianten = 2;
  w.Zittern = QStringLiteral("Laenge=10  Kippwinkel=30");
  w.Instanzen = true;
  w.Boden = true;
  w.Datei = datei;
  return w;
}

}  // namespace

void TstWald::wieDieKommandozeile_data() {
  QTest::addColumn<QString>("stand");
  QTest::addColumn<QStringList>("baum");  // the command line's way to the same tree; none for the default
  QTest::addColumn<bool>("stufen");      // every tree as its chain of levels
  QTest::newRow("start") << "start" << QStringList{} << false;
  QTest::newRow("vorlage") << "vorlage" << QStringList{"--preset", "birke"} << false;
  QTest::newRow("datei") << "datei" << QStringList{"--tree", "@/meine.dryx"} << false;
  QTest::newRow("neu") << "neu" << QStringList{} << false;
  QTest::newRow("rueckgaengig") << "rueckgaengig" << QStringList{"--preset", "birke"} << false;
  QTest::newRow("vorlage mit Stufen") << "vorlage" << QStringList{"--preset", "birke"} << true;
  QTest::newRow("datei mit Stufen") << "datei" << QStringList{"--tree", "@/meine.dryx"} << true;
  QTest::newRow("kommandozeile mit Stufen") << "kommandozeile" << QStringList{"--tree", "@/meine.dryx"} << true;
  QTest::newRow("neu mit Stufen") << "neu" << QStringList{} << true;
  QTest::newRow("rueckgaengig mit Stufen") << "rueckgaengig" << QStringList{"--preset", "birke"} << true;
}

void TstWald::wieDieKommandozeile() {
  QFETCH(QString, stand);
  QFETCH(QStringList, baum);
  QFETCH(bool, stufen);
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm mit(o);
  // A file given on the editor's command line opens when the window shows.
  if (stand == "kommandozeile") mit.F().BeimStartOeffnen(MeineDatei(mit));
  if (!mit.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = mit.F();
  StandHerstellen(mit, stand);
  if (stand == "kommandozeile") QVERIFY(f.Dokumentpfad().endsWith(QStringLiteral("meine.dryx")));
  const QByteArray datei = QByteArray::fromStdString(DryxInhaltErzeugen(f.Geoeffnet(), f.Ansichtszustand));
  const int schritte = f.Verlauf().count();
  const int schritt = f.Verlauf().index();
  const bool geaendert = f.Geaendert();

  QDir(mit.Pfad(".")).mkdir(QStringLiteral("editor"));
  QDir(mit.Pfad(".")).mkdir(QStringLiteral("cli"));
  Waldwahl vorschlag;
  Waldfrage = [&](Hauptfenster&, const Waldwahl& v) {
    vorschlag = v;
    Waldwahl w = Wahl(mit.Pfad("editor/stand.glb"));
    w.Stufen = stufen;
    return std::optional<Waldwahl>(w);
  };
  QAction* eintrag = f.findChild<QAction*>(QStringLiteral("MENU_Wald"));
  QVERIFY(eintrag);
  QVERIFY(eintrag->text().startsWith(QStringLiteral("export forest")));
  eintrag->trigger();
  QVERIFY2(mit.Meldungen.isEmpty(), qPrintable(mit.Meldungen.join('\n')));
  QVERIFY2(f.StatusMeldungLabel->text().contains(QStringLiteral("25 trees from 2 variants")),
           qPrintable(f.StatusMeldungLabel->text()));
  const QByteArray editor = Lesen(mit.Pfad("editor/stand.glb"));
  QVERIFY(editor.size() > 10000);
  QCOMPARE(editor.contains("\"MSFT_lod\""), stufen);
  QCOMPARE(vorschlag.Datei.endsWith(QStringLiteral(".glb")), true);

  // The window's tree and history are untouched.
  QCOMPARE(QByteArray::fromStdString(DryxInhaltErzeugen(f.Geoeffnet(), f.Ansichtszustand)), datei);
  QCOMPARE(f.Verlauf().count(), schritte);
  QCOMPARE(f.Verlauf().index(), schritt);
  QCOMPARE(f.Geaendert(), geaendert);

  if (baum.isEmpty()) return;
  for (QString& a : baum) a.replace(QStringLiteral("@"), mit.Pfad("."));
  QProcess cli;
  cli.start(QStringLiteral(RAMIVO_CLI),
            QStringList{"forest"} + baum +
                QStringList{"--count", "25", "--area", "30x20", "--spacing", "3", "--seed", "5", "--variants", "2",
                            "--jitter", "Kippwinkel=30", "--jitter", "Laenge=10", "--instancing", "--ground"} +
                (stufen ? QStringList{"--lod"} : QStringList{}) + QStringList{mit.Pfad("cli/stand.glb")});
  QVERIFY(cli.waitForFinished(60000));
  QCOMPARE(cli.exitCode(), 0);
  QVERIFY(editor == Lesen(mit.Pfad("cli/stand.glb")));
}

// More trees by preset name and file, with weights: every tree's variants
// stand; a name that is no preset is refused and nothing written.
void TstWald::weitereBaeume() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // The presets beside the program, as the build and the installation lay them out.
  QVERIFY(QFile::link(kVorlagen, QString::fromStdString(f.Programmverzeichnis) + "presets"));
  Waldfrage = [&](Hauptfenster&, const Waldwahl&) {
    Waldwahl w = Wahl(t.Pfad("mehr.gltf"));
    w.Anzahl = 60;
    w.Breite = 60.0;
    w.Weitere = QStringLiteral("birke:3 ") + kVorlagen + "tanne.dryx";
    return std::optional<Waldwahl>(w);
  };
  f.findChild<QAction*>(QStringLiteral("MENU_Wald"))->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QVERIFY2(f.StatusMeldungLabel->text().contains(QStringLiteral("60 trees from 6 variants")),
           qPrintable(f.StatusMeldungLabel->text()));
  QVERIFY(QFile::exists(t.Pfad("mehr.gltf")));
  QVERIFY(QFile::exists(t.Pfad("mehr.bin")));

  Waldfrage = [&](Hauptfenster&, const Waldwahl&) {
    Waldwahl w = Wahl(t.Pfad("falsch.glb"));
    w.Weitere = QStringLiteral("eiche");
    return std::optional<Waldwahl>(w);
  };
  f.findChild<QAction*>(QStringLiteral("MENU_Wald"))->trigger();
  QCOMPARE(t.Meldungen.size(), 1);
  QVERIFY2(t.Meldungen.first().contains(QStringLiteral("unknown preset 'eiche'")), qPrintable(t.Meldungen.first()));
  QVERIFY(!QFile::exists(t.Pfad("falsch.glb")));
}

// Cancel in the progress dialog: no file, no message.
void TstWald::abbrechenSchreibtNichts() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  Waldfrage = [&](Hauptfenster&, const Waldwahl&) { return std::optional<Waldwahl>(Wahl(t.Pfad("halb.glb"))); };
  bool gesehen = false;
  QTimer::singleShot(0, &f, [&] {
    auto* dialog = f.findChild<QProgressDialog*>(QStringLiteral("WaldFortschritt"));
    gesehen = dialog != nullptr;
    if (dialog) dialog->cancel();
  });
  f.findChild<QAction*>(QStringLiteral("MENU_Wald"))->trigger();
  QVERIFY(gesehen);
  QVERIFY(t.Meldungen.isEmpty());
  QVERIFY(!QFile::exists(t.Pfad("halb.glb")));
}

void TstWald::falscheEingabe() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  Waldfrage = [&](Hauptfenster&, const Waldwahl&) {
    Waldwahl w = Wahl(t.Pfad("dicht.glb"));
    w.Anzahl = 500;  // cannot stand 3 m apart on 30 x 20 m
    return std::optional<Waldwahl>(w);
  };
  f.findChild<QAction*>(QStringLiteral("MENU_Wald"))->trigger();
  QCOMPARE(t.Meldungen.size(), 1);
  QVERIFY2(t.Meldungen.first().contains(QStringLiteral("trees can stand 3 m apart in 30 m x 20 m, not 500")),
           qPrintable(t.Meldungen.first()));
  QVERIFY(!QFile::exists(t.Pfad("dicht.glb")));
}

// The real dialog opens with the seed of the field and a file in the open
// tree's folder; cancelled, it writes nothing.
void TstWald::dialogZeigtDenVorschlag() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  StandHerstellen(t, "datei");
  f.findChild<QLineEdit*>(QStringLiteral("EditSaat"))->setText(QStringLiteral("77"));
  QStringList gesehen;
  bool offen = false;
  QTimer::singleShot(200, &f, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    offen = dialog != nullptr;
    if (!dialog) return;
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>()) gesehen << e->text();
    const QString bilder = qEnvironmentVariable("RAMIVO_BILDER");
    if (!bilder.isEmpty()) dialog->grab().save(bilder + "/forest-dialog.png");
    dialog->reject();
  });
  f.findChild<QAction*>(QStringLiteral("MENU_Wald"))->trigger();
  QVERIFY(offen);
  QVERIFY2(gesehen.contains(QStringLiteral("77")), qPrintable(gesehen.join('|')));
  QVERIFY2(gesehen.contains(t.Pfad("forest.glb")), qPrintable(gesehen.join('|')));
  QVERIFY(t.Meldungen.isEmpty());
  QVERIFY(!QFile::exists(t.Pfad("forest.glb")));
}

QTEST_MAIN(TstWald)
#include "tst_wald.moc"
