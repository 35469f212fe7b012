#include "Vrml97Leser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Deeper nesting than this is no leaf; the limit keeps the recursion off the
// end of the stack.
constexpr int MaxTiefe = 200;

struct Syntaxfehler {
  std::string Text;
};

// The file ends inside a node or list after the face set was read whole.
struct Abgeschnitten {};

enum class Art { Ende, Wort, Text, EckigAuf, EckigZu, GeschweiftAuf, GeschweiftZu };

struct Lexem {
  Art art = Art::Ende;
  std::string_view text;
  int zeile = 1;
};

// Where a DEF's node begins, to read it again for a USE.
struct Stelle {
  std::size_t pos = 0;
  int zeile = 1;
};

bool Leer(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '\f' || c == '\v';
}

bool Trenner(char c) {
  return Leer(c) || c == '#' || c == '"' || c == '[' || c == ']' || c == '{' || c == '}';
}

std::string Zeilentext(int zeile) { return "line " + std::to_string(zeile) + ": "; }

class Zerleger {
public:
  Zerleger(const std::string& daten, Stelle start) : m_d(daten), m_pos(start.pos), m_zeile(start.zeile) {
    m_vorschau = Lesen();
  }
  const Lexem& Sehen() const { return m_vorschau; }
  Lexem Nehmen() {
    const Lexem l = m_vorschau;
    m_vorschau = Lesen();
    return l;
  }
  // Where the next lexeme begins.
  Stelle Hier() const { return {m_vorschauPos, m_vorschau.zeile}; }

private:
  Lexem Lesen() {
    const std::size_t n = m_d.size();
    for (;;) {
      if (m_pos >= n) {
        m_vorschauPos = n;
        return {Art::Ende, {}, m_zeile};
      }
      const char c = m_d[m_pos];
      if (c == '\n') {
        ++m_zeile;
        ++m_pos;
      } else if (Leer(c)) {
        ++m_pos;
      } else if (c == '#') {
        while (m_pos < n && m_d[m_pos] != '\n' && m_d[m_pos] != '\r') ++m_pos;
      } else {
        break;
      }
    }
    const std::size_t anfang = m_pos;
    const int zeile = m_zeile;
    m_vorschauPos = anfang;
    const auto zeichen = [&](Art art) {
      ++m_pos;
      return Lexem{art, std::string_view(m_d).substr(anfang, 1), zeile};
    };
    switch (m_d[m_pos]) {
      case '[': return zeichen(Art::EckigAuf);
      case ']': return zeichen(Art::EckigZu);
      case '{': return zeichen(Art::GeschweiftAuf);
      case '}': return zeichen(Art::GeschweiftZu);
      case '"': {
        ++m_pos;
        for (;;) {
          if (m_pos >= n) throw Syntaxfehler{Zeilentext(zeile) + "a string is not closed."};
          const char c = m_d[m_pos++];
          if (c == '\n') ++m_zeile;
          if (c == '"') break;
          if (c == '\\' && m_pos < n) {
            if (m_d[m_pos] == '\n') ++m_zeile;
            ++m_pos;
          }
        }
        return {Art::Text, std::string_view(m_d).substr(anfang, m_pos - anfang), zeile};
      }
      default:
        while (m_pos < n && !Trenner(m_d[m_pos])) ++m_pos;
        return {Art::Wort, std::string_view(m_d).substr(anfang, m_pos - anfang), zeile};
    }
  }

  const std::string& m_d;
  std::size_t m_pos;
  int m_zeile;
  std::size_t m_vorschauPos = 0;
  Lexem m_vorschau;
};

bool Ziffer(char c) { return c >= '0' && c <= '9'; }

// A number after the file format's rules, independent of the C locale (the
// window library may set one with decimal commas).
std::optional<double> Gleitzahl(std::string_view w) {
  const char* p = w.data();
  const char* const ende = p + w.size();
  if (p < ende && *p == '+') ++p;
  const char* const zahl = (p < ende && *p == '-') ? p + 1 : p;
  // from_chars would also take "inf" and "nan", which are no numbers here.
  if (zahl >= ende || !(Ziffer(*zahl) || (*zahl == '.' && zahl + 1 < ende && Ziffer(zahl[1]))))
    return std::nullopt;
  double d = 0.0;
  const auto [rest, fehler] = std::from_chars(p, ende, d);
  if (rest != ende) return std::nullopt;
  if (fehler == std::errc::result_out_of_range) {
    // Beyond the range of double: far too large, or nearly zero.
    bool kleinerExponent = false;
    for (const char* e = p; e + 1 < ende; ++e)
      if (*e == 'e' || *e == 'E') kleinerExponent = e[1] == '-';
    const double betrag = kleinerExponent ? 0.0 : std::numeric_limits<double>::infinity();
    return *p == '-' ? -betrag : betrag;
  }
  if (fehler != std::errc()) return std::nullopt;
  return d;
}

// Decimal or, as the format allows for integers, hexadecimal with "0x".
// Beyond the range of int64 the value is the nearest end of it.
std::optional<int64_t> Ganzzahl(std::string_view w) {
  const char* p = w.data();
  const char* const ende = p + w.size();
  bool negativ = false;
  if (p < ende && (*p == '+' || *p == '-')) negativ = *p++ == '-';
  int basis = 10;
  if (ende - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    basis = 16;
    p += 2;
  }
  if (p >= ende || *p == '+' || *p == '-') return std::nullopt;
  uint64_t u = 0;
  const auto [rest, fehler] = std::from_chars(p, ende, u, basis);
  if (rest != ende) return std::nullopt;
  if (fehler == std::errc::result_out_of_range) {
    u = std::numeric_limits<uint64_t>::max();
  } else if (fehler != std::errc()) {
    return std::nullopt;
  }
  const uint64_t grenze = negativ ? uint64_t(1) << 63 : uint64_t(std::numeric_limits<int64_t>::max());
  if (u > grenze) u = grenze;
  if (!negativ) return int64_t(u);
  return u == grenze ? std::numeric_limits<int64_t>::min() : -int64_t(u);
}

bool IstSkalar(const Lexem& l) {
  if (l.art == Art::Text) return true;
  if (l.art != Art::Wort) return false;
  const char c = l.text.front();
  return Ziffer(c) || c == '+' || c == '-' || c == '.' || l.text == "TRUE" || l.text == "FALSE";
}

std::string Zeigen(const Lexem& l) {
  if (l.art == Art::Ende) return "the end of the file";
  std::string text(l.text.substr(0, 40));
  if (l.text.size() > 40) text += "...";
  return "\"" + text + "\"";
}

// The fields of one Transform, as the file gives them.
struct Transformwerte {
  float Verschiebung[3] = {0, 0, 0};
  float Drehung[4] = {0, 0, 1, 0};
  float Groesse[3] = {1, 1, 1};
  float Groessendrehung[4] = {0, 0, 1, 0};
  float Mitte[3] = {0, 0, 0};
  bool MitDrehung = false, MitGroesse = false, MitGroessendrehung = false, MitMitte = false;
};

// What a node gave that the face set needs.
struct Knotenwert {
  std::string_view Typ;  // empty: NULL, or a USE that was not needed
  std::vector<float> Punkte;
};

struct Flaechensatz {
  Knotenwert Koordinaten;
  Knotenwert Texturkoordinaten;
  std::vector<int64_t> Indizes;
  std::vector<int64_t> Texturindizes;
  int Zeile = 0;
};

using Namen = std::unordered_map<std::string_view, Stelle>;

class Leser {
public:
  // `suchen`: look for the face set; off while a USE is read again.
  Leser(const std::string& daten, Stelle start, Namen& namen, bool suchen, int tiefe)
      : m_z(daten, start), m_daten(daten), m_namen(namen), m_suchen(suchen), m_tiefe(tiefe) {}

  // Top-level statements up to the end of the one that holds the face set.
  void Szene() {
    while (m_z.Sehen().art != Art::Ende && !Gefunden) {
      if (m_z.Sehen().art != Art::Wort) Fehler(m_z.Sehen(), "a node was expected");
      if (!Deklaration()) KnotenAnweisung(false);
    }
  }

  // A DEF, USE, NULL or plain node. A USE is read again only when the value
  // is `noetig`; in the scene, the node it names was searched at its DEF.
  Knotenwert KnotenAnweisung(bool noetig) {
    const Lexem l = m_z.Sehen();
    if (l.text == "DEF") {
      m_z.Nehmen();
      const Lexem name = WortNehmen("a name after DEF");
      m_namen[name.text] = m_z.Hier();
      return Knoten();
    }
    if (l.text == "USE") {
      m_z.Nehmen();
      const Lexem name = WortNehmen("a name after USE");
      if (!noetig) return {};
      const auto stelle = m_namen.find(name.text);
      if (stelle == m_namen.end()) Fehler(name, "USE of the name " + Zeigen(name) + ", which no DEF gave");
      Leser wieder(m_daten, stelle->second, m_namen, false, m_tiefe + 1);
      return wieder.Knoten();
    }
    if (l.text == "NULL") {
      m_z.Nehmen();
      return {};
    }
    return Knoten();
  }

  bool Gefunden = false;
  Flaechensatz Ziel;
  std::vector<Transformwerte> Pfad;  // the Transforms around the face set, outermost first

private:
  [[noreturn]] void Fehler(const Lexem& l, const std::string& was) {
    if (l.art == Art::Ende && Gefunden) {
      // A file cut off behind the face set still holds the whole leaf: the
      // Transforms around it count with the fields read so far.
      for (std::size_t i = 0; i < Pfad.size(); ++i) Pfad[i] = m_stapel[i];
      throw Abgeschnitten{};
    }
    throw Syntaxfehler{Zeilentext(l.zeile) + was + ", found " + Zeigen(l) + "."};
  }

  Lexem WortNehmen(const char* was) {
    const Lexem l = m_z.Sehen();
    if (l.art != Art::Wort) Fehler(l, std::string(was) + " was expected");
    return m_z.Nehmen();
  }

  void Erwarten(Art art, const char* zeichen) {
    if (m_z.Sehen().art != art) Fehler(m_z.Sehen(), std::string("\"") + zeichen + "\" was expected");
    m_z.Nehmen();
  }

  // PROTO, EXTERNPROTO and ROUTE: read past them.
  bool Deklaration() {
    const std::string_view w = m_z.Sehen().text;
    if (m_z.Sehen().art != Art::Wort) return false;
    if (w == "PROTO") {
      m_z.Nehmen();
      WortNehmen("the name of the PROTO");
      Ueberspringen(Art::EckigAuf, "[");
      Ueberspringen(Art::GeschweiftAuf, "{");
      return true;
    }
    if (w == "EXTERNPROTO") {
      m_z.Nehmen();
      WortNehmen("the name of the EXTERNPROTO");
      Ueberspringen(Art::EckigAuf, "[");
      if (m_z.Sehen().art == Art::EckigAuf)
        Ueberspringen(Art::EckigAuf, "[");
      else
        Erwarten(Art::Text, "\"");
      return true;
    }
    if (w == "ROUTE") {
      m_z.Nehmen();
      WortNehmen("the source of the ROUTE");
      if (WortNehmen("TO").text != "TO") Fehler(m_z.Sehen(), "\"TO\" was expected before it");
      WortNehmen("the target of the ROUTE");
      return true;
    }
    return false;
  }

  // A bracketed part read by its brackets only.
  void Ueberspringen(Art auf, const char* zeichen) {
    const Lexem anfang = m_z.Sehen();
    Erwarten(auf, zeichen);
    for (int tiefe = 1; tiefe > 0;) {
      const Lexem l = m_z.Nehmen();
      if (l.art == Art::Ende) Fehler(l, "the bracket of line " + std::to_string(anfang.zeile) + " is not closed");
      if (l.art == Art::EckigAuf || l.art == Art::GeschweiftAuf) ++tiefe;
      if (l.art == Art::EckigZu || l.art == Art::GeschweiftZu) --tiefe;
    }
  }

  // Keeps the recursion of nested nodes and lists bounded.
  struct Tiefe {
    explicit Tiefe(Leser& leser) : m_leser(leser) {
      if (++m_leser.m_tiefe > MaxTiefe)
        throw Syntaxfehler{Zeilentext(leser.m_z.Sehen().zeile) + "the nodes are nested more than " +
                           std::to_string(MaxTiefe) + " deep."};
    }
    ~Tiefe() { --m_leser.m_tiefe; }
    Leser& m_leser;
  };

  Knotenwert Knoten() {
    const Tiefe tiefe(*this);
    const Lexem typ = WortNehmen("a node type");
    if (IstSkalar(typ)) Fehler(typ, "a node type was expected");
    const Lexem klammer = m_z.Sehen();
    Erwarten(Art::GeschweiftAuf, "{");

    Knotenwert wert{typ.text, {}};
    const bool transform = m_suchen && typ.text == "Transform";
    const bool ziel = m_suchen && !Gefunden && typ.text == "IndexedFaceSet";
    const std::size_t ebene = m_stapel.size();
    const bool vorherGefunden = Gefunden;
    if (transform) m_stapel.emplace_back();
    Flaechensatz flaechen;
    flaechen.Zeile = typ.zeile;

    while (m_z.Sehen().art != Art::GeschweiftZu) {
      if (m_z.Sehen().art == Art::Ende)
        Fehler(m_z.Sehen(), "the node " + Zeigen(typ) + " of line " + std::to_string(klammer.zeile) +
                                " is not closed");
      if (m_z.Sehen().art != Art::Wort) Fehler(m_z.Sehen(), "a field name was expected");
      if (Deklaration()) continue;
      const std::string_view feld = m_z.Nehmen().text;
      if (feld == "eventIn" || feld == "eventOut" || feld == "field" || feld == "exposedField") {
        // A declaration in a Script: type, name, and for a field its value.
        WortNehmen("a field type");
        WortNehmen("a field name");
        if (m_z.Sehen().text == "IS") {
          m_z.Nehmen();
          WortNehmen("a name after IS");
        } else if (feld == "field" || feld == "exposedField") {
          Wert();
        }
        continue;
      }
      if (m_z.Sehen().art == Art::Wort && m_z.Sehen().text == "IS") {
        m_z.Nehmen();
        WortNehmen("a name after IS");
        continue;
      }
      if (transform) {
        Transformwerte& t = m_stapel[ebene];
        if (feld == "translation") {
          Zahlen(feld, t.Verschiebung, 3);
          continue;
        }
        if (feld == "rotation") {
          Zahlen(feld, t.Drehung, 4);
          t.MitDrehung = true;
          continue;
        }
        if (feld == "scale") {
          Zahlen(feld, t.Groesse, 3);
          t.MitGroesse = true;
          continue;
        }
        if (feld == "scaleOrientation") {
          Zahlen(feld, t.Groessendrehung, 4);
          t.MitGroessendrehung = true;
          continue;
        }
        if (feld == "center") {
          Zahlen(feld, t.Mitte, 3);
          t.MitMitte = true;
          continue;
        }
      }
      if (ziel) {
        if (feld == "coord") {
          flaechen.Koordinaten = KnotenFeld();
          continue;
        }
        if (feld == "texCoord") {
          flaechen.Texturkoordinaten = KnotenFeld();
          continue;
        }
        if (feld == "coordIndex") {
          Indexliste(feld, flaechen.Indizes);
          continue;
        }
        if (feld == "texCoordIndex") {
          Indexliste(feld, flaechen.Texturindizes);
          continue;
        }
      }
      if (feld == "point" && (typ.text == "Coordinate" || typ.text == "TextureCoordinate")) {
        Zahlenliste(feld, wert.Punkte, typ.text == "Coordinate" ? 3 : 2);
        continue;
      }
      Wert();
    }
    m_z.Nehmen();

    if (transform) {
      // Fields behind the children count as well: the face set's Transforms
      // are taken only when they are closed.
      if (!vorherGefunden && Gefunden) Pfad[ebene] = m_stapel[ebene];
      m_stapel.pop_back();
    }
    if (ziel) {
      Ziel = std::move(flaechen);
      Gefunden = true;
      Pfad = m_stapel;
    }
    return wert;
  }

  Knotenwert KnotenFeld() {
    const Lexem l = m_z.Sehen();
    if (l.art != Art::Wort || IstSkalar(l)) Fehler(l, "a node was expected");
    return KnotenAnweisung(true);
  }

  // Any field value: numbers, strings, TRUE/FALSE, nodes, or a list of them.
  void Wert() {
    const Tiefe tiefe(*this);
    const Lexem l = m_z.Sehen();
    if (l.art == Art::EckigAuf) {
      m_z.Nehmen();
      while (m_z.Sehen().art != Art::EckigZu) {
        const Lexem e = m_z.Sehen();
        if (e.art == Art::Ende) Fehler(e, "the list of line " + std::to_string(l.zeile) + " is not closed");
        if (IstSkalar(e))
          m_z.Nehmen();
        else if (e.art == Art::Wort)
          KnotenAnweisung(false);
        else
          Fehler(e, "a value or \"]\" was expected");
      }
      m_z.Nehmen();
    } else if (IstSkalar(l)) {
      while (IstSkalar(m_z.Sehen())) m_z.Nehmen();
    } else if (l.art == Art::Wort) {
      KnotenAnweisung(false);
    } else {
      Fehler(l, "a value was expected");
    }
  }

  float Zahl(std::string_view feld) {
    const Lexem l = m_z.Sehen();
    const std::optional<double> d = l.art == Art::Wort ? Gleitzahl(l.text) : std::nullopt;
    if (!d) Fehler(l, "a number of the field \"" + std::string(feld) + "\" was expected");
    m_z.Nehmen();
    // Beyond the float range this is an infinity, which the scaling refuses.
    return float(*d);
  }

  void Zahlen(std::string_view feld, float* werte, int anzahl) {
    for (int i = 0; i < anzahl; ++i) werte[i] = Zahl(feld);
  }

  // A list of groups of `gruppe` numbers, or one group without brackets.
  void Zahlenliste(std::string_view feld, std::vector<float>& werte, int gruppe) {
    werte.clear();
    if (m_z.Sehen().art != Art::EckigAuf) {
      for (int i = 0; i < gruppe; ++i) werte.push_back(Zahl(feld));
      return;
    }
    const Lexem auf = m_z.Nehmen();
    while (m_z.Sehen().art != Art::EckigZu) werte.push_back(Zahl(feld));
    m_z.Nehmen();
    if (werte.size() % std::size_t(gruppe) != 0)
      Fehler(auf, "the field \"" + std::string(feld) + "\" holds " + std::to_string(werte.size()) +
                      " numbers, which are not groups of " + std::to_string(gruppe) + " (list begins here)");
  }

  void Indexliste(std::string_view feld, std::vector<int64_t>& werte) {
    werte.clear();
    const bool liste = m_z.Sehen().art == Art::EckigAuf;
    if (liste) m_z.Nehmen();
    while (!liste || m_z.Sehen().art != Art::EckigZu) {
      const Lexem l = m_z.Sehen();
      const std::optional<int64_t> i = l.art == Art::Wort ? Ganzzahl(l.text) : std::nullopt;
      if (!i) Fehler(l, "an index of the field \"" + std::string(feld) + "\" was expected");
      if (*i < -1)
        throw Syntaxfehler{Zeilentext(l.zeile) + "the index " + std::to_string(*i) + " in \"" + std::string(feld) +
                           "\" is below -1, the only negative index (it ends a face)."};
      m_z.Nehmen();
      werte.push_back(*i);
      if (!liste) break;
    }
    if (liste) m_z.Nehmen();
  }

  Zerleger m_z;
  const std::string& m_daten;
  Namen& m_namen;
  bool m_suchen;
  int m_tiefe;
  std::vector<Transformwerte> m_stapel;
};

// One face: where its indices begin in the list and how many there are.
struct Flaeche {
  std::size_t anfang = 0;
  std::size_t ecken = 0;
};

std::vector<Flaeche> Flaechen(const std::vector<int64_t>& indizes) {
  std::vector<Flaeche> flaechen;
  std::size_t anfang = 0;
  for (std::size_t i = 0; i <= indizes.size(); ++i) {
    if (i < indizes.size() && indizes[i] != -1) continue;
    // A list that ends with -1 has no empty face behind it.
    if (i < indizes.size() || i > anfang) flaechen.push_back({anfang, i - anfang});
    anfang = i + 1;
  }
  return flaechen;
}

// Faces of fewer than three corners give no triangle.
std::vector<Rohdreieck> Faecher(const std::vector<int64_t>& indizes, const std::vector<Flaeche>& flaechen) {
  std::vector<Rohdreieck> dreiecke;
  for (const Flaeche& f : flaechen)
    for (std::size_t k = 2; k < f.ecken; ++k)
      dreiecke.push_back({indizes[f.anfang], indizes[f.anfang + k - 1], indizes[f.anfang + k]});
  return dreiecke;
}

// One Transform on a point in the leaf's axes. A Transform of the file turns
// about the file's axis; in the leaf's axes the axis is exchanged the same
// way and the turn goes the other way round. Parts that are not given are
// left out, so that a Transform of translation and rotation only takes the
// very steps the import has always taken.
void Anwenden(const Transformwerte& t, CVektor& P) {
  const CVektor mitte{t.Mitte[2], t.Mitte[1], t.Mitte[0]};
  if (t.MitMitte) P = P - mitte;
  if (t.MitGroesse) {
    const float* o = t.Groessendrehung;
    if (t.MitGroessendrehung) Punkt_drehen(P, o[2], o[1], o[0], o[3]);
    P = {float(double(P.x) * t.Groesse[2]), float(double(P.y) * t.Groesse[1]),
         float(double(P.z) * t.Groesse[0])};
    if (t.MitGroessendrehung) Punkt_drehen(P, o[2], o[1], o[0], -o[3]);
  }
  if (t.MitDrehung)
    Punkt_drehen(P, t.Drehung[2], t.Drehung[1], t.Drehung[0], -t.Drehung[3]);
  else
    Punkt_drehen(P, 0.0f, 1.0f, 0.0f, 0.0f);
  if (t.MitMitte) P = P + mitte;
  P = P + CVektor{t.Verschiebung[2], t.Verschiebung[1], t.Verschiebung[0]};
}

Fehler Kaputt(std::string meldung) { return FehlerMit(Fehlerart::Beschaedigt, std::move(meldung)); }

}  // namespace

void Punkt_drehen(CVektor& P, float ax, float ay, float az, float phi) {
  const float theta1 = (std::fabs(ax) >= 0.0001f || std::fabs(az) >= 0.0001f)
                           ? float(std::atan2(double(ax), double(az)))
                           : 0.0f;
  DreheEbene(az, ax, -theta1);
  DreheEbene(P.z, P.x, -theta1);
  const float theta2 = (std::fabs(ay) >= 0.0001f || std::fabs(az) >= 0.0001f)
                           ? float(std::atan2(double(az), double(ay)))
                           : 0.0f;
  DreheEbene(P.y, P.z, -theta2);
  DreheEbene(P.x, P.z, -phi);
  DreheEbene(P.y, P.z, theta2);
  DreheEbene(P.z, P.x, theta1);
}

Ergebnis<Rohblatt> Vrml97Lesen(const std::string& inhalt) {
  Namen namen;
  // A byte order mark is no part of the scene.
  const std::size_t anfang = inhalt.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  std::optional<Leser> gelesen;
  try {
    gelesen.emplace(inhalt, Stelle{anfang, 1}, namen, true, 0);
    gelesen->Szene();
  } catch (const Syntaxfehler& f) {
    return Kaputt(f.Text);
  } catch (const Abgeschnitten&) {
  }
  Leser& leser = *gelesen;
  if (!leser.Gefunden) return Kaputt("The file holds no IndexedFaceSet; there is no leaf in it.");
  Flaechensatz& f = leser.Ziel;
  const std::string bei = Zeilentext(f.Zeile) + "the IndexedFaceSet ";
  if (f.Koordinaten.Typ != "Coordinate") return Kaputt(bei + "has no Coordinate node in its field \"coord\".");

  Rohblatt netz;
  const std::vector<float>& w = f.Koordinaten.Punkte;
  netz.Punktzahl = w.size() / 3;
  // Beyond the limit the points are only counted, for the message.
  const std::size_t behalten = std::min(netz.Punktzahl, std::size_t(MaxBlattPunkte));
  netz.Punkte.reserve(behalten);
  if (leser.Pfad.empty()) leser.Pfad.emplace_back();  // no transform: the import's steps all the same
  for (std::size_t i = 0; i < behalten; ++i) {
    CVektor P{w[3 * i + 2], w[3 * i + 1], w[3 * i]};
    for (auto t = leser.Pfad.rbegin(); t != leser.Pfad.rend(); ++t) Anwenden(*t, P);
    netz.Punkte.push_back(P);
  }

  const std::vector<Flaeche> flaechen = Flaechen(f.Indizes);
  netz.Dreiecke = Faecher(f.Indizes, flaechen);

  if (f.Texturkoordinaten.Typ == "TextureCoordinate") {
    const std::vector<float>& st = f.Texturkoordinaten.Punkte;
    for (std::size_t i = 0; i + 1 < st.size(); i += 2) netz.Texturpunkte.push_back({st[i], st[i + 1]});
    if (!f.Texturindizes.empty()) {
      // Texture faces must lie where the faces lie, corner for corner.
      const std::vector<Flaeche> texturflaechen = Flaechen(f.Texturindizes);
      for (std::size_t i = 0; i < flaechen.size(); ++i) {
        if (i >= texturflaechen.size())
          return Kaputt(bei + "has " + std::to_string(flaechen.size()) + " faces in \"coordIndex\" but only " +
                       std::to_string(texturflaechen.size()) + " in \"texCoordIndex\".");
        if (texturflaechen[i].ecken != flaechen[i].ecken)
          return Kaputt(bei + "has a face of " + std::to_string(flaechen[i].ecken) + " corners in \"coordIndex\" (face " +
                       std::to_string(i + 1) + ") whose texture face has " +
                       std::to_string(texturflaechen[i].ecken) + " corners.");
      }
      netz.Texturdreiecke = Faecher(f.Texturindizes, texturflaechen);
    }
  }
  return netz;
}
