#include "bake/Impostor.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "bake/Oktaeder.h"
#include "base/SicheresSchreiben.h"
#include "files/PngSchreiben.h"

Ergebnis<Impostoratlas> ImpostorBacken(const Backbaum& baum, const Baumtexturen& texturen,
                                       const Fensterzustand& farben, const Impostorauftrag& auftrag,
                                       const Fortschritt& fortschritt) {
  const int n = auftrag.Raster, px = auftrag.Zellpixel;
  if (n < 2 || n > 64 || px < 8 || px > 4096)
    return FehlerMit(Fehlerart::Eingabe, "an impostor atlas takes 2 to 64 views across and 8 to 4096 pixels a view.");
  Impostoratlas atlas;
  atlas.Auftrag = auftrag;
  atlas.Umfang = AusdehnungMessen(baum);
  if (atlas.Umfang.Leer) return FehlerMit(Fehlerart::Eingabe, "the tree has no triangles to bake.");
  atlas.Mitte = atlas.Umfang.Mitte();
  // A tree without extent still gets a view of a centimetre.
  atlas.Radius = std::max(Umkugelradius(baum, atlas.Mitte), 0.5);
  atlas.Halbseite = atlas.Radius * px / (px - 2 * ImpostorRand);

  Backzeichner zeichner(baum, texturen, farben);
  const Status eingerichtet = zeichner.Einrichten(n * px, n * px);
  if (!eingerichtet) return eingerichtet.Problem();
  const int gesamt = 2 * n * n;
  int fertig = 0;
  for (const Backdurchgang durchgang : {Backdurchgang::Farbe, Backdurchgang::Normale}) {
    zeichner.Leeren();
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        Orthoblick blick;
        blick.Mitte = atlas.Mitte;
        blick.Richtung = Ansichtsrichtung(n, i, j);
        blick.Links = blick.Unten = -atlas.Halbseite;
        blick.Rechts = blick.Oben = atlas.Halbseite;
        blick.Tiefe = atlas.Radius * 1.01 + 1.0;
        zeichner.Zeichnen(i * px, j * px, px, px, blick, durchgang);
        if (fortschritt) fortschritt(++fertig, gesamt);
      }
    Rgba bild = zeichner.Lesen(4, n, n);
    (durchgang == Backdurchgang::Farbe ? atlas.Farbe : atlas.Normale) = std::move(bild);
  }
  return atlas;
}

std::string ImpostorJson(const Impostoratlas& atlas, const std::string& name) {
  constexpr double Meter = 0.01;
  const int n = atlas.Auftrag.Raster, px = atlas.Auftrag.Zellpixel;
  const Baumausdehnung& u = atlas.Umfang;
  nlohmann::json j;
  j["generator"] = "Ramivo";
  j["kind"] = "hemi-octahedral impostor atlas";
  j["units"] = "metres, +Y up, the front view looks along -Z with +X to the right";
  j["grid"] = {n, n};
  j["view_pixels"] = px;
  j["atlas_pixels"] = {n * px, n * px};
  j["pictures"] = {{"color", name + "_impostor_color.png"}, {"normal", name + "_impostor_normal.png"}};
  j["color"] = "unlit: the parts' pictures, or their colours where no picture is shown; "
               "alpha 255 where the tree is drawn, 0 elsewhere";
  j["normal"] = {{"space", "object (the file's axes)"},
                 {"encoding", "rgb / 255 = n * 0.5 + 0.5, the normal turned towards the camera"},
                 {"alpha", "as the color picture"}};
  j["mapping"] = {
      {"kind", "hemi-octahedral, upper hemisphere, y >= 0"},
      {"encode", "p = d / (|d.x| + |d.y| + |d.z|); u = p.x + p.z; v = p.x - p.z  (u, v in [-1, 1])"},
      {"decode", "x = (u + v) / 2; z = (u - v) / 2; y = 1 - |x| - |z|; d = normalize(x, y, z)"},
      {"views", "column i (left to right) and row j (top to bottom) of the grid are the view towards "
                "d = decode(2 i / (N - 1) - 1, 2 j / (N - 1) - 1); the grid's edge is the horizon, its "
                "middle straight above"},
      {"camera", "orthographic, looking along -d at the centre; right = normalize(cross((0, 1, 0), d)), "
                 "up = cross(d, right); straight above right = +X, up = -Z"},
      {"frame", "each view shows a square of 2 view_half_extent around the centre: the bounding sphere "
                "and a clear rim of " + std::to_string(ImpostorRand) + " pixels"}};
  j["bounds"] = {{"min", {u.Min.x * Meter, u.Min.y * Meter, u.Min.z * Meter}},
                 {"max", {u.Max.x * Meter, u.Max.y * Meter, u.Max.z * Meter}}};
  j["centre"] = {atlas.Mitte.x * Meter, atlas.Mitte.y * Meter, atlas.Mitte.z * Meter};
  j["radius"] = atlas.Radius * Meter;
  j["view_half_extent"] = atlas.Halbseite * Meter;
  return j.dump(1) + "\n";
}

Status ImpostorSchreiben(const Impostoratlas& atlas, const std::string& ordner, const std::string& name) {
  const std::pair<const Rgba*, std::string> bilder[] = {{&atlas.Farbe, name + "_impostor_color.png"},
                                                        {&atlas.Normale, name + "_impostor_normal.png"}};
  for (const auto& [bild, datei] : bilder) {
    const std::string png = PngKodieren(bild->Pixel.data(), bild->Breite, bild->Hoehe, 4);
    const std::string pfad = ordner + "/" + datei;
    if (png.empty()) return FehlerMit(Fehlerart::Datei, "the picture cannot be encoded as PNG.", pfad);
    if (Status s = SicherSchreiben(pfad, png); !s) return s;
  }
  return SicherSchreiben(ordner + "/" + name + "_impostor.json", ImpostorJson(atlas, name));
}
