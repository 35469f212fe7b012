// Drives the installed editor from inside its own process, the way a user
// would, without any hook in the program: Qt loads this "generic" plugin
// into any Qt program started with QT_PLUGIN_PATH pointing at the plugin
// folder and QT_QPA_GENERIC_PLUGINS=ramivosteuerung. Once the main window
// has drawn, it clicks through the real controls and dialogs with QTest.
//
// RAMIVO_STEUERUNG says what to do:
//   schreiben  choose a background colour (settings file), translate two
//              texts in the language editor and store them (language file),
//              then close the window
//   pruefen    check that the stored colour and texts came back at start,
//              then close the window
// A failed step prints "steuerung: ..." and ends the program with status 3.

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QMessageBox>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The colour chosen and checked: 8-bit channels that survive the file's
// division by 256 and the 8-bit framebuffer without rounding.
const QColor Hintergrund(64, 128, 192);

void Scheitern(const QString& warum) {
  std::fprintf(stderr, "steuerung: %s\n", qPrintable(warum));
  std::fflush(stderr);
  // A modal dialog may still be open; leave at once instead of unwinding.
  std::_Exit(3);
}

QMainWindow* Hauptfenster() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) return m;
  return nullptr;
}

// Waits (with the event loop running) until `bedingung` holds.
bool Warten(const std::function<bool()>& bedingung, int ms = 60000) {
  return QTest::qWaitFor(bedingung, ms);
}

QPushButton* Knopf(QWidget* in, const std::function<bool(QPushButton*)>& passt) {
  for (QPushButton* k : in->findChildren<QPushButton*>())
    if (k->isVisible() && passt(k)) return k;
  return nullptr;
}

// Runs `schritt` on the next modal dialog as soon as it is shown. The click
// that opens the dialog blocks in the dialog's own event loop, so this has
// to be arranged before the click.
void BeimNaechstenDialog(std::function<void(QWidget*)> schritt, QWidget* vorher = nullptr) {
  QTimer::singleShot(50, [schritt = std::move(schritt), vorher] {
    QWidget* dialog = nullptr;
    if (!Warten([&] {
          dialog = QApplication::activeModalWidget();
          return dialog && dialog != vorher && dialog->isVisible();
        }, 20000))
      Scheitern(QStringLiteral("no dialog appeared"));
    schritt(dialog);
  });
}

void FarbeWaehlen(QMainWindow* fenster) {
  QPushButton* hg = Knopf(fenster, [](QPushButton* k) {
    return k->objectName() == QLatin1String("ButtonHgFarbe") ||
           k->toolTip().startsWith(QLatin1String("background-color"));
  });
  if (!hg) Scheitern(QStringLiteral("no background colour button"));
  bool gewaehlt = false;
  BeimNaechstenDialog([&](QWidget* dialog) {
    auto* farbdialog = qobject_cast<QColorDialog*>(dialog);
    if (!farbdialog) Scheitern(QStringLiteral("the background button opened no colour dialog"));
    farbdialog->setCurrentColor(Hintergrund);
    auto* knoepfe = farbdialog->findChild<QDialogButtonBox*>();
    QPushButton* ok = knoepfe ? knoepfe->button(QDialogButtonBox::Ok) : nullptr;
    if (!ok) Scheitern(QStringLiteral("colour dialog without OK"));
    gewaehlt = true;
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  QTest::mouseClick(hg, Qt::LeftButton);
  if (!gewaehlt) Scheitern(QStringLiteral("colour dialog not answered"));
}

// F2, two texts changed in the grid, OK, and yes to the question whether to
// store them.
void SpracheSpeichern(QMainWindow* fenster) {
  bool gespeichert = false;
  BeimNaechstenDialog([&](QWidget* editor) {
    auto* tabelle = editor->findChild<QTableWidget*>();
    if (!tabelle) Scheitern(QStringLiteral("F2 opened no language editor"));
    int geaendert = 0;
    for (int zeile = 0; zeile < tabelle->rowCount(); ++zeile) {
      const QString key = tabelle->item(zeile, 0) ? tabelle->item(zeile, 0)->text() : QString();
      if (key == QLatin1String("tree") || key == QLatin1String("editor")) {
        tabelle->setItem(zeile, 1, new QTableWidgetItem(key == QLatin1String("tree") ? "Baum" : "-Editor"));
        ++geaendert;
      }
    }
    if (geaendert != 2) Scheitern(QStringLiteral("language editor lacks the rows tree and editor"));
    QPushButton* ok = Knopf(editor, [](QPushButton* k) { return k->text() == QLatin1String("OK"); });
    if (!ok) Scheitern(QStringLiteral("language editor without OK"));
    BeimNaechstenDialog(
        [&](QWidget* frage) {
          QPushButton* ja = Knopf(frage, [](QPushButton* k) { return k->text() == QLatin1String("yes"); });
          if (!ja) Scheitern(QStringLiteral("save question without yes"));
          gespeichert = true;
          QTest::mouseClick(ja, Qt::LeftButton);
        },
        editor);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  QTest::keyClick(fenster->focusWidget() ? fenster->focusWidget() : fenster, Qt::Key_F2);
  if (!gespeichert) Scheitern(QStringLiteral("language not stored"));
}

void Pruefen(QMainWindow* fenster) {
  auto* seiten = fenster->findChild<QTabWidget*>();
  if (!seiten || seiten->tabText(0) != QLatin1String("Baum-Editor"))
    Scheitern(QStringLiteral("stored language not used: first page is '%1'")
                  .arg(seiten ? seiten->tabText(0) : QString()));
  auto* ansicht = fenster->findChild<QOpenGLWidget*>();
  if (!ansicht) Scheitern(QStringLiteral("no GL view"));
  const QColor ecke = ansicht->grabFramebuffer().pixelColor(1, 1);
  if (std::abs(ecke.red() - Hintergrund.red()) > 2 || std::abs(ecke.green() - Hintergrund.green()) > 2 ||
      std::abs(ecke.blue() - Hintergrund.blue()) > 2)
    Scheitern(QStringLiteral("stored background not used: corner is %1").arg(ecke.name()));
}

void Ablauf() {
  const QByteArray auftrag = qgetenv("RAMIVO_STEUERUNG");
  QMainWindow* fenster = nullptr;
  if (!Warten([&] { return (fenster = Hauptfenster()) != nullptr; }))
    Scheitern(QStringLiteral("the main window did not appear"));
  // A message at start, such as a default picture not found in the data
  // folder, is a failure of the installation.
  auto meldung = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
  QOpenGLWidget* ansicht = nullptr;
  if (!Warten([&] {
        ansicht = fenster->findChild<QOpenGLWidget*>();
        return meldung() ||
               (ansicht && ansicht->isValid() && QTest::qWaitForWindowExposed(fenster, 100));
      }))
    Scheitern(QStringLiteral("the view was never drawn"));
  QTest::qWait(300);  // the first paint grows and draws the tree
  if (QMessageBox* m = meldung()) Scheitern(QStringLiteral("message at start: ") + m->text());
  if (auftrag == "schreiben") {
    FarbeWaehlen(fenster);
    SpracheSpeichern(fenster);
  } else if (auftrag == "pruefen") {
    Pruefen(fenster);
  } else {
    Scheitern(QStringLiteral("RAMIVO_STEUERUNG is neither schreiben nor pruefen"));
  }
  std::fprintf(stderr, "steuerung: %s done\n", auftrag.constData());
  fenster->close();
}

class Steuerung : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "steuerung.json")
public:
  QObject* create(const QString&, const QString&) override {
    // Called while the application object is being built; the steps run
    // once its event loop does.
    auto* o = new QObject;
    QTimer::singleShot(0, o, &Ablauf);
    return o;
  }
};

}  // namespace

#include "Steuerung.moc"
