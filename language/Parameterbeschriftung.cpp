#include "language/Parameterbeschriftung.h"

#include "language/Sprache.h"

std::string ParameterBeschriftung(int index) {
  // Language keys of the labels, in the order of the parameter set. The two
  // gravitations and bends share their panel row, so the row's word is
  // joined with what tells them apart.
  static const char* const Keys[] = {
      "recursions",         "max recu sideTwig",     "twigs per node",
      "twig angle(\xC2\xB0)", "angle",               "twig rotation(\xC2\xB0)",
      "ratio next twig(%)", "ratio side/main twig (%)", "length trunk (cm)",
      "radius (cm)",        "min radius (mm)",       "sides",
      "segments",           "random  strength",      "gravitation",
      "gravitation",        "bend",                  "bend",
      "length and width (cm)", "length and width (cm)", "number per twig",
      "steps"};
  if (index < 0 || index >= int(sizeof(Keys) / sizeof(Keys[0]))) return {};
  if (index == 14) return LanText("gravitation") + " " + LanText("tree");
  if (index == 15) return LanText("gravitation") + " " + LanText("leafs");
  if (index == 16) return "x-" + LanText("bend");
  if (index == 17) return "z-" + LanText("bend");
  return LanText(Keys[index]);
}
