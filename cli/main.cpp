// ramivo-cli: grows a tree without a window and reports, exports or saves it.
//
//   ramivo-cli info   [TREE.dryx] [--lod [--lod-shares A,B,C]] [--set Name=Value]...
//   ramivo-cli export [TREE.dryx] OUT.{wrl,glb,gltf,obj} [--name NAME] [--quantize]
//                     [--no-back-faces] [--cutout] [--wind] [--wind-layout NAME]
//                     [--wind-animation] [--set Name=Value]...
//                     [--lod [N] [--lod-shares A,B,C] [--collision]]
//   ramivo-cli save   [TREE.dryx] OUT.dryx [--leaf LEAF | --leaf-wrl LEAF.wrl]
//                     [--leaf-plane yz|xy|xz|auto] [--set Name=Value]...
//   ramivo-cli render [TREE.dryx] OUT.png [--size WxH] [--turn DEG] [--tilt DEG] [--wire]
//                     [--no-axes] [--lod N [--lod-shares A,B,C]] [--set Name=Value]...
//                     [--wind-time SECONDS [--wind-strength S] [--wind-direction DEG]]
//                     [--frames N [--fps F]] (OUT then names the pictures: OUT_%03d.png)
//   ramivo-cli variants [TREE.dryx] --count N --seed S [--jitter Name=percent]... OUTDIR
//   ramivo-cli billboard [TREE.dryx] OUTDIR [--sides 2|3] [--height PX] [--name NAME]
//   ramivo-cli forest --tree A.dryx[:weight] [--preset NAME[:weight]]... --count N --area WxD
//                     --spacing MIN --seed S [--variants K [--jitter Name=percent]...] [--scale-jitter P] [--instancing]
//                     [--ground] [--lod [--lod-shares A,B,C]] OUT.glb|OUT.gltf
// render --forest takes the stand's options instead of a tree.
// export also takes --impostor DIR [--grid N] [--view-pixels PX].
//   ramivo-cli --help | -h | --version
//
// Instead of TREE.dryx, `--preset NAME` starts from one of the presets.
//
// Errors go to stderr and end the program with exit code 2; no output file
// is written then.

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Programmorte.h"
#include "files/Baumdatei.h"
#include "files/Dateifenster.h"
#include "files/Dateinamen.h"
#include "files/Export.h"
#include "files/OffenerBaum.h"
#include "files/Texturen.h"
#include "render/GluSkalierer.h"
#include "files/Vorlagen.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"
#include "leaf/Blattobjekt.h"
#include "leaf/WrlImport.h"
#include "language/Parameterbeschriftung.h"
#include "cli/Fensterloskontext.h"
#include "base/SicheresSchreiben.h"
#include "files/PngSchreiben.h"
#include "cli/Rendern.h"
#include "cli/Varianten.h"
#include "files/Einstellungen.h"
#include "cli/Backbefehl.h"
#include "cli/Stufenbefehl.h"
#include "cli/Wald.h"

namespace {

constexpr int Fehlercode = 2;

const char* const Aufruf =
    "usage: ramivo-cli info   [TREE.dryx] [--lod [--lod-shares A,B,C]] [--set Name=Value]...\n"
    "       ramivo-cli export [TREE.dryx] OUT.wrl|OUT.glb|OUT.gltf|OUT.obj|OUT.fbx [--name NAME] [--quantize]\n"
    "                         [--no-back-faces] [--cutout] [--wind] [--wind-layout NAME]\n"
    "                         [--wind-animation] [--set Name=Value]...\n"
    "                         [--lod [N] [--lod-shares A,B,C] [--collision]]\n"
    "       ramivo-cli save   [TREE.dryx] OUT.dryx [--leaf LEAF | --leaf-wrl LEAF.wrl]\n"
    "                         [--leaf-plane yz|xy|xz|auto] [--set Name=Value]...\n"
    "       ramivo-cli render [TREE.dryx] OUT.png [--size WxH] [--turn DEG] [--tilt DEG] [--wire]\n"
    "                         [--no-axes] [--lod N [--lod-shares A,B,C]] [--set Name=Value]...\n"
    "                         [--wind-time SECONDS] [--wind-strength S] [--wind-direction DEG]\n"
    "                         [--frames N [--fps F]] (a sequence: OUT with %d, e.g. OUT_%03d.png)\n"
    "       ramivo-cli variants [TREE.dryx] --count N --seed S [--jitter Name=percent]... OUTDIR\n"
    "       ramivo-cli billboard [TREE.dryx] OUTDIR [--sides 2|3] [--height PX] [--name NAME]\n"
    "       ramivo-cli forest --tree A.dryx[:weight] [--preset NAME[:weight]]... --count N --area WxD\n"
    "                         --spacing MIN --seed S [--variants K [--jitter Name=percent]...] [--scale-jitter P]\n"
    "                         [--instancing] [--ground] [--lod [--lod-shares A,B,C]] OUT.glb|OUT.gltf\n"
    "render --forest takes the forest options instead of a tree (a view of the stand from above);\n"
    "with --lod each tree is drawn at the level its size on the picture picks.\n"
    "export also takes --impostor DIR [--grid N] [--view-pixels PX] (the impostor atlas).\n"
    "Levels of detail: export --lod writes LOD0 (the tree as drawn) to LOD3 and the billboard\n"
    "(LOD4) into one .glb, .gltf, .obj or .fbx, --lod N one level (0 to 4); with --wind every\n"
    "level carries the wind data (not .obj); --lod-shares sets the\n"
    "percentages of LOD0's triangles LOD1 to LOD3 aim at (default 45,20,8); --collision adds\n"
    "NAME-colonly capsules around the trunk and main branches. render --lod N draws one\n"
    "level; info --lod prints lod=N triangles=T for each. forest --lod gives every placed tree\n"
    "its chain of levels, each variant's levels stored once.\n"
    "       ramivo-cli --help | -h | --version\n"
    "TREE.dryx may be replaced by --preset NAME (a preset's name or a tree file's path).\n";

const char* const Version = "ramivo-cli 1.0120\n";

struct Einstellung {
  std::string Name;
  std::string Wert;
};

struct Auftrag {
  std::string Befehl;
  std::string Baum;  // empty: the default tree
  std::string Vorlage;  // --preset
  std::string Ziel;
  std::string BlattWrl;
  std::string Blattobjekt;  // any format the leaf object import reads
  std::optional<Blattebene> Ebene;  // none given: Y-Z for VRML, else detected
  std::vector<Einstellung> Einstellungen;
  Bildauftrag Bild;  // render
  Variantenangaben Varianten;
  Exportoptionen Export;
  Backoptionen Backen;  // billboard, export --impostor
  Stufenoptionen Stufen;  // --lod, --lod-shares, --collision
  Waldangaben Wald;      // forest, render --forest
};

struct Abbruch {
  std::string Text;
};

[[noreturn]] void Fehler(const std::string& text) { throw Abbruch{text}; }

// `name` ends in `endung`, letters compared without regard to case.
bool EndetAuf(const std::string& name, const std::string& endung) {
  if (name.size() < endung.size()) return false;
  for (std::size_t i = 0; i < endung.size(); ++i) {
    const char a = name[name.size() - endung.size() + i];
    if (std::tolower(static_cast<unsigned char>(a)) != endung[i]) return false;
  }
  return true;
}

// Every parameter name with the words of its label in the editor.
std::string Parameterliste() {
  std::string liste;
  for (int i = 0; i < AnzahlParameter; ++i)
    liste += std::string("  ") + Parametername(i) + " (" + ParameterBeschriftung(i) + ")\n";
  return liste + "  Mittelast, Kappen, Blaetter (switches: 0 or 1)";
}

Auftrag Lesen(int argc, char** argv) {
  if (argc < 2) Fehler(Aufruf);
  Auftrag auftrag;
  auftrag.Befehl = argv[1];
  if (auftrag.Befehl != "info" && auftrag.Befehl != "export" && auftrag.Befehl != "save" &&
      auftrag.Befehl != "render" && auftrag.Befehl != "variants" && auftrag.Befehl != "billboard" &&
      auftrag.Befehl != "forest")
    Fehler("unknown command '" + auftrag.Befehl + "'\n" + Aufruf);

  std::vector<std::string> dateien;
  auftrag.Wald.Aktiv = WaldAufruf(argc, argv);
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (auftrag.Wald.Aktiv && auftrag.Befehl == "render" && arg == "--lod") {
      // The stand's picture chooses each tree's level by its size.
      const std::string wert = i + 1 < argc ? argv[i + 1] : "";
      if (!wert.empty() && wert.find_first_not_of("0123456789") == std::string::npos)
        Fehler("render --forest --lod draws each tree at the level its size on the picture picks; it takes no "
               "number");
      auftrag.Stufen.Kette = true;
      continue;
    }
    if (auftrag.Wald.Aktiv) {
      Ergebnis<bool> genommen = WaldOption(auftrag.Befehl, argc, argv, i, auftrag.Wald);
      if (!genommen) Fehler(genommen.Problem().Meldung);
      if (genommen.Wert()) continue;
    }
    if (auftrag.Befehl == "variants") {
      Ergebnis<bool> genommen = VariantenOption(argc, argv, i, auftrag.Varianten);
      if (!genommen) Fehler(genommen.Problem().Meldung);
      if (genommen.Wert()) continue;
    }
    const Ergebnis<bool> backoption = BackoptionLesen(auftrag.Befehl, argc, argv, i, auftrag.Backen);
    if (!backoption) Fehler(backoption.Problem().Meldung);
    if (backoption.Wert()) continue;
    const Ergebnis<bool> stufenoption = StufenoptionLesen(auftrag.Befehl, argc, argv, i, auftrag.Stufen);
    if (!stufenoption) Fehler(stufenoption.Problem().Meldung);
    if (stufenoption.Wert()) continue;
    const Ergebnis<bool> windoption = WindoptionLesen(auftrag.Befehl, argc, argv, i, auftrag.Bild);
    if (!windoption) Fehler(windoption.Problem().Meldung);
    if (windoption.Wert()) continue;
    if (arg == "--wire" || arg == "--no-axes") {
      if (auftrag.Befehl != "render") Fehler(arg + " belongs to the render command");
      (arg == "--wire" ? auftrag.Bild.Drahtgitter : auftrag.Bild.OhneAchsen) = true;
    } else if (arg == "--quantize" || arg == "--no-back-faces" || arg == "--cutout") {
      if (auftrag.Befehl != "export") Fehler(arg + " belongs to the export command");
      if (arg == "--quantize") auftrag.Export.Quantisieren = true;
      if (arg == "--no-back-faces") auftrag.Export.Rueckseiten = false;
      if (arg == "--cutout") auftrag.Export.Ausschnitt = true;
    } else if (arg == "--wind" || arg == "--wind-animation" || arg == "--wind-layout") {
      if (auftrag.Befehl != "export") Fehler(arg + " belongs to the export command");
      if (arg == "--wind-animation") {
        auftrag.Export.Windanimation = true;
      } else if (arg == "--wind") {
        if (auftrag.Export.Wind == Windlayout::Aus) auftrag.Export.Wind = Windlayout::Standard;
      } else {
        if (i + 1 >= argc) Fehler(arg + " needs a value");
        const std::string name = argv[++i];
        if (!WindlayoutAusName(name, auftrag.Export.Wind))
          Fehler("--wind-layout " + name + ": expected " + WindlayoutNamen());
      }
    } else if (arg == "--name") {
      if (auftrag.Befehl != "export") Fehler(arg + " belongs to the export command");
      if (i + 1 >= argc) Fehler(arg + " needs a value");
      auftrag.Export.Name = argv[++i];
      if (auftrag.Export.Name.empty()) Fehler("--name needs a value");
    } else if (arg == "--size" || arg == "--turn" || arg == "--tilt") {
      if (auftrag.Befehl != "render") Fehler(arg + " belongs to the render command");
      if (i + 1 >= argc) Fehler(arg + " needs a value");
      const std::string wert = argv[++i];
      std::string fehler;
      const bool gut = arg == "--size" ? GroesseLesen(wert, auftrag.Bild, fehler)
                                       : WinkelLesen(wert, arg == "--turn" ? auftrag.Bild.Drehung
                                                                          : auftrag.Bild.Neigung,
                                                     fehler);
      if (!gut) Fehler(arg + " " + wert + ": " + fehler);
    } else if (arg == "--set" || arg == "--leaf-wrl" || arg == "--leaf" || arg == "--leaf-plane" ||
               arg == "--preset") {
      if (i + 1 >= argc) Fehler(arg + " needs a value");
      const std::string wert = argv[++i];
      if (arg == "--preset") {
        if (!auftrag.Vorlage.empty()) Fehler("--preset given twice");
        auftrag.Vorlage = wert;
        continue;
      }
      if (arg != "--set" && auftrag.Befehl != "save") Fehler(arg + " belongs to the save command");
      if (arg == "--leaf-wrl" || arg == "--leaf") {
        if (!auftrag.BlattWrl.empty() || !auftrag.Blattobjekt.empty()) Fehler("only one leaf file can be given");
        (arg == "--leaf" ? auftrag.Blattobjekt : auftrag.BlattWrl) = wert;
        continue;
      }
      if (arg == "--leaf-plane") {
        const std::pair<const char*, Blattebene> ebenen[] = {
            {"yz", Blattebene::YZ}, {"xy", Blattebene::XY}, {"xz", Blattebene::XZ}, {"auto", Blattebene::Erkennen}};
        bool bekannt = false;
        for (const auto& [name, ebene] : ebenen)
          if (wert == name) auftrag.Ebene = ebene, bekannt = true;
        if (!bekannt) Fehler("--leaf-plane " + wert + ": expected yz, xy, xz or auto");
        continue;
      }
      const auto gleich = wert.find('=');
      if (gleich == std::string::npos) Fehler("--set " + wert + ": expected Name=Value");
      auftrag.Einstellungen.push_back({wert.substr(0, gleich), wert.substr(gleich + 1)});
    } else if (arg.size() > 1 && arg[0] == '-') {
      Fehler("unknown option '" + arg + "'\n" + Aufruf);
    } else {
      dateien.push_back(arg);
    }
  }
  const std::size_t ziele = auftrag.Befehl == "info" ? 0 : 1;
  if (dateien.size() < ziele || dateien.size() > ziele + 1) Fehler(Aufruf);
  if (ziele == 1) {
    auftrag.Ziel = dateien.back();
    dateien.pop_back();
  }
  if (!dateien.empty()) auftrag.Baum = dateien.front();
  if (!auftrag.Vorlage.empty() && !auftrag.Baum.empty())
    Fehler("give either TREE.dryx or --preset, not both\n" + std::string(Aufruf));
  if (auftrag.Befehl == "render" && !EndetAuf(auftrag.Ziel, ".png"))
    Fehler(auftrag.Ziel + ": render writes PNG pictures; the name must end in .png");
  if (Status s = StufenoptionenPruefen(auftrag.Befehl, auftrag.Ziel, auftrag.Stufen); !s)
    Fehler(s.Problem().Meldung);
  if (auftrag.Stufen.Aktiv() && auftrag.Export.Windanimation)
    Fehler("--wind-animation: the levels of detail carry the wind data (--wind) but no animation; "
           "leave out --wind-animation or --lod");
  if (auftrag.Befehl == "render")
    if (Status s = WindoptionenPruefen(auftrag.Bild, auftrag.Ziel); !s) Fehler(s.Problem().Meldung);
  if (auftrag.Befehl == "export" && ExportformatAusPfad(auftrag.Ziel) == Exportformat::Unbekannt)
    Fehler(auftrag.Ziel + ": unknown export format; the name must end in .wrl, .glb, .gltf, .obj or .fbx");
  if (auftrag.Wald.Aktiv) {
    if (!auftrag.Baum.empty()) Fehler("a stand takes its trees as --tree FILE or --preset NAME\n" + std::string(Aufruf));
    auftrag.Wald.Optionen.Stufen = auftrag.Stufen.Kette;
    auftrag.Wald.Optionen.Anteile = auftrag.Stufen.Anteile;
    if (Status s = WaldangabenPruefen(auftrag.Wald); !s) Fehler(s.Problem().Meldung + "\n" + Aufruf);
    const Exportformat format = ExportformatAusPfad(auftrag.Ziel);
    if (auftrag.Befehl == "forest" && format != Exportformat::Glb && format != Exportformat::Gltf)
      Fehler(auftrag.Ziel + ": a stand is written as glTF; the name must end in .glb or .gltf");
  }
  if (auftrag.Befehl == "variants")
    if (Status s = VariantenangabenPruefen(auftrag.Varianten); !s) Fehler(s.Problem().Meldung + "\n" + Aufruf);
  return auftrag;
}

bool IstSchalter(const std::string& name) {
  return name == "Mittelast" || name == "Kappen" || name == "Blaetter";
}

// Checked against the limits before anything is set, so that a bad value is
// an error instead of the editor's silent keeping of the old value.
void Anwenden(const Einstellung& e, CParameterSatz& werte) {
  if (IstSchalter(e.Name)) {
    if (e.Wert != "0" && e.Wert != "1") Fehler(e.Name + "=" + e.Wert + ": a switch takes 0 or 1");
    const bool an = e.Wert == "1";
    if (e.Name == "Mittelast") werte.Mittelast = an;
    if (e.Name == "Kappen") werte.Kappen = an;
    if (e.Name == "Blaetter") werte.Blaetter = an;
    return;
  }
  const int index = Parameterindex(e.Name);
  if (index < 0) Fehler("unknown parameter '" + e.Name + "'; the parameters are:\n" + Parameterliste());
  CParameter& p = werte.Parameter(index);
  const std::string grenzen = std::to_string(p.Min) + " to " + std::to_string(p.Max);
  int32_t wert;
  if (!TextZuZahl(e.Wert, wert))
    Fehler(e.Name + "=" + e.Wert + ": not an integer (" + e.Name + " takes " + grenzen + ")");
  if (wert < p.Min || wert > p.Max)
    Fehler(e.Name + "=" + e.Wert + ": outside the limits of " + e.Name + " (" + grenzen + ")");
  p.Wert = wert;
}


// The folder of the editor's default pictures: the installed data folder,
// or in the build tree the editor's own folder beside this program's.
std::string Editorordner() {
  const std::string hier = Programmverzeichnis();
  for (const std::string& ordner : {Datenverzeichnis(hier), hier + "../app/"})
    if (DateiVorhanden(ordner + "STANDARD_BLATT_TEXTUR.JPG")) return ordner;
  return Datenverzeichnis(hier);
}

// The background colour from the editor's settings, looked up where the
// editor reads them: its config folder (XDG), else beside the editor.
void HintergrundLesen(Farbe& hintergrund) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* heim = std::getenv("HOME");
  const std::string konfiguration = (xdg && *xdg) ? std::string(xdg) + "/ramivo/"
                                    : heim        ? std::string(heim) + "/.config/ramivo/"
                                                  : std::string();
  const std::string hier = Programmverzeichnis();
  for (const std::string& ordner : {konfiguration, hier, hier + "../app/"})
    if (!ordner.empty() && EinstellungenLesen(ordner + "Ramivo.ini", hintergrund)) return;
}

// What the editor has before any tree file: its two default pictures and
// the background colour of its settings. A missing picture is reported and
// the tree is drawn in its colours, as the editor does.
void EditorStartLaden(OffenerBaum& baum, EinfachesDateifenster& fenster, Bildskalierer& skalierer) {
  const std::string ordner = Editorordner();
  HintergrundLesen(fenster.Zustand().Hintergrundfarbe);
  for (const auto& [datei, art] : {std::pair{"STANDARD_BLATT_TEXTUR.JPG", Blatttextur},
                                   std::pair{"STANDARD_BORKE_TEXTUR.JPG", Borketextur}})
    if (const Status geladen = TexturLaden(ordner + datei, art, baum, fenster, skalierer); !geladen)
      fenster.Meldung(geladen.Problem().Meldung);
}

void Meldungen(EinfachesDateifenster& fenster) {
  if (!fenster.Meldungen.empty()) std::fputs(fenster.Meldungen.c_str(), stderr);
  fenster.Meldungen.clear();
}

int Ausfuehren(Auftrag auftrag, OffenerBaum& baum) {
  if (!auftrag.Vorlage.empty()) {
    const Ergebnis<std::string> pfad = VorlagenPfad(auftrag.Vorlage, VorlagenOrdner(Programmverzeichnis()));
    if (!pfad) Fehler("--preset " + auftrag.Vorlage + ": " + pfad.Problem().Meldung);
    auftrag.Baum = pfad.Wert();
  }
  ZufallstabelleNeu(baum);
  EinfachesDateifenster fenster(baum.Satz);

  // A picture needs the GL context before any texture is read: the
  // pictures are scaled with GLU, as in the editor. Other commands need
  // only the texture names.
  const bool rendern = auftrag.Befehl == "render" || Backt(auftrag.Befehl, auftrag.Backen) ||
                       ((auftrag.Befehl == "export" || auftrag.Befehl == "forest") && auftrag.Stufen.Plakat());
  Fensterloskontext kontext;
  GluSkalierer gluSkalierer;
  OhneSkalierung ohneSkalierung;
  Bildskalierer& skalierer = rendern ? static_cast<Bildskalierer&>(gluSkalierer) : ohneSkalierung;
  if (rendern) {
    std::string fehler;
    if (!kontext.Herstellen(auftrag.Bild.Breite, auftrag.Bild.Hoehe, fehler)) Fehler(fehler);
    EditorStartLaden(baum, fenster, gluSkalierer);
    Meldungen(fenster);
  } else if (auftrag.Befehl == "export" || auftrag.Befehl == "forest") {
    // An export starts from what the editor starts with, so that the
    // default tree is exported with the default pictures.
    EditorStartLaden(baum, fenster, ohneSkalierung);
    Meldungen(fenster);
  }
  CBlatt& Blatt = baum.Blatt;
  Blatt_erzeugen(Blatt, fenster);
  if (const Status s = Neuaufbau(baum, baum.Satz, Blatt); !s) Fehler(s.Problem().Meldung);
  if (auftrag.Wald.Aktiv) {
    Ergebnis<std::vector<Bestandsbaum>> baeume = WaldBaeumeLaden(
        auftrag.Wald, baum, fenster, skalierer, VorlagenOrdner(Programmverzeichnis()), Editorordner());
    Meldungen(fenster);
    if (!baeume) Fehler(baeume.Problem().Meldung);
    const Status s = auftrag.Befehl == "forest"
                         ? WaldExportieren(auftrag.Wald, baeume.Wert(), auftrag.Ziel, skalierer)
                         : WaldRendern(auftrag.Wald, baeume.Wert(), auftrag.Bild, kontext, skalierer, auftrag.Ziel);
    if (!s) Fehler(s.Problem().Meldung);
    return 0;
  }

  if (!auftrag.Baum.empty()) {
    const Ergebnis<DryxInhalt> gelesen = DryxLesen(auftrag.Baum, baum.Satz, Blatt);
    if (!gelesen) {
      const ::Fehler& problem = gelesen.Problem();
      // The editor's own texts (a newer version) do not name the file.
      Fehler(problem.Meldung.find(problem.Datei) == std::string::npos ? problem.Datei + ": " + problem.Meldung
                                                                      : problem.Meldung);
    }
    const Ergebnis<Ladebericht> geladen =
        DryxAnwenden(gelesen.Wert(), auftrag.Baum, baum, fenster, skalierer, Verzeichnis(auftrag.Baum));
    if (!geladen) Fehler(geladen.Problem().Meldung);
    // Pictures not found, values not taken: the tree is still good.
    for (const std::string& hinweis : geladen.Wert().Hinweise) std::fprintf(stderr, "%s\n", hinweis.c_str());
  }
  if (!auftrag.BlattWrl.empty() || !auftrag.Blattobjekt.empty()) {
    // Both messages name the file already.
    // As the editor preselects it: VRML files in the plane their import has
    // always had, other formats in the plane of the flat leaf.
    const std::string& datei = auftrag.Blattobjekt.empty() ? auftrag.BlattWrl : auftrag.Blattobjekt;
    const Blattebene ebene = auftrag.Ebene ? *auftrag.Ebene
                             : ExportformatAusPfad(datei) == Exportformat::Vrml2 ? Blattebene::YZ
                                                                                  : Blattebene::Erkennen;
    const Status import = auftrag.Blattobjekt.empty()
                                      ? WRL_Blatt_laden(auftrag.BlattWrl, Blatt, baum.Satz, fenster, ebene)
                                      : Blattobjekt_laden(auftrag.Blattobjekt, ebene, Blatt, baum.Satz, fenster);
    if (!import) Fehler(import.Problem().Meldung);
  }
  CParameterSatz werte = baum.Satz;
  for (const Einstellung& e : auftrag.Einstellungen) Anwenden(e, werte);
  if (const Status s = Neuaufbau(baum, werte, Blatt); !s) Fehler(s.Problem().Meldung);

  if (auftrag.Befehl == "info" && auftrag.Stufen.Aktiv()) {
    if (Status s = StufenBerichten(auftrag.Stufen, baum, fenster.Zustand()); !s) Fehler(s.Problem().Meldung);
  } else if (auftrag.Befehl == "info") {
    Zaehlausgabe zaehler;
    BaumAusgeben(zaehler, baum, Blatt);
    const int zweige = int(baum.ZaehlerZweige), blaetter = baum.Satz.Blaetter ? int(baum.ZaehlerBlaetter) : 0;
    const int dreiecke = int(baum.ZaehlerDreiecke);
    Baumquelle quelle(baum.Satz, baum.Zufallstabelle, Blatt);
    std::printf("branches=%d leaves=%d triangles=%d export_triangles=%llu\n", zweige, blaetter, dreiecke,
                static_cast<unsigned long long>(Exportdreiecke(quelle)));
  } else if (auftrag.Befehl == "export") {
    // Pictures are where the tree file found them.
    const std::string bilder = auftrag.Baum.empty() ? std::string("./") : Verzeichnis(auftrag.Baum);
    Baumquelle quelle(baum.Satz, baum.Zufallstabelle, Blatt);
    const Exportaussehen aussehen = AussehenAusProgramm(baum.Texturen, fenster.Zustand(), {bilder});
    const Ergebnis<Exportbericht> export_ =
        auftrag.Stufen.Aktiv()
            ? StufenExportieren(auftrag.Stufen, baum, fenster.Zustand(), auftrag.Ziel, aussehen, auftrag.Export)
            : Exportieren(auftrag.Ziel, quelle, aussehen, auftrag.Export);
    if (!export_) Fehler(auftrag.Ziel + ": " + export_.Problem().Meldung);
    for (const std::string& hinweis : export_.Wert().Hinweise)
      std::fprintf(stderr, "ramivo-cli: %s\n", hinweis.c_str());
    const Status atlas = auftrag.Backen.ImpostorOrdner.empty()
                             ? Status()
                             : ImpostorBackenUndSchreiben(auftrag.Backen, baum, fenster.Zustand(), OhneEndung(Dateiname(auftrag.Ziel)));
    if (!atlas) Fehler(auftrag.Backen.ImpostorOrdner + ": " + atlas.Problem().Meldung);
  } else if (auftrag.Befehl == "variants") {
    const Status s = VariantenAusfuehren(auftrag.Varianten, auftrag.Baum, auftrag.Ziel, Editorordner(), fenster, baum);
    if (!s) Fehler(s.Problem().Meldung);
  } else if (auftrag.Befehl == "billboard") {
    const std::string name = auftrag.Baum.empty() ? std::string("ramivo") : OhneEndung(Dateiname(auftrag.Baum));
    const Status plakat = BillboardBacken(auftrag.Backen, baum, fenster.Zustand(), auftrag.Ziel, name);
    if (!plakat) Fehler(auftrag.Ziel + ": " + plakat.Problem().Meldung);
  } else if (auftrag.Befehl == "save") {
    if (const Status s = DryxSpeichern(auftrag.Ziel, baum, fenster.Zustand()); !s)
      Fehler(auftrag.Ziel + ": " + s.Problem().Meldung);
  } else {
    Fensterzustand& ansicht = fenster.Zustand();
    ansicht.Drehung_y = auftrag.Bild.Drehung;
    ansicht.Drehung_x = auftrag.Bild.Neigung;
    ansicht.Darstellung = auftrag.Bild.Drahtgitter ? 2 : 1;
    if (auftrag.Stufen.Aktiv()) {
      if (auftrag.Bild.Bilder > 0) Fehler("--frames draws the whole tree; leave out --lod");
      if (Status s = StufeZeichnen(auftrag.Stufen, baum, auftrag.Bild, ansicht); !s) Fehler(s.Problem().Meldung);
      const std::string png =
          PngKodieren(kontext.Lesen().data(), auftrag.Bild.Breite, auftrag.Bild.Hoehe, 3);
      if (png.empty()) Fehler(auftrag.Ziel + ": the picture cannot be encoded as PNG");
      if (const Status s = SicherSchreiben(auftrag.Ziel, png); !s) Fehler(auftrag.Ziel + ": " + s.Problem().Meldung);
      return 0;
    }
    // A sequence that fails part way takes back the pictures it wrote.
    std::vector<std::string> geschrieben;
    const Status gezeichnet = BilderZeichnen(auftrag.Bild, baum, ansicht, [&](int nummer) -> Status {
      const std::string ziel = auftrag.Bild.Bilder > 0 ? Bildname(auftrag.Ziel, nummer) : auftrag.Ziel;
      const std::string png =
          PngKodieren(kontext.Lesen().data(), auftrag.Bild.Breite, auftrag.Bild.Hoehe, 3);
      if (png.empty()) return FehlerMit(Fehlerart::Datei, ziel + ": the picture cannot be encoded as PNG");
      if (const Status s = SicherSchreiben(ziel, png); !s)
        return FehlerMit(Fehlerart::Datei, ziel + ": " + s.Problem().Meldung);
      geschrieben.push_back(ziel);
      return {};
    });
    if (!gezeichnet) {
      for (const std::string& datei : geschrieben) std::remove(datei.c_str());
      Fehler(gezeichnet.Problem().Meldung);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int code = Fehlercode;
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(Aufruf, stdout);
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::fputs(Version, stdout);
    return 0;
  }
  // The one tree of this run; the logic is handed it.
  const auto baum = std::make_unique<OffenerBaum>();
  try {
    code = Ausfuehren(Lesen(argc, argv), *baum);
  } catch (const Abbruch& a) {
    std::fprintf(stderr, "ramivo-cli: %s\n", a.Text.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ramivo-cli: %s\n", e.what());
  }
  return code;
}
