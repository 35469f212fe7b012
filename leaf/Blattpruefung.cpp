#include "Blattpruefung.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "language/Sprache.h"

namespace {

Status Abgelehnt(std::string meldung) { return FehlerMit(Fehlerart::Beschaedigt, std::move(meldung)); }

const char* const ZuGross = "The object's coordinates are too large or not numbers; it cannot be scaled into the leaf.";

// The first index that lies outside 0 .. anzahl - 1.
std::optional<int64_t> FalscherIndex(const std::vector<Rohdreieck>& dreiecke, std::size_t anzahl) {
  for (const Rohdreieck& d : dreiecke)
    for (int64_t i : {d.a, d.b, d.c})
      if (i < 0 || uint64_t(i) >= anzahl) return i;
  return std::nullopt;
}

// Twice the area, in double: float corners up to 3.4e38 cannot overflow the
// products, and a sliver of a tiny leaf still counts.
double Flaeche(const CVektor& A, const CVektor& B, const CVektor& C) {
  const double ux = double(B.x) - A.x, uy = double(B.y) - A.y, uz = double(B.z) - A.z;
  const double vx = double(C.x) - A.x, vy = double(C.y) - A.y, vz = double(C.z) - A.z;
  const double x = uy * vz - uz * vy, y = uz * vx - ux * vz, z = ux * vy - uy * vx;
  return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

Status RohblattPruefen(const Rohblatt& netz, bool flaecheVerlangt) {
  if (netz.Punktzahl > std::size_t(MaxBlattPunkte) || netz.Punkte.size() > std::size_t(MaxBlattPunkte))
    return FehlerMit(Fehlerart::Grenze, std::to_string(std::max(netz.Punktzahl, netz.Punkte.size())) + " " +
                                            LanText("points") + ", max. 10000");
  for (const CVektor& P : netz.Punkte)
    if (!std::isfinite(P.x) || !std::isfinite(P.y) || !std::isfinite(P.z)) return Abgelehnt(ZuGross);

  if (!netz.Punkte.empty()) {
    CVektor klein = netz.Punkte.front(), gross = klein;
    for (const CVektor& P : netz.Punkte) {
      klein = {std::min(klein.x, P.x), std::min(klein.y, P.y), std::min(klein.z, P.z)};
      gross = {std::max(gross.x, P.x), std::max(gross.y, P.y), std::max(gross.z, P.z)};
    }
    // A scale near the float's end leaves every point finite but the extent
    // not: the leaf could not be scaled into its square.
    const float ausdehnung[3] = {gross.x - klein.x, gross.y - klein.y, gross.z - klein.z};
    for (float a : ausdehnung)
      if (!std::isfinite(a)) return Abgelehnt(ZuGross);
    if (ausdehnung[0] == 0.0f && ausdehnung[1] == 0.0f && ausdehnung[2] == 0.0f)
      return Abgelehnt("All points of the object lie at one place; it has no extent and cannot be scaled into the leaf.");
  }

  if (const auto i = FalscherIndex(netz.Dreiecke, netz.Punkte.size()))
    return Abgelehnt("The face index " + std::to_string(*i) + " lies outside the " +
                     std::to_string(netz.Punkte.size()) + " points of the object.");
  if (netz.Punkte.empty()) return Abgelehnt("The file holds no point of a face set; there is no leaf in it.");
  if (netz.Dreiecke.empty()) return Abgelehnt("The object has no triangle; there is no leaf in it.");

  for (const CTexturpunkt& t : netz.Texturpunkte)
    if (!std::isfinite(t.s) || !std::isfinite(t.t)) return Abgelehnt("A texture coordinate of the object is not a number.");
  if (!netz.Texturpunkte.empty()) {
    const std::vector<Rohdreieck>& textur = netz.Texturdreiecke.empty() ? netz.Dreiecke : netz.Texturdreiecke;
    if (const auto i = FalscherIndex(textur, netz.Texturpunkte.size()))
      return Abgelehnt("The texture index " + std::to_string(*i) + " lies outside the " +
                       std::to_string(netz.Texturpunkte.size()) + " texture coordinates of the object.");
    if (textur.size() < netz.Dreiecke.size())
      return Abgelehnt("The object has " + std::to_string(netz.Dreiecke.size()) + " triangles but only " +
                       std::to_string(textur.size()) + " texture triangles.");
  }

  if (!flaecheVerlangt) return {};
  const bool flaechig = std::any_of(netz.Dreiecke.begin(), netz.Dreiecke.end(), [&](const Rohdreieck& d) {
    return Flaeche(netz.Punkte[std::size_t(d.a)], netz.Punkte[std::size_t(d.b)], netz.Punkte[std::size_t(d.c)]) > 0.0;
  });
  if (!flaechig)
    return Abgelehnt("No triangle of the object has an area: it has no extent across its faces, and there is no leaf in it.");
  return {};
}
