#pragma once

namespace rtl {

// Reseeds the program's one pseudo-random generator from a high-resolution clock.
void Randomize();
// A number drawn uniformly from 0..range-1, without modulo bias. range > 0.
int Random(int range);

}  // namespace rtl
