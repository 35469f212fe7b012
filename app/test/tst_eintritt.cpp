// Every kind of edit from every state a user reaches the editor in: the
// mark appears, undo gives back the tree file's bytes (and clears the mark
// when back at the saved state), redo, Ctrl+S writes what the view shows,
// and closing, loading another tree and "new tree" ask first and do what
// the answer says.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>
#include <cmath>

#include "Ansicht.h"
#include "Baumakte.h"
#include "Testfenster.h"
#include "Vorlagenmenue.h"
#include "files/Baumdatei.h"
#include "files/Texturen.h"
#include "leaf/Blattmodell.h"

namespace {

const char* const Eintritte[] = {"Start",     "Menue",          "Kommandozeile", "Zuletzt",
                                 "Ablegen",   "Vorlage",        "Neu",           "Speichern unter",
                                 "abgelehnt", "zurueck"};
const char* const Bearbeitungen[] = {"getippt",   "Pfeil",          "Pfeiltaste", "Schalter",
                                     "neu",       "Farbe",          "Blattgenerator",
                                     "Punkt ziehen", "trimmen",     "Textur laden",
                                     "Textur entfernen", "Blattobjekt"};
const char* const Anlaesse[] = {"Schliessen", "Laden", "Neu"};

QByteArray Baumdatei(Hauptfenster& f) {
  return QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), f.Ansichtszustand));
}

QPoint Gerundet(QPointF p) {
  return {int(std::lround(p.x())), int(std::lround(p.y()))};
}

void Eintippen(Hauptfenster& f, QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTRY_VERIFY(!f.TippenAusstehend());
}

}  // namespace

class TstEintritt : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void bearbeiten_data();
  void bearbeiten();

private:
  QString Pfad(const QString& name) const { return m_ordner.filePath(name); }
  QTemporaryDir m_ordner;
};

void TstEintritt::initTestCase() {
  // The trees the entry states open: eiche (3 twigs per node), andere (7),
  // and a file no tree is read from.
  Testoptionen o;
  o.MitTexturen = true;
  o.Konfigurationsordner = Pfad("config");
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  TJaNeinDlg::Testantwort = [](const QString&) { return false; };
  t.F().EditAnzahlZweige->setText("7");
  t.Dateiantworten << Pfad("andere.dryx");
  QVERIFY(t.F().SpeichernUnter());
  t.F().EditAnzahlZweige->setText("3");
  t.Dateiantworten << Pfad("eiche.dryx");
  QVERIFY(t.F().SpeichernUnter());
  // Rows save into the trees they opened: each row starts from these.
  QVERIFY(QFile::copy(Pfad("eiche.dryx"), Pfad("eiche.urbild")));
  QVERIFY(QFile::copy(Pfad("andere.dryx"), Pfad("andere.urbild")));
  Schreiben(Pfad("kaputt.dryx"), "no tree in here\n");
  Schreiben(Pfad("dreieck.wrl"), Dreieckswrl);
  Scheibenbild(Pfad("scheibe.jpg"));
}

void TstEintritt::bearbeiten_data() {
  QTest::addColumn<QString>("eintritt");
  QTest::addColumn<QString>("bearbeitung");
  QTest::addColumn<QString>("anlass");
  QTest::addColumn<int>("antwort");
  // The question's occasion and answer go round the nine pairs, so every
  // pair meets many entry states and edits.
  int zeile = 0;
  for (const char* eintritt : Eintritte)
    for (const char* bearbeitung : Bearbeitungen) {
      const int paar = zeile++ % 9;
      QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(eintritt, bearbeitung)))
          << QString::fromLatin1(eintritt) << QString::fromLatin1(bearbeitung)
          << QString::fromLatin1(Anlaesse[paar / 3]) << paar % 3;
    }
}

void TstEintritt::bearbeiten() {
  QFETCH(QString, eintritt);
  QFETCH(QString, bearbeitung);
  QFETCH(QString, anlass);
  QFETCH(int, antwort);
  const QString eiche = Pfad("eiche.dryx");
  const QString andere = Pfad("andere.dryx");
  for (const char* baum : {"eiche", "andere"}) {
    const QString name = QString::fromLatin1(baum);
    QFile::remove(Pfad(name + ".dryx"));
    QVERIFY(QFile::copy(Pfad(name + ".urbild"), Pfad(name + ".dryx")));
  }
  QFile::remove(Pfad("gesichert.dryx"));
  QFile::remove(Pfad("strg-s.dryx"));
  QFile::remove(Pfad("unter.dryx"));

  Testoptionen o;
  o.MitTexturen = true;
  o.Konfigurationsordner = Pfad("config");
  Testprogramm t(o);
  Hauptfenster& f = t.F();
  if (eintritt == "Kommandozeile") f.BeimStartOeffnen(eiche);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  // Saving a tree whose pictures lie elsewhere offers to copy them: no.
  QStringList bilderfragen;
  TJaNeinDlg::Testantwort = [&](const QString& frage) {
    bilderfragen << frage;
    return false;
  };
  QVERIFY2(t.Startmeldungen.isEmpty(), qPrintable(t.Startmeldungen.join('\n')));

  // --- The entry state. ---------------------------------------------------
  QString dateiDesStands;  // the file the entry state is saved as, if any
  if (eintritt == "Menue") {
    t.Dateiantworten << eiche;
    f.MENU_Dryx_laden->trigger();
    dateiDesStands = eiche;
  } else if (eintritt == "Kommandozeile") {
    QTRY_COMPARE(f.Dokumentpfad(), eiche);
    dateiDesStands = eiche;
  } else if (eintritt == "Zuletzt") {
    QAction* eintrag = nullptr;
    for (QAction* a : f.MENU_Zuletzt->actions())
      if (a->data().toString() == eiche) eintrag = a;
    QVERIFY(eintrag);
    eintrag->trigger();
    dateiDesStands = eiche;
  } else if (eintritt == "Ablegen") {
    f.DateiAblegen(eiche);
    dateiDesStands = eiche;
  } else if (eintritt == "Vorlage") {
    VorlageOeffnen(f, eiche);
    QCOMPARE(f.Dokumentpfad(), QString());
    QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 3);
  } else if (eintritt == "Neu") {
    QVERIFY(f.BaumOeffnen(eiche));
    f.MENU_Neu->trigger();
    QCOMPARE(Offen().Satz.AnzahlZweige.Wert, 4);
  } else if (eintritt == "Speichern unter") {
    f.EditAnzahlZweige->setText("5");
    QVERIFY(f.Geaendert());
    t.Dateiantworten << Pfad("unter.dryx");
    f.saveDryx->trigger();
    dateiDesStands = Pfad("unter.dryx");
  } else if (eintritt == "abgelehnt") {
    t.Dateiantworten << Pfad("kaputt.dryx");
    f.MENU_Dryx_laden->trigger();
    QCOMPARE(t.Meldungen.size(), 1);
    t.Meldungen.clear();
    QCOMPARE(f.Dokumentpfad(), QString());
  } else if (eintritt == "zurueck") {
    QVERIFY(f.BaumOeffnen(eiche));
    Eintippen(f, f.EditKippwinkel, "45");
    QVERIFY(f.Geaendert());
    f.MENU_Rueckgaengig->trigger();
    dateiDesStands = eiche;
  }
  if (!dateiDesStands.isEmpty()) {
    QCOMPARE(f.Dokumentpfad(), dateiDesStands);
    QCOMPARE(Baumdatei(f), Lesen(dateiDesStands));
  }
  QVERIFY(!f.Geaendert());
  QVERIFY(!f.isWindowModified());
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));

  // Steps some edits need first; they are edits of their own.
  if (bearbeitung == "trimmen") {
    QVERIFY(f.TexturDateiLaden(Pfad("scheibe.jpg"), Blatttextur));
    QTest::mouseClick(f.ButtonGitter, Qt::LeftButton);
  }
  if (bearbeitung == "Punkt ziehen") {
    f.Seiten->setCurrentIndex(1);
    t.Bild();
  }
  const bool sauberVorher = !f.Geaendert();
  const int schritte = f.Verlauf().index();
  const QByteArray vorher = Baumdatei(f);

  // --- The edit. ----------------------------------------------------------
  TAnsicht* a = f.Ansicht();
  if (bearbeitung == "getippt") {
    Eintippen(f, f.EditGravitation, "-20");
  } else if (bearbeitung == "Pfeil") {
    QTest::mouseClick(f.UpDownKippwinkel->Hoch, Qt::LeftButton);
  } else if (bearbeitung == "Pfeiltaste") {
    QTest::keyClick(f.EditRadius, Qt::Key_Up);
  } else if (bearbeitung == "Schalter") {
    QTest::mouseClick(f.CheckBoxMittelast, Qt::LeftButton);
  } else if (bearbeitung == "neu") {
    QTest::mouseClick(f.ButtonZufall_neu, Qt::LeftButton);
  } else if (bearbeitung == "Farbe") {
    t.Farbantwort = QColor(200, 30, 40);
    QTest::mouseClick(f.ButtonStammFarbe, Qt::LeftButton);
  } else if (bearbeitung == "Blattgenerator") {
    QTest::mouseClick(f.ButtonGitter, Qt::LeftButton);
  } else if (bearbeitung == "Punkt ziehen") {
    // Point 1 of the default fan lies at (1, 0.3); several moves, one step.
    Druecken(a, Gerundet(f.Fensterposition(1.0f, 0.3f, 0.0f)), Qt::LeftButton, Qt::LeftButton);
    Bewegen(a, Gerundet(f.Fensterposition(0.9f, 0.4f, 0.0f)), Qt::LeftButton);
    Bewegen(a, Gerundet(f.Fensterposition(0.8f, 0.5f, 0.0f)), Qt::LeftButton);
    Loslassen(a, Gerundet(f.Fensterposition(0.8f, 0.5f, 0.0f)), Qt::LeftButton);
  } else if (bearbeitung == "trimmen") {
    QTest::mouseClick(f.ButtonTrimm, Qt::LeftButton);
  } else if (bearbeitung == "Textur laden") {
    t.Dateiantworten << Pfad("scheibe.jpg");
    f.MENU_Blatt_Textur_laden->trigger();
  } else if (bearbeitung == "Textur entfernen") {
    QVERIFY(Offen().Texturen.BorkeGeladen);
    QTest::mouseClick(f.ButtonBorkeTexturLoeschen, Qt::LeftButton);
  } else if (bearbeitung == "Blattobjekt") {
    t.Dateiantworten << Pfad("dreieck.wrl");
    f.MENU_WRL_laden->trigger();
  }
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  const QByteArray nachher = Baumdatei(f);
  QVERIFY(nachher != vorher);
  // One step, and nothing left to redo.
  QCOMPARE(f.Verlauf().index(), schritte + 1);
  QCOMPARE(f.Verlauf().count(), f.Verlauf().index());
  QVERIFY(f.Geaendert());
  QVERIFY(f.isWindowModified());
  QVERIFY(f.MENU_Rueckgaengig->text().startsWith(QStringLiteral("undo: ")));

  // --- Undo, redo. ----------------------------------------------------------
  f.MENU_Rueckgaengig->trigger();
  QCOMPARE(Baumdatei(f), vorher);
  QCOMPARE(f.Geaendert(), !sauberVorher);
  if (!dateiDesStands.isEmpty() && sauberVorher) QCOMPARE(Baumdatei(f), Lesen(dateiDesStands));
  f.MENU_Wiederholen->trigger();
  QCOMPARE(Baumdatei(f), nachher);
  QVERIFY(f.Geaendert());

  // --- Ctrl+S writes what the view shows. -----------------------------------
  const QString gespeichertAls = f.Dokumentpfad().isEmpty() ? Pfad("strg-s.dryx") : f.Dokumentpfad();
  if (f.Dokumentpfad().isEmpty()) t.Dateiantworten << gespeichertAls;
  f.MENU_Speichern->trigger();
  QVERIFY(!f.Geaendert());
  QCOMPARE(f.Dokumentpfad(), gespeichertAls);
  t.Bild();
  QCOMPARE(Lesen(gespeichertAls), Baumdatei(f));
  QCOMPARE(Lesen(gespeichertAls), nachher);
  // Undo past the save marks the tree again; redo back to it clears it.
  f.MENU_Rueckgaengig->trigger();
  QVERIFY(f.Geaendert());
  f.MENU_Wiederholen->trigger();
  QVERIFY(!f.Geaendert());
  f.MENU_Rueckgaengig->trigger();
  QVERIFY(f.Geaendert());
  QCOMPARE(Baumdatei(f), vorher);

  // --- The question, and what each answer does. -----------------------------
  const auto ergebnis = Hauptfenster::Sicherungsantwort(antwort);
  t.Sicherungsantwort = ergebnis;
  if (anlass == "Schliessen") {
    f.close();
  } else if (anlass == "Laden") {
    t.Dateiantworten << andere;
    f.MENU_Dryx_laden->trigger();
  } else {
    f.MENU_Neu->trigger();
  }
  QCOMPARE(t.Sicherungsfragen.size(), 1);
  QVERIFY(t.Dateiantworten.isEmpty() || ergebnis == Hauptfenster::Sicherungsantwort::Abbrechen);
  t.Dateiantworten.clear();
  if (ergebnis == Hauptfenster::Sicherungsantwort::Speichern) QCOMPARE(Lesen(gespeichertAls), vorher);
  else QCOMPARE(Lesen(gespeichertAls), nachher);
  if (ergebnis == Hauptfenster::Sicherungsantwort::Abbrechen) {
    QVERIFY(f.isVisible());
    QVERIFY(f.Geaendert());
    QCOMPARE(Baumdatei(f), vorher);
  } else if (anlass == "Schliessen") {
    QVERIFY(!f.isVisible());
  } else {
    QVERIFY(!f.Geaendert());
    QCOMPARE(Offen().Satz.AnzahlZweige.Wert, anlass == "Laden" ? 7 : 4);
    QCOMPARE(f.Dokumentpfad(), anlass == "Laden" ? andere : QString());
  }
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
}

RAMIVO_QTEST_MAIN(TstEintritt)
#include "tst_eintritt.moc"
