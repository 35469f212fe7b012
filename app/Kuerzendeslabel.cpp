#include "Kuerzendeslabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

TKuerzendesLabel::TKuerzendesLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize TKuerzendesLabel::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height()};
}

QSize TKuerzendesLabel::sizeHint() const {
  return {minimumSizeHint().width(), QLabel::sizeHint().height()};
}

QString TKuerzendesLabel::GezeigterText() const {
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

bool TKuerzendesLabel::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    // Only a shortened name needs its whole text shown.
    const QString gezeigt = GezeigterText();
    if (gezeigt != text())
      QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QLabel::event(e);
}

void TKuerzendesLabel::paintEvent(QPaintEvent*) {
  QPainter maler(this);
  maler.drawText(contentsRect(), int(alignment()), GezeigterText());
}
