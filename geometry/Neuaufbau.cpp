#include "Neuaufbau.h"

#include <algorithm>
#include <array>

#include "Ast.h"

namespace {

constexpr int MaxStufen = 17;

// Branches per level, as Wachsen would create them: a node exists while its
// side steps stay below RekursionStop. Doubles, since 64 slots over 16 levels
// overflow any integer; only compared against the bounds.
std::array<double, MaxStufen> ZweigeJeStufe(const CParameterSatz& satz) {
  std::array<double, MaxStufen> jeStufe{};
  const int stufen = std::clamp(satz.AnzahlKnoten.Wert, 0, MaxStufen - 1);
  const int stop = std::max(satz.RekursionStop.Wert, 0);
  const double zweige = satz.AnzahlZweige.Wert;
  // nachSeite[s]: nodes of the current level with s side steps.
  std::array<double, MaxStufen + 1> nachSeite{};
  if (stufen > 0 && stop > 0) nachSeite[0] = 1.0;
  for (int k = 0; k < stufen; ++k) {
    std::array<double, MaxStufen + 1> naechste{};
    for (int s = 0; s < stop && s <= MaxStufen; ++s) {
      const double n = nachSeite[s];
      if (n == 0.0) continue;
      jeStufe[k] += n;
      if (satz.Mittelast) {
        naechste[s] += n;
        if (s + 1 <= MaxStufen) naechste[s + 1] += n * (zweige - 1.0);
      } else if (s + 1 <= MaxStufen) {
        naechste[s + 1] += n * zweige;
      }
    }
    nachSeite = naechste;
  }
  return jeStufe;
}

uint64_t Begrenzt(double wert) {
  return wert >= 1.8e19 ? UINT64_MAX : uint64_t(wert);
}

std::string Zahltext(uint64_t n) {
  return n == UINT64_MAX ? std::string("more than 10^19") : std::to_string(n);
}

}  // namespace

uint64_t ZweigeVorhersagen(const CParameterSatz& satz) {
  double summe = 0.0;
  for (double n : ZweigeJeStufe(satz)) summe += n;
  return Begrenzt(summe);
}

uint64_t DreieckeVorhersagen(const CParameterSatz& satz, int32_t blattDreiecke) {
  const auto jeStufe = ZweigeJeStufe(satz);
  const int32_t knoten = satz.AnzahlKnoten.Wert;
  const double segmente = satz.AnzahlSegmente.Wert;
  double summe = 0.0;
  for (int k = 0; k < knoten && k < MaxStufen; ++k) {
    const double seiten = std::clamp(satz.AnzahlSeiten.Wert - 2 * k, 3, 16);
    summe += jeStufe[k] * (segmente * 2.0 * seiten + (satz.Kappen ? 8.0 * seiten : 0.0));
    const int32_t d = knoten - k;
    if (satz.Blaetter && d <= satz.BlattStufen.Wert)
      summe += jeStufe[k] * double(satz.AnzahlBlaetter.Wert) * std::max(blattDreiecke, 0);
  }
  return Begrenzt(summe);
}

std::string GroessePruefen(const CParameterSatz& satz, int32_t blattDreiecke) {
  const uint64_t zweige = ZweigeVorhersagen(satz);
  const uint64_t dreiecke = DreieckeVorhersagen(satz, blattDreiecke);
  if (zweige <= MaxZweige && dreiecke <= MaxDreiecke) return {};
  return "This tree would have " + Zahltext(zweige) + " branches and up to " + Zahltext(dreiecke) +
         " triangles; the limit is " + std::to_string(MaxZweige) + " branches and " +
         std::to_string(MaxDreiecke) + " triangles. The previous values were kept.";
}

void RadienBerechnen(CParameterSatz& satz) {
  const int32_t n = satz.AnzahlKnoten.Wert;
  const double verhaeltnis = satz.VerhNaechster.Wert * 0.01;
  float s = 0.0f;
  float l = float(satz.Laenge.Wert);
  for (int32_t i = 0; i < n; ++i) {
    s = float(double(l) + s);
    l = float(l * verhaeltnis);
  }
  float c = 0.0f;
  l = float(satz.Laenge.Wert);
  const double radius = satz.Radius.Wert;
  for (int32_t k = 0; k <= n; ++k) {
    satz.Radien[k] = float(radius - radius * c / s);
    c = float(double(l) + c);
    l = float(l * verhaeltnis);
  }
}

NeuaufbauErgebnis Neuaufbau(Baumfelder& felder, int32_t blattDreiecke) {
  // Writing a refused value back into its edit raises the edit's change
  // event, which leads back here; the outer rebuild finishes the job.
  static bool laeuft = false;
  if (laeuft) return {};
  struct Lauf {
    Lauf() { laeuft = true; }
    ~Lauf() { laeuft = false; }
  } lauf;

  CParameterSatz& satz = ParameterSatz;
  const CParameterSatz vorher = satz;

  for (int i = 0; i < AnzahlParameter; ++i) LeseEingabe(felder.Parameterfeld(i), satz.Parameter(i));
  satz.Mittelast = felder.Mittelast();
  satz.Kappen = felder.Kappen();
  satz.Blaetter = felder.Blaetter();

  NeuaufbauErgebnis ergebnis;
  ergebnis.Meldung = GroessePruefen(satz, blattDreiecke);
  if (ergebnis.Abgelehnt() && satz.Stamm != nullptr) {
    // Keep the tree on screen and the values it was grown from.
    satz = vorher;
    for (int i = 0; i < AnzahlParameter; ++i) {
      Textfeld& feld = felder.Parameterfeld(i);
      const std::string text = std::to_string(satz.Parameter(i).Wert);
      if (feld.Text() != text) feld.TextSetzen(text);
    }
    if (felder.Mittelast() != satz.Mittelast) felder.MittelastSetzen(satz.Mittelast);
    return ergebnis;
  }
  if (ergebnis.Abgelehnt()) {
    // No tree to keep: fall back to the trunk alone, which always fits.
    satz.AnzahlKnoten.Wert = 1;
    felder.Parameterfeld(0).TextSetzen("1");
  }

  satz.Stamm = Freigeben(satz.Stamm);
  RadienBerechnen(satz);
  Wachstum wachstum{Zufallstabelle, 0, 0};
  satz.Stamm = BaumWachsen(satz, wachstum, 2);
  Zufallsindex = wachstum.Zufallsindex;
  ZaehlerZweige = wachstum.Zweige;
  felder.NeuZeichnen();
  return ergebnis;
}
