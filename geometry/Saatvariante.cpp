#include "Saatvariante.h"

#include <algorithm>

uint64_t Mischen(uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

Saatfolge::Saatfolge(uint64_t saat, uint64_t variante, uint64_t strom)
    : m_zustand(Mischen(saat ^ Mischen(2 * variante + strom))) {}

Saatfolge Saatfolge::AusZustand(uint64_t zustand) { return Saatfolge(Roh{}, zustand); }

uint64_t Saatfolge::Naechste() {
  m_zustand += 0x9E3779B97F4A7C15ull;
  return Mischen(m_zustand);
}

uint64_t Saatfolge::UnterN(uint64_t n) {
  // 2^64 mod n, computed without a 65-bit number.
  const uint64_t rest = (0 - n) % n;
  for (;;) {
    const uint64_t x = Naechste();
    // Draws in the incomplete last block of n would favour small results.
    if (x <= ~uint64_t(0) - rest) return x % n;
  }
}

std::array<float, Zufallsgroesse> Saattabelle(uint64_t saat, uint64_t variante) {
  Saatfolge folge(saat, variante, StromTabelle);
  std::array<float, Zufallsgroesse> tabelle{};
  // The expression of ZufallstabelleNeu: the product rounded once to
  // double, then to float, which IEEE arithmetic does alike everywhere.
  for (float& eintrag : tabelle) eintrag = float((int32_t(folge.UnterN(200)) - 100) * 0.005);
  return tabelle;
}

Ergebnis<Zitterangabe> ZitterangabeLesen(const std::string& text) {
  const auto gleich = text.find('=');
  if (gleich == std::string::npos)
    return FehlerMit(Fehlerart::Eingabe, text + ": expected Name=percent, such as Laenge=10.");
  const std::string name = text.substr(0, gleich);
  const std::string prozent = text.substr(gleich + 1);
  Zitterangabe angabe;
  angabe.Index = Parameterindex(name);
  if (angabe.Index < 0) {
    if (name == "Mittelast" || name == "Kappen" || name == "Blaetter")
      return FehlerMit(Fehlerart::Eingabe,
                       text + ": " + name + " is a switch; only the 22 numeric parameters can vary.");
    return FehlerMit(Fehlerart::Eingabe, text + ": unknown parameter '" + name + "'.");
  }
  int32_t wert = 0;
  if (!TextZuZahl(prozent, wert) || wert < 1 || wert > MaxZitterProzent)
    return FehlerMit(Fehlerart::Eingabe, text + ": the percentage must be a whole number from 1 to " +
                                             std::to_string(MaxZitterProzent) + ".");
  angabe.Prozent = wert;
  return angabe;
}

Status ZitterangabenPruefen(const std::vector<Zitterangabe>& angaben) {
  for (std::size_t i = 0; i < angaben.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (angaben[i].Index == angaben[j].Index)
        return FehlerMit(Fehlerart::Eingabe,
                         std::string(Parametername(angaben[i].Index)) + " is given twice.");
  return {};
}

std::array<int32_t, AnzahlParameter> Saatwerte(const CParameterSatz& satz, const Blattumfang& blatt,
                                               uint64_t saat, uint64_t variante,
                                               const std::vector<Zitterangabe>& angaben) {
  std::array<int32_t, AnzahlParameter> werte{};
  std::array<int64_t, AnzahlParameter> aenderung{};
  for (int i = 0; i < AnzahlParameter; ++i) werte[std::size_t(i)] = satz.Parameter(i).Wert;

  Saatfolge folge(saat, variante, StromParameter);
  for (int i = 0; i < AnzahlParameter; ++i) {
    const auto angabe =
        std::find_if(angaben.begin(), angaben.end(), [i](const Zitterangabe& a) { return a.Index == i; });
    if (angabe == angaben.end()) continue;
    const int64_t wert = satz.Parameter(i).Wert;
    const int64_t breite = (wert < 0 ? -wert : wert) * angabe->Prozent / 100;
    aenderung[std::size_t(i)] = int64_t(folge.UnterN(uint64_t(2 * breite + 1))) - breite;
  }

  // The probe carries values only; the skeleton stays with its owner.
  CParameterSatz probe = satz;
  probe.Stamm = nullptr;
  for (;;) {
    bool geaendert = false;
    for (int i = 0; i < AnzahlParameter; ++i) {
      const CParameter& p = satz.Parameter(i);
      const int64_t neu = std::clamp<int64_t>(p.Wert + aenderung[std::size_t(i)], p.Min, p.Max);
      werte[std::size_t(i)] = int32_t(neu);
      probe.Parameter(i).Wert = int32_t(neu);
      geaendert = geaendert || aenderung[std::size_t(i)] != 0;
    }
    if (!geaendert || GroessePruefen(probe, blatt).Ok()) return werte;
    for (int64_t& d : aenderung) d /= 2;
  }
}

bool SaatLesen(const std::string& text, uint64_t& saat) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t zahl = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t ziffer = uint64_t(c - '0');
    if (zahl > (~uint64_t(0) - ziffer) / 10) return false;
    zahl = zahl * 10 + ziffer;
  }
  saat = zahl;
  return true;
}
