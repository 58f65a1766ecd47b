/*
 * Lets the player pick one of twelve signs from a scrolled list and sends the choice. Draw finds
 * the row under the mouse and leaves it in Hovered, MouseDown turns that into Selected, and
 * OkClick sends it. The buttons do not close the window directly: RequestClose notes the time, and
 * a later TPya_CloseForm::Draw runs OnClose, here CloseSelBallForm, which gives the window up for
 * deletion.
 */
#include "features/lottery/pya_selballform.h"

#include "base/qm_frameclock.h"
#include "features/lottery/lottery_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/seasonal.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// Entry 0 is sign 1; the list index in Selected uses the same order, so the rows and the number
// sent must stay in step with it.
constexpr const char* kZodiacPhrases[TPya_SelBallForm::kSigns] = {
    "『鼠』来珍宝", "『牛』转乾坤", "『虎』虎生风", "玉『兔』呈祥", "祥『龙』献瑞", "灵『蛇』引财",
    "『马』到成功", "『羊』羊得意", "封『猴』晋爵", "金『鸡』报喜", "『狗』来富贵", "『猪』事大吉",
};

}  // namespace

const char* ZodiacPhrase(uint8_t sign) { return sign >= 1 && sign <= 12 ? kZodiacPhrases[sign - 1] : ""; }

// ---- the self-closing window --------------------------------------------------------

void TPya_CloseForm::RequestClose() {
  CloseTime = qm_NowTime;
  ClosePending = true;
}

void TPya_CloseForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
  // The close routine frees the window: nothing of it is read after.
  if (ClosePending && qm_NowTime - CloseTime > 250 && OnClose) {
    // A copy is called because OnClose is a member of the window that the call gives up.
    const TSimpleEvent close = OnClose;
    close();
  }
}

// ---- the sign window ----------------------------------------------------------------

TPya_SelBallForm::TPya_SelBallForm() {
  SetBounds(280, 50, 300, 400);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  BackgroundPicture = c.FindPicture("ash004");
  TitleLabel = new Tqm_Label(this);
  TitleLabel->SetBounds(102, 37, 30, 30);
  TitleLabel->SetFontSize(2);
  TitleLabel->SetCaption("请选生肖");
  TitleLabel->SetTextColor(0x07FF);
  TitleLabel->SetBackColor(0);
  Scroll = std::make_unique<TPya_Scroll2>(this, 1);
  Scroll->SetLayout(260, 70, 10, 265);
  CloseButton = new Tqm_Button(this);
  CloseButton->SetBounds(276, 6, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { RequestClose(); };
  CloseButton->Tag = 9;  // Esc closes the window as this button does
  OkButton = new Tqm_Button(this);
  OkButton->SetBounds(97, 350, 48, 20);
  OkButton->Picture = c.FindPicture("org007");
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = new Tqm_Button(this);
  CancelButton->SetBounds(155, 350, 48, 20);
  CancelButton->Picture = c.FindPicture("org008");
  CancelButton->OnMouseDown = [this] { RequestClose(); };
  OnClose = CloseSelBallForm;
  Enabled = true;
  SetVisible(true);
}

void TPya_SelBallForm::Open() {
  // Twelve signs with eight to a page leave four steps to scroll.
  Scroll->SetMax(4);
  Scroll->SetPageSize(8);
  SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TPya_SelBallForm::OkClick() {
  // Selected counts from 0 and the message from 1: the fourth sign, index 3, goes out as 4.
  if (qm_MsgSender) SendZodiacSign(*qm_MsgSender, static_cast<uint8_t>(Selected + 1));
  RequestClose();
}

void TPya_SelBallForm::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  TPya_CloseForm::MouseDown(shift, x, y);
  // Hovered is from the last Draw; a click off the rows leaves the earlier choice.
  if (Hovered != -1) Selected = Hovered;
}

void TPya_SelBallForm::Paint() {
  WidgetCanvas().DrawPicture(BackgroundPicture, Left, Top, true);
  Scroll->PaintTrack();
}

void TPya_SelBallForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Hovered = -1;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  for (int32_t i = Scroll->FirstIndex; i <= Scroll->LastIndex && i < kSigns; ++i) {
    // k is the row on the screen: with FirstIndex 4, sign index 6 is in row 2 and starts 145 below
    // Top.
    const int32_t k = i - Scroll->FirstIndex;
    const TRect band{Left + 70, Top + 85 + 30 * k, Left + 214, Top + 115 + 30 * k};
    uint16_t text = i == Selected ? 0xF800 : 0x001F, second = 0;
    if (PointInRect(band, mx, my)) {
      Hovered = i;
      text = 0x001F;
      second = 0xF800;
    }
    c.DrawText(2, Left + 70, Top + 85 + 30 * k, 0, text, second, 144, 30, kZodiacPhrases[i], second == 0);
  }
  // Last, because it may run the close routine; no member is touched afterwards.
  TPya_CloseForm::Draw(handler);
}

void CloseSelBallForm() {
  TPya_SelBallForm* form = LotteryState::Of(LotteryModule::Get()).PyaSelBallForm.get();
  if (!form) return;
  // The state lets go first, since AddOwnedForm below takes over the deletion; a window still held
  // here would have two owners, and a new opening would find the old one.
  LotteryState::Of(LotteryModule::Get()).PyaSelBallForm.release();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, form);
    qm_MenuHandler->RemoveForm(form);
    qm_MenuHandler->Forget(form);
    // Freed at the next tick: the close runs inside the window's own draw.
    qm_MenuHandler->AddOwnedForm(form);
    return;
  }
  delete form;
}

void OpenZodiacSignWindow() {
  if (!qm_Role1 || qm_Role1->FMoney < 20000) return AddNote("金钱不足", 0);
  if (!LotteryState::Of(LotteryModule::Get()).PyaSelBallForm) {
    LotteryState::Of(LotteryModule::Get()).PyaSelBallForm.reset(new TPya_SelBallForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(LotteryState::Of(LotteryModule::Get()).PyaSelBallForm.get());
  }
  LotteryState::Of(LotteryModule::Get()).PyaSelBallForm->Open();
}
