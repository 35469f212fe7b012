#pragma once

// *export forest…* in the save menu: a stand of trees drawn from the
// window's tree and, optionally, other trees (presets or tree files),
// written as one glTF file as the command line's `forest` writes it, with
// a progress dialog that can stop it. The window's tree is left as it is.

#include <QString>
#include <functional>
#include <optional>

class Hauptfenster;

// What the dialog asks for; lengths in metres.
struct Waldwahl {
  int Gewicht = 1;  // of the window's tree
  QString Weitere;  // more trees: preset names or tree files, NAME[:weight], separated by blanks
  int Anzahl = 100;
  double Breite = 40.0;
  double Tiefe = 40.0;
  double Abstand = 3.0;
  QString Saat;
  int Varianten = 3;  // 0: the trees as they are
  QString Zittern;    // "Name=percent" items separated by blanks, as *variants…* takes them
  int Skala = 10;     // percent
  bool Instanzen = false;
  bool Boden = true;
  // Every tree as its chain of levels of detail with its billboard, at the
  // level shares the view is set to.
  bool Stufen = false;
  QString Datei;  // .glb or .gltf
};

// Seam: the dialog, answered by a test without a modal loop. The chosen
// values, or nothing when cancelled.
extern std::function<std::optional<Waldwahl>(Hauptfenster&, const Waldwahl& vorschlag)> Waldfrage;

// Puts the entry into the save menu.
void WaldexportAnlegen(Hauptfenster& fenster);
void WaldexportUebersetzen(Hauptfenster& fenster);

// Asks, then writes the stand; errors are shown as the window shows them,
// success in the status bar.
void WaldExportierenFragen(Hauptfenster& fenster);
