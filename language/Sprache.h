#pragma once

// The language table: English keys and their texts. Texts are UTF-8 inside
// the program; the language file is Windows-1252 and converted when read
// and written.

#include <string>
#include <vector>

#include "base/Ergebnis.h"

// The keys, in table order (two of them occur twice).
const std::vector<std::string>& LanKeys();

// The English text of a key: the key itself, except for the few keys whose
// own wording is poor English ("leafs"); those stay the keys, so that
// language files written against them keep loading.
std::string Englisch(const std::string& key);

struct Sprachzeile {
  std::string Key;
  std::string Text;
};

// The language table the language editor holds: one row per distinct key.
class Sprachtabelle {
public:
  // One row per distinct key, every text its English text.
  Sprachtabelle();

  const std::vector<Sprachzeile>& Zeilen() const { return m_zeilen; }
  // Text of the first row whose key matches without regard to letter case;
  // empty when none does.
  std::string Text(const std::string& key) const;
  void TextSetzen(int zeile, const std::string& text);
  // Every text back to its English text ("reset to english").
  void Zuruecksetzen();

  // Takes the texts from the contents of a language file. Every key gets
  // the text of its first matching line; a key without a line gets the
  // empty text, except keys added after the first 63, which keep their
  // English text so that an older file still gives every caption.
  void AusDateiinhalt(const std::string& windows1252);
  // The contents of a language file: key=text lines, CR LF, Windows-1252.
  // A line break inside a text is written as a blank, so that it cannot
  // split its line.
  std::string Dateiinhalt() const;

private:
  std::vector<Sprachzeile> m_zeilen;
};

// The program's table. Exists from the start, so LanText answers before any
// window does.
Sprachtabelle& Sprachen();

// The text for a key from the program's table.
std::string LanText(const std::string& key);

// Reads "Language.lan" into the program's table; false when it does not open.
bool SpracheLaden(const std::string& pfad);
// Writes the table through a temporary file beside `pfad` that replaces it;
// on failure (Datei) the old file stays and the error says why, naming the
// file.
Status SpracheSpeichern(const std::string& pfad);

// Windows-1252 <-> UTF-8 at the file boundary. Every byte has a code point
// (the five unassigned ones map to the C1 controls of the same value); a
// character that Windows-1252 cannot hold, or malformed UTF-8, becomes '?'.
std::string Windows1252ZuUtf8(const std::string& text);
std::string Utf8ZuWindows1252(const std::string& text);
