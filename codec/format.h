// The game's continue password: ten characters that carry 31 progress flags, the difficulty and the
// save room. Positions 1, 2, 3, 5, 6, 7, 8 and 10 each carry a value, written as one character of the
// position's own character set; positions 4 and 9 together carry the room's two-character code.
#pragma once

#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <optional>

#include "platform/text.h"

namespace plovex {

// The 31 progress flags, named after the check boxes that show them, and the difficulty bit.
enum class Entry : std::uint8_t {
  chbBoss1, chbBoss2, chbBoss3, chbBoss4, chbBoss5, chbBoss6, chbBoss7, chbBoss8,
  chbPortalA, chbPortalB, chbPortalC, chbPortalD, chbPortalE,
  chbOrrexium1, chbOrrexium2, chbOrrexium3, chbOrrexium4, chbOrrexium5, chbOrrexium6, chbOrrexium7,
  chbKey1, chbKey2, chbKey3,
  chbDoubleJump, chbTripleJump, chbLocation, chb2xDamage, chbXSludge, chbFeather, chbWallGrip, chbMap,
  Normal,  // the difficulty: set for Normal, clear for Easy
};
inline constexpr int FlagCount = 31;
inline constexpr int EntryCount = FlagCount + 1;
inline constexpr int RoomCount = 47;
inline constexpr int PasswordLength = 10;

// A progress selection: the flags that are set, the difficulty, and the save room from 1 to 47.
struct Progress {
  std::bitset<EntryCount> entries;  // indexed by Entry
  int room = 1;

  bool Has(Entry e) const { return entries[static_cast<std::size_t>(e)]; }
  void Set(Entry e, bool on = true) { entries[static_cast<std::size_t>(e)] = on; }
  friend bool operator==(const Progress&, const Progress&) = default;
};

// The character sets of the eight value positions, numbered in the order of those positions:
// the character for value v is the set's character at 0-based index v.
inline constexpr TextView ValidPassStr1 = u"D2Z4M5QR9PYIBFJG";                  // position 1
inline constexpr TextView ValidPassStr2 = u"6ALTRG0ZW71X?VC9";                  // position 2
inline constexpr TextView ValidPassStr3 = u"J2C4?MXV9IHAZNQGR8OE5D3P#!YLFKS6";  // position 3
inline constexpr TextView ValidPassStr4 = u"3FC0JOVGDBHY15E7";                  // position 5
inline constexpr TextView ValidPassStr5 = u"AZ80TGRWLEKFYU1H";                  // position 6
inline constexpr TextView ValidPassStr6 = u"N45MHIFT";                          // position 7
inline constexpr TextView ValidPassStr7 = u"WIXYF4ESQ20A1B5U";                  // position 8
inline constexpr TextView ValidPassStr8 = u"YHCI1ZAP4EWSQXJL";                  // position 10

// The 47 room codes in room order, each followed by ",": room k's code stands at 3(k - 1) + 1.
inline constexpr TextView NormalRooms =
    u"0B,Z0,M0,MA,MB,MC,XG,CA,CC,S1,S2,S3,XV,ME,CE,CG,Y1,MF,MG,HZ,HQ,XH,MH,M9,"
    u"CK,CM,A5,AS,XL,I4,IW,IL,XM,Z7,EF,ET,XD,??,L1,Y2,L3,L4,L5,F6,XB,ZT,SD,";
static_assert(NormalRooms.size() == 3 * RoomCount);

// A value position: its 1-based place in the password, its character set, and the entry that owns
// each weight 1, 2, 4, ... A set of 2^n characters carries n weights.
struct SetPosition {
  int place;
  TextView chars;
  std::array<Entry, 5> owners;

  constexpr int Weights() const { return std::countr_zero(chars.size()); }
};

// Where each flag and the difficulty sit in the password, in the order of the positions.
inline constexpr std::array<SetPosition, 8> BitTable = {{
    {1, ValidPassStr1, {Entry::chbPortalD, Entry::chbBoss4, Entry::chbKey2, Entry::chbOrrexium3}},
    {2, ValidPassStr2, {Entry::chbLocation, Entry::chbOrrexium1, Entry::chbBoss7, Entry::Normal}},
    {3, ValidPassStr3,
     {Entry::chbBoss1, Entry::chbPortalC, Entry::chbKey1, Entry::chbFeather, Entry::chbOrrexium5}},
    {5, ValidPassStr4, {Entry::chbPortalA, Entry::chbWallGrip, Entry::chbBoss5, Entry::chbOrrexium2}},
    {6, ValidPassStr5, {Entry::chbPortalE, Entry::chbBoss6, Entry::chb2xDamage, Entry::chbOrrexium7}},
    {7, ValidPassStr6, {Entry::chbBoss2, Entry::chbXSludge, Entry::chbOrrexium4}},
    {8, ValidPassStr7, {Entry::chbPortalB, Entry::chbBoss3, Entry::chbKey3, Entry::chbTripleJump}},
    {10, ValidPassStr8, {Entry::chbMap, Entry::chbDoubleJump, Entry::chbBoss8, Entry::chbOrrexium6}},
}};

// Every set holds 2^n characters, and every entry owns exactly one weight.
consteval bool BitTableIsOneToOne() {
  std::array<int, EntryCount> owned{};
  for (const SetPosition& position : BitTable) {
    if (!std::has_single_bit(position.chars.size())) return false;
    for (int bit = 0; bit < position.Weights(); ++bit) ++owned[static_cast<int>(position.owners[bit])];
  }
  for (int count : owned)
    if (count != 1) return false;
  return true;
}
static_assert(BitTableIsOneToOne());

// The password of a selection whose room lies from 1 to 47.
Text PasswordFromProgress(const Progress& progress);

// The selection that a text of exactly 10 characters carries, or nothing when a character is not in
// its position's set or positions 4 and 9 form no room code. Case matters.
std::optional<Progress> ProgressFromPassword(TextView text);

}  // namespace plovex
