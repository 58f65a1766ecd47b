// The 28 emotes' nine texts each (see Tqm_Man::ShowEmote for their use):
// 1 the own character alone, 2 another alone (after his name), 3-4 the own
// character to someone (before and after the target's name), 5-6 another to
// a third (between the names, after the target's), 7 another to the own
// character, 8 the own character to himself, 9 another to himself.
#pragma once
#include <array>
#include <string_view>

inline constexpr int kEmoteCount = 28;
using EmoteTexts = std::array<std::string_view, 9>;
extern const std::array<EmoteTexts, kEmoteCount> EmoteTable;
