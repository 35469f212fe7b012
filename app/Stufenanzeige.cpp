#include "Stufenanzeige.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "Anteilfenster.h"
#include "Hauptfenster.h"
#include "Kettenexport.h"
#include "files/OffenerBaum.h"
#include "files/Texturen.h"
#include "geometry/Parameter.h"
#include "geometry/Stufen.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"
#include "render/Baumzeichner.h"

#include <GL/gl.h>

namespace {

QString L(const char* key) { return QString::fromStdString(LanText(key)); }

// The user's settings file, where the wind and the recent files are kept too.
QSettings Benutzereinstellungen() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ramivo"), QStringLiteral("ramivo"));
}

const char* const SchluesselProzent[3] = {"levels/lod1-percent", "levels/lod2-percent", "levels/lod3-percent"};

// The share of LOD0's triangles each level aims at, LOD0 itself 1.
float Anteil(const Stufenanteile& anteile, int stufe) {
  return stufe <= 0 ? 1.0f : anteile.Anteil[std::min(stufe, 3) - 1];
}

bool GleichesDetail(const Detail& a, const Detail& b) {
  return a.MaxSegmente == b.MaxSegmente && a.MaxSeiten == b.MaxSeiten && a.MinRadius == b.MinRadius &&
         a.Blattanteil == b.Blattanteil && a.Blattskala == b.Blattskala;
}

// Pictures and colours the billboard was baked with.
bool GleicheFarbe(const Farbe& a, const Farbe& b) { return a.R == b.R && a.G == b.G && a.B == b.B; }

}  // namespace

Stufenanzeige::Stufenanzeige(Hauptfenster& fenster) : m_fenster(fenster) {
  m_auswahl = new QComboBox(&fenster);
  m_auswahl->setObjectName(QStringLiteral("Stufenwahl"));
  for (const char* name : {"LOD0", "LOD1", "LOD2", "LOD3", "Billboard"}) m_auswahl->addItem(QString::fromLatin1(name));
  m_auswahl->setFocusPolicy(Qt::NoFocus);
  fenster.statusBar()->addPermanentWidget(m_auswahl);
  connect(m_auswahl, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { StufeSetzen(i); });
  AnteileKnopf = new QToolButton(&fenster);
  AnteileKnopf->setObjectName(QStringLiteral("Stufenanteilknopf"));
  AnteileKnopf->setText(QStringLiteral("%"));
  AnteileKnopf->setAutoRaise(true);
  AnteileKnopf->setFocusPolicy(Qt::NoFocus);
  fenster.statusBar()->addPermanentWidget(AnteileKnopf);
  connect(AnteileKnopf, &QToolButton::clicked, this, [this] { FensterZeigen(); });

  // Read through the window's own rules: a file edited by hand into shares
  // that do not hold together gives the start values.
  const QSettings einstellungen = Benutzereinstellungen();
  if (einstellungen.contains(SchluesselProzent[0])) {
    QString texte[3];
    for (int k = 0; k < 3; ++k) texte[k] = einstellungen.value(SchluesselProzent[k]).toString();
    const Ergebnis<Stufenprozente> gelesen = StufenprozenteLesen(texte);
    if (gelesen) m_prozente = gelesen.Wert();
  }
  m_still.setSingleShot(true);
  connect(&m_still, &QTimer::timeout, this, [this] {
    m_bewegung = false;
    m_zwischenanteil.reset();
    m_fenster.NeuZeichnen();
  });
}

Stufenanzeige::~Stufenanzeige() = default;

void Stufenanzeige::TexteSetzen() {
  m_auswahl->setItemText(Plakat, QString::fromStdString(LanText("billboard")));
  m_auswahl->setToolTip(QString::fromStdString(LanText("Level of detail the view shows")));
  AnteileKnopf->setToolTip(L("Set the share of LOD0's triangles each level aims at"));
  if (AnteileEintrag) AnteileEintrag->setText(L("levels of detail..."));
  if (Fenster) Fenster->TexteSetzen();
}

void Stufenanzeige::MenueAnlegen(QMenu& menue) {
  AnteileEintrag = menue.addAction(QString());
  AnteileEintrag->setObjectName(QStringLiteral("MENU_Stufenanteile"));
  connect(AnteileEintrag, &QAction::triggered, this, [this] { FensterZeigen(); });
  TexteSetzen();
}

void Stufenanzeige::FensterZeigen() {
  if (!Fenster) Fenster = new Anteilfenster(*this, &m_fenster);
  // Opened again, it shows the shares in use, not what was left typed.
  if (!Fenster->isVisible()) Fenster->Abgleichen();
  Fenster->show();
  Fenster->raise();
  Fenster->activateWindow();
}

bool Stufenanzeige::ProzenteSetzen(const Stufenprozente& prozente) {
  for (const double p : prozente.Prozent)
    if (!(p > 0.0 && p <= 100.0)) return false;
  if (!prozente.Anteile().Gueltig()) return false;
  if (prozente == m_prozente) return true;
  m_prozente = prozente;
  QSettings einstellungen = Benutzereinstellungen();
  for (int k = 0; k < 3; ++k) einstellungen.setValue(SchluesselProzent[k], m_prozente.Prozent[k]);
  // Every level worked out, and the times measured, were of the shares before.
  m_detailStufe = -1;
  m_zwischenStand = ~uint64_t(0);
  m_zwischenanteil.reset();
  for (double& zeit : m_zeiten) zeit = 0.0;
  m_fenster.NeuZeichnen();
  return true;
}

void Stufenanzeige::StufeSetzen(int stufe) {
  stufe = std::clamp(stufe, 0, Plakat);
  if (m_auswahl->currentIndex() != stufe) m_auswahl->setCurrentIndex(stufe);  // calls back here
  if (stufe == m_stufe) return;
  m_stufe = stufe;
  // The times measured belong to the other level.
  for (double& zeit : m_zeiten) zeit = 0.0;
  m_fenster.NeuZeichnen();
}

void Stufenanzeige::Wachsen(uint64_t stand) {
  if (m_skelett && m_gewachsen == stand) return;
  m_baum = std::make_unique<Baum>(BaumwertVon(m_fenster.Geoeffnet()));
  m_skelett = std::make_unique<Skelett>(SkelettWachsen(*m_baum, 2));
  m_gewachsen = stand;
}

Detail Stufenanzeige::DetailFuer(int stufe, uint64_t stand, float anteil3) {
  if (stufe <= 0) return Detail::Voll();
  Wachsen(stand);
  Stufenanteile anteile = Anteile();
  if (anteil3 > 0.0f) {
    for (float& a : anteile.Anteil) a = std::min(a, anteil3);
  }
  return StufenDetail(*m_baum, *m_skelett, stufe, anteile);
}

Stufenform Stufenanzeige::FormFuer(int stufe, uint64_t stand) {
  if (stufe <= 0) return {Detail::Voll(), {}, false};
  Wachsen(stand);
  return StufeBerechnen(m_skelett->Satz(), m_baum->Blatt, stufe, Anteile());
}

void Stufenanzeige::Einstellen(Baumzeichner& zeichner, uint64_t stand) {
  // The shown level, worked out once per geometry state.
  const int netzstufe = m_stufe == Plakat ? 0 : m_stufe;
  if (netzstufe != m_detailStufe || (netzstufe != 0 && stand != m_detailStand)) {
    Stufenform form = FormFuer(netzstufe, stand);
    const Detail neu = form.Stufe;
    // The renderer compares no details: its cache is made anew (a rebuild
    // may have refilled it already, at the detail of the tree before).
    if (!GleichesDetail(neu, m_detail) || form.Karte || m_karte) zeichner.Veraltet();
    m_detailStufe = netzstufe;
    m_detail = neu;
    m_karte = form.Karte;
    if (m_karte) m_blatt = std::move(form.Blatt);
  }
  m_detailStand = stand;
  Baumszene szene = zeichner.Szene();
  szene.Stufe = m_detail;
  if (m_karte && m_detailStufe != 0) szene.Blatt = &m_blatt;
  zeichner.SzeneSetzen(szene);

  // Times measured for another tree do not count.
  if (stand != m_zeitStand) {
    for (double& zeit : m_zeiten) zeit = 0.0;
    m_zeitStand = stand;
  }

  // The lower level while moving, when a still frame is too slow.
  std::optional<Detail> zwischen;
  const double volleZeit = LetzteVolleZeit();
  if (m_bewegung && m_stufe != Plakat && volleZeit > Zeitgrenze) {
    if (!m_zwischenanteil) {
      // A power of two, so that the next movement finds the same level made.
      const double anteil = double(Anteil(Anteile(), m_stufe)) * Zeitziel / volleZeit;
      m_zwischenanteil = float(std::clamp(std::exp2(std::floor(std::log2(anteil))), 1.0 / 1024.0, 0.25));
    }
    if (m_zwischenStand != stand || m_zwischenDetailAnteil != *m_zwischenanteil) {
      m_zwischenDetail = DetailFuer(3, stand, *m_zwischenanteil);
      m_zwischenStand = stand;
      m_zwischenDetailAnteil = *m_zwischenanteil;
    }
    zwischen = m_zwischenDetail;
  }
  zeichner.ZwischenstufeSetzen(zwischen);
}

void Stufenanzeige::PlakatEinstellen(Baumzeichner& zeichner, uint64_t stand) {
  // The billboard in the tree's place, baked once per tree and looks.
  zeichner.ErsatzSetzen({});
  if (m_stufe != Plakat) return;
  {
    const Baumtexturen texturen = Zeichentexturen(m_fenster.Geoeffnet());
    const Fensterzustand& z = m_fenster.Ansichtszustand;
    const bool neu = !m_plakat || m_plakatStand != stand || !GleicheFarbe(m_plakatBlatt, z.Blattfarbe) ||
                     !GleicheFarbe(m_plakatStamm, z.Stammfarbe) || m_plakatTexturen.Zeigen != texturen.Zeigen ||
                     m_plakatTexturen.BlattPixel != texturen.BlattPixel ||
                     m_plakatTexturen.BorkePixel != texturen.BorkePixel;
    if (neu && !(m_plakatFehlt && m_plakatStand == stand)) {
      m_plakatStand = stand;
      m_plakatBlatt = z.Blattfarbe;
      m_plakatStamm = z.Stammfarbe;
      m_plakatTexturen = texturen;
      // The bake draws into a framebuffer of its own in this context; the
      // view's state is kept around it.
      glPushAttrib(GL_ALL_ATTRIB_BITS);
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      Ergebnis<Plakatbild> plakat =
          PlakatBacken({&m_fenster.Geoeffnet().Satz, m_fenster.Geoeffnet().Zufallstabelle, &m_fenster.Geoeffnet().Blatt},
                       texturen, z, 3, 512);
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
      glPopMatrix();
      glPopAttrib();
      m_plakatFehlt = !plakat.Ok();
      if (plakat.Ok())
        m_plakat = std::move(plakat).Wert();
      else
        m_plakat.reset();
    }
    if (m_plakat)
      zeichner.ErsatzSetzen([this] {
        // Lit and filled as the tree pass draws a shaded frame (the axis
        // cross before it leaves lighting off); lines in the wireframe mode.
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
        const bool schattiert = m_fenster.Ansichtszustand.Darstellung == 1;
        if (schattiert)
          glEnable(GL_LIGHTING);
        else
          glDisable(GL_LIGHTING);
        glPolygonMode(GL_FRONT_AND_BACK, schattiert ? GL_FILL : GL_LINE);
        glColor3f(1.0f, 1.0f, 1.0f);
        PlakatZeichnen(*m_plakat);
        glPopAttrib();
      });
  }

}

Durchgangszahlen Stufenanzeige::Zahlen(const Durchgangszahlen& gezeichnet) const {
  if (m_stufe != Plakat || !m_plakat) return gezeichnet;
  Durchgangszahlen z;
  z.Dreiecke = int32_t(m_plakat->Geometrie.Indizes.size() / 3);
  return z;
}

void Stufenanzeige::Bewegt() {
  m_bewegung = true;
  m_still.start(Stillzeit);
}

void Stufenanzeige::BildGemessen(double ms, bool zwischen) {
  if (zwischen) return;
  m_zeiten[m_naechsteZeit] = ms;
  m_naechsteZeit = (m_naechsteZeit + 1) % 3;
}

double Stufenanzeige::LetzteVolleZeit() const {
  double kleinste = 0.0;
  for (const double zeit : m_zeiten)
    if (zeit > 0.0 && (kleinste == 0.0 || zeit < kleinste)) kleinste = zeit;
  return kleinste;
}
