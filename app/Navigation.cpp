// Mouse input on the view: turning, moving and zooming the tree; picking,
// dragging and deepening leaf points in the leaf editor view.

#include <QLabel>
#include <cmath>

#include "Ansicht.h"
#include "Baumakte.h"
#include "Hauptfenster.h"
#include "Stufenanzeige.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

#include <GL/glu.h>

namespace {
constexpr float Fangweite = 0.01f;

// Depth of a leaf point as the panel shows it, in millimetres.
QString Tiefentext(const CVektor& p, const CParameterSatz& satz) {
  const double groesse = double(satz.Blattgroesse.Wert) + satz.Blattbreite.Wert;
  return QString::number(int(-double(p.z) * groesse * 0.5));
}

bool ImQuadrat(const CVektor& p) {
  return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
}
}  // namespace

CVektor Hauptfenster::Maus_zu_Objekt(int x, int y, float z) const {
  // The window position in the pixels of the viewport; y grows upwards.
  const double dpr = m_ansicht ? m_ansicht->devicePixelRatioF() : 1.0;
  const double fx = x * dpr;
  const double fy = double(m_viewport[3]) - y * dpr;
  double ox = 0.0, oy = 0.0, oz = 0.0;
  gluUnProject(fx, fy, double(z), m_modelview, m_projektion, m_viewport, &ox, &oy, &oz);
  return {float(ox), float(oy), float(oz)};
}

QPointF Hauptfenster::Fensterposition(float x, float y, float z) const {
  const double dpr = m_ansicht ? m_ansicht->devicePixelRatioF() : 1.0;
  double wx = 0.0, wy = 0.0, wz = 0.0;
  gluProject(x, y, z, m_modelview, m_projektion, m_viewport, &wx, &wy, &wz);
  return {wx / dpr, (double(m_viewport[3]) - wy) / dpr};
}

void Hauptfenster::MausGedrueckt(Qt::MouseButtons tasten, int x, int y) {
  Geoeffnet().Blatt.AuswahlPunkt = -1;
  if (!Geoeffnet().Blatt.Aktiv) {
    MausX = x;
    MausY = y;
    return;
  }
  TiefeMausY = y;
  if (!(tasten & (Qt::LeftButton | Qt::RightButton))) return;
  const CVektor p = Maus_zu_Objekt(x, y, 0.0f);
  for (int i = 0; i < Geoeffnet().Blatt.AnzahlPunkte; ++i) {
    const CVektor& q = Geoeffnet().Blatt.Punkte[size_t(i)];
    if (Punkt_nahe(p.x, p.y, q.x, q.y, Fangweite)) {
      Geoeffnet().Blatt.AuswahlPunkt = i;
      LabelPunkttiefemm->setText(Tiefentext(q, Geoeffnet().Satz));
      return;
    }
  }
  if (Punkt_nahe(p.x, p.y, Geoeffnet().Blatt.Stielpunkt.x, Geoeffnet().Blatt.Stielpunkt.y, Fangweite))
    Geoeffnet().Blatt.AuswahlPunkt = -2;
}

void Hauptfenster::MausBewegt(Qt::MouseButtons tasten, int x, int y) {
  const bool links = tasten & Qt::LeftButton;
  const bool rechts = tasten & Qt::RightButton;
  Fensterzustand& z = Ansichtszustand;

  if (Geoeffnet().Blatt.Aktiv) {
    if (links) {
      if (Geoeffnet().Blatt.AuswahlPunkt >= 0 || Geoeffnet().Blatt.AuswahlPunkt == -2) {
        const CVektor p = Maus_zu_Objekt(x, y, 0.0f);
        // Outside the square the whole event is ignored.
        if (!ImQuadrat(p)) return;
        if (Geoeffnet().Blatt.AuswahlPunkt >= 0) {
          CVektor& punkt = Geoeffnet().Blatt.Punkte[size_t(Geoeffnet().Blatt.AuswahlPunkt)];
          punkt.x = p.x;
          punkt.y = p.y;
          m_zugname = QStringLiteral("move leaf point");
          LabelPunkttiefemm->setText(Tiefentext(punkt, Geoeffnet().Satz));
        } else {
          Geoeffnet().Blatt.Stielpunkt.x = p.x;
          Geoeffnet().Blatt.Stielpunkt.y = p.y;
          m_zugname = QStringLiteral("move leaf point");
        }
        NeuZeichnen();
      }
    }
    if (rechts && Geoeffnet().Blatt.AuswahlPunkt >= 0) {
      CVektor& punkt = Geoeffnet().Blatt.Punkte[size_t(Geoeffnet().Blatt.AuswahlPunkt)];
      punkt.z = float(double(punkt.z) - double(y - TiefeMausY) * 0.01);
      m_zugname = QStringLiteral("point-depth");
      TiefeMausY = y;
      LabelPunkttiefemm->setText(Tiefentext(punkt, Geoeffnet().Satz));
      NeuZeichnen();
    }
    return;
  }

  if (links || rechts) m_stufen->Bewegt();
  if (links && rechts) {
    if (AnsichtZuruecksetzen) {
      AnsichtZuruecksetzen = false;
      z.Verschiebung_x = StartVerschiebung_x;
      z.Verschiebung_y = StartVerschiebung_y;
      return;
    }
    z.Verschiebung_x += float(x - MausX);
    z.Verschiebung_y += float(MausY - y);
    MausX = x;
    MausY = y;
    NeuZeichnen();
  }
  if (links) {
    if (AnsichtZuruecksetzen) {
      AnsichtZuruecksetzen = false;
      z.DrehungZuruecksetzen();
      return;
    }
    z.Drehung_x += float(y - MausY);
    z.Drehung_y += float(x - MausX);
    MausX = x;
    MausY = y;
    NeuZeichnen();
  }
  if (rechts) {
    z.Abstand += float(y - MausY) * 10.0f;
    const float grenze = float(Geoeffnet().Satz.Radius.Wert) * 0.1f;
    if (z.Abstand < grenze) z.Abstand = grenze;
    MausX = x;
    MausY = y;
    NeuZeichnen();
  }
}

void Hauptfenster::MausLosgelassen() {
  Geoeffnet().Blatt.AuswahlPunkt = -1;
  LabelPunkttiefemm->setText(QStringLiteral("0"));
  // A whole drag is one step.
  if (!m_zugname.isEmpty()) {
    Festhalten(QString::fromStdString(LanText(m_zugname.toStdString())), -1,
               Aenderungsart::Blattpunkt);
    m_zugname.clear();
  }
}

void Hauptfenster::MausRad(int delta) {
  Ansichtszustand.Abstand += float(delta) * 0.25f;
  m_stufen->Bewegt();
  NeuZeichnen();
}
