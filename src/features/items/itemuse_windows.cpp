// The items whose work is done in a window of another feature: choice and
// received lists, the portable bank, the ancient weapon's attributes, the
// place memory, the travel prompts, the little ghost, the stall windows and
// the mini game. Each checks what it must, opens its window and mostly
// closes the inventory window.
#include <string>

#include "features/items/drel_itemform.h"
#include "features/items/item_rules.h"
#include "features/items/items_module.h"
#include "features/items/itemuse.h"
#include "features/items/tzor_readbeatifycard.h"
#include "features/items/tzor_repairbox.h"
#include "features/lists/lists_module.h"
#include "features/map/map_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/pets/pets_module.h"
#include "features/trade/trade_module.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"
#include "world/qm_role_levels.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;

// Both ends count, so 58012 to 58016 covers five ids.
bool WindowIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

// The travel items keep their byte for the travel request and their id in
// the control panel, as the quick-use bar does.
void WindowKeepTravel(const Click& c) {
  // Only the byte goes to the command form; the id goes to the control form. Either form may be
  // absent, and its half is then skipped.
  if (qm_CommandForm) qm_CommandForm->UseItemByte = c.Byte;
  if (qm_ControlForm) qm_ControlForm->PendingShortcutItem = c.Id;
}

void PlaceMemoryWindow() {
  // The window is borrowed by reference from the talk module, so it is closed first and given its
  // size, picture, title and colours again before the two lines are added and it is shown.
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(300, 200, 196, 144);
  form.SetBackPicture("add004");
  form.SetTitle("zud", 0x0540);
  form.SetBigTitle(true);
  form.SetTextColor(0x001F);
  form.SetRowLeft(40);
  // Line 1 remembers this place after a question, line 2 uses the scroll.
  form.SetOnSelect([](int32_t row) { ListsModule::Get().AnswerRememberPlaceMenu(row); });
  form.AddLine("1.记忆此地");
  form.AddLine("2.使用zud");
  form.ShowMode(TDrel_Form::kTextPage);
}

void TravelPrompt(uint16_t id) {
  // The answer arrives through a callback, so the id is captured by value and the role is tested
  // again there. Item 58117 and the other travel item, 48022, report to different role methods,
  // and both also pass on a cancelled prompt through `ok`.
  AskTextInWindow(5, "请选择欲到达之地点", [id](bool ok, const std::string& text) {
    if (!qm_Role1) return;
    if (id == 58117)
      qm_Role1->OnTeleportDestination(ok, text);
    else
      qm_Role1->OnTeleportDestination3(ok, text);
  });
}

// A ghost without a name is the only case that asks for poison level 20; feeding has no level test
// here. A refusal returns before Close, while both successful paths reach it.
void LittleGhost(Click& c) {
  if (PetsModule::Get().GhostNeedsName()) {
    if (BasicPoisonLevel(*qm_Role1) < 20) return Refuse("基毒等级未达二十级，不能饲养小鬼");
    PetsModule::Get().AskGhostName();
  } else {
    PetsModule::Get().FeedGhost();
  }
  ItemUse::Close(c);
}

}  // namespace

namespace ItemUse {

// False means that no window was opened, because there is no role or the place forbids the item.
// The caller must then stop without closing the inventory, as WindowFamily does for 58118.
bool OpenPlaceMemory(const Click& c) {
  if (!qm_Role1 || !qm_Role1->ItemUseAllowedHere()) return false;
  PlaceMemoryWindow();
  WindowKeepTravel(c);
  return true;
}

// One branch for each item or group of items, tested by id; an id that matches none falls through
// to ByKind at the end. The own role must exist, since it is dereferenced at once. Branches differ
// on purpose in what follows the window: some call ByKind or UseOnly as well, others only Close.
void WindowFamily(Click& c) {
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  if (id == 63011) {
    List(10, std::string());
    return Close(c);
  }
  if (id == 63036) {
    // The list gets the byte and the slot joined by "@": byte 3 in slot 12 gives "3@12".
    List(11, std::to_string(c.Byte) + "@" + std::to_string(c.Slot));
    return Close(c);
  }
  if (id == 58099) {
    const uint16_t school = role.GetOwnSchool();
    // School 19, no school (0) and numbers from 100 up pass; school 15, for example, is refused.
    if (school != 19 && school != 0 && school < 100) return RefuseAndClose(c, "必须是第19门派的弟子才能使用");
    if (BasicMedicineLevel(role) < 80) return RefuseAndClose(c, "基本医术必须80级以上");
    ListsModule::Get().ShowOwnMenu(102);
    return Close(c);
  }
  if (id == 58414) {
    // In battle the menu is not shown and the item takes the ordinary path by kind.
    if (InBattle()) return ByKind(c);
    ListsModule::Get().ShowOwnMenu(110);
    UseOnly(c);
    return Close(c);
  }
  if (id == 58006 || id == 58116 || id == 58136) {
    // The three ids select popups 5, 6 and 7 in that order. With no hook set, the click just
    // closes the inventory.
    if (ItemsHooks.OpenBonusPopup) ItemsHooks.OpenBonusPopup(id == 58006 ? 5 : id == 58116 ? 6 : 7, std::string());
    return Close(c);
  }
  if (WindowIdIn(id, 58012, 58016) || id == 48018) {
    if (qm_CommandForm) qm_CommandForm->UseItemByte = c.Byte;
    if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;
    PetsModule::Get().OpenCostumeList(id, 0);
    return Close(c);
  }
  if (id == 48012 || id == 48015) {
    // The money lock is tested first, then the two barred maps, then battle. The first two give a
    // message; battle ends the click silently, and none of the three closes the inventory.
    if (role.MoneyLock == 1) return Refuse("钱装上锁，请开通手机锁");
    const uint16_t map = SceneMap();
    if (map == 1744 || map == 1755) return Refuse("特殊场景不能使用此物品");
    if (InBattle()) return;
    if (ItemsHooks.OpenPortableBank) ItemsHooks.OpenPortableBank(c.Slot);
    return Close(c);
  }
  if (id == 44097) {
    // The weapon is read from equipment entry 5, not from the clicked slot. Neither outcome calls
    // Close here.
    if (!ListsModule::Get().IsAncientWeapon(role.Equip[5].ItemId)) return Refuse(std::string(gamedata::ItemUseLines[0]));
    return ListsModule::Get().ShowAncientWeaponAttrList();
  }
  if (id == 58118) {
    if (!OpenPlaceMemory(c)) return;
    Close(c);
    return ByKind(c);
  }
  if (id == 48022 || id == 58117) {
    // Only 58117 may skip the place check, and only in battle on map 1624; 48022 is always
    // checked.
    const bool skipCheck = id == 58117 && SceneMap() == 1624 && InBattle();
    if (!skipCheck && !role.ItemUseAllowedHere()) return;
    TravelPrompt(id);
    WindowKeepTravel(c);
    Close(c);
    return ByKind(c);
  }
  if (id == 58100) {
    if (!MapModule::Get().IsTreasureMapOpen()) {
      // PendingItemId receives the bag slot here, not the item id. It is written only when the map
      // is about to open, so a second click while the map is shown leaves the remembered slot
      // alone.
      if (qm_CommandForm) qm_CommandForm->PendingItemId = c.Slot;
      MapModule::Get().OpenTreasureMap(MapModule::kTreasureItemMap, MapModule::kTreasureItemX, MapModule::kTreasureItemY, 1);
    }
    return Close(c);
  }
  if (id == 45030) {
    if (InBattle()) return ByKind(c);
    return LittleGhost(c);
  }
  if (id == 45016) {
    if (BasicPoisonLevel(role) < 20) return RefuseAndClose(c, "基本毒术需达20级以上");
    OpenItemForm(2, "");
    return Close(c);
  }
  if (id == 58257) {
    // 商道: the stall's own level (经商之道), not the trade skill 交易之道.
    if (role.StallLevel < 1) return Refuse("商道等级不足");
    TradeModule::Get().OpenTradeLevelStall();
    Close(c);
    return ByKind(c);
  }
  if (id == 37148) {
    TradeModule::Get().OpenTimedStall();
    Close(c);
    return ByKind(c);
  }
  if (id == 37125 || id == 58423) {
    if (InBattle()) return Refuse("战斗中不能使用");
    // A card shown already: this one is kept, the inventory stays open.
    if (!OpenGreetingCard()) return;
    UseOnly(c);
    return Close(c);
  }
  if (WindowIdIn(id, 48030, 48032) || id == 48041 || WindowIdIn(id, 58536, 58538)) {
    // Items 58536 to 58538 open the box with a fixed 1, the others with the byte of the clicked
    // item. In battle no box opens, but the inventory still closes.
    if (!InBattle()) OpenRepairBox(id, WindowIdIn(id, 58536, 58538) ? 1 : c.Byte);
    return Close(c);
  }
  if (id == 58464) {
    // The inventory is closed and the flag set before the scene starts the game.
    Close(c);
    if (qm_CommandForm) qm_CommandForm->ItemMiniGame = 1;
    if (qm_SceneCtrl) qm_SceneCtrl->StartMiniGame(50);
    return;
  }
  ByKind(c);
}

}  // namespace ItemUse
