#include "bake/Plakatbacken.h"
#include "bake/Plakatnetz.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/SicheresSchreiben.h"
#include "files/PngSchreiben.h"
#include "render/GlFunktionen.h"

Ergebnis<Plakatbild> PlakatBacken(const Backbaum& baum, const Baumtexturen& texturen,
                                  const Fensterzustand& farben, int seiten, int bildhoehe,
                                  const Fortschritt& fortschritt) {
  if (seiten < 2 || seiten > 3)
    return FehlerMit(Fehlerart::Eingabe, "a billboard has 2 or 3 sides, not " + std::to_string(seiten) + ".");
  const Baumausdehnung umfang = AusdehnungMessen(baum, Plakatdrehungen(seiten));
  if (umfang.Leer) return FehlerMit(Fehlerart::Eingabe, "the tree has no triangles to bake.");
  Plakatbild plakat;
  plakat.Geometrie = PlakatEntwerfen(umfang, bildhoehe);
  const Plakat& g = plakat.Geometrie;

  Backzeichner zeichner(baum, texturen, farben);
  const Status eingerichtet = zeichner.Einrichten(g.Bildbreite, g.Bildhoehe);
  if (!eingerichtet) return eingerichtet.Problem();
  zeichner.Leeren();
  // Deep enough for any point of the tree in front of or behind the axis.
  const double tiefe = std::max({std::abs(umfang.Min.x), std::abs(umfang.Max.x), std::abs(umfang.Min.z),
                                 std::abs(umfang.Max.z)}) * 1.5 + 10.0;
  int fertig = 0;
  for (const Plakatseite& s : g.Seiten) {
    const double a = s.Drehung * M_PI / 180.0;
    Orthoblick blick;
    blick.Mitte = {0.0, 0.0, 0.0};
    blick.Richtung = {-std::sin(a), 0.0, std::cos(a)};
    blick.Links = s.Links;
    blick.Rechts = s.Rechts;
    blick.Unten = g.Unten;
    blick.Oben = g.Oben;
    blick.Tiefe = tiefe;
    zeichner.Zeichnen(s.X, 0, s.Breite, g.Bildhoehe, blick, Backdurchgang::Farbe);
    if (fortschritt) fortschritt(++fertig, int(g.Seiten.size()));
  }
  plakat.Bild = zeichner.Lesen();
  return plakat;
}

Status PlakatSchreiben(const Plakatbild& plakat, const std::string& ordner, const std::string& name) {
  const Plakat& g = plakat.Geometrie;
  const std::string bildname = name + "_billboard.png";
  nlohmann::json j;
  j["generator"] = "Ramivo";
  j["kind"] = "billboard: crossed vertical quads through the tree's vertical axis";
  j["units"] = "metres, +Y up, the front view looks along -Z with +X to the right";
  j["picture"] = bildname;
  j["picture_pixels"] = {g.Bildbreite, g.Bildhoehe};
  j["material"] = "double-sided, alpha-masked (alpha 255 where the tree is, 0 elsewhere), colour unlit";
  j["texcoord_origin"] = "bottom left";
  nlohmann::json seiten = nlohmann::json::array();
  for (const Plakatseite& s : g.Seiten) {
    const double a = s.Drehung * M_PI / 180.0;
    seiten.push_back({{"turn_degrees", s.Drehung},
                      {"faces", {-std::sin(a), 0.0, std::cos(a)}},
                      {"right", {std::cos(a), 0.0, std::sin(a)}},
                      {"left_m", s.Links / 100.0},
                      {"right_m", s.Rechts / 100.0},
                      {"pixel_columns", {s.X, s.X + s.Breite}}});
  }
  j["sides"] = seiten;
  j["bottom_m"] = g.Unten / 100.0;
  j["top_m"] = g.Oben / 100.0;
  j["positions"] = g.Positionen;
  j["normals"] = g.Normalen;
  j["texcoords"] = g.Texturkoordinaten;
  j["indices"] = g.Indizes;
  const std::string png = PngKodieren(plakat.Bild.Pixel.data(), plakat.Bild.Breite, plakat.Bild.Hoehe, 4);
  if (png.empty()) return FehlerMit(Fehlerart::Datei, "the billboard picture cannot be encoded as PNG.");
  const std::string pfad = ordner + "/" + bildname;
  if (Status s = SicherSchreiben(pfad, png); !s) return s;
  return SicherSchreiben(ordner + "/" + name + "_billboard.json", j.dump(1) + "\n");
}

unsigned PlakattexturAnlegen(const Rgba& bild, bool mipmaps) {
  // GL's rows run from the bottom, as the texture coordinates do.
  std::vector<uint8_t> zeilen(bild.Pixel.size());
  const std::size_t zeile = std::size_t(bild.Breite) * 4;
  for (int y = 0; y < bild.Hoehe; ++y)
    std::copy_n(&bild.Pixel[std::size_t(bild.Hoehe - 1 - y) * zeile], zeile, &zeilen[std::size_t(y) * zeile]);
  GLuint textur = 0;
  glGenTextures(1, &textur);
  glBindTexture(GL_TEXTURE_2D, textur);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mipmaps ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (mipmaps)
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, bild.Breite, bild.Hoehe, GL_RGBA, GL_UNSIGNED_BYTE, zeilen.data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bild.Breite, bild.Hoehe, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeilen.data());
  return textur;
}

void PlakatquadsZeichnen(const Plakat& g) {
  glBegin(GL_TRIANGLES);
  for (const uint32_t i : g.Indizes) {
    glTexCoord2f(g.Texturkoordinaten[2 * i], g.Texturkoordinaten[2 * i + 1]);
    glNormal3f(g.Normalen[3 * i], g.Normalen[3 * i + 1], g.Normalen[3 * i + 2]);
    // Metres back to the view's centimetres.
    glVertex3f(g.Positionen[3 * i] * 100.0f, g.Positionen[3 * i + 1] * 100.0f, g.Positionen[3 * i + 2] * 100.0f);
  }
  glEnd();
}

void PlakatZeichnen(const Plakatbild& plakat) {
  GLuint textur = PlakattexturAnlegen(plakat.Bild, false);
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_LIGHTING_BIT);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.05f);
  const GLfloat weiss[] = {1.0f, 1.0f, 1.0f, 0.5f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, weiss);
  PlakatquadsZeichnen(plakat.Geometrie);
  glPopAttrib();
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &textur);
}

void AnsichtsmatrizenSetzen(int breite, int hoehe, const Fensterzustand& z, double laenge) {
  const float a = hoehe == 0 ? 1.0f : float(breite) / float(hoehe);
  glViewport(0, 0, breite, hoehe);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(50.0, double(a), 10.0, 10000.0);
  gluLookAt(0.0, laenge, double(z.Abstand), 0.0, laenge, double(z.Abstand) - 1.0, 0.0, 1.0, 0.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(z.Verschiebung_x, z.Verschiebung_y, 0.0f);
  glRotatef(z.Drehung_x, 1.0f, 0.0f, 0.0f);
  glRotatef(z.Drehung_y, 0.0f, 1.0f, 0.0f);
}

Plakatnetz PlakatnetzVon(const Plakatbild& plakat) {
  Plakatnetz netz;
  const Plakat& g = plakat.Geometrie;
  netz.Positionen = g.Positionen;
  netz.Normalen = g.Normalen;
  netz.Texturkoordinaten = g.Texturkoordinaten;
  netz.Indizes = g.Indizes;
  const Rgba& bild = plakat.Bild;
  netz.Png = PngKodieren(bild.Pixel.data(), bild.Breite, bild.Hoehe, 4);
  std::vector<uint8_t> grau(std::size_t(bild.Breite) * std::size_t(bild.Hoehe) * 2);
  for (std::size_t i = 0; i < grau.size() / 2; ++i) grau[2 * i] = grau[2 * i + 1] = bild.Pixel[4 * i + 3];
  netz.MaskePng = PngKodieren(grau.data(), bild.Breite, bild.Hoehe, 2);
  return netz;
}
