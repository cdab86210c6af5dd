// Random progress selections for the benchmarks, the same on every run.
#pragma once

#include <random>
#include <vector>

#include "codec/format.h"

namespace plovex {

inline std::vector<Progress> RandomSelections(std::size_t count) {
  std::mt19937 random(20240601);
  std::bernoulli_distribution coin(0.5);
  std::uniform_int_distribution<int> room(1, RoomCount);
  std::vector<Progress> selections(count);
  for (Progress& progress : selections) {
    for (int e = 0; e < EntryCount; ++e) progress.Set(static_cast<Entry>(e), coin(random));
    progress.room = room(random);
  }
  return selections;
}

}  // namespace plovex
