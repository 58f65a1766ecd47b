/*
 * Runs the windows of the clan battle: one to open a battle or join a numbered slot, its drop-down
 * list for choosing the slot, and one where players pick a camp and the opener chooses the field
 * and starts. AddMember and LoadMatches fill the data that is shown, and clicks send requests.
 * CompetitionsState owns the windows; a closing window first gives up that ownership and then
 * passes itself to ReleaseServiceWindow. Drawing also does work: the camp window's Paint hides
 * buttons, moves the marker and runs the countdown, so it has to run before the children are
 * drawn.
 */
#include "features/competitions/zor_famousfight.h"

#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/competitions/competitions_state.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/competitions.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// The name of a character on the current map, cut to 30 bytes; "" elsewhere.
std::string FamousMapName(int32_t id) {
  // Without a manager the result is empty too, as for a character that is not found.
  const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  return man ? man->Name.substr(0, 30) : std::string();
}

// All four edges belong to the rectangle, so two areas that share an edge would both match a point
// on it.
bool FamousInside(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

// A button that takes no place: hidden and without an area.
void FamousPutAway(Tqm_Button* b) {
  // Paint calls this again on each pass, so a button put away stays away even if something else
  // has shown it.
  b->SetVisible(false);
  b->SetBounds(0, 0, 0, 0);
}

int32_t FamousText(int32_t x, int32_t y, int32_t text, int32_t back, std::string_view s, bool transparent = true) {
  return WidgetCanvas().DrawText(0, x, y, 0, text, back, 16 * static_cast<int32_t>(s.size()) + 16, 15, s,
                                 transparent);
}

void FamousBigText(int32_t x, int32_t y, int32_t text, int32_t back, std::string_view s) {
  WidgetCanvas().DrawText(2, x, y, 0, text, back, 12 * static_cast<int32_t>(s.size()) + 24, 24, s, true);
}

// Slot numbers 1..9 with a leading blank, 10 without.
std::string SlotNumberText(int i) { return (i < 10 ? " " : "") + std::to_string(i); }

}  // namespace

// ---- the camp window -----------------------------------------------------------------

Tzor_FamousFight::Tzor_FamousFight() {
  SetBounds(0, 0, 500, 400);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("ash005");
  SlotFrame_ = c.FindPicture("market06");
  for (size_t i = 0; i < 4; ++i) Corners_[i] = c.FindPicture("bullet0" + std::to_string(i + 1));
  for (size_t i = 0; i < 3; ++i) Gods_[i] = c.FindPicture("god00" + std::to_string(i + 1));
  // Simplified mode uses pictures of its own with an s at the end, such as Famous1s in place of
  // Famous1.
  const bool simplified = IsSimplifiedMode(false);
  for (size_t k = 0; k < 4; ++k)
    Titles_[k] = c.FindPicture("Famous" + std::to_string(k + 1) + (simplified ? "s" : ""));
  Scenes_ = {c.FindPicture("Scene1750"), c.FindPicture("Scene1751")};
  Marker = NewPictureButton(this, "seaf75", 0, 0, 0, 0);
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(765, 10, 16, 16);
  close->Picture = c.FindPicture("cls002");
  close->OnMouseDown = [this] { Close(); };
  JoinButton = NewPictureButton(this, "amuse04", 300, 450, 48, 20);
  JoinButton->OnMouseDown = [this] { JoinClick(); };
  LeaveButton = NewPictureButton(this, "amuse06", 480, 450, 48, 20);
  LeaveButton->OnMouseDown = [this] { Close(); };
  // Lies at the same place as JoinButton. Paint puts one of the two away depending on IsOpener, so
  // the player sees only the one that applies.
  StartButton = NewPictureButton(this, "amuse07", 300, 450, 48, 20);
  StartButton->OnMouseDown = [this] { StartClick(); };
  FieldButtons[0] = NewPictureButton(this, "seaf25", 137, 428, 11, 10);
  FieldButtons[0]->OnMouseDown = [this] { ChooseField(1); };
  FieldButtons[1] = NewPictureButton(this, "seaf26", 137, 465, 11, 10);
  FieldButtons[1]->OnMouseDown = [this] { ChooseField(2); };
  for (size_t k = 0; k < 3; ++k) {
    auto* camp = new Tqm_CloseButton(this);
    // The tops are 130, 237 and 344, the same 107-pixel step that Paint uses for the marker.
    camp->SetBounds(15, 23 + 107 * static_cast<int32_t>(k + 1), 29, 29);
    camp->Picture = c.FindPicture("seaf74");
    camp->SetTag(8);
    // Captures k by value because the loop variable is gone when the click comes. The click only
    // notes the camp; JoinClick sends it.
    camp->OnMouseDown = [this, k] { Selection = static_cast<uint8_t>(k + 1); };
    Choices[k] = camp;
  }
  // The casts give the different button classes one common type for the list. Everything starts
  // visible, and Paint then hides what does not suit the player's role.
  for (Tqm_GrBasic* child : {static_cast<Tqm_GrBasic*>(Marker), static_cast<Tqm_GrBasic*>(close),
                             static_cast<Tqm_GrBasic*>(JoinButton), static_cast<Tqm_GrBasic*>(LeaveButton),
                             static_cast<Tqm_GrBasic*>(StartButton), static_cast<Tqm_GrBasic*>(FieldButtons[0]),
                             static_cast<Tqm_GrBasic*>(FieldButtons[1]), static_cast<Tqm_GrBasic*>(Choices[0]),
                             static_cast<Tqm_GrBasic*>(Choices[1]), static_cast<Tqm_GrBasic*>(Choices[2])}) {
    child->Visible = true;
    child->Enabled = true;
  }
  BlinkClock = qm_NowTime;
}

// Puts the character into the first seat of the camp whose id is 0 and returns the seat number, or
// 0 when the camp number is wrong or the camp is full. Earlier seats are not searched for the same
// id, so adding it twice takes two seats.
int Tzor_FamousFight::AddMember(int camp, int32_t id, const std::string& name) {
  if (camp < 1 || camp > kCamps) return 0;
  auto& slots = Camps[static_cast<size_t>(camp)];
  for (int s = 1; s <= kCampSlots; ++s) {
    Member& m = slots[static_cast<size_t>(s)];
    if (m.Id != 0) continue;
    m.Id = id;
    // The cut counts bytes, the same limit as in FamousMapName.
    m.Name = name.substr(0, 30);
    return s;
  }
  return 0;
}

// The test for 0 keeps an opener that is not yet set from matching an own id of 0.
bool Tzor_FamousFight::IsOpener() const { return OpenerId != 0 && OpenerId == OwnManOrRoleId(); }

// Draw calls this on each pass, so the window takes back the active and modal state for as long as
// it is visible.
void Tzor_FamousFight::Show() {
  Visible = true;
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void Tzor_FamousFight::Release() {
  // release() gives up ownership without deleting; reset() would destroy the window inside its own
  // method, before ReleaseServiceWindow gets it. The comparison leaves the pointer alone if it
  // already holds another window. No member may be used after this method.
  if (CompetitionsState::Of(CompetitionsModule::Get()).FamousFight.get() == this) CompetitionsState::Of(CompetitionsModule::Get()).FamousFight.release();
  ReleaseServiceWindow(this);
}

void Tzor_FamousFight::Close() {
  // The opener's closing cancels the match, another player's closing leaves it, and someone who
  // has picked no camp sends nothing. The message goes first because it needs MatchNumber from
  // this object.
  if (qm_MsgSender) {
    if (IsOpener()) SendClanBattleCancel(*qm_MsgSender, MatchNumber);
    else if (Selection != 0) SendClanBattleLeave(*qm_MsgSender, MatchNumber);
  }
  Release();
}

void Tzor_FamousFight::JoinClick() {
  if (qm_MsgSender) SendClanBattleJoinCamp(*qm_MsgSender, MatchNumber, Selection);
}

void Tzor_FamousFight::StartClick() {
  if (!IsOpener()) return;
  bool others = false;
  // Starts at camp 2 because camp 1 is the opener's own, as Paint sets it. One member in either of
  // the other camps is enough.
  for (int c = 2; c <= kCamps; ++c)
    for (int s = 1; s <= kCampSlots; ++s) others = others || Camps[static_cast<size_t>(c)][static_cast<size_t>(s)].Id != 0;
  if (!others) return AddNote("其他阵营人数不足", 0);
  if (qm_MsgSender) SendClanBattleStart(*qm_MsgSender, MatchNumber);
  // Release and not Close: Close would send a cancel for the match that has just been started.
  Release();
}

void Tzor_FamousFight::ChooseField(uint8_t field) {
  // Only the opener may choose, and a click on the current field sends nothing. Field itself is
  // not changed here.
  if (!IsOpener() || field == Field) return;
  // The numbers sent are those of the scene pictures: field 1 is 1750, field 2 is 1751.
  if (qm_MsgSender) SendClanBattleField(*qm_MsgSender, MatchNumber, field == 1 ? 1750 : 1751);
}

std::string Tzor_FamousFight::CountdownText() const {
  // 125 seconds show as 2 minutes and 5 seconds, without a leading zero.
  return "离开战时间剩余:" + std::to_string(Countdown / 60) + "分" + std::to_string(Countdown % 60) + "秒";
}

void Tzor_FamousFight::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // Decided on each paint and not in the constructor, since OpenerId can be set after the window
  // is made. The opener is fixed to camp 1 and loses the join and camp buttons; the others lose
  // the start and field buttons.
  if (IsOpener()) {
    Selection = 1;
    FamousPutAway(JoinButton);
    for (Tqm_Button* b : Choices) FamousPutAway(b);
  } else {
    FamousPutAway(StartButton);
    for (Tqm_Button* b : FieldButtons) FamousPutAway(b);
  }
  const int32_t L = Left, T = Top;
  // Four overlapping pieces make a background larger than the 500 by 400 bounds. The right pieces
  // start at L + 400 and take source columns 100..500, reaching L + 800; the lower ones start at T
  // + 300 and take rows 200..400, reaching T + 500.
  c.DrawPicture(Picture, L, T, true);
  c.DrawPictureRect(Picture, L + 400, T, TRect{Width - 400, 0, Width, Height}, true);
  c.DrawPictureRect(Picture, L, T + 300, TRect{0, 200, Width, Height}, true);
  c.DrawPictureRect(Picture, L + 400, T + 300, TRect{Width - 400, 200, Width, Height}, true);
  // These corners, like the pictures of the next two loops, use fixed screen positions, while the
  // seat frames and names are offset by L and T. They line up because the constructor places the
  // window at 0, 0.
  const TPoint corners[4] = {{0, 0}, {767, 0}, {0, 464}, {767, 464}};
  for (size_t i = 0; i < 4; ++i) c.DrawPicture(Corners_[i], corners[i].X, corners[i].Y, true);
  const int32_t godY[3] = {130, 230, 336};
  for (size_t i = 0; i < 3; ++i) c.DrawPicture(Gods_[i], 45, godY[i], true);
  for (int32_t k = 1; k <= 4; ++k) c.DrawPicture(Titles_[static_cast<size_t>(k - 1)], 30 + 130 * k, 30, true);
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t s = 0; s < 2; ++s)
      for (int32_t col = 0; col < 4; ++col)
        c.DrawPicture(SlotFrame_, L + 80 + 180 * col, T + 135 + 40 * s + 105 * r, true);
  for (int32_t r = 1; r <= kCamps; ++r)
    for (int32_t e = 1; e <= kCampSlots; ++e) {
      const std::string& name = Camps[static_cast<size_t>(r)][static_cast<size_t>(e)].Name;
      // Four names per line, seats 1..4 above and the rest below. Camp 2, seat 6 is drawn at L +
      // 90 + 180 = L + 270 and T + 183 + 106 = T + 289.
      const int32_t x = L + 90 + 180 * ((e - 1) % 4), y = T + (e <= 4 ? 143 : 183) + 106 * (r - 1);
      c.DrawText(0, x, y, 0, 0xF800, 0, 160, 24, name, true);
    }
  if (Selection >= 1 && Selection <= 3) {
    // Camp 2 puts the marker at 136 + 107 = 243, level with its button at 237.
    Marker->SetBounds(20, 136 + 107 * (Selection - 1), 18, 18);
  } else {
    c.DrawText(2, 80, 106, 0, 0xFFFF, 0xF800, 300, 24, "请选择欲加入阵营", true);
    // The prompt above stays on while the camp names blink: shown for 2000 ticks after BlinkClock,
    // hidden until 3000 have passed, then the clock restarts.
    if (qm_NowTime <= BlinkClock + 2000)
      for (int32_t k = 1; k <= 3; ++k)
        FamousText(5, 60 + 105 * k, 0x001F, 0x07E0, gamedata::CampNames[static_cast<size_t>(k - 1)]);
    if (qm_NowTime > BlinkClock + 3000) BlinkClock = qm_NowTime;
  }
  // OpenedTime serves as the time of the last step. A paint takes off at most one second, so a
  // long gap between paints costs one step and not several, and the count stops at 0.
  if (Countdown > 0 && qm_NowTime - OpenedTime > 1000) {
    --Countdown;
    OpenedTime = qm_NowTime;
  }
  // The last minute, 59 seconds and below, switches to the second pair of colours.
  const bool long_ = Countdown >= 60;
  FamousText(550, 450, long_ ? 0x001F : 0xFFFF, long_ ? 0x07E0 : 0xF800, CountdownText());
  // Field also indexes Scenes_ with Field - 1, so this test keeps any value other than 1 and 2
  // away from the two-element array.
  if (Field == 1 || Field == 2) {
    FamousText(L + 150, T + 435, 0x001F, 0, "战场名称:");
    FamousText(L + 170, T + 455, 0xFC00, 0, Field == 1 ? "三叉林" : "冰 原");
    c.DrawPicture(Scenes_[Field - 1u], L + 40, T + 418, true);
  }
}

void Tzor_FamousFight::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Comes before DrawChildren because Paint positions and hides the children that are drawn there.
  Paint();
  Show();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// ---- the slot window -----------------------------------------------------------------

Tzor_SelFamousFight_Num::Tzor_SelFamousFight_Num() {
  SetBounds(300, 160, 254, 240);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("ash002");
  Visible = true;
  DropButton = NewPictureButton(this, "new010", 210, 65, 18, 20);
  DropButton->OnMouseDown = [this] { OpenSlotList(); };
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(223, 5, 16, 16);
  close->Picture = WidgetCanvas().FindPicture("cls002");
  close->OnMouseDown = [this] { Close(); };
  for (Tqm_Button* b : {DropButton, static_cast<Tqm_Button*>(close)}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

// Covers the case where the window is destroyed without Close: the slot list belongs to it and
// must not stay behind. After Close, RankPop is already empty.
Tzor_SelFamousFight_Num::~Tzor_SelFamousFight_Num() { FreeManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).RankPop); }

void Tzor_SelFamousFight_Num::LoadMatches(const std::string& records) {
  // The message replaces the whole table, so slots it does not mention become empty.
  Matches = {};
  FieldReader r(records, "clan battle slots");
  // A record is 9 bytes: slot, four bytes of opener id, three camp counts and the started flag. A
  // shorter rest at the end is ignored.
  while (r.Remaining() >= 9) {
    const uint8_t number = r.NextU8("slot");
    const int32_t opener = r.NextI32("opener id");
    int players = r.NextU8("camp 1 count");
    players += r.NextU8("camp 2 count");
    players += r.NextU8("camp 3 count");
    const uint8_t started = r.NextU8("started");
    // Checked before number indexes Matches and before the sum is narrowed to a byte: three counts
    // of 100 make 300 and are refused. A bad record ends the reading, and the records before it
    // stay.
    if (number < 1 || number > 10 || opener < 0 || players > 255) return;
    Match& m = Matches[number];
    m.OpenerId = opener;
    m.OpenerName = FamousMapName(opener);
    m.Players = static_cast<uint8_t>(players);
    m.State = started;
  }
}

TRect Tzor_SelFamousFight_Num::LineRect(int j) const {
  const int32_t bytes = static_cast<int32_t>(gamedata::FamousMenuLines[static_cast<size_t>(j)].size());
  return TRect{Left + 18, Top + 40 + 18 * j, Left + 10 * bytes, Top + 56 + 18 * j};
}

void Tzor_SelFamousFight_Num::OpenSlotList() {
  // The list is made on first use; the state owns it and the menu handler gets only a bare
  // pointer.
  if (!CompetitionsState::Of(CompetitionsModule::Get()).RankPop) {
    CompetitionsState::Of(CompetitionsModule::Get()).RankPop.reset(new Tzor_RankPop());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(CompetitionsState::Of(CompetitionsModule::Get()).RankPop.get());
  }
  CompetitionsState::Of(CompetitionsModule::Get()).RankPop->Popup(0, 0);
}

void Tzor_SelFamousFight_Num::Close() {
  if (CompetitionsState::Of(CompetitionsModule::Get()).RankPop) {
    // The pointer is kept and ownership dropped before the list is handed over, so that the
    // destructor's FreeManagedForm does not meet the same list again.
    Tzor_RankPop* pop = CompetitionsState::Of(CompetitionsModule::Get()).RankPop.get();
    CompetitionsState::Of(CompetitionsModule::Get()).RankPop.release();
    ReleaseServiceWindow(pop);
  }
  if (CompetitionsState::Of(CompetitionsModule::Get()).SelFamousFightNum.get() == this) CompetitionsState::Of(CompetitionsModule::Get()).SelFamousFightNum.release();
  ReleaseServiceWindow(this);
}

void Tzor_SelFamousFight_Num::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // With a height of 240 the first piece is rows 0..100, and the second puts the last 10 rows of
  // the picture directly below as the lower border.
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height - 140}, true);
  c.DrawPictureRect(Picture, Left, Top + 100, TRect{0, Height - 10, Width, Height}, true);
}

void Tzor_SelFamousFight_Num::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  handler.SetActive(this);
  handler.SetModal(true, this);
  FamousBigText(Left + 60, Top + 10, 0xFC00, 0, "名 门 之 战");
  const Match& chosen = Matches[Chosen];
  bool overJoin = false;
  for (int j = 0; j < 2; ++j) {
    const bool lit = FamousInside(LineRect(j), handler.MouseX, handler.MouseY);
    // Only the second line, the one for joining, brings up the opener's name of the chosen slot.
    overJoin = overJoin || (lit && j == 1);
    FamousText(Left + 18, Top + 40 + 18 * j, lit ? 0x001F : 0x0841, lit ? 0x07E0 : 0,
               gamedata::FamousMenuLines[static_cast<size_t>(j)]);
  }
  if (overJoin && !chosen.OpenerName.empty()) FamousText(Left + 30, Top + 80, 0xF800, 0, "开启人:" + chosen.OpenerName);
  FamousText(Left + 195, Top + 60, 0x001F, 0, "场次:" + std::to_string(Chosen));
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tzor_SelFamousFight_Num::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  if (FamousInside(LineRect(0), x, y)) {
    if (qm_MsgSender) SendClanBattleOpen(*qm_MsgSender);
    return Close();
  }
  if (!FamousInside(LineRect(1), x, y)) return;
  // An empty opener name is what this window and the list take as a slot with no battle, so there
  // is nothing to join.
  if (Matches[Chosen].OpenerName.empty()) return AddNote("尚未有人开启名门之战！", 0);
  // Chosen is sent before Close, after which the window's members must not be used.
  if (qm_MsgSender) SendClanBattleJoinSlot(*qm_MsgSender, Chosen);
  Close();
}

// ---- the slot list -------------------------------------------------------------------

Tzor_RankPop::Tzor_RankPop() {
  SetBounds(310, 266, 40, 220);
  Picture = WidgetCanvas().FindPicture("new011");
  Value = 1;
}

void Tzor_RankPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // Looked up again on each draw because the slot window can go away separately; without it only
  // the slot numbers appear.
  const Tzor_SelFamousFight_Num* owner = CompetitionsState::Of(CompetitionsModule::Get()).SelFamousFightNum.get();
  bool anyLit = false;
  for (int i = 1; i <= 10; ++i) {
    const int32_t y = Top + 4 + 20 * (i - 1);
    const bool lit = FamousInside(RowRect(i), handler.MouseX, handler.MouseY);
    anyLit = anyLit || lit;
    // The row under the mouse is drawn opaque in its own colours, the others with a transparent
    // background.
    FamousText(Left + 12, y, lit ? 0x07E0 : 0x0841, lit ? 0xF800 : 0, SlotNumberText(i), !lit);
    if (!owner) continue;
    const auto& m = owner->Matches[static_cast<size_t>(i)];
    if (m.OpenerName.empty()) continue;
    const std::string_view open = gamedata::PunctuationMarks[8], close = gamedata::PunctuationMarks[9];
    std::string text;
    // A started battle shows only that notice; otherwise the text gives the number of players and
    // the opener.
    if (m.State == 1) text = std::string(open) + "该场次已开战" + std::string(close);
    else
      text = std::string(open) + "人数" + std::string(gamedata::PunctuationMarks[3]) + std::to_string(m.Players) +
             std::string(close) + m.OpenerName;
    FamousText(Left + 43, y, 0xFFE0, 0xF800, text, false);
  }
  // With the mouse over no row, the highlight marks the current choice instead: slot 3 is redrawn
  // at Top + 4 + 40 = Top + 44.
  if (!anyLit && owner) {
    const int i = owner->Chosen;
    FamousText(Left + 12, Top + 4 + 20 * (i - 1), 0x07E0, 0xF800, SlotNumberText(i), false);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tzor_RankPop::MouseDown(TShiftState, int32_t x, int32_t y) {
  for (int i = 1; i <= 10; ++i) {
    if (!FamousInside(RowRect(i), x, y)) continue;
    Tzor_SelFamousFight_Num* owner = CompetitionsState::Of(CompetitionsModule::Get()).SelFamousFightNum.get();
    // A started battle cannot be chosen; the click only shows a note, and the list stays open with
    // the old choice.
    if (owner && owner->Matches[static_cast<size_t>(i)].State == 1) return AddNote("该场次已开战", 0);
    if (owner) owner->Chosen = static_cast<uint8_t>(i);
    if (CompetitionsState::Of(CompetitionsModule::Get()).RankPop.get() == this) CompetitionsState::Of(CompetitionsModule::Get()).RankPop.release();
    ReleaseServiceWindow(this);
    // Needed straight after the release: another turn of the loop would call RowRect on a list
    // that may be gone.
    return;
  }
}
