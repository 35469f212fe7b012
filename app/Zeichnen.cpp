// Painting the view: start-up GL state, the tree view with its axis cross,
// the drawing pass, and the frame of the leaf editor view.

#include <QLabel>
#include <QCheckBox>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QTimer>
#include <QCoreApplication>

#include "Ansicht.h"
#include "Blatteditor.h"
#include "GlAusgabe.h"
#include "Hauptfenster.h"
#include "files/Texturen.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {
// A context we can draw into: valid, not a core profile (which has no
// fixed-function pipeline), and answering for its version.
bool KontextTauglich(QOpenGLContext* kontext) {
  if (!kontext || !kontext->isValid() || kontext->isOpenGLES()) return false;
  if (kontext->format().profile() == QSurfaceFormat::CoreProfile) return false;
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) return false;
  int major = 0, minor = 0;
  if (std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  return major > 1 || (major == 1 && minor >= 1);
}

// Clears colour and depth. The frame's alpha stays 1 afterwards: fragment
// alpha (0.5 for every material) only feeds the alpha test, and must not
// make the finished picture translucent where it is composed or grabbed.
void Loeschen() {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

const Farbe Weiss{1.0f, 1.0f, 1.0f};

void Textur(const uint8_t* pixel) {
  glTexImage2D(GL_TEXTURE_2D, 0, 4, TexturGroesse, TexturGroesse, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixel);
}
}  // namespace

bool TForm1::GlEinrichten() {
  if (!KontextTauglich(m_ansicht->context())) {
    QTimer::singleShot(0, this, [this] {
      QMessageBox::critical(nullptr, QStringLiteral("Error"),
                            QStringLiteral("OpenGL is not available on this display: the view "
                                           "needs an OpenGL context with the fixed-function "
                                           "pipeline (compatibility profile, version 1.1 or "
                                           "later)."));
      close();
      QCoreApplication::exit(1);
    });
    return false;
  }
  m_glBereit = true;
  FesterGlZustand();

  if (!m_startErledigt) {
    m_startErledigt = true;
    GluSkalierer skalierer;
    TexturLaden(Programmverzeichnis + "STANDARD_BLATT_TEXTUR.JPG", Blatttextur, *this, skalierer);
    TexturLaden(Programmverzeichnis + "STANDARD_BORKE_TEXTUR.JPG", Borketextur, *this, skalierer);
    Blatt_erzeugen(Blatt, *this);
    Neuaufbauen();
    StartAbgeschlossen();
  }
  return true;
}

void TForm1::FesterGlZustand() {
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

void TForm1::FormPaint() {
  // The GL widget is the view area right of the panel: its viewport is the
  // whole widget.
  const qreal dpr = m_ansicht->devicePixelRatioF();
  const int breite = int(m_ansicht->width() * dpr);
  const int hoehe = int(m_ansicht->height() * dpr);
  const float a = hoehe == 0 ? 1.0f : float(breite) / float(hoehe);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glViewport(0, 0, breite, hoehe);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

  if (Blatt.Aktiv) {
    glOrtho(-0.1 * a, 1.1 * a, -0.1, 1.1, -200.0, 200.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    Loeschen();
    BlatteditorEingaben eingaben;
    eingaben.Blatt = &Blatt;
    eingaben.Blattfarbe = Ansichtszustand.Blattfarbe;
    eingaben.Darstellung = Ansichtszustand.Darstellung;
    eingaben.TexturZeigen = Texturen.BlattGeladen && Texturen.Textur_zeigen;
    eingaben.BlattPixel = BlattPixel;
    Blatteditor_zeichnen(eingaben);
  } else {
    const double L = double(ParameterSatz.Laenge.Wert);
    const double abstand = double(Ansichtszustand.Abstand);
    gluPerspective(50.0, double(a), 10.0, 10000.0);
    gluLookAt(0.0, L, abstand, 0.0, L, abstand - 1.0, 0.0, 1.0, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const Farbe& hg = Ansichtszustand.Hintergrundfarbe;
    glClearColor(hg.R, hg.G, hg.B, 1.0f);
    Loeschen();
    glColor3f(1.0f, 1.0f, 1.0f);
    glTranslatef(Ansichtszustand.Verschiebung_x, Ansichtszustand.Verschiebung_y, 0.0f);
    Achsenkreuz();
    glRotatef(Ansichtszustand.Drehung_x, 1.0f, 0.0f, 0.0f);
    glRotatef(Ansichtszustand.Drehung_y, 0.0f, 1.0f, 0.0f);
    Dryx_zeichnen();
  }

  // Unprojecting a mouse position between paints uses exactly these.
  glGetDoublev(GL_MODELVIEW_MATRIX, m_modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, m_projektion);
  glGetIntegerv(GL_VIEWPORT, m_viewport);
}

void TForm1::Achsenkreuz() {
  GLUquadric* q = gluNewQuadric();
  glPushMatrix();
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(0.5f, 0.5f, 0.0f);
  gluSphere(q, 12.0, 8, 8);
  glRotatef(Ansichtszustand.Drehung_x, 1.0f, 0.0f, 0.0f);
  glRotatef(Ansichtszustand.Drehung_y, 0.0f, 1.0f, 0.0f);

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
  glPopMatrix();
}

void TForm1::Dryx_zeichnen() {
  ZaehlerBlaetter = 0;
  ZaehlerDreiecke = 0;

  if (Ansichtszustand.Darstellung == 1) {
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
    MaterialSetzen(Weiss);
    Textur(BorkePixel);
  } else {
    MaterialSetzen(Ansichtszustand.Stammfarbe);
    glDisable(GL_TEXTURE_2D);
  }
  glDisable(GL_ALPHA_TEST);

  GlAusgabe ausgabe;
  HolzAusgeben(ausgabe);

  if (ParameterSatz.Blaetter) {
    glColor3f(0.0f, 1.0f, 0.0f);
    if (Texturen.BlattGeladen && Texturen.Textur_zeigen) {
      if (Ansichtszustand.Darstellung == 1) {
        glEnable(GL_TEXTURE_2D);
        Textur(BlattPixel);
        MaterialSetzen(Weiss);
        if (CheckBoxAlpha->isChecked())
          glEnable(GL_ALPHA_TEST);
        else
          glDisable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.05f);
      }
    } else {
      MaterialSetzen(Ansichtszustand.Blattfarbe);
      glDisable(GL_TEXTURE_2D);
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, Materialfarbe);
    LaubAusgeben(ausgabe, Blatt);
  }
  ZaehlerZeigen();
  Gezeichnet = true;
}

void TForm1::MaterialSetzen(const Farbe& farbe) {
  // Alpha stays 0.5: the alpha test of textured leaves depends on it.
  Materialfarbe[0] = farbe.R;
  Materialfarbe[1] = farbe.G;
  Materialfarbe[2] = farbe.B;
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, Materialfarbe);
}

void TForm1::ZaehlerZeigen() {
  LabelAnzahlZweige->setText(QString::number(ZaehlerZweige));
  if (ParameterSatz.Blaetter) LabelAnzahlBlaetter->setText(QString::number(ZaehlerBlaetter));
  LabelAnzahlDreiecke->setText(QString::number(ZaehlerDreiecke));
}
