/*
 * Runs a round on shared frame time. Step counts the seconds, moves the marker while Held is set
 * and calls Cut once after a release; Cut scores the sheet and passes a decided round to Finish.
 * Draw also changes state: it advances the idle and cutting animations and clears Cutting when the
 * last piece frame is over. The countdown display and the result live in MiniGamesState, shared
 * with the other minigames, so the constructor replaces the display and the destructor removes it.
 */
#include "features/minigames/drel_paper.h"

#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/sound_manager.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_role.h"

namespace {

// The order must match the list given to LoadSprites in the constructor, because these values
// index the loaded pictures.
enum PaperSprite : size_t {
  kPaperUDframe, kPaperLRframe, kPaperGauge, kPaperMarker, kPaperWaitCut, kPaperBigCut, kPaperPieces,
  kPaperFailBanner, kPaperWinBanner
};

constexpr uint16_t kContestItem = 58664;

// Without a scene the id is 0, which matches neither 51 nor 63 in Step, so no outcome is reported.
int32_t PaperGameId() { return qm_SceneCtrl ? qm_SceneCtrl->MiniGameKind : 0; }

}  // namespace

TDrel_Paper::TDrel_Paper(int32_t level) : Level(std::clamp(level, 1, 10)) {
  pictures_.LoadBackground("CutPaper");
  pictures_.LoadSprites({"UDframe", "LRframe", "Cut03", "Cut06", "WaitCut", "BigCut", "Cut05",
                         IsSimplifiedMode(false) ? "Cut01" : "Cut02", "Cut04"});
  // Level 1 gives 187 here: a zone 180 high from 147 to 327 with a step of 16. Level 10 gives 97:
  // a zone 90 high from 192 to 282 with a step of 7. Ten steps take away h - 20, so 20 pixels
  // remain after the last sheet.
  ZoneBarBottom = (11 - Level) * 10 + 87;
  const int32_t h = ZoneBarBottom - 7;
  ZoneStep = (h - 20) / 10;
  ZoneTop = (221 - h) / 2 + 127;
  ZoneEnd = ZoneTop + h;
  IdleTime = CutTime = PieceTime = EndTime = CountdownTime = TimerStart = qm_NowTime;
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset();
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset(new TDrel_Number());
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->X = 364;
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->Y = 24;
}

// The display is shared, so one game must be destroyed before the next is built, or this would
// remove the newer game's display.
TDrel_Paper::~TDrel_Paper() {
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset();
}

// The outcome: the sheets cut, the end stamp; the game ends 3 s later.
void TDrel_Paper::Finish(bool won) {
  Ended = 1;
  if (!won) Failed = 1;
  PlaySound(won ? "sg17" : "sg01", true);
  // Cut lowers SheetsLeft before a win gets here, so a win stores 10 and a miss stores the sheets
  // cut so far.
  MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 10 - SheetsLeft;
  EndTime = qm_NowTime;
}

void TDrel_Paper::Cut() {
  // The cut falls 7 pixels below the marker's top; both edges of the zone still count as inside.
  const int32_t p = MarkerY + 7;
  if (p >= ZoneTop && p <= ZoneEnd) {
    CutValue = p;
    Cutting = 1;
    CutTime = PieceTime = qm_NowTime;
    CutFrame = PieceFrame = 1;
    // Only the top edge moves down; ZoneEnd stays. A marker left above the new top is pushed down
    // to it: at level 1 a first cut at 150 moves ZoneTop from 147 to 163 and MarkerY from 143 to
    // 163.
    ZoneTop += ZoneStep;
    ZoneBarBottom -= ZoneStep;
    if (ZoneTop > p) MarkerY = ZoneTop;
    --SheetsLeft;
    if (SheetsLeft == 0) {
      if (Countdown > 0) {
        Finish(true);
      } else {
        // The last sheet in the countdown's last second: the game is won
        // without its sound, and ends at the next frame.
        Ended = 1;
        MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 10;
      }
    }
  } else {
    Finish(false);
  }
  // The next run of the marker starts from the height it has now, after any push.
  BaseY = MarkerY;
  TimerStart = qm_NowTime;
}

void TDrel_Paper::Step() {
  ++Frames;
  if (Ended) {
    if (MsSince(EndTime) <= 3000) return;
    const int32_t id = PaperGameId();
    const bool won = SheetsLeft == 0 && !Failed;
    if (id == 51) {
      const int32_t slot = FindBagItem(kContestItem);
      if (slot >= 0 && qm_Role1) qm_Role1->UseItem(3, slot, 0);
      if (qm_MsgSender) SendContestRequest(*qm_MsgSender, 0x37, std::string(1, won ? '\x01' : '\x02'));
    } else if (id == 63) {
      EventResultMessage(won);
    }
    // The outcome is reported before the scene ends the game, and the return keeps this object
    // untouched after the call.
    if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
    return;
  }
  if (MsSince(CountdownTime) > 1000 && Countdown >= 0 && SheetsLeft > 0) {
    --Countdown;
    CountdownTime = qm_NowTime;
  }
  // Countdown starts at 62, so two ticks pass before the game arms. The nonzero CutValue keeps the
  // button's idle state from counting as a release on this same frame.
  if (Countdown < 61 && !Armed) {
    Armed = 1;
    CutValue = 1;
  }
  // The time ran out with sheets left: a miss.
  if (Countdown < 0) {
    Finish(false);
    return;
  }
  if (!Armed) return;
  if (Held) {
    // The distance is 0.56 pixels per millisecond since TimerStart, about 56 after 100 ms,
    // whatever the frame rate.
    const int32_t m = static_cast<int32_t>(static_cast<float>(MsSince(TimerStart)) * 8.0f * 0.07f);
    if (Direction == 1) {
      MarkerY = BaseY - m;
      if (MarkerY < kMarkerTop) {
        // At an end the run starts anew from the limit with a fresh stamp; with the old stamp the
        // marker would jump by the whole distance already run.
        MarkerY = kMarkerTop;
        Direction = 0;
        BaseY = MarkerY;
        TimerStart = qm_NowTime;
      }
    } else {
      MarkerY = BaseY + m;
      if (MarkerY > kMarkerBottom) {
        MarkerY = kMarkerBottom;
        Direction = 1;
        BaseY = MarkerY;
        TimerStart = qm_NowTime;
      }
    }
    // Holding sets this to 0, and the first frame after letting go cuts. Cut then stores the
    // nonzero height, so one hold gives one cut.
    CutValue = 0;
  } else if (CutValue == 0) {
    Cut();
  }
}

// ---- drawing ------------------------------------------------------------------------------------

void TDrel_Paper::Text(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text) const {
  if (ChineseFont) ChineseFont->DrawTextToMem(x, y, 0, 0xFFFF, 0xF800, 300, 20, text, dest, true);
}

void TDrel_Paper::DrawWaiting(Tqm_MemSur& dest) {
  if (MsSince(IdleTime) > 220) {
    IdleFrame = static_cast<uint16_t>(IdleFrame % 4 + 1);
    IdleTime = qm_NowTime;
  }
  const int32_t f = IdleFrame;
  DrelDrawRect(dest, 313, 213, pictures_.Sprite(kPaperWaitCut), TRect{390 * (f - 1), 0, 390 * f, 260});
}

void TDrel_Paper::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  DrelDrawBackground(dest, pictures_.Background);
  DrelDrawRect(dest, 109, 124, pictures_.Sprite(kPaperGauge), TRect{2, 0, 42, 236});
  if (Countdown < 61 && MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber) MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->Draw(dest, Countdown);
  // The source height, ZoneBarBottom - 7, equals ZoneEnd - ZoneTop, and Cut shrinks both by
  // ZoneStep, so the bar's bottom stays in place.
  DrelDrawRect(dest, 115, ZoneTop + 4, pictures_.Sprite(kPaperGauge), TRect{43, 7, 70, ZoneBarBottom});
  DrelDrawRect(dest, MarkerX + 74, MarkerY + 4, pictures_.Sprite(kPaperMarker), TRect{0, 0, 37, 13});
  if (Failed || (Countdown < 0 && SheetsLeft > 0))
    DrelDrawRect(dest, 254, 112, pictures_.Sprite(kPaperFailBanner), TRect{0, 0, 10000, 10000});
  else if (SheetsLeft == 0)
    DrelDrawRect(dest, 254, 112, pictures_.Sprite(kPaperWinBanner), TRect{0, 0, 10000, 10000});
  if (!Armed) Text(dest, 324, 224, "狂削十片纸张，预备...");
  else Text(dest, 99, 364, "材 " + std::to_string(SheetsLeft) + " 片");
  if (!Cutting) {
    DrawWaiting(dest);
  } else {
    if (MsSince(CutTime) > 100 && CutFrame < 3) {
      if (CutFrame == 1) PlaySound("sg03", true);
      ++CutFrame;
    }
    const int32_t f = CutFrame;
    const TRect cut{360 * (f - 1), 0, 360 * f, 300};
    const Tqm_Mem8bit& big = pictures_.Sprite(kPaperBigCut);
    if (f == 1) DrelDrawRect(dest, 85, 173, big, cut);
    else if (f == 2) DrelDrawRect(dest, 221, 173, big, cut);
    else DrelDrawClipped(dest, 365, 173, big, cut);
    // The pieces show from the moment of the cut and change every 125 ms or so. Passing frame 4
    // clears Cutting, which brings the waiting picture back; a new cut before that restarts from
    // frame 1.
    if (CutFrame > 1 && MsSince(PieceTime) > 125) {
      ++PieceFrame;
      PieceTime = qm_NowTime;
      if (PieceFrame > 4) Cutting = 0;
    }
    static constexpr int32_t kPieceX[] = {313, 419, 493, 511};
    const int32_t k = PieceFrame;
    if (Cutting && k >= 1 && k <= 4)
      DrelDrawRect(dest, kPieceX[k - 1], 63, pictures_.Sprite(kPaperPieces), TRect{192 * (k - 1), 0, 192 * k, 212});
  }
  // The play-area frame.
  const Tqm_Mem8bit& lr = pictures_.Sprite(kPaperLRframe);
  const Tqm_Mem8bit& ud = pictures_.Sprite(kPaperUDframe);
  DrelDrawRect(dest, 74, 4, lr, TRect{0, 0, 11, 480});
  DrelDrawRect(dest, 703, 4, lr, TRect{11, 0, 22, 480});
  DrelDrawRect(dest, 85, 4, ud, TRect{0, 0, 618, 11});
  DrelDrawRect(dest, 85, 473, ud, TRect{0, 11, 618, 22});
}
