#include "app/Blatteditor.h"

#include <GL/gl.h>

#include <algorithm>

#include "geometry/Vektor.h"

namespace {

bool IndexGueltig(int32_t i, size_t anzahl) { return i >= 0 && size_t(i) < anzahl; }

// Diffuse colour of both faces, and the leaf picture as texture when it is
// shown. Alpha 0.5 as everywhere in the program: the tree's alpha test
// relies on it.
void MaterialWaehlen(const BlatteditorEingaben& e, bool& texturGeladen) {
  if (e.TexturZeigen && e.BlattPixel) {
    const GLfloat weiss[4] = {1.0f, 1.0f, 1.0f, 0.5f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, weiss);
    glEnable(GL_TEXTURE_2D);
    // The same picture serves the surface and the preview: upload it once.
    if (!texturGeladen) {
      glTexImage2D(GL_TEXTURE_2D, 0, 4, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, e.BlattPixel);
      texturGeladen = true;
    }
  } else {
    const GLfloat farbe[4] = {e.Blattfarbe.R, e.Blattfarbe.G, e.Blattfarbe.B, 0.5f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, farbe);
    glDisable(GL_TEXTURE_2D);
  }
}

void Markierung(float x, float y, float halb, float tiefe) {
  glVertex3f(x - halb, y - halb, tiefe);
  glVertex3f(x + halb, y - halb, tiefe);
  glVertex3f(x + halb, y + halb, tiefe);
  glVertex3f(x - halb, y + halb, tiefe);
}

void Linien() {
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
}

}  // namespace

void Blatt_zeichnen(const CBlatt& blatt, float offset) {
  const auto& punkte = blatt.Punkte;
  const size_t anzahl = std::min(size_t(std::max(blatt.AnzahlDreiecke.Wert, 0)), blatt.Dreiecke.size());
  // Explicit texture coordinates only when every triangle has its entry.
  const bool explizit = blatt.AnzahlTexturpunkte != 0 && blatt.Texturdreiecke.size() >= anzahl;

  glBegin(GL_TRIANGLES);
  for (size_t i = 0; i < anzahl; ++i) {
    const CDreieck& d = blatt.Dreiecke[i];
    if (!IndexGueltig(d.a, punkte.size()) || !IndexGueltig(d.b, punkte.size()) ||
        !IndexGueltig(d.c, punkte.size()))
      continue;
    const CVektor* p[3] = {&punkte[size_t(d.a)], &punkte[size_t(d.b)], &punkte[size_t(d.c)]};
    const CVektor n = Dreiecksnormale({p[0]->x, p[0]->y, -p[0]->z}, {p[1]->x, p[1]->y, -p[1]->z},
                                      {p[2]->x, p[2]->y, -p[2]->z});
    glNormal3f(n.x, n.y, n.z);
    for (int k = 0; k < 3; ++k) {
      float s = p[k]->x, t = p[k]->y;
      if (explizit) {
        const CDreieck& td = blatt.Texturdreiecke[i];
        const int32_t ti = k == 0 ? td.a : k == 1 ? td.b : td.c;
        if (IndexGueltig(ti, blatt.Texturpunkte.size())) {
          s = blatt.Texturpunkte[size_t(ti)].s;
          t = blatt.Texturpunkte[size_t(ti)].t;
        }
      }
      glTexCoord2f(s, t);
      glVertex3f(p[k]->x, p[k]->y, offset - p[k]->z);
    }
  }
  glEnd();
}

void Blatteditor_zeichnen(const BlatteditorEingaben& e) {
  if (!e.Blatt) return;
  const CBlatt& blatt = *e.Blatt;
  bool texturGeladen = false;

  const GLfloat lichtEditor[4] = {-1.0f, 1.0f, 1.0f, 0.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, lichtEditor);

  // Frame of the unit square.
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(0.5f, 0.5f, 1.0f);
  glBegin(GL_LINE_LOOP);
  glVertex3f(-0.005f, -0.005f, 0.0f);
  glVertex3f(1.005f, -0.005f, 0.0f);
  glVertex3f(1.005f, 1.005f, 0.0f);
  glVertex3f(-0.005f, 1.005f, 0.0f);
  glEnd();

  // The editor shows the transparent parts of the texture too.
  glColor3f(1.0f, 1.0f, 1.0f);
  glDisable(GL_ALPHA_TEST);

  // Surface.
  if (e.Darstellung == 2) {
    Linien();
  } else {
    MaterialWaehlen(e, texturGeladen);
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
  Blatt_zeichnen(blatt, 0.0f);

  // Outline, slightly in front of the surface.
  Linien();
  Blatt_zeichnen(blatt, 0.01f);

  // Point markers, in front of their points so a pulled point keeps its
  // marker visible.
  glBegin(GL_QUADS);
  for (const CVektor& p : blatt.Punkte) Markierung(p.x, p.y, 0.01f, 0.1f - p.z);
  glEnd();

  glColor3f(1.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  Markierung(blatt.Stielpunkt.x, blatt.Stielpunkt.y, 0.008f, 0.1f);
  glEnd();

  // Tilted preview to the right of the square, always shaded.
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(1.05f, 0.0f, 0.0f);
  glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
  glRotatef(-40.0f, 0.0f, 1.0f, 0.0f);
  glScalef(0.2f, 0.2f, 0.2f);
  glBegin(GL_QUADS);
  Markierung(blatt.Stielpunkt.x, blatt.Stielpunkt.y, 0.012f, 0.0f);
  glEnd();
  MaterialWaehlen(e, texturGeladen);
  glEnable(GL_LIGHTING);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  Blatt_zeichnen(blatt, 0.0f);
  Linien();
  glColor3f(1.0f, 1.0f, 1.0f);
  Blatt_zeichnen(blatt, 0.02f);
  glPopMatrix();

  const GLfloat lichtBaum[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, lichtBaum);
}
