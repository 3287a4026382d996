// The data kit's generation time: the whole kit from nothing, and a run over
// an unchanged kit (what every build pays).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "tools/datakit/Kit.h"

namespace {

// Both benchmarks generate from the same tables and fonts, whose paths are fixed at build time, so
// only the state of the output folder differs between them.
datakit::Options KitOptions(const std::string& out) {
  datakit::Options options;
  options.tables = DATAKIT_TABLES_DIR;
  options.out = out;
  options.labelFont = DATAKIT_LABEL_FONT;
  options.faceFont = DATAKIT_FACE_FONT;
  return options;
}

std::string BenchFolder() {
  return (std::filesystem::temp_directory_path() / "datakit-bench" / "data").string();
}

void WholeKit(benchmark::State& state) {
  const datakit::Options options = KitOptions(BenchFolder());
  int files = 0;
  for (auto _ : state) {
    // The delete is kept off the clock, so the time is that of generation alone.
    state.PauseTiming();
    std::filesystem::remove_all(options.out);
    state.ResumeTiming();
    files = datakit::Generate(options).written;
  }
  state.counters["files"] = files;
}
BENCHMARK(WholeKit)->Unit(benchmark::kMillisecond)->Iterations(3);

void UnchangedKit(benchmark::State& state) {
  const datakit::Options options = KitOptions(BenchFolder());
  // Untimed: brings the folder up to date first, so that the timed runs find a finished kit.
  datakit::Generate(options);
  int unchanged = 0;
  for (auto _ : state) unchanged = datakit::Generate(options).unchanged;
  state.counters["files"] = unchanged;
  // The parent of ".../datakit-bench/data" is removed, so the folder made around the kit goes too.
  std::filesystem::remove_all(std::filesystem::path(options.out).parent_path());
}
BENCHMARK(UnchangedKit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
