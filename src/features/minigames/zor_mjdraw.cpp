// The mahjong table's screen: the table, walls, hands, melds, river, the
// countdown with the dice, the turn clock, the action buttons, the players'
// portraits and panels and the result window, redrawn every frame from the
// table's lists and fields onto the game's 800 x 600 work surface.
#include <cstdio>
#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/zor_mj.h"
#include "graphics/cachepicdb.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "platform/random.h"

namespace {

constexpr const char* kMjTableArchive = "pic\\DrelGame4.mrg";
constexpr const char* kMjFightArchive = "FightPic\\FightPic.mrg";

// Pads to two digits so the counters keep their width: 7 gives "07", 70 stays "70". A larger
// number keeps all its digits, and the buffer holds any 32-bit int.
std::string MjTwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", value);
  return text;
}

void MjPic(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& pic, const TRect& rect) {
  DrelDrawRect(dest, x, y, pic, rect);
}

void MjPic(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& pic) {
  DrelDrawRect(dest, x, y, pic, TRect{0, 0, pic.Width, pic.Height});
}

// Frame f of a strip of frames w wide.
void MjFrame(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& pic, int32_t w, int32_t f) {
  // The frame number is not checked here, so it must lie within the strip. With w 58, frame 1
  // takes columns 58 up to 116.
  DrelDrawRect(dest, x, y, pic, TRect{w * f, 0, w * f + w, pic.Height});
}

// Without a picture database the index is -1. MjDbRect skips negative indexes, so callers can pass
// the result on unchecked.
int32_t MjPicture(std::string_view name) { return PicDB ? PicDB->FindPicture(name) : -1; }

void MjDbRect(Tqm_MemSur& dest, int32_t index, int32_t x, int32_t y, const TRect& rect) {
  if (PicDB && index >= 0) PicDB->DrawRectToMem(index, dest, x, y, rect, true);
}

}  // namespace

// Buttons is indexed by the action slots 0..6. Index 0 of Faces and Backs and orientation 0 of
// Strips stay empty, so portrait numbers, picture numbers and display positions can be used as
// indexes directly. The header only declares this type, so code that destroys or replaces Pics
// needs this full definition.
struct TZOR_Mj::Pictures {
  Tqm_Mem8bit Table;
  Tqm_Mem8bit Buttons[7];
  Tqm_Mem8bit Strips[5][5];  // [suit][orientation 1..4]
  Tqm_Mem8bit Effects[5];
  Tqm_Mem8bit Faces[10];  // 1..9
  Tqm_Mem8bit Backs[10];  // 1..9
  Tqm_Mem8bit Start, Hover, DiceFrame, DiceButton, DiceFaces, FanFrame, Arrow;
  Tqm_Mem8bit TurnArrows[2];
  Tqm_Mem8bit DealerMarks[2];
};

void TZOR_Mj::LoadPictures() {
  Pics = std::make_unique<Pictures>();
  Pictures& p = *Pics;
  const bool simplified = IsSimplifiedMode(false);
  // The second name is used only in simplified mode and only when there is one. Pictures with an
  // empty second name load the same sprite in both modes.
  const auto load = [&](Tqm_Mem8bit& pic, const std::string& name, const std::string& simplifiedName = "") {
    DrelLoadSprite(kMjTableArchive, simplified && !simplifiedName.empty() ? simplifiedName : name, pic);
  };
  load(p.Table, "mjtable");
  // The rows must stay in the order of the slot constants kTinSlot to kLeaveSlot, because
  // DrawButtons picks the picture by slot number.
  static const char* const kButtons[7][2] = {{"tin", "tinBG"}, {"hu", ""},       {"gang", "gangBG"},
                                             {"pen", ""},      {"eat", ""},      {"fang", "fangGB"},
                                             {"mjleave", "mjleaveBG"}};
  for (int i = 0; i < 7; ++i) load(p.Buttons[i], kButtons[i][0], kButtons[i][1]);
  // The order follows the tens digit of the tile code, which DrawTile uses as the suit index. The
  // orientation goes in front of the name, so winds and dragons for position 2 load from "2zei".
  static const char* const kSuits[5] = {"won", "sol", "ton", "zei", "wha"};
  for (int s = 0; s < 5; ++s) {
    for (int o = 1; o <= 4; ++o) load(p.Strips[s][o], std::to_string(o) + kSuits[s]);
  }
  // The first three rows must match EffectKind 0 to 2, since DrawRiver uses that field as the
  // index.
  static const char* const kEffects[5][2] = {{"eat2", ""}, {"pen2", ""}, {"gang2", "gang2BG"}, {"tin2", "tin2BG"}, {"hu2", ""}};
  for (int i = 0; i < 5; ++i) load(p.Effects[i], kEffects[i][0], kEffects[i][1]);
  // Portraits 1 to 4 are "male1" to "male4" and 5 to 9 are "female1" to "female5".
  for (int i = 1; i <= 9; ++i) load(p.Faces[i], i <= 4 ? "male" + std::to_string(i) : "female" + std::to_string(i - 4));
  for (int i = 1; i <= 9; ++i) load(p.Backs[i], std::to_string(i) + "mj");
  load(p.Start, "mjstart", "mjstartBG");
  load(p.Hover, "mjkuang");
  load(p.DiceFrame, "kuangdice");
  load(p.DiceButton, "mjdice", "mjdiceGB");
  load(p.DiceFaces, "dice");
  load(p.FanFrame, "mjform2");
  DrelLoadSprite(kMjFightArchive, "arrow1", p.Arrow);
  load(p.TurnArrows[0], "QKOarr");
  load(p.TurnArrows[1], "QKBarr");
  load(p.DealerMarks[0], "LiPai01");
  load(p.DealerMarks[1], "LiPai02");
}

// Splits the code into suit and rank and cuts the tile out of that suit's strip. Code 35 is suit
// 3, rank 5, so upright it takes columns 84 up to 105. Positions 1 and 3 use upright tiles of 21 x
// 32, positions 2 and 4 lying ones of 28 x 24. Codes without a picture, such as 0, 20 or the kong
// markers from 51 on, draw nothing, so callers need not filter them.
void TZOR_Mj::DrawTile(Tqm_MemSur& dest, int x, int y, int code, int orientation) {
  if (orientation < 1 || orientation > 4 || code <= 0) return;
  const int suit = code < 10 ? 0 : code / 10;
  const int rank = code < 10 ? code : code % 10;
  if (suit > 4 || rank < 1) return;
  const Tqm_Mem8bit& strip = Pics->Strips[suit][orientation];
  if (orientation == 1 || orientation == 3) {
    MjPic(dest, x, y, strip, TRect{21 * (rank - 1), 0, 21 * rank, 32});
  } else {
    MjPic(dest, x, y, strip, TRect{28 * (rank - 1), 0, 28 * rank, 24});
  }
}

void TZOR_Mj::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  MjPic(dest, 262, 0, Pics->Table);
  if (TurnSeat >= 1 && TurnSeat <= 4) {
    const Tqm_Mem8bit& arrow = Pics->TurnArrows[qm_NowTime % 120 > 60 ? 1 : 0];
    // One row per display position: the arrow's left edge in the strip, then its x and y on the
    // screen.
    static constexpr int32_t kArrows[4][3] = {{150, 470, 324}, {0, 685, 242}, {100, 547, 77}, {50, 331, 165}};
    const int32_t* a = kArrows[PositionOf(TurnSeat) - 1];
    MjPic(dest, a[1], a[2], arrow, TRect{a[0], 0, a[0] + 50, 50});
  }
  // DrawCountdown may set Phase to 0, but the branch is already chosen by then, so the play screen
  // first appears in the next frame.
  if (Phase == 1) {
    DrawCountdown(dest);
    DrawPlayers(dest, false);
  } else if (Phase == 0) {
    DrawPlay(dest);
    DrawRiver(dest);
    DrawPlayers(dest, false);
  } else if (Phase == 2) {
    DrawFanWindow(dest);
    DrawRevealed(dest);
    DrawPlayers(dest, true);
  }
  DrawButtons(dest);
}

// Besides drawing, this drives the start of a round: it counts the seconds, sends the start
// request and switches Phase to playing. CountdownTimer must already exist, as it is used here
// without a test.
void TZOR_Mj::DrawCountdown(Tqm_MemSur& dest) {
  Pictures& p = *Pics;
  CountdownTimer->Start();
  MjPic(dest, 431, 125, p.DiceFrame);
  const auto dice = [&](int d1, int d2, int d3) {
    const int32_t places[3][2] = {{517, 170}, {485, 218}, {550, 218}};
    // Each face must be 1 or more, because the strip is cut at 27 * (face - 1). Face 4 takes
    // columns 81 up to 108.
    const int faces[3] = {d1, d2, d3};
    for (int i = 0; i < 3; ++i)
      MjPic(dest, places[i][0], places[i][1], p.DiceFaces, TRect{27 * (faces[i] - 1), 0, 27 * faces[i], 29});
  };
  if (DiceRolling == 0) {
    // A zero means there is no result to show. The early return also leaves out the walls and the
    // ClearButtons call below.
    if (Dice[0] == 0 || Dice[1] == 0 || Dice[2] == 0) return;
    dice(Dice[0], Dice[1], Dice[2]);
    MjFrame(dest, 502, 260, p.DiceButton, 58, 1);
    DrelText(dest, 480, 300, "游戏即将开始!", 0xF800, 0);
    // The result stays visible until 600 has passed on the timer. Play then begins with new
    // timers, so no time from the countdown counts towards the first second of the turn clock.
    if (CountdownTimer->Passed(600)) {
      Dice = {0, 0, 0};
      Phase = 0;
      CountdownTimer = std::make_unique<ZORTime>();
      TurnTimer = std::make_unique<ZORTime>();
      return;
    }
  } else {
    // While the dice roll, all three show one random face, picked anew each frame. It has nothing
    // to do with the result, which is read from Dice once DiceRolling is 0.
    const int f = 1 + platform::Random(5);
    dice(f, f, f);
    // The countdown runs only when the own character holds OwnSeat. Anyone else sees the button's
    // other frame and sends nothing.
    if (OwnSeatValid()) {
      MjFrame(dest, 502, 260, p.DiceButton, 58, 0);
      // After the fifth tick the count stands still and the table waits for DiceRolling to change.
      // The frame that makes the fifth tick is already past this test, so it still reaches the
      // start request below.
      if (CountdownTicks >= 5) return;
      if (CountdownTimer->Passed(1000)) ++CountdownTicks;
      DrelText(dest, 490, 300, "倒数: " + std::to_string(5 - CountdownTicks) + " 秒", 0xFFE0, 0);
      // Only the client whose character sits in seat 1 sends the start, so the four clients do not
      // each send one. StartSent keeps it to a single request.
      if (CountdownTicks >= 5 && StartSent == 0 && IsOwnSeatId(1)) {
        SendStart();
        StartSent = 1;
      }
    } else {
      MjFrame(dest, 502, 260, p.DiceButton, 58, 1);
    }
  }
  for (int i = 0; i < 18; ++i) {
    MjPic(dest, 342 + 21 * i, 12, p.Backs[3]);
    MjPic(dest, 342 + 21 * i, 407, p.Backs[3]);
    MjPic(dest, 276, 10 + 24 * i, p.Backs[7]);
    MjPic(dest, 760, 10 + 24 * i, p.Backs[7]);
  }
  // Runs before Draw calls DrawButtons, so the action buttons appear disabled during the
  // countdown.
  ClearButtons();
}

void TZOR_Mj::DrawExposed(Tqm_MemSur& dest) {
  Pictures& p = *Pics;
  for (int pos = 1; pos <= 4; ++pos) {
    const auto& list = ExposedLists[static_cast<size_t>(pos - 1)];
    for (size_t k = 0; k < list.size(); ++k) {
      const int i = static_cast<int>(k);
      int32_t x = 0, y = 0;
      // Each row grows to its player's right: position 1 rightwards, 2 upwards, 3 leftwards, 4
      // downwards. Entry 2 of position 3 is at x = 656 - 42 = 614.
      switch (pos) {
        case 1: x = 384 + 21 * i; y = 371; break;
        case 2: x = 728; y = 364 - 24 * i; break;
        case 3: x = 656 - 21 * i; y = 48; break;
        default: x = 308; y = 48 + 24 * i; break;
      }
      const int code = TileCode(list[k]);
      // The marker in the middle of a kong is shown as a tile back. DrawTile would leave a hole
      // there, because it ignores these codes.
      if (code >= 51 && code <= 54) {
        if (pos == 1 || pos == 3) MjPic(dest, x, y, p.Backs[3], TRect{0, 0, 21, 32});
        else MjPic(dest, x, y, p.Backs[7], TRect{0, 0, 28, 24});
      } else {
        DrawTile(dest, x, y, code, pos);
      }
    }
  }
}

// This is more than a drawing routine: it takes flowers out of the own hand, reports them, and
// runs the turn clock. Skipping it for a frame delays those steps too.
void TZOR_Mj::DrawPlay(Tqm_MemSur& dest) {
  Pictures& p = *Pics;
  // Cleared on each frame of play, so a value that a message stores here lasts no longer than the
  // next draw.
  LastDiscard = 0;
  // Flowers that reached the own hand are taken out and reported.
  std::string flowers;
  auto& hand = Hand();
  // The index moves on only when nothing was erased, because erasing shifts the next entry into
  // place i. Two flowers in a row are therefore both found.
  for (size_t i = 0; i < hand.size();) {
    const int code = TileCode(hand[i]);
    if (IsFlower(code)) {
      // The report carries each flower as one raw byte with the tile code, not as the two digits
      // used in the lists.
      flowers.push_back(static_cast<char>(code));
      hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // The flowers have already left the hand, so the next frame finds none and the same flowers are
  // not reported twice.
  if (!flowers.empty()) {
    SendFlowers(OwnSeat, flowers);
    ClearButtons();
  }
  DrawExposed(dest);
  for (int pos = 1; pos <= 4; ++pos) {
    const auto& kongs = KongLists[static_cast<size_t>(pos - 1)];
    for (size_t kj = 0; kj < kongs.size(); ++kj) {
      const int j = static_cast<int>(kj);
      // A concealed kong is one list entry but takes three tile places, hence the steps of 63 (3 x
      // 21) and 72 (3 x 24). Only the own kong shows its tile, drawn over the middle back; the
      // others stay hidden.
      for (int i = 0; i < 3; ++i) {
        switch (pos) {
          case 1:
            MjPic(dest, 384 + 63 * j + 21 * i, 407, p.Backs[3]);
            if (i == 1) DrawTile(dest, 384 + 63 * j + 21, 407, TileCode(kongs[kj]), 1);
            break;
          case 2: MjPic(dest, 760, 364 - 72 * j - 24 * i, p.Backs[7]); break;
          case 3: MjPic(dest, 656 - 63 * j - 21 * i, 12, p.Backs[3]); break;
          default: MjPic(dest, 276, 48 + 72 * j + 24 * i, p.Backs[7]); break;
        }
      }
    }
  }
  // The own hand, the tile under the mouse marked, the held drawn tile
  // with its arrow.
  const int k = HandShift();
  const int under = HandTileAtMouse();
  const int h = static_cast<int>(hand.size());
  for (int i = 0; i < h; ++i) {
    // Tiles marked for a chi stand 5 pixels higher. The index test is needed because ChiMarks has
    // a fixed size while the hand list has not.
    const int r = i < kHandMarks && ChiMarks[static_cast<size_t>(i)] ? 5 : 0;
    DrawTile(dest, 384 + 21 * i + k, 407 - r, TileCode(hand[static_cast<size_t>(i)]), 1);
    if (i == under) MjPic(dest, 384 + 21 * i + k, 407 - r, p.Backs[9]);
  }
  // The drawn tile is not part of the hand list yet and stands 10 pixels to its right. With 13
  // tiles and no kong, DrawnX is 384 + 273 + 10 = 667.
  if (DrawnTile != 0) {
    DrawnX = 384 + 21 * h + k + 10;
    DrawTile(dest, DrawnX, 407, DrawnTile, 1);
    MjPic(dest, DrawnX, 386, p.Arrow, TRect{28 * ArrowFrame, 0, 28 * ArrowFrame + 28, 27});
    // The arrow has six frames and moves on by one per drawn frame, so its speed follows the frame
    // rate.
    ArrowFrame = ArrowFrame >= 5 ? 0 : ArrowFrame + 1;
  }
  // The other hands as backs.
  for (int pos = 2; pos <= 4; ++pos) {
    int shown = 0;
    for (const std::string& e : ExposedLists[static_cast<size_t>(pos - 1)]) shown += !IsFlower(TileCode(e));
    const int kongs = static_cast<int>(KongLists[static_cast<size_t>(pos - 1)].size());
    // The number of backs is worked out from what lies open, not from the players' hand lists.
    // Flowers do not count, and an exposed kong counts three like a triplet, since it has three
    // entries. One concealed kong, one pong and two flowers leave 13 - 3 - 3 = 7. A result of 0 or
    // less draws nothing.
    const int n = 13 - 3 * kongs - shown;
    for (int i = 0; i < n; ++i) {
      if (pos == 2) MjPic(dest, 774, 354 - 24 * i - 72 * kongs, p.Backs[2], TRect{0, 0, 12, 24});
      else if (pos == 3) MjPic(dest, 646 - 21 * i - 63 * kongs, 12, p.Backs[3], TRect{0, 0, 21, 32});
      else MjPic(dest, 276, 58 + 24 * i + 72 * kongs, p.Backs[4], TRect{0, 0, 12, 24});
    }
  }
  // The turn clock: one second a tick down to 0 (the server times out).
  if (!TurnTimer) TurnTimer = std::make_unique<ZORTime>();
  TurnTimer->Start();
  if (TurnLeft > 0 && TurnTimer->Passed(1000)) --TurnLeft;
}

void TZOR_Mj::DrawRiver(Tqm_MemSur& dest) {
  int c = 0;
  for (int i = 0; i < kRiverSlots; ++i) {
    // Rank 0 marks an empty record. Only filled records advance c, so a discard taken out of the
    // river leaves no gap on the screen.
    if (River[static_cast<size_t>(i)].Rank == 0) continue;
    // Rows of 14, so the 70 records fill at most five. The sixteenth tile shown (c = 15) is in
    // column 1 of row 1, at x 405, y 173.
    DrawTile(dest, 384 + 21 * (c % 14), 137 + 36 * (c / 14), RiverCode(i), 1);
    ++c;
  }
  // The test keeps the index within the five effect pictures, so the idle values 5 and 255 show
  // nothing. The time test makes the picture blink.
  if (EffectKind < 5 && qm_NowTime % 120 < 60) MjPic(dest, EffectX, EffectY, Pics->Effects[EffectKind]);
  static const char* const kWinds[5] = {"", "东风 ", "南风 ", "西风 ", "北风 "};
  const std::string wind = RoundWind >= 1 && RoundWind <= 4 ? kWinds[RoundWind] : "";
  DrelBigText(dest, 710, 410, wind + std::to_string(DealerSeat), 0xFFE0, 0);
}

void TZOR_Mj::DrawButtons(Tqm_MemSur& dest) {
  Pictures& p = *Pics;
  for (int i = 0; i <= 5; ++i) {
    // The kong button serves two actions, a kong from the own hand and one with a discard, so
    // either slot lights it.
    const bool on = ButtonEnabled[static_cast<size_t>(i)] || (i == kKongSlot && ButtonEnabled[kDiscardKongSlot]);
    // The state is also the frame number in the button's strip: 0 enabled, 1 disabled.
    ButtonStates[static_cast<size_t>(i)] = on ? 0 : 1;
  }
  for (int i = 1; i <= 4; ++i) {
    MjFrame(dest, 400 + 50 * i, 450, p.Buttons[i], 50, ButtonStates[static_cast<size_t>(i)]);
    if (ButtonStates[static_cast<size_t>(i)] == 0 && MouseIn(400 + 50 * i, 450, 450 + 50 * i, 480))
      MjPic(dest, 400 + 50 * i, 450, p.Hover);
  }
  MjFrame(dest, 720, 450, p.Buttons[kLeaveSlot], 50, 0);
  if (MouseIn(720, 450, 770, 480)) MjPic(dest, 720, 450, p.Hover);
  DrelText(dest, 270, 450, "剩余牌数 " + MjTwoDigits(WallCount) + "张", 0xF800, 0);
  if (TurnLeft <= 3) {
    // In the last three seconds the number is drawn alone in another colour. The label that
    // follows goes to the same spot with blanks where the digits are, so both strings must keep
    // their spacing.
    DrelText(dest, 270, 466, "         " + MjTwoDigits(TurnLeft) + "  ", 0xF800, 0);
    DrelText(dest, 270, 466, "剩余时间   秒", 0xFFE0, 0);
  } else {
    DrelText(dest, 270, 466, "剩余时间 " + MjTwoDigits(TurnLeft) + "秒", 0xFFE0, 0);
  }
}

void TZOR_Mj::DrawPlayers(Tqm_MemSur& dest, bool resultMode) {
  Pictures& p = *Pics;
  for (int seat = 1; seat <= 4; ++seat) {
    // DealerId 0 means there is no dealer yet. SeatId also gives 0 for a seat without a player, so
    // without the first test an empty seat would get the mark.
    if (DealerId == 0 || SeatId(seat) != static_cast<int64_t>(DealerId)) continue;
    // The first number picks the mark picture, 0 for bottom and top and 1 for the two sides; the
    // others are its place.
    static constexpr int32_t kMarks[4][3] = {{0, 320, 420}, {1, 770, 380}, {0, 680, 20}, {1, 290, 10}};
    const int32_t* m = kMarks[PositionOf(seat) - 1];
    MjPic(dest, m[1], m[2], p.DealerMarks[m[0]]);
    break;
  }
  static constexpr int32_t kFaces[4][2] = {{520, 332}, {698, 215}, {520, 91}, {340, 215}};
  static constexpr int32_t kPanels[4][2] = {{546, 288}, {496, 168}, {546, 106}, {366, 168}};
  static constexpr int32_t kSpread[4] = {3000, 2500, 2000, 1500};
  for (int pos = 1; pos <= 4; ++pos) {
    MjPlayers& pl = Players[static_cast<size_t>(pos - 1)];
    if (pl.Id == 0) continue;
    const int32_t fx = kFaces[pos - 1][0], fy = kFaces[pos - 1][1];
    // Faces is loaded for 1 to 9 only, so any other number falls back to portrait 1.
    const int portrait = pl.Portrait >= 1 && pl.Portrait <= 9 ? pl.Portrait : 1;
    MjFrame(dest, fx, fy, p.Faces[portrait], 26, pl.AnimFrame);
    // The wait is drawn again in every frame, so the faces change at irregular times. No face
    // changes before 3000 has passed; after that, each frame has a growing chance to flip it.
    const uint32_t wait = 3000 + static_cast<uint32_t>(platform::Random(kSpread[pos - 1]));
    if (qm_NowTime - pl.AnimTime > wait) {
      pl.AnimFrame = pl.AnimFrame ? 0 : 1;
      pl.AnimTime = qm_NowTime;
    }
    // The rest of the loop is the information panel, shown only for the face under the mouse.
    if (!MouseIn(fx, fy, fx + 26, fy + 26)) continue;
    MjPic(dest, fx, fy, p.Backs[8]);
    const int32_t px = kPanels[pos - 1][0], py = kPanels[pos - 1][1];
    const int32_t panel = MjPicture("add012");
    MjDbRect(dest, panel, px, py, TRect{0, 0, 200, 50});
    // Both cuts end at the picture's row 180, which closes the panel at the bottom. The result
    // needs 50 more rows for its two extra lines, play only 10.
    MjDbRect(dest, panel, px, py + 50, resultMode ? TRect{0, 130, 200, 180} : TRect{0, 170, 200, 180});
    std::string name = "玩家: " + pl.Name;
    if (pl.Id == DealerId) name += "(庄家)";
    DrelText(dest, px + 12, py + 12, name, 0xFFE0, 0);
    if (!resultMode) {
      DrelText(dest, px + 12, py + 32, "目前积分: " + std::to_string(pl.Score), 0xFFE0, 0);
    } else {
      DrelText(dest, px + 12, py + 32, "原积分: " + std::to_string(pl.Score), 0xFFE0, 0);
      DrelText(dest, px + 12, py + 52, "本局积分: " + std::to_string(pl.RoundScore), 0xFFE0, 0);
      // Score must still be the value from before the round here. With 500 and a round score of
      // -30 the total reads 470.
      DrelText(dest, px + 12, py + 72, "总积分: " + std::to_string(pl.Score + pl.RoundScore), 0xFFE0, 0);
    }
  }
}

void TZOR_Mj::DrawFanWindow(Tqm_MemSur& dest) {
  Pictures& p = *Pics;
  // The window is pieced together from one frame picture. The side pieces leave x 513 to 543 open,
  // and the middle piece, drawn last, covers that gap. It starts 12 rows higher in both source and
  // target, so all three end at y 319.
  MjPic(dest, 383, 132, p.FanFrame, TRect{0, 12, 130, 199});
  MjPic(dest, 543, 132, p.FanFrame, TRect{0, 12, 138, 199});
  MjPic(dest, 497, 120, p.FanFrame, TRect{34, 0, 114, 199});
  MjFrame(dest, 580, 330, p.Buttons[kLeaveSlot], 50, 0);
  if (MouseIn(580, 330, 630, 360)) MjPic(dest, 580, 330, p.Hover);
  MjFrame(dest, 645, 330, p.Start, 50, 0);
  if (MouseIn(645, 330, 695, 360)) MjPic(dest, 645, 330, p.Hover);
  DrelText(dest, 502, 140, "台数计算", 0xFFFF, 0);
  DrelText(dest, 406, 152, "-------------------------------", 0xFFFF, 0);
  const int32_t track = MjPicture("cwugon21"), up = MjPicture("cwugon22"), down = MjPicture("cwugon23"),
                thumb = MjPicture("cwugon24");
  MjDbRect(dest, up, 655, 172, TRect{15 * FanUpPressed, 0, 15 * FanUpPressed + 15, 15});
  MjDbRect(dest, track, 655, 184, TRect{0, 0, 15, 80});
  MjDbRect(dest, track, 655, 264, TRect{0, 170, 15, 200});
  MjDbRect(dest, down, 655, 292, TRect{15 * FanDownPressed, 0, 15 * FanDownPressed + 15, 15});
  // The thumb moves 46 pixels per page: 187, 233, 279.
  MjDbRect(dest, thumb, 655, 187 + 46 * FanPage, TRect{0, 0, 15, 15});
  for (int i = 0; i < 14; ++i) {
    // A page holds 14 fans in two columns of seven. On page 1, i = 8 is entry 22, drawn at x 540,
    // y 190. The list may end in the middle of a page.
    const size_t at = static_cast<size_t>(14 * FanPage + i);
    if (at >= FanCodes.size()) break;
    DrelText(dest, i < 7 ? 406 : 540, 170 + 20 * (i % 7), MjFanName(TileCode(FanCodes[at])), 0xFFFF, 0);
  }
}

// Lays all four hands open after a round, using the same growing directions as DrawExposed.
// KongLists is not read here, so a concealed kong is visible only if its tiles are in the hand or
// exposed lists.
void TZOR_Mj::DrawRevealed(Tqm_MemSur& dest) {
  LastDiscard = 0;
  DrawExposed(dest);
  for (int pos = 1; pos <= 4; ++pos) {
    const auto& list = HandLists[static_cast<size_t>(pos - 1)];
    for (size_t kk = 0; kk < list.size(); ++kk) {
      const int k = static_cast<int>(kk);
      const int code = TileCode(list[kk]);
      switch (pos) {
        case 1: DrawTile(dest, 384 + 21 * k, 407, code, 1); break;
        case 2: DrawTile(dest, 760, 364 - 24 * k, code, 2); break;
        case 3: DrawTile(dest, 656 - 21 * k, 12, code, 3); break;
        default: DrawTile(dest, 276, 48 + 24 * k, code, 4); break;
      }
    }
  }
}
