#include "Baum.h"

#include <utility>

Skelett::Skelett(Skelett&& anderes) noexcept
    : m_satz(anderes.m_satz), m_aeste(std::move(anderes.m_aeste)), m_zweige(anderes.m_zweige) {
  anderes.m_satz.Stamm = nullptr;
}

Skelett& Skelett::operator=(Skelett&& anderes) noexcept {
  if (this != &anderes) {
    m_satz = anderes.m_satz;
    m_aeste = std::move(anderes.m_aeste);
    m_zweige = anderes.m_zweige;
    anderes.m_satz.Stamm = nullptr;
  }
  return *this;
}

Skelett SkelettWachsen(const Baum& baum, int faeden) {
  Skelett skelett;
  skelett.m_satz = baum.Satz;
  const Wachstum wachstum =
      SkelettWachsen(skelett.m_satz, skelett.m_aeste, baum.Zufallstabelle.data(), faeden);
  skelett.m_zweige = wachstum.Zweige;
  return skelett;
}

Durchgangszahlen BaumAusgeben(Geometrieausgabe& ausgabe, const Baum& baum, const Skelett& skelett,
                              const Detail& detail) {
  Emissionszustand zustand;
  return BaumAusgeben(ausgabe, zustand, skelett.Satz(), baum.Zufallstabelle.data(), baum.Blatt, detail);
}
