// Rebuild and emission speed for the default tree and a large one.

#include <benchmark/benchmark.h>

#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

namespace {

struct Baumform {
  int32_t Knoten, Zweige, Segmente, Blaetter, Stufen;
};

const Baumform Standard{4, 4, 3, 1, 1};
const Baumform Gross{7, 6, 8, 10, 2};

void Vorbereiten(const Baumform& form) {
  static bool tabelle = false;
  if (!tabelle) {
    ZufallstabelleNeu();
    EinfacheBlattbedienung bedienung;
    Blatt_erzeugen(Blatt, bedienung);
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
  Neuaufbau(felder, Blatt);
}

void Neuaufbau_(benchmark::State& state, Baumform form) {
  Vorbereiten(form);
  EinfacheFelder felder(ParameterSatz);
  for (auto _ : state) {
    Neuaufbau(felder, Blatt);
    benchmark::DoNotOptimize(ParameterSatz.Stamm);
  }
  state.counters["branches"] = ZaehlerZweige;
}

// One drawing pass, wood then leaves, into an output that only counts.
void Zeichendurchgang(benchmark::State& state, Baumform form) {
  Vorbereiten(form);
  Zaehlausgabe ausgabe;
  int64_t dreiecke = 0;
  for (auto _ : state) {
    BaumAusgeben(ausgabe, Blatt);
    dreiecke += ZaehlerDreiecke;
  }
  state.counters["triangles"] = ZaehlerDreiecke;
  state.counters["leaves"] = ZaehlerBlaetter;
  state.counters["triangles_per_second"] =
      benchmark::Counter(double(dreiecke), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(Neuaufbau_, default_tree, Standard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Neuaufbau_, large_tree, Gross)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Zeichendurchgang, default_tree, Standard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Zeichendurchgang, large_tree, Gross)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
