// The control panel's part in clicks on NPCs: the event battle a resource
// NPC of the region event starts, the request kept for its special scene's
// NPCs, and the guide's NPCs of a map, which change places.
#include "ui/qm_controlform.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "base/shuffled_numbers.h"
#include "platform/random.h"
#include "protocol/requests/combat.h"
#include "world/npc_hooks.h"
#include "world/qm_npcmanager.h"

namespace {

// The battle field of an event NPC's battle for the NPC kind and the side
// the player took in the event, r (0 or 1) choosing between neighbouring
// fields; 0 for a kind or side without a battle.
int32_t EventNpcBattleField(uint16_t kind, uint8_t side, int32_t r) {
  struct Row {
    uint16_t first, last;
    uint8_t side;
    int32_t field;
    bool drawn;  // the field is field + r
  };
  static constexpr Row kRows[] = {
      {60028, 60028, 2, 18003, false}, {60029, 60029, 2, 18004, false}, {60030, 60030, 1, 18001, false},
      {60031, 60031, 1, 18002, false}, {60032, 60034, 2, 18011, true},  {60035, 60037, 2, 18014, true},
      {60038, 60040, 1, 18005, true},  {60041, 60043, 1, 18008, true},  {60044, 60053, 2, 18018, false},
      {60054, 60063, 1, 18017, false},
  };
  for (const Row& row : kRows)
    if (kind >= row.first && kind <= row.last) return side == row.side ? row.field + (row.drawn ? r : 0) : 0;
  return 0;
}

constexpr int32_t kEventBattleRandomRange = 99999;  // 0..99998

}  // namespace

void Tqm_ControlForm::ClickResourceNpc(uint16_t number, int32_t x, int32_t y, uint8_t mode) {
  // The side is the one the event's messages keep for the panel.
  const int32_t r = platform::Random(2);
  const int32_t field = EventNpcBattleField(number, NpcSwitches.ChosenSide, r);
  if (field == 0 || !qm_MsgSender) return;
  SendFightRequest(*qm_MsgSender, 0, 1, 1, static_cast<uint8_t>(number & 0xFF), 3, static_cast<uint8_t>(number >> 8),
                   mode, field, platform::Random(kEventBattleRandomRange), static_cast<uint16_t>(x),
                   static_cast<uint16_t>(y));
}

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
