#include "Eingabefelder.h"

EinfacheFelder::EinfacheFelder(const CParameterSatz& satz)
    : m_mittelast(satz.Mittelast), m_kappen(satz.Kappen), m_blaetter(satz.Blaetter) {
  for (int i = 0; i < AnzahlParameter; ++i)
    m_felder[i].TextSetzen(std::to_string(satz.Parameter(i).Wert));
}
