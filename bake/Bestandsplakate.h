#pragma once

// The billboards of a stand's trees, baked by the view's renderer in the
// current GL context, as the chain export bakes one tree's: three sides, a
// picture 512 pixels high. Each tree's pictures are read once and scaled as
// the view scales them; a picture that cannot be read leaves that part in
// its colour, as the view shows it.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Bildskalierer.h"
#include "base/Ergebnis.h"
#include "bake/Plakatbacken.h"
#include "files/Bestandexport.h"

class Bestandsplakate {
public:
  // `skalierer` scales the pictures to the texture size (GLU's needs the
  // same current context).
  explicit Bestandsplakate(Bildskalierer& skalierer) : m_skalierer(skalierer) {}

  // The billboard of `variante` of `baum`, grown into `skelett`, as the
  // stand's file takes it.
  Ergebnis<Plakatnetz> Backen(const Bestandsvariante& variante, const Skelett& skelett, const Bestandsbaum& baum);
  // The same as quads with their picture, for drawing.
  Ergebnis<Plakatbild> PlakatbildBacken(const Bestandsvariante& variante, const Skelett& skelett,
                                        const Bestandsbaum& baum);

  // Backen as the stand's writer takes it; valid while this object lives.
  Plakatbaecker Baecker() {
    return [this](const Bestandsvariante& v, const Skelett& s, const Bestandsbaum& b) { return Backen(v, s, b); };
  }

private:
  struct Texel {
    std::array<std::vector<uint8_t>, 2> Pixel;  // leaf, bark; empty: not loaded
  };
  const Texel& TexelVon(const Bestandsbaum& baum);

  Bildskalierer& m_skalierer;
  std::map<std::string, Texel> m_texel;  // by the pictures' paths
};
