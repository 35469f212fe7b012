#include "Variantendateien.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "Baumdatei.h"
#include "Dateinamen.h"
#include "OffenerBaum.h"
#include "SicheresSchreiben.h"
#include "Texturablage.h"
#include "leaf/Blattmodell.h"

namespace fs = std::filesystem;

namespace {

// The tree's values and table, put back and grown again whatever happens in
// between.
class Baumsicherung {
public:
  Baumsicherung(OffenerBaum& baum, Dateifenster& fenster)
      : m_baum(baum), m_fenster(fenster), m_werte(baum.Satz) {
    m_werte.Stamm = nullptr;  // values only
    std::copy(std::begin(baum.Zufallstabelle), std::end(baum.Zufallstabelle), m_tabelle.begin());
  }
  ~Baumsicherung() {
    TabelleSetzen(m_baum, m_tabelle);
    (void)Neuaufbau(m_baum, m_werte, m_baum.Blatt);
    m_fenster.NeuZeichnen();
  }
  Baumsicherung(const Baumsicherung&) = delete;
  Baumsicherung& operator=(const Baumsicherung&) = delete;

  // The table for the next rebuild.
  static void TabelleSetzen(OffenerBaum& baum, const std::array<float, Zufallsgroesse>& tabelle) {
    std::copy(tabelle.begin(), tabelle.end(), std::begin(baum.Zufallstabelle));
    baum.Zufallsindex = 0;
  }

private:
  OffenerBaum& m_baum;
  Dateifenster& m_fenster;
  CParameterSatz m_werte;
  std::array<float, Zufallsgroesse> m_tabelle{};
};

Status OrdnerBereiten(const std::string& ordner) {
  std::error_code ec;
  const fs::file_status status = fs::status(ordner, ec);
  if (fs::is_directory(status)) return {};
  if (fs::exists(status))
    return FehlerMit(Fehlerart::Datei, ordner + ": exists and is not a folder.", ordner);
  const fs::path eltern = fs::path(ordner).lexically_normal().parent_path();
  if (!eltern.empty() && !fs::is_directory(eltern, ec))
    return FehlerMit(Fehlerart::Datei, ordner + ": the folder it would go into does not exist.", ordner);
  if (!fs::create_directory(ordner, ec))
    return FehlerMit(Fehlerart::Datei, ordner + ": the folder cannot be made (" + ec.message() + ").",
                     ordner);
  return {};
}

}  // namespace

std::string Variantenname(const std::string& name, uint64_t saat, int32_t k, int32_t anzahl) {
  std::string nummer = std::to_string(k);
  const std::size_t breite = std::to_string(anzahl).size();
  if (nummer.size() < breite) nummer.insert(0, breite - nummer.size(), '0');
  return name + "_seed" + std::to_string(saat) + "_" + nummer + ".dryx";
}

Status VariantenauftragPruefen(const Variantenauftrag& auftrag) {
  if (auftrag.Anzahl < 1 || auftrag.Anzahl > MaxVarianten)
    return FehlerMit(Fehlerart::Grenze, "--count " + std::to_string(auftrag.Anzahl) +
                                            ": the number of variants must be from 1 to " +
                                            std::to_string(MaxVarianten) + ".");
  if (auftrag.Ordner.empty()) return FehlerMit(Fehlerart::Eingabe, "no folder for the variants was given.");
  if (auftrag.Name.empty()) return FehlerMit(Fehlerart::Eingabe, "the variants need a name.");
  return ZitterangabenPruefen(auftrag.Zittern);
}

Ergebnis<Variantenbericht> VariantenSchreiben(const Variantenauftrag& auftrag, Dateifenster& fenster,
                                              OffenerBaum& baum) {
  if (Status s = VariantenauftragPruefen(auftrag); !s) return s.Problem();
  if (Status s = OrdnerBereiten(auftrag.Ordner); !s) return s.Problem();

  Variantenbericht bericht;
  const CParameterSatz satz = [&baum] {
    CParameterSatz kopie = baum.Satz;
    kopie.Stamm = nullptr;  // values only
    return kopie;
  }();
  const Blattumfang umfang = UmfangVon(baum.Blatt);
  {
    Baumsicherung sicherung(baum, fenster);
    for (int32_t k = 1; k <= auftrag.Anzahl; ++k) {
      const uint64_t variante = uint64_t(k);
      Baumsicherung::TabelleSetzen(baum, Saattabelle(auftrag.Saat, variante));
      CParameterSatz werte = satz;
      const std::array<int32_t, AnzahlParameter> gezogen =
          Saatwerte(satz, umfang, auftrag.Saat, variante, auftrag.Zittern);
      for (int i = 0; i < AnzahlParameter; ++i) werte.Parameter(i).Wert = gezogen[std::size_t(i)];
      const std::string pfad =
          PfadVerbinden(auftrag.Ordner, Variantenname(auftrag.Name, auftrag.Saat, k, auftrag.Anzahl));
      // Saatwerte keeps every variant within the bound; a refusal here
      // would be a fault, and is reported rather than written.
      const Status ergebnis = Neuaufbau(baum, werte, baum.Blatt);
      if (!ergebnis)
        return FehlerMit(Fehlerart::Grenze, pfad + ": " + ergebnis.Problem().Meldung, pfad);
      if (const Status s = DryxSpeichern(pfad, baum, fenster.Zustand()); !s)
        return FehlerMit(Fehlerart::Datei, pfad + ": " + s.Problem().Meldung, pfad);
      bericht.Dateien.push_back(pfad);
    }
  }

  // The files name the tree's pictures; they must find them.
  const Bildablage ablage = BildablagePruefen(baum.Texturen, auftrag.Ordner, auftrag.Programmordner);
  if (Status kopiert = BilderKopieren(ablage.Fehlend); !kopiert) return kopiert.Problem();
  for (const Bildkopie& kopie : ablage.Fehlend) bericht.Bilder.push_back(kopie.Ziel);
  for (const std::string& name : ablage.Anders)
    bericht.Hinweise.push_back(PfadVerbinden(auftrag.Ordner, name) +
                               " is another picture than the tree's; the variants will show it.");
  return bericht;
}
