#include "Tippen.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "Bedienelemente.h"

bool TextWert(const QString& text, const CParameter& p, int32_t& wert) {
  return TextZuZahl(text.toStdString(), wert) && p.Min <= wert && wert <= p.Max;
}

bool TextGueltig(const QString& text, const CParameter& p) {
  int32_t wert = 0;
  return TextWert(text, p, wert);
}

bool Getippt(const QLineEdit* edit) {
  // setText() clears the flag; every change by the user sets it.
  return edit->isModified();
}

Tippregel::Tippregel(QLineEdit* edit, TUpDown* upDown, std::function<void(bool)> anwenden,
                     std::function<void()> sitzungEnde)
    : QObject(edit), m_edit(edit), m_upDown(upDown), m_anwenden(std::move(anwenden)),
      m_sitzungEnde(std::move(sitzungEnde)) {
  edit->installEventFilter(this);
  m_pause.setSingleShot(true);
  m_pause.setInterval(Tipppause);
  // Only the user's typing waits; text set by the program goes at once.
  connect(edit, &QLineEdit::textEdited, &m_pause, [this] { m_pause.start(); });
  connect(&m_pause, &QTimer::timeout, this, [this] { m_anwenden(false); });
}

void Tippregel::Abschliessen() {
  m_pause.stop();
  if (Getippt(m_edit)) m_anwenden(true);
}

bool Tippregel::eventFilter(QObject* ziel, QEvent* e) {
  if (ziel != m_edit) return QObject::eventFilter(ziel, e);
  switch (e->type()) {
    case QEvent::FocusIn:
      m_sitzungEnde();
      break;
    case QEvent::FocusOut: {
      // A menu or another window taking the focus for a moment leaves the
      // typing alone; so does a window that is closing.
      const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
      if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason &&
          m_edit->isVisible())
        Abschliessen();
      m_sitzungEnde();
      break;
    }
    case QEvent::ShortcutOverride: {
      // Undo and redo work on the whole tree, not on the edit's own text.
      auto* taste = static_cast<QKeyEvent*>(e);
      if (taste->matches(QKeySequence::Undo) || taste->matches(QKeySequence::Redo) ||
          (taste->key() == Qt::Key_Y && taste->modifiers() == Qt::ControlModifier) ||
          (taste->key() == Qt::Key_Z &&
           taste->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))) {
        e->ignore();
        return true;
      }
      break;
    }
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Abschliessen();
        m_sitzungEnde();
      } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && m_upDown && m_edit->isEnabled()) {
        m_upDown->Schritt(key == Qt::Key_Up ? 1 : -1);
        return true;
      }
      break;
    }
    case QEvent::Wheel: {
      // Only a focused edit takes the wheel; otherwise it scrolls the panel.
      if (!m_edit->hasFocus() || !m_upDown || !m_edit->isEnabled()) break;
      m_radrest += static_cast<QWheelEvent*>(e)->angleDelta().y();
      while (m_radrest >= 120) {
        m_radrest -= 120;
        m_upDown->Schritt(1);
      }
      while (m_radrest <= -120) {
        m_radrest += 120;
        m_upDown->Schritt(-1);
      }
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(ziel, e);
}
