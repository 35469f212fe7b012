#include "Emitter.h"

#include "Ringversatz.h"

#include <algorithm>
#include <cmath>
#include <vector>


namespace {

constexpr int MaxSeiten = 16;

// Per side count: sine and cosine of each corner angle, the bark texture's U,
// and the index pattern of one segment. The angles are the same for every
// branch, so they are worked out once instead of per vertex.
struct Ring {
  double Sinus[MaxSeiten];
  double Kosinus[MaxSeiten];
  float U[MaxSeiten];
  CDreieck Dreiecke[2 * MaxSeiten];
};

Ring RingBerechnen(int seiten) {
  Ring ring{};
  for (int s = 0; s < seiten; ++s) {
    const float alpha = float((2 * Pi / seiten) * s);
    ring.Sinus[s] = std::sin(double(alpha));
    ring.Kosinus[s] = std::cos(double(alpha));
    // The bark runs forth over one half of the circumference and back over
    // the other.
    float u = s < seiten / 2 ? float((1.0 / seiten) * s * 2) : float(2 - (1.0 / seiten) * s * 2);
    ring.U[s] = std::clamp(u, 0.0f, 1.0f);
  }
  const int n = seiten;
  for (int s = 0; s < seiten; ++s) {
    ring.Dreiecke[s] = {(s + 1) % n + n, (s + 1) % n, s};
    ring.Dreiecke[n + s] = {s + n, (s + 1) % n + n, s};
  }
  return ring;
}

const Ring& RingFuer(int seiten) {
  static const auto ringe = [] {
    std::vector<Ring> alle(MaxSeiten + 1);
    for (int s = 3; s <= MaxSeiten; ++s) alle[s] = RingBerechnen(s);
    return alle;
  }();
  return ringe[seiten];
}

// Sends the two rings in the point buffer as one triangle list and, when
// recording, writes ring 0 (and ring 1 for the last one) first.
void RingpaarAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand, bool aufzeichnen,
                      const Ring& ring, int seiten, bool obererRingAuch) {
  const CPunkt* puffer = zustand.Punktpuffer.data();
  if (aufzeichnen) {
    const int punkte = obererRingAuch ? 2 * seiten : seiten;
    for (int i = 0; i < punkte; ++i) ausgabe.PunktSchreiben(puffer[i].Pos, puffer[i].U, puffer[i].V);
  }
  ausgabe.HolzListe(puffer, ring.Dreiecke, 2 * seiten);
  zustand.ZaehlerDreiecke += 2 * seiten;
  if (aufzeichnen) ausgabe.Vorruecken(seiten);
}

}  // namespace

bool EinenAstAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                      const CParameterSatz& satz, const float* zufallstabelle,
                      const Detail& detail, const Zweigbesuch& zweig) {
  const CAst* knoten = zweig.Knoten;
  const int32_t d = zweig.D;
  const float x = zweig.Fuss.x, y = zweig.Fuss.y, z = zweig.Fuss.z;
  const int32_t knotenzahl = satz.AnzahlKnoten.Wert;
  const Astumfang umfang = AstumfangVon(satz, detail, d);
  const int seiten = umfang.Seiten;

  const int32_t k = knotenzahl - d;
  const float r0 = float(double(satz.Radien[k]) * knoten->RadiusFaktor);
  const float r1 = float(double(satz.Radien[k + 1]) * knoten->RadiusFaktor);
  if (!AstGezeichnet(satz, *knoten, d)) return false;

  const int32_t nseg = umfang.Segmente;
  const float dr = float((double(r0) - r1) / nseg);

  CVektor segmentversatz[MaxSegmentversatz];
  RingversatzBerechnen(satz, zufallstabelle, nseg, zweig.KindIndex == 0 || d == knotenzahl,
                       segmentversatz);

  const bool aufzeichnen = ausgabe.Aufzeichnend();
  const CVektor fuss{x, y, z};
  const Ring& ring = RingFuer(seiten);
  const CMatrix& lage = knoten->Lage;
  const double segmentLaenge = double(knoten->Laenge) / nseg;
  const bool stamm = d == knotenzahl;
  float rB = r0;

  for (int32_t t = 0; t < nseg; ++t) {
    const float rA = float(r0 - double(t) * dr);
    rB = float(r0 - double(t + 1) * dr);
    // A recording output takes a ring's points as the next pair's lower
    // ring; the upper ring is needed here only for the last pair.
    const int ringe = aufzeichnen && t + 1 < nseg ? 1 : 2;
    for (int p = 0; p < ringe; ++p) {
      const float r = p == 0 ? rA : rB;
      const CVektor& o = segmentversatz[t + p];
      const float hoehe = float(segmentLaenge * (t + p) + o.y);
      const float v = float((1.0 / nseg) * t + (p * 1.0) / nseg);
      // The trunk's bottom ring stays flat on the ground whatever the bend.
      const bool flach = stamm && t == 0 && p == 0;
      for (int s = 0; s < seiten; ++s) {
        CPunkt& punkt = zustand.Punktpuffer[size_t(p * seiten + s)];
        punkt.Pos = {float(ring.Sinus[s] * r + o.x), hoehe, float(ring.Kosinus[s] * r + o.z)};
        punkt.Normale = {float(ring.Sinus[s]), 0.0f, float(ring.Kosinus[s])};
        if (!flach) {
          Transformieren(punkt.Pos, lage);
          Transformieren(punkt.Normale, lage);
        }
        punkt.Pos = punkt.Pos + fuss;
        punkt.U = ring.U[s];
        punkt.V = v;
      }
    }
    RingpaarAusgeben(ausgabe, zustand, aufzeichnen, ring, seiten, t == nseg - 1);
  }
  if (aufzeichnen) ausgabe.Vorruecken(seiten);

  if (satz.Kappen) {
    // A hemisphere of radius 0.99 rB on the tip, rows climbing from the rim
    // to the apex in steps of pi/8; its rings run the other way round.
    for (int q = 0; q < 4; ++q) {
      const int ringe = aufzeichnen && q < 3 ? 1 : 2;
      for (int p = 0; p < ringe; ++p) {
        const float beta = float(q * Pi / 8 + p * Pi / 8);
        const float sb = float(std::sin(double(beta)));
        const float cb = float(std::cos(double(beta)));
        const float v = float(((1.0 / nseg) * q + (p * 1.0) / nseg) * 0.125);
        for (int s = 0; s < seiten; ++s) {
          CPunkt& punkt = zustand.Punktpuffer[size_t(p * seiten + s)];
          CVektor kugel{0.0f, sb, cb};
          const float alpha = float((2 * Pi / seiten) * s);
          DreheEbene(kugel.x, kugel.z, alpha);
          punkt.Normale = {-kugel.x, -kugel.y, -kugel.z};
          punkt.Pos = kugel * rB * 0.99f;
          punkt.Pos.y = float(double(punkt.Pos.y) + knoten->Laenge);
          Transformieren(punkt.Pos, lage);
          Transformieren(punkt.Normale, lage);
          punkt.Pos = punkt.Pos + fuss;
          punkt.U = ring.U[s];
          punkt.V = v;
        }
      }
      RingpaarAusgeben(ausgabe, zustand, aufzeichnen, ring, seiten, q == 3);
    }
    if (aufzeichnen) ausgabe.Vorruecken(seiten);
  }

  return true;
}

namespace {

// The turns of step B.3 for one leaf, worked out once per leaf.
struct Blattdrehungen {
  bool Anwenden = false;
  Drehung Viertel;    // pi/2 about the leaf's length axis
  Drehung Neigung;    // away from the branch axis
  Drehung Umlauf;     // around the branch axis
  float Versatz = 0;  // out to the bark
};

// Steps B.3 and B.4 for one point: set out on the bark, turn, place.
inline void BlattpunktSetzen(CVektor& v, const Blattdrehungen& dreh, const CAst& knoten,
                             const CVektor& P) {
  if (dreh.Anwenden) {
    dreh.Viertel(v.x, v.z);
    dreh.Neigung(v.x, v.y);
    v.x = float(double(v.x) - dreh.Versatz);
    dreh.Umlauf(v.x, v.z);
  }
  v.y = float(double(v.y) + knoten.Laenge);
  Transformieren(v, knoten.Lage);
  v = v + P;
}

}  // namespace

void BlaetterEinesAstes(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                        const CParameterSatz& satz, const CBlatt& blatt, const Detail& detail,
                        const Zweigbesuch& zweig) {
  const CAst* knoten = zweig.Knoten;
  const int32_t d = zweig.D;
  const float x = zweig.Fuss.x, y = zweig.Fuss.y, z = zweig.Fuss.z;
  {
    const int32_t k = satz.AnzahlKnoten.Wert - d;
    const float rA = float(double(satz.Radien[k]) * knoten->RadiusFaktor);
    const float rB = float(double(satz.Radien[k + 1]) * knoten->RadiusFaktor);
    const int32_t n = satz.AnzahlBlaetter.Wert;
    const int32_t nseg = satz.AnzahlSegmente.Wert;
    float breite = float(satz.Blattbreite.Wert);
    float groesse = float(satz.Blattgroesse.Wert);
    double tiefe = double(satz.Blattgroesse.Wert + satz.Blattbreite.Wert);
    if (detail.Blattskala != 1.0f) {
      breite = float(double(breite) * detail.Blattskala);
      groesse = float(double(groesse) * detail.Blattskala);
      tiefe = tiefe * detail.Blattskala;
    }
    const Drehung kippen(GradZuBogen(satz.Blattwinkel.Wert));
    // The counts never exceed the arrays of a valid leaf; the minimum keeps
    // a broken one from reading past them.
    const int32_t punkte = std::min({blatt.AnzahlPunkte, int32_t(blatt.Punkte.size()),
                                     int32_t(PunktpufferGroesse)});
    const int32_t dreiecke = std::min(blatt.AnzahlDreiecke.Wert, int32_t(blatt.Dreiecke.size()));
    const bool aufzeichnen = ausgabe.Aufzeichnend();
    const bool texturpunkte = blatt.AnzahlTexturpunkte != 0 &&
                              int32_t(blatt.Texturdreiecke.size()) >= dreiecke;
    std::vector<BlattDreieck>& blattdreiecke = zustand.Blattdreiecke;
    if (int32_t(blattdreiecke.size()) < dreiecke) blattdreiecke.resize(size_t(dreiecke));
    CPunkt* const puffer = zustand.Punktpuffer.data();
    const CVektor* const segmentversatz = satz.Blattversatz;
    const float schritt = float(double(nseg) / n);

    for (int32_t i = 0; i < n; ++i) {
      const double c = zustand.ZaehlerBlaetter;
      if (!detail.BlattBehalten(zustand.ZaehlerBlaetter)) {
        ++zustand.ZaehlerBlaetter;
        continue;
      }
      const int32_t m = int32_t(nseg - double(i) * schritt);
      CVektor P{segmentversatz[m].x,
                float(segmentversatz[m].y - (double(knoten->Laenge) / n) * i),
                segmentversatz[m].z};
      Transformieren(P, knoten->Lage);

      Blattdrehungen dreh;
      // The first leaf of a last-level branch continues the branch straight.
      dreh.Anwenden = !(i == 0 && d == 1);
      if (dreh.Anwenden) {
        // The same turn for every leaf: worked out once.
        static const Drehung viertel(float(Pi / 2));
        const double sc = std::sin(c);
        dreh.Viertel = viertel;
        dreh.Neigung = Drehung(float(sc * 0.25 + 0.8));
        dreh.Versatz = float(((double(rA) - rB) / n) * i + rB);
        dreh.Umlauf = Drehung(float(sc * Pi * 4 - Pi / 2));
      }

      for (int32_t j = 0; j < punkte; ++j) {
        const CVektor& q = blatt.Punkte[j];
        CVektor v{float((double(q.x) - blatt.Stielpunkt.x) * breite),
                  float((double(q.y) - blatt.Stielpunkt.y) * groesse), float(tiefe * q.z * 0.5)};
        kippen(v.y, v.z);
        BlattpunktSetzen(v, dreh, *knoten, P);
        puffer[j].Pos = v;
      }

      if (satz.GravitationBlaetter.Wert != 0) {
        CVektor a0{0.0f, 0.0f, 0.0f};
        CVektor a1{0.0f, groesse, 0.0f};
        BlattpunktSetzen(a0, dreh, *knoten, P);
        BlattpunktSetzen(a1, dreh, *knoten, P);
        CVektor D = a1 - a0;
        Normieren(D);
        const float alpha = float(std::acos(double(D.y)));
        float h = 0.0f;
        if (std::fabs(D.x) >= 0.0001f || std::fabs(D.z) >= 0.0001f)
          h = float(std::atan2(double(D.x), double(D.z)));
        float theta = float(satz.GravitationBlaetter.Wert * Pi * 0.01 + alpha);
        if (theta > Pi) theta = float(Pi);
        if (theta < 0.0f) theta = 0.0f;
        const Drehung hin(h), auf(-alpha), neigen(theta), zurueck(-h);
        for (int32_t j = 0; j < punkte; ++j) {
          CVektor q = puffer[j].Pos - a0;
          hin(q.x, q.z);
          auf(q.y, q.z);
          neigen(q.y, q.z);
          zurueck(q.x, q.z);
          puffer[j].Pos = q + a0;
        }
      }

      if (aufzeichnen) {
        for (int32_t j = 0; j < punkte; ++j) {
          const CVektor& pos = puffer[j].Pos;
          ausgabe.PunktSchreiben(CVektor{x, y, z} + pos, blatt.Punkte[j].x, blatt.Punkte[j].y);
        }
      }

      for (int32_t t = 0; t < dreiecke; ++t) {
        const CDreieck& ecken = blatt.Dreiecke[t];
        BlattDreieck& ziel = blattdreiecke[size_t(t)];
        const int32_t index[3] = {ecken.a, ecken.b, ecken.c};
        for (int e = 0; e < 3; ++e) {
          const CVektor& pos = puffer[index[e]].Pos;
          ziel.Ecke[e] = {float(double(x) + pos.x), float(double(y) + pos.y),
                          float(-double(z) - pos.z)};
          if (texturpunkte) {
            const CDreieck& tex = blatt.Texturdreiecke[t];
            ziel.Textur[e] = blatt.Texturpunkte[e == 0 ? tex.a : e == 1 ? tex.b : tex.c];
          } else {
            ziel.Textur[e] = {blatt.Punkte[index[e]].x, blatt.Punkte[index[e]].y};
          }
        }
        ziel.Normale = Dreiecksnormale(ziel.Ecke[0], ziel.Ecke[1], ziel.Ecke[2]);
      }
      ausgabe.BlattListe(blattdreiecke.data(), blatt.Dreiecke.data(), dreiecke);
      zustand.ZaehlerDreiecke += dreiecke;
      if (aufzeichnen) ausgabe.Vorruecken(blatt.AnzahlPunkte);
      ++zustand.ZaehlerBlaetter;
    }
  }

}

Durchgangszahlen HolzAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                              const CParameterSatz& satz, const float* zufallstabelle,
                              const Detail& detail) {
  zustand.ZaehlerDreiecke = 0;
  ZweigeAblaufen(satz, detail, [&](const Zweigbesuch& zweig) {
    if (zweig.Holz) EinenAstAusgeben(ausgabe, zustand, satz, zufallstabelle, detail, zweig);
  });
  return {0, zustand.ZaehlerDreiecke};
}

Durchgangszahlen LaubAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                              const CParameterSatz& satz, const CBlatt& blatt,
                              const Detail& detail) {
  zustand.ZaehlerBlaetter = 0;
  zustand.ZaehlerDreiecke = 0;
  ZweigeAblaufen(satz, detail, [&](const Zweigbesuch& zweig) {
    if (zweig.Laub) BlaetterEinesAstes(ausgabe, zustand, satz, blatt, detail, zweig);
  });
  return {zustand.ZaehlerBlaetter, zustand.ZaehlerDreiecke};
}

Durchgangszahlen BaumAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                              const CParameterSatz& satz, const float* zufallstabelle,
                              const CBlatt& blatt, const Detail& detail) {
  Durchgangszahlen zahlen = HolzAusgeben(ausgabe, zustand, satz, zufallstabelle, detail);
  if (satz.Blaetter) {
    const Durchgangszahlen laub = LaubAusgeben(ausgabe, zustand, satz, blatt, detail);
    zahlen.Blaetter = laub.Blaetter;
    zahlen.Dreiecke += laub.Dreiecke;
  }
  return zahlen;
}

