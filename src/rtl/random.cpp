#include "random.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace rtl {

namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator;
  return generator;
}

}  // namespace

void Randomize() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Generator().seed(static_cast<std::uint64_t>(ticks));
}

int Random(int range) {
  if (range <= 0) return 0;
  // The distribution rejects the generator's surplus values, so every result
  // is equally likely, which a plain modulo would not give.
  std::uniform_int_distribution<int> draw(0, range - 1);
  return draw(Generator());
}

}  // namespace rtl
