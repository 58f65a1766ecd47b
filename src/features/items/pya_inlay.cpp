/*
 * Drives one window with four modes, selected by Kind, in which an equipment item and a material
 * are dropped into single-cell grids and sent to the server. The grids ask the Accept methods
 * before each move, and Confirm reads the items straight from the cells. Kinds 1 to 3 close after
 * sending, while kind 4 stays open and waits for OnStrengthenResult, which updates the cells and
 * the level texts. For kind 4 the equipment drop also sets StoneIndex, MaxLevel and GaugeX, which
 * ShowLevel, Confirm and Paint rely on afterwards.
 */
#include "features/items/pya_inlay.h"

#include <algorithm>

#include "base/qm_sharedutil.h"
#include "features/items/items_state.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "gamedata/suit_stone_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/pyawindows.h"
#include "ui/qm_noteform.h"
#include "ui/role_bag.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

constexpr const char* kInlayTitles[5] = {"", "属性镶嵌", "天勤强化", "武防镶嵌", "石头强化"};
constexpr const char* kNoEquipment = "未放入武器防具,或武器防具不符";

void InlayNote(const std::string& text) { AddNote(text, 0); }

// Ids without an entry in the item table give kind 0 instead of reaching the record lookup.
uint8_t InlayItemKind(uint16_t id) { return gamedata::ItemIndexOfId(id) ? gamedata::ItemRecordOfId(id).Kind() : 0; }

// The stone a strengthening from an equipment level needs (0: any item).
uint16_t StoneForLevel(int32_t level) {
  // The bounds are exclusive and tested in rising order: levels 0 to 2 need 44119, 3 to 6 need
  // 44120, 7 to 10 need 44121, and from 11 on no particular id is asked for.
  if (level < 3) return 44119;
  if (level < 7) return 44120;
  if (level < 11) return 44121;
  return 0;
}

}  // namespace

TPya_Inlay::TPya_Inlay(int32_t kind) : Kind(static_cast<uint8_t>(kind)) {
  Enabled = true;
  const bool stone = Kind == 4;
  // The check keeps a kind above 4 from indexing past the five titles; such a window gets an empty
  // title, and its drop checks and Confirm do nothing useful for it because they fall to their
  // defaults.
  Title = Kind <= 4 ? kInlayTitles[Kind] : "";
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (stone) SetBounds(199, 24, 402, 500);
  else SetBounds(277, 24, 483, 363);
  Picture = canvas.FindPicture(stone ? "Suit001" : "psn001");
  ConfirmButton = NewPictureButton(this, "famark24", stone ? 114 : 100, stone ? 410 : 385, 70, 30);
  ConfirmButton->Enabled = true;
  ConfirmButton->OnMouseDown = [this] { Confirm(); };
  CancelButton = NewPictureButton(this, "advskl01", stone ? 219 : 200, stone ? 410 : 385, 70, 30);
  CancelButton->Enabled = true;
  CancelButton->OnMouseDown = [] { CloseInlayForm(); };
  BagGrid = new TDrel_Grid(this);
  BagGrid->SetBounds(stone ? 85 : 64, stone ? 110 : 131, 272, 50);
  BagGrid->SetPicture("market03");
  BagGrid->SetupFiltered(Kind, OwnRoleBag());
  BagGrid->SelectTab();
  BagGrid->OnDropCheck = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t index, const std::string&) {
    return AcceptBagDrop(index);
  };
  // Builds a one-cell grid. The stone window takes x4 and a fixed top of 350; the other kinds take
  // x and y, so the last two arguments matter only to them.
  const auto cell = [this, stone](int32_t x4, int32_t x, int32_t y) {
    auto* grid = new TDrel_Grid(this);
    grid->SetBounds(stone ? x4 : x, stone ? 350 : y, 38, 38);
    if (stone) grid->SetPicture("itmcell");
    grid->Setup(1, 1, 2, 0);
    return grid;
  };
  EquipCell = cell(127, 110, 322);
  EquipCell->OnDropCheck = [this](uint16_t id, uint16_t word, uint8_t, uint8_t, int32_t, const std::string&) {
    return AcceptEquipment(id, word);
  };
  MaterialCell = cell(232, 204, 322);
  MaterialCell->OnDropCheck = [this](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return AcceptMaterial(id);
  };
  if (stone) {
    GaugePicture = canvas.FindPicture("Suit002");
    // The text position is kept in screen coordinates, 24 + 320 = 344, and Paint uses it without
    // adding the window's Top again. NextText is copied afterwards to share the top and height.
    CurrentText.Top = Top + 320;
    CurrentText.Height = 18;
    NextText = CurrentText;
  }
  SetVisible(true);
}

// When the form is deleted by anything but its holder, the holder must drop the pointer without
// deleting again, which is what release does.
TPya_Inlay::~TPya_Inlay() {
  if (ItemsState::Of(ItemsModule::Get()).PyaInlay.get() == this) ItemsState::Of(ItemsModule::Get()).PyaInlay.release();
}

void CloseInlayForm() { CloseServiceWindow(ItemsState::Of(ItemsModule::Get()).PyaInlay); }

// The old window is closed first so that only one is held at a time. The new one is stored before
// it is registered and shown; without a menu handler it is still created and returned.
TPya_Inlay& OpenInlayForm(int32_t kind) {
  CloseInlayForm();
  ItemsState::Of(ItemsModule::Get()).PyaInlay.reset(new TPya_Inlay(kind));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(ItemsState::Of(ItemsModule::Get()).PyaInlay.get());
  ItemsState::Of(ItemsModule::Get()).PyaInlay->Show();
  return *ItemsState::Of(ItemsModule::Get()).PyaInlay;
}

void TPya_Inlay::Show() { RaiseServiceWindow(this, this); }

// Looks at cell 0 of the grid's current page, given by Value. A null grid, a missing cell and a
// cell with item id 0 all give null, so callers need a single test.
GridCell* TPya_Inlay::FirstCell(TDrel_Grid* grid) {
  GridCell* c = grid ? grid->CellAt(grid->Value, 0) : nullptr;
  return c && c->ItemId != 0 ? c : nullptr;
}

void TPya_Inlay::EmptyCell(TDrel_Grid* grid) {
  if (GridCell* c = grid ? grid->CellAt(grid->Value, 0) : nullptr) {
    // Owner is saved first because the reset on the next line would wipe it; everything else in
    // the cell goes back to its defaults.
    const uint8_t owner = c->Owner;
    *c = GridCell{};
    c->Owner = owner;
  }
}

// For equipment the cell's Count holds the level rather than a quantity, which is why
// OnStrengthenResult writes the new level there.
int32_t TPya_Inlay::EquipLevel() {
  const GridCell* c = FirstCell(EquipCell);
  return c ? c->Count : 0;
}

// ---- drops -------------------------------------------------------------------------

bool TPya_Inlay::AcceptEquipment(uint16_t id, uint16_t word) {
  switch (Kind) {
    case 1:
      if (IsItemKind34Or45(InlayItemKind(id))) return false;
      // Refused only when both bit groups hold something: a word of 0x1020 is full, while 0x1000
      // or 0x0020 alone still passes.
      if ((word & 0xF000) != 0 && (word & 0x01E0) != 0) {
        InlayNote("镶嵌格数已满");
        return false;
      }
      return true;
    case 2: return !IsItemKind18To39(InlayItemKind(id));
    case 4: {
      if (gamedata::ItemIdGroupA(id) != 4) return false;
      // The drop check also records the stone entry, so it has to run before ShowLevel. An item of
      // the right group without an entry is still accepted into the cell, but Confirm sends
      // nothing for it.
      StoneIndex = gamedata::FindSuitStone(id);
      if (StoneIndex == -1) return true;
      // The table holds bonuses for fifteen levels: a higher top level in a
      // record stops at the fifteenth.
      MaxLevel = std::min<int32_t>(gamedata::SuitStoneRecords[static_cast<size_t>(StoneIndex)].LevelBase(),
                                   kTopStoneLevel);
      // Centres a row of 21-pixel steps in the window: with 10 levels in a width of 402 the row
      // starts at (402 - 210) / 2 = 96.
      GaugeX = (Width - 21 * MaxLevel) / 2;
      ShowLevel(word);
      return true;
    }
    default: return false;  // kind 3 has no equipment to take
  }
}

bool TPya_Inlay::AcceptMaterial(uint16_t id) {
  switch (Kind) {
    case 1: return IsItemKind34Or45(InlayItemKind(id));
    case 2: return IsItemKind18To39(InlayItemKind(id));
    case 3: InlayNote(kNoEquipment); return false;
    case 4: {
      // The equipment has to go in first, because its level decides which stone is allowed. At
      // level 5 only 44120 is taken; at level 11 needed is 0 and the id is not checked.
      if (!FirstCell(EquipCell)) {
        InlayNote(kNoEquipment);
        return false;
      }
      const uint16_t needed = StoneForLevel(EquipLevel());
      if (needed != 0 && id != needed) {
        InlayNote("请放入强化石");
        return false;
      }
      return true;
    }
    default: return false;
  }
}

// A drop onto an occupied bag cell is refused so that it cannot replace the item there. When the
// current page is out of range or has no cells there is nothing to compare, and the drop is let
// through.
bool TPya_Inlay::AcceptBagDrop(int32_t index) {
  if (!BagGrid || BagGrid->Value < 0 || BagGrid->Value >= static_cast<int32_t>(BagGrid->Cells.size())) return true;
  if (BagGrid->Cells[static_cast<size_t>(BagGrid->Value)].empty()) return true;
  const GridCell* target = BagGrid->CellAt(BagGrid->Value, index);
  return !target || target->ItemId == 0;
}

// ---- confirming ----------------------------------------------------------------

void TPya_Inlay::Confirm() {
  const GridCell* equip = FirstCell(EquipCell);
  const GridCell* material = FirstCell(MaterialCell);
  // Empty cells are sent as zeros. Without a message sender nothing is sent, but the code after
  // the call still runs, so kinds 1 to 3 close all the same.
  const auto send = [&](char variant) {
    if (!qm_MsgSender) return;
    SendInlay(*qm_MsgSender, variant, equip ? equip->ItemId : 0, equip ? equip->Count : 0, equip ? equip->Kind : 0,
              material ? material->ItemId : 0, material ? material->Count : 0,
              material ? material->Kind : 0);
  };
  switch (Kind) {
    case 1: send('4'); break;
    case 2:
      send('5');
      // Both hammer flags are cleared on the role as soon as the request is made, without waiting
      // for an answer.
      if (qm_Role1) qm_Role1->FateHammerOn = qm_Role1->GoldHammerOn = 0;
      break;
    case 3: send('7'); break;
    case 4:
      if (!equip || gamedata::FindSuitStone(equip->ItemId) == -1) return;
      // MaxLevel comes from the last equipment drop, so an item already at the top is stopped here
      // without a request.
      if (EquipLevel() >= MaxLevel) {
        InlayNote("已达强化上限");
        return;
      }
      send('8');
      return;  // stays open for the result
    default: return;
  }
  // This stays the last statement: equip, material and the form itself must not be used once the
  // window is closed.
  CloseInlayForm();
}

void TPya_Inlay::OnStrengthenResult(uint8_t result, uint8_t level) {
  if (Kind != 4) return;
  if (result == 0) InlayNote("强化失败");
  if (result == 1) InlayNote("强化成功");
  // The material is used up whatever the result, so its cell is emptied on success and failure
  // alike.
  EmptyCell(MaterialCell);
  // Level 0 means the equipment is gone. With its cell empty, the next Paint sets MaxLevel to 0,
  // which hides the gauge and the level texts.
  if (level == 0) {
    InlayNote("物品损毁");
    EmptyCell(EquipCell);
    return;
  }
  GridCell* equip = FirstCell(EquipCell);
  if (!equip) return;
  // The old level must be compared before the next line overwrites it: going from 4 to 5 adds the
  // note, staying at 4 or dropping to 3 does not.
  if (equip->Count < level) InlayNote("物品升级");
  equip->Count = level;
  ShowLevel(level);
}

void TPya_Inlay::ShowLevel(int32_t level) {
  // Index 0 and the -1 of an unknown stone are both turned away, leaving the previous texts
  // unchanged.
  if (StoneIndex < 1 || StoneIndex > gamedata::SuitStoneCount) return;
  const gamedata::SuitStoneRec& r = gamedata::SuitStoneRecords[static_cast<size_t>(StoneIndex)];
  const uint8_t kind = r.BonusKind();
  const std::string name = kind >= 1 && kind <= 5 ? std::string(gamedata::SuitStoneBonusNames[kind - 1u]) : "";
  // The clamp keeps the bonus lookup within levels 1 to 15 whatever level is passed in.
  const auto bonusAt = [&r](int32_t l) { return std::to_string(r.Bonus(std::clamp(l, 1, kTopStoneLevel))); };
  CurrentText.Text = std::to_string(level) + "级:" + (level == 0 ? std::string("效果无") : name + bonusAt(level));
  // With MaxLevel 10, level 9 shows the bonus of level 10 as the next text, and level 10 shows
  // that the limit is reached.
  if (level >= MaxLevel || level >= kTopStoneLevel) NextText.Text = "已达上限";
  else NextText.Text = std::to_string(level + 1) + "级:" + name + bonusAt(level + 1);
  // Widths are counted as 8 pixels per byte of text. The left text ends 16 pixels before the
  // window's middle and the right one starts 16 after it; in a 402-wide window that leaves 185 to
  // 217, where Paint puts the arrow at 193.
  CurrentText.Width = 8 * static_cast<int32_t>(CurrentText.Text.size());
  NextText.Width = 8 * static_cast<int32_t>(NextText.Text.size());
  CurrentText.Left = Left + Width / 2 - CurrentText.Width - 16;
  NextText.Left = Left + Width / 2 + 16;
}

// ---- drawing -------------------------------------------------------------------

void TPya_Inlay::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  PaintGrids(*this);
  if (Kind != 4) {
    canvas.DrawText(2, Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, Title, true);
    return;
  }
  // Done on each paint because the player can drag the equipment out again, and no drop check of
  // this cell runs then. A MaxLevel of 0 skips the gauge and the texts below.
  if (!FirstCell(EquipCell)) MaxLevel = 0;
  const int32_t level = EquipLevel();
  // One mark per possible level, 19 pixels wide at a step of 21. The right half of the picture is
  // the reached mark: at level 3 of 10, three marks use it and seven use the left half.
  for (int32_t i = 0; i < MaxLevel; ++i)
    canvas.DrawPictureRect(GaugePicture, Left + GaugeX + 21 * i, Top + 290,
                           i < level ? TRect{19, 0, 38, 20} : TRect{0, 0, 19, 20}, true);
  if (MaxLevel != 0) {
    for (const TPya_StrList* t : {&CurrentText, &NextText})
      canvas.DrawText(0, t->Left, t->Top, 0, 0xFFFF, 0, t->Width, 18, t->Text, true);
    canvas.DrawText(0, Left + 193, NextText.Top, 0, 0xFE04, 0, 32, 18, "=>", true);
  }
  canvas.DrawText(2, Left + 153, Top + 40, 0, 0xFE04, 0, 180, 18, Title, true);
  canvas.DrawText(2, Left + 189, Top + 360, 0, 0xF800, 0, 180, 18, "?", true);
}

// The window is painted before its children so that the buttons and grids lie on top of it.
void TPya_Inlay::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
