#include "Netzpuffer.h"

#include <cstdint>

#include "GlFunktionen.h"

namespace {

// Copies into the storage GL already has when the new data is of about
// the same size, which spares it new pages; otherwise makes it anew.
void Fuellen(GLenum ziel, std::size_t& kapazitaet, std::size_t bytes) {
  if (bytes <= kapazitaet && bytes >= kapazitaet / 4 && bytes > 0) return;
  glBufferData(ziel, GLsizeiptr(bytes), nullptr, GL_STATIC_DRAW);
  kapazitaet = bytes;
}

}  // namespace

void Netzpuffer::Hochladen(const Baumnetz& netz) {
  const Netzteil* teile[2] = {&netz.Holz, &netz.Laub};
  std::size_t bytes = 0, indexbytes = 0;
  for (const Netzteil* t : teile) {
    bytes += (t->Positionen.size() + t->Normalen.size() + t->Texturkoordinaten.size()) * sizeof(float);
    indexbytes += t->Indizes.size() * sizeof(uint32_t);
  }
  if (m_puffer == 0 && bytes > 0 && PufferobjekteVorhanden()) {
    glGenBuffers(1, &m_puffer);
    glGenBuffers(1, &m_indexpuffer);
  }
  if (m_puffer != 0) {
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_puffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexpuffer);
    Fuellen(GL_ARRAY_BUFFER, m_kapazitaet, bytes);
    Fuellen(GL_ELEMENT_ARRAY_BUFFER, m_indexkapazitaet, indexbytes);
    std::size_t ort = 0, indexort = 0;
    auto schreiben = [&ort](const Zahlenliste& liste) {
      const std::size_t n = liste.size() * sizeof(float);
      if (n > 0) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(ort), GLsizeiptr(n), liste.data());
      const char* anfang = reinterpret_cast<const char*>(ort);
      ort += n;
      return anfang;
    };
    for (int i = 0; i < 2; ++i) {
      Teillage& lage = m_teile[i];
      lage.Positionen = schreiben(teile[i]->Positionen);
      lage.Normalen = schreiben(teile[i]->Normalen);
      lage.Texturkoordinaten = schreiben(teile[i]->Texturkoordinaten);
      const std::size_t n = teile[i]->Indizes.size() * sizeof(uint32_t);
      if (n > 0)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(indexort), GLsizeiptr(n), teile[i]->Indizes.data());
      lage.Indexanfang = reinterpret_cast<const char*>(indexort);
      lage.Indizes = teile[i]->Indizes.size();
      indexort += n;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (glGetError() == GL_NO_ERROR) return;
    // Out of memory on the GL side: draw from our own arrays.
    glDeleteBuffers(1, &m_puffer);
    glDeleteBuffers(1, &m_indexpuffer);
    m_puffer = m_indexpuffer = 0;
    m_kapazitaet = m_indexkapazitaet = 0;
  }
  for (int i = 0; i < 2; ++i) {
    Teillage& lage = m_teile[i];
    lage.Positionen = reinterpret_cast<const char*>(teile[i]->Positionen.data());
    lage.Normalen = reinterpret_cast<const char*>(teile[i]->Normalen.data());
    lage.Texturkoordinaten = reinterpret_cast<const char*>(teile[i]->Texturkoordinaten.data());
    lage.Indexanfang = reinterpret_cast<const char*>(teile[i]->Indizes.data());
    lage.Indizes = teile[i]->Indizes.size();
  }
}

void Netzpuffer::Zeichnen(Teil teil) const {
  const Teillage& lage = m_teile[teil];
  if (lage.Indizes == 0) return;
  if (m_puffer != 0) {
    glBindBuffer(GL_ARRAY_BUFFER, m_puffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexpuffer);
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, lage.Positionen);
  glNormalPointer(GL_FLOAT, 0, lage.Normalen);
  glTexCoordPointer(2, GL_FLOAT, 0, lage.Texturkoordinaten);
  glDrawElements(GL_TRIANGLES, GLsizei(lage.Indizes), GL_UNSIGNED_INT, lage.Indexanfang);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  if (m_puffer != 0) {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  }
}

void Netzpuffer::Freigeben() {
  if (m_puffer != 0) glDeleteBuffers(1, &m_puffer);
  if (m_indexpuffer != 0) glDeleteBuffers(1, &m_indexpuffer);
  Vergessen();
}

void Netzpuffer::Vergessen() {
  m_puffer = m_indexpuffer = 0;
  m_teile[0] = m_teile[1] = Teillage{};
  m_kapazitaet = m_indexkapazitaet = 0;
}
