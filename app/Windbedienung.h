#pragma once

// The wind of the view: a switch in the view menu and a small window with
// strength and direction, kept in the user's settings (never in the tree
// file), and the clock that redraws the view while the wind is on. With the
// wind off no timer runs and the view draws as it always did. Beside them
// the choice whether the editor's exports carry the wind data.

#include <QObject>
#include <functional>

#include "files/Exportaussehen.h"
#include "geometry/Windbewegung.h"
#include "render/Windschatten.h"

class QAction;
class QCheckBox;
class QDial;
class QDialog;
class QDoubleSpinBox;
class QMenu;
class QSpinBox;
class QTimer;
class Hauptfenster;

class Windbedienung : public QObject {
  Q_OBJECT
public:
  // Adds the entries to `menue` and takes the settings the user had.
  Windbedienung(Hauptfenster& fenster, QMenu& menue);

  // The wind of the frame drawn now.
  Windbild Bild() const;
  bool An() const { return m_an; }
  Windeinstellung Einstellung() const { return m_einstellung; }
  void AnSetzen(bool an);
  // Clamped to 0 .. WindStaerkeMax; any number of degrees, kept in [0, 360).
  void StaerkeSetzen(float staerke);
  void RichtungSetzen(float richtung);
  // Shows the window of the controls.
  void FensterZeigen();
  void TexteSetzen();

  QAction* Schalter = nullptr;    // view menu: wind on or off
  QAction* Einstellen = nullptr;  // view menu: the window of the controls
  // View menu: the editor's glTF, FBX and chain exports carry the wind data
  // (the default layout); kept in the user's settings.
  QAction* Exportschalter = nullptr;
  QDialog* Fenster = nullptr;     // made on first use
  QCheckBox* FensterSchalter = nullptr;
  QDoubleSpinBox* StaerkeFeld = nullptr;
  QDial* RichtungsRad = nullptr;
  QSpinBox* RichtungsFeld = nullptr;
  // Redraws the view about 30 times a second while the wind is on.
  QTimer* Takt = nullptr;
  // Seconds since some start; a test sets its own.
  std::function<double()> Uhr;

private:
  void FensterAnlegen();
  void Abgleichen();
  void Merken() const;
  void Zeichnen();

  Hauptfenster& m_fenster;
  bool m_an = false;
  Windeinstellung m_einstellung;
  bool m_abgleichen = false;  // the controls are being set from the values
  bool m_gemeldet = false;    // the view said it cannot draw the wind
};

// The wind data the editor's exports write, as the user chose it
// (Windbedienung::Exportschalter): the default layout, or none.
Exportoptionen WindExportoptionen();
