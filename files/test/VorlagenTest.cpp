#include <gtest/gtest.h>

#include <string>

#include "Testumgebung.h"
#include "files/Baumdatei.h"
#include "files/Dateinamen.h"
#include "files/Vorlagen.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

// Test names and failures name the preset instead of printing its bytes.
void PrintTo(const Vorlage& v, std::ostream* aus) { *aus << v.Name; }

namespace {

// Wood and leaf triangles of one drawing pass.
class Teilzaehler : public Geometrieausgabe {
public:
  void HolzListe(const CPunkt*, const CDreieck*, int32_t anzahl) override { Holz += uint64_t(anzahl); }
  void BlattListe(const BlattDreieck*, const CDreieck*, int32_t anzahl) override { Laub += uint64_t(anzahl); }
  uint64_t Holz = 0;
  uint64_t Laub = 0;
};

// The presets folder of the build tree, with the generated pictures.
const std::string kOrdner = RAMIVO_VORLAGEN "/";

class VorlageLaden : public Programmzustand, public testing::WithParamInterface<Vorlage> {};

// Every preset loads with both of its pictures, fits the size bound and
// draws wood and (where switched on) leaves.
TEST_P(VorlageLaden, LaedtMitBeidenBildernUndPasstInDieGrenze) {
  const Vorlage v = GetParam();
  const std::string pfad = kOrdner + v.Name + ".dryx";
  ASSERT_TRUE(DryxLadenIn(pfad, kOrdner)) << Gezeigt;
  EXPECT_EQ(Gezeigt, "");
  EXPECT_TRUE(offen.Texturen.BlattGeladen);
  EXPECT_TRUE(offen.Texturen.BorkeGeladen);
  EXPECT_EQ(offen.Texturen.BlattName, std::string(v.Name) + "_blatt.jpg");
  EXPECT_EQ(offen.Texturen.BorkeName, std::string(v.Name) + "_borke.jpg");
  EXPECT_TRUE(GroessePruefen(offen.Satz, UmfangVon(offen.Blatt)).Ok());
  ASSERT_NE(offen.Satz.Stamm, nullptr);

  Teilzaehler zaehler;
  BaumAusgeben(zaehler, offen, offen.Blatt);
  EXPECT_GT(zaehler.Holz, 0u);
  EXPECT_EQ(zaehler.Laub > 0, offen.Satz.Blaetter);
  // Its name is a key of the language table.
  EXPECT_EQ(LanText(v.Schluessel), v.Schluessel);
}

INSTANTIATE_TEST_SUITE_P(Alle, VorlageLaden, testing::ValuesIn(Vorlagen()),
                         [](const testing::TestParamInfo<Vorlage>& fall) { return std::string(fall.param.Name); });

TEST(Vorlagen, MindestensZwoelfMitVerschiedenenNamenUndBildern) {
  ASSERT_GE(Vorlagen().size(), 12u);
  for (std::size_t i = 0; i < Vorlagen().size(); ++i)
    for (std::size_t k = i + 1; k < Vorlagen().size(); ++k) {
      EXPECT_STRNE(Vorlagen()[i].Name, Vorlagen()[k].Name);
      EXPECT_STRNE(Vorlagen()[i].Schluessel, Vorlagen()[k].Schluessel);
    }
}

TEST(Vorlagen, PfadAusNameOderPfad) {
  struct Fall {
    const char* angabe;
    const char* ordner;
    const char* pfad;  // empty: refused with `art` and `meldung`
    Fehlerart art;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"birke", "/x/presets/", "/x/presets/birke.dryx", {}, ""},
      {"eigene/baum.dryx", "/x/presets/", "eigene/baum.dryx", {}, ""},
      {"Baum.DRYX", "/x/presets/", "Baum.DRYX", {}, ""},
      {"eiche", "/x/presets/", "", Fehlerart::Eingabe,
       "unknown preset 'eiche' (presets: linde birke weide tanne kiefer zypresse"},
      {"birke", "", "", Fehlerart::Datei, "no presets folder beside the program"},
  };
  for (const Fall& f : faelle) {
    const Ergebnis<std::string> pfad = VorlagenPfad(f.angabe, f.ordner);
    ASSERT_EQ(pfad.Ok(), f.pfad[0] != '\0') << f.angabe;
    if (pfad) {
      EXPECT_EQ(pfad.Wert(), f.pfad);
      continue;
    }
    EXPECT_EQ(pfad.Problem().Art, f.art) << f.angabe;
    // The whole list of presets closes the sentence.
    EXPECT_EQ(pfad.Problem().Meldung.rfind(f.meldung, 0), 0u) << pfad.Problem().Meldung;
    EXPECT_EQ(pfad.Problem().Datei, "") << f.angabe;
  }
}

TEST(Vorlagen, OrdnerNebenDemProgramm) {
  // The build tree: programs in build/<folder>/, presets in build/presets/.
  const std::string programm = kOrdner + "../cli/";
  EXPECT_EQ(VorlagenOrdner(programm), programm + "../presets/");
  EXPECT_EQ(VorlagenOrdner("/nirgends/"), "");
}

}  // namespace
