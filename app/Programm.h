#pragma once

// The program's three windows, created in start-up order and wired
// together: the main window, the yes/no dialog and the language editor.

#include <QString>
#include <memory>

#include "Hauptfenster.h"
#include "JaNeinDlg.h"
#include "LanDlg.h"

struct Programm {
  // `programmverzeichnis`: folder of Ramivo.ini, Language.lan and the
  // default textures, ending with a separator.
  explicit Programm(const QString& programmverzeichnis);
  ~Programm();

  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TJaNeinDlg> JaNeinDlg;
  std::unique_ptr<TLanDlg> LanDlg;
};

// Default surface format of every GL context: compatibility profile (the
// view draws with the fixed-function pipeline), RGBA 8888, depth, double
// buffered. Call before the application object exists.
void OberflaechenformatSetzen();

// Whether this display can give the view the context it needs; checked once
// before the windows exist.
bool OpenGLVerfuegbar();
