#include "language/Sprache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kGrad = "\xC2\xB0";  // the degree sign in UTF-8

std::string Lesen(const fs::path& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Schreiben(const fs::path& pfad, const std::string& inhalt) {
  std::ofstream f(pfad, std::ios::binary);
  f << inhalt;
}

int Zeile(const Sprachtabelle& t, const std::string& key) {
  for (size_t i = 0; i < t.Zeilen().size(); ++i)
    if (t.Zeilen()[i].Key == key) return int(i);
  return -1;
}

// Every test starts and ends with the English table and its own directory.
class Sprache : public ::testing::Test {
protected:
  void SetUp() override {
    Sprachen() = Sprachtabelle();
    dir = fs::temp_directory_path() /
          ("ramivo_sprache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    Sprachen() = Sprachtabelle();
    fs::remove_all(dir);
  }
  fs::path dir;
};

// Rows of the table: every key once; "editor" and "background-color" are
// the two keys the first table holds twice.
static size_t Zeilenzahl() { return LanKeys().size() - 2; }

TEST(LanKeys, HoldsTheSixtyThreeFirstKeysInTableOrder) {
  const auto& k = LanKeys();
  ASSERT_GE(k.size(), 63u);
  EXPECT_EQ(k[0], "file");
  EXPECT_EQ(k[8], "editor");
  EXPECT_EQ(k[9], "editor");
  EXPECT_EQ(k[15], "twig angle(" + kGrad + ")");
  EXPECT_EQ(k[16], "twig rotation(" + kGrad + ")");
  EXPECT_EQ(k[25], "random  strength");
  EXPECT_EQ(k[45], "newer dryx-file. Please use the newest program-version.");
  EXPECT_EQ(k[50], "background-color");
  EXPECT_EQ(k[60], "background-color");
  EXPECT_EQ(k[62], "no");
}

// Keys added later come after the first 63, each once: every one of them
// is a row of its own.
TEST(LanKeys, LaterKeysAreNewAndDistinct) {
  const auto& k = LanKeys();
  for (size_t i = 63; i < k.size(); ++i)
    for (size_t j = 0; j < i; ++j) EXPECT_NE(k[i], k[j]) << "key " << i << " repeats key " << j;
}

TEST_F(Sprache, WithoutFileEveryKeyOnceWithItsOwnText) {
  const auto& z = Sprachen().Zeilen();
  ASSERT_EQ(z.size(), Zeilenzahl());
  std::vector<std::string> erwartet;
  for (size_t i = 0; i < LanKeys().size(); ++i)
    if (i != 9 && i != 60) erwartet.push_back(LanKeys()[i]);
  for (size_t i = 0; i < z.size(); ++i) {
    EXPECT_EQ(z[i].Key, erwartet[i]) << "row " << i;
    EXPECT_EQ(z[i].Text, Englisch(z[i].Key)) << "row " << i;
  }
}

TEST_F(Sprache, LanTextIgnoresCaseAndAnswersEmptyForUnknownKeys) {
  Sprachen().TextSetzen(Zeile(Sprachen(), "editor"), "Bearbeiter");
  struct Fall {
    const char* key;
    std::string text;
  };
  const Fall faelle[] = {
      {"editor", "Bearbeiter"},
      {"EDITOR", "Bearbeiter"},
      {"Editor", "Bearbeiter"},
      {"random  strength", "random strength"},  // the key with two blanks, shown with one
      {"random strength", ""},
      {"editor ", ""},
      {"", ""},
  };
  for (const Fall& f : faelle) EXPECT_EQ(LanText(f.key), f.text) << "key '" << f.key << "'";
}

TEST_F(Sprache, ReadingTakesTheFirstMatchingLineOrTheEmptyText) {
  ASSERT_TRUE(SpracheLaden(RAMIVO_TESTDATA "/gemischt.lan"));
  const Sprachtabelle& t = Sprachen();
  ASSERT_EQ(t.Zeilen().size(), Zeilenzahl());
  EXPECT_EQ(t.Zeilen()[size_t(Zeile(t, "editor"))].Key, "editor");
  struct Fall {
    std::string key;
    std::string text;
  };
  const Fall faelle[] = {
      {"editor", "Bearbeiter"},
      {"file", ""},  // "file " is another key
      {"bg", "R=G=B"},
      {"twig angle(" + kGrad + ")", "Astwinkel (" + kGrad + ")"},
      {"save", "speichern"},
      {"yes", "ja"},  // the last line ends with a lone CR
      {"no", ""},
      {"tree", ""},
      // Written before these keys existed: they stay English.
      {"Values from %1 to %2.", "Values from %1 to %2."},
      {"english", "english"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(LanText(f.key), f.text) << f.key;
}

// A file of the first 61 lines that a user translated completely: the old
// keys take the translations, every key added since keeps its English text.
TEST_F(Sprache, OlderFileWithoutTheLaterKeysStillGivesEveryText) {
  std::string alt;
  for (size_t i = 0; i < 63; ++i) alt += LanKeys()[i] + "=X" + LanKeys()[i] + "\r\n";
  Sprachen().AusDateiinhalt(Utf8ZuWindows1252(alt));
  for (size_t i = 0; i < LanKeys().size(); ++i) {
    const std::string& key = LanKeys()[i];
    EXPECT_EQ(LanText(key), i < 63 ? "X" + key : Englisch(key)) << key;
  }
  // A later key that the file does hold takes its text like any other.
  Sprachen().AusDateiinhalt("english=englisch\r\n");
  EXPECT_EQ(LanText("english"), "englisch");
  EXPECT_EQ(LanText("file"), "");
}

TEST_F(Sprache, EveryLineEndSplitsLines) {
  for (const std::string ende : {"\r\n", "\r", "\n"}) {
    Sprachtabelle t;
    t.AusDateiinhalt("open=oeffnen" + ende + "save=sichern" + ende + "no=nein");
    EXPECT_EQ(t.Text("open"), "oeffnen");
    EXPECT_EQ(t.Text("save"), "sichern");
    EXPECT_EQ(t.Text("no"), "nein");
  }
}

TEST_F(Sprache, WrittenFileHasOneCrLfLinePerRowInWindows1252) {
  Sprachen().TextSetzen(Zeile(Sprachen(), "twig angle(" + kGrad + ")"), "Winkel " + kGrad);
  Sprachen().TextSetzen(Zeile(Sprachen(), "leaf"), "Bl\xC3\xA4tter \xE2\x82\xAC");  // ä, €
  Sprachen().TextSetzen(Zeile(Sprachen(), "save"), "Haken \xE2\x9C\x93");            // ✓

  const std::string inhalt = Sprachen().Dateiinhalt();
  EXPECT_EQ(inhalt.substr(0, 11), "file=file\r\n");
  EXPECT_NE(inhalt.find("\r\ntwig angle(\xB0)=Winkel \xB0\r\n"), std::string::npos);
  EXPECT_NE(inhalt.find("\r\nleaf=Bl\xE4tter \x80\r\n"), std::string::npos);
  EXPECT_NE(inhalt.find("\r\nsave=Haken ?\r\n"), std::string::npos);
  size_t zeilen = 0;
  for (size_t i = 0; i < inhalt.size(); ++i) {
    if (inhalt[i] == '\n') {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(inhalt[i - 1], '\r');
      ++zeilen;
    } else if (inhalt[i] == '\r') {
      ASSERT_LT(i + 1, inhalt.size());
      EXPECT_EQ(inhalt[i + 1], '\n');
    }
  }
  EXPECT_EQ(zeilen, Zeilenzahl());
  const std::string& letzter = LanKeys().back();
  const std::string schluss = "\r\n" + letzter + "=" + letzter + "\r\n";
  ASSERT_GE(inhalt.size(), schluss.size());
  EXPECT_EQ(inhalt.substr(inhalt.size() - schluss.size()), schluss);
}

TEST_F(Sprache, LineBreakInsideATextIsWrittenAsABlank) {
  Sprachen().TextSetzen(Zeile(Sprachen(), "open"), "a\r\nsave=b");
  Sprachtabelle wieder;
  wieder.AusDateiinhalt(Sprachen().Dateiinhalt());
  EXPECT_EQ(wieder.Text("open"), "a  save=b");
  EXPECT_EQ(wieder.Text("save"), "save");
}

TEST_F(Sprache, SavedFileReadsBackToTheSameTable) {
  Sprachen().TextSetzen(Zeile(Sprachen(), "twig angle(" + kGrad + ")"), "Astwinkel(" + kGrad + ")");
  Sprachen().TextSetzen(Zeile(Sprachen(), "leafs"), "Bl\xC3\xA4tter");
  Sprachen().TextSetzen(Zeile(Sprachen(), "no"), "");
  Sprachen().TextSetzen(Zeile(Sprachen(), "bg"), " R=G=B ");
  const Sprachtabelle vorher = Sprachen();
  const fs::path datei = dir / "Language.lan";
  const Status geschrieben = SpracheSpeichern(datei.string());
  ASSERT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
  EXPECT_FALSE(fs::exists(datei.string() + ".tmp"));

  Sprachen() = Sprachtabelle();
  ASSERT_TRUE(SpracheLaden(datei.string()));
  ASSERT_EQ(Sprachen().Zeilen().size(), vorher.Zeilen().size());
  for (size_t i = 0; i < vorher.Zeilen().size(); ++i) {
    EXPECT_EQ(Sprachen().Zeilen()[i].Key, vorher.Zeilen()[i].Key);
    EXPECT_EQ(Sprachen().Zeilen()[i].Text, vorher.Zeilen()[i].Text);
  }
}

TEST_F(Sprache, UnknownLinesAreGoneAfterTheNextSave) {
  const fs::path datei = dir / "Language.lan";
  Schreiben(datei, "unbekannt=weg\r\nopen=auf\r\n");
  ASSERT_TRUE(SpracheLaden(datei.string()));
  const Status geschrieben = SpracheSpeichern(datei.string());
  ASSERT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
  const std::string inhalt = Lesen(datei);
  EXPECT_EQ(inhalt.find("unbekannt"), std::string::npos);
  EXPECT_NE(inhalt.find("\r\nopen=auf\r\n"), std::string::npos);
  EXPECT_EQ(inhalt.substr(0, 7), "file=\r\n");
}

TEST_F(Sprache, UnreadablePathLeavesTheTableAsItIs) {
  fs::create_directory(dir / "ordner.lan");
  Sprachen().TextSetzen(0, "Datei");
  for (const char* name : {"fehlt.lan", "ordner.lan"}) {
    EXPECT_FALSE(SpracheLaden((dir / name).string())) << name;
    EXPECT_EQ(LanText("file"), "Datei") << name;
    EXPECT_EQ(LanText("open"), "open") << name;
  }
}

TEST_F(Sprache, FailedWriteKeepsTheOldFileAndSaysWhy) {
  const fs::path datei = dir / "Language.lan";
  Schreiben(datei, "open=alt\r\n");
  Sprachen().TextSetzen(Zeile(Sprachen(), "open"), "neu");

  struct Fall {
    const char* name;
    fs::path ziel;
    void (*vorbereiten)(const fs::path&);
  };
  const Fall faelle[] = {
      // no temporary file can be created: the folder is a plain file
      {"folder is a file", dir / "datei" / "Language.lan",
       [](const fs::path& z) { std::ofstream(z.parent_path().string()) << "x"; }},
      // the directory does not exist
      {"no directory", dir / "fehlt" / "Language.lan", [](const fs::path&) {}},
  };
  for (const Fall& f : faelle) {
    f.vorbereiten(f.ziel);
    const Status geschrieben = SpracheSpeichern(f.ziel.string());
    ASSERT_FALSE(geschrieben) << f.name;
    const Fehler& fehler = geschrieben.Problem();
    EXPECT_NE(fehler.Meldung.find(f.ziel.string()), std::string::npos) << f.name << ": " << fehler.Meldung;
    EXPECT_EQ(fehler.Art, Fehlerart::Datei) << f.name;
    EXPECT_EQ(fehler.Datei, f.ziel.string()) << f.name;
  }
  EXPECT_EQ(Lesen(datei), "open=alt\r\n");
  EXPECT_EQ(LanText("open"), "neu");
}

TEST_F(Sprache, ReplacingFailsCleanlyWhenTheTargetIsADirectory) {
  const fs::path ziel = dir / "Language.lan";
  fs::create_directory(ziel);
  const Status geschrieben = SpracheSpeichern(ziel.string());
  ASSERT_FALSE(geschrieben);
  EXPECT_FALSE(geschrieben.Problem().Meldung.empty());
  EXPECT_TRUE(fs::is_directory(ziel));
  EXPECT_FALSE(fs::exists(ziel.string() + ".tmp"));
}

TEST_F(Sprache, ResetGivesEveryRowItsKeyAgain) {
  Sprachen().AusDateiinhalt("open=auf\r\n");
  EXPECT_EQ(LanText("file"), "");
  Sprachen().Zuruecksetzen();
  for (const Sprachzeile& z : Sprachen().Zeilen()) EXPECT_EQ(z.Text, Englisch(z.Key));
}

TEST_F(Sprache, TextSetzenIgnoresRowsOutsideTheTable) {
  Sprachen().TextSetzen(-1, "x");
  Sprachen().TextSetzen(int(Zeilenzahl()), "x");
  for (const Sprachzeile& z : Sprachen().Zeilen()) EXPECT_EQ(z.Text, Englisch(z.Key));
}

// The keys keep their old wording, so older files still load; what the
// program shows in English is worded properly.
TEST_F(Sprache, PoorKeysShowProperEnglishAndOldFilesStillLoad) {
  EXPECT_EQ(LanText("leafs"), "leaves");
  EXPECT_EQ(LanText("trimm"), "trim");
  EXPECT_EQ(LanText("random  strength"), "random strength");
  EXPECT_EQ(LanText("max recu sideTwig"), "max side-twig levels");
  Sprachen().AusDateiinhalt("leafs=Bl\xE4tter\r\ntrimm=trimmen\r\n");
  EXPECT_EQ(LanText("leafs"), "Bl\xC3\xA4tter");
  EXPECT_EQ(LanText("trimm"), "trimmen");
  EXPECT_NE(Sprachen().Dateiinhalt().find("\r\nleafs=Bl\xE4tter\r\n"), std::string::npos);
}

TEST(Windows1252, EveryByteSurvivesTheTripThroughUtf8) {
  std::string alle;
  for (int b = 1; b < 256; ++b) alle += char(b);
  EXPECT_EQ(Utf8ZuWindows1252(Windows1252ZuUtf8(alle)), alle);
}

TEST(Windows1252, ConvertsTheSpecialRangeAndLatin1) {
  struct Fall {
    std::string byte;
    std::string utf8;
  };
  const Fall faelle[] = {
      {"\x80", "\xE2\x82\xAC"},  // euro sign
      {"\x8A", "\xC5\xA0"},       // S caron
      {"\x93", "\xE2\x80\x9C"},  // left double quote
      {"\x9F", "\xC5\xB8"},       // Y diaeresis
      {"\x81", "\xC2\x81"},       // unassigned: its C1 control
      {"\xB0", "\xC2\xB0"},       // degree sign
      {"\xE4", "\xC3\xA4"},       // a umlaut
      {"\xFF", "\xC3\xBF"},
      {"A", "A"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Windows1252ZuUtf8(f.byte), f.utf8);
    EXPECT_EQ(Utf8ZuWindows1252(f.utf8), f.byte);
  }
}

TEST(Windows1252, UnrepresentableOrMalformedInputBecomesAQuestionMark) {
  struct Fall {
    std::string utf8;
    std::string byte;
  };
  const Fall faelle[] = {
      {"\xE2\x9C\x93", "?"},          // check mark
      {"\xF0\x9F\x8C\xB3x", "?x"},    // a four-byte character
      {"\xC3", "?"},                  // cut-off sequence at the end
      {"\xE2\x82", "??"},             // cut-off three-byte sequence
      {"\x80" "a", "?a"},            // stray continuation byte
      {"\xC0\xAF", "??"},             // overlong encoding
      {"\xED\xA0\x80", "???"},        // surrogate
  };
  for (const Fall& f : faelle) EXPECT_EQ(Utf8ZuWindows1252(f.utf8), f.byte);
}

}  // namespace
