#include "Bestandsbaum.h"

#include <algorithm>

#include "Baumdatei.h"
#include "Dateinamen.h"
#include "OffenerBaum.h"
#include "base/DateiLesen.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

Bestandsbaum BestandsbaumAus(const OffenerBaum& offen, const Fensterzustand& zustand,
                             const std::vector<std::string>& bilderordner, const std::string& name,
                             uint32_t gewicht) {
  Bestandsbaum baum;
  baum.Wert.Satz = offen.Satz;
  baum.Wert.Satz.Stamm = nullptr;
  std::copy(offen.Zufallstabelle, offen.Zufallstabelle + Zufallsgroesse, baum.Wert.Zufallstabelle.begin());
  baum.Wert.Blatt = offen.Blatt;
  baum.Wert.Blattfarbe = zustand.Blattfarbe;
  baum.Wert.Stammfarbe = zustand.Stammfarbe;
  baum.Aussehen = AussehenAusProgramm(offen.Texturen, zustand, bilderordner);
  baum.Wert.BlattTextur = baum.Aussehen.Blatt.Name;
  baum.Wert.BorkeTextur = baum.Aussehen.Borke.Name;
  baum.Name = name;
  baum.Gewicht = gewicht;
  return baum;
}

Ergebnis<Bestandsbaum> BestandsbaumLesen(const std::string& pfad, const std::vector<std::string>& bilderordner,
                                         const CParameterSatz& aktuell, const CBlatt& aktuellesBlatt,
                                         const float* aktuelleTabelle, uint32_t gewicht) {
  Ergebnis<DryxInhalt> gelesen = DryxLesen(pfad, aktuell, aktuellesBlatt);
  if (!gelesen) return gelesen.Problem();
  const DryxInhalt& inhalt = gelesen.Wert();
  Bestandsbaum baum;
  Baum& wert = baum.Wert;
  wert.Satz = aktuell;
  wert.Satz.Stamm = nullptr;
  for (int i = 0; i < AnzahlParameter; ++i) {
    CParameter& p = wert.Satz.Parameter(i);
    const int32_t w = inhalt.Werte[std::size_t(i)];
    if (w >= p.Min && w <= p.Max) p.Wert = w;
  }
  wert.Satz.Mittelast = inhalt.Mittelast;
  wert.Satz.Kappen = inhalt.Kappen;
  wert.Satz.Blaetter = inhalt.Blaetter;
  if (inhalt.HatZufall)
    wert.Zufallstabelle = inhalt.Zufall;
  else
    std::copy(aktuelleTabelle, aktuelleTabelle + Zufallsgroesse, wert.Zufallstabelle.begin());
  wert.Blatt = aktuellesBlatt;
  wert.Blatt.Stielpunkt = inhalt.Stielpunkt;
  if (inhalt.HatBlatt) {
    wert.Blatt.Punkte = inhalt.Punkte;
    wert.Blatt.Dreiecke = inhalt.Dreiecke;
    wert.Blatt.AnzahlPunkte = int32_t(inhalt.Punkte.size());
    wert.Blatt.AnzahlDreiecke.Wert = int32_t(inhalt.Dreiecke.size());
  }
  wert.Blatt.Texturpunkte = inhalt.Texturpunkte;
  wert.Blatt.Texturdreiecke = inhalt.Texturdreiecke;
  wert.Blatt.AnzahlTexturpunkte = int32_t(inhalt.Texturpunkte.size());
  wert.Blatt.AnzahlTexturdreiecke = int32_t(inhalt.Texturdreiecke.size());
  wert.Blattfarbe = inhalt.Blattfarbe;
  wert.Stammfarbe = inhalt.Stammfarbe;
  wert.BlattTextur = inhalt.BlattName;
  wert.BorkeTextur = inhalt.BorkeName;
  if (const Status zugross = GroessePruefen(wert.Satz, UmfangVon(wert.Blatt)); !zugross)
    return FehlerMit(Fehlerart::Grenze, pfad + ": " + zugross.Problem().Meldung, pfad);

  std::vector<std::string> ordner = {Verzeichnis(pfad)};
  ordner.insert(ordner.end(), bilderordner.begin(), bilderordner.end());
  const auto suchen = [&ordner](const std::string& name) {
    Exportbild bild;
    if (name.empty()) return bild;
    bild.Name = name;
    for (const std::string& o : ordner) {
      const std::string kandidat = DateiImOrdnerSuchen(o, name);
      if (RegulaereDatei(kandidat)) {
        bild.Pfad = kandidat;
        break;
      }
    }
    return bild;
  };
  baum.Aussehen.Holzfarbe = inhalt.Stammfarbe;
  baum.Aussehen.Blattfarbe = inhalt.Blattfarbe;
  baum.Aussehen.Borke = suchen(inhalt.BorkeName);
  baum.Aussehen.Blatt = suchen(inhalt.BlattName);
  baum.Name = OhneEndung(Dateiname(pfad));
  baum.Gewicht = gewicht;
  return baum;
}
