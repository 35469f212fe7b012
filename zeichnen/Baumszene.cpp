/*
 * Draws the tree view with fixed-function OpenGL. FesterGlZustand sets lights and materials once
 * per context. Each frame, Baumansicht sets the projection, camera and background, clears,
 * optionally draws the axis cross and applies the view rotation before calling Baumdurchgang. The
 * pass resets the counters, chooses lit filled or unlit wireframe mode, emits the wood with the
 * bark picture or trunk colour, then the leaves with their own picture, colour and alpha test. The
 * caller's materialfarbe array carries the diffuse colour between these steps; only its first
 * three entries are written here.
 */
#include "zeichnen/Baumszene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "files/Texturen.h"
#include "geometry/Emitter.h"
#include "geometry/Parameter.h"
#include "leaf/Blatt.h"
#include "zeichnen/GlAusgabe.h"

namespace {

// White material under GL_MODULATE lets a texture show its own colours unchanged.
const Farbe Weiss{1.0f, 1.0f, 1.0f};

// Loads a square four-component picture into level 0 of the bound 2D texture, so pixel must hold
// TexturGroesse * TexturGroesse * 4 bytes.
void Textur(const uint8_t* pixel) {
  glTexImage2D(GL_TEXTURE_2D, 0, 4, TexturGroesse, TexturGroesse, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixel);
}

void MaterialSetzen(float* materialfarbe, const Farbe& farbe) {
  // Alpha stays 0.5: the alpha test of textured leaves depends on it.
  materialfarbe[0] = farbe.R;
  materialfarbe[1] = farbe.G;
  materialfarbe[2] = farbe.B;
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, materialfarbe);
}

}  // namespace

void Loeschen() {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Alpha writes stay off for all later drawing, so every pixel keeps the alpha of the clear.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void FesterGlZustand() {
  const GLfloat lichtAmbient[] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GLfloat lichtDiffus[] = {1.0f, 1.0f, 1.0f, 0.5f};
  const GLfloat modellAmbient[] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat materialSchwarz[] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GLfloat licht0Position[] = {0.0f, 0.0f, 1.0f, 0.0f};
  const GLfloat licht1Position[] = {1.0f, 1.0f, 0.0f, 0.0f};

  // Keeps normals unit length when the modelview matrix scales, so diffuse shading stays correct.
  glEnable(GL_NORMALIZE);
  glLightfv(GL_LIGHT0, GL_AMBIENT, lichtAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, lichtDiffus);
  glLightfv(GL_LIGHT1, GL_AMBIENT, lichtAmbient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, lichtDiffus);
  // Material ambient is black on both faces, so this white global ambient adds nothing and only
  // the two diffuse lights shade the tree.
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modellAmbient);
  // Two-sided lighting lights back faces with flipped normals, so leaves seen from behind are not
  // dark.
  glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
  glMaterialf(GL_FRONT, GL_SHININESS, 0.0f);
  glMaterialfv(GL_FRONT, GL_AMBIENT, materialSchwarz);
  glMaterialfv(GL_FRONT, GL_SPECULAR, materialSchwarz);
  glMaterialf(GL_BACK, GL_SHININESS, 0.0f);
  glMaterialfv(GL_BACK, GL_AMBIENT, materialSchwarz);
  glMaterialfv(GL_BACK, GL_SPECULAR, materialSchwarz);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modellAmbient);
  // Positions under the identity: directional, fixed to the viewer.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, licht0Position);
  glLightfv(GL_LIGHT1, GL_POSITION, licht1Position);
  glShadeModel(GL_SMOOTH);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);}

void TexturzustandSetzen() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void Baumansicht(int breite, int hoehe, const Fensterzustand& ansicht, const Szenenwahl& wahl,
                 const CBlatt& blatt, float* materialfarbe) {
  // Guards against a zero height; for example, 800 x 600 gives 1.333.
  const float a = hoehe == 0 ? 1.0f : float(breite) / float(hoehe);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glViewport(0, 0, breite, hoehe);
  TexturzustandSetzen();
  const double L = double(ParameterSatz.Laenge.Wert);
  const double abstand = double(ansicht.Abstand);
  gluPerspective(50.0, double(a), 10.0, 10000.0);
  // The eye sits at height L and distance abstand on z and looks straight along -z, so the tree's
  // height L stays at the picture's centre.
  gluLookAt(0.0, L, abstand, 0.0, L, abstand - 1.0, 0.0, 1.0, 0.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const Farbe& hg = ansicht.Hintergrundfarbe;
  glClearColor(hg.R, hg.G, hg.B, 1.0f);
  Loeschen();
  glColor3f(1.0f, 1.0f, 1.0f);
  // The pan comes before the axis cross and rotation, so the cross moves with the tree.
  glTranslatef(ansicht.Verschiebung_x, ansicht.Verschiebung_y, 0.0f);
  if (wahl.Achsen) Achsenkreuz(ansicht);
  glRotatef(ansicht.Drehung_x, 1.0f, 0.0f, 0.0f);
  glRotatef(ansicht.Drehung_y, 0.0f, 1.0f, 0.0f);
  Baumdurchgang(ansicht, wahl, blatt, materialfarbe);
}

// The cross restores its matrix, but it leaves lighting and texturing off; Baumdurchgang sets both
// again afterwards.
void Achsenkreuz(const Fensterzustand& ansicht) {
  GLUquadric* q = gluNewQuadric();
  glPushMatrix();
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(0.5f, 0.5f, 0.0f);
  gluSphere(q, 12.0, 8, 8);
  glRotatef(ansicht.Drehung_x, 1.0f, 0.0f, 0.0f);
  glRotatef(ansicht.Drehung_y, 0.0f, 1.0f, 0.0f);

  // Each arrow is a 400-long shaft and a 200-long cone, and it ends 620 units out, 20 past the
  // tip, where the letter is drawn.
  auto pfeil = [q] {
    gluCylinder(q, 8.0, 8.0, 400.0, 32, 1);
    glTranslatef(0.0f, 0.0f, 400.0f);
    gluCylinder(q, 16.0, 1.0, 200.0, 32, 1);
    glTranslatef(0.0f, 0.0f, 220.0f);
  };

  glColor3f(0.5f, 0.0f, 0.0f);
  glPushMatrix();
  // Turning +z by 90 degrees about y points this arrow along +x; the 180-degree turn below points
  // the next one along -z.
  glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
  pfeil();
  glBegin(GL_LINES);  // X
  glVertex3f(0.0f, 30.0f, -30.0f);
  glVertex3f(0.0f, -30.0f, 30.0f);
  glVertex3f(0.0f, -30.0f, -30.0f);
  glVertex3f(0.0f, 30.0f, 30.0f);
  glEnd();
  glPopMatrix();

  glColor3f(0.0f, 0.5f, 0.0f);
  glPushMatrix();
  glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
  pfeil();
  glBegin(GL_LINES);  // Z
  glVertex3f(-30.0f, -30.0f, 0.0f);
  glVertex3f(30.0f, -30.0f, 0.0f);
  glVertex3f(30.0f, -30.0f, 0.0f);
  glVertex3f(-30.0f, 30.0f, 0.0f);
  glVertex3f(30.0f, 30.0f, 0.0f);
  glVertex3f(-30.0f, 30.0f, 0.0f);
  glEnd();
  glPopMatrix();

  gluDeleteQuadric(q);
  glPopMatrix();}

void Baumdurchgang(const Fensterzustand& ansicht, const Szenenwahl& wahl, const CBlatt& blatt,
                   float* materialfarbe) {
  // Reset before the emitters run, so the counts cover this pass only.
  ZaehlerBlaetter = 0;
  ZaehlerDreiecke = 0;

  // Darstellung 1 means lit, filled and textured; any other value means unlit white wireframe.
  if (ansicht.Darstellung == 1) {
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  } else {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(1.0f, 1.0f, 1.0f);
  }

  if (Texturen.BorkeGeladen && Texturen.Textur_zeigen) {
    MaterialSetzen(materialfarbe, Weiss);
    Textur(BorkePixel);
  } else {
    MaterialSetzen(materialfarbe, ansicht.Stammfarbe);
    glDisable(GL_TEXTURE_2D);
  }
  // The wood is drawn without an alpha test.
  glDisable(GL_ALPHA_TEST);

  GlAusgabe ausgabe;
  HolzAusgeben(ausgabe);

  if (ParameterSatz.Blaetter) {
    // With lighting off in wireframe mode, this green is the leaf colour.
    glColor3f(0.0f, 1.0f, 0.0f);
    if (Texturen.BlattGeladen && Texturen.Textur_zeigen) {
      // If a leaf picture is loaded but wireframe is on, nothing changes here, so the leaves keep
      // the bark's material.
      if (ansicht.Darstellung == 1) {
        glEnable(GL_TEXTURE_2D);
        Textur(BlattPixel);
        MaterialSetzen(materialfarbe, Weiss);
        if (wahl.Alpha)
          glEnable(GL_ALPHA_TEST);
        else
          glDisable(GL_ALPHA_TEST);
        // Texels with alpha at or below 0.05 are discarded when the test is on.
        glAlphaFunc(GL_GREATER, 0.05f);
      }
    } else {
      MaterialSetzen(materialfarbe, ansicht.Blattfarbe);
      glDisable(GL_TEXTURE_2D);
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, materialfarbe);
    LaubAusgeben(ausgabe, blatt);
  }
}
