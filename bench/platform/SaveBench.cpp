// What a save costs on disk: a settings file and a dictionary written through a
// temporary file (flushed, renamed, the folder flushed), the folder flush alone, and
// a file written in place. The folder lies in the build tree, on a real disk rather
// than a memory file system, where a flush costs nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "DiskFiles.h"

namespace {

const std::string kFolder = CYLINDRA_BENCH_DIR "/save-bench";

std::string Bytes(std::size_t size) {
  std::string bytes(size, 'a');
  for (std::size_t i = 0; i < size; i += 64) bytes[i] = '\n';
  return bytes;
}

void BM_SaveReplacingTheFile(benchmark::State& state) {
  ::mkdir(kFolder.c_str(), 0755);
  Platform::TDiskFiles files;
  const std::string bytes = Bytes(static_cast<std::size_t>(state.range(0)));
  const std::string path = kFolder + "/replaced";
  for (auto _ : state) files.WriteFileAtomically(path, bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
// Dic.ini's size and Full.Dic's.
BENCHMARK(BM_SaveReplacingTheFile)->Arg(200)->Arg(1536 << 10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveInPlace(benchmark::State& state) {
  ::mkdir(kFolder.c_str(), 0755);
  Platform::TDiskFiles files;
  const std::string bytes = Bytes(static_cast<std::size_t>(state.range(0)));
  const std::string path = kFolder + "/in-place";
  const std::string other = kFolder + "/in-place-other-name";
  files.WriteFileAtomically(path, bytes);
  ::unlink(other.c_str());
  if (::link(path.c_str(), other.c_str()) != 0) state.SkipWithError("no second name");  // it makes the save write in place
  for (auto _ : state) files.WriteFileAtomically(path, bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SaveInPlace)->Arg(200)->Arg(1536 << 10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The step that makes a new name survive a crash, on its own.
void BM_FlushFolder(benchmark::State& state) {
  ::mkdir(kFolder.c_str(), 0755);
  const int folder = ::open(kFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (auto _ : state) benchmark::DoNotOptimize(::fsync(folder));
  ::close(folder);
}
BENCHMARK(BM_FlushFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
