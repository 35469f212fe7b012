#include "Vorlagenbilder.h"

#include <cmath>

#include "Blattbilder.h"
#include "Borkenbilder.h"

namespace {

// Brown-green twig colour shared by the deciduous pictures.
const Rgb kZweigbraun{118, 96, 64};

Spreite Blattvon(Blattform form, double u, double v, double winkel, double laenge, double breite,
                 const Rgb& hell, const Rgb& dunkel, const Rgb& ader, int saat) {
  Spreite s;
  s.Form = form;
  s.FussU = u;
  s.FussV = v;
  s.Winkel = winkel;
  s.Laenge = laenge;
  s.Breite = breite;
  s.Hell = hell;
  s.Dunkel = dunkel;
  s.Ader = ader;
  s.Saat = saat;
  return s;
}

// Leaves set alternately along a straight twig from (0.5, v0) to (0.5, v1),
// pointing `winkel` away from it, the last one at the tip.
void Wechselstaendig(Blattbild& bild, Spreite muster, int anzahl, double v0, double v1,
                     double winkel, double laengeUnten, double laengeOben) {
  for (int i = 0; i < anzahl; ++i) {
    const double t = anzahl > 1 ? double(i) / (anzahl - 1) : 1.0;
    Spreite s = muster;
    s.FussV = v0 + (v1 - v0) * t;
    s.FussU = 0.5;
    s.Laenge = laengeUnten + (laengeOben - laengeUnten) * t;
    s.Winkel = (i == anzahl - 1) ? 0.0 : ((i % 2) ? winkel : -winkel);
    s.Saat = muster.Saat + i * 7;
    bild.Dazu(s);
  }
}

Blattbild LindenBild() {
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.5, 0.36, 0.04, 0.014, 0.009, kZweigbraun);
  const Rgb hell{96, 170, 58}, dunkel{42, 108, 34}, ader{140, 196, 92};
  Spreite links = Blattvon(Blattform::Herz, 0.49, 0.17, -1.05, 0.44, 0.40, hell, dunkel, ader, 3);
  Spreite rechts = Blattvon(Blattform::Herz, 0.51, 0.24, 1.1, 0.42, 0.40, hell, dunkel, ader, 5);
  links.Saegung = rechts.Saegung = 0.08;
  b.Dazu(links);
  b.Dazu(rechts);
  Spreite oben = Blattvon(Blattform::Herz, 0.5, 0.35, 0.05, 0.6, 0.40, hell, dunkel, ader, 7);
  oben.Saegung = 0.08;
  b.Dazu(oben);
  return b;
}

Blattbild BirkenBild() {
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.5, 0.84, 0.03, 0.010, 0.004, Rgb{120, 72, 56});
  Spreite s = Blattvon(Blattform::Raute, 0.5, 0.0, 0.0, 0.3, 0.40, Rgb{168, 204, 78}, Rgb{92, 150, 44},
                       Rgb{190, 220, 120}, 11);
  s.Saegung = 0.22;
  s.Zaehne = 12;
  Wechselstaendig(b, s, 5, 0.14, 0.8, 0.85, 0.26, 0.2);
  return b;
}

Blattbild WeidenBild() {
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.5, 0.9, 0.03, 0.007, 0.003, Rgb{150, 140, 70});
  Spreite s = Blattvon(Blattform::Lanzett, 0.5, 0.0, 0.0, 0.3, 0.13, Rgb{172, 196, 120},
                       Rgb{92, 130, 70}, Rgb{200, 215, 160}, 21);
  s.Saegung = 0.1;
  s.Zaehne = 30;
  Wechselstaendig(b, s, 14, 0.05, 0.88, 0.32, 0.3, 0.14);
  return b;
}

// Needles on both sides of a twig, shorter towards its tip.
Blattbild Nadelzweig(const Rgb& hell, const Rgb& dunkel, double laenge, double breite,
                     double winkel, int paare, int saat) {
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.5, 0.96, 0.0, 0.016, 0.006, Rgb{126, 92, 60});
  for (int i = 0; i < paare; ++i) {
    const double t = double(i) / (paare - 1);
    const double l = laenge * (1.0 - 0.45 * t * t);
    for (int seite = -1; seite <= 1; seite += 2) {
      const double w = seite * (winkel + 0.15 * (Zufall(i, seite, saat) - 0.5));
      Spreite s = Blattvon(Blattform::Nadel, 0.5, 0.04 + 0.9 * t, w, l, breite, hell, dunkel, hell,
                           saat + i * 2 + (seite > 0));
      s.Adern = false;
      b.Dazu(s);
    }
  }
  // Shorter needles lying over the twig, pointing forwards.
  for (int i = 0; i < paare; ++i) {
    const double t = (i + 0.5) / paare;
    const double w = (i % 2 ? 0.35 : -0.35);
    Spreite s = Blattvon(Blattform::Nadel, 0.5, 0.04 + 0.88 * t, w, laenge * 0.55, breite, hell, dunkel,
                         hell, saat + 100 + i);
    s.Adern = false;
    b.Dazu(s);
  }
  return b;
}

Blattbild TannenBild() {
  return Nadelzweig(Rgb{70, 130, 92}, Rgb{34, 84, 60}, 0.3, 0.07, 1.05, 24, 31);
}

Blattbild KiefernBild() {
  // Long needles in a brush round the end of a twig.
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.5, 0.5, 0.0, 0.02, 0.014, Rgb{150, 104, 66});
  const Rgb hell{126, 168, 80}, dunkel{62, 112, 52};
  for (int i = 0; i < 34; ++i) {
    const double t = double(i) / 33;
    const double w = -1.25 + 2.5 * t + 0.05 * (Zufall(i, 0, 41) - 0.5);
    const double fuss = 0.2 + 0.28 * Zufall(i, 1, 41);
    Spreite s = Blattvon(Blattform::Nadel, 0.5, fuss, w, 0.5 - 0.12 * std::fabs(w), 0.03, hell, dunkel,
                         hell, 41 + i);
    s.Adern = false;
    b.Dazu(s);
  }
  return b;
}

Blattbild JungbaumBild() {
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.5, 0.12, 0.0, 0.012, 0.01, Rgb{130, 160, 70});
  Spreite s = Blattvon(Blattform::Eiform, 0.5, 0.1, 0.0, 0.86, 0.36, Rgb{132, 206, 74},
                       Rgb{64, 146, 44}, Rgb{176, 222, 120}, 51);
  s.Saegung = 0.06;
  s.Zaehne = 30;
  b.Dazu(s);
  return b;
}

Blattbild StrauchBild() {
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.52, 0.9, 0.04, 0.012, 0.005, Rgb{110, 84, 60});
  Spreite s = Blattvon(Blattform::Rund, 0.5, 0.0, 0.0, 0.22, 0.34, Rgb{76, 150, 66}, Rgb{34, 94, 46},
                       Rgb{110, 170, 90}, 61);
  Wechselstaendig(b, s, 9, 0.08, 0.86, 0.95, 0.22, 0.16);
  // Red berries between the leaves.
  const double beeren[][2] = {{0.42, 0.30}, {0.58, 0.44}, {0.44, 0.56}, {0.6, 0.22}, {0.4, 0.7}};
  for (const auto& p : beeren) {
    Stiel beere{p[0], p[1], p[0], p[1], 0.035, 0.035, Rgb{200, 40, 40}};
    b.Dazu(beere);
    Stiel glanz{p[0] + 0.01, p[1] + 0.012, p[0] + 0.01, p[1] + 0.012, 0.01, 0.01, Rgb{250, 170, 160}};
    b.Dazu(glanz);
  }
  return b;
}

Blattbild WindBild() {
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.48, 0.8, -0.05, 0.014, 0.006, Rgb{100, 86, 70});
  Spreite s = Blattvon(Blattform::Eiform, 0.5, 0.0, 0.0, 0.3, 0.3, Rgb{140, 158, 80}, Rgb{72, 98, 48},
                       Rgb{170, 180, 120}, 71);
  Wechselstaendig(b, s, 7, 0.1, 0.78, 0.7, 0.3, 0.22);
  return b;
}

Blattbild PappelBild() {
  Blattbild b;
  const Rgb hell{118, 186, 72}, dunkel{54, 126, 48}, ader{170, 214, 120};
  b.Zweig(0.5, 0.0, 0.5, 0.42, 0.02, 0.012, 0.008, kZweigbraun);
  b.Zweig(0.5, 0.2, 0.28, 0.3, 0.0, 0.006, 0.005, Rgb{160, 150, 80});
  b.Zweig(0.5, 0.28, 0.72, 0.36, 0.0, 0.006, 0.005, Rgb{160, 150, 80});
  Spreite l = Blattvon(Blattform::Raute, 0.28, 0.3, -0.5, 0.36, 0.55, hell, dunkel, ader, 81);
  Spreite r = Blattvon(Blattform::Raute, 0.72, 0.36, 0.45, 0.34, 0.55, hell, dunkel, ader, 83);
  Spreite o = Blattvon(Blattform::Raute, 0.5, 0.42, 0.0, 0.54, 0.55, hell, dunkel, ader, 85);
  for (Spreite* s : {&l, &r, &o}) {
    s->Saegung = 0.12;
    s->Zaehne = 16;
    b.Dazu(*s);
  }
  return b;
}

Blattbild PalmenBild() {
  // A feathered frond: narrow leaflets on both sides of the midrib,
  // longest in its middle.
  Blattbild b;
  const Rgb hell{118, 170, 64}, dunkel{52, 112, 42};
  for (int i = 0; i < 19; ++i) {
    const double t = (i + 0.5) / 19;
    const double l = 0.46 * std::pow(std::sin(kPi * (0.15 + 0.85 * t)), 0.7) + 0.04;
    for (int seite = -1; seite <= 1; seite += 2) {
      Spreite s = Blattvon(Blattform::Lanzett, 0.5, 0.06 + 0.9 * t, seite * (0.95 - 0.35 * t), l, 0.065,
                           hell, dunkel, hell, 91 + i * 2 + (seite > 0));
      s.Adern = false;
      b.Dazu(s);
    }
  }
  b.Zweig(0.5, 0.0, 0.5, 0.99, 0.0, 0.014, 0.003, Rgb{150, 160, 80});
  return b;
}

Blattbild AhornBild() {
  // Five pointed, toothed lobes from one centre, autumn-coloured.
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.5, 0.3, 0.0, 0.010, 0.008, Rgb{170, 60, 40});
  const double winkel[] = {-1.55, 1.55, -0.8, 0.8, 0.0};
  const double laenge[] = {0.34, 0.34, 0.5, 0.5, 0.64};
  const Rgb hell[] = {{250, 196, 60}, {246, 170, 50}, {240, 120, 40}, {236, 104, 36}, {220, 70, 36}};
  for (int i = 0; i < 5; ++i) {
    Spreite s = Blattvon(Blattform::Lanzett, 0.5, 0.3, winkel[i], laenge[i], 0.42, hell[i],
                         Rgb{176, 52, 30}, Rgb{252, 214, 110}, 101 + i);
    s.Saegung = 0.35;
    s.Zaehne = 7;
    b.Dazu(s);
  }
  return b;
}

Blattbild KirschenBild() {
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.46, 0.6, 0.05, 0.016, 0.01, Rgb{110, 60, 50});
  Spreite blatt = Blattvon(Blattform::Eiform, 0.47, 0.45, -0.9, 0.34, 0.3, Rgb{120, 180, 80},
                           Rgb{60, 120, 50}, Rgb{160, 210, 120}, 111);
  b.Dazu(blatt);
  blatt.FussU = 0.5;
  blatt.FussV = 0.35;
  blatt.Winkel = 1.0;
  blatt.Saat = 113;
  b.Dazu(blatt);
  const double bluete[][3] = {{0.3, 0.62, 0.17}, {0.68, 0.6, 0.18}, {0.5, 0.8, 0.18}, {0.36, 0.86, 0.13},
                              {0.7, 0.84, 0.14}, {0.52, 0.56, 0.16}};
  for (int i = 0; i < 6; ++i) {
    Bluete f;
    f.U = bluete[i][0];
    f.V = bluete[i][1];
    f.Radius = bluete[i][2];
    f.Drehung = 0.7 * i;
    f.Saat = 120 + i;
    b.Dazu(f);
  }
  return b;
}

Blattbild ZypressenBild() {
  // Flat sprays of tiny scale leaves: short stubby needles crowded on
  // branchlets off a main axis.
  Blattbild b;
  const Rgb hell{84, 136, 70}, dunkel{38, 86, 44};
  b.Zweig(0.5, 0.0, 0.5, 0.95, 0.0, 0.014, 0.008, Rgb{120, 90, 60});
  auto zweiglein = [&](double u0, double v0, double winkel, double laenge, int saat) {
    const double du = std::sin(winkel), dv = std::cos(winkel);
    const int schuppen = int(laenge / 0.035) + 1;
    for (int k = 0; k < schuppen; ++k) {
      const double t = double(k) / schuppen;
      for (int seite = -1; seite <= 1; seite += 2) {
        Spreite s = Blattvon(Blattform::Nadel, u0 + du * laenge * t, v0 + dv * laenge * t,
                             winkel + seite * 0.5, 0.06, 0.35, hell, dunkel, hell, saat + k * 2 + (seite > 0));
        s.Adern = false;
        b.Dazu(s);
      }
    }
  };
  for (int i = 0; i < 8; ++i) {
    const double v = 0.08 + 0.105 * i;
    const double l = 0.36 - 0.03 * i;
    zweiglein(0.5, v, (i % 2 ? 0.9 : -0.9), l, 131 + i * 40);
  }
  zweiglein(0.5, 0.4, 0.0, 0.58, 500);
  return b;
}

Blattbild WelkBild() {
  Blattbild b;
  b.Zweig(0.5, 0.0, 0.5, 0.12, 0.0, 0.012, 0.01, Rgb{120, 90, 60});
  Spreite s = Blattvon(Blattform::Eiform, 0.5, 0.1, 0.12, 0.84, 0.3, Rgb{186, 136, 74},
                       Rgb{120, 76, 44}, Rgb{206, 168, 110}, 141);
  s.Saegung = 0.15;
  s.Zaehne = 14;
  b.Dazu(s);
  return b;
}

template <Blattbild (*Bauen)()>
Rgb Blattfarbe(double u, double v) {
  static const Blattbild bild = Bauen();
  return bild.Farbe(u, v);
}

Rgb LindenBorke(double u, double v) {
  Furchenart a;
  a.Rippen = 7;
  a.Platten = 5;
  a.Furche = {60, 52, 46};
  a.Grat = {122, 110, 96};
  a.Licht = {162, 152, 138};
  a.Flechte = {120, 130, 100};
  a.Flechtenanteil = 0.35;
  a.Saat = 100;
  return Furchenborke(u, v, a);
}

Rgb WeidenBorke(double u, double v) {
  Furchenart a;
  a.Rippen = 9;
  a.Platten = 3;
  a.Furche = {66, 58, 46};
  a.Grat = {136, 124, 100};
  a.Licht = {168, 158, 130};
  a.Saat = 200;
  return Furchenborke(u, v, a);
}

Rgb TannenBorke(double u, double v) {
  Furchenart a;
  a.Rippen = 10;
  a.Platten = 8;
  a.Furche = {58, 44, 38};
  a.Grat = {112, 86, 72};
  a.Licht = {142, 114, 94};
  a.Flechtenanteil = 0.15;
  a.Saat = 300;
  return Furchenborke(u, v, a);
}

Rgb WinterBorke(double u, double v) {
  Furchenart a;
  a.Rippen = 6;
  a.Platten = 4;
  a.Furche = {40, 36, 34};
  a.Grat = {98, 92, 86};
  a.Licht = {134, 128, 120};
  a.Flechte = {120, 146, 100};
  a.Flechtenanteil = 0.5;
  a.Saat = 400;
  return Furchenborke(u, v, a);
}

Rgb WindBorke(double u, double v) {
  Furchenart a;
  a.Rippen = 5;
  a.Platten = 2;
  a.Furche = {88, 82, 76};
  a.Grat = {170, 164, 152};
  a.Licht = {206, 200, 190};
  a.Flechtenanteil = 0.2;
  a.Saat = 500;
  return Furchenborke(u, v, a);
}

Rgb PappelBorke(double u, double v) {
  Furchenart a;
  a.Rippen = 5;
  a.Platten = 3;
  a.Furche = {52, 48, 46};
  a.Grat = {188, 186, 174};
  a.Licht = {214, 212, 200};
  a.Flechte = {150, 160, 120};
  a.Saat = 600;
  return Furchenborke(u, v, a);
}

Rgb AhornBorke(double u, double v) {
  Furchenart a;
  a.Rippen = 8;
  a.Platten = 6;
  a.Furche = {84, 70, 60};
  a.Grat = {152, 138, 122};
  a.Licht = {182, 170, 152};
  a.Saat = 700;
  return Furchenborke(u, v, a);
}

Rgb ZypressenBorke(double u, double v) {
  Furchenart a;
  a.Rippen = 12;
  a.Platten = 1;
  a.Furche = {70, 40, 30};
  a.Grat = {142, 86, 62};
  a.Licht = {172, 112, 82};
  a.Flechtenanteil = 0.1;
  a.Saat = 800;
  return Furchenborke(u, v, a);
}

Rgb JungBorke(double u, double v) { return GlatteRinde(u, v, Rgb{150, 150, 128}, 900); }
Rgb StrauchBorke(double u, double v) { return GlatteRinde(u, v, Rgb{130, 108, 88}, 950); }

}  // namespace

const std::vector<Vorlagenbild>& Vorlagenbilder() {
  static const std::vector<Vorlagenbild> bilder = {
      {"linde_blatt.jpg", true, Blattfarbe<LindenBild>},
      {"linde_borke.jpg", false, LindenBorke},
      {"birke_blatt.jpg", true, Blattfarbe<BirkenBild>},
      {"birke_borke.jpg", false, Birkenrinde},
      {"weide_blatt.jpg", true, Blattfarbe<WeidenBild>},
      {"weide_borke.jpg", false, WeidenBorke},
      {"tanne_blatt.jpg", true, Blattfarbe<TannenBild>},
      {"tanne_borke.jpg", false, TannenBorke},
      {"kiefer_blatt.jpg", true, Blattfarbe<KiefernBild>},
      {"kiefer_borke.jpg", false, Schuppenborke},
      {"jungbaum_blatt.jpg", true, Blattfarbe<JungbaumBild>},
      {"jungbaum_borke.jpg", false, JungBorke},
      {"winterbaum_blatt.jpg", true, Blattfarbe<WelkBild>},
      {"winterbaum_borke.jpg", false, WinterBorke},
      {"strauch_blatt.jpg", true, Blattfarbe<StrauchBild>},
      {"strauch_borke.jpg", false, StrauchBorke},
      {"windbaum_blatt.jpg", true, Blattfarbe<WindBild>},
      {"windbaum_borke.jpg", false, WindBorke},
      {"pappel_blatt.jpg", true, Blattfarbe<PappelBild>},
      {"pappel_borke.jpg", false, PappelBorke},
      {"palme_blatt.jpg", true, Blattfarbe<PalmenBild>},
      {"palme_borke.jpg", false, Palmstamm},
      {"ahorn_blatt.jpg", true, Blattfarbe<AhornBild>},
      {"ahorn_borke.jpg", false, AhornBorke},
      {"kirsche_blatt.jpg", true, Blattfarbe<KirschenBild>},
      {"kirsche_borke.jpg", false, Kirschrinde},
      {"zypresse_blatt.jpg", true, Blattfarbe<ZypressenBild>},
      {"zypresse_borke.jpg", false, ZypressenBorke},
  };
  return bilder;
}
