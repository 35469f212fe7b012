#include "Bestandsplakate.h"

#include "bake/Plakatbacken.h"
#include "bake/Plakatnetz.h"
#include "files/Texturen.h"

namespace {

// The picture at `pfad` as the view's texels; empty when it cannot be read.
std::vector<uint8_t> TexelLesen(const std::string& pfad, Bildskalierer& skalierer) {
  if (pfad.empty()) return {};
  const Ergebnis<Bild> bild = BildLesen(pfad);
  if (!bild) return {};
  std::vector<uint8_t> texel(std::size_t(TexturGroesse) * TexturGroesse * 4);
  if (!TexelSkalieren(bild.Wert(), skalierer, texel.data())) return {};
  return texel;
}

}  // namespace

const Bestandsplakate::Texel& Bestandsplakate::TexelVon(const Bestandsbaum& baum) {
  const std::string schluessel = baum.Aussehen.Blatt.Pfad + '\n' + baum.Aussehen.Borke.Pfad;
  auto gefunden = m_texel.find(schluessel);
  if (gefunden != m_texel.end()) return gefunden->second;
  Texel texel;
  texel.Pixel[0] = TexelLesen(baum.Aussehen.Blatt.Pfad, m_skalierer);
  texel.Pixel[1] = TexelLesen(baum.Aussehen.Borke.Pfad, m_skalierer);
  return m_texel.emplace(schluessel, std::move(texel)).first->second;
}

Ergebnis<Plakatnetz> Bestandsplakate::Backen(const Bestandsvariante& variante, const Skelett& skelett,
                                             const Bestandsbaum& baum) {
  Ergebnis<Plakatbild> plakat = PlakatbildBacken(variante, skelett, baum);
  if (!plakat) return plakat.Problem();
  return PlakatnetzVon(plakat.Wert());
}

Ergebnis<Plakatbild> Bestandsplakate::PlakatbildBacken(const Bestandsvariante& variante, const Skelett& skelett,
                                                       const Bestandsbaum& baum) {
  const Texel& texel = TexelVon(baum);
  Baumtexturen texturen;
  texturen.BlattGeladen = !texel.Pixel[0].empty();
  texturen.BorkeGeladen = !texel.Pixel[1].empty();
  texturen.Zeigen = texturen.BlattGeladen || texturen.BorkeGeladen;
  texturen.BlattPixel = texturen.BlattGeladen ? texel.Pixel[0].data() : nullptr;
  texturen.BorkePixel = texturen.BorkeGeladen ? texel.Pixel[1].data() : nullptr;
  Fensterzustand farben;
  farben.Blattfarbe = baum.Aussehen.Blattfarbe;
  farben.Stammfarbe = baum.Aussehen.Holzfarbe;
  const Baum& wert = variante.Wert;
  return PlakatBacken({&skelett.Satz(), wert.Zufallstabelle.data(), &wert.Blatt}, texturen, farben,
                      KettenPlakatseiten, KettenPlakathoehe);
}
