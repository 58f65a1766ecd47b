// The fighter tests the overlay drawing shares: NPC or player, the own
// character, concealed fighters, the watch filter.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "battle/qo_fight.h"
#include "world/qm_manmanager.h"

namespace overlay {

inline constexpr int32_t kNpcIdBase = 100000000;

inline bool IsNpc(const Human& h) { return h.CharId > kNpcIdBase; }
inline bool IsPlayer(const Human& h) { return h.CharId < kNpcIdBase; }

inline bool In(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t x : set)
    if (x == v) return true;
  return false;
}
inline bool Between(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

// The id of the own character on the map (-1 when there is none).
inline int32_t OwnCharacterId() {
  const Tqm_Man* man = OwnMan();
  return man ? static_cast<int32_t>(man->Id) : -1;
}
inline bool IsOwnCharacter(const Human& h) { return h.KindId == OwnCharacterId(); }

// Hidden from the own fighter: a hidden fighter other than the own
// character while the own fighter does not see hidden ones.
inline bool Concealed(const TQo_Fight& f, const Human& h) {
  return (h.Hidden || h.Cloaked) && !IsOwnCharacter(h) && f.Players[0].SeesHidden != 1;
}
// Battle mode 19: display fighter i is a player that a hiding war effect
// (4167, 4222) keeps out of view.
inline bool HiddenByWarEffect(const TQo_Fight& f, int32_t i) {
  return IsPlayer(f.AllFighters[i]) && (f.HasWarEffect(i, 4167) || f.HasWarEffect(i, 4222));
}
// A hidden war fighter: such a player other than the own character.
inline bool HiddenWarFighter(const TQo_Fight& f, int32_t i) {
  return HiddenByWarEffect(f, i) && !IsOwnCharacter(f.AllFighters[i]);
}
// The watch filter lets the fighter have labels and gauges.
inline bool PassesWatch(const TQo_Fight& f, const Human& h) {
  return f.WatchedFighterId < 2 || f.WatchedFighterId == h.CharId;
}
// Display index i is a valid owner index of this frame.
inline bool ValidIndex(const TQo_Fight& f, int32_t i) {
  return i >= 0 && i < f.SideCapacity && i < TQo_Fight::kAllSlots;
}

}  // namespace overlay
