/*
 * Provides the two small windows for wishes, one to write a wish and one to read it. Both are held
 * by SkillsState and draw on the shared widget canvas. The editor sends its text with the
 * handler's Mode, while the reader keeps just a light number and fetches the text from the
 * handler's Wishes at each paint, so a changed record shows at once.
 */
#include "features/skills/pelk_wishlighthandler.h"

#include "features/skills/skills_state.h"
#include "graphics/memsur.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/services.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"

// ---- the wish editor and reader ------------------------------------------------------

TPelk_EditWishMsg::TPelk_EditWishMsg() {
  SetBounds(214, 209, 353, 217);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const bool simplified = IsSimplifiedMode(false);
  Background = canvas.FindPicture(simplified ? "org016s" : "org016");
  auto* wish = new Tqm_Button(this);
  wish->SetBounds(154, 169, 48, 20);
  wish->Picture = canvas.FindPicture(simplified ? "org007s" : "org007");
  wish->OnMouseDown = [this] { WishClick(); };
  // Simplified mode shows only the second picture, its own.
  FirstPicture = simplified ? -1 : canvas.FindPicture("wish1");
  SecondPicture = canvas.FindPicture(simplified ? "wish3" : "wish2");
  Memo = new TDrel_Memo(this);
  Memo->SetBounds(49, 57, 252, 100);
  Memo->SetMaxLength(100);
}

TPelk_EditWishMsg::~TPelk_EditWishMsg() {
  // If the window is deleted while the state's pointer still holds it, release lets go without
  // deleting it a second time. The pointer is compared first, because the state may hold another
  // window.
  if (SkillsState::Of(SkillsModule::Get()).EditWishMsg.get() == this) SkillsState::Of(SkillsModule::Get()).EditWishMsg.release();
}

void TPelk_EditWishMsg::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  if (FirstPicture != -1) canvas.DrawPicture(FirstPicture, Left + 18, Top + 18, true);
  if (SecondPicture != -1) canvas.DrawPicture(SecondPicture, Left + 98, Top + 17, true);
}

void TPelk_EditWishMsg::WishClick() {
  std::string text;
  // The lines are joined with nothing between them, so "ab" and "cd" are sent as "abcd". A memo of
  // empty lines counts as no wish.
  for (const std::string& line : Memo->Lines) text += line;
  if (text.empty()) return AddNote("你还没许愿啊", 0);
  if (qm_MsgSender)
    SendWish(*qm_MsgSender, text,
             SkillsState::Of(SkillsModule::Get()).WhishLightHandler ? SkillsState::Of(SkillsModule::Get()).WhishLightHandler->Mode : 0);
  Close();
}

void TPelk_EditWishMsg::Close() {
  // The window held by the state is closed through its owning pointer, any other instance by its
  // address. The object may be gone afterwards, so nothing may touch its members after this.
  if (SkillsState::Of(SkillsModule::Get()).EditWishMsg.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).EditWishMsg);
  else ReleaseServiceWindow(this);
}

TPelk_ReadWishMsg::TPelk_ReadWishMsg() {
  SetBounds(250, 140, 376, 251);
  Visible = true;
  Background = WidgetCanvas().FindPicture("Beatify");
}

TPelk_ReadWishMsg::~TPelk_ReadWishMsg() {
  if (SkillsState::Of(SkillsModule::Get()).ReadWishMsg.get() == this) SkillsState::Of(SkillsModule::Get()).ReadWishMsg.release();
}

void TPelk_ReadWishMsg::Open(uint8_t light) {
  Light = light;
  RaiseServiceWindow(this, this);
}

void TPelk_ReadWishMsg::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  // The background is still drawn when there is no handler or no valid light; just the text is
  // left out. The range check protects the index below.
  if (!SkillsState::Of(SkillsModule::Get()).WhishLightHandler || Light < 1 || Light > TPelk_WhishLightHandler::kWishCount) return;
  canvas.DrawText(0, Left + 55, Top + 40, 0, 0xFFF2, 0, 270, 20,
                  SkillsState::Of(SkillsModule::Get()).WhishLightHandler->Wishes[static_cast<size_t>(Light - 1)].Text, true);
}

void TPelk_ReadWishMsg::MouseDown(TShiftState, int32_t, int32_t) {
  if (SkillsState::Of(SkillsModule::Get()).ReadWishMsg.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).ReadWishMsg);
  else ReleaseServiceWindow(this);
}
