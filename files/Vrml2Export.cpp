#include "Vrml2Export.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include "Dateinamen.h"
#include "Exportbilder.h"
#include "SicheresSchreiben.h"
#include "Zahlformat.h"

namespace {

// Gathers the text in a fixed block and hands it to the output file in
// large writes.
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

// Inside a VRML string only '"' and '\\' need a backslash; control
// characters cannot be written at all (the caller refuses them).
std::string VrmlZeichenkette(const std::string& text) {
  std::string aus = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') aus += '\\';
    aus += c;
  }
  return aus + "\"";
}

bool Steuerzeichen(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// Mended: a blank after "url" (readers want one) and the name as a quoted
// string, so that no name can end the string early.
void Texturblock(Text& text, const std::string& name) {
  text.Zeile("texture ImageTexture {");
  text.Zeile("url " + VrmlZeichenkette(name));
  text.Zeile("repeatS TRUE");
  text.Zeile("repeatT TRUE");
  text.Zeile("}");
}

void Punktzeile(Text& text, const Exportpunkt& p) {
  char* e = SechsStellen(text.Ende(), p.Pos.x);
  *e++ = ' ';
  e = SechsStellen(e, p.Pos.y);
  *e++ = ' ';
  e = SechsStellen(e, p.Pos.z);
  *e++ = ',';
  text.Weiter(Zeilenende(e));
}

void Dreieckzeile(Text& text, uint32_t a, uint32_t b, uint32_t c) {
  char* e = GanzzahlSchreiben(text.Ende(), uint64_t(a));
  *e++ = ',';
  e = GanzzahlSchreiben(e, uint64_t(b));
  *e++ = ',';
  e = GanzzahlSchreiben(e, uint64_t(c));
  std::memcpy(e, ",-1,", 4);
  text.Weiter(Zeilenende(e + 4));
}

void Uvzeile(Text& text, float u, float v) {
  char* e = SechsStellen(text.Ende(), u);
  *e++ = ' ';
  e = SechsStellen(e, v);
  *e++ = ',';
  text.Weiter(Zeilenende(e));
}

// One run of a part: the points are written as they come; the triangles,
// and the points' u and v where the texture list repeats them, are kept
// for the lists that follow the points in the file. Keeping them (12 bytes
// a triangle, 8 a point) costs less than running the emitters again.
class Teilliste : public Exportsenke {
public:
  Teilliste(Text& text, std::vector<uint32_t>& dreiecke, std::vector<float>* uv)
      : m_text(text), m_dreiecke(dreiecke), m_uv(uv) {}
  void Punkt(const Exportpunkt& p) override {
    Punktzeile(m_text, p);
    if (m_uv != nullptr) {
      m_uv->push_back(p.U);
      m_uv->push_back(p.V);
    }
  }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    m_dreiecke.push_back(a);
    m_dreiecke.push_back(b);
    m_dreiecke.push_back(c);
  }
  void Dreiecke(const uint32_t* ecken, std::size_t anzahl) override {
    m_dreiecke.insert(m_dreiecke.end(), ecken, ecken + 3 * anzahl);
  }

private:
  Text& m_text;
  std::vector<uint32_t>& m_dreiecke;
  std::vector<float>* m_uv;
};

// What a part's run keeps, reused by the next part.
struct Teilspeicher {
  std::vector<uint32_t> Dreiecke;
  std::vector<float> Uv;
};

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

// False when the emitters' numbering did not add up.
bool Durchgang(Text& text, Exportteil teil, bool letzter, Exportquelle& quelle,
               const Exportaussehen& aussehen, Teilspeicher& speicher) {
  const bool holz = teil == Exportteil::Holz;
  // A leaf pass follows the wood inside the same children list.
  if (holz) text.Zeile("DEF Tree Transform{  children[ ");
  text.Zeile("Shape {");
  text.Zeile("appearance Appearance {");
  Farbzeile(text, holz ? aussehen.Holzfarbe : aussehen.Blattfarbe);
  const Exportbild& bild = holz ? aussehen.Borke : aussehen.Blatt;
  if (!bild.Name.empty()) Texturblock(text, bild.Name);
  text.Zeile("}");
  text.Zeile(holz ? "geometry DEF Tree IndexedFaceSet {" : "geometry DEF Leafs IndexedFaceSet {");
  // Mended: leaves are two-sided in the view; VRML's default is one side.
  if (!holz) text.Zeile("solid FALSE");
  text.Zeile("creaseAngle 2");
  text.Zeile("coord Coordinate {");
  text.Zeile("point [");
  const CBlatt& blatt = quelle.Blatt();
  // Leaves with texture coordinates of their own list the leaf model's.
  const bool eigeneUv = !holz && blatt.AnzahlTexturpunkte != 0;
  speicher.Dreiecke.clear();
  speicher.Uv.clear();
  Teilliste liste(text, speicher.Dreiecke, eigeneUv ? nullptr : &speicher.Uv);
  int32_t blaetter = 0;
  const bool stimmig = quelle.Ausgeben(teil, Blattecken::Geteilt, liste, &blaetter);
  text.Zeile("]}");
  text.Zeile("coordIndex [");
  const std::vector<uint32_t>& d = speicher.Dreiecke;
  for (std::size_t i = 0; i + 2 < d.size(); i += 3) Dreieckzeile(text, d[i], d[i + 1], d[i + 2]);
  text.Zeile("]");
  if (eigeneUv) {
    TexturkoordinatenA(text, blatt, blaetter);
  } else {
    // The points once more for u and v; a reader applies coordIndex to them.
    text.Zeile("texCoord TextureCoordinate {");
    text.Zeile("point [");
    const std::vector<float>& uv = speicher.Uv;
    for (std::size_t i = 0; i + 1 < uv.size(); i += 2) Uvzeile(text, uv[i], uv[i + 1]);
    text.Zeile("]}");
  }
  text.Zeile("  } }");
  if (letzter) text.Zeile("]}");
  return stimmig;
}

}  // namespace

Ergebnis<Exportbericht> VRML2Speichern(const std::string& pfad, Exportquelle& quelle,
                                       const Exportaussehen& aussehen, const Exportoptionen& optionen) {
  for (const Exportbild* bild : {&aussehen.Borke, &aussehen.Blatt}) {
    if (Steuerzeichen(bild->Name))
      return FehlerMit(Fehlerart::Eingabe,
                       std::string("the name of the ") + (bild == &aussehen.Borke ? "bark" : "leaf") +
                           " texture holds a control character, which a VRML file cannot carry",
                       pfad);
  }
  const Fehler unstimmig = EmitterUnstimmig(pfad);
  SichereDatei datei(pfad);
  Text text(datei);
  text.Zeile("#VRML V2.0 utf8");
  text.Zeile("#created with Ramivo by Velmotrix");
  const bool laub = quelle.MitLaub();
  Teilspeicher speicher;
  Teilumfang holz, blaetter;
  // Flat leaf corners: the same triangles, at least as many points. Room
  // kept at once spares the lists their growing; the counts are only a
  // hint, so room that cannot be had is not kept.
  if (quelle.Umfang(Blattecken::Flach, holz, blaetter)) {
    try {
      speicher.Dreiecke.reserve(3 * std::max(holz.Dreiecke, blaetter.Dreiecke));
      speicher.Uv.reserve(2 * std::max(holz.Punkte, blaetter.Punkte));
    } catch (const std::exception&) {
      speicher = Teilspeicher{};
    }
  }
  try {
    if (!Durchgang(text, Exportteil::Holz, !laub, quelle, aussehen, speicher)) return unstimmig;
    if (laub && datei.Gut() && !Durchgang(text, Exportteil::Laub, true, quelle, aussehen, speicher))
      return unstimmig;
  } catch (const std::bad_alloc&) {
    return FehlerMit(Fehlerart::Grenze, "not enough memory for the VRML2 export of this tree", pfad);
  }
  text.Leeren();
  if (!datei.Abschliessen()) return FehlerMit(Fehlerart::Datei, datei.Fehler(), pfad);
  Exportbericht bericht;
  BilderDaneben({aussehen.Borke, aussehen.Blatt}, Verzeichnis(pfad), bericht.Hinweise);
  if (optionen.Ausschnitt && laub && !aussehen.Blatt.Name.empty()) {
    // Beside the file, not named by it: the file keeps its layout.
    std::string hinweis;
    const Bilddatei bild = BlattbildKodieren(aussehen.Blatt, hinweis);
    const std::string ziel = PfadVerbinden(Verzeichnis(pfad), OhneEndung(Dateiname(pfad)) + "_leaf.png");
    Status geschrieben;
    if (!hinweis.empty())
      bericht.Hinweise.push_back(hinweis);
    else if (Kleinbuchstaben(Dateiname(aussehen.Blatt.Name)) == Kleinbuchstaben(Dateiname(ziel)))
      bericht.Hinweise.push_back("The leaf picture is named " + Dateiname(ziel) +
                                 " itself; the cut-out picture was not written over it.");
    else if (geschrieben = SicherSchreiben(ziel, bild.Daten); !geschrieben)
      bericht.Hinweise.push_back(geschrieben.Problem().Meldung + "; the cut-out leaf picture was not written.");
  }
  return bericht;
}
