#include "Testfenster.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>

#include "Ansicht.h"
#include "files/Texturen.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {
// The test program made last and still alive.
Testprogramm* Jetzt = nullptr;
}  // namespace

void ProgrammzustandNeu() {
  Sprachen() = Sprachtabelle();
  TJaNeinDlg::Testantwort = nullptr;
}

Hauptfenster& AktuellesFenster() {
  Q_ASSERT(Jetzt != nullptr);
  return Jetzt->F();
}

OffenerBaum& Offen() { return AktuellesFenster().Geoeffnet(); }

Testprogramm::Testprogramm(const Testoptionen& optionen) {
  ProgrammzustandNeu();
  Jetzt = this;
  QDir::setCurrent(Verzeichnis.path());
  if (optionen.MitTexturen) {
    for (const char* name : {"STANDARD_BLATT_TEXTUR.JPG", "STANDARD_BORKE_TEXTUR.JPG"})
      QFile::copy(QStringLiteral(RAMIVO_APP_BINARY_DIR "/") + name, Pfad(name));
  }
  if (!optionen.Einstellungen.isNull()) Schreiben(Pfad("Ramivo.ini"), optionen.Einstellungen);
  if (!optionen.Sprachdatei.isNull()) Schreiben(Pfad("Language.lan"), optionen.Sprachdatei);

  // Recent files go to a folder of the test's own, never to the user's.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     optionen.Konfigurationsordner.isEmpty() ? Pfad("config")
                                                             : optionen.Konfigurationsordner);
  P = std::make_unique<Programm>(Verzeichnis.path() + "/");
  F().Meldungsanzeige = [this](const QString& text) { Meldungen << text; };
  F().Dateiauswahl = [this](const Dateiwahl& wahl) {
    Dateifragen << wahl;
    return Dateiantworten.isEmpty() ? QString() : Dateiantworten.takeFirst();
  };
  F().Auswahlfrage = [this](const QString& frage, const QStringList&, int vorwahl) {
    Auswahlfragen << frage;
    if (Auswahlantwort && *Auswahlantwort < 0) return std::optional<int>();
    return Auswahlantwort ? Auswahlantwort : std::optional<int>(vorwahl);
  };
  F().Farbwahl = [this] {
    ++Farbfragen;
    return Farbantwort;
  };
  F().Sicherungsfrage = [this](const QString& frage) {
    Sicherungsfragen << frage;
    return Sicherungsantwort;
  };
}

Testprogramm::~Testprogramm() {
  P.reset();
  if (Jetzt == this) Jetzt = nullptr;
  TJaNeinDlg::Testantwort = nullptr;
}

bool Testprogramm::Zeigen(QSize groesse) {
  F().resize(groesse);
  F().show();
  if (!QTest::qWaitForWindowExposed(&F())) return false;
  // Grabbing initialises the context if the first paint has not done it.
  F().Ansicht()->grabFramebuffer();
  Startmeldungen = Meldungen;
  Meldungen.clear();
  return F().GlBereit();
}

QImage Testprogramm::Bild() {
  return F().Ansicht()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

void Druecken(QWidget* w, QPoint p, Qt::MouseButton taste, Qt::MouseButtons gehalten) {
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)), taste, gehalten,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Bewegen(QWidget* w, QPoint p, Qt::MouseButtons gehalten) {
  QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, gehalten,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Loslassen(QWidget* w, QPoint p, Qt::MouseButton taste) {
  QMouseEvent e(QEvent::MouseButtonRelease, QPointF(p), w->mapToGlobal(QPointF(p)), taste,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

QByteArray Lesen(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreiben(const QString& pfad, const QByteArray& inhalt) {
  QFile f(pfad);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(inhalt);
}

void Scheibenbild(const QString& pfad) {
  QImage bild(200, 200, QImage::Format_RGB32);
  bild.fill(Qt::black);
  QPainter maler(&bild);
  maler.setBrush(Qt::white);
  maler.setPen(Qt::NoPen);
  maler.drawEllipse(QPointF(100, 100), 40, 40);
  maler.end();
  QVERIFY(bild.save(pfad, "JPG"));
}

const char* const Dreieckswrl =
    "#VRML V2.0 utf8\n"
    "Shape { geometry IndexedFaceSet {\n"
    "  coord Coordinate { point [ 0 0 0, 0 1 0, 0.5 0.5 0 ] }\n"
    "  coordIndex [ 0, 1, 2, -1 ]\n"
    "} }\n";
