// Meshing the levels of detail: all four meshed levels (LOD0..LOD3, each
// level's form worked out and its mesh filled) against the baseline of
// meshing LOD0 alone, for the default tree and the tree of about a million
// triangles, in the same run. `ratio` is the chain's time over LOD0's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "geometry/Eingabefelder.h"
#include "geometry/Netz.h"
#include "geometry/Neuaufbau.h"
#include "geometry/Stufen.h"
#include "leaf/Blattmodell.h"

namespace {

struct Baumform {
  int32_t Knoten, Zweige, Segmente, Blaetter, Stufen;
};

const Baumform Standard{4, 4, 3, 1, 1};
const Baumform Million{6, 5, 3, 52, 1};

// The tree the benchmark grows, and its leaf.
Arbeitsbaum& Messbaum() {
  static Arbeitsbaum* baum = new Arbeitsbaum;
  return *baum;
}
CBlatt& Blatt() {
  static CBlatt blatt;
  return blatt;
}

void Wachsen(const Baumform& form) {
  static bool tabelle = false;
  if (!tabelle) {
    ZufallstabelleNeu(Messbaum());
    EinfacheBlattbedienung bedienung;
    Blatt_erzeugen(Blatt(), bedienung);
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
  if (!Neuaufbau(felder, Messbaum(), Blatt())) std::abort();
}

using Uhr = std::chrono::steady_clock;

// Seconds per run of each case, for the ratio in the chain's row.
std::map<std::string, double>& Zeiten() {
  static std::map<std::string, double> zeiten;
  return zeiten;
}

void Messen(benchmark::State& state, const Baumform& form, const std::string& baum, bool kette) {
  Wachsen(form);
  Baumnetz netz;
  double summe = 0.0;
  int anzahl = 0;
  uint64_t dreiecke = 0;
  for (auto _ : state) {
    const auto anfang = Uhr::now();
    dreiecke = 0;
    for (int stufe = 0; stufe < (kette ? NetzStufen : 1); ++stufe) {
      const Stufenform f = StufeBerechnen(Messbaum().Satz, Blatt(), stufe);
      NetzBauen(netz, Messbaum().Satz, Messbaum().Zufallstabelle, f.Blatt, 2, f.Stufe);
      dreiecke += netz.Holz.Dreiecke() + netz.Laub.Dreiecke();
    }
    summe += std::chrono::duration<double>(Uhr::now() - anfang).count();
    ++anzahl;
  }
  const double sekunden = anzahl ? summe / anzahl : 0.0;
  state.counters["triangles"] = double(dreiecke);
  state.counters["seconds"] = sekunden;
  Zeiten()[baum + (kette ? "/chain" : "/lod0")] = sekunden;
  if (kette && Zeiten().count(baum + "/lod0") && Zeiten()[baum + "/lod0"] > 0.0)
    state.counters["ratio"] = sekunden / Zeiten()[baum + "/lod0"];
}

void Lod0(benchmark::State& state, Baumform form, const char* baum) { Messen(state, form, baum, false); }
void Kette(benchmark::State& state, Baumform form, const char* baum) { Messen(state, form, baum, true); }

BENCHMARK_CAPTURE(Lod0, default_tree, Standard, "default")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Kette, default_tree, Standard, "default")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Lod0, million_tree, Million, "million")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(Kette, million_tree, Million, "million")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
