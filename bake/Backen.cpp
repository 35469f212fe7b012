#include "bake/Backen.h"

#include <algorithm>
#include <cstring>

#include "bake/Oktaeder.h"
#include "render/GlFunktionen.h"

namespace {

// The renderer's pictures are 256 x 256 RGBA.
constexpr std::size_t Bildbytes = std::size_t(256) * 256 * 4;

std::vector<uint8_t> Einfarbig(const Farbe& f) {
  std::vector<uint8_t> pixel(Bildbytes);
  auto k = [](float w) { return uint8_t(std::clamp(w, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (std::size_t i = 0; i < Bildbytes; i += 4) {
    pixel[i] = k(f.R);
    pixel[i + 1] = k(f.G);
    pixel[i + 2] = k(f.B);
    pixel[i + 3] = 255;
  }
  return pixel;
}

// White with the picture's alpha, so that the normal pass cuts as the view does.
std::vector<uint8_t> Weiss(const std::vector<uint8_t>& bild) {
  std::vector<uint8_t> pixel(bild);
  for (std::size_t i = 0; i < pixel.size(); i += 4) pixel[i] = pixel[i + 1] = pixel[i + 2] = 255;
  return pixel;
}

void Licht(GLenum licht, const GLfloat richtung[4], const GLfloat diffus[4]) {
  const GLfloat null[] = {0.0f, 0.0f, 0.0f, 1.0f};
  glEnable(licht);
  glLightfv(licht, GL_AMBIENT, null);
  glLightfv(licht, GL_SPECULAR, null);
  glLightfv(licht, GL_DIFFUSE, diffus);
  glLightfv(licht, GL_POSITION, richtung);
}

// Lighting for a pass, set under the view's model-view matrix so that the
// lights' directions are the object's axes.
void LichtFuer(Backdurchgang durchgang) {
  const GLfloat weiss[] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat halb[] = {0.5f, 0.5f, 0.5f, 1.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, weiss);
  const GLfloat schwarz[] = {0.0f, 0.0f, 0.0f, 1.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, schwarz);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, schwarz);
  for (int i = 0; i < 8; ++i) glDisable(GLenum(GL_LIGHT0 + i));
  if (durchgang == Backdurchgang::Farbe) {
    // Only the ambient term: the material (white under a picture) times 1.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, weiss);
    return;
  }
  // 1/2 ambient plus, per axis, a light of +1/2 from the positive side and
  // one of -1/2 from the negative side in that axis' colour: the sum is
  // 1/2 + n/2 in each channel, for a unit normal n facing the camera (two-
  // sided lighting turns back faces' normals round).
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, halb);
  for (int achse = 0; achse < 3; ++achse) {
    for (int seite = 0; seite < 2; ++seite) {
      GLfloat richtung[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      GLfloat diffus[4] = {0.0f, 0.0f, 0.0f, 1.0f};
      richtung[achse] = seite == 0 ? 1.0f : -1.0f;
      diffus[achse] = seite == 0 ? 0.5f : -0.5f;
      Licht(GLenum(GL_LIGHT0 + 2 * achse + seite), richtung, diffus);
    }
  }
}

}  // namespace

Backzeichner::Backzeichner(const Backbaum& baum, const Baumtexturen& texturen, const Fensterzustand& farben)
    : m_baum(baum), m_texturen(texturen), m_farben(farben) {
  // Where the view shows a picture, the same picture; elsewhere the part's
  // colour as a picture, so that one white material serves every part.
  const bool zeigen = texturen.Zeigen;
  if (zeigen && texturen.BlattGeladen && texturen.BlattPixel)
    m_blattFarbe.assign(texturen.BlattPixel, texturen.BlattPixel + Bildbytes);
  else
    m_blattFarbe = Einfarbig(farben.Blattfarbe);
  if (zeigen && texturen.BorkeGeladen && texturen.BorkePixel)
    m_borkeFarbe.assign(texturen.BorkePixel, texturen.BorkePixel + Bildbytes);
  else
    m_borkeFarbe = Einfarbig(farben.Stammfarbe);
  m_blattWeiss = Weiss(m_blattFarbe);
  m_borkeWeiss = Weiss(m_borkeFarbe);
}

Backzeichner::~Backzeichner() {
  if (!m_eingerichtet) return;
  m_zeichner.GlFreigeben();
  // The caller's framebuffer again: a context without a window has no other.
  glBindFramebuffer(GL_FRAMEBUFFER, m_vorher);
  glDeleteFramebuffers(1, &m_fbo);
  glDeleteRenderbuffers(1, &m_farbe);
  glDeleteRenderbuffers(1, &m_tiefe);
}

Status Backzeichner::Einrichten(int breite, int hoehe) {
  GLint groesste = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &groesste);
  if (breite < 1 || hoehe < 1 || breite > groesste || hoehe > groesste)
    return FehlerMit(Fehlerart::Grenze, "a picture of " + std::to_string(breite) + "x" +
                                            std::to_string(hoehe) +
                                            " pixels does not fit the largest framebuffer (" +
                                            std::to_string(groesste) + " pixels a side).");
  GLint vorher = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &vorher);
  m_vorher = unsigned(vorher);
  glGenFramebuffers(1, &m_fbo);
  glGenRenderbuffers(1, &m_farbe);
  glGenRenderbuffers(1, &m_tiefe);
  m_eingerichtet = true;
  glBindRenderbuffer(GL_RENDERBUFFER, m_farbe);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, breite, hoehe);
  glBindRenderbuffer(GL_RENDERBUFFER, m_tiefe);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, breite, hoehe);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_farbe);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_tiefe);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    return FehlerMit(Fehlerart::Grenze, "the framebuffer of " + std::to_string(breite) + "x" +
                                            std::to_string(hoehe) + " pixels cannot be made.");
  m_breite = breite;
  m_hoehe = hoehe;

  m_zeichner.GlEinrichten();
  m_zeichner.SzeneSetzen({m_baum.Satz, m_baum.Zufallstabelle, m_baum.Blatt});
  Baumansicht ansicht;
  ansicht.Ansicht = m_farben;
  ansicht.Ansicht.Darstellung = 1;
  ansicht.Alphatest = true;
  ansicht.Achsen = false;
  m_zeichner.AnsichtSetzen(ansicht);
  TexturenWaehlen(Backdurchgang::Farbe);
  return {};
}

void Backzeichner::TexturenWaehlen(Backdurchgang durchgang) {
  const bool farbe = durchgang == Backdurchgang::Farbe;
  Baumtexturen t;
  t.Zeigen = t.BlattGeladen = t.BorkeGeladen = true;
  t.BlattPixel = (farbe ? m_blattFarbe : m_blattWeiss).data();
  t.BorkePixel = (farbe ? m_borkeFarbe : m_borkeWeiss).data();
  m_zeichner.TexturenSetzen(t);
}

void Backzeichner::Leeren() {
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, m_breite, m_hoehe);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Backzeichner::Zeichnen(int x, int y, int w, int h, const Orthoblick& blick, Backdurchgang durchgang) {
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glViewport(x, m_hoehe - y - h, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(blick.Links, blick.Rechts, blick.Unten, blick.Oben, 0.0, 2.0 * blick.Tiefe);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  Punkt3 rechts, oben;
  Blickbasis(blick.Richtung, rechts, oben);
  const Punkt3& m = blick.Mitte;
  const Punkt3& d = blick.Richtung;
  gluLookAt(m.x + d.x * blick.Tiefe, m.y + d.y * blick.Tiefe, m.z + d.z * blick.Tiefe, m.x, m.y, m.z,
            oben.x, oben.y, oben.z);
  glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  LichtFuer(durchgang);
  TexturenWaehlen(durchgang);
  m_zeichner.BaumZeichnen();
  glPopAttrib();
}

Rgba Backzeichner::Lesen(int ausbluten, int zellenX, int zellenY) const {
  Rgba bild;
  bild.Breite = m_breite;
  bild.Hoehe = m_hoehe;
  const std::size_t n = std::size_t(m_breite) * m_hoehe;
  std::vector<uint8_t> rgba(n * 4);
  std::vector<float> tiefe(n);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glFinish();
  glReadPixels(0, 0, m_breite, m_hoehe, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glReadPixels(0, 0, m_breite, m_hoehe, GL_DEPTH_COMPONENT, GL_FLOAT, tiefe.data());
  bild.Pixel.resize(n * 4);
  // GL rows run from the bottom.
  for (int y = 0; y < m_hoehe; ++y) {
    const std::size_t von = std::size_t(m_hoehe - 1 - y) * m_breite, nach = std::size_t(y) * m_breite;
    for (int x = 0; x < m_breite; ++x) {
      uint8_t* ziel = &bild.Pixel[(nach + x) * 4];
      const bool da = tiefe[von + x] < 1.0f;
      for (int k = 0; k < 3; ++k) ziel[k] = da ? rgba[(von + x) * 4 + k] : 0;
      ziel[3] = da ? 255 : 0;
    }
  }
  if (ausbluten > 0) {
    const int zw = m_breite / std::max(1, zellenX), zh = m_hoehe / std::max(1, zellenY);
    for (int j = 0; j < zellenY; ++j)
      for (int i = 0; i < zellenX; ++i) Ausbluten(bild, i * zw, j * zh, zw, zh, ausbluten);
  }
  return bild;
}

void Ausbluten(Rgba& bild, int x0, int y0, int w, int h, int schritte) {
  std::vector<uint8_t> voll(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) voll[std::size_t(y) * w + x] = bild.Alpha(x0 + x, y0 + y) > 0;
  std::vector<std::size_t> neu;
  for (int s = 0; s < schritte; ++s) {
    neu.clear();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (voll[std::size_t(y) * w + x]) continue;
        int summe[3] = {0, 0, 0}, anzahl = 0;
        const int nachbarn[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& nb : nachbarn) {
          if (nb[0] < 0 || nb[1] < 0 || nb[0] >= w || nb[1] >= h || !voll[std::size_t(nb[1]) * w + nb[0]])
            continue;
          const uint8_t* q = &bild.Pixel[(std::size_t(y0 + nb[1]) * bild.Breite + x0 + nb[0]) * 4];
          for (int k = 0; k < 3; ++k) summe[k] += q[k];
          ++anzahl;
        }
        if (anzahl == 0) continue;
        uint8_t* p = &bild.Pixel[(std::size_t(y0 + y) * bild.Breite + x0 + x) * 4];
        for (int k = 0; k < 3; ++k) p[k] = uint8_t(summe[k] / anzahl);
        neu.push_back(std::size_t(y) * w + x);
      }
    if (neu.empty()) break;
    for (const std::size_t i : neu) voll[i] = 1;
  }
}
