// The glTF export of about 1.1 million triangles with wind data against the
// same export without, in the same run: what the per-vertex wind values
// (COLOR_0, TEXCOORD_1) and the sway's morph targets cost in time and size.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/Dateifenster.h"
#include "files/GltfExport.h"
#include "files/OffenerBaum.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

namespace {

// The tree the benchmark grows and exports, and its leaf.
OffenerBaum& Messbaum() {
  static OffenerBaum* baum = new OffenerBaum;
  return *baum;
}

// About 1.1 million triangles: 9331 branches on 8 segments, 4 leaves each
// (the export benchmarks' tree).
EinfachesDateifenster& Millionenbaum() {
  static EinfachesDateifenster* fenster = [] {
    ZufallstabelleNeu(Messbaum());
    EinfacheBlattbedienung bedienung;
    Blatt_erzeugen(Messbaum().Blatt, bedienung);
    static EinfachesDateifenster f(CParameterSatz{});
    auto setzen = [](const char* name, int32_t wert) {
      f.Parameterfeld(Parameterindex(name)).TextSetzen(std::to_string(wert));
    };
    setzen("AnzahlKnoten", 6);
    setzen("AnzahlZweige", 6);
    setzen("AnzahlSegmente", 8);
    setzen("AnzahlBlaetter", 4);
    setzen("MinRad", 0);
    if (!Neuaufbau(f, Messbaum(), Messbaum().Blatt)) std::abort();
    return &f;
  }();
  return *fenster;
}

std::string Ziel() {
  static const std::string ziel = [] {
    char muster[] = "/tmp/ramivo_windbench_XXXXXX";
    if (!::mkdtemp(muster)) std::abort();
    return std::string(muster) + "/baum.glb";
  }();
  return ziel;
}

void Glb(benchmark::State& state, Windlayout layout, bool animation) {
  EinfachesDateifenster& fenster = Millionenbaum();
  Exportoptionen optionen;
  optionen.Wind = layout;
  optionen.Windanimation = animation;
  double groesse = 0.0;
  int64_t bytes = 0;
  for (auto _ : state) {
    Baumquelle quelle(Messbaum().Satz, Messbaum().Zufallstabelle, Messbaum().Blatt);
    const Ergebnis<Exportbericht> ergebnis =
        GltfSpeichern(Ziel(), quelle, AussehenAusProgramm(Messbaum().Texturen, fenster.Ansicht, {}), true, optionen);
    if (!ergebnis.Ok()) state.SkipWithError(ergebnis.Problem().Meldung.c_str());
    state.PauseTiming();
    struct stat info;
    ::stat(Ziel().c_str(), &info);
    groesse = double(info.st_size);
    bytes += int64_t(info.st_size);
    state.ResumeTiming();
  }
  std::remove(Ziel().c_str());
  state.SetBytesProcessed(bytes);
  state.counters["output_MB"] = groesse / 1e6;
}

// The baseline: the same export without wind data.
void BM_GlbOhneWind(benchmark::State& state) { Glb(state, Windlayout::Aus, false); }
void BM_GlbMitWind(benchmark::State& state) { Glb(state, Windlayout::Standard, false); }
void BM_GlbMitWindanimation(benchmark::State& state) { Glb(state, Windlayout::Aus, true); }
void BM_GlbMitWindUndAnimation(benchmark::State& state) { Glb(state, Windlayout::Standard, true); }
BENCHMARK(BM_GlbOhneWind)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GlbMitWind)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GlbMitWindanimation)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GlbMitWindUndAnimation)->Unit(benchmark::kMillisecond)->Iterations(5);
// The baseline once more, last: a drift of the machine over the run shows.
BENCHMARK(BM_GlbOhneWind)->Name("BM_GlbOhneWind/nochmals")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
