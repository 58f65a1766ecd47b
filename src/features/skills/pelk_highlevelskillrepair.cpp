/*
 * Lets a player have a damaged advanced item repaired with crystals, in a window that serves both
 * the side that repairs and the side that asks for it. An item dropped into its cell selects a
 * recipe, and RepairRecipe then decides which crystals fit, which hint is painted and which skill
 * level is needed, so the item has to come before the crystals. The drop checks of the grids test
 * these rules and send requests, while PlaceItem and TakeItem change the cells. Two flags of the
 * advanced skill object, InviteSent and InvitedSelf, tell which side this player is on. The repair
 * and close buttons send the decision and close the window.
 */
#include "features/skills/pelk_highlevelskillrepair.h"

#include "features/crafting/crafting_module.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_state.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/services.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/role_bag.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

// The repair grids are filled on their first tab.
constexpr int32_t kRepairGridTab = 1;
constexpr uint8_t kAdvancedItemClass = 11;
// The crystal grid holds at most this many cells in use.
constexpr int32_t kRepairCrystalCells = 12;

// Both ends belong to the range.
struct RepairRange {
  uint16_t first, last;
};

bool RepairInRanges(std::initializer_list<RepairRange> ranges, uint16_t id) {
  for (const RepairRange& r : ranges)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

// The advanced series range j (0..20) of an id: 34481 + 20 j .. 34488 + 20 j.
int RepairSeriesRange(uint16_t id) {
  // Must come before the division: for 34470 the difference is -11, which divided by 20 gives 0
  // and would pass as range 0.
  if (id < 34481) return -1;
  const int j = (id - 34481) / 20;
  // Eight ids count in each block of twenty: 34501 gives j = 1, whereas 34489 has remainder 8 and
  // belongs to no range.
  if (j > 20 || (id - 34481) % 20 > 7) return -1;
  return j;
}

// The order is that of the numbers from IceCrystalOf, and CrystalMatches adds the same number to
// 16307 for the item id. All three must change together.
const char* const kIceCrystalNames[12] = {"冰系武器修复晶", "冰系防具修复晶", "冰系饰品修复晶", "日冰武器修复晶",
                                          "月冰武器修复晶", "星冰武器修复晶", "日冰防具修复晶", "月冰防具修复晶",
                                          "星系防具修复晶", "日系饰品修复晶", "月系饰品修复晶", "星系饰品修复晶"};

// Read from the skill object on each call, so the answer follows its present state; without that
// object it is false.
bool RepairViewOnly() {
  return SkillsState::Of(SkillsModule::Get()).HighLevelSkill && SkillsState::Of(SkillsModule::Get()).HighLevelSkill->InviteSent != 0;
}
bool RepairBySkill() {
  return SkillsState::Of(SkillsModule::Get()).HighLevelSkill && SkillsState::Of(SkillsModule::Get()).HighLevelSkill->InvitedSelf != 0;
}

// Walks the cells until the grid has no more of them. CellAt counts tabs from 0, whereas adding
// and removing items counts them from 1, hence the - 1.
int32_t RepairCellsInUse(TDrel_Grid* grid) {
  int32_t n = 0;
  if (!grid) return 0;
  for (int32_t i = 0;; ++i) {
    const GridCell* cell = grid->CellAt(kRepairGridTab - 1, i);
    if (!cell) return n;
    if (cell->ItemId != 0) ++n;
  }
}

}  // namespace

TPelk_HighLevelSkillRepair::TPelk_HighLevelSkillRepair() {
  SetBounds(160, 30, 570, 449);
  Visible = true;
  CraftingModule::Get().RecipeTable();
  // The buttons and fields built here keep the side found now. The drop checks below ask again at
  // each drop, so they follow a later change.
  const bool viewOnly = RepairViewOnly();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const auto button = [&](int32_t left, int32_t top, int32_t width, int32_t height, const char* picture) {
    auto* b = new Tqm_Button(this);
    b->SetBounds(left, top, width, height);
    b->Picture = canvas.FindPicture(picture);
    return b;
  };
  button(290, 280, 76, 30, "pad015")->OnMouseDown = [this] { RepairClick(); };
  button(290, 355, 76, 30, "pad016")->OnMouseDown = [this] { CloseClick(); };
  PayButton = button(513, 407, 35, 17, "seaf46");
  PayButton->OnMouseDown = [this] { PayClick(); };
  PayButton->Enabled = !viewOnly;
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(543, 10, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { CloseClick(); };
  CloseButton = close;
  // The small grids have no tabs: their one list of cells is tab 1.
  const auto grid = [this](int32_t left, int32_t top, int32_t width, int32_t height, int32_t rows,
                           int32_t columns) {
    auto* g = new TDrel_Grid(this);
    g->SetBounds(left, top, width, height);
    g->Setup(rows, columns, 0, 0);
    return g;
  };
  BagGrid = new TDrel_Grid(this);
  BagGrid->SetBounds(24, 248, 232, 168);
  BagGrid->SetPicture("market03");
  BagGrid->Setup(0, 0, 0, 0);
  BagGrid->LoadFromRole(OwnRoleBag());
  // The bag is the one grid here that needs the source's name, because what has to be sent depends
  // on where the item came from.
  BagGrid->OnDropCheck = [this](uint16_t id, uint16_t word, uint8_t b, uint8_t, int32_t, const std::string& from) {
    return BagIn(from, id, word, b);
  };
  ItemGrid = grid(58, 85, 44, 44, 1, 1);
  ItemGrid->SetPicture("itmcell");
  ItemGrid->NoDragOut = 1;  // locked: the server's messages fill and empty it
  // The side that only watches puts nothing in the cell unless it repairs
  // with its own skill.
  ItemGrid->OnDropCheck = [this](uint16_t id, uint16_t word, uint8_t b, uint8_t, int32_t, const std::string&) {
    return (!RepairViewOnly() || RepairBySkill()) && ItemIn(id, word, b);
  };
  // Four rows of three crystals; their scroll bar stands on the "itmscrl"
  // strip beside them (drawn by Paint).
  NeedGrid = grid(360, 30, 168, 126, 4, 3);
  NeedGrid->SetPicture("advskl03");
  // BagIn compares against this caption, and likewise against that of GivenGrid, so these are keys
  // and not just labels.
  NeedGrid->Caption = "RepairNeedItems";
  NeedGrid->CreateScrollBar(TRect{124, 0, 27, 168}, "scr001", TRect{129, 4, 18, 20}, "scr002", TRect{129, 144, 18, 20},
                            "scr003", TRect{125, 27, 24, 20}, 120, NeedGrid->Rows);
  NeedGrid->OnDropCheck = [this](uint16_t id, uint16_t word, uint8_t b, uint8_t, int32_t, const std::string&) {
    return CrystalIn(id, word, b);
  };
  // A crystal pushed out by another one must be reported as removed, just like one dragged back to
  // the bag.
  NeedGrid->OnSwapOutCheck = [this](uint16_t id, uint16_t word, uint8_t b, uint8_t, int32_t, const std::string&) {
    return CrystalOut(id, word, b);
  };
  GivenGrid = grid(410, 236, 162, 84, 4, 2);  // four rows of two
  GivenGrid->SetPicture("advskl02");
  GivenGrid->Caption = "GivenItems";
  // The watching side may neither drag given items out nor, by the check below, put any in.
  GivenGrid->NoDragOut = viewOnly ? 1 : 0;
  GivenGrid->OnDropCheck = [this](uint16_t id, uint16_t word, uint8_t b, uint8_t, int32_t, const std::string&) {
    return !RepairViewOnly() && GivenIn(id, word, b);
  };
  GivenGrid->OnSwapOutCheck = [this](uint16_t id, uint16_t word, uint8_t b, uint8_t, int32_t, const std::string&) {
    return GivenOut(id, word, b);
  };
  FeeBox = new Tqm_Editor(this);
  FeeBox->SetBounds(412, 405, 102, 23);
  // Eight digits give at most 99,999,999, which fits the 32 bits that PayClick sends.
  FeeBox->SetMaxLength(8);
  FeeBox->Picture = WidgetCanvas().FindPicture("seaf18");
  FeeBox->TextColor = 0xFFE0;
  FeeBox->BackColor = 0;
  FeeBox->Editable = viewOnly ? 0 : 1;
}

TPelk_HighLevelSkillRepair::~TPelk_HighLevelSkillRepair() {
  // When the window is deleted while the state's pointer still holds it, the pointer lets go here;
  // otherwise it would delete the same object again.
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair.get() == this) SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair.release();
}

void TPelk_HighLevelSkillRepair::PlaceItem(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte) {
  if (grid) grid->AddItemToTab(kRepairGridTab, id, word, itemByte, 0);
}

void TPelk_HighLevelSkillRepair::TakeItem(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte) {
  if (grid) grid->RemoveItem(id, word, itemByte, kRepairGridTab, -1);
}

// A cell matches when all three values agree; the item's word is held in Count and its byte in
// Kind.
bool TPelk_HighLevelSkillRepair::Holds(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte) {
  if (!grid) return false;
  for (int32_t i = 0;; ++i) {
    const GridCell* cell = grid->CellAt(kRepairGridTab - 1, i);
    if (!cell) return false;
    if (cell->ItemId == id && cell->Count == word && cell->Kind == itemByte) return true;
  }
}

void TPelk_HighLevelSkillRepair::ShowModal(bool requester) {
  RaiseServiceWindow(this, requester ? static_cast<Tqm_GrBasic*>(this) : FeeBox);
}

// ---- the rules --------------------------------------------------------------------

uint16_t TPelk_HighLevelSkillRepair::RecipeNumberOf(uint16_t itemId) {
  const TMib_ComPos& table = CraftingModule::Get().RecipeTable();
  const int j = RepairSeriesRange(itemId);
  return j >= 0 ? table.SeriesEntry(j) : table.IndexOfProduct(itemId);
}

// Gives the crystal number 0 to 11, or -1 when the item has none. The groups are tested from the
// broad ranges to the series, and they do not overlap.
int TPelk_HighLevelSkillRepair::IceCrystalOf(uint16_t id) {
  if (RepairInRanges({{34101, 34110}, {34121, 34130}, {34141, 34150}, {34161, 34170}, {34181, 34190}, {34201, 34210}},
                     id))
    return 0;
  if (RepairInRanges({{34221, 34230}, {34241, 34250}, {34301, 34310}, {34321, 34330}, {34341, 34350}}, id)) return 1;
  if (RepairInRanges({{34261, 34270}, {34281, 34290}}, id)) return 2;
  // Three neighbouring ids take the crystals 3, 4 and 5: 34382 is 34381 + 1 and gives 4.
  for (int k = 0; k < 3; ++k)
    for (uint16_t base : {34361, 34381, 34401, 34421, 34441, 34461})
      if (id == base + k) return 3 + k;
  const int j = RepairSeriesRange(id);
  if (j >= 0) {
    // Armour 34481.. in threes of sun, moon, star, then ornaments.
    static constexpr int kRangeCrystal[21] = {6, 7, 8, 6, 7, 8, 9, 10, 11, 9, 10, 11, 6, 7, 8, 6, 7, 8, 6, 7, 8};
    return kRangeCrystal[j];
  }
  return -1;
}

// Gives the work skill entry counted from 1, with 0 for an item that no skill repairs. SkillEnough
// subtracts 1 for the index.
int TPelk_HighLevelSkillRepair::SkillEntryOf(uint16_t id) {
  if (RepairInRanges({{34101, 34110}, {34121, 34130}, {34141, 34150}, {34161, 34170}, {34181, 34190}, {34201, 34210},
                      {34361, 34363}, {34381, 34383}, {34401, 34403}, {34421, 34423}, {34441, 34443}, {34461, 34463}},
                     id))
    return 8;
  if (RepairInRanges({{34221, 34230}, {34241, 34250}, {34301, 34310}, {34321, 34330}, {34341, 34350}}, id)) return 4;
  if (RepairInRanges({{34261, 34270}, {34281, 34290}}, id)) return 2;
  const int j = RepairSeriesRange(id);
  // The ranges 6 to 11 are the ones that take the crystals 9 to 11 in IceCrystalOf; the other
  // ranges use entry 4.
  if (j >= 6 && j <= 11) return 2;
  if (j >= 0) return 4;
  return 0;
}

// Judges by the recipe of the item placed last. Where the recipe names no particular crystal, the
// answer is true.
bool TPelk_HighLevelSkillRepair::CrystalMatches(uint16_t itemId) const {
  const int series = RepairRecipe.Series();
  const int level = RepairRecipe.CrystalLevel;
  if (series == 25) {
    const int k = IceCrystalOf(RepairRecipe.ProductId);
    // Crystal number 4 is item 16311. A product without a crystal number accepts anything.
    return k < 0 || itemId == 16307 + k;
  }
  // A level outside 1 to 5 has no crystal of its own, so nothing is refused.
  if (level < 1 || level > 5) return true;
  switch (series) {
    case 21: return itemId == 61000 + level;
    // Series 22 at level 3 asks for item 61013.
    case 22: return itemId == 61010 + level;
    case 23: return itemId == 61020 + level;
    default: return true;
  }
}

// The hint follows the same series and level as CrystalMatches, so the two have to stay in step.
// One crystal restores a tenth for series 21 to 23 but 2% for series 25. An empty text makes Paint
// draw no hint.
std::string TPelk_HighLevelSkillRepair::NeedText() const {
  const std::string level = std::to_string(RepairRecipe.CrystalLevel);
  switch (RepairRecipe.Series()) {
    case 21: return "每一颗修复晶能修复1成 修复此物品需日系" + level + "级修复晶";
    case 22: return "每一颗修复晶能修复1成 修复此物品需月系" + level + "级修复晶";
    case 23: return "每一颗修复晶能修复1成 修复此物品需星系" + level + "级修复晶";
    case 25: {
      const int k = IceCrystalOf(RepairRecipe.ProductId);
      return k < 0 ? std::string() : std::string("每一颗修复晶能修复2% 修复此物品需") + kIceCrystalNames[k];
    }
    default: return {};
  }
}

bool TPelk_HighLevelSkillRepair::SkillEnough() const {
  const int entry = SkillEntryOf(RepairRecipe.ProductId);
  // Entry 0 has to leave here, since entry - 1 would become a huge index.
  if (entry == 0 || !qm_Role1) return false;
  return qm_Role1->FWorkSkills[static_cast<size_t>(entry - 1)].Level >= RepairRecipe.NeedSkillLevel;
}

// ---- the grids' events --------------------------------------------------------------

bool TPelk_HighLevelSkillRepair::ItemIn(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  const uint16_t recipe = RecipeNumberOf(itemId);
  // An item without a recipe has none: the previous item's recipe must not
  // stay behind for it.
  RepairRecipe = recipe != 0 ? CraftingModule::Get().RecipeTable().Record(recipe) : ComPosRecipe{};
  const gamedata::ItemDataRec& item = gamedata::ItemRecordOfId(itemId);
  // Byte 176 of the item record holds the class, and just the advanced class goes on.
  if (item.U8(176) != kAdvancedItemClass) {
    AddNote("此物品非进阶武器防具饰品工具 无法修复", 0);
    return false;
  }
  // Byte 173 is the value of an undamaged item. When the item's own byte equals it there is
  // nothing to repair, and the recipe is dropped again so that no crystals can follow.
  if (itemByte == item.U8(173)) {
    AddNote("此物品尚未损害 无法修复", 0);
    RepairRecipe = ComPosRecipe{};
    return false;
  }
  // Recipes below this code belong to ordinary goods; an item for which no recipe was found is
  // turned away here too.
  if (RepairRecipe.SeriesCode < 210000) {
    AddNote("此物品非进阶物品 无法修复", 0);
    return false;
  }
  if (qm_MsgSender) SendRepairPlace(*qm_MsgSender, itemId, word, itemByte, recipe);
  return true;
}

bool TPelk_HighLevelSkillRepair::CrystalIn(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  // A series code of 0 stands for no item placed, and without a recipe the crystal could not be
  // judged.
  if (RepairRecipe.SeriesCode == 0) {
    AddNote("尚未放入所要修的物品", 0);
    return false;
  }
  if (!CrystalMatches(itemId)) {
    AddNote("修复所需物品不符", 0);
    return false;
  }
  if (RepairCellsInUse(NeedGrid) > kRepairCrystalCells) {
    AddNote("修复晶已经足够", 0);
    return false;
  }
  if (qm_MsgSender) SendRepairCrystalIn(*qm_MsgSender, itemId, word, itemByte);
  return true;
}

bool TPelk_HighLevelSkillRepair::GivenIn(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  // The same request serves both directions: 1 puts an item in, 2 in GivenOut takes it out.
  if (qm_MsgSender) SendRepairGiven(*qm_MsgSender, 1, itemId, word, itemByte);
  return true;
}

bool TPelk_HighLevelSkillRepair::CrystalOut(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  if (qm_MsgSender) SendRepairCrystalOut(*qm_MsgSender, itemId, word, itemByte);
  return true;
}

bool TPelk_HighLevelSkillRepair::GivenOut(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  if (qm_MsgSender) SendRepairGiven(*qm_MsgSender, 2, itemId, word, itemByte);
  return true;
}

bool TPelk_HighLevelSkillRepair::BagIn(const std::string& from, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  // Into the bag from the crystal or the given-items grid: the same removal
  // as an item displaced from there.
  if (from == "RepairNeedItems") return CrystalOut(itemId, word, itemByte);
  if (from == "GivenItems") return GivenOut(itemId, word, itemByte);
  // A drop from elsewhere, such as a move within the bag, is allowed and needs no request.
  return true;
}

// ---- the buttons ---------------------------------------------------------------------

void TPelk_HighLevelSkillRepair::RepairClick() {
  if (RepairCellsInUse(ItemGrid) == 0) return AddNote("你尚未放入要修复的物品", 0);
  // The skill counts only when this player repairs with the own skill and a special tool is
  // picked; otherwise the check is passed over.
  if (qm_CommandForm && qm_CommandForm->SpecialPickTool != 0 && RepairBySkill() && !SkillEnough())
    return AddNote("技能等级不足..", 0);
  // The decision 1 goes out before the window closes, since closing can end the life of this
  // object.
  if (qm_MsgSender) SendRepairDecision(*qm_MsgSender, 1);
  // The state's pointer is closed through its own helper when it holds this window; a window it
  // does not hold is released by itself.
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair);
  else ReleaseServiceWindow(this);
}

void TPelk_HighLevelSkillRepair::PayClick() {
  // The editor takes any text: an amount is its digits only (empty: 0).
  uint64_t amount = 0;
  for (char c : FeeBox->Text) {
    if (c < '0' || c > '9') {
      // The largest value stands for a wrong character, so the comparison with the money below
      // refuses it along with amounts that are too high.
      amount = UINT64_MAX;
      break;
    }
    // The text 125 is built up as 1, 12, 125.
    amount = amount * 10 + static_cast<uint64_t>(c - '0');
  }
  // Without a role the money counts as 0, so that no amount above 0 is sent.
  const uint64_t money = qm_Role1 ? qm_Role1->FMoney : 0;
  if (amount > money) {
    AddNote("你身上钱不够", 0);
    FeeBox->SetText("0");
    return;
  }
  if (qm_MsgSender) SendRepairMoney(*qm_MsgSender, static_cast<uint32_t>(amount));
}

// Gives the repair up: the picked tool is cleared, the window closes, decision 2 is sent and the
// flags of both sides are reset.
void TPelk_HighLevelSkillRepair::CloseClick() {
  if (qm_CommandForm) qm_CommandForm->SpecialPickTool = 0;
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair);
  else ReleaseServiceWindow(this);
  // From here on only globals are used, because the window may already be gone.
  if (qm_MsgSender) SendRepairDecision(*qm_MsgSender, 2);
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->ClearRepairFlags();
}

void TPelk_HighLevelSkillRepair::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t back = canvas.FindPicture("lote06");
  // The background is left out when its picture is not found. It has to come first, as the rest is
  // drawn over it.
  if (back != -1) canvas.DrawPicture(back, Left, Top, true);
  // 484 is the left edge 360 of the crystal grid plus the 124 at which its scroll bar begins.
  canvas.DrawPicture(canvas.FindPicture("itmscrl"), Left + 484, Top + 30, true);
  canvas.DrawPicture(canvas.FindPicture("advskl04"), Left + 154, Top + 30, true);
  PaintGrids(*this);
  const std::string need = NeedText();
  if (!need.empty()) canvas.DrawText(0, Left + 170, Top + 46, 0, 0x001F, 0, 128, 20, need, true);
}

void TPelk_HighLevelSkillRepair::Draw(Tqm_MenuHandler& handler) {
  // The frame and grids are painted before the children, so that buttons and the fee field lie on
  // top.
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void CloseHighLevelSkillRepair() {
  if (!SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair) return;
  // The modal state is lifted while the window still exists, as the handler is given its address;
  // freeing comes after that.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair.get());
  FreeManagedForm(SkillsState::Of(SkillsModule::Get()).HighLevelSkillRepair);
}
