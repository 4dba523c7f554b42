// Where the start-up time goes: each unit's initialisation (with its finalisation, so
// that every iteration starts from the same state), the main window's construction,
// the large dictionary's load from the Full.Dic beside this program, and its letter
// index alone. Runs under the offscreen platform unless another one is asked for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "Platform.h"
#include "DiskFiles.h"
#include "QtWidgetsServices.h"
#include "UDict.h"
#include "U_Cylindra.h"
#include "Units.h"

namespace {

// One unit's Initialization followed by its Finalization.
void RegisterUnitBenchmarks() {
  for (const TUnit& unit : UnitSequence()) {
    benchmark::RegisterBenchmark(("BM_UnitStartup/" + std::string(unit.Name)).c_str(),
                                 [unit](benchmark::State& state) {
                                   for (auto _ : state) {
                                     unit.Initialization();
                                     unit.Finalization();
                                   }
                                 })
        ->Unit(benchmark::kMillisecond);
  }
}

// The main window with all its controls, built and destroyed without being shown.
void BM_MainWindowConstruction(benchmark::State& state) {
  for (auto _ : state) {
    TForm1 form;
    benchmark::DoNotOptimize(&form);
  }
}
BENCHMARK(BM_MainWindowConstruction)->Unit(benchmark::kMillisecond);

// A fresh dictionary loading the bundled Full.Dic (reading, decoding and indexing).
void BM_LoadFullDic(benchmark::State& state) {
  const std::string path = Platform::Services().ProgramDir + "Full.Dic";
  if (!Platform::Services().Files->FileExists(path)) {
    state.SkipWithError(("no dictionary at " + path).c_str());
    return;
  }
  for (auto _ : state) {
    TDic dic(false);
    dic.LoadDictionary(path);
    benchmark::DoNotOptimize(&dic);
  }
}
BENCHMARK(BM_LoadFullDic)->Unit(benchmark::kMillisecond);

// The letter index alone, rebuilt over the loaded Full.Dic (a part of every load).
void BM_BuildIndexOfFullDic(benchmark::State& state) {
  const std::string path = Platform::Services().ProgramDir + "Full.Dic";
  if (!Platform::Services().Files->FileExists(path)) {
    state.SkipWithError(("no dictionary at " + path).c_str());
    return;
  }
  TDic dic(false);
  dic.LoadDictionary(path);
  for (auto _ : state) {
    dic.BuildIndex();
    benchmark::DoNotOptimize(dic.LetterIndex);
  }
  state.counters["words"] = dic.WordCount;
}
BENCHMARK(BM_BuildIndexOfFullDic)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  Platform::InstallDiskFiles();
  Platform::InstallQtWidgetServices();
  RegisterUnitBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
