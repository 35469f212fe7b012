#pragma once

// Typing into a number edit. While the user types, text that is not yet a
// valid value ("", "-", the "1" on the way to "12") stays as typed and
// changes nothing; the edit's owner rebuilds for every text that is a valid
// value. When the edit loses the focus or Enter is pressed, text that is
// still not a valid value is replaced by the current value. Up and Down and
// the mouse wheel step a focused edit like its arrows. Text set by the
// program is taken (or put back) by the rebuild as before.

#include <QObject>
#include <QString>
#include <functional>

#include "geometry/Parameter.h"

class QLineEdit;
class TUpDown;

// True when `text` converts as the rebuild converts it and lies within the
// parameter's limits.
bool TextGueltig(const QString& text, const CParameter& p);

// True when the text of `edit` was typed by the user rather than set by the
// program since the last time the program set it.
bool Getippt(const QLineEdit* edit);

class Tippregel : public QObject {
  Q_OBJECT
public:
  // `parameter` gives the current value and limits; `sitzungEnde` is told
  // when the edit gains or loses the focus.
  Tippregel(QLineEdit* edit, TUpDown* upDown, std::function<CParameter()> parameter,
            std::function<void()> sitzungEnde);

protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;

private:
  void Wiederherstellen();

  QLineEdit* m_edit;
  TUpDown* m_upDown;
  std::function<CParameter()> m_parameter;
  std::function<void()> m_sitzungEnde;
  int m_radrest = 0;
};
