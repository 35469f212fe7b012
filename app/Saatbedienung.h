#pragma once

// Seeds in the editor: a seed field beside "new", so that a random table
// liked once can be drawn again, and *variants…* in the save menu, which
// writes N tree files of the tree as the command line's `variants` does.

#include <QString>
#include <functional>
#include <optional>

class Hauptfenster;

// What the variants dialog asks for.
struct Variantenwahl {
  int Anzahl = 10;
  QString Saat;     // decimal, 0 to 2^64 - 1
  QString Zittern;  // "Name=percent" items separated by blanks
  QString Ordner;
};

// Seam: the variants dialog, answered by a test without a modal loop. The
// chosen values, or nothing when cancelled.
extern std::function<std::optional<Variantenwahl>(Hauptfenster&, const Variantenwahl& vorschlag)> Variantenfrage;

// Puts the seed field beside "new" and the entry into the save menu.
void SaatbedienungAnlegen(Hauptfenster& fenster);

// Puts the language table's texts into the field and the menu entry.
void SaatbedienungUebersetzen(Hauptfenster& fenster);

// The table "new" draws: with the seed field empty the program's own next
// table, as ever; with a seed S the table of variant 0 of S. False, with a
// message and nothing changed, when the field holds no seed.
bool NeueZufallstabelle(Hauptfenster& fenster);

// Asks for count, seed, changes and folder and writes the variants of the
// tree the window holds.
void VariantenSchreibenFragen(Hauptfenster& fenster);
