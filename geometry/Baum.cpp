#include "Baum.h"

#include <utility>

Skelett::Skelett(Skelett&& anderes) noexcept
    : m_satz(anderes.m_satz), m_zweige(anderes.m_zweige) {
  anderes.m_satz.Stamm = nullptr;
}

Skelett& Skelett::operator=(Skelett&& anderes) noexcept {
  if (this != &anderes) {
    Freigeben(m_satz.Stamm);
    m_satz = anderes.m_satz;
    m_zweige = anderes.m_zweige;
    anderes.m_satz.Stamm = nullptr;
  }
  return *this;
}

Skelett::~Skelett() { Freigeben(m_satz.Stamm); }

Skelett SkelettWachsen(const Baum& baum, int faeden) {
  Skelett skelett;
  skelett.m_satz = baum.Satz;
  skelett.m_satz.Stamm = nullptr;
  const Wachstum wachstum = SkelettWachsen(skelett.m_satz, baum.Zufallstabelle.data(), faeden);
  skelett.m_zweige = wachstum.Zweige;
  return skelett;
}

Durchgangszahlen BaumAusgeben(Geometrieausgabe& ausgabe, const Baum& baum, const Skelett& skelett,
                              const Detail& detail) {
  Emissionszustand zustand;
  return BaumAusgeben(ausgabe, zustand, skelett.Satz(), baum.Zufallstabelle.data(), baum.Blatt, detail);
}
