#pragma once

// The real editor window for tests: a fresh program state, a temporary
// program directory, and the dialogs answered through the window's seams.

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "Programm.h"

// Puts the program-wide language table and dialog answers back to their
// start state, as a fresh process would have them.
void ProgrammzustandNeu();

struct Testoptionen {
  bool MitTexturen = false;        // default pictures in the program directory
  QByteArray Einstellungen;        // contents of Ramivo.ini, if any
  QByteArray Sprachdatei;          // contents of Language.lan, if any
  // Folder of the user's settings (recent files); a fresh one when empty.
  QString Konfigurationsordner;
};

class Testprogramm {
public:
  explicit Testprogramm(const Testoptionen& optionen = {});
  ~Testprogramm();

  Hauptfenster& F() { return *P->Fenster; }
  QString Pfad(const QString& name) const { return Verzeichnis.filePath(name); }

  // Shows the window at a fixed size and draws the first frame. False when
  // no GL context could be made.
  bool Zeigen(QSize groesse = QSize(1000, 700));
  // A frame drawn now, as the view shows it.
  QImage Bild();

  QTemporaryDir Verzeichnis;
  std::unique_ptr<Programm> P;
  QStringList Meldungen;
  // What start-up reported (missing default pictures); moved out of
  // Meldungen by Zeigen.
  QStringList Startmeldungen;
  // Answers of the file dialog, taken in order; an empty one cancels.
  QStringList Dateiantworten;
  QList<Dateiwahl> Dateifragen;
  // Questions of the choice dialog, and its answer (nothing: the preselected
  // item; a negative one cancels).
  QStringList Auswahlfragen;
  std::optional<int> Auswahlantwort;
  // Answer of the colour dialog; nothing cancels.
  std::optional<QColor> Farbantwort;
  int Farbfragen = 0;
  // Answer to the unsaved-changes question; the questions asked.
  Hauptfenster::Sicherungsantwort Sicherungsantwort = Hauptfenster::Sicherungsantwort::Verwerfen;
  QStringList Sicherungsfragen;
};

// The window of the test program made last (and still alive), and the tree
// its document is shown as.
Hauptfenster& AktuellesFenster();
OffenerBaum& Offen();

// Mouse gestures sent straight to a widget, with the buttons held stated.
void Druecken(QWidget* w, QPoint p, Qt::MouseButton taste, Qt::MouseButtons gehalten);
void Bewegen(QWidget* w, QPoint p, Qt::MouseButtons gehalten);
void Loslassen(QWidget* w, QPoint p, Qt::MouseButton taste);

#define RAMIVO_QTEST_MAIN(Klasse)                \
  int main(int argc, char** argv) {              \
    OberflaechenformatSetzen();                  \
    QApplication app(argc, argv);                \
    Klasse test;                                 \
    return QTest::qExec(&test, argc, argv);      \
  }

// Small files the window tests read and write.
QByteArray Lesen(const QString& pfad);
void Schreiben(const QString& pfad, const QByteArray& inhalt);
// Black picture with a bright disc of radius 0.2 around the centre, as JPEG.
void Scheibenbild(const QString& pfad);
// A leaf object of one triangle.
extern const char* const Dreieckswrl;
