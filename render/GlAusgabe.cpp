#include "render/GlAusgabe.h"

#include <GL/gl.h>

void GlAusgabe::HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) {
  glBegin(GL_TRIANGLES);
  for (int32_t i = 0; i < anzahl; ++i) {
    const CDreieck& d = dreiecke[i];
    for (const int32_t k : {d.a, d.b, d.c}) {
      const CPunkt& p = punkte[k];
      glTexCoord2f(p.U, p.V);
      glNormal3f(p.Normale.x, p.Normale.y, -p.Normale.z);
      glVertex3f(p.Pos.x, p.Pos.y, -p.Pos.z);
    }
  }
  glEnd();
}

void GlAusgabe::BlattListe(const BlattDreieck* dreiecke, const CDreieck* /*lokal*/, int32_t anzahl) {
  glBegin(GL_TRIANGLES);
  for (int32_t i = 0; i < anzahl; ++i) {
    const BlattDreieck& d = dreiecke[i];
    glNormal3f(d.Normale.x, d.Normale.y, d.Normale.z);
    for (int k = 0; k < 3; ++k) {
      glTexCoord2f(d.Textur[k].s, d.Textur[k].t);
      glVertex3f(d.Ecke[k].x, d.Ecke[k].y, d.Ecke[k].z);
    }
  }
  glEnd();
}
