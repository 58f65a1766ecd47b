/*
 * Runs two windows around the beast: a panel with its level, fed amount and animated figure, and a
 * small dialog that sends a money amount per feeding unit. Opening the panel asks the server for
 * the state; SetState then stores level and amount, picks the layout and computes the bar width
 * that Draw uses. A click on the panel's feed button moves on to the item feeding window. Both
 * windows live in slots of SeaState, are made on demand and are given up through RetireSeaForm.
 */
#include "features/sea/xut_feedstbeast.h"

#include <algorithm>
#include <cstdio>

#include "base/qm_frameclock.h"
#include "features/sea/drel_seaforms.h"
#include "features/sea/sea_state.h"
#include "features/sea/xut_feedstbeastform.h"
#include "gamedata/const_texts.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/docks.h"
#include "ui/qm_noteform.h"
#include "world/mainrole.h"

namespace {

// The figure and the screen point at which it is drawn for one level. The table below is indexed
// directly by Level, so it needs an entry for each of the levels 0..5.
struct BeastLook {
  int32_t Figure, X, Y;
};
constexpr BeastLook kBeastLooks[6] = {{44091, 330, 265}, {44086, 316, 245}, {44082, 330, 242},
                                      {44088, 316, 233}, {44079, 330, 230}, {44090, 370, 280}};

}  // namespace

// ---- the panel -------------------------------------------------------------------------

TXut_FeedStBeast::TXut_FeedStBeast() {
  SetBorder(0);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  ButtonPicture = c.FindPicture("lote01");
  BarFramePicture = c.FindPicture("gstove1");
  BarPicture = c.FindPicture("gstove2");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->OnMouseDown = [] { CloseFeedStBeast(); };
  // Layout places the close button and sets its picture, so the button must exist by now. Level is
  // still 0 here, which gives the small panel until SetState brings the real level.
  Layout();
}

TXut_FeedStBeast::~TXut_FeedStBeast() {
  // The slot is given up only if it still holds this very panel, so another one stored there
  // meanwhile is left alone.
  if (SeaState::Of(SeaModule::Get()).FeedStBeast.get() == this) SeaState::Of(SeaModule::Get()).FeedStBeast.release();
}

void OpenFeedStBeast() {
  if (!SeaState::Of(SeaModule::Get()).FeedStBeast) {
    SeaState::Of(SeaModule::Get()).FeedStBeast.reset(new TXut_FeedStBeast());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).FeedStBeast.get());
  }
  // Sent on each call, also when the panel already existed. ShowModal is not called here, and
  // without a sender a new panel just keeps level 0 and amount 0.
  if (qm_MsgSender) SendBeastStateRequest(*qm_MsgSender);
}

void CloseFeedStBeast() { RetireSeaForm(SeaState::Of(SeaModule::Get()).FeedStBeast); }

void TXut_FeedStBeast::Layout() {
  // A level above 5 has no layout: bounds and pictures stay as they were, and Draw skips its text
  // and figure.
  if (Level > 5) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Level <= 3) {
    SetBounds(185, 105, 489, 331);
    Picture = c.FindPicture("seaf09");
    CloseButton->SetBounds(456, 9, 23, 23);
    CloseButton->Picture = c.FindPicture("seaf08");
  } else {
    SetBounds(180, 70, 522, 397);
    Picture = c.FindPicture("market01");
    CloseButton->SetBounds(490, 16, 16, 16);
    CloseButton->Picture = c.FindPicture("cls002");
  }
}

int32_t TXut_FeedStBeast::BarWidth(uint8_t level, uint32_t fed) {
  // Level 5 has no next level to fill towards, and this test also keeps the table index in range.
  if (level >= 5) return 0;
  // Widened to 64 bits because fed * 100 can exceed 32. The percentage is cut to a whole number
  // first, so the bar grows in steps of one percent: level 2 with 3000 fed gives 3000 * 100 / 7500
  // = 40, then 40 * 230 / 100 = 92 pixels.
  const int64_t percent = static_cast<int64_t>(fed) * 100 / kThresholds[level];
  return static_cast<int32_t>(std::clamp<int64_t>(percent * kBarMax / 100, 0, kBarMax));
}

void TXut_FeedStBeast::SetState(uint8_t level, uint32_t fed) {
  Level = level;
  Fed = fed;
  // Layout and BarWidth read the new values, so both must follow the assignments above.
  Layout();
  Width_ = BarWidth(Level, Fed);
}

void TXut_FeedStBeast::ShowModal() { ShowSeaForm(this); }

bool TXut_FeedStBeast::OnFeedButton(uint8_t level, int32_t x, int32_t y) {
  // Absolute coordinates, which do not follow the window: the small panel's left 185 plus the
  // button's offset 335 gives 520, and top 105 plus 215 gives 320, for a button of 86 by 30. A
  // change of the bounds in Layout or of the offsets in Draw must be repeated here.
  if (level < 4) return x >= 520 && x < 606 && y >= 320 && y < 350;
  if (level == 4) return x >= 585 && x < 671 && y >= 313 && y < 343;
  return false;
}

void TXut_FeedStBeast::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  if (!OnFeedButton(Level, x, y)) return;
  OpenFeedStBeastForm();
  // Comes last, so that no member of this panel is touched after it has retired itself.
  CloseFeedStBeast();
}

void TXut_FeedStBeast::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void TXut_FeedStBeast::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Level <= 5) {
    const int32_t tx = Left + (Level <= 3 ? 310 : Level == 4 ? 370 : 390);
    const int32_t ty = Top + (Level <= 4 ? 80 : 130);
    c.DrawText(2, tx, ty, 0, 0xF800, 0, 200, 12, "海上总坛", true);
    c.DrawText(2, tx, ty + 30, 0, 0xF800, 0, 200, 12, "蛟龙圣兽", true);
    c.DrawText(2, tx, ty + 60, 0, 0xF800, 0, 200, 12,
               "等级" + std::string(gamedata::PunctuationMarks[3]) + std::to_string(Level) + "级", true);
  }
  // Level 5 has neither button nor bar, and kThresholds is read here for levels 0..4.
  if (Level < 5) {
    const bool low = Level <= 3;
    c.DrawPictureRect(ButtonPicture, Left + (low ? 335 : 405), Top + (low ? 215 : 253), TRect{86, 0, 172, 30}, true);
    c.DrawText(2, Left + (low ? 345 : 415), Top + (low ? 217 : 255), 1, 0xFE04, 0, 150, 12, "喂 养", true);
    char amounts[64];
    // The fed amount stands at the left and the threshold is right-aligned in 27 columns. Even a
    // ten-digit amount makes 37 characters, well within the buffer.
    std::snprintf(amounts, sizeof amounts, "%-2s%27s", std::to_string(Fed).c_str(),
                  std::to_string(kThresholds[Level]).c_str());
    c.DrawText(0, Left + (low ? 204 : 264), Top + (low ? 246 : 316), 0, 0x0015, 0, 232, 12, amounts, true);
    c.DrawPicture(BarFramePicture, Left + (low ? 204 : 264), Top + (low ? 260 : 330), true);
    const int32_t bx = Left + (low ? 210 : 270), by = Top + (low ? 266 : 336);
    // The bar grows by cutting a wider strip out of its picture, not by stretching it.
    c.DrawPictureRect(BarPicture, bx, by, TRect{0, 0, Width_, 26}, true);
    const TRect over = low ? TRect{Left + 210, Top + 266, Left + 440, Top + 292} : TRect{Left + 270, Top + 326, Left + 500, Top + 352};
    if (handler.MouseX >= over.Left && handler.MouseX < over.Right && handler.MouseY >= over.Top && handler.MouseY < over.Bottom)
      c.DrawText(0, bx + 105, by + (low ? 5 : 15), 0, 0x0015, 0, 232, 12, std::to_string(Fed), true);
  }
  // Frames run 0..9 and then start again, one step at most per drawn frame once the interval has
  // passed.
  if (Level <= 5 && MsSince(FrameTime) > FrameInterval) {
    Frame = static_cast<uint8_t>(Frame >= 9 ? 0 : Frame + 1);
    FrameTime = qm_NowTime;
  }
  if (Level <= 5 && MainRole && DXDraw) {
    const BeastLook& look = kBeastLooks[Level];
    // The level's point is a point of the screen, not of the window.
    MainRole->DrawRoleInWindow(look.X, look.Y, 0, look.Figure, 4, 3, Frame, *DXDraw,
                               TRect{Left, Top, Left + Width, Top + Height}, 0);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

// ---- the money-feeding window -------------------------------------------------------

TXut_RewardFeedForm::TXut_RewardFeedForm() {
  SetBounds(300, 200, 194, 133);
  SetBorder(8);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add004");
  AmountEditor = new Tqm_Editor(this);
  AmountEditor->SetBounds(18, 45, 140, 32);
  AmountEditor->SetMaxLength(5);
  AmountEditor->Picture = c.FindPicture("yes003");
  AmountEditor->TextColor = 0xFFE0;
  AmountEditor->OnEnter = [this] { Confirm(); };
  const bool simplified = IsSimplifiedMode(false);
  Tqm_Button* ok = NewPictureButton(this, simplified ? "flw002s" : "flw002", 30, 102, 48, 20);
  ok->OnMouseDown = [this] { Confirm(); };
  Tqm_Button* cancel = NewPictureButton(this, simplified ? "flw003s" : "flw003", 112, 102, 48, 20);
  cancel->OnMouseDown = [] { CloseRewardFeedForm(); };
  cancel->Tag = 9;  // the close buttons' tag: Esc cancels too
}

TXut_RewardFeedForm::~TXut_RewardFeedForm() {
  if (SeaState::Of(SeaModule::Get()).RewardFeedForm.get() == this) SeaState::Of(SeaModule::Get()).RewardFeedForm.release();
}

// The rank is tested before anything is made, so other ranks leave no hidden window behind.
void OpenRewardFeedForm(int32_t ownRank) {
  if (ownRank != 1) return AddNote("您不是帮主,无法使用此指令", 0);
  if (!SeaState::Of(SeaModule::Get()).RewardFeedForm) {
    SeaState::Of(SeaModule::Get()).RewardFeedForm.reset(new TXut_RewardFeedForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).RewardFeedForm.get());
  }
  SeaState::Of(SeaModule::Get()).RewardFeedForm->ShowModal();
}

void CloseRewardFeedForm() { RetireSeaForm(SeaState::Of(SeaModule::Get()).RewardFeedForm); }

void TXut_RewardFeedForm::ShowModal() {
  ShowSeaForm(this);
  // Focus goes to the editor after the window is shown, so the amount can be typed at once.
  if (qm_MenuHandler) qm_MenuHandler->SetActive(AmountEditor);
}

// Empty text, signs and blanks all fail, which leaves std::stoul in Confirm nothing it could
// reject as a number.
bool TXut_RewardFeedForm::IsAllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Each outcome treats the window differently. Text that is not all digits, including empty text,
// gives a note and closes it; 0 does nothing and leaves it open; 10001 gives a note, clears the
// editor and shows it again; 1..10000 is sent and closes it. The editor's limit of five characters
// keeps the conversion far from overflow.
void TXut_RewardFeedForm::Confirm() {
  const std::string text = AmountEditor->Text;
  if (!IsAllDigits(text)) {
    AddNote("别闹了！", 0);
    return CloseRewardFeedForm();
  }
  const uint32_t n = static_cast<uint32_t>(std::stoul(text));
  if (n == 0) return;
  if (n > 10000) {
    AddNote("喂养单位值不可大于 1 万", 2);
    AmountEditor->SetText("");
    return ShowModal();
  }
  if (qm_MsgSender) SendBeastFeedMoney(*qm_MsgSender, n);
  CloseRewardFeedForm();
}

void TXut_RewardFeedForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 20, Top + 20, 0, 0x001F, 0, 240, 12, "请输入一单位喂养金额", true);
}

void TXut_RewardFeedForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
