#include "base/Programmorte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ProgrammorteTest : public ::testing::Test {
protected:
  void SetUp() override {
    char muster[] = "/tmp/ramivo-orte-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    m_ordner = muster;
  }
  void TearDown() override { fs::remove_all(m_ordner); }
  std::string Pfad(const std::string& name) const { return (m_ordner / name).string(); }
  fs::path m_ordner;
};

TEST_F(ProgrammorteTest, ProgramFolderHoldsThisTest) {
  const std::string ordner = Programmverzeichnis();
  ASSERT_FALSE(ordner.empty());
  EXPECT_EQ(ordner.back(), '/');
  EXPECT_TRUE(fs::exists(ordner + "base_tests"));
}

// The build folder has no share/ramivo beside bin/: the pictures lie beside
// the program, with or without a trailing separator given.
TEST_F(ProgrammorteTest, BuildFolderIsItsOwnDataFolder) {
  fs::create_directories(m_ordner / "app");
  EXPECT_EQ(Datenverzeichnis(Pfad("app")), Pfad("app") + "/");
  EXPECT_EQ(Datenverzeichnis(Pfad("app") + "/"), Pfad("app") + "/");
}

TEST_F(ProgrammorteTest, InstalledProgramUsesTheSharedDataFolder) {
  fs::create_directories(m_ordner / "usr" / "bin");
  fs::create_directories(m_ordner / "usr" / "share" / "ramivo");
  const std::string daten = Datenverzeichnis(Pfad("usr/bin/"));
  EXPECT_EQ(daten, fs::canonical(m_ordner).string() + "/usr/share/ramivo/");
}

// A file of that name is no data folder.
TEST_F(ProgrammorteTest, AFileInPlaceOfTheDataFolderIsIgnored) {
  fs::create_directories(m_ordner / "usr" / "bin");
  fs::create_directories(m_ordner / "usr" / "share");
  std::ofstream(Pfad("usr/share/ramivo")) << "x";
  EXPECT_EQ(Datenverzeichnis(Pfad("usr/bin/")), Pfad("usr/bin/"));
}

TEST_F(ProgrammorteTest, CreatesMissingFoldersForTheUserOnly) {
  const std::string ziel = Pfad("config/ramivo");
  const Status angelegt = OrdnerAnlegen(ziel);
  ASSERT_TRUE(angelegt) << angelegt.Problem().Meldung;
  const Status schonDa = OrdnerAnlegen(ziel + "/");
  ASSERT_TRUE(schonDa) << schonDa.Problem().Meldung;
  struct stat s;
  ASSERT_EQ(::stat(ziel.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(Pfad("config").c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0700u);
}

TEST_F(ProgrammorteTest, AFileInTheWayIsReported) {
  std::ofstream(Pfad("config")) << "x";
  const Status versperrt = OrdnerAnlegen(Pfad("config/ramivo"));
  ASSERT_FALSE(versperrt);
  EXPECT_EQ(versperrt.Problem().Meldung, "cannot create folder " + Pfad("config/ramivo") + ": Not a directory");
  EXPECT_EQ(versperrt.Problem().Art, Fehlerart::Datei);
  EXPECT_EQ(versperrt.Problem().Datei, Pfad("config/ramivo"));
  const Status leer = OrdnerAnlegen("");
  ASSERT_FALSE(leer);
  EXPECT_EQ(leer.Problem().Meldung, "no folder given");
  EXPECT_EQ(leer.Problem().Art, Fehlerart::Eingabe);
}

}  // namespace
