/*
 * One window class serves nine modes of child care: status, equipment, selling, moving items
 * between role and child, and settings. Open makes the single instance, the constructor builds the
 * page for its mode, and ShowChild fills in the data and raises it. The sell and transfer pages
 * work on two grids: clicks move cells from the source to the staged grid and back, and the
 * confirm button sends what is staged. The equipment page sends its requests at once and moves the
 * item between its grids when EquipDone or UnequipDone reports the answer.
 */
#include "features/children/drel_childmenu.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "base/qm_randompath.h"
#include "features/children/children_state.h"
#include "features/pets/pets_module.h"
#include "gamedata/drel_menu.h"
#include "gamedata/item_table.h"
#include "graphics/kits/pya_util.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/children.h"
#include "protocol/requests/game.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/child_route.h"
#include "world/drel_childmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

struct ChildMenuModeRec {
  int32_t Left, Top, Width, Height;
  const char* Background;
  int32_t CloseLeft, CloseTop;
};
// Indexed by mode. Row 0 is a filler that is never used, because the constructor turns a mode
// outside 1..9 into 1.
constexpr ChildMenuModeRec kChildMenuModes[10] = {
    {0, 0, 0, 0, "", 0, 0},
    {240, 30, 523, 458, "inf007", 435, 67},   {240, 30, 523, 458, "inf007", 435, 67},
    {240, 30, 523, 458, "frm004", 435, 67},   {200, 70, 500, 379, "sghost01", 472, 12},
    {100, 50, 619, 418, "home15", 560, 56},   {100, 50, 619, 418, "home15", 560, 56},
    {290, 45, 317, 449, "lote04", 290, 11},   {290, 45, 317, 449, "lote04", 290, 11},
    {290, 45, 317, 449, "lote04", 290, 11},
};

// The equipment boxes: slot numbers and places (slot 5 has no box).
constexpr uint8_t kChildBoxSlots[8] = {1, 2, 3, 4, 6, 7, 8, 9};
// In the order of kChildBoxSlots: box 4 at (323, 185) is slot 6.
constexpr TPoint kChildBoxPlaces[8] = {{318, 126}, {367, 129}, {375, 217}, {321, 246},
                                       {323, 185}, {395, 174}, {394, 257}, {388, 297}};

// In milliseconds. Equipment clicks and drops within this time of the last request are ignored, so
// a quick second click cannot overwrite EquipTab and EquipCell.
constexpr uint32_t kEquipPause = 500;

// Index 0 means the table has no such id. ShowChild, SlotCellClick and SourceCellClick ask this
// before they read an item's record.
bool ItemKnown(uint16_t id) { return gamedata::ItemIndexOfId(id) != 0; }
uint8_t ItemWeight(uint16_t id) { return gamedata::ItemRecordOfId(id).Weight(); }
uint8_t ItemSlotKind(uint16_t id) { return gamedata::ItemRecordOfId(id).U8(162); }
std::string ItemNameOf(uint16_t id) { return gamedata::ItemRecordOfId(id).Name(); }

// Without the game settings no item counts as unstorable.
bool IsUnstorable(uint16_t id) { return qm_GameSet && qm_GameSet->IsUnstorableItem(1, id); }

// The result is a copy, so moving cells between grids never changes the child's containers.
GridContainers ChildGridContainers(const TDrel_ChildManager& children) {
  GridContainers out;
  for (size_t c = 0; c < out.size(); ++c)
    for (const ChildItemEntry& e : children.Containers[c]) out[c].push_back({e.ItemId, e.Value, e.Byte, e.Mark});
  return out;
}

GridContainers RoleGridContainers(const Tqm_Role& role) {
  GridContainers out;
  for (size_t c = 0; c < out.size(); ++c) {
    // UsedSlots is capped at the bag size so that a larger count cannot read past the end of the
    // bag.
    const int32_t used = std::min(role.UsedSlots[c], Tqm_Role::kContainerSlots);
    for (int32_t i = 0; i < used; ++i) {
      const RoleItemRec& s = role.Bags[c][static_cast<size_t>(i)];
      // The mark is the state without its top bit: 0x92 becomes 0x12, and 0x80 becomes 0, the
      // value RoleFreeEntries counts as free.
      out[c].push_back({s.ItemId, s.Word, s.ItemByte, static_cast<uint8_t>(s.State & 0x7F)});
    }
  }
  return out;
}

// The role's free entries (state 0) with the id and kind byte.
int32_t RoleFreeEntries(const Tqm_Role& role, uint16_t id, uint8_t kind) {
  // Each bag entry counts as one, whatever its word holds, and both the id and the kind byte must
  // match.
  int32_t n = 0;
  for (const auto& bag : role.Bags)
    for (const RoleItemRec& s : bag) n += s.ItemId == id && s.ItemByte == kind && (s.State & 0x7F) == 0;
  return n;
}

Tqm_Button* ChildMenuButton(Tqm_Form* parent, const char* picture, int32_t left, int32_t top, int32_t width,
                            int32_t height, std::function<void()> press) {
  auto* b = new Tqm_Button(parent);
  b->SetBounds(left, top, width, height);
  b->Picture = WidgetCanvas().FindPicture(picture);
  b->OnMouseDown = std::move(press);
  return b;
}

// The scroll bar of a staged list at (left, top) of the window, linked to
// its grid: the arrows and the thumb move the grid's rows.
void ChildListScrollBar(TDrel_Grid& grid, int32_t left, int32_t top) {
  // The bar's rectangles are relative to the grid, while the caller gives window coordinates. On
  // the sell page 415 - 330 puts the bar at x 85, right at the edge of the 85 wide grid; on the
  // transfer pages 538 - 330 gives 208.
  const int32_t x = left - grid.Left, y = top - grid.Top;
  grid.CreateScrollBar(TRect{x, y, 27, 168}, "scr001", TRect{x + 5, y + 4, 18, 20}, "scr002",
                       TRect{x + 5, y + 144, 18, 20}, "scr003", TRect{x + 1, y + 27, 24, 20}, 240 - grid.Top,
                       grid.Rows);
  if (!grid.ScrollBar) return;
  grid.ScrollBar->SetBackPicture("vscrBG1");
  grid.ScrollBar->TrackWidth = 26;
  grid.ScrollBar->BackPictureHeight = 113;
}

}  // namespace

// An unknown mode falls back to the status page. A page's widgets exist only in its own modes, so
// other methods check the grids and buttons for null before using them.
TDrel_ChildMenu::TDrel_ChildMenu(uint8_t mode) : Mode(mode >= 1 && mode <= 9 ? mode : 1) {
  const ChildMenuModeRec& m = kChildMenuModes[Mode];
  SetBounds(m.Left, m.Top, m.Width, m.Height);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture(m.Background);
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(m.CloseLeft, m.CloseTop, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  // OpenMaterialList replaces this handler with one that also calls CloseClick and then runs its
  // own step.
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  switch (Mode) {
    case 1: case 2: BuildStatusPage(); break;
    case 3: BuildEquipPage(); break;
    case 4: BuildSellPage(); break;
    case 5: case 6: BuildTransferPage(); break;
    default: BuildSettingsPage(); break;
  }
}

TDrel_ChildMenu::~TDrel_ChildMenu() {
  // The state's pointer lets go of a window that is destroyed while it still holds it; otherwise
  // it would dangle and Open would refuse every later window.
  if (ChildrenState::Of(ChildrenModule::Get()).ChildMenu.get() == this) ChildrenState::Of(ChildrenModule::Get()).ChildMenu.release();
}

// An open window is left as it is, whatever its mode, and the caller gets null; the code 73
// handler, for example, gets mode 2 only when no child care window exists. The state takes
// ownership before the form is registered and filled.
TDrel_ChildMenu* TDrel_ChildMenu::Open(uint8_t mode) {
  if (ChildrenState::Of(ChildrenModule::Get()).ChildMenu) return nullptr;
  ChildrenState::Of(ChildrenModule::Get()).ChildMenu.reset(new TDrel_ChildMenu(mode));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(ChildrenState::Of(ChildrenModule::Get()).ChildMenu.get());
  ChildrenState::Of(ChildrenModule::Get()).ChildMenu->ShowChild();
  return ChildrenState::Of(ChildrenModule::Get()).ChildMenu.get();
}

// Eight entries more than the load limit: a limit of 50 gives 58 slots.
int32_t TDrel_ChildMenu::ChildSlotCapacity(const TDrel_ChildManager& children) { return children.LoadLimit() + 8; }

void TDrel_ChildMenu::BuildEquipPage() {
  SourceGrid = new TDrel_Grid(this);
  SourceGrid->SetBounds(76, 159, 202, 185);
  SourceGrid->SetupChildBags();
  SourceGrid->NoDragOut = 1;
  if (ChildManager) SourceGrid->LoadFromChild(ChildGridContainers(*ChildManager));
  SourceGrid->OnCellRightDown = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t index, int32_t) {
    BagCellClick(id, count, kind, index);
  };
  // All eight boxes are built even without a child manager, since EquipDone and UnequipDone
  // dereference them once SourceGrid exists.
  for (int32_t b = 0; b < 8; ++b) {
    auto* box = new TDrel_Grid(this);
    box->SetBounds(kChildBoxPlaces[b].X, kChildBoxPlaces[b].Y, 36, 36);
    box->Setup(1, 1, 0, 2);
    box->NoDragOut = 1;
    box->SetCaption(std::to_string(kChildBoxSlots[b]));
    // The box number is captured by value, because the handlers run after the loop has ended.
    box->OnCellRightDown = [this, b](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t, int32_t) {
      SlotCellClick(b, id, count, kind);
    };
    box->OnDropCheck = [this, b](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t index,
                                 const std::string&) { return SlotDropEquip(b, id, count, kind, index); };
    SlotGrids[static_cast<size_t>(b)] = box;
    if (!ChildManager) continue;
    // Equipment is indexed by slot less one: box 4 is slot 6 and reads Equipment[5].
    const ChildWornRec& worn = ChildManager->Equipment[kChildBoxSlots[b] - 1u];
    if (worn.ItemId != 0) box->PutItem(1, worn.ItemId, worn.Value, worn.Byte, 0);
  }
}

void TDrel_ChildMenu::BuildSellPage() {
  OkButton = ChildMenuButton(this, "Buy002", 160, 310, 56, 30, [this] { SellClick(); });
  CancelButton = ChildMenuButton(this, "Buy003", 290, 310, 56, 30, [this] { SellCancelClick(); });
  SourceGrid = new TDrel_Grid(this);
  SourceGrid->SetBounds(30, 120, 202, 185);
  SourceGrid->SetPicture("market03");
  SourceGrid->SetupChildBags();
  SourceGrid->NoDragOut = 1;
  if (ChildManager) SourceGrid->LoadFromChild(ChildGridContainers(*ChildManager));
  SourceGrid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t index, int32_t) {
    SellSourceClick(id, count, kind, index);
  };
  // Staged cells are kept in the first tab: Cells[0], which the grid's methods call tab 1.
  StagedGrid = new TDrel_Grid(this);
  StagedGrid->SetBounds(330, 120, 85, 164);
  StagedGrid->SetPicture("advskl02");
  StagedGrid->Setup(4, 2, 0, 2);
  StagedGrid->NoSwapIn = 1;
  StagedGrid->NoDragOut = 1;
  StagedGrid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t index, int32_t) {
    SellStagedClick(id, count, kind, index);
  };
  ChildListScrollBar(*StagedGrid, 415, 120);
  ListFrame = WidgetCanvas().FindPicture("itmscrl");
}

void TDrel_ChildMenu::BuildTransferPage() {
  OkButton = ChildMenuButton(this, "pad020", 170, 332, 74, 32, [this] { TransferClick(); });
  CancelButton = ChildMenuButton(this, "pad021", 377, 332, 74, 32, [this] { TransferCancelClick(); });
  SourceGrid = new TDrel_Grid(this);
  SourceGrid->SetBounds(77, 121, 202, 185);
  // Mode 5 stores from the role's bags to the child, mode 6 takes out of the child's bags; only
  // the source differs, the staged grid is set up the same way.
  if (Mode == 5) {
    SourceGrid->Setup(0, 0, 0, 0);
    if (qm_Role1) SourceGrid->LoadFromRole(RoleGridContainers(*qm_Role1));
  } else {
    SourceGrid->SetupChildBags();
    if (ChildManager) SourceGrid->LoadFromChild(ChildGridContainers(*ChildManager));
  }
  SourceGrid->NoDragOut = 1;
  SourceGrid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t index, int32_t) {
    SourceCellClick(id, count, kind, index);
  };
  StagedGrid = new TDrel_Grid(this);
  StagedGrid->SetBounds(330, 121, 202, 185);
  StagedGrid->Setup(4, 5, 0, 2);
  StagedGrid->NoDragOut = 1;
  StagedGrid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t index, int32_t) {
    StagedCellClick(id, count, kind, index);
  };
  ChildListScrollBar(*StagedGrid, 538, 121);
  ListFrame = WidgetCanvas().FindPicture("itmscrl");
}

void TDrel_ChildMenu::ShowChild() {
  const TDrel_ChildManager* children = ChildManager;
  const TDrel_ChildMan* child = children ? children->OwnChild : nullptr;
  if (child) {
    // Looks above 127 are girls, numbered from there: 130 gives picture hgd103, while a boy's look
    // 3 gives hbd103.
    const uint8_t look = child->GetLook();
    Portrait = WidgetCanvas().FindPicture(look > 127 ? "hgd10" + std::to_string(look - 127)
                                                     : "hbd10" + std::to_string(look));
    SexText = look > 127 ? "女" : "男";
  }
  if (children && (Mode == 1 || Mode == 2)) {
    // A birthday past the calendar's last time shows as empty text instead of being converted.
    BirthdayText = children->Birthday <= Drel_Menu::kLastGameTime ? Drel_Menu::GameDateText(children->Birthday) : "";
    // A guardian who matches neither parent id leaves the text empty.
    GuardianText = children->GuardianId == children->FirstParentId    ? children->MotherName
                   : children->GuardianId == children->SecondParentId ? children->FatherName
                                                                      : "";
    ItemCountText = std::to_string(children->CountUsedSlots());
    LoadText = std::to_string(children->GetTotalWeight()) + "/" + std::to_string(children->LoadLimit());
    KeepNames.clear();
    PickNames.clear();
    for (uint16_t id : children->KeptResources)
      if (id != 0 && ItemKnown(id)) KeepNames.push_back(ItemNameOf(id));
    for (uint16_t id : children->PickedItems)
      if (id != 0 && ItemKnown(id)) PickNames.push_back(ItemNameOf(id));
  }
  // DestLoad and DestUsed describe the receiving side: the child when storing, the role when
  // taking out. They are read here and do not change as cells are staged, so IsOverLoad adds the
  // staged weight itself.
  if (Mode == 5 && children) {
    DestLoad = children->GetTotalWeight();
    DestUsed = children->CountUsedSlots();
  } else if (Mode == 6 && qm_Role1) {
    DestLoad = qm_Role1->FLoad;
    DestUsed = qm_Role1->GetItemTotal();
  }
  RaiseServiceWindow(this, this);
  // Raising shows every child widget: the arrows follow the page.
  if (PrevButton) PrevButton->Visible = StatusPage > 1;
  if (NextButton) NextButton->Visible = StatusPage < 3;
}

// The window the state owns is closed through the state's pointer; one made outside Open is only
// released. Closing may free the window, so a caller must not touch a member afterwards.
void TDrel_ChildMenu::CloseClick() {
  if (ChildrenState::Of(ChildrenModule::Get()).ChildMenu.get() == this)
    CloseServiceWindow(ChildrenState::Of(ChildrenModule::Get()).ChildMenu);
  else ReleaseServiceWindow(this);
}

// ---- the equip page ------------------------------------------------------------

void TDrel_ChildMenu::BagCellClick(uint16_t item, uint16_t count, uint8_t kind, int32_t index) {
  if (MsSince(LastEquipTime) < kEquipPause || item == 0) return;
  TDrel_ChildManager* children = ChildManager;
  if (item == 40759) {
    // Without an own child the appearance window opens with look 1 and style 1. No request goes
    // out here.
    const TDrel_ChildMan* child = children ? children->OwnChild : nullptr;
    PetsModule::Get().OpenChildAppearanceWindow(child ? child->GetLook() : 1, child ? child->GetStyle() : 1);
    return CloseClick();
  }
  const uint8_t slotKind = ItemSlotKind(item);
  if (slotKind >= 1 && slotKind <= 9) {
    if (qm_MsgSender) SendChildEquip(*qm_MsgSender, {item, count, kind}, slotKind);
    if (children) children->MarkItem(item, count, 18, kind);
    LastEquipTime = qm_NowTime;
    // Value counts tabs from 0 and the grid's methods from 1, so the third tab is stored as 3.
    // EquipDone uses this tab and cell to take the item out of the bag once the server has
    // answered.
    EquipTab = static_cast<uint8_t>(SourceGrid->Value + 1);
    EquipCell = static_cast<uint8_t>(index);
  }
  if (item == 58011) {
    // Everything after this uses arguments, locals and globals only, since the window may be gone.
    CloseClick();
    if (qm_MsgSender) SendChildItemChoice(*qm_MsgSender, std::string{'\x01', static_cast<char>(kind)});
    // The item came out of the child's bag: it is used up there.
    if (children) children->RemoveItem(1, item, kind, count);
  }
  if (item >= 58012 && item <= 58016) {
    // A costume for the child: its list, with the kind byte kept for the choice.
    if (qm_CommandForm) qm_CommandForm->UseItemByte = kind;
    CloseClick();
    PetsModule::Get().OpenChildCostumeList(item);
  }
}

void TDrel_ChildMenu::SlotCellClick(int32_t box, uint16_t item, uint16_t count, uint8_t kind) {
  (void)box;
  if (MsSince(LastEquipTime) < kEquipPause || !ItemKnown(item)) return;
  if (const TDrel_ChildManager* children = ChildManager) {
    // Taking an item off puts it back into the child's bags, so it must fit: a weight of 45 plus
    // an item of 6 gives 51, too much for a limit of 50.
    if (children->GetTotalWeight() + ItemWeight(item) > children->LoadLimit()) return AddNote("负重不足", 0);
    if (children->CountUsedSlots() + 1 > ChildSlotCapacity(*children)) return AddNote("空间不足", 0);
  }
  const uint8_t slotKind = ItemSlotKind(item);
  if (slotKind < 1 || slotKind > 9) return;
  // The grids stay as they are; UnequipDone moves the item when code 191/72 arrives.
  if (qm_MsgSender) SendChildUnequip(*qm_MsgSender, {item, count, kind}, slotKind);
  LastEquipTime = qm_NowTime;
}

// A box takes only items whose slot kind is its own slot: box 4 takes kind 6, because slot 5 has
// no box.
bool TDrel_ChildMenu::SlotDropEquip(int32_t box, uint16_t item, uint16_t count, uint8_t kind, int32_t index) {
  if (box < 0 || box >= 8) return false;
  const uint8_t slot = kChildBoxSlots[box];
  if (ItemSlotKind(item) != slot || MsSince(LastEquipTime) < kEquipPause) return false;
  if (qm_MsgSender) SendChildEquip(*qm_MsgSender, {item, count, kind}, slot);
  LastEquipTime = qm_NowTime;
  EquipTab = static_cast<uint8_t>(SourceGrid ? SourceGrid->Value + 1 : 0);
  EquipCell = static_cast<uint8_t>(index);
  // The server's answer moves the item.
  return false;
}

namespace {
// Slots past the gap move down by one: slot 9 arrives as index 8 and is box 7, while slot 4
// arrives as index 3 and is box 3.
int32_t ChildBoxOf(int32_t slotIndex) { return slotIndex <= 4 ? slotIndex : slotIndex - 1; }
}  // namespace

// Runs when the server confirms, not on the click. The new item leaves the bag first, then the old
// one moves out of the box, and only then is the box filled, since it has a single cell.
void TDrel_ChildMenu::EquipDone(uint16_t item, uint16_t count, uint8_t kind, int32_t slotIndex) {
  const int32_t b = ChildBoxOf(slotIndex);
  if (b < 0 || b >= 8 || !SourceGrid) return;
  TDrel_Grid& box = *SlotGrids[static_cast<size_t>(b)];
  SourceGrid->RemoveItem(item, count, kind, EquipTab, EquipCell);
  if (GridCell* old = box.CellAt(0, 0); old && old->ItemId != 0) {
    const GridCell was = *old;
    box.RemoveItem(was.ItemId, was.Count, was.Kind, 1, 0);
    // The displaced item goes to the tab the new one came from. With EquipTab 0 no tab was
    // recorded, and AddItem is used instead.
    if (EquipTab >= 1) SourceGrid->AddItemToTab(EquipTab, was.ItemId, was.Count, was.Kind, 1);
    else SourceGrid->AddItem(was.ItemId, was.Count, was.Kind, 0, 1);
  }
  box.PutItem(1, item, count, kind, 0);
  // Cleared so that a later answer cannot reuse this tab and cell.
  EquipTab = 0;
  EquipCell = 0;
}

// The item arguments are ignored: what the box really holds is moved back, and an empty box
// changes nothing.
void TDrel_ChildMenu::UnequipDone(uint16_t, uint16_t, uint8_t, int32_t slotIndex) {
  const int32_t b = ChildBoxOf(slotIndex);
  if (b < 0 || b >= 8 || !SourceGrid) return;
  TDrel_Grid& box = *SlotGrids[static_cast<size_t>(b)];
  GridCell* old = box.CellAt(0, 0);
  if (!old || old->ItemId == 0) return;
  // Copied because RemoveItem works on the very cell that old points to, and its values are still
  // needed for AddItem.
  const GridCell was = *old;
  box.RemoveItem(was.ItemId, was.Count, was.Kind, 1, 0);
  SourceGrid->AddItem(was.ItemId, was.Count, was.Kind, 0, 1);
}

// ---- moving cells ------------------------------------------------------------------

void TDrel_ChildMenu::MoveCell(TDrel_Grid& from, int32_t fromTab, int32_t index, TDrel_Grid& to, uint16_t item,
                               uint16_t count, uint8_t kind) {
  // Only the two grids change; the role's bags and the child's containers are not touched here.
  // Callers pass index -1 when no particular cell is meant, and the entry is then named by id,
  // count and kind.
  from.RemoveItem(item, count, kind, fromTab, index);
  if (&to == StagedGrid) to.PutItem(1, item, count, kind, 0);
  else to.AddItem(item, count, kind, 0, 1);
}

std::vector<std::pair<uint16_t, uint8_t>> TDrel_ChildMenu::StagedEntries() const {
  std::vector<std::pair<uint16_t, uint8_t>> out;
  if (!StagedGrid || StagedGrid->Cells.empty()) return out;
  // Cells with id 0 are empty and skipped. The same item in several cells yields several entries,
  // which is what CountStaged counts.
  for (const GridCell& c : StagedGrid->Cells[0])
    if (c.ItemId != 0) out.emplace_back(c.ItemId, c.Kind);
  return out;
}

int32_t TDrel_ChildMenu::CountStaged(uint16_t item, uint8_t kind) const {
  int32_t n = 0;
  for (const auto& [id, k] : StagedEntries()) n += id == item && k == kind;
  return n;
}

int32_t TDrel_ChildMenu::CountInSource(uint16_t item, uint8_t kind) const {
  // The test against id 0 keeps empty cells out even when item is 0.
  int32_t n = 0;
  if (SourceGrid)
    for (const auto& tab : SourceGrid->Cells)
      for (const GridCell& c : tab) n += c.ItemId != 0 && c.ItemId == item && c.Kind == kind;
  return n;
}

int32_t TDrel_ChildMenu::CountSourceTab3(uint16_t item) const {
  int32_t n = 0;
  // The third tab is Cells[2]; a grid with fewer tabs counts as holding none.
  if (SourceGrid && SourceGrid->Cells.size() >= 3)
    for (const GridCell& c : SourceGrid->Cells[2]) n += c.ItemId != 0 && c.ItemId == item;
  return n;
}

int32_t TDrel_ChildMenu::SourceWeight() const {
  // Each filled cell adds its item's weight once, not multiplied by the cell's count. Staged cells
  // have left this grid and no longer weigh.
  int32_t sum = 0;
  if (SourceGrid)
    for (const auto& tab : SourceGrid->Cells)
      for (const GridCell& c : tab)
        if (c.ItemId != 0) sum += ItemWeight(c.ItemId);
  return sum;
}

int32_t TDrel_ChildMenu::StagedWeight() const {
  int32_t sum = 0;
  for (const auto& entry : StagedEntries()) sum += ItemWeight(entry.first);
  return sum;
}

// ---- the sell page -------------------------------------------------------------

void TDrel_ChildMenu::SellSourceClick(uint16_t item, uint16_t count, uint8_t kind, int32_t index) {
  if (item == 0 || !SourceGrid || !StagedGrid) return;
  // Refused before the cell is staged, because SellClick does not test for it again.
  if (IsUnstorable(item)) return AddNote("此物品不可存放", 0);
  MoveCell(*SourceGrid, SourceGrid->Value + 1, index, *StagedGrid, item, count, kind);
}

void TDrel_ChildMenu::SellStagedClick(uint16_t item, uint16_t count, uint8_t kind, int32_t index) {
  if (item == 0 || !SourceGrid || !StagedGrid) return;
  MoveCell(*StagedGrid, 1, index, *SourceGrid, item, count, kind);
}

void TDrel_ChildMenu::SellCancelClick() {
  // Nothing was sent yet, so putting the staged cells back is enough; the window stays open.
  if (StagedGrid && SourceGrid) StagedGrid->MoveTabTo(1, *SourceGrid);
}

void TDrel_ChildMenu::SellClick() {
  std::vector<ChildItemRef> entries;
  TDrel_ChildManager* children = ChildManager;
  if (StagedGrid && !StagedGrid->Cells.empty()) {
    for (const GridCell& c : StagedGrid->Cells[0]) {
      if (c.ItemId == 0) continue;
      // The request counts its entries in one byte.
      if (entries.size() >= 255) break;
      // Marked after the limit test, so only cells that go into the request get the mark; a 256th
      // cell stays unmarked.
      if (children) children->MarkItem(c.ItemId, c.Count, 16, c.Kind);
      entries.push_back({c.ItemId, c.Count, c.Kind});
    }
  }
  // A home map of 0 is taken as not set yet and is set first. Map 9804 is then replaced by 7000,
  // so the route keys, the request and the route line all use 7000.
  if (children && children->ChildHomeMap == 0) children->SetChildHomeMap();
  int32_t town = children ? children->ChildHomeMap : 0;
  if (town == 9804) town = 7000;
  int32_t second = 0, third = 0;
  TChild_Route::GetMarketPoint(town, second, third);
  // The market trip: three route lines, none walked yet.
  if (children) {
    children->RouteKeys = {static_cast<uint16_t>(town), static_cast<uint16_t>(second), static_cast<uint16_t>(third)};
    children->RouteLinesWalked = 0;
  }
  if (!entries.empty() && qm_MsgSender) SendChildSell(*qm_MsgSender, static_cast<uint16_t>(town), entries);
  if (children && children->OwnChild && ChildRoute) children->OwnChild->RouteLine = ChildRoute->GetLine(town);
  CloseClick();
}

// ---- the store and take-out pages --------------------------------------------

bool TDrel_ChildMenu::IsOverLoad(int32_t extra) const {
  // Added in 64 bits so that the sum cannot overflow. In mode 5 the limit is 50 plus the bonus: 20
  // staged, 25 carried and an extra 6 make 51, too much without a load item but within 250 when
  // the child holds kLoadItem200.
  const int64_t s = int64_t{StagedWeight()} + DestLoad + extra;
  if (Mode == 5) {
    const TDrel_ChildManager* children = ChildManager;
    // The larger load item is tested first and the bonuses do not add up: holding both gives 300.
    const int32_t bonus = !children                                                    ? 0
                          : children->HoldsLoadItem(TDrel_ChildManager::kLoadItem300) ? 300
                          : children->HoldsLoadItem(TDrel_ChildManager::kLoadItem200) ? 200
                                                                                    : 0;
    return s > 50 + bonus;
  }
  return qm_Role1 && qm_Role1->GetMaxLoad() < s;
}

void TDrel_ChildMenu::SourceCellClick(uint16_t item, uint16_t count, uint8_t kind, int32_t index) {
  if (item == 0 || !SourceGrid || !StagedGrid || !ItemKnown(item)) return;
  const TDrel_ChildManager* children = ChildManager;
  const std::string name = ItemNameOf(item);
  if (Mode == 5) {
    if (ItemAlreadyActivated(item, count, kind)) return;
    Available = qm_Role1 ? RoleFreeEntries(*qm_Role1, item, kind) : 0;
    // Exactly one free entry needs no question, so the clicked cell moves at once.
    if (Available == 1) {
      if (IsUnstorable(item)) return AddNote("此物品不可存放", 0);
      if (IsOverLoad(ItemWeight(item))) return AddNote("负重不足", 0);
      if (children && ChildSlotCapacity(*children) < DestUsed + 1) return AddNote("空间不足", 0);
      return MoveCell(*SourceGrid, SourceGrid->Value + 1, index, *StagedGrid, item, count, kind);
    }
    if (Available < 1) return;
    // Staging does not touch the role's bags, so entries already staged are taken off: 5 free
    // entries with 2 staged leave 3 to offer.
    Available -= CountStaged(item, kind);
    Pending = {item, count, kind, static_cast<uint32_t>(SourceGrid->Value + 1)};
    if (children && children->HoldsLoadItem(TDrel_ChildManager::kLoadItem300))
      AddNote("小孩剩余负重:" + std::to_string(300 - children->GetTotalWeight()), 2);
    else if (children && children->HoldsLoadItem(TDrel_ChildManager::kLoadItem200))
      AddNote("小孩剩余负重:" + std::to_string(200 - children->GetTotalWeight()), 2);
    // The shared editor is cut to three characters for this question; TransferQuantityAnswer sets
    // it back to 16.
    if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(3);
    return AskText("请输入要存放於小孩身上「" + name + "」" + "物品的数量" + "(1.." + std::to_string(Available) + ")",
                   0, [](bool ok, int32_t n) {
                     // The answer looks the window up again instead of capturing this, because the
                     // window may be closed while the question is open.
                     if (ChildrenState::Of(ChildrenModule::Get()).ChildMenu)
                       ChildrenState::Of(ChildrenModule::Get()).ChildMenu->TransferQuantityAnswer(ok, n);
                   });
  }
  // With no own man the map is 0, which is not one of the special maps.
  const uint16_t scene = OwnMan() ? OwnMan()->MapNo : 0;
  const bool special = scene == 1744 || scene == 1755 || (scene >= 1706 && scene <= 1721);
  if (special && item >= 58404 && item <= 58406) return AddNote("特殊场景,不能取出此物品", 0);
  // The grid itself is counted, so cells already staged are gone from the number and need no
  // subtraction as in mode 5.
  Available = CountInSource(item, kind);
  // A load item is taken out one at a time whatever the number held, so each one passes the weight
  // checks below instead of the quantity question.
  if ((item == TDrel_ChildManager::kLoadItem300 || item == TDrel_ChildManager::kLoadItem200) && Available >= 1)
    Available = 1;
  if (Available == 1) {
    // What the source grid still holds, including the clicked item.
    const int32_t weight = SourceWeight();
    const char* kHeavy = "取出后负重将不足,请先取出其它物品";
    if (item == TDrel_ChildManager::kLoadItem300 && CountSourceTab3(item) < 2) {
      if (CountSourceTab3(TDrel_ChildManager::kLoadItem200) == 0 && weight > 50) return AddNote(kHeavy, 0);
      if (weight > 150) return AddNote(kHeavy, 0);
    }
    // The last kLoadItem200 may leave only when the grid weighs 50 or less, or when a kLoadItem300
    // stays: at 51 without one it is refused.
    if (item == TDrel_ChildManager::kLoadItem200 && CountSourceTab3(item) < 2 && weight > 50 &&
        CountSourceTab3(TDrel_ChildManager::kLoadItem300) == 0)
      return AddNote(kHeavy, 0);
    if (qm_Role1 && qm_Role1->GetMaxLoad() < int64_t{ItemWeight(item)} + qm_Role1->FLoad)
      return AddNote("负重不足", 0);
    if (qm_Role1 && qm_Role1->GetItemTotal() + 1 > 300) return AddNote("空间不足", 0);
    return MoveCell(*SourceGrid, SourceGrid->Value + 1, index, *StagedGrid, item, count, kind);
  }
  if (Available < 1) return;
  Pending = {item, count, kind, static_cast<uint32_t>(SourceGrid->Value + 1)};
  if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(3);
  AskText("请输入要取出「" + name + "」" + "物品的数量" + "(1.." + std::to_string(Available) + ")", 0,
          [](bool ok, int32_t n) {
            if (ChildrenState::Of(ChildrenModule::Get()).ChildMenu) ChildrenState::Of(ChildrenModule::Get()).ChildMenu->TransferQuantityAnswer(ok, n);
          });
}

void TDrel_ChildMenu::TransferQuantityAnswer(bool confirmed, int32_t n) {
  // Done before the early return, so a cancelled question does not leave the shared editor limited
  // to three characters.
  if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(16);
  if (!confirmed || !SourceGrid || !StagedGrid) return;
  if (n < 1 || n > Available) return AddNote("请输入正确数量", 0);
  const uint16_t item = Pending.ItemId;
  if (Mode == 5) {
    if (IsUnstorable(item)) return AddNote("此物品不可存放", 0);
    // The whole amount is tested before a single cell moves, so a refusal leaves both grids
    // unchanged: 4 pieces of weight 12 ask for 48 at once.
    if (IsOverLoad(n * ItemWeight(item))) return AddNote("负重不足", 0);
    if (const TDrel_ChildManager* children = ChildManager; children && ChildSlotCapacity(*children) < DestUsed + n)
      return AddNote("空间不足", 0);
  } else if (DestUsed + 1 > 500) {
    return AddNote("空间不足", 0);
  }
  for (int32_t i = 0; i < n; ++i)
    MoveCell(*SourceGrid, static_cast<int32_t>(Pending.Tab), -1, *StagedGrid, item, Pending.Count, Pending.Kind);
}

void TDrel_ChildMenu::StagedCellClick(uint16_t item, uint16_t count, uint8_t kind, int32_t index) {
  if (item == 0 || !SourceGrid || !StagedGrid) return;
  if (IsUnstorable(item)) return AddNote("此物品不可存放", 0);
  // Kept in a field because ReturnQuantityAnswer checks the typed number against it later.
  StagedCount = CountStaged(item, kind);
  if (StagedCount == 1) return MoveCell(*StagedGrid, 1, index, *SourceGrid, item, count, kind);
  // The tab is left at 0 because ReturnQuantityAnswer always takes from the staged tab 1.
  Pending = {item, count, kind, 0};
  const std::string name = ItemNameOf(item);
  // The wording names where the cells go back to: the child in mode 6, the role's bags in mode 5.
  const std::string head = Mode == 6 ? "请输入要存放於小孩身上「" : "请输入要取出「";
  AskText(head + name + "」" + "物品的数量" + "(1.." + std::to_string(StagedCount) + ")", 0, [](bool ok, int32_t n) {
    if (ChildrenState::Of(ChildrenModule::Get()).ChildMenu) ChildrenState::Of(ChildrenModule::Get()).ChildMenu->ReturnQuantityAnswer(ok, n);
  });
}

void TDrel_ChildMenu::ReturnQuantityAnswer(bool confirmed, int32_t n) {
  if (!confirmed || !SourceGrid || !StagedGrid) return;
  if (n < 1 || n > StagedCount) return AddNote("请输入正确数量", 0);
  // Each pass moves one entry, without a cell index because the number may span several cells.
  for (int32_t i = 0; i < n; ++i)
    MoveCell(*StagedGrid, 1, -1, *SourceGrid, Pending.ItemId, Pending.Count, Pending.Kind);
}

// With nothing staged this only closes the window. Role and child keep their items until codes
// 191/69 (stored) and 191/70 (taken out) move them.
void TDrel_ChildMenu::TransferClick() {
  std::vector<ChildItemRef> entries;
  if (StagedGrid && !StagedGrid->Cells.empty())
    for (const GridCell& c : StagedGrid->Cells[0])
      if (c.ItemId != 0) entries.push_back({c.ItemId, c.Count, c.Kind});
  if (!entries.empty() && qm_MsgSender) {
    if (Mode == 5) SendChildStore(*qm_MsgSender, entries);
    else SendChildTakeOut(*qm_MsgSender, entries);
  }
  CloseClick();
}

// The window stays open with the staged cells back in the source grid, ready for another choice.
void TDrel_ChildMenu::TransferCancelClick() {
  if (StagedGrid && SourceGrid) StagedGrid->MoveTabTo(1, *SourceGrid);
}
