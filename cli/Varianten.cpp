#include "Varianten.h"

#include <cstdio>

#include "files/Dateinamen.h"
#include "files/OffenerBaum.h"
#include "files/Variantendateien.h"

Ergebnis<bool> VariantenOption(int argc, char** argv, int& i, Variantenangaben& angaben) {
  const std::string arg = argv[i];
  if (arg != "--count" && arg != "--seed" && arg != "--jitter") return false;
  if (i + 1 >= argc) return FehlerMit(Fehlerart::Eingabe, arg + " needs a value.");
  const std::string wert = argv[++i];
  if (arg == "--jitter") {
    Ergebnis<Zitterangabe> angabe = ZitterangabeLesen(wert);
    if (!angabe) return FehlerMit(Fehlerart::Eingabe, "--jitter " + angabe.Problem().Meldung);
    angaben.Zittern.push_back(angabe.Wert());
    if (Status s = ZitterangabenPruefen(angaben.Zittern); !s)
      return FehlerMit(Fehlerart::Eingabe, "--jitter: " + s.Problem().Meldung);
    return true;
  }
  if ((arg == "--count" && angaben.HatAnzahl) || (arg == "--seed" && angaben.HatSaat))
    return FehlerMit(Fehlerart::Eingabe, arg + " is given twice.");
  if (arg == "--seed") {
    if (!SaatLesen(wert, angaben.Saat))
      return FehlerMit(
          Fehlerart::Eingabe,
          "--seed " + wert + ": the seed must be a whole number from 0 to 18446744073709551615.");
    angaben.HatSaat = true;
    return true;
  }
  int32_t anzahl = 0;
  if (!TextZuZahl(wert, anzahl) || anzahl < 1 || anzahl > MaxVarianten)
    return FehlerMit(Fehlerart::Grenze, "--count " + wert + ": the number of variants must be from 1 to " +
                                            std::to_string(MaxVarianten) + ".");
  angaben.Anzahl = anzahl;
  angaben.HatAnzahl = true;
  return true;
}

Status VariantenangabenPruefen(const Variantenangaben& angaben) {
  if (!angaben.HatAnzahl) return FehlerMit(Fehlerart::Eingabe, "variants needs --count N.");
  if (!angaben.HatSaat) return FehlerMit(Fehlerart::Eingabe, "variants needs --seed S.");
  return {};
}

Status VariantenAusfuehren(const Variantenangaben& angaben, const std::string& baum,
                           const std::string& ordner, const std::string& programmordner,
                           Dateifenster& fenster, OffenerBaum& offen) {
  Variantenauftrag auftrag;
  auftrag.Saat = angaben.Saat;
  auftrag.Anzahl = angaben.Anzahl;
  auftrag.Zittern = angaben.Zittern;
  auftrag.Ordner = ordner;
  auftrag.Name = baum.empty() ? std::string("tree") : OhneEndung(Dateiname(baum));
  auftrag.Programmordner = programmordner;
  // A parameter at 0 has no percentage to vary by.
  for (const Zitterangabe& z : angaben.Zittern)
    if (offen.Satz.Parameter(z.Index).Wert == 0)
      std::fprintf(stderr, "ramivo-cli: %s is 0 in this tree; a percentage of it changes nothing.\n",
                   Parametername(z.Index));
  Ergebnis<Variantenbericht> bericht = VariantenSchreiben(auftrag, fenster, offen);
  if (!bericht) return bericht.Problem();
  for (const std::string& pfad : bericht.Wert().Dateien) std::printf("%s\n", pfad.c_str());
  for (const std::string& bild : bericht.Wert().Bilder)
    std::fprintf(stderr, "ramivo-cli: copied the picture %s beside the variants\n", bild.c_str());
  for (const std::string& hinweis : bericht.Wert().Hinweise)
    std::fprintf(stderr, "ramivo-cli: %s\n", hinweis.c_str());
  return {};
}
