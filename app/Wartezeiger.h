#pragma once

// The busy cursor over the whole program while a file is read or written.
// A file operation blocks the event loop, so the cursor is set at once and
// shows as soon as the operation takes longer than a moment.

#include <QApplication>
#include <QCursor>

class Wartezeiger {
public:
  Wartezeiger() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~Wartezeiger() { QApplication::restoreOverrideCursor(); }
  Wartezeiger(const Wartezeiger&) = delete;
  Wartezeiger& operator=(const Wartezeiger&) = delete;
};

// Lifts every busy cursor while the user is asked or told something, and
// puts them back afterwards: a dialog under a busy cursor looks frozen.
class WartezeigerPause {
public:
  WartezeigerPause() {
    while (QApplication::overrideCursor()) {
      QApplication::restoreOverrideCursor();
      ++m_anzahl;
    }
  }
  ~WartezeigerPause() {
    for (int i = 0; i < m_anzahl; ++i) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  WartezeigerPause(const WartezeigerPause&) = delete;
  WartezeigerPause& operator=(const WartezeigerPause&) = delete;

private:
  int m_anzahl = 0;
};
