/*
 * Checks the saving and loading of tree files. The tests work on the open tree offen, the window
 * fenster, a test folder reached through Pfad and Ordner, the shown text Gezeigt and Aufnehmen
 * snapshots. Most files are built with AlterBaum, sometimes patched at byte offsets, written to
 * disk and loaded with DryxLadenIn. Refused loads are checked to name the file and to leave the
 * snapshot unchanged. Parameterized suites cover texture lookup, page switching, hostile or cut
 * files, out-of-range values and the notes a load returns. The last suite checks that DryxLesen
 * fails with the same kind, message and file as a full load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "AlteBaumdatei.h"
#include "Testumgebung.h"
#include "files/Baumdatei.h"
#include "geometry/Ast.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {

// memcpy avoids a misaligned int32 read and takes the bytes in host order. The caller keeps offset
// + 4 within daten.
int32_t Int32An(const std::string& daten, std::size_t offset) {
  int32_t w;
  std::memcpy(&w, daten.data() + offset, 4);
  return w;
}

// The counterpart of Int32An: it overwrites exactly 4 bytes in place, so the file's length and
// every other field stay as they were.
void Int32Setzen(std::string& daten, std::size_t offset, int32_t w) {
  std::memcpy(&daten[offset], &w, 4);
}

class BaumdateiTest : public Programmzustand {
protected:
  // EXPECT rather than ASSERT: a failed save is reported and the bytes read back (possibly empty)
  // still go into the caller's comparison.
  std::string Speichern(const std::string& name) {
    const Status geschrieben = DryxSpeichern(Pfad(name), offen, fenster->Ansicht);
    EXPECT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
    return DateiInhalt(Pfad(name));
  }
  // The test folder doubles as the folder searched for texture pictures.
  Ergebnis<Ladebericht> Laden(const std::string& name) { return DryxLadenIn(Pfad(name), Ordner()); }
  void Bild(const std::string& name) {
    // 8×8 RGB at a uniform 200 is 192 bytes: a small picture that decodes, for the texture lookup
    // to find.
    JpegSchreiben(Pfad(name), 8, 8, std::vector<uint8_t>(8 * 8 * 3, 200));
  }
};

// 4332 bytes is the 4260-byte default layout plus 3 more points (36 bytes) and 3 more triangles
// (36 bytes) of the program's standard leaf, which has 7 points and 5 triangles and no texture
// coordinates.
TEST_F(BaumdateiTest, StandardbaumHat4332Bytes) {
  const std::string daten = Speichern("standard.dryx");
  ASSERT_EQ(daten.size(), 4332u);
  EXPECT_EQ(Int32An(daten, 0), 19);
  EXPECT_EQ(Int32An(daten, 24), 4);    // AnzahlKnoten
  EXPECT_EQ(Int32An(daten, 36), 33);   // Kippwinkel
  EXPECT_EQ(Int32An(daten, 40), 57);   // Drehwinkel right after it
  EXPECT_EQ(Int32An(daten, 92), 0);    // Blattwinkel after Biegung_z
  EXPECT_EQ(Int32An(daten, 124), 1);   // Mittelast
  EXPECT_EQ(Int32An(daten, 128), 0);   // Kappen
  EXPECT_EQ(Int32An(daten, OffsetP), 7);
  EXPECT_EQ(Int32An(daten, OffsetT), 5);
  // The last 8 bytes are the two name lengths. With no names stored, the file ends right after
  // them.
  EXPECT_EQ(Int32An(daten, 4324), 0);  // no leaf texture
  EXPECT_EQ(Int32An(daten, 4328), 0);  // no bark texture
}

// The program's writer and the independent test writer agree byte for byte.
TEST_F(BaumdateiTest, SchreibtDasVersion19Layout) {
  AlterBaum baum;
  baum.Werte[std::size_t(Parameterindex("Laenge"))] = 612;
  baum.Texturpunkte = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  baum.Texturdreiecke = {{0, 1, 2}, {0, 2, 3}};
  baum.BorkeName = "Rinde.jpg";
  Bild("Rinde.jpg");
  DateiSchreiben(Pfad("baum.dryx"), baum.Bytes());
  ASSERT_TRUE(Laden("baum.dryx")) << Gezeigt;
  // The expected bytes differ from the input only where the loader puts its own data: the random
  // table, the view and the random read position.
  AlterBaum erwartet = baum;
  // The loaded tree's random table is copied in whatever its values, so only the layout is
  // compared here.
  erwartet.Tabelle.assign(std::begin(offen.Zufallstabelle), std::end(offen.Zufallstabelle));
  std::string soll = erwartet.Bytes();
  // The view written is the start view the load put in place.
  const float ansicht[5] = {StartDrehung_x, StartDrehung_y, StartVerschiebung_x, StartVerschiebung_y,
                            StartAbstand};
  std::memcpy(&soll[4], ansicht, sizeof ansicht);
  // So is the random read position the rebuild left (the loader ignores it).
  Int32Setzen(soll, 304, offen.Zufallsindex);
  EXPECT_EQ(Speichern("neu.dryx"), soll);
}

// A tree with changed values, caps, leaf color, stem point and texture triangles must come back
// identical: the same bytes, branch count, values, leaf, random table, view and cap setting.
TEST_F(BaumdateiTest, SpeichernLadenSpeichernIstByteGleich) {
  Setzen("Laenge", 640);
  Setzen("Biegung_z", -30);
  fenster->KappenSetzen(true);
  Neuaufbauen();
  fenster->Ansicht.Blattfarbe = {0.25f, 0.5f, 0.75f};
  offen.Blatt.Stielpunkt = {0.4f, 0.1f, 0.0f};
  offen.Blatt.Texturpunkte = {{0, 0}, {1, 0}, {1, 1}};
  offen.Blatt.Texturdreiecke.assign(5, CDreieck{0, 1, 2});
  offen.Blatt.AnzahlTexturpunkte = 3;
  offen.Blatt.AnzahlTexturdreiecke = 5;
  Bild("Blatt.JPG");
  ASSERT_TRUE(TexturLaden(Pfad("Blatt.JPG"), Blatttextur, offen, *fenster, skalierer).Ok());
  const std::string erst = Speichern("a.dryx");
  const int32_t zweige = offen.ZaehlerZweige;
  const Schnappschuss vorher = Aufnehmen();

  // Start afresh, then load.
  TearDown();
  SetUp();
  DateiSchreiben(Pfad("a.dryx"), erst);
  Bild("Blatt.JPG");
  ASSERT_TRUE(Laden("a.dryx")) << Gezeigt;
  EXPECT_EQ(Speichern("b.dryx"), erst);
  EXPECT_EQ(offen.ZaehlerZweige, zweige);
  Schnappschuss nachher = Aufnehmen();
  EXPECT_EQ(nachher.Werte, vorher.Werte);
  EXPECT_EQ(nachher.Leaf, vorher.Leaf);
  EXPECT_EQ(nachher.Zufall, vorher.Zufall);
  EXPECT_EQ(nachher.Ansicht, vorher.Ansicht);
  EXPECT_TRUE(nachher.Kappen);
  EXPECT_EQ(offen.Texturen.BlattName, "Blatt.JPG");
  // The label is the lowercased name, while BlattName keeps the case it was stored with.
  EXPECT_EQ(fenster->BlattLabel, "blatt.jpg");
  EXPECT_FALSE(fenster->Aktualisierung);
}

TEST_F(BaumdateiTest, NurBorkeGeladenSchreibtL1Null) {
  Bild("rinde.jpg");
  ASSERT_TRUE(TexturLaden(Pfad("rinde.jpg"), Borketextur, offen, *fenster, skalierer).Ok());
  const std::string daten = Speichern("a.dryx");
  // With only the bark loaded, the file grows by the 9 bytes of "rinde.jpg". The leaf length at
  // 4324 stays 0 and the bark length at 4328 is 9.
  ASSERT_EQ(daten.size(), 4332u + 9);
  EXPECT_EQ(Int32An(daten, 4324), 0);
  EXPECT_EQ(Int32An(daten, 4328), 9);
  EXPECT_EQ(daten.substr(4332), "rinde.jpg");
}

TEST_F(BaumdateiTest, LabelIstKleingeschriebenerNameMitEndung) {
  // A default AlterBaum file stores 1 to 5 as its view. The checks below show the loaded window
  // keeps the start view instead.
  DateiSchreiben(Pfad("Oak.DRYX"), AlterBaum{}.Bytes());
  ASSERT_TRUE(Laden("Oak.DRYX"));
  EXPECT_EQ(fenster->DryxText, "oak.dryx");
  EXPECT_EQ(fenster->Ansicht.Drehung_x, StartDrehung_x);
  EXPECT_EQ(fenster->Ansicht.Abstand, StartAbstand);
}

// Values are checked one by one: the out-of-range 99 leaves AnzahlKnoten and its edit field at 4,
// while Laenge 700 in the same file is taken.
TEST_F(BaumdateiTest, WerteAusserhalbDerGrenzenWerdenNichtUebernommen) {
  AlterBaum baum;
  baum.Werte[std::size_t(Parameterindex("AnzahlKnoten"))] = 99;
  baum.Werte[std::size_t(Parameterindex("Laenge"))] = 700;
  DateiSchreiben(Pfad("a.dryx"), baum.Bytes());
  ASSERT_TRUE(Laden("a.dryx"));
  EXPECT_EQ(offen.Satz.AnzahlKnoten.Wert, 4);
  EXPECT_EQ(fenster->Parameterfeld(Parameterindex("AnzahlKnoten")).Text(), "4");
  EXPECT_EQ(offen.Satz.Laenge.Wert, 700);
}

// Textures are found beside the tree file also when the file spells their
// names in another letter case; a missing one is named and the rest loads.
TEST_F(BaumdateiTest, TexturenImOrdnerOhneGrossKleinschreibung) {
  AlterBaum baum;
  baum.BlattName = "STANDARD_BLATT_TEXTUR.JPG";
  baum.BorkeName = "fehlt.jpg";
  Bild("standard_blatt_textur.jpg");
  DateiSchreiben(Pfad("a.dryx"), baum.Bytes());
  ASSERT_TRUE(Laden("a.dryx"));
  EXPECT_TRUE(offen.Texturen.BlattGeladen);
  // The tree keeps the name it stored, so saving it again writes the same file.
  EXPECT_EQ(offen.Texturen.BlattName, "STANDARD_BLATT_TEXTUR.JPG");
  EXPECT_EQ(fenster->BlattLabel, "standard_blatt_textur.jpg");
  EXPECT_FALSE(offen.Texturen.BorkeGeladen);
  EXPECT_EQ(fenster->BorkeLabel, "-");
  // The note lists the missing names and the folders searched, ending in a newline.
  EXPECT_EQ(Gezeigt, LanText("Texture pictures not found:") + " fehlt.jpg. " +
                                    LanText("Looked in:") + " " + Ordner() + "\n");
  // The missing picture does not stop the tree values from loading: Laenge is still taken from the
  // file.
  EXPECT_EQ(offen.Satz.Laenge.Wert, 500);
}

// Where the pictures of a tree file are looked for: beside the tree file,
// then in the folder of the default pictures.
struct Suchfall {
  const char* Name;
  bool BeimBaum;
  bool BeimProgramm;
  // Compared as text in the test body, so the empty string means that neither folder gave the
  // picture.
  const char* Gefunden;  // "baum", "programm" or "" for missing
};

// Builds a distinct instance name from the flags: {"rinde.jpg", true, true} gives "BaumProgramm",
// {"Rinde.jpg", false, true} gives "ProgrammGross" and {"rinde.jpg", false, false} gives
// "Nirgends". gtest needs these names to be unique and alphanumeric.
std::string Suchfallname(const testing::TestParamInfo<Suchfall>& fall) {
  const Suchfall& f = fall.param;
  return std::string(f.BeimBaum ? "Baum" : "") + (f.BeimProgramm ? "Programm" : "") +
         (f.Name[0] == 'R' ? "Gross" : "") + (f.BeimBaum || f.BeimProgramm ? "" : "Nirgends");
}

class Textursuche : public BaumdateiTest, public testing::WithParamInterface<Suchfall> {
protected:
  // Removes both subfolders so that the next instance's mkdir calls, which are asserted to return
  // 0, find no leftover folder.
  void TearDown() override {
    for (const char* o : {"baum", "programm"}) std::filesystem::remove_all(Pfad(o));
    BaumdateiTest::TearDown();
  }
};

TEST_P(Textursuche, ErstBeimBaumDannBeimProgramm) {
  const Suchfall& fall = GetParam();
  const std::string baumOrdner = Pfad("baum");
  const std::string programmOrdner = Pfad("programm");
  ASSERT_EQ(::mkdir(baumOrdner.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(programmOrdner.c_str(), 0755), 0);
  if (fall.BeimBaum) JpegSchreiben(baumOrdner + "/rinde.jpg", 8, 8, std::vector<uint8_t>(192, 90));
  // The program folder holds the picture in upper case, so finding it there also needs a match
  // that ignores case.
  if (fall.BeimProgramm)
    JpegSchreiben(programmOrdner + "/RINDE.JPG", 8, 8, std::vector<uint8_t>(192, 90));
  AlterBaum baum;
  baum.BorkeName = fall.Name;
  DateiSchreiben(baumOrdner + "/a.dryx", baum.Bytes());
  // The third argument names the folder of the default pictures, searched after the tree's own
  // folder.
  ASSERT_TRUE(DryxLadenIn(baumOrdner + "/a.dryx", baumOrdner, programmOrdner));
  const std::string gefunden = fall.Gefunden;
  EXPECT_EQ(offen.Texturen.BorkeGeladen, !gefunden.empty());
  if (gefunden == "baum") {
    EXPECT_EQ(offen.Texturen.BorkePfad, baumOrdner + "/rinde.jpg");
  } else if (gefunden == "programm") {
    EXPECT_EQ(offen.Texturen.BorkePfad, programmOrdner + "/RINDE.JPG");
  } else {
    // The missing name is followed by ". " in the note, and the program folder appears among the
    // folders searched.
    EXPECT_NE(Gezeigt.find(std::string(fall.Name) + ". "), std::string::npos)
        << Gezeigt;
    EXPECT_NE(Gezeigt.find(programmOrdner), std::string::npos) << Gezeigt;
    EXPECT_EQ(fenster->BorkeLabel, "-");
  }
  if (!gefunden.empty()) {
    EXPECT_EQ(Gezeigt, "");
    // The tree keeps the name it stored.
    EXPECT_EQ(offen.Texturen.BorkeName, fall.Name);
  }
}

// The second case has both pictures, and the tree folder wins. The fourth stores "Rinde.jpg"
// against "RINDE.JPG" on disk.
INSTANTIATE_TEST_SUITE_P(Baumdatei, Textursuche,
                         testing::Values(Suchfall{"rinde.jpg", true, false, "baum"},
                                         Suchfall{"rinde.jpg", true, true, "baum"},
                                         Suchfall{"rinde.jpg", false, true, "programm"},
                                         Suchfall{"Rinde.jpg", false, true, "programm"},
                                         Suchfall{"rinde.jpg", false, false, ""}),
                         Suchfallname);

// Both pictures missing: one message names both.
TEST_F(BaumdateiTest, FehlendeBilderInEinerMeldung) {
  AlterBaum baum;
  baum.BlattName = "laub.jpg";
  baum.BorkeName = "rinde.jpg";
  DateiSchreiben(Pfad("a.dryx"), baum.Bytes());
  // The folder "nirgends" is never created, so neither search finds a picture. The note joins the
  // names and the folders with ", ".
  ASSERT_TRUE(DryxLadenIn(Pfad("a.dryx"), Ordner(), Pfad("nirgends")));
  EXPECT_EQ(Gezeigt, LanText("Texture pictures not found:") + " laub.jpg, rinde.jpg. " +
                                    LanText("Looked in:") + " " + Ordner() + ", " +
                                    Pfad("nirgends") + "\n");
  EXPECT_FALSE(offen.Texturen.BlattGeladen);
  EXPECT_FALSE(offen.Texturen.BorkeGeladen);
}

// A stored name never leads out of the texture folder.
TEST_F(BaumdateiTest, NamenMitVerzeichnisBleibenImOrdner) {
  AlterBaum baum;
  // Only the last path part, "blatt.jpg", survives, both as the stored name and as the file looked
  // up in the tree's folder.
  baum.BlattName = "../../etc/blatt.jpg";
  Bild("blatt.jpg");
  DateiSchreiben(Pfad("a.dryx"), baum.Bytes());
  ASSERT_TRUE(Laden("a.dryx"));
  EXPECT_EQ(offen.Texturen.BlattName, "blatt.jpg");
}

// Records each page switch as 'B' (tree page) or 'L' (leaf page), then does the normal switch, so
// a test can read the whole sequence.
class SeitenFenster : public EinfachesDateifenster {
public:
  using EinfachesDateifenster::EinfachesDateifenster;
  void SeiteZeigen(bool baumseite) override {
    Wechsel += baumseite ? 'B' : 'L';
    EinfachesDateifenster::SeiteZeigen(baumseite);
  }
  std::string Wechsel;
};

struct Seitenfall {
  int32_t Version;
  bool Baumseite;
  const char* Wechsel;
};

class Seitenwechsel : public BaumdateiTest, public testing::WithParamInterface<Seitenfall> {};

// The leaf count edit is written while its page is up.
TEST_P(Seitenwechsel, LeafSeiteUmDieDreieckzahl) {
  // The reference f is taken before the move, because seiten is empty afterwards and fenster then
  // owns the window.
  auto seiten = std::make_unique<SeitenFenster>(offen.Satz);
  seiten->Baumseite = GetParam().Baumseite;
  SeitenFenster& f = *seiten;
  fenster = std::move(seiten);
  AlterBaum baum;
  baum.Version = GetParam().Version;
  DateiSchreiben(Pfad("a.dryx"), baum.Bytes());
  ASSERT_TRUE(Laden("a.dryx"));
  EXPECT_EQ(f.Wechsel, GetParam().Wechsel);
  EXPECT_EQ(f.Baumseite, GetParam().Baumseite);
}

// Versions 19 and 6 store leaf points, and the load leaves the tree page twice. Version 3 stores
// none and leaves it once. A load that starts on the leaf page records no switch.
INSTANTIATE_TEST_SUITE_P(Baumdatei, Seitenwechsel,
                         testing::Values(Seitenfall{19, true, "LBLB"}, Seitenfall{6, true, "LBLB"},
                                         Seitenfall{3, true, "LB"}, Seitenfall{19, false, ""}));

TEST_F(BaumdateiTest, NeuereVersionWirdAbgelehntUndAendertNichts) {
  AlterBaum baum;
  DateiSchreiben(Pfad("neu.dryx"), baum.Bytes());
  std::string daten = DateiInhalt(Pfad("neu.dryx"));
  // Version 20 is one above the version AlterBaum writes by default, which the success case below
  // shows is DryxVersion.
  Int32Setzen(daten, 0, 20);
  DateiSchreiben(Pfad("neu.dryx"), daten);
  const Schnappschuss vorher = Aufnehmen();
  EXPECT_FALSE(Laden("neu.dryx"));
  // The note for a newer file names no path, unlike the other refusals.
  EXPECT_EQ(Gezeigt, LanText("newer dryx-file. Please use the newest program-version.") + "\n");
  EXPECT_TRUE(Aufnehmen() == vorher);
  EXPECT_FALSE(fenster->Aktualisierung);
}

// A file cut anywhere is refused and leaves tree, leaf, textures and labels
// as they were.
TEST_F(BaumdateiTest, AbgeschnitteneDateienAendernNichts) {
  Bild("rinde.jpg");
  // A loaded bark texture is part of the snapshot, so the loop also proves a refused load keeps
  // it.
  ASSERT_TRUE(TexturLaden(Pfad("rinde.jpg"), Borketextur, offen, *fenster, skalierer).Ok());
  AlterBaum baum;
  baum.Texturpunkte = {{0, 0}, {1, 0}, {1, 1}};
  baum.Texturdreiecke = {{0, 1, 2}, {2, 1, 0}};
  baum.BlattName = "blatt.jpg";
  baum.BorkeName = "rinde.jpg";
  const std::string ganz = baum.Bytes();
  Gezeigt.clear();
  const Schnappschuss vorher = Aufnehmen();
  // Every prefix from 0 bytes up to one byte short is refused. The whole file loads afterwards, so
  // each refusal comes from the cut alone.
  for (std::size_t laenge = 0; laenge < ganz.size(); ++laenge) {
    DateiSchreiben(Pfad("kurz.dryx"), ganz.substr(0, laenge));
    ASSERT_FALSE(Laden("kurz.dryx")) << "length " << laenge;
    // Gezeigt is cleared after every pass, so this find sees only the message of that length.
    ASSERT_NE(Gezeigt.find(Pfad("kurz.dryx")), std::string::npos) << Gezeigt;
    Gezeigt.clear();
    ASSERT_TRUE(Aufnehmen() == vorher) << "length " << laenge;
    ASSERT_FALSE(fenster->Aktualisierung);
  }
  DateiSchreiben(Pfad("ganz.dryx"), ganz);
  EXPECT_TRUE(Laden("ganz.dryx"));
}

TEST_F(BaumdateiTest, ZuGrosserBaumWirdAbgelehntUndAendertNichts) {
  AlterBaum baum;
  // 16 knots and 64 branches are each at the top of their ranges (see the out-of-range messages
  // below), but together they exceed the tree size the loader allows.
  baum.Werte[std::size_t(Parameterindex("AnzahlKnoten"))] = 16;
  baum.Werte[std::size_t(Parameterindex("AnzahlZweige"))] = 64;
  DateiSchreiben(Pfad("riesig.dryx"), baum.Bytes());
  const Schnappschuss vorher = Aufnehmen();
  EXPECT_FALSE(Laden("riesig.dryx"));
  EXPECT_NE(Gezeigt.find(Pfad("riesig.dryx")), std::string::npos) << Gezeigt;
  EXPECT_TRUE(Aufnehmen() == vorher);
}

TEST_F(BaumdateiTest, FehlendeDateiWirdGemeldet) {
  const Schnappschuss vorher = Aufnehmen();
  EXPECT_FALSE(Laden("fehlt.dryx"));
  EXPECT_NE(Gezeigt.find(Pfad("fehlt.dryx")), std::string::npos);
  EXPECT_TRUE(Aufnehmen() == vorher);
}

struct Manipulation {
  const char* Name;
  std::size_t Offset;
  int32_t Wert;
};

// gtest prints a parameter with this in test names and failures, instead of dumping its bytes.
void PrintTo(const Manipulation& m, std::ostream* os) { *os << m.Name; }

class FeindlicheDatei : public BaumdateiTest, public testing::WithParamInterface<Manipulation> {
public:
  // 4 points, 2 triangles, 4 texture coordinates, 2 texture triangles,
  // names "a.jpg" and "b.jpg": P at 160, C at 240, S at 244, the texture
  // triangles at 280, L1 at 4308, L2 at 4317.
  static std::string Grundlage() {
    AlterBaum baum;
    baum.Texturpunkte = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    baum.Texturdreiecke = {{0, 1, 2}, {0, 2, 3}};
    baum.BlattName = "a.jpg";
    baum.BorkeName = "b.jpg";
    return baum.Bytes();
  }
};

TEST_P(FeindlicheDatei, WirdAbgelehntUndAendertNichts) {
  std::string daten = Grundlage();
  // Checks the layout the offsets below assume. If AlterBaum changes, this fails before a patch
  // could hit the wrong field.
  ASSERT_EQ(daten.size(), 4326u);
  Int32Setzen(daten, GetParam().Offset, GetParam().Wert);
  DateiSchreiben(Pfad("boese.dryx"), daten);
  const Schnappschuss vorher = Aufnehmen();
  EXPECT_FALSE(Laden("boese.dryx"));
  EXPECT_NE(Gezeigt.find(Pfad("boese.dryx")), std::string::npos) << Gezeigt;
  EXPECT_TRUE(Aufnehmen() == vorher);
}

// Offsets follow the base file: 216 is the first index of the first triangle and 216 + 8 its
// third, where 4 equals the point count and is one past the last point. At 244, S = 1 leaves fewer
// texture triangles than the 2 triangles. At 4317, 6 claims one byte more than the 5 bytes left.
INSTANTIATE_TEST_SUITE_P(
    Baumdatei, FeindlicheDatei,
    testing::Values(Manipulation{"Version0", 0, 0}, Manipulation{"VersionNegativ", 0, -5},
                    Manipulation{"PUeber10000", OffsetP, 10001}, Manipulation{"PNegativ", OffsetP, -1},
                    Manipulation{"PRiesig", OffsetP, 0x7FFFFFFF}, Manipulation{"TRiesig", OffsetT, 0x7FFFFFFF},
                    Manipulation{"TNegativ", OffsetT, -1}, Manipulation{"IndexHinterPunkten", 216 + 8, 4},
                    Manipulation{"IndexNegativ", 216, -1}, Manipulation{"CRiesig", 240, 0x7FFFFFFF},
                    Manipulation{"CNegativ", 240, -2}, Manipulation{"SRiesig", 244, 0x40000000},
                    Manipulation{"TexturindexHinterListe", 280, 4},
                    Manipulation{"WenigerTexturDreieckeAlsDreiecke", 244, 1},
                    Manipulation{"NameUeber99", 4308, 100}, Manipulation{"NameNegativ", 4308, -1},
                    Manipulation{"NameRiesig", 4308, 0x7FFFFFFF}, Manipulation{"NameHinterDateiende", 4317, 6}),
    [](const testing::TestParamInfo<Manipulation>& p) { return std::string(p.param.Name); });

// Non-finite numbers and random-table entries out of range, as the bits of a
// float: every float field of the file, each refused as damage.
constexpr int32_t NaN = 0x7FC00000, PlusUnendlich = 0x7F800000, MinusUnendlich = -8388608;

// Offsets into the base file: 20 is the fifth view float, 100 the stem point's second number, 140
// the leaf color's green and 156 the stem color's blue. 176 and 212 are the first and last point's
// z, and 252 is the first texture point's t. 308 and 4304 (308 + 999·4) are the first and last
// random table entries, and 2000 is entry 423.
INSTANTIATE_TEST_SUITE_P(
    Zahlen, FeindlicheDatei,
    testing::Values(Manipulation{"AnsichtNaN", 20, NaN}, Manipulation{"StielpunktUnendlich", 100, PlusUnendlich},
                    Manipulation{"BlattfarbeMinusUnendlich", 140, MinusUnendlich},
                    Manipulation{"StammfarbeNaN", 156, NaN}, Manipulation{"BlattpunktUnendlich", 176, PlusUnendlich},
                    Manipulation{"LetzterBlattpunktNaN", 212, NaN}, Manipulation{"TexturpunktNaN", 252, NaN},
                    Manipulation{"ZufallNaN", 308, NaN}, Manipulation{"LetzterZufallUnendlich", 4304, PlusUnendlich},
                    Manipulation{"ZufallEinHalb", 308, 1056964608},          // 0.5f
                    Manipulation{"ZufallUnterMinusEinHalb", 4304, -1090435154},  // -0.505f
                    Manipulation{"ZufallRiesig", 2000, 1900671690}),         // 1e30f
    [](const testing::TestParamInfo<Manipulation>& p) { return std::string(p.param.Name); });

// Together with the refusals of 0.5 and -0.505 above, this fixes the accepted range of table
// entries: -0.5 and 0.495 load unchanged.
TEST_F(BaumdateiTest, ZufallstabelleAnIhrenGrenzenWirdGelesen) {
  AlterBaum baum;
  baum.Tabelle.front() = -0.5f;
  baum.Tabelle.back() = 0.495f;
  DateiSchreiben(Pfad("grenzen.dryx"), baum.Bytes());
  ASSERT_TRUE(Laden("grenzen.dryx")) << Gezeigt;
  EXPECT_EQ(offen.Zufallstabelle[0], -0.5f);
  EXPECT_EQ(offen.Zufallstabelle[Zufallsgroesse - 1], 0.495f);
}

struct Bytefall {
  const char* Name;
  void (*Aendern)(std::string&);
  const char* Meldung;  // part of the message
};

void PrintTo(const Bytefall& f, std::ostream* os) { *os << f.Name; }

class KaputteBytes : public BaumdateiTest, public testing::WithParamInterface<Bytefall> {};

// Trailing bytes and texture names the export could not quote: refused,
// nothing changes, the message says why.
TEST_P(KaputteBytes, WirdAbgelehntUndAendertNichts) {
  std::string daten = FeindlicheDatei::Grundlage();
  GetParam().Aendern(daten);
  DateiSchreiben(Pfad("boese.dryx"), daten);
  const Schnappschuss vorher = Aufnehmen();
  EXPECT_FALSE(Laden("boese.dryx"));
  EXPECT_NE(Gezeigt.find(Pfad("boese.dryx")), std::string::npos) << Gezeigt;
  EXPECT_NE(Gezeigt.find(GetParam().Meldung), std::string::npos) << Gezeigt;
  EXPECT_TRUE(Aufnehmen() == vorher);
}

// 4312 and 4316 are the first and last byte of the leaf name "a.jpg", and 4321 and 4325 those of
// the bark name "b.jpg". The trailing-byte messages give the count of extra bytes.
INSTANTIATE_TEST_SUITE_P(
    Baumdatei, KaputteBytes,
    testing::Values(
        Bytefall{"EinNullbyteDahinter", [](std::string& d) { d += '\0'; }, "1 bytes follow the end"},
        Bytefall{"MuellDahinter", [](std::string& d) { d += "Muell123"; }, "8 bytes follow the end"},
        Bytefall{"AnfuehrungszeichenImBlattnamen", [](std::string& d) { d[4312] = '"'; }, "double quote"},
        Bytefall{"BackslashImBlattnamen", [](std::string& d) { d[4312] = '\\'; }, "backslash"},
        Bytefall{"TabulatorImBorkenamen", [](std::string& d) { d[4321] = '\t'; }, "control character"},
        Bytefall{"ZeilenumbruchImBorkenamen", [](std::string& d) { d[4325] = '\n'; }, "control character"},
        Bytefall{"EntfImBlattnamen", [](std::string& d) { d[4316] = '\x7F'; }, "control character"},
        Bytefall{"NaNIstBeschaedigt", [](std::string& d) { Int32Setzen(d, 100, NaN); }, "damaged: a number of the stem point is NaN"},
        Bytefall{"ZufallIstBeschaedigt", [](std::string& d) { Int32Setzen(d, 308, 1056964608); },
                 "damaged: an entry of the random table is 0.500000"}),
    [](const testing::TestParamInfo<Bytefall>& p) { return std::string(p.param.Name); });

struct Bereichsfall {
  const char* Name;
  int32_t Version;
  const char* Parameter;
  int32_t Gespeichert;
  const char* Meldung;
};

void PrintTo(const Bereichsfall& f, std::ostream* os) { *os << f.Name; }

class WerteAusserhalb : public BaumdateiTest, public testing::WithParamInterface<Bereichsfall> {};

// A value outside its limits is not taken, as a typed one is not; the file
// still loads and the message names the value and the one used instead.
TEST_P(WerteAusserhalb, LaedtUndNenntDieWerte) {
  const Bereichsfall& f = GetParam();
  AlterBaum baum;
  baum.Version = f.Version;
  baum.Werte[std::size_t(Parameterindex(f.Parameter))] = f.Gespeichert;
  DateiSchreiben(Pfad("weit.dryx"), baum.Bytes());
  // The value before the load is kept, as if the out-of-range value had been typed and refused.
  const int32_t vorher = offen.Satz.Parameter(Parameterindex(f.Parameter)).Wert;
  ASSERT_TRUE(Laden("weit.dryx")) << Gezeigt;
  EXPECT_EQ(offen.Satz.Parameter(Parameterindex(f.Parameter)).Wert, vorher);
  EXPECT_NE(Gezeigt.find(Pfad("weit.dryx")), std::string::npos) << Gezeigt;
  EXPECT_NE(Gezeigt.find(f.Meldung), std::string::npos) << Gezeigt;
}

// AlteBiegung stores 1000 in a version-17 file, and the message names it as 400, the value after
// scaling to the newer steps.
INSTANTIATE_TEST_SUITE_P(
    Baumdatei, WerteAusserhalb,
    testing::Values(Bereichsfall{"KnotenTausend", 19, "AnzahlKnoten", 1000, "AnzahlKnoten 1000 (1 to 16; 4 used)"},
                    Bereichsfall{"ZweigeNegativ", 19, "AnzahlZweige", -5, "AnzahlZweige -5 (1 to 64; 4 used)"},
                    // Files before 18 bend in coarser steps: the scaled value is named.
                    Bereichsfall{"AlteBiegung", 17, "Biegung_x", 1000, "Biegung_x 400 (-360 to 360; 0 used)"}),
    [](const testing::TestParamInfo<Bereichsfall>& p) { return std::string(p.param.Name); });

// A file that loads brings its notes along, word for word and in the order
// the window shows them: pictures that did not load, then those found
// nowhere, then values not taken.
struct Hinweisfall {
  const char* Name;
  const char* BlattName;  // "kaputt.jpg" is written as a picture that does not decode
  const char* BorkeName;
  int32_t Knoten;  // AnzahlKnoten stored
  // Builds the expected notes from the file path and the test folder, which are known only inside
  // the running test.
  std::vector<std::string> (*Hinweise)(const std::string& pfad, const std::string& ordner);
};

void PrintTo(const Hinweisfall& f, std::ostream* os) { *os << f.Name; }

std::string Kaputt(const std::string& ordner) {
  const std::string bild = ordner + "/kaputt.jpg";
  // The expected text reuses BildLesen's own message, so the test follows the decoder's wording
  // instead of fixing it.
  return bild + ": " + BildLesen(bild).Problem().Meldung + ".";
}
std::string Fehlend(const std::string& namen, const std::string& ordner) {
  return LanText("Texture pictures not found:") + " " + namen + ". " + LanText("Looked in:") + " " + ordner;
}
std::string Ausserhalb(const std::string& pfad) {
  return pfad + ": values outside their limits were not taken: AnzahlKnoten 1000 (1 to 16; 4 used).";
}

class Ladehinweise : public BaumdateiTest, public testing::WithParamInterface<Hinweisfall> {};

TEST_P(Ladehinweise, KommenMitDemErgebnis) {
  const Hinweisfall& f = GetParam();
  AlterBaum baum;
  baum.BlattName = f.BlattName;
  baum.BorkeName = f.BorkeName;
  baum.Werte[std::size_t(Parameterindex("AnzahlKnoten"))] = f.Knoten;
  // A file named kaputt.jpg that exists but holds no picture, so a leaf name "kaputt.jpg" gives a
  // decode failure rather than a missing picture.
  DateiSchreiben(Pfad("kaputt.jpg"), "kein Bild");
  DateiSchreiben(Pfad("a.dryx"), baum.Bytes());
  const Ergebnis<Ladebericht> geladen = Laden("a.dryx");
  ASSERT_TRUE(geladen) << geladen.Problem().Meldung;
  // Compared as a whole vector, so both the wording and the order of the notes count.
  EXPECT_EQ(geladen.Wert().Hinweise, f.Hinweise(Pfad("a.dryx"), Ordner()));
  EXPECT_EQ(fenster->DryxText, "a.dryx");
}

INSTANTIATE_TEST_SUITE_P(
    Baumdatei, Ladehinweise,
    testing::Values(
        Hinweisfall{"Keine", "", "", 4,
                    [](const std::string&, const std::string&) { return std::vector<std::string>{}; }},
        Hinweisfall{"WertAusserhalb", "", "", 1000,
                    [](const std::string& p, const std::string&) { return std::vector<std::string>{Ausserhalb(p)}; }},
        Hinweisfall{"BildFehlt", "", "fehlt.jpg", 4,
                    [](const std::string&, const std::string& o) {
                      return std::vector<std::string>{Fehlend("fehlt.jpg", o)};
                    }},
        Hinweisfall{"BildKaputt", "kaputt.jpg", "", 4,
                    [](const std::string&, const std::string& o) { return std::vector<std::string>{Kaputt(o)}; }},
        Hinweisfall{"Alles", "kaputt.jpg", "fehlt.jpg", 1000,
                    [](const std::string& p, const std::string& o) {
                      return std::vector<std::string>{Kaputt(o), Fehlend("fehlt.jpg", o), Ausserhalb(p)};
                    }}),
    [](const testing::TestParamInfo<Hinweisfall>& p) { return std::string(p.param.Name); });

TEST_F(BaumdateiTest, WerteInnerhalbMeldenNichts) {
  AlterBaum baum;
  DateiSchreiben(Pfad("gut.dryx"), baum.Bytes());
  ASSERT_TRUE(Laden("gut.dryx"));
  // A file whose values are all in range loads without any shown text.
  EXPECT_EQ(Gezeigt, "");
}

// Inputs that once broke the loader; each must be refused cleanly.
TEST_F(BaumdateiTest, GespeicherteFundeWerdenSauberAbgelehnt) {
  for (const std::string& name : OrdnerInhalt(RAMIVO_TESTDATA)) {
    // rfind(prefix, 0) == 0 is a starts-with check, so only files named "dryx-…" are loaded.
    if (name.rfind("dryx-", 0) != 0) continue;
    const Schnappschuss vorher = Aufnehmen();
    // Only failing loads are checked for an unchanged state. A file that happens to load may
    // change the tree. Gezeigt is cleared so messages do not pile up across files.
    if (!DryxLadenIn(std::string(RAMIVO_TESTDATA) + "/" + name, Ordner())) {
      EXPECT_TRUE(Aufnehmen() == vorher) << name;
    }
    Gezeigt.clear();
  }
}

}  // namespace

namespace {

// Reading a tree file returns one result shape: the contents, or the kind
// of failure, the sentence the window shows (naming the file) and the file.
struct Lesefall {
  const char* Name;
  void (*Anlegen)(const std::string& pfad);
  bool Ok;
  Fehlerart Art;
};

class DryxLesenTest : public Programmzustand, public testing::WithParamInterface<Lesefall> {};

TEST_P(DryxLesenTest, GibtInhaltOderFehlerArtMeldungUndDatei) {
  const std::string pfad = Pfad("baum.dryx");
  GetParam().Anlegen(pfad);
  const Schnappschuss vorher = Aufnehmen();
  // DryxLesen only reads. The snapshot must match even when it succeeds, since nothing has been
  // applied yet.
  const Ergebnis<DryxInhalt> gelesen = DryxLesen(pfad, offen.Satz, offen.Blatt);
  EXPECT_TRUE(Aufnehmen() == vorher);
  ASSERT_EQ(gelesen.Ok(), GetParam().Ok);
  if (gelesen.Ok()) {
    EXPECT_EQ(gelesen.Wert().Version, DryxVersion);
    return;
  }
  EXPECT_EQ(gelesen.Problem().Art, GetParam().Art);
  EXPECT_EQ(gelesen.Problem().Datei, pfad);
  // Every case but the newer version must name the path in its message, because the newer-version
  // message has no path in it.
  if (GetParam().Art != Fehlerart::Beschaedigt || std::string(GetParam().Name) != "Neuer") {
    EXPECT_NE(gelesen.Problem().Meldung.find(pfad), std::string::npos) << gelesen.Problem().Meldung;
  }
  // Loading it gives that very error and changes nothing.
  const Ergebnis<Ladebericht> geladen = DryxLadenIn(pfad, Ordner());
  ASSERT_FALSE(geladen);
  EXPECT_EQ(geladen.Problem().Art, GetParam().Art);
  EXPECT_EQ(geladen.Problem().Meldung, gelesen.Problem().Meldung);
  EXPECT_EQ(geladen.Problem().Datei, pfad);
  EXPECT_TRUE(Aufnehmen() == vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DryxLesenTest,
    testing::Values(
        Lesefall{"Gut", [](const std::string& p) { DateiSchreiben(p, AlterBaum().Bytes()); }, true,
                 Fehlerart::Datei},
        Lesefall{"Fehlt", [](const std::string&) {}, false, Fehlerart::Datei},
        Lesefall{"Ordner", [](const std::string& p) { std::filesystem::create_directory(p); }, false,
                 Fehlerart::Datei},
        Lesefall{"Abgeschnitten",
                 [](const std::string& p) {
                   const std::string ganz = AlterBaum().Bytes();
                   // Cutting at half the length lands inside the random table, well past the
                   // header.
                   DateiSchreiben(p, ganz.substr(0, ganz.size() / 2));
                 },
                 false, Fehlerart::Beschaedigt},
        Lesefall{"Neuer",
                 [](const std::string& p) {
                   std::string daten = AlterBaum().Bytes();
                   Int32Setzen(daten, 0, 20);
                   DateiSchreiben(p, daten);
                 },
                 false, Fehlerart::Beschaedigt},
        Lesefall{"ZuGross",
                 [](const std::string& p) {
                   AlterBaum baum;
                   baum.Werte[std::size_t(Parameterindex("AnzahlKnoten"))] = 16;
                   baum.Werte[std::size_t(Parameterindex("AnzahlZweige"))] = 64;
                   DateiSchreiben(p, baum.Bytes());
                 },
                 false, Fehlerart::Grenze}),
    [](const testing::TestParamInfo<Lesefall>& f) { return std::string(f.param.Name); });

}  // namespace
