#include "Netz.h"

#include <algorithm>
#include <thread>

#include "Durchgangsplan.h"

const Netzkanal* Netzteil::Kanal(const std::string& name) const {
  for (const Netzkanal& k : Kanaele)
    if (k.Name == name) return &k;
  return nullptr;
}

std::size_t Netzteil::Bytes() const {
  std::size_t bytes = (Positionen.size() + Normalen.size() + Texturkoordinaten.size()) * sizeof(float) +
                      Indizes.size() * sizeof(uint32_t);
  for (const Netzkanal& k : Kanaele) bytes += k.Werte.size() * sizeof(float);
  return bytes;
}

void Netzteil::Leeren() {
  Positionen.clear();
  Normalen.clear();
  Texturkoordinaten.clear();
  Indizes.clear();
  Kanaele.clear();
}

namespace {

// Sizes a list, giving memory back when a much smaller tree follows a large one.
template <typename Liste>
void Bemessen(Liste& liste, std::size_t n) {
  if (n < liste.capacity() / 4) Liste().swap(liste);
  liste.resize(n);
}

void TeilBemessen(Netzteil& teil, std::size_t punkte, std::size_t indizes, bool kanaele, bool laub) {
  Bemessen(teil.Positionen, 3 * punkte);
  Bemessen(teil.Normalen, 3 * punkte);
  Bemessen(teil.Texturkoordinaten, 2 * punkte);
  Bemessen(teil.Indizes, indizes);
  if (!kanaele) {
    teil.Kanaele.clear();
    return;
  }
  std::vector<std::pair<const char*, int>> namen = {
      {kanal::Stufe, 1}, {kanal::Zweig, 1}, {kanal::Fussabstand, 1}, {kanal::Astlage, 1}};
  if (laub) namen.insert(namen.end(), {{kanal::Blatt, 1}, {kanal::Blattlage, 2}});
  teil.Kanaele.resize(namen.size());
  for (std::size_t i = 0; i < namen.size(); ++i) {
    teil.Kanaele[i].Name = namen[i].first;
    teil.Kanaele[i].Komponenten = namen[i].second;
    Bemessen(teil.Kanaele[i].Werte, std::size_t(namen[i].second) * punkte);
  }
}

// Writes one part's vertices and indices from given positions on, never
// past given ends (or, appending, growing the lists as it goes). The wood's
// ring points arrive through the recording calls, numbered as the export
// recorder numbers them; the leaves' corners through their triangle lists.
class Netzausgabe : public Geometrieausgabe {
public:
  Netzausgabe(Netzteil& teil, bool holz, const CParameterSatz& satz, const Detail& detail,
              const Emissionszustand& zustand, std::size_t punkt, std::size_t punktEnde,
              std::size_t index, std::size_t indexEnde, bool anhaengen)
      : m_teil(teil), m_holz(holz), m_satz(satz), m_detail(detail), m_zustand(zustand),
        m_kanaele(!teil.Kanaele.empty()), m_anhaengen(anhaengen), m_punkt(punkt),
        m_punktEnde(punktEnde), m_index(index), m_indexEnde(indexEnde), m_basis(punkt) {}

  void ZweigSetzen(const Zweigbesuch& zweig, int32_t erstesBlatt) {
    m_zweig = zweig;
    m_erstesBlatt = erstesBlatt;
    m_astpunkte = 0;
    if (m_holz) {
      const Astumfang u = AstumfangVon(m_satz, m_detail, zweig.D);
      m_seiten = u.Seiten;
      m_segmente = std::max(u.Segmente, 1);
    }
  }

  bool Aufzeichnend() const override { return m_holz || m_kanaele; }
  void PunktSchreiben(const CVektor& pos, float u, float v) override {
    // A ring pair writes at most two rings; a leaf up to MaxBlattPunkte.
    if (m_offenZahl == m_offen.size()) m_offen.resize(std::max<std::size_t>(2 * m_offen.size(), 64));
    m_offen[m_offenZahl++] = {pos, u, v};
  }
  void Vorruecken(int32_t anzahl) override {
    if (m_holz) m_basis += std::size_t(anzahl);
  }

  void HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) override {
    const std::size_t neu = m_offenZahl;
    if (m_punkt != m_basis || !Platz(neu, 3 * std::size_t(anzahl))) {
      m_fehler = true;
      m_offenZahl = 0;
      return;
    }
    float* pos = m_teil.Positionen.data() + 3 * m_punkt;
    float* nor = m_teil.Normalen.data() + 3 * m_punkt;
    float* tex = m_teil.Texturkoordinaten.data() + 2 * m_punkt;
    for (std::size_t i = 0; i < neu; ++i) {
      const Offen& o = m_offen[i];
      pos[3 * i] = o.Pos.x;
      pos[3 * i + 1] = o.Pos.y;
      pos[3 * i + 2] = -o.Pos.z;
      const CVektor& n = punkte[i].Normale;
      nor[3 * i] = n.x;
      nor[3 * i + 1] = n.y;
      nor[3 * i + 2] = -n.z;
      tex[2 * i] = o.U;
      tex[2 * i + 1] = o.V;
    }
    if (m_kanaele) {
      for (std::size_t i = 0; i < neu; ++i) {
        // Rings above the tube's last are its cap, at the tip.
        const int32_t ring = std::min(int32_t((m_astpunkte + i) / std::size_t(m_seiten)), m_segmente);
        const double anteil = double(ring) / m_segmente;
        HolzKanaele(m_punkt + i, anteil);
      }
    }
    m_astpunkte += neu;
    uint32_t* idx = m_teil.Indizes.data() + m_index;
    const uint32_t basis = uint32_t(m_basis);
    for (int32_t i = 0; i < anzahl; ++i) {
      idx[3 * i] = basis + uint32_t(dreiecke[i].a);
      idx[3 * i + 1] = basis + uint32_t(dreiecke[i].b);
      idx[3 * i + 2] = basis + uint32_t(dreiecke[i].c);
    }
    m_punkt += neu;
    m_index += 3 * std::size_t(anzahl);
    m_offenZahl = 0;
  }

  void BlattListe(const BlattDreieck* dreiecke, const CDreieck* lokal, int32_t anzahl) override {
    const std::size_t ecken = 3 * std::size_t(anzahl);
    if (!Platz(ecken, ecken)) {
      m_fehler = true;
      m_offenZahl = 0;
      return;
    }
    float* pos = m_teil.Positionen.data() + 3 * m_punkt;
    float* nor = m_teil.Normalen.data() + 3 * m_punkt;
    float* tex = m_teil.Texturkoordinaten.data() + 2 * m_punkt;
    uint32_t* idx = m_teil.Indizes.data() + m_index;
    for (int32_t i = 0; i < anzahl; ++i) {
      const BlattDreieck& d = dreiecke[i];
      for (int e = 0; e < 3; ++e) {
        const std::size_t k = 3 * std::size_t(i) + std::size_t(e);
        pos[3 * k] = d.Ecke[e].x;
        pos[3 * k + 1] = d.Ecke[e].y;
        pos[3 * k + 2] = d.Ecke[e].z;
        nor[3 * k] = d.Normale.x;
        nor[3 * k + 1] = d.Normale.y;
        nor[3 * k + 2] = d.Normale.z;
        tex[2 * k] = d.Textur[e].s;
        tex[2 * k + 1] = d.Textur[e].t;
        idx[k] = uint32_t(m_punkt + k);
      }
    }
    if (m_kanaele) {
      // This leaf's place on its branch: leaf i of n sits i/n of the branch
      // below its tip.
      const int32_t nummer = m_zustand.ZaehlerBlaetter;
      const int32_t n = std::max(m_satz.AnzahlBlaetter.Wert, 1);
      const double anteil = 1.0 - double(nummer - m_erstesBlatt) / n;
      for (int32_t i = 0; i < anzahl; ++i) {
        const int32_t ecke[3] = {lokal[i].a, lokal[i].b, lokal[i].c};
        for (int e = 0; e < 3; ++e) {
          const std::size_t k = m_punkt + 3 * std::size_t(i) + std::size_t(e);
          HolzKanaele(k, anteil);
          m_teil.Kanaele[4].Werte[k] = float(nummer);
          const bool bekannt = ecke[e] >= 0 && std::size_t(ecke[e]) < m_offenZahl;
          m_teil.Kanaele[5].Werte[2 * k] = bekannt ? m_offen[std::size_t(ecke[e])].U : 0.0f;
          m_teil.Kanaele[5].Werte[2 * k + 1] = bekannt ? m_offen[std::size_t(ecke[e])].V : 0.0f;
        }
      }
    }
    m_punkt += ecken;
    m_index += ecken;
    m_offenZahl = 0;
  }

  std::size_t Punkt() const { return m_punkt; }
  std::size_t Index() const { return m_index; }
  bool Fehler() const { return m_fehler || m_offenZahl != 0 || (m_holz && m_basis != m_punkt); }

private:
  struct Offen {
    CVektor Pos;
    float U, V;
  };

  bool Platz(std::size_t punkte, std::size_t indizes) {
    if (m_anhaengen) {
      const std::size_t p = m_punkt + punkte;
      if (m_teil.Positionen.size() < 3 * p) {
        const std::size_t neu = std::max(3 * p, 2 * m_teil.Positionen.size());
        m_teil.Positionen.resize(neu);
        m_teil.Normalen.resize(neu);
        m_teil.Texturkoordinaten.resize(neu / 3 * 2);
        for (Netzkanal& k : m_teil.Kanaele) k.Werte.resize(neu / 3 * std::size_t(k.Komponenten));
      }
      if (m_teil.Indizes.size() < m_index + indizes)
        m_teil.Indizes.resize(std::max(m_index + indizes, 2 * m_teil.Indizes.size()));
      return true;
    }
    return m_punktEnde - m_punkt >= punkte && m_indexEnde - m_index >= indizes;
  }

  // Level, branch, distance from the foot and place on the branch of
  // vertex `k`, `anteil` of the way up the current branch.
  void HolzKanaele(std::size_t k, double anteil) {
    const CAst& knoten = *m_zweig.Knoten;
    m_teil.Kanaele[0].Werte[k] = float(m_satz.AnzahlKnoten.Wert - m_zweig.D);
    m_teil.Kanaele[1].Werte[k] = float(m_zweig.Nummer);
    m_teil.Kanaele[2].Werte[k] = float(double(m_zweig.Fussabstand) + double(knoten.Laenge) * anteil);
    m_teil.Kanaele[3].Werte[k] = float(anteil);
  }

  Netzteil& m_teil;
  bool m_holz;
  const CParameterSatz& m_satz;
  const Detail& m_detail;
  const Emissionszustand& m_zustand;
  bool m_kanaele;
  bool m_anhaengen;
  std::size_t m_punkt, m_punktEnde, m_index, m_indexEnde;
  std::size_t m_basis;  // the export numbering's first point of the current ring pair
  bool m_fehler = false;
  std::vector<Offen> m_offen;  // points written since the last list, m_offenZahl of them
  std::size_t m_offenZahl = 0;
  Zweigbesuch m_zweig;
  int32_t m_erstesBlatt = 0;
  std::size_t m_astpunkte = 0;
  int32_t m_seiten = 3, m_segmente = 1;
};

// Jobs [von, bis) of one part and where its output ends.
struct Teil {
  std::size_t Von = 0, Bis = 0;
  std::size_t PunktEnde = 0, IndexEnde = 0;
  bool Richtig = true;
  Emissionszustand Zustand;
};

void TeilAusgeben(Teil& teil, Netzteil& ziel, bool holz, const std::vector<Auftrag>& auftraege,
                  const CParameterSatz& satz, const float* zufallstabelle, const CBlatt& blatt,
                  const Detail& detail) {
  if (teil.Von == teil.Bis) return;
  const Auftrag& erster = auftraege[teil.Von];
  Netzausgabe ausgabe(ziel, holz, satz, detail, teil.Zustand, erster.Punktanfang, teil.PunktEnde,
                      erster.Anfang, teil.IndexEnde, false);
  for (std::size_t i = teil.Von; i < teil.Bis; ++i) {
    const Auftrag& a = auftraege[i];
    if (ausgabe.Punkt() != a.Punktanfang || ausgabe.Index() != a.Anfang || ausgabe.Fehler()) {
      teil.Richtig = false;
      return;
    }
    ausgabe.ZweigSetzen(a.Zweig, a.ErstesBlatt);
    if (holz) {
      if (!EinenAstAusgeben(ausgabe, teil.Zustand, satz, zufallstabelle, detail, a.Zweig)) {
        teil.Richtig = false;
        return;
      }
    } else {
      teil.Zustand.ZaehlerBlaetter = a.ErstesBlatt;
      BlaetterEinesAstes(ausgabe, teil.Zustand, satz, blatt, detail, a.Zweig);
    }
  }
  teil.Richtig = !ausgabe.Fehler() && ausgabe.Punkt() == teil.PunktEnde && ausgabe.Index() == teil.IndexEnde;
}

// Splits jobs where the indices before reach half of all.
void Aufteilen(Teil (&teile)[2], const std::vector<Auftrag>& auftraege, std::size_t punkte,
               std::size_t indizes, bool parallel) {
  std::size_t mitte = auftraege.size();
  if (parallel)
    for (std::size_t i = 0; i < auftraege.size(); ++i)
      if (auftraege[i].Anfang >= indizes / 2) {
        mitte = i;
        break;
      }
  teile[0].Von = 0;
  teile[0].Bis = teile[1].Von = mitte;
  teile[1].Bis = auftraege.size();
  teile[0].PunktEnde = mitte < auftraege.size() ? auftraege[mitte].Punktanfang : punkte;
  teile[0].IndexEnde = mitte < auftraege.size() ? auftraege[mitte].Anfang : indizes;
  teile[1].PunktEnde = punkte;
  teile[1].IndexEnde = indizes;
}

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

// The plain way: one thread, lists grown as the passes go.
Durchgangszahlen EinFaden(Baumnetz& netz, const CParameterSatz& satz, const float* zufallstabelle,
                          const CBlatt& blatt, const Detail& detail, bool kanaele) {
  TeilBemessen(netz.Holz, 0, 0, kanaele, false);
  TeilBemessen(netz.Laub, 0, 0, kanaele && satz.Blaetter, true);
  Emissionszustand zustand;
  netz.Zahlen = {};
  netz.MitLaub = false;
  netz.Faeden = 1;
  std::size_t punkte[2] = {0, 0}, indizes[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    const bool holz = t == 0;
    if (!holz && !satz.Blaetter) break;
    Netzteil& teil = holz ? netz.Holz : netz.Laub;
    Netzausgabe ausgabe(teil, holz, satz, detail, zustand, 0, 0, 0, 0, true);
    zustand.ZaehlerDreiecke = 0;
    zustand.ZaehlerBlaetter = 0;
    ZweigeAblaufen(satz, detail, [&](const Zweigbesuch& zweig) {
      if (holz && zweig.Holz) {
        ausgabe.ZweigSetzen(zweig, 0);
        EinenAstAusgeben(ausgabe, zustand, satz, zufallstabelle, detail, zweig);
      } else if (!holz && zweig.Laub) {
        ausgabe.ZweigSetzen(zweig, zustand.ZaehlerBlaetter);
        BlaetterEinesAstes(ausgabe, zustand, satz, blatt, detail, zweig);
      }
    });
    punkte[t] = ausgabe.Punkt();
    indizes[t] = ausgabe.Index();
    netz.Zahlen.Dreiecke += zustand.ZaehlerDreiecke;
    if (!holz) {
      netz.Zahlen.Blaetter = zustand.ZaehlerBlaetter;
      netz.MitLaub = true;
    }
  }
  for (int t = 0; t < 2; ++t) {
    Netzteil& teil = t == 0 ? netz.Holz : netz.Laub;
    teil.Positionen.resize(3 * punkte[t]);
    teil.Normalen.resize(3 * punkte[t]);
    teil.Texturkoordinaten.resize(2 * punkte[t]);
    teil.Indizes.resize(indizes[t]);
    for (Netzkanal& k : teil.Kanaele) k.Werte.resize(punkte[t] * std::size_t(k.Komponenten));
  }
  return netz.Zahlen;
}

}  // namespace

Durchgangszahlen NetzBauen(Baumnetz& netz, const CParameterSatz& satz, const float* zufallstabelle,
                           const CBlatt& blatt, int faeden, const Detail& detail, bool kanaele) {
  if (satz.Stamm == nullptr) return EinFaden(netz, satz, zufallstabelle, blatt, detail, kanaele);

  const Durchgangsplan plan = DurchgangPlanen(satz, blatt, detail);
  const std::size_t ecken = plan.Holzecken + plan.Laubecken;
  const bool parallel = faeden > 1 && ecken / 3 >= ParallelAbDreiecken;
  TeilBemessen(netz.Holz, plan.Holzpunkte, plan.Holzecken, kanaele, false);
  TeilBemessen(netz.Laub, plan.Laubecken, plan.Laubecken, kanaele && satz.Blaetter, true);
  netz.MitLaub = false;

  Teil holz[2];
  Aufteilen(holz, plan.Holz, plan.Holzpunkte, plan.Holzecken, parallel);
  auto holzTeil = [&](Teil& t) {
    TeilAusgeben(t, netz.Holz, true, plan.Holz, satz, zufallstabelle, blatt, detail);
  };
  Nebeneinander(parallel, [&] { holzTeil(holz[0]); }, [&] { holzTeil(holz[1]); });
  bool richtig = holz[0].Richtig && holz[1].Richtig;
  Durchgangszahlen zahlen{0, holz[0].Zustand.ZaehlerDreiecke + holz[1].Zustand.ZaehlerDreiecke};

  if (richtig && satz.Blaetter) {
    Teil laub[2];
    Aufteilen(laub, plan.Laub, plan.Laubecken, plan.Laubecken, parallel);
    auto laubTeil = [&](Teil& t) {
      TeilAusgeben(t, netz.Laub, false, plan.Laub, satz, zufallstabelle, blatt, detail);
    };
    Nebeneinander(parallel, [&] { laubTeil(laub[0]); }, [&] { laubTeil(laub[1]); });
    richtig = laub[0].Richtig && laub[1].Richtig;
    const Teil& letzter = laub[1].Von < laub[1].Bis ? laub[1] : laub[0];
    zahlen.Blaetter = letzter.Von < letzter.Bis ? letzter.Zustand.ZaehlerBlaetter : 0;
    zahlen.Dreiecke += laub[0].Zustand.ZaehlerDreiecke + laub[1].Zustand.ZaehlerDreiecke;
    netz.MitLaub = true;
  }
  if (!richtig) return EinFaden(netz, satz, zufallstabelle, blatt, detail, kanaele);
  netz.Zahlen = zahlen;
  netz.Faeden = parallel ? 2 : 1;
  return zahlen;
}

Durchgangszahlen NetzBauen(Baumnetz& netz, const Baum& baum, const Skelett& skelett, int faeden,
                           const Detail& detail, bool kanaele) {
  return NetzBauen(netz, skelett.Satz(), baum.Zufallstabelle.data(), baum.Blatt, faeden, detail, kanaele);
}
