#pragma once

// Leaf pictures: blades, needles, petals and twigs laid out on black (the
// editor turns brightness into alpha, so black disappears). Every colour of
// a leaf keeps its mean brightness well above the alpha test's threshold.
// Picture coordinates: u across, v from the stem (0, bottom) upwards; the
// stem of a picture sits at (0.5, 0) like the leaf model's stem point.

#include <vector>

#include "Bildwerkzeug.h"

enum class Blattform {
  Eiform,       // ovate, widest below the middle
  Lanzett,      // narrow, pointed at both ends
  Nadel,        // needle: straight sides, short point
  Raute,        // rhombic-triangular (birch, poplar)
  Herz,         // round base, short point (linden)
  Rund,         // elliptic
  Bluetenblatt  // obovate petal, widest near its end
};

struct Spreite {
  double FussU = 0.5, FussV = 0.0;  // where the blade meets its stalk
  double Winkel = 0.0;              // radians from +v, positive towards +u
  double Laenge = 0.8;
  double Breite = 0.35;  // greatest half width, relative to the length
  Blattform Form = Blattform::Eiform;
  double Saegung = 0.0;  // depth of the teeth, relative to the half width
  int Zaehne = 24;       // teeth along one side
  Rgb Hell{88, 172, 52};
  Rgb Dunkel{38, 112, 30};
  Rgb Ader{135, 195, 80};
  bool Adern = true;
  int Saat = 1;
};

// A stalk or twig: a straight piece that thins from one end to the other.
struct Stiel {
  double U0 = 0.5, V0 = 0.0, U1 = 0.5, V1 = 0.1;
  double Dicke0 = 0.012, Dicke1 = 0.008;  // half thickness
  Rgb Farbe{120, 150, 60};
};

// A flower seen from the front: petals around a centre with stamens.
struct Bluete {
  double U = 0.5, V = 0.5, Radius = 0.1;
  int Blaetter = 5;
  double Drehung = 0.0;
  Rgb Rand{250, 214, 228};
  Rgb Mitte{232, 150, 180};
  Rgb Staub{240, 210, 90};
  int Saat = 1;
};

// Later pieces lie on top of earlier ones.
class Blattbild {
public:
  void Dazu(const Spreite& s) { m_teile.push_back({Teil::Art::Spreite, s, {}, {}}); }
  void Dazu(const Stiel& s) { m_teile.push_back({Teil::Art::Stiel, {}, s, {}}); }
  void Dazu(const Bluete& b) { m_teile.push_back({Teil::Art::Bluete, {}, {}, b}); }
  // A bent twig from (u0, v0) to (u1, v1) bowed sideways by `bogen`,
  // as `stuecke` straight pieces.
  void Zweig(double u0, double v0, double u1, double v1, double bogen, double dicke0,
             double dicke1, const Rgb& farbe, int stuecke = 8);

  Rgb Farbe(double u, double v) const;

private:
  struct Teil {
    enum class Art { Spreite, Stiel, Bluete } Typ;
    Spreite S;
    Stiel T;
    Bluete B;
  };
  std::vector<Teil> m_teile;
};

// The editor's default leaf.
Rgb Standardblatt(double u, double v);
