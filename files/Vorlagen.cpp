#include "files/Vorlagen.h"

#include <sys/stat.h>

#include "base/Programmorte.h"
#include "files/Dateinamen.h"

const std::vector<Vorlage>& Vorlagen() {
  static const std::vector<Vorlage> liste = {
      {"linde", "broad-leaved tree"}, {"birke", "birch"},
      {"weide", "weeping willow"},    {"tanne", "fir"},
      {"kiefer", "umbrella pine"},    {"zypresse", "cypress"},
      {"pappel", "poplar"},           {"ahorn", "maple in autumn"},
      {"kirsche", "cherry in blossom"}, {"jungbaum", "sapling"},
      {"winterbaum", "winter tree"},  {"strauch", "shrub"},
      {"windbaum", "wind-bent tree"}, {"palme", "palm"},
  };
  return liste;
}

namespace {

bool OrdnerVorhanden(const std::string& pfad) {
  struct stat info {};
  return ::stat(pfad.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool EndetMit(const std::string& text, const std::string& ende) {
  return text.size() >= ende.size() && text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

}  // namespace

std::string VorlagenOrdner(const std::string& programmverzeichnis) {
  for (const std::string& ordner :
       {Datenverzeichnis(programmverzeichnis) + "presets/", programmverzeichnis + "../presets/"})
    if (OrdnerVorhanden(ordner)) return ordner;
  return {};
}

Ergebnis<std::string> VorlagenPfad(const std::string& angabe, const std::string& ordner) {
  if (angabe.find('/') != std::string::npos || EndetMit(Kleinbuchstaben(angabe), ".dryx")) return angabe;
  for (const Vorlage& v : Vorlagen())
    if (angabe == v.Name) {
      if (ordner.empty()) return FehlerMit(Fehlerart::Datei, "no presets folder beside the program");
      return PfadVerbinden(ordner, angabe + ".dryx");
    }
  std::string fehler = "unknown preset '" + angabe + "' (presets:";
  for (const Vorlage& v : Vorlagen()) fehler += std::string(" ") + v.Name;
  fehler += ")";
  return FehlerMit(Fehlerart::Eingabe, fehler);
}
