/*
 * Shows the holy beast of the map the own character stands on and sends two requests: feeding it
 * with items and setting the money of a feeding unit. A click on the beast window's feed button
 * opens the feeding window; a grid cell there opens a count prompt, and a valid answer sends the
 * request and closes the window. The forms live in BuildingState, and closing one first drops the
 * modal state, then hands it to FreeManagedForm. The beast and feeding windows claim the modal
 * state again in Draw, the money form in Show.
 */
#include "features/building/zor_newholy.h"

#include <algorithm>
#include <array>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/building/building_state.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/holy.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

std::function<HolyBeastRec(int32_t beast)> HolyBeastOfIndex;

namespace {

constexpr std::array<const char*, 8> kHolyBeastNames{"玄武圣兽", "朱雀圣兽", "白虎圣兽", "麒麟圣兽",
                                                     "青龙圣兽", "青龙圣兽", "白虎圣兽", "麒麟圣兽"};
// Experience per bar step for levels 1 to 4. Each divisor turns the limit in its level's label
// into 115 steps of two pixels, just enough to fill the bar: 1500 / 13 and 75000 / 652 both give
// 115.
constexpr std::array<int32_t, 4> kHolyDivisors{13, 65, 652, 3260};
constexpr std::array<const char*, 5> kHolyBarLabels{
    "0                     1500", "0                     7500", "0                    75000",
    "0                   375000", "375000"};
constexpr int32_t kHolyBarMax = 229;

int32_t OwnMapNo() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}

bool FigureIn(int32_t figure, std::initializer_list<int32_t> ids) {
  for (const int32_t id : ids)
    if (id == figure) return true;
  return false;
}

}  // namespace

int32_t HolyBeastIndex(int32_t map) {
  if (!OnHolyBeastMap(map)) return 0;
  // Maps 9602 and 9607 both give 2, so an index can't be turned back into a single map.
  const int32_t index = map % 9600;
  return index > 5 ? index - 5 : index;
}

HolyBeastRec CurrentHolyBeast() {
  const int32_t index = HolyBeastIndex(OwnMapNo());
  // The function is tested before the call because an empty std::function throws when called.
  return index >= 1 && HolyBeastOfIndex ? HolyBeastOfIndex(index) : HolyBeastRec{};
}

bool IsHolyFeedItem(uint16_t itemId, uint8_t kind) {
  // For kind 2 the codes 8002 and 8004 pass.
  const uint32_t effect = gamedata::ItemRecordOfId(itemId).EffectCode(0);
  return effect == 8004u || effect == 8000u + kind;
}

// ---- the beast window -------------------------------------------------------------

Tzor_NewHoly::Tzor_NewHoly(const HolyBeastRec& beast, uint8_t index) : Beast(beast), Index(index) {
  Enabled = true;
  SetBorder(8);
  SetBounds(160, 60, 522, 397);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("market01");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(470, 10, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->OnMouseDown = [] { CloseNewHoly(); };
  ButtonPicture = c.FindPicture("lote01");
  StovePicture = c.FindPicture("gstove1");
  BarPicture = c.FindPicture("gstove2");
  // Counting from now gives frame 0 its full delay before the first step.
  StepTime = qm_NowTime;
}

int32_t Tzor_NewHoly::BarWidth(uint8_t level, int32_t experience) {
  if (level == 5) return kHolyBarMax;
  if (level < 1 || level > 4) return 0;
  // Dividing first drops the remainder, so the bar moves two pixels at a time: 700 at level 1
  // gives 700 / 13 = 53, then 106. At 1500 the result is 230, cut to 229; a negative result
  // becomes 0.
  const int64_t w = 2 * static_cast<int64_t>(experience / kHolyDivisors[level - 1u]);
  return static_cast<int32_t>(std::clamp<int64_t>(w, 0, kHolyBarMax));
}

std::string Tzor_NewHoly::BarLabel(uint8_t level) {
  return level >= 1 && level <= 5 ? kHolyBarLabels[level - 1u] : std::string();
}

uint16_t Tzor_NewHoly::StepDelay(int32_t figure) { return figure >= 44016 && figure <= 44030 ? 200 : 100; }

// The places are screen coordinates and don't follow Left and Top. The tests run in order and the
// first match wins, so a figure added to two groups takes the earlier place.
TPoint Tzor_NewHoly::FigurePlace(int32_t f) {
  if (FigureIn(f, {41391, 41393, 41394, 41396}) || (f >= 44001 && f <= 44004) || (f >= 44006 && f <= 44009) ||
      (f >= 44012 && f <= 44014))
    return {320, 340};
  if (FigureIn(f, {41392, 41395, 44005, 44010, 44011, 44015})) return {320, 370};
  if (f >= 44022 && f <= 44030) return {280, 430};
  if (FigureIn(f, {44031, 44035, 44036, 44040, 44041, 44045, 44046, 44048, 44049, 44051, 44053, 44054, 44056, 44058,
                   44059}))
    return {320, 400};
  if (FigureIn(f, {44032, 44037, 44042, 44050, 44055}) || (f >= 44060 && f <= 44075)) return {350, 400};
  if (FigureIn(f, {44033, 44038, 44043})) return {340, 420};
  if (FigureIn(f, {44034, 44039, 44044})) return {330, 420};
  if (FigureIn(f, {44047, 44052, 44057})) return {340, 400};
  return {320, 340};
}

void Tzor_NewHoly::Show() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void Tzor_NewHoly::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

// Texts on the right follow Left and Top, but the button, stove, bar and figure use fixed screen
// coordinates. Moving the form means changing those too, with the matching rectangles in Draw and
// MouseDown.
void Tzor_NewHoly::DrawBeast() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Delay = StepDelay(Beast.Figure);
  // At most one frame is stepped per draw, and the clock restarts from now, so a long pause
  // doesn't skip frames. Frame runs 0..9 and then starts over.
  if (qm_NowTime - StepTime > Delay) {
    Frame = static_cast<uint8_t>(Frame >= 9 ? 0 : Frame + 1);
    StepTime = qm_NowTime;
  }
  const int32_t width = BarWidth(Beast.Level, Beast.Experience);
  // At level 5 the number shown is fixed, whatever the record holds, to match the full bar.
  const int32_t experience = Beast.Level == 5 ? 375000 : Beast.Experience;
  if (Index >= 1 && Index <= 8) {
    // The zone names are indexed from 1 and the beast names from 0, hence Index here and Index - 1
    // below. The test above keeps both lookups in range.
    c.DrawText(2, Left + 280, Top + 70, 0, 0xF800, 0, 200, 12, gamedata::HqZoneNames[Index], true);
    c.DrawText(2, Left + 280, Top + 100, 0, 0xF800, 0, 200, 12, kHolyBeastNames[Index - 1u], true);
  }
  const std::string numeral =
      Beast.Level >= 1 && Beast.Level <= 10 ? std::string(gamedata::ChineseNumerals[Beast.Level]) : std::string();
  c.DrawText(2, Left + 280, Top + 130, 0, 0xF800, 0, 200, 12, "等级：" + numeral + "级", true);
  c.DrawPictureRect(ButtonPicture, 400, 400, TRect{86, 0, 172, 30}, true);
  c.DrawText(2, 410, 402, 1, 0xFE04, 0, 150, 12, "喂 养", true);
  c.DrawPicture(StovePicture, 400, 340, true);
  // The width crops the source picture instead of scaling it: 106 shows its left 106 pixels.
  if (width > 0) c.DrawPictureRect(BarPicture, 406, 346, TRect{0, 0, width, 26}, true);
  c.DrawText(0, 486, 326, 0, 0x07E0, 0, 200, 12, "Exp:" + std::to_string(experience), true);
  const TPoint at = FigurePlace(Beast.Figure);
  if (MainRole && DXDraw) MainRole->DrawRoleInWindow(at.X, at.Y, 0, Beast.Figure, 4, 3, Frame, *DXDraw, TRect{}, 0);
}

void Tzor_NewHoly::Draw(Tqm_MenuHandler& handler) {
  Paint();
  DrawBeast();
  // Repeated on each draw, so the window takes back the active and modal state if something else
  // claimed it in between.
  Show();
  if (PointInRect(TRect{406, 346, 634, 371}, MenuMouseX(), MenuMouseY())) {
    const std::string label = BarLabel(Beast.Level);
    if (!label.empty()) WidgetCanvas().DrawText(0, 406, 380, 0, 0x001F, 0, 300, 12, label, true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tzor_NewHoly::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (!PointInRect(TRect{400, 400, 486, 430}, x, y)) return;
  // The feeding window is opened before this one closes. Closing drops the modal state, which the
  // feeding window then claims in its own Draw.
  OpenHolyGrowItem();
  CloseNewHoly();
}

void CloseNewHoly() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  FreeManagedForm(BuildingState::Of(BuildingModule::Get()).NewHolyForm);
}

// ---- the feeding window -----------------------------------------------------------

Tzor_HolyGrowItem::Tzor_HolyGrowItem() {
  Enabled = true;
  SetBounds(277, 24, 483, 363);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("psn001");
  LeaveButton = NewPictureButton(this, "advskl01", 200, 385, 70, 30);
  LeaveButton->Tag = 9;  // the close buttons' tag: Esc leaves too
  LeaveButton->OnMouseDown = [this] { CloseClick(); };
  Grid = new TDrel_Grid(this);
  Grid->SetBounds(64, 131, 272, 50);
  Grid->Setup(0, 0, 0, 0);
  // The second value is used as the slot's word: CountSlots compares it with RoleItemRec::Word.
  Grid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t, uint8_t, int32_t, int32_t) {
    CellClick(id, count);
  };
  // Shown with its children: the leave button too.
  SetVisible(true);
}

// Called from each Paint, so the grid follows changes in the bag without being told. Off the
// holy-beast maps it returns before touching the grid.
void Tzor_HolyGrowItem::FillGrid() {
  if (!OnHolyBeastMap(OwnMapNo())) return;
  GridContainers none;
  Grid->LoadFromRole(none);
  const int32_t index = HolyBeastIndex(OwnMapNo());
  if (!qm_Role1 || index < 1) return;
  // Read afresh here, unlike the beast window's copy, so a changed kind alters the offered items
  // at the next draw.
  const uint8_t kind = CurrentHolyBeast().Kind;
  const int32_t used = qm_Role1->UsedSlots[3];
  // Both limits are needed: the used count comes from the role, and the second test keeps it from
  // running past the container.
  for (int32_t i = 0; i < used && i < Tqm_Role::kContainerSlots; ++i) {
    const RoleItemRec& slot = qm_Role1->Bags[3][static_cast<size_t>(i)];
    if (slot.ItemId != 0 && IsHolyFeedItem(slot.ItemId, kind))
      Grid->PutItem(4, slot.ItemId, slot.Word, slot.ItemByte, slot.State);
  }
}

// Counts slots, not the amounts in them, and both id and word must match. With three slots of one
// id, two of them sharing the word, the result for that word is 2.
int32_t Tzor_HolyGrowItem::CountSlots(uint16_t itemId, uint16_t word) const {
  if (!qm_Role1) return 0;
  int32_t n = 0;
  const int32_t used = qm_Role1->UsedSlots[3];
  for (int32_t i = 0; i < used && i < Tqm_Role::kContainerSlots; ++i) {
    const RoleItemRec& slot = qm_Role1->Bags[3][static_cast<size_t>(i)];
    if (slot.ItemId == itemId && slot.Word == word) ++n;
  }
  return n;
}

void Tzor_HolyGrowItem::CellClick(uint16_t itemId, uint16_t word) {
  // Id 0 has nothing to feed, and the prompt form is needed below to limit its editor.
  if (itemId == 0 || !TextInputForm) return;
  ItemId = itemId;
  Available = CountSlots(itemId, word);
  const std::string name = gamedata::ItemRecordOfId(itemId).Name();
  AskText("请输入要喂养「" + name + "」物品的数量(1.." + std::to_string(Available) + ")", 0,
          [](bool ok, int32_t number) {
            // The answer comes later, when the window may already be closed, so the form is looked
            // up again rather than captured.
            if (BuildingState::Of(BuildingModule::Get()).HolyGrowItemForm) BuildingState::Of(BuildingModule::Get()).HolyGrowItemForm->CountAnswer(ok, number);
          });
  TextInputForm->Editor->SetMaxLength(5);
  // While this is set Draw does nothing, so the window can't take the modal state from the prompt.
  PromptOpen = 1;
}

void Tzor_HolyGrowItem::CountAnswer(bool ok, int32_t number) {
  // Undoes the limit of 5 set by CellClick, since the input form is shared.
  if (TextInputForm) TextInputForm->Editor->SetMaxLength(16);
  PromptOpen = 0;
  // The range is tested whatever the button: a cancel hands -1 and writes
  // the line too; the window shows again either way.
  if (number < 1 || number > Available) return AddNote("请输入正确数量", 0);
  // Reached by a refused prompt just when its number is in range; the usual -1 has already
  // returned above.
  if (!ok) return;
  if (qm_MsgSender) SendHolyBeastFeed(*qm_MsgSender, ItemId, static_cast<uint16_t>(number));
  CloseHolyGrowItem();
}

void Tzor_HolyGrowItem::Paint() {
  FillGrid();
  Grid->Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(Picture, 374, 344, TRect{100, 34, 260, 130}, true);
  c.DrawText(2, Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, "圣兽喂养", true);
}

void Tzor_HolyGrowItem::Draw(Tqm_MenuHandler& handler) {
  if (!Visible || PromptOpen != 0) return;
  Paint();
  handler.SetModal(true, this);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tzor_HolyGrowItem::CloseClick() { CloseHolyGrowItem(); }

void CloseHolyGrowItem() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  FreeManagedForm(BuildingState::Of(BuildingModule::Get()).HolyGrowItemForm);
}

Tzor_HolyGrowItem& OpenHolyGrowItem() { return EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).HolyGrowItemForm); }

// ---- the feeding unit's money ------------------------------------------------------

TInputEditForm::TInputEditForm() {
  Enabled = true;
  SetBorder(8);
  SetBounds(300, 200, 194, 133);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add004");
  Editor = new Tqm_Editor(this);
  Editor->Enabled = true;
  Editor->SetBounds(18, 45, 140, 32);
  // Five characters are enough for the limit of 10000 that OkClick sets, and keep its number
  // conversion from overflowing.
  Editor->SetMaxLength(5);
  Editor->Picture = c.FindPicture("yes003");
  Editor->TextColor = 0xFFE0;
  Editor->BackColor = 0;
  Editor->OnEnter = [this] { OkClick(); };
  const bool simplified = IsSimplifiedMode(false);
  OkButton = NewPictureButton(this, simplified ? "flw002s" : "flw002", 30, 102, 48, 20);
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = NewPictureButton(this, simplified ? "flw003s" : "flw003", 112, 102, 48, 20);
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
  CancelButton->OnMouseDown = [this] { Close(); };
}

void TInputEditForm::Show() {
  if (!qm_MenuHandler) return;
  // The keyboard focus goes to the editor, while the whole form is modal so that its buttons stay
  // usable.
  qm_MenuHandler->SetActive(Editor);
  qm_MenuHandler->SetModal(true, this);
}

void TInputEditForm::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  WidgetCanvas().DrawText(0, Left + 20, Top + 20, 0, 0x001F, 0, 240, 12, "请输入一单位喂养金额", true);
}

void TInputEditForm::Draw(Tqm_MenuHandler& handler) {
  // Set without testing the mouse position, unlike in the other two windows.
  handler.Hover = this;
  Paint();
  DrawChildren(handler);
}

// An empty text, a non-digit or an amount above 10000 shows the form again for another try. 10000
// itself is sent, and leading zeros don't matter: 00500 sends 500.
void TInputEditForm::OkClick() {
  const std::string text = Editor->Text;
  if (text.empty()) {
    AddNote("请输入正确数字", 2);
    return Show();
  }
  if (!IsAllDigits(text)) {
    Editor->SetText("");
    return Show();
  }
  // std::stoll throws on text without digits or on a value too large, so the checks above must
  // come first.
  const int64_t amount = std::stoll(text);
  // Zero is ignored without a note: nothing is sent, and the form stays open with its text.
  if (amount == 0) return;
  if (amount > 10000) {
    AddNote("喂养单位值不可大于 1 万", 2);
    Editor->SetText("");
    return Show();
  }
  if (qm_MsgSender) SendHolyBeastFeedingUnit(*qm_MsgSender, static_cast<int32_t>(amount));
  Close();
}

// Gives the form itself to FreeManagedForm, so callers must not use its members afterwards;
// OkClick calls it last.
void TInputEditForm::Close() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  FreeManagedForm(BuildingState::Of(BuildingModule::Get()).InputEditForm);
}
