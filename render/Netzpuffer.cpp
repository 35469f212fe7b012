#include "Netzpuffer.h"

#include "GlFunktionen.h"

void Netzpuffer::Hochladen(Netzspeicher& speicher) {
  m_ecken = speicher.Ecken.size();
  m_client = nullptr;
  if (m_ecken == 0) {
    // Nothing to draw from here on; give the old corners' memory back.
    if (m_puffer != 0) {
      glBindBuffer(GL_ARRAY_BUFFER, m_puffer);
      glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
      glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    return;
  }
  if (m_puffer == 0 && PufferobjekteVorhanden()) glGenBuffers(1, &m_puffer);
  if (m_puffer != 0) {
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_puffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_ecken * sizeof(Eckpunkt)), speicher.Ecken.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (glGetError() == GL_NO_ERROR) {
      speicher.Ecken.clear();
      speicher.Ecken.shrink_to_fit();
      return;
    }
    // Out of memory on the GL side: draw from our own arrays.
    glDeleteBuffers(1, &m_puffer);
    m_puffer = 0;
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
}
