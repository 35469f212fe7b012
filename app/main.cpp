// Program entry: GL surface format, the three windows, the message loop.

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include "Programm.h"

int main(int argc, char* argv[]) {
  OberflaechenformatSetzen();
  QApplication app(argc, argv);

  if (!OpenGLVerfuegbar()) {
    QMessageBox::critical(nullptr, QStringLiteral("Error"),
                          QStringLiteral("No OpenGL context could be created on this display. "
                                         "The editor needs OpenGL with the fixed-function "
                                         "pipeline (compatibility profile)."));
    return 1;
  }

  Programm programm(QCoreApplication::applicationDirPath() + "/");
  // Without a window manager "maximised" means nothing; start at the
  // screen's size either way.
  programm.Form1->resize(QGuiApplication::primaryScreen()->availableSize());
  programm.Form1->showMaximized();
  programm.Form1->activateWindow();
  return app.exec();
}
