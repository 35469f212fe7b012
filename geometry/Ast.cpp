#include "Ast.h"

#include <cmath>

int32_t ZaehlerZweige = 0;

float Wachstum::Zufallswert(const CParameterSatz& satz) {
  const float v = float(double(satz.Zufall.Wert) * Zufallstabelle[Zufallsindex] * 0.01);
  Zufallsindex = (Zufallsindex + 1) % Zufallsgroesse;
  return v;
}

CAst* Wachsen(const CParameterSatz& satz, CMatrix P, float kipp, float dreh, float laenge,
              float radiusFaktor, int32_t seitenSchritte, int32_t rest) {
  Wachstum wachstum{Zufallstabelle, Zufallsindex, 0};
  CAst* ast = Wachsen(satz, wachstum, P, kipp, dreh, laenge, radiusFaktor, seitenSchritte, rest);
  Zufallsindex = wachstum.Zufallsindex;
  ZaehlerZweige += wachstum.Zweige;
  return ast;
}

CAst* BaumWachsen(const CParameterSatz& satz, Wachstum& wachstum) {
  wachstum.Zufallsindex = 0;
  CMatrix start;
  start.Einheit();
  return Wachsen(satz, wachstum, start, 0.0f, 0.0f, float(satz.Laenge.Wert), 1.0f, 0,
                 satz.AnzahlKnoten.Wert);
}

CAst* Wachsen(const CParameterSatz& satz, Wachstum& wachstum, CMatrix P, float kipp, float dreh,
              float laenge, float radiusFaktor, int32_t seitenSchritte, int32_t rest) {
  if (rest == 0) return nullptr;
  if (seitenSchritte >= satz.RekursionStop.Wert) return nullptr;
  ++wachstum.Zweige;

  CAst* ast = new CAst;
  ast->Laenge = laenge;
  ast->RadiusFaktor = radiusFaktor;

  CMatrix& lage = ast->Lage;
  lage.Einheit();
  lage.Drehen(kipp, dreh);
  lage.Multiplizieren(P);

  // The bend turns about world axes; children start from the bent parent,
  // so it adds up level by level.
  lage.DreheX(GradZuBogen(-double(satz.Biegung_x.Wert)));
  lage.DreheZ(GradZuBogen(-double(satz.Biegung_z.Wert)));

  if (satz.Gravitation.Wert != 0) {
    const CVektor d = lage.y;
    const float g = float(1.0 - std::fabs(Skalarprodukt(d, 0.0f, 1.0f, 0.0f)));
    float h = 0.0f;
    if (std::fabs(d.x) >= 0.0001f || std::fabs(d.z) >= 0.0001f)
      h = float(std::atan2(double(d.x), double(d.z)));
    lage.Drehen(0.0f, h);
    lage.DreheX(float((-Pi / 2) * g * satz.Gravitation.Wert * 0.01));
    lage.Drehen(0.0f, -h);
  }

  const int32_t zweige = satz.AnzahlZweige.Wert;
  const float drehwinkel = GradZuBogen(satz.Drehwinkel.Wert);
  const double kippwinkel = double(satz.Kippwinkel.Wert) * (1.0 / 180.0) * Pi;
  const double drehwinkelD = double(satz.Drehwinkel.Wert) * (1.0 / 180.0) * Pi;
  for (int32_t i = 0; i < zweige; ++i) {
    int32_t seite = 1;
    float kippK = 0.0f;
    float drehK = drehwinkel;
    if (satz.Mittelast && i == 0) {
      seite = 0;
    } else {
      // The tilt's draw comes before the turn's.
      const float zufallKipp = wachstum.Zufallswert(satz);
      kippK = float(zufallKipp + kippwinkel);
      const float zufallDreh = wachstum.Zufallswert(satz);
      if (satz.Mittelast)
        drehK = float(zufallDreh + (2 * Pi / (zweige - 1)) * (i - 1) + drehwinkelD);
      else
        drehK = float(zufallDreh + (2 * Pi / zweige) * i + drehwinkelD);
    }
    const float faktor = seite == 1 ? float(satz.VerhSeitenast.Wert * 0.01) : 1.0f;
    ast->Kinder[i] =
        Wachsen(satz, wachstum, lage, kippK, drehK,
                float(double(laenge) * faktor * satz.VerhNaechster.Wert * 0.01),
                float(double(radiusFaktor) * faktor), seitenSchritte + seite, rest - 1);
  }
  return ast;
}

CAst* Freigeben(CAst* knoten) {
  if (knoten == nullptr) return nullptr;
  for (CAst*& kind : knoten->Kinder) kind = Freigeben(kind);
  delete knoten;
  return nullptr;
}
