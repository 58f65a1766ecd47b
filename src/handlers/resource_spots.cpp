// Code 184: camp fires, sand castles and the wishing tree on the map, all
// kept by the map-object manager (made by the first of them on a map; each
// kind's pictures are loaded once).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "shell/qm_stagectrl.h"

namespace {

// The manager with the pictures of a kind loaded.
TDrel_ItemNpcManager& MapObjectsWith(uint8_t kind) {
  if (!ItemNpcManager) ItemNpcManager = new TDrel_ItemNpcManager();
  if (!ItemNpcManager->Loaded(kind)) ItemNpcManager->LoadPictures(kind);
  return *ItemNpcManager;
}

}  // namespace

// 184/20: camp fires (records of id, x, y, grill, fire size; a grill of 0
// is none); 184/21: one new fire (id, x, y). Fires already on the map stay
// as they are. A record cut short ends the list after the whole ones.
void Tqm_StageCtrl::OnResourceSpotsPlaced(uint8_t subCode, const std::string& rest) {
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
void Tqm_StageCtrl::OnResourceSpotTaken(const std::string& rest) {
  if (ItemNpcManager) ItemNpcManager->SetGrillContent(FieldReader(rest, "grill (184/22)").U32(0, "id"), 1);
}

// 184/23: the fire's size (id, size).
void Tqm_StageCtrl::OnResourceSpotState(const std::string& rest) {
  if (!ItemNpcManager) return;
  const FieldReader r(rest, "fire size (184/23)");
  ItemNpcManager->SetFireSize(r.U32(0, "id"), r.U8(4, "size"));
}

// 184/24: what lies on the grill (id, content; 0 nothing).
void Tqm_StageCtrl::OnResourceSpotValue(const std::string& rest) {
  if (!ItemNpcManager) return;
  const FieldReader r(rest, "grill content (184/24)");
  ItemNpcManager->SetGrillContent(r.U32(0, "id"), r.U8(4, "content"));
}

// 184/25: the fire went out (id).
void Tqm_StageCtrl::OnResourceSpotRemoved(const std::string& rest) {
  if (ItemNpcManager) ItemNpcManager->RemoveItemNpc(FieldReader(rest, "fire out (184/25)").U32(0, "id"), 1);
}

// 184/90..95: the sand castles.
void Tqm_StageCtrl::OnSandCastle(uint8_t subCode, const std::string& rest) {
  MapObjectsWith(TDrel_ItemNpc::kSandCastle).SandCastleMessage(subCode, rest);
}

// 184/162: the wishing tree of the map.
void Tqm_StageCtrl::OnWishTree(const std::string& rest) {
  MapObjectsWith(TDrel_ItemNpc::kWishingTree).AddWishingTree(rest);
}

// 184/163: a wish hung on the tree.
void Tqm_StageCtrl::OnShowWish(const std::string& rest) {
  if (ItemNpcManager) ItemNpcManager->WishMessage(rest);
}
