// ramivo-cli: grows a tree without a window and reports, exports or saves it.
//
//   ramivo-cli info   [TREE.dryx] [--set Name=Value]...
//   ramivo-cli export [TREE.dryx] OUT.{wrl,glb,gltf,obj} [--set Name=Value]...
//   ramivo-cli save   [TREE.dryx] OUT.dryx [--leaf LEAF | --leaf-wrl LEAF.wrl]
//                     [--leaf-plane yz|xy|xz|auto] [--set Name=Value]...
//   ramivo-cli render [TREE.dryx] OUT.png [--size WxH] [--turn DEG] [--tilt DEG] [--wire]
//                     [--no-axes] [--set Name=Value]...
//
// Instead of TREE.dryx, `--preset NAME` starts from one of the presets.
//
// Errors go to stderr and end the program with exit code 2; no output file
// is written then.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
#include "cli/Fensterloskontext.h"
#include "base/SicheresSchreiben.h"
#include "files/PngSchreiben.h"
#include "cli/Rendern.h"
#include "files/Einstellungen.h"

namespace {

constexpr int Fehlercode = 2;

const char* const Aufruf =
    "usage: ramivo-cli info   [TREE.dryx] [--set Name=Value]...\n"
    "       ramivo-cli export [TREE.dryx] OUT.wrl|OUT.glb|OUT.gltf|OUT.obj [--set Name=Value]...\n"
    "       ramivo-cli save   [TREE.dryx] OUT.dryx [--leaf LEAF | --leaf-wrl LEAF.wrl]\n"
    "                         [--leaf-plane yz|xy|xz|auto] [--set Name=Value]...\n"
    "       ramivo-cli render [TREE.dryx] OUT.png [--size WxH] [--turn DEG] [--tilt DEG] [--wire]\n"
    "                         [--no-axes] [--set Name=Value]...\n"
    "TREE.dryx may be replaced by --preset NAME (a preset's name or a tree file's path).\n";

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
  Blattebene Ebene = Blattebene::YZ;
  std::vector<Einstellung> Einstellungen;
  Bildauftrag Bild;  // render
};

struct Abbruch {
  std::string Text;
};

[[noreturn]] void Fehler(const std::string& text) { throw Abbruch{text}; }

Auftrag Lesen(int argc, char** argv) {
  if (argc < 2) Fehler(Aufruf);
  Auftrag auftrag;
  auftrag.Befehl = argv[1];
  if (auftrag.Befehl != "info" && auftrag.Befehl != "export" && auftrag.Befehl != "save" &&
      auftrag.Befehl != "render")
    Fehler("unknown command '" + auftrag.Befehl + "'\n" + Aufruf);

  std::vector<std::string> dateien;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--wire" || arg == "--no-axes") {
      if (auftrag.Befehl != "render") Fehler(arg + " belongs to the render command");
      (arg == "--wire" ? auftrag.Bild.Drahtgitter : auftrag.Bild.OhneAchsen) = true;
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
  if (auftrag.Befehl == "export" && ExportformatAusPfad(auftrag.Ziel) == Exportformat::Unbekannt)
    Fehler(auftrag.Ziel + ": unknown export format; the name must end in .wrl, .glb, .gltf or .obj");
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
  if (index < 0) Fehler("unknown parameter '" + e.Name + "'");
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
  const bool rendern = auftrag.Befehl == "render";
  Fensterloskontext kontext;
  GluSkalierer gluSkalierer;
  OhneSkalierung ohneSkalierung;
  Bildskalierer& skalierer = rendern ? static_cast<Bildskalierer&>(gluSkalierer) : ohneSkalierung;
  if (rendern) {
    std::string fehler;
    if (!kontext.Herstellen(auftrag.Bild.Breite, auftrag.Bild.Hoehe, fehler)) Fehler(fehler);
    EditorStartLaden(fenster, gluSkalierer);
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
    const ImportErgebnis import = auftrag.Blattobjekt.empty()
                                      ? WRL_Blatt_laden(auftrag.BlattWrl, Blatt, fenster, auftrag.Ebene)
                                      : Blattobjekt_laden(auftrag.Blattobjekt, auftrag.Ebene, Blatt, fenster);
    if (!import.Erfolg) Fehler(import.Meldung);
  }
  for (const Einstellung& e : auftrag.Einstellungen) Anwenden(e, fenster);
  ergebnis = Neuaufbau(fenster, Blatt);
  if (ergebnis.Abgelehnt()) Fehler(ergebnis.Meldung);

  std::string fehler;
  if (auftrag.Befehl == "info") {
    Zaehlausgabe zaehler;
    BaumAusgeben(zaehler, Blatt);
    std::printf("branches=%d leaves=%d triangles=%d\n", int(ZaehlerZweige),
                ParameterSatz.Blaetter ? int(ZaehlerBlaetter) : 0, int(ZaehlerDreiecke));
  } else if (auftrag.Befehl == "export") {
    // Pictures are where the tree file found them.
    const std::string bilder = auftrag.Baum.empty() ? std::string("./") : Verzeichnis(auftrag.Baum);
    Baumquelle quelle(Blatt);
    const Exportergebnis export_ =
        Exportieren(auftrag.Ziel, quelle, AussehenAusProgramm(fenster.Zustand(), {bilder}));
    if (!export_.Erfolg()) Fehler(auftrag.Ziel + ": " + export_.Fehler);
    for (const std::string& hinweis : export_.Hinweise)
      std::fprintf(stderr, "ramivo-cli: %s\n", hinweis.c_str());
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
