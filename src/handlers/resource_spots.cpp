// Code 184: camp fires, sand castles and the wishing tree on the map, all
// kept by the map-object manager (made by the first of them on a map; each
// kind's pictures are loaded once); and the festival's snowballs.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/sea/drel_ammumanager.h"
#include "features/skills/drel_barbecue.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "gamedata/item_table.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"
#include "features/skills/skills_module.h"

namespace {

// The manager with the pictures of a kind loaded.
TDrel_ItemNpcManager& MapObjectsWith(uint8_t kind) {
  if (!SkillsModule::Get().ItemNpcManager) SkillsModule::Get().ItemNpcManager = new TDrel_ItemNpcManager();
  if (!SkillsModule::Get().ItemNpcManager->Loaded(kind)) SkillsModule::Get().ItemNpcManager->LoadPictures(kind);
  return *SkillsModule::Get().ItemNpcManager;
}

// Removes one carried item, free (state 0) when there is one, else one on
// the quick-use bar (state 20).
void RemoveGrillItem(uint16_t id, uint16_t word, uint8_t itemByte) {
  if (qm_Role1 && !qm_Role1->RemoveItem(id, word, itemByte, 0)) qm_Role1->RemoveItem(id, word, itemByte, 20);
}

}  // namespace

// 184/20: camp fires (records of id, x, y, grill, fire size; a grill of 0
// is none); 184/21: one new fire (id, x, y). Fires already on the map stay
// as they are. A record cut short ends the list after the whole ones.
void OnResourceSpotsPlaced(HandlerContext&, uint8_t subCode, const std::string& rest) {
  TDrel_ItemNpcManager& objects = MapObjectsWith(TDrel_ItemNpc::kCampFire);
  const FieldReader r(rest, subCode == 20 ? "camp fires (184/20)" : "camp fire (184/21)");
  const auto add = [&objects](uint32_t id, int32_t x, int32_t y, uint8_t grill, uint8_t size) {
    if (objects.FindItemNpc(id, TDrel_ItemNpc::kCampFire) == -1)
      objects.AddItemNpc(id, TDrel_ItemNpc::kCampFire, x, y, grill == 0 ? 255 : grill, size);
  };
  if (subCode == 21) {
    add(r.U32(0, "id"), r.U16(4, "x"), r.U16(6, "y"), 255, 0);
    return;
  }
  for (size_t at = 0; at < rest.size(); at += 10)
    add(r.U32(at, "id"), r.U16(at + 4, "x"), r.U16(at + 6, "y"), r.U8(at + 8, "grill"), r.U8(at + 9, "fire size"));
}

// 184/22: a grill is put on the fire (id).
void OnResourceSpotTaken(HandlerContext&, const std::string& rest) {
  if (SkillsModule::Get().ItemNpcManager)
    SkillsModule::Get().ItemNpcManager->SetGrillContent(FieldReader(rest, "grill (184/22)").U32(0, "id"), 1);
}

// 184/23: the fire's size (id, size).
void OnResourceSpotState(HandlerContext&, const std::string& rest) {
  if (!SkillsModule::Get().ItemNpcManager) return;
  const FieldReader r(rest, "fire size (184/23)");
  SkillsModule::Get().ItemNpcManager->SetFireSize(r.U32(0, "id"), r.U8(4, "size"));
}

// 184/24: what lies on the grill (id, content; 0 nothing).
void OnResourceSpotValue(HandlerContext&, const std::string& rest) {
  if (!SkillsModule::Get().ItemNpcManager) return;
  const FieldReader r(rest, "grill content (184/24)");
  SkillsModule::Get().ItemNpcManager->SetGrillContent(r.U32(0, "id"), r.U8(4, "content"));
}

// 184/25: the fire went out (id).
void OnResourceSpotRemoved(HandlerContext&, const std::string& rest) {
  if (SkillsModule::Get().ItemNpcManager)
    SkillsModule::Get().ItemNpcManager->RemoveItemNpc(FieldReader(rest, "fire out (184/25)").U32(0, "id"), 1);
}

// 184/26: the grill's items (u16 each): opens the barbecue window, or
// refills the open one.
void OnBarbecueRack(HandlerContext&, const std::string& rest) { OpenBarbecue(rest); }

// 184/27: an item was put on the grill; 184/28: one was taken off (item id).
void OnBarbecueFood(HandlerContext&, uint8_t subCode, const std::string& rest) {
  const uint16_t id = FieldReader(rest, subCode == 27 ? "grill item added (184/27)" : "grill item taken (184/28)").U16(0, "item id");
  if (!SkillsModule::Get().Barbecue) return;
  if (subCode == 27)
    SkillsModule::Get().Barbecue->AddGrillItem(id);
  else
    SkillsModule::Get().Barbecue->RemoveGrillItem(id);
}

// 184/29: the own food lies on the grill (it leaves the bag); 184/30: the
// roasted food comes back (its line once for the same food in a row).
void OnBarbecueRoast(HandlerContext&, uint8_t subCode, const std::string& rest) {
  const FieldReader r(rest, subCode == 29 ? "food on the grill (184/29)" : "roasted food (184/30)");
  const uint16_t id = r.U16(0, "item id");
  const uint16_t word = r.U16(2, "item word");
  const uint8_t itemByte = r.U8(4, "item byte");
  const bool known = gamedata::ItemIndexOfId(id) != 0;
  const std::string name = known ? gamedata::ItemRecordOfId(id).Name() : std::string();
  if (subCode == 29) {
    if (known) AddNote((name + "已经置入烤肉架").substr(0, 78), 0);
    RemoveGrillItem(id, word, itemByte);
    return;
  }
  if (known && (!qm_CommandForm || qm_CommandForm->UseItemId != id)) {
    AddNote((("香喷喷，热腾腾的" + name).substr(0, 80) + "，好烫哦！趁热吃吧！").substr(0, 100), 0);
    if (qm_CommandForm) qm_CommandForm->UseItemId = id;
  }
  if (qm_Role1) qm_Role1->AddItem(id, word, itemByte, 0);
}

// 184/31: the result of placing a camp fire (kind 1) or a barbecue rack
// (kind 2): 1 uses up the placed item.
void OnPlacementResult(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "placement result (184/31)");
  const uint8_t kind = r.U8(0, "kind");
  const uint8_t result = r.U8(1, "result");
  if (kind != 1 && kind != 2) return;
  if (result == 1) RemoveGrillItem(kind == 1 ? 45028 : 45029, 0, 200);
  else AddNote(kind == 1 ? "造营火数量客满，请稍待..." : "放置烤肉架失败", 0);
}

// 184/90..95: the sand castles.
void OnSandCastle(HandlerContext&, uint8_t subCode, const std::string& rest) {
  MapObjectsWith(TDrel_ItemNpc::kSandCastle).SandCastleMessage(subCode, rest);
}

// 184/162: the wishing tree of the map.
void OnWishTree(HandlerContext&, const std::string& rest) {
  MapObjectsWith(TDrel_ItemNpc::kWishingTree).AddWishingTree(rest);
}

// 184/163: a wish hung on the tree.
void OnShowWish(HandlerContext&, const std::string& rest) {
  if (SkillsModule::Get().ItemNpcManager) SkillsModule::Get().ItemNpcManager->WishMessage(rest);
}

// 184/160: a snowball thrown by a player flies to its target point: u32
// thrower, u16 shot id, u16 target x, u16 target y.
void OnSnowballThrow(HandlerContext&, const std::string& rest) {
  TDrel_AmmuManager& ammu = EnsureAmmuManager();
  FieldReader r(rest, "snowball throw");
  const uint32_t thrower = r.NextU32("thrower");
  const uint16_t shotId = r.NextU16("shot id");
  const int32_t tx = r.NextU16("target x");
  const int32_t ty = r.NextU16("target y");
  ammu.SnowballThrow(thrower, shotId, tx, ty);
}

// 184/161: a snowball landed, on a character or on the ground: u16 shot
// id, u16 x + 30000, u16 y + 30000, u32 hit id.
void OnSnowballLanding(HandlerContext&, const std::string& rest) {
  TDrel_AmmuManager& ammu = EnsureAmmuManager();
  FieldReader r(rest, "snowball landing");
  const uint16_t shotId = r.NextU16("shot id");
  const int32_t x = r.NextU16("x") - 30000;
  const int32_t y = r.NextU16("y") - 30000;
  const uint32_t hit = r.NextU32("hit id");
  ammu.SnowballLanding(shotId, x, y, hit);
}
