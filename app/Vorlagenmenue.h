#pragma once

// The presets menu: one entry per preset with its thumbnail and its name
// from the language table; choosing one loads its tree file.

#include <QString>

class QMenu;
class Hauptfenster;

// Adds the menu to the window's menu bar. The presets are looked up
// relative to the executable; without their folder the menu has one
// disabled entry.
QMenu* VorlagenmenueAnlegen(Hauptfenster& fenster);

// Puts the language table's texts into the menu's title and entries.
void VorlagenmenueUebersetzen(Hauptfenster& fenster);

// Loads a preset's tree file the way the tree-file menu does, so textures
// are found beside it and the view starts afresh.
void VorlageOeffnen(Hauptfenster& fenster, const QString& pfad);
