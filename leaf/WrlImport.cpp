#include "WrlImport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/Neuaufbau.h"
#include "language/Sprache.h"

namespace {

// The longest list item (text between two separators) the reader accepts,
// and the most bytes read behind "translation" and "rotation".
constexpr std::size_t MaxEintrag = 99;

enum class Lesen { Gelesen, NichtGeoeffnet, ZuGross };

Lesen DateiLesen(const std::string& pfad, std::string& daten) {
  std::ifstream datei(pfad, std::ios::binary);
  if (!datei) return Lesen::NichtGeoeffnet;
  daten.clear();
  // The size, where there is one, spares reading a file that is refused
  // anyway. The reading below is bounded either way: pipes have no size,
  // and a file may grow meanwhile.
  if (datei.tellg() != std::streampos(-1) && datei.seekg(0, std::ios::end)) {
    const std::streamoff groesse = datei.tellg();
    if (groesse > std::streamoff(MaxWrlBytes)) return Lesen::ZuGross;
    if (groesse > 0) daten.reserve(std::size_t(groesse));
    datei.seekg(0, std::ios::beg);
  }
  datei.clear();
  char stueck[1 << 16];
  while (datei.read(stueck, sizeof stueck) || datei.gcount() > 0) {
    daten.append(stueck, std::size_t(datei.gcount()));
    if (daten.size() > MaxWrlBytes) return Lesen::ZuGross;
  }
  if (datei.bad()) return Lesen::NichtGeoeffnet;
  return Lesen::Gelesen;
}

int32_t Suchen(const std::string& daten, const std::string& key, int32_t start) {
  if (start < 0 || std::size_t(start) > daten.size()) return -1;
  const std::size_t pos = daten.find(key, std::size_t(start));
  if (pos == std::string::npos) return -1;
  return int32_t(pos + key.size());
}

// Each keyword searched behind the previous one; -1 as soon as one is missing.
int32_t KetteSuchen(const std::string& daten, std::initializer_list<const char*> keys) {
  int32_t pos = 0;
  for (const char* key : keys) {
    pos = Suchen(daten, key, pos);
    if (pos < 0) return -1;
  }
  return pos;
}

// Number conversions after the rules of scanf's %f and %d, but independent
// of the C locale (the window library may set a locale with decimal commas).
class Zahlenleser {
public:
  Zahlenleser(const char* anfang, const char* ende, bool kommaAlsLeerraum = false)
      : m_p(anfang), m_ende(ende), m_komma(kommaAlsLeerraum) {}

  // Up to `anzahl` floats; returns how many converted before the first failure.
  int Gleitzahlen(float* werte, int anzahl) {
    int n = 0;
    while (n < anzahl && Gleitzahl(werte[n])) ++n;
    return n;
  }
  int Ganzzahlen(int64_t* werte, int anzahl) {
    int n = 0;
    while (n < anzahl && Ganzzahl(werte[n])) ++n;
    return n;
  }

private:
  void LeerraumUeberspringen() {
    while (m_p < m_ende) {
      const char c = *m_p;
      const bool leer = c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' ||
                        (m_komma && c == ',');
      if (!leer) break;
      ++m_p;
    }
  }

  // from_chars takes no '+'; scanf does, once.
  const char* VorzeichenPlus() {
    const char* p = m_p;
    if (p < m_ende && *p == '+') {
      ++p;
      if (p < m_ende && (*p == '+' || *p == '-')) return nullptr;
    }
    return p;
  }

  bool Gleitzahl(float& wert) {
    LeerraumUeberspringen();
    const char* p = VorzeichenPlus();
    if (p == nullptr) return false;
    double d = 0.0;
    const auto [ende, fehler] = std::from_chars(p, m_ende, d);
    if (fehler != std::errc()) return false;
    m_p = ende;
    wert = float(d);  // beyond the float range this is an infinity, as scanf gives
    return true;
  }

  bool Ganzzahl(int64_t& wert) {
    LeerraumUeberspringen();
    const char* p = VorzeichenPlus();
    if (p == nullptr) return false;
    int64_t z = 0;
    const auto [ende, fehler] = std::from_chars(p, m_ende, z);
    if (fehler == std::errc::result_out_of_range) {
      // Far outside any list; the index check refuses it.
      z = *p == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    } else if (fehler != std::errc()) {
      return false;
    }
    m_p = ende;
    wert = z;
    return true;
  }

  const char* m_p;
  const char* m_ende;
  bool m_komma;
};

// The rest of the line behind `pos`, at most MaxEintrag bytes.
std::pair<const char*, const char*> Zeile(const std::string& daten, int32_t pos) {
  const char* anfang = daten.data() + pos;
  const char* ende = anfang;
  const char* grenze = daten.data() + std::min(daten.size(), std::size_t(pos) + MaxEintrag);
  while (ende < grenze && *ende != '\n') ++ende;
  return {anfang, ende};
}

enum class Listenart { Koordinaten, Indizes };

// Calls `eintrag(anfang, ende)` for every item of the list whose "[" ends
// just before `offen`. A missing list (offen < 0, no "]") has no items.
// Returns false when an item is longer than MaxEintrag.
template <class F>
bool ListeLesen(const std::string& daten, int32_t offen, Listenart art, F&& eintrag) {
  if (offen < 0) return true;
  const int32_t zu = Suchen(daten, "]", offen);
  if (zu < 0) return true;
  const std::size_t klammer = std::size_t(zu) - 1;
  const std::size_t groesse = daten.size();
  std::size_t pos = std::size_t(offen);
  while (pos <= klammer && pos < groesse) {
    std::size_t s = pos;
    while (s < groesse) {
      const char c = daten[s];
      if (c == ']' || (art == Listenart::Koordinaten ? c == ',' : c == '-')) break;
      ++s;
    }
    if (s - pos > MaxEintrag) return false;
    eintrag(daten.data() + pos, daten.data() + s);
    if (s >= groesse) break;
    pos = s + 1;
    // The "1" of the face end marker -1.
    if (art == Listenart::Indizes && daten[s] == '-') ++pos;
  }
  return true;
}

// A face item as up to two triangles; indices are checked later.
struct Flaeche {
  int64_t a, b, c;
};

bool IndexlisteLesen(const std::string& daten, int32_t offen, std::vector<Flaeche>& flaechen) {
  return ListeLesen(daten, offen, Listenart::Indizes, [&](const char* anfang, const char* ende) {
    int64_t z[4] = {0, 0, 0, -1};
    const int n = Zahlenleser(anfang, ende, true).Ganzzahlen(z, 4);
    if (n < 3) return;
    flaechen.push_back({z[0], z[1], z[2]});
    if (n == 4 && z[3] >= 0) flaechen.push_back({z[0], z[2], z[3]});
  });
}

// The first index that lies outside 0 .. anzahl - 1.
std::optional<int64_t> FalscherIndex(const std::vector<Flaeche>& flaechen, std::size_t anzahl) {
  for (const Flaeche& f : flaechen)
    for (int64_t i : {f.a, f.b, f.c})
      if (i < 0 || uint64_t(i) >= anzahl) return i;
  return std::nullopt;
}

std::vector<CDreieck> AlsDreiecke(const std::vector<Flaeche>& flaechen) {
  std::vector<CDreieck> dreiecke;
  dreiecke.reserve(flaechen.size());
  for (const Flaeche& f : flaechen) dreiecke.push_back({int32_t(f.a), int32_t(f.b), int32_t(f.c)});
  return dreiecke;
}

std::string ListeZuLang(const char* liste) {
  return std::string("An item of the list \"") + liste + "\" is longer than " +
         std::to_string(MaxEintrag) + " characters; this file cannot be read.";
}

ImportErgebnis Fehler(std::string meldung) { return {false, std::move(meldung)}; }

}  // namespace

int32_t In_Datei_suchen(const std::string& pfad, const std::string& key, int32_t start) {
  if (start < 0) return -1;
  std::string daten;
  if (DateiLesen(pfad, daten) != Lesen::Gelesen) return -1;
  return Suchen(daten, key, start);
}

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

ImportErgebnis WRL_Blatt_laden(const std::string& pfad, CBlatt& blatt, Blattbedienung& bedienung) {
  std::string daten;
  switch (DateiLesen(pfad, daten)) {
    case Lesen::NichtGeoeffnet: return Fehler(LanText("This is not a VRML2-file."));
    case Lesen::ZuGross:
      return Fehler(pfad + ": the file is larger than " + std::to_string(MaxWrlBytes >> 20) +
                    " MiB and is not read.");
    case Lesen::Gelesen: break;
  }
  return WRL_Blatt_einlesen(daten, blatt, bedienung);
}

ImportErgebnis WRL_Blatt_einlesen(const std::string& daten, CBlatt& blatt, Blattbedienung& bedienung) {
  if (daten.size() > MaxWrlBytes)
    return Fehler("The file is larger than " + std::to_string(MaxWrlBytes >> 20) + " MiB and is not read.");
  if (Suchen(daten, "V2", 0) < 0) return Fehler(LanText("This is not a VRML2-file."));

  AktualisierungSperre sperre;

  // The file's (X, Y, Z) is the leaf's (Z, Y, X) throughout.
  CVektor T;
  if (const int32_t pos = Suchen(daten, "translation", 0); pos >= 0) {
    const auto [anfang, ende] = Zeile(daten, pos);
    float w[3];
    if (Zahlenleser(anfang, ende).Gleitzahlen(w, 3) == 3) T = {w[2], w[1], w[0]};
  }
  float ax = 0.0f, ay = 1.0f, az = 0.0f, phi = 0.0f;
  if (const int32_t pos = Suchen(daten, "rotation", 0); pos >= 0) {
    const auto [anfang, ende] = Zeile(daten, pos);
    float w[4];
    if (Zahlenleser(anfang, ende).Gleitzahlen(w, 4) == 4) {
      ax = w[2];
      ay = w[1];
      az = w[0];
      phi = -w[3];
    }
  }

  // Beyond the limit the points are only counted, for the message.
  std::vector<CVektor> punkte;
  std::size_t punktzahl = 0;
  const int32_t punktliste = KetteSuchen(daten, {"coord", "Coordinate", "{", "point", "["});
  const bool punkteGelesen =
      ListeLesen(daten, punktliste, Listenart::Koordinaten, [&](const char* anfang, const char* ende) {
        float w[3];
        if (Zahlenleser(anfang, ende).Gleitzahlen(w, 3) != 3) return;
        ++punktzahl;
        if (punktzahl > std::size_t(MaxBlattPunkte)) return;
        CVektor P{w[2], w[1], w[0]};
        Punkt_drehen(P, ax, ay, az, phi);
        punkte.push_back(P + T);
      });
  if (!punkteGelesen) return Fehler(ListeZuLang("coord"));
  if (punktzahl > std::size_t(MaxBlattPunkte))
    return Fehler(std::to_string(punktzahl) + " " + LanText("points") + ", max. 10000");

  float M = 0.0f;
  for (const CVektor& P : punkte) {
    const float breite = std::fabs(float(2.0 * double(P.x)));
    if (breite > M) M = breite;
    const float hoehe = std::fabs(P.y);
    if (hoehe > M) M = hoehe;
  }
  if (!punkte.empty()) {
    if (!std::isfinite(M))
      return Fehler("The object's coordinates are too large or not numbers; it cannot be scaled into the leaf.");
    if (M == 0.0f)
      return Fehler("The object has no extent across or along the leaf; it cannot be scaled into the leaf.");
  }
  for (CVektor& P : punkte) {
    P = {float(double(P.x) / M + 0.5), float(double(P.y) / M), float(double(P.z) / M)};
    if (!std::isfinite(P.x) || !std::isfinite(P.y) || !std::isfinite(P.z))
      return Fehler("The object's coordinates are too large or not numbers; it cannot be scaled into the leaf.");
  }

  std::vector<Flaeche> flaechen;
  if (!IndexlisteLesen(daten, KetteSuchen(daten, {"coordIndex", "["}), flaechen))
    return Fehler(ListeZuLang("coordIndex"));
  if (const auto i = FalscherIndex(flaechen, punkte.size()))
    return Fehler("The face index " + std::to_string(*i) + " lies outside the " +
                  std::to_string(punkte.size()) + " points of the object.");

  std::vector<CTexturpunkt> texturpunkte;
  const int32_t texturliste = KetteSuchen(daten, {"texCoord", "TextureCoordinate", "{", "point", "["});
  const bool texturGelesen =
      ListeLesen(daten, texturliste, Listenart::Koordinaten, [&](const char* anfang, const char* ende) {
        float w[2];
        if (Zahlenleser(anfang, ende).Gleitzahlen(w, 2) == 2) texturpunkte.push_back({w[0], w[1]});
      });
  if (!texturGelesen) return Fehler(ListeZuLang("texCoord"));
  for (const CTexturpunkt& t : texturpunkte)
    if (!std::isfinite(t.s) || !std::isfinite(t.t))
      return Fehler("A texture coordinate of the object is not a number.");

  std::vector<Flaeche> texturflaechen;
  if (!IndexlisteLesen(daten, KetteSuchen(daten, {"texCoordIndex", "["}), texturflaechen))
    return Fehler(ListeZuLang("texCoordIndex"));
  if (texturpunkte.empty()) {
    // Nothing would read them, and their indices could not be valid.
    texturflaechen.clear();
  } else {
    // Without texture indices VRML applies the face indices to the texture
    // coordinates.
    if (texturflaechen.empty()) texturflaechen = flaechen;
    if (const auto i = FalscherIndex(texturflaechen, texturpunkte.size()))
      return Fehler("The texture index " + std::to_string(*i) + " lies outside the " +
                    std::to_string(texturpunkte.size()) + " texture coordinates of the object.");
    if (texturflaechen.size() < flaechen.size())
      return Fehler("The object has " + std::to_string(flaechen.size()) + " triangles but only " +
                    std::to_string(texturflaechen.size()) + " texture triangles.");
  }

  std::vector<CDreieck> dreiecke = AlsDreiecke(flaechen);
  // Every leaf position copies the leaf: a leaf of very many triangles could
  // make one drawing pass of the current tree too large to draw.
  const uint64_t baumDreiecke = DreieckeVorhersagen(ParameterSatz, int32_t(dreiecke.size()));
  if (baumDreiecke > MaxDreiecke)
    return Fehler("The object has " + std::to_string(dreiecke.size()) +
                  " triangles; with it the tree would have up to " + std::to_string(baumDreiecke) +
                  " triangles, more than the limit of " + std::to_string(MaxDreiecke) +
                  ". The leaf was not imported.");

  // Everything is valid: only now does the leaf change.
  blatt.AnzahlPunkte = int32_t(punkte.size());
  blatt.Punkte = std::move(punkte);
  blatt.Dreiecke = std::move(dreiecke);
  blatt.AnzahlDreiecke.Wert = int32_t(blatt.Dreiecke.size());
  blatt.AnzahlTexturpunkte = int32_t(texturpunkte.size());
  blatt.Texturpunkte = std::move(texturpunkte);
  blatt.Texturdreiecke = AlsDreiecke(texturflaechen);
  blatt.AnzahlTexturdreiecke = int32_t(blatt.Texturdreiecke.size());
  blatt.Topologie = TopologieObjekt;
  // No drag is under way during an import; a stale index must not outlive
  // the points it named.
  if (blatt.AuswahlPunkt >= blatt.AnzahlPunkte) blatt.AuswahlPunkt = -1;

  bedienung.Dreieckzahlfeld().TextSetzen(std::to_string(blatt.AnzahlDreiecke.Wert));
  bedienung.DreieckzahlAktivieren(false);
  bedienung.TrimmAktivieren(false);
  bedienung.NeuZeichnen();
  return {true, ""};
}
