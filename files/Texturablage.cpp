#include "Texturablage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Dateinamen.h"
#include "SicheresSchreiben.h"
#include "Texturen.h"

namespace fs = std::filesystem;

namespace {

bool Datei(const std::string& pfad) {
  std::error_code ec;
  return fs::is_regular_file(pfad, ec);
}

// Same file or same bytes.
bool GleicherInhalt(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const auto groesseA = fs::file_size(a, ec);
  if (ec) return false;
  const auto groesseB = fs::file_size(b, ec);
  if (ec || groesseA != groesseB) return false;
  std::ifstream da(a, std::ios::binary), db(b, std::ios::binary);
  if (!da || !db) return false;
  std::vector<char> pa(65536), pb(65536);
  while (da && db) {
    da.read(pa.data(), std::streamsize(pa.size()));
    db.read(pb.data(), std::streamsize(pb.size()));
    if (da.gcount() != db.gcount()) return false;
    if (!std::equal(pa.begin(), pa.begin() + da.gcount(), pb.begin())) return false;
  }
  return da.eof() && db.eof();
}

bool GleicherOrdner(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, ec);
}

void Pruefen(bool geladen, const std::string& name, const std::string& quelle,
             const std::string& baumOrdner, const std::string& programmOrdner, Bildablage& ablage) {
  if (!geladen || name.empty() || quelle.empty()) return;
  const std::string gefunden = TexturbildSuchen(name, {baumOrdner, programmOrdner});
  if (!gefunden.empty() && GleicherInhalt(gefunden, quelle)) return;
  if (!gefunden.empty() && GleicherOrdner(Verzeichnis(gefunden), baumOrdner)) {
    ablage.Anders.push_back(Dateiname(gefunden));
    return;
  }
  ablage.Fehlend.push_back({name, quelle, PfadVerbinden(baumOrdner, Dateiname(name))});
}

}  // namespace

std::string TexturbildSuchen(const std::string& name, const std::vector<std::string>& ordner) {
  for (const std::string& o : ordner) {
    const std::string pfad = DateiImOrdnerSuchen(o, name);
    if (Datei(pfad)) return pfad;
  }
  return {};
}

Bildablage BildablagePruefen(const CTexturen& Texturen, const std::string& baumOrdner,
                             const std::string& programmOrdner) {
  Bildablage ablage;
  Pruefen(Texturen.BlattGeladen, Texturen.BlattName, Texturen.BlattPfad, baumOrdner, programmOrdner,
          ablage);
  Pruefen(Texturen.BorkeGeladen, Texturen.BorkeName, Texturen.BorkePfad, baumOrdner, programmOrdner,
          ablage);
  // Both textures may use one picture.
  if (ablage.Fehlend.size() == 2 && ablage.Fehlend[0].Ziel == ablage.Fehlend[1].Ziel)
    ablage.Fehlend.pop_back();
  return ablage;
}

Status BilderKopieren(const std::vector<Bildkopie>& kopien) {
  for (const Bildkopie& k : kopien) {
    std::error_code ec;
    if (fs::exists(k.Ziel, ec))
      return FehlerMit(Fehlerart::Datei, k.Ziel + ": exists already and was not replaced", k.Ziel);
    if (!Datei(k.Quelle)) return FehlerMit(Fehlerart::Datei, k.Quelle + ": not a readable file", k.Quelle);
    std::ifstream quelle(k.Quelle, std::ios::binary);
    if (!quelle) return FehlerMit(Fehlerart::Datei, k.Quelle + ": cannot be opened", k.Quelle);
    SichereDatei ziel(k.Ziel);
    std::vector<char> puffer(65536);
    while (ziel.Gut() && quelle) {
      quelle.read(puffer.data(), std::streamsize(puffer.size()));
      if (quelle.gcount() > 0) ziel.Schreiben(puffer.data(), std::size_t(quelle.gcount()));
    }
    if (quelle.bad()) return FehlerMit(Fehlerart::Datei, k.Quelle + ": cannot be read", k.Quelle);
    if (!ziel.Abschliessen()) return FehlerMit(Fehlerart::Datei, ziel.Fehler(), k.Ziel);
  }
  return {};
}
