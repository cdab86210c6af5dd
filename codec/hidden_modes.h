// The game's ten hidden modes. Each opens when its fixed 10-character code is entered in place of a
// continue password; none of the codes is a valid password.
#pragma once

#include <array>
#include <span>

#include "codec/format.h"

namespace plovex {

// The codes of hidden modes 1 to 10, each followed by ",": mode k's code stands at 11(k - 1) + 1.
inline constexpr TextView SpecialPassword =
    u"HARPWELLOQ,CLIFFGLAVE,BRUTEX!!!!,MERIDAVLUN,TULIPCRYPT,WRAITHMOLD,LATTICEBOX,ROSEWICKED,"
    u"TRACEPOD!!,MASKGLANCE,";
inline constexpr int HiddenModeCount = 10;
static_assert(SpecialPassword.size() == 11 * HiddenModeCount);

// What a recognised code shows: the status text, and the boxes it ticks and the boxes it writes clear.
struct HiddenMode {
  TextView status;
  std::span<const Entry> ticked;
  std::span<const Entry> cleared;
};

inline constexpr Entry ChallengeBoxes[] = {Entry::chbKey1,       Entry::chbKey2,    Entry::chbKey3,
                                           Entry::chbTripleJump, Entry::chbFeather, Entry::chbWallGrip};
inline constexpr Entry DoubleJumpOnly[] = {Entry::chbDoubleJump};
inline constexpr Entry WallGripOnly[] = {Entry::chbWallGrip};
inline constexpr Entry BothJumps[] = {Entry::chbDoubleJump, Entry::chbTripleJump};

// Hidden modes 1 to 10, in the order of their codes.
inline constexpr std::array<HiddenMode, HiddenModeCount> HiddenModes = {{
    {u"Sound Test Menu", {}, {}},
    {u"Challenge Level 1", ChallengeBoxes, DoubleJumpOnly},
    {u"Challenge Level 1 Save Point", ChallengeBoxes, DoubleJumpOnly},
    {u"Boss Rush", WallGripOnly, BothJumps},
    {u"Challenge Level 2", ChallengeBoxes, DoubleJumpOnly},
    {u"Challenge Level 2 Save Point", ChallengeBoxes, DoubleJumpOnly},
    {u"Challenge Level 3", ChallengeBoxes, DoubleJumpOnly},
    {u"Challenge Level 3 Save Point", ChallengeBoxes, DoubleJumpOnly},
    {u"Debug Mode", {}, {}},
    {u"Dialog Face Viewer", {}, {}},
}};

// The order in which a typed text is compared with the codes; the codes are distinct, so at most
// one matches.
inline constexpr std::array<int, HiddenModeCount> HiddenModeTestOrder = {1, 2, 3, 5, 6, 7, 8, 4, 9, 10};

// The code of hidden mode k, from 1 to 10.
inline Text SpecialCode(int k) { return Mid(SpecialPassword, (k - 1) * 11 + 1, PasswordLength); }

}  // namespace plovex
