#pragma once

// The program's one confirmation dialog: a line of text, yes and no.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class TJaNeinDlg : public QDialog {
  Q_OBJECT
public:
  explicit TJaNeinDlg(QWidget* parent = nullptr);

  // Shows `text` modally; true only when the yes button was pressed.
  // `einzelheiten` (file names, say) stand below the question in a smaller
  // label that wraps; the question itself stays one line.
  bool Fragen(const QString& text, const QString& einzelheiten = {});

  // Captions of the two buttons, set when the language is applied.
  void ButtonTexteSetzen(const QString& ja, const QString& nein);

  QLabel* LabelText = nullptr;
  QLabel* LabelEinzelheiten = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // Tests answer the question through this seam instead of a modal loop;
  // it gets the question, and the details on a line of their own.
  static std::function<bool(const QString&)> Testantwort;

  // The dialog's result for the yes button; Esc, the no button and the
  // close box give Rejected.
  static constexpr int Ja = 6;

private:
  void OKBtnClick();
};
