// The writers' refusals as the window and the command line get them: the
// kind, the file it concerns and the sentence, for the plain export and the
// chain of levels in every format; nothing is left behind.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Testumgebung.h"
#include "files/Export.h"
#include "files/PngSchreiben.h"
#include "files/Stufenexport.h"

namespace {

// What a case changes from an export that would succeed.
enum class Abweichung {
  Keine,
  Windanimation,
  Kollision,
  Anteile,      // LOD2 above LOD1
  Stufe7,       // a level that does not exist
  OhnePlakat,   // the billboard level without a baked billboard
};

struct Ablehnung {
  const char* Name;
  bool Kette;             // StufenSpeichern, else Exportieren
  const char* Ziel;       // in the test's folder
  Abweichung Anders;
  Fehlerart Art;
  const char* Datei;      // in the test's folder
  const char* Meldung;    // "": "cannot create DATEI: No such file or directory"
};

void PrintTo(const Ablehnung& fall, std::ostream* aus) { *aus << fall.Name; }

const char* const NichtAbgelegt = "cannot create ";

const Ablehnung Ablehnungen[] = {
    // A folder that does not exist: the first file that cannot be made is
    // named (.gltf: its buffer; a chain to OBJ or FBX: the billboard's
    // picture).
    {"wrl_ohne_ordner", false, "fehlt/baum.wrl", Abweichung::Keine, Fehlerart::Datei, "fehlt/baum.wrl", ""},
    {"glb_ohne_ordner", false, "fehlt/baum.glb", Abweichung::Keine, Fehlerart::Datei, "fehlt/baum.glb", ""},
    {"gltf_ohne_ordner", false, "fehlt/baum.gltf", Abweichung::Keine, Fehlerart::Datei, "fehlt/baum.bin", ""},
    {"obj_ohne_ordner", false, "fehlt/baum.obj", Abweichung::Keine, Fehlerart::Datei, "fehlt/baum.obj", ""},
    {"fbx_ohne_ordner", false, "fehlt/baum.fbx", Abweichung::Keine, Fehlerart::Datei, "fehlt/baum.fbx", ""},
    {"kette_glb_ohne_ordner", true, "fehlt/kette.glb", Abweichung::Keine, Fehlerart::Datei, "fehlt/kette.glb", ""},
    {"kette_gltf_ohne_ordner", true, "fehlt/kette.gltf", Abweichung::Keine, Fehlerart::Datei, "fehlt/kette.bin", ""},
    {"kette_obj_ohne_ordner", true, "fehlt/kette.obj", Abweichung::Keine, Fehlerart::Datei,
     "fehlt/kette_billboard.png", ""},
    {"kette_fbx_ohne_ordner", true, "fehlt/kette.fbx", Abweichung::Keine, Fehlerart::Datei,
     "fehlt/kette_billboard.png", ""},
    // Options that do not fit: refused before anything is written.
    {"unbekannte_endung", false, "baum.stl", Abweichung::Keine, Fehlerart::Eingabe, "baum.stl",
     "unknown export format: the name must end in .wrl, .glb, .gltf, .obj or .fbx"},
    {"kette_als_wrl", true, "kette.wrl", Abweichung::Keine, Fehlerart::Eingabe, "kette.wrl",
     "levels of detail are written as .glb, .gltf, .obj or .fbx"},
    {"kette_mit_windanimation", true, "kette.glb", Abweichung::Windanimation, Fehlerart::Eingabe, "kette.glb",
     "the levels of detail carry the wind data but no wind animation"},
    {"kette_fbx_mit_kapseln", true, "kette.fbx", Abweichung::Kollision, Fehlerart::Eingabe, "kette.fbx",
     "the collision capsules are written to .glb, .gltf and .obj"},
    {"kette_anteile_steigen", true, "kette.obj", Abweichung::Anteile, Fehlerart::Eingabe, "kette.obj",
     "each level's share must lie above 0 and at most the share of the level before it"},
    {"kette_stufe_7", true, "kette.gltf", Abweichung::Stufe7, Fehlerart::Eingabe, "kette.gltf",
     "the levels are 0 to 4"},
    {"kette_plakat_fehlt", true, "kette.glb", Abweichung::OhnePlakat, Fehlerart::Eingabe, "kette.glb",
     "the billboard level needs a baked billboard"},
};

class ExportablehnungTest : public Programmzustand, public testing::WithParamInterface<Ablehnung> {
protected:
  // A billboard of one quad, for the chains that end in it.
  static Plakatnetz Plakat() {
    Plakatnetz p;
    p.Positionen = {-1, 0, 0, 1, 0, 0, 1, 2, 0, -1, 2, 0};
    p.Normalen = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    p.Texturkoordinaten = {0, 0, 1, 0, 1, 1, 0, 1};
    p.Indizes = {0, 1, 2, 0, 2, 3};
    const std::vector<uint8_t> rgba(4 * 4 * 4, 200);
    p.Png = PngKodieren(rgba.data(), 4, 4, 4);
    p.MaskePng = p.Png;
    return p;
  }

  Ergebnis<Exportbericht> Schreiben(const Ablehnung& fall) {
    Exportoptionen optionen;
    optionen.Windanimation = fall.Anders == Abweichung::Windanimation;
    if (optionen.Windanimation) optionen.Wind = Windlayout::Standard;
    if (!fall.Kette) {
      Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
      return Exportieren(Pfad(fall.Ziel), quelle, Exportaussehen{}, optionen);
    }
    const Plakatnetz plakat = Plakat();
    Stufenauftrag auftrag;
    auftrag.Satz = &offen.Satz;
    auftrag.Zufallstabelle = offen.Zufallstabelle;
    auftrag.Blatt = &offen.Blatt;
    auftrag.Plakat = &plakat;
    auftrag.Stufen = {0, 4};
    auftrag.Kollision = fall.Anders == Abweichung::Kollision;
    if (fall.Anders == Abweichung::Anteile) auftrag.Anteile.Anteil[1] = auftrag.Anteile.Anteil[0] + 0.1f;
    if (fall.Anders == Abweichung::Stufe7) auftrag.Stufen = {0, 7};
    if (fall.Anders == Abweichung::OhnePlakat) auftrag.Plakat = nullptr;
    return StufenSpeichern(Pfad(fall.Ziel), auftrag, Exportaussehen{}, optionen);
  }
};

TEST_P(ExportablehnungTest, ArtDateiUndSatz) {
  const Ablehnung& fall = GetParam();
  const std::vector<std::string> vorher = OrdnerInhalt(Ordner());
  const Ergebnis<Exportbericht> e = Schreiben(fall);
  ASSERT_FALSE(e.Ok());
  EXPECT_EQ(e.Problem().Art, fall.Art) << e.Problem().Meldung;
  EXPECT_EQ(e.Problem().Datei, Pfad(fall.Datei));
  const std::string meldung = std::strlen(fall.Meldung) > 0
                                  ? std::string(fall.Meldung)
                                  : NichtAbgelegt + Pfad(fall.Datei) + ": No such file or directory";
  EXPECT_EQ(e.Problem().Meldung, meldung);
  EXPECT_EQ(OrdnerInhalt(Ordner()), vorher);
}

INSTANTIATE_TEST_SUITE_P(Schreiber, ExportablehnungTest, testing::ValuesIn(Ablehnungen),
                         [](const testing::TestParamInfo<Ablehnung>& fall) { return std::string(fall.param.Name); });

}  // namespace
