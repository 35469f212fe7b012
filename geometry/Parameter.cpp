#include "Parameter.h"

#include <cstddef>
#include <limits>

#include "Eingabefelder.h"

namespace {

struct Eintrag {
  const char* Name;
  CParameter CParameterSatz::*Feld;
};

const Eintrag Parameterliste[AnzahlParameter] = {
    {"AnzahlKnoten", &CParameterSatz::AnzahlKnoten},
    {"RekursionStop", &CParameterSatz::RekursionStop},
    {"AnzahlZweige", &CParameterSatz::AnzahlZweige},
    {"Kippwinkel", &CParameterSatz::Kippwinkel},
    {"Blattwinkel", &CParameterSatz::Blattwinkel},
    {"Drehwinkel", &CParameterSatz::Drehwinkel},
    {"VerhNaechster", &CParameterSatz::VerhNaechster},
    {"VerhSeitenast", &CParameterSatz::VerhSeitenast},
    {"Laenge", &CParameterSatz::Laenge},
    {"Radius", &CParameterSatz::Radius},
    {"MinRad", &CParameterSatz::MinRad},
    {"AnzahlSeiten", &CParameterSatz::AnzahlSeiten},
    {"AnzahlSegmente", &CParameterSatz::AnzahlSegmente},
    {"Zufall", &CParameterSatz::Zufall},
    {"Gravitation", &CParameterSatz::Gravitation},
    {"GravitationBlaetter", &CParameterSatz::GravitationBlaetter},
    {"Biegung_x", &CParameterSatz::Biegung_x},
    {"Biegung_z", &CParameterSatz::Biegung_z},
    {"Blattgroesse", &CParameterSatz::Blattgroesse},
    {"Blattbreite", &CParameterSatz::Blattbreite},
    {"AnzahlBlaetter", &CParameterSatz::AnzahlBlaetter},
    {"BlattStufen", &CParameterSatz::BlattStufen},
};

}  // namespace

CParameter& CParameterSatz::Parameter(int index) { return this->*Parameterliste[index].Feld; }

const CParameter& CParameterSatz::Parameter(int index) const {
  return this->*Parameterliste[index].Feld;
}

const char* Parametername(int index) { return Parameterliste[index].Name; }

int Parameterindex(const std::string& name) {
  for (int i = 0; i < AnzahlParameter; ++i)
    if (name == Parameterliste[i].Name) return i;
  return -1;
}

uint32_t Zufallsgenerator::R(uint32_t n) {
  if (n == 0) return 0;
  Zustand = Zustand * 0x0000015A00004E35ull + 1u;
  const uint32_t zahl = uint32_t(Zustand >> 32) & 0x7FFFFFFFu;
  return zahl % n;
}

void ZufallstabelleZiehen(Zufallsgenerator& generator, float* tabelle) {
  for (int i = 0; i < Zufallsgroesse; ++i)
    tabelle[i] = float((int32_t(generator.R(200)) - 100) * 0.005);
}

bool TextZuZahl(const std::string& text, int32_t& wert) {
  std::size_t i = 0;
  bool negativ = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negativ = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  int64_t zahl = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    zahl = zahl * 10 + (c - '0');
    if (zahl > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negativ) zahl = -zahl;
  if (zahl < std::numeric_limits<int32_t>::min() || zahl > std::numeric_limits<int32_t>::max())
    return false;
  wert = int32_t(zahl);
  return true;
}

void LeseEingabe(Textfeld& feld, CParameter& p) {
  int32_t wert = 0;
  if (TextZuZahl(feld.Text(), wert) && p.Min <= wert && wert <= p.Max) {
    p.Wert = wert;
    return;
  }
  feld.TextSetzen(std::to_string(p.Wert));
}
