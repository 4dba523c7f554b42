// Dictionary speed, side by side with its yardsticks: lookups against a hash set of
// the same words (and against the full block scan), the plain-text import against
// GNU sort -u of the same list, and the load of the compressed default dictionary.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "Board.h"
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

// The five mixes of the paired lookup benchmark: words of the dictionary, absent
// words made from them by changing the last letter, half of each, random strings of
// letters, and the rows of the built-in puzzle's 256 trials.
enum class TMix { Hits, Misses, HalfAndHalf, RandomStrings, SearchRows };

std::vector<std::string> MixTargets(TFixture& f, TMix mix) {
  std::mt19937 random(2026);
  const auto word = [&] { return f.Words[random() % f.Words.size()]; };
  const auto miss = [&] {
    for (;;) {
      std::string target = word();
      target.back() = static_cast<char>('a' + random() % 26);
      if (!f.HashSet.count(target)) return target;
    }
  };
  std::vector<std::string> targets;
  if (mix == TMix::SearchRows) {
    for (int trial = 0; trial < 256; ++trial)
      for (int row = 0; row < kDefaultPuzzleRows; ++row) {
        std::string text;
        for (int col = 0; col < kDefaultPuzzleCols; ++col) {
          const int steps = col == 0 ? 0 : (trial >> (2 * (kDefaultPuzzleCols - 1 - col))) & 3;
          text += static_cast<char>(DefaultPuzzle[static_cast<std::size_t>((steps + row) % kDefaultPuzzleRows)]
                                                 [static_cast<std::size_t>(col)] - 'A' + 'a');
        }
        targets.push_back(text);
      }
    return targets;
  }
  for (int i = 0; i < 4096; ++i) {
    switch (mix) {
      case TMix::Hits: targets.push_back(word()); break;
      case TMix::Misses: targets.push_back(miss()); break;
      case TMix::HalfAndHalf: targets.push_back(i % 2 ? miss() : word()); break;
      default: {
        std::string text(1 + random() % 12, 'a');
        for (char& letter : text) letter = static_cast<char>('a' + random() % 26);
        targets.push_back(text);
      }
    }
  }
  return targets;
}

// The median and quartiles of values, into counters named after prefix.
void ReportQuartiles(benchmark::State& state, const std::string& prefix, std::vector<double> values) {
  if (values.empty()) return;
  std::sort(values.begin(), values.end());
  const auto at = [&](double q) { return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))]; };
  state.counters[prefix + "_q1"] = at(0.25);
  state.counters[prefix + "_median"] = at(0.5);
  state.counters[prefix + "_q3"] = at(0.75);
}

// IsWord and the hash set's count over the same targets in the same round, the one
// going first alternating from round to round; each round gives the ratio of their
// times, so that a change in the machine's load falls on both. The counters are the
// median and quartiles of those ratios, and of the nanoseconds per lookup of each.
void BM_PairedIsWordPerHashSet(benchmark::State& state, TMix mix) {
  TFixture& f = Fixture();
  const std::vector<std::string> targets = MixTargets(f, mix);
  std::vector<double> ratios, dicNs, setNs;
  std::size_t found = 0;
  using TClock = std::chrono::steady_clock;
  const auto timeDic = [&] {
    const auto start = TClock::now();
    for (const std::string& target : targets) found += f.Dic.IsWord(target);
    return std::chrono::duration<double, std::nano>(TClock::now() - start).count();
  };
  const auto timeSet = [&] {
    const auto start = TClock::now();
    for (const std::string& target : targets) found += f.HashSet.count(target);
    return std::chrono::duration<double, std::nano>(TClock::now() - start).count();
  };
  timeDic();  // the first lookups of a letter build its checkpoints
  timeSet();
  for (auto _ : state) {
    double dic = 0, set = 0;
    if (ratios.size() % 2 == 0) {
      dic = timeDic();
      set = timeSet();
    } else {
      set = timeSet();
      dic = timeDic();
    }
    ratios.push_back(dic / set);
    dicNs.push_back(dic / static_cast<double>(targets.size()));
    setNs.push_back(set / static_cast<double>(targets.size()));
  }
  benchmark::DoNotOptimize(found);
  ReportQuartiles(state, "ratio", ratios);
  ReportQuartiles(state, "IsWord_ns", dicNs);
  ReportQuartiles(state, "set_ns", setNs);
}
BENCHMARK_CAPTURE(BM_PairedIsWordPerHashSet, Hits, TMix::Hits)->Iterations(201);
BENCHMARK_CAPTURE(BM_PairedIsWordPerHashSet, Misses, TMix::Misses)->Iterations(201);
BENCHMARK_CAPTURE(BM_PairedIsWordPerHashSet, HalfAndHalf, TMix::HalfAndHalf)->Iterations(201);
BENCHMARK_CAPTURE(BM_PairedIsWordPerHashSet, RandomStrings, TMix::RandomStrings)->Iterations(201);
BENCHMARK_CAPTURE(BM_PairedIsWordPerHashSet, SearchRows, TMix::SearchRows)->Iterations(201);

// Resident memory in KiB, from /proc.
double ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

// What a dictionary holds once loaded and once a lookup has been made in every
// letter (the checkpoints and length lists of every block built), against the size
// of Full.Dic: the program's bound is three times that.
void BM_MemoryPerFullDic(benchmark::State& state) {
  InstallServices();
  double loaded = 0, looked = 0, bytes = 0;
  for (auto _ : state) {
    const double before = ResidentKiB();
    auto dic = std::make_unique<TDic>(false);
    dic->LoadDictionary(kFullDic);
    loaded = ResidentKiB() - before;
    for (char letter = 'a'; letter <= 'z'; ++letter) dic->IsWord(std::string(1, letter) + "zzz");
    looked = ResidentKiB() - before;
    bytes = static_cast<double>(Platform::Services().Files->ReadFile(kFullDic).size());
  }
  state.counters["loaded_per_FullDic"] = loaded * 1024 / bytes;
  state.counters["all_blocks_per_FullDic"] = looked * 1024 / bytes;
}
BENCHMARK(BM_MemoryPerFullDic)->Iterations(1)->Unit(benchmark::kMillisecond);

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
