#pragma once

// The small window where the user sets the share of LOD0's triangles each
// of LOD1..LOD3 aims at, in percent. OK takes the three numbers only when
// all hold together; otherwise it names the rule broken and nothing
// changes. "Defaults" puts the start values into the fields.

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Stufenanzeige;

class Anteilfenster : public QDialog {
  Q_OBJECT
public:
  Anteilfenster(Stufenanzeige& stufen, QWidget* eltern);

  // The fields show the shares in use, no message.
  void Abgleichen();
  void TexteSetzen();
  // Takes the fields' numbers; false (and the message shown) when refused.
  bool Uebernehmen();

  void accept() override;

  QLineEdit* Felder[3] = {};
  QLabel* Erklaerung = nullptr;
  QLabel* Meldung = nullptr;  // why the numbers were refused
  QPushButton* Standard = nullptr;
  QDialogButtonBox* Knoepfe = nullptr;

private:
  Stufenanzeige& m_stufen;
  QLabel* m_namen[3] = {};
};
