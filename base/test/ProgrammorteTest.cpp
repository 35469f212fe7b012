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
  std::string fehler;
  ASSERT_TRUE(OrdnerAnlegen(ziel, fehler)) << fehler;
  ASSERT_TRUE(OrdnerAnlegen(ziel + "/", fehler)) << fehler;  // already there
  struct stat s;
  ASSERT_EQ(::stat(ziel.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(Pfad("config").c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0700u);
}

TEST_F(ProgrammorteTest, AFileInTheWayIsReported) {
  std::ofstream(Pfad("config")) << "x";
  std::string fehler;
  EXPECT_FALSE(OrdnerAnlegen(Pfad("config/ramivo"), fehler));
  EXPECT_NE(fehler.find("config"), std::string::npos) << fehler;
  EXPECT_FALSE(OrdnerAnlegen("", fehler));
}

}  // namespace
