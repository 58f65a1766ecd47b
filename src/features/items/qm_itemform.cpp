/*
 * Runs the bag window: a scrolling five-column grid with one tab per item page, the worn
 * equipment, and the belt slots. The slot widgets hold no items themselves; they look up qm_Role1
 * at each paint or click, and drags and double clicks become calls on the role. A grid widget
 * knows only its visible position, which SlotIndex turns into a bag slot by adding the page's
 * first shown row. Carrying the belt bag item switches the window to its larger layout. A double
 * click in the grid stores the Pending values, which PlaceOnShortcutAnswer uses later to fill the
 * quick-use bar.
 */
#include "features/items/qm_itemform.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/items/items_module.h"
#include "features/items/items_state.h"
#include "features/items/qm_iteminfoform.h"
#include "features/lists/lists_module.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/notices.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_shortcutimage.h"
#include "world/map_geometry.h"
#include "world/mapview_hooks.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kBeltBagItem = 40943;
constexpr uint16_t kStorageBagItem = 58276;
constexpr uint16_t kModeItem = 62803;

// Equipment positions of the eight equipment slots and their places
// (layout 2; layout 1 stands 35 pixels higher).
constexpr int32_t kEquipPositions[8] = {1, 2, 3, 4, 6, 7, 8, 9};
// Row i belongs to kEquipPositions[i], so both tables must keep the same order: position 6 is row
// 4, at 327, 188. Position 5 has no widget here.
constexpr int32_t kEquipPlaces[8][2] = {{322, 129}, {371, 132}, {379, 220}, {325, 249},
                                        {327, 188}, {399, 177}, {398, 260}, {392, 300}};
// Indexed by the equipment position itself, not by the order of the widgets; slot 0 is filler.
const char* const kEquipSlotNames[10] = {"", "头盔", "颈", "衣服", "披风", "左手", "右手", "护腕", "戒子", "靴子"};

// Null when the widget is null or its parent is not an item form, so callers must check the result
// before use.
Tqm_ItemForm* FormOf(const Tqm_GrBasic* w) { return w ? dynamic_cast<Tqm_ItemForm*>(w->Parent) : nullptr; }

bool CarriesItem(uint16_t id) { return qm_Role1 && qm_Role1->CompareItemCount(id, 0, 1); }

// The container of a page's kinds holds at most 515 slots.
const RoleItemRec* BagSlot(int container, int32_t slot) {
  // Containers count from 1 and slots from 0. The result points into the role's own record and is
  // no copy, so it shows later changes and should not be kept. Null stands for a missing role or
  // an index out of range.
  if (!qm_Role1 || container < 1 || container > 4 || slot < 0 || slot >= Tqm_Role::kContainerSlots) return nullptr;
  return &qm_Role1->Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)];
}

// The ring pair: a ring not yet given (data word 0, data byte 200) is given
// to a picked player; any other one asks for its summons.
constexpr uint16_t kRingA = 23045, kRingB = 23046;
constexpr uint8_t kRingNotGiven = 200;
constexpr uint16_t kMazeMapItem = 41004;

bool IsSummonRing(uint16_t id) { return id == kRingA || id == kRingB; }

void StartRingGiftPick(uint16_t ring) {
  if (!qm_Cursor) return;
  // The picture must be loaded under number 101 before the cursor is switched to that number.
  Tqm_Cursor::LoadNumbered(101, "cursor\\cur24_02.ani");
  qm_Cursor->ChangeCursor(101);
  // The ring's id travels with the cursor until a target is picked. The handler captures nothing
  // and looks up qm_CommandForm only at that moment.
  qm_Cursor->UseItemId = ring;
  qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
    if (qm_CommandForm) qm_CommandForm->PickRingTarget();
  });
  RoleNote("请选择要赠与的对象", 2);
}

void SendSummonAsk(uint16_t ring, uint16_t word, uint8_t ringByte) {
  // The sender as first argument selects the four-argument overload, so this is not a call to
  // itself.
  if (qm_MsgSender) SendSummonAsk(*qm_MsgSender, ring, word, ringByte);
  RoleNote("要求召唤询问讯息已送出", 2);
}

}  // namespace

// ---- the slots --------------------------------------------------------------------------

Tqm_ItemImage::SlotItem Tqm_ItemImage::GetSlotItem() const {
  const Tqm_ItemForm* form = FormOf(this);
  if (!form) return {};
  const RoleItemRec* s = BagSlot(form->Page(), form->SlotIndex(Value));
  if (!s) return {};
  return {s->ItemId, s->Word, s->ItemByte, s->State};
}

void Tqm_ItemImage::Paint() {
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  const SlotItem item = GetSlotItem();
  if (Dragging) {
    // A slot being dragged hands its item id to the menu handler and draws nothing at its own
    // place. Returning here also leaves DragLocked and Picture as the last normal paint set them.
    if (qm_MenuHandler) qm_MenuHandler->DragItem = item.Id;
    return;
  }
  // Locked until an item is drawn. EquipEndDrag and BeltEndDrag rely on this flag: they accept
  // only a locked cell as a target, and DblClick ignores one.
  DragLocked = 1;
  Picture = 0;
  // The top bit of State is ignored: 0x85 counts as 5 and is drawn, while 0x10 is 16 and leaves
  // the slot blank and locked.
  if (item.Id != 0 && (item.State & 0x7F) < 16) {
    WidgetCanvas().DrawItem(x, y, item.Id, true);
    DragLocked = 0;
    Picture = item.Id;
  }
  ShownId = item.Id;
  AskForDescription(item.Id, item.Word, item.Byte, x, y);
}

void Tqm_ItemImage::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::MouseDown(shift, x, y);
  Hovering = 0;
  Tqm_ItemForm* form = FormOf(this);
  if (!form) return;
  const SlotItem item = GetSlotItem();
  if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;  // no quick-use bar entry picked
  // Runs before the ring and map cases, so Ctrl with a press on such an item attaches the link and
  // still carries out the item's action.
  if (item.Id != 0 && (shift & platform::ssCtrl) != 0) AttachItemLink(item.Id, item.Word, item.Byte);
  if (IsSummonRing(item.Id)) {
    SummoningRingPress(item.Id, item.Word, item.Byte);
    if (qm_MenuHandler) qm_MenuHandler->AddHideForm(form);
  } else if (item.Id == kMazeMapItem) {
    if (ItemsHooks.OpenContestMap) ItemsHooks.OpenContestMap();
    if (qm_MenuHandler) qm_MenuHandler->AddHideForm(form);
  }
}

void SummoningRingPress(uint16_t id, uint16_t word, uint8_t itemByte) {
  if (!qm_Role1 || !qm_Role1->ItemUseAllowedInTown()) return;
  // Both values must match for the gift pick: word 0 with byte 200 starts it, while word 0 with
  // byte 1 asks for the summons.
  if (word == 0 && itemByte == kRingNotGiven) StartRingGiftPick(id);
  else SendSummonAsk(id, word, itemByte);
}

bool AttachItemLink(uint16_t id, uint16_t word, uint8_t itemByte) {
  Tqm_Editor* chat = qm_ControlForm ? qm_ControlForm->ChatEdit : nullptr;
  // False means that nothing was inserted. The notice below appears only for items that may not be
  // linked, not for a missing or closed chat line.
  if (!chat || !chat->CanAttach) return false;
  if (gamedata::ItemIdGroupA(id) == 3 || (id >= 15901 && id <= 15906) || (id >= 37186 && id <= 37191) ||
      (id >= 37309 && id <= 37313)) {
    RoleNote("此类物品无法使用此功能");
    return false;
  }
  // The link is a zero byte, then the id and the word with their low bytes first, then the data
  // byte. Id 23045 is 0x5A05 and is stored as 05 5A.
  const char link[6] = {0,
                        static_cast<char>(id & 0xFF),
                        static_cast<char>(id >> 8),
                        static_cast<char>(word & 0xFF),
                        static_cast<char>(word >> 8),
                        static_cast<char>(itemByte)};
  // The length is given explicitly because the data starts with a zero byte, which would end an
  // ordinary C string at once.
  chat->InsertItemLink(std::string_view(link, sizeof link));
  return true;
}

void Tqm_ItemImage::DblClick() {
  Tqm_Image::DblClick();
  Tqm_ItemForm* form = FormOf(this);
  if (DragLocked || !form) return;
  const SlotItem item = GetSlotItem();
  form->PendingWord = item.Word;
  form->PendingByte = item.Byte;
  // Nothing opens for an empty slot, without a visible control form, or while the role is on a
  // carriage or a ship. PendingWord and PendingByte have already been overwritten by then, but
  // PendingId has not.
  if (item.Id == 0 || !qm_Role1 || !qm_ControlForm || !qm_ControlForm->Visible || qm_Role1->FCarriageId != 0 ||
      qm_Role1->FShipId != 0)
    return;
  form->PendingId = item.Id;
  const int g = gamedata::ItemIdGroupA(item.Id);
  // Items of groups 1 and 2 are counted only where word and byte match too, as two pieces with the
  // same id can differ. For the rest the id is enough.
  form->PendingCount = g == 1 || g == 2 ? qm_Role1->CountItemVariant(item.Id, item.Word, item.Byte)
                                        : qm_Role1->CountFreeItem(item.Id);
  form->PendingPage = static_cast<uint8_t>(form->Page());
  const uint16_t id = item.Id;
  // For these ids the menu offers a single piece, however many are carried.
  if ((id >= 11179 && id <= 11184) || (id >= 12180 && id <= 12185) || (id >= 13104 && id <= 13109) ||
      (id >= 14094 && id <= 14099) || (id >= 15118 && id <= 15123) || (id >= 15901 && id <= 15906) ||
      (id >= 18119 && id <= 18124))
    form->PendingCount = 1;
  // The action menu's text; both cuts keep two-byte characters whole.
  const std::string name = gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
  // The first cut leaves room for the four bytes of "(1..", so 67 + 4 = 71 and the second cut
  // never removes them. The count is added afterwards: with 12 pieces the text ends in "(1..12)".
  form->PendingText = CutAtCharacter(CutAtCharacter(name + "#@#", 67) + "(1..", 71) +
                      std::to_string(form->PendingCount) + ")";
  if (ItemsHooks.OpenBonusPopup) ItemsHooks.OpenBonusPopup(4, form->PendingText);
}

void Tqm_EquipImage::Paint() {
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  // Starts out zeroed, so a missing role or a position out of range takes the same path as an
  // empty slot.
  RoleEquipRec e{};
  if (qm_Role1 && Value >= 1 && Value <= Tqm_Role::kEquipSlots) e = qm_Role1->Equip[static_cast<size_t>(Value - 1)];
  if (Dragging && e.ItemId != 0 && qm_MenuHandler) qm_MenuHandler->DragItem = e.ItemId;
  DragLocked = 1;
  Picture = 0;
  if (e.ItemId != 0) {
    // Unlike a bag slot, this one goes on while it is dragged: only the drawing is skipped, and
    // DragLocked and Picture are still set.
    if (!Dragging) WidgetCanvas().DrawItem(x, y, e.ItemId, true);
    DragLocked = 0;
    Picture = e.ItemId;
  } else if (Value >= 1 && Value <= 9 && PointInRect(TRect{x, y, x + 40, y + 40}, MenuMouseX(), MenuMouseY())) {
    // An empty slot shows the name of its position only while the mouse is inside its 40 x 40
    // square.
    WidgetCanvas().DrawText(0, x + 2, y + 8, 0, 0xFFFF, 0xF800, 100, 15, kEquipSlotNames[Value], false);
  }
  if (!Dragging) AskForDescription(e.ItemId, e.Word, e.ItemByte, x, y);
}

void Tqm_EquipImage::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::MouseDown(shift, x, y);
  if (!qm_Role1 || Value < 1 || Value > Tqm_Role::kEquipSlots) return;
  const RoleEquipRec e = qm_Role1->Equip[static_cast<size_t>(Value - 1)];
  // Unlike a ring pressed in the bag, a worn one never starts the gift pick. With word 0 it needs
  // byte 1, so a ring still at byte 200 brings only the notice below.
  if (e.ItemId == 0) return;
  if ((shift & platform::ssCtrl) != 0) AttachItemLink(e.ItemId, e.Word, e.ItemByte);
  if (!IsSummonRing(e.ItemId) || !qm_Role1->ItemUseAllowedInTown()) return;
  // A worn ring summons only once it names whom (given, or data byte 1).
  if (e.Word == 0 && e.ItemByte != 1) return RoleNote("尚未指定召唤对象");
  SendSummonAsk(e.ItemId, e.Word, e.ItemByte);
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(Parent);
}

void Tqm_EquipImage::DblClick() {
  if (qm_Role1) qm_Role1->Unequip(Value);
}

void Tqm_EquipImage::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (qm_Role1) qm_Role1->Unequip(Value);
}

void TDrel_PocketImage::DblClick() {
  if (qm_Role1) qm_Role1->TakeFromBelt(Value);
}

void TDrel_PocketImage::Paint() {
  if (Dragging) return;
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  RoleItemRec e{};
  // Belt entries count from 0, unlike equipment positions, which count from 1.
  if (qm_Role1 && Value >= 0 && Value < 7) e = qm_Role1->BeltBag[static_cast<size_t>(Value)];
  DragLocked = 1;
  Picture = 0;
  if (e.ItemId != 0) {
    WidgetCanvas().DrawItem(x, y, e.ItemId, true);
    DragLocked = 0;
    Picture = e.ItemId;
  }
  AskForDescription(e.ItemId, e.Word, e.ItemByte, x, y);
}

// ---- the window -------------------------------------------------------------------------

Tqm_ItemForm::Tqm_ItemForm() {
  Enabled = true;
  SetBounds(150, 30, 523, 458);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  SmallPicture = canvas.FindPicture("frm004");
  LargePicture = canvas.FindPicture("Nfrm004");
  Picture = SmallPicture;
  const bool simplified = IsSimplifiedMode(false);
  for (int i = 1; i <= kPages; ++i) {
    auto* tab = new Tqm_TabButton(this);
    tab->Value = i;
    tab->SetBounds(78 + 50 * (i - 1), 139, 56, 20);
    tab->OnMouseDown = [this] { TabMouseDown(); };
    // The simplified mode uses its own tab pictures: page 2 is "tab002" normally and "tab002s" in
    // that mode.
    const std::string name = "tab00" + std::to_string(i) + (simplified ? "s" : "");
    tab->Picture = canvas.FindPicture(name);
    Tabs[static_cast<size_t>(i)] = tab;
  }
  Value = 1;
  Tabs[1]->SetDown(true);
  for (int k = 0; k < kGridSlots; ++k) {
    auto* slot = new Tqm_ItemImage(this);
    // Position in the visible grid from 0, not a bag slot; SlotIndex adds the scrolled rows.
    slot->Value = k;
    slot->OnDblClick = [this](int32_t position) { CellDblClick(position); };
    slot->OnEndDrag = [this](Tqm_GrBasic* source, TObject* target) { ItemEndDrag(source, target); };
    ItemSlots[static_cast<size_t>(k)] = slot;
  }
  for (int i = 0; i < 8; ++i) {
    auto* slot = new Tqm_EquipImage(this);
    // Holds the equipment position, because Paint and Unequip work with that number and not with
    // the loop index.
    slot->Value = kEquipPositions[i];
    slot->OnEndDrag = [this](Tqm_GrBasic* source, TObject* target) { EquipEndDrag(source, target); };
    EquipSlots[static_cast<size_t>(i)] = slot;
  }
  for (int i = 0; i < 7; ++i) {
    auto* slot = new TDrel_PocketImage(this);
    slot->Value = i;
    slot->SetBounds(119 + 40 * i, 335, 36, 36);
    slot->OnEndDrag = [this](Tqm_GrBasic* source, TObject* target) { BeltEndDrag(source, target); };
    BeltSlots[static_cast<size_t>(i)] = slot;
  }
  ScrollBar = new Tqm_ScrollBar(this);
  ScrollBar->SetBounds(281, 159, 26, 166);
  ScrollBar->UseWindowLook();
  ScrollBar->OnChange = [this] { ScrollChange(); };
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseButtonDown(); };
  SortButton = new Tqm_Button(this);
  SortButton->Picture = canvas.FindPicture("scr009");
  SortButton->SetCaption("s");
  SortButton->OnMouseDown = [] {
    if (qm_Role1) qm_Role1->SortBag();
  };
  BagButton = new Tqm_Button(this);
  BagButton->Picture = canvas.FindPicture("btn176");
  BagButton->SetBounds(260, 345, 36, 36);
  BagButton->OnMouseDown = [this] { BagButtonDown(); };
  BagButton->OnMouseEnter = [this](Tqm_GrBasic*) { BagHover = -1; };
  BagButton->OnMouseLeave = [this](Tqm_GrBasic*) { BagHover = 0; };
  // Must come last: it sets the bounds of the tabs, slots, scroll bar and sort button, so all of
  // them have to exist. Layout 2 goes with the small picture chosen above.
  LayoutSlots(2);
}

Tqm_ItemForm::~Tqm_ItemForm() {
  // If the form is destroyed while the module state still holds it, the state gives up its pointer
  // here, so the same form is not deleted a second time.
  if (ItemsState::Of(ItemsModule::Get()).ItemForm.get() == this) ItemsState::Of(ItemsModule::Get()).ItemForm.release();
}

int32_t Tqm_ItemForm::SlotIndex(int32_t position) const {
  const int p = Page();
  // Each page remembers its own first row. With row 2 at the top, position 7 is slot 2 x 5 + 7 =
  // 17. A page out of range counts from row 0.
  const int32_t row = p >= 1 && p <= kPages ? FirstRow[static_cast<size_t>(p)] : 0;
  return row * 5 + position;
}

void Tqm_ItemForm::LayoutSlots(int layout) {
  if (layout != 1 && layout != 2) return;
  // Layout 1 moves the tabs, grid, scroll bar and sort button up by 13 pixels, but the equipment
  // by 35.
  const int32_t lift = layout == 1 ? 13 : 0;
  TabTop = 139 - lift;
  for (int i = 1; i <= kPages; ++i) Tabs[static_cast<size_t>(i)]->SetBounds(78 + 50 * (i - 1), TabTop, 56, 20);
  for (int k = 0; k < kGridSlots; ++k) {
    // Slot k + 1's column and row, five slots to a row.
    const MapPoint place = IndexToCell(5, k + 1);
    ItemSlots[static_cast<size_t>(k)]->SetBounds(81 + 40 * place.X, 163 - lift + 40 * place.Y, 36, 36);
  }
  for (int i = 0; i < 8; ++i)
    EquipSlots[static_cast<size_t>(i)]->SetBounds(kEquipPlaces[i][0], kEquipPlaces[i][1] - (layout == 1 ? 35 : 0),
                                                   36, 36);
  ScrollBar->SetBounds(281, 159 - lift, 26, 166);
  SortButton->SetBounds(288, 143 - lift, 12, 12);
  TPoint cell{8, 15};
  GetFontCellSize(SortButton->FontSizeKind, cell);
  SortButton->CaptionX = SortButton->Left;
  // Sets the caption's lower edge on the button's lower edge. In layout 2 with a 15-pixel cell
  // this is 143 + 12 - 15 = 140, a little above the button's top.
  SortButton->CaptionY = SortButton->Top + SortButton->Height - cell.Y;
}

void Tqm_ItemForm::ChooseLayout() {
  // Picture, slot places and Layout have to change together: Paint reads Layout to decide whether
  // the belt slots have a size and where the bag button goes.
  if (CarriesItem(kBeltBagItem)) {
    Picture = LargePicture;
    LayoutSlots(1);
    Layout = 1;
  } else {
    Picture = SmallPicture;
    LayoutSlots(2);
    Layout = 2;
  }
}

void Tqm_ItemForm::CheckModeItem() { HasModeItem = qm_Role1 && qm_Role1->CountItem(kModeItem) > 0 ? 1 : 0; }

void Tqm_ItemForm::UpdateScrollRanges() {
  const uint16_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  // Pages 3 and 4 cannot stay open on these two maps. The switch comes first so that the scroll
  // bar below gets the range of the page really shown.
  if ((map == 1750 || map == 1751) && (Page() == 3 || Page() == 4)) Value = 1;
  for (int p = 1; p <= kPages; ++p) {
    const int32_t used = qm_Role1 ? qm_Role1->UsedOf(p) : 0;
    int32_t& last = LastRow[static_cast<size_t>(p)];
    // The highest row that may stand at the top, counted from 0. With 11 used slots, (11 + 4) / 5
    // - 1 = 2; an empty page would give -1 and is raised to 0.
    last = std::max(0, (used + 4) / 5 - 1);
    int32_t& first = FirstRow[static_cast<size_t>(p)];
    // A page that has lost items may have fewer rows than before, so its remembered row is pulled
    // back into range.
    first = std::clamp(first, 0, last);
  }
  const int p = std::clamp(Page(), 1, kPages);
  ScrollBar->SetRange(0, LastRow[static_cast<size_t>(p)], FirstRow[static_cast<size_t>(p)]);
}

void Tqm_ItemForm::TabMouseDown() {
  for (int i = 1; i <= kPages; ++i) Tabs[static_cast<size_t>(i)]->SetDown(i == Page());
  UpdateScrollRanges();
}

void Tqm_ItemForm::ScrollChange() {
  const int p = Page();
  if (p < 1 || p > kPages) return;
  FirstRow[static_cast<size_t>(p)] = std::clamp(ScrollBar->Position, 0, LastRow[static_cast<size_t>(p)]);
}

bool Tqm_ItemForm::CanDropMore(int32_t n) const {
  // Widened to 64 bits so that adding n cannot overflow.
  const int64_t c = static_cast<int64_t>(GdItemManager ? GdItemManager->GetCount() : 0) + n;
  const uint8_t kind = qm_SceneCtrl ? qm_SceneCtrl->SceneKind : ViewSceneKind();
  // The sum with the new items must stay below the limit: with 698 on the ground one more makes
  // 699 and is allowed, with 699 it is refused. Scene kinds other than 0 and 1 have no limit here.
  if (kind == 0) return c < 700;
  if (kind == 1) return (qm_SceneCtrl && qm_SceneCtrl->MapId % 100 == 0) ? c < 360 : c < 80;
  return true;
}

void Tqm_ItemForm::Open() {
  // Packing comes first because UpdateScrollRanges works from the used counts, which must be those
  // after packing.
  if (qm_Role1) qm_Role1->PackItems();
  UpdateScrollRanges();
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
  if (!Visible) SetVisible(true);
  ChooseLayout();
  CheckModeItem();
}

void Tqm_ItemForm::SetVisible(bool value) {
  Tqm_Form::SetVisible(value);
  // The bag button's state is settled only when visibility is set, so gaining or losing the bag
  // item with the window open does not change it by itself.
  BagButton->SetVisible(value && CarriesItem(kStorageBagItem));
}

void Tqm_ItemForm::Paint() {
  if (Picture >= 0) WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  // The element values over the sheet: placed by the layout and by whether
  // the bag button shows. No battle stance is known to the sheet yet.
  SkillsModule::Get().DrawElementPanel(Left, Top, Layout, BagButton->Visible ? 1 : 0);
  if (BagHover != 0 && BagButton->Visible) {
    const std::string hint = "百纳袋";
    const int32_t x = Left + BagButton->Left, y = Top + BagButton->Top + 38;
    // size() counts bytes, not characters: eight pixels for each byte and a margin of two on
    // either side.
    const auto w = static_cast<int32_t>(hint.size()) * 8 + 4;
    WidgetCanvas().FillRect(TRect{x, y, x + w, y + 19}, 0xFFE0);
    WidgetCanvas().DrawText(0, x + 2, y + 2, 0, 0x0841, 0xFFE0, w, 15, hint, true);
  }
  const bool belt = Layout == 1;
  // Without the belt layout the slots shrink to nothing. Draw calls Paint before DrawChildren, so
  // the new bounds already hold in the same frame.
  for (int i = 0; i < 7; ++i)
    BeltSlots[static_cast<size_t>(i)]->SetBounds(belt ? 119 + 40 * i : 0, belt ? 335 : 0, belt ? 36 : 0, belt ? 36 : 0);
  if (belt) BagButton->SetBounds(410, 337, 36, 36);
  else BagButton->SetBounds(260, 345, 36, 36);
}

void Tqm_ItemForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  const uint16_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  // Tested again on each draw, since the map can change while the window stays open.
  if ((map == 1750 || map == 1751) && (Page() == 3 || Page() == 4)) Value = 1;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_ItemForm::ItemEndDrag(Tqm_GrBasic* source, TObject* target) {
  auto* slot = dynamic_cast<Tqm_ItemImage*>(source);
  if (!slot || !qm_Role1) return;
  const int32_t s = SlotIndex(slot->Value);
  // Releasing over a person does nothing. Without this test the item would fall through to
  // DropOnGround.
  if (dynamic_cast<Tqm_Man*>(target)) return;
  if (auto* equip = dynamic_cast<Tqm_EquipImage*>(target)) {
    // The role's rules decide (only the first two pages hold what is worn,
    // and even a refused try starts the 500 ms wait).
    qm_Role1->EquipItem(equip->Value, Page(), s);
    return;
  }
  if (auto* belt = dynamic_cast<TDrel_PocketImage*>(target)) {
    if (CarriesItem(kBeltBagItem)) qm_Role1->PutIntoBelt(belt->Value, Page(), s);
    return;
  }
  if (auto* bar = dynamic_cast<Tqm_ShortCutImage*>(target)) {
    const RoleItemRec* item = BagSlot(Page(), s);
    if (item && CanPutOnShortcutBar(item->ItemId)) qm_Role1->SetShortcutEntry(bar->Index, Page(), s);
    return;
  }
  // Any other widget takes nothing; released over the map, the item is
  // dropped on the ground.
  if (dynamic_cast<Tqm_GrBasic*>(target)) return;
  DropOnGround(s);
}

void Tqm_ItemForm::DropOnGround(int32_t slot) {
  // Expects qm_Role1 to be set, which ItemEndDrag has checked. The refusals follow one another,
  // most with a notice; a battle is refused silently.
  if (RoleInBattle()) return;
  const Tqm_Man* own = OwnMan();
  // The jail test applies only if its hook is installed; without it the drop goes on to the next
  // test.
  if (own && qm_ControlForm && qm_ControlForm->Hooks.IsJailScene &&
      qm_ControlForm->Hooks.IsJailScene(own->MapNo)) {
    RoleNote("被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作");
    return;
  }
  if (qm_Role1->FCarriageId != 0) {
    RoleNote("为维护公共卫生，请勿乱丢东西");
    return;
  }
  if (own && own->AboardShip != 0) {
    RoleNote("为维护公共卫生，请勿在船上乱丢东西");
    return;
  }
  if (!CanDropMore(1)) {
    RoleNote("地上物太多，暂时无法丢弃");
    return;
  }
  // Nothing is dropped onto a resource spot, a sand castle or a stall.
  if (own && SkillsModule::Get().MapObjectBlocks(own->X, own->Y, 22)) {
    RoleNote("请留口饭给别人吧");
    return;
  }
  const RoleItemRec* item = BagSlot(Page(), slot);
  if (!item) return;
  // The two summoning rings stay in the bag without a notice when dragged from page 2.
  if (Page() == 2 && (item->ItemId == 23045 || item->ItemId == 23046)) return;
  // Asked last, so a drop refused for another reason never reaches the throttle.
  if (!qm_Role1->ThrottleCommand()) return;
  qm_Role1->DropItem(Page(), slot);
}

void Tqm_ItemForm::EquipEndDrag(Tqm_GrBasic* source, TObject* target) {
  auto* cell = dynamic_cast<Tqm_ItemImage*>(target);
  // Only a cell that Paint left locked accepts the piece, so releasing it over a drawn item does
  // nothing. The cell is not passed on: Unequip gets just the position.
  if (!source || !cell || !cell->DragLocked || !qm_Role1) return;
  qm_Role1->Unequip(source->Value);
}

void Tqm_ItemForm::BeltEndDrag(Tqm_GrBasic* source, TObject* target) {
  auto* cell = dynamic_cast<Tqm_ItemImage*>(target);
  if (!source || !cell || !cell->DragLocked || !qm_Role1) return;
  qm_Role1->TakeFromBelt(source->Value);
}

void Tqm_ItemForm::SmallLayout() {
  // Sets the same three values as the second branch of ChooseLayout, but without asking whether
  // the belt bag item is carried.
  Picture = SmallPicture;
  LayoutSlots(2);
  Layout = 2;
}

void Tqm_ItemForm::CellDblClick(int32_t position) {
  const RoleItemRec* s = BagSlot(Page(), SlotIndex(position));
  // An invalid slot stores 0, so the choice from an earlier double click does not linger.
  ChosenItemId = s ? s->ItemId : 0;
}

// Not a silent query: CanPutOnShortcutBar may show the player a notice.
bool Tqm_ItemForm::ShortcutChosenItem() const { return CanPutOnShortcutBar(ChosenItemId); }

void Tqm_ItemForm::CloseButtonDown() {
  if (QoFight) QoFight->ResetCommandMarks();
}

void Tqm_ItemForm::BagButtonDown() {
  // Checked again because the button may still be showing after the item has gone.
  if (!CarriesItem(kStorageBagItem)) return;
  const uint16_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  if (map == 1744 || map == 1755) {
    RoleNote("特殊场景不能使用此物品");
    return;
  }
  // The bag's menu: put items in or take them out.
  ListsModule::Get().ShowOwnMenu(121);
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
}

int PageOfKind(uint8_t kind) {
  if (kind < 10) return 1;
  if (kind <= 17) return 2;
  // Kind 34 lies inside this range but belongs to page 4, so it is left out here and caught on the
  // next line. Kinds 40 to 43 and those above 47 have no page and give 0.
  if ((kind >= 18 && kind <= 39 && kind != 34) || kind == 44 || kind == 46 || kind == 47) return 3;
  if (kind == 34 || kind == 45) return 4;
  return 0;
}

void Tqm_ItemForm::PlaceOnShortcutAnswer(bool ok, int32_t n) {
  if (!ok || n <= 0 || !qm_Role1) return;
  // The answer is capped by the count offered: asking for 5 when PendingCount is 2 places at most
  // 2.
  n = std::min(n, PendingCount);
  if (gamedata::ItemIndexOfId(PendingId) == 0) return;
  const int container = PageOfKind(gamedata::ItemRecordOfId(PendingId).Kind());
  if (container == 0) return;
  // The page on show is kept and put back after the loop, so the player ends on the same page
  // wherever the entries went.
  const uint16_t shown = qm_GameSet ? qm_GameSet->ShortcutPage : 0;
  // Only group 1 must match word and byte as well, and only on pages 1 and 2; elsewhere the id
  // decides.
  const bool exact = gamedata::ItemIdGroupA(PendingId) == 1;
  const int used = std::min(qm_Role1->UsedOf(container), static_cast<int>(Tqm_Role::kContainerSlots));
  int32_t placed = 0;
  for (int slot = 0; slot < used && placed < n; ++slot) {
    const RoleItemRec& item = qm_Role1->Slot(container, slot);
    if (item.ItemId != PendingId) continue;
    bool free = (item.State & 0x7F) == 0;
    if (container <= 2 && free && exact) free = item.Word == PendingWord && item.ItemByte == PendingByte;
    // Page 3 also accepts items whose State is exactly 4; on the other pages the low seven bits
    // must be zero.
    if (container == 3) free = free || item.State == 4;
    if (!free) continue;
    qm_Role1->PlaceOnShortcutBar(container, slot);
    ++placed;
  }
  // The order matters: the changes are saved before ShortcutPage is set back, and only then is the
  // shown page loaded again.
  if (RoleHooks.SaveShortcutPage) RoleHooks.SaveShortcutPage();
  if (qm_GameSet) qm_GameSet->ShortcutPage = shown;
  if (RoleHooks.LoadShortcutPage) RoleHooks.LoadShortcutPage();
}

bool CanPutOnShortcutBar(uint16_t itemId) {
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(itemId);
  const bool known = gamedata::ItemIndexOfId(itemId) != 0;
  const char* refusal = "此物品不能放置快捷列上";
  if (known && rec.Kind() == 44) {
    RoleNote(refusal);
    return false;
  }
  // The record's fields count only if the id is in the table. An unknown id gets mode 0 and passes
  // this test, leaving the id lists below to decide.
  const uint8_t useMode = known ? rec.U8(467) : 0;
  const auto useValue = known ? static_cast<int32_t>(rec.U32(468)) : 0;
  if (useMode == 1 && (useValue == 3 || useValue == 4)) {
    RoleNote(refusal);
    return false;
  }
  // The summoning rings are refused without the notice that the other refusals show.
  if (itemId == 23045 || itemId == 23046) return false;
  const uint16_t banned[] = {28263, 28309, 28310, 28344, 37284, 37300, 37338, 37368};
  if ((itemId >= 28285 && itemId <= 28305) || std::find(std::begin(banned), std::end(banned), itemId) != std::end(banned)) {
    RoleNote(refusal);
    return false;
  }
  return true;
}
