#include "codec/format.h"

namespace plovex {

namespace {

constexpr int FirstRoomPlace = 4;
constexpr int SecondRoomPlace = 9;

// Every character that a password can hold is below U+0080.
constexpr std::size_t CharacterRange = 128;

// For each value position, in the order of BitTable, the value of each character: its 0-based
// index in the position's set, or -1 when the set lacks it.
constexpr auto ValueOf = [] {
  std::array<std::array<std::int8_t, CharacterRange>, BitTable.size()> table{};
  for (std::size_t i = 0; i < BitTable.size(); ++i) {
    table[i].fill(-1);
    for (std::size_t value = 0; value < BitTable[i].chars.size(); ++value)
      table[i][BitTable[i].chars[value]] = static_cast<std::int8_t>(value);
  }
  return table;
}();

// The room of each pair of characters at positions 4 and 9, or 0 when they form no room code.
// NormalRooms ends every code with a comma, so a pair matches whole codes only.
constexpr auto RoomOf = [] {
  std::array<std::array<std::uint8_t, CharacterRange>, CharacterRange> table{};
  for (int room = RoomCount; room >= 1; --room)
    table[NormalRooms[3 * (room - 1)]][NormalRooms[3 * (room - 1) + 1]] = static_cast<std::uint8_t>(room);
  return table;
}();

// For each entry, in the order of Entry: the index in BitTable of its position, and its weight there.
struct Placement {
  std::uint8_t position;
  std::uint8_t weight;
};
constexpr auto PlacementOf = [] {
  std::array<Placement, EntryCount> table{};
  for (std::size_t i = 0; i < BitTable.size(); ++i)
    for (int bit = 0; bit < BitTable[i].Weights(); ++bit)
      table[static_cast<std::size_t>(BitTable[i].owners[bit])] = {static_cast<std::uint8_t>(i),
                                                                   static_cast<std::uint8_t>(1 << bit)};
  return table;
}();

}  // namespace

Text PasswordFromProgress(const Progress& progress) {
  const unsigned long set = progress.entries.to_ulong();
  std::array<unsigned, BitTable.size()> values{};
  for (std::size_t entry = 0; entry < EntryCount; ++entry)
    values[PlacementOf[entry].position] |= ((set >> entry) & 1) * PlacementOf[entry].weight;
  Text password(PasswordLength, u' ');
  for (std::size_t i = 0; i < BitTable.size(); ++i) password[BitTable[i].place - 1] = BitTable[i].chars[values[i]];
  const std::size_t code = 3 * static_cast<std::size_t>(progress.room - 1);
  password[FirstRoomPlace - 1] = NormalRooms[code];
  password[SecondRoomPlace - 1] = NormalRooms[code + 1];
  return password;
}

std::optional<Progress> ProgressFromPassword(TextView text) {
  if (text.size() != PasswordLength) return std::nullopt;
  for (char16_t character : text)
    if (character >= CharacterRange) return std::nullopt;

  // All nine lookups first; any miss makes the whole text invalid.
  std::array<int, BitTable.size()> values{};
  bool valid = true;
  for (std::size_t i = 0; i < BitTable.size(); ++i) {
    values[i] = ValueOf[i][text[BitTable[i].place - 1]];
    valid &= values[i] >= 0;
  }
  const int room = RoomOf[text[FirstRoomPlace - 1]][text[SecondRoomPlace - 1]];
  if (!valid || room == 0) return std::nullopt;

  Progress progress;
  progress.room = room;
  for (std::size_t entry = 0; entry < EntryCount; ++entry)
    progress.entries[entry] = (values[PlacementOf[entry].position] & PlacementOf[entry].weight) != 0;
  return progress;
}

}  // namespace plovex
