/*
 * Runs a five-row workshop menu and the necklace upgrade window that its second row opens. A click
 * on the menu goes through RowAt to DoCommand, which opens another window or sends a request. In
 * the upgrade window FillGrid offers the items that fit the own character's map, the drop checks
 * record what lies in the two cells, and ConfirmClick sends that record. BuildingState holds both
 * windows, and its pointers also serve as the test that a window is already open.
 */
#include "features/building/tzor_zonecompound.h"

#include "features/building/building_state.h"
#include "features/building/zor_newholy.h"
#include "features/crafting/crafting_module.h"
#include "features/items/items_module.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/itemactions.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace {

// Gives 0 without an own character; MapItems has no range for 0, so the grid then stays unfilled.
uint16_t CompoundOwnMap() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}

// Counts 12 pixels per byte, not per character, so each Chinese character, being several bytes
// long, adds more than 12. The result is measured from the window's left edge, not from the text's
// start at 18.
int32_t CompoundRowRight(size_t i) {
  return 12 * static_cast<int32_t>(std::string_view(Tzor_ZoneCompound_Pop::kRows[i]).size());
}

}  // namespace

// ---- the pop-up ----------------------------------------------------------------------

Tzor_ZoneCompound_Pop::Tzor_ZoneCompound_Pop() {
  SetBounds(300, 200, 254, 240);
  SetBorder(8);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("ash002");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { Close(); };
}

void Tzor_ZoneCompound_Pop::Show() {
  Visible = true;
  RaiseServiceWindow(this, this);
}

void Tzor_ZoneCompound_Pop::Close() {
  // A window that BuildingState holds is closed through its pointer; one it does not hold is
  // released directly.
  if (BuildingState::Of(BuildingModule::Get()).ZoneCompoundPop.get() == this)
    CloseServiceWindow(BuildingState::Of(BuildingModule::Get()).ZoneCompoundPop);
  else ReleaseServiceWindow(this);
}

void Tzor_ZoneCompound_Pop::Paint() {
  if (Background == -1) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // Two bands of the picture are joined: rows 0 to 109, then, with a height of 240, rows 130 to
  // 239 directly below. Picture rows 110 to 129 are left out, so the painted part is 220 pixels
  // high.
  canvas.DrawPictureRect(Background, Left, Top, TRect{0, 0, Width, BandHeight}, true);
  canvas.DrawPictureRect(Background, Left, Top + BandHeight, TRect{0, Height - BandHeight, Width, Height}, true);
}

int32_t Tzor_ZoneCompound_Pop::RowAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  int32_t hit = -1;
  for (size_t i = 0; i < kRows.size(); ++i) {
    // Each row is 19 pixels high and followed by a gap of 6. Row 1 covers 67 to 85, so a relative
    // y of 70 gives 1, while 63 falls between rows 0 and 1 and gives -1. The bands do not overlap,
    // so at most one row matches.
    const int32_t top = 42 + 25 * static_cast<int32_t>(i), bottom = 61 + 25 * static_cast<int32_t>(i);
    if (rx >= 18 && rx < CompoundRowRight(i) && ry >= top && ry < bottom) hit = static_cast<int32_t>(i);
  }
  return hit;
}

void Tzor_ZoneCompound_Pop::Draw(Tqm_MenuHandler& handler) {
  Paint();
  Show();
  const int32_t rx = MenuMouseX() - Left, ry = MenuMouseY() - Top;
  for (size_t i = 0; i < kRows.size(); ++i) {
    const int32_t y = 45 + 25 * static_cast<int32_t>(i);
    const int32_t right = CompoundRowRight(i);
    // The lit band starts at 45, where the text starts, while RowAt accepts from 42. The two are
    // computed separately, so a change of the row layout has to be made in both places.
    const bool lit = rx >= 18 && rx < right && ry >= y && ry < 61 + 25 * static_cast<int32_t>(i);
    WidgetCanvas().DrawText(0, Left + 18, Top + y, 0, lit ? 0x001F : 0x0841, lit ? 0x07E0 : 0x0000, right, 16, kRows[i],
                            true);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

// A point beside the rows gives -1, which reaches the default case and closes the pop-up.
void Tzor_ZoneCompound_Pop::MouseDown(TShiftState, int32_t x, int32_t y) { DoCommand(RowAt(x, y)); }

// Most paths end by closing the pop-up. It stays open after the upgrade request of row 2 is sent,
// and when row 3 is chosen on a map that is no holy beast map.
void Tzor_ZoneCompound_Pop::DoCommand(int32_t row) {
  switch (row) {
    case 0: {
      // The slot is read before Close and passed on as 16 bits.
      CraftingModule::Get().OpenRecipeChoiceListed(static_cast<uint16_t>(BuildingSlot));
      Close();
      CraftingModule::Get().HoldRecipeChoice();
      return;
    }
    case 1:
      Close();
      // An upgrade window that is already there is left as it is, so the items recorded in its
      // cells are not lost.
      if (!BuildingState::Of(BuildingModule::Get()).ZoneCompound) {
        BuildingState::Of(BuildingModule::Get()).ZoneCompound.reset(new Tzor_ZoneCompound());
        if (qm_MenuHandler) qm_MenuHandler->AddForm(BuildingState::Of(BuildingModule::Get()).ZoneCompound.get());
        BuildingState::Of(BuildingModule::Get()).ZoneCompound->Open();
      }
      return;
    case 2: {
      // Without an organisation manager or a role the rank is -1, which takes the same refusal as
      // any rank other than 1.
      const int32_t rank = qm_OrgManager && qm_Role1
                               ? qm_OrgManager->GetOwnRank(qm_Role1->GetOwnOrgId(), qm_Role1->FCharacterId)
                               : -1;
      if (rank != 1) {
        AddNote("您不是帮主,无法使用此指令", 0);
        return Close();
      }
      if (qm_MsgSender) SendHolyBeastUpgrade(*qm_MsgSender);
      return;
    }
    case 3: {
      const uint16_t map = CompoundOwnMap();
      if (!OnHolyBeastMap(map)) return;
      // The form is built from this copy of the record, so it opens without waiting for the answer
      // to the query sent below.
      const HolyBeastRec beast = CurrentHolyBeast();
      if (beast.Kind == 0) {
        AddNote("圣兽尚未升级", 0);
        return Close();
      }
      if (qm_MsgSender) SendHolyBeastQuery(*qm_MsgSender);
      if (!BuildingState::Of(BuildingModule::Get()).NewHolyForm) {
        BuildingState::Of(BuildingModule::Get()).NewHolyForm.reset(new Tzor_NewHoly(beast, static_cast<uint8_t>(HolyBeastIndex(map))));
        if (qm_MenuHandler) qm_MenuHandler->AddForm(BuildingState::Of(BuildingModule::Get()).NewHolyForm.get());
        BuildingState::Of(BuildingModule::Get()).NewHolyForm->Show();
      }
      return Close();
    }
    case 4:
      if (!ItemsModule::Get().HasWeapPowerAdd()) ItemsModule::Get().OpenWeapPowerAdd();
      return Close();
    default:
      return Close();
  }
}

void OpenZoneCompoundPop(uint32_t buildingSlot) {
  // A second click while the pop-up is open changes nothing, not even its BuildingSlot.
  if (BuildingState::Of(BuildingModule::Get()).ZoneCompoundPop) return;
  // Show is not called here: the constructor makes the pop-up visible and its first Draw raises
  // it.
  BuildingState::Of(BuildingModule::Get()).ZoneCompoundPop.reset(new Tzor_ZoneCompound_Pop());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(BuildingState::Of(BuildingModule::Get()).ZoneCompoundPop.get());
  BuildingState::Of(BuildingModule::Get()).ZoneCompoundPop->BuildingSlot = buildingSlot;
}

// ---- the necklace upgrade ------------------------------------------------------------

Tzor_ZoneCompound::Tzor_ZoneCompound() {
  SetBounds(277, 24, 483, 363);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("psn001");
  ConfirmButton = NewPictureButton(this, "famark24", 100, 385, 70, 30);
  ConfirmButton->OnMouseDown = [this] { ConfirmClick(); };
  Tqm_Button* leave = NewPictureButton(this, "advskl01", 200, 385, 70, 30);
  leave->Tag = 9;  // the close buttons' tag: Esc leaves too
  leave->OnMouseDown = [this] { Close(); };
  ItemGrid = new TDrel_Grid(this);
  ItemGrid->SetBounds(64, 131, 272, 50);
  ItemGrid->Setup(0, 0, 0, 0);
  // The id is enough here, because Necklace and Stone already remember exactly which item lies in
  // each cell.
  ItemGrid->OnDropCheck = [this](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return GridDrop(id);
  };
  NecklaceCell = new TDrel_Grid(this);
  NecklaceCell->SetBounds(110, 322, 38, 38);
  NecklaceCell->Setup(1, 1, 2, 0);
  NecklaceCell->OnDropCheck = [this](uint16_t id, uint16_t word, uint8_t b, uint8_t, int32_t, const std::string&) {
    return NecklaceDrop(id, word, b);
  };
  StoneCell = new TDrel_Grid(this);
  StoneCell->SetBounds(204, 322, 38, 38);
  StoneCell->Setup(1, 1, 2, 0);
  StoneCell->OnDropCheck = [this](uint16_t id, uint16_t word, uint8_t b, uint8_t, int32_t, const std::string&) {
    return StoneDrop(id, word, b);
  };
}

// Maps 9601 to 9605 give beasts 0 to 4, 9606 to 9609 give 0 to 3, and 9610 to 9613 all give 4. Map
// 9608 thus gives necklace 24036 and stone 44039. The results stay within the ranges of IsNecklace
// and IsStone, which must grow along with this table. On false both outputs are left untouched.
bool Tzor_ZoneCompound::MapItems(uint16_t map, uint16_t& necklace, uint16_t& stone) {
  int beast = 0;
  if (map >= 9601 && map <= 9605) beast = map - 9601;
  else if (map >= 9606 && map <= 9609) beast = map - 9606;
  else if (map >= 9610 && map <= 9613) beast = 4;
  else return false;
  necklace = static_cast<uint16_t>(24034 + beast);
  stone = static_cast<uint16_t>(44037 + beast);
  return true;
}

void Tzor_ZoneCompound::FillGrid() {
  uint16_t necklace = 0, stone = 0;
  if (!qm_Role1 || !MapItems(CompoundOwnMap(), necklace, stone)) return;
  // The loops below index tabs 0 to 3 unchecked, so a grid with fewer tabs is left alone.
  if (ItemGrid->Cells.size() < 4) return;
  for (int t : {0, 2}) {
    ItemGrid->Cells[static_cast<size_t>(t)].assign(1, GridCell{});
    ItemGrid->CellCounts[static_cast<size_t>(t)] = 0;
  }
  // Here c counts from 1 and the arrays from 0, so bag 2 fills tab index 1. Each tab gets as many
  // blank cells as the bag has used entries, although only the matching items are put in.
  for (int c : {2, 4}) {
    const int used = qm_Role1->UsedOf(c);
    ItemGrid->Cells[static_cast<size_t>(c - 1)].assign(static_cast<size_t>(used), GridCell{});
    ItemGrid->CellCounts[static_cast<size_t>(c - 1)] = static_cast<uint16_t>(used);
    const uint16_t wanted = c == 2 ? necklace : stone;
    for (int i = 0; i < used; ++i) {
      const RoleItemRec& s = qm_Role1->Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
      if (s.ItemId == wanted) ItemGrid->PutItem(c, s.ItemId, s.Word, s.ItemByte, s.State);
    }
  }
}

void Tzor_ZoneCompound::Open() {
  FillGrid();
  RaiseServiceWindow(this, this);
}

// Accepts any of the five necklaces, not only the map's own; that limit comes from what FillGrid
// offers. The id, word and byte are kept together because removal and the upgrade request need all
// three. A refused drop leaves the earlier record standing.
bool Tzor_ZoneCompound::NecklaceDrop(uint16_t id, uint16_t word, uint8_t itemByte) {
  if (!IsNecklace(id)) {
    AddNote("属性不合", 0);
    return false;
  }
  Necklace = {id, word, itemByte};
  return true;
}

bool Tzor_ZoneCompound::StoneDrop(uint16_t id, uint16_t word, uint8_t itemByte) {
  if (!IsStone(id)) {
    AddNote("属性不合", 0);
    return false;
  }
  Stone = {id, word, itemByte};
  return true;
}

// Dropping a necklace or stone back on the grid empties the matching cell. Other items are
// accepted without any change here.
bool Tzor_ZoneCompound::GridDrop(uint16_t id) {
  if (IsNecklace(id)) {
    // ItemId 0 means an empty cell. The removal has to come before the reset, since it finds the
    // item by the recorded fields.
    if (Necklace.ItemId != 0) NecklaceCell->RemoveItem(Necklace.ItemId, Necklace.Word, Necklace.Byte, 1, -1);
    Necklace = {};
  } else if (IsStone(id)) {
    if (Stone.ItemId != 0) StoneCell->RemoveItem(Stone.ItemId, Stone.Word, Stone.Byte, 1, -1);
    Stone = {};
  }
  return true;
}

void Tzor_ZoneCompound::ConfirmClick() {
  // With either cell empty nothing is sent, yet the window still closes.
  if (Necklace.ItemId != 0 && Stone.ItemId != 0 && qm_MsgSender)
    SendNecklaceUpgrade(*qm_MsgSender, Necklace.ItemId, Necklace.Word, Necklace.Byte, Stone.ItemId, Stone.Word,
                        Stone.Byte);
  Close();
}

void Tzor_ZoneCompound::Close() {
  if (BuildingState::Of(BuildingModule::Get()).ZoneCompound.get() == this)
    CloseServiceWindow(BuildingState::Of(BuildingModule::Get()).ZoneCompound);
  else ReleaseServiceWindow(this);
}

void Tzor_ZoneCompound::Paint() {
  ItemGrid->Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  canvas.DrawText(2, Left + 132, Top + 58, 0, 0xFE04, 0x0000, 180, 18, "属性升级", true);
  canvas.DrawText(0, Left + 115, Top + 302, 0, 0x001F, 0x0000, 180, 18, "项链", true);
  canvas.DrawText(0, Left + 200, Top + 302, 0, 0x07E0, 0x0000, 180, 18, "属性石", true);
}

void Tzor_ZoneCompound::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  // Drawn last, so that the buttons and cells stand on top of the background.
  DrawChildren(handler);
}
