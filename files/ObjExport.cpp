#include "ObjExport.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Dateinamen.h"
#include "Exportbilder.h"
#include "Exportnetz.h"
#include "SicheresSchreiben.h"
#include "Zahlformat.h"

namespace {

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

// A part's corners and faces as lines. Points, texture coordinates and
// normals are counted on across the parts; a face comes after its corners.
struct Zaehlstand {
  uint64_t V = 0, Vn = 0;  // v and vt go together
};

class Teilzeilen : public Netzsenke {
public:
  Teilzeilen(Zeilen& z, Zaehlstand& stand, bool rueckseiten)
      : m_z(z), m_stand(stand), m_basisV(stand.V), m_basisVn(stand.Vn), m_rueckseiten(rueckseiten) {}
  void Ecke(const Netzecke& e) override {
    std::string& s = m_z.Text();
    s += "v ";
    Zahl(s, e.Pos[0]);
    s += ' ';
    Zahl(s, e.Pos[1]);
    s += ' ';
    Zahl(s, e.Pos[2]);
    s += "\nvt ";
    Zahl(s, e.UV[0]);
    s += ' ';
    Zahl(s, e.UV[1]);
    Normale(s, e.Normale, 1.0f);
    // The back's normal points the other way; its point and texture
    // coordinate are the front's.
    if (m_rueckseiten) Normale(s, e.Normale, -1.0f);
    s += '\n';
    ++m_stand.V;
    m_stand.Vn += m_rueckseiten ? 2 : 1;
    m_z.Fertig();
  }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    std::string& s = m_z.Text();
    Flaeche(s, {a, b, c}, false);
    if (m_rueckseiten) Flaeche(s, {a, c, b}, true);
    m_z.Fertig();
  }

private:
  static void Normale(std::string& s, const float* n, float vorzeichen) {
    s += "\nvn ";
    Zahl(s, vorzeichen * n[0]);
    s += ' ';
    Zahl(s, vorzeichen * n[1]);
    s += ' ';
    Zahl(s, vorzeichen * n[2]);
  }
  void Flaeche(std::string& s, std::initializer_list<uint32_t> ecken, bool rueckseite) {
    s += 'f';
    for (const uint32_t i : ecken) {
      const uint64_t v = m_basisV + i + 1;
      const uint64_t vn = m_rueckseiten ? m_basisVn + 2 * uint64_t(i) + (rueckseite ? 2 : 1) : m_basisVn + i + 1;
      s += ' ';
      Ganzzahl(s, v);
      s += '/';
      Ganzzahl(s, v);
      s += '/';
      Ganzzahl(s, vn);
    }
    s += '\n';
  }

  Zeilen& m_z;
  Zaehlstand& m_stand;
  uint64_t m_basisV, m_basisVn;
  bool m_rueckseiten;
};

// OBJ names end at white space.
std::string Objname(std::string name) {
  for (char& c : name)
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = '_';
  return name;
}

// `maske`: the opacity map, for the leaf.
void Materialzeilen(std::string& mtl, const std::string& name, const Farbe& farbe, const std::string& bild,
                    const std::string& maske) {
  mtl += "newmtl " + name + "\n";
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
    if (!maske.empty()) mtl += "map_d " + maske + "\n";
  }
  mtl += '\n';
}

}  // namespace

Ergebnis<Exportbericht> ObjSpeichern(const std::string& pfad, Exportquelle& quelle,
                                     const Exportaussehen& aussehen, const Exportoptionen& optionen) {
  Exportbericht bericht;
  const bool laub = quelle.MitLaub();
  const std::string ordner = Verzeichnis(pfad);
  const std::string basis = OhneEndung(Dateiname(pfad));

  std::string hinweis;
  const Bilddatei borke = BorkenbildKodieren(aussehen.Borke, hinweis);
  if (!hinweis.empty()) bericht.Hinweise.push_back(hinweis);
  hinweis.clear();
  Bilddatei blatt, maske;
  if (laub) blatt = BlattbildKodieren(aussehen.Blatt, hinweis, &maske);
  if (!hinweis.empty()) bericht.Hinweise.push_back(hinweis);
  const std::string borkeName = borke.Daten.empty() ? std::string() : basis + "_bark" + borke.Endung;
  const std::string blattName = blatt.Daten.empty() ? std::string() : basis + "_leaf" + blatt.Endung;
  const std::string maskenName = maske.Daten.empty() ? std::string() : basis + "_leaf_mask" + maske.Endung;

  const std::string name = Objname(Exportname(pfad, optionen));
  std::string mtl = "# Ramivo\n\n";
  Materialzeilen(mtl, name + "_Bark", aussehen.Holzfarbe, borkeName, {});
  if (laub) Materialzeilen(mtl, name + "_Leaf", aussehen.Blattfarbe, blattName, maskenName);

  SichereDatei obj(pfad);
  bool stimmig = true;
  {
    Zeilen z(obj);
    z.Text() = "# Ramivo\nmtllib " + basis + ".mtl\n";
    Zaehlstand stand;
    for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
      if (teil == Exportteil::Laub && !laub) break;
      const bool holz = teil == Exportteil::Holz;
      const std::string teilname = name + (holz ? "_Wood" : "_Leaves");
      // An object per part for readers that make objects, a group for those
      // that make groups.
      z.Text() += "o " + teilname + "\ng " + teilname + "\nusemtl " + name + (holz ? "_Bark" : "_Leaf") + "\n";
      Teilzeilen zeilen(z, stand, !holz && optionen.Rueckseiten);
      Aufbereitung aufbereitung(zeilen, !holz, nullptr);
      stimmig = quelle.Ausgeben(teil, Blattecken::Flach, aufbereitung) && stimmig;
      stimmig = aufbereitung.Abschliessen() && stimmig;
    }
  }
  if (!stimmig)
    return EmitterUnstimmig(pfad);

  SichereDatei mtlDatei(PfadVerbinden(ordner, basis + ".mtl"));
  mtlDatei.Schreiben(mtl);
  std::vector<std::unique_ptr<SichereDatei>> bilder;
  const std::pair<const std::string*, const Bilddatei*> paare[] = {
      {&borkeName, &borke}, {&blattName, &blatt}, {&maskenName, &maske}};
  for (const auto& [dateiname, bild] : paare) {
    if (dateiname->empty()) continue;
    bilder.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, *dateiname)));
    bilder.back()->Schreiben(bild->Daten);
  }
  // Of several failed files the last picture's, else the .obj's, else the
  // .mtl's is told.
  const SichereDatei* gescheitert = !obj.Gut() ? &obj : !mtlDatei.Gut() ? &mtlDatei : nullptr;
  for (const auto& b : bilder)
    if (!b->Gut()) gescheitert = b.get();
  if (gescheitert) return FehlerMit(Fehlerart::Datei, gescheitert->Fehler(), gescheitert->Ziel());
  for (const auto& b : bilder)
    if (!b->Abschliessen()) return FehlerMit(Fehlerart::Datei, b->Fehler(), b->Ziel());
  if (!mtlDatei.Abschliessen()) return FehlerMit(Fehlerart::Datei, mtlDatei.Fehler(), mtlDatei.Ziel());
  if (!obj.Abschliessen()) return FehlerMit(Fehlerart::Datei, obj.Fehler(), obj.Ziel());
  return bericht;
}
