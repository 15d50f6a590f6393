// Cost of the amount texts the top bar, shop cards and popups build every frame: one
// ReturnCurrencySuffix call per value, across the ranges the game shows (plain numbers below a
// million, every suffix, and scientific past the last one). Budget: under 300 ns per call.
#include <benchmark/benchmark.h>

#include <array>

#include "core/Currency.h"

namespace {

void BM_ReturnCurrencySuffix(benchmark::State& state, double value) {
  for (auto _ : state) {
    std::string text = mm::Currency::ReturnCurrencySuffix(value);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK_CAPTURE(BM_ReturnCurrencySuffix, below_a_million, 987'654.4);
BENCHMARK_CAPTURE(BM_ReturnCurrencySuffix, millions, 12'345'678.0);
BENCHMARK_CAPTURE(BM_ReturnCurrencySuffix, exa, 2.5e23);
BENCHMARK_CAPTURE(BM_ReturnCurrencySuffix, scientific, 1.234e30);
BENCHMARK_CAPTURE(BM_ReturnCurrencySuffix, large_negative, -1e30);

// A mix like a screen full of prices: the figure to compare with the budget.
void BM_ReturnCurrencySuffixMix(benchmark::State& state) {
  constexpr std::array<double, 8> values = {950, 20'000, 999'999.4, 1'500'000,
                                            5e9, 7.7e14, 2.5e23,    1e24};
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = mm::Currency::ReturnCurrencySuffix(values[i++ & 7]);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ReturnCurrencySuffixMix);

}  // namespace

BENCHMARK_MAIN();
