// The exhaustive search of the built-in puzzle with the bundled dictionary, side by
// side with a brute force over the same 256 trials that looks the rows up in a
// std::unordered_set: the search stopping at its solution (trial 153), a complete
// 256-trial pass, and the search button in the shown window, unticked and ticked with
// its 1792 log lines in Memo2, each with the repaint it leaves behind.
// Runs under the offscreen platform unless QT_QPA_PLATFORM says otherwise; what the
// trial log costs on a real display shows only there:
//   QT_QPA_PLATFORM=xcb DISPLAY=:n bench_app_search --benchmark_filter=Shown
// with an X server and a window manager on :n. The "Solved!" boxes are recorded, not shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QWindow>
#include <QTextDocument>
#include <QTextCursor>
#include <QPlainTextDocumentLayout>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>

#include "Board.h"
#include "DiskFiles.h"
#include "FakePlatform.h"
#include "MathsLib.h"
#include "SilentSearchView.h"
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

// Made on first use and destroyed by main while the application still exists: a
// window outliving QApplication would crash at exit.
std::unique_ptr<TBench> bench;

TBench& Bench() {
  if (!bench) bench = std::make_unique<TBench>();
  return *bench;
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

// The window shown and drawn, as a user sees it.
TForm1& ShownForm() {
  TForm1& form = Bench().form;
  if (!form.isVisible()) {
    form.show();
    while (!form.windowHandle() || !form.windowHandle()->isExposed()) QCoreApplication::processEvents();
    form.LoadPuzzle(DefaultPuzzle, kDefaultPuzzleRows, kDefaultPuzzleCols);
  }
  return form;
}

// Presses the search button and lets the window draw what the search left.
void SearchAndDraw(TForm1& form) {
  form.SearchBtnClick();
  QCoreApplication::processEvents();
}

void BM_Shown_SearchButton_Unticked(benchmark::State& state) {
  TForm1& form = ShownForm();
  form.DebugBox->setChecked(false);
  for (auto _ : state) {
    ResetBoard(state);
    SearchAndDraw(form);
  }
  if (Bench().platform.Messages.size() != 1) state.SkipWithError("no single solution");
}
BENCHMARK(BM_Shown_SearchButton_Unticked)->Unit(benchmark::kMillisecond);

// All 256 trials and 1792 lines into Memo2.
void BM_Shown_SearchButton_TickedWithLog(benchmark::State& state) {
  TForm1& form = ShownForm();
  form.DebugBox->setChecked(true);
  for (auto _ : state) {
    ResetBoard(state);
    SearchAndDraw(form);
  }
  if (form.Memo2->document()->blockCount() != 1792) state.SkipWithError("Memo2 does not hold 1792 lines");
  form.DebugBox->setChecked(false);
}
BENCHMARK(BM_Shown_SearchButton_TickedWithLog)->Unit(benchmark::kMillisecond);

// For comparison: the ticked search with each line appended to Memo2 as it comes,
// laid out and scrolled one at a time.
class TLinePerLineView final : public ISearchView {
 public:
  explicit TLinePerLineView(TForm1& form) : form_(form) {}
  bool DebugTicked() override { return true; }
  void SetDebugPanelVisible(bool visible) override { form_.DebugPanel->setVisible(visible); }
  void ClearLog() override { form_.Memo2->clear(); }
  void AddLogLine(const std::string& line) override { form_.Memo2->appendPlainText(QString::fromStdString(line)); }
  void ShowLog() override {}

 private:
  TForm1& form_;
};

void BM_Shown_Search_TickedLinePerLine(benchmark::State& state) {
  TForm1& form = ShownForm();
  TLinePerLineView view(form);
  for (auto _ : state) {
    ResetBoard(state);
    SearchForSolution(*form.StringGrid1, view);
    QCoreApplication::processEvents();
  }
  if (form.Memo2->document()->blockCount() != 1792) state.SkipWithError("Memo2 does not hold 1792 lines");
}
BENCHMARK(BM_Shown_Search_TickedLinePerLine)->Unit(benchmark::kMillisecond);

// The same 256 trials as the ticked search, with no log at all.
void BM_Shown_Search_All256TrialsNoLog(benchmark::State& state) {
  TForm1& form = ShownForm();
  TSilentView view(true);
  for (auto _ : state) {
    ResetBoard(state);
    SearchForSolution(*form.StringGrid1, view);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_Shown_Search_All256TrialsNoLog)->Unit(benchmark::kMillisecond);

// The floor of any log kept in a Qt text box: a bare text document taking the 1792
// lines of a ticked search at once, with no widget and no drawing.
void BM_Shown_TextDocumentTakes1792Lines(benchmark::State& state) {
  QStringList lines;
  for (int trial = 0; trial < 256; ++trial)
    lines << QString("Trial:%1: Key=0000").arg(trial) << "0 valid words" << "AREWD" << "CIGNE" << "DLRAM" << "FAOON" << "";
  const QString text = lines.join('\n');
  for (auto _ : state) {
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    QTextCursor(&document).insertText(text);
    benchmark::DoNotOptimize(document.blockCount());
  }
}
BENCHMARK(BM_Shown_TextDocumentTakes1792Lines)->Unit(benchmark::kMillisecond);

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
  bench.reset();
  return 0;
}
