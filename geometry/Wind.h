#pragma once

// Wind data per vertex, worked out from the skeleton (not painted): what an
// engine's vegetation shader, the view's wind shader and the exported
// morph targets all read. Every value lies in [0, 1].
//
//   Schwung  (trunk sway)  (h / H)^2: h the vertex's height above the tree's
//            foot, H the skeleton's highest point; 0 at the ground, the
//            whole tree bends with it, as a rod held at its foot does.
//   Biegung  (branch bend) s * a^2: a the place along the branch (0 at its
//            foot, 1 at its tip), s the branch's level over the deepest
//            level (0 for the trunk, 1 for the finest twigs, which are the
//            thinnest: every level's radius is below its parent's).
//   Phase    one well-mixed value per branch from its depth-first number;
//            a leaf takes its branch's.
//   Flattern (leaf flutter) the leaf point's distance from the stem point
//            in the leaf model, over the largest such distance: 0 at the
//            stem point, 1 at the farthest tip or edge. 0 on the wood.
//
// A leaf's other values are those of the place on its branch where it sits:
// leaf i of n sits i/n of the branch below its tip.

#include <cstdint>
#include <vector>

#include "Detail.h"
#include "Netz.h"

struct Windwerte {
  float Flattern = 0.0f;  // leaves: 0 at the stem point, rising to the tip and edges
  float Phase = 0.0f;     // one value per branch (from its id), shared by its leaves
  float Biegung = 0.0f;   // 0 at a branch's foot, rising to its tip; more for thin, high branches
  float Schwung = 0.0f;   // trunk sway: 0 at the ground, rising with height
};

// What a vertex's wind values follow.
struct Windlage {
  float Hoehe = 0.0f;       // above the tree's foot, cm
  float Baumhoehe = 1.0f;   // the tree's height, cm
  int32_t Stufe = 0;        // branch level, 0 the trunk
  int32_t Stufen = 1;       // levels of the tree (the trunk's D)
  int32_t Zweig = 0;        // the branch's depth-first number
  float Astlage = 0.0f;     // 0 at the branch's foot .. 1 at its tip
  bool Blatt = false;
  float Blattabstand = 0.0f;  // leaves: distance from the stem point over the largest such, 0..1
};

Windwerte WindWerte(const Windlage& lage);

// What the values of a whole tree are measured against.
struct Windbezug {
  int32_t Stufen = 1;       // the trunk's D (AnzahlKnoten)
  float Baumhoehe = 1.0f;   // the skeleton's highest point above the tree's foot, cm (at least 1)
  float Blattlaenge = 0.0f; // a leaf's length (Blattgroesse), cm
};
// From a grown skeleton (`satz.Stamm`); the defaults without one.
Windbezug WindbezugVon(const CParameterSatz& satz);

// A billboard's corner `hoehe` cm above the tree's foot: it stands for the
// whole tree, so it sways as the trunk does (the trunk's sway and phase)
// and neither bends nor flutters.
Windwerte PlakatWindwerte(float hoehe, const Windbezug& bezug);

// The leaf model's largest distance of a point from the stem point (in its
// own x and y): the flutter's scale.
double BlattWeite(const CBlatt& blatt);

// The wind values of every vertex of a part filled with channels
// (NetzBauen(..., kanaele = true)): 4 floats per vertex in the order of
// Windwerte. `stufen` is the trunk's D (AnzahlKnoten), `baumhoehe` the
// tree's height in cm (see WindbezugVon); `blatt` the leaf model (for the
// flutter).
Zahlenliste WindFuerTeil(const Netzteil& teil, bool laub, int32_t stufen, float baumhoehe,
                         const CBlatt& blatt);

// The same values without the mesh: point after point in the order a pass
// sends them to an export sink with flat leaf corners (Blattecken::Flach),
// which is the order of the mesh's vertices. Worked out from the pass's plan
// as the points come, so a writer streams them beside the geometry. The
// skeleton and leaf must outlive it.
class Windfolge {
public:
  // `laub`: the leaves' corners (three per triangle), else the wood's ring points.
  Windfolge(const CParameterSatz& satz, const CBlatt& blatt, bool laub,
            const Detail& detail = Detail::Voll());

  // The values of the next point, which lies `hoehe` cm above the tree's foot.
  Windwerte Naechster(float hoehe);
  // Points taken so far, and whether they are those the plan foresaw.
  uint64_t Punkte() const { return m_punkt; }
  bool Stimmig() const { return m_punkt == m_gesamt; }
  const Windbezug& Bezug() const { return m_bezug; }

private:
  void AuftragBeginnen();
  void NaechstesBlatt();

  const CParameterSatz& m_satz;
  const CBlatt& m_blatt;
  bool m_laub;
  Detail m_detail;
  Windbezug m_bezug;
  double m_weite = 1e-6;
  struct Abschnitt {
    Zweigbesuch Zweig;
    int32_t ErstesBlatt = 0;
    uint64_t Punktanfang = 0;
  };
  std::vector<Abschnitt> m_auftraege;
  uint64_t m_gesamt = 0;
  uint64_t m_punkt = 0;
  std::size_t m_auftrag = 0, m_naechster = 0;
  uint64_t m_ende = 0;  // first point after the current job
  // The current branch: the values its points share so far.
  Windwerte m_werte;
  float m_stufenanteil = 0.0f;
  int32_t m_seiten = 3, m_segmente = 1, m_ring = 0, m_ringpunkt = 0;
  // Leaves: the current leaf (its number in the branch) and corner; each
  // leaf point's flutter, the last entry for a corner naming no point.
  int32_t m_blattIndex = 0, m_blattZahl = 0, m_ecke = 0, m_dreiecke = 0, m_blattpunkte = 0;
  std::vector<float> m_flattern;
};
