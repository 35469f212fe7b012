// ramivo-cli: grows a tree without a window and reports, exports or saves it.
//
//   ramivo-cli info   [TREE.dryx] [--set Name=Value]...
//   ramivo-cli export [TREE.dryx] OUT.{wrl,glb,gltf,obj} [--set Name=Value]...
//   ramivo-cli save   [TREE.dryx] OUT.dryx [--leaf-wrl LEAF.wrl] [--set Name=Value]...
//
// Errors go to stderr and end the program with exit code 2; no output file
// is written then.

#include <cstdio>
#include <string>
#include <vector>

#include "base/Programmorte.h"
#include "files/Baumdatei.h"
#include "files/Dateifenster.h"
#include "files/Dateinamen.h"
#include "files/Export.h"
#include "files/Texturen.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"
#include "leaf/WrlImport.h"

namespace {

constexpr int Fehlercode = 2;

const char* const Aufruf =
    "usage: ramivo-cli info   [TREE.dryx] [--set Name=Value]...\n"
    "       ramivo-cli export [TREE.dryx] OUT.wrl|OUT.glb|OUT.gltf|OUT.obj [--set Name=Value]...\n"
    "       ramivo-cli save   [TREE.dryx] OUT.dryx [--leaf-wrl LEAF.wrl] [--set Name=Value]...\n";

struct Einstellung {
  std::string Name;
  std::string Wert;
};

struct Auftrag {
  std::string Befehl;
  std::string Baum;  // empty: the default tree
  std::string Ziel;
  std::string BlattWrl;
  std::vector<Einstellung> Einstellungen;
};

struct Abbruch {
  std::string Text;
};

[[noreturn]] void Fehler(const std::string& text) { throw Abbruch{text}; }

Auftrag Lesen(int argc, char** argv) {
  if (argc < 2) Fehler(Aufruf);
  Auftrag auftrag;
  auftrag.Befehl = argv[1];
  if (auftrag.Befehl != "info" && auftrag.Befehl != "export" && auftrag.Befehl != "save")
    Fehler("unknown command '" + auftrag.Befehl + "'\n" + Aufruf);

  std::vector<std::string> dateien;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--set" || arg == "--leaf-wrl") {
      if (i + 1 >= argc) Fehler(arg + " needs a value");
      const std::string wert = argv[++i];
      if (arg == "--leaf-wrl") {
        if (auftrag.Befehl != "save") Fehler("--leaf-wrl belongs to the save command");
        auftrag.BlattWrl = wert;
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

void Meldungen(EinfachesDateifenster& fenster) {
  if (!fenster.Meldungen.empty()) std::fputs(fenster.Meldungen.c_str(), stderr);
  fenster.Meldungen.clear();
}

int Ausfuehren(const Auftrag& auftrag) {
  ZufallstabelleNeu();
  EinfachesDateifenster fenster(ParameterSatz);
  Blatt_erzeugen(Blatt, fenster);
  NeuaufbauErgebnis ergebnis = Neuaufbau(fenster, Blatt);
  if (ergebnis.Abgelehnt()) Fehler(ergebnis.Meldung);

  if (!auftrag.Baum.empty()) {
    // No pixels are needed: the export writes only the texture names.
    OhneSkalierung skalierer;
    const bool geladen = DryxLaden(auftrag.Baum, fenster, skalierer, Verzeichnis(auftrag.Baum));
    if (!geladen) {
      std::string text = fenster.Meldungen;
      if (!text.empty() && text.back() == '\n') text.pop_back();
      // The editor's own texts (a newer version) do not name the file.
      if (text.find(auftrag.Baum) == std::string::npos) text = auftrag.Baum + ": " + text;
      Fehler(text);
    }
    Meldungen(fenster);  // textures not found: the tree is still good
  }
  if (!auftrag.BlattWrl.empty()) {
    const ImportErgebnis import = WRL_Blatt_laden(auftrag.BlattWrl, Blatt, fenster);
    if (!import.Erfolg) Fehler(auftrag.BlattWrl + ": " + import.Meldung);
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
  } else {
    if (!DryxSpeichern(auftrag.Ziel, fenster.Zustand(), fehler)) Fehler(auftrag.Ziel + ": " + fehler);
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
