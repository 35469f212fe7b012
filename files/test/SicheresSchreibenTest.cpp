#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Testumgebung.h"
#include "files/SicheresSchreiben.h"

namespace {

class SicheresSchreibenTest : public Programmzustand {};

TEST_F(SicheresSchreibenTest, ErsetztDieDateiUndLaesstNichtsZurueck) {
  const std::string ziel = Pfad("baum.dryx");
  DateiSchreiben(ziel, "alt");
  const Status geschrieben = SicherSchreiben(ziel, "neu und laenger");
  ASSERT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
  EXPECT_EQ(DateiInhalt(ziel), "neu und laenger");
  EXPECT_EQ(OrdnerInhalt(Ordner()), std::vector<std::string>{"baum.dryx"});
}

TEST_F(SicheresSchreibenTest, OrdnerFehltMeldetUndSchreibtNichts) {
  const Status geschrieben = SicherSchreiben(Pfad("fehlt/baum.dryx"), "x");
  ASSERT_FALSE(geschrieben);
  EXPECT_NE(geschrieben.Problem().Meldung.find("fehlt/baum.dryx"), std::string::npos) << geschrieben.Problem().Meldung;
  EXPECT_TRUE(OrdnerInhalt(Ordner()).empty());
}

// Renaming over a folder fails: the folder stays, the temporary file goes.
TEST_F(SicheresSchreibenTest, ScheiterndesErsetzenBehaeltDasAlte) {
  const std::string ziel = Pfad("ziel");
  ASSERT_EQ(::mkdir(ziel.c_str(), 0755), 0);
  DateiSchreiben(ziel + "/drin", "alt");
  const Status geschrieben = SicherSchreiben(ziel, "neu");
  ASSERT_FALSE(geschrieben);
  EXPECT_FALSE(geschrieben.Problem().Meldung.empty());
  EXPECT_EQ(DateiInhalt(ziel + "/drin"), "alt");
  EXPECT_EQ(OrdnerInhalt(Ordner()), std::vector<std::string>{"ziel"});
  std::remove((ziel + "/drin").c_str());
  ::rmdir(ziel.c_str());
}

TEST_F(SicheresSchreibenTest, AbgebrochenesSchreibenLaesstZielUnberuehrt) {
  const std::string ziel = Pfad("a.wrl");
  DateiSchreiben(ziel, "alt");
  {
    SichereDatei datei(ziel);
    datei.Schreiben("halb");
  }  // never finished
  EXPECT_EQ(DateiInhalt(ziel), "alt");
  EXPECT_EQ(OrdnerInhalt(Ordner()).size(), 1u);
}

}  // namespace
