// Dictionary speed, side by side with its yardsticks: lookups against a hash set of
// the same words (and against the full block scan), the plain-text import against
// GNU sort -u of the same list, and the load of the compressed default dictionary.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "DiskFiles.h"
#include "UDict.h"

namespace {

const char* const kFullDic = CYLINDRA_FULL_DIC;
const char* const kWordList = CYLINDRA_WORD_LIST;

class TSilentServices final : public Platform::IMessages, public Platform::IFileDialogs, public Platform::ICursor {
 public:
  void ShowMessage(const std::string&) override {}
  Platform::TModalResult Confirm(const std::string&, Platform::TButtons) override { return Platform::TModalResult::Yes; }
  bool RunOpenDialog(Platform::TOpenDialogSettings&) override { return false; }
  Platform::TCursor GetCursor() override { return Platform::TCursor::Default; }
  void SetCursor(Platform::TCursor) override {}
};

void InstallServices() {
  static TSilentServices services;
  Platform::InstallDiskFiles();
  Platform::Services().Messages = &services;
  Platform::Services().FileDialogs = &services;
  Platform::Services().Cursor = &services;
}

// The default dictionary, its words, and lookup targets: half of them words of the
// dictionary, half the same words with their last letter changed (mostly absent).
struct TFixture {
  TFixture() : Dic((InstallServices(), false)) {
    Dic.LoadDictionary(kFullDic);
    Dic.SetRange('a', 1, 'z', 255);
    std::string word;
    bool a, b, c;
    while (Dic.GetNextWord(word, a, b, c)) Words.push_back(word);
    HashSet.insert(Words.begin(), Words.end());
    std::mt19937 random(42);
    for (int i = 0; i < 4096; ++i) {
      std::string target = Words[random() % Words.size()];
      if (i % 2) target.back() = static_cast<char>('a' + random() % 26);
      Targets.push_back(target);
    }
  }
  TDic Dic;
  std::vector<std::string> Words;
  std::unordered_set<std::string> HashSet;
  std::vector<std::string> Targets;
};

TFixture& Fixture() {
  static TFixture fixture;
  return fixture;
}

void BM_IsWord(benchmark::State& state) {
  TFixture& f = Fixture();
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    found += f.Dic.IsWord(f.Targets[i++ & 4095]);
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_IsWord);

void BM_HashSetCount(benchmark::State& state) {
  TFixture& f = Fixture();
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    found += f.HashSet.count(f.Targets[i++ & 4095]);
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_HashSetCount);

void BM_LookupWordByFullScan(benchmark::State& state) {
  TFixture& f = Fixture();
  std::size_t i = 0, found = 0;
  bool a, b, c;
  for (auto _ : state) {
    found += f.Dic.LookupWordByFullScan(f.Targets[i++ & 4095], a, b, c);
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_LookupWordByFullScan);

void BM_ImportPlainTextWordList(benchmark::State& state) {
  InstallServices();
  for (auto _ : state) {
    TDic dic(false);
    dic.LoadDictionary(kWordList);
    benchmark::DoNotOptimize(dic.WordCount);
  }
}
BENCHMARK(BM_ImportPlainTextWordList)->Unit(benchmark::kMillisecond)->UseRealTime();

void RunSort(benchmark::State& state, const char* locale) {
  const std::string command = std::string("LC_ALL=") + locale + " sort -u " + kWordList + " > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("sort failed");
  }
}
void BM_GnuSortUnique_C(benchmark::State& state) { RunSort(state, "C"); }
void BM_GnuSortUnique_CUtf8(benchmark::State& state) { RunSort(state, "C.UTF-8"); }
BENCHMARK(BM_GnuSortUnique_C)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GnuSortUnique_CUtf8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadFullDic(benchmark::State& state) {
  InstallServices();
  TDic dic(false);
  for (auto _ : state) {
    dic.LoadDictionary(kFullDic);
    benchmark::DoNotOptimize(dic.WordCount);
  }
}
BENCHMARK(BM_LoadFullDic)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildIndexFullDic(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    f.Dic.BuildIndex();
    benchmark::DoNotOptimize(f.Dic.LetterIndex);
  }
}
BENCHMARK(BM_BuildIndexFullDic)->Unit(benchmark::kMillisecond);

}  // namespace
