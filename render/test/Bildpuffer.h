#pragma once

// A colour and depth target for the renderer's tests, read back as RGBA.

#include <cstdint>
#include <vector>

#include "render/GlFunktionen.h"

constexpr int Breite = 320;
constexpr int Hoehe = 240;

class Bildpuffer {
public:
  Bildpuffer() {
    glGenFramebuffers(1, &m_rahmen);
    glBindFramebuffer(GL_FRAMEBUFFER, m_rahmen);
    glGenRenderbuffers(2, m_puffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_puffer[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Breite, Hoehe);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_puffer[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, m_puffer[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Breite, Hoehe);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_puffer[1]);
    m_vollstaendig = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  ~Bildpuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, m_puffer);
    glDeleteFramebuffers(1, &m_rahmen);
  }
  bool Vollstaendig() const { return m_vollstaendig; }
  std::vector<uint8_t> Lesen() const {
    std::vector<uint8_t> pixel(std::size_t(Breite) * Hoehe * 4);
    glFinish();
    glReadPixels(0, 0, Breite, Hoehe, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
  }

private:
  GLuint m_rahmen = 0;
  GLuint m_puffer[2] = {};
  bool m_vollstaendig = false;
};

// Texels with a dark, transparent border, so the alpha test has work.
inline std::vector<uint8_t> Testbild(uint8_t rot) {
  std::vector<uint8_t> bild(256 * 256 * 4);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* t = &bild[std::size_t(y * 256 + x) * 4];
      const bool rand = x < 40 || x > 215 || y < 20;
      t[0] = rand ? 0 : rot;
      t[1] = rand ? 0 : uint8_t(x);
      t[2] = rand ? 0 : uint8_t(y);
      t[3] = rand ? 0 : uint8_t((t[0] + t[1] + t[2]) / 3 + 30);
    }
  return bild;
}
