/*
 * Switches between two states by PageShown: a window listing the topics, and one page picture over
 * the whole screen. EnterTopic loads the page of the chosen Topic; while it is shown, a press goes
 * to LeavePage, which steps through the pages of topic 2 or returns to the list. PagePicture
 * depends on Topic and SubPage, so it is loaded again whenever another page is to be shown.
 */
#include "ui/qm_newinfoform.h"

#include <algorithm>

#include "base/qm_filelog.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

Tqm_NewInfoForm* qm_NewInfoForm = nullptr;

namespace {

// The position in this list is the topic number, from which PageName also builds the picture name,
// so the order must match the pictures.
constexpr const char* kTitles[Tqm_NewInfoForm::kTopicCount] = {
    "注意事项", "新手说明", "门派介绍", "武功介面", "装备介面", "指令介面", "系统介面",
    "学习武功", "生活技能", "安全交易", "商店买卖", "物品拍卖", "组织说明"};

TRect CellOf(int32_t topic) {
  // Two columns, relative to the window: topic 5 is in column 1, row 2, at x 130 and y 65.
  const int32_t x = 30 + 100 * (topic % 2), y = 25 + 20 * (topic / 2);
  return TRect{x, y, x + 64, y + 16};
}

}  // namespace

Tqm_NewInfoForm::Tqm_NewInfoForm() {
  SetBounds(290, 180, 238, 210);
  SetBorder(8);
  LoadBorder3();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add005");
  EnterButton = new Tqm_Button(this);
  EnterButton->SetBounds(50, 165, 48, 20);
  EnterButton->Picture = c.FindPicture("yes001");
  EnterButton->OnMouseDown = [this] { EnterTopic(); };
  CloseButton = new Tqm_ModalButton(this);
  CloseButton->SetBounds(135, 165, 48, 20);
  CloseButton->Picture = c.FindPicture("yes002");
}

const char* Tqm_NewInfoForm::TopicTitle(int32_t topic) {
  return topic >= 0 && topic < kTopicCount ? kTitles[topic] : "";
}

int32_t Tqm_NewInfoForm::TopicAt(int32_t x, int32_t y) {
  for (int32_t t = 0; t < kTopicCount; ++t)
    if (PointInRect(CellOf(t), x, y)) return t;
  return -1;
}

std::string Tqm_NewInfoForm::PageName() const {
  std::string name;
  // From topic 9 on the number has two digits and takes one zero less: topic 8 gives n009_1, topic
  // 9 gives n010_1. Topic 2 with SubPage 1 gives n003_2.
  if (Topic > 8) name = "n0" + std::to_string(Topic + 1) + "_1";
  else if (Topic == 2) name = "n003_" + std::to_string(SubPage + 1);
  else name = "n00" + std::to_string(Topic + 1) + "_1";
  if (name == "n002_1") name = "n201";
  if (IsSimplifiedMode(false)) name += "s";
  return name;
}

void Tqm_NewInfoForm::LoadPagePicture() {
  const std::string name = PageName();
  PagePicture = PicDB ? PicDB->FindNewInfo(name) : -1;
  // The page state stays on after a miss; Draw then shows a notice for the negative PagePicture.
  if (PagePicture < 0) LogWarning("information page picture " + name + " not found");
}

void Tqm_NewInfoForm::EnterTopic() {
  PageShown = 1;
  LoadPagePicture();
}

void Tqm_NewInfoForm::LeavePage() {
  if (Topic != 2) {
    PageShown = 0;
    return;
  }
  // The first two presses load SubPage 1 and 2; the third reaches 3, returns to the list and sets
  // 0, so the topic opens at its first page next time.
  if (++SubPage >= 3) {
    PageShown = 0;
    SubPage = 0;
  } else {
    LoadPagePicture();
  }
}

void Tqm_NewInfoForm::MouseDown(TShiftState, int32_t, int32_t) {
  if (PageShown) {
    LeavePage();
    return;
  }
  if (!qm_MenuHandler) return;
  // The window manager's mouse position is made relative to the window, as TopicAt expects. A
  // press outside the cells keeps the current topic.
  const int32_t t = TopicAt(qm_MenuHandler->MouseX - Left, qm_MenuHandler->MouseY - Top);
  if (t >= 0) Topic = t;
}

void Tqm_NewInfoForm::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (PageShown) LeavePage();
}

void Tqm_NewInfoForm::Paint() {
  if (PageShown) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // Without a window manager the point (-1, -1) lies outside every cell, so nothing is
  // highlighted.
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX - Left : -1;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY - Top : -1;
  for (int32_t t = 0; t < kTopicCount; ++t) {
    const TRect cell = CellOf(t);
    if (PointInRect(cell, mx, my))
      c.DrawText(0, Left + cell.Left, Top + cell.Top, 0, 0x001F, 0x07E0, 128, 18, kTitles[t], false);
    else
      c.DrawText(0, Left + cell.Left, Top + cell.Top, 0, t == Topic ? 0xF800 : 0x0841, 0, 128, 18, kTitles[t], true);
  }
}

void Tqm_NewInfoForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // The normal pass comes first, so the page is painted over it and the Hover set below replaces
  // the one it chose.
  Tqm_Form::Draw(handler);
  if (!PageShown) return;
  // The page covers the screen and takes every click.
  handler.Hover = this;
  if (PagePicture < 0) {
    // A page the picture archives do not hold says so instead of leaving the
    // screen black; a click still leaves it.
    Tqm_WidgetCanvas& c = WidgetCanvas();
    c.FillRect(TRect{0, 0, 800, 600}, 0);
    const std::string line = "找不到图片 " + PageName() + "，按一下滑鼠返回";
    const int32_t width = std::min(c.TextWidth(0, line, 0), 780);
    c.DrawText(0, (800 - width) / 2, 292, 0, 0xFFE0, 0, 780, 18, line, true);
  } else if (PicDB) {
    TDirectDrawSurface* target = WidgetCanvas().Target ? WidgetCanvas().Target : (DXDraw ? &DXDraw->Surface : nullptr);
    if (target) PicDB->DrawNewInfo(PagePicture, *target);
  }
}

void OpenNewInfoForm() {
  if (!qm_MenuHandler) return;
  if (!qm_NewInfoForm) {
    qm_NewInfoForm = new Tqm_NewInfoForm();
    qm_MenuHandler->AddForm(qm_NewInfoForm);
  }
  // Also runs when the window exists already, which then comes back with the topic last chosen.
  qm_MenuHandler->AddRestoreForm(qm_NewInfoForm);
}
