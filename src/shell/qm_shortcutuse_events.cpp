// The shortcut items that send an event request, start a target pick with
// their own cursor, ask for a text, open a feature window, are bound to the
// weapon in hand or to a kind of character, and the battle items of kind 30.
#include <initializer_list>
#include <string>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/crafting/crafting_module.h"
#include "features/items/items_module.h"
#include "features/lists/lists_module.h"
#include "features/org/org_module.h"
#include "features/pets/pets_module.h"
#include "features/sea/sea_module.h"
#include "features/services/services_module.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/game.h"
#include "protocol/requests/group.h"
#include "protocol/requests/home.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_shortcutuse.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// Runs shortcut items by matching the id against a chain of rules for requests, target picks, text
// prompts, windows and restricted items. RunEventItem returns true once a rule took the id, also
// when that rule refused or did nothing, and false when none matched. Rules that touch a bag
// record first call Find, which turns the item into a container and a slot. Picks and prompts are
// finished later by the cursor or a callback, so what these need is handed over or stored
// beforehand. Kind30Items is a separate entry with its own short chain and returns no result.
bool EventIdAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

bool EventIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

void StartShortMapEffect() {
  if (!qm_MapCtrl) return;
  qm_MapCtrl->FireStep = 70;
  qm_MapCtrl->FireActive = 1;
}

// Loads a cursor file of the program folder as screen cursor n and shows it.
void SwitchToItemCursor(int32_t n, const char* file) {
  // Cursor numbers are reused for several pictures, so the file is loaded before the switch;
  // number 57, for example, serves three different throwing items.
  Tqm_Cursor::LoadNumbered(n, file);
  if (qm_Cursor) qm_Cursor->ChangeCursor(n);
}

void EnterPickMode() {
  // Goes through the cursor's setter, while ArmItemCursor writes PickMode and PickHandler itself.
  if (qm_Cursor) qm_Cursor->SetPickHandler(nullptr);
}

// The item cursor is armed: the next press on the map is the cursor's own
// use of its number (the pick slot stays).
void ArmItemCursor() {
  if (!qm_Cursor) return;
  qm_Cursor->PickMode = 1;
  qm_Cursor->PickHandler = nullptr;
}

// The event code of the items that send sub-code 3 of the game actions.
int EventCodeOf(uint16_t id) {
  // 0 stands for no event code. RunEventItem calls this only for ids that have a case here, and
  // sends 40917 with a literal 3.
  switch (id) {
    case 40774: return 1;
    case 31062: return 2;
    case 40917: return 3;
    case 58110: return 4;
    case 31080: return 5;
    default: return 0;
  }
}

// The exchange code of the items that send 0x98 0x96.
int ExchangeCodeOf(uint16_t id) {
  // 0 means the id is not an exchange item. RunEventItem tests and converts in a single if, so a
  // real code must never be 0.
  switch (id) {
    case 58011: return 1;
    case 58425: return 9;
    case 31161: return 10;
    case 63018: return 12;
    case 63020: return 13;
    case 63022: return 14;
    case 63021: return 15;
    case 63019: return 16;
    case 37268: return 17;
    default: return 0;
  }
}

// The weapon in hand (equipment slot 5): one of the own ancient weapons
// holds both its item id and its second word, or one of the own cultivated
// weapons its second word.
bool AncientWeaponInHand() {
  const RoleEquipRec& hand = qm_Role1->Equip[5];
  return ItemsModule::Get().HoldsAttributeWeapon(hand.ItemId, hand.Word);
}
bool AttributeWeaponInHand() { return ItemsModule::Get().HoldsCultivatedWeapon(qm_Role1->Equip[5].Word); }

// The reason counts from 1 to 4 and must not be 0, since reason - 1 is the index. The caller tests
// for that. Reason 3 with id 58465 gives the third balloon text.
const char* SnowballRefusal(uint16_t id, uint8_t reason) {
  static const char* const kSnowball[4] = {"骑马不能进行雪球pk", "坐马车不能进行雪球pk", "航海不能进行雪球pk", "目前状态不能进行雪球pk"};
  static const char* const kBalloon[4] = {"骑马不能丢水球", "坐马车不能丢水球", "航海不能丢水球", "目前状态不能丢水球"};
  static const char* const kCracker[4] = {"骑马不能放鞭炮", "坐马车不能放鞭炮", "航海不能放鞭炮", "目前状态不能放鞭炮"};
  const char* const* texts = id == 58107 ? kSnowball : id == 58465 ? kBalloon : kCracker;
  return texts[reason - 1];
}

// The restoring doll's question from the bar, kind = the bar entry: yes uses
// a carried doll that is on the bar and takes the entry off the bar; without
// one the entry is emptied.
void RestoreDollShortcutAnswer(uint8_t yes, int32_t index) {
  // The answer comes through a callback, so the role and the index are checked again instead of
  // being taken over from the time of the question.
  if (yes != 1 || !qm_Role1 || !ShortcutIndexValid(index)) return;
  int c = 0, s = 0;
  // On success c and s hold the doll's container and slot, which UseItem needs below. Otherwise
  // only the entry is reset and nothing is used.
  if (!qm_Role1->FindShortcutItem(37114, 0, 200, c, s)) {
    ShortcutEntry& e = qm_Role1->Shortcuts[static_cast<size_t>(index)];
    e.ItemId = 0;
    e.Word = 0;
    e.ItemByte = 0;
    e.Used = 0;
    return;
  }
  qm_Role1->ClearShortcut(index);
  qm_Role1->UseItem(static_cast<uint8_t>(c), s, 0);
}

}  // namespace

// Needs qm_Role1. The values in c and s hold only after Find returned true. Containers count from
// 1 and slots from 0, hence c - 1 as the index into Bags.
bool Tqm_ShortcutUse::RunEventItem() {
  Tqm_Role& role = *qm_Role1;
  const uint16_t id = Id;
  int c = 0, s = 0;
  const auto storeUseFields = [this] {
    if (!qm_CommandForm) return;
    qm_CommandForm->UseItemId = Id;
    qm_CommandForm->UseItemWord = Word;
    qm_CommandForm->UseItemByte = Byte;
  };

  // ---- event requests ----
  if (EventIdAmong(id, {31062, 31080, 40774, 58110})) {
    ReleaseFromBar();
    if (qm_MsgSender) SendItemEvent(*qm_MsgSender, static_cast<uint8_t>(EventCodeOf(id)));
    StartShortMapEffect();
    return true;
  }
  if (id == 40917) {
    // Unlike the four items above, this one is not released from the bar here.
    if (qm_MsgSender) SendItemEvent(*qm_MsgSender, 3);
    Note("祝端午节愉快...");
    StartShortMapEffect();
    return true;
  }
  if (id == 40787) {
    if (qm_MsgSender) SendGameAction(*qm_MsgSender, 4, {});
    return true;
  }
  if (id == 37180 || id == 41014) {
    if (qm_MsgSender) SendItemEventWithItem(*qm_MsgSender, 8, Id, Word, Byte);
    storeUseFields();
    return true;
  }
  if (id == 48009) {
    // The captain is the one whose character id equals the ship id. The test against 0 keeps two
    // unset ids from counting as a match.
    const bool captain = SeaModule::Get().OnDeck() &&
                         role.FShipId != 0 && role.FShipId == role.FCharacterId;
    if (!captain) return Note("在船上是船长才能使用"), true;
    if (qm_MsgSender) SendItemEventWithItem(*qm_MsgSender, 10, Id, Word, Byte);
    return true;
  }
  if (const int code = ExchangeCodeOf(id)) {
    if (qm_MsgSender) SendItemExchange(*qm_MsgSender, static_cast<uint8_t>(code), Byte);
    // The entry and the carried item go at once, without waiting for an answer to the exchange
    // request.
    role.ClearShortcut(Index);
    role.RemoveItem(Id, Word, Byte, 0);
    return true;
  }
  if (id == 40386) {
    Tqm_CommandForm* panel = qm_CommandForm;
    // Swallows repeated presses without a note: after a request at 100000, a press at 104999 is
    // dropped and one at 105000 is sent. A stored 0 means no request has been made yet.
    if (panel && panel->LastItemRequestTime != 0 && qm_NowTime - panel->LastItemRequestTime < 5000) return true;
    if (qm_MsgSender) SendMarriageItemUse(*qm_MsgSender, Id, Word, Byte);
    if (panel) panel->LastItemRequestTime = qm_NowTime;
    return true;
  }
  if (id == 40420) {
    if (InBattle()) return Note("战斗中不能使用"), true;
    if (role.GetOwnSchool() != 26) return Note("必须是第26门派的弟子才能使用"), true;
    // Only map numbers that divide evenly by 1000 pass: 13000 does, 13001 does not.
    if (OwnMap() % 1000 != 0) return Note("必须在野外才能使用"), true;
    if (qm_MsgSender) SendActivityRequest(*qm_MsgSender, 4, 0, 0, {});
    return true;
  }
  if (id == 48013 || id == 48014) {
    if (InBattle()) return true;
    // An item no longer carried empties the entry and sends nothing.
    if (!Find(c, s)) return EmptyEntry(), true;
    role.ClearShortcut(Index);
    if (qm_MsgSender) {
      if (id == 48013) SendPortableBankOpened(*qm_MsgSender);
      else SendCraftingChoiceOpened(*qm_MsgSender);
    }
    return true;
  }
  if (id == 58449) {
    if (qm_MsgSender) SendServiceItemUse(*qm_MsgSender);
    return UseByKind(), true;
  }
  if (EventIdIn(id, 37309, 37313)) {
    const Tqm_ControlHooks* hooks = qm_ControlForm ? &qm_ControlForm->Hooks : nullptr;
    // Each link is tested in turn, so without a form or a hook the pages open as usual. A true
    // answer from the hook ends the use without a note.
    if (hooks && hooks->ServerModeFlag && hooks->ServerModeFlag(0)) return true;
    ServicesModule::Get().OpenInnerPillPages(ItemsModule::Get().InventoryHasModeItem());
    if (qm_MsgSender) SendInnerPillQuery(*qm_MsgSender);
    return true;
  }

  // ---- target picks ----
  if (EventIdIn(id, 37007, 37011) || EventIdIn(id, 37013, 37015)) {
    // The gap between the two id ranges is 37012, which asks for a text and has its own rule
    // below.
    if (InBattle()) return true;
    if (Find(c, s)) {
      role.ClearShortcut(Index);
      Tqm_Cursor::LoadNumbered(44, "cursor\\cur46_01.ani");
      if (qm_Cursor) {
        // The cursor gets the item's three fields because the entry has already been cleared and
        // the target is only picked later.
        qm_Cursor->SetUseSlot(Id, Word, Byte);
        qm_Cursor->Reset();
        qm_Cursor->ChangeCursor(44);
      }
      ArmItemCursor();
    }
    // Runs whether or not the item was found, so a stale entry also leaves the bar and the pick is
    // still armed.
    EmptyEntry();
    ArmPick();
    return true;
  }
  if (id == 58107 || id == 58465 || id == 58109) {
    // BusyReason gives 0 when nothing stands in the way; any other value selects the text. The
    // entry is cleared only after this test, so a refusal keeps it on the bar.
    if (const uint8_t reason = ItemsModule::Get().BusyReason(1)) return Note(SnowballRefusal(id, reason)), true;
    role.ClearShortcut(Index);
    SwitchToItemCursor(57, id == 58107 ? "cursor\\cur60_02.ani" : id == 58465 ? "cursor\\cur68_02.ani" : "cursor\\cur63_02.ani");
    EnterPickMode();
    return true;
  }
  if (id == 58106 || id == 63012) {
    if (role.GetOwnOrgId() == 0) return Note("你不是组织成员"), true;
    // Only scene kind 0 is accepted. Without a scene controller this test is skipped.
    if (qm_SceneCtrl && qm_SceneCtrl->SceneKind != 0) return Note(id == 58106 ? "此地不能堆雪人" : "此地不能堆沙堡"), true;
    role.ClearShortcut(Index);
    SwitchToItemCursor(id == 58106 ? 59 : 102, "cursor\\Cur61_02.ani");
    EnterPickMode();
    return true;
  }
  if (id == 37380 || id == 58590) {
    SwitchToItemCursor(id == 37380 ? 71 : 70, id == 37380 ? "cursor\\cur24_02.ani" : "cursor\\Cur62_02.ani");
    // Two items share this rule, so the cursor is told which one it works for. The entry is not
    // cleared here.
    if (qm_Cursor) qm_Cursor->UseItemId = Id;
    EnterPickMode();
    ArmPick();
    return true;
  }
  if (id == 40992 || id == 58215) {
    ArmPick();
    SwitchToItemCursor(56, "cursor\\Cur59_02.ani");
    ArmItemCursor();
    return true;
  }

  // ---- text prompts ----
  if (id == 37012) {
    // Ends without a note both in battle and when the item is not carried. The entry is emptied
    // after the prompt opens, whatever the answer will be.
    if (InBattle() || !Find(c, s)) return true;
    AskTextPlain("请输入烟火要产生的字(最多8个字)",
                 [](bool ok, const std::string& text) { ItemsModule::Get().FireworkTextAnswer(ok, text); });
    EmptyEntry();
    ArmPick();
    return true;
  }
  if (id == 58108) {
    // The limit is put on the shared input form before the question is asked.
    if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(32);
    // The callback captures nothing and looks the panel up again, as it may be gone by the time
    // the answer comes.
    AskTextPlain("请输入你的许愿语", [](bool ok, const std::string& text) {
      if (qm_CommandForm) qm_CommandForm->WishTextAnswer(ok, text);
    });
    ArmPick();
    return true;
  }
  if (id == 48036) {
    // The answer passes on only ok and the name, so the item's fields are stored on the role
    // before the question opens.
    role.BountyItemId = Id;
    role.BountyItemWord = Word;
    role.BountyItemByte = Byte;
    AskTextPlain("输入要追杀的玩家名字", [](bool ok, const std::string& text) {
      if (qm_CommandForm) qm_CommandForm->HuntNameAnswer(ok, text);
    });
    ArmPick();
    return true;
  }
  if (id == 48022 || id == 58117) {
    // Only 58117, in battle on scene map 1624, gets past the place check. 48022 is checked
    // everywhere.
    const bool skipTest = id == 58117 && SceneMap() == 1624 && InBattle();
    if (!skipTest && !role.ItemUseAllowedHere()) return true;
    // The id is captured by value, so the answer can choose its teleport method without touching
    // this object, and it checks the role again.
    OrgModule::Get().AskText(5, "请选择欲到达之地点", [id](bool ok, const std::string& text) {
      if (!qm_Role1) return;
      if (id == 58117)
        qm_Role1->OnTeleportDestination(ok, text);
      else
        qm_Role1->OnTeleportDestination3(ok, text);
    });
    if (qm_CommandForm) qm_CommandForm->UseItemByte = Byte;
    if (qm_ControlForm) qm_ControlForm->PendingShortcutItem = Id;
    ArmPick();
    return UseByKind(), true;
  }
  if (id == 58118) {
    if (ItemsModule::Get().OpenPlaceMemory(BagUse())) ArmPick();
    return true;
  }

  // ---- windows ----
  if (EventIdIn(id, 40304, 40306) || EventIdIn(id, 58509, 58512)) {
    if (Find(c, s)) {
      // The record's state is reset before the window opens. The entry is emptied in either case,
      // found or not.
      role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(s)].State = 0;
      PetsModule::Get().OpenGiveFlowerForm(Id);
    }
    return EmptyEntry(), true;
  }
  if (EventIdIn(id, 40497, 40499)) {
    if (Find(c, s)) {
      role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(s)].State = 0;
      PetsModule::Get().OpenAirLightForm(Id);
    }
    return EmptyEntry(), true;
  }
  if (id == 40759) {
    // Comes before the search, so a refusal leaves both the entry and the bag record as they were.
    if (role.CompareItemCount(40785, 0, 1)) return Note("请先卸下盟主令牌"), true;
    if (Find(c, s)) {
      role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(s)].State = 0;
      PetsModule::Get().OpenAppearanceWindow(1);
    }
    return EmptyEntry(), true;
  }
  if (EventIdIn(id, 58012, 58016)) {
    if (qm_CommandForm) qm_CommandForm->UseItemByte = Byte;
    PetsModule::Get().OpenCostumeList(id, 0);
    return ArmPick(), true;
  }
  // The bag's use of the same item opens the pop-up through the items' route.
  if (id == 58006) {
    if (ItemsHooks.OpenBonusPopup) ItemsHooks.OpenBonusPopup(5, std::string());
    return true;
  }
  if (id == 58256) {
    ReleaseOrEmpty();
    return RunBagPath(ItemsModule::BagPath::Service), true;
  }
  if (id == 37125 || id == 58423) {
    if (InBattle()) return Note("战斗中不能使用"), true;
    // A card shown already: this one stays on the bar, unused.
    if (!ItemsModule::Get().OpenGreetingCard()) return true;
    return UseFound3(), true;
  }
  if (EventIdAmong(id, {37130, 58422, 58643})) {
    ReleaseFromBar();
    if (qm_MapCtrl) qm_MapCtrl->AddFireworks(MenuMouseX(), MenuMouseY(), 2, 2);
    StartShortMapEffect();
    return UseFound3(), true;
  }
  if (id == 63011) return ListsModule::Get().ShowChoiceList(0, 10, std::string()), true;
  if (id == 40145) {
    EmptyEntry();
    if (!Find(c, s)) return true;
    RoleItemRec& r = role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(s)];
    // Keeps the top bit and sets the rest to 4, so 0x81 becomes 0x84. The mark holds only while
    // the recipe choice opens; afterwards the whole state goes to 0.
    r.State = static_cast<uint8_t>((r.State & 0x80) | 4);
    role.FComposeItem = r.ItemId;
    role.FComposeWord = r.Word;
    role.FComposeByte = r.ItemByte;
    CraftingModule::Get().OpenRecipeChoice(40145);
    r.State = 0;
    return true;
  }

  // ---- weapon-bound items ----
  if (EventIdIn(id, 37111, 37116)) {
    if (InBattle()) return true;
    if (!AncientWeaponInHand()) return Note("请先装备上古武器"), true;
    // The bar index travels with the question so that the answer can clear or empty the right
    // entry.
    if (id == 37114) return AskOkCancel(Index, "确定使用还原娃娃?", RestoreDollShortcutAnswer), true;
    if (id == 37116) return ListsModule::Get().ShowChoiceList(0, 24, std::string()), true;
    if (id == 37111 || id == 37112 || id == 37115) UseFromBar();
    return true;
  }
  if (EventIdIn(id, 44048, 44050)) {
    if (InBattle()) return true;
    if (!AttributeWeaponInHand()) return Note("请先装备属性武器"), true;
    return UseFromBar(), true;
  }
  if (id == 44097) return ListsModule::Get().ShowAncientWeaponAttrList(), true;

  // ---- restricted items ----
  if (id == 58593) {
    if (role.ItemInUse == 1) return Note("已经在使用中..."), true;
    if (MerchantFigure()) return UseFromBar(), true;
    return Note("非商人不能用..."), true;
  }
  if (id == 58641) {
    if (!MerchantFigure()) return Note("此角色无法使用..."), true;
    if (role.ItemInUse == 1) return Note("已经在使用中..."), true;
    if (!Find(c, s)) return EmptyEntry(), true;
    role.ClearShortcut(Index);
    role.UseItem(static_cast<uint8_t>(c), s, 0);
    // Set right after the use so that a second press is refused above. Item 58593 tests the same
    // flag, so it is blocked too.
    role.ItemInUse = 1;
    return true;
  }
  if (EventIdAmong(id, {58638, 58639, 58640, 58642, 63023, 63024, 63522, 63533, 63583, 63584})) {
    // The reverse of the two items above: these are refused to merchant figures.
    if (MerchantFigure()) return Note("此角色无法使用..."), true;
    return UseFromBar(), true;
  }
  if (id == 48035) {
    if (MerchantFigure()) {
      ReleaseFromBar();
      ItemsModule::Get().StartLearnPointConversion();
    } else {
      Note("使用条件不符");
    }
    return UseByKind(), true;
  }
  if (EventIdIn(id, 58603, 58635)) {
    // Must stay first, since the lines below read QoFight, which is meant for use during a battle
    // only.
    if (!InBattle()) return Note("非战斗中,无法使用"), true;
    if (QoFight->PuppetItemId != 0) return Note("绝学泥偶效用仍在"), true;
    const std::string refusal = ItemsModule::Get().BattleItemRefusal(id);
    if (!refusal.empty()) return Note(refusal), true;
    if (!Find(c, s)) return EmptyEntry(), true;
    role.ClearShortcut(Index);
    role.UseItem(static_cast<uint8_t>(c), s, 0);
    // Any value other than 0 blocks all items of this range, not just the same one, until it is
    // reset.
    QoFight->PuppetItemId = Id;
    return true;
  }
  // The school manual copies, the school skill books and the special manual.
  if (EventIdAmong(id, {33542, 33617, 33781, 64806, 64807, 33618, 33619, 33782, 33783, 33784, 58005}) ||
      EventIdIn(id, 58184, 58194))
    return RunBagPath(ItemsModule::BagPath::Manual), true;
  return false;
}

// Ids that match no rule here are passed over without a note or a change.
void Tqm_ShortcutUse::Kind30Items() {
  const uint16_t id = Id;
  if (EventIdIn(id, 58027, 58031) || id == 58179) {
    // The battle test guards the reads of QoFight after it. A lead value that is too low or a
    // command panel already open ends the use silently.
    if (!InBattle() || !QoFight->IsLeadValueAtLeast43() || QoFight->CurCommand.PanelOpened == 1) return;
    if (id == 58179 && !ItemsModule::Get().MayUseIceTalisman()) return Note("资格不符,无法使用");
    // The safe zone matters only in battle mode 5; in other modes it is not asked for.
    if (QoFight->BattleMode == 5 && ItemsModule::Get().InBattleSafeZone())
      return Note(id == 58179 ? "安全区内无法使用冰魄符" : "安全区内无法使用蛊雷");
    QoFight->CommandFromPanel(Id, Word, Byte);
    return ArmPick();
  }
  if (id == 58424) {
    if (qm_MapCtrl) qm_MapCtrl->AddFireworks(MenuMouseX(), MenuMouseY(), 2, 2);
    return StartShortMapEffect();
  }
  if (EventIdIn(id, 58372, 58383)) {
    int c = 0, s = 0;
    // The search result is taken before the entry is released or wiped, and the entry goes even if
    // nothing was found.
    const bool found = Find(c, s);
    ReleaseOrWipe();
    if (!found) return;
    // Another timed tool still at work: asked before this one replaces it.
    if (const std::optional<std::string> tool = SkillsModule::Get().TimedToolAtWork()) {
      // Only the slot travels with the question. The answer uses container 3, the same one as the
      // direct use below, and checks the role again.
      AskOkCancel(s, *tool + " 使用中" + "确定要使用吗?", [](uint8_t yes, int32_t slot) {
        if (yes == 1 && qm_Role1) qm_Role1->UseItem(3, slot, 0);
      });
      return;
    }
    qm_Role1->UseItem(3, s, 0);
  }
}
