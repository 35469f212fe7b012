#include "app/JaNeinDlg.h"

#include <QLabel>
#include <QPushButton>

std::function<bool(const QString&)> TJaNeinDlg::Testantwort;

TJaNeinDlg::TJaNeinDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString());
  setFixedSize(313, 214);

  LabelText = new QLabel(QStringLiteral("Text"), this);
  LabelText->setGeometry(16, 56, 281, 17);
  LabelText->setFixedSize(281, 17);
  LabelText->setAlignment(Qt::AlignCenter);
  LabelText->setWordWrap(false);
  // Questions carry file names: never interpret them as markup.
  LabelText->setTextFormat(Qt::PlainText);

  LabelEinzelheiten = new QLabel(this);
  LabelEinzelheiten->setGeometry(16, 76, 281, 36);
  LabelEinzelheiten->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  LabelEinzelheiten->setWordWrap(true);
  LabelEinzelheiten->setTextFormat(Qt::PlainText);

  OKBtn = new QPushButton(QStringLiteral("YES"), this);
  OKBtn->setGeometry(63, 116, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TJaNeinDlg::OKBtnClick);

  CancelBtn = new QPushButton(QStringLiteral("NO"), this);
  CancelBtn->setGeometry(175, 116, 75, 25);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  OKBtn->setFocus();
}

bool TJaNeinDlg::Fragen(const QString& text, const QString& einzelheiten) {
  LabelText->setText(text);
  LabelEinzelheiten->setText(einzelheiten);
  if (Testantwort) return Testantwort(einzelheiten.isEmpty() ? text : text + "\n" + einzelheiten);
  OKBtn->setFocus();
  return exec() == Ja;
}

void TJaNeinDlg::ButtonTexteSetzen(const QString& ja, const QString& nein) {
  OKBtn->setText(ja);
  CancelBtn->setText(nein);
}

void TJaNeinDlg::OKBtnClick() { done(Ja); }
