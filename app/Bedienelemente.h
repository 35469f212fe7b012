#pragma once

// Small controls the panel is built from: an up-down pair of arrows tied to
// an edit, and the adapter through which the logic reads and sets an edit.

#include <QLineEdit>
#include <QWidget>

#include "geometry/Eingabefelder.h"

class QToolButton;

// Arrows beside an edit. A click steps the number in the edit by one within
// the limits (no wrap-around) and writes it into the edit, which raises the
// edit's change handler. The edit itself accepts any text.
class TUpDown : public QWidget {
  Q_OBJECT
public:
  explicit TUpDown(QLineEdit* edit, QWidget* parent = nullptr);

  int Position() const { return m_position; }
  void PositionSetzen(int position);
  void GrenzenSetzen(int min, int max);
  int Min() const { return m_min; }
  int Max() const { return m_max; }

  void Schritt(int richtung);

  QToolButton* Hoch = nullptr;
  QToolButton* Runter = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QLineEdit* m_edit;
  int m_position = 0;
  int m_min = 0;
  int m_max = 100;
};

// A real edit seen through the logic's narrow interface. Setting the text
// raises textChanged inside the setter, as the change handlers expect.
class Editfeld : public Textfeld {
public:
  Editfeld() = default;
  explicit Editfeld(QLineEdit* edit) : m_edit(edit) {}
  std::string Text() const override { return m_edit->text().toStdString(); }
  void TextSetzen(const std::string& text) override {
    m_edit->setText(QString::fromStdString(text));
  }

private:
  QLineEdit* m_edit = nullptr;
};
