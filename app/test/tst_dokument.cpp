// Working with the tree as a document, through the real window: typing into
// the number edits, undo and redo of every kind of change, the caption, the
// unsaved-changes question, saving, recent files, the command line and
// dropped files.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>
#include <cmath>
#include <cstring>

#include "Ansicht.h"
#include "Testfenster.h"
#include "Vorlagenmenue.h"
#include "Zuletzt.h"
#include "files/Baumdatei.h"
#include "files/Texturen.h"
#include "files/Vrml2Export.h"
#include "leaf/Blattmodell.h"

namespace {
// Types `text` over the edit's whole text, one keystroke at a time, and
// waits for the pause in typing after which it applies.
void Eintippen(QLineEdit* edit, const QString& text) {
  // Selecting all first makes the typed text replace the old value instead of being inserted into
  // it.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  // The edit's top-level window is the main window. QTRY_VERIFY polls until no typed value is
  // pending, that is until the pause has passed and the value has been applied.
  auto* fenster = qobject_cast<Hauptfenster*>(edit->window());
  QVERIFY(fenster);
  QTRY_VERIFY(!fenster->TippenAusstehend());
}

QPoint Gerundet(QPointF p) {
  // std::lround rounds halves away from zero, so (12.5, 7.4) becomes (13, 7).
  return {int(std::lround(p.x())), int(std::lround(p.y()))};
}

// What undo must give back exactly: the tree file, the export and the
// texels of both pictures.
struct Stand {
  // Tree file bytes as generated from the open tree and the view state, not as read from disk.
  QByteArray Baumdatei;
  QByteArray Export;
  // Raw texels of each picture. An array stays empty while that picture is not loaded.
  QByteArray Blattpixel;
  QByteArray Borkepixel;
  // Only == is defined, so callers write !(a == b) for "differs".
  bool operator==(const Stand& o) const {
    return Baumdatei == o.Baumdatei && Export == o.Export && Blattpixel == o.Blattpixel &&
           Borkepixel == o.Borkepixel;
  }
};

Stand Aufnehmen(Testprogramm& t) {
  Stand s;
  // The tree file is generated from the open tree and the window's view state, so unsaved changes
  // are included.
  s.Baumdatei = QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), t.F().Ansichtszustand));
  const QString pfad = t.Pfad("stand.wrl");
  Baumquelle quelle(Offen().Satz, Offen().Zufallstabelle, Offen().Blatt);
  const Ergebnis<Exportbericht> ergebnis =
      VRML2Speichern(pfad.toStdString(), quelle,
                     AussehenAusProgramm(Offen().Texturen, t.F().Ansichtszustand, {t.F().Programmverzeichnis}));
  // A failed export only warns. The snapshot then holds whatever Lesen finds at the path, which is
  // empty if nothing was written.
  if (!ergebnis.Ok()) qWarning("export failed: %s", ergebnis.Problem().Meldung.c_str());
  s.Export = Lesen(pfad);
  // Copies a square picture of TexturGroesse x TexturGroesse texels at four bytes each.
  const auto bytes = [](const uint8_t* p) {
    return QByteArray(reinterpret_cast<const char*>(p), TexturGroesse * TexturGroesse * 4);
  };
  if (Offen().Texturen.BlattGeladen) s.Blattpixel = bytes(Offen().BlattPixel);
  if (Offen().Texturen.BorkeGeladen) s.Borkepixel = bytes(Offen().BorkePixel);
  return s;
}

QStringList Eintraege(QMenu* menue) {
  QStringList texte;
  // Collects each action's data string, that is the stored path, not the menu caption.
  for (QAction* a : menue->actions()) texte << a->data().toString();
  return texte;
}

// Opens `pfad` the way `weg` names, in a shown window: the file menu, the
// recent-file list, a dropped file or the presets menu. "Kommandozeile" is
// opened before the window shows, by the caller.
void Oeffnen(Testprogramm& t, const QString& weg, const QString& pfad) {
  Hauptfenster& f = t.F();
  if (weg == "Menue") {
    // The queued path is what the harness gives the file dialog that the load action opens.
    t.Dateiantworten << pfad;
    f.MENU_Dryx_laden->trigger();
  } else if (weg == "Zuletzt") {
    // Takes the newest recent entry, so pfad must have been the last file saved or opened.
    f.MENU_Zuletzt->actions().first()->trigger();
  } else if (weg == "Ablegen") {
    f.DateiAblegen(pfad);
  } else if (weg == "Vorlage") {
    VorlageOeffnen(f, pfad);
  }
}
}  // namespace

// Each test builds its own Testprogramm and skips when Zeigen fails, because there is no OpenGL
// context to draw with.
class TstDokument : public QObject {
  Q_OBJECT

private slots:
  void tippen_data();
  void tippen();
  void ungueltigBeimVerlassen_data();
  void ungueltigBeimVerlassen();
  void pfeiltastenUndRad();
  void rueckgaengigUndWiederholen_data();
  void rueckgaengigUndWiederholen();
  void tastenkuerzel();
  void titelZeigtNamenUndAenderung();
  void sicherungsfrage_data();
  void sicherungsfrage();
  void strgSSpeichertOhneDialog();
  void neuerBaumIstDerStartbaum();
  void zuletztUeberlebtNeustart();
  void dateiAufDerKommandozeile();
  void geoeffneterBaumZeichnetAuf_data();
  void geoeffneterBaumZeichnetAuf();
  void ablegen_data();
  void ablegen();
  void meldungenBeimOeffnen_data();
  void meldungenBeimOeffnen();
};

void TstDokument::tippen_data() {
  QTest::addColumn<QString>("edit");
  QTest::addColumn<QString>("getippt");
  QTest::addColumn<int>("wert");
  QTest::addColumn<int>("neuaufbauten");
  // Nothing on the way is applied ("-2", "7", "75"): one rebuild after the
  // pause in typing.
  QTest::newRow("Gravitation -20") << "Gravitation" << "-20" << -20 << 1;
  QTest::newRow("Seiten 12") << "AnzahlSeiten" << "12" << 12 << 1;
  QTest::newRow("Laenge 750") << "Laenge" << "750" << 750 << 1;
  QTest::newRow("Knoten 3") << "AnzahlKnoten" << "3" << 3 << 1;
}

void TstDokument::tippen() {
  QFETCH(QString, edit);
  QFETCH(QString, getippt);
  QFETCH(int, wert);
  QFETCH(int, neuaufbauten);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // Parameterindex turns the edit's name into the parameter's index; ParameterEdits uses the same
  // index.
  const int i = Parameterindex(edit.toStdString());
  QLineEdit* e = f.ParameterEdits[std::size_t(i)];
  // The counter is read after start-up, so only rebuilds caused by the typing are counted.
  const int vorher = f.NeuaufbauZaehler;
  Eintippen(e, getippt);
  QCOMPARE(e->text(), getippt);
  QCOMPARE(Offen().Satz.Parameter(i).Wert, wert);
  // The intermediate texts ("-2", "7", "75") are not applied, so the difference is exactly one.
  QCOMPARE(f.NeuaufbauZaehler - vorher, neuaufbauten);
  // One step for the whole typing.
  QCOMPARE(f.Verlauf().count(), 1);
  QVERIFY(t.Meldungen.isEmpty());
}

void TstDokument::ungueltigBeimVerlassen_data() {
  QTest::addColumn<bool>("enter");
  QTest::addColumn<QString>("getippt");
  QTest::addColumn<int>("neuaufbauten");
  // Gravity starts at 10, as the checks below assume. Each row types something that is not a
  // usable value.
  QTest::newRow("Fokus weg, nur Minus") << false << "-" << 0;
  QTest::newRow("Fokus weg, leer") << false << "" << 0;
  // Nothing on the way is applied; the final text is no value.
  QTest::newRow("Fokus weg, ueber Max") << false << "101" << 0;
  QTest::newRow("Enter, nur Minus") << true << "-" << 0;
  QTest::newRow("Enter, Buchstaben") << true << "x" << 0;
}

// Whichever way the edit is left, invalid text reverts to the last applied value. No rebuild, no
// undo step and no change mark follow.
void TstDokument::ungueltigBeimVerlassen() {
  QFETCH(bool, enter);
  QFETCH(QString, getippt);
  QFETCH(int, neuaufbauten);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QLineEdit* e = f.EditGravitation;
  const int vorher = f.NeuaufbauZaehler;
  e->selectAll();
  // An empty string types nothing, so Backspace deletes the selected "10" instead.
  if (getippt.isEmpty())
    QTest::keyClick(e, Qt::Key_Backspace);
  else
    QTest::keyClicks(e, getippt);
  // While typing the text stays as typed and nothing changes.
  QCOMPARE(e->text(), getippt);
  QCOMPARE(Offen().Satz.Gravitation.Wert, 10);
  if (enter) {
    QTest::keyClick(e, Qt::Key_Return);
  } else {
    // Sending FocusOut directly leaves the edit the same way a Tab would, without another widget
    // having to take focus.
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &weg);
  }
  QCOMPARE(e->text(), QStringLiteral("10"));
  QCOMPARE(Offen().Satz.Gravitation.Wert, 10);
  QCOMPARE(f.NeuaufbauZaehler - vorher, neuaufbauten);
  QCOMPARE(f.Verlauf().count(), 0);
  QVERIFY(!f.Geaendert());
}

void TstDokument::pfeiltastenUndRad() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QLineEdit* e = f.EditKippwinkel;
  // Each arrow key moves the value one step: up gives 34, then two downs give 32.
  QTest::keyClick(e, Qt::Key_Up);
  QCOMPARE(e->text(), QStringLiteral("34"));
  QCOMPARE(Offen().Satz.Kippwinkel.Wert, 34);
  QTest::keyClick(e, Qt::Key_Down);
  QTest::keyClick(e, Qt::Key_Down);
  QCOMPARE(Offen().Satz.Kippwinkel.Wert, 32);

  // Builds a vertical wheel event at (5, 5) in the edit with angle delta `delta`; 120 is one
  // notch.
  const auto rad = [e](int delta) {
    const QPointF p(5, 5);
    QWheelEvent w(p, e->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(e, &w);
  };
  // Not focused: the wheel is not the edit's.
  e->clearFocus();
  rad(120);
  QCOMPARE(Offen().Satz.Kippwinkel.Wert, 32);
  // The window must be active for the edit to really hold focus.
  f.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  e->setFocus();
  QVERIFY(e->hasFocus());
  rad(120);
  QCOMPARE(Offen().Satz.Kippwinkel.Wert, 33);
  // -240 is two notches down: 33 goes to 31.
  rad(-240);
  QCOMPARE(Offen().Satz.Kippwinkel.Wert, 31);
  // Half a notch waits for the other half.
  rad(60);
  QCOMPARE(Offen().Satz.Kippwinkel.Wert, 31);
  rad(60);
  QCOMPARE(Offen().Satz.Kippwinkel.Wert, 32);
  // At the limit the arrows stop.
  Eintippen(f.EditAnzahlSeiten, "16");
  // 16 is the upper limit of AnzahlSeiten, so Up leaves it at 16.
  QTest::keyClick(f.EditAnzahlSeiten, Qt::Key_Up);
  QCOMPARE(Offen().Satz.AnzahlSeiten.Wert, 16);
}

void TstDokument::rueckgaengigUndWiederholen_data() {
  QTest::addColumn<QString>("art");
  // One row per kind of change the window records as an undo step.
  for (const char* art :
       {"getippt", "Pfeil", "Mittelast", "Kappen", "Blaetter", "neu", "Blattfarbe", "Stammfarbe",
        "Mittelpunkt", "Gitter", "Faecher nach Gitter", "Dreieckzahl", "Punkt ziehen",
        "Tiefe ziehen", "Stiel ziehen", "trimmen", "Blattobjekt", "Blatttextur laden",
        "Borketextur laden", "Blatttextur loeschen", "Borketextur loeschen"})
    QTest::newRow(art) << QString::fromLatin1(art);
}

void TstDokument::rueckgaengigUndWiederholen() {
  QFETCH(QString, art);
  Testoptionen o;
  // MitTexturen loads both pictures, so the delete rows have something to delete and the snapshot
  // compares texels.
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  TAnsicht* a = f.Ansicht();
  // Scheibenbild writes a picture file that the texture rows load.
  Scheibenbild(t.Pfad("scheibe.jpg"));

  // Preparations that are steps of their own.
  if (art == "trimmen") {
    // Trimming needs a leaf texture and a grid leaf. Both preparations are steps of their own,
    // taken before the step count is read.
    QVERIFY(f.TexturDateiLaden(t.Pfad("scheibe.jpg"), Blatttextur));
    QTest::mouseClick(f.ButtonGitter, Qt::LeftButton);
  }
  if (art == "Faecher nach Gitter") QTest::mouseClick(f.ButtonGitter, Qt::LeftButton);
  if (art.contains("ziehen")) {
    // The drag rows switch Seiten to index 1 and draw a frame before any mouse position is
    // computed from leaf coordinates.
    f.Seiten->setCurrentIndex(1);
    t.Bild();
  }
  if (art == "Stiel ziehen") {
    // Away from point 0, which would be picked first.
    Offen().Blatt.Stielpunkt = CVektor(0.3f, 0.1f, 0.0f);
    // The stem point is recorded here, before `schritte` and `vorher` are taken, so it is not part
    // of the step under test.
    f.Festhalten(QStringLiteral("Stiel"));
    t.Bild();
  }
  // Step count and snapshot are taken after the preparations. A disabled redo entry shows that
  // nothing is pending to redo.
  const int schritte = f.Verlauf().count();
  const Stand vorher = Aufnehmen(t);
  QVERIFY(!f.MENU_Wiederholen->isEnabled());

  if (art == "getippt") {
    Eintippen(f.EditGravitation, "-20");
  } else if (art == "Pfeil") {
    QTest::mouseClick(f.UpDownKippwinkel->Hoch, Qt::LeftButton);
  } else if (art == "Mittelast") {
    QTest::mouseClick(f.CheckBoxMittelast, Qt::LeftButton);
  } else if (art == "Kappen") {
    QTest::mouseClick(f.CheckBox_Kappen, Qt::LeftButton);
  } else if (art == "Blaetter") {
    QTest::mouseClick(f.CheckBoxBlaetter, Qt::LeftButton);
  } else if (art == "neu") {
    QTest::mouseClick(f.ButtonZufall_neu, Qt::LeftButton);
  } else if (art == "Blattfarbe" || art == "Stammfarbe") {
    t.Farbantwort = QColor(200, 30, 40);
    QTest::mouseClick(art == "Blattfarbe" ? f.ButtonBlattFarbe : f.ButtonStammFarbe,
                      Qt::LeftButton);
  } else if (art == "Mittelpunkt") {
    QTest::mouseClick(f.ButtonMittelpunkt, Qt::LeftButton);
  } else if (art == "Gitter") {
    QTest::mouseClick(f.ButtonGitter, Qt::LeftButton);
  } else if (art == "Faecher nach Gitter") {
    QTest::mouseClick(f.ButtonFaecher, Qt::LeftButton);
  } else if (art == "Dreieckzahl") {
    Eintippen(f.Edit_BLATT_Anzahldreiecke, "12");
  } else if (art == "Punkt ziehen") {
    // Point 1 of the default fan lies at (1, 0.3); several moves, one step.
    Druecken(a, Gerundet(f.Fensterposition(1.0f, 0.3f, 0.0f)), Qt::LeftButton, Qt::LeftButton);
    Bewegen(a, Gerundet(f.Fensterposition(0.9f, 0.4f, 0.0f)), Qt::LeftButton);
    Bewegen(a, Gerundet(f.Fensterposition(0.8f, 0.5f, 0.0f)), Qt::LeftButton);
    Loslassen(a, Gerundet(f.Fensterposition(0.8f, 0.5f, 0.0f)), Qt::LeftButton);
  } else if (art == "Tiefe ziehen") {
    // Point 3 is dragged with the right button, 20 and then 50 pixels up, and released back at its
    // starting pixel.
    const CVektor p = Offen().Blatt.Punkte[3];
    const QPoint ort = Gerundet(f.Fensterposition(p.x, p.y, 0.0f));
    Druecken(a, ort, Qt::RightButton, Qt::RightButton);
    Bewegen(a, ort - QPoint(0, 20), Qt::RightButton);
    Bewegen(a, ort - QPoint(0, 50), Qt::RightButton);
    Loslassen(a, ort, Qt::RightButton);
  } else if (art == "Stiel ziehen") {
    Druecken(a, Gerundet(f.Fensterposition(0.3f, 0.1f, 0.0f)), Qt::LeftButton, Qt::LeftButton);
    // Pressing on the stem point selects the stem, which AuswahlPunkt marks as -2.
    QCOMPARE(Offen().Blatt.AuswahlPunkt, -2);
    Bewegen(a, Gerundet(f.Fensterposition(0.2f, 0.15f, 0.0f)), Qt::LeftButton);
    Loslassen(a, {0, 0}, Qt::LeftButton);
  } else if (art == "trimmen") {
    QTest::mouseClick(f.ButtonTrimm, Qt::LeftButton);
  } else if (art == "Blattobjekt") {
    // Dreieckswrl is written as the leaf object file that the WRL load action reads.
    Schreiben(t.Pfad("dreieck.wrl"), Dreieckswrl);
    t.Dateiantworten << t.Pfad("dreieck.wrl");
    f.MENU_WRL_laden->trigger();
  } else if (art == "Blatttextur laden" || art == "Borketextur laden") {
    t.Dateiantworten << t.Pfad("scheibe.jpg");
    (art == "Blatttextur laden" ? f.MENU_Blatt_Textur_laden : f.MENU_Borke_Textur_laden)
        ->trigger();
  } else if (art == "Blatttextur loeschen") {
    QTest::mouseClick(f.ButtonBlattTexturLoeschen, Qt::LeftButton);
  } else if (art == "Borketextur loeschen") {
    QTest::mouseClick(f.ButtonBorkeTexturLoeschen, Qt::LeftButton);
  }
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));

  const Stand nachher = Aufnehmen(t);
  // Every row must change the snapshot, add exactly one step, set the change mark and enable undo.
  QVERIFY(!(nachher == vorher));
  QCOMPARE(f.Verlauf().count(), schritte + 1);
  QVERIFY(f.Geaendert());
  QVERIFY(f.MENU_Rueckgaengig->isEnabled());
  // The entry names the step.
  QVERIFY(f.MENU_Rueckgaengig->text().startsWith(QStringLiteral("undo: ")));
  // Longer than "undo: ", so the entry carries a step name.
  QVERIFY(f.MENU_Rueckgaengig->text().size() > 6);

  f.MENU_Rueckgaengig->trigger();
  QVERIFY(Aufnehmen(t) == vorher);
  // The == check above only says whether the snapshots are equal; these comparisons print the
  // differing bytes on failure.
  QCOMPARE(Aufnehmen(t).Baumdatei, vorher.Baumdatei);
  QCOMPARE(Aufnehmen(t).Export, vorher.Export);
  QVERIFY(f.MENU_Wiederholen->isEnabled());
  QVERIFY(f.MENU_Wiederholen->text().startsWith(QStringLiteral("redo: ")));

  f.MENU_Wiederholen->trigger();
  QCOMPARE(Aufnehmen(t).Baumdatei, nachher.Baumdatei);
  QVERIFY(Aufnehmen(t) == nachher);

  // And once more, back and forth.
  f.Verlauf().undo();
  QVERIFY(Aufnehmen(t) == vorher);
  f.Verlauf().redo();
  QVERIFY(Aufnehmen(t) == nachher);
  QVERIFY(t.Meldungen.isEmpty());
  // Editing goes on from the restored leaf: the count edit serves the
  // generated topologies only.
  QCOMPARE(f.Edit_BLATT_Anzahldreiecke->isEnabled(),
           Offen().Blatt.Topologie == TopologieFaecher || Offen().Blatt.Topologie == TopologieMittelpunkt);
  // Drawing a frame after the restore makes sure the restored state can still be rendered.
  t.Bild();
}

void TstDokument::tastenkuerzel() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QLineEdit* e = f.EditGravitation;
  e->setFocus();
  Eintippen(e, "-20");
  // Inside the edit Ctrl+Z undoes the tree's step, not the edit's typing.
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Offen().Satz.Gravitation.Wert, 10);
  QCOMPARE(e->text(), QStringLiteral("10"));
  QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(Offen().Satz.Gravitation.Wert, -20);
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
  // Ctrl+Shift+Z redoes like Ctrl+Y, back to -20.
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(Offen().Satz.Gravitation.Wert, -20);
  QCOMPARE(e->text(), QStringLiteral("-20"));

  QCOMPARE(f.MENU_Neu->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
  QCOMPARE(f.MENU_Dryx_laden->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  QCOMPARE(f.MENU_Speichern->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  QCOMPARE(f.saveDryx->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  QCOMPARE(f.saveVRML2->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
  // Ctrl+N with unsaved changes asks first.
  QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(t.Sicherungsfragen.size(), 1);
  QCOMPARE(Offen().Satz.Gravitation.Wert, 10);
}

void TstDokument::titelZeigtNamenUndAenderung() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // "[*]" is the placeholder that the change mark fills. A tree never saved is called "untitled".
  QCOMPARE(f.windowTitle(), QStringLiteral("untitled[*] - Ramivo  1.0120"));
  QVERIFY(!f.isWindowModified());
  // Setting the text directly applies it at once and sets the mark, without a typing pause.
  f.EditAnzahlZweige->setText("3");
  QVERIFY(f.isWindowModified());
  t.Dateiantworten << t.Pfad("Eiche");
  f.saveDryx->trigger();
  // Saved as "Eiche", the title shows "eiche.dryx", and saving clears the mark.
  QCOMPARE(f.windowTitle(), QStringLiteral("eiche.dryx[*] - Ramivo  1.0120"));
  QVERIFY(!f.isWindowModified());
  f.EditAnzahlZweige->setText("5");
  QVERIFY(f.isWindowModified());
  // Undone back to the saved tree: unchanged again.
  f.MENU_Rueckgaengig->trigger();
  QVERIFY(!f.isWindowModified());
  QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 3);
  f.MENU_Rueckgaengig->trigger();
  QVERIFY(f.isWindowModified());
}

void TstDokument::sicherungsfrage_data() {
  QTest::addColumn<QString>("anlass");
  QTest::addColumn<int>("antwort");
  // Six occasions times three answers: 18 rows.
  for (const char* anlass : {"Ende", "Schliessen", "Laden", "Neu", "Zuletzt", "Ablegen"}) {
    const QString a = QString::fromLatin1(anlass);
    QTest::newRow(qPrintable(a + " speichern")) << a << int(Hauptfenster::Sicherungsantwort::Speichern);
    QTest::newRow(qPrintable(a + " verwerfen")) << a << int(Hauptfenster::Sicherungsantwort::Verwerfen);
    QTest::newRow(qPrintable(a + " abbrechen")) << a << int(Hauptfenster::Sicherungsantwort::Abbrechen);
  }
}

void TstDokument::sicherungsfrage() {
  QFETCH(QString, anlass);
  QFETCH(int, antwort);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // Another tree, with 7 twigs per node, saved and so in the recent files.
  f.EditAnzahlZweige->setText("7");
  t.Dateiantworten << t.Pfad("andere.dryx");
  QVERIFY(f.SpeichernUnter());
  QVERIFY(f.NeuerBaum());
  QVERIFY(t.Sicherungsfragen.isEmpty());  // nothing unsaved
  QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 4);

  f.EditAnzahlZweige->setText("3");
  QVERIFY(f.Geaendert());
  t.Sicherungsantwort = Hauptfenster::Sicherungsantwort(antwort);
  // Saving a new tree asks for a file.
  if (t.Sicherungsantwort == Hauptfenster::Sicherungsantwort::Speichern)
    t.Dateiantworten << t.Pfad("gesichert.dryx");
  if (anlass == "Ende") {
    f.MENU_Ende->trigger();
  } else if (anlass == "Schliessen") {
    f.close();
  } else if (anlass == "Laden") {
    // This is the open dialog's answer, queued after any answer for the save dialog.
    t.Dateiantworten << t.Pfad("andere.dryx");
    f.MENU_Dryx_laden->trigger();
  } else if (anlass == "Neu") {
    f.MENU_Neu->trigger();
  } else if (anlass == "Zuletzt") {
    QVERIFY(!f.MENU_Zuletzt->actions().isEmpty());
    f.MENU_Zuletzt->actions().first()->trigger();
  } else if (anlass == "Ablegen") {
    f.DateiAblegen(t.Pfad("andere.dryx"));
  }
  QCOMPARE(t.Sicherungsfragen.size(), 1);
  QCOMPARE(t.Sicherungsfragen[0], QStringLiteral("The tree has unsaved changes. Save them?"));

  const bool gespeichert = QFile::exists(t.Pfad("gesichert.dryx"));
  const auto ergebnis = Hauptfenster::Sicherungsantwort(antwort);
  // The file exists only when the answer was to save, and then holds the 3 twigs typed above.
  QCOMPARE(gespeichert, ergebnis == Hauptfenster::Sicherungsantwort::Speichern);
  if (gespeichert) {
    const Ergebnis<DryxInhalt> gelesen = DryxParsen(Lesen(t.Pfad("gesichert.dryx")).toStdString());
    QVERIFY(gelesen.Ok());
    const DryxInhalt& inhalt = gelesen.Wert();
    QCOMPARE(inhalt.Werte[std::size_t(Parameterindex("AnzahlZweige"))], 3);
  }
  const bool weiter = ergebnis != Hauptfenster::Sicherungsantwort::Abbrechen;
  // Quit and close leave the window visible only when cancelled.
  if (anlass == "Ende" || anlass == "Schliessen") {
    QCOMPARE(f.isVisible(), !weiter);
  } else {
    // Cancel keeps the 3 typed twigs. New gives the default 4. Loading, recent file and drop all
    // open andere.dryx with its 7.
    const int erwartet = !weiter ? 3 : anlass == "Neu" ? 4 : 7;
    QCOMPARE(Offen().Satz.AnzahlZweige.Wert, erwartet);
    QCOMPARE(f.Geaendert(), !weiter);
  }
}

void TstDokument::strgSSpeichertOhneDialog() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // A new tree has no file yet: Ctrl+S asks for one.
  t.Dateiantworten << t.Pfad("baum.dryx");
  f.MENU_Speichern->trigger();
  QCOMPARE(t.Dateifragen.size(), 1);
  QCOMPARE(f.Dokumentpfad(), t.Pfad("baum.dryx"));

  f.EditLaenge->setText("640");
  QVERIFY(f.Geaendert());
  f.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  // The second Ctrl+S saves to the known path: no further file question, the mark is cleared, and
  // the file equals freshly generated content.
  QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(t.Dateifragen.size(), 1);
  QVERIFY(!f.Geaendert());
  QCOMPARE(Lesen(t.Pfad("baum.dryx")),
           QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), f.Ansichtszustand)));
  QVERIFY(t.Meldungen.isEmpty());
}

void TstDokument::neuerBaumIstDerStartbaum() {
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // The start snapshot is taken before four kinds of change: new random values, the grid leaf, the
  // deleted bark picture and the radius, plus a turned view.
  const Stand start = Aufnehmen(t);
  QTest::mouseClick(f.ButtonZufall_neu, Qt::LeftButton);
  QTest::mouseClick(f.ButtonGitter, Qt::LeftButton);
  QTest::mouseClick(f.ButtonBorkeTexturLoeschen, Qt::LeftButton);
  f.EditRadius->setText("60");
  f.Ansichtszustand.Drehung_y = 5.0f;
  // A new tree restores the start state exactly: same bytes, no change mark, an empty undo
  // history, the triangle count usable again and the start rotation.
  QVERIFY(f.NeuerBaum());
  QVERIFY(Aufnehmen(t) == start);
  QVERIFY(!f.Geaendert());
  QVERIFY(!f.MENU_Rueckgaengig->isEnabled());
  QVERIFY(f.Edit_BLATT_Anzahldreiecke->isEnabled());
  QCOMPARE(f.Ansichtszustand.Drehung_y, StartDrehung_y);
}

void TstDokument::zuletztUeberlebtNeustart() {
  QTemporaryDir konfiguration;
  Testoptionen o;
  o.Konfigurationsordner = konfiguration.path();
  const QString a = konfiguration.filePath("a.dryx");
  const QString b = konfiguration.filePath("b.dryx");
  {
    Testprogramm t(o);
    if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
    Hauptfenster& f = t.F();
    QVERIFY(Eintraege(f.MENU_Zuletzt).isEmpty());
    t.Dateiantworten << a;
    f.saveDryx->trigger();
    f.EditAnzahlZweige->setText("6");
    t.Dateiantworten << b;
    f.saveDryx->trigger();
    t.Dateiantworten << a;
    f.MENU_Dryx_laden->trigger();
    // Newest first: saving a, then b, then opening a again gives [a, b].
    QCOMPARE(Eintraege(f.MENU_Zuletzt), QStringList({a, b}));
    QVERIFY(QFile::exists(konfiguration.filePath("ramivo/ramivo.ini")));
  }
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QCOMPARE(Eintraege(f.MENU_Zuletzt), QStringList({a, b}));
  // Opening the second entry loads b with its 6 twigs and moves b to the front.
  f.MENU_Zuletzt->actions()[1]->trigger();
  QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 6);
  QCOMPARE(f.Dokumentpfad(), b);
  QCOMPARE(Eintraege(f.MENU_Zuletzt), QStringList({b, a}));
  // The list keeps the newest eight.
  for (int i = 0; i < 10; ++i) ZuletztMerken(t.Pfad(QStringLiteral("x%1.dryx").arg(i)));
  QCOMPARE(ZuletztLesen().size(), ZuletztAnzahl);
  QCOMPARE(ZuletztLesen().first(), t.Pfad("x9.dryx"));
}

void TstDokument::dateiAufDerKommandozeile() {
  QTemporaryDir ordner;
  const QString pfad = ordner.filePath("Kommando.dryx");
  {
    Testprogramm t;
    if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
    t.F().EditKippwinkel->setText("50");
    // The first program only serves to write a file with a tilt of 50.
    QVERIFY(DryxSpeichern(pfad.toStdString(), Offen(), t.F().Ansichtszustand).Ok());
  }
  Testprogramm t;
  // BeimStartOeffnen is called before the window shows. The file opens once start-up is done,
  // hence the polling QTRY_COMPARE below.
  t.F().BeimStartOeffnen(pfad);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  QTRY_COMPARE(Offen().Satz.Kippwinkel.Wert, 50);
  QCOMPARE(t.F().Dokumentpfad(), pfad);
  // The title shows the file name as given, and the opened tree is unchanged.
  QCOMPARE(t.F().windowTitle(), QStringLiteral("Kommando.dryx[*] - Ramivo  1.0120"));
  QVERIFY(!t.F().Geaendert());
  QVERIFY(t.Meldungen.isEmpty());
}

// An opened tree is edited like a new one: every way of opening it, then a
// typed value; the mark, undo back to the file's bytes, and the question
// before the tree is closed, replaced or renewed.
void TstDokument::geoeffneterBaumZeichnetAuf_data() {
  QTest::addColumn<QString>("weg");
  QTest::addColumn<QString>("danach");
  // Five ways of opening times three follow-ups: 15 rows.
  for (const char* weg : {"Menue", "Kommandozeile", "Zuletzt", "Ablegen", "zweimal"})
    for (const char* danach : {"Schliessen", "Laden", "Neu"})
      QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(weg, danach)))
          << QString::fromLatin1(weg) << QString::fromLatin1(danach);
}

void TstDokument::geoeffneterBaumZeichnetAuf() {
  QFETCH(QString, weg);
  QFETCH(QString, danach);
  QTemporaryDir konfiguration;
  Testoptionen o;
  o.Konfigurationsordner = konfiguration.path();
  const QString pfad = konfiguration.filePath("eiche.dryx");
  {
    Testprogramm t(o);
    if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
    t.F().EditAnzahlZweige->setText("3");
    t.Dateiantworten << pfad;
    // Saving in the first program also puts eiche.dryx in the recent list, which the "Zuletzt" row
    // opens through the same settings folder.
    QVERIFY(t.F().SpeichernUnter());  // also the recent file
  }
  const QByteArray datei = Lesen(pfad);
  Testprogramm t(o);
  Hauptfenster& f = t.F();
  // For this row Oeffnen does nothing; the file is queued for after start-up instead.
  if (weg == "Kommandozeile") f.BeimStartOeffnen(pfad);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Oeffnen(t, weg, pfad);
  if (weg == "zweimal") {
    // "zweimal" opens the same file twice directly; Oeffnen does nothing for this name.
    QVERIFY(f.BaumOeffnen(pfad));
    QVERIFY(f.BaumOeffnen(pfad));
  }
  // Polls because the command-line open happens only after start-up.
  QTRY_COMPARE(f.Dokumentpfad(), pfad);
  QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 3);
  QVERIFY(!f.isWindowModified());

  Eintippen(f.EditKippwinkel, "45");
  QCOMPARE(Offen().Satz.Kippwinkel.Wert, 45);
  QVERIFY(f.isWindowModified());
  QVERIFY(f.windowTitle().startsWith(QStringLiteral("eiche.dryx[*]")));
  QCOMPARE(f.Verlauf().count(), 1);
  f.MENU_Rueckgaengig->trigger();
  QVERIFY(!f.isWindowModified());
  // One undo gives back exactly the bytes of the file that was opened, and clears the mark.
  QCOMPARE(QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), f.Ansichtszustand)), datei);
  f.MENU_Wiederholen->trigger();
  QVERIFY(f.isWindowModified());
  QCOMPARE(Offen().Satz.Kippwinkel.Wert, 45);

  // Every follow-up then asks once. Cancelling keeps the typed tilt of 45 and the mark.
  t.Sicherungsantwort = Hauptfenster::Sicherungsantwort::Abbrechen;
  if (danach == "Schliessen") {
    f.close();
    QVERIFY(f.isVisible());
  } else if (danach == "Laden") {
    t.Dateiantworten << pfad;
    f.MENU_Dryx_laden->trigger();
  } else {
    f.MENU_Neu->trigger();
  }
  QCOMPARE(t.Sicherungsfragen.size(), 1);
  QCOMPARE(Offen().Satz.Kippwinkel.Wert, 45);
  QVERIFY(f.isWindowModified());
  QVERIFY(t.Meldungen.isEmpty());
}

void TstDokument::ablegen_data() {
  QTest::addColumn<QString>("datei");
  // For picture rows `bildart` is the answer given to the picture-type question; 0 answers with
  // neither kind. The other rows never ask.
  QTest::addColumn<int>("bildart");
  QTest::newRow("Baum") << "Abgelegt.dryx" << 0;
  QTest::newRow("Blattobjekt") << "dreieck.wrl" << 0;
  QTest::newRow("Bild als Borke") << "bild.jpg" << int(Borketextur);
  QTest::newRow("Bild als Blatt") << "bild.jpg" << int(Blatttextur);
  QTest::newRow("Bild abgebrochen") << "bild.jpg" << 0;
}

void TstDokument::ablegen() {
  QFETCH(QString, datei);
  QFETCH(int, bildart);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // Abgelegt.dryx is saved with 5 segments, then NeuerBaum resets, so a dropped tree shows by its
  // segment count.
  f.EditAnzahlSegmente->setText("5");
  QVERIFY(DryxSpeichern(t.Pfad("Abgelegt.dryx").toStdString(), Offen(), f.Ansichtszustand).Ok());
  QVERIFY(f.NeuerBaum());
  Schreiben(t.Pfad("dreieck.wrl"), Dreieckswrl);
  Scheibenbild(t.Pfad("bild.jpg"));
  QStringList fragen;
  // The hook replaces the question of which picture a dropped image is, records the question and
  // answers with the row's `bildart`.
  f.Bildartfrage = [&](const QString& frage) {
    fragen << frage;
    return bildart;
  };

  QMimeData daten;
  daten.setUrls({QUrl::fromLocalFile(t.Pfad(datei))});
  const QPointF ort(300, 300);
  QDragEnterEvent hinein(ort.toPoint(), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&f, &hinein);
  QVERIFY(hinein.isAccepted());
  QDropEvent ablegen(ort, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&f, &ablegen);
  // Processes events so work the drop queues is done before the checks.
  QCoreApplication::processEvents();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));

  if (datei.endsWith(".dryx")) {
    QCOMPARE(Offen().Satz.AnzahlSegmente.Wert, 5);
    QCOMPARE(f.Dokumentpfad(), t.Pfad(datei));
  } else if (datei.endsWith(".wrl")) {
    // A dropped leaf object replaces the leaf with its 3 points as one undo step.
    QCOMPARE(Offen().Blatt.AnzahlPunkte, 3);
    QCOMPARE(f.Verlauf().count(), 1);
  } else {
    // A picture asks once. Only the chosen kind is loaded and recorded as a step; answering 0
    // loads nothing and records nothing.
    QCOMPARE(fragen.size(), 1);
    QCOMPARE(Offen().Texturen.BorkeGeladen, bildart == Borketextur);
    QCOMPARE(Offen().Texturen.BlattGeladen, bildart == Blatttextur);
    QCOMPARE(f.Verlauf().count(), bildart == 0 ? 0 : 1);
  }

  // Other files are not taken.
  QMimeData anderes;
  anderes.setUrls({QUrl::fromLocalFile(t.Pfad("liesmich.txt"))});
  QDragEnterEvent nein(ort.toPoint(), Qt::CopyAction, &anderes, Qt::LeftButton, Qt::NoModifier);
  // ignore() clears the accepted flag first, so only the window's handler could set it again.
  nein.ignore();
  QApplication::sendEvent(&f, &nein);
  QVERIFY(!nein.isAccepted());
}

// What a tree file brings along is shown once it is open, from every way a
// file is opened: a refused file in one box, the notes of one that loaded
// each in a box of its own and in order, the last in the status bar.
void TstDokument::meldungenBeimOeffnen_data() {
  QTest::addColumn<QString>("weg");
  QTest::addColumn<QString>("datei");
  // Four ways of opening times three damaged files: 12 rows.
  for (const char* weg : {"Menue", "Kommandozeile", "Ablegen", "Vorlage"})
    for (const char* datei : {"weit", "bildlos", "kaputt"})
      QTest::addRow("%s %s", weg, datei) << QString::fromLatin1(weg) << QString::fromLatin1(datei);
}

void TstDokument::meldungenBeimOeffnen() {
  QFETCH(QString, weg);
  QFETCH(QString, datei);
  QTemporaryDir ordner;
  const QString pfad = ordner.filePath(datei + ".dryx");
  {
    Testprogramm vorher;
    // The file is built from the default tree; `vorher` is never shown and serves only to provide
    // it.
    QByteArray d = QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), vorher.F().Ansichtszustand));
    const int32_t knoten = 1000;
    // Writes 1000 into the four bytes at offset 24, the field the trailing comment names. The
    // expected message below puts the allowed range at 1 to 16.
    if (datei != "kaputt") std::memcpy(d.data() + 24, &knoten, 4);  // AnzahlKnoten
    if (datei == "bildlos") {
      // The two name lengths close the file: a bark picture that is nowhere.
      const int32_t laenge = 9;
      // Drops the last four bytes and appends a length of 9 followed by the 9 characters of
      // "fehlt.jpg".
      d.chop(4);
      d.append(reinterpret_cast<const char*>(&laenge), 4).append("fehlt.jpg");
    }
    // "kaputt" keeps only the first half of the bytes, so reading runs out before the end.
    Schreiben(pfad, datei == "kaputt" ? d.left(d.size() / 2) : d);
  }
  const QString ausserhalb =
      pfad + ": values outside their limits were not taken: AnzahlKnoten 1000 (1 to 16; 4 used).";

  // With the default pictures, start-up itself has nothing to say.
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  Hauptfenster& f = t.F();
  if (weg == "Kommandozeile") f.BeimStartOeffnen(pfad);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Oeffnen(t, weg, pfad);
  // From the command line the file opens once start-up is done.
  QTRY_VERIFY(!(t.Startmeldungen + t.Meldungen).isEmpty());
  // Lets any further queued messages arrive before the list is copied.
  QCoreApplication::processEvents();
  const QStringList gezeigt = t.Startmeldungen + t.Meldungen;

  if (datei == "kaputt") {
    // A file that ends early gives one message. Nothing is loaded: no document path, and the knot
    // count stays at 4.
    QCOMPARE(gezeigt.size(), 1);
    QVERIFY2(gezeigt[0].startsWith(pfad + ": the file ends early (at byte ") &&
                 gezeigt[0].endsWith("; the file was not loaded."),
             qPrintable(gezeigt[0]));
    QCOMPARE(f.Dokumentpfad(), QString());
    QCOMPARE(Offen().Satz.AnzahlKnoten.Wert, 4);
  } else {
    QStringList erwartet;
    // For "bildlos" the first message is only checked by its prefix below, so the expected list
    // takes it as shown. value(0) yields an empty string if nothing was shown.
    if (datei == "bildlos") erwartet << gezeigt.value(0);
    erwartet << ausserhalb;
    QCOMPARE(gezeigt, erwartet);
    if (datei == "bildlos")
      QVERIFY2(gezeigt[0].startsWith("Texture pictures not found: fehlt.jpg. Looked in: " + ordner.path()),
               qPrintable(gezeigt[0]));
    // The value outside its limits falls back to 4. A preset opens without becoming the document,
    // so it leaves no path.
    QCOMPARE(f.Dokumentpfad(), weg == "Vorlage" ? QString() : pfad);
    QCOMPARE(Offen().Satz.AnzahlKnoten.Wert, 4);
  }
  // The status bar shows the last message, and opening leaves the tree unchanged.
  QCOMPARE(f.StatusMeldungLabel->text(), gezeigt.last());
  QVERIFY(!f.Geaendert());
}

RAMIVO_QTEST_MAIN(TstDokument)
#include "tst_dokument.moc"
