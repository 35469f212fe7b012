// The leaf reader process: hostile files end in a message and leave the
// leaf as it was; the reader's limits hold; a reader that crashes, hangs or
// answers garbage is reported as such.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "BlattTestHilfen.h"
#include "FeindlicheBlaetter.h"
#include "leaf/Blattleser.h"
#include "leaf/Blattobjekt.h"
#include "leaf/blattleser/Schranken.h"

namespace fs = std::filesystem;

namespace {

class BlattleserTest : public ::testing::Test {
protected:
  void SetUp() override {
    BlattStartzustand(blatt);
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& z : name)
      if (z == '/') z = '_';
    // The leaf's own folder, inside one the tests may leave files in.
    ordner = fs::path(::testing::TempDir()) / ("ramivo_leser_" + name) / "blatt";
    fs::remove_all(ordner.parent_path());
    fs::create_directories(ordner);
    TopologieWaehlen(blatt, bedienung, TopologieMittelpunkt, true);
  }
  void TearDown() override {
    std::error_code fehler;
    fs::remove_all(ordner.parent_path(), fehler);
  }
  std::string Skript(const std::string& name, const std::string& text) {
    const std::string pfad = feindlich::Schreiben(ordner / name, "#!/bin/sh\n" + text + "\n");
    ::chmod(pfad.c_str(), 0755);
    return pfad;
  }

  CBlatt blatt;
  FensterBedienung bedienung{blatt};
  CParameterSatz baumwerte;  // the tree the leaf goes on
  fs::path ordner;
};

class FeindlicheDateiTest : public BlattleserTest, public ::testing::WithParamInterface<feindlich::Fall> {};

TEST_P(FeindlicheDateiTest, WirdMitMeldungAbgelehnt) {
  const feindlich::Fall& f = GetParam();
  const std::string pfad = f.Anlegen(ordner);
  const CBlatt vorher = blatt;
  const Status e = Blattobjekt_laden(pfad, Blattebene::Erkennen, blatt, baumwerte, bedienung);
  ASSERT_FALSE(e.Ok());
  EXPECT_EQ(e.Problem().Meldung.rfind(pfad + ": ", 0), 0u) << e.Problem().Meldung;
  EXPECT_GT(e.Problem().Meldung.size(), pfad.size() + 10) << e.Problem().Meldung;
  EXPECT_NE(e.Problem().Meldung.find(f.Meldung), std::string::npos) << e.Problem().Meldung;
  std::cout << "  " << f.Name << ": " << e.Problem().Meldung.substr(pfad.size() + 2) << "\n";
  EXPECT_EQ(blatt.Topologie, vorher.Topologie);
  EXPECT_EQ(blatt.Punkte.size(), vorher.Punkte.size());
  EXPECT_EQ(blatt.Dreiecke.size(), vorher.Dreiecke.size());
  EXPECT_TRUE(bedienung.ZahlAktiv);
  EXPECT_FALSE(bedienung.Aktualisierung);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, FeindlicheDateiTest, ::testing::ValuesIn(feindlich::Faelle()),
                         [](const ::testing::TestParamInfo<feindlich::Fall>& fall) { return std::string(fall.param.Name); });

// The references a leaf may have: its own .bin beside it, and below it,
// also when the file is named relative to the working folder.
TEST_F(BlattleserTest, PufferImOrdnerUndDarunterWirdGefunden) {
  fs::create_directories(ordner / "teile");
  feindlich::Schreiben(ordner / "teile" / "blatt.bin", feindlich::GltfPuffer());
  feindlich::Schreiben(ordner / "blatt.bin", feindlich::GltfPuffer());
  const std::string unten = feindlich::Schreiben(ordner / "unten.gltf", feindlich::Gltf("teile/blatt.bin"));
  const std::string daneben = feindlich::Schreiben(ordner / "daneben.gltf", feindlich::Gltf("blatt.bin"));
  // Out and back in again stays inside.
  const std::string zurueck = feindlich::Schreiben(ordner / "zurueck.gltf", feindlich::Gltf("teile/../blatt.bin"));
  for (const std::string& pfad : {unten, daneben, zurueck}) {
    const Status e = Blattobjekt_laden(pfad, Blattebene::XY, blatt, baumwerte, bedienung);
    EXPECT_TRUE(e.Ok()) << e.Problem().Meldung;
    EXPECT_EQ(blatt.AnzahlPunkte, 3);
  }
  const fs::path vorher = fs::current_path();
  fs::current_path(ordner);
  const Status e = Blattobjekt_laden("daneben.gltf", Blattebene::XY, blatt, baumwerte, bedienung);
  fs::current_path(vorher);
  EXPECT_TRUE(e.Ok()) << e.Problem().Meldung;
}

// What the reader may not do once it has limited itself.
TEST(Schranken, VerbietenProzesseSchreibenUndZuVielSpeicher) {
  const std::string datei = ::testing::TempDir() + "/ramivo_schranken_probe";
  ::unlink(datei.c_str());
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    int fehler = 0;
    if (!SchrankenSetzen().empty()) fehler |= 1;
    const pid_t enkel = ::fork();
    if (enkel == 0) ::_exit(0);
    if (enkel >= 0) fehler |= 2;
    if (::open(datei.c_str(), O_WRONLY | O_CREAT, 0600) >= 0) fehler |= 4;
    if (::open("/dev/null", O_RDONLY) < 0) fehler |= 8;  // reading stays allowed
    char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
    ::execv(argv[0], argv);
    fehler |= 16;  // (only reached when exec failed, as it must)
    rlimit grenze{};
    ::getrlimit(RLIMIT_AS, &grenze);
    if (grenze.rlim_cur > SchrankeSpeicher) fehler |= 32;
    ::getrlimit(RLIMIT_CPU, &grenze);
    if (grenze.rlim_cur != rlim_t(SchrankeSekunden)) fehler |= 64;
    ::_exit(fehler == 16 ? 0 : fehler);
  }
  int zustand = 0;
  ASSERT_EQ(::waitpid(kind, &zustand, 0), kind);
  ASSERT_TRUE(WIFEXITED(zustand));
  EXPECT_EQ(WEXITSTATUS(zustand), 0) << "bits: 1 limits, 2 fork, 4 write, 8 read, 32 memory, 64 time";
  EXPECT_FALSE(fs::exists(datei));
}

// A gigabyte packed into a megabyte: the reader hits its memory limit (or
// refuses the member) and says so; it does not take the machine's memory.
TEST_F(BlattleserTest, ZipBombeImLeser) {
  const std::string pfad = feindlich::Schreiben(ordner / "bombe.zae", feindlich::ZipBombe("bombe.dae", std::uint64_t(2) << 30));
  const Ergebnis<Rohblatt> e = BlattImLeserLesen(pfad);
  ASSERT_FALSE(e.Ok());
  EXPECT_NE(e.Problem().Meldung.find("MiB of memory"), std::string::npos) << e.Problem().Meldung;
}

struct LeserFall {
  const char* Name;
  const char* Skript;
  const char* Meldung;
};

class FalscherLeserTest : public BlattleserTest, public ::testing::WithParamInterface<LeserFall> {};

TEST_P(FalscherLeserTest, WirdBenannt) {
  const std::string leser = Skript("leser", GetParam().Skript);
  const Ergebnis<Rohblatt> e = BlattImLeserLesen("egal.obj", leser, 2);
  ASSERT_FALSE(e.Ok());
  EXPECT_NE(e.Problem().Meldung.find(GetParam().Meldung), std::string::npos) << e.Problem().Meldung;
}

INSTANTIATE_TEST_SUITE_P(
    Leser, FalscherLeserTest,
    ::testing::Values(LeserFall{"Haengt", "exec sleep 60", "did not finish within 2 s"},
                      LeserFall{"Stuerzt", "kill -SEGV $$", "crashed"},
                      LeserFall{"SchliesstUndHaengt", "exec >&-\nexec sleep 60", "did not finish within 2 s"},
                      LeserFall{"Rechenzeit", "kill -XCPU $$", "processor time"},
                      LeserFall{"Unsinn", "printf 'hello'", "answer is damaged"},
                      LeserFall{"Nichts", "exit 0", "answer is damaged (it is empty)"},
                      LeserFall{"Status", "exit 3", "ended with status 3"}),
    [](const ::testing::TestParamInfo<LeserFall>& fall) { return std::string(fall.param.Name); });

TEST_F(BlattleserTest, FehlenderLeserWirdGenannt) {
  const Ergebnis<Rohblatt> e = BlattImLeserLesen("egal.obj", (ordner / "fehlt").string());
  ASSERT_FALSE(e.Ok());
  EXPECT_NE(e.Problem().Meldung.find("cannot be run"), std::string::npos) << e.Problem().Meldung;
}

TEST(Blattleser, WirdImBauordnerGefunden) {
  EXPECT_EQ(::access(BlattleserPfad().c_str(), X_OK), 0) << BlattleserPfad();
}

}  // namespace

namespace {

// 3DS has no Blender exporter here: assimp wrote this one from Blender's
// OBJ (assimp export blatt.obj blatt.3ds). The same 26 points and 32
// triangles arrive through the reader.
TEST_F(BlattleserTest, DreiDsVonAssimp) {
  const Status e = Blattobjekt_laden(std::string(RAMIVO_TESTDATA) + "/assimp/blatt.3ds", Blattebene::Erkennen,
                                             blatt, baumwerte, bedienung);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  EXPECT_EQ(blatt.AnzahlPunkte, 26);
  EXPECT_EQ(blatt.Dreiecke.size(), 32u);
  EXPECT_EQ(blatt.AnzahlTexturpunkte, 26);
}

}  // namespace
