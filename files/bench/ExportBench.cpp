// Speed and memory of the VRML2 export, and of the number formatter under it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>

#include "files/Dateifenster.h"
#include "files/GltfExport.h"
#include "files/Vrml2Export.h"
#include "files/Zahlformat.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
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
    ZufallstabelleNeu(Messbaum());
    EinfacheBlattbedienung bedienung;
    Blatt_erzeugen(Messblatt(), bedienung);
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
  if (!Neuaufbau(fenster, Messbaum(), Messblatt())) std::abort();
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
    Baumquelle quelle(Messbaum().Satz, Messbaum().Zufallstabelle, Messblatt());
    const Ergebnis<Exportbericht> ergebnis = VRML2Speichern(ziel, quelle, AussehenAusProgramm(CTexturen{}, fenster.Ansicht, {}));
    if (!ergebnis.Ok()) state.SkipWithError(ergebnis.Problem().Meldung.c_str());
    struct stat info;
    ::stat(ziel.c_str(), &info);
    bytes += int64_t(info.st_size);
  }
  std::remove(ziel.c_str());
  Zaehlausgabe zaehler;
  BaumAusgeben(zaehler, Messbaum(), Messblatt());
  state.SetBytesProcessed(bytes);
  state.counters["triangles"] = double(zaehler.Dreiecke);
  state.counters["branches"] = double(Messbaum().ZaehlerZweige);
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

// Resident memory from /proc/self/status ("VmRSS" or "VmHWM"), in bytes.
double Speicher(const char* feld) {
  std::ifstream status("/proc/self/status");
  std::string zeile;
  while (std::getline(status, zeile))
    if (zeile.rfind(feld, 0) == 0) return std::stod(zeile.substr(std::strlen(feld) + 1)) * 1024.0;
  return 0.0;
}

// Starts the kernel's peak count afresh at the current size.
void SpitzeZuruecksetzen() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

const std::string& GlbZiel() {
  static const std::string ziel = Ordner() + "/baum.glb";
  return ziel;
}

// The .glb export of about 1.1 million triangles. Counters: output size and
// the memory the export adds at its peak over what the process held before,
// also as a multiple of the output.
void BM_GlbMillionDreiecke(benchmark::State& state) {
  EinfachesDateifenster& fenster = Wachsenlassen(Million);
  int64_t bytes = 0;
  double spitze = 0.0, groesse = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    const double vorher = Speicher("VmRSS:");
    SpitzeZuruecksetzen();
    state.ResumeTiming();
    Baumquelle quelle(Messbaum().Satz, Messbaum().Zufallstabelle, Messblatt());
    const Ergebnis<Exportbericht> ergebnis =
        GltfSpeichern(GlbZiel(), quelle, AussehenAusProgramm(CTexturen{}, fenster.Ansicht, {}), true);
    if (!ergebnis.Ok()) state.SkipWithError(ergebnis.Problem().Meldung.c_str());
    state.PauseTiming();
    spitze = std::max(spitze, Speicher("VmHWM:") - vorher);
    struct stat info;
    ::stat(GlbZiel().c_str(), &info);
    groesse = double(info.st_size);
    bytes += int64_t(info.st_size);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(bytes);
  state.counters["output_MB"] = groesse / 1e6;
  state.counters["export_peak_MB"] = spitze / 1e6;
  state.counters["peak_per_output"] = spitze / groesse;
}
BENCHMARK(BM_GlbMillionDreiecke)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the export cannot go below: the same runs of the emitters (wood and
// leaves, points as the .glb export takes them) into a sink that keeps
// nothing.
class Leersenke : public Exportsenke {
public:
  void Punkt(const Exportpunkt& p) override { benchmark::DoNotOptimize(&p); }
  void Dreieck(uint32_t, uint32_t, uint32_t) override {}
};

void BM_GlbNurEmitter(benchmark::State& state) {
  Wachsenlassen(Million);
  for (auto _ : state) {
    Baumquelle quelle(Messbaum().Satz, Messbaum().Zufallstabelle, Messblatt());
    Leersenke senke;
    if (!quelle.Ausgeben(Exportteil::Holz, Blattecken::Flach, senke) ||
        !quelle.Ausgeben(Exportteil::Laub, Blattecken::Flach, senke))
      state.SkipWithError("the emitters' numbering did not add up");
  }
}
BENCHMARK(BM_GlbNurEmitter)->Unit(benchmark::kMillisecond)->Iterations(5);

// The baseline: the bytes of that .glb written with one fwrite (open,
// write, close), as fast as this disk takes a file of that size. With
// `syncen` the bytes are also on disk before the close, as the export's safe
// writer makes sure before it replaces a file: that is the export's wall
// time baseline.
void GleicheBytes(benchmark::State& state, bool syncen) {
  std::string daten;
  {
    std::ifstream datei(GlbZiel(), std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    daten = inhalt.str();
  }
  if (daten.empty()) {
    state.SkipWithError("run BM_GlbMillionDreiecke first");
    return;
  }
  const std::string ziel = Ordner() + "/roh.glb";
  int64_t bytes = 0;
  for (auto _ : state) {
    std::FILE* datei = std::fopen(ziel.c_str(), "wb");
    if (!datei || std::fwrite(daten.data(), 1, daten.size(), datei) != daten.size())
      state.SkipWithError("fwrite failed");
    if (datei && syncen && (std::fflush(datei) != 0 || ::fsync(::fileno(datei)) != 0))
      state.SkipWithError("fsync failed");
    if (datei) std::fclose(datei);
    bytes += int64_t(daten.size());
  }
  std::remove(ziel.c_str());
  state.SetBytesProcessed(bytes);
}

void BM_GlbGleicheBytesEinFwrite(benchmark::State& state) { GleicheBytes(state, false); }
BENCHMARK(BM_GlbGleicheBytesEinFwrite)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GlbGleicheBytesEinFwriteMitFsync(benchmark::State& state) { GleicheBytes(state, true); }
BENCHMARK(BM_GlbGleicheBytesEinFwriteMitFsync)->Unit(benchmark::kMillisecond)->Iterations(5);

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
