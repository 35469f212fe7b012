// The yes/no dialog and the language editor.

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/JaNeinDlg.h"
#include "app/LanDlg.h"
#include "language/Sprache.h"

enum class Antwort { Enter, Escape, Schliessen, JaKlick, NeinKlick };
Q_DECLARE_METATYPE(Antwort)

namespace {

// Answers the dialog once its modal loop runs.
void Antworten(Antwort a) {
  // The zero-delay timer runs the lambda only once Fragen has entered the dialog's modal event
  // loop, so Antworten must be called before Fragen. Fragen blocks until answered, so calling it
  // afterwards would be too late. When the lambda runs, activeModalWidget is the dialog. A failed
  // QVERIFY here records the failure and returns from the lambda only.
  QTimer::singleShot(0, [a] {
    auto* dlg = qobject_cast<TJaNeinDlg*>(QApplication::activeModalWidget());
    QVERIFY(dlg);
    switch (a) {
      // Return answers yes because OK is the default button, as jaNeinLayout checks; Escape and
      // closing the window answer no.
      case Antwort::Enter: QTest::keyClick(dlg, Qt::Key_Return); break;
      case Antwort::Escape: QTest::keyClick(dlg, Qt::Key_Escape); break;
      case Antwort::Schliessen: dlg->close(); break;
      case Antwort::JaKlick: QTest::mouseClick(dlg->OKBtn, Qt::LeftButton); break;
      case Antwort::NeinKlick: QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton); break;
    }
  });
}

// An unopenable or missing file yields an empty array, so callers can compare contents without a
// separate existence check.
QByteArray Lesen(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The QFile closes when it goes out of scope, so the bytes are on disk once this returns. A failed
// open returns from this helper only.
void Schreiben(const QString& pfad, const QByteArray& inhalt) {
  QFile f(pfad);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(inhalt);
}

// Linear search of the key column for an exact text match; returns -1 if no row carries the key.
int Zeile(const QTableWidget* lan, const QString& key) {
  for (int i = 0; i < lan->rowCount(); ++i)
    if (lan->item(i, 0)->text() == key) return i;
  return -1;
}

}  // namespace

// The English text of a key, as the table shows it without a file.
QString Englisch(const QString& key) {
  // The argument is a std::string, so overload resolution picks the std::string version of
  // Englisch rather than recursing into this one.
  return QString::fromStdString(Englisch(key.toStdString()));
}

class TstDialoge : public QObject {
  Q_OBJECT

private slots:
  // Each test starts with the hook cleared, so Fragen shows the real modal dialog unless the test
  // installs an answer itself.
  void init() { TJaNeinDlg::Testantwort = nullptr; }
  // Assigning a fresh Sprachtabelle to Sprachen() drops texts that an OK in the language editor
  // put into the shared table. Without it, the "Bearbeiter" or "speichern" taken in one test would
  // leak into the lookups of the next.
  void cleanup() {
    TJaNeinDlg::Testantwort = nullptr;
    Sprachen() = Sprachtabelle();
  }

  // Pins the fixed layout: a 313x214 dialog, a 281x17 label and two 75x25 buttons. It also pins
  // the captions shown before any question is asked.
  void jaNeinLayout() {
    TJaNeinDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString());
    QCOMPARE(dlg.size(), QSize(313, 214));
    QCOMPARE(dlg.LabelText->geometry(), QRect(16, 56, 281, 17));
    QCOMPARE(dlg.LabelText->text(), QStringLiteral("Text"));
    QCOMPARE(dlg.OKBtn->geometry(), QRect(63, 116, 75, 25));
    QCOMPARE(dlg.OKBtn->text(), QStringLiteral("YES"));
    QVERIFY(dlg.OKBtn->isDefault());
    QCOMPARE(dlg.CancelBtn->geometry(), QRect(175, 116, 75, 25));
    QCOMPARE(dlg.CancelBtn->text(), QStringLiteral("NO"));
    // ButtonTexteSetzen replaces both captions at once: the first goes to OK, the second to
    // Cancel.
    dlg.ButtonTexteSetzen(QStringLiteral("ja"), QStringLiteral("nein"));
    QCOMPARE(dlg.OKBtn->text(), QStringLiteral("ja"));
    QCOMPARE(dlg.CancelBtn->text(), QStringLiteral("nein"));
  }

  // Enter and the yes button must give true; Escape, the close box and the no button must give
  // false.
  void jaNeinAntwort_data() {
    QTest::addColumn<Antwort>("antwort");
    QTest::addColumn<bool>("ja");
    QTest::newRow("Enter") << Antwort::Enter << true;
    QTest::newRow("yes button") << Antwort::JaKlick << true;
    QTest::newRow("Esc") << Antwort::Escape << false;
    QTest::newRow("close box") << Antwort::Schliessen << false;
    QTest::newRow("no button") << Antwort::NeinKlick << false;
  }
  void jaNeinAntwort() {
    QFETCH(Antwort, antwort);
    QFETCH(bool, ja);
    TJaNeinDlg dlg;
    Antworten(antwort);
    // Fragen puts the question into the label, runs the dialog modally and returns whether it was
    // answered with yes. The dialog is hidden again afterwards.
    QCOMPARE(dlg.Fragen(QStringLiteral("overwrite baum.dryx")), ja);
    QCOMPARE(dlg.LabelText->text(), QStringLiteral("overwrite baum.dryx"));
    QVERIFY(!dlg.isVisible());
  }

  void jaNeinTestantwort() {
    QStringList gefragt;
    // While Testantwort is set, Fragen calls it instead of showing the dialog. The lambda answers
    // true only on the first call, because gefragt holds exactly one entry then. It also records
    // every question in order.
    TJaNeinDlg::Testantwort = [&](const QString& t) {
      gefragt << t;
      return gefragt.size() == 1;
    };
    TJaNeinDlg dlg;
    QVERIFY(dlg.Fragen(QStringLiteral("eins")));
    QVERIFY(!dlg.Fragen(QStringLiteral("zwei")));
    QCOMPARE(gefragt, QStringList({QStringLiteral("eins"), QStringLiteral("zwei")}));
    QVERIFY(!dlg.isVisible());
  }

  void jaNeinLangerTextWirdAbgeschnitten() {
    TJaNeinDlg::Testantwort = [](const QString&) { return false; };
    TJaNeinDlg dlg;
    // 10 + 200 + 5 = 215 characters, far wider than the 281-pixel label.
    const QString lang = QStringLiteral("overwrite ") + QString(200, QLatin1Char('x')) + QStringLiteral(".dryx");
    dlg.Fragen(lang);
    // Showing the dialog and processing events lets the label get its real geometry before the
    // sizes are compared.
    dlg.show();
    QCoreApplication::processEvents();
    QCOMPARE(dlg.LabelText->text(), lang);
    // The label would need more than 281 pixels but keeps 281x17 without wrapping, and the dialog
    // keeps 313x214. A long name is therefore cut off rather than growing the dialog.
    QVERIFY(dlg.LabelText->sizeHint().width() > 281);
    QCOMPARE(dlg.LabelText->size(), QSize(281, 17));
    QVERIFY(!dlg.LabelText->wordWrap());
    QCOMPARE(dlg.size(), QSize(313, 214));
  }

  void jaNeinZeigtKeinMarkup() {
    TJaNeinDlg::Testantwort = [](const QString&) { return false; };
    TJaNeinDlg dlg;
    dlg.Fragen(QStringLiteral("overwrite <b>a</b>.wrl"));
    // Plain text format makes angle brackets in a file name appear as typed rather than as
    // rich-text markup.
    QCOMPARE(dlg.LabelText->textFormat(), Qt::PlainText);
  }

  void lanOhneDatei() {
    QTemporaryDir dir;
    TJaNeinDlg jaNein;
    // The temporary directory is empty, so no language file exists. The editor asks its questions
    // through jaNein. The empty lambda is the callback that OK runs.
    TLanDlg dlg(dir.filePath(QStringLiteral("Language.lan")), jaNein, [] {});
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Spracheditor"));
    QCOMPARE(dlg.size(), QSize(963, 763));
    QVERIFY(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(dlg.Lan->geometry(), QRect(24, 40, 905, 625));
    QCOMPARE(dlg.Lan->columnWidth(0), 449);
    QCOMPARE(dlg.Lan->columnWidth(1), 450);
    QCOMPARE(dlg.Lan->horizontalHeaderItem(0)->text(), QStringLiteral("english"));
    QCOMPARE(dlg.Lan->horizontalHeaderItem(1)->text(), QStringLiteral("other"));
    QCOMPARE(dlg.OKBtn->geometry(), QRect(783, 708, 75, 25));
    QVERIFY(dlg.OKBtn->isDefault());
    QVERIFY(!dlg.CancelBtn->isHidden());
    QCOMPARE(dlg.CancelBtn->text(), QStringLiteral("cancel"));
    QCOMPARE(dlg.Button_reset->text(), QStringLiteral("reset to english"));
    QCOMPARE(dlg.Button_reset->geometry(), QRect(32, 720, 97, 17));

    // One row per distinct key: "editor" and "background-color" are there twice.
    const int zeilen = int(LanKeys().size()) - 2;
    QCOMPARE(dlg.Lan->rowCount(), zeilen);
    for (int i = 0; i < zeilen; ++i) {
      // Without a file, every text cell holds its key's English text. Key cells are read-only and
      // only the text column can be edited.
      QCOMPARE(dlg.Lan->item(i, 1)->text(), Englisch(dlg.Lan->item(i, 0)->text()));
      QVERIFY(!(dlg.Lan->item(i, 0)->flags() & Qt::ItemIsEditable));
      QVERIFY(dlg.Lan->item(i, 1)->flags() & Qt::ItemIsEditable);
    }
    // Pins the row order: rows follow the key list with duplicates dropped, so "editor" appears
    // only at row 8.
    QCOMPARE(dlg.Lan->item(8, 0)->text(), QStringLiteral("editor"));
    QCOMPARE(dlg.Lan->item(9, 0)->text(), QStringLiteral("recursions"));
    QCOMPARE(dlg.Lan->item(14, 0)->text(), QString::fromUtf8("twig angle(\xC2\xB0)"));
    QCOMPARE(dlg.Lan->item(60, 0)->text(), QStringLiteral("no"));
  }

  void lanMitDatei() {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("Language.lan"));
    // The file mixes an upper-case key, a value with a non-ASCII byte, and a line with spaces
    // around the equals sign.
    Schreiben(pfad, "EDITOR=Bearbeiter\r\nleafs=Bl\xE4tter\r\nfile = Datei\r\n");
    TJaNeinDlg jaNein;
    TLanDlg dlg(pfad, jaNein, [] {});
    const int editor = Zeile(dlg.Lan, QStringLiteral("editor"));
    QVERIFY(editor >= 0);
    // "EDITOR" in the file fills the "editor" row, so keys are matched regardless of case.
    QCOMPARE(dlg.Lan->item(editor, 1)->text(), QStringLiteral("Bearbeiter"));
    // The non-ASCII byte in the file comes out as the same character that the expected string
    // spells in UTF-8.
    QCOMPARE(dlg.Lan->item(Zeile(dlg.Lan, QStringLiteral("leafs")), 1)->text(), QString::fromUtf8("Bl\xC3\xA4tter"));
    // "file = Datei" fills nothing: the file row stays empty.
    QCOMPARE(dlg.Lan->item(Zeile(dlg.Lan, QStringLiteral("file")), 1)->text(), QString());
    // Opening the editor already loads the file into the shared table, without OK; the lookup with
    // "Editor" also ignores case.
    QCOMPARE(QString::fromStdString(LanText("Editor")), QStringLiteral("Bearbeiter"));
  }

  void lanOkUebernimmtUndFragt_data() {
    QTest::addColumn<bool>("speichern");
    QTest::newRow("yes: stored") << true;
    QTest::newRow("no: old file stays") << false;
  }
  void lanOkUebernimmtUndFragt() {
    QFETCH(bool, speichern);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("Language.lan"));
    // Besides a known key, the old file holds one key the program does not know, to see whether
    // saving keeps it.
    const QByteArray alt = "save=sichern\r\nunbekannt=x\r\n";
    Schreiben(pfad, alt);
    QString frage;
    TJaNeinDlg::Testantwort = [&](const QString& t) {
      frage = t;
      return speichern;
    };
    int angewendet = 0;
    TJaNeinDlg jaNein;
    // The callback runs during OK. By the time it runs, the shared table already holds the edited
    // texts, which the check inside it confirms.
    TLanDlg dlg(pfad, jaNein, [&] {
      ++angewendet;
      QCOMPARE(QString::fromStdString(LanText("leafs")), QString::fromUtf8("Bl\xC3\xA4tter"));
    });
    dlg.Lan->item(Zeile(dlg.Lan, QStringLiteral("save")), 1)->setText(QStringLiteral("speichern"));
    dlg.Lan->item(Zeile(dlg.Lan, QStringLiteral("leafs")), 1)->setText(QString::fromUtf8("Bl\xC3\xA4tter"));

    // OK takes the grid into the shared table, runs the callback once, then asks through jaNein
    // whether to save, and accepts the dialog.
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);

    // The question names only the file name, not the directory, in this exact wording with a
    // trailing space.
    QCOMPARE(frage, QStringLiteral("speichern 'Language.lan' ? "));
    QCOMPARE(angewendet, 1);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The table takes the edits whether or not the file is saved.
    QCOMPARE(QString::fromStdString(LanText("save")), QStringLiteral("speichern"));
    const QByteArray datei = Lesen(pfad);
    if (speichern) {
      // A saved file is written anew in key order with CRLF endings and one line per distinct key,
      // so an empty text is written as "key=". Unknown keys from the old file are dropped, and the
      // non-ASCII text goes back as the single byte it was read from.
      QVERIFY(datei.startsWith("file=\r\n"));
      QVERIFY(datei.contains("\r\nsave=speichern\r\n"));
      QVERIFY(datei.contains("\r\nleafs=Bl\xE4tter\r\n"));
      QVERIFY(!datei.contains("unbekannt"));
      QCOMPARE(datei.count("\r\n"), qsizetype(LanKeys().size()) - 2);
    } else {
      // Declining the save leaves the old file byte for byte.
      QCOMPARE(datei, alt);
    }
  }

  void lanReset() {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("Language.lan"));
    Schreiben(pfad, "editor=Bearbeiter\r\n");
    TJaNeinDlg::Testantwort = [](const QString&) { return false; };
    TJaNeinDlg jaNein;
    TLanDlg dlg(pfad, jaNein, [] {});

    // Reset fills every text cell with its English text, but only in the grid.
    QTest::mouseClick(dlg.Button_reset, Qt::LeftButton);
    for (int i = 0; i < dlg.Lan->rowCount(); ++i)
      QCOMPARE(dlg.Lan->item(i, 1)->text(), Englisch(dlg.Lan->item(i, 0)->text()));
    // Only OK takes it into the table.
    QCOMPARE(QString::fromStdString(LanText("editor")), QStringLiteral("Bearbeiter"));
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    // After OK, every lookup gives English, including "leafs", whose English text differs from its
    // key.
    QCOMPARE(QString::fromStdString(LanText("editor")), QStringLiteral("editor"));
    QCOMPARE(QString::fromStdString(LanText("file")), QStringLiteral("file"));
    QCOMPARE(QString::fromStdString(LanText("leafs")), QStringLiteral("leaves"));
    // The save question was answered no, so the file is untouched.
    QCOMPARE(Lesen(pfad), QByteArray("editor=Bearbeiter\r\n"));
  }

  // Cancel, Esc and the window's close button leave the editor; the texts
  // typed into the grid are dropped, and the next opening shows the table.
  void lanVerlassenOhneUebernahme_data() {
    QTest::addColumn<QString>("weg");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Schliessen") << "Schliessen";
  }
  void lanVerlassenOhneUebernahme() {
    QFETCH(QString, weg);
    QTemporaryDir dir;
    TJaNeinDlg jaNein;
    int angewendet = 0;
    // The callback counts how often the editor applies its texts; leaving without OK must never
    // run it.
    TLanDlg dlg(dir.filePath(QStringLiteral("Language.lan")), jaNein, [&] { ++angewendet; });
    // Shown and exposed, so that Escape and close act on a visible window.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.Lan->item(Zeile(dlg.Lan, QStringLiteral("save")), 1)->setText(QStringLiteral("sichern"));
    if (weg == "Cancel")
      QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    else if (weg == "Esc")
      QTest::keyClick(&dlg, Qt::Key_Escape);
    else
      dlg.close();
    // All three ways end hidden and Rejected. Nothing reaches the shared table, and no file is
    // written.
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(angewendet, 0);
    QCOMPARE(QString::fromStdString(LanText("save")), QStringLiteral("save"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Language.lan"))));
    // TabelleZeigen refills the grid from the shared table, so the typed "sichern" is gone on the
    // next opening.
    dlg.TabelleZeigen();
    QCOMPARE(dlg.Lan->item(Zeile(dlg.Lan, QStringLiteral("save")), 1)->text(), QStringLiteral("save"));
  }
};

QTEST_MAIN(TstDialoge)
#include "tst_dialoge.moc"
