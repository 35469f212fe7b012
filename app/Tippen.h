#pragma once

// Typing into a number edit. While the user types, nothing is applied: the
// text waits for a short pause in the typing, Enter, or the edit losing the
// focus, and only then goes to the edit's owner as one intent. Up and Down
// and the mouse wheel step a focused edit like its arrows (the arrows set
// the text, which the owner applies at once).

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "geometry/Parameter.h"

class QLineEdit;
class TUpDown;

// The pause in typing after which typed text is applied.
inline constexpr int Tipppause = 400;  // ms

// The value of `text` when it converts as the rebuild converts it and lies
// within the parameter's limits.
bool TextGueltig(const QString& text, const CParameter& p);
bool TextWert(const QString& text, const CParameter& p, int32_t& wert);

// True when the text of `edit` was typed by the user rather than set by the
// program since the last time the program set it.
bool Getippt(const QLineEdit* edit);

class Tippregel : public QObject {
  Q_OBJECT
public:
  // `anwenden(endgueltig)` takes the typed text: after a pause (false), or
  // on Enter or leaving the edit (true: text that is no value must go).
  // `sitzungEnde` is told when the edit gains or loses the focus.
  Tippregel(QLineEdit* edit, TUpDown* upDown, std::function<void(bool endgueltig)> anwenden,
            std::function<void()> sitzungEnde);

  // Typed text not yet applied.
  bool Ausstehend() const { return m_pause.isActive(); }

protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;

private:
  void Abschliessen();

  QLineEdit* m_edit;
  TUpDown* m_upDown;
  std::function<void(bool)> m_anwenden;
  std::function<void()> m_sitzungEnde;
  QTimer m_pause;
  int m_radrest = 0;
};
