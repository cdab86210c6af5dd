// The entries of the window's three drop-down lists.
#pragma once

#include <array>

#include "platform/text.h"

namespace plovex {

// Entry 0 of the room list and the hidden-mode list: no room, no hidden mode.
inline constexpr TextView DashLine = u"--------------------------------------";
// Fails the build if the dash text changes length: it must stay at 38 UTF-16 code units, so any
// edit to the line has to update this check too. RoomList and SpecialList both hold this view as
// their entry 0, so one edit here changes the blank first entry of both lists.
static_assert(DashLine.size() == 38);

// Entry 0 is Easy, entry 1 Normal.
inline constexpr std::array<TextView, 2> DifficultyList = {u"Easy (Pink Timmy)", u"Normal (Green Timmy)"};
// Index into DifficultyList that BuildWindow passes to List as the preselected entry, so the
// difficulty drop-down opens on Normal (Green Timmy). It must stay below the list's size of 2, or
// List marks no entry as selected. Reordering DifficultyList without changing this value would
// change the default.
inline constexpr int NormalEntry = 1;

// Entry k is save room k.
inline constexpr std::array<TextView, 48> RoomList = {
    DashLine,
    u"01 - Night Mission Start",
    u"02 - Night Mission Save Room (Helga Kraftie)",
    u"03 - Area 02 Landing Site",
    u"04 - Area 02 Save 1",
    u"05 - Area 02 Save 2",
    u"06 - Area 02 Save 3",
    u"07 - Area 02 Save 4 (Gneiss Golem)",
    u"08 - Nexus of Caves Save 1",
    u"09 - Nexus of Caves Save 2",
    u"10 - Sludge Filled Sewers Save 1",
    u"11 - Sludge Filled Sewers Save 2",
    u"12 - Sludge Filled Sewers Save 3",
    u"13 - Sludge Filled Sewers Save 4 (Verdigrime)",
    u"14 - Area 02 Save 5",
    u"15 - Nexus of Caves Save 3",
    u"16 - Nexus of Caves Save 4",
    u"17 - Nexus of Caves Save 5 (Ivan Mekanovich)",
    u"18 - Area 02 Save 6",
    u"19 - Area 02 Save 7",
    u"20 - Haunted Shrine Save 1",
    u"21 - Haunted Shrine Save 2",
    u"22 - Haunted Shrine Save 3 (Hantairei'mos)",
    u"23 - Area 02 Save 8",
    u"24 - Area 02 Save 9",
    u"25 - Nexus of Caves Save 6",
    u"26 - Nexus of Caves Save 7",
    u"27 - Aquatic Base Save 1",
    u"28 - Aquatic Base Save 2",
    u"29 - Aquatic Base Save 3 (Lobsterbot)",
    u"30 - Glacial Caverns Save 1",
    u"31 - Glacial Caverns Save 2",
    u"32 - Glacial Caverns Save 3",
    u"33 - Glacial Caverns Save 4 (Misha)",
    u"34 - $1966 Volt Tower Save 1 (Helga Kraftie)",
    u"35 - $1966 Volt Tower Save 2",
    u"36 - $1966 Volt Tower Save 3",
    u"37 - $1966 Volt Tower Save 4 (Doppleganger Constructor)",
    u"38 - Gauntlet of Evil Save",
    u"39 - Final Area Start",
    u"40 - Final Area Save 1 (Ivan Mekanovich)",
    u"41 - Final Area Save 2",
    u"42 - Final Area Save 3",
    u"43 - Final Area Save 4",
    u"44 - Final Area Save 5",
    u"45 - Final Area Save 6 (Muckswimmer)",
    u"46 - Final Area Save 7 (Helga Kraftie)",
    u"47 - Final Boss (Ivan Mekanovich)",
};

// Entry k is hidden mode k.
inline constexpr std::array<TextView, 11> SpecialList = {
    DashLine,
    u"Sound Test",
    u"Special Stage #1",
    u"Special Stage #1 Save Point",
    u"Boss Rush",
    u"Special Stage #2",
    u"Special Stage #2 Save Point",
    u"Special Stage #3",
    u"Special Stage #3 Save Point",
    u"Debug Menu",
    u"Dialog Face Viewer",
};

}  // namespace plovex
