// Rebuild and emission speed for the default tree and a large one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "base/Speicherhaltung.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "geometry/Netz.h"
#include "geometry/Arbeitsbaum.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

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
const Baumform Gross{7, 6, 8, 10, 2};
// The view benchmark's tree of about a million triangles, most of them leaves.
const Baumform Million{6, 5, 3, 52, 1};

void Vorbereiten(const Baumform& form) {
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
}

void Neuaufbau_(benchmark::State& state, Baumform form) {
  Vorbereiten(form);
  EinfacheFelder felder(Messbaum().Satz);
  for (auto _ : state) {
    (void)Neuaufbau(felder, Messbaum(), Messblatt());
    benchmark::DoNotOptimize(Messbaum().Satz.Stamm);
  }
  state.counters["branches"] = Messbaum().ZaehlerZweige;
}

// One drawing pass, wood then leaves, into an output that only counts.
void Zeichendurchgang(benchmark::State& state, Baumform form) {
  Vorbereiten(form);
  Zaehlausgabe ausgabe;
  int64_t dreiecke = 0;
  for (auto _ : state) {
    BaumAusgeben(ausgabe, Messbaum(), Messblatt());
    dreiecke += Messbaum().ZaehlerDreiecke;
  }
  state.counters["triangles"] = Messbaum().ZaehlerDreiecke;
  state.counters["leaves"] = Messbaum().ZaehlerBlaetter;
  state.counters["triangles_per_second"] =
      benchmark::Counter(double(dreiecke), benchmark::Counter::kIsRate);
}

// What a keystroke costs before the frame: the rebuild and the filling of
// the mesh cache, with one thread (the baseline) and with two. The cache is
// filled once before the timing, as it is for a tree already on screen; that
// first fill, which also gets the memory from the system, is reported
// apart as first_fill_ms.
void NeuaufbauUndNetz(benchmark::State& state, Baumform form) {
  Vorbereiten(form);
  EinfacheFelder felder(Messbaum().Satz);
  const int faeden = int(state.range(0));
  Baumnetz speicher;
  const auto anfang = std::chrono::steady_clock::now();
  (void)Neuaufbau(felder, Messbaum(), Messblatt());
  NetzBauen(speicher, Messbaum().Satz, Messbaum().Zufallstabelle, Messblatt(), faeden);
  const std::chrono::duration<double, std::milli> erste = std::chrono::steady_clock::now() - anfang;
  int64_t dreiecke = 0;
  for (auto _ : state) {
    (void)Neuaufbau(felder, Messbaum(), Messblatt());
    dreiecke += NetzBauen(speicher, Messbaum().Satz, Messbaum().Zufallstabelle, Messblatt(), faeden).Dreiecke;
    benchmark::DoNotOptimize(speicher.Holz.Positionen.data());
  }
  state.counters["triangles"] = speicher.Zahlen.Dreiecke;
  state.counters["threads_used"] = speicher.Faeden;
  state.counters["bytes_per_triangle"] =
      double(speicher.Holz.Bytes() + speicher.Laub.Bytes()) / double(speicher.Zahlen.Dreiecke);
  state.counters["first_fill_ms"] = erste.count();
  state.counters["triangles_per_second"] =
      benchmark::Counter(double(dreiecke), benchmark::Counter::kIsRate);
}

// Filling the cache alone, again after a first fill; the second argument 1
// adds the extra channels (levels, branches, distances, leaves).
void Netz(benchmark::State& state, Baumform form) {
  Vorbereiten(form);
  const int faeden = int(state.range(0));
  const bool kanaele = state.range(1) != 0;
  Baumnetz speicher;
  NetzBauen(speicher, Messbaum().Satz, Messbaum().Zufallstabelle, Messblatt(), faeden, Detail::Voll(), kanaele);
  int64_t dreiecke = 0;
  for (auto _ : state) {
    dreiecke += NetzBauen(speicher, Messbaum().Satz, Messbaum().Zufallstabelle, Messblatt(), faeden, Detail::Voll(), kanaele)
                    .Dreiecke;
    benchmark::DoNotOptimize(speicher.Holz.Positionen.data());
  }
  state.counters["triangles"] = speicher.Zahlen.Dreiecke;
  state.counters["wood_bytes_per_triangle"] =
      double(speicher.Holz.Bytes()) / double(std::max<std::size_t>(speicher.Holz.Dreiecke(), 1));
  state.counters["leaf_bytes_per_triangle"] =
      double(speicher.Laub.Bytes()) / double(std::max<std::size_t>(speicher.Laub.Dreiecke(), 1));
  state.counters["triangles_per_second"] =
      benchmark::Counter(double(dreiecke), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(Neuaufbau_, default_tree, Standard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Neuaufbau_, large_tree, Gross)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Zeichendurchgang, default_tree, Standard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Zeichendurchgang, large_tree, Gross)->Unit(benchmark::kMillisecond);
// Threads do their work in parallel: wall time is what the user waits.
BENCHMARK_CAPTURE(NeuaufbauUndNetz, large_tree, Gross)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(NeuaufbauUndNetz, million_tree, Million)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Netz, large_tree, Gross)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // As the editor does.
  FreienSpeicherBehalten();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
