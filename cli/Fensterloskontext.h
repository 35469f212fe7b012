#pragma once

// An OpenGL context without a window: EGL on Mesa's surfaceless platform,
// drawing into a framebuffer object of a given size (colour RGBA 8 bit,
// depth 24 bit, like the editor's view).

#include <cstdint>
#include <string>
#include <vector>

class Fensterloskontext {
public:
  Fensterloskontext() = default;
  ~Fensterloskontext();
  Fensterloskontext(const Fensterloskontext&) = delete;
  Fensterloskontext& operator=(const Fensterloskontext&) = delete;

  // Makes the context current with a breite x hoehe framebuffer bound.
  // False with `fehler` saying what is missing.
  bool Herstellen(int breite, int hoehe, std::string& fehler);

  // The framebuffer as RGB, top row first.
  std::vector<uint8_t> Lesen() const;

private:
  void* m_anzeige = nullptr;
  void* m_kontext = nullptr;
  unsigned m_fbo = 0, m_farbe = 0, m_tiefe = 0;
  int m_breite = 0, m_hoehe = 0;
};
