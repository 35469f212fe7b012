#include "ObjExport.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Dateinamen.h"
#include "Exportbilder.h"
#include "SicheresSchreiben.h"
#include "Zahlformat.h"

namespace {

constexpr float Meter = 0.01f;

// Lines gathered in a block and handed to the file in large writes.
class Zeilen {
public:
  explicit Zeilen(SichereDatei& datei) : m_datei(datei) { m_puffer.reserve(Block + 512); }
  ~Zeilen() { Leeren(); }
  std::string& Text() { return m_puffer; }
  void Fertig() {
    if (m_puffer.size() >= Block) Leeren();
  }
  void Leeren() {
    m_datei.Schreiben(m_puffer);
    m_puffer.clear();
  }

private:
  static constexpr std::size_t Block = 1 << 20;
  SichereDatei& m_datei;
  std::string m_puffer;
};

void Zahl(std::string& s, float wert) {
  char puffer[ZahlPuffer];
  s.append(puffer, std::size_t(SechsStellen(puffer, wert) - puffer));
}

void Ganzzahl(std::string& s, uint64_t wert) {
  char puffer[32];
  s.append(puffer, std::size_t(GanzzahlSchreiben(puffer, wert) - puffer));
}

class Punktzeilen : public Exportsenke {
public:
  explicit Punktzeilen(Zeilen& z) : m_z(z) {}
  void Punkt(const Exportpunkt& p) override {
    std::string& s = m_z.Text();
    s += "v ";
    Zahl(s, p.Pos.x * Meter);
    s += ' ';
    Zahl(s, p.Pos.y * Meter);
    s += ' ';
    Zahl(s, p.Pos.z * Meter);
    s += "\nvt ";
    Zahl(s, p.U);
    s += ' ';
    Zahl(s, p.V);
    float n[3] = {p.Normale.x, p.Normale.y, p.Normale.z};
    const float laenge = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (laenge > 0.0f && std::isfinite(laenge)) {
      for (float& k : n) k /= laenge;
    } else {
      n[0] = 0.0f, n[1] = 1.0f, n[2] = 0.0f;
    }
    s += "\nvn ";
    Zahl(s, n[0]);
    s += ' ';
    Zahl(s, n[1]);
    s += ' ';
    Zahl(s, n[2]);
    s += '\n';
    ++Anzahl;
    m_z.Fertig();
  }
  void Dreieck(uint32_t, uint32_t, uint32_t) override {}
  uint64_t Anzahl = 0;

private:
  Zeilen& m_z;
};

// Point k of the part is v, vt and vn number basis + k + 1 of the file.
class Flaechenzeilen : public Exportsenke {
public:
  Flaechenzeilen(Zeilen& z, uint64_t basis) : m_z(z), m_basis(basis) {}
  void Punkt(const Exportpunkt&) override {}
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    std::string& s = m_z.Text();
    s += 'f';
    for (const uint32_t i : {a, b, c}) {
      const uint64_t n = m_basis + i + 1;
      s += ' ';
      Ganzzahl(s, n);
      s += '/';
      Ganzzahl(s, n);
      s += '/';
      Ganzzahl(s, n);
    }
    s += '\n';
    m_z.Fertig();
  }

private:
  Zeilen& m_z;
  uint64_t m_basis;
};

void Materialzeilen(std::string& mtl, const char* name, const Farbe& farbe, const std::string& bild,
                    bool blatt) {
  mtl += std::string("newmtl ") + name + "\n";
  mtl += "Ka 0.000000 0.000000 0.000000\nKs 0.000000 0.000000 0.000000\nillum 1\nd 1.000000\n";
  mtl += "Kd ";
  if (bild.empty()) {
    Zahl(mtl, farbe.R);
    mtl += ' ';
    Zahl(mtl, farbe.G);
    mtl += ' ';
    Zahl(mtl, farbe.B);
    mtl += '\n';
  } else {
    // The view draws a textured part in white light: the picture alone.
    mtl += "1.000000 1.000000 1.000000\nmap_Kd " + bild + "\n";
    if (blatt) mtl += "map_d " + bild + "\n";
  }
  mtl += '\n';
}

}  // namespace

Exportergebnis ObjSpeichern(const std::string& pfad, Exportquelle& quelle,
                            const Exportaussehen& aussehen) {
  Exportergebnis ergebnis;
  const bool laub = quelle.MitLaub();
  const std::string ordner = Verzeichnis(pfad);
  const std::string basis = OhneEndung(Dateiname(pfad));

  std::string hinweis;
  const Bilddatei borke = BorkenbildKodieren(aussehen.Borke, hinweis);
  if (!hinweis.empty()) ergebnis.Hinweise.push_back(hinweis);
  hinweis.clear();
  Bilddatei blatt;
  if (laub) blatt = BlattbildKodieren(aussehen.Blatt, hinweis);
  if (!hinweis.empty()) ergebnis.Hinweise.push_back(hinweis);
  const std::string borkeName = borke.Daten.empty() ? std::string() : basis + "_bark" + borke.Endung;
  const std::string blattName = blatt.Daten.empty() ? std::string() : basis + "_leaf" + blatt.Endung;

  std::string mtl = "# Ramivo\n\n";
  Materialzeilen(mtl, "Bark", aussehen.Holzfarbe, borkeName, false);
  if (laub) Materialzeilen(mtl, "Leaf", aussehen.Blattfarbe, blattName, true);

  SichereDatei obj(pfad);
  bool stimmig = true;
  {
    Zeilen z(obj);
    z.Text() = "# Ramivo\nmtllib " + basis + ".mtl\n";
    uint64_t basisIndex = 0;
    for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
      if (teil == Exportteil::Laub && !laub) break;
      const bool holz = teil == Exportteil::Holz;
      z.Text() += holz ? "g Wood\nusemtl Bark\n" : "g Leaves\nusemtl Leaf\n";
      // Every point before the faces: a face may name a point written
      // after it in the emitters' order.
      Punktzeilen punkte(z);
      stimmig = quelle.Ausgeben(teil, Blattecken::Flach, punkte) && stimmig;
      Flaechenzeilen flaechen(z, basisIndex);
      stimmig = quelle.Ausgeben(teil, Blattecken::Flach, flaechen) && stimmig;
      basisIndex += punkte.Anzahl;
    }
  }
  if (!stimmig) {
    ergebnis.Fehler = "the emitters numbered a different count of points than they wrote";
    return ergebnis;
  }

  SichereDatei mtlDatei(PfadVerbinden(ordner, basis + ".mtl"));
  mtlDatei.Schreiben(mtl);
  std::vector<std::unique_ptr<SichereDatei>> bilder;
  const std::pair<const std::string*, const Bilddatei*> paare[] = {{&borkeName, &borke},
                                                                   {&blattName, &blatt}};
  for (const auto& [name, bild] : paare) {
    if (name->empty()) continue;
    bilder.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, *name)));
    bilder.back()->Schreiben(bild->Daten);
  }
  bool gut = obj.Gut() && mtlDatei.Gut();
  for (const auto& b : bilder) gut = gut && b->Gut();
  if (!gut) {
    ergebnis.Fehler = !obj.Gut() ? obj.Fehler() : mtlDatei.Fehler();
    for (const auto& b : bilder)
      if (!b->Gut()) ergebnis.Fehler = b->Fehler();
    return ergebnis;
  }
  for (const auto& b : bilder)
    if (ergebnis.Erfolg() && !b->Abschliessen()) ergebnis.Fehler = b->Fehler();
  if (ergebnis.Erfolg() && !mtlDatei.Abschliessen()) ergebnis.Fehler = mtlDatei.Fehler();
  if (ergebnis.Erfolg() && !obj.Abschliessen()) ergebnis.Fehler = obj.Fehler();
  return ergebnis;
}
