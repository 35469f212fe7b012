#pragma once

// The program's three windows, created in start-up order and wired
// together: the main window, the yes/no dialog and the language editor.

#include <QString>
#include <memory>

#include "Hauptfenster.h"
#include "JaNeinDlg.h"
#include "LanDlg.h"

struct Programm {
  // `datenverzeichnis`: the default textures and a shipped Ramivo.ini and
  // Language.lan, never written to. `konfigurationsverzeichnis`: the user's
  // Ramivo.ini and Language.lan, read before the shipped ones and the only
  // place they are written (created when first needed). Both end with a
  // separator.
  Programm(const QString& datenverzeichnis, const QString& konfigurationsverzeichnis);
  // One folder for both.
  explicit Programm(const QString& programmverzeichnis)
      : Programm(programmverzeichnis, programmverzeichnis) {}
  ~Programm();

  std::unique_ptr<Hauptfenster> Fenster;
  std::unique_ptr<TJaNeinDlg> JaNeinDlg;
  std::unique_ptr<TLanDlg> LanDlg;
};

// The user's folder for Ramivo.ini and Language.lan: ramivo/ in the XDG
// config folder ($XDG_CONFIG_HOME, else ~/.config), where the recent-files
// settings lie too. Ends with a separator.
QString Konfigurationsverzeichnis();

// Default surface format of every GL context: compatibility profile (the
// view draws with the fixed-function pipeline), RGBA 8888, depth, double
// buffered. Call before the application object exists.
void OberflaechenformatSetzen();

// Whether this display can give the view the context it needs; checked once
// before the windows exist.
bool OpenGLVerfuegbar();
