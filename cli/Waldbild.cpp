// render --forest: every variant meshed once and drawn at each of its
// places, in the tree's colours, seen from above at an angle. With --lod
// each tree is drawn at the level an engine reading the stand's MSFT_lod
// would show at its distance: its share of the picture's height picks the
// level, the billboard drawn with its baked picture.

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <cmath>

#include "base/SicheresSchreiben.h"
#include "cli/Fensterloskontext.h"
#include "cli/Rendern.h"
#include "cli/Wald.h"
#include "bake/Bestandsplakate.h"
#include "files/PngSchreiben.h"
#include "files/Stufenexport.h"
#include "geometry/Netz.h"
#include "geometry/Stufen.h"

namespace {

void Teilzeichnen(const Netzteil& teil) {
  if (teil.Dreiecke() == 0) return;
  glVertexPointer(3, GL_FLOAT, 0, teil.Positionen.data());
  glNormalPointer(GL_FLOAT, 0, teil.Normalen.data());
  glDrawElements(GL_TRIANGLES, GLsizei(teil.Indizes.size()), GL_UNSIGNED_INT, teil.Indizes.data());
}

// A variant as the levels draw it: the meshed levels, the billboard's
// quads with their picture as a texture; the billboard's height gives the
// coverage.
struct Variantenstufen {
  std::array<Baumnetz, NetzStufen> Netze;
  Plakatbild Plakat;
  GLuint Textur = 0;
  double Hoehe() const { return Plakat.Geometrie.Oben - Plakat.Geometrie.Unten; }  // cm, foot to top
};

// The billboard's quads (metres) in the meshes' centimetres, its picture
// cut where it is clear, as the file's material cuts it.
void PlakatZeichnen(const Variantenstufen& v) {
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, v.Textur);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  glColor3f(1.0f, 1.0f, 1.0f);
  PlakatquadsZeichnen(v.Plakat.Geometrie);
  glBindTexture(GL_TEXTURE_2D, 0);
  glPopAttrib();
}

}  // namespace

Status WaldRendern(const Waldangaben& angaben, const std::vector<Bestandsbaum>& baeume, const Bildauftrag& bild,
                   Fensterloskontext& kontext, Bildskalierer& skalierer, const std::string& ziel) {
  Ergebnis<Bestandsplan> geplant = BestandsplanMachen(baeume, angaben.Optionen);
  if (!geplant) return geplant.Problem();
  const Bestandsplan& plan = geplant.Wert();
  const Bestandsoptionen& o = angaben.Optionen;
  std::vector<bool> steht(plan.Varianten.size(), false);
  for (const Baumplatz& p : plan.Plaetze) steht[std::size_t(p.Baum)] = true;

  // With levels, every standing variant's levels are meshed and its
  // billboard baked first: the bake sets up the context in its own way.
  std::vector<std::unique_ptr<Variantenstufen>> stufen(plan.Varianten.size());
  if (o.Stufen) {
    // The bake sets lights, materials and client arrays of its own.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    Bestandsplakate plakate(skalierer);
    for (std::size_t v = 0; v < plan.Varianten.size(); ++v) {
      const Bestandsvariante& variante = plan.Varianten[v];
      if (!steht[v]) continue;
      const Skelett skelett = SkelettWachsen(variante.Wert, 2);
      auto s = std::make_unique<Variantenstufen>();
      for (int k = 0; k < NetzStufen; ++k) {
        const Stufenform form = StufeBerechnen(skelett.Satz(), variante.Wert.Blatt, k, o.Anteile);
        NetzBauen(s->Netze[std::size_t(k)], skelett.Satz(), variante.Wert.Zufallstabelle.data(), form.Blatt, 2,
                  form.Stufe);
      }
      Ergebnis<Plakatbild> plakat =
          plakate.PlakatbildBacken(variante, skelett, baeume[std::size_t(variante.Baum)]);
      if (!plakat) {
        glPopClientAttrib();
        glPopAttrib();
        return FehlerMit(plakat.Problem().Art, variante.Name + ": " + plakat.Problem().Meldung);
      }
      s->Plakat = std::move(plakat.Wert());
      // Far trees are a few pixels high: mipmaps, as an engine would use.
      s->Textur = PlakattexturAnlegen(s->Plakat.Bild, true);
      stufen[v] = std::move(s);
    }
    glPopClientAttrib();
    glPopAttrib();
  }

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
  const double auge[3] = {abstand * std::cos(hoch) * std::sin(seite), abstand * std::sin(hoch),
                          abstand * std::cos(hoch) * std::cos(seite)};
  const double halbeSicht = std::tan(19.0 * M_PI / 180.0);
  std::array<int32_t, AlleStufen + 1> jeStufe{};  // the last: not drawn
  Baumnetz netz;
  for (std::size_t v = 0; v < plan.Varianten.size(); ++v) {
    const Bestandsvariante& variante = plan.Varianten[v];
    if (!steht[v]) continue;
    const Variantenstufen* stufenVon = stufen[v].get();
    if (!stufenVon) {
      const Skelett skelett = SkelettWachsen(variante.Wert, 2);
      NetzBauen(netz, variante.Wert, skelett, 2);
    }
    for (const Baumplatz& p : plan.Plaetze) {
      if (std::size_t(p.Baum) != v) continue;
      const double s = double(p.SkalaPromille) / 1000.0;
      int stufe = 0;
      const Baumnetz* gezeichnet = &netz;
      if (stufenVon) {
        // The tree's share of the picture's height at its distance.
        const double hoehe = stufenVon->Hoehe() * s;
        const double d[3] = {auge[0] - double(p.XCm), auge[1] - hoehe / 2.0, auge[2] - double(p.ZCm)};
        const double entfernung = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        stufe = StufeBeiAnteil(hoehe / (2.0 * entfernung * halbeSicht));
        ++jeStufe[std::size_t(stufe < 0 ? AlleStufen : stufe)];
        if (stufe < 0) continue;
        if (stufe < NetzStufen) gezeichnet = &stufenVon->Netze[std::size_t(stufe)];
      }
      glPushMatrix();
      glTranslated(double(p.XCm), 0.0, double(p.ZCm));
      glRotated(double(p.DrehungHundertstel) / 100.0, 0.0, 1.0, 0.0);
      glScaled(s, s, s);
      if (stufe == PlakatStufe) {
        PlakatZeichnen(*stufenVon);
      } else {
        const Farbe& holz = variante.Wert.Stammfarbe;
        glColor3f(holz.R, holz.G, holz.B);
        Teilzeichnen(gezeichnet->Holz);
        if (gezeichnet->MitLaub) {
          const Farbe& laub = variante.Wert.Blattfarbe;
          glColor3f(laub.R, laub.G, laub.B);
          Teilzeichnen(gezeichnet->Laub);
        }
      }
      glPopMatrix();
    }
  }
  for (const auto& s : stufen)
    if (s) glDeleteTextures(1, &s->Textur);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glFinish();

  if (o.Stufen) {
    std::printf("trees_per_level=");
    for (int k = 0; k < AlleStufen; ++k) std::printf("%s%d", k ? "," : "", jeStufe[std::size_t(k)]);
    std::printf(" not_drawn=%d\n", jeStufe[AlleStufen]);
  }
  const std::string png = PngKodieren(kontext.Lesen().data(), bild.Breite, bild.Hoehe, 3);
  if (png.empty()) return FehlerMit(Fehlerart::Datei, ziel + ": the picture cannot be encoded as PNG");
  if (const Status s = SicherSchreiben(ziel, png); !s)
    return FehlerMit(Fehlerart::Datei, ziel + ": " + s.Problem().Meldung, ziel);
  return {};
}
