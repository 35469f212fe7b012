#include "Durchgangsplan.h"

#include <algorithm>

namespace {

Durchgangsplan Planen(const CParameterSatz& satz, const CBlatt& blatt, const Detail& detail,
                      bool auftraege, Planteile teile = Planteile::Beide) {
  Durchgangsplan plan;
  const bool holzListe = auftraege && teile != Planteile::Laub;
  const bool laubListe = auftraege && teile != Planteile::Holz;
  const int64_t blattDreiecke =
      std::max(0, std::min(blatt.AnzahlDreiecke.Wert, int32_t(blatt.Dreiecke.size())));
  const int64_t n = std::max(satz.AnzahlBlaetter.Wert, 0);
  ZweigeAblaufen(satz, detail, [&](const Zweigbesuch& zweig) {
    if (zweig.Holz) {
      const Astumfang u = AstumfangVon(satz, detail, zweig.D);
      if (holzListe) plan.Holz.push_back({zweig, 0, plan.Holzecken, plan.Holzpunkte});
      plan.Holzecken += 3 * std::size_t(u.Dreiecke);
      plan.Holzpunkte += std::size_t(u.Punkte);
    }
    if (zweig.Laub && satz.Blaetter) {
      const int64_t gezeigt = detail.BlaetterBehalten(plan.Blaetter, n);
      if (laubListe) plan.Laub.push_back({zweig, int32_t(plan.Blaetter), plan.Laubecken, plan.Laubecken});
      plan.Laubecken += 3 * std::size_t(gezeigt) * std::size_t(blattDreiecke);
      plan.Blaetter += n;
      plan.GezeigteBlaetter += gezeigt;
    }
  });
  return plan;
}

}  // namespace

Durchgangsplan DurchgangPlanen(const CParameterSatz& satz, const CBlatt& blatt, const Detail& detail,
                               Planteile teile) {
  return Planen(satz, blatt, detail, true, teile);
}

Durchgangsplan DurchgangZaehlen(const CParameterSatz& satz, const CBlatt& blatt, const Detail& detail) {
  return Planen(satz, blatt, detail, false);
}
