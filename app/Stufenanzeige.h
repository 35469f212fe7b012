#pragma once

// Which level of detail the view shows (LOD0 .. LOD3 or the billboard), and
// the lower level it draws while the user turns or moves the tree. Both are
// settings of the view: not in the tree file, no step to undo; they hold
// for whatever tree is open, and follow it through every change. So does
// the share of LOD0's triangles each lower level aims at, which the user
// sets in a small window (view menu, or the button beside the selector) and
// which is kept in the user's settings; the chain saved from the editor is
// made with the same shares.
//
// While the view moves (a mouse drag or the wheel) and the last still frame
// took longer than Zeitgrenze, frames draw a lower level sized to fit the
// time; a short while after the last movement the still frame is drawn
// from the shown level's own cache, exactly as before.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

#include "bake/Plakatbacken.h"
#include "geometry/Baum.h"
#include "geometry/Detail.h"
#include "geometry/Emitter.h"
#include "geometry/Stufen.h"
#include "Stufenprozente.h"

class Anteilfenster;
class Baumzeichner;
class Hauptfenster;
class QAction;
class QComboBox;
class QMenu;
class QToolButton;

class Stufenanzeige : public QObject {
  Q_OBJECT
public:
  // The selector goes into the window's status bar.
  explicit Stufenanzeige(Hauptfenster& fenster);
  ~Stufenanzeige() override;

  static constexpr int Plakat = 4;
  int Stufe() const { return m_stufe; }
  void StufeSetzen(int stufe);
  QComboBox* Auswahl() const { return m_auswahl; }
  // The selector's words in the program's language.
  void TexteSetzen();

  // The shares of LOD1..LOD3 the view and the chain use.
  const Stufenprozente& Prozente() const { return m_prozente; }
  Stufenanteile Anteile() const { return m_prozente.Anteile(); }
  // Kept and drawn with when valid; false and nothing changed otherwise.
  bool ProzenteSetzen(const Stufenprozente& prozente);
  // The menu entry of the shares' window.
  void MenueAnlegen(QMenu& menue);
  void FensterZeigen();
  QAction* AnteileEintrag = nullptr;
  QToolButton* AnteileKnopf = nullptr;  // beside the selector
  Anteilfenster* Fenster = nullptr;     // made on first use

  // Before a frame: the shown level's detail into the renderer's scene (set
  // there already) and the lower level while moving. `stand` numbers the
  // tree's geometry.
  void Einstellen(Baumzeichner& zeichner, uint64_t stand);
  // The billboard in the tree's place when it is the shown level, baked
  // once per tree and looks; needs the view's GL context.
  void PlakatEinstellen(Baumzeichner& zeichner, uint64_t stand);
  // The counts the status bar shows for a frame with `gezeichnet`.
  Durchgangszahlen Zahlen(const Durchgangszahlen& gezeichnet) const;

  // The view was turned, moved or zoomed by the user.
  void Bewegt();
  bool Bewegung() const { return m_bewegung; }
  // How long the frame just drawn took (ms, finished on the GPU), and
  // whether it drew the lower level.
  void BildGemessen(double ms, bool zwischen);
  // The time of a frame of the shown level: the least of the last few, so
  // that one frame slowed by something else does not count.
  double LetzteVolleZeit() const;

  // A still frame slower than this (ms) makes moving frames use a lower
  // level (a test sets it to 0 to see the lower level on any display).
  double Zeitgrenze = 40.0;
  // What a moving frame may take (ms): the lower level's share is chosen for it.
  static constexpr double Zeitziel = 30.0;
  // Quiet time after the last movement before the still frame (ms).
  static constexpr int Stillzeit = 250;

private:
  Detail DetailFuer(int stufe, uint64_t stand, float anteil3 = 0.0f);
  // The shown level's detail and leaf (its card where the level draws cards).
  Stufenform FormFuer(int stufe, uint64_t stand);
  void Wachsen(uint64_t stand);

  Hauptfenster& m_fenster;
  QComboBox* m_auswahl = nullptr;
  int m_stufe = 0;
  Stufenprozente m_prozente;
  QTimer m_still;
  bool m_bewegung = false;
  double m_zeiten[3] = {};  // the last frames of the shown level (ms), 0: none
  int m_naechsteZeit = 0;
  uint64_t m_zeitStand = ~uint64_t(0);  // the geometry they were measured on
  std::optional<float> m_zwischenanteil;  // chosen when a movement begins

  // The tree value and its skeleton the levels' details are worked out on,
  // grown when a level below LOD0 is first needed for a geometry state.
  std::unique_ptr<Baum> m_baum;
  std::unique_ptr<Skelett> m_skelett;
  uint64_t m_gewachsen = ~uint64_t(0);
  uint64_t m_detailStand = ~uint64_t(0);
  int m_detailStufe = -1;
  Detail m_detail;
  CBlatt m_blatt;  // the shown level's leaf, when it is a card
  bool m_karte = false;

  uint64_t m_zwischenStand = ~uint64_t(0);
  float m_zwischenDetailAnteil = 0.0f;
  Detail m_zwischenDetail;

  std::optional<Plakatbild> m_plakat;
  uint64_t m_plakatStand = ~uint64_t(0);
  Farbe m_plakatBlatt, m_plakatStamm;
  Baumtexturen m_plakatTexturen;
  bool m_plakatFehlt = false;
};
