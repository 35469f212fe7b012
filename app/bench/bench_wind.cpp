// The view's frame with wind against the same frame without, in the same
// run: the default tree and one of about a million triangles, while the
// tree turns. Each iteration draws one frame without wind and one with it,
// each finished with glFinish; the iteration's time is the wind frame's,
// `ohne_ms` the frame without wind and `verhaeltnis` their ratio.
// `windstart_ms` is the first frame after the wind was switched on (the
// cache filled again with the wind's channels and the values uploaded),
// `fuellung_ms` a first frame after a change without wind, for comparison.
// Run under an X server (xvfb-run); GALLIUM_NOOP=1 drops the draws in the
// driver and leaves the program's own work.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtTest>
#include <chrono>
#include <memory>
#include <string>

#include "Ansicht.h"
#include "Programm.h"
#include "Windbedienung.h"
#include "base/Speicherhaltung.h"
#include "geometry/Emitter.h"

#include <GL/gl.h>

namespace {
std::unique_ptr<Programm> programm;

Hauptfenster& Fenster() { return *programm->Fenster; }

double Millisekunden(const std::function<void()>& arbeit) {
  const auto anfang = std::chrono::steady_clock::now();
  arbeit();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
}

std::string Renderer() {
  TAnsicht* ansicht = Fenster().Ansicht();
  ansicht->makeCurrent();
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string text = name ? name : "?";
  ansicht->doneCurrent();
  return text;
}

void Setzen(const char* name, int wert) {
  Fenster().ParameterEdits[size_t(Parameterindex(name))]->setText(QString::number(wert));
}

double uhr = 0.0;

// Mesa's noop driver (GALLIUM_NOOP=1) here crashes when a buffer it holds
// is written again (Netzpuffer reuses its storage for a mesh of the same
// size): there the GL objects are made afresh before each refill.
void FrischeGlObjekte() {
  if (!qEnvironmentVariableIsSet("GALLIUM_NOOP")) return;
  TAnsicht* ansicht = Fenster().Ansicht();
  ansicht->makeCurrent();
  Fenster().Zeichner().GlFreigeben();
  ansicht->doneCurrent();
}

void MitUndOhne(benchmark::State& state) {
  Hauptfenster& f = Fenster();
  f.Wind->Uhr = [] { return uhr; };
  f.Wind->AnSetzen(false);
  FrischeGlObjekte();
  f.Zeichner().Veraltet();
  const double fuellung = Millisekunden([&] { f.Ansicht()->BildSofortZeichnen(); });
  f.Wind->AnSetzen(true);
  FrischeGlObjekte();
  const double windstart = Millisekunden([&] { f.Ansicht()->BildSofortZeichnen(); });
  double ohne = 0.0, mit = 0.0;
  for (auto _ : state) {
    f.Ansichtszustand.Drehung_y += 1.0f;
    uhr += 1.0 / 30.0;
    f.Wind->AnSetzen(false);
    ohne += Millisekunden([&] { f.Ansicht()->BildSofortZeichnen(); });
    f.Wind->AnSetzen(true);
    const double zeit = Millisekunden([&] { f.Ansicht()->BildSofortZeichnen(); });
    mit += zeit;
    state.SetIterationTime(zeit * 1e-3);
  }
  const double bilder = double(state.iterations());
  state.counters["Dreiecke"] = double(f.Geoeffnet().ZaehlerDreiecke);
  state.counters["mit_ms"] = mit / bilder;
  state.counters["ohne_ms"] = ohne / bilder;
  state.counters["verhaeltnis"] = mit / ohne;
  state.counters["windstart_ms"] = windstart;
  state.counters["fuellung_ms"] = fuellung;
  state.SetLabel(Renderer() + (f.Zeichner().WindGezeichnet() ? "" : " (no wind drawn)"));
  f.Wind->AnSetzen(false);
}

void BM_Wind_Standardbaum(benchmark::State& state) {
  Setzen("AnzahlKnoten", 4);
  Setzen("AnzahlZweige", 4);
  Setzen("AnzahlBlaetter", 1);
  FrischeGlObjekte();
  MitUndOhne(state);
}

void BM_Wind_Millionenbaum(benchmark::State& state) {
  // The tree of bench_bildrate: 6 levels of 5 branches, 52 leaves on each
  // outer branch.
  Setzen("AnzahlKnoten", 6);
  Setzen("AnzahlZweige", 5);
  Setzen("AnzahlBlaetter", 52);
  FrischeGlObjekte();
  MitUndOhne(state);
}

// Fixed counts: with GALLIUM_NOOP a frame takes well under a millisecond,
// and a minimum of the wind frames' time alone would take very long.
BENCHMARK(BM_Wind_Standardbaum)->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();
BENCHMARK(BM_Wind_Millionenbaum)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();
}  // namespace

int main(int argc, char** argv) {
  FreienSpeicherBehalten();
  OberflaechenformatSetzen();
  QApplication app(argc, argv);
  // The user's settings are not touched: the wind is switched here only.
  QTemporaryDir einstellungen;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, einstellungen.path());
  programm = std::make_unique<Programm>(QStringLiteral(RAMIVO_APP_BINARY_DIR "/"));
  programm->Fenster->Meldungsanzeige = [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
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
