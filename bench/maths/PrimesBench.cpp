// Start-up cost of the prime table: the build from the table of odd primes made at
// build time and the NextPrime chain it replaces, against a plain sieve of
// Eratosthenes over the same range (to 1000003) that also collects its primes into
// a list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "MathsLib.h"

namespace {

constexpr int64_t kLimit = 1000003;

std::vector<int64_t> PlainSieve(int64_t limit) {
  std::vector<uint8_t> composite(static_cast<size_t>(limit) + 1, 0);
  std::vector<int64_t> primes{-1};
  for (int64_t p = 2; p <= limit; ++p) {
    if (composite[p]) continue;
    primes.push_back(p);
    for (int64_t multiple = p * p; multiple <= limit; multiple += p) composite[multiple] = 1;
  }
  return primes;
}

void BM_PlainSieve(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<int64_t> primes = PlainSieve(kLimit);
    benchmark::DoNotOptimize(primes.data());
  }
}

void BM_TPrimesCreate(benchmark::State& state) {
  for (auto _ : state) {
    TPrimes table;
    benchmark::DoNotOptimize(table.PrimeList.data());
  }
}

void BM_TPrimesCreateByNextPrimeChain(benchmark::State& state) {
  for (auto _ : state) {
    TPrimes table(TPrimes::TBuild::NextPrimeChain);
    benchmark::DoNotOptimize(table.PrimeList.data());
  }
}

}  // namespace

BENCHMARK(BM_PlainSieve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TPrimesCreate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TPrimesCreateByNextPrimeChain)->Unit(benchmark::kMillisecond);
