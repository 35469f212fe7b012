// Seeds in the editor: the seed field beside "new" and *variants…*, from
// every state a user reaches them in (start, a preset, a tree file, after
// undo), and the variant files against those of the command line.

#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QUndoStack>
#include <array>

#include "Saatbedienung.h"
#include "Testfenster.h"
#include "files/Baumdatei.h"
#include "files/Vorlagen.h"
#include "geometry/Saatvariante.h"

class TstSaat : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { Variantenfrage = nullptr; }
  void saatfeldNebenNeu();
  void neuMitSaat_data();
  void neuMitSaat();
  void neuOhneSaatWieBisher();
  void falscheSaatAendertNichts();
  void variantenWieDieKommandozeile_data();
  void variantenWieDieKommandozeile();
  void dialogZeigtDenVorschlag();
  void variantenMitFalscherEingabe_data();
  void variantenMitFalscherEingabe();
};

namespace {

QLineEdit* Saatfeld(Hauptfenster& f) { return f.findChild<QLineEdit*>(QStringLiteral("EditSaat")); }

std::array<float, Zufallsgroesse> Tabelle() {
  std::array<float, Zufallsgroesse> t{};
  std::copy(std::begin(Offen().Zufallstabelle), std::end(Offen().Zufallstabelle), t.begin());
  return t;
}

const QString kVorlagen = QStringLiteral(RAMIVO_BINARY_DIR "/presets/");

// Brings the window into one of the states a user reaches "new" from.
void StandHerstellen(Testprogramm& t, const QString& stand) {
  Hauptfenster& f = t.F();
  if (stand == "vorlage") {
    QVERIFY(f.BaumOeffnen(kVorlagen + "birke.dryx", true));
  } else if (stand == "datei") {
    for (const char* bild : {"linde_blatt.jpg", "linde_borke.jpg"})
      QFile::copy(kVorlagen + bild, t.Pfad(QString::fromLatin1(bild)));
    QFile::copy(kVorlagen + "linde.dryx", t.Pfad("meine.dryx"));
    QVERIFY(f.BaumOeffnen(t.Pfad("meine.dryx")));
  } else if (stand == "rueckgaengig") {
    f.EditLaenge->setText(QStringLiteral("700"));
    f.Verlauf().undo();
    QCOMPARE(f.EditLaenge->text(), QStringLiteral("500"));
  }
}

}  // namespace

void TstSaat::saatfeldNebenNeu() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QLineEdit* saat = Saatfeld(f);
  QVERIFY(saat);
  QVERIFY(saat->isVisible());
  // On the line of "new", right of it, and within the panel.
  const QRect neu(f.ButtonZufall_neu->mapTo(f.Bedienfeld, QPoint(0, 0)), f.ButtonZufall_neu->size());
  const QRect feld(saat->mapTo(f.Bedienfeld, QPoint(0, 0)), saat->size());
  QVERIFY(feld.left() >= neu.right());
  QVERIFY(qAbs(feld.center().y() - neu.center().y()) <= 4);
  QVERIFY(feld.right() < f.Bedienfeld->width());
  QVERIFY(feld.right() < f.PanelRollbereich->viewport()->width());
  QVERIFY(!saat->toolTip().isEmpty());
  // RAMIVO_BILDER=FOLDER keeps a picture of the window for the documents.
  const QString bilder = qEnvironmentVariable("RAMIVO_BILDER");
  if (!bilder.isEmpty()) {
    saat->setText(QStringLiteral("42"));
    f.grab().save(bilder + "/saatfeld.png");
  }
}

void TstSaat::neuMitSaat_data() {
  QTest::addColumn<QString>("stand");
  QTest::newRow("start") << "start";
  QTest::newRow("vorlage") << "vorlage";
  QTest::newRow("datei") << "datei";
  QTest::newRow("rueckgaengig") << "rueckgaengig";
}

// A seed gives the table of variant 0 of that seed, every time; the step
// is undone as any "new" is.
void TstSaat::neuMitSaat() {
  QFETCH(QString, stand);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  StandHerstellen(t, stand);
  const auto vorher = Tabelle();
  const QByteArray datei = QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), f.Ansichtszustand));
  const int schritt = f.Verlauf().index();

  QTest::keyClicks(Saatfeld(f), QStringLiteral("42"));
  QCOMPARE(f.Verlauf().index(), schritt);  // typing a seed is no change of the tree
  const int neuaufbauten = f.NeuaufbauZaehler;
  QTest::mouseClick(f.ButtonZufall_neu, Qt::LeftButton);
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QCOMPARE(Tabelle(), Saattabelle(42, 0));
  QVERIFY(f.NeuaufbauZaehler > neuaufbauten);

  // Enter in the field draws it too; the same seed, the same table, no
  // second step.
  QTest::keyClick(Saatfeld(f), Qt::Key_Return);
  QCOMPARE(Tabelle(), Saattabelle(42, 0));

  // From the start and after an undo the step is always recorded; where it
  // is, one undo gives back the table before.
  if (stand == "start" || stand == "rueckgaengig") QCOMPARE(f.Verlauf().index(), schritt + 1);
  if (f.Verlauf().index() == schritt + 1) {
    QCOMPARE(f.Verlauf().undoText(), QStringLiteral("new random table"));
    f.Verlauf().undo();
    QCOMPARE(Tabelle(), vorher);
    QCOMPARE(QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), f.Ansichtszustand)), datei);
  }
}

// With the field empty "new" draws the program's next table, as it always has.
void TstSaat::neuOhneSaatWieBisher() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  Zufallsgenerator kopie = Offen().Generator;
  std::array<float, Zufallsgroesse> erwartet{};
  for (float& w : erwartet) w = float((int32_t(kopie.R(200)) - 100) * 0.005);
  QTest::mouseClick(f.ButtonZufall_neu, Qt::LeftButton);
  QCOMPARE(Tabelle(), erwartet);
}

void TstSaat::falscheSaatAendertNichts() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const auto vorher = Tabelle();
  const int schritte = f.Verlauf().count();
  for (const char* text : {"abc", "-1", "18446744073709551616"}) {
    Saatfeld(f)->setText(QString::fromLatin1(text));
    QTest::mouseClick(f.ButtonZufall_neu, Qt::LeftButton);
    QCOMPARE(t.Meldungen.size(), 1);
    QVERIFY2(t.Meldungen.takeFirst().contains(QStringLiteral("seed ") + text), text);
    QCOMPARE(Tabelle(), vorher);
    QCOMPARE(f.Verlauf().count(), schritte);
  }
}

void TstSaat::variantenWieDieKommandozeile_data() {
  QTest::addColumn<QString>("stand");
  QTest::addColumn<QStringList>("baum");  // the command line's way to the same tree
  QTest::addColumn<QString>("name");
  QTest::newRow("vorlage") << "vorlage" << QStringList{"--preset", "birke"} << "birke";
  QTest::newRow("datei") << "datei" << QStringList{"@/meine.dryx"} << "meine";
}

// *variants…* writes the files `ramivo-cli variants` writes for the same
// tree, byte for byte, and leaves the tree and its history as they were.
void TstSaat::variantenWieDieKommandozeile() {
  QFETCH(QString, stand);
  QFETCH(QStringList, baum);
  QFETCH(QString, name);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  StandHerstellen(t, stand);
  const QByteArray datei = QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), f.Ansichtszustand));
  const int schritte = f.Verlauf().count();
  const bool geaendert = f.Geaendert();

  QDir(t.Pfad(".")).mkdir(QStringLiteral("editor"));
  Variantenwahl vorschlag;
  Variantenfrage = [&](Hauptfenster&, const Variantenwahl& v) {
    vorschlag = v;
    return std::optional<Variantenwahl>(
        Variantenwahl{3, QStringLiteral("7"), QStringLiteral("Laenge=10  Kippwinkel=30"), t.Pfad("editor")});
  };
  QAction* eintrag = f.findChild<QAction*>(QStringLiteral("MENU_Varianten"));
  QVERIFY(eintrag);
  eintrag->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QCOMPARE(vorschlag.Saat, QStringLiteral("1"));

  for (QString& a : baum) a.replace(QStringLiteral("@"), t.Pfad("."));
  QProcess cli;
  cli.start(QStringLiteral(RAMIVO_CLI),
            QStringList{"variants"} + baum +
                QStringList{"--count", "3", "--seed", "7", "--jitter", "Kippwinkel=30", "--jitter",
                            "Laenge=10", t.Pfad("cli")});
  QVERIFY(cli.waitForFinished(60000));
  QCOMPARE(cli.exitCode(), 0);
  for (int k = 1; k <= 3; ++k) {
    const QString d = name + "_seed7_" + QString::number(k) + ".dryx";
    const QByteArray editor = Lesen(t.Pfad("editor/" + d));
    QVERIFY2(!editor.isEmpty(), qPrintable(d));
    QVERIFY2(editor == Lesen(t.Pfad("cli/" + d)), qPrintable(d));
  }
  QCOMPARE(QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), f.Ansichtszustand)), datei);
  QCOMPARE(f.Verlauf().count(), schritte);
  QCOMPARE(f.Geaendert(), geaendert);
  QVERIFY(f.StatusMeldungLabel->text().contains(QStringLiteral("3 variants written")));
}

// The real dialog opens with the seed of the field and the open file's
// folder; cancelled, it writes nothing.
void TstSaat::dialogZeigtDenVorschlag() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  Saatfeld(f)->setText(QStringLiteral("123"));
  QStringList gesehen;
  bool offen = false;
  QTimer::singleShot(200, &f, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    offen = dialog != nullptr;
    if (!dialog) return;
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>()) gesehen << e->text();
    const QString bilder = qEnvironmentVariable("RAMIVO_BILDER");
    if (!bilder.isEmpty()) dialog->grab().save(bilder + "/variantendialog.png");
    dialog->reject();
  });
  f.findChild<QAction*>(QStringLiteral("MENU_Varianten"))->trigger();
  QVERIFY(offen);
  QVERIFY2(gesehen.contains(QStringLiteral("123")), qPrintable(gesehen.join('|')));
  QVERIFY2(gesehen.contains(QDir::currentPath()), qPrintable(gesehen.join('|')));
  QVERIFY(t.Meldungen.isEmpty());
  QCOMPARE(QDir(t.Pfad(".")).entryList(QStringList{"*_seed*"}).size(), 0);
}

void TstSaat::variantenMitFalscherEingabe_data() {
  QTest::addColumn<int>("anzahl");
  QTest::addColumn<QString>("saat");
  QTest::addColumn<QString>("zittern");
  QTest::addColumn<QString>("meldung");
  QTest::newRow("saat") << 2 << "x1"
                        << ""
                        << "seed x1: the seed must be";
  QTest::newRow("parameter") << 2 << "1"
                             << "Foo=10"
                             << "unknown parameter 'Foo'";
  QTest::newRow("prozent") << 2 << "1"
                           << "Laenge=0"
                           << "from 1 to 100";
  QTest::newRow("zweimal") << 2 << "1"
                           << "Laenge=5 Laenge=6"
                           << "Laenge is given twice";
  QTest::newRow("anzahl") << 1001 << "1"
                          << ""
                          << "from 1 to 1000";
}

void TstSaat::variantenMitFalscherEingabe() {
  QFETCH(int, anzahl);
  QFETCH(QString, saat);
  QFETCH(QString, zittern);
  QFETCH(QString, meldung);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const QByteArray datei = QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), f.Ansichtszustand));
  Variantenfrage = [&](Hauptfenster&, const Variantenwahl&) {
    return std::optional<Variantenwahl>(Variantenwahl{anzahl, saat, zittern, t.Pfad("aus")});
  };
  f.findChild<QAction*>(QStringLiteral("MENU_Varianten"))->trigger();
  QCOMPARE(t.Meldungen.size(), 1);
  QVERIFY2(t.Meldungen[0].contains(meldung), qPrintable(t.Meldungen[0]));
  QVERIFY(!QFileInfo::exists(t.Pfad("aus")));
  QCOMPARE(QByteArray::fromStdString(DryxInhaltErzeugen(Offen(), f.Ansichtszustand)), datei);
}

RAMIVO_QTEST_MAIN(TstSaat)
#include "tst_saat.moc"
