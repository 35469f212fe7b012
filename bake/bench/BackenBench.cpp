// Baking speed: the billboard (three sides, 512 px high) and the impostor
// atlas (8 x 8 views of 256 px, colour and normal passes) of the default
// tree and of the view benchmark's tree of about a million triangles, each
// against the baseline of one frame of the editor's view (1200 x 800) of the
// same tree in the same run. Seconds per bake are reported as `seconds`.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bake/Impostor.h"
#include "bake/Plakatbacken.h"
#include "cli/Fensterloskontext.h"
#include "geometry/Eingabefelder.h"
#include "geometry/Arbeitsbaum.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"
#include "render/GlFunktionen.h"

namespace {

// The tree the benchmarks grow and draw, and its leaf.
Arbeitsbaum& Messbaum() {
  static Arbeitsbaum baum;
  return baum;
}
CBlatt& Messblatt() {
  static CBlatt blatt;
  return blatt;
}

struct Baumform {
  int32_t Knoten, Zweige, Segmente, Blaetter, Stufen;
};

const Baumform Standard{4, 4, 3, 1, 1};
const Baumform Million{6, 5, 3, 52, 1};

bool Kontext() {
  static Fensterloskontext kontext;
  static int zustand = 0;
  if (zustand == 0) {
    std::string fehler;
    zustand = kontext.Herstellen(1200, 800, fehler) ? 1 : -1;
    if (zustand < 0) std::fprintf(stderr, "no GL context: %s\n", fehler.c_str());
  }
  return zustand > 0;
}

Backbaum Wachsen(const Baumform& form) {
  static bool tabelle = false;
  if (!tabelle) {
    ZufallstabelleNeu(Messbaum());
    EinfacheBlattbedienung bedienung;
    Blatt_erzeugen(Messblatt(), bedienung);
    tabelle = true;
  }
  EinfacheFelder felder(CParameterSatz{});
  auto setzen = [&](const char* name, int32_t wert) {
    felder.Parameterfeld(Parameterindex(name)).TextSetzen(std::to_string(wert));
  };
  setzen("AnzahlKnoten", form.Knoten);
  setzen("AnzahlZweige", form.Zweige);
  setzen("AnzahlSegmente", form.Segmente);
  setzen("AnzahlBlaetter", form.Blaetter);
  setzen("BlattStufen", form.Stufen);
  (void)Neuaufbau(felder, Messbaum(), Messblatt());
  return {&Messbaum().Satz, Messbaum().Zufallstabelle, &Messblatt()};
}

void Sekunden(benchmark::State& state, double summe, int anzahl) {
  state.counters["seconds"] = anzahl > 0 ? summe / anzahl : 0.0;
}

using Uhr = std::chrono::steady_clock;

// The baseline: one frame of the view, drawn from its filled cache.
void Ansichtsbild(benchmark::State& state, Baumform form) {
  if (!Kontext()) return state.SkipWithError("no OpenGL context");
  const Backbaum baum = Wachsen(form);
  Baumzeichner zeichner;
  zeichner.GlEinrichten();
  zeichner.SzeneSetzen({baum.Satz, baum.Zufallstabelle, baum.Blatt});
  zeichner.Zeichnen(1200, 800);
  glFinish();
  double summe = 0.0;
  int anzahl = 0;
  for (auto _ : state) {
    const auto anfang = Uhr::now();
    zeichner.Zeichnen(1200, 800);
    glFinish();
    summe += std::chrono::duration<double>(Uhr::now() - anfang).count();
    ++anzahl;
  }
  state.counters["triangles"] = zeichner.Zahlen().Dreiecke;
  Sekunden(state, summe, anzahl);
  zeichner.GlFreigeben();
}

void Billboard(benchmark::State& state, Baumform form) {
  if (!Kontext()) return state.SkipWithError("no OpenGL context");
  const Backbaum baum = Wachsen(form);
  double summe = 0.0;
  int anzahl = 0;
  for (auto _ : state) {
    const auto anfang = Uhr::now();
    Ergebnis<Plakatbild> plakat = PlakatBacken(baum, {}, Fensterzustand{}, 3, 512);
    summe += std::chrono::duration<double>(Uhr::now() - anfang).count();
    ++anzahl;
    if (!plakat) return state.SkipWithError(plakat.Problem().Meldung.c_str());
    benchmark::DoNotOptimize(plakat.Wert().Bild.Pixel.data());
  }
  Sekunden(state, summe, anzahl);
}

void Atlas(benchmark::State& state, Baumform form) {
  if (!Kontext()) return state.SkipWithError("no OpenGL context");
  const Backbaum baum = Wachsen(form);
  double summe = 0.0;
  int anzahl = 0;
  for (auto _ : state) {
    const auto anfang = Uhr::now();
    Ergebnis<Impostoratlas> atlas = ImpostorBacken(baum, {}, Fensterzustand{}, Impostorauftrag{});
    summe += std::chrono::duration<double>(Uhr::now() - anfang).count();
    ++anzahl;
    if (!atlas) return state.SkipWithError(atlas.Problem().Meldung.c_str());
    benchmark::DoNotOptimize(atlas.Wert().Farbe.Pixel.data());
  }
  Sekunden(state, summe, anzahl);
}

BENCHMARK_CAPTURE(Ansichtsbild, default_tree, Standard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Billboard, default_tree, Standard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Atlas, default_tree, Standard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Ansichtsbild, million_tree, Million)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(Billboard, million_tree, Million)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(Atlas, million_tree, Million)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
