// The headquarters' received codes: code 0xB4 sub-codes 1..9, the
// headquarters bids, the materials donation, the headquarters arrangement
// and the zone store.
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/building/building_received.h"
#include "features/building/building_state.h"
#include "features/building/mib_boxselectmenu.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_zonestoreform.h"
#include "features/building/mib_zoneworkform.h"
#include "features/org/org_module.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

// The number indexes the table directly, so callers limit it first, as sub-codes 2 and 3 do with
// their check for 1..8.
std::string HqZoneName(uint8_t zone) { return std::string(gamedata::HqZoneNames[zone]); }

// The kinds the zone store leaves out on the headquarters yard maps.
bool HqYardSkipsKind(uint8_t kind) {
  // Both ends of the last range count, so 81 and 90 are left out while 80 and 91 stay.
  return kind == 2 || kind == 12 || kind == 13 || kind == 42 || kind == 75 || kind == 76 || kind == 79 ||
         (kind >= 81 && kind <= 90);
}

// The building window opens (once) with the stock of each kind, and the
// zone's buildings become the working layer.
void ZoneWorkList(const FieldReader& r) {
  // The building state owns the window and the menu handler gets a plain pointer to it. Testing
  // for an existing window keeps a repeated list from registering a second form.
  if (!BuildingState::Of(BuildingModule::Get()).ZoneWorkForm) {
    BuildingState::Of(BuildingModule::Get()).ZoneWorkForm.reset(new TMib_ZoneWorkForm());
    BuildingState::Of(BuildingModule::Get()).ZoneWorkForm->SetVisible(true);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(BuildingState::Of(BuildingModule::Get()).ZoneWorkForm.get());
  }
  // Three-byte records follow the sub-code and the operation. A tail shorter than a record is
  // ignored: a payload of 9 bytes gives records at 2 and 5, and byte 8 is left over.
  for (size_t at = 2; at + 3 <= r.Size(); at += 3)
    if (KDraw) KDraw->SetKindStock(r.U8(at, "kind"), r.U16(at + 1, "stock"));
  if (KDraw) KDraw->BeginZoneFurnishing();
  // Only scene kind 6, which operation 2 of sub-code 5 sets, moves on to 7; a list arriving in
  // another scene kind leaves it alone.
  if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 6) qm_SceneCtrl->SceneKind = 7;
  if (KDraw) KDraw->SelectKind(0);
  if (qm_Cursor) qm_Cursor->Reset();
}

}  // namespace

// Offsets in the cases count from the start of the payload, with the sub-code at 0. A case that
// returns has dealt with its message; one that breaks reaches the warning at the end.
void OnHeadquarters(const std::string& payload) {
  const FieldReader r(payload, "headquarters (0xB4)");
  const uint8_t sub = r.U8(0, "sub-code");
  switch (sub) {
    case 1:
      return OrgModule::Get().ShowHeadquartersBids(r.U8(1, "headquarters"), r.Rest(2, "bids"));
    case 2: {
      const uint8_t zone = r.U8(1, "zone");
      // A zone outside the table drops the message without a note, before the name is looked up.
      if (zone < 1 || zone > 8) return;
      const uint8_t result = r.U8(2, "result");
      const int64_t price = BytesToInt64(r.Span(3, 8, "highest price"));
      // Only result 1 reads as a success, and the highest price is shown in both outcomes.
      return AddNote("竞标「" + HqZoneName(zone) + "」" + (result == 1 ? "成功" : "失败") + "，目前最高标价：" +
                         std::to_string(price),
                     0);
    }
    case 3: {
      const uint8_t zone = r.U8(1, "zone");
      if (zone < 1 || zone > 8) return;
      // There is no result byte here, so the price starts at 2, one byte earlier than in sub-code
      // 2.
      const int64_t price = BytesToInt64(r.Span(2, 8, "price"));
      return AddNote("组织竞标「" + HqZoneName(zone) + "」" + "被取代，退回标价钱：" + std::to_string(price), 0);
    }
    case 4:
      return OrgModule::Get().ShowItemStocks(r.Rest(1, "stocks"));
    case 5: {
      if (r.U8(1, "operation") == 1) return ZoneWorkList(r);
      // Leaving the switch here, instead of returning, sends an unknown operation to the warning.
      if (r.U8(1, "operation") != 2) break;
      const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(r.I32(2, "player id")) : nullptr;
      // An unknown player ends the case before the scene kind is touched, so the note and the
      // change to 6 come together or not at all.
      if (!player) return;
      AddNote(player->GetName() + "正在布置总坛", 0);
      if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 6;
      return;
    }
    case 6: {
      // A failed arrangement is requested again at once. Operations other than 1 and 2 end
      // quietly, without the warning that sub-code 5 gives.
      const uint8_t op = r.U8(1, "operation");
      if (op == 1) return AddNote("布置总坛成功", 0);
      if (op == 2) {
        AddNote("布置总坛失败", 0);
        RequestZoneArrange();
      }
      return;
    }
    case 7: {
      const uint16_t map = r.U16(1, "map");
      const Tqm_Man* own = OwnMan();
      // The stock belongs to one map, so an answer that arrives after the character has moved to
      // another map is dropped.
      if (!own || own->MapNo != map) return;
      if (!BuildingState::Of(BuildingModule::Get()).ZoneStoreForm) {
        r.Span(3, 4, "zone store head");
        BuildingState::Of(BuildingModule::Get()).ZoneStoreForm.reset(new TMib_ZoneStoreForm());
        BuildingState::Of(BuildingModule::Get()).ZoneStoreForm->SetVisible(true);
        const bool yard = map >= 9606 && map <= 9613;
        // Records of five bytes start after the four head bytes at 3..6. A payload of 17 bytes
        // holds two, at 7 and 12.
        for (size_t at = 7; at + 5 <= r.Size(); at += 5) {
          const uint8_t kind = r.U8(at, "kind");
          if (yard && HqYardSkipsKind(kind)) continue;
          BuildingState::Of(BuildingModule::Get()).ZoneStoreForm->AddEntry(kind, r.U16(at + 1, "count"), r.U16(at + 3, "placed"));
        }
        // The form is registered after its entries are filled in; the building state remains its
        // owner.
        if (qm_MenuHandler) qm_MenuHandler->AddForm(BuildingState::Of(BuildingModule::Get()).ZoneStoreForm.get());
      }
      BuildingState::Of(BuildingModule::Get()).ZoneStoreForm->Open();
      return;
    }
    case 8: {
      // The zone is emptied before the records are placed, so they replace the earlier buildings.
      // The building object is cleared directly only when there is no drawing object.
      if (KDraw) KDraw->ClearZone();
      else if (BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC)
        BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->ClearZone();
      for (size_t at = 1; at + 3 <= r.Size(); at += 3)
        PlaceZoneBuilding(r.U8(at, "kind"), r.U8(at + 1, "a cell"), r.U8(at + 2, "b cell"));
      // Zones and the block grid are set up once, after the last building is placed, so that they
      // cover the whole new set.
      if (KDraw) {
        KDraw->SetupZones();
        KDraw->RebuildBlockGrid();
      }
      return;
    }
    case 9:
      // The refusal is tested before the window is created, so a refused player gets only the
      // note.
      if (r.U8(2, "refused") == 1) return AddNote("你无权使用此柜", 0);
      if (!BuildingState::Of(BuildingModule::Get()).BoxSelectMenu) {
        BuildingState::Of(BuildingModule::Get()).BoxSelectMenu.reset(new TMib_BoxSelectMenu());
        BuildingState::Of(BuildingModule::Get()).BoxSelectMenu->SetVisible(true);
        if (qm_MenuHandler) qm_MenuHandler->AddForm(BuildingState::Of(BuildingModule::Get()).BoxSelectMenu.get());
      }
      return;
    default: break;
  }
  // Sub-code 0 and the operations of sub-code 5 other than 1 and 2 carry no meaning.
  LogWarning("message 180 sub-code " + std::to_string(sub) + " without a meaning: ignored");
}
