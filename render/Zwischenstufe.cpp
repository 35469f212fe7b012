#include "Zwischenstufe.h"

#include <new>

#include "Baumzeichner.h"

namespace {

bool Gleich(const Detail& a, const Detail& b) {
  return a.MaxSegmente == b.MaxSegmente && a.MaxSeiten == b.MaxSeiten && a.MinRadius == b.MinRadius &&
         a.Blattanteil == b.Blattanteil && a.Blattskala == b.Blattskala;
}

}  // namespace

const Netzpuffer& Zwischenstufe::Bereitstellen(const Baumszene& szene, const Detail& detail, int fuellung,
                                               int faeden, const Netzpuffer& ersatz) {
  if (szene.Satz == nullptr || szene.Zufallstabelle == nullptr || szene.Blatt == nullptr) return ersatz;
  if (!m_gueltig || m_fuellung != fuellung || !Gleich(m_detail, detail)) {
    m_fuellung = fuellung;
    m_detail = detail;
    try {
      m_zahlen = NetzBauen(m_netz, *szene.Satz, szene.Zufallstabelle, *szene.Blatt, faeden, detail);
      m_gueltig = true;
    } catch (const std::bad_alloc&) {
      m_netz.Holz.Leeren();
      m_netz.Laub.Leeren();
      m_gueltig = false;
    }
    ++m_fuellungen;
    if (m_gueltig) m_puffer.Hochladen(m_netz);
  }
  return m_gueltig ? m_puffer : ersatz;
}

void Zwischenstufe::Vergessen() {
  m_puffer.Vergessen();
  m_gueltig = false;
}

void Zwischenstufe::Freigeben() {
  m_puffer.Freigeben();
  m_gueltig = false;
}
