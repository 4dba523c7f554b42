// Making puzzles with the bundled Full.Dic and Common.txt, side by side in one run with
// what a user already waits for: one search of the built-in puzzle through all its 256
// trials. A new puzzle (a new seed each time) and the puzzle of the day (a new date
// each time) report the dictionary lookups they made per puzzle. Then the search of a
// typed 5 x 6 puzzle, unticked, whose one solution is its last trial of 3,125.
// The searches run on the program's own grid widget, unshown, under the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "Board.h"
#include "DiskFiles.h"
#include "FakePlatform.h"
#include "PuzzleGenerator.h"
#include "SilentSearchView.h"
#include "StringGrid.h"
#include "UDict.h"

namespace {

struct TBundled {
  Testing::TFakePlatform platform;
  TDic dictionary{false};
  std::vector<std::string> answers;
  long lookups = 0;
  TIsWord isWord = [this](const std::string& word) {
    ++lookups;
    return dictionary.IsWord(word);
  };
  TStringGrid grid;
  TBundled() {
    dictionary.LoadDictionary(Platform::Services().ProgramDir + "Full.Dic");
    answers = ReadAnswerWords(Platform::Services().ProgramDir + kAnswerWordsFile);
    MainDic = &dictionary;
  }
  ~TBundled() { MainDic = nullptr; }
};

TBundled& Bundled() {
  static TBundled bundled;
  return bundled;
}

void SearchFromStart(benchmark::State& state, std::span<const std::string> rows, int rowCount, int colCount,
                     ISearchView& view) {
  TBundled& bundled = Bundled();
  state.PauseTiming();
  LoadPuzzleIntoGrid(bundled.grid, rows, rowCount, colCount);
  bundled.platform.Messages.clear();
  state.ResumeTiming();
  SearchForSolution(bundled.grid, view);
}

void BM_Search_BuiltInPuzzle_All256Trials(benchmark::State& state) {
  TSilentView view(true);
  for (auto _ : state) SearchFromStart(state, DefaultPuzzle, kDefaultPuzzleRows, kDefaultPuzzleCols, view);
  if (Bundled().platform.Messages.size() != 1) state.SkipWithError("not one solution");
}
BENCHMARK(BM_Search_BuiltInPuzzle_All256Trials)->Unit(benchmark::kMicrosecond);

// Makes one puzzle per iteration from the seeds that next gives, and reports the
// lookups per puzzle.
template <typename NextSeed>
void MakePuzzles(benchmark::State& state, NextSeed next) {
  TBundled& bundled = Bundled();
  bundled.lookups = 0;
  long made = 0;
  for (auto _ : state) {
    const auto puzzle = GeneratePuzzle(bundled.answers, bundled.isWord, next());
    if (!puzzle) {
      state.SkipWithError("no puzzle");
      break;
    }
    ++made;
    benchmark::DoNotOptimize(puzzle->Start.data());
  }
  state.counters["lookups"] = benchmark::Counter(static_cast<double>(bundled.lookups) / std::max(made, 1L));
}

void BM_NewPuzzle(benchmark::State& state) {
  std::uint64_t seed = 0x5eed;
  MakePuzzles(state, [&seed] { return seed++; });
}
BENCHMARK(BM_NewPuzzle)->Unit(benchmark::kMicrosecond);

// The days of 2027 to 2030 in turn (every month taken as 28 days long).
void BM_PuzzleOfTheDay(benchmark::State& state) {
  int day = 0;
  MakePuzzles(state, [&day] {
    const int today = day++ % (4 * 12 * 28);
    return DailySeed(2027 + today / (12 * 28), 1 + today / 28 % 12, 1 + today % 28);
  });
}
BENCHMARK(BM_PuzzleOfTheDay)->Unit(benchmark::kMicrosecond);

// Five common six-letter words; the start has every column but the first revolved
// up by one, so that its solution (every column up by four) is the last trial.
const std::vector<std::string> kAnswer5x6 = {"BRIDGE", "FOLLOW", "MOTHER", "SPRING", "WINTER"};

std::vector<std::string> LastTrialStart(const std::vector<std::string>& answer) {
  std::vector<std::string> start = answer;
  for (std::size_t row = 0; row < start.size(); ++row)
    for (std::size_t col = 1; col < start[row].size(); ++col) start[row][col] = answer[(row + 1) % answer.size()][col];
  return start;
}

void BM_Search_Typed5x6_Unticked(benchmark::State& state) {
  static const std::vector<std::string> start = LastTrialStart(kAnswer5x6);
  TSilentView view(false);
  for (auto _ : state) SearchFromStart(state, start, 5, 6, view);
  if (Bundled().platform.Messages.size() != 1 || GridRowStrings(Bundled().grid) != kAnswer5x6)
    state.SkipWithError("the search did not end at the one solution");
  if (CountSolutions(start, Bundled().isWord, 2) != 1) state.SkipWithError("not exactly one solution");
}
BENCHMARK(BM_Search_Typed5x6_Unticked)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  Platform::InstallDiskFiles();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const char* file : {"Full.Dic", kAnswerWordsFile})
    if (!Platform::Services().Files->FileExists(Platform::Services().ProgramDir + file)) {
      std::fprintf(stderr, "no %s beside the benchmark\n", file);
      return 1;
    }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
