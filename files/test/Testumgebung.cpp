#include "Testumgebung.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <jpeglib.h>

#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

bool Schnappschuss::operator==(const Schnappschuss& o) const {
  return Werte == o.Werte && Texte == o.Texte && Mittelast == o.Mittelast && Kappen == o.Kappen &&
         Blaetter == o.Blaetter && Leaf == o.Leaf && Dreieckzahl == o.Dreieckzahl &&
         BlattName == o.BlattName && BorkeName == o.BorkeName && BlattGeladen == o.BlattGeladen &&
         BorkeGeladen == o.BorkeGeladen && BlattLabel == o.BlattLabel && BorkeLabel == o.BorkeLabel &&
         DryxLabel == o.DryxLabel && Ansicht == o.Ansicht && Zufall == o.Zufall && Stamm == o.Stamm;
}

void Programmzustand::SetUp() {
  ZufallstabelleNeu(offen);
  fenster = std::make_unique<EinfachesDateifenster>(offen.Satz);
  Blatt_erzeugen(offen.Blatt, *fenster);
  Neuaufbauen();
  char vorlage[] = "/tmp/ramivo-files-XXXXXX";
  ASSERT_NE(::mkdtemp(vorlage), nullptr);
  m_ordner = vorlage;
}

void Programmzustand::TearDown() {
  for (const std::string& name : OrdnerInhalt(m_ordner)) std::remove(Pfad(name).c_str());
  ::rmdir(m_ordner.c_str());
}

std::string Programmzustand::Pfad(const std::string& name) const { return m_ordner + "/" + name; }

void Programmzustand::Setzen(const char* parameter, int32_t wert) {
  fenster->Parameterfeld(Parameterindex(parameter)).TextSetzen(std::to_string(wert));
}

void Programmzustand::Neuaufbauen() {
  const Status e = Neuaufbau(*fenster, offen, offen.Blatt);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
}

Ergebnis<Ladebericht> Programmzustand::DryxLadenIn(const std::string& pfad, const std::string& texturOrdner,
                                                   const std::string& ersatzOrdner) {
  Ergebnis<Ladebericht> geladen = DryxLaden(pfad, offen, *fenster, skalierer, texturOrdner, ersatzOrdner);
  EXPECT_EQ(fenster->Meldungen, "") << "the logic showed it itself";
  Gezeigt = Anzeige(geladen);
  return geladen;
}

std::string Anzeige(const Ergebnis<Ladebericht>& geladen) {
  if (!geladen) return geladen.Problem().Meldung + "\n";
  std::string text;
  for (const std::string& hinweis : geladen.Wert().Hinweise) text += hinweis + "\n";
  return text;
}

Schnappschuss Programmzustand::Aufnehmen() const {
  Schnappschuss s;
  for (int i = 0; i < AnzahlParameter; ++i) {
    s.Werte[std::size_t(i)] = offen.Satz.Parameter(i).Wert;
    s.Texte[std::size_t(i)] = fenster->Parameterfeld(i).Text();
  }
  s.Mittelast = fenster->Mittelast();
  s.Kappen = fenster->Kappen();
  s.Blaetter = fenster->Blaetter();
  s.Leaf = {float(offen.Blatt.AnzahlPunkte), float(offen.Blatt.AnzahlDreiecke.Wert), float(offen.Blatt.AnzahlTexturpunkte),
            float(offen.Blatt.AnzahlTexturdreiecke), offen.Blatt.Stielpunkt.x, offen.Blatt.Stielpunkt.y, offen.Blatt.Stielpunkt.z};
  for (const CVektor& p : offen.Blatt.Punkte) s.Leaf.insert(s.Leaf.end(), {p.x, p.y, p.z});
  for (const CDreieck& d : offen.Blatt.Dreiecke) s.Leaf.insert(s.Leaf.end(), {float(d.a), float(d.b), float(d.c)});
  for (const CTexturpunkt& t : offen.Blatt.Texturpunkte) s.Leaf.insert(s.Leaf.end(), {t.s, t.t});
  for (const CDreieck& d : offen.Blatt.Texturdreiecke)
    s.Leaf.insert(s.Leaf.end(), {float(d.a), float(d.b), float(d.c)});
  s.Dreieckzahl = fenster->Blattfeld.Feld.Text();
  s.BlattName = offen.Texturen.BlattName;
  s.BorkeName = offen.Texturen.BorkeName;
  s.BlattGeladen = offen.Texturen.BlattGeladen;
  s.BorkeGeladen = offen.Texturen.BorkeGeladen;
  s.BlattLabel = fenster->BlattLabel;
  s.BorkeLabel = fenster->BorkeLabel;
  s.DryxLabel = fenster->DryxText;
  const Fensterzustand& z = fenster->Ansicht;
  s.Ansicht = {z.Blattfarbe.R, z.Blattfarbe.G, z.Blattfarbe.B, z.Stammfarbe.R, z.Stammfarbe.G,
               z.Stammfarbe.B, z.Drehung_x,    z.Drehung_y,    z.Verschiebung_x, z.Verschiebung_y,
               z.Abstand};
  s.Zufall.assign(std::begin(offen.Zufallstabelle), std::end(offen.Zufallstabelle));
  s.Stamm = offen.Satz.Stamm;
  return s;
}

std::string DateiInhalt(const std::string& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::ostringstream inhalt;
  inhalt << datei.rdbuf();
  return inhalt.str();
}

void DateiSchreiben(const std::string& pfad, const std::string& inhalt) {
  std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
  datei.write(inhalt.data(), std::streamsize(inhalt.size()));
}

bool Existiert(const std::string& pfad) {
  struct stat info;
  return ::stat(pfad.c_str(), &info) == 0;
}

std::vector<std::string> OrdnerInhalt(const std::string& ordner) {
  std::vector<std::string> namen;
  if (DIR* dir = ::opendir(ordner.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") namen.push_back(name);
    }
    ::closedir(dir);
  }
  return namen;
}

void JpegSchreiben(const std::string& pfad, int breite, int hoehe, const std::vector<uint8_t>& rgb) {
  std::FILE* datei = std::fopen(pfad.c_str(), "wb");
  ASSERT_NE(datei, nullptr);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr fehler;
  cinfo.err = jpeg_std_error(&fehler);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, datei);
  cinfo.image_width = JDIMENSION(breite);
  cinfo.image_height = JDIMENSION(hoehe);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW zeile = const_cast<uint8_t*>(rgb.data()) + std::size_t(cinfo.next_scanline) * std::size_t(breite) * 3;
    jpeg_write_scanlines(&cinfo, &zeile, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(datei);
}

std::string BmpDaten(int breite, int hoehe, const std::vector<uint8_t>& rgb) {
  const int zeile = (breite * 3 + 3) / 4 * 4;
  const uint32_t pixelbytes = uint32_t(zeile * hoehe);
  std::string d;
  auto u16 = [&d](uint32_t v) { d += char(v & 0xFF); d += char(v >> 8 & 0xFF); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  d += "BM";
  u32(54 + pixelbytes);
  u32(0);
  u32(54);
  u32(40);  // BITMAPINFOHEADER
  u32(uint32_t(breite));
  u32(uint32_t(hoehe));  // positive: bottom row first in the file
  u16(1);
  u16(24);
  u32(0);
  u32(pixelbytes);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (int y = hoehe - 1; y >= 0; --y) {
    for (int x = 0; x < breite; ++x) {
      const uint8_t* p = &rgb[(std::size_t(y) * std::size_t(breite) + std::size_t(x)) * 3];
      d += char(p[2]);
      d += char(p[1]);
      d += char(p[0]);
    }
    d.append(std::size_t(zeile - breite * 3), '\0');
  }
  return d;
}
