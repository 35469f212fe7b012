#include "Blattobjekt.h"

#include <algorithm>
#include <cctype>

#include "AssimpImport.h"
#include "WrlImport.h"
#include "base/DateiLesen.h"

namespace {

std::string Endung(const std::string& pfad) {
  const std::size_t punkt = pfad.find_last_of("./");
  if (punkt == std::string::npos || pfad[punkt] != '.') return {};
  std::string e = pfad.substr(punkt + 1);
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return e;
}

bool VrmlKopf(const std::string& inhalt) {
  const std::size_t anfang = inhalt.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  return inhalt.compare(anfang, 5, "#VRML") == 0;
}

}  // namespace

ImportErgebnis Blattobjekt_laden(const std::string& pfad, Blattebene ebene, CBlatt& blatt,
                                 Blattbedienung& bedienung) {
  std::string inhalt;
  const Leseausgang ausgang = DateiLesen(pfad, MaxWrlBytes, inhalt);
  if (ausgang == Leseausgang::ZuGross)
    return {false, pfad + ": the file is larger than " + std::to_string(MaxWrlBytes >> 20) + " MiB and is not read."};
  if (ausgang != Leseausgang::Gelesen) return {false, pfad + ": " + Lesefehlertext(ausgang) + "."};

  ImportErgebnis ergebnis;
  if (Endung(pfad) == "wrl" || VrmlKopf(inhalt)) {
    ergebnis = WRL_Blatt_einlesen(inhalt, blatt, bedienung, ebene);
  } else {
    inhalt.clear();
    AssimpErgebnis gelesen = AssimpLesen(pfad, MaxWrlBytes);
    ergebnis = gelesen.Erfolg ? BlattUebernehmen(std::move(gelesen.Netz), ebene, blatt, bedienung)
                              : ImportErgebnis{false, gelesen.Meldung};
  }
  if (!ergebnis.Erfolg) ergebnis.Meldung = pfad + ": " + ergebnis.Meldung;
  return ergebnis;
}

std::vector<std::string> BlattobjektEndungen() {
  std::vector<std::string> endungen{"wrl"};
  for (const std::string& e : AssimpEndungen())
    if (std::find(endungen.begin(), endungen.end(), e) == endungen.end()) endungen.push_back(e);
  return endungen;
}
