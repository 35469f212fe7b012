#pragma once

// The wind in the view: a vertex shader (GLSL 1.20, OpenGL 2.1 in the
// compatibility profile) that moves every vertex of the cached mesh by the
// wind's shapes (geometry/Windbewegung.h) and otherwise does what the
// fixed-function pipeline does with the view's lights, materials and
// texture coordinates. Fragments stay fixed-function: texture, alpha test.
// The wind values go to GL as one more vertex array, four floats a vertex,
// the very values WindFuerTeil gives an export.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Netzpuffer.h"
#include "geometry/Netz.h"
#include "geometry/Windbewegung.h"

// The wind of one frame.
struct Windbild {
  bool An = false;
  Windeinstellung Einstellung;
  float Zeit = 0.0f;  // seconds
};

class Windschatten {
public:
  // Makes the program in the current context once; false when the context
  // has no GLSL 1.20 or the shader does not compile (the view then draws
  // without wind).
  bool Einrichten();
  bool Moeglich() const { return m_programm != 0; }
  // Works out the wind values of the mesh (filled with channels) against
  // the tree's measures `bezug` (WindbezugVon) and hands them to GL.
  void Hochladen(const Baumnetz& netz, const Windbezug& bezug, const CBlatt& blatt);
  // Values for the mesh of the last upload are in GL.
  bool Geladen() const { return m_geladen; }
  // Draws with the program: the weights of `bild` and the measures of the
  // last upload. Until Beenden.
  void Anfangen(const Windbild& bild);
  // The wind values of one part as the next draw call reads them.
  void TeilBinden(Netzpuffer::Teil teil) const;
  void TeilLoesen() const;
  void Beenden() const;
  // The measures of the last upload.
  const Windmass& Mass() const { return m_mass; }
  // The values GL holds for one part, read back (tests).
  std::vector<float> Gelesen(Netzpuffer::Teil teil) const;
  // The compiler's or linker's message when Einrichten failed.
  const std::string& Meldung() const { return m_meldung; }

  void Freigeben();
  void Vergessen();

private:
  unsigned m_programm = 0;
  unsigned m_puffer = 0;
  bool m_versucht = false;
  bool m_geladen = false;
  int m_attribut = -1;
  int m_richtung = -1, m_quer = -1, m_massOrt = -1, m_weiten = -1, m_gewichte = -1, m_beleuchtet = -1;
  std::size_t m_anfang[2] = {};  // byte offsets of the parts' values
  std::size_t m_punkte[2] = {};
  std::size_t m_kapazitaet = 0;
  Windmass m_mass;
  std::string m_meldung;
};
