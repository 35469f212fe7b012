#include "Netzspeicher.h"

#include "Durchgangsplan.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

void* CachespeicherHolen(std::size_t bytes) {
  constexpr std::size_t Grossseite = std::size_t(2) << 20;
  void* speicher = nullptr;
  if (bytes >= 2 * Grossseite) {
    const std::size_t gerundet = (bytes + Grossseite - 1) / Grossseite * Grossseite;
    speicher = std::aligned_alloc(Grossseite, gerundet);
#ifdef MADV_HUGEPAGE
    // Only advice: where the system has no large pages it is ignored.
    if (speicher) ::madvise(speicher, gerundet, MADV_HUGEPAGE);
#endif
  } else {
    speicher = std::malloc(bytes ? bytes : 1);
  }
  if (!speicher) throw std::bad_alloc();
  return speicher;
}

void CachespeicherFreigeben(void* speicher) noexcept { std::free(speicher); }

namespace {

Eckpunkt Holzecke(const CPunkt& p) {
  return {p.U, p.V, {p.Normale.x, p.Normale.y, -p.Normale.z}, {p.Pos.x, p.Pos.y, -p.Pos.z}};
}

Eckpunkt Blattecke(const BlattDreieck& d, int k) {
  return {d.Textur[k].s,
          d.Textur[k].t,
          {d.Normale.x, d.Normale.y, d.Normale.z},
          {d.Ecke[k].x, d.Ecke[k].y, d.Ecke[k].z}};
}

}  // namespace

void Netzschreiber::HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) {
  if (anzahl <= 0) return;
  if (m_ende - m_pos < 3 * std::ptrdiff_t(anzahl)) {
    m_uebergelaufen = true;
    return;
  }
  for (int32_t i = 0; i < anzahl; ++i) {
    const CDreieck& d = dreiecke[i];
    *m_pos++ = Holzecke(punkte[d.a]);
    *m_pos++ = Holzecke(punkte[d.b]);
    *m_pos++ = Holzecke(punkte[d.c]);
  }
}

void Netzschreiber::BlattListe(const BlattDreieck* dreiecke, const CDreieck*, int32_t anzahl) {
  if (anzahl <= 0) return;
  if (m_ende - m_pos < 3 * std::ptrdiff_t(anzahl)) {
    m_uebergelaufen = true;
    return;
  }
  for (int32_t i = 0; i < anzahl; ++i)
    for (int k = 0; k < 3; ++k) *m_pos++ = Blattecke(dreiecke[i], k);
}

void Netzanhaenger::HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) {
  for (int32_t i = 0; i < anzahl; ++i)
    for (const int32_t k : {dreiecke[i].a, dreiecke[i].b, dreiecke[i].c})
      m_ziel.push_back(Holzecke(punkte[k]));
}

void Netzanhaenger::BlattListe(const BlattDreieck* dreiecke, const CDreieck*, int32_t anzahl) {
  for (int32_t i = 0; i < anzahl; ++i)
    for (int k = 0; k < 3; ++k) m_ziel.push_back(Blattecke(dreiecke[i], k));
}

namespace {

// Splits the jobs where the corners before reach half of all: the first
// index of the second part.
std::size_t Teilung(const std::vector<Auftrag>& auftraege, std::size_t ecken) {
  for (std::size_t i = 0; i < auftraege.size(); ++i)
    if (auftraege[i].Anfang >= ecken / 2) return i;
  return auftraege.size();
}

// Jobs [von, bis) of one part; their corners end where the next part's
// begin (or at `ende`).
struct Teil {
  std::size_t Von = 0;
  std::size_t Bis = 0;
  bool Richtig = true;  // wrote exactly its range
  Emissionszustand Zustand;
  Durchgangszahlen Zahlen;
};

void HolzTeil(Teil& teil, const Durchgangsplan& plan, Eckpunkt* basis, std::size_t endeEcke,
              const CParameterSatz& satz, const float* zufallstabelle, const Detail& detail) {
  if (teil.Von == teil.Bis) return;
  Netzschreiber schreiber(basis + plan.Holz[teil.Von].Anfang, basis + endeEcke);
  for (std::size_t i = teil.Von; i < teil.Bis; ++i) {
    const Auftrag& a = plan.Holz[i];
    if (schreiber.Position() != basis + a.Anfang ||
        !EinenAstAusgeben(schreiber, teil.Zustand, satz, zufallstabelle, detail, a.Zweig)) {
      teil.Richtig = false;
      return;
    }
  }
  teil.Zahlen.Dreiecke = teil.Zustand.ZaehlerDreiecke;
  teil.Richtig = !schreiber.Uebergelaufen() && schreiber.Position() == basis + endeEcke;
}

void LaubTeil(Teil& teil, const Durchgangsplan& plan, Eckpunkt* basis, std::size_t endeEcke,
              const CParameterSatz& satz, const CBlatt& blatt, const Detail& detail) {
  if (teil.Von == teil.Bis) return;
  Netzschreiber schreiber(basis + plan.Laub[teil.Von].Anfang, basis + endeEcke);
  for (std::size_t i = teil.Von; i < teil.Bis; ++i) {
    const Auftrag& a = plan.Laub[i];
    if (schreiber.Position() != basis + a.Anfang) {
      teil.Richtig = false;
      return;
    }
    teil.Zustand.ZaehlerBlaetter = a.ErstesBlatt;
    BlaetterEinesAstes(schreiber, teil.Zustand, satz, blatt, detail, a.Zweig);
  }
  teil.Zahlen.Dreiecke = teil.Zustand.ZaehlerDreiecke;
  teil.Richtig = !schreiber.Uebergelaufen() && schreiber.Position() == basis + endeEcke;
}

// Gives the first part the jobs before the split (all of them when not
// parallel) and the second part the rest; returns the corner where the
// second part's corners begin (`ecken` when it has none).
std::size_t Aufteilen(Teil (&teile)[2], const std::vector<Auftrag>& auftraege, std::size_t ecken,
                      bool parallel) {
  teile[0].Bis = teile[1].Von = parallel ? Teilung(auftraege, ecken) : auftraege.size();
  teile[1].Bis = auftraege.size();
  return teile[1].Von < auftraege.size() ? auftraege[teile[1].Von].Anfang : ecken;
}

// Runs `erster` here and `zweiter` in a second thread when both have work.
template <typename A, typename B>
void Nebeneinander(bool parallel, A erster, B zweiter) {
  if (!parallel) {
    erster();
    zweiter();
    return;
  }
  std::thread faden(zweiter);
  erster();
  faden.join();
}

Durchgangszahlen EinFaden(Netzspeicher& speicher, const CParameterSatz& satz,
                          const float* zufallstabelle, const CBlatt& blatt, const Detail& detail) {
  speicher.Leeren();
  Emissionszustand zustand;
  Netzanhaenger anhaenger(speicher.Ecken);
  speicher.Zahlen = HolzAusgeben(anhaenger, zustand, satz, zufallstabelle, detail);
  speicher.Holzecken = speicher.Ecken.size();
  if (satz.Blaetter) {
    const Durchgangszahlen laub = LaubAusgeben(anhaenger, zustand, satz, blatt, detail);
    speicher.Zahlen.Blaetter = laub.Blaetter;
    speicher.Zahlen.Dreiecke += laub.Dreiecke;
    speicher.MitLaub = true;
  }
  return speicher.Zahlen;
}

}  // namespace

Durchgangszahlen NetzFuellen(Netzspeicher& speicher, const CParameterSatz& satz,
                             const float* zufallstabelle, const CBlatt& blatt, int faeden,
                             const Detail& detail) {
  if (satz.Stamm == nullptr) return EinFaden(speicher, satz, zufallstabelle, blatt, detail);

  const Durchgangsplan plan = DurchgangPlanen(satz, blatt, detail);
  const std::size_t ecken = plan.Holzecken + plan.Laubecken;
  const bool parallel = faeden > 1 && ecken / 3 >= ParallelAbDreiecken;

  speicher.Leeren();
  speicher.Bemessen(ecken);
  speicher.Holzecken = plan.Holzecken;
  Eckpunkt* basis = speicher.Ecken.data();

  Teil holz[2];
  const std::size_t holzMitte = Aufteilen(holz, plan.Holz, plan.Holzecken, parallel);
  Nebeneinander(
      parallel, [&] { HolzTeil(holz[0], plan, basis, holzMitte, satz, zufallstabelle, detail); },
      [&] { HolzTeil(holz[1], plan, basis, plan.Holzecken, satz, zufallstabelle, detail); });

  bool richtig = holz[0].Richtig && holz[1].Richtig;
  Durchgangszahlen zahlen{0, holz[0].Zahlen.Dreiecke + holz[1].Zahlen.Dreiecke};

  if (richtig && satz.Blaetter) {
    Teil laub[2];
    Eckpunkt* laubBasis = basis + plan.Holzecken;
    const std::size_t laubMitte = Aufteilen(laub, plan.Laub, plan.Laubecken, parallel);
    Nebeneinander(
        parallel, [&] { LaubTeil(laub[0], plan, laubBasis, laubMitte, satz, blatt, detail); },
        [&] { LaubTeil(laub[1], plan, laubBasis, plan.Laubecken, satz, blatt, detail); });
    richtig = laub[0].Richtig && laub[1].Richtig;
    const Teil& letzterLaub = laub[1].Von < laub[1].Bis ? laub[1] : laub[0];
    zahlen.Blaetter = letzterLaub.Von < letzterLaub.Bis ? letzterLaub.Zustand.ZaehlerBlaetter : 0;
    zahlen.Dreiecke += laub[0].Zahlen.Dreiecke + laub[1].Zahlen.Dreiecke;
    speicher.MitLaub = true;
  }
  if (!richtig) return EinFaden(speicher, satz, zufallstabelle, blatt, detail);
  speicher.Zahlen = zahlen;
  speicher.Faeden = parallel ? 2 : 1;
  return zahlen;
}
