#include "WrlImport.h"

#include <utility>

#include "base/DateiLesen.h"
#include "language/Sprache.h"

namespace {

std::string ZuGrossText() {
  return "the file is larger than " + std::to_string(MaxWrlBytes >> 20) + " MiB and is not read.";
}

// A header of another VRML version; a file without the header is read when
// it holds "V2" somewhere, as the import has always done.
bool IstVrml2(const std::string& daten) {
  if (daten.find("V2") == std::string::npos) return false;
  const std::size_t anfang = daten.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  if (daten.compare(anfang, 7, "#VRML V") == 0) return daten.compare(anfang + 7, 2, "2.") == 0;
  return true;
}

}  // namespace

int32_t In_Datei_suchen(const std::string& pfad, const std::string& key, int32_t start) {
  if (start < 0) return -1;
  std::string daten;
  if (DateiLesen(pfad, MaxWrlBytes, daten) != Leseausgang::Gelesen) return -1;
  const std::size_t pos = daten.find(key, std::size_t(start));
  if (pos == std::string::npos) return -1;
  return int32_t(pos + key.size());
}

Status WRL_Blatt_laden(const std::string& pfad, CBlatt& blatt, const CParameterSatz& baum,
                       Blattbedienung& bedienung,
                       Blattebene ebene) {
  std::string daten;
  const Leseausgang ausgang = DateiLesen(pfad, MaxWrlBytes, daten);
  if (ausgang == Leseausgang::ZuGross) return FehlerMit(Fehlerart::Grenze, pfad + ": " + ZuGrossText(), pfad);
  if (ausgang != Leseausgang::Gelesen)
    return FehlerMit(Fehlerart::Datei, pfad + ": " + Lesefehlertext(ausgang) + ".", pfad);
  Status ergebnis = WRL_Blatt_einlesen(daten, blatt, baum, bedienung, ebene);
  if (!ergebnis) return ImBlattobjekt(pfad, ergebnis.Problem());
  return ergebnis;
}

Status WRL_Blatt_einlesen(const std::string& daten, CBlatt& blatt, const CParameterSatz& baum,
                          Blattbedienung& bedienung,
                          Blattebene ebene) {
  if (daten.size() > MaxWrlBytes) return FehlerMit(Fehlerart::Grenze, ZuGrossText());
  if (!IstVrml2(daten)) return FehlerMit(Fehlerart::Beschaedigt, LanText("This is not a VRML2-file."));
  Ergebnis<Rohblatt> gelesen = Vrml97Lesen(daten);
  if (!gelesen) return gelesen.Problem();
  // VRML is text: a NUL byte, even where the reader passes over it (in a
  // comment or string), means a damaged or disguised file.
  if (const std::size_t nul = daten.find('\0'); nul != std::string::npos)
    return FehlerMit(Fehlerart::Beschaedigt,
                     "The file holds a NUL byte (at byte " + std::to_string(nul) + "); a VRML file is text.");
  return BlattUebernehmen(std::move(gelesen).Wert(), ebene, blatt, baum, bedienung);
}
