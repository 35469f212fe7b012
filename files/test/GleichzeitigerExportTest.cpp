// Exports of different trees at the same time, in threads of one process:
// each writes its own tree, byte for byte what it writes alone.

#include <gtest/gtest.h>

#include <thread>

#include "Testumgebung.h"
#include "files/Export.h"
#include "geometry/Ast.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

namespace {

// A tree of its own, grown beside the open one.
struct EigenerBaum {
  EigenerBaum(void (*aendern)(CParameterSatz&), const float* zufallstabelle) {
    aendern(Satz);
    SkelettWachsen(Satz, Aeste, zufallstabelle);
  }
  CParameterSatz Satz;
  Astwerk Aeste;
};

// The tree's name in the file, the same whatever the file is called.
Exportoptionen Benannt() {
  Exportoptionen optionen;
  optionen.Name = "baum";
  return optionen;
}

// An OBJ names its MTL file after itself; that line is left out.
std::string OhneMtllib(std::string text) {
  const std::size_t anfang = text.find("mtllib ");
  if (anfang != std::string::npos) text.erase(anfang, text.find('\n', anfang) - anfang);
  return text;
}

class GleichzeitigerExportTest : public Programmzustand, public testing::WithParamInterface<const char*> {
protected:
  std::string Schreiben(const EigenerBaum& baum, const std::string& name) {
    Baumquelle quelle(baum.Satz, offen.Zufallstabelle, offen.Blatt);
    const Ergebnis<Exportbericht> e = Exportieren(Pfad(name), quelle, Exportaussehen{}, Benannt());
    return e.Ok() ? OhneMtllib(DateiInhalt(Pfad(name))) : "failed: " + e.Problem().Meldung;
  }
};

TEST_P(GleichzeitigerExportTest, JederFadenSchreibtSeinenBaum) {
  const std::string endung = GetParam();
  const EigenerBaum a([](CParameterSatz& s) { s.AnzahlKnoten.Wert = 3; }, offen.Zufallstabelle);
  const EigenerBaum b([](CParameterSatz& s) {
    s.AnzahlZweige.Wert = 5;
    s.Kappen = true;
  }, offen.Zufallstabelle);
  const std::string alleinA = Schreiben(a, "a" + endung);
  const std::string alleinB = Schreiben(b, "b" + endung);
  ASSERT_NE(alleinA, alleinB);

  // Its own state grows the same tree as the program's entry points.
  Setzen("AnzahlKnoten", 3);
  Neuaufbauen();
  Baumquelle programm(offen.Satz, offen.Zufallstabelle, offen.Blatt);
  ASSERT_TRUE(Exportieren(Pfad("p" + endung), programm, Exportaussehen{}, Benannt()).Ok());
  EXPECT_TRUE(OhneMtllib(DateiInhalt(Pfad("p" + endung))) == alleinA);

  for (int lauf = 0; lauf < 4; ++lauf) {
    std::string inA, inB;
    std::thread fadenA([&] { inA = Schreiben(a, "ta" + endung); });
    std::thread fadenB([&] { inB = Schreiben(b, "tb" + endung); });
    fadenA.join();
    fadenB.join();
    EXPECT_TRUE(inA == alleinA) << "run " << lauf << ": " << inA.substr(0, 200);
    EXPECT_TRUE(inB == alleinB) << "run " << lauf << ": " << inB.substr(0, 200);
  }
}

INSTANTIATE_TEST_SUITE_P(Formate, GleichzeitigerExportTest, testing::Values(".wrl", ".glb", ".obj"),
                         [](const testing::TestParamInfo<const char*>& fall) {
                           return std::string(fall.param + 1);
                         });

}  // namespace
