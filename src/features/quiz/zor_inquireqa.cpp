/*
 * Shows a small modal window with two pages: a menu, then the right answers and points. Opening it
 * sends the score request at once; the reply comes later through OnQuizScore, which calls
 * SetScores on the window held in QuizState. The second menu row hands the points to the prize
 * exchange and closes this window. Once Closed is set, drawing and presses do nothing.
 */
#include "features/quiz/zor_inquireqa.h"

#include "features/quiz/quiz_state.h"
#include "features/quiz/zor_qaexchange.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/seasonal.h"
#include "ui/service_window.h"

namespace {

constexpr const char* kInquiryMenu[2] = {"1.「 查询答对题数与积分 」", "2.「 积分兑换奖品 」"};

}  // namespace

Tzor_Inquire_QA::Tzor_Inquire_QA() {
  SetBounds(300, 200, 254, 240);
  SetBorder(8);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  BackgroundPicture = c.FindPicture("ash002");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { Close(); };
  // Fills both lines with zeros, so page 1 has text to show before the reply arrives.
  SetScores(0, 0);
  Enabled = true;
  SetVisible(true);
  if (qm_MsgSender) SendQuizScoreInquiry(*qm_MsgSender);
}

Tzor_Inquire_QA::~Tzor_Inquire_QA() {
  // If the state still holds this window, it lets go without deleting, so the object is not
  // deleted a second time.
  if (QuizState::Of(QuizModule::Get()).ZorInquireQA.get() == this) QuizState::Of(QuizModule::Get()).ZorInquireQA.release();
}

void Tzor_Inquire_QA::KeepModal() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void Tzor_Inquire_QA::SetScores(int32_t rightCount, int32_t points) {
  RightCount = rightCount;
  Points = points;
  RightLine = "目前累计答对题数：" + std::to_string(RightCount) + "题";
  PointsLine = "目前累计积分：" + std::to_string(Points) + "分";
}

// Only the top edge follows firstTop; the bottom stays at 61 + 25 * i. A press passes 42, so row 1
// spans 67 to 86, while Paint passes 45, so its highlight begins at 70. The right edge grows with
// the byte length of the text, not its character count.
int32_t Tzor_Inquire_QA::MenuRowAt(int32_t x, int32_t y, int32_t firstTop) {
  int32_t row = -1;
  for (int32_t i = 0; i < 2; ++i) {
    const auto right = static_cast<int32_t>(12 * std::string_view(kInquiryMenu[i]).size());
    if (PointInRect(TRect{18, firstTop + 25 * i, right, 61 + 25 * i}, x, y)) row = i;
  }
  return row;
}

void Tzor_Inquire_QA::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (Closed || Page != 0) return;
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  const int32_t row = MenuRowAt(mx, my, 42);
  if (row == 0) {
    Page = 1;
  } else if (row == 1) {
    // Points must be read before Close, after which this window may be gone. It is still 0 if no
    // score reply has come.
    OpenPrizeExchange(Points);
    Close();
  }
}

void Tzor_Inquire_QA::Close() {
  if (Closed) return;
  Closed = true;
  // A window the state does not hold is released directly; the held one is closed through its
  // owning pointer.
  if (QuizState::Of(QuizModule::Get()).ZorInquireQA.get() != this) return ReleaseServiceWindow(this);
  CloseServiceWindow(QuizState::Of(QuizModule::Get()).ZorInquireQA);
}

void Tzor_Inquire_QA::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t h = Height;
  // Two slices of the picture make a shorter panel: with Height 240, source rows 0 to 100 go at
  // the top and the last ten rows, 230 to 240, directly below as the lower edge.
  c.DrawPictureRect(BackgroundPicture, Left, Top, TRect{0, 0, Width, h - 140}, true);
  c.DrawPictureRect(BackgroundPicture, Left, Top + 100, TRect{0, h - 10, Width, h}, true);
  if (Page == 0) {
    c.DrawText(0, Left + 55, Top + 20, 0, 0x001F, 0, 216, 12, "积分查询及奖品兑换", true);
    const int32_t hovered = MenuRowAt(MenuMouseX() - Left, MenuMouseY() - Top, 45);
    for (int32_t i = 0; i < 2; ++i) {
      const std::string_view text = kInquiryMenu[i];
      const bool on = i == hovered;
      c.DrawText(0, Left + 18, Top + 45 + 25 * i, 0, on ? 0x001F : 0x0841, on ? 0x07E0 : 0,
                 static_cast<int32_t>(12 * text.size()), 16, text, !on);
    }
    return;
  }
  c.DrawText(0, Left + 18, Top + 45, 0, 0x001F, 0x07E0, 216, 16, RightLine, false);
  c.DrawText(0, Left + 18, Top + 70, 0, 0x001F, 0x07E0, 216, 16, PointsLine, false);
}

void Tzor_Inquire_QA::Draw(Tqm_MenuHandler& handler) {
  if (!Visible || Closed) return;
  KeepModal();
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void OpenScoreInquiry() {
  if (QuizState::Of(QuizModule::Get()).ZorInquireQA) return;
  QuizState::Of(QuizModule::Get()).ZorInquireQA.reset(new Tzor_Inquire_QA());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(QuizState::Of(QuizModule::Get()).ZorInquireQA.get());
  // Draw repeats this call, so the window takes the modal state back at each draw.
  QuizState::Of(QuizModule::Get()).ZorInquireQA->KeepModal();
}
