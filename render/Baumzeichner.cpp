#include "Baumzeichner.h"

#include <new>

#include "GlAusgabe.h"
#include "GlFunktionen.h"

namespace {

const Farbe Weiss{1.0f, 1.0f, 1.0f};

// Clears colour and depth. The frame's alpha stays 1 afterwards: fragment
// alpha (0.5 for every material) only feeds the alpha test, and must not
// make the finished picture translucent where it is composed or grabbed.
void Loeschen() {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

}  // namespace

void Baumzeichner::GlEinrichten() {
  m_puffer.Vergessen();
  m_zwischen.Vergessen();
  m_blattTextur.Vergessen();
  m_borkeTextur.Vergessen();
  m_windschatten.Vergessen();
  m_windGeladen = false;
  // The new context has no buffer yet: the next frame fills and uploads.
  Veraltet();

  const GLfloat lichtAmbient[] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GLfloat lichtDiffus[] = {1.0f, 1.0f, 1.0f, 0.5f};
  const GLfloat modellAmbient[] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat materialSchwarz[] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GLfloat licht0Position[] = {0.0f, 0.0f, 1.0f, 0.0f};
  const GLfloat licht1Position[] = {1.0f, 1.0f, 0.0f, 0.0f};

  glEnable(GL_NORMALIZE);
  glLightfv(GL_LIGHT0, GL_AMBIENT, lichtAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, lichtDiffus);
  glLightfv(GL_LIGHT1, GL_AMBIENT, lichtAmbient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, lichtDiffus);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modellAmbient);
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
  glEnable(GL_LIGHT1);
}

bool Baumzeichner::Aktualisieren() {
  if (m_szene.Satz == nullptr || m_szene.Zufallstabelle == nullptr || m_szene.Blatt == nullptr)
    return false;
  // Wind needs the channels its values are worked out from: a cache filled
  // without them is filled again.
  const bool kanaele = m_wind.An;
  const bool ohneKanaele = kanaele && !m_kanaele;
  if (m_stand != KeinStand) {
    if (m_stand == m_gefuellterStand && !ohneKanaele) return false;
    m_gefuellterStand = m_stand;
  } else if (!m_eingaben.Uebernehmen(*m_szene.Satz, m_szene.Zufallstabelle, *m_szene.Blatt) &&
             !ohneKanaele) {
    return false;
  }
  m_kanaele = kanaele;
  m_windGeladen = false;
  try {
    m_zahlen = NetzBauen(m_netz, *m_szene.Satz, m_szene.Zufallstabelle, *m_szene.Blatt, m_faeden,
                         m_szene.Stufe, kanaele);
  } catch (const std::bad_alloc&) {
    // No room for the cache: this tree is drawn in immediate mode, which
    // needs none, and counted by a pass that keeps nothing.
    m_netz.Holz.Leeren();
    m_netz.Laub.Leeren();
    m_kanaele = false;
    Zaehlausgabe zaehler;
    Emissionszustand zustand;
    m_zahlen = BaumAusgeben(zaehler, zustand, *m_szene.Satz, m_szene.Zufallstabelle,
                            *m_szene.Blatt, m_szene.Stufe);
  }
  m_mitLaub = m_szene.Satz->Blaetter;
  m_hochladen = true;
  ++m_fuellungen;
  return true;
}

void Baumzeichner::Hochladen() {
  if (m_hochladen) {
    m_hochladen = false;
    m_puffer.Hochladen(m_netz);
    m_windHochladen = m_kanaele;
  }
  if (m_windHochladen && m_wind.An && m_windschatten.Einrichten()) {
    m_windHochladen = false;
    m_windschatten.Hochladen(m_netz, WindbezugVon(*m_szene.Satz), *m_szene.Blatt);
    m_windGeladen = m_windschatten.Geladen();
  }
}

void Baumzeichner::Zeichnen(int breite, int hoehe) {
  const float a = hoehe == 0 ? 1.0f : float(breite) / float(hoehe);
  const Fensterzustand& z = m_ansicht.Ansicht;
  ++m_bilder;

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glViewport(0, 0, breite, hoehe);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  const double L = m_szene.Satz ? double(m_szene.Satz->Laenge.Wert) : 0.0;
  const double abstand = double(z.Abstand);
  gluPerspective(50.0, double(a), 10.0, 10000.0);
  gluLookAt(0.0, L, abstand, 0.0, L, abstand - 1.0, 0.0, 1.0, 0.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const Farbe& hg = z.Hintergrundfarbe;
  glClearColor(hg.R, hg.G, hg.B, 1.0f);
  Loeschen();
  glColor3f(1.0f, 1.0f, 1.0f);
  glTranslatef(z.Verschiebung_x, z.Verschiebung_y, 0.0f);
  if (m_ansicht.Achsen) Achsenkreuz();
  glRotatef(z.Drehung_x, 1.0f, 0.0f, 0.0f);
  glRotatef(z.Drehung_y, 0.0f, 1.0f, 0.0f);
  if (m_ersatz)
    m_ersatz();
  else
    BaumZeichnen();
}

void Baumzeichner::Achsenkreuz() {
  const Fensterzustand& z = m_ansicht.Ansicht;
  GLUquadric* q = gluNewQuadric();
  glPushMatrix();
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(0.5f, 0.5f, 0.0f);
  gluSphere(q, 12.0, 8, 8);
  glRotatef(z.Drehung_x, 1.0f, 0.0f, 0.0f);
  glRotatef(z.Drehung_y, 0.0f, 1.0f, 0.0f);

  auto pfeil = [q] {
    gluCylinder(q, 8.0, 8.0, 400.0, 32, 1);
    glTranslatef(0.0f, 0.0f, 400.0f);
    gluCylinder(q, 16.0, 1.0, 200.0, 32, 1);
    glTranslatef(0.0f, 0.0f, 220.0f);
  };

  glColor3f(0.5f, 0.0f, 0.0f);
  glPushMatrix();
  glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
  pfeil();
  glBegin(GL_LINES);  // X
  glVertex3f(0.0f, 30.0f, -30.0f);
  glVertex3f(0.0f, -30.0f, 30.0f);
  glVertex3f(0.0f, -30.0f, -30.0f);
  glVertex3f(0.0f, 30.0f, 30.0f);
  glEnd();
  glPopMatrix();

  // Z points at the viewer of the start view, as X to the right and up
  // make it in a right-handed frame: the axes an export of the tree has.
  glColor3f(0.0f, 0.5f, 0.0f);
  glPushMatrix();
  pfeil();
  glBegin(GL_LINES);  // Z, read from the front
  glVertex3f(-30.0f, -30.0f, 0.0f);
  glVertex3f(30.0f, -30.0f, 0.0f);
  glVertex3f(-30.0f, -30.0f, 0.0f);
  glVertex3f(30.0f, 30.0f, 0.0f);
  glVertex3f(30.0f, 30.0f, 0.0f);
  glVertex3f(-30.0f, 30.0f, 0.0f);
  glEnd();
  glPopMatrix();

  gluDeleteQuadric(q);
  glPopMatrix();
}

void Baumzeichner::MaterialSetzen(const Farbe& farbe) {
  // Alpha stays 0.5: the alpha test of textured leaves depends on it.
  m_materialfarbe[0] = farbe.R;
  m_materialfarbe[1] = farbe.G;
  m_materialfarbe[2] = farbe.B;
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m_materialfarbe);
}

Durchgangszahlen Baumzeichner::BaumZeichnen() {
  if (m_szene.Satz == nullptr || m_szene.Zufallstabelle == nullptr || m_szene.Blatt == nullptr)
    return {};
  const CParameterSatz& satz = *m_szene.Satz;
  const Fensterzustand& z = m_ansicht.Ansicht;
  // The cache of a tree too large to keep is empty while it has triangles.
  const bool sofort = m_weg == Weg::Sofort;
  if (!sofort) {
    Aktualisieren();
    Hochladen();
  }
  const bool ausNetz = !sofort && (m_puffer.Ecken() > 0 || m_zahlen.Dreiecke == 0);
  // The lower level while the view moves, once the scene's cache is current.
  const Netzpuffer& puffer =
      ausNetz && m_zwischenstufe
          ? m_zwischen.Bereitstellen(m_szene, *m_zwischenstufe, m_fuellungen, m_faeden, m_puffer)
          : m_puffer;
  // Without wind the fixed-function path alone, exactly as before. The
  // lower level has no wind values of its own: it is drawn still.
  m_windGezeichnet = ausNetz && m_wind.An && m_windGeladen && &puffer == &m_puffer;

  if (z.Darstellung == 1) {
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

  if (m_texturen.BorkeGeladen && m_texturen.Zeigen && m_texturen.BorkePixel) {
    MaterialSetzen(Weiss);
    m_borkeTextur.Binden(m_texturen.BorkePixel);
  } else {
    MaterialSetzen(z.Stammfarbe);
    glDisable(GL_TEXTURE_2D);
  }
  glDisable(GL_ALPHA_TEST);

  GlAusgabe ausgabe;
  Emissionszustand zustand;
  Durchgangszahlen zahlen;
  if (m_windGezeichnet) m_windschatten.Anfangen(m_wind);
  if (ausNetz)
    TeilZeichnen(puffer, Netzpuffer::Holz);
  else
    zahlen = HolzAusgeben(ausgabe, zustand, satz, m_szene.Zufallstabelle);

  if (satz.Blaetter) {
    glColor3f(0.0f, 1.0f, 0.0f);
    if (m_texturen.BlattGeladen && m_texturen.Zeigen && m_texturen.BlattPixel) {
      if (z.Darstellung == 1) {
        glEnable(GL_TEXTURE_2D);
        m_blattTextur.Binden(m_texturen.BlattPixel);
        MaterialSetzen(Weiss);
        if (m_ansicht.Alphatest)
          glEnable(GL_ALPHA_TEST);
        else
          glDisable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.05f);
      }
    } else {
      MaterialSetzen(z.Blattfarbe);
      glDisable(GL_TEXTURE_2D);
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m_materialfarbe);
    if (ausNetz) {
      TeilZeichnen(puffer, Netzpuffer::Laub);
    } else {
      const Durchgangszahlen laub = LaubAusgeben(ausgabe, zustand, satz, *m_szene.Blatt);
      zahlen.Blaetter = laub.Blaetter;
      zahlen.Dreiecke += laub.Dreiecke;
    }
  }
  if (m_windGezeichnet) m_windschatten.Beenden();
  // Texture object 0 is the leaf editor's.
  glBindTexture(GL_TEXTURE_2D, 0);
  if (sofort) {
    // The counts are this pass's; the cache is filled anew when it is used.
    m_zahlen = zahlen;
    m_mitLaub = satz.Blaetter;
    Veraltet();
  }
  return m_zahlen;
}

void Baumzeichner::TeilZeichnen(const Netzpuffer& puffer, Netzpuffer::Teil teil) {
  if (m_windGezeichnet) m_windschatten.TeilBinden(teil);
  puffer.Zeichnen(teil);
  if (m_windGezeichnet) m_windschatten.TeilLoesen();
}

void Baumzeichner::NetzRohZeichnen() {
  Aktualisieren();
  Hochladen();
  // The leaves' state, which most corners are drawn with.
  const bool textur = m_texturen.BlattGeladen && m_texturen.Zeigen && m_texturen.BlattPixel &&
                      m_ansicht.Ansicht.Darstellung == 1;
  if (textur) {
    glEnable(GL_TEXTURE_2D);
    m_blattTextur.Binden(m_texturen.BlattPixel);
  }
  m_puffer.Zeichnen(Netzpuffer::Holz);
  m_puffer.Zeichnen(Netzpuffer::Laub);
  if (textur) glBindTexture(GL_TEXTURE_2D, 0);
}

void Baumzeichner::GlFreigeben() {
  m_puffer.Freigeben();
  m_zwischen.Freigeben();
  m_blattTextur.Freigeben();
  m_borkeTextur.Freigeben();
  m_windschatten.Freigeben();
  m_windGeladen = false;
  Veraltet();
}
