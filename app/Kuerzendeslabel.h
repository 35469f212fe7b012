#pragma once

// A label for names of any length (tree file, texture pictures): it takes
// the width the layout gives it and, where the name does not fit, shows it
// shortened in the middle with "…" and the whole name as its tooltip.
// text() stays the whole name.

#include <QLabel>

class TKuerzendesLabel : public QLabel {
  Q_OBJECT
public:
  explicit TKuerzendesLabel(const QString& text, QWidget* parent = nullptr);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;
  // The text as painted at the current width.
  QString GezeigterText() const;

protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};
