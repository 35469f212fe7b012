#include "Ast.h"

#include "Ringversatz.h"

#include <cmath>
#include <thread>
#include <vector>

float Wachstum::Zufallswert(const CParameterSatz& satz) {
  const float v = float(double(satz.Zufall.Wert) * Zufallstabelle[Zufallsindex] * 0.01);
  Zufallsindex = (Zufallsindex + 1) % Zufallsgroesse;
  return v;
}

namespace {

void AstFreigeben(CAst* knoten) {
  if (knoten == nullptr) return;
  for (CAst* kind : knoten->Kinder) AstFreigeben(kind);
  delete knoten;
}

// A new branch with its frame; no children yet.
CAst* KnotenAnlegen(const CParameterSatz& satz, const CMatrix& P, float kipp, float dreh,
                    float laenge, float radiusFaktor) {
  CAst* ast = new CAst;
  ast->Laenge = laenge;
  ast->RadiusFaktor = radiusFaktor;

  CMatrix& lage = ast->Lage;
  lage.Einheit();
  lage.Drehen(kipp, dreh);
  lage.Multiplizieren(P);

  // The bend turns about world axes; children start from the bent parent,
  // so it adds up level by level.
  lage.DreheX(GradZuBogen(-double(satz.Biegung_x.Wert)));
  lage.DreheZ(GradZuBogen(-double(satz.Biegung_z.Wert)));

  if (satz.Gravitation.Wert != 0) {
    const CVektor d = lage.y;
    const float g = float(1.0 - std::fabs(Skalarprodukt(d, 0.0f, 1.0f, 0.0f)));
    float h = 0.0f;
    if (std::fabs(d.x) >= 0.0001f || std::fabs(d.z) >= 0.0001f)
      h = float(std::atan2(double(d.x), double(d.z)));
    lage.Drehen(0.0f, h);
    lage.DreheX(float((-Pi / 2) * g * satz.Gravitation.Wert * 0.01));
    lage.Drehen(0.0f, -h);
  }
  return ast;
}

CAst* Wachsen(const CParameterSatz& satz, Wachstum& wachstum, CMatrix P, float kipp, float dreh,
              float laenge, float radiusFaktor, int32_t seitenSchritte, int32_t rest);

// Grows the children in slots [von, bis) of `ast`, in slot order.
void KinderWachsen(const CParameterSatz& satz, Wachstum& wachstum, CAst* ast,
                   int32_t seitenSchritte, int32_t rest, int32_t von, int32_t bis) {
  const int32_t zweige = satz.AnzahlZweige.Wert;
  const float drehwinkel = GradZuBogen(satz.Drehwinkel.Wert);
  const double kippwinkel = double(satz.Kippwinkel.Wert) * (1.0 / 180.0) * Pi;
  const double drehwinkelD = double(satz.Drehwinkel.Wert) * (1.0 / 180.0) * Pi;
  for (int32_t i = von; i < bis; ++i) {
    int32_t seite = 1;
    float kippK = 0.0f;
    float drehK = drehwinkel;
    if (IstMittelast(satz, i)) {
      seite = 0;
    } else {
      // The tilt's draw comes before the turn's.
      const float zufallKipp = wachstum.Zufallswert(satz);
      kippK = float(zufallKipp + kippwinkel);
      const float zufallDreh = wachstum.Zufallswert(satz);
      if (satz.Mittelast)
        drehK = float(zufallDreh + (2 * Pi / (zweige - 1)) * (i - 1) + drehwinkelD);
      else
        drehK = float(zufallDreh + (2 * Pi / zweige) * i + drehwinkelD);
    }
    const float faktor = seite == 1 ? float(satz.VerhSeitenast.Wert * 0.01) : 1.0f;
    ast->Kinder[i] = Wachsen(satz, wachstum, ast->Lage, kippK, drehK,
                             float(double(ast->Laenge) * faktor * satz.VerhNaechster.Wert * 0.01),
                             float(double(ast->RadiusFaktor) * faktor), seitenSchritte + seite,
                             rest - 1);
  }
}

// Branches Wachsen creates below a call with `rest` levels left after
// `seite` side steps (the call's own branch included), saturating.
class Zweigzahlen {
public:
  explicit Zweigzahlen(const CParameterSatz& satz) : m_satz(satz) {}
  uint64_t Anzahl(int32_t rest, int32_t seite) {
    if (!AstWaechst(m_satz, rest, seite)) return 0;
    uint64_t& eintrag = m_merk[std::size_t(rest)][std::size_t(seite)];
    if (eintrag != 0) return eintrag;
    uint64_t n = 1;
    for (int32_t i = 0; i < m_satz.AnzahlZweige.Wert; ++i) {
      n += Anzahl(rest - 1, KindSeitenschritte(m_satz, seite, i));
      if (n > Grenze) n = Grenze;
    }
    return eintrag = n;
  }
  // Table entries a branch draws for its children.
  int64_t Ziehungen(int32_t slot) const { return IstMittelast(m_satz, slot) ? 0 : 2; }

private:
  static constexpr uint64_t Grenze = uint64_t(1) << 40;
  const CParameterSatz& m_satz;
  uint64_t m_merk[18][18] = {};
};

// Below this many branches one thread grows the tree.
constexpr uint64_t ParallelAbZweigen = 4000;

// One branch with everything that grows from it, owned by the caller (its
// parent's slot, or the Astwerk of the trunk).
CAst* Wachsen(const CParameterSatz& satz, Wachstum& wachstum, CMatrix P, float kipp, float dreh,
              float laenge, float radiusFaktor, int32_t seitenSchritte, int32_t rest) {
  if (rest == 0 || !AstWaechst(satz, rest, seitenSchritte)) return nullptr;
  ++wachstum.Zweige;
  CAst* ast = KnotenAnlegen(satz, P, kipp, dreh, laenge, radiusFaktor);
  KinderWachsen(satz, wachstum, ast, seitenSchritte, rest, 0, satz.AnzahlZweige.Wert);
  return ast;
}

}  // namespace

Astwerk BaumWachsen(const CParameterSatz& satz, Wachstum& wachstum, int faeden) {
  wachstum.Zufallsindex = 0;
  CMatrix start;
  start.Einheit();
  const int32_t rest = satz.AnzahlKnoten.Wert;
  const float laenge = float(satz.Laenge.Wert);
  Zweigzahlen zahlen(satz);
  const uint64_t alle = zahlen.Anzahl(rest, 0);
  const int32_t zweige = satz.AnzahlZweige.Wert;
  if (faeden < 2 || alle < ParallelAbZweigen || zweige < 2)
    return Astwerk(Wachsen(satz, wachstum, start, 0.0f, 0.0f, laenge, 1.0f, 0, rest));

  // The trunk's children in two runs of about equal size. Every branch
  // draws the same number of table entries, so where the second run starts
  // reading follows from the branch counts of the first.
  const int64_t jeZweig = 2 * int64_t(Seitenkinder(satz));
  std::vector<uint64_t> groesse(static_cast<std::size_t>(zweige));
  for (int32_t i = 0; i < zweige; ++i)
    groesse[std::size_t(i)] = zahlen.Anzahl(rest - 1, KindSeitenschritte(satz, 0, i));
  int32_t k = 1;
  uint64_t vorne = groesse[0];
  while (k < zweige - 1 && vorne + groesse[std::size_t(k)] <= (alle - 1) / 2)
    vorne += groesse[std::size_t(k++)];
  int64_t ziehungen = 0;
  for (int32_t i = 0; i < k; ++i)
    ziehungen += zahlen.Ziehungen(i) + int64_t(groesse[std::size_t(i)]) * jeZweig;

  ++wachstum.Zweige;
  Astwerk stamm(KnotenAnlegen(satz, start, 0.0f, 0.0f, laenge, 1.0f));
  Wachstum zweite{wachstum.Zufallstabelle,
                  int32_t((wachstum.Zufallsindex + ziehungen) % Zufallsgroesse), 0};
  const int32_t zweiteStart = zweite.Zufallsindex;
  const int32_t ersteZweige = wachstum.Zweige;
  std::thread faden([&] { KinderWachsen(satz, zweite, stamm.get(), 0, rest, k, zweige); });
  KinderWachsen(satz, wachstum, stamm.get(), 0, rest, 0, k);
  faden.join();
  if (wachstum.Zufallsindex != zweiteStart || uint64_t(wachstum.Zweige - ersteZweige) != vorne ||
      uint64_t(zweite.Zweige) != alle - 1 - vorne) {
    // The counts disagree with the growth: grow it again in one run.
    stamm.reset();
    wachstum.Zweige = ersteZweige - 1;
    wachstum.Zufallsindex = 0;
    return Astwerk(Wachsen(satz, wachstum, start, 0.0f, 0.0f, laenge, 1.0f, 0, rest));
  }
  wachstum.Zufallsindex = zweite.Zufallsindex;
  wachstum.Zweige += zweite.Zweige;
  return stamm;
}

void RadienBerechnen(CParameterSatz& satz) {
  const int32_t n = satz.AnzahlKnoten.Wert;
  const double verhaeltnis = satz.VerhNaechster.Wert * 0.01;
  float s = 0.0f;
  float l = float(satz.Laenge.Wert);
  for (int32_t i = 0; i < n; ++i) {
    s = float(double(l) + s);
    l = float(l * verhaeltnis);
  }
  float c = 0.0f;
  l = float(satz.Laenge.Wert);
  const double radius = satz.Radius.Wert;
  for (int32_t k = 0; k <= n; ++k) {
    satz.Radien[k] = float(radius - radius * c / s);
    c = float(double(l) + c);
    l = float(l * verhaeltnis);
  }
}

Wachstum SkelettWachsen(CParameterSatz& satz, Astwerk& aeste, const float* zufallstabelle,
                        int faeden) {
  // The old branches go before the new ones grow, so that the two are never
  // held at once.
  satz.Stamm = nullptr;
  aeste.reset();
  RadienBerechnen(satz);
  Wachstum wachstum{zufallstabelle, 0, 0};
  aeste = BaumWachsen(satz, wachstum, faeden);
  satz.Stamm = aeste.get();
  BlattversatzBerechnen(satz, zufallstabelle, satz.Blattversatz);
  return wachstum;
}

void AstwerkFreigabe::operator()(CAst* stamm) const noexcept { AstFreigeben(stamm); }
