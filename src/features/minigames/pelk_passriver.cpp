/*
 * Plays a river-crossing puzzle with eight people, a two-seat raft and three rules about who may
 * be left together. MouseDown seats people, puts them back and sends the raft off; Draw moves the
 * raft, carries the passengers and then tests the rules, the time limit and success. OnLeft and
 * OnRight are what the rules read, and in this code they change only while the raft moves.
 * TowardsRight names the raft's heading and, once it has stopped, the bank it lies at.
 */
#include "features/minigames/pelk_passriver.h"

#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pelk_game.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/cachepicdb.h"

namespace {

// Indexed by person, like the pictures: entry i of either table is where person i stands on that
// bank.
constexpr int32_t kRiverLeftBank[8][2] = {{93, 323}, {163, 363}, {90, 220}, {145, 255},
                                          {200, 290}, {255, 325}, {310, 360}, {365, 390}};
constexpr int32_t kRiverRightBank[8][2] = {{580, 0}, {650, 30}, {375, -5}, {430, 10},
                                           {500, 65}, {565, 85}, {610, 120}, {655, 150}};

bool RiverInside(const TPelk_PassRiver::Person& p, int32_t x, int32_t y) {
  return x >= p.Left && x < p.Right && y >= p.Top && y < p.Bottom;
}

}  // namespace

TPelk_PassRiver::TPelk_PassRiver() {
  DrelLoadJpeg("pic\\DrelGB3.mrg", "GMIST", 640, 480, mist_, bgr_);
  DrelLoadJpeg("pic\\DrelGB3.mrg", "RBG", 800, 600, background_, bgr_);
  for (int i = 0; i < 8; ++i) {
    DrelLoadSprite("pic\\DrelGame4.mrg", "LRole" + std::to_string(i + 1), leftPictures_[static_cast<size_t>(i)]);
    DrelLoadSprite("pic\\DrelGame4.mrg", "RRole" + std::to_string(i + 1), rightPictures_[static_cast<size_t>(i)]);
    PlaceOnBank(i, true);
  }
  for (int i = 0; i < 3; ++i) DrelLoadSprite("pic\\DrelGame4.mrg", "Hit" + std::to_string(i + 1), hits_[static_cast<size_t>(i)]);
  DrelLoadSprite("pic\\DrelGame4.mrg", "RFight", fight_);
  DrelLoadSprite("pic\\DrelGame4.mrg", "RBoat", raft_);
  // One of two sources supplies the go button. Draw uses the cached picture when its index is 0 or
  // more and the sprite otherwise.
  if (IsSimplifiedMode(false)) goPicture_ = PicDB ? PicDB->FindPicture("RPBtns") : -1;
  else DrelLoadSprite("pic\\DrelGame4.mrg", "RPButton", goButton_);
}

// Sets place, hit rectangle and facing and takes the person off the raft. It leaves OnLeft,
// OnRight and the raft's seat flags alone, so a caller that empties a seat must clear its flag
// itself.
void TPelk_PassRiver::PlaceOnBank(int i, bool left) {
  Person& p = People[static_cast<size_t>(i)];
  const int32_t* place = left ? kRiverLeftBank[i] : kRiverRightBank[i];
  p.X = place[0], p.Y = place[1];
  p.Left = p.X, p.Top = p.Y, p.Right = p.X + 50, p.Bottom = p.Y + 100;
  p.OnRaft = false;
  p.FacesRight = !left;
  p.Seat = 0;
}

// Seats are relative to the raft, so calling this after each move carries the passengers along.
// Anything other than seat 1 counts as seat 2.
void TPelk_PassRiver::SeatPoint(int seat, int32_t& x, int32_t& y) const {
  x = RaftX + (seat == 1 ? 25 : 110);
  y = RaftY + 55;
}

// Persons 0, 2 and 5 are the ones who can row; a raft carrying only others stays where it is.
bool TPelk_PassRiver::RaftCanGo() const {
  return (Seat1Taken || Seat2Taken) && (People[0].OnRaft || People[2].OnRaft || People[5].OnRaft);
}

// Finds at most one broken rule, the first in order, and records it for Draw. Person 1 without 0
// may not share a bank with any of 2..7. With 2 and 5 apart, 2 may not be with 6 or 7, nor 5 with
// 3 or 4. If 0 and 1 cross and 0 returns alone, 1 is by himself on the right and nothing is
// broken; had 0 crossed alone, 1 would be left with the rest and rule 1 breaks.
bool TPelk_PassRiver::RuleCheck() {
  const auto side = [&](int i) { return People[static_cast<size_t>(i)].OnLeft; };
  int broken = 0;
  if (side(0) != side(1)) {
    for (int i = 2; i <= 7; ++i)
      if (side(i) == side(1)) broken = 1;
  }
  if (broken == 0 && side(2) != side(5)) {
    if (side(2) == side(6) || side(2) == side(7)) broken = 2;
    else if (side(5) == side(3) || side(5) == side(4)) broken = 3;
  }
  if (broken == 0) return false;
  RuleShown[static_cast<size_t>(broken - 1)] = true;
  RuleBroken = true;
  MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
  return true;
}

// More than a test: it also stores the winning result, and both MouseDown and Draw call it.
bool TPelk_PassRiver::SuccessCheck() {
  for (const Person& p : People)
    if (!p.OnRight) return false;
  MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
  return true;
}

void TPelk_PassRiver::MouseDown(uint8_t, uint32_t, int32_t x, int32_t y) {
  Started = true;
  // These calls store a result as well as block the click, so a decided game takes no more moves.
  if (SuccessCheck() || RuleCheck() || Failed || Moving) return;
  for (int i = 0; i < 8; ++i) {
    Person& p = People[static_cast<size_t>(i)];
    if (!RiverInside(p, x, y)) continue;
    // Only people on the bank where the raft lies can board or leave. Passengers pass this test
    // too, as their side was updated during the crossing.
    const bool onRaftsBank = TowardsRight ? p.OnRight : p.OnLeft;
    if (!onRaftsBank) continue;
    if (!p.OnRaft) {
      if (RaftFull()) continue;
      // Seat 1 fills first; RaftFull has already ruled out that both are taken.
      const int seat = Seat1Taken ? 2 : 1;
      SeatPoint(seat, p.X, p.Y);
      p.Left = p.X, p.Top = p.Y, p.Right = p.X + 50, p.Bottom = p.Y + 100;
      p.OnRaft = true;
      p.Seat = static_cast<uint8_t>(seat);
      (seat == 1 ? Seat1Taken : Seat2Taken) = true;
    } else {
      (p.Seat == 1 ? Seat1Taken : Seat2Taken) = false;
      // The raft is at rest here, so !TowardsRight names the bank it lies at: true for the left
      // one.
      PlaceOnBank(i, !TowardsRight);
    }
  }
  if (x >= 436 && x < 478 && y >= 435 && y < 477) {
    if (RaftCanGo()) {
      NoRower = false;
      Moving = true;
      // The heading turns at departure, not on arrival, and Draw relies on it from the next frame
      // to move the raft and set the sides.
      TowardsRight = !TowardsRight;
    } else {
      NoRower = true;
    }
  }
}

void TPelk_PassRiver::Draw(Tqm_MemSur& dest) {
  const uint32_t now = qm_NowTime;
  if (!Started) {
    if (mist_.Width > 0) dest.Draw(80, 0, mist_, false);
    PelkText(dest, 340, 120, "游戏说明", 0x07FF, 520);
    PelkText(dest, 150, 150,
             "河边有一个木筏，一次可以上去两个人，但是只有师父、师母、大侠可以移动木筏，游戏目的只有一个，"
             "就是将所有人都带到对岸去，不过有三点需要注意。",
             0x07FF, 520);
    PelkText(dest, 150, 240, "1.当大侠跟大盗不在同一边时，大盗会伤害与他同一边的任何人。", 0x07FF, 520);
    PelkText(dest, 150, 270, "2.当师父看见师母不在的时候，会趁机教训男弟子。", 0x07FF, 520);
    PelkText(dest, 150, 300, "3.当师母看见师父不在的时候，会趁机教训女弟子。", 0x07FF, 520);
    PelkText(dest, 280, 330, "请点选滑鼠开始游戏……", 0xF81F, 520);
    StartTime = now;
    return;
  }
  if (Moving) {
    // The raft moves 8 pixels a step and stops at the first position past the limit, so going
    // right it rests somewhere in 386..393. Passengers stay aboard until they are clicked.
    if (!TowardsRight && RaftX < 135) {
      Moving = false;
    } else if (TowardsRight && RaftX > 385) {
      Moving = false;
    } else {
      stepTimer_.Start();
      if (stepTimer_.Passed(30)) {
        RaftX += TowardsRight ? 8 : -8;
        for (Person& p : People) {
          if (!p.OnRaft) continue;
          SeatPoint(p.Seat, p.X, p.Y);
          p.Left = p.X, p.Top = p.Y, p.Right = p.X + 50, p.Bottom = p.Y + 100;
          // Passengers count as being on the far bank from the first step, not on landing. Those
          // left behind are therefore judged as soon as the raft sets off.
          p.OnLeft = !TowardsRight;
          p.OnRight = TowardsRight;
        }
      }
    }
  }
  if (background_.Width > 0) dest.Draw(80, 0, background_, false);
  PelkDraw(dest, RaftX, RaftY, raft_);
  if (goPicture_ >= 0 && PicDB) PicDB->DrawToMem(goPicture_, dest, 436, 435, true);
  else PelkDraw(dest, 436, 435, goButton_);
  for (size_t i = 0; i < People.size(); ++i) {
    const Person& p = People[i];
    PelkDraw(dest, p.X, p.Y, p.FacesRight ? rightPictures_[i] : leftPictures_[i]);
  }
  if (NoRower) PelkText(dest, 450, 10, "船上没有人会开船");
  // RuleBroken keeps this from running again, so FailureTime stays at the first break and the 3 s
  // can pass.
  if (!RuleBroken && RuleCheck()) {
    Failed = true;
    FailureTime = now;
  }
  if (!Failed && now - StartTime > 120000) {
    Failed = true;
    FailureTime = now;
  }
  PelkBigText(dest, 380, 10, std::to_string(PelkSecondsLeft(now - StartTime, 120)));
  if (Failed) {
    PelkBigText(dest, 325, 250, "闯关失败");
    if (now - FailureTime > 3000) {
      PelkEndGame();
      return;
    }
  }
  // The lowest bit of the clock switches between the two halves of the fight pictures, which makes
  // them flicker.
  const bool second = (now & 1) != 0;
  if (second && (RuleShown[0] || RuleShown[1] || RuleShown[2])) PelkDraw(dest, 600, 305, fight_);
  const auto shownFacingRight = [&](int i, int32_t x, int32_t y) { PelkDraw(dest, x, y, rightPictures_[static_cast<size_t>(i)]); };
  if (RuleShown[0]) {
    DrelDrawRect(dest, 600, 250, hits_[0], second ? TRect{74, 0, 148, 111} : TRect{0, 0, 74, 111});
    // Shows everyone on the bank of person 1, drawn over one another at a single point.
    for (int i = 2; i <= 7; ++i)
      if (People[static_cast<size_t>(i)].OnLeft == People[1].OnLeft) shownFacingRight(i, 570, 330);
  } else if (RuleShown[1]) {
    DrelDrawRect(dest, 600, 250, hits_[2], second ? TRect{78, 0, 160, 116} : TRect{0, 0, 80, 116});
    // One victim is enough here: 6 is preferred and 7 shown only if 6 is on the other bank. Rule 3
    // below does the same with 3 and 4.
    if (People[6].OnLeft == People[2].OnLeft) shownFacingRight(6, 570, 345);
    else if (People[7].OnLeft == People[2].OnLeft) shownFacingRight(7, 570, 345);
  } else if (RuleShown[2]) {
    DrelDrawRect(dest, 600, 250, hits_[1], second ? TRect{80, 0, 156, 128} : TRect{0, 0, 78, 128});
    if (People[3].OnLeft == People[5].OnLeft) shownFacingRight(3, 570, 340);
    else if (People[4].OnLeft == People[5].OnLeft) shownFacingRight(4, 570, 340);
  }
  // Needs only OnRight, so the last passengers win the game without leaving the raft.
  if (SuccessCheck()) {
    PelkBigText(dest, 325, 250, "闯关成功");
    successTimer_.Start();
    if (successTimer_.Passed(6000)) PelkEndGame();
  }
}
