/*
 * Lets the player pick one figure from a numbered list, previews it as a small animation and sends
 * the pick. OpenCostumeList turns the used item into a kind, ShowKind stores it with the target
 * and takes the modal state, MouseDown sets Row, Draw reads Row for the preview, and Confirm packs
 * it and closes. The name and figure tables share the same indexes, kind first and then row - 1,
 * so a change in one needs the same change in the other. RowRect serves both drawing and clicking,
 * which keeps the text and its click area together.
 */
#include "features/pets/pelk_cutbbinfoform.h"

#include <array>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/pets/pets_state.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/game.h"
#include "ui/qm_commandform.h"
#include "world/drel_childmanager.h"
#include "world/mainrole.h"
#include "world/qm_role.h"
#include "world/role_sex.h"

namespace {

constexpr uint16_t kOtherSexCostume = 48018;
constexpr uint16_t kCostumeBase = 58011;

// Numbers from 1, so the name of row r ends in r itself; the list index is r - 1.
std::vector<std::string> NumberedNames(const std::string& stem, int32_t count) {
  std::vector<std::string> names;
  for (int32_t i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
  return names;
}

// Entry 0 is the empty list that out-of-range kinds fall back to. Each list is as long as its name
// list below, for example 13 figures for the 13 names of kind 4.
const std::array<std::vector<int32_t>, 8> kFigures{{
    {},
    {10416, 10179, 10532, 10102, 10049, 10271},
    {10534, 10216, 10369, 10086, 10533, 10387, 10274, 10109, 10177, 10141, 10411, 10375},
    {10102, 10272, 10023, 10217, 10162, 10163, 10280, 10070, 10240, 10235, 10178, 10316, 10317},
    {10115, 10389, 10113, 10114, 10337, 10336, 10338, 10410, 10334, 10333, 10330, 10088, 10089},
    {10390, 10372, 10134, 10399, 10398, 10357, 10001, 10023, 10367},
    {1, 2, 3, 4, 6, 7, 8},
    {128, 129, 130, 132, 133, 134},
}};

const std::array<std::vector<std::string>, 8>& NameLists() {
  // Built on the first call and kept for the program's life, so the references RowNames hands out
  // stay valid.
  static const std::array<std::vector<std::string>, 8> lists{{
      {},
      NumberedNames("武林名人", 6),
      NumberedNames("江湖名人", 12),
      NumberedNames("英雄人物", 13),
      NumberedNames("传奇人物", 13),
      NumberedNames("城镇人物", 9),
      NumberedNames("男主角", 7),
      NumberedNames("女主角", 6),
  }};
  return lists;
}

}  // namespace

const std::vector<std::string>& TPelk_CutBBInfoForm::RowNames(uint8_t kind) {
  return NameLists()[kind < 8 ? kind : 0];
}

const std::vector<int32_t>& TPelk_CutBBInfoForm::RowFigures(uint8_t kind) { return kFigures[kind < 8 ? kind : 0]; }

uint16_t TPelk_CutBBInfoForm::ItemOfKind(uint8_t kind) {
  return kind == 6 || kind == 7 ? kOtherSexCostume : static_cast<uint16_t>(kCostumeBase + kind);
}

TRect TPelk_CutBBInfoForm::RowRect(uint8_t kind, int32_t row) {
  const std::vector<std::string>& names = RowNames(kind);
  // An empty rectangle for a row outside the list; it also guards the row - 1 index below.
  if (row < 1 || row > static_cast<int32_t>(names.size())) return TRect{};
  // This is the length in bytes, not in characters, so the box widths depend on the encoding of
  // the names.
  const auto len = static_cast<int32_t>(names[static_cast<size_t>(row - 1)].size());
  // Kind 5 keeps its nine rows in one column and starts 15 higher: row 1 covers 105 to 121, where
  // the other kinds have 120 to 136.
  if (kind == 5) return TRect{80, 80 + 25 * row, 80 + 12 * len, 96 + 25 * row};
  const bool twoColumns = kind == 2 || kind == 3 || kind == 4;
  // Rows from 9 on start again at the top of a second column: row 9 has top 95 + 25 * 1 = 120,
  // level with row 1.
  if (twoColumns && row > 8) {
    const int32_t left = kind == 4 ? 225 : 190;
    return TRect{left, 95 + 25 * (row - 8), left + 12 * len, 111 + 25 * (row - 8)};
  }
  // Kind 4 counts 9 per byte instead of 12, which makes its first column's boxes narrower. A
  // 13-byte name ends at 80 + 117 = 197, before the second column at 225.
  return TRect{80, 95 + 25 * row, 80 + (kind == 4 ? 9 : 12) * len, 111 + 25 * row};
}

TPelk_CutBBInfoForm::TPelk_CutBBInfoForm() {
  Enabled = true;
  SetBounds(100, 60, 599, 422);
  Picture = WidgetCanvas().FindPicture("alf001");
  OkButton = NewPictureButton(this, "saf001", 165, 350, 56, 30);
  OkButton->OnMouseDown = [this] { Confirm(); };
  CancelButton = NewPictureButton(this, "saf002", 365, 350, 56, 30);
  CancelButton->OnMouseDown = [this] { CloseForm(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
  FrameTime = qm_NowTime;
}

void TPelk_CutBBInfoForm::ShowKind(uint8_t kind, uint8_t target) {
  Kind = kind == 100 ? 6 : kind == 200 ? 7 : kind;
  Target = target;
  // Without a menu handler the kind and target are still stored, but the window becomes neither
  // active nor modal.
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TPelk_CutBBInfoForm::CloseForm() {
  // The modal state ends while the window still exists. The free below happens only if the state
  // holds this very window, and no member may be used after it.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  if (PetsState::Of(PetsModule::Get()).CutBBInfoForm.get() == this) FreeManagedForm(PetsState::Of(PetsModule::Get()).CutBBInfoForm);
}

void TPelk_CutBBInfoForm::Confirm() {
  uint8_t kind = Kind;
  int32_t row = Row;
  // Female row 2, for example, goes out as kind 6, row 9, so the payload bytes are 7, 9 and the
  // slot byte. Only the local copies change; the members keep what the window shows.
  if (kind == 7) {
    kind = 6;
    row += 7;
  }
  const uint8_t slotByte = qm_CommandForm ? qm_CommandForm->UseItemByte : 0;
  const std::string payload{static_cast<char>(kind + 1), static_cast<char>(row), static_cast<char>(slotByte)};
  const uint16_t item = ItemOfKind(Kind);
  if (Target == kChildTarget) {
    if (qm_MsgSender) SendChildItemChoice(*qm_MsgSender, payload);
    // The costume came out of the child's storage: it is used up there.
    if (ChildManager) ChildManager->RemoveItem(1, item, 0, 200);
  } else {
    if (qm_MsgSender) SendPetItemChoice(*qm_MsgSender, payload);
    bool barCleared = false;
    // A costume used from the shortcut bar has its shortcut cleared, and that decides which slot
    // byte goes into the removal below.
    if (qm_Cursor && qm_Cursor->ShortcutSlot >= 0) {
      if (qm_Role1) qm_Role1->ClearShortcut(qm_Cursor->ShortcutSlot);
      barCleared = true;
    }
    // The real slot byte is passed only for item 48018 when no shortcut was cleared; the other
    // cases pass 200.
    const uint8_t removeByte = item == kOtherSexCostume && !barCleared ? slotByte : 200;
    if (qm_Role1) qm_Role1->RemoveItem(item, 0, removeByte, 0);
  }
  CloseForm();
}

void TPelk_CutBBInfoForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void TPelk_CutBBInfoForm::Draw(Tqm_MenuHandler& handler) {
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(2, Left + 240, Top + 50, 0, 0x07E0, 0, 200, 24, "变装列表", true);
  const std::vector<std::string>& names = RowNames(Kind);
  // RowRect works relative to the window, so the mouse position is converted before the
  // comparison.
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  for (int32_t r = 1; r <= static_cast<int32_t>(names.size()); ++r) {
    const TRect box = RowRect(Kind, r);
    const bool over = mx >= box.Left && mx < box.Right && my >= box.Top && my < box.Bottom;
    // The fourth list's second column is drawn a little right of its hit box.
    const int32_t x = Kind == 4 && r > 8 ? 230 : box.Left;
    const std::string& name = names[static_cast<size_t>(r - 1)];
    c.DrawText(0, Left + x, Top + box.Top, 0, over ? 0xF800 : 0xFFE0, 0, 200, 16, name, true);
    // The chosen row is drawn a second time in the hover colour, so it stays marked when the mouse
    // is elsewhere.
    if (r == Row) c.DrawText(0, Left + x, Top + box.Top, 0, 0xF800, 0, 200, 16, name, true);
  }
  // Row is 0 until a row is clicked, so no preview appears before that.
  if (Row >= 1 && Row <= static_cast<int32_t>(RowFigures(Kind).size())) {
    // The frame moves on after more than 150 ticks of the frame clock and runs 0 to 6, then back
    // to 0.
    if (qm_NowTime - FrameTime > 150) {
      Frame = static_cast<uint8_t>(Frame >= 6 ? 0 : Frame + 1);
      FrameTime = qm_NowTime;
    }
    const int32_t figure = RowFigures(Kind)[static_cast<size_t>(Row - 1)];
    if (MainRole && DXDraw) {
      // The figures of kinds 1 to 5 are all above 10000 and take the first call; the small numbers
      // of kinds 6 and 7 take the second, with three zero entries.
      if (figure >= 10000) {
        MainRole->DrawRoleInWindow(525, 300, 0, figure, 1, 4, Frame, *DXDraw, TRect{}, 0);
      } else {
        std::array<uint16_t, 3> nothing{};
        MainRole->DrawRoleToBitmap(525, 300, 0, figure, 1, 4, Frame, nothing, *DXDraw, TRect{}, 0, 0);
      }
    }
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TPelk_CutBBInfoForm::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  (void)shift;
  const int32_t rx = x - Left, ry = y - Top;
  const auto rows = static_cast<int32_t>(RowNames(Kind).size());
  // The loop does not stop at a hit, so where two boxes overlap the later row wins. A click
  // outside the rows leaves the choice as it was.
  for (int32_t r = 1; r <= rows; ++r) {
    const TRect box = RowRect(Kind, r);
    if (rx >= box.Left && rx < box.Right && ry >= box.Top && ry < box.Bottom) Row = r;
  }
}

void OpenCostumeList(uint16_t itemId, uint8_t target) {
  uint8_t kind = 0;
  // 58012 gives kind 1 and 58016 kind 5. For 48018 a missing role counts as not male and gets list
  // 6; other items return before a window is made.
  if (itemId >= 58012 && itemId <= 58016) kind = static_cast<uint8_t>(itemId - kCostumeBase);
  else if (itemId == kOtherSexCostume) kind = qm_Role1 && RoleIsMale(*qm_Role1) ? 200 : 100;
  else return;
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).CutBBInfoForm).ShowKind(kind, target);
}
