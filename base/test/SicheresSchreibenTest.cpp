#include "base/SicheresSchreiben.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string Inhalt(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

void Anlegen(const fs::path& pfad, const std::string& inhalt) {
  std::ofstream(pfad, std::ios::binary) << inhalt;
}

unsigned Modus(const fs::path& pfad) {
  struct stat info {};
  EXPECT_EQ(::stat(pfad.c_str(), &info), 0) << pfad;
  return info.st_mode & 07777;
}

// Every name in the folder, links not followed.
std::vector<std::string> Namen(const fs::path& ordner) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  return namen;
}

class SicheresSchreibenTest : public ::testing::Test {
protected:
  void SetUp() override {
    char muster[] = "/tmp/ramivo-schreiben-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    m_ordner = muster;
  }
  void TearDown() override { fs::remove_all(m_ordner); }
  fs::path m_ordner;
};

struct Linkfall {
  const char* Name;
  const char* Link;    // the name the writer is given
  const char* Ziel;    // what the link holds; "" for the file's absolute path
  const char* Zweiter; // a second link in the chain, links/b.dryx -> this, or ""
  const char* Datei;   // the file that must get the contents
  bool ZielDa;         // the linked file exists before
};

void PrintTo(const Linkfall& f, std::ostream* os) { *os << f.Name; }

class DurchLink : public SicheresSchreibenTest, public testing::WithParamInterface<Linkfall> {};

// The linked file is updated and keeps its mode; the link stays a link; no
// temporary file is left in either folder.
TEST_P(DurchLink, SchreibtDieVerlinkteDatei) {
  const Linkfall& f = GetParam();
  fs::create_directories(m_ordner / "echt");
  fs::create_directories(m_ordner / "links");
  if (f.ZielDa) {
    Anlegen(m_ordner / f.Datei, "alt");
    ASSERT_EQ(::chmod((m_ordner / f.Datei).c_str(), 0600), 0);
  }
  const std::string ziel = *f.Ziel ? std::string(f.Ziel) : (m_ordner / f.Datei).string();
  fs::create_symlink(ziel, m_ordner / f.Link);
  if (*f.Zweiter) fs::create_symlink(f.Zweiter, m_ordner / "links/b.dryx");
  const Status geschrieben = SicherSchreiben((m_ordner / f.Link).string(), "neu");
  ASSERT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
  EXPECT_TRUE(fs::is_symlink(m_ordner / f.Link));
  EXPECT_EQ(Inhalt(m_ordner / f.Datei), "neu");
  if (f.ZielDa) {
    EXPECT_EQ(Modus(m_ordner / f.Datei), 0600u);
  }
  EXPECT_EQ(Namen(m_ordner / "echt"), std::vector<std::string>{fs::path(f.Datei).filename().string()});
  EXPECT_EQ(Namen(m_ordner / "links").size(), *f.Zweiter ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Links, DurchLink,
    testing::Values(Linkfall{"Absolut", "links/baum.dryx", "", "", "echt/baum.dryx", true},
                    Linkfall{"Relativ", "links/baum.dryx", "../echt/b.dryx", "", "echt/b.dryx", true},
                    Linkfall{"Kette", "links/a.dryx", "b.dryx", "../echt/c.dryx", "echt/c.dryx", true},
                    Linkfall{"Haengend", "links/baum.dryx", "../echt/neu.dryx", "", "echt/neu.dryx", false}),
    [](const testing::TestParamInfo<Linkfall>& p) { return std::string(p.param.Name); });

class Rechte : public SicheresSchreibenTest, public testing::WithParamInterface<unsigned> {};

TEST_P(Rechte, BleibenErhalten) {
  const fs::path ziel = m_ordner / "baum.dryx";
  Anlegen(ziel, "alt");
  ASSERT_EQ(::chmod(ziel.c_str(), GetParam()), 0);
  const Status geschrieben = SicherSchreiben(ziel.string(), "neu");
  ASSERT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
  EXPECT_EQ(Inhalt(ziel), "neu");
  EXPECT_EQ(Modus(ziel), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modi, Rechte, testing::Values(0600u, 0640u, 0444u, 0755u));

TEST_F(SicheresSchreibenTest, NeueDateiFolgtDerUmask) {
  const mode_t alt = ::umask(027);
  const Status ok = SicherSchreiben((m_ordner / "neu.dryx").string(), "x");
  ::umask(alt);
  ASSERT_TRUE(ok) << ok.Problem().Meldung;
  EXPECT_EQ(Modus(m_ordner / "neu.dryx"), 0640u);
}

// The temporary name does not grow with the target's: a name of 250 bytes
// (the file system allows 255) can be written and replaced.
TEST_F(SicheresSchreibenTest, LangerZielnameGeht) {
  const fs::path ziel = m_ordner / (std::string(245, 'n') + ".dryx");
  const Status eins = SicherSchreiben(ziel.string(), "eins");
  ASSERT_TRUE(eins) << eins.Problem().Meldung;
  const Status zwei = SicherSchreiben(ziel.string(), "zwei");
  ASSERT_TRUE(zwei) << zwei.Problem().Meldung;
  EXPECT_EQ(Inhalt(ziel), "zwei");
  EXPECT_EQ(Namen(m_ordner).size(), 1u);
}

struct Restfall {
  const char* Name;
  bool Unser;     // the pattern of the writer
  long Alter;     // seconds since last change
  bool Bleibt;
};

void PrintTo(const Restfall& f, std::ostream* os) { *os << f.Name; }

class AlteReste : public SicheresSchreibenTest, public testing::WithParamInterface<Restfall> {};

// A killed writer leaves its temporary file behind; the next write into
// that folder removes it once it is a day old, and nothing else.
TEST_P(AlteReste, WerdenNachEinemTagEntfernt) {
  const Restfall& f = GetParam();
  const fs::path rest = m_ordner / f.Name;
  Anlegen(rest, std::string(1000, 'r'));
  const time_t damals = ::time(nullptr) - f.Alter;
  const struct timeval zeiten[2] = {{damals, 0}, {damals, 0}};
  ASSERT_EQ(::utimes(rest.c_str(), zeiten), 0);
  EXPECT_EQ(IstSchreibtemp(f.Name), f.Unser);
  const Status geschrieben = SicherSchreiben((m_ordner / "baum.dryx").string(), "neu");
  ASSERT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
  EXPECT_EQ(fs::exists(rest), f.Bleibt);
  EXPECT_EQ(Inhalt(m_ordner / "baum.dryx"), "neu");
}

constexpr long Tag = 24L * 3600;
INSTANTIATE_TEST_SUITE_P(
    Reste, AlteReste,
    testing::Values(Restfall{".ramivo-a1b2c3d4.tmp", true, Tag + 60, false},
                    Restfall{".ramivo-a1b2c3d4.tmp", true, Tag - 60, true},
                    Restfall{"baum.dryx.tmp-1234-0-0", true, 3 * Tag, false},  // earlier versions
                    Restfall{".ramivo-a1b2.tmp", false, 3 * Tag, true},
                    Restfall{".ramivo-A1B2C3D4.tmp", false, 3 * Tag, true},
                    Restfall{"notizen.tmp", false, 3 * Tag, true},
                    Restfall{"baum.dryx.tmp-12x4-0-0", false, 3 * Tag, true}),
    [](const testing::TestParamInfo<Restfall>& p) { return "Fall" + std::to_string(p.index); });

TEST_F(SicheresSchreibenTest, AlterLinkMitDemMusterBleibt) {
  const fs::path link = m_ordner / ".ramivo-zzzzzzzz.tmp";
  Anlegen(m_ordner / "fremd", "bleibt");
  fs::create_symlink(m_ordner / "fremd", link);
  EXPECT_EQ(AlteSchreibtempsEntfernen(m_ordner.string(), -1), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Inhalt(m_ordner / "fremd"), "bleibt");
}

// Under a file size limit the write fails with a message instead of the
// process dying of SIGXFSZ; the old file stays. Run in a child, whose limit
// does not touch the test runner.
TEST_F(SicheresSchreibenTest, DateigroessenLimitWirdGemeldet) {
  const fs::path ziel = m_ordner / "baum.wrl";
  Anlegen(ziel, "alt");
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    const struct rlimit grenze = {4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0) ::_exit(3);
    const Status ok = SicherSchreiben(ziel.string(), std::string(100000, 'x'));
    const std::string fehler = ok ? std::string() : ok.Problem().Meldung;
    const bool gemeldet = !ok && ok.Problem().Art == Fehlerart::Datei &&
                          fehler.find("File too large") != std::string::npos &&
                          fehler.find(ziel.string()) != std::string::npos;
    ::_exit(!ok && gemeldet ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Inhalt(ziel), "alt");
  EXPECT_EQ(Namen(m_ordner), std::vector<std::string>{"baum.wrl"});
}

// A writer killed in the middle leaves at most a file of the pattern (none
// where the file system gives unnamed temporary files), which a later write
// can recognise.
TEST_F(SicheresSchreibenTest, AbgebrochenerProzessHinterlaesstHoechstensDasMuster) {
  const fs::path ziel = m_ordner / "baum.wrl";
  Anlegen(ziel, "alt");
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    auto* datei = new SichereDatei(ziel.string());  // never destroyed: the process dies
    datei->Schreiben(std::string(1 << 20, 'x'));
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  EXPECT_EQ(Inhalt(ziel), "alt");
  for (const std::string& name : Namen(m_ordner)) {
    if (name != "baum.wrl") {
      EXPECT_TRUE(IstSchreibtemp(name)) << name;
    }
  }
}

// Writes at an offset land there, in any order with the plain writes, which
// go on where they stopped; a gap reads as zeros.
TEST_F(SicheresSchreibenTest, SchreibenAnEinerStelle) {
  const fs::path ziel = m_ordner / "baum.glb";
  Anlegen(ziel, "altes, laengeres");
  SichereDatei datei(ziel.string());
  EXPECT_TRUE(datei.Schreiben("abc"));
  EXPECT_TRUE(datei.SchreibenAn(10, "xyz", 3));
  EXPECT_TRUE(datei.Schreiben("def"));
  EXPECT_TRUE(datei.SchreibenAn(0, "A", 1));
  EXPECT_TRUE(datei.Abschliessen()) << datei.Fehler();
  EXPECT_EQ(Inhalt(ziel), std::string("Abcdef\0\0\0\0xyz", 13));
  EXPECT_EQ(Namen(m_ordner), std::vector<std::string>{"baum.glb"});
}

TEST_F(SicheresSchreibenTest, SonderdateiWirdNichtErsetzt) {
  const fs::path fifo = m_ordner / "rohr";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Status ok = SicherSchreiben(fifo.string(), "x");
  ASSERT_FALSE(ok);
  EXPECT_EQ(ok.Problem().Meldung, "cannot replace " + fifo.string() + ": not a regular file");
  EXPECT_EQ(ok.Problem().Art, Fehlerart::Datei);
  EXPECT_EQ(ok.Problem().Datei, fifo.string());
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Namen(m_ordner), std::vector<std::string>{"rohr"});
}

}  // namespace
