#pragma once
// Random whole numbers as the game draws them from the run's one random source.
namespace com::utils {

// Whole part of |min + (max - min) r| for a random r in [0, 1): min to max - 1.
int randomMinMax(int min, int max);

}  // namespace com::utils
