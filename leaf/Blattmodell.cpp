#include "Blattmodell.h"

#include <algorithm>
#include <cmath>


namespace {

void FaecherBauen(CBlatt& blatt, int32_t n) {
  // n = 0 (a trimmed-away leaf whose count was kept) must not divide by zero.
  const float schritt = n > 0 ? float(Pi / n) : 0.0f;
  blatt.AnzahlPunkte = n + 2;
  blatt.Punkte.assign(std::size_t(n) + 2, CVektor{});
  blatt.Punkte[0] = {0.5f, 0.0f, 0.0f};
  for (int32_t i = 1; i <= n + 1; ++i) {
    const double a = double(i - 1) * double(schritt);
    const double s = std::sin(a);
    blatt.Punkte[i] = {float(0.5 + 0.5 * std::cos(a)), float(0.3 + 0.7 * s),
                       float(0.15 * (s - 1.0))};
  }
  blatt.Dreiecke.assign(std::size_t(n), CDreieck{});
  for (int32_t i = 0; i < n; ++i) blatt.Dreiecke[i] = {0, i + 1, i + 2};
}

void MittelpunktBauen(CBlatt& blatt, int32_t n) {
  const float schritt = float(2.0 * Pi / n);
  blatt.AnzahlPunkte = n + 1;
  blatt.Punkte.assign(std::size_t(n) + 1, CVektor{});
  for (int32_t i = 0; i < n; ++i) {
    const double a = double(i) * double(schritt) - Pi / 2.0;
    blatt.Punkte[i] = {float(0.5 + 0.5 * std::cos(a)), float(0.5 + 0.5 * std::sin(a)), 0.0f};
  }
  blatt.Punkte[n] = {0.5f, 0.5f, 0.0f};
  blatt.Dreiecke.assign(std::size_t(n), CDreieck{});
  for (int32_t i = 0; i < n; ++i) blatt.Dreiecke[i] = {n, i, (i + 1) % n};
}

void GitterBauen(CBlatt& blatt, Blattbedienung& bedienung) {
  blatt.AnzahlPunkte = 25;
  blatt.AnzahlDreiecke.Wert = 32;
  bedienung.Dreieckzahlfeld().TextSetzen("32");
  bedienung.DreieckzahlPosition(32);
  blatt.Punkte.assign(25, CVektor{});
  for (int32_t j = 0; j < 5; ++j)
    for (int32_t k = 0; k < 5; ++k) blatt.Punkte[j * 5 + k] = {0.25f * float(k), 0.25f * float(j), 0.0f};
  blatt.Dreiecke.clear();
  blatt.Dreiecke.reserve(32);
  for (int32_t zeile = 0; zeile < 4; ++zeile) {
    for (int32_t spalte = 0; spalte < 4; ++spalte) {
      const int32_t b = 5 * zeile + spalte;
      blatt.Dreiecke.push_back({b, b + 1, b + 6});
      blatt.Dreiecke.push_back({b, b + 6, b + 5});
    }
  }
}

}  // namespace

void Blatt_erzeugen(CBlatt& blatt, Blattbedienung& bedienung) {
  if (bedienung.Aktualisierung) return;
  // Writing the count edit below raises its change event; the guard keeps
  // that event from starting a second generation.
  AktualisierungSperre sperre(bedienung);

  const int32_t topologie = blatt.Topologie;
  if (topologie == TopologieFaecher || topologie == TopologieMittelpunkt ||
      topologie == TopologieGitter) {
    LeseEingabe(bedienung.Dreieckzahlfeld(), blatt.AnzahlDreiecke);

    // A refused text keeps the old count, which an import, a tree file or a
    // trimming may have left outside the control's range; generating from it
    // could ask for billions of points.
    CParameter& anzahl = blatt.AnzahlDreiecke;
    const int32_t begrenzt = std::clamp(anzahl.Wert, int32_t(0), anzahl.Max);
    if (begrenzt != anzahl.Wert) {
      anzahl.Wert = begrenzt;
      bedienung.Dreieckzahlfeld().TextSetzen(std::to_string(begrenzt));
      bedienung.DreieckzahlPosition(begrenzt);
    }

    if (blatt.Topologie == TopologieMittelpunkt && anzahl.Wert < 3)
      blatt.Topologie = TopologieFaecher;

    switch (blatt.Topologie) {
      case TopologieFaecher: FaecherBauen(blatt, anzahl.Wert); break;
      case TopologieMittelpunkt: MittelpunktBauen(blatt, anzahl.Wert); break;
      default: GitterBauen(blatt, bedienung); break;
    }
  }
  blatt.AuswahlPunkt = -1;
}

void TopologieWaehlen(CBlatt& blatt, Blattbedienung& bedienung, int32_t topologie,
                      bool blattGeladen) {
  if (topologie != TopologieFaecher && topologie != TopologieMittelpunkt &&
      topologie != TopologieGitter)
    return;
  const bool gitter = topologie == TopologieGitter;
  const int32_t startzahl = gitter ? 32 : 5;
  {
    AktualisierungSperre sperre(bedienung);
    blatt.TexturkoordinatenLoeschen();
    bedienung.DreieckzahlAktivieren(!gitter);
    if (blattGeladen) bedienung.TrimmAktivieren(true);
    blatt.AnzahlDreiecke.Wert = startzahl;
    bedienung.Dreieckzahlfeld().TextSetzen(std::to_string(startzahl));
    bedienung.DreieckzahlPosition(startzahl);
  }
  blatt.Topologie = topologie;
  Blatt_erzeugen(blatt, bedienung);
  bedienung.NeuZeichnen();
}

void BlattStartzustand(CBlatt& blatt) {
  blatt = CBlatt{};
}
