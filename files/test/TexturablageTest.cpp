#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "Testumgebung.h"
#include "files/Texturablage.h"
#include "files/Texturen.h"

namespace {

// A tree saved into "ziel" while the leaf picture was loaded from "quelle";
// the default pictures lie in "programm".
struct Ablagefall {
  const char* Name;
  const char* BeimZiel;      // contents of a file of that name beside the target, or null
  const char* BeimProgramm;  // the same in the program's folder
  bool Fehlend;              // a copy is offered
  bool Anders;               // a different picture is in the way
};

constexpr const char* Bild = "picture bytes";

// Sub-folders of the test's folder, removed again at the end.
class Texturablage : public Programmzustand {
protected:
  void SetUp() override {
    Programmzustand::SetUp();
    for (const char* o : {"quelle", "ziel", "programm"}) ASSERT_EQ(::mkdir(Pfad(o).c_str(), 0755), 0);
  }
  void TearDown() override {
    for (const char* o : {"quelle", "ziel", "programm"}) std::filesystem::remove_all(Pfad(o));
    Programmzustand::TearDown();
  }
};

class Bildablagetest : public Texturablage, public testing::WithParamInterface<Ablagefall> {
protected:
  void Laden(const std::string& name) {
    DateiSchreiben(Pfad("quelle/" + name), Bild);
    offen.Texturen.BlattGeladen = true;
    offen.Texturen.BlattName = name;
    offen.Texturen.BlattPfad = Pfad("quelle/" + name);
  }
};

std::string Ablagefallname(const testing::TestParamInfo<Ablagefall>& fall) {
  const Ablagefall& f = fall.param;
  const auto ort = [](const char* inhalt) {
    return std::string(!inhalt ? "Nichts" : std::string(inhalt) == Bild ? "Gleich" : "Anders");
  };
  return "Ziel" + ort(f.BeimZiel) + "Programm" + ort(f.BeimProgramm);
}

TEST_P(Bildablagetest, BietetNurAnWasDerBaumNichtFaende) {
  const Ablagefall& fall = GetParam();
  Laden(fall.Name);
  if (fall.BeimZiel) DateiSchreiben(Pfad("ziel/") + fall.Name, fall.BeimZiel);
  if (fall.BeimProgramm) DateiSchreiben(Pfad("programm/") + fall.Name, fall.BeimProgramm);
  const Bildablage ablage = BildablagePruefen(offen.Texturen, Pfad("ziel/"), Pfad("programm/"));
  ASSERT_EQ(ablage.Fehlend.size(), fall.Fehlend ? 1u : 0u);
  EXPECT_EQ(ablage.Anders.size(), fall.Anders ? 1u : 0u);
  if (fall.Fehlend) {
    EXPECT_EQ(ablage.Fehlend[0].Quelle, Pfad("quelle/") + fall.Name);
    EXPECT_EQ(ablage.Fehlend[0].Ziel, Pfad("ziel/") + fall.Name);
    const Status kopiert = BilderKopieren(ablage.Fehlend);
    ASSERT_TRUE(kopiert) << kopiert.Problem().Meldung;
    EXPECT_EQ(DateiInhalt(Pfad("ziel/") + fall.Name), Bild);
    // Saved again into the same folder, nothing is missing any more.
    EXPECT_TRUE(BildablagePruefen(offen.Texturen, Pfad("ziel/"), Pfad("programm/")).Fehlend.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texturablage, Bildablagetest,
    testing::Values(Ablagefall{"laub.jpg", nullptr, nullptr, true, false},
                    Ablagefall{"laub.jpg", Bild, nullptr, false, false},
                    Ablagefall{"laub.jpg", "another picture", nullptr, false, true},
                    Ablagefall{"laub.jpg", nullptr, Bild, false, false},
                    // The fallback would find another picture: the copy beside
                    // the tree comes first.
                    Ablagefall{"laub.jpg", nullptr, "another picture", true, false}),
    Ablagefallname);

TEST_F(Texturablage, UngeladeneTexturBrauchtKeinBild) {
  offen.Texturen.BorkeGeladen = false;
  offen.Texturen.BorkeName = "rinde.jpg";
  offen.Texturen.BorkePfad = Pfad("gibtsnicht/rinde.jpg");
  EXPECT_TRUE(BildablagePruefen(offen.Texturen, Pfad(""), Pfad("")).Fehlend.empty());
}

TEST_F(Texturablage, EinBildFuerBeideTexturenWirdEinmalKopiert) {
  DateiSchreiben(Pfad("beide.jpg"), Bild);
  offen.Texturen.BlattGeladen = offen.Texturen.BorkeGeladen = true;
  offen.Texturen.BlattName = offen.Texturen.BorkeName = "beide.jpg";
  offen.Texturen.BlattPfad = offen.Texturen.BorkePfad = Pfad("beide.jpg");
  EXPECT_EQ(BildablagePruefen(offen.Texturen, Pfad("ziel"), Pfad("ziel")).Fehlend.size(), 1u);
}

// Copying never replaces a file; the first failure stops the copying with
// its kind, sentence and file, and the copies made before it stay.
struct Kopierfehler {
  const char* Name;
  const char* Quelle;  // in the test's folder; "-" missing, "/" a folder
  const char* Ziel;    // in the test's folder; an existing one holds "schon da"
  bool ZielDa;
  const char* Betroffen;  // Quelle or Ziel: the file named
  const char* Satz;       // after "<file>: "
};

class BilderKopierfehler : public Texturablage, public testing::WithParamInterface<Kopierfehler> {};

TEST_P(BilderKopierfehler, ArtSatzUndDatei) {
  const Kopierfehler& f = GetParam();
  DateiSchreiben(Pfad("vorher.jpg"), Bild);
  const std::string quelle = Pfad(std::string("quelle/") + f.Quelle);
  if (std::string(f.Quelle) == "/")
    ASSERT_EQ(::mkdir((quelle + "ordner.jpg").c_str(), 0755), 0);
  else if (std::string(f.Quelle) != "-")
    DateiSchreiben(quelle, Bild);
  const std::string q = std::string(f.Quelle) == "/" ? quelle + "ordner.jpg" : quelle;
  const std::string ziel = Pfad(std::string("ziel/") + f.Ziel);
  if (f.ZielDa) DateiSchreiben(ziel, "schon da");
  const Status kopiert =
      BilderKopieren({{"vorher.jpg", Pfad("vorher.jpg"), Pfad("ziel/vorher.jpg")}, {f.Ziel, q, ziel}});
  ASSERT_FALSE(kopiert);
  const std::string betroffen = std::string(f.Betroffen) == "Quelle" ? q : ziel;
  EXPECT_EQ(kopiert.Problem().Art, Fehlerart::Datei);
  EXPECT_EQ(kopiert.Problem().Datei, betroffen);
  EXPECT_EQ(kopiert.Problem().Meldung, betroffen + ": " + f.Satz);
  EXPECT_EQ(DateiInhalt(Pfad("ziel/vorher.jpg")), Bild);
  EXPECT_EQ(Existiert(ziel) ? DateiInhalt(ziel) : "-", f.ZielDa ? "schon da" : "-");
}

INSTANTIATE_TEST_SUITE_P(
    Texturablage, BilderKopierfehler,
    testing::Values(Kopierfehler{"ZielDa", "neu.jpg", "da.jpg", true, "Ziel", "exists already and was not replaced"},
                    Kopierfehler{"QuelleFehlt", "-", "x.jpg", false, "Quelle", "not a readable file"},
                    Kopierfehler{"QuelleIstOrdner", "/", "x.jpg", false, "Quelle", "not a readable file"}),
    [](const testing::TestParamInfo<Kopierfehler>& p) { return std::string(p.param.Name); });

}  // namespace
