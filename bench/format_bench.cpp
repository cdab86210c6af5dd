// The password format per call: a selection to its password and a typed text back to its selection,
// over a few hundred varied inputs taken in turn so that no single input's branches are learnt.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/random_selections.h"
#include "codec/format.h"

namespace plovex {
namespace {

constexpr std::size_t InputCount = 512;  // a power of two: the index wraps with a mask

std::vector<Text> ValidPasswords() {
  std::vector<Text> passwords;
  for (const Progress& progress : RandomSelections(InputCount)) passwords.push_back(PasswordFromProgress(progress));
  return passwords;
}

// Texts of ten characters that carry nothing: a valid password with one character changed to one
// that its position cannot hold, at every position in turn, the room code's two included.
std::vector<Text> InvalidPasswords() {
  std::vector<Text> passwords = ValidPasswords();
  for (std::size_t i = 0; i < passwords.size(); ++i) passwords[i][i % PasswordLength] = u'+';
  return passwords;
}

void BM_PasswordFromProgress(benchmark::State& state) {
  const std::vector<Progress> selections = RandomSelections(InputCount);
  std::size_t i = 0;
  for (auto _ : state) {
    Text password = PasswordFromProgress(selections[i++ & (InputCount - 1)]);
    benchmark::DoNotOptimize(password);
  }
}
BENCHMARK(BM_PasswordFromProgress);

void ReadBack(benchmark::State& state, const std::vector<Text>& passwords) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::optional<Progress> progress = ProgressFromPassword(passwords[i++ & (InputCount - 1)]);
    benchmark::DoNotOptimize(progress);
  }
}

void BM_ProgressFromPassword_Valid(benchmark::State& state) { ReadBack(state, ValidPasswords()); }
BENCHMARK(BM_ProgressFromPassword_Valid);

void BM_ProgressFromPassword_Invalid(benchmark::State& state) { ReadBack(state, InvalidPasswords()); }
BENCHMARK(BM_ProgressFromPassword_Invalid);

}  // namespace
}  // namespace plovex
