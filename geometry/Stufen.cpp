#include "Stufen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Ringversatz.h"
#include "Zweiglauf.h"

namespace {

// Below this radius (cm) a ring is a point in every export (they round to
// micrometres or finer).
constexpr double Punktradius = 1e-4;

double FussRadius(const CParameterSatz& satz, const Zweigbesuch& z) {
  return double(satz.Radien[satz.AnzahlKnoten.Wert - z.D]) * z.Knoten->RadiusFaktor;
}
double SpitzenRadius(const CParameterSatz& satz, const Zweigbesuch& z) {
  return double(satz.Radien[satz.AnzahlKnoten.Wert - z.D + 1]) * z.Knoten->RadiusFaktor;
}

int32_t Blattdreiecke(const CBlatt& blatt) {
  return std::max(0, std::min(blatt.AnzahlDreiecke.Wert, int32_t(blatt.Dreiecke.size())));
}

// Triangles of one drawn branch without area: with a tip of no radius, the
// last segment's triangles that have two corners there, and the caps
// entirely; with caps, their top row, which closes in a point.
int64_t OhneFlaeche(const CParameterSatz& satz, const Astumfang& u, double spitze) {
  int64_t n = 0;
  const bool punkt = spitze < Punktradius;
  if (punkt && u.Segmente > 0) n += u.Seiten;
  if (satz.Kappen) n += punkt ? int64_t(2 * u.Seiten) * 4 : u.Seiten;
  return n;
}

// The area one leaf covers (cm^2) at its full size: its model's triangles
// scaled by width and size.
double Blattflaeche(const CParameterSatz& satz, const CBlatt& blatt) {
  const double breite = satz.Blattbreite.Wert, groesse = satz.Blattgroesse.Wert;
  double flaeche = 0.0;
  const int32_t n = Blattdreiecke(blatt);
  const int32_t punkte = int32_t(blatt.Punkte.size());
  for (int32_t i = 0; i < n; ++i) {
    const CDreieck& d = blatt.Dreiecke[i];
    if (d.a < 0 || d.b < 0 || d.c < 0 || d.a >= punkte || d.b >= punkte || d.c >= punkte) continue;
    const CVektor& a = blatt.Punkte[d.a];
    const CVektor& b = blatt.Punkte[d.b];
    const CVektor& c = blatt.Punkte[d.c];
    const double ux = (double(b.x) - a.x) * breite, uy = (double(b.y) - a.y) * groesse;
    const double vx = (double(c.x) - a.x) * breite, vy = (double(c.y) - a.y) * groesse;
    flaeche += 0.5 * std::fabs(ux * vy - uy * vx);
  }
  return flaeche;
}

// How much of a round branch's outline a ring of `seiten` sides keeps: the
// polygon's mean width over the circle's.
double Seitentreue(int seiten) {
  const double s = std::max(3, seiten);
  return s / Pi * std::sin(Pi / s);
}

// The wood of one candidate: triangles and the outline it keeps (cm^2).
struct Holzwahl {
  Detail Stufe;
  int64_t Dreiecke = 0;
  double Umriss = 0.0;
};

Holzwahl HolzBewerten(const CParameterSatz& satz, const Detail& detail) {
  Holzwahl w;
  w.Stufe = detail;
  const int32_t volleSegmente = std::max(satz.AnzahlSegmente.Wert, 1);
  ZweigeAblaufen(satz, detail, [&](const Zweigbesuch& z) {
    if (!z.Holz) return;
    const Astumfang u = AstumfangVon(satz, detail, z.D);
    const double spitze = SpitzenRadius(satz, z);
    w.Dreiecke += u.Dreiecke - OhneFlaeche(satz, u, spitze);
    // Fewer rings straighten a bent branch: a small loss against fewer sides.
    const double ringe = 0.85 + 0.15 * double(std::max(u.Segmente, 1)) / volleSegmente;
    w.Umriss += (FussRadius(satz, z) + spitze) * z.Knoten->Laenge * Seitentreue(u.Seiten) * ringe;
  });
  return w;
}

// Foot radii at which dropping the thinner branches is worth a try: the
// radii that part the drawn branches other than the trunk into tenths.
std::vector<float> Schwellen(const CParameterSatz& satz) {
  std::vector<float> radien;
  ZweigeAblaufen(satz, Detail::Voll(), [&](const Zweigbesuch& z) {
    if (z.Holz && z.D != satz.AnzahlKnoten.Wert) radien.push_back(float(FussRadius(satz, z)));
  });
  std::sort(radien.begin(), radien.end());
  std::vector<float> schwellen{0.0f};
  for (int zehntel = 1; zehntel <= 9 && !radien.empty(); ++zehntel) {
    // Just above the radius: the branches of that radius go too.
    const float r = std::nextafter(radien[radien.size() * std::size_t(zehntel) / 10], 1e30f);
    if (r > schwellen.back()) schwellen.push_back(r);
  }
  if (!radien.empty()) schwellen.push_back(std::nextafter(radien.back(), 1e30f));
  return schwellen;
}

}  // namespace

bool Stufenanteile::Gueltig() const {
  float vorher = 1.0f;
  for (const float a : Anteil) {
    if (!(a > 0.0f && a <= vorher)) return false;
    vorher = a;
  }
  return true;
}

int64_t Stufendreiecke(const CParameterSatz& satz, const CBlatt& blatt, const Detail& detail) {
  if (satz.Stamm == nullptr) return 0;
  int64_t holz = 0, blaetter = 0, gelaufen = 0;
  const int64_t n = std::max(satz.AnzahlBlaetter.Wert, 0);
  ZweigeAblaufen(satz, detail, [&](const Zweigbesuch& z) {
    if (z.Holz) {
      const Astumfang u = AstumfangVon(satz, detail, z.D);
      holz += u.Dreiecke - OhneFlaeche(satz, u, SpitzenRadius(satz, z));
    }
    if (z.Laub && satz.Blaetter) {
      blaetter += detail.BlaetterBehalten(gelaufen, n);
      gelaufen += n;
    }
  });
  return holz + blaetter * Blattdreiecke(blatt);
}

Detail StufenDetail(const Baum& baum, const Skelett& skelett, int stufe, const Stufenanteile& anteile) {
  return StufenDetail(skelett.Satz(), baum.Blatt, stufe, anteile);
}

Detail StufenDetail(const CParameterSatz& satz, const CBlatt& blatt, int stufe, const Stufenanteile& anteile) {
  if (stufe <= 0 || satz.Stamm == nullptr) return Detail::Voll();
  const float anteil = std::clamp(anteile.Anteil[std::min(stufe, 3) - 1], 0.0f, 1.0f);
  const Holzwahl voll = HolzBewerten(satz, Detail::Voll());
  const int64_t alle = Stufendreiecke(satz, blatt, Detail::Voll());
  const int64_t laub0 = alle - voll.Dreiecke;
  const double budget = double(anteil) * double(alle);

  // The outline's two parts: the wood's side area, the leaves' area.
  const double blattflaeche =
      laub0 > 0 ? Blattflaeche(satz, blatt) * double(laub0 / std::max(Blattdreiecke(blatt), 1)) : 0.0;
  const double gesamt = voll.Umriss + blattflaeche;
  if (gesamt <= 0.0) return Detail::Voll();

  std::vector<Holzwahl> holz;
  const int32_t segmente = std::max(satz.AnzahlSegmente.Wert, 1);
  for (const int seiten : {16, 12, 10, 8, 7, 6, 5, 4, 3}) {
    for (const int ringe : {8, 6, 4, 3, 2, 1}) {
      if (ringe > segmente && ringe != 8) continue;  // no fewer than the tree has: the same wood
      for (const float radius : Schwellen(satz)) {
        Detail d;
        d.MaxSeiten = seiten;
        d.MaxSegmente = ringe;
        d.MinRadius = radius;
        holz.push_back(HolzBewerten(satz, d));
      }
    }
  }

  auto blattskala = [](float blattanteil) {
    return blattanteil >= 1.0f
               ? 1.0f
               : std::min(MaxBlattvergroesserung, float(1.0 / std::sqrt(std::max(blattanteil, 1e-6f))));
  };
  // Where even the coarsest wood does not fit, it is taken with the
  // level's share of the leaves.
  const Holzwahl* grobste = &holz.front();
  for (const Holzwahl& w : holz)
    if (w.Dreiecke < grobste->Dreiecke) grobste = &w;
  Detail beste = grobste->Stufe;
  beste.Blattanteil = laub0 > 0 ? anteil : 1.0f;
  beste.Blattskala = blattskala(beste.Blattanteil);
  double besteWertung = -1.0;
  for (const Holzwahl& w : holz) {
    const double rest = budget - double(w.Dreiecke);
    if (rest < 0.0) continue;
    const float blattanteil = laub0 > 0 ? float(std::min(rest / double(laub0), 1.0)) : 1.0f;
    const float skala = blattskala(blattanteil);
    const double deckung = std::min(1.0, double(blattanteil) * skala * skala);
    const double wertung = (w.Umriss + blattflaeche * deckung) / gesamt;
    if (wertung > besteWertung) {
      besteWertung = wertung;
      beste = w.Stufe;
      beste.Blattanteil = blattanteil;
      beste.Blattskala = skala;
    }
  }
  // Leaves are kept whole: the share is trimmed until the level fits.
  if (laub0 > 0 && beste.Blattanteil < 1.0f) {
    for (int i = 0; i < 64 && beste.Blattanteil > 0.0f &&
                    double(Stufendreiecke(satz, blatt, beste)) > budget;
         ++i)
      beste.Blattanteil = std::max(0.0f, beste.Blattanteil - 0.002f);
  }
  return beste;
}
