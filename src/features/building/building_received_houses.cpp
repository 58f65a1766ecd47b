// Code 187, the player homes: furnishing a house and its furniture layout,
// the home store, the players and organisations permitted to use a piece
// of furniture, and the reminders and confiscations of the land tax, the
// house tax and the house loan. Furniture slots are 1..120 of the current
// floor's layout; another slot ends the handler.
#include <exception>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/bank/bank_module.h"
#include "features/building/building_received.h"
#include "features/building/building_state.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_permitfrilistform.h"
#include "features/building/zor_homestoreform.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "graphics/qm_menuhandler.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/estate_names.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace {

// The own character's map; 0 outside the game.
int32_t HouseOwnMap() {
  // Without an own character the 0 makes the map checks of OnHomeFurnishing and OnHomeStoreList
  // drop a message for any real map.
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}

// A furniture slot read at the reader's position: 1..120.
uint8_t NextFurnitureSlot(FieldReader& r) {
  // The position is taken before the read because NextU8 moves the reader on; a bad slot is then
  // reported at its own byte and not at the one after it.
  const size_t at = r.Position();
  const uint8_t slot = r.NextU8("furniture slot");
  if (slot < 1 || slot > TZOR_KBuildingNPC::kSlots) r.BadValue(at, slot, "furniture slot");
  return slot;
}

// The names of a permit message: short texts to the end (a text cut by the
// end takes what is left), at most 101.
std::string PermitNames(FieldReader& r) {
  std::string joined;
  // The count is checked before each name is read, so 101 names pass and a further byte after them
  // ends the handler. An empty name adds no text but still counts.
  for (int n = 1; r.Remaining() > 0; ++n) {
    if (n > 101) r.BadValue(r.Position(), n, "name count");
    const size_t length = r.NextU8("name length");
    // The names are joined with nothing between them. The length is cut to what is left: a length
    // of 10 with 4 bytes remaining takes those 4 and ends the loop.
    joined += r.NextBytes(std::min(length, r.Remaining()), "name");
  }
  return joined;
}

// The size class of a house style; 0 for a style outside 1..20.
uint8_t HouseSizeClass(uint8_t style) {
  // Used by HouseSceneOf to choose between two first-floor scenes and by OnHouseLayout for the
  // drawing object's size class. There a 0 means that the class already set is kept.
  switch (style) {
    case 1: case 2: case 7: case 8: return 1;
    case 3: case 4: case 5: case 6: case 9: case 10: case 11: return 4;
    case 12: case 13: case 17: case 18: return 5;
    case 14: case 15: case 16: case 19: case 20: return 7;
    default: return 0;
  }
}

// The house scene of a style on a first floor (odd map) or a second floor;
// 0 for a style outside 1..20.
int32_t HouseSceneOf(uint8_t style, bool firstFloor) {
  const uint8_t size = HouseSizeClass(style);
  // Each range of styles has two first-floor scenes, told apart by size class, and a single
  // second-floor scene. Style 2 has class 1 and gets 23001 on a first floor, style 5 has class 4
  // and gets 23004, and both get 23002 on a second floor.
  if (style >= 1 && style <= 6) return firstFloor ? (size == 1 ? 23001 : 23004) : 23002;
  if (style >= 7 && style <= 11) return firstFloor ? (size == 1 ? 23037 : 23006) : 23038;
  if (style >= 12 && style <= 16) return firstFloor ? (size == 5 ? 24001 : 24003) : 24002;
  if (style >= 17 && style <= 20) return firstFloor ? (size == 5 ? 24025 : 24007) : 24026;
  return 0;
}

// The village or town name of the land-tax notices ("" for any other
// number).
std::string VillageName(int32_t number) {
  static constexpr const char* kVillages[] = {"diz", "voz", "zuz", "zir", "zev", "vud", "梅村", "zuv", "vaz", "daz"};
  static constexpr const char* kTowns[] = {"vod", "dive", "zur", "vuva", "艋□小镇", "vura", "dez"};
  // The bounds must match the lengths of the two tables, ten villages and seven towns, since the
  // number less its base is the index: 21006 gives entry 6. A name added to a table needs its
  // upper bound raised as well.
  if (number >= 21000 && number <= 21009) return kVillages[number - 21000];
  if (number >= 22000 && number <= 22006) return kTowns[number - 22000];
  return "";
}

// The head of a reminder or confiscation line: the village or town name
// and the plot number.
std::string PlotNoticeHead(FieldReader& r) {
  // The two reads stand in separate statements because the operands of + have no fixed order of
  // evaluation, and the village number must leave the reader before the plot number. Village 21006
  // with plot 12 gives "梅村12"; an unknown village leaves the plot number alone.
  const uint16_t village = r.NextU16("village number");
  const uint8_t plot = r.NextU8("plot number");
  return VillageName(village) + std::to_string(plot);
}

// Shared by the three due notices, which differ only in their text. The days byte follows the
// head, so the head has to be read first.
void PlotReminder(const std::string& rest, const char* what, const char* text) {
  FieldReader r(rest, what);
  const std::string head = PlotNoticeHead(r);
  const uint8_t days = r.NextU8("days left");
  AddNote(head + " 腹" + text + " 还剩" + std::to_string(days) + " 天到期", 0);
}

}  // namespace

// A message for another map than the own character's is dropped without a line. Action 1 opens the
// furnishing with its stock and placed pieces, 2 tells that another player is furnishing, 3 is a
// refusal, and any other action does nothing.
void OnHomeFurnishing(const std::string& rest) {
  FieldReader r(rest, "home furnishing (0xBB 1)");
  const uint16_t map = r.NextU16("map number");
  if (map != HouseOwnMap()) return;
  switch (r.NextU8("action")) {
    case 1: {
      EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).HomeWorkForm);
      TZOR_HomeWorkForm& window = *BuildingState::Of(BuildingModule::Get()).HomeWorkForm;
      // The window may remain from an earlier furnishing, so its old marks go before the stored
      // pieces are marked again.
      window.Placed.clear();
      if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) BuildingState::Of(BuildingModule::Get()).ZorKDraw->CountFloorPieces();
      const uint8_t groups = r.NextU8("stock count");
      // The stock groups carry a count because the placed pieces follow them in the same message;
      // the pieces are last and simply run to the end.
      for (uint8_t i = 0; i < groups; ++i) {
        const uint8_t group = r.NextU8("furniture group");
        const uint16_t count = r.NextU16("amount");
        if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) BuildingState::Of(BuildingModule::Get()).ZorKDraw->AddKindStock(group, count);
      }
      // Each record is read in full even without the layout store, so a slot outside the range
      // still ends the handler.
      while (r.Remaining() > 0) {
        const uint8_t slot = NextFurnitureSlot(r);
        const uint8_t a = r.NextU8("a cell");
        const uint8_t b = r.NextU8("b cell");
        // The message names only the slot; its kind comes from the layout OnHouseLayout filled
        // before.
        if (BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC)
          window.AddStoredItemMark(BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->KindOfSlot(slot), a, b);
      }
      if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) BuildingState::Of(BuildingModule::Get()).ZorKDraw->BeginFurnishing();
      window.FillKindList();
      // Kind 9 is entered only from kind 8, while action 2 below sets 8 whatever the kind was.
      if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 8) qm_SceneCtrl->SceneKind = 9;
      if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) BuildingState::Of(BuildingModule::Get()).ZorKDraw->SelectKind(0);
      SaveHomeLayoutCopy();
      AddNote("警告!重新布置或搬移,家俱授权使用名单需重新设定", 0);
      return;
    }
    case 2: {
      const int32_t id = r.NextI32("player id");
      // The line needs the player's name, so a player the manager does not know gets none; the
      // scene kind is set all the same.
      if (Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr)
        AddNote(player->GetName() + "正在布置家", 0);
      if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 8;
      return;
    }
    case 3: AddNote("您并非屋主及租主,无权布置", 0); return;
    default: return;
  }
}

void OnHomeFurnishResult(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "furnishing result (0xBB 2)").U8(0, "result");
  if (result == 1) {
    AddNote("布置玩家的家成功", 0);
    // The working layout is applied only once the server has confirmed it; a failure, or any other
    // result, leaves the layout alone.
    if (BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->ApplyWorkLayout();
  }
  if (result == 2) AddNote("布置玩家的家失败", 0);
}

// Fills the current floor from the message, sets up the drawing, then picks the house scene and
// loads its event objects. The map is the own character's, as the message carries none. Without
// the layout store the furniture is skipped, but the scene steps still run.
void OnHouseLayout(const std::string& rest) {
  FieldReader r(rest, "house layout (0xBB 3)");
  const uint8_t style = r.NextU8("house style");
  const uint8_t loanLeft = r.NextU8("instalments left");
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->CurrentHouse.LoanLeft = loanLeft;
  const int32_t map = HouseOwnMap();
  if (BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) {
    TZOR_KBuildingNPC& layout = *BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC;
    const int32_t floor = TZOR_KBuildingNPC::CheckedFloorOfMap(map);
    // This return also skips the scene and its event objects; only the instalments left have been
    // taken over by then.
    if (floor < 0) {
      LogWarning("house layout (0xBB 3): map " + std::to_string(map) + " has no furniture floor; layout ignored");
      return;
    }
    // The floor is chosen before the clearing and placing below, as neither of those calls is told
    // which floor it works on.
    layout.CurrentFloor = static_cast<uint32_t>(floor);
    if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) {
      BuildingState::Of(BuildingModule::Get()).ZorKDraw->ClearLists();
      BuildingState::Of(BuildingModule::Get()).ZorKDraw->BlockAll();
    }
    layout.ClearFloor();
    // Three bytes a piece, starting with the kind and without a slot number, unlike the furnishing
    // message's records: 30 bytes left are 10 pieces.
    while (r.Remaining() > 0) {
      const uint8_t kind = r.NextU8("furniture kind");
      const uint8_t a = r.NextU8("a cell");
      const uint8_t b = r.NextU8("b cell");
      PlaceHomeFurniture(kind, a, b);
    }
    layout.UpdateModuleFlags();
    if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) {
      // Style and size class are set before SetupHouse, which is handed only the map. A size class
      // of 0 keeps the former one.
      BuildingState::Of(BuildingModule::Get()).ZorKDraw->HouseStyle = style;
      if (const uint8_t size = TZOR_KDraw::SizeClassOfStyle(style)) BuildingState::Of(BuildingModule::Get()).ZorKDraw->SizeClass = size;
    }
    layout.StoreFloorValue();
    if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) {
      TZOR_KDraw& draw = *BuildingState::Of(BuildingModule::Get()).ZorKDraw;
      draw.SetupHouse(map);
      // The house scene shown takes the floor's size; the view finds the own
      // character in it.
      if (qm_SceneCtrl && qm_SceneCtrl->MapId == map && qm_MapCtrl && draw.W > 0 && draw.H > 0) {
        qm_MapCtrl->SetMapSize(draw.W, draw.H);
        if (const Tqm_Man* own = OwnMan()) qm_MapCtrl->CenterOn(own->GetX(), own->GetY());
      }
    }
  }
  // Odd maps are first floors: style 8 gives 23037 on an odd map and 23038 on an even one.
  if (const int32_t scene = HouseSceneOf(style, map % 2 != 0)) BuildingState::Of(BuildingModule::Get()).HouseSceneNumber = scene;
  // The map's event objects become the chosen house scene's (a kind outside
  // 1..20 hands the last one again); a set that cannot be read leaves the
  // house without any.
  if (const int32_t scene = BuildingState::Of(BuildingModule::Get()).HouseSceneNumber; scene != 0 && MibObjects) {
    // Source is cleared before the load and stays null if the load throws, so it keeps no pointer
    // to an object of the replaced set.
    if (Mib_Event) Mib_Event->Source = nullptr;
    try {
      MibObjects->LoadMap(scene);
    } catch (const std::exception& e) {
      // The failure is only logged, so the handler goes on and the house map and size class below
      // are still set.
      AddErrorLog("house objects " + std::to_string(scene) + ": " + e.what());
    }
  }
  if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) {
    BuildingState::Of(BuildingModule::Get()).ZorKDraw->HouseMap = map;
    // Also reached without the layout store, when the block above did not run. A style outside
    // 1..20 keeps the class already set.
    if (const uint8_t size = HouseSizeClass(style)) BuildingState::Of(BuildingModule::Get()).ZorKDraw->SizeClass = size;
  }
}

void OnHomeStoreList(const std::string& rest) {
  FieldReader r(rest, "home store (0xBB 4)");
  if (r.NextU16("map number") != HouseOwnMap()) return;
  // The records are read only when the window is made here; a window that already exists is just
  // refreshed.
  if (!BuildingState::Of(BuildingModule::Get()).HomeStoreForm) {
    auto* window = new TZOR_HomeStoreForm();
    // The state owns the window before the first record is read, so a record that ends the handler
    // does not leak it. The menu handler gets the same pointer once the entries are in.
    BuildingState::Of(BuildingModule::Get()).HomeStoreForm.reset(window);
    window->Visible = true;
    while (r.Remaining() > 0) {
      // The kind is read in its own statement because the order in which call arguments are
      // evaluated is not fixed, and the kind comes before the amount.
      const uint8_t kind = r.NextU8("furniture kind");
      window->AddEntry(kind, r.NextU16("amount"));
    }
    if (qm_MenuHandler) qm_MenuHandler->AddForm(window);
  }
  BuildingState::Of(BuildingModule::Get()).HomeStoreForm->Refresh();
}

// Sub-codes 5..8: the cupboard and the bookcase (features/bank/zor_playerbook).
void OnFurnitureOpen(const std::string& rest) { BankModule::Get().TakeFurnitureOpening(rest); }
void OnFurnitureContents(const std::string& rest) { BankModule::Get().ShowFurnitureContents(rest); }
void OnFurnitureStored(const std::string& rest) { BankModule::Get().TakeFurnitureStored(rest); }
void OnFurnitureTaken(const std::string& rest) { BankModule::Get().TakeFurnitureTaken(rest); }

void OnFurniturePermitList(const std::string& rest) {
  EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).PermitFriListForm);
  TPelk_PermitFriListForm& window = *BuildingState::Of(BuildingModule::Get()).PermitFriListForm;
  FieldReader r(rest, "furniture permit list (0xBB 9)");
  const uint8_t slot = NextFurnitureSlot(r);
  if (r.NextU8("organisation mark") == 1) window.OrgMark = 1;
  while (r.Remaining() > 0) {
    const size_t length = r.NextU8("name length");
    window.AddName(std::string(r.NextBytes(std::min(length, r.Remaining()), "name")));
  }
  const uint16_t kind =
      BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC ? BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->KindOfSlot(slot) : 0;
  // Only furniture of kinds 1..24 shows the list. Without the layout store the kind is 0, so the
  // window stays unshown.
  if (kind >= 1 && kind <= 24) window.ShowList();
}

void OnFurniturePermitGranted(const std::string& rest) {
  FieldReader r(rest, "furniture permit (0xBB 10)");
  // The slot's value is not used here; the read checks its range and moves the reader on to the
  // names.
  NextFurnitureSlot(r);
  AddNote("授权给" + PermitNames(r) + "成功", 0);
}

void OnFurniturePermitRevoked(const std::string& rest) {
  FieldReader r(rest, "furniture permit withdrawn (0xBB 11)");
  NextFurnitureSlot(r);
  AddNote("取消授权给" + PermitNames(r) + "成功", 0);
}

void OnFurnitureOrgPermit(const std::string& rest) {
  FieldReader r(rest, "furniture organisation permit (0xBB 12)");
  NextFurnitureSlot(r);
  const uint8_t result = r.NextU8("result");
  if (result == 1) AddNote("授权给组织使用此家俱成功", 0);
  if (result == 2) AddNote("授权给组织使用此家俱失败", 0);
}

void OnFurnitureOrgPermitRevoked(const std::string& rest) {
  FieldReader r(rest, "furniture organisation permit withdrawn (0xBB 13)");
  NextFurnitureSlot(r);
  if (r.NextU8("result") == 1) AddNote("取消授权给组织使用此家俱成功", 0);
}

void OnLandTaxDue(const std::string& rest) {
  PlotReminder(rest, "land tax due (0xBB 14)", "  此地请赶快缴交地税,");
}

void OnHouseTaxDue(const std::string& rest) {
  PlotReminder(rest, "house tax due (0xBB 15)", "  此屋请赶快缴交房税,");
}

void OnHouseLoanDue(const std::string& rest) {
  PlotReminder(rest, "house loan due (0xBB 16)", "  此屋请赶快缴交房贷,");
}

// The confiscation messages carry no days byte, so the head is all that is read; the cause lies in
// the sub-code and each handler has its own fixed text.
void OnLandConfiscated(const std::string& rest) {
  FieldReader r(rest, "land confiscated (0xBB 17)");
  AddNote(PlotNoticeHead(r) + " 腹" + "  因为地税没缴,地被没收", 0);
}

void OnHouseTaxConfiscated(const std::string& rest) {
  FieldReader r(rest, "house confiscated for its tax (0xBB 18)");
  AddNote(PlotNoticeHead(r) + "  因为房税没缴,地和房子被没收", 0);
}

void OnHouseLoanConfiscated(const std::string& rest) {
  FieldReader r(rest, "house confiscated for its loan (0xBB 19)");
  AddNote(PlotNoticeHead(r) + "  因为房贷没缴,地和房子被没收", 0);
}
