#include "Texturobjekte.h"

#include <cstring>

#include "GlFunktionen.h"

namespace {
constexpr int Kante = 256;
constexpr std::size_t Bytes = std::size_t(Kante) * Kante * 4;
}  // namespace

void Texturobjekt::Binden(const uint8_t* pixel) {
  if (m_name == 0) {
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    // Nearest filtering without mipmaps, repeated: as the view always drew.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    m_inhalt.clear();
  } else {
    glBindTexture(GL_TEXTURE_2D, m_name);
  }
  if (m_inhalt.size() == Bytes && std::memcmp(m_inhalt.data(), pixel, Bytes) == 0) return;
  glTexImage2D(GL_TEXTURE_2D, 0, 4, Kante, Kante, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  m_inhalt.assign(pixel, pixel + Bytes);
  ++m_hochladungen;
}

void Texturobjekt::Freigeben() {
  if (m_name != 0) glDeleteTextures(1, &m_name);
  Vergessen();
}

void Texturobjekt::Vergessen() {
  m_name = 0;
  m_inhalt.clear();
}
