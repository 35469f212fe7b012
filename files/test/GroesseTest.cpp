// The size bound as the files see it: a small tree file that would emit
// billions of points is refused before anything grows, and the bound of the
// export's bytes holds for the files the export really writes.

#include <gtest/gtest.h>

#include "AlteBaumdatei.h"
#include "Testumgebung.h"
#include "files/Baumdatei.h"
#include "files/Vrml2Export.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

namespace {

class GroesseTest : public Programmzustand {
protected:
  Ergebnis<Ladebericht> Laden(const std::string& name) { return DryxLadenIn(Pfad(name), Ordner()); }
};

// 124 KB: one leaf of 10,000 points and a single triangle, 1000 leaves on
// each of the 64 outermost branches. Counted by triangles it is small; its
// 640 million leaf points would take half an hour to count and about 1.5 TB
// to export.
TEST_F(GroesseTest, BlattMitZehntausendPunktenWirdAbgelehnt) {
  AlterBaum baum;
  baum.Punkte.clear();
  for (int i = 0; i < MaxBlattPunkte; ++i) baum.Punkte.push_back({float(i % 100) / 100, float(i / 100) / 100, 0});
  baum.Dreiecke = {{0, 1, 2}};
  baum.Werte[std::size_t(Parameterindex("AnzahlBlaetter"))] = 1000;
  const std::string daten = baum.Bytes();
  EXPECT_EQ(daten.size(), 124200u);
  DateiSchreiben(Pfad("feind.dryx"), daten);

  const Schnappschuss vorher = Aufnehmen();
  EXPECT_FALSE(Laden("feind.dryx"));
  EXPECT_TRUE(Aufnehmen() == vorher);
  const std::string& meldung = Gezeigt;
  EXPECT_NE(meldung.find(Pfad("feind.dryx")), std::string::npos) << meldung;
  EXPECT_NE(meldung.find("640008136 points"), std::string::npos) << meldung;
  EXPECT_NE(meldung.find("Lower AnzahlBlaetter to "), std::string::npos) << meldung;

  // The value it names is the largest that fits.
  const std::size_t pos = meldung.find("Lower AnzahlBlaetter to ") + 24;
  const int32_t vorschlag = std::stoi(meldung.substr(pos));
  baum.Werte[std::size_t(Parameterindex("AnzahlBlaetter"))] = vorschlag;
  DateiSchreiben(Pfad("passt.dryx"), baum.Bytes());
  EXPECT_TRUE(Laden("passt.dryx")) << Gezeigt;
  baum.Werte[std::size_t(Parameterindex("AnzahlBlaetter"))] = vorschlag + 1;
  DateiSchreiben(Pfad("knapp.dryx"), baum.Bytes());
  EXPECT_FALSE(Laden("knapp.dryx"));
}

struct Exportfall {
  const char* Name;
  void (*Aendern)(EinfachesDateifenster&, OffenerBaum&);
};

void PrintTo(const Exportfall& f, std::ostream* os) { *os << f.Name; }

void Feld(EinfachesDateifenster& f, const char* name, int32_t wert) {
  f.Parameterfeld(Parameterindex(name)).TextSetzen(std::to_string(wert));
}

class Exportgroesse : public GroesseTest, public testing::WithParamInterface<Exportfall> {};

// The predicted bytes are an upper bound of the written file.
TEST_P(Exportgroesse, VorhersageIstObereSchranke) {
  GetParam().Aendern(*fenster, offen);
  Neuaufbauen();
  Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
  const Ergebnis<Exportbericht> ergebnis =
      VRML2Speichern(Pfad("baum.wrl"), quelle, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}));
  ASSERT_TRUE(ergebnis.Ok()) << ergebnis.Problem().Meldung;
  const uint64_t geschrieben = DateiInhalt(Pfad("baum.wrl")).size();
  const Baumumfang umfang = UmfangVorhersagen(offen.Satz, UmfangVon(offen.Blatt));
  EXPECT_LE(geschrieben, umfang.Exportbytes);
  // Not so loose that it refuses trees for nothing.
  EXPECT_GE(geschrieben * 3, umfang.Exportbytes) << geschrieben << " of " << umfang.Exportbytes;
}

INSTANTIATE_TEST_SUITE_P(
    Baeume, Exportgroesse,
    testing::Values(Exportfall{"Standard", [](EinfachesDateifenster&, OffenerBaum&) {}},
                    // Far-reaching branches and leaf points print with many digits.
                    Exportfall{"Weit",
                               [](EinfachesDateifenster& f, OffenerBaum& offen) {
                                 Feld(f, "VerhNaechster", 400);
                                 Feld(f, "Laenge", 10000);
                                 for (CVektor& p : offen.Blatt.Punkte) p.x *= 1e6f;
                               }},
                    Exportfall{"TexturpunkteUndKappen",
                               [](EinfachesDateifenster& f, OffenerBaum& offen) {
                                 offen.Blatt.Texturpunkte = {{0, 0}, {1, 0}, {1, 1}};
                                 offen.Blatt.Texturdreiecke.assign(offen.Blatt.Dreiecke.size(), CDreieck{0, 1, 2});
                                 offen.Blatt.AnzahlTexturpunkte = 3;
                                 offen.Blatt.AnzahlTexturdreiecke = int32_t(offen.Blatt.Texturdreiecke.size());
                                 Feld(f, "AnzahlBlaetter", 7);
                                 f.KappenSetzen(true);
                               }},
                    Exportfall{"Gross",
                               [](EinfachesDateifenster& f, OffenerBaum&) {
                                 Feld(f, "AnzahlKnoten", 6);
                                 Feld(f, "AnzahlZweige", 6);
                                 Feld(f, "BlattStufen", 3);
                               }}),
    [](const testing::TestParamInfo<Exportfall>& p) { return std::string(p.param.Name); });

}  // namespace
