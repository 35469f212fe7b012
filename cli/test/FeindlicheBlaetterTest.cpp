// ramivo-cli save --leaf with hostile leaf objects: each ends with exit
// status 2 and a message naming the file, within the reader's bounds of
// time and memory as the kernel counts them for the command and the reader
// it started (rusage of the waited-for child, which includes its children).

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "leaf/test/FeindlicheBlaetter.h"

namespace fs = std::filesystem;

namespace {

struct Lauf {
  int Status = -1;
  std::string Fehlertext;
  double Sekunden = 0;      // processor time, user and system
  long SpeicherKiB = 0;     // the largest resident set
};

// Runs the command line in `ordner`; kills it after two minutes (a test
// failure, not a measurement).
Lauf Ausfuehren(const std::vector<std::string>& argumente, const fs::path& ordner) {
  std::vector<char*> argv;
  for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int rohr[2];
  if (::pipe(rohr) != 0) return {};
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::dup2(rohr[1], 2);
    ::close(rohr[0]);
    if (::chdir(ordner.c_str()) != 0) ::_exit(99);
    ::execv(argv[0], argv.data());
    ::_exit(98);
  }
  ::close(rohr[1]);
  ::fcntl(rohr[0], F_SETFL, O_NONBLOCK);
  Lauf lauf;
  const auto ende = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  rusage verbrauch{};
  int zustand = 0;
  for (;;) {
    char puffer[4096];
    ssize_t n;
    while ((n = ::read(rohr[0], puffer, sizeof puffer)) > 0) lauf.Fehlertext.append(puffer, std::size_t(n));
    const pid_t fertig = ::wait4(kind, &zustand, WNOHANG, &verbrauch);
    if (fertig == kind) break;
    if (std::chrono::steady_clock::now() > ende) {
      ::kill(kind, SIGKILL);
      ::wait4(kind, &zustand, 0, &verbrauch);
      lauf.Fehlertext += "\n(killed after two minutes)";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  char puffer[4096];
  ssize_t n;
  while ((n = ::read(rohr[0], puffer, sizeof puffer)) > 0) lauf.Fehlertext.append(puffer, std::size_t(n));
  ::close(rohr[0]);
  lauf.Status = WIFEXITED(zustand) ? WEXITSTATUS(zustand) : 128 + WTERMSIG(zustand);
  lauf.Sekunden = double(verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) +
                  double(verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec) / 1e6;
  lauf.SpeicherKiB = verbrauch.ru_maxrss;
  return lauf;
}

fs::path Ordner() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& z : name)
    if (z == '/') z = '_';
  const fs::path ordner = fs::path(::testing::TempDir()) / ("ramivo_cli_" + name) / "blatt";
  fs::remove_all(ordner.parent_path());
  fs::create_directories(ordner);
  return ordner;
}

class FeindlichTest : public ::testing::TestWithParam<feindlich::Fall> {};

TEST_P(FeindlichTest, StatusZweiUndMeldungInnerhalbDerGrenzen) {
  const fs::path ordner = Ordner();
  const std::string pfad = GetParam().Anlegen(ordner);
  const fs::path ziel = ordner.parent_path() / "baum.dryx";
  const Lauf lauf = Ausfuehren({RAMIVO_CLI, "save", ziel.string(), "--leaf", pfad}, ordner);
  EXPECT_EQ(lauf.Status, 2) << lauf.Fehlertext;
  EXPECT_NE(lauf.Fehlertext.find(pfad + ": "), std::string::npos) << lauf.Fehlertext;
  EXPECT_NE(lauf.Fehlertext.find(GetParam().Meldung), std::string::npos) << lauf.Fehlertext;
  EXPECT_FALSE(fs::exists(ziel));
  EXPECT_LE(lauf.Sekunden, 15.0);
  EXPECT_LE(lauf.SpeicherKiB, 1200L * 1024);
  std::cout << "  " << GetParam().Name << ": " << lauf.Sekunden << " s, " << lauf.SpeicherKiB / 1024 << " MiB\n";
  fs::remove_all(ordner.parent_path());
}

INSTANTIATE_TEST_SUITE_P(Tabelle, FeindlichTest, ::testing::ValuesIn(feindlich::Faelle()),
                         [](const ::testing::TestParamInfo<feindlich::Fall>& f) { return std::string(f.param.Name); });

// Once refused with "could not open referenced file": a .gltf with its .bin
// beside it, named relative to the working folder and by its full path.
TEST(GltfMitPuffer, WirdGelesen) {
  const fs::path ordner = Ordner();
  feindlich::Schreiben(ordner / "blatt.bin", feindlich::GltfPuffer());
  const std::string pfad = feindlich::Schreiben(ordner / "blatt.gltf", feindlich::Gltf("blatt.bin"));
  for (const std::string& name : {std::string("blatt.gltf"), pfad}) {
    const fs::path ziel = ordner.parent_path() / "baum.dryx";
    fs::remove(ziel);
    const Lauf lauf = Ausfuehren({RAMIVO_CLI, "save", ziel.string(), "--leaf", name}, ordner);
    EXPECT_EQ(lauf.Status, 0) << name << ": " << lauf.Fehlertext;
    EXPECT_TRUE(fs::exists(ziel)) << name;
  }
  fs::remove_all(ordner.parent_path());
}

}  // namespace
