// ramivo-cli reading a tree file from each place the command line takes one
// (a file argument, --preset with a path, a stand's --tree): a damaged file
// ends with status 2 and one line naming it; a file that loads with notes
// (a value outside its limits, a picture found nowhere) prints each note on
// stderr as it is and goes on.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "Befehlsordner.h"

namespace {

std::string Pfad(const std::string& name) { return Ordner() + "/" + name; }

void Schreiben(const std::string& pfad, const std::string& inhalt) {
  std::ofstream(pfad, std::ios::binary) << inhalt;
}

struct Lauf {
  int Status = -1;
  std::string Fehler;  // stderr
};

Lauf Ausfuehren(const std::string& argumente) {
  const std::string fehler = Pfad("stderr.txt");
  const std::string befehl = std::string(RAMIVO_CLI) + " " + argumente + " >/dev/null 2>" + fehler;
  const int s = std::system(befehl.c_str());
  Lauf lauf;
  lauf.Status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  lauf.Fehler = Inhalt(fehler);
  return lauf;
}

void Int32Setzen(std::string& daten, std::size_t offset, int32_t wert) { std::memcpy(&daten[offset], &wert, 4); }

// Tree files made from the default tree as the command line saves it.
class Dateien : public testing::Environment {
public:
  void SetUp() override {
    ASSERT_EQ(Ausfuehren("save " + Pfad("standard.dryx")).Status, 0);
    const std::string standard = Inhalt(Pfad("standard.dryx"));
    ASSERT_GT(standard.size(), 100u);
    std::string weit = standard;
    Int32Setzen(weit, 24, 1000);  // AnzahlKnoten
    Schreiben(Pfad("weit.dryx"), weit);
    // The two name lengths close the file: a bark picture that is nowhere.
    std::string bildlos = standard.substr(0, standard.size() - 4);
    const int32_t laenge = 9;
    bildlos.append(reinterpret_cast<const char*>(&laenge), 4);
    bildlos += "fehlt.jpg";
    Schreiben(Pfad("bildlos.dryx"), bildlos);
    Schreiben(Pfad("kurz.dryx"), standard.substr(0, standard.size() / 2));
  }
};

const testing::Environment* const dateien = testing::AddGlobalTestEnvironment(new Dateien);

const std::string Stand = " --count 1 --area 10x10 --spacing 3 --seed 1 ";

struct Fall {
  const char* Name;
  std::string Argumente;  // "@" stands for the test's folder
  int Status;
  std::string Fehler;  // the whole of stderr; "@" as above
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.Name; }

std::string Einsetzen(std::string text) {
  for (std::size_t i = text.find('@'); i != std::string::npos; i = text.find('@', i + Ordner().size()))
    text.replace(i, 1, Ordner());
  return text;
}

class Baumladen : public testing::TestWithParam<Fall> {};

TEST_P(Baumladen, StatusUndStderr) {
  const Fall& f = GetParam();
  const Lauf lauf = Ausfuehren(Einsetzen(f.Argumente));
  EXPECT_EQ(lauf.Status, f.Status) << lauf.Fehler;
  EXPECT_EQ(lauf.Fehler, Einsetzen(f.Fehler));
}

const std::string Ausserhalb = "@/weit.dryx: values outside their limits were not taken: "
                               "AnzahlKnoten 1000 (1 to 16; 4 used).\n";
const std::string Fehlend = "Texture pictures not found: fehlt.jpg. Looked in: @/\n";
const std::string Kaputt =
    "ramivo-cli: @/kurz.dryx: the file ends early (at byte 324); the file was not loaded.\n";

INSTANTIATE_TEST_SUITE_P(
    Cli, Baumladen,
    testing::Values(Fall{"InfoAusserhalb", "info @/weit.dryx", 0, Ausserhalb},
                    Fall{"InfoBildFehlt", "info @/bildlos.dryx", 0, Fehlend},
                    Fall{"InfoBeschaedigt", "info @/kurz.dryx", 2, Kaputt},
                    Fall{"VorlageAusserhalb", "info --preset @/weit.dryx", 0, Ausserhalb},
                    Fall{"VorlageBeschaedigt", "info --preset @/kurz.dryx", 2, Kaputt},
                    Fall{"ExportAusserhalb", "export @/weit.dryx @/weit.obj", 0, Ausserhalb},
                    Fall{"WaldAusserhalb", "forest --tree @/weit.dryx" + Stand + "@/wald.glb", 0, Ausserhalb},
                    Fall{"WaldBeschaedigt", "forest --tree @/weit.dryx --tree @/kurz.dryx" + Stand + "@/wald.glb",
                         2, Ausserhalb + Kaputt}),
    [](const testing::TestParamInfo<Fall>& p) { return std::string(p.param.Name); });

}  // namespace
