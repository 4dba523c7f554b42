// Writing a key into a large settings file: Dic.ini with one section of n keys, into
// which "Large Dictionary" is written as a new key after the last one, as when the
// user picks a dictionary. The file is read and the key written each round; the
// time should grow in proportion to n.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "IniFile.h"
#include "Platform.h"

namespace {

class TMemoryFiles final : public Platform::IFiles {
 public:
  std::map<std::string, std::string> Contents;
  bool FileExists(const std::string& path) override { return Contents.count(path) > 0; }
  std::string ReadFile(const std::string& path) override { return Contents.at(path); }
  void WriteFileAtomically(const std::string& path, const std::string& bytes) override { Contents[path] = bytes; }
};

std::string SectionOf(std::int64_t keys) {
  std::string text = "[Files]\r\n";
  for (std::int64_t i = 0; i < keys; ++i) text += "Recent Dictionary " + std::to_string(i) + "=/home/user/words/list" + std::to_string(i) + ".dic\r\n";
  return text + "; end of the list\r\n";
}

void BM_WriteNewKeyIntoLargeSection(benchmark::State& state) {
  TMemoryFiles files;
  Platform::Services().Files = &files;
  const std::string original = SectionOf(state.range(0));
  for (auto _ : state) {
    files.Contents["/p/Dic.ini"] = original;
    Platform::TIniFile ini("/p/Dic.ini");
    ini.WriteString("Files", "Large Dictionary", "/home/user/words/Full.Dic");
    benchmark::DoNotOptimize(files.Contents["/p/Dic.ini"].size());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(original.size()));
  Platform::Services().Files = nullptr;
}
BENCHMARK(BM_WriteNewKeyIntoLargeSection)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
