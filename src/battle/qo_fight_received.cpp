// The battle object's services for the received battle messages: the
// fighter lookups by id, the drawing position of a cell and the per-frame
// consumption of the change flags.
#include <string>

#include "battle/qo_fight_received.h"
#include "battle/qo_fight.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

Human* TQo_Fight::FindFighterById(int32_t id, int32_t* slot) {
  const int32_t n = SideCapacity;
  if (n == 0) return nullptr;
  if (id < Qo_Received::kNpcIdBase) {
    for (int32_t i = 0; i < n && i < kSideSlots; ++i) {
      Human& h = Players[i];
      if (h.Present && h.CharId == id) {
        if (slot) *slot = i;
        return &h;
      }
    }
    return nullptr;
  }
  const int32_t s = Qo_Received::NpcSlotOfId(id);
  Human& h = Npcs[s];  // a slot above 249 raises "invalid index"
  if (!h.Present || h.CharId != id) return nullptr;
  if (slot) *slot = s;
  return &h;
}

Human* TQo_Fight::FindPlayerById(int32_t id, int32_t* slot) {
  if (id >= Qo_Received::kNpcIdBase) return nullptr;
  for (int32_t i = 0; i < PlayerCount && i < kSideSlots; ++i) {
    Human& h = Players[i];
    if (h.Present && h.CharId == id) {
      if (slot) *slot = i;
      return &h;
    }
  }
  return nullptr;
}

void TQo_Fight::CellDrawPosition(int32_t row, int32_t col, int32_t& x, int32_t& y) const {
  const CellRecord& cell = CellAt(row, col);
  x = cell.CellPixelX - 81 - ViewOriginX;
  y = cell.CellPixelY - 91 - ViewOriginY;
}

void TQo_Fight::ConsumeMessageFlags() {
  if (MessageArrived) RebuildAllFighters();
  MessageArrived = FightersChanged = OutcomeCheck = PlayersMoved = NpcsMoved = 0;
}

namespace Qo_Received {

int32_t OwnCharId() {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<int32_t>(own->Id) : 0;
}

std::string FighterName(const std::string& name) { return name.size() > 20 ? name.substr(0, 20) : name; }

}  // namespace Qo_Received
