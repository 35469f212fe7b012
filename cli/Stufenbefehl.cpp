#include "cli/Stufenbefehl.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "bake/Plakatbacken.h"
#include "bake/Plakatnetz.h"
#include "files/OffenerBaum.h"
#include "files/PngSchreiben.h"
#include "files/Stufenexport.h"
#include "files/Texturen.h"
#include "geometry/Parameter.h"
#include "leaf/Blattmodell.h"
#include "render/Baumzeichner.h"

namespace {

bool Anteil(const std::string& text, float& wert) {
  if (text.empty() || text.size() > 8) return false;
  char* ende = nullptr;
  const double d = std::strtod(text.c_str(), &ende);
  if (*ende != '\0' || !(d > 0.0 && d <= 100.0)) return false;
  wert = float(d / 100.0);
  return true;
}

Ergebnis<Plakatbild> PlakatVomBaum(const OffenerBaum& offen, const Fensterzustand& ansicht) {
  const Backbaum baum{&offen.Satz, offen.Zufallstabelle, &offen.Blatt};
  return PlakatBacken(baum, Zeichentexturen(offen), ansicht, KettenPlakatseiten, KettenPlakathoehe);
}

Stufenauftrag Auftrag(const Stufenoptionen& optionen, const OffenerBaum& baum) {
  Stufenauftrag auftrag;
  auftrag.Satz = &baum.Satz;
  auftrag.Zufallstabelle = baum.Zufallstabelle;
  auftrag.Blatt = &baum.Blatt;
  auftrag.Anteile = optionen.Anteile;
  auftrag.Kollision = optionen.Kollision;
  if (!optionen.Kette) auftrag.Stufen = {optionen.Stufe};
  return auftrag;
}

}  // namespace

Ergebnis<bool> StufenoptionLesen(const std::string& befehl, int argc, char** argv, int& i,
                                 Stufenoptionen& optionen) {
  const std::string arg = argv[i];
  if (arg == "--lod") {
    if (befehl != "export" && befehl != "render" && befehl != "info" && befehl != "forest")
      return FehlerMit(Fehlerart::Eingabe, "--lod belongs to the export, render, info and forest commands");
    const std::string wert = i + 1 < argc ? argv[i + 1] : "";
    if (wert.size() == 1 && wert[0] >= '0' && wert[0] <= '4') {
      if (befehl == "info") return FehlerMit(Fehlerart::Eingabe, "info --lod reports every level; it takes no number");
      if (befehl == "forest")
        return FehlerMit(Fehlerart::Eingabe, "forest --lod gives every tree all its levels; it takes no number");
      optionen.Stufe = wert[0] - '0';
      ++i;
    } else {
      if (befehl == "render")
        return FehlerMit(Fehlerart::Eingabe, "render --lod needs the level to draw, 0 to 4");
      if (!wert.empty() && wert[0] != '-' && wert.find_first_not_of("0123456789") == std::string::npos)
        return FehlerMit(Fehlerart::Eingabe, "--lod " + wert + ": the levels are 0 to 4");
      optionen.Kette = true;
    }
    return true;
  }
  if (arg == "--lod-shares") {
    if (befehl != "export" && befehl != "render" && befehl != "info" && befehl != "forest")
      return FehlerMit(Fehlerart::Eingabe, "--lod-shares belongs to the export, render, info and forest commands");
    if (i + 1 >= argc) return FehlerMit(Fehlerart::Eingabe, "--lod-shares needs a value");
    const std::string wert = argv[++i];
    const std::string fehler = "--lod-shares " + wert +
                               ": expected three percentages of LOD0's triangles for LOD1, LOD2 and LOD3, "
                               "each above 0 and at most the one before, e.g. 45,20,8";
    std::size_t anfang = 0;
    for (int k = 0; k < 3; ++k) {
      const std::size_t komma = wert.find(',', anfang);
      if ((k < 2) != (komma != std::string::npos)) return FehlerMit(Fehlerart::Eingabe, fehler);
      const std::string teil = wert.substr(anfang, k < 2 ? komma - anfang : std::string::npos);
      if (!Anteil(teil, optionen.Anteile.Anteil[k])) return FehlerMit(Fehlerart::Eingabe, fehler);
      anfang = komma + 1;
    }
    if (!optionen.Anteile.Gueltig()) return FehlerMit(Fehlerart::Eingabe, fehler);
    optionen.AnteileGegeben = true;
    return true;
  }
  if (arg == "--collision") {
    if (befehl != "export") return FehlerMit(Fehlerart::Eingabe, "--collision belongs to the export command");
    optionen.Kollision = true;
    return true;
  }
  return false;
}

Status StufenoptionenPruefen(const std::string& befehl, const std::string& ziel, const Stufenoptionen& optionen) {
  if (optionen.AnteileGegeben && !optionen.Aktiv())
    return FehlerMit(Fehlerart::Eingabe, "--lod-shares goes with --lod");
  if (optionen.Kollision && !optionen.Aktiv())
    return FehlerMit(Fehlerart::Eingabe, "--collision goes with --lod");
  if (befehl == "export" && optionen.Aktiv()) {
    std::string endung = ziel.size() >= 5 ? ziel.substr(ziel.size() - 5) : ziel;
    for (char& c : endung) c = char(std::tolower(static_cast<unsigned char>(c)));
    const bool passt = endung == ".gltf" || endung.substr(1) == ".glb" || endung.substr(1) == ".obj" ||
                       endung.substr(1) == ".fbx";
    if (!passt)
      return FehlerMit(Fehlerart::Eingabe, ziel + ": levels of detail are written as .glb, .gltf, .obj or .fbx");
    if (optionen.Kollision && endung.substr(1) == ".fbx")
      return FehlerMit(Fehlerart::Eingabe, "--collision: the capsules are written to .glb, .gltf and .obj");
  }
  return {};
}

Ergebnis<Exportbericht> StufenExportieren(const Stufenoptionen& optionen, const OffenerBaum& baum,
                                          const Fensterzustand& ansicht, const std::string& ziel,
                                          const Exportaussehen& aussehen, const Exportoptionen& export_) {
  Stufenauftrag auftrag = Auftrag(optionen, baum);
  Plakatnetz plakat;
  if (optionen.Plakat()) {
    Ergebnis<Plakatbild> gebacken = PlakatVomBaum(baum, ansicht);
    if (!gebacken) return gebacken.Problem();
    plakat = PlakatnetzVon(gebacken.Wert());
    auftrag.Plakat = &plakat;
  }
  return StufenSpeichern(ziel, auftrag, aussehen, export_);
}

Status StufenBerichten(const Stufenoptionen& optionen, const OffenerBaum& baum, const Fensterzustand& ansicht) {
  (void)ansicht;
  const std::vector<uint64_t> zahlen = Stufenexportdreiecke(Auftrag(optionen, baum), KettenPlakatseiten);
  for (std::size_t i = 0; i < zahlen.size(); ++i)
    std::printf("lod=%zu triangles=%llu\n", i, static_cast<unsigned long long>(zahlen[i]));
  return {};
}

Status StufeZeichnen(const Stufenoptionen& optionen, const OffenerBaum& baum, const Bildauftrag& auftrag,
                     const Fensterzustand& ansicht) {
  if (optionen.Stufe != PlakatStufe) {
    const Stufenform form = StufeBerechnen(baum.Satz, baum.Blatt, optionen.Stufe, optionen.Anteile);
    BaumZeichnen(auftrag, baum, ansicht, form.Stufe, &form.Blatt);
    return {};
  }
  Ergebnis<Plakatbild> plakat = PlakatVomBaum(baum, ansicht);
  if (!plakat) return plakat.Problem();
  // The view's frame, background and lights, the quads in place of the tree.
  Baumzeichner zeichner;
  zeichner.GlEinrichten();
  const Farbe& hg = ansicht.Hintergrundfarbe;
  glClearColor(hg.R, hg.G, hg.B, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  AnsichtsmatrizenSetzen(auftrag.Breite, auftrag.Hoehe, ansicht, double(baum.Satz.Laenge.Wert));
  PlakatZeichnen(plakat.Wert());
  glFinish();
  zeichner.GlFreigeben();
  return {};
}
