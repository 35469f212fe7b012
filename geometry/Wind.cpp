#include "Wind.h"

#include <algorithm>
#include <cmath>

#include "Durchgangsplan.h"

namespace {

float Begrenzt(float x) { return std::clamp(x, 0.0f, 1.0f); }

// A well-mixed value in [0, 1) from a branch id, the same on every platform.
float PhaseAus(uint32_t id) {
  uint32_t x = id * 0x9E3779B1u + 0x7F4A7C15u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  return float(x >> 8) / float(1u << 24);
}

// A leaf point's distance from the stem point over the leaf's largest.
float Blattabstand(float x, float y, const CBlatt& blatt, double weite) {
  return float(std::hypot(double(x) - blatt.Stielpunkt.x, double(y) - blatt.Stielpunkt.y) / weite);
}

// The parts of WindWerte, which the stream works out once per branch, ring
// or leaf point instead of per vertex.
float Schwung(float hoehe, float baumhoehe) {
  const float h = Begrenzt(hoehe / std::max(baumhoehe, 1e-3f));
  return h * h;
}
// The finest twigs (level Stufen - 1) bend most; the trunk not at all.
float Stufenanteil(int32_t stufe, int32_t stufen) {
  return stufen > 1 ? Begrenzt(float(stufe) / float(stufen - 1)) : 0.0f;
}
float Biegung(float stufenanteil, float astlage) {
  const float a = Begrenzt(astlage);
  return stufenanteil * a * a;
}

}  // namespace

Windwerte WindWerte(const Windlage& lage) {
  Windwerte w;
  w.Schwung = Schwung(lage.Hoehe, lage.Baumhoehe);
  w.Biegung = Biegung(Stufenanteil(lage.Stufe, lage.Stufen), lage.Astlage);
  w.Phase = PhaseAus(uint32_t(lage.Zweig));
  w.Flattern = lage.Blatt ? Begrenzt(lage.Blattabstand) : 0.0f;
  return w;
}

Windbezug WindbezugVon(const CParameterSatz& satz) {
  Windbezug bezug;
  bezug.Stufen = std::max(satz.AnzahlKnoten.Wert, 1);
  bezug.Blattlaenge = float(std::max(satz.Blattgroesse.Wert, 0));
  if (satz.Stamm == nullptr) return bezug;
  float hoechste = 0.0f;
  ZweigeAblaufen(satz, Detail::Voll(), [&](const Zweigbesuch& z) {
    const CAst& k = *z.Knoten;
    const float spitze = float(double(z.Fuss.y) + double(k.Lage.y.y) * k.Laenge);
    hoechste = std::max({hoechste, z.Fuss.y, spitze});
  });
  bezug.Baumhoehe = std::max(hoechste, 1.0f);
  return bezug;
}

Windwerte PlakatWindwerte(float hoehe, const Windbezug& bezug) {
  Windlage lage;
  lage.Hoehe = hoehe;
  lage.Baumhoehe = bezug.Baumhoehe;
  lage.Stufen = bezug.Stufen;
  return WindWerte(lage);  // level 0, branch 0: the trunk
}

double BlattWeite(const CBlatt& blatt) {
  double weiteste = 1e-6;
  for (const CVektor& p : blatt.Punkte)
    weiteste = std::max(weiteste, std::hypot(double(p.x) - blatt.Stielpunkt.x, double(p.y) - blatt.Stielpunkt.y));
  return weiteste;
}

Zahlenliste WindFuerTeil(const Netzteil& teil, bool laub, int32_t stufen, float baumhoehe,
                         const CBlatt& blatt) {
  const std::size_t n = teil.Punkte();
  Zahlenliste werte(4 * n);
  const Netzkanal* stufe = teil.Kanal(kanal::Stufe);
  const Netzkanal* zweig = teil.Kanal(kanal::Zweig);
  const Netzkanal* astlage = teil.Kanal(kanal::Astlage);
  const Netzkanal* blattlage = laub ? teil.Kanal(kanal::Blattlage) : nullptr;
  if (!stufe || !zweig || !astlage) {
    std::fill(werte.begin(), werte.end(), 0.0f);
    return werte;
  }
  const double weite = BlattWeite(blatt);
  for (std::size_t k = 0; k < n; ++k) {
    Windlage lage;
    lage.Hoehe = teil.Positionen[3 * k + 1];
    lage.Baumhoehe = baumhoehe;
    lage.Stufe = int32_t(stufe->Werte[k]);
    lage.Stufen = stufen;
    lage.Zweig = int32_t(zweig->Werte[k]);
    lage.Astlage = astlage->Werte[k];
    if (blattlage) {
      lage.Blatt = true;
      lage.Blattabstand = Blattabstand(blattlage->Werte[2 * k], blattlage->Werte[2 * k + 1], blatt, weite);
    }
    const Windwerte w = WindWerte(lage);
    werte[4 * k] = w.Flattern;
    werte[4 * k + 1] = w.Phase;
    werte[4 * k + 2] = w.Biegung;
    werte[4 * k + 3] = w.Schwung;
  }
  return werte;
}

Windfolge::Windfolge(const CParameterSatz& satz, const CBlatt& blatt, bool laub, const Detail& detail)
    : m_satz(satz), m_blatt(blatt), m_laub(laub), m_detail(detail), m_bezug(WindbezugVon(satz)),
      m_weite(BlattWeite(blatt)) {
  if (satz.Stamm == nullptr) return;
  // Only this part's jobs: the other's list would be made for nothing.
  const Durchgangsplan plan = DurchgangPlanen(satz, blatt, detail, laub ? Planteile::Laub : Planteile::Holz);
  const std::vector<Auftrag>& auftraege = laub ? plan.Laub : plan.Holz;
  m_auftraege.reserve(auftraege.size());
  for (const Auftrag& a : auftraege) m_auftraege.push_back({a.Zweig, a.ErstesBlatt, uint64_t(a.Punktanfang)});
  m_gesamt = laub ? plan.Laubecken : plan.Holzpunkte;
  // As the leaf emitter reads a leaf: never past its arrays.
  m_dreiecke = std::max(0, std::min(blatt.AnzahlDreiecke.Wert, int32_t(blatt.Dreiecke.size())));
  m_blattpunkte = std::min({blatt.AnzahlPunkte, int32_t(blatt.Punkte.size()), int32_t(PunktpufferGroesse)});
  // Each leaf point's flutter, and that of a corner naming no point.
  m_flattern.resize(std::size_t(std::max(m_blattpunkte, 0)) + 1);
  for (int32_t j = 0; j < m_blattpunkte; ++j)
    m_flattern[std::size_t(j)] =
        Begrenzt(Blattabstand(blatt.Punkte[std::size_t(j)].x, blatt.Punkte[std::size_t(j)].y, blatt, m_weite));
  m_flattern.back() = Begrenzt(Blattabstand(0.0f, 0.0f, blatt, m_weite));
}

void Windfolge::AuftragBeginnen() {
  const Abschnitt& a = m_auftraege[m_auftrag];
  m_ende = m_auftrag + 1 < m_auftraege.size() ? m_auftraege[m_auftrag + 1].Punktanfang : m_gesamt;
  m_werte.Phase = PhaseAus(uint32_t(a.Zweig.Nummer));
  m_stufenanteil = Stufenanteil(m_satz.AnzahlKnoten.Wert - a.Zweig.D, m_bezug.Stufen);
  if (!m_laub) {
    const Astumfang u = AstumfangVon(m_satz, m_detail, a.Zweig.D);
    m_seiten = std::max(u.Seiten, 1);
    m_segmente = std::max(u.Segmente, 1);
    m_ring = 0;
    m_ringpunkt = 0;
    m_werte.Biegung = Biegung(m_stufenanteil, 0.0f);
    return;
  }
  m_blattZahl = std::max(m_satz.AnzahlBlaetter.Wert, 1);
  m_blattIndex = -1;
  m_ecke = 0;
  NaechstesBlatt();
}

void Windfolge::NaechstesBlatt() {
  const Abschnitt& a = m_auftraege[m_auftrag];
  do {
    ++m_blattIndex;
  } while (m_blattIndex < m_blattZahl && !m_detail.BlattBehalten(int64_t(a.ErstesBlatt) + m_blattIndex));
  // Leaf i of n sits i/n of the branch below its tip.
  m_werte.Biegung = Biegung(m_stufenanteil, float(1.0 - double(m_blattIndex) / m_blattZahl));
}

Windwerte Windfolge::Naechster(float hoehe) {
  // Jobs that send nothing are passed over.
  while (m_punkt >= m_ende && m_naechster < m_auftraege.size()) {
    m_auftrag = m_naechster++;
    AuftragBeginnen();
  }
  m_werte.Schwung = Schwung(hoehe, m_bezug.Baumhoehe);
  ++m_punkt;
  if (m_punkt > m_ende) return m_werte;  // more than the plan foresaw: Stimmig() says so
  if (!m_laub) {
    // Every ring's points; rings above the tube's last are its cap, at the tip.
    const Windwerte w = m_werte;
    if (++m_ringpunkt == m_seiten) {
      m_ringpunkt = 0;
      if (m_ring < m_segmente) {
        ++m_ring;
        m_werte.Biegung = Biegung(m_stufenanteil, float(double(m_ring) / m_segmente));
      }
    }
    return w;
  }
  const CDreieck& d = m_blatt.Dreiecke[std::size_t(m_ecke / 3)];
  const int32_t index = m_ecke % 3 == 0 ? d.a : m_ecke % 3 == 1 ? d.b : d.c;
  const bool bekannt = index >= 0 && index < m_blattpunkte;
  m_werte.Flattern = m_flattern[bekannt ? std::size_t(index) : m_flattern.size() - 1];
  const Windwerte w = m_werte;
  if (++m_ecke >= 3 * m_dreiecke) {
    m_ecke = 0;
    NaechstesBlatt();
  }
  return w;
}
