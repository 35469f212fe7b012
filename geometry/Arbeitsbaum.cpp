#include "Arbeitsbaum.h"

void ZufallstabelleNeu(Arbeitsbaum& baum) {
  ZufallstabelleZiehen(baum.Generator, baum.Zufallstabelle);
  baum.Zufallsindex = 0;
}

void HolzAusgeben(Geometrieausgabe& ausgabe, Arbeitsbaum& baum) {
  Emissionszustand zustand;
  baum.ZaehlerDreiecke += HolzAusgeben(ausgabe, zustand, baum.Satz, baum.Zufallstabelle).Dreiecke;
}

void LaubAusgeben(Geometrieausgabe& ausgabe, Arbeitsbaum& baum, const CBlatt& blatt) {
  Emissionszustand zustand;
  const Durchgangszahlen zahlen = LaubAusgeben(ausgabe, zustand, baum.Satz, blatt);
  baum.ZaehlerBlaetter = zahlen.Blaetter;
  baum.ZaehlerDreiecke += zahlen.Dreiecke;
}

void BaumAusgeben(Geometrieausgabe& ausgabe, Arbeitsbaum& baum, const CBlatt& blatt) {
  Emissionszustand zustand;
  const Durchgangszahlen zahlen =
      BaumAusgeben(ausgabe, zustand, baum.Satz, baum.Zufallstabelle, blatt);
  baum.ZaehlerBlaetter = zahlen.Blaetter;
  baum.ZaehlerDreiecke = zahlen.Dreiecke;
}
