// The game's own sin, cos, atan2 and pow beside the C library's, over arguments of the game's
// ranges: turning angles, unit vectors, level powers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/math/Transcendental.h"

namespace {

// Scatters 1024 values over the range by taking the fraction of i * 0.618034, so neighbours are
// far apart but the set is the same every run. For -50 to 50, i = 1 gives 11.8 and i = 2 gives
// -26.4.
std::vector<float> Arguments(float from, float to) {
    std::vector<float> v(1024);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = from + (to - from) * static_cast<float>(std::fmod(static_cast<double>(i) * 0.618034, 1.0));
    return v;
}

// The function is a template argument, so the call target is fixed at compile time and no function
// pointer is loaded in the loop.
template <float (*F)(float)>
void Unary(benchmark::State& state) {
    const std::vector<float> in = Arguments(-50, 50);
    for (auto _ : state)
        for (float x : in) benchmark::DoNotOptimize(F(x));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}

template <float (*F)(float, float)>
void Binary(benchmark::State& state) {
    // The first argument stays positive because Pow uses it as the base, and a negative base with
    // a fractional exponent gives NaN. Atan2 therefore only sees positive y. Index 1 pairs 3.13
    // with 0.71.
    const std::vector<float> a = Arguments(0.1f, 5), b = Arguments(-3, 3);
    for (auto _ : state)
        for (size_t i = 0; i < a.size(); ++i) benchmark::DoNotOptimize(F(a[i], b[i]));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(a.size()));
}

// The std functions are overloaded; these wrappers pin the float versions to the signature the
// templates take.
float StdSin(float x) {
    return std::sin(x);
}
float StdCos(float x) {
    return std::cos(x);
}
float StdAtan2(float y, float x) {
    return std::atan2(y, x);
}
float StdPow(float b, float e) {
    return std::pow(b, e);
}

}  // namespace

// Both of a pair run over identical inputs, so their items per second compare directly.
BENCHMARK(Unary<engine::Sin>)->Name("Sin/game");
BENCHMARK(Unary<StdSin>)->Name("Sin/libm");
BENCHMARK(Unary<engine::Cos>)->Name("Cos/game");
BENCHMARK(Unary<StdCos>)->Name("Cos/libm");
BENCHMARK(Binary<engine::Atan2>)->Name("Atan2/game");
BENCHMARK(Binary<StdAtan2>)->Name("Atan2/libm");
BENCHMARK(Binary<engine::Pow>)->Name("Pow/game");
BENCHMARK(Binary<StdPow>)->Name("Pow/libm");
