#include "base/DateiLesen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class DateiLesenTest : public ::testing::Test {
protected:
  void SetUp() override {
    char muster[] = "/tmp/ramivo-lesen-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    m_ordner = muster;
  }
  void TearDown() override { fs::remove_all(m_ordner); }
  std::string Pfad(const char* name) const { return (m_ordner / name).string(); }
  fs::path m_ordner;
};

TEST_F(DateiLesenTest, ReadsARegularFileWhole) {
  const std::string pfad = Pfad("a.bin");
  std::ofstream(pfad, std::ios::binary) << std::string("ab\0cd", 5);
  std::string inhalt;
  EXPECT_EQ(DateiLesen(pfad, 100, inhalt), Leseausgang::Gelesen);
  EXPECT_EQ(inhalt, std::string("ab\0cd", 5));
  EXPECT_TRUE(RegulaereDatei(pfad));
}

TEST_F(DateiLesenTest, RefusesWhatIsNoRegularFileAtOnce) {
  const std::string fifo = Pfad("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string inhalt;
  // A FIFO without a writer would block a plain open for ever.
  EXPECT_EQ(DateiLesen(fifo, 100, inhalt), Leseausgang::KeineDatei);
  EXPECT_EQ(DateiLesen(m_ordner.string(), 100, inhalt), Leseausgang::KeineDatei);
  EXPECT_EQ(DateiLesen("/dev/null", 100, inhalt), Leseausgang::KeineDatei);
  EXPECT_EQ(Lesefehlertext(Leseausgang::KeineDatei), "not a regular file");
  EXPECT_FALSE(RegulaereDatei(fifo));
  EXPECT_FALSE(RegulaereDatei(m_ordner.string()));
}

TEST_F(DateiLesenTest, RefusesAFileAboveTheLimitAndAMissingOne) {
  const std::string pfad = Pfad("gross.bin");
  std::ofstream(pfad, std::ios::binary) << std::string(101, 'x');
  std::string inhalt;
  EXPECT_EQ(DateiLesen(pfad, 100, inhalt), Leseausgang::ZuGross);
  EXPECT_EQ(DateiLesen(pfad, 101, inhalt), Leseausgang::Gelesen);
  EXPECT_EQ(DateiLesen(Pfad("fehlt"), 100, inhalt), Leseausgang::NichtGeoeffnet);
  EXPECT_NE(Lesefehlertext(Leseausgang::NichtGeoeffnet).find("No such file"), std::string::npos);
}

}  // namespace
