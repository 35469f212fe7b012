// ramivo-cli: grows a tree without a window and reports, exports or saves it.
//
//   ramivo-cli info   [TREE.dryx] [--set Name=Value]...
//   ramivo-cli export [TREE.dryx] OUT.{wrl,glb,gltf,obj} [--name NAME] [--quantize]
//                     [--no-back-faces] [--cutout] [--set Name=Value]...
//   ramivo-cli save   [TREE.dryx] OUT.dryx [--leaf LEAF | --leaf-wrl LEAF.wrl]
//                     [--leaf-plane yz|xy|xz|auto] [--set Name=Value]...
//   ramivo-cli render [TREE.dryx] OUT.png [--size WxH] [--turn DEG] [--tilt DEG] [--wire]
//                     [--no-axes] [--set Name=Value]...
//   ramivo-cli variants [TREE.dryx] --count N --seed S [--jitter Name=percent]... OUTDIR
//   ramivo-cli billboard [TREE.dryx] OUTDIR [--sides 2|3] [--height PX] [--name NAME]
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

namespace {

constexpr int Fehlercode = 2;

const char* const Aufruf =
    "usage: ramivo-cli info   [TREE.dryx] [--set Name=Value]...\n"
    "       ramivo-cli export [TREE.dryx] OUT.wrl|OUT.glb|OUT.gltf|OUT.obj|OUT.fbx [--name NAME] [--quantize]\n"
    "                         [--no-back-faces] [--cutout] [--set Name=Value]...\n"
    "       ramivo-cli save   [TREE.dryx] OUT.dryx [--leaf LEAF | --leaf-wrl LEAF.wrl]\n"
    "                         [--leaf-plane yz|xy|xz|auto] [--set Name=Value]...\n"
    "       ramivo-cli render [TREE.dryx] OUT.png [--size WxH] [--turn DEG] [--tilt DEG] [--wire]\n"
    "                         [--no-axes] [--set Name=Value]...\n"
    "       ramivo-cli variants [TREE.dryx] --count N --seed S [--jitter Name=percent]... OUTDIR\n"
    "       ramivo-cli billboard [TREE.dryx] OUTDIR [--sides 2|3] [--height PX] [--name NAME]\n"
    "export also takes --impostor DIR [--grid N] [--view-pixels PX] (the impostor atlas).\n"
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
      auftrag.Befehl != "render" && auftrag.Befehl != "variants" && auftrag.Befehl != "billboard")
    Fehler("unknown command '" + auftrag.Befehl + "'\n" + Aufruf);

  std::vector<std::string> dateien;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (auftrag.Befehl == "variants") {
      Ergebnis<bool> genommen = VariantenOption(argc, argv, i, auftrag.Varianten);
      if (!genommen) Fehler(genommen.Problem().Meldung);
      if (genommen.Wert()) continue;
    }
    const Ergebnis<bool> backoption = BackoptionLesen(auftrag.Befehl, argc, argv, i, auftrag.Backen);
    if (!backoption) Fehler(backoption.Problem().Meldung);
    if (backoption.Wert()) continue;
    if (arg == "--wire" || arg == "--no-axes") {
      if (auftrag.Befehl != "render") Fehler(arg + " belongs to the render command");
      (arg == "--wire" ? auftrag.Bild.Drahtgitter : auftrag.Bild.OhneAchsen) = true;
    } else if (arg == "--quantize" || arg == "--no-back-faces" || arg == "--cutout") {
      if (auftrag.Befehl != "export") Fehler(arg + " belongs to the export command");
      if (arg == "--quantize") auftrag.Export.Quantisieren = true;
      if (arg == "--no-back-faces") auftrag.Export.Rueckseiten = false;
      if (arg == "--cutout") auftrag.Export.Ausschnitt = true;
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
  if (auftrag.Befehl == "export" && ExportformatAusPfad(auftrag.Ziel) == Exportformat::Unbekannt)
    Fehler(auftrag.Ziel + ": unknown export format; the name must end in .wrl, .glb, .gltf, .obj or .fbx");
  if (auftrag.Befehl == "variants")
    if (Status s = VariantenangabenPruefen(auftrag.Varianten); !s) Fehler(s.Problem().Meldung + "\n" + Aufruf);
  return auftrag;
}

bool IstSchalter(const std::string& name) {
  return name == "Mittelast" || name == "Kappen" || name == "Blaetter";
}

// Checked against the limits before anything is set, so that a bad value is
// an error instead of the editor's silent keeping of the old value.
void Anwenden(const Einstellung& e, EinfachesDateifenster& fenster) {
  if (IstSchalter(e.Name)) {
    if (e.Wert != "0" && e.Wert != "1") Fehler(e.Name + "=" + e.Wert + ": a switch takes 0 or 1");
    const bool an = e.Wert == "1";
    if (e.Name == "Mittelast") fenster.MittelastSetzen(an);
    if (e.Name == "Kappen") fenster.KappenSetzen(an);
    if (e.Name == "Blaetter") fenster.BlaetterSetzen(an);
    return;
  }
  const int index = Parameterindex(e.Name);
  if (index < 0) Fehler("unknown parameter '" + e.Name + "'; the parameters are:\n" + Parameterliste());
  const CParameter& p = ParameterSatz.Parameter(index);
  const std::string grenzen = std::to_string(p.Min) + " to " + std::to_string(p.Max);
  int32_t wert;
  if (!TextZuZahl(e.Wert, wert))
    Fehler(e.Name + "=" + e.Wert + ": not an integer (" + e.Name + " takes " + grenzen + ")");
  if (wert < p.Min || wert > p.Max)
    Fehler(e.Name + "=" + e.Wert + ": outside the limits of " + e.Name + " (" + grenzen + ")");
  fenster.Parameterfeld(index).TextSetzen(e.Wert);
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
void EditorStartLaden(EinfachesDateifenster& fenster, Bildskalierer& skalierer) {
  const std::string ordner = Editorordner();
  HintergrundLesen(fenster.Zustand().Hintergrundfarbe);
  TexturLaden(ordner + "STANDARD_BLATT_TEXTUR.JPG", Blatttextur, fenster, skalierer);
  TexturLaden(ordner + "STANDARD_BORKE_TEXTUR.JPG", Borketextur, fenster, skalierer);
}

void Meldungen(EinfachesDateifenster& fenster) {
  if (!fenster.Meldungen.empty()) std::fputs(fenster.Meldungen.c_str(), stderr);
  fenster.Meldungen.clear();
}

int Ausfuehren(Auftrag auftrag) {
  if (!auftrag.Vorlage.empty()) {
    std::string fehler;
    auftrag.Baum = VorlagenPfad(auftrag.Vorlage, VorlagenOrdner(Programmverzeichnis()), fehler);
    if (auftrag.Baum.empty()) Fehler("--preset " + auftrag.Vorlage + ": " + fehler);
  }
  ZufallstabelleNeu();
  EinfachesDateifenster fenster(ParameterSatz);

  // A picture needs the GL context before any texture is read: the
  // pictures are scaled with GLU, as in the editor. Other commands need
  // only the texture names.
  const bool rendern = auftrag.Befehl == "render" || Backt(auftrag.Befehl, auftrag.Backen);
  Fensterloskontext kontext;
  GluSkalierer gluSkalierer;
  OhneSkalierung ohneSkalierung;
  Bildskalierer& skalierer = rendern ? static_cast<Bildskalierer&>(gluSkalierer) : ohneSkalierung;
  if (rendern) {
    std::string fehler;
    if (!kontext.Herstellen(auftrag.Bild.Breite, auftrag.Bild.Hoehe, fehler)) Fehler(fehler);
    EditorStartLaden(fenster, gluSkalierer);
    Meldungen(fenster);
  } else if (auftrag.Befehl == "export") {
    // An export starts from what the editor starts with, so that the
    // default tree is exported with the default pictures.
    EditorStartLaden(fenster, ohneSkalierung);
    Meldungen(fenster);
  }
  Blatt_erzeugen(Blatt, fenster);
  NeuaufbauErgebnis ergebnis = Neuaufbau(fenster, Blatt);
  if (ergebnis.Abgelehnt()) Fehler(ergebnis.Meldung);

  if (!auftrag.Baum.empty()) {
    const Ergebnis<DryxInhalt> gelesen = DryxLesen(auftrag.Baum, ParameterSatz, Blatt);
    if (!gelesen) {
      const ::Fehler& problem = gelesen.Problem();
      // The editor's own texts (a newer version) do not name the file.
      Fehler(problem.Meldung.find(problem.Datei) == std::string::npos ? problem.Datei + ": " + problem.Meldung
                                                                      : problem.Meldung);
    }
    if (!DryxAnwenden(gelesen.Wert(), auftrag.Baum, fenster, skalierer, Verzeichnis(auftrag.Baum))) {
      std::string text = fenster.Meldungen;
      if (!text.empty() && text.back() == '\n') text.pop_back();
      Fehler(text);
    }
    Meldungen(fenster);  // textures not found: the tree is still good
  }
  if (!auftrag.BlattWrl.empty() || !auftrag.Blattobjekt.empty()) {
    // Both messages name the file already.
    // As the editor preselects it: VRML files in the plane their import has
    // always had, other formats in the plane of the flat leaf.
    const std::string& datei = auftrag.Blattobjekt.empty() ? auftrag.BlattWrl : auftrag.Blattobjekt;
    const Blattebene ebene = auftrag.Ebene ? *auftrag.Ebene
                             : ExportformatAusPfad(datei) == Exportformat::Vrml2 ? Blattebene::YZ
                                                                                  : Blattebene::Erkennen;
    const ImportErgebnis import = auftrag.Blattobjekt.empty()
                                      ? WRL_Blatt_laden(auftrag.BlattWrl, Blatt, fenster, ebene)
                                      : Blattobjekt_laden(auftrag.Blattobjekt, ebene, Blatt, fenster);
    if (!import.Erfolg) Fehler(import.Meldung);
  }
  for (const Einstellung& e : auftrag.Einstellungen) Anwenden(e, fenster);
  ergebnis = Neuaufbau(fenster, Blatt);
  if (ergebnis.Abgelehnt()) Fehler(ergebnis.Meldung);

  std::string fehler;
  if (auftrag.Befehl == "info") {
    Zaehlausgabe zaehler;
    BaumAusgeben(zaehler, Blatt);
    const int zweige = int(ZaehlerZweige), blaetter = ParameterSatz.Blaetter ? int(ZaehlerBlaetter) : 0;
    const int dreiecke = int(ZaehlerDreiecke);
    Baumquelle quelle(Blatt);
    std::printf("branches=%d leaves=%d triangles=%d export_triangles=%llu\n", zweige, blaetter, dreiecke,
                static_cast<unsigned long long>(Exportdreiecke(quelle)));
  } else if (auftrag.Befehl == "export") {
    // Pictures are where the tree file found them.
    const std::string bilder = auftrag.Baum.empty() ? std::string("./") : Verzeichnis(auftrag.Baum);
    Baumquelle quelle(Blatt);
    const Exportergebnis export_ =
        Exportieren(auftrag.Ziel, quelle, AussehenAusProgramm(fenster.Zustand(), {bilder}), auftrag.Export);
    if (!export_.Erfolg()) Fehler(auftrag.Ziel + ": " + export_.Fehler);
    for (const std::string& hinweis : export_.Hinweise)
      std::fprintf(stderr, "ramivo-cli: %s\n", hinweis.c_str());
    const Status atlas = auftrag.Backen.ImpostorOrdner.empty()
                             ? Status()
                             : ImpostorBackenUndSchreiben(auftrag.Backen, fenster.Zustand(), OhneEndung(Dateiname(auftrag.Ziel)));
    if (!atlas) Fehler(auftrag.Backen.ImpostorOrdner + ": " + atlas.Problem().Meldung);
  } else if (auftrag.Befehl == "variants") {
    const Status s = VariantenAusfuehren(auftrag.Varianten, auftrag.Baum, auftrag.Ziel, Editorordner(), fenster, Blatt);
    if (!s) Fehler(s.Problem().Meldung);
  } else if (auftrag.Befehl == "billboard") {
    const std::string name = auftrag.Baum.empty() ? std::string("ramivo") : OhneEndung(Dateiname(auftrag.Baum));
    const Status plakat = BillboardBacken(auftrag.Backen, fenster.Zustand(), auftrag.Ziel, name);
    if (!plakat) Fehler(auftrag.Ziel + ": " + plakat.Problem().Meldung);
  } else if (auftrag.Befehl == "save") {
    if (!DryxSpeichern(auftrag.Ziel, fenster.Zustand(), fehler)) Fehler(auftrag.Ziel + ": " + fehler);
  } else {
    Fensterzustand& ansicht = fenster.Zustand();
    ansicht.Drehung_y = auftrag.Bild.Drehung;
    ansicht.Drehung_x = auftrag.Bild.Neigung;
    ansicht.Darstellung = auftrag.Bild.Drahtgitter ? 2 : 1;
    BaumZeichnen(auftrag.Bild, ansicht);
    const std::string png =
        PngKodieren(kontext.Lesen().data(), auftrag.Bild.Breite, auftrag.Bild.Hoehe, 3);
    if (png.empty()) Fehler(auftrag.Ziel + ": the picture cannot be encoded as PNG");
    if (!SicherSchreiben(auftrag.Ziel, png, fehler)) Fehler(auftrag.Ziel + ": " + fehler);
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
  try {
    code = Ausfuehren(Lesen(argc, argv));
  } catch (const Abbruch& a) {
    std::fprintf(stderr, "ramivo-cli: %s\n", a.Text.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ramivo-cli: %s\n", e.what());
  }
  ParameterSatz.Stamm = Freigeben(ParameterSatz.Stamm);
  return code;
}
