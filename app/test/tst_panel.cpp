// The panel as a user meets it: every control reachable in a small window,
// no text cut off, counters that are current, every text and tooltip from
// the language table, and textures that stay where they were put.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <cstring>
#include <vector>

#include "Ansicht.h"
#include "JaNeinDlg.h"
#include "Kuerzendeslabel.h"
#include "Testfenster.h"
#include "Wartezeiger.h"
#include "files/Texturen.h"
#include "geometry/Emitter.h"
#include "geometry/Geometrieausgabe.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {
void Bilddatei(const QString& pfad, QColor farbe) {
  QImage bild(64, 64, QImage::Format_RGB32);
  bild.fill(farbe);
  QVERIFY(bild.save(pfad, "JPG"));
}

// The panel's controls a user works with.
QList<QWidget*> Bedienelemente(QWidget* panel) {
  QList<QWidget*> alle;
  for (QWidget* w : panel->findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
        qobject_cast<TUpDown*>(w)) {
      // The arrows inside an up-down count as the up-down; the tab bar's
      // own scroll arrows belong to Qt.
      if (qobject_cast<TUpDown*>(w->parentWidget()) || qobject_cast<QTabBar*>(w->parentWidget()))
        continue;
      alle << w;
    }
  }
  return alle;
}

// Texts that must show whole: labels (except the shortening name labels),
// check boxes, radio buttons and buttons.
QString Abgeschnitten(QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  QString text;
  int noetig = 0;
  if (qobject_cast<TKuerzendesLabel*>(w)) return {};
  if (auto* l = qobject_cast<QLabel*>(w)) {
    text = l->text();
    noetig = fm.horizontalAdvance(text);
    if (text.isEmpty()) return {};
    if (noetig > l->contentsRect().width() || fm.height() > l->contentsRect().height())
      return QStringLiteral("%1 '%2' needs %3x%4, has %5x%6")
          .arg(w->objectName(), text)
          .arg(noetig)
          .arg(fm.height())
          .arg(l->contentsRect().width())
          .arg(l->contentsRect().height());
    return {};
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    text = b->text();
    if (text.isEmpty()) return {};
    // Check boxes and radio buttons need their size hint (box and text);
    // a push button needs its text and a little room at either side.
    const bool knopf = qobject_cast<QPushButton*>(w);
    const int breite = knopf ? fm.horizontalAdvance(text) + 8 : b->sizeHint().width();
    if (b->width() < breite || b->height() < fm.height())
      return QStringLiteral("'%1' needs %2x%3, has %4x%5")
          .arg(text)
          .arg(breite)
          .arg(fm.height())
          .arg(b->width())
          .arg(b->height());
  }
  return {};
}

QStringList AlleAbgeschnittenen(Hauptfenster& f) {
  QStringList fehler;
  for (int seite = 0; seite < f.Seiten->count(); ++seite) {
    f.Seiten->setCurrentIndex(seite);
    QApplication::processEvents();
    for (QWidget* w : f.Bedienfeld->findChildren<QWidget*>())
      if (w->isVisible()) {
        const QString grund = Abgeschnitten(w);
        if (!grund.isEmpty()) fehler << grund;
      }
  }
  for (QLabel* l : f.statusBar()->findChildren<QLabel*>())
    if (l != f.StatusMeldungLabel && l->isVisible()) {
      const QString grund = Abgeschnitten(l);
      if (!grund.isEmpty()) fehler << grund;
    }
  f.Seiten->setCurrentIndex(0);
  return fehler;
}

// Every menu title and entry, with the submenus' entries.
QStringList Menuetexte(QMenuBar* leiste) {
  QStringList texte;
  for (QAction* a : leiste->actions()) {
    texte << a->text();
    if (a->menu())
      for (QAction* b : a->menu()->actions())
        if (!b->isSeparator()) texte << b->text();
  }
  return texte;
}
}  // namespace

class TstPanel : public QObject {
  Q_OBJECT
private slots:
  void jedesBedienelementErreichbar_data();
  void jedesBedienelementErreichbar();
  void keinTextAbgeschnitten_data();
  void keinTextAbgeschnitten();
  void zaehlerOhneBlaetter();
  void zaehlerNachBlattimport();
  void menuetexteAusDerTabelle();
  void kurzhilfenMitBereich();
  void texturUeberDieAusweichstelle();
  void fehlendeBilderGenanntUndAngezeigt();
  void fehlgeschlageneTexturBehaeltDasAlte();
  void texturLadenBehaeltDieAnsicht();
  void bilderBeimSpeichernKopieren_data();
  void bilderBeimSpeichernKopieren();
  void wartezeigerNurWaehrendDerArbeit();
};

void TstPanel::jedesBedienelementErreichbar_data() {
  QTest::addColumn<QSize>("groesse");
  QTest::newRow("1024x600") << QSize(1024, 600);
  QTest::newRow("1366x768") << QSize(1366, 768);
  QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void TstPanel::jedesBedienelementErreichbar() {
  QFETCH(QSize, groesse);
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen(groesse)) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.SpracheAnwenden();
  QApplication::processEvents();
  // The window keeps the size it was given: nothing forces it larger.
  QCOMPARE(f.size(), groesse);
  const QRect fenster = f.rect();
  QScrollArea* bereich = f.PanelRollbereich;
  QVERIFY(fenster.contains(QRect(bereich->mapTo(&f, QPoint(0, 0)), bereich->size())));
  // The view keeps most of the window.
  QVERIFY(f.Ansicht()->width() > groesse.width() / 2);

  int geprueft = 0;
  for (int seite = 0; seite < f.Seiten->count(); ++seite) {
    f.Seiten->setCurrentIndex(seite);
    QApplication::processEvents();
    for (QWidget* w : Bedienelemente(f.Bedienfeld)) {
      if (!w->isVisibleTo(f.Bedienfeld)) continue;
      // The whole control, not only an edit's cursor (ensureWidgetVisible's idea).
      const QPoint mitte = w->mapTo(f.Bedienfeld, w->rect().center());
      bereich->ensureVisible(mitte.x(), mitte.y(), w->width() / 2 + 1, w->height() / 2 + 1);
      QApplication::processEvents();
      const QRect imBereich(w->mapTo(bereich->viewport(), QPoint(0, 0)), w->size());
      QVERIFY2(bereich->viewport()->rect().contains(imBereich),
               qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside the panel's %6x%7")
                              .arg(w->objectName().isEmpty() ? w->metaObject()->className()
                                                             : w->objectName())
                              .arg(imBereich.x())
                              .arg(imBereich.y())
                              .arg(imBereich.width())
                              .arg(imBereich.height())
                              .arg(bereich->viewport()->width())
                              .arg(bereich->viewport()->height())));
      ++geprueft;
    }
  }
  // 22 edits and their arrows, the leaf count with its arrows, the buttons,
  // boxes and radio buttons.
  QVERIFY(geprueft >= 2 * 23 + 20);
  // In the smallest window the panel has to scroll; where everything fits it
  // does not.
  if (groesse.height() <= 600) QVERIFY(bereich->verticalScrollBar()->maximum() > 0);
}

void TstPanel::keinTextAbgeschnitten_data() {
  QTest::addColumn<QByteArray>("sprachdatei");  // null: the table's English texts
  QTest::newRow("englisch") << QByteArray();
  // A translation longer than any English text widens the panel.
  QTest::newRow("lange Uebersetzung")
      << QByteArray("twigs per node=Anzahl der Zweige, die aus jedem Knoten wachsen\r\n"
                    "max recu sideTwig=hoechste Rekursion der Seitenaeste\r\n"
                    "shaded=schattiert dargestellt\r\nwireframe=als Drahtgitter\r\n"
                    "color=Farbe waehlen\r\nnew=neu wuerfeln\r\ntrimm=Offen().Blatt zuschneiden\r\n"
                    "triangles=Dreiecke insgesamt\r\n");
}

void TstPanel::keinTextAbgeschnitten() {
  QFETCH(QByteArray, sprachdatei);
  Testoptionen o;
  o.Sprachdatei = sprachdatei;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen(QSize(1024, 600))) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.SpracheAnwenden();
  QApplication::processEvents();
  const QStringList fehler = AlleAbgeschnittenen(f);
  QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join('\n')));
}

void TstPanel::zaehlerOhneBlaetter() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.SpracheAnwenden();
  t.Bild();
  QCOMPARE(f.LabelAnzahlBlaetter->text(), QStringLiteral("64"));
  QCOMPARE(f.StatusBlaetter->text(), QStringLiteral("leaves 64"));
  QCOMPARE(f.StatusZweige->text(), QStringLiteral("twigs 85"));
  // Leaves off on the leaf page, where no tree is drawn: still current.
  f.Seiten->setCurrentIndex(1);
  QTest::mouseClick(f.CheckBoxBlaetter, Qt::LeftButton);
  QVERIFY(!Offen().Satz.Blaetter);
  t.Bild();
  QCOMPARE(f.LabelAnzahlBlaetter->text(), QStringLiteral("0"));
  QCOMPARE(f.StatusBlaetter->text(), QStringLiteral("leaves 0"));
  Zaehlausgabe ohne;
  BaumAusgeben(ohne, Offen(), Offen().Blatt);
  QCOMPARE(f.LabelAnzahlDreiecke->text(), QString::number(ohne.Dreiecke));
  QCOMPARE(f.StatusDreiecke->text(), QStringLiteral("triangles ") + QString::number(ohne.Dreiecke));
}

void TstPanel::zaehlerNachBlattimport() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.Seiten->setCurrentIndex(1);
  t.Bild();
  const QString vorher = f.LabelAnzahlDreiecke->text();
  Schreiben(t.Pfad("dreieck.wrl"),
            "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet {\n"
            "  coord Coordinate { point [ 0 0 0, 0 1 0, 0.5 0.5 0 ] }\n"
            "  coordIndex [ 0, 1, 2, -1 ]\n} }\n");
  t.Dateiantworten << t.Pfad("dreieck.wrl");
  f.MENU_WRL_laden->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  t.Bild();
  // One triangle per leaf instead of five: fewer triangles, shown at once.
  const QString nachher = f.LabelAnzahlDreiecke->text();
  QVERIFY(nachher.toInt() < vorher.toInt());
  Zaehlausgabe zaehler;
  BaumAusgeben(zaehler, Offen(), Offen().Blatt);
  QCOMPARE(nachher, QString::number(zaehler.Dreiecke));
  // A topology button changes the leaf as well.
  QTest::mouseClick(f.ButtonGitter, Qt::LeftButton);
  Zaehlausgabe gitter;
  BaumAusgeben(gitter, Offen(), Offen().Blatt);
  QCOMPARE(f.LabelAnzahlDreiecke->text(), QString::number(gitter.Dreiecke));
  QVERIFY(f.StatusMeldungLabel->text().contains(t.Pfad("dreieck.wrl")));
}

void TstPanel::menuetexteAusDerTabelle() {
  Testprogramm t;
  Hauptfenster& f = t.F();
  f.SpracheAnwenden();
  const QStringList englisch = Menuetexte(f.menuBar());
  QVERIFY(englisch.contains(QStringLiteral("tree-file")));
  QVERIFY(englisch.contains(QStringLiteral("bark-texture")));
  QVERIFY(englisch.contains(QStringLiteral("quit")));
  // With every text of the table empty, no word is left but the names of
  // file formats: every other word comes from the table.
  for (int i = 0; i < int(Sprachen().Zeilen().size()); ++i) Sprachen().TextSetzen(i, {});
  f.SpracheAnwenden();
  for (QString text : Menuetexte(f.menuBar())) {
    const QString ganz = text;
    text.remove(QRegularExpression(QStringLiteral("VRML2?")));
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
             qPrintable("menu text not from the table: " + ganz));
  }
  // The dialog titles and the language editor's own texts as well.
  QCOMPARE(t.P->LanDlg->Button_reset->text(), QString());
}

void TstPanel::kurzhilfenMitBereich() {
  Testprogramm t;
  Hauptfenster& f = t.F();
  const auto uebersetzen = [](const std::string& key, const std::string& text) {
    const auto& zeilen = Sprachen().Zeilen();
    for (int i = 0; i < int(zeilen.size()); ++i)
      if (zeilen[size_t(i)].Key == key) Sprachen().TextSetzen(i, text);
  };
  uebersetzen("Values from %1 to %2.", "Werte von %1 bis %2.");
  uebersetzen("Levels of branching; the trunk is level 0.", "Verzweigungsstufen");
  f.SpracheAnwenden();
  QCOMPARE(f.EditAnzahlKnoten->toolTip(), QStringLiteral("Verzweigungsstufen\nWerte von 1 bis 16."));
  QCOMPARE(f.UpDownAnzahlKnoten->toolTip(), f.EditAnzahlKnoten->toolTip());
  QVERIFY(f.EditGravitation->toolTip().endsWith(QStringLiteral("Werte von -100 bis 100.")));
  QVERIFY(f.Edit_BLATT_Anzahldreiecke->toolTip().endsWith(QStringLiteral("Werte von 1 bis 32.")));
  // Every control of the panel says what it does.
  for (int seite = 0; seite < 2; ++seite) {
    f.Seiten->setCurrentIndex(seite);
    for (QWidget* w : Bedienelemente(f.Bedienfeld))
      QVERIFY2(!w->toolTip().isEmpty(), qPrintable(w->objectName() + " " +
                                                   w->metaObject()->className() + " " +
                                                   (qobject_cast<QAbstractButton*>(w)
                                                        ? qobject_cast<QAbstractButton*>(w)->text()
                                                        : QString())));
    QVERIFY(!f.Seiten->tabToolTip(seite).isEmpty());
  }
}

void TstPanel::texturUeberDieAusweichstelle() {
  // The default pictures lie beside the program only; a tree saved into
  // another folder still finds them there.
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  QVERIFY(QDir(t.Verzeichnis.path()).mkpath(QStringLiteral("Wald")));
  int fragen = 0;
  TJaNeinDlg::Testantwort = [&](const QString&) { return ++fragen, false; };
  t.Dateiantworten << t.Pfad("Wald/eiche.dryx");
  f.saveDryx->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QCOMPARE(fragen, 0);  // found through the fallback: nothing to copy
  QCOMPARE(QDir(t.Pfad("Wald")).entryList(QDir::Files), QStringList{"eiche.dryx"});

  QTest::mouseClick(f.ButtonBlattTexturLoeschen, Qt::LeftButton);
  QTest::mouseClick(f.ButtonBorkeTexturLoeschen, Qt::LeftButton);
  QDir::setCurrent(QDir::tempPath());
  t.Dateiantworten << t.Pfad("Wald/eiche.dryx");
  f.MENU_Dryx_laden->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QVERIFY(Offen().Texturen.BlattGeladen);
  QVERIFY(Offen().Texturen.BorkeGeladen);
  QCOMPARE(QString::fromStdString(Offen().Texturen.BorkePfad), t.Pfad("STANDARD_BORKE_TEXTUR.JPG"));
  QCOMPARE(f.LabelBorkeTextur->text(), QStringLiteral("standard_borke_textur.jpg"));
  QVERIFY(f.CheckBoxTextur_zeigen->isChecked());
  QVERIFY(f.CheckBoxTextur_zeigen->isEnabled());
}

void TstPanel::fehlendeBilderGenanntUndAngezeigt() {
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // A tree whose own pictures stayed behind in another folder.
  QVERIFY(QDir(t.Verzeichnis.path()).mkpath(QStringLiteral("Bilder")));
  QVERIFY(QDir(t.Verzeichnis.path()).mkpath(QStringLiteral("Wald")));
  Bilddatei(t.Pfad("Bilder/laub.jpg"), Qt::green);
  Bilddatei(t.Pfad("Bilder/rinde.jpg"), Qt::gray);
  t.Dateiantworten << t.Pfad("Bilder/laub.jpg") << t.Pfad("Bilder/rinde.jpg");
  f.MENU_Blatt_Textur_laden->trigger();
  f.MENU_Borke_Textur_laden->trigger();
  TJaNeinDlg::Testantwort = [](const QString&) { return false; };  // no copies
  t.Dateiantworten << t.Pfad("Wald/eiche.dryx");
  f.saveDryx->trigger();
  QVERIFY(QFile::exists(t.Pfad("Wald/eiche.dryx")));
  t.Meldungen.clear();

  t.Dateiantworten << t.Pfad("Wald/eiche.dryx");
  f.MENU_Dryx_laden->trigger();
  QCOMPARE(t.Meldungen.size(), 1);
  QVERIFY2(t.Meldungen[0].contains(QStringLiteral("laub.jpg, rinde.jpg")), qPrintable(t.Meldungen[0]));
  QVERIFY(t.Meldungen[0].startsWith(QStringLiteral("Texture pictures not found:")));
  QVERIFY(!Offen().Texturen.BlattGeladen);
  QVERIFY(!Offen().Texturen.BorkeGeladen);
  // Nothing to show: the box says so and the drawing agrees.
  QVERIFY(!f.CheckBoxTextur_zeigen->isChecked());
  QVERIFY(!f.CheckBoxTextur_zeigen->isEnabled());
  QVERIFY(!Offen().Texturen.Textur_zeigen);
  QCOMPARE(f.StatusMeldungLabel->text(), t.Meldungen[0]);
}

void TstPanel::fehlgeschlageneTexturBehaeltDasAlte() {
  Testoptionen o;
  o.MitTexturen = true;
  Testprogramm t(o);
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  const std::vector<uint8_t> vorher(Offen().BorkePixel, Offen().BorkePixel + sizeof Offen().BorkePixel);
  Schreiben(t.Pfad("kaputt.jpg"), "this is no picture at all");
  t.Dateiantworten << t.Pfad("kaputt.jpg");
  f.MENU_Borke_Textur_laden->trigger();
  QCOMPARE(t.Meldungen.size(), 1);
  QVERIFY(t.Meldungen[0].startsWith(t.Pfad("kaputt.jpg")));
  QVERIFY(Offen().Texturen.BorkeGeladen);
  QCOMPARE(QString::fromStdString(Offen().Texturen.BorkeName), QStringLiteral("STANDARD_BORKE_TEXTUR.JPG"));
  QCOMPARE(f.LabelBorkeTextur->text(), QStringLiteral("standard_borke_textur.jpg"));
  QVERIFY(std::memcmp(vorher.data(), Offen().BorkePixel, vorher.size()) == 0);
  QVERIFY(f.CheckBoxTextur_zeigen->isChecked());
  QVERIFY(!AktuellesFenster().Aktualisierung);
}

void TstPanel::texturLadenBehaeltDieAnsicht() {
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  // Turned, moved and zoomed by the user.
  QWidget* v = f.Ansicht();
  const QPoint mitte = v->rect().center();
  Druecken(v, mitte, Qt::LeftButton, Qt::LeftButton);
  Bewegen(v, mitte + QPoint(30, 20), Qt::LeftButton);
  Loslassen(v, mitte + QPoint(30, 20), Qt::LeftButton);
  f.MausRad(-240);
  const Fensterzustand vorher = f.Ansichtszustand;
  QVERIFY(vorher.Drehung_x != StartDrehung_x);
  Bilddatei(t.Pfad("laub.jpg"), Qt::green);
  t.Dateiantworten << t.Pfad("laub.jpg");
  f.MENU_Blatt_Textur_laden->trigger();
  QVERIFY(Offen().Texturen.BlattGeladen);
  QCOMPARE(f.Ansichtszustand.Drehung_x, vorher.Drehung_x);
  QCOMPARE(f.Ansichtszustand.Drehung_y, vorher.Drehung_y);
  QCOMPARE(f.Ansichtszustand.Verschiebung_x, vorher.Verschiebung_x);
  QCOMPARE(f.Ansichtszustand.Abstand, vorher.Abstand);
  // The next drag turns on from there instead of jumping back.
  QVERIFY(!f.AnsichtZuruecksetzen);
}

void TstPanel::bilderBeimSpeichernKopieren_data() {
  QTest::addColumn<bool>("antwort");
  QTest::newRow("ja") << true;
  QTest::newRow("nein") << false;
}

void TstPanel::bilderBeimSpeichernKopieren() {
  QFETCH(bool, antwort);
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  f.SpracheAnwenden();
  QVERIFY(QDir(t.Verzeichnis.path()).mkpath(QStringLiteral("Bilder")));
  QVERIFY(QDir(t.Verzeichnis.path()).mkpath(QStringLiteral("Wald")));
  Bilddatei(t.Pfad("Bilder/Rinde.JPG"), Qt::gray);
  t.Dateiantworten << t.Pfad("Bilder/Rinde.JPG");
  f.MENU_Borke_Textur_laden->trigger();
  QStringList fragen;
  TJaNeinDlg::Testantwort = [&](const QString& frage) { return fragen << frage, antwort; };
  t.Dateiantworten << t.Pfad("Wald/eiche.dryx");
  f.saveDryx->trigger();
  QVERIFY2(t.Meldungen.isEmpty(), qPrintable(t.Meldungen.join('\n')));
  QCOMPARE(fragen, QStringList{"Copy the pictures beside the tree?\nrinde.jpg"});
  // The copy carries the name the tree stores, so the tree finds it first.
  QCOMPARE(QFile::exists(t.Pfad("Wald/rinde.jpg")), antwort);
  if (antwort) {
    QFile a(t.Pfad("Bilder/Rinde.JPG")), b(t.Pfad("Wald/rinde.jpg"));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
  }
  // Saving again beside the copy asks nothing more.
  fragen.clear();
  TJaNeinDlg::Testantwort = [&](const QString& frage) { return fragen << frage, true; };
  t.Dateiantworten << t.Pfad("Wald/eiche.dryx");
  f.saveDryx->trigger();
  QCOMPARE(fragen.size(), antwort ? 1 : 2);  // overwrite, then the copy when refused before
}

void TstPanel::wartezeigerNurWaehrendDerArbeit() {
  // The busy cursor nests, and a pause lifts every level for a dialog.
  QVERIFY(!QApplication::overrideCursor());
  {
    Wartezeiger a;
    Wartezeiger b;
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      WartezeigerPause pause;
      QVERIFY(!QApplication::overrideCursor());
    }
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  QVERIFY(!QApplication::overrideCursor());

  // A message during a file operation is shown without the busy cursor,
  // and none is left behind afterwards.
  Testprogramm t;
  if (!t.Zeigen()) QSKIP("no OpenGL context on this display");
  Hauptfenster& f = t.F();
  bool zeigerBeiMeldung = true;
  f.Meldungsanzeige = [&](const QString&) { zeigerBeiMeldung = QApplication::overrideCursor(); };
  Schreiben(t.Pfad("kaputt.jpg"), "no picture");
  t.Dateiantworten << t.Pfad("kaputt.jpg");
  f.MENU_Blatt_Textur_laden->trigger();
  QVERIFY(!zeigerBeiMeldung);
  QVERIFY(!QApplication::overrideCursor());
  t.Dateiantworten << t.Pfad("baum.dryx");
  f.saveDryx->trigger();
  t.Dateiantworten << t.Pfad("baum.dryx");
  f.MENU_Dryx_laden->trigger();
  t.Dateiantworten << t.Pfad("baum.wrl");
  f.saveVRML2->trigger();
  QVERIFY(!QApplication::overrideCursor());
}

RAMIVO_QTEST_MAIN(TstPanel)
#include "tst_panel.moc"
