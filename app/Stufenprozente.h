#pragma once

// The shares of LOD1..LOD3 as the user gives them: percent of LOD0's
// triangles. Kept as the numbers entered, so that the shares worked out of
// them are those the command line works out of the same numbers.

#include <QString>

#include "base/Ergebnis.h"
#include "geometry/Stufen.h"

struct Stufenprozente {
  double Prozent[3] = {45.0, 20.0, 8.0};
  Stufenanteile Anteile() const;
  bool operator==(const Stufenprozente& o) const {
    return Prozent[0] == o.Prozent[0] && Prozent[1] == o.Prozent[1] && Prozent[2] == o.Prozent[2];
  }
  bool operator!=(const Stufenprozente& o) const { return !(*this == o); }
};

// The percentages as a field shows them ("45", "12.5").
QString ProzentText(double prozent);

// Three percentages from the texts of the fields (a decimal point or comma,
// a trailing "%" allowed). Refused with the rule it breaks: a number, above
// 0 and at most 100, and no level above the one before.
Ergebnis<Stufenprozente> StufenprozenteLesen(const QString (&texte)[3]);
