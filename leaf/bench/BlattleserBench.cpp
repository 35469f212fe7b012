// Importing a leaf object of 10,000 points through the leaf reader process
// against reading it in this process with the same library and the same
// checks. Wall-clock time: the reader's work happens in another process.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "leaf/AssimpImport.h"
#include "leaf/Blattmodell.h"
#include "leaf/Blattobjekt.h"
#include "leaf/Blattpruefung.h"
#include "leaf/WrlImport.h"

namespace fs = std::filesystem;

namespace {

// A gently curved leaf of 100 x 100 points in the X-Y plane.
std::string ZehntausendPunkte() {
  static const std::string pfad = [] {
    const fs::path datei = fs::temp_directory_path() / "ramivo_bench_blatt" / "blatt.obj";
    fs::create_directories(datei.parent_path());
    std::ofstream aus(datei);
    for (int j = 0; j < 100; ++j)
      for (int i = 0; i < 100; ++i)
        aus << "v " << (i - 49.5) * 0.005 * (1.0 - j / 100.0) << " " << j * 0.01 << " " << 0.001 * (i % 7) << "\n";
    for (int j = 0; j < 99; ++j)
      for (int i = 0; i < 99; ++i) {
        const int a = j * 100 + i + 1;
        aus << "f " << a << " " << a + 1 << " " << a + 101 << "\nf " << a << " " << a + 101 << " " << a + 100 << "\n";
      }
    return datei.string();
  }();
  return pfad;
}

void ImLeserprozess(benchmark::State& state) {
  const std::string pfad = ZehntausendPunkte();
  CBlatt blatt;
  EinfacheBlattbedienung bedienung;
  for (auto _ : state) {
    const Status e = Blattobjekt_laden(pfad, Blattebene::XY, blatt, CParameterSatz{}, bedienung);
    if (!e) state.SkipWithError(e.Problem().Meldung.c_str());
    benchmark::DoNotOptimize(blatt.Punkte.data());
  }
  state.counters["Punkte"] = double(blatt.AnzahlPunkte);
}
BENCHMARK(ImLeserprozess)->Unit(benchmark::kMillisecond)->UseRealTime();

void ImEigenenProzess(benchmark::State& state) {
  const std::string pfad = ZehntausendPunkte();
  CBlatt blatt;
  EinfacheBlattbedienung bedienung;
  for (auto _ : state) {
    Ergebnis<Rohblatt> gelesen = AssimpLesen(pfad, MaxWrlBytes);
    if (!gelesen || !RohblattPruefen(gelesen.Wert()) ||
        !BlattUebernehmen(std::move(gelesen).Wert(), Blattebene::XY, blatt, CParameterSatz{}, bedienung))
      state.SkipWithError("not read");
    benchmark::DoNotOptimize(blatt.Punkte.data());
  }
  state.counters["Punkte"] = double(blatt.AnzahlPunkte);
}
BENCHMARK(ImEigenenProzess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
