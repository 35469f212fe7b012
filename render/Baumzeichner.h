#pragma once

// The tree view's renderer: owns the mesh cache, its vertex buffer and the
// two texture objects, and draws the tree view into the current GL context
// (fixed-function pipeline, compatibility profile). It knows no window: the
// editor's view and an off-screen context of the command line use it alike.
//
// Use: GlEinrichten once per context; set the scene, pictures and view;
// Zeichnen per frame. The cache is refilled only when the tree's geometry
// changed; turning, moving, zooming and resizing draw from it.

#include <cstdint>
#include <functional>
#include <optional>

#include "Netzeingaben.h"
#include "Netzpuffer.h"
#include "Zwischenstufe.h"
#include "Texturobjekte.h"
#include "Windschatten.h"
#include "base/Baumtexturen.h"
#include "base/Fensterzustand.h"
#include "geometry/Emitter.h"
#include "geometry/Netz.h"

// What the tree is grown and emitted from; owned by the caller and read
// whenever the renderer looks for a change.
struct Baumszene {
  const CParameterSatz* Satz = nullptr;
  const float* Zufallstabelle = nullptr;  // Zufallsgroesse entries
  const CBlatt* Blatt = nullptr;
  // The level of detail drawn; a change of it alone is not noticed by the
  // input comparison (say it with Veraltet or StandSetzen).
  Detail Stufe = Detail::Voll();
};

// Camera, colours and display mode of the view, and the alpha-test switch.
struct Baumansicht {
  Fensterzustand Ansicht;
  bool Alphatest = true;
  bool Achsen = true;  // the axis cross at the tree's foot (left out by `render --no-axes`)
};

class Baumzeichner {
public:
  // How the tree is sent to GL: from the cache, or through the emitters in
  // immediate mode on every frame (the reference the cache is tested
  // against).
  enum class Weg { Netz, Sofort };

  void SzeneSetzen(const Baumszene& szene) { m_szene = szene; }
  const Baumszene& Szene() const { return m_szene; }
  void TexturenSetzen(const Baumtexturen& texturen) { m_texturen = texturen; }
  void AnsichtSetzen(const Baumansicht& ansicht) { m_ansicht = ansicht; }
  void WegSetzen(Weg weg) { m_weg = weg; }
  Weg Zeichenweg() const { return m_weg; }
  // Threads that fill the cache of a large tree (1 or 2).
  void FaedenSetzen(int faeden) { m_faeden = faeden; }
  // The wind of the next frames. With wind on, the cache is filled with the
  // channels the wind values come from and drawn through the wind shader;
  // with wind off nothing of it is used.
  void WindSetzen(const Windbild& wind) { m_wind = wind; }
  const Windbild& Wind() const { return m_wind; }
  // The last frame moved the tree with the wind.
  bool WindGezeichnet() const { return m_windGezeichnet; }
  const Windschatten& Windprogramm() const { return m_windschatten; }

  // Fixed state of a new context: lights, light model, materials, depth
  // test. Forgets GL objects of an earlier context.
  void GlEinrichten();
  // Refills the cache if the scene's geometry changed since the last fill;
  // needs no GL. True when it refilled.
  bool Aktualisieren();
  // The next Aktualisieren refills whatever it finds.
  void Veraltet() {
    m_eingaben.Vergessen();
    m_gefuellterStand = KeinStand;
  }
  // A caller that says every change of the geometry numbers its states: the
  // cache is then refilled when the number differs from the last fill's,
  // and the inputs are not copied and compared. Without a number (the
  // command line) the inputs are compared.
  void StandSetzen(uint64_t stand) { m_stand = stand; }

  // One frame of the tree view into viewport (0, 0, breite, hoehe):
  // projection and camera, background, axis cross, tree.
  void Zeichnen(int breite, int hoehe);
  // The tree pass alone in the current matrices; the counts of the pass.
  Durchgangszahlen BaumZeichnen();
  // The cached mesh in one draw call per part, with the leaf texture and
  // otherwise the state as it is: the benchmark's measure of what drawing
  // the arrays alone costs.
  void NetzRohZeichnen();

  // Counts of the cached pass (Blaetter 0 without leaves).
  Durchgangszahlen Zahlen() const { return m_zahlen; }
  bool MitLaub() const { return m_mitLaub; }
  // Bytes the cache holds on our side and corners handed to GL.
  std::size_t SpeicherBytes() const { return m_netz.Holz.Bytes() + m_netz.Laub.Bytes(); }
  // The cached mesh of the last fill.
  const Baumnetz& Netz() const { return m_netz; }
  std::size_t Ecken() const { return m_puffer.Ecken(); }
  // Fills of the cache and frames drawn so far.
  int Fuellungen() const { return m_fuellungen; }
  int Bilder() const { return m_bilder; }
  int Texturhochladungen() const { return m_blattTextur.Hochladungen() + m_borkeTextur.Hochladungen(); }

  // While the view turns or moves: frames draw the tree at `stufe` instead
  // of the scene's level, from a cache of its own beside the scene's, which
  // stays as it is for the still picture. Without a value, frames draw the
  // scene's level again.
  void ZwischenstufeSetzen(const std::optional<Detail>& stufe) { m_zwischenstufe = stufe; }
  bool ZwischenstufeAn() const { return m_zwischenstufe.has_value(); }
  // Counts of the lower level's cache (what such a frame draws).
  Durchgangszahlen ZwischenZahlen() const { return m_zwischen.Zahlen(); }
  int Zwischenfuellungen() const { return m_zwischen.Fuellungen(); }
  // Something drawn in the tree's place, in the tree's matrices (the view's
  // billboard level); empty: the tree.
  void ErsatzSetzen(std::function<void()> ersatz) { m_ersatz = std::move(ersatz); }

  // Deletes buffers and textures; the context must be current.
  void GlFreigeben();

private:
  void Achsenkreuz();
  void MaterialSetzen(const Farbe& farbe);
  void Hochladen();
  // One part from the cache, through the wind shader when it is on.
  void TeilZeichnen(const Netzpuffer& puffer, Netzpuffer::Teil teil);

  Baumszene m_szene;
  Baumtexturen m_texturen;
  Baumansicht m_ansicht;
  Weg m_weg = Weg::Netz;
  int m_faeden = 2;

  static constexpr uint64_t KeinStand = ~uint64_t(0);
  Netzeingaben m_eingaben;
  uint64_t m_stand = KeinStand;           // the caller's number of the scene
  uint64_t m_gefuellterStand = KeinStand;  // the number of the last fill
  Baumnetz m_netz;
  bool m_hochladen = false;  // the cache was refilled since the last upload
  Durchgangszahlen m_zahlen;
  bool m_mitLaub = false;
  Netzpuffer m_puffer;
  std::optional<Detail> m_zwischenstufe;
  Zwischenstufe m_zwischen;
  std::function<void()> m_ersatz;
  Texturobjekt m_blattTextur;
  Texturobjekt m_borkeTextur;
  int m_fuellungen = 0;
  int m_bilder = 0;
  Windbild m_wind;
  Windschatten m_windschatten;
  bool m_kanaele = false;       // the cache holds the channels of the wind values
  bool m_windHochladen = false; // its wind values are not yet in GL
  bool m_windGeladen = false;   // they are
  bool m_windGezeichnet = false;
  float m_materialfarbe[4] = {1.0f, 1.0f, 1.0f, 0.5f};
};
