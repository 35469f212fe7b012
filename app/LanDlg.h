#pragma once

// The language editor: a two-column grid of every key and its text.

#include <QDialog>
#include <QString>
#include <functional>

class QTableWidget;
class QPushButton;
class TJaNeinDlg;

class TLanDlg : public QDialog {
  Q_OBJECT
public:
  // `sprachdatei`: the user's "Language.lan", read first and the one
  // written (its folder is created when needed); `mitgelieferteSprachdatei`:
  // one shipped with the program, read when the user has none.
  // `spracheAnwenden` applies the table to the main window.
  TLanDlg(const QString& sprachdatei, const QString& mitgelieferteSprachdatei, TJaNeinDlg& jaNein,
          std::function<void()> spracheAnwenden, QWidget* parent = nullptr);
  TLanDlg(const QString& sprachdatei, TJaNeinDlg& jaNein, std::function<void()> spracheAnwenden,
          QWidget* parent = nullptr)
      : TLanDlg(sprachdatei, QString(), jaNein, std::move(spracheAnwenden), parent) {}

  // Puts the table's texts into the grid (call before showing). The
  // constructor builds the table from the keys and the language file and
  // shows it once.
  void TabelleZeigen();
  // Takes the grid's texts into the table.
  void TabelleUebernehmen();
  // The dialog's own texts in the table's language; a button grows where
  // its text needs more room than the form gave it.
  void TexteSetzen(const QString& englisch, const QString& andere, const QString& zuruecksetzen,
                   const QString& ok, const QString& abbrechen = QStringLiteral("cancel"));

  QTableWidget* Lan = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* Button_reset = nullptr;

private:
  void OKBtnClick();
  void Button_resetClick();

  QString m_sprachdatei;
  TJaNeinDlg& m_jaNein;
  std::function<void()> m_spracheAnwenden;
};
