// The file menus, driven through the window with the dialogs answered by
// the test: tree files, VRML2 export, textures, leaf import, delete buttons.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>

#include "Ansicht.h"
#include "Testfenster.h"
#include "files/Texturen.h"
#include "leaf/Blattmodell.h"

// Qt Test class: each private slot is one test case, and each slot ending in _data feeds rows to
// the slot of the same name without the suffix, which reads them with QFETCH. Every case builds
// its own Testprogramm and skips when Zeigen() fails, so besides the process's current directory
// and the static TJaNeinDlg::Testantwort, no state is shared between cases.
class TstMenues : public QObject {
  Q_OBJECT

private slots:
  void speichernHaengtEndungAn_data();
  void speichernHaengtEndungAn();
  void speichernUndLaden();
  void ueberschreibenNurNachJa();
  void neuereDateiWirdAbgelehnt();
  void vrml2Export();
  void weitereExporte_data();
  void weitereExporte();
  void speichernInFehlendenOrdner_data();
  void speichernInFehlendenOrdner();
  void fehlgeschlagenerExportOhneHinweise_data();
  void fehlgeschlagenerExportOhneHinweise();
  void abbrechenAendertNichts_data();
  void abbrechenAendertNichts();
  void texturLadenUndTrimmen();
  void grossgeschriebeneTexturUeberlebtSpeichernUndLaden();
  void texturFehlschlag_data();
  void texturFehlschlag();
  void texturenLoeschen();
  void blattobjektImport();
  void blattobjektFehlschlag();
  void blattobjektObjMitEbene();
};

void TstMenues::speichernHaengtEndungAn_data() {
  QTest::addColumn<QString>("gewaehlt");
  QTest::addColumn<QString>("gespeichert");
  // The extension is appended and only the file name is lowered: "Baeume/Tree" is written as
  // "Baeume/tree.dryx".
  QTest::newRow("ohne Endung") << "Baeume/Tree" << "Baeume/tree.dryx";
  // An extension already present in capitals is not added a second time: "Oak.DRYX" becomes
  // "oak.dryx".
  QTest::newRow("Endung gross") << "Baeume/Oak.DRYX" << "Baeume/oak.dryx";
  // The extension counts only at the end of the name, so "tree.dryx.bak" keeps its name and gets
  // no further ".dryx".
  QTest::newRow("Endung mitten im Namen") << "Baeume/tree.dryx.bak" << "Baeume/tree.dryx.bak";
}

void TstMenues::speichernHaengtEndungAn() {
  QFETCH(QString, gewaehlt);
  QFETCH(QString, gespeichert);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  // Folders keep their letter case; only the file name is lowered.
  QVERIFY(QDir(t.Verzeichnis.path()).mkdir("Baeume"));
  // The answer is queued before the action is triggered; the file dialog the action opens takes
  // it, and Dateifragen records what that dialog was asked.
  t.Dateiantworten << t.Pfad(gewaehlt);
  t.F().saveDryx->trigger();
  QCOMPARE(t.Dateifragen.size(), 1);
  QVERIFY(t.Dateifragen[0].Speichern);
  // A new tree has no name to offer, and a pattern is never offered.
  QCOMPARE(t.Dateifragen[0].Dateiname, QString());
  QCOMPARE(t.Dateifragen[0].Filter, QStringLiteral("tree-file (*.dryx)"));
  QVERIFY(t.Meldungen.isEmpty());
  QVERIFY(QFile::exists(t.Pfad(gespeichert)));
  // A default leaf (7 points, 5 triangles), no textures.
  QCOMPARE(QFile(t.Pfad(gespeichert)).size(), qint64(4332));
  // After saving, the current directory is the folder the file went into, here with its capital
  // letters kept.
  QCOMPARE(QDir::currentPath(), t.Pfad("Baeume"));
}

void TstMenues::speichernUndLaden() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  t.Dateiantworten << t.Pfad("Tree");
  f.saveDryx->trigger();
  QVERIFY(QFile::exists(t.Pfad("tree.dryx")));

  // Setting the edit's text rebuilds the tree at once: the parameter's Wert already reads 3 on the
  // next line, with no further step.
  f.EditAnzahlZweige->setText("3");
  // A rotation the saved file does not hold, so the compare with -34 after loading shows that the
  // load replaced the view state as well.
  f.Ansichtszustand.Drehung_y = 100.0f;
  QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 3);

  // The current directory is moved away so that the check at the end shows that the load sets it
  // to the file's folder again.
  QDir::setCurrent(QDir::tempPath());
  t.Dateiantworten << t.Pfad("tree.dryx");
  f.MENU_Dryx_laden->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  // Like the save dialog, the load dialog offers no file name, even though a file was saved
  // earlier in this case.
  QCOMPARE(t.Dateifragen.last().Dateiname, QString());
  QVERIFY(!t.Dateifragen.last().Speichern);
  // The file was saved with 4 branches before the edit to 3, so loading brings back 4 both in the
  // edit field and in the parameter set.
  QCOMPARE(f.EditAnzahlZweige->text(), QStringLiteral("4"));
  QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 4);
  QCOMPARE(f.LabelDryx->text(), QStringLiteral("tree.dryx"));
  QCOMPARE(f.Ansichtszustand.Drehung_y, -34.0f);
  QVERIFY(f.AnsichtZuruecksetzen);
  QVERIFY(!AktuellesFenster().Aktualisierung);
  QCOMPARE(QDir::currentPath(), t.Verzeichnis.path());
  // The branch and leaf count labels are compared only after t.Bild(), not straight after the
  // load.
  t.Bild();
  QCOMPARE(f.LabelAnzahlZweige->text(), QStringLiteral("85"));
  QCOMPARE(f.LabelAnzahlBlaetter->text(), QStringLiteral("64"));
}

void TstMenues::ueberschreibenNurNachJa() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  t.Dateiantworten << t.Pfad("baum.dryx");
  f.saveDryx->trigger();
  // The first file's bytes are kept, so that a refused overwrite can be shown to leave the file
  // unchanged.
  const QByteArray erster = Lesen(t.Pfad("baum.dryx"));
  QVERIFY(!erster.isEmpty());

  f.EditAnzahlZweige->setText("3");
  QStringList fragen;
  bool antwort = false;
  // The yes/no dialog is replaced by this lambda, which records each question and returns antwort;
  // antwort is captured by reference, so setting it to true below changes the later answers.
  TJaNeinDlg::Testantwort = [&](const QString& frage) {
    fragen << frage;
    return antwort;
  };
  t.Dateiantworten << t.Pfad("baum.dryx");
  f.saveDryx->trigger();
  // One question, worded with the full path; with "no" the file keeps its first bytes although the
  // tree now has 3 branches.
  QCOMPARE(fragen, QStringList{"overwrite " + t.Pfad("baum.dryx")});
  QCOMPARE(Lesen(t.Pfad("baum.dryx")), erster);

  antwort = true;
  t.Dateiantworten << t.Pfad("baum.dryx");
  f.saveDryx->trigger();
  // The second attempt asks again, and with "yes" the file is replaced by the changed tree.
  QCOMPARE(fragen.size(), 2);
  QVERIFY(Lesen(t.Pfad("baum.dryx")) != erster);
}

void TstMenues::neuereDateiWirdAbgelehnt() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  t.Dateiantworten << t.Pfad("neu.dryx");
  t.F().saveDryx->trigger();
  QByteArray d = Lesen(t.Pfad("neu.dryx"));
  // Writing 20 into the first byte makes the loader reject the file with the message about a newer
  // dryx-file.
  d[0] = 20;
  Schreiben(t.Pfad("neu.dryx"), d);
  t.F().EditAnzahlZweige->setText("3");
  t.Dateiantworten << t.Pfad("neu.dryx");
  t.F().MENU_Dryx_laden->trigger();
  QCOMPARE(t.Meldungen,
           QStringList{"newer dryx-file. Please use the newest program-version."});
  // The rejected load leaves the edited tree with 3 branches in place, and Aktualisierung is clear
  // again afterwards.
  QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 3);
  QVERIFY(!AktuellesFenster().Aktualisierung);
}

void TstMenues::vrml2Export() {
  // MitTexturen starts the program with the default textures, which is why the exported scene
  // names STANDARD_BORKE_TEXTUR.JPG.
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  // Same naming rule as for tree files: "Baum" without an extension is written as "baum.wrl".
  t.Dateiantworten << t.Pfad("Baum");
  t.F().saveVRML2->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QCOMPARE(t.Dateifragen[0].Filter, QStringLiteral("VRML2-file (*.wrl)"));
  const QByteArray wrl = Lesen(t.Pfad("baum.wrl"));
  QVERIFY(wrl.startsWith("#VRML V2.0 utf8"));
  QVERIFY(wrl.contains("STANDARD_BORKE_TEXTUR.JPG"));
  // The export's temporary point and triangle files are gone from the folder once it has finished.
  QVERIFY(!QFile::exists(t.Pfad("TEMP_POINT_DATEI.TMP")));
  QVERIFY(!QFile::exists(t.Pfad("TEMP_TRIANGLE_DATEI.TMP")));
  // The view draws the same tree afterwards.
  t.Bild();
  QCOMPARE(t.F().LabelAnzahlBlaetter->text(), QStringLiteral("64"));
}

// The other formats: same dialog, extension added, pictures with them.
void TstMenues::weitereExporte_data() {
  QTest::addColumn<QString>("menue");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("datei");
  QTest::addColumn<QStringList>("dateien");
  // The glb export writes a single file, while OBJ also writes a material file and picture files
  // named after the chosen base name.
  QTest::newRow("glb") << "saveGlb" << "glTF-file (*.glb)" << "baum.glb" << QStringList{"baum.glb"};
  QTest::newRow("OBJ") << "saveObj" << "OBJ-file (*.obj)" << "baum.obj"
                       << QStringList{"baum.mtl", "baum.obj", "baum_bark.jpg", "baum_leaf.png", "baum_leaf_mask.png"};
}

void TstMenues::weitereExporte() {
  QFETCH(QString, menue);
  QFETCH(QString, filter);
  QFETCH(QString, datei);
  QFETCH(QStringList, dateien);
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  QCOMPARE(t.F().saveGlb->text(), QStringLiteral("glTF (.glb)"));
  QCOMPARE(t.F().saveObj->text(), QStringLiteral("OBJ"));
  // The files present before the export are removed from the later listing, so only the new ones
  // are compared. entryList sorts by name, which is why the expected lists are in alphabetical
  // order.
  QStringList vorher = QDir(t.Verzeichnis.path()).entryList(QDir::Files);
  t.Dateiantworten << t.Pfad("Baum");
  (menue == "saveGlb" ? t.F().saveGlb : t.F().saveObj)->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QCOMPARE(t.Dateifragen[0].Filter, filter);
  QStringList neu = QDir(t.Verzeichnis.path()).entryList(QDir::Files);
  for (const QString& name : vorher) neu.removeOne(name);
  QCOMPARE(neu, dateien);
  // A lower bound on the size of the main file, so that an almost empty file fails the case.
  QVERIFY(Lesen(t.Pfad(datei)).size() > 100000);
  // Asked before an existing file is replaced; "no" keeps it.
  const QByteArray erster = Lesen(t.Pfad(datei));
  t.F().EditAnzahlZweige->setText("3");
  QStringList fragen;
  // The answer is always "no" here: for these formats only the question and the refusal are
  // checked.
  TJaNeinDlg::Testantwort = [&](const QString& frage) {
    fragen << frage;
    return false;
  };
  t.Dateiantworten << t.Pfad(datei);
  (menue == "saveGlb" ? t.F().saveGlb : t.F().saveObj)->trigger();
  QCOMPARE(fragen, QStringList{"overwrite " + t.Pfad(datei)});
  QCOMPARE(Lesen(t.Pfad(datei)), erster);
}

void TstMenues::speichernInFehlendenOrdner_data() {
  QTest::addColumn<QString>("menue");
  QTest::newRow("Dryx") << "saveDryx";
  QTest::newRow("VRML2") << "saveVRML2";
  QTest::newRow("glb") << "saveGlb";
  QTest::newRow("OBJ") << "saveObj";
}

void TstMenues::speichernInFehlendenOrdner() {
  QFETCH(QString, menue);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  // "fehlt" does not exist; every save action must give exactly one message and must not create
  // the folder.
  t.Dateiantworten << t.Pfad("fehlt/baum");
  // Rows must use one of these four keys; operator[] on a const QMap returns a default value and
  // adds nothing to the map.
  const QMap<QString, QAction*> aktionen{{"saveDryx", t.F().saveDryx},
                                         {"saveVRML2", t.F().saveVRML2},
                                         {"saveGlb", t.F().saveGlb},
                                         {"saveObj", t.F().saveObj}};
  aktionen[menue]->trigger();
  QCOMPARE(t.Meldungen.size(), 1);
  QVERIFY(!QDir(t.Pfad("fehlt")).exists());
}

// A failed export wrote no file: its error is shown alone, not the notes
// about the pictures it would have carried; a written one shows them. From
// every state a user exports in: the start, a preset, a tree file opened or
// given on the editor's command line, a new tree, an undo.
void TstMenues::fehlgeschlagenerExportOhneHinweise_data() {
  QTest::addColumn<QString>("menue");
  QTest::addColumn<QString>("stand");
  QTest::newRow("glb") << "saveGlb" << "start";
  QTest::newRow("OBJ") << "saveObj" << "start";
  QTest::newRow("Kette") << "saveKette" << "start";
  // One glb row for each remaining state, named for example "glb nach datei".
  for (const char* stand : {"vorlage", "datei", "kommandozeile", "neu", "rueckgaengig"})
    QTest::newRow(qPrintable(QStringLiteral("glb nach ") + stand)) << "saveGlb" << stand;
}

void TstMenues::fehlgeschlagenerExportOhneHinweise() {
  QFETCH(QString, menue);
  QFETCH(QString, stand);
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  // linde with its pictures, kept beside the test's files.
  const QString vorlagen = QStringLiteral(RAMIVO_BINARY_DIR "/presets/");
  for (const char* datei : {"linde.dryx", "linde_blatt.jpg", "linde_borke.jpg"})
    QVERIFY(QFile::copy(vorlagen + datei, t.Pfad(QString::fromLatin1(datei))));
  const QString linde = t.Pfad("linde.dryx");
  Hauptfenster& f = t.F();
  // The command-line file is handed over before the window is shown; all other states are reached
  // after Zeigen().
  if (stand == "kommandozeile") f.BeimStartOeffnen(linde);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  // Opened with the second argument true, the tree keeps no document path, as the check below
  // expects for "vorlage".
  if (stand == "vorlage") QVERIFY(f.BaumOeffnen(linde, true));
  if (stand == "datei" || stand == "neu" || stand == "rueckgaengig") QVERIFY(f.BaumOeffnen(linde));
  if (stand == "neu") QVERIFY(f.NeuerBaum());
  if (stand == "rueckgaengig") {
    f.EditLaenge->setText(QStringLiteral("700"));
    f.Verlauf().undo();
  }
  // The document path is empty exactly for start, neu and vorlage; datei, kommandozeile and
  // rueckgaengig keep the path of linde.dryx.
  QCOMPARE(f.Dokumentpfad().isEmpty(), stand == "start" || stand == "neu" || stand == "vorlage");
  // The bark picture is gone after it was loaded: each export notes it.
  const bool lindenbild = stand != "start" && stand != "neu";
  QVERIFY(QFile::remove(t.Pfad(lindenbild ? "linde_borke.jpg" : "STANDARD_BORKE_TEXTUR.JPG")));
  // The messages from loading are dropped, so the counts below hold only what the export reports.
  t.Meldungen.clear();
  const QMap<QString, QAction*> aktionen{
      {"saveGlb", f.saveGlb}, {"saveObj", f.saveObj}, {"saveKette", f.saveKette}};
  t.Dateiantworten << t.Pfad("fehlt/baum");
  aktionen[menue]->trigger();
  QCOMPARE(t.Meldungen.size(), 1);
  // Into the missing folder: exactly one message, the "cannot create" error with the folder's
  // path, and not the note about the missing picture.
  QVERIFY2(t.Meldungen[0].startsWith("cannot create " + t.Pfad("fehlt/")), qPrintable(t.Meldungen[0]));
  QVERIFY(!QDir(t.Pfad("fehlt")).exists());
  t.Meldungen.clear();
  // Into an existing folder the export runs, and its only message names the missing bark picture;
  // letter case is ignored in this compare.
  t.Dateiantworten << t.Pfad("baum");
  aktionen[menue]->trigger();
  QCOMPARE(t.Meldungen.size(), 1);
  QVERIFY2(t.Meldungen[0].contains(lindenbild ? "LINDE_BORKE.JPG was not found" : "STANDARD_BORKE_TEXTUR.JPG was not found",
                                   Qt::CaseInsensitive),
           qPrintable(t.Meldungen[0]));
}

void TstMenues::abbrechenAendertNichts_data() {
  QTest::addColumn<QString>("menue");
  // Every menu action that opens a file dialog, whether to load or to save.
  for (const char* m : {"MENU_Dryx_laden", "MENU_Borke_Textur_laden", "MENU_Blatt_Textur_laden",
                        "MENU_WRL_laden", "saveDryx", "saveVRML2", "saveGlb", "saveObj"})
    QTest::newRow(m) << m;
}

void TstMenues::abbrechenAendertNichts() {
  QFETCH(QString, menue);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const QMap<QString, QAction*> aktionen{{"MENU_Dryx_laden", f.MENU_Dryx_laden},
                                         {"MENU_Borke_Textur_laden", f.MENU_Borke_Textur_laden},
                                         {"MENU_Blatt_Textur_laden", f.MENU_Blatt_Textur_laden},
                                         {"MENU_WRL_laden", f.MENU_WRL_laden},
                                         {"saveDryx", f.saveDryx},
                                         {"saveVRML2", f.saveVRML2},
                                         {"saveGlb", f.saveGlb},
                                         {"saveObj", f.saveObj}};
  // The leaf's point count is kept to show afterwards that no leaf was imported.
  const int punkte = Offen().Blatt.AnzahlPunkte;
  t.Meldungen.clear();
  // No answer is queued, so the dialog is asked once and returns no file; nothing may be loaded,
  // written or reported, and the view is not reset.
  aktionen[menue]->trigger();
  QCOMPARE(t.Dateifragen.size(), 1);
  QVERIFY(t.Meldungen.isEmpty());
  QVERIFY(!f.AnsichtZuruecksetzen);
  QCOMPARE(Offen().Blatt.AnzahlPunkte, punkte);
  QCOMPARE(QDir(t.Verzeichnis.path()).entryList(QDir::Files), QStringList());
}

void TstMenues::texturLadenUndTrimmen() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // Scheibenbild writes the picture with an upper-case extension; the label below shows the name
  // in lower case.
  Scheibenbild(t.Pfad("Scheibe.JPG"));
  t.Meldungen.clear();
  t.Dateiantworten << t.Pfad("Scheibe.JPG");
  f.MENU_Blatt_Textur_laden->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QCOMPARE(t.Dateifragen[0].Titel, QStringLiteral("load leaf-texture"));
  QVERIFY(Offen().Texturen.BlattGeladen);
  QCOMPARE(f.LabelBlattTextur->text(), QStringLiteral("scheibe.jpg"));
  QVERIFY(f.CheckBoxTextur_zeigen->isEnabled());
  QVERIFY(f.CheckBoxTextur_zeigen->isChecked());
  QVERIFY(f.ButtonTrimm->isEnabled());
  // Loading a leaf texture keeps the current view, unlike loading a tree file or importing a leaf
  // object.
  QVERIFY(!f.AnsichtZuruecksetzen);  // the view is kept
  QVERIFY(!AktuellesFenster().Aktualisierung);
  // The texture was scaled into the pixel array: bright centre, dark corner.
  QVERIFY(Offen().BlattPixel[(128 * 256 + 128) * 4 + 3] > 200);
  QVERIFY(Offen().BlattPixel[3] < 20);

  // The grid and trim buttons are on page 1 of Seiten. The grid is laid first, then trimming to
  // the picture leaves 25 points and fewer than 32 triangles, and the edit field shows the model's
  // new triangle count.
  f.Seiten->setCurrentIndex(1);
  QTest::mouseClick(f.ButtonGitter, Qt::LeftButton);
  QTest::mouseClick(f.ButtonTrimm, Qt::LeftButton);
  QVERIFY(Offen().Blatt.AnzahlDreiecke.Wert > 0);
  QVERIFY(Offen().Blatt.AnzahlDreiecke.Wert < 32);
  QCOMPARE(f.Edit_BLATT_Anzahldreiecke->text(), QString::number(Offen().Blatt.AnzahlDreiecke.Wert));
  QCOMPARE(Offen().Blatt.AnzahlPunkte, 25);
  QVERIFY(!AktuellesFenster().Aktualisierung);
}

void TstMenues::grossgeschriebeneTexturUeberlebtSpeichernUndLaden() {
  // Folders keep their capitals; the stored name is lower case and is
  // found again although the picture on disk is called Bark.JPG.
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // The folder keeps its capital letters on disk, while the stored texture name is lowered to
  // "bark.jpg".
  QVERIFY(QDir(t.Verzeichnis.path()).mkpath(QStringLiteral("Wald")));
  Scheibenbild(t.Pfad("Wald/Bark.JPG"));
  t.Meldungen.clear();
  t.Dateiantworten << t.Pfad("Wald/Bark.JPG");
  f.MENU_Borke_Textur_laden->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QCOMPARE(QString::fromStdString(Offen().Texturen.BorkeName), QStringLiteral("bark.jpg"));
  QCOMPARE(f.LabelBorkeTextur->text(), QStringLiteral("bark.jpg"));

  t.Dateiantworten << t.Pfad("Wald/Eiche");
  f.saveDryx->trigger();
  QVERIFY(QFile::exists(t.Pfad("Wald/eiche.dryx")));

  // The bark texture is deleted and the current directory moved away, so after loading, the
  // texture can only have come from the name stored in eiche.dryx, found next to it as Bark.JPG.
  QTest::mouseClick(f.ButtonBorkeTexturLoeschen, Qt::LeftButton);
  QVERIFY(!Offen().Texturen.BorkeGeladen);
  QDir::setCurrent(QDir::tempPath());
  t.Dateiantworten << t.Pfad("Wald/eiche.dryx");
  f.MENU_Dryx_laden->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QVERIFY(Offen().Texturen.BorkeGeladen);
  QCOMPARE(QString::fromStdString(Offen().Texturen.BorkeName), QStringLiteral("bark.jpg"));
  QCOMPARE(f.LabelBorkeTextur->text(), QStringLiteral("bark.jpg"));
}

void TstMenues::texturFehlschlag_data() {
  // A null QByteArray stands for "no file"; an empty but non-null array would still cause a file
  // to be written.
  QTest::addColumn<QByteArray>("inhalt");  // null: no file at all
  QTest::newRow("fehlt") << QByteArray();
  QTest::newRow("kaputt") << QByteArray("this is no picture at all");
}

void TstMenues::texturFehlschlag() {
  QFETCH(QByteArray, inhalt);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // The file is written only for the broken-content row, so the "fehlt" row asks for a path that
  // does not exist.
  if (!inhalt.isNull()) Schreiben(t.Pfad("rinde.jpg"), inhalt);
  t.Meldungen.clear();
  t.Dateiantworten << t.Pfad("rinde.jpg");
  f.MENU_Borke_Textur_laden->trigger();
  QCOMPARE(t.Meldungen.size(), 1);
  // In both rows the single message begins with the path of the picture that failed.
  QVERIFY(t.Meldungen[0].startsWith(t.Pfad("rinde.jpg")));
  QVERIFY(!AktuellesFenster().Aktualisierung);
  QVERIFY(!Offen().Texturen.BorkeGeladen);
  // "-" is the label for no bark texture loaded; the failure leaves the view as it was.
  QCOMPARE(f.LabelBorkeTextur->text(), QStringLiteral("-"));
  QVERIFY(!f.AnsichtZuruecksetzen);
  // Typing still rebuilds: the guard is clear.
  f.EditAnzahlZweige->setText("3");
  QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 3);
}

void TstMenues::texturenLoeschen() {
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // With both default textures loaded, trimming is enabled. Deleting only the bark texture keeps
  // it enabled, and deleting the leaf texture disables it.
  QVERIFY(f.ButtonTrimm->isEnabled());
  QTest::mouseClick(f.ButtonBorkeTexturLoeschen, Qt::LeftButton);
  QVERIFY(!Offen().Texturen.BorkeGeladen);
  QCOMPARE(f.LabelBorkeTextur->text(), QStringLiteral("-"));
  QVERIFY(f.ButtonTrimm->isEnabled());
  QTest::mouseClick(f.ButtonBlattTexturLoeschen, Qt::LeftButton);
  QVERIFY(!Offen().Texturen.BlattGeladen);
  QCOMPARE(f.LabelBlattTextur->text(), QStringLiteral("-"));
  QVERIFY(!f.ButtonTrimm->isEnabled());
}

void TstMenues::blattobjektImport() {
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // The upper-case .WRL extension is accepted by the leaf import.
  Schreiben(t.Pfad("Dreieck.WRL"), Dreieckswrl);
  t.Dateiantworten << t.Pfad("Dreieck.WRL");
  f.MENU_WRL_laden->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  // The filter starts with the wrl pattern, and the other object formats follow it in the same
  // filter.
  QVERIFY2(t.Dateifragen[0].Filter.startsWith("leaf-object (*.wrl *."), qPrintable(t.Dateifragen[0].Filter));
  for (const char* muster : {" *.obj", " *.ply", " *.gltf", " *.glb", " *.stl", " *.dae"})
    QVERIFY(t.Dateifragen[0].Filter.contains(muster));
  // One choice is asked, the plane of the leaf; no Auswahlantwort is set, so the dialog's own
  // default answer is taken.
  QCOMPARE(t.Auswahlfragen, QStringList{"plane of the leaf"});
  QCOMPARE(Offen().Blatt.Topologie, int32_t(TopologieObjekt));
  QCOMPARE(Offen().Blatt.AnzahlPunkte, 3);
  QCOMPARE(Offen().Blatt.AnzahlDreiecke.Wert, 1);
  QCOMPARE(f.Edit_BLATT_Anzahldreiecke->text(), QStringLiteral("1"));
  // An imported object fixes the triangle count: its edit field is disabled, trimming is off and
  // the view is reset.
  QVERIFY(!f.Edit_BLATT_Anzahldreiecke->isEnabled());
  QVERIFY(!f.ButtonTrimm->isEnabled());
  QVERIFY(f.AnsichtZuruecksetzen);
  t.Bild();
  QCOMPARE(f.LabelAnzahlBlaetter->text(), QStringLiteral("64"));
}

void TstMenues::blattobjektFehlschlag() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  Schreiben(t.Pfad("kein.wrl"), "just some text\n");
  t.Meldungen.clear();
  t.Dateiantworten << t.Pfad("kein.wrl");
  f.MENU_WRL_laden->trigger();
  // A text file with a .wrl extension gives one message, the path followed by the reason. The
  // default fan leaf with 7 points stays, and its triangle count can still be edited.
  QCOMPARE(t.Meldungen, QStringList{t.Pfad("kein.wrl") + ": This is not a VRML2-file."});
  QCOMPARE(Offen().Blatt.Topologie, int32_t(TopologieFaecher));
  QCOMPARE(Offen().Blatt.AnzahlPunkte, 7);
  QVERIFY(f.Edit_BLATT_Anzahldreiecke->isEnabled());
  QVERIFY(!f.AnsichtZuruecksetzen);
  QVERIFY(!AktuellesFenster().Aktualisierung);
}

// An OBJ leaf standing in the file's X-Y plane: the choice offers the
// detected plane first, and a cancelled choice changes nothing.
void TstMenues::blattobjektObjMitEbene() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // SpracheAnwenden sets the menu texts; after it the import action reads "leaf-object".
  f.SpracheAnwenden();
  QCOMPARE(f.MENU_WRL_laden->text(), QStringLiteral("leaf-object"));
  // Four vertices in the plane z = 0 joined by a single four-corner face, which the import splits
  // into 2 triangles.
  Schreiben(t.Pfad("Blatt.obj"), "v 0 0 0\nv 0.25 0.5 0\nv 0 1 0\nv -0.25 0.5 0\nf 1 2 3 4\n");
  // An answer of -1 cancels the plane choice: the leaf stays a fan, and no message is shown.
  t.Auswahlantwort = -1;
  t.Dateiantworten << t.Pfad("Blatt.obj");
  f.MENU_WRL_laden->trigger();
  QCOMPARE(Offen().Blatt.Topologie, int32_t(TopologieFaecher));
  QVERIFY(t.Meldungen.isEmpty());

  // With the answer reset, the choice takes its first entry, which the comment above the method
  // says is the detected plane.
  t.Auswahlantwort.reset();
  t.Dateiantworten << t.Pfad("Blatt.obj");
  f.MENU_WRL_laden->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QCOMPARE(Offen().Blatt.Topologie, int32_t(TopologieObjekt));
  QCOMPARE(Offen().Blatt.AnzahlPunkte, 4);
  QCOMPARE(Offen().Blatt.AnzahlDreiecke.Wert, 2);
  // Flat in the leaf's square.
  for (const CVektor& p : Offen().Blatt.Punkte) QCOMPARE(p.z, 0.0f);
  // Vertex 1 lies at x = 0.25 in the file and at 0.75 after the import: the outline's x range of
  // -0.25 to 0.25 is shifted by 0.5 into the leaf's square.
  QCOMPARE(Offen().Blatt.Punkte[1].x, 0.75f);
  QVERIFY(f.AnsichtZuruecksetzen);
}

RAMIVO_QTEST_MAIN(TstMenues)
#include "tst_menues.moc"
