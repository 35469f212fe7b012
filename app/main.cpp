// Program entry: GL surface format, the three windows, the message loop.

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <exception>

#include "Programm.h"
#include "base/Programmorte.h"
#include "base/Speicherhaltung.h"

namespace {

// An exception thrown by an event handler is shown and the message loop goes
// on, instead of ending the program with the user's work.
class Anwendung : public QApplication {
public:
  using QApplication::QApplication;

  bool notify(QObject* empfaenger, QEvent* ereignis) override {
    try {
      return QApplication::notify(empfaenger, ereignis);
    } catch (const std::exception& e) {
      Zeigen(QString::fromLocal8Bit(e.what()));
    } catch (...) {
      Zeigen(QString());
    }
    return false;
  }

private:
  static void Zeigen(const QString& text) {
    QMessageBox::critical(nullptr, QStringLiteral("Error"), text);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  // Answered without a window, and without needing a display.
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "--help" || arg == "-h") {
      std::fputs("usage: ramivo [TREE.dryx]\n"
                 "Opens the tree editor, with TREE.dryx when one is given.\n"
                 "  -h, --help   show this text and exit\n"
                 "  --version    show the version and exit\n"
                 "Trees are grown, exported and rendered without a window by ramivo-cli.\n",
                 stdout);
      return 0;
    }
    if (arg == "--version") {
      std::fputs("ramivo 1.0120\n", stdout);
      return 0;
    }
  }
  FreienSpeicherBehalten();
  OberflaechenformatSetzen();
  Anwendung app(argc, argv);

  if (!OpenGLVerfuegbar()) {
    QMessageBox::critical(nullptr, QStringLiteral("Error"),
                          QStringLiteral("No OpenGL context could be created on this display. "
                                         "The editor needs OpenGL with the fixed-function "
                                         "pipeline (compatibility profile)."));
    return 1;
  }

  // Pictures beside the program in the build folder, in share/ramivo when
  // installed; the user's settings and language in the config folder.
  Programm programm(QFile::decodeName(Datenverzeichnis(Programmverzeichnis()).c_str()),
                    Konfigurationsverzeichnis());
  // `ramivo TREE.dryx` opens that tree once the start-up tree stands.
  const QStringList argumente = QCoreApplication::arguments();
  for (int i = 1; i < argumente.size(); ++i) {
    if (!argumente[i].startsWith('-')) {
      programm.Fenster->BeimStartOeffnen(argumente[i]);
      break;
    }
  }
  // The texts are applied again whenever the window is activated; applying
  // them once now means the first frame already speaks the user's language,
  // even when a start-up message takes the focus before any activation.
  programm.Fenster->SpracheAnwenden();
  // Without a window manager "maximised" means nothing; start at the
  // screen's size either way.
  programm.Fenster->resize(QGuiApplication::primaryScreen()->availableSize());
  programm.Fenster->showMaximized();
  programm.Fenster->activateWindow();
  return app.exec();
}
