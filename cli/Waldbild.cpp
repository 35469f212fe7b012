// render --forest: every variant meshed once and drawn at each of its
// places, in the tree's colours, seen from above at an angle.

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "base/SicheresSchreiben.h"
#include "cli/Fensterloskontext.h"
#include "cli/Rendern.h"
#include "cli/Wald.h"
#include "files/PngSchreiben.h"
#include "geometry/Netz.h"

namespace {

void Teilzeichnen(const Netzteil& teil) {
  if (teil.Dreiecke() == 0) return;
  glVertexPointer(3, GL_FLOAT, 0, teil.Positionen.data());
  glNormalPointer(GL_FLOAT, 0, teil.Normalen.data());
  glDrawElements(GL_TRIANGLES, GLsizei(teil.Indizes.size()), GL_UNSIGNED_INT, teil.Indizes.data());
}

}  // namespace

Status WaldRendern(const Waldangaben& angaben, const std::vector<Bestandsbaum>& baeume, const Bildauftrag& bild,
                   Fensterloskontext& kontext, const std::string& ziel) {
  Ergebnis<Bestandsplan> geplant = BestandsplanMachen(baeume, angaben.Optionen);
  if (!geplant) return geplant.Problem();
  const Bestandsplan& plan = geplant.Wert();
  const Bestandsoptionen& o = angaben.Optionen;

  glViewport(0, 0, bild.Breite, bild.Hoehe);
  glClearColor(0.62f, 0.74f, 0.86f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // Everything in cm, as the meshes are; their axes are the export's, so a
  // tree stands and turns here as it does in the stand's file. The eye looks down at 35 degrees
  // from the south-east, far enough for the whole area and the trees on it.
  const double breite = double(o.BreiteCm + 2 * o.AbstandCm), tiefe = double(o.TiefeCm + 2 * o.AbstandCm);
  const double radius = 0.5 * std::sqrt(breite * breite + tiefe * tiefe) + 1000.0;
  const double abstand = 0.75 * radius / std::sin(19.0 * M_PI / 180.0);
  const double hoch = 35.0 * M_PI / 180.0, seite = 30.0 * M_PI / 180.0;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(38.0, double(bild.Breite) / double(bild.Hoehe), abstand * 0.05, abstand * 3.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(abstand * std::cos(hoch) * std::sin(seite), abstand * std::sin(hoch),
            abstand * std::cos(hoch) * std::cos(seite), 0.0, 300.0, 0.0, 0.0, 1.0, 0.0);

  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  const GLfloat sonne[4] = {0.4f, 0.8f, 0.45f, 0.0f};
  const GLfloat hell[4] = {0.85f, 0.85f, 0.8f, 1.0f}, schatten[4] = {0.35f, 0.35f, 0.4f, 1.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, sonne);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, hell);
  glLightfv(GL_LIGHT0, GL_AMBIENT, schatten);

  // The ground under the area.
  glColor3f(0.36f, 0.42f, 0.22f);
  glNormal3f(0.0f, 1.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex3d(-breite / 2, 0.0, -tiefe / 2);
  glVertex3d(-breite / 2, 0.0, tiefe / 2);
  glVertex3d(breite / 2, 0.0, tiefe / 2);
  glVertex3d(breite / 2, 0.0, -tiefe / 2);
  glEnd();

  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  Baumnetz netz;
  for (std::size_t v = 0; v < plan.Varianten.size(); ++v) {
    const Bestandsvariante& variante = plan.Varianten[v];
    bool steht = false;
    for (const Baumplatz& p : plan.Plaetze) steht = steht || std::size_t(p.Baum) == v;
    if (!steht) continue;
    const Skelett skelett = SkelettWachsen(variante.Wert, 2);
    NetzBauen(netz, variante.Wert, skelett, 2);
    for (const Baumplatz& p : plan.Plaetze) {
      if (std::size_t(p.Baum) != v) continue;
      glPushMatrix();
      glTranslated(double(p.XCm), 0.0, double(p.ZCm));
      glRotated(double(p.DrehungHundertstel) / 100.0, 0.0, 1.0, 0.0);
      const double s = double(p.SkalaPromille) / 1000.0;
      glScaled(s, s, s);
      const Farbe& holz = variante.Wert.Stammfarbe;
      glColor3f(holz.R, holz.G, holz.B);
      Teilzeichnen(netz.Holz);
      if (netz.MitLaub) {
        const Farbe& laub = variante.Wert.Blattfarbe;
        glColor3f(laub.R, laub.G, laub.B);
        Teilzeichnen(netz.Laub);
      }
      glPopMatrix();
    }
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glFinish();

  const std::string png = PngKodieren(kontext.Lesen().data(), bild.Breite, bild.Hoehe, 3);
  if (png.empty()) return FehlerMit(Fehlerart::Datei, ziel + ": the picture cannot be encoded as PNG");
  if (const Status s = SicherSchreiben(ziel, png); !s)
    return FehlerMit(Fehlerart::Datei, ziel + ": " + s.Problem().Meldung, ziel);
  return {};
}
