#pragma once

// Controls for the leaf tests that behave like the window's: setting the
// count edit's text raises its change event at once.

#include <functional>
#include <ostream>
#include <string>

#include "leaf/Blattmodell.h"

class MeldendesTextfeld : public Textfeld {
public:
  std::string Text() const override { return m_text; }
  void TextSetzen(const std::string& text) override {
    m_text = text;
    if (Geaendert) Geaendert();
  }
  // Typing: the same change event.
  void Tippen(const std::string& text) { TextSetzen(text); }

  std::function<void()> Geaendert;

private:
  std::string m_text = "5";
};

class FensterBedienung : public EinfacheBlattbedienung {
public:
  // Wires the count edit to the leaf the way EditChangeBLATT does, counting
  // every generation that the change event starts.
  explicit FensterBedienung(CBlatt& blatt) {
    Zahlfeld.Geaendert = [this, &blatt] {
      if (Aktualisierung) return;
      ++Erzeugungen;
      Blatt_erzeugen(blatt, *this);
    };
  }
  Textfeld& Dreieckzahlfeld() override { return Zahlfeld; }

  MeldendesTextfeld Zahlfeld;
  int Erzeugungen = 0;
};

// Twice the signed area of a triangle of the leaf in the x-y plane.
inline double FlaecheXY(const CBlatt& blatt, const CDreieck& d) {
  const CVektor& A = blatt.Punkte.at(d.a);
  const CVektor& B = blatt.Punkte.at(d.b);
  const CVektor& C = blatt.Punkte.at(d.c);
  return (double(B.x) - A.x) * (double(C.y) - A.y) - (double(B.y) - A.y) * (double(C.x) - A.x);
}

inline bool operator==(const CDreieck& l, const CDreieck& r) { return l.a == r.a && l.b == r.b && l.c == r.c; }

inline std::ostream& operator<<(std::ostream& os, const CDreieck& d) {
  return os << "(" << d.a << ", " << d.b << ", " << d.c << ")";
}
