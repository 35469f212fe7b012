#include "Netzpuffer.h"

#include "GlFunktionen.h"

void Netzpuffer::Hochladen(const Netzspeicher& speicher) {
  m_ecken = speicher.Ecken.size();
  m_client = nullptr;
  const std::size_t bytes = m_ecken * sizeof(Eckpunkt);
  if (m_puffer == 0 && m_ecken > 0 && PufferobjekteVorhanden()) glGenBuffers(1, &m_puffer);
  if (m_puffer != 0) {
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_puffer);
    // A cache of about the same size goes into the storage GL already has,
    // which spares it new pages; otherwise the storage is made anew.
    if (bytes <= m_kapazitaet && bytes >= m_kapazitaet / 4 && bytes > 0) {
      glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), speicher.Ecken.data());
    } else {
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), bytes > 0 ? speicher.Ecken.data() : nullptr,
                   GL_STATIC_DRAW);
      m_kapazitaet = bytes;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (glGetError() == GL_NO_ERROR) return;
    // Out of memory on the GL side: draw from our own arrays.
    glDeleteBuffers(1, &m_puffer);
    m_puffer = 0;
    m_kapazitaet = 0;
  }
  m_client = speicher.Ecken.data();
}

void Netzpuffer::Zeichnen(std::size_t anfang, std::size_t anzahl) const {
  if (anzahl == 0 || anfang + anzahl > m_ecken) return;
  if (m_puffer != 0) {
    glBindBuffer(GL_ARRAY_BUFFER, m_puffer);
    glInterleavedArrays(GL_T2F_N3F_V3F, 0, nullptr);
  } else {
    glInterleavedArrays(GL_T2F_N3F_V3F, 0, m_client);
  }
  glDrawArrays(GL_TRIANGLES, GLint(anfang), GLsizei(anzahl));
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  if (m_puffer != 0) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Netzpuffer::Freigeben() {
  if (m_puffer != 0) glDeleteBuffers(1, &m_puffer);
  Vergessen();
}

void Netzpuffer::Vergessen() {
  m_puffer = 0;
  m_client = nullptr;
  m_ecken = 0;
  m_kapazitaet = 0;
}
