#include "Blattantwort.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const char Kennung[8] = {'R', 'M', 'V', 'B', 'L', 'T', '0', '1'};

void U32(std::string& aus, std::uint32_t wert) {
  for (int i = 0; i < 4; ++i) aus += char(wert >> (8 * i) & 0xFF);
}
void U64(std::string& aus, std::uint64_t wert) {
  for (int i = 0; i < 8; ++i) aus += char(wert >> (8 * i) & 0xFF);
}
void F32(std::string& aus, float wert) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &wert, 4);
  U32(aus, bits);
}
void Dreiecke(std::string& aus, const std::vector<Rohdreieck>& dreiecke) {
  for (const Rohdreieck& d : dreiecke)
    for (int64_t i : {d.a, d.b, d.c}) U32(aus, std::uint32_t(std::int32_t(i)));
}

// Reads forward and fails instead of reading past the end.
class Leser {
public:
  explicit Leser(const std::string& daten) : m_daten(daten) {}
  std::size_t Rest() const { return m_daten.size() - m_pos; }
  bool U8(std::uint8_t& wert) {
    if (Rest() < 1) return false;
    wert = std::uint8_t(m_daten[m_pos++]);
    return true;
  }
  bool U32(std::uint32_t& wert) {
    if (Rest() < 4) return false;
    wert = 0;
    for (int i = 0; i < 4; ++i) wert |= std::uint32_t(std::uint8_t(m_daten[m_pos + i])) << (8 * i);
    m_pos += 4;
    return true;
  }
  bool U64(std::uint64_t& wert) {
    std::uint32_t unten = 0, oben = 0;
    if (Rest() < 8 || !U32(unten) || !U32(oben)) return false;
    wert = std::uint64_t(oben) << 32 | unten;
    return true;
  }
  float F32() {
    std::uint32_t bits = 0;
    U32(bits);
    float wert = 0.0f;
    std::memcpy(&wert, &bits, 4);
    return wert;
  }
  int64_t I32() {
    std::uint32_t bits = 0;
    U32(bits);
    return int64_t(std::int32_t(bits));
  }
  bool Bytes(std::size_t anzahl, std::string& aus) {
    if (Rest() < anzahl) return false;
    aus.assign(m_daten, m_pos, anzahl);
    m_pos += anzahl;
    return true;
  }

private:
  const std::string& m_daten;
  std::size_t m_pos = 0;
};

Fehler Kaputt(const std::string& was) {
  return FehlerMit(Fehlerart::Abbruch, "the leaf reader's answer is damaged (" + was + ").");
}

void DreieckeLesen(Leser& leser, std::uint32_t anzahl, std::vector<Rohdreieck>& aus) {
  aus.resize(anzahl);
  for (Rohdreieck& d : aus) {
    d.a = leser.I32();
    d.b = leser.I32();
    d.c = leser.I32();
  }
}

}  // namespace

std::string BlattantwortSchreiben(const Rohblatt& netz) {
  const bool mitListen = netz.Punkte.size() <= std::size_t(MaxBlattPunkte) && netz.Punktzahl <= std::size_t(MaxBlattPunkte);
  std::string aus(Kennung, sizeof Kennung);
  aus += 'B';
  U64(aus, std::max<std::uint64_t>(netz.Punktzahl, netz.Punkte.size()));
  if (!mitListen) {
    for (int i = 0; i < 4; ++i) U32(aus, 0);
    return aus;
  }
  U32(aus, std::uint32_t(netz.Punkte.size()));
  U32(aus, std::uint32_t(netz.Dreiecke.size()));
  U32(aus, std::uint32_t(netz.Texturpunkte.size()));
  U32(aus, std::uint32_t(netz.Texturdreiecke.size()));
  for (const CVektor& p : netz.Punkte) {
    F32(aus, p.x);
    F32(aus, p.y);
    F32(aus, p.z);
  }
  Dreiecke(aus, netz.Dreiecke);
  for (const CTexturpunkt& t : netz.Texturpunkte) {
    F32(aus, t.s);
    F32(aus, t.t);
  }
  Dreiecke(aus, netz.Texturdreiecke);
  return aus;
}

std::string BlattantwortAblehnung(const std::string& meldung) {
  std::string text = meldung.substr(0, MaxAntwortText);
  if (text.empty()) text = "no reason given";
  for (char& z : text)
    if (std::uint8_t(z) < 0x20 || z == 0x7F) z = ' ';
  std::string aus(Kennung, sizeof Kennung);
  aus += 'F';
  U32(aus, std::uint32_t(text.size()));
  return aus + text;
}

Ergebnis<Rohblatt> BlattantwortLesen(const std::string& antwort) {
  if (antwort.empty()) return Kaputt("it is empty");
  if (antwort.size() > MaxAntwortBytes) return Kaputt("it is longer than any answer can be");
  if (antwort.size() < sizeof Kennung || antwort.compare(0, sizeof Kennung, Kennung, sizeof Kennung) != 0)
    return Kaputt("it does not begin with the answer's mark");
  Leser leser(antwort);
  std::string kennung;
  leser.Bytes(sizeof Kennung, kennung);
  std::uint8_t art = 0;
  if (!leser.U8(art)) return Kaputt("it ends after the mark");

  if (art == 'F') {
    std::uint32_t laenge = 0;
    if (!leser.U32(laenge)) return Kaputt("the refusal's length is cut short");
    if (laenge == 0 || laenge > MaxAntwortText) return Kaputt("the refusal's length is out of bounds");
    if (leser.Rest() != laenge) return Kaputt("the refusal's text is not as long as announced");
    std::string text;
    leser.Bytes(laenge, text);
    for (char z : text)
      if (std::uint8_t(z) < 0x20 || z == 0x7F) return Kaputt("the refusal holds a control character");
    return FehlerMit(Fehlerart::Beschaedigt, std::move(text));
  }
  if (art != 'B') return Kaputt("unknown kind of answer");

  std::uint64_t punktzahl = 0;
  std::uint32_t punkte = 0, dreiecke = 0, texturpunkte = 0, texturdreiecke = 0;
  if (!leser.U64(punktzahl) || !leser.U32(punkte) || !leser.U32(dreiecke) || !leser.U32(texturpunkte) ||
      !leser.U32(texturdreiecke))
    return Kaputt("the counts are cut short");
  if (punkte > std::uint32_t(MaxBlattPunkte)) return Kaputt("more points than a leaf holds");
  if (punktzahl < punkte) return Kaputt("fewer points in all than sent");
  if (punktzahl > std::uint64_t(1) << 40) return Kaputt("the number of all points is out of bounds");
  if (dreiecke > MaxAntwortDreiecke || texturdreiecke > MaxAntwortDreiecke)
    return Kaputt("more triangles than an answer may hold");
  if (texturpunkte > MaxAntwortTexturpunkte) return Kaputt("more texture points than an answer may hold");
  const std::uint64_t rest = std::uint64_t(punkte) * 12 + std::uint64_t(dreiecke) * 12 +
                             std::uint64_t(texturpunkte) * 8 + std::uint64_t(texturdreiecke) * 12;
  if (leser.Rest() != rest) return Kaputt("its length does not match its counts");

  Rohblatt netz;
  netz.Punktzahl = std::size_t(punktzahl);
  netz.Punkte.resize(punkte);
  for (CVektor& p : netz.Punkte) {
    p.x = leser.F32();
    p.y = leser.F32();
    p.z = leser.F32();
  }
  DreieckeLesen(leser, dreiecke, netz.Dreiecke);
  netz.Texturpunkte.resize(texturpunkte);
  for (CTexturpunkt& t : netz.Texturpunkte) {
    t.s = leser.F32();
    t.t = leser.F32();
  }
  DreieckeLesen(leser, texturdreiecke, netz.Texturdreiecke);
  return netz;
}
