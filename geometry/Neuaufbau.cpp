#include "Neuaufbau.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Ast.h"
#include "Zweiglauf.h"

namespace {

constexpr int MaxStufen = 17;

// Branches per level, as Wachsen would create them: a node exists while its
// side steps stay below RekursionStop. Doubles, since 64 slots over 16 levels
// overflow any integer; only compared against the bounds.
std::array<double, MaxStufen> ZweigeJeStufe(const CParameterSatz& satz) {
  std::array<double, MaxStufen> jeStufe{};
  const int stufen = std::clamp(satz.AnzahlKnoten.Wert, 0, MaxStufen - 1);
  const int stop = std::max(satz.RekursionStop.Wert, 0);
  const double zweige = satz.AnzahlZweige.Wert;
  // nachSeite[s]: nodes of the current level with s side steps.
  std::array<double, MaxStufen + 1> nachSeite{};
  if (stufen > 0 && stop > 0) nachSeite[0] = 1.0;
  for (int k = 0; k < stufen; ++k) {
    std::array<double, MaxStufen + 1> naechste{};
    for (int s = 0; s < stop && s <= MaxStufen; ++s) {
      const double n = nachSeite[s];
      if (n == 0.0) continue;
      jeStufe[k] += n;
      // The branching rule of Ast.h, all children of one kind at once.
      if (Mittelkinder(satz) > 0) naechste[s] += n * Mittelkinder(satz);
      if (s + 1 <= MaxStufen) naechste[s + 1] += n * (zweige - Mittelkinder(satz));
    }
    nachSeite = naechste;
  }
  return jeStufe;
}

uint64_t Begrenzt(double wert) {
  return !(wert < 1.8e19) ? UINT64_MAX : uint64_t(wert);
}

std::string Zahltext(uint64_t n) {
  return n == UINT64_MAX ? std::string("more than 10^19") : std::to_string(n);
}

// Characters printf("%f") takes at most for a number of magnitude below
// `betrag`: sign, integer digits, point, six decimals. A float has at most
// 39 integer digits.
double Zahlbreite(double betrag) {
  double ziffern = 1.0;
  for (double grenze = 10.0; grenze <= betrag && ziffern < 39.0; grenze *= 10.0) ziffern += 1.0;
  if (!(betrag < 1e39)) ziffern = 39.0;
  return 1.0 + ziffern + 1.0 + 6.0;
}

// Digits of the largest index below `anzahl`.
double Indexbreite(double anzahl) {
  double ziffern = 1.0;
  for (double grenze = 10.0; grenze < anzahl && ziffern < 10.0; grenze *= 10.0) ziffern += 1.0;
  return ziffern;
}

// A bound of |coordinate| of every point the emitters place: the longest
// path of branches, the widest radius, the random and bending offsets and
// the largest leaf, each taken at its worst, then doubled for the turns that
// add them up. Only its number of digits matters.
double AusdehnungVorhersagen(const CParameterSatz& satz, const Blattumfang& blatt) {
  const int stufen = std::clamp(satz.AnzahlKnoten.Wert, 0, MaxStufen - 1);
  const double seitenFaktor = std::max(1.0, satz.VerhSeitenast.Wert * 0.01);
  const double schritt = std::abs(satz.VerhNaechster.Wert * 0.01) * seitenFaktor;
  double laenge = std::abs(double(satz.Laenge.Wert)), pfad = 0.0, radius = std::abs(double(satz.Radius.Wert));
  for (int k = 0; k < stufen; ++k) {
    pfad += laenge;
    laenge *= schritt;
    radius *= seitenFaktor;
  }
  const double versatz = 2.0 * (std::abs(satz.Zufall.Wert) * 0.005 * std::abs(double(satz.Radius.Wert)) * 2.0 +
                                std::abs(satz.Biegung_x.Wert) + std::abs(satz.Biegung_z.Wert));
  const double blattMass = std::abs(double(satz.Blattgroesse.Wert)) + std::abs(double(satz.Blattbreite.Wert));
  const double blattweite = 2.0 * blatt.Betrag * blattMass * 2.0;
  return 4.0 * (pfad + radius + versatz + blattweite) + 1.0;
}

}  // namespace

uint64_t ZweigeVorhersagen(const CParameterSatz& satz) {
  double summe = 0.0;
  for (double n : ZweigeJeStufe(satz)) summe += n;
  return Begrenzt(summe);
}

Blattumfang UmfangVon(const CBlatt& blatt) {
  Blattumfang umfang;
  // The emitters never go past the arrays, whatever the counts say.
  umfang.Punkte = std::min({std::max(blatt.AnzahlPunkte, 0), int32_t(blatt.Punkte.size()),
                            MaxBlattPunkte});
  umfang.Dreiecke = std::min(std::max(blatt.AnzahlDreiecke.Wert, 0), int32_t(blatt.Dreiecke.size()));
  umfang.Texturpunkte = std::max(blatt.AnzahlTexturpunkte, 0);
  umfang.Texturdreiecke = std::min(std::max(blatt.AnzahlTexturdreiecke, 0), int32_t(blatt.Texturdreiecke.size()));
  const auto betrag = [](double& groesste, float w) {
    const double b = std::abs(double(w));
    if (!(b <= groesste)) groesste = b;  // also takes a NaN, which then stays
  };
  for (const CVektor& p : blatt.Punkte) {
    betrag(umfang.Betrag, p.x);
    betrag(umfang.Betrag, p.y);
    betrag(umfang.Betrag, p.z);
  }
  betrag(umfang.Betrag, blatt.Stielpunkt.x);
  betrag(umfang.Betrag, blatt.Stielpunkt.y);
  betrag(umfang.Betrag, blatt.Stielpunkt.z);
  for (const CTexturpunkt& t : blatt.Texturpunkte) {
    betrag(umfang.Texturbetrag, t.s);
    betrag(umfang.Texturbetrag, t.t);
  }
  return umfang;
}

Baumumfang UmfangVorhersagen(const CParameterSatz& satz, const Blattumfang& blatt) {
  const auto jeStufe = ZweigeJeStufe(satz);
  const int32_t knoten = satz.AnzahlKnoten.Wert;
  double zweige = 0.0, holzDreiecke = 0.0, holzPunkte = 0.0, blaetter = 0.0;
  for (int k = 0; k < knoten && k < MaxStufen; ++k) {
    zweige += jeStufe[k];
    const int32_t d = knoten - k;
    // Every branch drawn: the walk's numbers per branch of this level.
    const Astumfang ast = AstumfangVon(satz, Detail::Voll(), d);
    holzDreiecke += jeStufe[k] * double(ast.Dreiecke);
    holzPunkte += jeStufe[k] * double(ast.Punkte);
    if (satz.Blaetter && d <= satz.BlattStufen.Wert) blaetter += jeStufe[k] * double(satz.AnzahlBlaetter.Wert);
  }
  const double blattPunkte = blaetter * std::max(blatt.Punkte, 0);
  const double blattDreiecke = blaetter * std::max(blatt.Dreiecke, 0);

  // The VRML2 text: per point a coordinate line and a texture line, per
  // triangle an index line, per leaf its texture index lines.
  const double ausdehnung = AusdehnungVorhersagen(satz, blatt);
  const double lage = Zahlbreite(ausdehnung);
  const double zeile = 2.0;  // CR LF
  double bytes = 4096.0 + 2.0 * 99.0;
  bytes += holzPunkte * (3.0 * lage + 3.0 + zeile + 2.0 * Zahlbreite(1.0) + 2.0 + zeile);
  bytes += holzDreiecke * (3.0 * Indexbreite(holzPunkte) + 6.0 + zeile);
  bytes += blattPunkte * (3.0 * lage + 3.0 + zeile);
  bytes += blattDreiecke * (3.0 * Indexbreite(blattPunkte) + 6.0 + zeile);
  if (blatt.Texturpunkte > 0) {
    bytes += double(blatt.Texturpunkte) * (2.0 * Zahlbreite(blatt.Texturbetrag) + 2.0 + zeile);
    bytes += blaetter * std::max(blatt.Texturdreiecke, 0) *
             (3.0 * (1.0 + Indexbreite(blatt.Texturpunkte)) + 5.0 + zeile);
  } else {
    bytes += blattPunkte * (2.0 * Zahlbreite(blatt.Betrag) + 2.0 + zeile);
  }

  Baumumfang umfang;
  umfang.Zweige = Begrenzt(zweige);
  umfang.Dreiecke = Begrenzt(holzDreiecke + blattDreiecke);
  umfang.Punkte = Begrenzt(holzPunkte + blattPunkte);
  umfang.Exportbytes = Begrenzt(bytes);
  umfang.Ausdehnung = ausdehnung;
  return umfang;
}

uint64_t DreieckeVorhersagen(const CParameterSatz& satz, int32_t blattDreiecke) {
  Blattumfang blatt;
  blatt.Dreiecke = blattDreiecke;
  return UmfangVorhersagen(satz, blatt).Dreiecke;
}

namespace {

bool Passt(const Baumumfang& u) {
  return u.Zweige <= MaxZweige && u.Dreiecke <= MaxDreiecke && u.Punkte <= MaxPunkte &&
         u.Exportbytes <= MaxExportbytes && u.Ausdehnung <= MaxAusdehnung;
}

// The first parameter that, lowered alone, makes the tree fit, with the
// largest value that does; leaves first when they make most of the tree.
std::string Vorschlag(const CParameterSatz& satz, const Blattumfang& blatt) {
  const Baumumfang ohneBlaetter = [&] {
    CParameterSatz probe = satz;
    probe.Blaetter = false;
    return UmfangVorhersagen(probe, blatt);
  }();
  const bool laub = Passt(ohneBlaetter);
  static const char* const LaubZuerst[] = {"AnzahlBlaetter", "BlattStufen", "AnzahlZweige", "AnzahlKnoten",
                                           "RekursionStop", "AnzahlSegmente", "AnzahlSeiten",
                                           "VerhSeitenast", "VerhNaechster", "Laenge"};
  static const char* const HolzZuerst[] = {"AnzahlZweige", "AnzahlKnoten", "RekursionStop",
                                           "AnzahlSegmente", "AnzahlSeiten", "AnzahlBlaetter",
                                           "BlattStufen", "VerhSeitenast", "VerhNaechster", "Laenge"};
  for (const char* name : laub ? LaubZuerst : HolzZuerst) {
    const int index = Parameterindex(name);
    CParameterSatz probe = satz;
    CParameter& p = probe.Parameter(index);
    const int32_t wert = p.Wert;
    p.Wert = p.Min;
    if (wert <= p.Min || !Passt(UmfangVorhersagen(probe, blatt))) continue;
    // Every count grows with each of these parameters: halve the interval.
    int32_t gut = p.Min, schlecht = wert;
    while (schlecht - gut > 1) {
      const int32_t mitte = gut + (schlecht - gut) / 2;
      p.Wert = mitte;
      (Passt(UmfangVorhersagen(probe, blatt)) ? gut : schlecht) = mitte;
    }
    return std::string("Lower ") + name + " to " + std::to_string(gut) + " or less.";
  }
  if (laub) return "Use a leaf with fewer points or triangles.";
  return "Lower AnzahlKnoten or AnzahlZweige.";
}

}  // namespace

Status GroessePruefen(const CParameterSatz& satz, const Blattumfang& blatt) {
  const Baumumfang u = UmfangVorhersagen(satz, blatt);
  if (Passt(u)) return {};
  // No count can be lowered to bring such a leaf back into range.
  if (!(u.Ausdehnung <= MaxAusdehnung))
    return FehlerMit(Fehlerart::Grenze,
                     "The leaf's coordinates are too large: the tree's points would not be finite "
                     "numbers. Use another leaf.");
  return FehlerMit(Fehlerart::Grenze,
                   "This tree would have " + Zahltext(u.Zweige) + " branches, up to " +
                       Zahltext(u.Dreiecke) + " triangles and " + Zahltext(u.Punkte) +
                       " points, and up to " + Zahltext(u.Exportbytes) +
                       " bytes as a VRML2 file; the limit is " + std::to_string(MaxZweige) +
                       " branches, " + std::to_string(MaxDreiecke) + " triangles, " +
                       std::to_string(MaxPunkte) + " points and " + std::to_string(MaxExportbytes) +
                       " bytes. " + Vorschlag(satz, blatt));
}

Status GroessePruefen(const CParameterSatz& satz, int32_t blattDreiecke) {
  Blattumfang blatt;
  blatt.Dreiecke = blattDreiecke;
  blatt.Punkte = blattDreiecke + 2;
  blatt.Betrag = 1.0;
  return GroessePruefen(satz, blatt);
}

Status Neuaufbau(Arbeitsbaum& baum, CParameterSatz werte, const CBlatt& blatt) {
  CParameterSatz& satz = baum.Satz;
  const CParameterSatz vorher = satz;
  for (int i = 0; i < AnzahlParameter; ++i) {
    CParameter& p = satz.Parameter(i);
    const int32_t wert = werte.Parameter(i).Wert;
    if (p.Min <= wert && wert <= p.Max) p.Wert = wert;
  }
  satz.Mittelast = werte.Mittelast;
  satz.Kappen = werte.Kappen;
  satz.Blaetter = werte.Blaetter;

  const Status passt = GroessePruefen(satz, UmfangVon(blatt));
  if (!passt && satz.Stamm != nullptr) {
    // Keep the tree on screen and the values it was grown from.
    satz = vorher;
    return FehlerMit(Fehlerart::Grenze, passt.Problem().Meldung + " The previous values were kept.");
  }
  Status ergebnis;
  if (!passt) {
    // No tree to keep: fall back to the trunk alone, which always fits.
    satz.AnzahlKnoten.Wert = 1;
    ergebnis = FehlerMit(Fehlerart::Grenze, passt.Problem().Meldung + " AnzahlKnoten was set to 1.");
  }
  const Wachstum wachstum = SkelettWachsen(satz, baum.Aeste, baum.Zufallstabelle, 2);
  baum.Zufallsindex = wachstum.Zufallsindex;
  baum.ZaehlerZweige = wachstum.Zweige;
  return ergebnis;
}

Status Neuaufbau(Baumfelder& felder, Arbeitsbaum& baum, const CBlatt& blatt) {
  // Writing a refused value back into its edit raises the edit's change
  // event, which leads back here; the outer rebuild finishes the job.
  if (felder.NeuaufbauLaeuft) return {};
  struct Lauf {
    bool& Laeuft;
    explicit Lauf(bool& laeuft) : Laeuft(laeuft) { Laeuft = true; }
    ~Lauf() { Laeuft = false; }
  } lauf(felder.NeuaufbauLaeuft);

  CParameterSatz werte = baum.Satz;
  for (int i = 0; i < AnzahlParameter; ++i) LeseEingabe(felder.Parameterfeld(i), werte.Parameter(i));
  werte.Mittelast = felder.Mittelast();
  werte.Kappen = felder.Kappen();
  werte.Blaetter = felder.Blaetter();

  const CAst* stammVorher = baum.Satz.Stamm;
  const Status ergebnis = Neuaufbau(baum, werte, blatt);
  if (!ergebnis) {
    // The edits show the values the tree stands on.
    for (int i = 0; i < AnzahlParameter; ++i) {
      Textfeld& feld = felder.Parameterfeld(i);
      const std::string text = std::to_string(baum.Satz.Parameter(i).Wert);
      if (feld.Text() != text) feld.TextSetzen(text);
    }
    if (felder.Mittelast() != baum.Satz.Mittelast) felder.MittelastSetzen(baum.Satz.Mittelast);
  }
  if (baum.Satz.Stamm != stammVorher) felder.NeuZeichnen();
  return ergebnis;
}
