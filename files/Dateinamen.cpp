#include "Dateinamen.h"

#include <dirent.h>
#include <sys/stat.h>

std::string Kleinbuchstaben(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

std::string Dateiname(const std::string& pfad) {
  const auto pos = pfad.find_last_of("/\\");
  return pos == std::string::npos ? pfad : pfad.substr(pos + 1);
}

std::string OhneEndung(const std::string& pfad) {
  const std::string name = Dateiname(pfad);
  const auto punkt = name.rfind('.');
  return punkt == std::string::npos ? name : name.substr(0, punkt);
}

std::string Verzeichnis(const std::string& pfad) {
  const auto pos = pfad.find_last_of("/\\");
  return pos == std::string::npos ? std::string() : pfad.substr(0, pos + 1);
}

std::string PfadVerbinden(const std::string& ordner, const std::string& name) {
  if (ordner.empty()) return name;
  const char letztes = ordner.back();
  if (letztes == '/' || letztes == '\\') return ordner + name;
  return ordner + "/" + name;
}

std::string DateiImOrdnerSuchen(const std::string& ordner, const std::string& name) {
  const std::string genau = PfadVerbinden(ordner, name);
  struct stat info;
  if (::stat(genau.c_str(), &info) == 0) return genau;

  DIR* dir = ::opendir(ordner.empty() ? "." : ordner.c_str());
  if (!dir) return genau;
  const std::string gesucht = Kleinbuchstaben(name);
  std::string gefunden;
  int treffer = 0;
  while (const dirent* eintrag = ::readdir(dir)) {
    const std::string kandidat = eintrag->d_name;
    if (Kleinbuchstaben(kandidat) == gesucht) {
      gefunden = kandidat;
      ++treffer;
    }
  }
  ::closedir(dir);
  // Two files differing only in case: no guess.
  return treffer == 1 ? PfadVerbinden(ordner, gefunden) : genau;
}
