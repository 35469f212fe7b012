#include "Blattuebernahme.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Blattpruefung.h"
#include "geometry/Neuaufbau.h"
#include "language/Sprache.h"

namespace {

std::vector<CDreieck> AlsDreiecke(const std::vector<Rohdreieck>& dreiecke) {
  std::vector<CDreieck> ergebnis;
  ergebnis.reserve(dreiecke.size());
  for (const Rohdreieck& d : dreiecke) ergebnis.push_back({int32_t(d.a), int32_t(d.b), int32_t(d.c)});
  return ergebnis;
}

// 0 - v, unlike -v, never gives a negative zero: a leaf turned into its
// plane is stored with the same bytes as the same leaf modelled there.
float Minus(float v) { return 0.0f - v; }

// Only signs and places change: the turn is exact.
void EbeneDrehen(std::vector<CVektor>& punkte, Blattebene ebene) {
  for (CVektor& p : punkte) {
    // p is the file's (Z, Y, X).
    if (ebene == Blattebene::XY) p = {p.z, p.y, Minus(p.x)};
    if (ebene == Blattebene::XZ) p = {p.z, Minus(p.x), Minus(p.y)};
  }
}

// Exporters disagree on which way "forward" points: a leaf that reaches
// farther below its stem than above it is turned half round in its plane.
void Aufrichten(std::vector<CVektor>& punkte) {
  float unten = 0.0f, oben = 0.0f;
  for (const CVektor& p : punkte) {
    unten = std::min(unten, p.y);
    oben = std::max(oben, p.y);
  }
  if (-unten <= oben) return;
  for (CVektor& p : punkte) p = {Minus(p.x), Minus(p.y), p.z};
}

}  // namespace

Blattebene EbeneBestimmen(const std::vector<CVektor>& punkte, Blattebene ebene) {
  if (ebene != Blattebene::Erkennen) return ebene;
  if (punkte.empty()) return Blattebene::YZ;
  CVektor klein = punkte.front(), gross = punkte.front();
  for (const CVektor& p : punkte) {
    klein = {std::min(klein.x, p.x), std::min(klein.y, p.y), std::min(klein.z, p.z)};
    gross = {std::max(gross.x, p.x), std::max(gross.y, p.y), std::max(gross.z, p.z)};
  }
  // Extents along the file's X, Y and Z.
  const double x = double(gross.z) - klein.z, y = double(gross.y) - klein.y, z = double(gross.x) - klein.x;
  if (x < y && x < z) return Blattebene::YZ;
  if (z < x && z < y) return Blattebene::XY;
  if (y < x && y < z) return Blattebene::XZ;
  return Blattebene::YZ;
}

Fehler ImBlattobjekt(const std::string& pfad, Fehler fehler) {
  fehler.Meldung = pfad + ": " + fehler.Meldung;
  fehler.Datei = pfad;
  return fehler;
}

Status BlattUebernehmen(Rohblatt netz, Blattebene ebene, CBlatt& blatt,
                        const CParameterSatz& baum, Blattbedienung& bedienung) {
  if (Status geprueft = RohblattPruefen(netz, false); !geprueft) return geprueft;
  std::vector<CVektor>& punkte = netz.Punkte;
  EbeneDrehen(punkte, EbeneBestimmen(punkte, ebene));
  if (ebene == Blattebene::Erkennen) Aufrichten(punkte);

  float M = 0.0f;
  for (const CVektor& P : punkte) {
    const float breite = std::fabs(float(2.0 * double(P.x)));
    if (breite > M) M = breite;
    const float hoehe = std::fabs(P.y);
    if (hoehe > M) M = hoehe;
  }
  const char* const zuGross =
      "The object's coordinates are too large or not numbers; it cannot be scaled into the leaf.";
  if (!punkte.empty()) {
    if (!std::isfinite(M)) return FehlerMit(Fehlerart::Beschaedigt, zuGross);
    if (M == 0.0f)
      return FehlerMit(Fehlerart::Beschaedigt,
                       "The object has no extent across or along the leaf; it cannot be scaled into the leaf.");
  }
  for (CVektor& P : punkte) {
    P = {float(double(P.x) / M + 0.5), float(double(P.y) / M), float(double(P.z) / M)};
    if (!std::isfinite(P.x) || !std::isfinite(P.y) || !std::isfinite(P.z))
      return FehlerMit(Fehlerart::Beschaedigt, zuGross);
  }

  // Nothing would read texture triangles without texture points.
  if (netz.Texturpunkte.empty())
    netz.Texturdreiecke.clear();
  else if (netz.Texturdreiecke.empty())
    netz.Texturdreiecke = netz.Dreiecke;

  std::vector<CDreieck> dreiecke = AlsDreiecke(netz.Dreiecke);
  // Every leaf position copies the leaf: a leaf of very many triangles could
  // make one drawing pass of the current tree too large to draw.
  const uint64_t baumDreiecke =
      DreieckeVorhersagen(baum, int32_t(std::min<std::size_t>(dreiecke.size(), INT32_MAX)));
  if (dreiecke.size() > std::size_t(INT32_MAX) || baumDreiecke > MaxDreiecke)
    return FehlerMit(Fehlerart::Grenze, "The object has " + std::to_string(dreiecke.size()) +
                                            " triangles; with it the tree would have up to " +
                                            std::to_string(baumDreiecke) + " triangles, more than the limit of " +
                                            std::to_string(MaxDreiecke) + ". The leaf was not imported.");
  // Points count as well: a leaf of many points and few triangles, copied to
  // every leaf position, could make a pass that takes hours to emit.
  {
    CBlatt probe;
    probe.Punkte = punkte;
    probe.AnzahlPunkte = int32_t(punkte.size());
    probe.Dreiecke = dreiecke;
    probe.AnzahlDreiecke.Wert = int32_t(dreiecke.size());
    probe.Texturpunkte = netz.Texturpunkte;
    probe.AnzahlTexturpunkte = int32_t(netz.Texturpunkte.size());
    probe.Texturdreiecke = AlsDreiecke(netz.Texturdreiecke);
    probe.AnzahlTexturdreiecke = int32_t(probe.Texturdreiecke.size());
    probe.Stielpunkt = blatt.Stielpunkt;
    const Status passt = GroessePruefen(baum, UmfangVon(probe));
    if (!passt) return FehlerMit(passt.Problem().Art, passt.Problem().Meldung + " The leaf was not imported.");
  }

  // Everything is valid: only now does the leaf change.
  AktualisierungSperre sperre(bedienung);
  blatt.AnzahlPunkte = int32_t(punkte.size());
  blatt.Punkte = std::move(punkte);
  blatt.Dreiecke = std::move(dreiecke);
  blatt.AnzahlDreiecke.Wert = int32_t(blatt.Dreiecke.size());
  blatt.AnzahlTexturpunkte = int32_t(netz.Texturpunkte.size());
  blatt.Texturpunkte = std::move(netz.Texturpunkte);
  blatt.Texturdreiecke = AlsDreiecke(netz.Texturdreiecke);
  blatt.AnzahlTexturdreiecke = int32_t(blatt.Texturdreiecke.size());
  blatt.Topologie = TopologieObjekt;
  // No drag is under way during an import; a stale index must not outlive
  // the points it named.
  if (blatt.AuswahlPunkt >= blatt.AnzahlPunkte) blatt.AuswahlPunkt = -1;

  bedienung.Dreieckzahlfeld().TextSetzen(std::to_string(blatt.AnzahlDreiecke.Wert));
  bedienung.DreieckzahlAktivieren(false);
  bedienung.TrimmAktivieren(false);
  bedienung.NeuZeichnen();
  return {};
}
