// Painting the view: start-up GL state, the tree view with its axis cross,
// the drawing pass, and the frame of the leaf editor view.

#include <QLabel>
#include <QCheckBox>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QTimer>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QGuiApplication>

#include "Ansicht.h"
#include "Blatteditor.h"
#include "Hauptfenster.h"
#include "Stufenanzeige.h"
#include "Windbedienung.h"
#include "files/Texturen.h"
#include "render/GluSkalierer.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"
#include "render/Baumzeichner.h"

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

}  // namespace

bool Hauptfenster::GlEinrichten() {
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
  m_zeichner.GlEinrichten();

  if (!m_startErledigt) {
    m_startErledigt = true;
    GluSkalierer skalierer;
    for (const auto& [datei, art] : {std::pair{"STANDARD_BLATT_TEXTUR.JPG", Blatttextur},
                                     std::pair{"STANDARD_BORKE_TEXTUR.JPG", Borketextur}})
      if (const Status geladen = TexturLaden(Programmverzeichnis + datei, art, Geoeffnet(), *this, skalierer); !geladen)
        Meldung(geladen.Problem().Meldung);
    Blatt_erzeugen(Geoeffnet().Blatt, *this);
    GeometrieGeaendert();
    Neuaufbauen();
    StartAbgeschlossen();
  }
  return true;
}

void Hauptfenster::AnsichtZeichnen() {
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

  if (Geoeffnet().Blatt.Aktiv) {
    glOrtho(-0.1 * a, 1.1 * a, -0.1, 1.1, -200.0, 200.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    Loeschen();
    BlatteditorEingaben eingaben;
    eingaben.Blatt = &Geoeffnet().Blatt;
    eingaben.Blattfarbe = Ansichtszustand.Blattfarbe;
    eingaben.Darstellung = Ansichtszustand.Darstellung;
    eingaben.TexturZeigen = Geoeffnet().Texturen.BlattGeladen && Geoeffnet().Texturen.Textur_zeigen;
    eingaben.BlattPixel = Geoeffnet().BlattPixel;
    Blatteditor_zeichnen(eingaben);
  } else {
    ZeichnerEinstellen();
    m_stufen->PlakatEinstellen(m_zeichner, m_geometriestand);
    // A frame that refilled a cache says nothing about how long drawing takes.
    const int fuellungen = m_zeichner.Fuellungen() + m_zeichner.Zwischenfuellungen();
    QElapsedTimer uhr;
    uhr.start();
    m_zeichner.Zeichnen(breite, hoehe);
    glFinish();
    if (fuellungen == m_zeichner.Fuellungen() + m_zeichner.Zwischenfuellungen())
      m_stufen->BildGemessen(double(uhr.nsecsElapsed()) / 1e6, m_zeichner.ZwischenstufeAn());
    ZaehlerUebernehmen();
  }

  // Drawn into the widget's buffer, not yet on the screen: the busy cursor
  // ends with the swap that shows it (BildGezeigt).
  if (m_warteCursor) m_warteBildGemalt = true;

  // Unprojecting a mouse position between paints uses exactly these.
  glGetDoublev(GL_MODELVIEW_MATRIX, m_modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, m_projektion);
  glGetIntegerv(GL_VIEWPORT, m_viewport);
}

void Hauptfenster::ZeichnerEinstellen() {
  m_zeichner.SzeneSetzen({&Geoeffnet().Satz, Geoeffnet().Zufallstabelle, &Geoeffnet().Blatt});
  m_zeichner.StandSetzen(m_geometriestand);
  m_zeichner.TexturenSetzen(Zeichentexturen(Geoeffnet()));
  m_zeichner.AnsichtSetzen({Ansichtszustand, CheckBoxAlpha->isChecked()});
  m_stufen->Einstellen(m_zeichner, m_geometriestand);
  if (Wind) m_zeichner.WindSetzen(Wind->Bild());
}

void Hauptfenster::Dryx_zeichnen() {
  ZeichnerEinstellen();
  m_zeichner.BaumZeichnen();
  ZaehlerUebernehmen();
}

void Hauptfenster::ZaehlerUebernehmen() {
  const Durchgangszahlen zahlen = m_stufen->Zahlen(m_zeichner.Zahlen());
  Geoeffnet().ZaehlerBlaetter = zahlen.Blaetter;
  Geoeffnet().ZaehlerDreiecke = zahlen.Dreiecke;
  ZaehlerZeigen();
  Gezeichnet = true;
}
