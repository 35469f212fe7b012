#include "Bestand.h"

#include <cmath>
#include <unordered_map>

#include "Saatvariante.h"

namespace {

// The two streams of a stand of seed S start at Mischen(S ^ Mischen(id)),
// apart from every stream a variant reads (those use small ids 2K + Z).
constexpr uint64_t StromPlaetze = 0x42455354414E4401ull;  // "BESTAND" 1
constexpr uint64_t StromBaeume = 0x42455354414E4402ull;   // "BESTAND" 2

Saatfolge Bestandsstrom(uint64_t saat, uint64_t id) {
  return Saatfolge::AusZustand(Mischen(saat ^ Mischen(id)));
}

std::string Meter(int64_t cm) {
  std::string text = std::to_string(cm / 100);
  if (cm % 100 != 0) {
    text += "." + std::to_string(cm % 100 / 10);
    if (cm % 10 != 0) text += std::to_string(cm % 10);
  }
  return text + " m";
}

Fehler Grenze(const std::string& text) { return FehlerMit(Fehlerart::Grenze, text); }

Status Pruefen(const Bestandsauftrag& a) {
  if (a.Anzahl < 1 || a.Anzahl > MaxBestandBaeume)
    return Grenze("a stand holds 1 to " + std::to_string(MaxBestandBaeume) + " trees, not " +
                  std::to_string(a.Anzahl) + ".");
  if (a.BreiteCm < 1 || a.TiefeCm < 1 || a.BreiteCm > MaxBestandSeiteCm || a.TiefeCm > MaxBestandSeiteCm)
    return Grenze("each side of the area must be from 0.01 m to " + Meter(MaxBestandSeiteCm) + ", not " +
                  Meter(a.BreiteCm) + " x " + Meter(a.TiefeCm) + ".");
  if (a.AbstandCm < MinBestandAbstandCm || a.AbstandCm > MaxBestandSeiteCm)
    return Grenze("the spacing must be from " + Meter(MinBestandAbstandCm) + " to " +
                  Meter(MaxBestandSeiteCm) + ", not " + Meter(a.AbstandCm) + ".");
  if (a.Gewichte.empty() || a.Gewichte.size() > std::size_t(MaxBestandVarianten))
    return Grenze("a stand draws from 1 to " + std::to_string(MaxBestandVarianten) + " trees, not " +
                  std::to_string(a.Gewichte.size()) + ".");
  for (const uint32_t g : a.Gewichte)
    if (g < 1 || g > MaxBestandGewicht)
      return FehlerMit(Fehlerart::Eingabe, "a weight must be from 1 to " + std::to_string(MaxBestandGewicht) +
                                               ", not " + std::to_string(g) + ".");
  if (a.SkalaProzent < 0 || a.SkalaProzent > MaxBestandSkalaProzent)
    return Grenze("the scale may vary by 0 to " + std::to_string(MaxBestandSkalaProzent) + " percent, not " +
                  std::to_string(a.SkalaProzent) + ".");
  // Circles of half the spacing around the places do not overlap and lie
  // within the area grown by half the spacing on every side; no packing of
  // circles fills more than pi / sqrt(12) of a plane.
  const double s = double(a.AbstandCm);
  const double hoechstens =
      (double(a.BreiteCm) + s) * (double(a.TiefeCm) + s) * 2.0 / (std::sqrt(3.0) * s * s);
  if (double(a.Anzahl) > hoechstens)
    return Grenze("at most " + std::to_string(int64_t(hoechstens)) + " trees can stand " +
                  Meter(a.AbstandCm) + " apart in " + Meter(a.BreiteCm) + " x " + Meter(a.TiefeCm) +
                  ", not " + std::to_string(a.Anzahl) +
                  "; lower the count or the spacing, or enlarge the area.");
  return {};
}

// Places taken so far, by grid cell. A cell is small enough (its diagonal
// at most the spacing) to hold one place at most.
class Platzraster {
public:
  explicit Platzraster(int64_t abstand) : m_abstand(abstand) {
    // The largest whole c with 2 c^2 <= s^2.
    m_zelle = int64_t(double(abstand) / std::sqrt(2.0)) + 1;
    while (2 * m_zelle * m_zelle > abstand * abstand) --m_zelle;
    m_reichweite = (abstand + m_zelle - 1) / m_zelle;
  }

  bool Frei(int64_t x, int64_t z, const std::vector<Baumplatz>& plaetze) const {
    const int64_t cx = x / m_zelle, cz = z / m_zelle;
    for (int64_t i = cx - m_reichweite; i <= cx + m_reichweite; ++i)
      for (int64_t j = cz - m_reichweite; j <= cz + m_reichweite; ++j) {
        if (i < 0 || j < 0) continue;
        const auto platz = m_zellen.find(Schluessel(i, j));
        if (platz == m_zellen.end()) continue;
        const Baumplatz& p = plaetze[std::size_t(platz->second)];
        const int64_t dx = p.XCm - x, dz = p.ZCm - z;
        if (dx * dx + dz * dz < m_abstand * m_abstand) return false;
      }
    return true;
  }
  void Nehmen(int64_t x, int64_t z, int32_t index) { m_zellen[Schluessel(x / m_zelle, z / m_zelle)] = index; }

private:
  static uint64_t Schluessel(int64_t i, int64_t j) { return (uint64_t(i) << 32) | uint64_t(j); }
  int64_t m_abstand;
  int64_t m_zelle = 1;
  int64_t m_reichweite = 1;
  std::unordered_map<uint64_t, int32_t> m_zellen;
};

}  // namespace

Ergebnis<std::vector<Baumplatz>> BestandPlanen(const Bestandsauftrag& a) {
  if (Status s = Pruefen(a); !s) return s.Problem();

  std::vector<Baumplatz> plaetze;
  plaetze.reserve(std::size_t(a.Anzahl));
  Platzraster raster(a.AbstandCm);
  Saatfolge orte = Bestandsstrom(a.Saat, StromPlaetze);
  // Random places fill at most about 55 % of what a packing could hold;
  // past this many tries the area is as good as full.
  const int64_t versuche = 100 * int64_t(a.Anzahl) + 10000;
  for (int64_t v = 0; v < versuche && int64_t(plaetze.size()) < a.Anzahl; ++v) {
    const int64_t x = int64_t(orte.UnterN(uint64_t(a.BreiteCm) + 1));
    const int64_t z = int64_t(orte.UnterN(uint64_t(a.TiefeCm) + 1));
    if (!raster.Frei(x, z, plaetze)) continue;
    raster.Nehmen(x, z, int32_t(plaetze.size()));
    Baumplatz p;
    p.XCm = x;
    p.ZCm = z;
    plaetze.push_back(p);
  }
  if (int64_t(plaetze.size()) < a.Anzahl)
    return Grenze("only " + std::to_string(plaetze.size()) + " of " + std::to_string(a.Anzahl) +
                  " trees found room " + Meter(a.AbstandCm) + " apart in " + Meter(a.BreiteCm) + " x " +
                  Meter(a.TiefeCm) + "; lower the count or the spacing, or enlarge the area.");

  uint64_t summe = 0;
  for (const uint32_t g : a.Gewichte) summe += g;
  Saatfolge baeume = Bestandsstrom(a.Saat, StromBaeume);
  const int64_t spanne = 10 * int64_t(a.SkalaProzent);
  for (Baumplatz& p : plaetze) {
    // Centred on the origin; odd sides leave the extra centimetre on the far side.
    p.XCm -= a.BreiteCm / 2;
    p.ZCm -= a.TiefeCm / 2;
    uint64_t wahl = baeume.UnterN(summe);
    p.Baum = 0;
    while (wahl >= a.Gewichte[std::size_t(p.Baum)]) wahl -= a.Gewichte[std::size_t(p.Baum++)];
    p.DrehungHundertstel = int32_t(baeume.UnterN(36000));
    p.SkalaPromille = int32_t(1000 + int64_t(baeume.UnterN(uint64_t(2 * spanne + 1))) - spanne);
  }
  return plaetze;
}

Ergebnis<int64_t> MeterLesen(const std::string& text) {
  const auto fehler = [&text] {
    return FehlerMit(Fehlerart::Eingabe,
                     "'" + text + "' is not a length in metres (digits, at most two after the point).");
  };
  const auto punkt = text.find('.');
  const std::string ganz = text.substr(0, punkt);
  const std::string teil = punkt == std::string::npos ? std::string() : text.substr(punkt + 1);
  if (ganz.empty() || ganz.size() > 9 || teil.size() > 2 || (punkt != std::string::npos && teil.empty()))
    return fehler();
  int64_t cm = 0;
  for (const char c : ganz + teil + std::string(2 - teil.size(), '0')) {
    if (c < '0' || c > '9') return fehler();
    cm = cm * 10 + (c - '0');
  }
  return cm;
}

Ergebnis<std::pair<int64_t, int64_t>> FlaecheLesen(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos)
    return FehlerMit(Fehlerart::Eingabe, "'" + text + "' is not an area WxD in metres, such as 40x30.");
  const Ergebnis<int64_t> breite = MeterLesen(text.substr(0, x));
  if (!breite) return breite.Problem();
  const Ergebnis<int64_t> tiefe = MeterLesen(text.substr(x + 1));
  if (!tiefe) return tiefe.Problem();
  return std::make_pair(breite.Wert(), tiefe.Wert());
}
