/*
 * Tests that VariantenSchreiben writes numbered tree files from the tree the program holds into a
 * chosen folder. Each file gets a random table made from the seed and its number, optional drawn
 * parameter changes, and, for a preset, the preset's pictures copied beside it. The fixture builds
 * requests with Auftrag, runs them through Schreiben and takes snapshots with Zustand, so each
 * test can check that writing leaves the held tree unchanged. Parsed files are compared through
 * OhneTabelle, so the random table is the only part allowed to differ. A parameterised suite
 * checks that each refused request writes nothing, and Variantenname's zero padding is checked on
 * its own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Testumgebung.h"
#include "files/Baumdatei.h"
#include "files/Baumdokument.h"
#include "files/Dateinamen.h"
#include "files/Variantendateien.h"
#include "geometry/Neuaufbau.h"

namespace {

const std::string kVorlagen = RAMIVO_VORLAGEN "/";

class Varianten : public Programmzustand {
protected:
  // The files in both subfolders are removed first because rmdir only removes an empty folder; the
  // base teardown runs last.
  void TearDown() override {
    for (const std::string& unter : {std::string("a"), std::string("b")}) {
      const std::string ordner = Pfad(unter);
      for (const std::string& name : OrdnerInhalt(ordner)) std::remove((ordner + "/" + name).c_str());
      ::rmdir(ordner.c_str());
    }
    Programmzustand::TearDown();
  }

  Variantenauftrag Auftrag(const std::string& unter, int32_t anzahl = 3) const {
    Variantenauftrag a;
    // Seed 42 and the name "tree" produce file names such as tree_seed42_1.dryx, as
    // AusDemStandardbaum expects.
    a.Saat = 42;
    a.Anzahl = anzahl;
    a.Ordner = Pfad(unter);
    a.Name = "tree";
    a.Programmordner = Pfad("nirgends");
    return a;
  }

  Variantenbericht Schreiben(const Variantenauftrag& a) {
    // A failure is recorded with its message, and an empty report is returned, so the caller's
    // size assertion fails instead of reading the value of a failed result.
    Ergebnis<Variantenbericht> e = VariantenSchreiben(a, *fenster, offen);
    EXPECT_TRUE(e.Ok()) << (e.Ok() ? "" : e.Problem().Meldung);
    return e.Ok() ? e.Wert() : Variantenbericht{};
  }

  // The tree state without the address of its skeleton.
  Schnappschuss Zustand() const {
    Schnappschuss s = Aufnehmen();
    // With the pointer cleared, == compares the tree's content and not whether the same skeleton
    // object was kept.
    s.Stamm = nullptr;
    return s;
  }
};

DryxInhalt Parsen(const std::string& pfad) {
  Ergebnis<DryxInhalt> gelesen = DryxParsen(DateiInhalt(pfad));
  EXPECT_TRUE(gelesen.Ok()) << pfad << ": " << (gelesen ? std::string() : gelesen.Problem().Meldung);
  // On a parse failure the error is recorded and an empty content is returned, so later
  // comparisons fail visibly.
  return gelesen ? std::move(gelesen).Wert() : DryxInhalt{};
}

// Everything of a file but its random table.
Baumdokument OhneTabelle(DryxInhalt inhalt) {
  // The content is taken by value, so clearing Zufall leaves the caller's copy alone; wrapping it
  // in a Baumdokument lets that type's == compare the rest.
  inhalt.Zufall = {};
  Baumdokument d;
  d.Inhalt = inhalt;
  return d;
}

}  // namespace

// From the default tree: N files named by seed and number, each with the
// table of its seed and number and otherwise the tree as it was; the tree
// the program holds is the same afterwards.
TEST_F(Varianten, AusDemStandardbaum) {
  // The baseline is saved and parsed again, so it goes through the same parser as the variants it
  // is compared with.
  const std::string vorher = DryxInhaltErzeugen(offen, fenster->Ansicht);
  const Schnappschuss zustand = Zustand();
  DateiSchreiben(Pfad("baum.dryx"), vorher);
  const DryxInhalt baum = Parsen(Pfad("baum.dryx"));

  const Variantenbericht bericht = Schreiben(Auftrag("a"));
  ASSERT_EQ(bericht.Dateien.size(), 3u);
  EXPECT_TRUE(bericht.Bilder.empty());
  for (int k = 1; k <= 3; ++k) {
    const std::string pfad = bericht.Dateien[std::size_t(k - 1)];
    // With Anzahl 3 the numbers need one digit, so the first file is tree_seed42_1.dryx with no
    // padding.
    EXPECT_EQ(pfad, Pfad("a") + "/tree_seed42_" + std::to_string(k) + ".dryx");
    const DryxInhalt v = Parsen(pfad);
    EXPECT_EQ(v.Zufall, Saattabelle(42, uint64_t(k))) << k;
    EXPECT_TRUE(OhneTabelle(v) == OhneTabelle(baum)) << k;
  }
  // Both the serialised text and the snapshot are checked, so a change to either the parameters or
  // the built tree would show.
  EXPECT_EQ(DryxInhaltErzeugen(offen, fenster->Ansicht), vorher);
  EXPECT_TRUE(Zustand() == zustand);
}

// Two runs write the same bytes; loading a variant and saving it again
// does too, so a variant file is what "save" makes of that tree.
TEST_F(Varianten, GleicheSaatGleicheBytes) {
  Variantenauftrag a = Auftrag("a", 4);
  // Each Zittern entry pairs a parameter index with an amount. Run b lists the same pairs in
  // reverse order in another folder, so equal bytes show the order of the entries has no effect.
  a.Zittern = {{Parameterindex("Laenge"), 20}, {Parameterindex("Kippwinkel"), 50}};
  Variantenauftrag b = a;
  b.Ordner = Pfad("b");
  b.Zittern = {a.Zittern[1], a.Zittern[0]};
  const Variantenbericht erste = Schreiben(a);
  const Variantenbericht zweite = Schreiben(b);
  ASSERT_EQ(erste.Dateien.size(), 4u);
  ASSERT_EQ(zweite.Dateien.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(DateiInhalt(erste.Dateien[i]), DateiInhalt(zweite.Dateien[i])) << i;
  // Different numbers under the same seed must give different files.
  EXPECT_NE(DateiInhalt(erste.Dateien[0]), DateiInhalt(erste.Dateien[1]));

  for (std::size_t i = 0; i < 4; ++i) {
    const std::string pfad = erste.Dateien[i];
    // Loading a variant and serialising it again has to reproduce its bytes exactly.
    ASSERT_TRUE(DryxLadenIn(pfad, Pfad("a"))) << Gezeigt;
    EXPECT_EQ(DryxInhaltErzeugen(offen, fenster->Ansicht), DateiInhalt(pfad)) << pfad;
  }
}

// The changes are those Saatwerte draws, the tables those without changes.
TEST_F(Varianten, AenderungenUndTabellen) {
  // The expected values are drawn from a copy of the held parameters with the skeleton pointer
  // cleared.
  CParameterSatz satz = offen.Satz;
  satz.Stamm = nullptr;
  Variantenauftrag a = Auftrag("a", 12);
  a.Zittern = {{Parameterindex("Laenge"), 20}, {Parameterindex("Drehwinkel"), 10}};
  const Variantenbericht bericht = Schreiben(a);
  ASSERT_EQ(bericht.Dateien.size(), 12u);
  // Twelve variants make the numbers two digits wide, so the first becomes "01".
  EXPECT_EQ(Dateiname(bericht.Dateien[0]), "tree_seed42_01.dryx");
  EXPECT_EQ(Dateiname(bericht.Dateien[11]), "tree_seed42_12.dryx");
  for (int k = 1; k <= 12; ++k) {
    const DryxInhalt v = Parsen(bericht.Dateien[std::size_t(k - 1)]);
    EXPECT_EQ(v.Werte, Saatwerte(satz, UmfangVon(offen.Blatt), 42, uint64_t(k), a.Zittern)) << k;
    EXPECT_EQ(v.Zufall, Saattabelle(42, uint64_t(k))) << k;
    // Index 8 is the parameter the "Zweimal" case names Laenge; with a Zittern of 20 its value has
    // to stay within 100 of 500.
    EXPECT_LE(std::abs(v.Werte[8] - 500), 100);
  }
}

// From a preset: its pictures are copied beside the variants, which then
// load with both textures; a second run finds them there.
TEST_F(Varianten, AusEinerVorlageMitIhrenBildern) {
  // The preset is loaded with its own folder as the place to find its pictures.
  ASSERT_TRUE(DryxLadenIn(kVorlagen + "birke.dryx", kVorlagen)) << Gezeigt;
  Variantenauftrag a = Auftrag("a", 2);
  a.Name = "birke";
  const Variantenbericht bericht = Schreiben(a);
  ASSERT_EQ(bericht.Dateien.size(), 2u);
  EXPECT_EQ(bericht.Bilder.size(), 2u);
  EXPECT_TRUE(Existiert(Pfad("a") + "/birke_blatt.jpg"));
  EXPECT_TRUE(Existiert(Pfad("a") + "/birke_borke.jpg"));

  const DryxInhalt vorlage = Parsen(kVorlagen + "birke.dryx");
  const DryxInhalt v = Parsen(bericht.Dateien[1]);
  // Without Zittern, a variant's values are the preset's values unchanged.
  EXPECT_EQ(v.Werte, vorlage.Werte);
  EXPECT_EQ(v.BlattName, "birke_blatt.jpg");
  EXPECT_EQ(v.Zufall, Saattabelle(42, 2));

  // The textures are reset, so a successful load proves the pictures were found in folder a.
  offen.Texturen = CTexturen{};
  ASSERT_TRUE(DryxLadenIn(bericht.Dateien[1], Pfad("a"))) << Gezeigt;
  EXPECT_EQ(Gezeigt, "");
  EXPECT_TRUE(offen.Texturen.BlattGeladen && offen.Texturen.BorkeGeladen);

  // The pictures are already in the folder, so the second run copies none and reports none.
  const Variantenbericht nochmal = Schreiben(a);
  EXPECT_EQ(nochmal.Dateien.size(), 2u);
  EXPECT_TRUE(nochmal.Bilder.empty());
}

// Aendern spoils a valid request; Art is the expected kind of error and Meldung a piece of text
// the message must contain.
struct Fehlerfall {
  const char* Name;
  void (*Aendern)(Variantenauftrag&, const std::string& ordner);
  Fehlerart Art;
  const char* Meldung;
};

class VariantenFehler : public Varianten, public testing::WithParamInterface<Fehlerfall> {};

// Refused before anything is written; the tree stays as it was.
TEST_P(VariantenFehler, SchreibtNichtsUndNenntDenGrund) {
  const Fehlerfall& f = GetParam();
  // This plain file is what the OrdnerIstDatei case points the target folder at.
  DateiSchreiben(Pfad("datei"), "x");
  const Schnappschuss zustand = Zustand();
  Variantenauftrag a = Auftrag("a");
  f.Aendern(a, Ordner());
  const Ergebnis<Variantenbericht> e = VariantenSchreiben(a, *fenster, offen);
  ASSERT_FALSE(e.Ok());
  EXPECT_EQ(e.Problem().Art, f.Art);
  EXPECT_NE(e.Problem().Meldung.find(f.Meldung), std::string::npos) << e.Problem().Meldung;
  // Nothing may be written into folder a before the request is refused.
  EXPECT_TRUE(OrdnerInhalt(Pfad("a")).empty());
  EXPECT_TRUE(Zustand() == zustand);
}

// The counts 0 and 1001 lie just outside the allowed 1 to 1000; "fehlt/a" has a missing parent
// folder.
INSTANTIATE_TEST_SUITE_P(
    Faelle, VariantenFehler,
    testing::Values(Fehlerfall{"KeineVariante", [](Variantenauftrag& a, const std::string&) { a.Anzahl = 0; },
                               Fehlerart::Grenze, "from 1 to 1000"},
                    Fehlerfall{"ZuViele", [](Variantenauftrag& a, const std::string&) { a.Anzahl = 1001; },
                               Fehlerart::Grenze, "from 1 to 1000"},
                    Fehlerfall{"OrdnerIstDatei",
                               [](Variantenauftrag& a, const std::string& o) { a.Ordner = o + "/datei"; },
                               Fehlerart::Datei, "exists and is not a folder"},
                    Fehlerfall{"ElternFehlen",
                               [](Variantenauftrag& a, const std::string& o) { a.Ordner = o + "/fehlt/a"; },
                               Fehlerart::Datei, "does not exist"},
                    Fehlerfall{"OhneName", [](Variantenauftrag& a, const std::string&) { a.Name.clear(); },
                               Fehlerart::Eingabe, "need a name"},
                    Fehlerfall{"Zweimal",
                               [](Variantenauftrag& a, const std::string&) {
                                 // Two entries for index 8 with different amounts are refused,
                                 // even though their amounts differ.
                                 a.Zittern = {{8, 5}, {8, 6}};
                               },
                               Fehlerart::Eingabe, "Laenge is given twice"}),
    [](const testing::TestParamInfo<Fehlerfall>& fall) { return std::string(fall.param.Name); });

// The width follows the digits of the count: 9 gives one digit, 10 gives two ("03"), 1000 gives
// four ("0012"). The seed is printed in full, even at the largest uint64_t.
TEST(Variantenname, ZaehltMitNullenAufDieBreiteDerAnzahl) {
  EXPECT_EQ(Variantenname("birke", 7, 3, 9), "birke_seed7_3.dryx");
  EXPECT_EQ(Variantenname("birke", 7, 3, 10), "birke_seed7_03.dryx");
  EXPECT_EQ(Variantenname("a", 18446744073709551615ull, 12, 1000), "a_seed18446744073709551615_0012.dryx");
}
