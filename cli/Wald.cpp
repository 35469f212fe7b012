#include "Wald.h"

#include <cstdio>

#include "bake/Bestandsplakate.h"
#include "files/Baumdatei.h"
#include "files/Dateinamen.h"
#include "files/Vorlagen.h"
#include "geometry/Parameter.h"
#include "geometry/Saatvariante.h"
#include "leaf/Blattmodell.h"

namespace {

Fehler Falsch(const std::string& text) { return FehlerMit(Fehlerart::Eingabe, text); }

// "NAME" or "NAME:weight"; a colon followed by anything but digits belongs
// to the name.
Ergebnis<Waldbaum> BaumLesen(const std::string& option, const std::string& wert) {
  Waldbaum baum;
  baum.Vorlage = option == "--preset";
  baum.Angabe = wert;
  const auto doppelpunkt = wert.rfind(':');
  if (doppelpunkt != std::string::npos) {
    const std::string zahl = wert.substr(doppelpunkt + 1);
    bool ziffern = !zahl.empty();
    for (const char c : zahl) ziffern = ziffern && c >= '0' && c <= '9';
    if (ziffern) {
      int32_t gewicht = 0;
      if (!TextZuZahl(zahl, gewicht) || gewicht < 1 || gewicht > int32_t(MaxBestandGewicht))
        return Falsch(option + " " + wert + ": the weight must be from 1 to " + std::to_string(MaxBestandGewicht) +
                      ".");
      baum.Gewicht = uint32_t(gewicht);
      baum.Angabe = wert.substr(0, doppelpunkt);
    }
  }
  if (baum.Angabe.empty()) return Falsch(option + " needs a tree.");
  return baum;
}

}  // namespace

bool WaldAufruf(int argc, char** argv) {
  if (argc < 2) return false;
  const std::string befehl = argv[1];
  if (befehl == "forest") return true;
  if (befehl != "render") return false;
  for (int i = 2; i < argc; ++i)
    if (std::string(argv[i]) == "--forest") return true;
  return false;
}

Ergebnis<bool> WaldOption(const std::string& befehl, int argc, char** argv, int& i, Waldangaben& angaben) {
  const std::string arg = argv[i];
  if (arg == "--forest") {
    if (befehl != "render") return Falsch("--forest belongs to the render command.");
    return true;
  }
  // The stand's picture has a camera of its own.
  if (befehl == "render" && (arg == "--turn" || arg == "--tilt" || arg == "--wire" || arg == "--no-axes"))
    return Falsch(arg + " does not apply to render --forest, which looks at the stand from above at an angle.");
  if (arg == "--instancing" || arg == "--ground") {
    if (befehl != "forest") return Falsch(arg + " belongs to the forest command.");
    (arg == "--instancing" ? angaben.Optionen.Instanzen : angaben.Optionen.Boden) = true;
    return true;
  }
  if (arg != "--tree" && arg != "--preset" && arg != "--count" && arg != "--area" && arg != "--spacing" &&
      arg != "--seed" && arg != "--variants" && arg != "--scale-jitter" && arg != "--jitter")
    return false;
  if (i + 1 >= argc) return Falsch(arg + " needs a value.");
  const std::string wert = argv[++i];
  if (arg == "--jitter") {
    Ergebnis<Zitterangabe> angabe = ZitterangabeLesen(wert);
    if (!angabe) return Falsch("--jitter " + angabe.Problem().Meldung);
    angaben.Optionen.Zittern.push_back(angabe.Wert());
    if (Status s = ZitterangabenPruefen(angaben.Optionen.Zittern); !s) return Falsch("--jitter: " + s.Problem().Meldung);
    return true;
  }
  if (arg == "--tree" || arg == "--preset") {
    Ergebnis<Waldbaum> baum = BaumLesen(arg, wert);
    if (!baum) return baum.Problem();
    angaben.Baeume.push_back(baum.Wert());
    return true;
  }
  bool* schon = arg == "--count"     ? &angaben.HatAnzahl
                : arg == "--area"    ? &angaben.HatFlaeche
                : arg == "--spacing" ? &angaben.HatAbstand
                : arg == "--seed"    ? &angaben.HatSaat
                                     : nullptr;
  if (schon) {
    if (*schon) return Falsch(arg + " is given twice.");
    *schon = true;
  }
  Bestandsoptionen& o = angaben.Optionen;
  if (arg == "--seed") {
    if (!SaatLesen(wert, o.Saat))
      return Falsch("--seed " + wert + ": the seed must be a whole number from 0 to 18446744073709551615.");
    return true;
  }
  if (arg == "--area" || arg == "--spacing") {
    if (arg == "--area") {
      Ergebnis<std::pair<int64_t, int64_t>> flaeche = FlaecheLesen(wert);
      if (!flaeche) return Falsch("--area " + flaeche.Problem().Meldung);
      o.BreiteCm = flaeche.Wert().first;
      o.TiefeCm = flaeche.Wert().second;
    } else {
      Ergebnis<int64_t> abstand = MeterLesen(wert);
      if (!abstand) return Falsch("--spacing " + abstand.Problem().Meldung);
      o.AbstandCm = abstand.Wert();
    }
    return true;
  }
  // Whole numbers; their bounds are checked with the stand, which names them.
  int32_t zahl = 0;
  if (!TextZuZahl(wert, zahl) || zahl < 0)
    return Falsch(arg + " " + wert + ": expected a whole number.");
  if (arg == "--count") o.Anzahl = zahl;
  if (arg == "--variants") {
    if (zahl < 1) return FehlerMit(Fehlerart::Grenze, "--variants " + wert + ": a stand takes 1 to " +
                                                          std::to_string(MaxBestandVariantenJeBaum) +
                                                          " variants of each tree.");
    o.Varianten = zahl;
  }
  if (arg == "--scale-jitter") o.SkalaProzent = zahl;
  return true;
}

Status WaldangabenPruefen(const Waldangaben& angaben) {
  if (angaben.Baeume.empty()) return Falsch("a stand needs at least one --tree FILE or --preset NAME.");
  if (!angaben.HatAnzahl) return Falsch("a stand needs --count N.");
  if (!angaben.HatFlaeche) return Falsch("a stand needs --area WxD (in metres).");
  if (!angaben.HatAbstand) return Falsch("a stand needs --spacing MIN (in metres).");
  if (!angaben.HatSaat) return Falsch("a stand needs --seed S.");
  return {};
}

Ergebnis<std::vector<Bestandsbaum>> WaldBaeumeLaden(const Waldangaben& angaben, OffenerBaum& offen,
                                                    EinfachesDateifenster& fenster,
                                                    Bildskalierer& skalierer, const std::string& vorlagenordner,
                                                    const std::string& editorordner) {
  std::vector<Bestandsbaum> baeume;
  for (const Waldbaum& w : angaben.Baeume) {
    std::string pfad = w.Angabe;
    if (w.Vorlage) {
      const Ergebnis<std::string> vorlage = VorlagenPfad(w.Angabe, vorlagenordner);
      if (!vorlage) return FehlerMit(vorlage.Problem().Art, "--preset " + w.Angabe + ": " + vorlage.Problem().Meldung);
      pfad = vorlage.Wert();
    }
    const Ergebnis<DryxInhalt> gelesen = DryxLesen(pfad, offen.Satz, offen.Blatt);
    if (!gelesen) {
      const Fehler& problem = gelesen.Problem();
      return FehlerMit(problem.Art, problem.Meldung.find(problem.Datei) == std::string::npos
                                        ? problem.Datei + ": " + problem.Meldung
                                        : problem.Meldung);
    }
    const std::string ordner = Verzeichnis(pfad);
    const Ergebnis<Ladebericht> geladen =
        DryxAnwenden(gelesen.Wert(), pfad, offen, fenster, skalierer, ordner, editorordner);
    if (!geladen) return geladen.Problem();
    for (const std::string& hinweis : geladen.Wert().Hinweise) std::fprintf(stderr, "%s\n", hinweis.c_str());
    baeume.push_back(BestandsbaumAus(offen, fenster.Zustand(), {ordner, editorordner},
                                             OhneEndung(Dateiname(pfad)), w.Gewicht));
  }
  return baeume;
}

Status WaldExportieren(const Waldangaben& angaben, const std::vector<Bestandsbaum>& baeume,
                       const std::string& ziel, Bildskalierer& skalierer) {
  // The billboards are baked in the context the command line made for them.
  Bestandsplakate plakate(skalierer);
  Ergebnis<Bestandsbericht> bericht = BestandExportieren(ziel, baeume, angaben.Optionen, {},
                                                         angaben.Optionen.Stufen ? plakate.Baecker() : Plakatbaecker());
  if (!bericht) {
    const std::string& text = bericht.Problem().Meldung;
    return FehlerMit(bericht.Problem().Art, text.rfind(ziel, 0) == 0 ? text : ziel + ": " + text);
  }
  for (const std::string& hinweis : bericht.Wert().Hinweise) std::fprintf(stderr, "ramivo-cli: %s\n", hinweis.c_str());
  std::printf("trees=%d meshes_per_part=%d bytes=%llu\n", bericht.Wert().Baeume, bericht.Wert().Netze,
              static_cast<unsigned long long>(bericht.Wert().Bytes));
  return {};
}
