#include "Vrml2Export.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Dateinamen.h"
#include "SicheresSchreiben.h"
#include "Texturen.h"
#include "Zahlformat.h"
#include "geometry/Emitter.h"
#include "geometry/Exportaufzeichnung.h"
#include "leaf/Blattmodell.h"

namespace {

const char* const PunktDateiName = "TEMP_POINT_DATEI.TMP";
const char* const DreieckDateiName = "TEMP_TRIANGLE_DATEI.TMP";

// Gathers the text in a fixed block and hands it to the output file in
// large writes; the geometry itself is never held.
class Text {
public:
  explicit Text(SichereDatei& datei) : m_datei(datei), m_puffer(Blockgroesse + Reserve) {}

  // Room for at least Reserve more bytes at Ende().
  char* Ende() { return m_puffer.data() + m_fuellung; }
  void Weiter(char* ende) {
    m_fuellung = std::size_t(ende - m_puffer.data());
    if (m_fuellung >= Blockgroesse) Leeren();
  }
  void Zeile(const char* text) {
    const std::size_t n = std::strlen(text);
    if (n + 2 > Reserve) Leeren();
    char* e = Ende();
    if (n + 2 > Reserve) {  // longer than a block: straight through
      m_datei.Schreiben(text, n);
      m_datei.Schreiben("\r\n", 2);
      return;
    }
    std::memcpy(e, text, n);
    e[n] = '\r';
    e[n + 1] = '\n';
    Weiter(e + n + 2);
  }
  void Zeile(const std::string& text) { Zeile(text.c_str()); }
  bool Leeren() {
    m_datei.Schreiben(m_puffer.data(), m_fuellung);
    m_fuellung = 0;
    return m_datei.Gut();
  }

  static constexpr std::size_t Reserve = 256;

private:
  static constexpr std::size_t Blockgroesse = 1 << 20;
  SichereDatei& m_datei;
  std::vector<char> m_puffer;
  std::size_t m_fuellung = 0;
};

char* Zeilenende(char* e) {
  e[0] = '\r';
  e[1] = '\n';
  return e + 2;
}

// The two scratch files of one pass; closed and deleted on every way out.
class Zwischendateien {
public:
  explicit Zwischendateien(const std::string& ordner)
      : m_punktPfad(PfadVerbinden(ordner, PunktDateiName)),
        m_dreieckPfad(PfadVerbinden(ordner, DreieckDateiName)) {
    Punkte = Oeffnen(m_punktPfad);
    if (Punkte) Dreiecke = Oeffnen(m_dreieckPfad);
  }
  ~Zwischendateien() {
    if (Punkte) std::fclose(Punkte);
    if (Dreiecke) std::fclose(Dreiecke);
    std::remove(m_punktPfad.c_str());
    std::remove(m_dreieckPfad.c_str());
  }
  Zwischendateien(const Zwischendateien&) = delete;
  Zwischendateien& operator=(const Zwischendateien&) = delete;

  bool Offen() const { return Punkte && Dreiecke; }
  const std::string& Fehler() const { return m_fehler; }

  std::FILE* Punkte = nullptr;
  std::FILE* Dreiecke = nullptr;

private:
  std::FILE* Oeffnen(const std::string& pfad) {
    std::FILE* datei = std::fopen(pfad.c_str(), "w+b");
    if (!datei) m_fehler = "cannot create the scratch file " + pfad + ": " + std::strerror(errno);
    return datei;
  }
  std::string m_punktPfad;
  std::string m_dreieckPfad;
  std::string m_fehler;
};

// Reads whole records in blocks; false when fewer than asked for are there.
template <typename Satz, typename Aktion>
bool SaetzeLesen(std::FILE* datei, int64_t anzahl, Aktion aktion) {
  constexpr std::size_t Block = 4096;
  std::vector<Satz> puffer(Block);
  if (std::fseek(datei, 0, SEEK_SET) != 0) return false;
  while (anzahl > 0) {
    const std::size_t n = anzahl < int64_t(Block) ? std::size_t(anzahl) : Block;
    if (std::fread(puffer.data(), sizeof(Satz), n, datei) != n) return false;
    for (std::size_t i = 0; i < n; ++i) aktion(puffer[i]);
    anzahl -= int64_t(n);
  }
  return true;
}

struct Punktsatz {
  float p[3];
  float u, v;
};
static_assert(sizeof(Punktsatz) == 20, "point record");
struct Dreiecksatz {
  int32_t i[3];
};
static_assert(sizeof(Dreiecksatz) == 12, "triangle record");

void Farbzeile(Text& text, const Farbe& f) {
  char* e = text.Ende();
  const char kopf[] = "material Material { diffuseColor ";
  std::memcpy(e, kopf, sizeof kopf - 1);
  e += sizeof kopf - 1;
  e = VierStellen(e, f.R);
  *e++ = ' ';
  e = VierStellen(e, f.G);
  *e++ = ' ';
  e = VierStellen(e, f.B);
  std::memcpy(e, " }", 2);
  text.Weiter(Zeilenende(e + 2));
}

void Texturblock(Text& text, const std::string& name) {
  text.Zeile("texture ImageTexture {");
  text.Zeile("url\"" + name + "\"");
  text.Zeile("repeatS TRUE");
  text.Zeile("repeatT TRUE");
  text.Zeile("}");
}

// The coordinate list of the leaf model's own texture coordinates, and each
// leaf's index triples, all leaves sharing the one list.
void TexturkoordinatenA(Text& text, const CBlatt& blatt, int32_t blaetter) {
  text.Zeile("texCoord TextureCoordinate {");
  text.Zeile("point [");
  for (int32_t i = 0; i < blatt.AnzahlTexturpunkte; ++i) {
    const CTexturpunkt& t = blatt.Texturpunkte[std::size_t(i)];
    char* e = SechsStellen(text.Ende(), t.s);
    *e++ = ' ';
    e = SechsStellen(e, t.t);
    *e++ = ',';
    text.Weiter(Zeilenende(e));
  }
  text.Zeile("]}");
  text.Zeile("texCoordIndex [");
  const std::size_t anzahl = std::min(std::size_t(blatt.AnzahlTexturdreiecke), blatt.Texturdreiecke.size());
  for (int32_t blattNr = 0; blattNr < blaetter; ++blattNr) {
    for (std::size_t i = 0; i < anzahl; ++i) {
      const CDreieck& d = blatt.Texturdreiecke[i];
      char* e = GanzzahlSchreiben(text.Ende(), int64_t(d.a));
      *e++ = ',';
      e = GanzzahlSchreiben(e, int64_t(d.b));
      *e++ = ',';
      e = GanzzahlSchreiben(e, int64_t(d.c));
      std::memcpy(e, ",-1", 3);
      text.Weiter(Zeilenende(e + 3));
    }
  }
  text.Zeile("]");
}

bool Durchgang(Text& text, int durchgang, bool letzter, const Fensterzustand& zustand,
               const std::string& scratchOrdner, std::string& fehler) {
  Zwischendateien dateien(scratchOrdner);
  if (!dateien.Offen()) {
    fehler = dateien.Fehler();
    return false;
  }
  Exportaufzeichnung aufzeichnung(dateien.Punkte, dateien.Dreiecke);
  if (durchgang == 0)
    HolzAusgeben(aufzeichnung);
  else
    LaubAusgeben(aufzeichnung, Blatt);
  if (aufzeichnung.Fehler() || std::fflush(dateien.Punkte) != 0 || std::fflush(dateien.Dreiecke) != 0) {
    fehler = "cannot write the scratch files in " + scratchOrdner;
    return false;
  }
  const int64_t punkte = aufzeichnung.Punktzahl;
  const int64_t dreiecke = aufzeichnung.DreieckZahl;
  if (punkte != aufzeichnung.PunktBasis) {
    fehler = "the export recorded " + std::to_string(punkte) + " points but numbered " +
             std::to_string(aufzeichnung.PunktBasis);
    return false;
  }

  // A leaf pass follows the wood inside the same children list.
  if (durchgang == 0) text.Zeile("DEF Tree Transform{  children[ ");
  text.Zeile("Shape {");
  text.Zeile("appearance Appearance {");
  Farbzeile(text, durchgang == 0 ? zustand.Stammfarbe : zustand.Blattfarbe);
  if (durchgang == 0 && Texturen.BorkeGeladen) Texturblock(text, Texturen.BorkeName);
  if (durchgang == 1 && Texturen.BlattGeladen) Texturblock(text, Texturen.BlattName);
  text.Zeile("}");
  text.Zeile(durchgang == 0 ? "geometry DEF Tree IndexedFaceSet {" : "geometry DEF Leafs IndexedFaceSet {");
  text.Zeile("creaseAngle 2");
  text.Zeile("coord Coordinate {");
  text.Zeile("point [");
  bool gelesen = SaetzeLesen<Punktsatz>(dateien.Punkte, punkte, [&text](const Punktsatz& s) {
    char* e = SechsStellen(text.Ende(), s.p[0]);
    *e++ = ' ';
    e = SechsStellen(e, s.p[1]);
    *e++ = ' ';
    e = SechsStellen(e, s.p[2]);
    *e++ = ',';
    text.Weiter(Zeilenende(e));
  });
  text.Zeile("]}");
  text.Zeile("coordIndex [");
  gelesen = gelesen && SaetzeLesen<Dreiecksatz>(dateien.Dreiecke, dreiecke, [&text](const Dreiecksatz& s) {
    // Printed unsigned, as "%lu" of the 32-bit index.
    char* e = GanzzahlSchreiben(text.Ende(), uint64_t(uint32_t(s.i[0])));
    *e++ = ',';
    e = GanzzahlSchreiben(e, uint64_t(uint32_t(s.i[1])));
    *e++ = ',';
    e = GanzzahlSchreiben(e, uint64_t(uint32_t(s.i[2])));
    std::memcpy(e, ",-1,", 4);
    text.Weiter(Zeilenende(e + 4));
  });
  text.Zeile("]");
  if (durchgang == 1 && Blatt.AnzahlTexturpunkte != 0) {
    TexturkoordinatenA(text, Blatt, ZaehlerBlaetter);
  } else {
    // The point file once more for u and v; a reader applies coordIndex to them.
    text.Zeile("texCoord TextureCoordinate {");
    text.Zeile("point [");
    gelesen = gelesen && SaetzeLesen<Punktsatz>(dateien.Punkte, punkte, [&text](const Punktsatz& s) {
      char* e = SechsStellen(text.Ende(), s.u);
      *e++ = ' ';
      e = SechsStellen(e, s.v);
      *e++ = ',';
      text.Weiter(Zeilenende(e));
    });
    text.Zeile("]}");
  }
  text.Zeile("  } }");
  if (letzter) text.Zeile("]}");
  if (!gelesen) {
    fehler = "cannot read back the scratch files in " + scratchOrdner;
    return false;
  }
  return true;
}

}  // namespace

bool VRML2Speichern(const std::string& pfad, const Fensterzustand& zustand,
                    const std::string& scratchOrdner, std::string& fehler) {
  fehler.clear();
  SichereDatei datei(pfad);
  Text text(datei);
  text.Zeile("#VRML V2.0 utf8");
  text.Zeile("#created with Ramivo by Velmotrix");
  const int durchgaenge = ParameterSatz.Blaetter ? 2 : 1;
  for (int d = 0; d < durchgaenge && datei.Gut(); ++d)
    if (!Durchgang(text, d, d == durchgaenge - 1, zustand, scratchOrdner, fehler)) return false;
  text.Leeren();
  if (!datei.Abschliessen()) {
    fehler = datei.Fehler();
    return false;
  }
  return true;
}
