// Speed and memory of the VRML2 export, and of the number formatter under it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "files/Dateifenster.h"
#include "files/Vrml2Export.h"
#include "files/Zahlformat.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

namespace {

struct Baumform {
  int32_t Knoten, Zweige, Segmente, Blaetter;
};

// About 1.1 million triangles: 9331 branches on 8 segments, 4 leaves each.
const Baumform Million{6, 6, 8, 4};

std::string Ordner() {
  static const std::string ordner = [] {
    char muster[] = "/tmp/ramivo_exportbench_XXXXXX";
    if (!::mkdtemp(muster)) std::abort();
    return std::string(muster);
  }();
  return ordner;
}

EinfachesDateifenster& Wachsenlassen(const Baumform& form) {
  static bool erst = true;
  if (erst) {
    ZufallstabelleNeu();
    EinfacheBlattbedienung bedienung;
    Blatt_erzeugen(Blatt, bedienung);
    erst = false;
  }
  static EinfachesDateifenster fenster(CParameterSatz{});
  auto setzen = [](const char* name, int32_t wert) {
    fenster.Parameterfeld(Parameterindex(name)).TextSetzen(std::to_string(wert));
  };
  setzen("AnzahlKnoten", form.Knoten);
  setzen("AnzahlZweige", form.Zweige);
  setzen("AnzahlSegmente", form.Segmente);
  setzen("AnzahlBlaetter", form.Blaetter);
  setzen("MinRad", 0);
  const NeuaufbauErgebnis e = Neuaufbau(fenster, Blatt.AnzahlDreiecke.Wert);
  if (e.Abgelehnt()) std::abort();
  return fenster;
}

double SpitzeMB() {
  rusage nutzung{};
  ::getrusage(RUSAGE_SELF, &nutzung);
  return double(nutzung.ru_maxrss) / 1024.0;
}

void Exportieren(benchmark::State& state, const Baumform& form) {
  EinfachesDateifenster& fenster = Wachsenlassen(form);
  const std::string ziel = Ordner() + "/baum.wrl";
  int64_t bytes = 0;
  for (auto _ : state) {
    Baumquelle quelle(Blatt);
    const Exportergebnis ergebnis = VRML2Speichern(ziel, quelle, AussehenAusProgramm(fenster.Ansicht, {}));
    if (!ergebnis.Erfolg()) state.SkipWithError(ergebnis.Fehler.c_str());
    struct stat info;
    ::stat(ziel.c_str(), &info);
    bytes += int64_t(info.st_size);
  }
  std::remove(ziel.c_str());
  Zaehlausgabe zaehler;
  BaumAusgeben(zaehler, Blatt);
  state.SetBytesProcessed(bytes);
  state.counters["triangles"] = double(zaehler.Dreiecke);
  state.counters["branches"] = double(ZaehlerZweige);
  state.counters["peak_rss_MB"] = SpitzeMB();
}

void BM_ExportMillionDreiecke(benchmark::State& state) { Exportieren(state, Million); }
BENCHMARK(BM_ExportMillionDreiecke)->Unit(benchmark::kMillisecond)->Iterations(3);

// Growing trees in one process: the export itself adds nothing that grows
// with the tree; what grows is the skeleton.
void BM_ExportWachsend(benchmark::State& state) {
  Exportieren(state, {int32_t(state.range(0)), 6, 8, 4});
}
BENCHMARK(BM_ExportWachsend)->DenseRange(3, 7)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 4096 values for the formatter and for snprintf.
std::vector<float> Testzahlen() {
  std::mt19937 zufall(5);
  std::uniform_real_distribution<float> werte(-2000.0f, 2000.0f);
  std::vector<float> zahlen(4096);
  for (float& z : zahlen) z = werte(zufall);
  return zahlen;
}

void BM_Festkomma(benchmark::State& state) {
  const std::vector<float> zahlen = Testzahlen();
  char puffer[ZahlPuffer];
  int64_t n = 0;
  for (auto _ : state) {
    for (float z : zahlen) benchmark::DoNotOptimize(SechsStellen(puffer, z));
    n += int64_t(zahlen.size());
  }
  state.SetItemsProcessed(n);
}
BENCHMARK(BM_Festkomma);

void BM_SnprintfZumVergleich(benchmark::State& state) {
  const std::vector<float> zahlen = Testzahlen();
  char puffer[ZahlPuffer];
  int64_t n = 0;
  for (auto _ : state) {
    for (float z : zahlen) benchmark::DoNotOptimize(std::snprintf(puffer, sizeof puffer, "%f", double(z)));
    n += int64_t(zahlen.size());
  }
  state.SetItemsProcessed(n);
}
BENCHMARK(BM_SnprintfZumVergleich);

}  // namespace

BENCHMARK_MAIN();
