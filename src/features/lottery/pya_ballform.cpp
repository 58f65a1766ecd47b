/*
 * Shows a drawn sign as a band across the top of the screen. StartZodiacDraw makes the window at
 * the first draw and keeps it, then Start sets StartTime. From there Draw is the clock: it waits
 * out StartTime, calls ShowResult, which sets ResultTime, and after that second wait calls
 * CloseBallForm. A zero in either time means that its wait is not running.
 */
#include "features/lottery/pya_ballform.h"

#include <string>

#include "base/qm_frameclock.h"
#include "features/lottery/lottery_state.h"
#include "features/lottery/pya_selballform.h"
#include "features/map/map_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

bool BallEffectsOn() { return qm_GameSet && qm_GameSet->EffectsOn != 0; }

void FreeBallWeather() { MapModule::Get().DropBallWeather(); }

}  // namespace

TPya_BallForm::TPya_BallForm() {
  SetBounds(0, 0, 800, 101);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  BackgroundPicture = c.FindPicture("Band");
  LuckyBallPicture = c.FindPicture("Ball_Luc");
  BackBallPicture = c.FindPicture("Ball_Bac");
  for (size_t i = 0; i < SignPictures.size(); ++i) SignPictures[i] = c.FindPicture("Year_" + std::to_string(i + 1));
  BallPicture = LuckyBallPicture;
  Enabled = true;
  SetVisible(false);
}

void TPya_BallForm::Start(uint8_t sign) {
  MapModule::Get().StartBallWeather();
  SignPicture = -1;
  // A restart drops a pending ResultTime, or the end of the old result would close the new draw
  // early.
  ResultTime = 0;
  BallPicture = LuckyBallPicture;
  StartTime = qm_NowTime;
  Sign = sign;
  if (qm_MenuHandler) qm_MenuHandler->AddRestoreForm(this);
  else SetVisible(true);
}

void TPya_BallForm::ShowResult() {
  BallPicture = BackBallPicture;
  SignPicture = Sign >= 1 && Sign <= 12 ? SignPictures[Sign - 1u] : -1;
  ResultTime = qm_NowTime;
  if (BallEffectsOn()) {
    MapModule::Get().BurstBallWeather(1, 325, 287);
  } else {
    AddNote(std::string("元宵生肖猜猜乐:【") + ZodiacPhrase(Sign) + "】！", 0);
  }
  // Bit 0 of FestivalFlags marks the player's own win; it is cleared after the note so that a
  // later draw does not announce it again. An unknown item leaves the name empty.
  Tqm_Man* own = OwnMan();
  if (own && (own->FestivalFlags & 1)) {
    const std::string name = gamedata::ItemIndexOfId(kPrizeItem) != 0 ? gamedata::ItemRecordOfId(kPrizeItem).Name() : "";
    AddNote("恭喜获得" + name, 0);
    own->FestivalFlags = static_cast<uint8_t>(own->FestivalFlags & ~1);
  }
}

void TPya_BallForm::Draw(Tqm_MenuHandler&) {
  if (!Visible) return;
  if (BallEffectsOn()) {
    Tqm_WidgetCanvas& c = WidgetCanvas();
    c.DrawPictureRect(BackgroundPicture, Left, Top, TRect{0, 0, Width, Height}, true);
    c.DrawPicture(BallPicture, 223, 50, true);
    if (SignPicture != -1) c.DrawPicture(SignPicture, 331, 115, true);
  } else {
    // Start has the pieces falling whatever the setting, so they are dropped here while effects
    // are off.
    FreeBallWeather();
  }
  // With StartTime 10000 the first frame past 13000, say 13016, shows the result and sets
  // ResultTime to 13016; the band closes on the first frame past 16016.
  if (StartTime != 0 && qm_NowTime - StartTime > 3000) {
    ShowResult();
    StartTime = 0;
  }
  if (ResultTime != 0 && qm_NowTime - ResultTime > 3000) {
    ResultTime = 0;
    CloseBallForm();
  }
}

void StartZodiacDraw(uint8_t sign) {
  if (sign < 1 || sign > 12) return;
  if (!LotteryState::Of(LotteryModule::Get()).PyaBallForm) {
    LotteryState::Of(LotteryModule::Get()).PyaBallForm.reset(new TPya_BallForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(LotteryState::Of(LotteryModule::Get()).PyaBallForm.get());
  }
  LotteryState::Of(LotteryModule::Get()).PyaBallForm->Start(sign);
}

// Draw calls this on the window itself, so the window is hidden and not freed.
void CloseBallForm() {
  FreeBallWeather();
  if (!LotteryState::Of(LotteryModule::Get()).PyaBallForm) return;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, LotteryState::Of(LotteryModule::Get()).PyaBallForm.get());
    qm_MenuHandler->AddHideForm(LotteryState::Of(LotteryModule::Get()).PyaBallForm.get());
  } else {
    LotteryState::Of(LotteryModule::Get()).PyaBallForm->SetVisible(false);
  }
}
