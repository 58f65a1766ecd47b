#include "features/skills/drel_itemnpcmanager.h"

#include "base/qm_fieldreader.h"
#include "features/skills/pelk_highlevelskill.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

TDrel_ItemNpcManager* ItemNpcManager = nullptr;

int32_t TDrel_ItemNpcManager::FindItemNpc(uint16_t number, uint8_t kind) const {
  for (size_t i = 0; i < Spots.size(); ++i)
    if (Spots[i].Number == number && Spots[i].Kind == kind) return static_cast<int32_t>(i);
  return -1;
}

bool TDrel_ItemNpcManager::IsRoastable(uint16_t id) {
  return (id >= 44051 && id <= 44067) || id == 44212 || (id >= 44252 && id <= 44270) || id == 44354 || id == 44355;
}

void TDrel_ItemNpcManager::RoastItem(int32_t fireId, uint16_t itemId, uint8_t itemByte, uint16_t word) {
  if (!IsRoastable(itemId)) {
    AddNote("此物品不能烤", 0);
    return;
  }
  if (qm_MsgSender) qm_MsgSender->SendRoastItem(static_cast<uint32_t>(fireId), itemId, word, itemByte);
}

void TDrel_ItemNpcManager::UpdateSpots(std::string_view records) {
  FieldReader r(records, "resource spots");
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    Spot spot;
    spot.Resource = r.NextU16("resource");
    spot.OwnerId = r.NextI32("owner id");
    spot.Number = r.NextU16("spot number");
    spot.X = r.NextU16("x");
    spot.Y = r.NextU16("y");
    const uint8_t action = r.NextU8("action");
    const int32_t found = FindItemNpc(spot.Number, kResourceSpot);
    if (action == 1) {
      if (found >= 0) {
        spot.Workers = Spots[static_cast<size_t>(found)].Workers;
        Spots[static_cast<size_t>(found)] = spot;
      } else {
        if (Spots.size() >= kCapacity) r.BadValue(at, static_cast<int64_t>(Spots.size() + 1), "spot count");
        Spots.push_back(spot);
      }
    } else if (action == 2 && found >= 0) {
      Spots.erase(Spots.begin() + found);
      if (qm_Role1 && qm_Role1->PermittedSpot != 0 && qm_Role1->PermittedSpot == spot.Number) {
        AddNote("你的工作区已被回收了", 0);
        if (HighLevelSkill && HighLevelSkill->State == 0) HighLevelSkill->EndWork();
      }
    }
  }
}
