#include "Exportaussehen.h"

#include <sys/stat.h>

#include <cstdint>

#include "Dateinamen.h"
#include "SicheresSchreiben.h"
#include "Texturen.h"
#include "base/DateiLesen.h"

namespace {

// Where the picture was read from, if it is still there; else the first
// folder that holds it.
Exportbild Suchen(const std::string& name, const std::string& geladenAus,
                  const std::vector<std::string>& ordner) {
  Exportbild bild;
  bild.Name = name;
  if (!geladenAus.empty() && RegulaereDatei(geladenAus)) {
    bild.Pfad = geladenAus;
    return bild;
  }
  for (const std::string& o : ordner) {
    const std::string pfad = DateiImOrdnerSuchen(o, name);
    if (RegulaereDatei(pfad)) {
      bild.Pfad = pfad;
      break;
    }
  }
  return bild;
}

}  // namespace

Exportaussehen AussehenAusProgramm(const CTexturen& Texturen, const Fensterzustand& zustand,
                                   const std::vector<std::string>& bilderordner) {
  Exportaussehen aussehen;
  aussehen.Holzfarbe = zustand.Stammfarbe;
  aussehen.Blattfarbe = zustand.Blattfarbe;
  if (Texturen.BorkeGeladen) aussehen.Borke = Suchen(Texturen.BorkeName, Texturen.BorkePfad, bilderordner);
  if (Texturen.BlattGeladen) aussehen.Blatt = Suchen(Texturen.BlattName, Texturen.BlattPfad, bilderordner);
  return aussehen;
}


namespace {

// No texture picture comes near this (the picture reader's own limit).
constexpr std::uint64_t MaxBildbytes = 256ull * 1024 * 1024;

bool DieselbeDatei(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

void BilderDaneben(const std::vector<Exportbild>& bilder, const std::string& ordner,
                   std::vector<std::string>& hinweise) {
  for (const Exportbild& bild : bilder) {
    if (bild.Name.empty()) continue;
    const std::string ziel = PfadVerbinden(ordner, Dateiname(bild.Name));
    if (bild.Pfad.empty()) {
      hinweise.push_back("The picture " + bild.Name + " was not found, so it was not copied to " + ziel +
                         ".");
      continue;
    }
    if (DieselbeDatei(bild.Pfad, ziel)) continue;
    std::string inhalt;
    const Leseausgang gelesen = DateiLesen(bild.Pfad, MaxBildbytes, inhalt);
    if (gelesen != Leseausgang::Gelesen) {
      hinweise.push_back(bild.Pfad + ": " + Lesefehlertext(gelesen) + "; the picture was not copied.");
      continue;
    }
    struct stat info;
    if (::lstat(ziel.c_str(), &info) == 0) {
      std::string vorhanden;
      if (DateiLesen(ziel, MaxBildbytes, vorhanden) == Leseausgang::Gelesen && vorhanden == inhalt)
        continue;
      hinweise.push_back(ziel + " already exists and is a different file; the picture " + bild.Pfad +
                         " was not copied over it.");
      continue;
    }
    if (const Status s = SicherSchreiben(ziel, inhalt); !s)
      hinweise.push_back(s.Problem().Meldung + "; the picture was not copied.");
  }
}

std::string Exportname(const std::string& pfad, const Exportoptionen& optionen) {
  return optionen.Name.empty() ? OhneEndung(Dateiname(pfad)) : optionen.Name;
}
