// Frames per second of the real view while the tree turns: the default tree
// and one of about a million triangles. Each frame is drawn into the view's
// framebuffer and finished with glFinish, so the time is the GL work.
//
// Counters: cpu_ms is the CPU time of the program's own thread per frame
// (what a fast graphics card could not take off it); limit_ms is a frame of
// the same cached corners drawn with one bare draw call, measured in the
// same run, the bound for what drawing them can cost here, and limit_cpu_ms
// that bare draw's CPU time on the calling thread. The label names
// the GL renderer. A software renderer (llvmpipe) runs its vertex stage on
// the calling thread, so there cpu_ms includes the driver's per-vertex work;
// run with GALLIUM_NOOP=1 (Mesa's driver that accepts and drops every draw,
// as a graphics card takes the work off the thread) to see the program's own
// share alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <string>
#include <ctime>
#include <memory>

#include "Ansicht.h"
#include "Programm.h"
#include "Stufenanzeige.h"
#include "base/Speicherhaltung.h"
#include "geometry/Emitter.h"

#include <GL/gl.h>

namespace {
std::unique_ptr<Programm> programm;

Hauptfenster& Fenster() {
  return *programm->Fenster;
}

double ThreadMillisekunden() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// One frame of the cached corners alone: clear, one draw call, finish.
void RohbildZeichnen() {
  TAnsicht* ansicht = Fenster().Ansicht();
  ansicht->makeCurrent();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Fenster().Zeichner().NetzRohZeichnen();
  glFinish();
  ansicht->doneCurrent();
}

std::string Renderer() {
  TAnsicht* ansicht = Fenster().Ansicht();
  ansicht->makeCurrent();
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string text = name ? name : "?";
  ansicht->doneCurrent();
  return text;
}

// `bewegt`: the user turns the view, as a mouse drag does, so that a slow
// tree is drawn at the lower level while it turns.
void Umlaufen(benchmark::State& state, bool bewegt = false) {
  Hauptfenster& f = Fenster();
  // The first frame after a change fills and uploads the cache; the second
  // is measured as a still frame, the third (moving) fills the lower level.
  f.Ansicht()->BildSofortZeichnen();
  f.Ansicht()->BildSofortZeichnen();
  if (bewegt) {
    f.Stufen().Bewegt();
    f.Ansicht()->BildSofortZeichnen();
  }
  double cpu = 0.0;
  for (auto _ : state) {
    f.Ansichtszustand.Drehung_y += 1.0f;
    if (bewegt) f.Stufen().Bewegt();
    const double anfang = ThreadMillisekunden();
    f.Ansicht()->BildSofortZeichnen();
    cpu += ThreadMillisekunden() - anfang;
  }
  const double bilder = double(state.iterations());
  state.counters["fps"] = benchmark::Counter(bilder, benchmark::Counter::kIsRate);
  state.counters["Dreiecke"] = double(f.Geoeffnet().ZaehlerDreiecke);
  state.counters["cpu_ms"] = cpu / bilder;
  if (bewegt) {
    // What the moving frames drew, and the still frame's time they replace.
    state.counters["Dreiecke_bewegt"] =
        f.Zeichner().ZwischenstufeAn() ? double(f.Zeichner().ZwischenZahlen().Dreiecke) : double(f.Geoeffnet().ZaehlerDreiecke);
    state.counters["still_ms"] = f.Stufen().LetzteVolleZeit();
  }

  const int rohbilder = int(std::min<int64_t>(state.iterations(), 30));
  const auto anfang = std::chrono::steady_clock::now();
  const double rohCpu = ThreadMillisekunden();
  for (int i = 0; i < rohbilder; ++i) RohbildZeichnen();
  const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - anfang;
  state.counters["limit_ms"] = dauer.count() / rohbilder;
  // The same thread's CPU time for the bare draw: what the driver alone
  // costs the calling thread, the floor under cpu_ms.
  state.counters["limit_cpu_ms"] = (ThreadMillisekunden() - rohCpu) / rohbilder;
  state.SetLabel(Renderer());
}

void Setzen(const char* name, int wert) {
  Fenster().ParameterEdits[size_t(Parameterindex(name))]->setText(QString::number(wert));
}

void BM_Umlauf_Standardbaum(benchmark::State& state) {
  Setzen("AnzahlKnoten", 4);
  Setzen("AnzahlZweige", 4);
  Setzen("AnzahlBlaetter", 1);
  Umlaufen(state);
}

void BM_Umlauf_Millionenbaum(benchmark::State& state) {
  // 6 levels of 5 branches with 52 leaves on each outer branch: about a
  // million triangles, most of them leaves.
  Setzen("AnzahlKnoten", 6);
  Setzen("AnzahlZweige", 5);
  Setzen("AnzahlBlaetter", 52);
  Umlaufen(state);
}

// The same tree turned by the user: frames draw the lower level while the
// view moves (the still frame is the tree above).
void BM_Umlauf_Millionenbaum_bewegt(benchmark::State& state) {
  Setzen("AnzahlKnoten", 6);
  Setzen("AnzahlZweige", 5);
  Setzen("AnzahlBlaetter", 52);
  Umlaufen(state, true);
}

// The same tree in a small view: what is left is the per-vertex work, not
// the filling of pixels.
void BM_Umlauf_Millionenbaum_kleineAnsicht(benchmark::State& state) {
  Fenster().resize(400, 300);
  QCoreApplication::processEvents();
  Setzen("AnzahlKnoten", 6);
  Setzen("AnzahlZweige", 5);
  Setzen("AnzahlBlaetter", 52);
  Umlaufen(state);
  Fenster().resize(1200, 800);
  QCoreApplication::processEvents();
}

// Frames are finished by the GL driver's own threads: wall time counts.
BENCHMARK(BM_Umlauf_Standardbaum)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Umlauf_Millionenbaum)->Unit(benchmark::kMillisecond)->MinTime(10.0)->UseRealTime();
BENCHMARK(BM_Umlauf_Millionenbaum_bewegt)->Unit(benchmark::kMillisecond)->MinTime(10.0)->UseRealTime();
BENCHMARK(BM_Umlauf_Millionenbaum_kleineAnsicht)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(10.0)
    ->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
  // As the editor does.
  FreienSpeicherBehalten();
  OberflaechenformatSetzen();
  QApplication app(argc, argv);
  // The default pictures lie beside the editor; its settings stay untouched
  // since nothing here writes them.
  programm = std::make_unique<Programm>(QStringLiteral(RAMIVO_APP_BINARY_DIR "/"));
  programm->Fenster->Meldungsanzeige = [](const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  };
  programm->Fenster->resize(1200, 800);
  programm->Fenster->show();
  if (!QTest::qWaitForWindowExposed(programm->Fenster.get()) || !programm->Fenster->GlBereit()) {
    programm->Fenster->Ansicht()->grabFramebuffer();
    if (!programm->Fenster->GlBereit()) {
      std::fprintf(stderr, "no OpenGL context on this display\n");
      return 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  programm.reset();
  return 0;
}
