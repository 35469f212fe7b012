#include "Bedienelemente.h"

#include <QToolButton>
#include <algorithm>

TUpDown::TUpDown(QLineEdit* edit, QWidget* parent) : QWidget(parent), m_edit(edit) {
  Hoch = new QToolButton(this);
  Runter = new QToolButton(this);
  for (QToolButton* b : {Hoch, Runter}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(7, 7));
  }
  Hoch->setArrowType(Qt::UpArrow);
  Runter->setArrowType(Qt::DownArrow);
  connect(Hoch, &QToolButton::clicked, this, [this] { Schritt(1); });
  connect(Runter, &QToolButton::clicked, this, [this] { Schritt(-1); });
}

void TUpDown::PositionSetzen(int position) {
  m_position = position;
}

void TUpDown::GrenzenSetzen(int min, int max) {
  m_min = min;
  m_max = max;
}

void TUpDown::Schritt(int richtung) {
  // Steps from what the edit shows, so typing and clicking work together.
  bool ok = false;
  const int gezeigt = m_edit->text().trimmed().toInt(&ok);
  const int basis = ok ? gezeigt : m_position;
  m_position = std::clamp(basis + richtung, m_min, m_max);
  m_edit->setText(QString::number(m_position));
}


void TUpDown::resizeEvent(QResizeEvent*) {
  const int h = height() / 2;
  Hoch->setGeometry(0, 0, width(), h);
  Runter->setGeometry(0, h, width(), height() - h);
}
