#pragma once

// `ramivo-cli render`: the options of the picture and the drawing of the
// current tree into the current GL context, as the editor's view does it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Ergebnis.h"
#include "base/Fensterzustand.h"
#include "geometry/Blattdaten.h"
#include "geometry/Detail.h"
#include "geometry/Windbewegung.h"

struct Bildauftrag {
  int Breite = 800;
  int Hoehe = 800;
  // Degrees about the vertical axis and about the horizontal one: the
  // editor's mouse turn and tilt; the defaults are its start view.
  float Drehung = StartDrehung_y;
  float Neigung = StartDrehung_x;
  bool Drahtgitter = false;
  bool OhneAchsen = false;  // leaves out the axis cross the editor draws at the foot
  // Wind: on with --wind-time or --frames; the first picture's moment.
  bool Wind = false;
  Windeinstellung Windlage;
  float Windzeit = 0.0f;
  // --frames: a sequence of this many pictures, `Bildrate` a second, named
  // by the printf pattern of the output (OUT_%03d.png), numbered from 0.
  int Bilder = 0;
  float Bildrate = 25.0f;
  // Given on the command line, for the checks of what belongs together.
  bool StaerkeGegeben = false, RichtungGegeben = false, BildrateGegeben = false;
};

// Largest sequence and frame rate of --frames and --fps.
constexpr int MaxBilder = 100000;
constexpr float MaxBildrate = 1000.0f;
// Strongest wind the command line takes.
constexpr float MaxWindstaerke = 10.0f;

// Largest picture side; the GL driver may allow less.
constexpr int MaxBildseite = 16384;

// "WxH" with both sides from 1 to MaxBildseite.
bool GroesseLesen(const std::string& text, Bildauftrag& auftrag, std::string& fehler);
// A finite decimal number of degrees.
bool WinkelLesen(const std::string& text, float& winkel, std::string& fehler);

struct OffenerBaum;
// The wind and sequence options of render (--wind-time, --wind-strength,
// --wind-direction, --frames, --fps) at argv[i]: true when it took one (and
// its value), false when argv[i] is none of them or the command is not
// render; an error for a bad value.
Ergebnis<bool> WindoptionLesen(const std::string& befehl, int argc, char** argv, int& i, Bildauftrag& auftrag);
// What belongs together: strength and direction with a wind time or a
// sequence, --fps with --frames, a sequence's name with one %d.
Status WindoptionenPruefen(const Bildauftrag& auftrag, const std::string& ziel);
// The name of picture `nummer` of a sequence: the pattern with its one
// %d (%03d, %5d ...) filled in.
std::string Bildname(const std::string& muster, int nummer);

// Draws `baum`, with the view of `ansicht`, into the framebuffer of the
// current GL context, as the editor's view draws it, at `stufe`. `blatt`:
// the leaf model drawn, the tree's own when null.
void BaumZeichnen(const Bildauftrag& auftrag, const OffenerBaum& baum, const Fensterzustand& ansicht,
                  const Detail& stufe = Detail::Voll(), const CBlatt* blatt = nullptr);
// Draws every picture of the order (one, or the sequence of --frames with
// the wind's time running on) and hands each, finished in the framebuffer,
// to `fertig` with its number; stops at the first error it returns.
Status BilderZeichnen(const Bildauftrag& auftrag, const OffenerBaum& baum, const Fensterzustand& ansicht,
                      const std::function<Status(int nummer)>& fertig, const Detail& stufe = Detail::Voll(),
                      const CBlatt* blatt = nullptr);
