/*
 * Runs the prize-box window, a ring of 18 places around which a light runs to the prize received.
 * OpenDruLaba lays the prizes out in the role's BoxPrizes, which everything here reads through
 * BoxPlace; the buttons send requests, and a result comes back through DruLabaResult to
 * TakeResult, which starts the light. The layout is not stored but read from the role's KeyInUse
 * each time, so clearing that key also changes the mode. State and Target gate the buttons: Ready
 * with Target 0 accepts a spin, Result with a Target accepts closing or going on.
 */
#include "features/lottery/dru_laba.h"

#include <cstdio>
#include <vector>

#include "features/lottery/lottery_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/random.h"
#include "protocol/requests/slots.h"
#include "ui/item_info_popup.h"
#include "ui/qm_noteform.h"

namespace {

// Places count from 1 and the array from 0. Without a role, or for a place outside 1..18, the
// shared empty record is returned, so callers such as Paint need no check of their own.
const LabaPrizeRec& BoxPlace(int32_t k) {
  static const LabaPrizeRec kNone{};
  return qm_Role1 && k >= 1 && k <= 18 ? qm_Role1->BoxPrizes[static_cast<size_t>(k - 1)] : kNone;
}

std::string BoxPrizeLine(const LabaPrizeRec& prize) {
  return LabaItemName(prize.ItemId) + " X " + std::to_string(prize.Count);
}

struct BoxButtonPlace {
  int flag;  // 1..6
  int32_t x, y;
};

// The buttons of each layout, in the order their areas are tried.
const std::vector<BoxButtonPlace>& BoxButtons(TDru_Laba::Mode mode) {
  static const std::vector<BoxButtonPlace> kNormal{{1, 165, 343}, {2, 306, 343}, {3, 445, 343},
                                                   {4, 165, 390}, {5, 306, 390}, {6, 445, 390}};
  // Buttons 4 and 6 are left out here; their handlers refuse the golden key as well.
  static const std::vector<BoxButtonPlace> kGolden{{1, 232, 343}, {2, 380, 343}, {3, 232, 390}, {5, 380, 390}};
  static const std::vector<BoxButtonPlace> kSpecial{{2, 306, 343}, {5, 306, 404}};
  switch (mode) {
    case TDru_Laba::Mode::GoldenKey: return kGolden;
    case TDru_Laba::Mode::SpecialBox: return kSpecial;
    default: return kNormal;
  }
}

// Puts CurrentMode back to Normal, so callers do it after their last test of the mode.
void ClearKeyInUse() {
  if (qm_Role1) qm_Role1->KeyInUse = 0;
}

}  // namespace

TDru_Laba::TDru_Laba() {
  Enabled = true;
  SetBounds(0, 0, 720, 600);
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // The background is chosen once, here, so KeyInUse has to be set before the window is made.
  Picture = canvas.FindPicture(CurrentMode() == Mode::SpecialBox ? "m10_017" : "m10_001");
  OverlayPic = canvas.FindPicture("m10_002");
  CloseButton = NewCloseButton(this, 695, 0, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  FramePic = canvas.FindPicture("m10_015");
  const bool simplified = IsSimplifiedMode(false);
  for (int i = 0; i < 6; ++i) {
    char name[16];
    // Six consecutive pictures, m10_009 to m10_014 in simplified mode and m10_003 to m10_008
    // otherwise.
    std::snprintf(name, sizeof name, "m10_%03d", (simplified ? 9 : 3) + i);
    ButtonPics[static_cast<size_t>(i)] = canvas.FindPicture(name);
  }
  CountKeys(true);
}

TDru_Laba::Mode TDru_Laba::CurrentMode() {
  const uint16_t key = qm_Role1 ? qm_Role1->KeyInUse : 0;
  if (key == kGoldenKey) return Mode::GoldenKey;
  if (key == kSpecialBox) return Mode::SpecialBox;
  return Mode::Normal;
}

// The count decides the item; for instance 5 gives 37274 or 37275 at random. Two calls may differ,
// so a result is converted once and the answer kept. Any count not listed leaves the received item
// as it is.
uint16_t TDru_Laba::SpecialBoxItem(uint8_t count, uint16_t received) {
  switch (count) {
    case 1: return std::array<uint16_t, 3>{37269, 37271, 37511}[platform::Random(3)];
    case 2: return platform::Random(2) == 0 ? 37272 : 37273;
    case 5: return platform::Random(2) == 0 ? 37274 : 37275;
    case 10: return 37276;
    case 26: return 37510;
    case 66: return 37270;
    default: return received;
  }
}

// Without a role the old counts stay; with golden false only GoldenKeys does.
void TDru_Laba::CountKeys(bool golden) {
  if (!qm_Role1) return;
  SilverKeys = qm_Role1->CountFreeItem(kSilverKey);
  GoldKeys = qm_Role1->CountFreeItem(kGoldKey);
  if (golden) GoldenKeys = qm_Role1->CountFreeItem(kGoldenKey);
}

void OpenDruLaba(const std::array<LabaPrizeRec, 18>& received) {
  // Done before the window is shown, since its painting reads the ring from the role.
  if (qm_Role1) LayOutLabaRing(received, qm_Role1->BoxPrizes);
  TDru_Laba& laba = EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).DruLaba);
  laba.OnPrizeHover = [&laba](int32_t k) { laba.ShowPrizeInfo(k); };
  // Ready with Target 0 unlocks the spin buttons. ButtonFlags is left alone, so automatic opening
  // stays on from one box to the next.
  laba.State = LabaState::Ready;
  laba.Target = 0;
  laba.CountKeys(true);
  laba.Activate();
}

void DruLabaResult(const LabaPrizeRec& received) {
  const bool special = TDru_Laba::CurrentMode() == TDru_Laba::Mode::SpecialBox;
  if (LotteryState::Of(LotteryModule::Get()).DruLaba) {
    LotteryState::Of(LotteryModule::Get()).DruLaba->TakeResult(received);
    return;
  }
  // Without the window only a special box is announced; for the other modes the result passes
  // without a note.
  if (special) {
    const uint16_t item = TDru_Laba::SpecialBoxItem(received.Count, received.ItemId);
    AddNote("恭喜获得" + LabaItemName(item) + LabaItemName(TDru_Laba::kSpecialBoxName) +
                std::to_string(received.Count) + "个",
            0);
    // The special box is done: a key box opened later must not inherit its
    // layout.
    ClearKeyInUse();
  }
}

// The text is built with the real count before the count becomes 1 for the search of the ring.
void TDru_Laba::TakeResult(LabaPrizeRec prize) {
  if (CurrentMode() == Mode::SpecialBox) {
    prize.ItemId = SpecialBoxItem(prize.Count, prize.ItemId);
    SpecialText = "恭喜获得" + LabaItemName(prize.ItemId) + LabaItemName(kSpecialBoxName) +
                  std::to_string(prize.Count) + "个";
    prize.Count = 1;
  }
  if (!qm_Role1) return;
  const int32_t place = FirstPrizePlace(qm_Role1->BoxPrizes, prize);
  // A prize that is not on the ring starts no light and is not counted in Spins.
  if (place == 0) return;
  ++Spins;
  SpinTo(place);
}

void TDru_Laba::SetButtonFlags(bool b1, bool b2, bool b3, bool b4, bool b5, bool b6) {
  ButtonFlags = {b1, b2, b3, b4, b5, b6};
}

void TDru_Laba::Button1Click() {
  if (State != LabaState::Ready || Target != 0) return;
  // Only the first five flags block a spin. The sixth is the automatic-opening switch and may stay
  // on. Setting the first flag before sending keeps a second click from sending again.
  for (int i = 0; i < 5; ++i) {
    if (ButtonFlags[static_cast<size_t>(i)]) return;
  }
  ButtonFlags[0] = true;
  if (qm_MsgSender) SendBoxSpinOne(*qm_MsgSender);
}

void TDru_Laba::Button2Click() {
  if (CurrentMode() == Mode::SpecialBox) {
    if (SpecialItemSlot != -1 && qm_Role1) qm_Role1->UseItem(3, SpecialItemSlot, 0);
    // Set to -1 after use, so neither another click nor CloseClick uses the item twice.
    SpecialItemSlot = -1;
    return;
  }
  if (State != LabaState::Ready || Target != 0) return;
  ButtonFlags[0] = ButtonFlags[1] = ButtonFlags[3] = true;
  if (qm_MsgSender) SendBoxSpinAll(*qm_MsgSender);
}

void TDru_Laba::Button3Click() {
  // Open only after exactly one result for this box; Button5Click sets Spins back to 0 for the
  // next.
  if (State == LabaState::Result && Spins == 1 && qm_MsgSender) SendBoxOpenAgain(*qm_MsgSender);
}

void TDru_Laba::Button4Click() {
  if (State != LabaState::Ready || Target != 0) return;
  // Starts at index 1, so the flag of button 1 does not block raising the stake, while button 4's
  // own flag limits it to one request.
  for (int i = 1; i < 5; ++i) {
    if (ButtonFlags[static_cast<size_t>(i)]) return;
  }
  if (CurrentMode() == Mode::GoldenKey) {
    AddNote("「黄金钥匙」不能使用此功能!", 0);
  } else if (SilverKeys + GoldKeys == 0) {
    AddNote("没有钥矢可加码", 0);
  } else {
    ButtonFlags[3] = true;
    if (qm_MsgSender) SendBoxRaiseStake(*qm_MsgSender);
  }
}

// Closes the window, or with automatic opening on goes to the next box. Running out of keys or
// boxes switches the automatic opening off and leaves the window on its result.
void TDru_Laba::Button5Click() {
  if (State != LabaState::Result || Target == 0) return;
  for (int i = 0; i < 5; ++i) ButtonFlags[static_cast<size_t>(i)] = false;
  // Returns before the request below because CloseClick sends SendBoxFinished itself; otherwise it
  // would go out twice.
  if (CurrentMode() == Mode::GoldenKey || !ButtonFlags[5]) {
    CloseClick();
    return;
  }
  if (qm_MsgSender) SendBoxFinished(*qm_MsgSender);
  if (SilverKeys + GoldKeys == 0) {
    ButtonFlags = {};
    AddNote("没有足够的钥矢,取消自动开启", 0);
  } else if (!qm_Role1 || qm_Role1->CountFreeItem(kBox) == 0) {
    ButtonFlags = {};
    AddNote("没有足够的宝盒,取消自动开启", 0);
  } else {
    SetButtonFlags(false, false, false, false, false, true);
    if (qm_MsgSender) SendBoxOpenNext(*qm_MsgSender);
    Spins = 0;
    // State is still Result here, but with Target 0 a further click on this button does nothing
    // until OpenDruLaba makes the window Ready.
    Target = 0;
  }
}

// Only flips the switch; Button5Click acts on it after a result. It is refused while the light
// runs.
void TDru_Laba::Button6Click() {
  if (State != LabaState::Ready && State != LabaState::Result) return;
  if (CurrentMode() == Mode::GoldenKey) {
    AddNote("「黄金钥匙」不能使用此功能!", 0);
    return;
  }
  ButtonFlags[5] = !ButtonFlags[5];
  AddNote(ButtonFlags[5] ? "「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」" : "取消自动开启", 0);
}

void TDru_Laba::CloseClick() {
  if (CurrentMode() == Mode::SpecialBox) {
    // An item not yet used is used on closing, and KeyInUse stays set so that DruLabaResult can
    // still recognise the special box and announce it without the window. If it was used before,
    // the text kept by TakeResult is shown now.
    if (SpecialItemSlot != -1) {
      if (qm_Role1) qm_Role1->UseItem(3, SpecialItemSlot, 0);
      SpecialItemSlot = -1;
    } else {
      AddNote(SpecialText, 0);
      ClearKeyInUse();
    }
  } else {
    if (qm_MsgSender) SendBoxFinished(*qm_MsgSender);
    ClearKeyInUse();
  }
  CloseRing(LotteryState::Of(LotteryModule::Get()).DruLaba);
}

void TDru_Laba::MouseDown(TShiftState, int32_t x, int32_t y) {
  for (const BoxButtonPlace& b : BoxButtons(CurrentMode())) {
    // Positions are compared without Left and Top, which fits the window's place at 0, 0. Button 1
    // of the normal layout covers x 165..272 and y 343..376.
    if (x < b.x || x >= b.x + 108 || y < b.y || y >= b.y + 34) continue;
    switch (b.flag) {
      case 1: Button1Click(); break;
      case 2: Button2Click(); break;
      case 3: Button3Click(); break;
      case 4: Button4Click(); break;
      case 5: Button5Click(); break;
      default: Button6Click(); break;
    }
    // Leaves at once, because the handler may have closed the window.
    return;
  }
}

void TDru_Laba::ShowPrizeInfo(int32_t k) {
  if (!item_info_popup::Exists()) return;
  // Avoids filling the popup again while it already shows this place.
  if (item_info_popup::Shown() && k == HoverSlot) return;
  const uint16_t id = BoxPlace(k).ItemId;
  item_info_popup::Show(id, 0, LabaItemGrade(id), 10, Top + 200, -1);
}

void TDru_Laba::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  // Moves the light before drawing, so the ring, the light and the middle picture agree within one
  // frame.
  if (State == LabaState::Spinning) RunningLight(kPlaces);
  for (int32_t k = 1; k <= kPlaces; ++k) {
    const LabaPoint p = BoxRing(k);
    canvas.DrawItemJpeg(p.X, p.Y, BoxPlace(k).ItemId);
    // Cuts thin lines out of the frame picture as borders between places: a column for 1..6 and
    // 10..15, a row for 7..10 and 15..18. Places 10 and 15 get both.
    if ((k >= 1 && k <= 6) || (k >= 10 && k <= 15)) canvas.DrawPictureRect(FramePic, p.X, p.Y, TRect{2, 0, 3, 120}, true);
    if ((k >= 7 && k <= 10) || (k >= 15 && k <= 18)) canvas.DrawPictureRect(FramePic, p.X, p.Y, TRect{0, 2, 120, 3}, true);
  }
  canvas.DrawPicture(OverlayPic, Left, Top, true);
  // Drawn after the overlay, which would otherwise cover the light.
  const LabaPoint light = BoxRing(LightPos);
  canvas.DrawPicture(FramePic, light.X, light.Y, true);
  const Mode mode = CurrentMode();
  for (const BoxButtonPlace& b : BoxButtons(mode)) {
    // Each button picture holds two 108-pixel halves; the right one is shown while the button's
    // flag is set.
    const int32_t left = ButtonFlags[static_cast<size_t>(b.flag - 1)] ? 108 : 0;
    canvas.DrawPictureRect(ButtonPics[static_cast<size_t>(b.flag - 1)], b.x, b.y, TRect{left, 0, left + 108, 34}, true);
  }
  if (mode == Mode::GoldenKey) {
    canvas.DrawText(2, 300, 435, 0, 0xFFE0, 0, 400, 24, "黄金钥匙:" + std::to_string(GoldenKeys), true);
  } else if (mode == Mode::Normal) {
    canvas.DrawText(2, 180, 435, 0, 0xFFFF, 0, 400, 24, "银钥:" + std::to_string(SilverKeys), true);
    canvas.DrawText(2, 440, 435, 0, 0xFFE0, 0, 400, 24, "金钥:" + std::to_string(GoldKeys), true);
  }
  // The middle picture follows the light, so it changes along with the run.
  canvas.DrawItemJpeg(298, 182, BoxPlace(LightPos).ItemId);
  if (State == LabaState::Result && Target > 0) {
    canvas.DrawText(2, 278, 140, 0, 0xF800, 0, 400, 24, BoxPrizeLine(BoxPlace(Target)), true);
  }
}

void TDru_Laba::Draw(Tqm_MenuHandler& handler) {
  if (!Shown) return;
  Paint();
  Activate();
  // Drawn after Paint so that the hints lie over the ring; the text of a place is made only when
  // it is asked for.
  DrawRingHints(kPlaces, BoxRing, 120, [](int32_t k) { return BoxPrizeLine(BoxPlace(k)); }, false, OnPrizeHover);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
