// The exhaustive search of the built-in puzzle with the bundled dictionary, side by
// side with a brute force over the same 256 trials that looks the rows up in a
// std::unordered_set: the search stopping at its solution (trial 153), a complete
// 256-trial pass, and a ticked search with its 1792 log lines appended to Memo2.
// Runs under the offscreen platform; the "Solved!" boxes are recorded, not shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "Board.h"
#include "FakePlatform.h"
#include "MathsLib.h"
#include "DiskFiles.h"
#include "StringGrid.h"
#include "UDict.h"
#include "U_Cylindra.h"

namespace {

std::string BundledDictionary() { return Platform::Services().ProgramDir + "Full.Dic"; }

// Every word of the dictionary, for the brute force.
std::unordered_set<std::string> WordSet(TDic& dic) {
  std::unordered_set<std::string> words;
  dic.SetRange('a', 1, 'z', 255);
  std::string word;
  bool flagA, flagB, flagC;
  while (dic.GetNextWord(word, flagA, flagB, flagC)) words.insert(word);
  return words;
}

// The same trials as the search, in the same order, with set lookups; returns the
// first solving trial, or -1.
int BruteForce(const std::unordered_set<std::string>& words, bool toTheEnd) {
  const int rows = kDefaultPuzzleRows, cols = kDefaultPuzzleCols;
  int first = -1;
  std::string row(cols, ' ');
  for (int trial = 0; trial < 256; ++trial) {
    int count = 0;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0, rest = trial; c < cols; ++c) {
        const int steps = c == 0 ? 0 : (rest >> (2 * (cols - 1 - c))) & 3;
        row[c] = static_cast<char>(DefaultPuzzle[(steps + r) % rows][c] - 'A' + 'a');
      }
      count += words.count(row) != 0;
    }
    if (count == rows && first < 0) {
      first = trial;
      if (!toTheEnd) break;
    }
  }
  return first;
}

// A search view that keeps no log: with the box "ticked" the search runs every trial.
class TSilentView final : public ISearchView {
 public:
  explicit TSilentView(bool ticked) : ticked_(ticked) {}
  bool DebugTicked() override { return ticked_; }
  void SetDebugPanelVisible(bool) override {}
  void ClearLog() override {}
  void AddLogLine(const std::string&) override {}

 private:
  bool ticked_;
};

struct TBench {
  Testing::TFakePlatform platform;
  TDic dictionary{false};
  TForm1 form;
  TBench() {
    dictionary.LoadDictionary(BundledDictionary());
    MainDic = &dictionary;
    form.LoadPuzzle(DefaultPuzzle, kDefaultPuzzleRows, kDefaultPuzzleCols);
  }
  ~TBench() { MainDic = nullptr; }
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

void ResetBoard(benchmark::State& state) {
  state.PauseTiming();
  Bench().form.LoadPuzzle(DefaultPuzzle, kDefaultPuzzleRows, kDefaultPuzzleCols);
  Bench().platform.Messages.clear();
  state.ResumeTiming();
}

void BM_Search_StopsAtSolution(benchmark::State& state) {
  TSilentView view(false);
  for (auto _ : state) {
    ResetBoard(state);
    SearchForSolution(*Bench().form.StringGrid1, view);
  }
  if (Bench().platform.Messages.size() != 1) state.SkipWithError("no single solution");
}
BENCHMARK(BM_Search_StopsAtSolution)->Unit(benchmark::kMicrosecond);

void BM_Search_All256Trials(benchmark::State& state) {
  TSilentView view(true);
  for (auto _ : state) {
    ResetBoard(state);
    SearchForSolution(*Bench().form.StringGrid1, view);
  }
}
BENCHMARK(BM_Search_All256Trials)->Unit(benchmark::kMicrosecond);

void BM_BruteForceSet_StopsAtSolution(benchmark::State& state) {
  static const std::unordered_set<std::string> words = WordSet(Bench().dictionary);
  for (auto _ : state) benchmark::DoNotOptimize(BruteForce(words, false));
  if (BruteForce(words, false) != 153) state.SkipWithError("brute force did not find trial 153");
}
BENCHMARK(BM_BruteForceSet_StopsAtSolution)->Unit(benchmark::kMicrosecond);

void BM_BruteForceSet_All256Trials(benchmark::State& state) {
  static const std::unordered_set<std::string> words = WordSet(Bench().dictionary);
  for (auto _ : state) benchmark::DoNotOptimize(BruteForce(words, true));
}
BENCHMARK(BM_BruteForceSet_All256Trials)->Unit(benchmark::kMicrosecond);

// The search button with the box ticked: 256 trials and 1792 lines into Memo2.
void BM_SearchButton_TickedWithLog(benchmark::State& state) {
  TForm1& form = Bench().form;
  form.DebugBox->setChecked(true);
  for (auto _ : state) {
    ResetBoard(state);
    form.SearchBtnClick();
  }
  if (form.Memo2->document()->blockCount() != 1792) state.SkipWithError("Memo2 does not hold 1792 lines");
  form.DebugBox->setChecked(false);
}
BENCHMARK(BM_SearchButton_TickedWithLog)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  Platform::InstallDiskFiles();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!Platform::Services().Files->FileExists(BundledDictionary())) {
    std::fprintf(stderr, "no dictionary at %s\n", BundledDictionary().c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
