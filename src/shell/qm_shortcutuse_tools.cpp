// The shortcut items that are life-skill tools and work items: gathering
// and crafting tools, prospecting, restoring, fishing, planting and seeds,
// camp fires, and the poison and school items that open a crafting choice.
// Seeds, plants, camp fires, target tools and item 58099 take the
// inventory's own paths (features/items/itemuse_*.cpp).
#include <initializer_list>
#include <string>

#include "battle/qo_fight.h"
#include "features/crafting/crafting_module.h"
#include "features/items/items_module.h"
#include "features/pets/pets_module.h"
#include "features/skills/skills_module.h"
#include "features/trade/trade_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/skill.h"
#include "shell/qm_shortcutuse.h"
#include "ui/qm_commandform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/qm_role_levels.h"

namespace {

// Starts life-skill work, crafting choices and tool picks from a shortcut entry. RunToolItem asks
// ItemsModule for the tool's family and runs that family's steps; ids without a family go on to
// the single rules after the switch, and false means no rule took the id. The lambdas share the
// role, the item's fields and a copy of the entry. They mark the bag record through its State,
// store the selection on the role, open a window or begin the work, and then leave the bar ready
// for the pick.
bool ToolIdAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

using ItemUse::ToolFamily;

// The advanced life skill (entry of the role's level table) an advanced
// choose tool needs; -1 for none.
int AdvancedSkillOfTool(uint16_t id) {
  // Short rows are filled up with 0, which the loop skips, so id 0 finds no row. For example,
  // 45412 gives entry 2, while 45405 is in no row and gives -1.
  static constexpr struct {
    int Entry;
    uint16_t Ids[6];
  } kNeeds[] = {{0, {45404, 45424}},
                {1, {45419, 45439}},
                {2, {45412, 45413, 45432, 45433}},
                {4, {45409, 45410, 45429, 45430}},
                {5, {45402, 45422}},
                {6, {45414, 45434}},
                {9, {45406, 45407, 45411, 45426, 45427, 45431}},
                {10, {45418, 45438}}};
  for (const auto& n : kNeeds)
    for (uint16_t x : n.Ids)
      if (x != 0 && x == id) return n.Entry;
  return -1;
}

const char* CursorFileOfTool(uint16_t id) {
  if (id == 45204 || id == 45259 || id == 45311) return "cursor\\cur08_03.ani";
  if (id == 45211 || id == 45266 || id == 45318) return "cursor\\cur14_03.ani";
  // Any tool not named above gets this picture.
  return "cursor\\cur01_04.ani";
}

void OpenChooseWindow2(uint16_t recipe) {
  CraftingModule::Get().OpenRecipeChoice(recipe);
}

}  // namespace

bool Tqm_ShortcutUse::RunToolItem() {
  Tqm_Role& role = *qm_Role1;
  const uint16_t id = Id;
  // A copy, not a reference: choose empties the live entry before it calls record, which still
  // needs the old Bound and Slot.
  const ShortcutEntry entry = role.Shortcuts[static_cast<size_t>(Index)];
  // The bag record a use marks: the found one, or for the families that keep
  // their link the entry's own slot of container 3.
  const auto record = [&](int container, int slot, bool linkWins) -> RoleItemRec* {
    // The link counts only while its slot lies below the used size of container 3. With Slot 4 and
    // 10 used, Bags[2][4] is taken whatever Find returned; with Slot 10 the found record is used.
    if (linkWins && entry.Bound && entry.Slot < role.UsedOf(3)) return &role.Bags[2][entry.Slot];
    return &role.Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)];
  };
  // Keeps the top bit of the state and sets the rest to 4: 0x81 becomes 0x84.
  const auto markInUse = [](RoleItemRec& r) { r.State = static_cast<uint8_t>((r.State & 0x80) | 4); };
  const auto setCraftSelection = [&role](const RoleItemRec& r) {
    role.FComposeItem = r.ItemId;
    role.FComposeWord = r.Word;
    role.FComposeByte = r.ItemByte;
  };
  const auto storeUseFields = [this] {
    if (!qm_CommandForm) return;
    qm_CommandForm->UseItemId = Id;
    qm_CommandForm->UseItemWord = Word;
    qm_CommandForm->UseItemByte = Byte;
  };
  // Choose 2 (window 2), choose 1 (window 1, the category window) and the single
  // items that open one of them for a recipe.
  const auto choose = [&](int window, uint16_t recipe, bool sendTool, bool linkWins) {
    // Emptied before the search, so the entry is cleared even if the item is gone. The window, the
    // pick and the message need a found item.
    EmptyEntry();
    int c = 0, s = 0;
    if (!Find(c, s)) return;
    RoleItemRec& r = *record(c, s, linkWins);
    markInUse(r);
    setCraftSelection(r);
    if (window == 2) OpenChooseWindow2(recipe);
    else CraftingModule::Get().OpenCraftCategoryWindow(recipe);
    ArmPick();
    if (sendTool && qm_MsgSender) SendUseTool(*qm_MsgSender, Id, Word, Byte);
    // The in-use mark lasts only while the window opens and the message goes out. This also drops
    // the top bit that markInUse kept.
    r.State = 0;
  };
  int c = 0, s = 0;
  // The tool in the bag is marked in use and the work begins; the entry
  // empties and the point pick is armed either way.
  const auto startWork = [&] {
    if (Find(c, s)) {
      // Unlike in choose, the mark is not taken back here, so the tool stays marked after the work
      // has begun.
      markInUse(*record(c, s, true));
      role.BeginWork(Id, Word, Byte);
    }
    EmptyEntry();
    ArmPick();
  };
  switch (ItemsModule::Get().ToolFamilyOf(id)) {
    case ToolFamily::Work: {
      const uint16_t map = OwnMap();
      // Map 9122 accepts only these six tools and map 9123 the six on the next line. Others end
      // here without a note and stay on the bar; other maps set no limit.
      if (map == 9122 && !ToolIdAmong(id, {45007, 45021, 45034, 45038, 45403, 45423})) return true;
      if (map == 9123 && !ToolIdAmong(id, {45010, 45023, 45035, 45039, 45401, 45421})) return true;
      startWork();
      return true;
    }
    case ToolFamily::Compose:
      if (Find(c, s)) {
        markInUse(*record(c, s, true));
        if (qm_MsgSender) SendUseTool(*qm_MsgSender, Id, Word, Byte);
        role.BeginCompose(Id, Word, Byte);
      }
      EmptyEntry();
      ArmPick();
      return true;
    case ToolFamily::Choose2: choose(2, id, true, true); return true;
    case ToolFamily::AdvancedChoose: {
      const int skill = AdvancedSkillOfTool(id);
      // A tool without a row gives -1 and skips the level test. For the rest, level 0 refuses
      // before the entry is touched.
      if (skill >= 0 && ThirdTierLevel(role, static_cast<size_t>(skill)) == 0) return Note("技能等级不足.."), true;
      choose(2, id, true, false);
      return true;
    }
    case ToolFamily::Choose1: choose(1, id, true, false); return true;
    case ToolFamily::Prospect: {
      if (role.FCarriageId != 0) return Note("在渡轮上无法探勘"), true;
      storeUseFields();
      ReleaseOrEmpty();
      uint8_t skillKind = 0, series = 0;  // the table's first value is the skill's kind
      // An id without a prospecting skill opens no choice, although the entry has been released by
      // then.
      if (ItemsModule::Get().ProspectSkillOf(id, skillKind, series))
        SkillsModule::Get().ChooseProspectResource(skillKind, series);
      return true;
    }
    case ToolFamily::Restore: {
      // Copied before the entry is released, so the call below gets the tool's own values whatever
      // the release does to the fields.
      const uint16_t word = Word;
      const uint8_t toolByte = Byte;
      storeUseFields();
      ReleaseOrEmpty();
      SkillsModule::Get().ChooseRestoreItem(id, word, toolByte);
      return true;
    }
    case ToolFamily::PickTool: {
      // Taken before the release for the same reason.
      const ItemsModule::BarItem c = BagUse();
      ReleaseOrEmpty();
      ItemsModule::Get().ArmToolPick(c);
      return true;
    }
    case ToolFamily::CursorTool:
      // The press on the map comes later, so the role keeps the tool's fields until then.
      role.FWorkToolId = Id;
      role.FWorkToolWord = Word;
      role.FWorkToolByte = Byte;
      ReleaseOrEmpty();
      Tqm_Cursor::LoadNumbered(63, CursorFileOfTool(id));
      if (qm_Cursor) {
        qm_Cursor->ChangeCursor(63);
        qm_Cursor->PickMode = 1;  // armed: the next press on the map works there
      }
      return true;
    case ToolFamily::Fishing: {
      // Item 45002 is measured by the plain fishing level, the other tools by entry 9 of the third
      // tier. Both need 31, so 30 is refused.
      const uint8_t level = id == 45002 ? FishingLevel(role) : ThirdTierLevel(role, 9);
      if (level < 31) return Note("捕鱼技能等级不足"), true;
      startWork();
      return true;
    }
    case ToolFamily::SkillWork:
      // Only these five ids need a level in entry 8; other tools of the family pass untested.
      if (id >= 16121 && id <= 16125 && ThirdTierLevel(role, 8) == 0) return Note("技能等级不足.."), true;
      if (Find(c, s)) {
        // Writes the whole state, so the top bit is not kept as it is by markInUse.
        role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(s)].State = 17;
        role.BeginWork(Id, Word, Byte);
      }
      EmptyEntry();
      SkillsModule::Get().SetItemWork(1);
      return true;
    case ToolFamily::Seed:
      // The entry stays on the bar when the work did not start.
      if (RunBagPath(ItemsModule::BagPath::WorkStart).Started) EmptyEntry();
      return true;
    case ToolFamily::None: break;
  }
  // Both tools open the window for recipe 45006, but the message still carries the id of the tool
  // actually used.
  if (id == 45006 || id == 45020) return choose(1, 45006, true, true), true;
  // Sends no tool message and marks the found record, even if the entry is linked to another slot.
  if (id == 45017) return choose(2, 45017, false, false), true;
  if (id == 45016) {
    if (BasicPoisonLevel(role) < 20) return Note("基本毒术需达20级以上"), true;
    ItemsModule::Get().OpenPoisonPairing();
    return true;
  }
  if (id == 45030) {
    if (InBattle()) return UseByKind(), true;
    PetsModule::Get().UseLittleGhost();
    return true;
  }
  if (id == 45031) {
    // Level 60 itself passes, 59 does not. The record is only selected, not marked, and the entry
    // stays.
    if (BasicPoisonLevel(role) < 60) return Note("基毒等级未达六十级，不能使用蛊毒钵"), true;
    if (Find(c, s)) {
      setCraftSelection(role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(s)]);
      OpenChooseWindow2(45031);
    }
    return true;
  }
  if (id == 58099) return RunBagPath(ItemsModule::BagPath::Window), true;
  if (id == 58098) {
    const uint16_t school = role.GetOwnSchool();
    // School 19, school 0 and numbers from 100 up may use it: 18 is refused, 120 passes.
    if (!(school == 19 || school == 0 || school >= 100)) {
      Note("必须是第19门派的弟子才能使用");
      UseByKind();
      return true;
    }
    EmptyEntry();
    if (!Find(c, s)) return true;
    RoleItemRec& r = role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(s)];
    markInUse(r);
    setCraftSelection(r);
    OpenChooseWindow2(58098);
    // Writes to the live entry, which was emptied above, and links it to the slot just found. The
    // copy in entry would not reach the bar.
    ShortcutEntry& e = role.Shortcuts[static_cast<size_t>(Index)];
    e.Slot = static_cast<uint16_t>(s);
    e.Bound = 1;
    ArmPick();
    r.State = 0;
    return true;
  }
  if (id == 58257) {
    if (role.StallLevel == 0) return Note("商道等级不足"), true;
    TradeModule::Get().OpenTradeLevelStall();
    return true;
  }
  if (id == 44232 || id == 44234) {
    // The pick is armed only if the bag path started. The two items below take the same path but
    // ignore its result.
    if (RunBagPath(ItemsModule::BagPath::MapTarget).Started) ArmPick();
    return true;
  }
  if (id == 45028 || id == 45029) return RunBagPath(ItemsModule::BagPath::MapTarget), true;
  return false;
}
