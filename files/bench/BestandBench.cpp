// A stand of 1,000 trees from 10 variants of one preset against writing
// those 10 trees alone, one .glb each, in the same run: time, bytes and the
// memory each adds at its peak. Both grow their trees from the values.
// The same with levels of detail: the stand with every tree's LOD0..LOD3
// against the 10 chains LOD0..LOD3 alone (the billboard is baked with GL,
// which these runs leave out on both sides).

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/Bildskalierer.h"
#include "files/Baumdatei.h"
#include "files/Bestandexport.h"
#include "files/GltfExport.h"
#include "files/OffenerBaum.h"
#include "files/Stufenexport.h"
#include "geometry/Neuaufbau.h"
#include "geometry/Saatvariante.h"
#include "leaf/Blattmodell.h"

namespace {

constexpr int32_t Varianten = 10;
constexpr uint64_t Saat = 2024;

std::string Ordner() {
  static const std::string ordner = [] {
    char muster[] = "/tmp/ramivo_bestandbench_XXXXXX";
    if (!::mkdtemp(muster)) std::abort();
    return std::string(muster);
  }();
  return ordner;
}

// The preset "linde" as a value, with its pictures.
const Bestandsbaum& Linde() {
  static const Bestandsbaum baum = [] {
    static OffenerBaum* offen = new OffenerBaum;
    ZufallstabelleNeu(*offen);
    static EinfachesDateifenster fenster(offen->Satz);
    Blatt_erzeugen(offen->Blatt, fenster);
    if (!Neuaufbau(fenster, *offen, offen->Blatt)) std::abort();
    OhneSkalierung skalierer;
    const std::string ordner = RAMIVO_VORLAGEN;
    if (!DryxLaden(ordner + "/linde.dryx", *offen, fenster, skalierer, ordner)) std::abort();
    return BestandsbaumAus(*offen, fenster.Ansicht, {ordner}, "linde", 1);
  }();
  return baum;
}

Bestandsoptionen Stand() {
  Bestandsoptionen o;
  o.Anzahl = 1000;
  o.BreiteCm = 30000;
  o.TiefeCm = 30000;
  o.AbstandCm = 300;
  o.Saat = Saat;
  o.Varianten = Varianten;
  return o;
}

double Speicher(const char* feld) {
  std::ifstream status("/proc/self/status");
  std::string zeile;
  while (std::getline(status, zeile))
    if (zeile.rfind(feld, 0) == 0) return std::stod(zeile.substr(std::strlen(feld) + 1)) * 1024.0;
  return 0.0;
}

void SpitzeZuruecksetzen() { std::ofstream("/proc/self/clear_refs") << "5"; }

uint64_t Groesse(const std::string& pfad) {
  struct stat info;
  return ::stat(pfad.c_str(), &info) == 0 ? uint64_t(info.st_size) : 0;
}

// The 10 variants, each grown and written alone (its chain with `stufen`):
// the bytes written.
uint64_t ZehnAllein(bool stufen) {
  const Bestandsbaum& linde = Linde();
  uint64_t bytes = 0;
  for (int32_t k = 1; k <= Varianten; ++k) {
    Baum baum = linde.Wert;
    baum.Zufallstabelle = Saattabelle(Saat, uint64_t(k));
    const Skelett skelett = SkelettWachsen(baum, 1);
    const std::string pfad = Ordner() + "/linde_" + std::to_string(k) + ".glb";
    const Status geschrieben = [&]() -> Status {
      if (stufen) {
        Stufenauftrag auftrag;
        auftrag.Satz = &skelett.Satz();
        auftrag.Zufallstabelle = baum.Zufallstabelle.data();
        auftrag.Blatt = &baum.Blatt;
        auftrag.Stufen = {0, 1, 2, 3};
        if (const auto e = StufenSpeichern(pfad, auftrag, linde.Aussehen); !e) return e.Problem();
        return {};
      }
      Baumquelle quelle(baum, skelett);
      if (const auto e = GltfSpeichern(pfad, quelle, linde.Aussehen, true); !e) return e.Problem();
      return {};
    }();
    if (!geschrieben) std::abort();
    bytes += Groesse(pfad);
  }
  return bytes;
}

uint64_t Bestand(bool stufen) {
  Bestandsoptionen o = Stand();
  o.Stufen = stufen;
  const Ergebnis<Bestandsbericht> e = BestandExportieren(Ordner() + "/stand.glb", {Linde()}, o);
  if (!e) std::abort();
  return e.Wert().Bytes;
}

void Messen(benchmark::State& state, uint64_t (*lauf)(bool), bool stufen) {
  Linde();
  double spitze = 0.0;
  uint64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double vorher = Speicher("VmRSS:");
    SpitzeZuruecksetzen();
    state.ResumeTiming();
    bytes = lauf(stufen);
    state.PauseTiming();
    spitze = std::max(spitze, Speicher("VmHWM:") - vorher);
    state.ResumeTiming();
  }
  state.counters["output_MB"] = double(bytes) / 1e6;
  state.counters["peak_added_MB"] = spitze / 1e6;
}

void BM_ZehnBaeumeAllein(benchmark::State& state) { Messen(state, ZehnAllein, state.range(0) != 0); }
BENCHMARK(BM_ZehnBaeumeAllein)->Unit(benchmark::kMillisecond)->Iterations(5)->ArgName("lod")->Arg(0)->Arg(1);

void BM_Bestand1000Aus10(benchmark::State& state) { Messen(state, Bestand, state.range(0) != 0); }
BENCHMARK(BM_Bestand1000Aus10)->Unit(benchmark::kMillisecond)->Iterations(5)->ArgName("lod")->Arg(0)->Arg(1);

// Both in turn in every iteration, so that the ratio compares runs under
// the same load of the machine.
void BM_Verhaeltnis(benchmark::State& state) {
  Linde();
  const bool stufen = state.range(0) != 0;
  using Uhr = std::chrono::steady_clock;
  double zehn = 0.0, bestand = 0.0;
  uint64_t zehnBytes = 0, bestandBytes = 0;
  for (auto _ : state) {
    const auto a = Uhr::now();
    zehnBytes = ZehnAllein(stufen);
    const auto b = Uhr::now();
    bestandBytes = Bestand(stufen);
    const auto c = Uhr::now();
    zehn += std::chrono::duration<double>(b - a).count();
    bestand += std::chrono::duration<double>(c - b).count();
  }
  const double n = double(state.iterations());
  state.counters["ten_trees_ms"] = zehn / n * 1e3;
  state.counters["stand_ms"] = bestand / n * 1e3;
  state.counters["time_ratio"] = bestand / zehn;
  state.counters["ten_trees_MB"] = double(zehnBytes) / 1e6;
  state.counters["stand_MB"] = double(bestandBytes) / 1e6;
  state.counters["bytes_ratio"] = double(bestandBytes) / double(zehnBytes);
}
BENCHMARK(BM_Verhaeltnis)->Unit(benchmark::kMillisecond)->Iterations(5)->ArgName("lod")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
