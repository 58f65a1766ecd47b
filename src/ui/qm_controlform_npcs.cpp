// The control panel's part in clicks on NPCs: the resource NPCs of the
// region event, the request kept for its special scene's NPCs, and the
// guide's NPCs of a map, which change places.
#include "ui/qm_controlform.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "base/shuffled_numbers.h"
#include "world/qm_npcmanager.h"

void Tqm_ControlForm::ClickResourceNpc(uint16_t, int32_t, int32_t, uint8_t) {}

void Tqm_ControlForm::CollectGuideNpcs(int32_t mode) {
  if ((mode != 1 && mode != 2) || !NPCManager) return;
  const int32_t places = mode == 1 ? 4 : 5;
  const auto guide = [mode](const Tqm_NPC& n) {
    return mode == 1 ? n.Number == 41231 : n.Number == 41073 || n.Number == 41074;
  };
  std::string order;
  ShuffledNumbers(static_cast<uint8_t>(places), 0, order);
  if (static_cast<int32_t>(order.size()) != places) return;
  // With fewer NPCs than places, a place no NPC gave leaves its taker where
  // it stands.
  std::array<std::optional<std::pair<int32_t, int32_t>>, 6> at{};
  int32_t k = 0;
  for (int32_t i = 0; i < NPCManager->HighWater && k < places; ++i) {
    const Tqm_NPC* n = NPCManager->Items(i);
    if (!n || !guide(*n)) continue;
    at[static_cast<size_t>(order[static_cast<size_t>(k)] - '0')] = std::make_pair(n->X, n->Y);
    ++k;
  }
  const int32_t found = k;
  k = 0;
  for (int32_t i = 0; i < NPCManager->HighWater && k < found; ++i) {
    Tqm_NPC* n = NPCManager->Items(i);
    if (!n || !guide(*n)) continue;
    ++k;
    const auto& place = at[static_cast<size_t>(k)];
    if (!place) continue;
    n->X = n->HomeX = place->first;
    n->Y = n->HomeY = place->second;
  }
}
