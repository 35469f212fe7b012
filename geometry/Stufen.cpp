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

// The drawn branches of the full tree, listed once so that each candidate
// wood is judged without walking the skeleton again.
struct Astangabe {
  int32_t D;
  double Pfadradius;  // the thinnest foot on the way from the trunk to it, itself included
  double Umriss;      // (foot + tip radius) x length: its side outline, cm^2
  bool Punktspitze;
};

std::vector<Astangabe> Astliste(const CParameterSatz& satz) {
  std::vector<Astangabe> liste;
  std::vector<double> pfad(std::size_t(std::max(satz.AnzahlKnoten.Wert, 0)) + 2, 1e300);
  ZweigeAblaufen(satz, Detail::Voll(), [&](const Zweigbesuch& z) {
    const std::size_t tiefe = std::size_t(satz.AnzahlKnoten.Wert - z.D);
    const double fuss = FussRadius(satz, z);
    pfad[tiefe + 1] = std::min(pfad[tiefe], fuss);
    if (!z.Holz) return;
    const double spitze = SpitzenRadius(satz, z);
    liste.push_back({z.D, pfad[tiefe + 1], (fuss + spitze) * z.Knoten->Laenge, spitze < Punktradius});
  });
  return liste;
}

Holzwahl HolzBewerten(const CParameterSatz& satz, const std::vector<Astangabe>& aeste, const Detail& detail) {
  Holzwahl w;
  w.Stufe = detail;
  const int32_t volleSegmente = std::max(satz.AnzahlSegmente.Wert, 1);
  Astumfang umfang[18];
  double treue[18];
  for (int32_t d = 0; d <= std::min(satz.AnzahlKnoten.Wert, 17); ++d) {
    umfang[d] = AstumfangVon(satz, detail, d);
    // Fewer rings straighten a bent branch: a small loss against fewer sides.
    const double ringe = 0.85 + 0.15 * double(std::max(umfang[d].Segmente, 1)) / volleSegmente;
    treue[d] = Seitentreue(umfang[d].Seiten) * ringe;
  }
  for (const Astangabe& a : aeste) {
    if (detail.MinRadius > 0.0f && a.Pfadradius < detail.MinRadius) continue;
    const Astumfang& u = umfang[a.D];
    w.Dreiecke += u.Dreiecke - OhneFlaeche(satz, u, a.Punktspitze ? 0.0 : 1.0);
    w.Umriss += a.Umriss * treue[a.D];
  }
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
  return StufeBerechnen(skelett.Satz(), baum.Blatt, stufe, anteile).Stufe;
}

Detail StufenDetail(const CParameterSatz& satz, const CBlatt& blatt, int stufe, const Stufenanteile& anteile) {
  return StufeBerechnen(satz, blatt, stufe, anteile).Stufe;
}

CBlatt Blattkarte(const CBlatt& blatt) {
  CBlatt karte = blatt;
  const int32_t punkte = std::min(blatt.AnzahlPunkte, int32_t(blatt.Punkte.size()));
  const int32_t dreiecke = Blattdreiecke(blatt);
  if (punkte < 3 || dreiecke < 1) return karte;
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  double z = 0.0;
  for (int32_t i = 0; i < punkte; ++i) {
    const CVektor& p = blatt.Punkte[i];
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    z += p.z;
  }
  const float tiefe = float(z / punkte);
  // The way the leaf faces: the sign of its triangles' area in x, y.
  double flaeche = 0.0;
  for (int32_t i = 0; i < dreiecke; ++i) {
    const CDreieck& d = blatt.Dreiecke[i];
    if (d.a < 0 || d.b < 0 || d.c < 0 || d.a >= punkte || d.b >= punkte || d.c >= punkte) continue;
    const CVektor &a = blatt.Punkte[d.a], &b = blatt.Punkte[d.b], &c = blatt.Punkte[d.c];
    flaeche += (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
  }
  karte.Punkte = {{minX, minY, tiefe}, {maxX, minY, tiefe}, {maxX, maxY, tiefe}, {minX, maxY, tiefe}};
  karte.AnzahlPunkte = 4;
  karte.Dreiecke = flaeche >= 0.0 ? std::vector<CDreieck>{{0, 1, 2}, {0, 2, 3}}
                                  : std::vector<CDreieck>{{0, 2, 1}, {0, 3, 2}};
  karte.AnzahlDreiecke.Wert = 2;
  const bool texturpunkte =
      blatt.AnzahlTexturpunkte != 0 && int32_t(blatt.Texturdreiecke.size()) >= dreiecke;
  if (texturpunkte) {
    // The leaf's own texture coordinates follow its points by a map fitted
    // over all its corners (least squares, affine).
    double m[3][3] = {}, rs[3] = {}, rt[3] = {};
    for (int32_t i = 0; i < dreiecke; ++i) {
      const CDreieck& d = blatt.Dreiecke[i];
      const CDreieck& t = blatt.Texturdreiecke[i];
      const int32_t ecken[3] = {d.a, d.b, d.c}, tex[3] = {t.a, t.b, t.c};
      for (int e = 0; e < 3; ++e) {
        if (ecken[e] < 0 || ecken[e] >= punkte || tex[e] < 0 || tex[e] >= int32_t(blatt.Texturpunkte.size()))
          continue;
        const double v[3] = {blatt.Punkte[ecken[e]].x, blatt.Punkte[ecken[e]].y, 1.0};
        const CTexturpunkt& q = blatt.Texturpunkte[tex[e]];
        for (int r = 0; r < 3; ++r) {
          for (int c = 0; c < 3; ++c) m[r][c] += v[r] * v[c];
          rs[r] += v[r] * q.s;
          rt[r] += v[r] * q.t;
        }
      }
    }
    // Cramer's rule for the 3 x 3 normal equations.
    auto det = [](const double (&a)[3][3]) {
      return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
             a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d0 = det(m);
    if (std::fabs(d0) > 1e-12) {
      double ks[3], kt[3];
      for (int k = 0; k < 3; ++k) {
        double ms[3][3], mt[3][3];
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 3; ++c) {
            ms[r][c] = c == k ? rs[r] : m[r][c];
            mt[r][c] = c == k ? rt[r] : m[r][c];
          }
        ks[k] = det(ms) / d0;
        kt[k] = det(mt) / d0;
      }
      karte.Texturpunkte.clear();
      for (const CVektor& p : karte.Punkte)
        karte.Texturpunkte.push_back({float(ks[0] * p.x + ks[1] * p.y + ks[2]), float(kt[0] * p.x + kt[1] * p.y + kt[2])});
      karte.Texturdreiecke = karte.Dreiecke;
      karte.AnzahlTexturpunkte = 4;
      karte.AnzahlTexturdreiecke = 2;
    } else {
      karte.TexturkoordinatenLoeschen();
    }
  } else {
    karte.TexturkoordinatenLoeschen();
  }
  karte.AuswahlPunkt = -1;
  return karte;
}

Stufenform StufeBerechnen(const CParameterSatz& satz, const CBlatt& blatt, int stufe, const Stufenanteile& anteile) {
  Stufenform form;
  form.Blatt = blatt;
  if (stufe <= 0 || satz.Stamm == nullptr) return form;
  const float anteil = std::clamp(anteile.Anteil[std::min(stufe, 3) - 1], 0.0f, 1.0f);
  const std::vector<Astangabe> aeste = Astliste(satz);
  const Holzwahl voll = HolzBewerten(satz, aeste, Detail::Voll());
  const int64_t alle = Stufendreiecke(satz, blatt, Detail::Voll());
  const int64_t laub0 = alle - voll.Dreiecke;
  const double budget = double(anteil) * double(alle);
  const int32_t proBlatt = std::max(Blattdreiecke(blatt), 1);
  const int64_t blaetter = laub0 / proBlatt;
  // A card only where it saves triangles.
  const bool karteMoeglich = laub0 > 0 && proBlatt > 2;

  // The outline's two parts: the wood's side area, the leaves' area.
  const double blattflaeche = laub0 > 0 ? Blattflaeche(satz, blatt) * double(blaetter) : 0.0;
  const double gesamt = voll.Umriss + blattflaeche;
  if (gesamt <= 0.0) return form;
  std::vector<Holzwahl> holz;
  const int32_t segmente = std::max(satz.AnzahlSegmente.Wert, 1);
  const std::vector<float> schwellen = Schwellen(satz);
  for (const int seiten : {16, 12, 10, 8, 7, 6, 5, 4, 3}) {
    for (const int ringe : {8, 6, 4, 3, 2, 1}) {
      if (ringe > segmente && ringe != 8) continue;  // no fewer than the tree has: the same wood
      for (const float radius : schwellen) {
        Detail d;
        d.MaxSeiten = seiten;
        d.MaxSegmente = ringe;
        d.MinRadius = radius;
        holz.push_back(HolzBewerten(satz, aeste, d));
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
  bool karte = false;
  double besteWertung = -1.0;
  for (const Holzwahl& w : holz) {
    const double rest = budget - double(w.Dreiecke);
    if (rest < 0.0) continue;
    for (const bool alsKarte : {false, true}) {
      if (alsKarte && !karteMoeglich) continue;
      const double laub = laub0 > 0 ? double(blaetter) * (alsKarte ? 2 : proBlatt) : 0.0;
      const float blattanteil = laub > 0.0 ? float(std::min(rest / laub, 1.0)) : 1.0f;
      const float skala = blattskala(blattanteil);
      // Larger leaves make up for fewer only in part: they overlap each
      // other, and their outline differs. A card keeps the outline where
      // the leaf picture cuts it out, less so where it does not.
      const double deckung = std::min(1.0, double(blattanteil) * skala) * (alsKarte ? 0.96 : 1.0);
      const double wertung = (w.Umriss + blattflaeche * deckung) / gesamt;
      if (wertung > besteWertung) {
        besteWertung = wertung;
        beste = w.Stufe;
        beste.Blattanteil = blattanteil;
        beste.Blattskala = skala;
        karte = alsKarte;
      }
    }
  }
  if (karte) {
    form.Blatt = Blattkarte(blatt);
    form.Karte = true;
  }
  // Leaves are kept whole: the share is trimmed until the level fits. The
  // kept leaves spread evenly over the running numbers add up to
  // floor(leaves x share).
  if (laub0 > 0 && beste.Blattanteil < 1.0f) {
    const int64_t holzDreiecke = HolzBewerten(satz, aeste, beste).Dreiecke;
    const int64_t jeBlatt = karte ? 2 : proBlatt;
    auto dreiecke = [&](float f) { return holzDreiecke + int64_t(double(blaetter) * f) * jeBlatt; };
    for (int i = 0; i < 2000 && beste.Blattanteil > 0.0f && double(dreiecke(beste.Blattanteil)) > budget; ++i)
      beste.Blattanteil = std::max(0.0f, beste.Blattanteil - 0.0005f);
  }
  form.Stufe = beste;
  return form;
}
