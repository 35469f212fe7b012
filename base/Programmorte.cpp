#include "base/Programmorte.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#ifndef RAMIVO_DATEN_RELATIV
#define RAMIVO_DATEN_RELATIV "../share/ramivo"
#endif

namespace {

bool IstOrdner(const std::string& pfad) {
  struct stat s;
  return ::stat(pfad.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

std::string MitTrenner(std::string pfad) {
  if (pfad.empty() || pfad.back() != '/') pfad += '/';
  return pfad;
}

}  // namespace

std::string Programmverzeichnis() {
  std::string pfad(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", &pfad[0], pfad.size());
  if (n <= 0 || std::size_t(n) >= pfad.size()) return "./";
  pfad.resize(std::size_t(n));
  const auto trenner = pfad.rfind('/');
  return trenner == std::string::npos ? "./" : pfad.substr(0, trenner + 1);
}

std::string Datenverzeichnis(const std::string& programmverzeichnis) {
  const std::string programm = MitTrenner(programmverzeichnis);
  const std::string installiert = programm + RAMIVO_DATEN_RELATIV;
  if (!IstOrdner(installiert)) return programm;
  // Without the "bin/../" the paths in messages read as the user knows them.
  char* echt = ::realpath(installiert.c_str(), nullptr);
  const std::string ordner = echt ? echt : installiert;
  std::free(echt);
  return MitTrenner(ordner);
}

Status OrdnerAnlegen(const std::string& ordner) {
  if (ordner.empty()) return FehlerMit(Fehlerart::Eingabe, "no folder given");
  // Every prefix that ends before a '/', then the whole path.
  for (std::size_t ende = ordner.find('/', 1);; ende = ordner.find('/', ende + 1)) {
    const std::string teil = ordner.substr(0, ende);
    if (!teil.empty() && !IstOrdner(teil) && ::mkdir(teil.c_str(), 0700) != 0 && errno != EEXIST)
      return FehlerMit(Fehlerart::Datei, "cannot create folder " + teil + ": " + std::strerror(errno), teil);
    if (ende == std::string::npos) break;
  }
  if (!IstOrdner(ordner)) return FehlerMit(Fehlerart::Datei, ordner + " is not a folder", ordner);
  return {};
}
