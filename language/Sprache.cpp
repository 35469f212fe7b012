#include "language/Sprache.h"

#include <algorithm>

#include "base/DateiLesen.h"
#include "base/SicheresSchreiben.h"

namespace {

// Sixty-one short lines; far more is no language file of this program.
constexpr std::uint64_t MaxSprachdatei = 4 * 1024 * 1024;

// The degree sign is stored as UTF-8 like every other text in the program.
const std::vector<std::string> kKeys = {
    "file", "open", "save", "tree", "leaf", "leafs", "twigs", "texture", "editor", "editor",
    "recursions", "max recu sideTwig", "twigs per node", "middleTwig", "caps",
    "twig angle(\xC2\xB0)", "twig rotation(\xC2\xB0)", "ratio next twig(%)",
    "ratio side/main twig (%)", "length trunk (cm)", "radius (cm)", "min radius (mm)", "sides",
    "segments", "bend", "random  strength", "new", "gravitation", "color",
    "length and width (cm)", "number per twig", "steps", "show", "alpha", "bg", "points",
    "triangles", "number of", "topology", "fan", "middle-point", "grid", "trimm", "angle",
    "point-depth", "newer dryx-file. Please use the newest program-version.", "overwrite",
    "not found", "This is not a VRML2-file.", "delete", "background-color", "bark", "load",
    "object", "quit", "shaded", "wireframe", "language-editor", "delete leaf-texture",
    "delete bark-texture", "background-color", "yes", "no",
    // Added later; a language file written before them lacks these keys.
    "Texture pictures not found:", "Looked in:", "Copy the pictures beside the tree?",
    "A different picture of this name lies beside the tree file and was not replaced:",
    "Saved:", "Loaded:", "Values from %1 to %2.", "english", "other", "reset to english", "OK",
    "Levels of branching; the trunk is level 0.",
    "Most side-branch steps on any path from the trunk.", "Branches growing out of every branch.",
    "Tilt of a side branch against its parent, in degrees.",
    "Turn added at every level, in degrees.",
    "Length of a branch relative to its parent, in percent.",
    "Further length and radius ratio of a side branch, in percent.", "Length of the trunk, in cm.",
    "Radius at the foot of the trunk, in cm.", "Thinnest branch still drawn, in mm.",
    "Sides of the trunk's cross-section.", "Segments along every branch.",
    "Strength of the random variation, in percent.",
    "Droop of the branches, in percent; negative values lift them.",
    "Droop of the leaves, in percent; negative values lift them.",
    "Bend about the x axis, in degrees per level.", "Bend about the z axis, in degrees per level.",
    "Length of a leaf, in cm.", "Width of a leaf, in cm.",
    "Leaves on every branch that carries leaves.",
    "How many of the outermost levels carry leaves.", "Tilt of every leaf, in degrees.",
    "Triangles of a newly generated leaf.", "The tree's growth parameters.",
    "The one leaf every leaf of the tree copies: drag its points with the mouse.",
    "The first branch of every branch continues its parent.", "Close every branch tip with a cap.",
    "Grow leaves on the tree.", "Colour of the wood where no bark texture is shown.",
    "Colour of the leaves where no leaf texture is shown.",
    "Draw new random numbers: the same parameters grow another variation.",
    "New leaf: a fan of triangles around its first point.",
    "New leaf: triangles around a middle point.", "New leaf: a grid of points.",
    "Remove every triangle that covers no visible part of the leaf picture.",
    "Draw the tree shaded.", "Draw the tree as a wire frame.",
    "Show the bark and leaf pictures on the tree.", "Cut away the dark parts of the leaf picture.",
    "plane of the leaf", "detect", "glTF (.glb)", "OBJ",
    "edit", "undo", "redo", "new tree", "recent files", "untitled",
    "The tree has unsaved changes. Save them?", "discard", "cancel", "new random table",
    "move leaf point", "Use the picture as bark or as leaf texture?",
    // The presets menu and the names of the presets.
    "presets", "broad-leaved tree", "birch", "weeping willow", "fir", "umbrella pine", "cypress",
    "poplar", "maple in autumn", "cherry in blossom", "sapling", "winter tree", "shrub",
    "wind-bent tree", "palm",
    // Seeds and variants.
    "seed", "variants", "number", "changes", "folder",
    "Empty: \"new\" draws the next random table. A whole number: \"new\" draws the table of that seed, "
    "the same every time.",
    "Parameters to change by up to a percentage of their value, as Name=percent (1 to 100), "
    "separated by blanks.",
    // Editing messages in the panel's words.
    "This tree would be too large: %1.", "%1 branches (at most %2)",
    "%1 triangles (at most %2)", "%1 points (at most %2)",
    "%1 bytes as a VRML2 file (at most %2)", "Set \xE2\x80\x9C%1\xE2\x80\x9D to %2 or less.",
    "Use a leaf with fewer points or triangles.",
    "The leaf's coordinates are too large: the tree's points would not be finite numbers. "
    "Use another leaf.",
    "A file name cannot contain * or ?:",
    // The view and help menus.
    "view", "save view as picture...", "reset view", "help", "keyboard shortcuts", "manual",
    "about Ramivo", "An editor for procedurally grown 3D trees.",
    "The manual is the README of the program, in its documentation folder.",
    "The picture could not be written:", "fit tree in view",
    // Stands of trees.
    "export forest", "weight of this tree", "more trees", "area (width, depth)", "spacing", "scale jitter",
    "ground", "instancing (a second scene)",
    "More trees: preset names or tree files, each as NAME or NAME:weight, separated by blanks.",
    "Variants of every tree from the seed; 0 places the trees as they are.",
    "Every tree as its chain of levels down to the billboard, at the shares the view's levels are set to; each "
    "variant's levels are stored once.",
    // The wind of the view.
    "wind", "wind strength and direction...", "strength", "direction",
    "The view cannot draw the wind:",
    // Levels of detail.
    "LOD chain", "billboard", "Level of detail the view shows",
    // The shares of the levels of detail.
    "levels of detail", "levels of detail...", "defaults",
    "Set the share of LOD0's triangles each level aims at",
    "The share of LOD0's triangles each level aims at, in percent; no level above the one before.",
    "LOD%1: \xE2\x80\x9C%2\xE2\x80\x9D is not a number.",
    "LOD%1: a share must be above 0 and at most 100 percent of LOD0's triangles.",
    "LOD%1: a share must be at most that of LOD%2 (%3 percent): no level has more triangles than the one "
    "before.",
    "Nothing was changed.",
    // The wind data in exports.
    "export wind data"};


// Keys up to here were there from the first language file on; a file
// lacking one of them means an empty text. Keys after them were added later:
// a file that lacks them was written before they existed, and they keep
// their English text.
constexpr size_t AnzahlErsteKeys = 63;

char KleinAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool GleichOhneGross(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (KleinAscii(a[i]) != KleinAscii(b[i])) return false;
  return true;
}

// Code points of the bytes 0x80..0x9F. The five bytes Windows-1252 leaves
// unassigned map to the C1 controls of the same value, so every byte
// survives a trip through UTF-8 and back.
const char32_t kC1[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ZeichenAus1252(unsigned char c) {
  return (c >= 0x80 && c < 0xA0) ? kC1[c - 0x80] : char32_t(c);
}

void Utf8Anhaengen(std::string& aus, char32_t cp) {
  if (cp < 0x80) {
    aus += char(cp);
  } else if (cp < 0x800) {
    aus += char(0xC0 | (cp >> 6));
    aus += char(0x80 | (cp & 0x3F));
  } else {
    aus += char(0xE0 | (cp >> 12));
    aus += char(0x80 | ((cp >> 6) & 0x3F));
    aus += char(0x80 | (cp & 0x3F));
  }
}

// The byte for a code point, or '?' for one that Windows-1252 cannot hold.
char ZeichenNach1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return char(cp);
  for (int i = 0; i < 32; ++i)
    if (kC1[i] == cp) return char(0x80 + i);
  return '?';
}

// Decodes one UTF-8 sequence at `i`; a malformed one yields U+FFFD and
// consumes one byte, so the conversion never stops or reads past the end.
char32_t Utf8Lesen(const std::string& s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int laenge = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    laenge = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    laenge = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    laenge = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (s.size() - i < size_t(laenge)) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < laenge; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += size_t(laenge);
  return cp;
}

}  // namespace

const std::vector<std::string>& LanKeys() { return kKeys; }

std::string Englisch(const std::string& key) {
  // The keys are what language files are written against, so they stay as
  // they are; the English shown for these is worded properly.
  static const std::pair<const char*, const char*> Wortlaut[] = {
      {"leafs", "leaves"},
      {"trimm", "trim"},
      {"max recu sideTwig", "max side-twig levels"},
      {"random  strength", "random strength"},
      {"middleTwig", "middle twig"},
  };
  for (const auto& [falsch, richtig] : Wortlaut)
    if (key == falsch) return richtig;
  return key;
}

Sprachtabelle::Sprachtabelle() {
  for (const std::string& key : kKeys) {
    bool vorhanden = false;
    for (const Sprachzeile& z : m_zeilen) vorhanden = vorhanden || GleichOhneGross(z.Key, key);
    if (!vorhanden) m_zeilen.push_back({key, Englisch(key)});
  }
}

std::string Sprachtabelle::Text(const std::string& key) const {
  for (const Sprachzeile& z : m_zeilen)
    if (GleichOhneGross(z.Key, key)) return z.Text;
  return {};
}

void Sprachtabelle::TextSetzen(int zeile, const std::string& text) {
  if (zeile >= 0 && size_t(zeile) < m_zeilen.size()) m_zeilen[size_t(zeile)].Text = text;
}

void Sprachtabelle::Zuruecksetzen() {
  for (Sprachzeile& z : m_zeilen) z.Text = Englisch(z.Key);
}

void Sprachtabelle::AusDateiinhalt(const std::string& windows1252) {
  // Only lines with "=" take part: key before the first "=", text after it.
  struct Eintrag {
    std::string Key;
    std::string Text;
  };
  std::vector<Eintrag> eintraege;
  size_t anfang = 0;
  const size_t n = windows1252.size();
  while (anfang < n) {
    size_t ende = windows1252.find_first_of("\r\n", anfang);
    if (ende == std::string::npos) ende = n;
    const std::string zeile = windows1252.substr(anfang, ende - anfang);
    const size_t gleich = zeile.find('=');
    if (gleich != std::string::npos)
      eintraege.push_back({Windows1252ZuUtf8(zeile.substr(0, gleich)),
                           Windows1252ZuUtf8(zeile.substr(gleich + 1))});
    // CR LF, CR and LF each end one line.
    anfang = ende;
    if (anfang < n) {
      const bool crlf = windows1252[anfang] == '\r' && anfang + 1 < n && windows1252[anfang + 1] == '\n';
      anfang += crlf ? 2 : 1;
    }
  }

  for (Sprachzeile& z : m_zeilen) {
    const size_t erste = size_t(std::find(kKeys.begin(), kKeys.end(), z.Key) - kKeys.begin());
    if (erste < AnzahlErsteKeys)
      z.Text.clear();
    else
      z.Text = Englisch(z.Key);
    for (const Eintrag& e : eintraege) {
      if (GleichOhneGross(e.Key, z.Key)) {
        z.Text = e.Text;
        break;
      }
    }
  }
}

std::string Sprachtabelle::Dateiinhalt() const {
  std::string aus;
  for (const Sprachzeile& z : m_zeilen) {
    std::string text = z.Text;
    // A line break inside a text would split its line and could hand the
    // rest to another key when the file is read again.
    for (char& c : text)
      if (c == '\r' || c == '\n') c = ' ';
    aus += Utf8ZuWindows1252(z.Key);
    aus += '=';
    aus += Utf8ZuWindows1252(text);
    aus += "\r\n";
  }
  return aus;
}

Sprachtabelle& Sprachen() {
  static Sprachtabelle tabelle;
  return tabelle;
}

std::string LanText(const std::string& key) { return Sprachen().Text(key); }

bool SpracheLaden(const std::string& pfad) {
  // Only a regular file: a folder would read as empty and empty every text,
  // a FIFO would hang the start.
  std::string inhalt;
  if (DateiLesen(pfad, MaxSprachdatei, inhalt) != Leseausgang::Gelesen) return false;
  Sprachen().AusDateiinhalt(inhalt);
  return true;
}

Status SpracheSpeichern(const std::string& pfad) {
  // A failed write never leaves a half-written language file behind.
  return SicherSchreiben(pfad, Sprachen().Dateiinhalt());
}

std::string Windows1252ZuUtf8(const std::string& text) {
  std::string aus;
  aus.reserve(text.size());
  for (char c : text) Utf8Anhaengen(aus, ZeichenAus1252(static_cast<unsigned char>(c)));
  return aus;
}

std::string Utf8ZuWindows1252(const std::string& text) {
  std::string aus;
  aus.reserve(text.size());
  for (size_t i = 0; i < text.size();) aus += ZeichenNach1252(Utf8Lesen(text, i));
  return aus;
}
