/*
 * Shows a New Year greeting card with one text picked at random on creation. OpenGreetingCard
 * stores the single instance in the items state, which owns it, registers it with the menu handler
 * and shows it; Draw then paints it while visible, and a mouse press closes it.
 */
#include "features/items/tzor_readbeatifycard.h"

#include "features/items/items_state.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/random.h"
#include "ui/service_window.h"

const std::array<std::array<const char*, TZor_ReadBeatifyCard::kLines>, TZor_ReadBeatifyCard::kCards>
    TZor_ReadBeatifyCard::kGreetings{{
        {"很高兴能与您在玄穹中结下缘分", "愿您在新的一年中", "", "学业进步 身体健康", "", "", ""},
        {"新的一年又将到来", "是否许下了对自己未来的期许", "要好好期勉自己要努力过日子", "精彩过生活喔！", "",
         "愿您永远平安快乐", ""},
        {"又是一年的最后", "这也意谓著新的一年又要到来了", "很高兴能在玄穹中", "与您共同迎接崭新的一年", "",
         "祝福您心想事成 事事顺利！", ""},
        {"虽然常常与您在玄穹中相见", "但还是想要对您说", "玩游戏之外", "也要多关心一下身边的家人和朋友喔!", "",
         "愿您在未来的每一天", "事事都如意 样样都顺心"},
        {"时光飞逝 岁月如梭", "新的一年又将到来了", "别忘了打个电话或发个mail", "给你关心的人，告诉他们你很好",
         "也要他们保重自己喔！", "", "祝福您 平安幸福快乐顺心"},
        {"时光匆匆 又到了一年的开始", "快快为自己许下心愿 订下目标吧!", "", "在此先祝福您", "新年行大运 发大财", "",
         ""},
    }};

TZor_ReadBeatifyCard::TZor_ReadBeatifyCard() {
  SetBounds(250, 140, 376, 251);
  Background = WidgetCanvas().FindPicture("Beatify");
  CardNo = static_cast<uint8_t>(platform::Random(kCards) + 1);
}

void TZor_ReadBeatifyCard::Show() {
  Visible = true;
  RaiseServiceWindow(this, this);
}

void TZor_ReadBeatifyCard::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // Without a picture (-1) the text is still drawn.
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  // CardNo counts from 1; the remainder keeps the index inside the table even for CardNo 0.
  const auto& card = kGreetings[static_cast<size_t>(CardNo - 1) % kCards];
  for (int j = 0; j < kLines; ++j)
    if (*card[static_cast<size_t>(j)] != '\0')
      canvas.DrawText(0, Left + 55, Top + 40 + 22 * j, 0, 0xFFF2, 0x0000, 400, 20, card[static_cast<size_t>(j)], true);
  canvas.DrawText(0, Left + 230, Top + 200, 0, 0xFFF2, 0x0000, 200, 20, "玄穹恭祝新年好", true);
}

void TZor_ReadBeatifyCard::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void TZor_ReadBeatifyCard::MouseDown(TShiftState, int32_t, int32_t) {
  // A card owned by the items state is closed through its owning pointer, any other is just
  // released. Touch no member after this, as the card may be gone.
  if (ItemsState::Of(ItemsModule::Get()).ReadBeatifyCard.get() == this)
    CloseServiceWindow(ItemsState::Of(ItemsModule::Get()).ReadBeatifyCard);
  else ReleaseServiceWindow(this);
}

// Answers false while a card is already held, leaving that one as it is.
bool OpenGreetingCard() {
  if (ItemsState::Of(ItemsModule::Get()).ReadBeatifyCard) return false;
  ItemsState::Of(ItemsModule::Get()).ReadBeatifyCard.reset(new TZor_ReadBeatifyCard());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(ItemsState::Of(ItemsModule::Get()).ReadBeatifyCard.get());
  ItemsState::Of(ItemsModule::Get()).ReadBeatifyCard->Show();
  return true;
}
