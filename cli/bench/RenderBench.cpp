// Time of `ramivo-cli render` as a user runs it: the whole process, from
// start to the written PNG. The goal is the default tree at 1024 x 1024 in
// under a second; the two baselines in the same run split that time into
// the program's start without GL (info) and the fixed cost of a render
// (context, default pictures, tree) on a 64 x 64 picture.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string kBild = std::string(RAMIVO_BENCH_ORDNER) + "/bench_render.png";

bool Starten(std::vector<std::string> argumente) {
  argumente.insert(argumente.begin(), RAMIVO_CLI);
  std::vector<char*> argv;
  for (std::string& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The counts `info` prints would mix into the benchmark's table.
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
  pid_t kind = 0;
  const int fehler = posix_spawn(&kind, RAMIVO_CLI, &aktionen, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&aktionen);
  if (fehler != 0) return false;
  int status = 0;
  return waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Lauf(benchmark::State& state, const std::vector<std::string>& argumente) {
  for (auto _ : state) {
    if (!Starten(argumente)) {
      state.SkipWithError("ramivo-cli failed");
      break;
    }
  }
}

void BM_Render_Standardbaum_1024(benchmark::State& state) {
  Lauf(state, {"render", kBild, "--size", "1024x1024"});
}
void BM_Render_Standardbaum_64(benchmark::State& state) {
  Lauf(state, {"render", kBild, "--size", "64x64"});
}
void BM_Info_Standardbaum(benchmark::State& state) { Lauf(state, {"info"}); }
// The largest preset, for scale.
void BM_Render_Pappel_1024(benchmark::State& state) {
  Lauf(state, {"render", "--preset", "pappel", kBild, "--size", "1024x1024"});
}

BENCHMARK(BM_Render_Standardbaum_1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render_Standardbaum_64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Info_Standardbaum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render_Pappel_1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
