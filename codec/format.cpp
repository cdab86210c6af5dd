#include "codec/format.h"

namespace plovex {

namespace {
constexpr int FirstRoomPlace = 4;
constexpr int SecondRoomPlace = 9;
}  // namespace

Text PasswordFromProgress(const Progress& progress) {
  Text password(PasswordLength, u' ');
  for (const SetPosition& position : BitTable) {
    int value = 0;
    for (int bit = 0; bit < position.Weights(); ++bit)
      if (progress.Has(position.owners[bit])) value += 1 << bit;
    password[position.place - 1] = Mid(position.chars, value + 1, 1)[0];
  }
  const Text code = Mid(NormalRooms, (progress.room - 1) * 3 + 1, 2);
  password[FirstRoomPlace - 1] = code[0];
  password[SecondRoomPlace - 1] = code[1];
  return password;
}

std::optional<Progress> ProgressFromPassword(TextView text) {
  if (text.size() != PasswordLength) return std::nullopt;

  // All nine lookups first; any miss makes the whole text invalid.
  std::array<int, BitTable.size()> values{};
  for (std::size_t i = 0; i < BitTable.size(); ++i)
    values[i] = Instr(BitTable[i].chars, Mid(text, BitTable[i].place, 1), 1) - 1;
  // The key ends in the comma that follows every code, so it can only match a whole code.
  const Text key = Mid(text, FirstRoomPlace, 1) + Mid(text, SecondRoomPlace, 1) + u",";
  const int offset = Instr(NormalRooms, key, 1) - 1;
  if (offset < 0) return std::nullopt;
  for (int value : values)
    if (value < 0) return std::nullopt;

  Progress progress;
  progress.room = offset / 3 + 1;
  for (std::size_t i = 0; i < BitTable.size(); ++i)
    for (int bit = 0; bit < BitTable[i].Weights(); ++bit)
      progress.Set(BitTable[i].owners[bit], (values[i] & (1 << bit)) != 0);
  return progress;
}

}  // namespace plovex
