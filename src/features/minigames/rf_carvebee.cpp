/*
 * Runs a needle-dragging game: the player leads a needle along a fixed track through six marks
 * within a time limit, past three moving hazards, which are bees or, in the other mode, a snake, a
 * centipede and a spider. Step moves the needle, judges its position into State and ends the game;
 * Draw paints that State but also changes the game, since it takes lives, puts the needle back and
 * moves the hazards. Step therefore tests against the hazard places the last Draw left, and hazard
 * speed counts in drawn frames. The final State is what the hub reads as the result of games 9 and
 * 19.
 */
#include "features/minigames/rf_carvebee.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/qm_minigames.h"
#include "gamedata/const_texts.h"
#include "graphics/sound_manager.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

constexpr const char* kCarveSprites = "Pic\\DrelGame2.mrg";

// Left and top edges count as inside, right and bottom edges do not: a box 442..451 takes 450 but
// not 451.
bool CarveInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Every text but the prompt: the large font in half-width mode 1.
void CarveText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text) {
  DrelWideBigText(dest, x, y, text, 0xFFE0, 0, 24, 640);
}

void CarveWhole(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_Mem8bit& picture) {
  DrelDrawRect(dest, x, y, picture, TRect{0, 0, picture.Width, picture.Height});
}

// A number below 10 gets one blank in front.
std::string CarvePadded(uint32_t n) { return PaddedNumber(n, 2, ' '); }

// Draw never asks for the sound of kOnTrack, so that state has no case here.
const char* CarveSoundOf(uint8_t state) {
  switch (state) {
    case Trf_CarveBee::kOffTrack: return "102216b";
    case Trf_CarveBee::kStung: return "100701b";
    case Trf_CarveBee::kOnMark: return "sg16";
    case Trf_CarveBee::kTimeOver: return "110507b";
    case Trf_CarveBee::kNoLives: return "230305b";
    case Trf_CarveBee::kCarved: return "sg17";
    default: return "";
  }
}

}  // namespace

// ---- the insect and the needle ---------------------------------------------------------------

Trf_Insect::Trf_Insect(uint8_t kind) : Shape(kind == 3 ? 1 : 0) {
  DrelLoadSprite("Pic\\DrelGame3.mrg", "CB00" + std::to_string(kind), *this);
  FrameTime = qm_NowTime;
}

// Rebuilds the hit boxes for the new place. They depend on Direction, so MoveHazards sets that
// first.
void Trf_Insect::MoveTo(int32_t x, int32_t y) {
  X = x;
  Y = y;
  if (Shape == 0) {
    const int32_t cw = (Width / 4) / 16, ch = (Height / 8) / 16;
    for (int32_t i = 4; i <= 10; ++i) {
      TRect& b = Boxes[static_cast<size_t>(i)];
      // Opposite directions share an axis, so Direction % 4 is enough: 0 stacks the boxes
      // vertically, 1 runs them down to the right, 2 lays them in a row, 3 runs them up to the
      // right. In case 3 box 4 sits 6 * ch down and box 10 at 0, both plus 50.
      switch (Direction % 4) {
        case 0: b = TRect{x + 4 * cw + 35, y + i * ch - 10, x + 5 * cw + 35, y + (i + 1) * ch + 20}; break;
        case 1: b = TRect{x + i * cw + 5, y + i * ch + 10, x + (i + 1) * cw + 5, y + (i + 1) * ch + 10}; break;
        case 2: b = TRect{x + i * cw, y + 3 * ch, x + (i + 1) * cw, y + 5 * ch}; break;
        default: b = TRect{x + i * cw + 5, y + (10 - i) * ch + 50, x + (i + 1) * cw + 5, y + (11 - i) * ch + 50}; break;
      }
    }
  } else {
    const int32_t cw = (Width / 4) / 4, ch = (Height / 8) / 4;
    Boxes[3] = TRect{x + 60, y + 60, x + 60 + cw, y + 60 + ch};
  }
}

void Trf_Insect::Draw(Tqm_MemSur& dest) {
  if (!Visible) return;
  if (MsSince(FrameTime) > FrameInterval) {
    FrameTime = qm_NowTime;
    if (++Frame > 4) Frame = 1;
  }
  // Boxes[2] is the source cell in the sheet of 4 frames by 8 directions, not a hit box. Frame
  // counts from 1, so with a width of 400 frame 4 covers 300..400.
  Boxes[2] = TRect{(Frame - 1) * Width / 4, Direction * Height / 8, Frame * Width / 4, (Direction + 1) * Height / 8};
  DrelDrawRect(dest, X, Y, *this, Boxes[2]);
}

bool Trf_Insect::HitTest(int32_t px, int32_t py) const {
  // The needle's point is shifted by 87 to meet the boxes, which lie in the insect's drawing
  // coordinates. A spider at X 200 has its box from 260 on, so it is hit from needle X 173 on.
  const int32_t qx = px + 87, qy = py;
  if (Shape == 1) return CarveInside(Boxes[3], qx, qy);
  for (size_t i = 4; i <= 10; ++i)
    if (CarveInside(Boxes[i], qx, qy)) return true;
  return false;
}

Trf_Needle::Trf_Needle() {
  DrelLoadSprite(kCarveSprites, "Bee4", Picture);
  SetPosition(0, 250);
}

// The 8 by 8 grab area moves along with the needle; setting X and Y alone would leave it behind.
// At the start position (0, 250) it covers 51..59 by 287..295.
void Trf_Needle::SetPosition(int32_t x, int32_t y) {
  X = x;
  Y = y;
  Grab = TRect{x + 51, y + 37, x + 59, y + 45};
}

void Trf_Needle::Draw(Tqm_MemSur& dest) const { CarveWhole(dest, X, Y, Picture); }

// ---- the tables --------------------------------------------------------------------------------

const std::array<TRect, 69>& Trf_CarveBee::Track() {
  static const std::array<TRect, 69> track = {{
      {-30, 244, 24, 255}, {15, 249, 23, 315}, {19, 305, 73, 314}, {63, 310, 73, 375},
      {71, 365, 107, 374}, {98, 191, 107, 370}, {97, 192, 138, 201}, {129, 146, 138, 200},
      {128, 148, 173, 158}, {164, 152, 173, 248}, {124, 241, 172, 250}, {125, 240, 134, 298},
      {129, 289, 203, 297}, {195, 292, 203, 333}, {126, 324, 203, 333}, {127, 324, 136, 372},
      {132, 363, 263, 372}, {253, 322, 262, 368}, {251, 323, 321, 332}, {311, 326, 320, 359},
      {277, 353, 321, 362}, {279, 357, 288, 428}, {284, 418, 452, 427}, {443, 333, 452, 422},
      {399, 334, 449, 342}, {400, 332, 409, 387}, {347, 380, 410, 388}, {347, 274, 356, 388},
      {235, 275, 353, 284}, {236, 239, 245, 282}, {195, 240, 244, 248}, {195, 196, 204, 248},
      {192, 198, 277, 207}, {269, 152, 277, 204}, {227, 154, 277, 162}, {228, 112, 237, 161},
      {227, 114, 340, 123}, {331, 116, 339, 220}, {288, 214, 339, 223}, {289, 212, 298, 257},
      {292, 248, 395, 257}, {386, 251, 395, 311}, {390, 304, 455, 313}, {444, 213, 453, 308},
      {379, 212, 454, 221}, {380, 110, 389, 215}, {379, 112, 494, 121}, {485, 115, 494, 154},
      {415, 148, 493, 157}, {416, 147, 425, 186}, {419, 178, 516, 187}, {508, 182, 517, 228},
      {480, 223, 516, 232}, {480, 223, 489, 361}, {485, 353, 520, 362}, {511, 323, 520, 358},
      {510, 324, 574, 333}, {566, 295, 575, 328}, {509, 297, 574, 306}, {509, 263, 519, 303},
      {509, 264, 593, 273}, {587, 233, 596, 268}, {533, 232, 594, 241}, {533, 114, 542, 237},
      {534, 114, 675, 123}, {666, 117, 675, 167}, {575, 162, 673, 171}, {574, 162, 583, 209},
      {577, 201, 653, 210},
  }};
  return track;
}

// The index of a mark is shared with Reached, PutBackPoints, kCarvedAt, the cells of the word
// picture and the acupoint names, so all of them must keep the same order.
const std::array<TRect, 6>& Trf_CarveBee::Marks() {
  static const std::array<TRect, 6> marks = {{{110, 193, 122, 200},
                                              {188, 363, 204, 371},
                                              {442, 393, 451, 405},
                                              {244, 114, 258, 121},
                                              {444, 111, 461, 118},
                                              {641, 200, 654, 210}}};
  return marks;
}

// A point must lie inside its own mark; otherwise the needle would be off the track again right
// after being put back and cost another life.
const std::array<std::array<int32_t, 2>, 6>& Trf_CarveBee::PutBackPoints() {
  // The last point lies inside its mark and on the track's last rectangle.
  static const std::array<std::array<int32_t, 2>, 6> points = {
      {{116, 196}, {197, 366}, {447, 404}, {254, 118}, {453, 117}, {647, 205}}};
  return points;
}

namespace {
// Screen places where Draw shows the character or name of a reached mark; they are apart from the
// marks themselves.
constexpr std::array<std::array<int32_t, 2>, 6> kCarvedAt = {
    {{146, 136}, {258, 392}, {559, 380}, {314, 52}, {516, 46}, {750, 187}}};
}  // namespace

// ---- the game ------------------------------------------------------------------------------------

Trf_CarveBee::Trf_CarveBee() {
  DrelLoadSprite(kCarveSprites, "Bee1", ClockBee);
  DrelLoadSprite(kCarveSprites, "Bee2", BeeSheet);
  DrelLoadSprite(kCarveSprites, "Bee3", SadBee);
  DrelLoadSprite("Pic\\CatchPic.mrg", "Bee5", StingMarker);
  DrelLoadSprite("Pic\\CatchPic.mrg", "Bee6", OffMarker);
  DrelLoadSprite(kCarveSprites, "BeeWord", Word);
  DrelLoadJpeg("Pic\\DrelGB2.mrg", "BeeBg", 800, 600, Background, Bgr);
  // The path offsets come from a sequence seeded afresh from the clock.
  platform::GlobalRandom().SetState(qm_NowTime);
  // Sideways shifts of the three hazard paths, fixed for the whole game: MoveHazards adds the
  // first and subtracts the other two.
  PathOffset = {platform::Random(200), platform::Random(200), platform::Random(150)};
  // 300000 ms are five minutes.
  Deadline = qm_NowTime + 300000;
  ClockStamp = BeeStamp = qm_NowTime;
  // Insects are built in both modes, with index = kind - 1; Mode decides later whether they or the
  // bees are used.
  for (uint8_t kind = 1; kind <= 3; ++kind) Insects.push_back(std::make_unique<Trf_Insect>(kind));
  Needle = std::make_unique<Trf_Needle>();
  // The target starts at the needle itself, so a drag without any pointer movement yet does not
  // make it jump.
  DesiredX = Needle->X;
  DesiredY = Needle->Y;
  StopMusic();
}

// Gives the scene its music back and records the choice in MusicKind; without a scene controller
// it falls back to SCENE1.
Trf_CarveBee::~Trf_CarveBee() {
  StopMusic();
  const bool first = qm_SceneCtrl && qm_SceneCtrl->SceneMusicKind() == 1;
  PlayMusic(first ? "BAK001" : "SCENE1");
  if (qm_SceneCtrl) qm_SceneCtrl->MusicKind = first ? 1 : 2;
}

bool Trf_CarveBee::GrabContains(int32_t x, int32_t y) const { return Needle && CarveInside(Needle->Grab, x, y); }

void Trf_CarveBee::Grab(int32_t mouseX, int32_t mouseY) {
  if (!GrabContains(mouseX, mouseY)) return;
  Dragging = 1;
  // The offset keeps the needle from jumping to the pointer: grabbed at (55, 291) from (0, 250) it
  // is (-55, -41), and pointer plus offset gives the needle's corner.
  GrabX = Needle->X - mouseX;
  GrabY = Needle->Y - mouseY;
}

void Trf_CarveBee::Step() {
  if (gone_) return;
  // State is still the one of the previous frame here. Once the needle is off the track or stung
  // it stays frozen, even while dragged, until PutNeedleBack moves it.
  if (Dragging && (State == kOnTrack || State == kOnMark)) Needle->SetPosition(DesiredX, DesiredY);
  // The signed difference stays right when the millisecond clock wraps. Whole seconds are cut
  // down, so 999 ms left already count as 0 and end the time.
  const auto left = static_cast<int32_t>(Deadline - qm_NowTime);
  Remaining = left <= 0 ? 0 : static_cast<uint32_t>(left) / 1000;
  const int32_t px = Needle->X, py = Needle->Y;
  State = kOffTrack;
  // A stung needle skips the track test and stays kOffTrack until it is put back, unless it lies
  // on a mark.
  if (!Stung)
    for (const TRect& r : Track())
      if (CarveInside(r, px, py)) {
        State = kOnTrack;
        break;
      }
  if (!Stung) {
    for (size_t i = 0; i < 3; ++i) {
      // The first hazard that hits decides the text; the others are not tested any more.
      const bool hit = Mode == 0 ? CarveInside(BeeHit[i], px, py) : Insects[i]->HitTest(px, py);
      if (!hit) continue;
      State = kStung;
      Stung = 1;
      static constexpr const char* kInsectTexts[3] = {"刺到毒蛇", "刺到蜈蚣", "刺到蜘蛛"};
      HazardText = Mode == 0 ? "刺到蜜蜂" : kInsectTexts[i];
      break;
    }
  }
  // Tested after track and hazards, so a mark outranks both. Marks may be reached in any order and
  // stay reached.
  for (size_t m = 0; m < 6; ++m)
    if (CarveInside(Marks()[m], px, py)) {
      Reached[m] = 1;
      State = kOnMark;
    }
  if (Remaining == 0) State = kTimeOver;
  // Comes after the time check, so a finished carving wins over a clock that runs out, also during
  // the closing seconds. Recomputed on every Step, it is still kCarved when the hub reads it.
  if (std::all_of(Reached.begin(), Reached.end(), [](uint8_t r) { return r != 0; })) State = kCarved;
  if (Ending && static_cast<int32_t>(qm_NowTime - EndTime) > 0) {
    // Set before the call so that neither Step nor Draw does anything more once the end has been
    // requested.
    gone_ = true;
    if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
  }
}

// Draw calls this on every frame of a final state; the first call fixes the end 3000 ms ahead and
// later ones must not push it back.
void Trf_CarveBee::StartEnding() {
  if (Ending) return;
  Ending = 1;
  EndTime = qm_NowTime + 3000;
}

void Trf_CarveBee::StepClockFrame() {
  if (MsSince(ClockStamp) > ClockInterval) {
    ++ClockFrame;
    ClockStamp = qm_NowTime;
  }
}

// Expects Remaining from Step: 125 seconds show as 2 and 5. On the frame of a sting only the
// hazard text appears; on later frames State is kOffTrack with Stung set, so both lines do.
void Trf_CarveBee::DrawClock(Tqm_MemSur& dest, bool messages) {
  ClockFrame %= 4;
  const int32_t w = ClockBee.Width;
  DrelDrawRect(dest, 655, 355, ClockBee, TRect{ClockFrame * w / 4, 0, (ClockFrame + 1) * w / 4, ClockBee.Height});
  if (messages) {
    if (State == kOffTrack) {
      CarveText(dest, 684, 280, "刺到边线");
      if (Stung) CarveText(dest, 684, 250, HazardText);
    } else if (Stung) {
      CarveText(dest, 684, 280, HazardText);
    }
  }
  CarveText(dest, 684, 310, "剩余时间");
  CarveText(dest, 683, 340, CarvePadded(Remaining / 60));
  CarveText(dest, 711, 340, "分");
  CarveText(dest, 736, 340, CarvePadded(Remaining % 60));
  CarveText(dest, 763, 340, "秒");
  // The wings beat faster as time runs short: 150 ms at 299 seconds, 100 at 45, 50 at 20 and 10 at
  // 5.
  ClockInterval = Remaining >= 60 ? 150 : Remaining >= 30 ? 100 : Remaining >= 10 ? 50 : 10;
  StepClockFrame();
}

void Trf_CarveBee::FlyAway(Tqm_MemSur& dest, int32_t step) {
  FlyY -= step;
  // X + Y stays 1010, the sum of the clock bee's own place (655, 355), so the bee leaves from
  // there up and to the right. It is drawn while X is below 770, that is while Y is above 240.
  FlyX = 1010 - FlyY;
  ClockFrame %= 4;
  if (FlyX < 770) {
    const int32_t w = ClockBee.Width;
    DrelDrawRect(dest, FlyX, FlyY, ClockBee, TRect{ClockFrame * w / 4, 0, (ClockFrame + 1) * w / 4, ClockBee.Height});
    StepClockFrame();
  }
}

// Returns the needle to the highest-numbered mark reached, or to the start if there is none: with
// marks 0 and 3 reached it goes to (254, 118). Dragging must end, as the old target would pull the
// needle away again, and Stung must be cleared for the track to count.
void Trf_CarveBee::PutNeedleBack() {
  Dragging = 0;
  int32_t x = 0, y = 250;
  for (int32_t m = 5; m >= 0; --m)
    if (Reached[static_cast<size_t>(m)]) {
      x = PutBackPoints()[static_cast<size_t>(m)][0];
      y = PutBackPoints()[static_cast<size_t>(m)][1];
      break;
    }
  Needle->SetPosition(x, y);
  Stung = 0;
}

void Trf_CarveBee::MoveHazards() {
  std::array<bool, 3> rising{};
  for (size_t i = 0; i < 2; ++i) {
    // Rising means that Y grows, so the hazard moves down the screen. 410 steps down and 410 back
    // fill the cycle of 820 and bring Y back to its start; the third path does the same with 260
    // of 520.
    rising[i] = PathCounter[i] < 410;
    BeePos[i][1] += rising[i] ? 1 : -1;
  }
  {
    const int32_t y = BeePos[0][1], d = y - 200;
    // Two half parabolas meet at x 260 for y 200. Before the shift, y -2 gives 158 and y 402 gives
    // -42.
    BeePos[0][0] = (y < 200 ? 260 - d * d * 102 / 40804 : 260 - d * d * 302 / 40804) + PathOffset[0];
  }
  BeePos[1][0] = 438 - BeePos[1][1] * 150 / 477 - PathOffset[1];
  rising[2] = PathCounter[2] < 260;
  BeePos[2][1] += rising[2] ? 1 : -1;
  {
    const int32_t d = BeePos[2][1] - 200;
    // A circle of radius 130 around (550, 200), right half on the way down and left half on the
    // way back: at y 200 x is 680, then 420. The absolute value keeps the root defined if y leaves
    // the circle.
    const auto root = static_cast<int32_t>(std::trunc(std::sqrt(static_cast<double>(std::abs(16900 - d * d)))));
    BeePos[2][0] = (rising[2] ? root + 550 : 550 - root) - PathOffset[2];
  }
  const int32_t y0 = BeePos[0][1];
  // The cycle of 520 is cut into eight directions of 65 steps, with the first one split over both
  // ends: below 33 is band 0, from 488 on band 8, and both hold the same direction. Counter 100
  // falls in band 2, giving bee direction 0 and spider direction 4.
  static constexpr int32_t kThresholds[8] = {33, 98, 163, 228, 293, 358, 423, 488};
  size_t band = 8;
  for (size_t i = 0; i < 8; ++i)
    if (PathCounter[2] < kThresholds[i]) {
      band = i;
      break;
    }
  static constexpr uint8_t kBeeCircle[9] = {6, 7, 0, 1, 2, 3, 4, 5, 6}, kSpiderCircle[9] = {6, 5, 4, 3, 2, 1, 0, 7, 6};
  if (Mode == 0) {
    BeeDirection[0] = rising[0] ? (y0 < 195 ? 7 : y0 > 215 ? 1 : 0) : (y0 < 195 ? 3 : y0 > 225 ? 5 : 4);
    BeeDirection[1] = rising[1] ? 1 : 5;
    BeeDirection[2] = kBeeCircle[band];
  } else {
    // The insect sheets number their directions differently from the bee sheet: straight down is 4
    // here and 0 there.
    Insects[0]->Direction = rising[0] ? (y0 < 185 ? 5 : y0 > 215 ? 3 : 4) : (y0 < 195 ? 1 : y0 > 225 ? 7 : 0);
    Insects[1]->Direction = rising[1] ? 3 : 7;
    Insects[2]->Direction = kSpiderCircle[band];
    for (size_t i = 0; i < 3; ++i) Insects[i]->MoveTo(BeePos[i][0], BeePos[i][1]);
  }
}

void Trf_CarveBee::Draw(Tqm_MemSur& dest) {
  if (gone_) return;
  PlayMusic("sg12");
  if (Background.Width > 0) dest.Draw(10, 0, Background, false);
  DrelText(dest, 220, 5, "请使用滑鼠按住金针的中间处，拖曳进行游戏", 0xFFE0, 0, 16, 640);
  for (size_t m = 0; m < 6; ++m) {
    if (!Reached[m]) continue;
    const int32_t x = kCarvedAt[m][0], y = kCarvedAt[m][1];
    if (Mode == 0) {
      const int32_t w = Word.Width, i = static_cast<int32_t>(m);
      DrelDrawRect(dest, x, y, Word, TRect{i * w / 6, 0, (i + 1) * w / 6, Word.Height - 2});
    } else {
      const std::string name(gamedata::AcupointNames[m]);
      DrelWideBigText(dest, x, y + 11, name, 0xFFFF, 0, 14, 14 * static_cast<int32_t>(name.size()));
    }
  }
  if (State == kCarved) {
    Dragging = 0;
    CarveText(dest, 684, 310, "刺字成功");
    ClockInterval = 50;
    FlyAway(dest, 1);
    StartEnding();
  } else if (State == kTimeOver) {
    Dragging = 0;
    CarveText(dest, 684, 310, "时间结束");
    CarveText(dest, 684, 340, "刺字失败");
    ClockInterval = 10;
    FlyAway(dest, 2);
    StartEnding();
  } else if (State == kOnTrack || State == kOnMark) {
    DrawClock(dest, false);
  } else {
    if (State == kOffTrack) CarveWhole(dest, Needle->X + 85, Needle->Y - 35, OffMarker);
    if (Stung) CarveWhole(dest, Needle->X + 85, Needle->Y - 35, StingMarker);
    // The last life allows no waiting time: with three lives two mistakes put the needle back and
    // the third ends the game at once. Step overwrites State, so kNoLives is set anew on each
    // later frame.
    if (Lives <= 1) {
      State = kNoLives;
      CarveText(dest, 684, 310, "刺字失败");
      CarveWhole(dest, 655, 355, SadBee);
      if (Lives > 0) --Lives;
      StartEnding();
    } else {
      DrawClock(dest, true);
      // The needle stays where it failed for about fifty frames, so the player sees the marker and
      // the text before it is put back.
      if (OffTrackFrames > 50) {
        --Lives;
        PutNeedleBack();
        OffTrackFrames = 0;
      }
      ++OffTrackFrames;
    }
  }
  if (State == kOnTrack) {
    // Being on the plain track rearms the sound; any other state asks for its sound on at most 30
    // frames until then.
    SoundCounter = 0;
  } else if (SoundCounter < 30) {
    PlaySound(CarveSoundOf(State), true);
    ++SoundCounter;
  }
  const int32_t cellW = BeeSheet.Width / 8, cellH = BeeSheet.Height / 2;
  for (int32_t i = 1; i <= Lives; ++i) DrelDrawRect(dest, 45 * i - 35, 418, BeeSheet, TRect{3 * cellW, 0, 4 * cellW, cellH});
  Needle->Draw(dest);
  // Must come before the drawing and the hit boxes below, which use the new positions and
  // directions.
  MoveHazards();
  if (Mode == 0) {
    if (MsSince(BeeStamp) > BeeInterval) {
      ++BeeCounter;
      BeeStamp = qm_NowTime;
    }
    const int32_t frame = BeeCounter & 1;
    for (size_t i = 0; i < 3; ++i) {
      const int32_t d = BeeDirection[i], x = BeePos[i][0], y = BeePos[i][1];
      // The sheet has 8 columns and 2 rows, two wing frames per direction, with directions 4..7 in
      // the lower row: direction 5 with frame 1 is cell 3 there.
      const int32_t cell = 2 * (d % 4) + frame, top = d < 4 ? 0 : cellH;
      DrelDrawRect(dest, x, y, BeeSheet, TRect{cell * cellW, top, (cell + 1) * cellW, top + cellH - (d < 4 ? 0 : 2)});
      // The hit box is smaller than the picture and shifted left by 72, into the coordinates of
      // the needle's point; the next Step tests it.
      BeeHit[i] = TRect{x - 72, y + 18, x - 72 + cellW - 30, y + 18 + cellH - 34};
    }
  } else {
    for (auto& insect : Insects) insect->Draw(dest);
  }
  // Advanced after MoveHazards, which takes its direction of travel from the current counts.
  PathCounter[0] = (PathCounter[0] + 1) % 820;
  PathCounter[1] = (PathCounter[1] + 1) % 820;
  PathCounter[2] = (PathCounter[2] + 1) % 520;
}
