/*
 * Runs the spot-the-difference round from the instructions to the result. Step builds a level
 * whenever LevelsLeft no longer matches the level last set up; MouseDown starts the clock, judges
 * clicks and lowers LevelsLeft when a level is cleared. Draw paints the scene but also owns the
 * time limit, the result and the call that ends the game, so the round cannot finish without being
 * drawn. The arrays PointOf, NotFound, Markers and Patches share one index per difference, and
 * State decides which of these steps are active.
 */
#include "features/minigames/bavel_finderror.h"

#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/mrgfile.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

constexpr const char* kFindArchive = "pic\\DrelGame4.mrg";
constexpr int32_t kFindRightX = 414, kFindTop = 55, kFindLeftX = 128;

// The right and bottom edges lie outside, so a rectangle of zero width or height contains no
// point.
bool FindInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Draws a whole picture (nothing for an empty one).
void FindDraw(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& picture, bool keyed) {
  if (picture.Width > 0 && picture.Pixels) dest.Draw(x, y, picture, keyed);
}

}  // namespace

// The first index is Picture and the second a value from PointOf. SetUpLevel builds the patch
// names from the same two indexes plus one, so reordering rows or points here would put patches in
// the wrong places.
const std::array<std::array<std::array<int16_t, 2>, 20>, 15> TBavel_FindError::kPoints = {{
    {{{467, 70}, {449, 113}, {438, 139}, {474, 140}, {455, 164}, {420, 178}, {454, 188}, {496, 203}, {429, 212}, {445, 239}, {501, 240}, {413, 244}, {373, 266}, {475, 260}, {477, 297}, {426, 317}, {494, 339}, {422, 362}, {447, 397}, {477, 392}}},  // 1
    {{{507, 117}, {550, 133}, {415, 154}, {464, 159}, {493, 191}, {443, 192}, {475, 213}, {532, 206}, {505, 253}, {453, 246}, {416, 264}, {366, 256}, {359, 277}, {347, 303}, {560, 280}, {516, 283}, {466, 306}, {535, 319}, {494, 361}, {419, 358}}},  // 2
    {{{387, 100}, {427, 122}, {448, 113}, {468, 97}, {467, 127}, {520, 102}, {455, 161}, {520, 151}, {396, 212}, {424, 219}, {457, 224}, {504, 238}, {428, 254}, {391, 291}, {422, 293}, {513, 283}, {425, 359}, {490, 355}, {392, 382}, {492, 401}}},  // 3
    {{{473, 63}, {426, 71}, {522, 99}, {462, 113}, {429, 139}, {487, 146}, {458, 165}, {459, 183}, {397, 180}, {520, 168}, {438, 213}, {493, 215}, {482, 245}, {456, 258}, {388, 267}, {480, 309}, {468, 330}, {433, 323}, {422, 397}, {468, 397}}},  // 4
    {{{456, 82}, {540, 82}, {356, 113}, {347, 174}, {410, 165}, {455, 166}, {539, 158}, {503, 194}, {491, 224}, {378, 232}, {455, 244}, {406, 257}, {540, 254}, {432, 277}, {380, 319}, {466, 320}, {523, 336}, {412, 356}, {448, 357}, {439, 383}}},  // 5
    {{{457, 63}, {477, 91}, {481, 127}, {425, 132}, {466, 153}, {418, 168}, {508, 178}, {462, 190}, {357, 189}, {390, 218}, {510, 232}, {432, 256}, {401, 276}, {409, 304}, {467, 301}, {500, 306}, {441, 349}, {474, 350}, {409, 383}, {514, 384}}},  // 6
    {{{428, 97}, {538, 115}, {500, 129}, {442, 132}, {408, 146}, {364, 175}, {538, 151}, {495, 182}, {469, 179}, {439, 191}, {408, 199}, {476, 208}, {410, 249}, {456, 255}, {444, 300}, {406, 328}, {437, 330}, {487, 337}, {402, 361}, {503, 372}}},  // 7
    {{{464, 75}, {435, 95}, {481, 112}, {537, 113}, {410, 144}, {449, 139}, {487, 154}, {462, 174}, {417, 182}, {347, 181}, {532, 202}, {553, 237}, {508, 249}, {451, 234}, {452, 261}, {388, 247}, {366, 308}, {474, 316}, {467, 355}, {526, 351}}},  // 8
    {{{354, 111}, {472, 100}, {537, 131}, {488, 146}, {442, 164}, {390, 192}, {426, 192}, {461, 217}, {497, 189}, {531, 194}, {391, 247}, {432, 270}, {521, 270}, {361, 319}, {443, 313}, {473, 338}, {496, 342}, {417, 354}, {384, 388}, {518, 380}}},  // 9
    {{{402, 87}, {444, 88}, {494, 87}, {397, 115}, {453, 120}, {378, 148}, {412, 171}, {448, 158}, {508, 170}, {483, 194}, {440, 214}, {405, 227}, {363, 247}, {450, 275}, {523, 264}, {441, 316}, {392, 335}, {513, 336}, {473, 362}, {447, 384}}},  // 10
    {{{379, 69}, {452, 76}, {542, 84}, {444, 114}, {475, 115}, {450, 150}, {478, 151}, {553, 149}, {512, 160}, {404, 176}, {453, 184}, {436, 209}, {460, 241}, {385, 248}, {456, 277}, {363, 301}, {399, 357}, {491, 357}, {414, 388}, {483, 391}}},  // 11
    {{{501, 77}, {451, 94}, {346, 134}, {403, 139}, {470, 121}, {534, 126}, {436, 161}, {394, 188}, {461, 203}, {498, 213}, {368, 236}, {459, 235}, {539, 228}, {437, 276}, {394, 290}, {439, 317}, {528, 290}, {503, 338}, {463, 372}, {396, 379}}},  // 12
    {{{429, 60}, {492, 78}, {537, 89}, {475, 110}, {366, 101}, {348, 165}, {392, 168}, {451, 149}, {504, 161}, {547, 171}, {477, 194}, {538, 219}, {421, 246}, {544, 277}, {506, 303}, {472, 272}, {430, 302}, {347, 288}, {471, 346}, {377, 375}}},  // 13
    {{{419, 68}, {392, 88}, {434, 95}, {417, 130}, {470, 132}, {444, 155}, {408, 187}, {466, 201}, {526, 179}, {377, 248}, {429, 240}, {483, 244}, {556, 236}, {412, 287}, {447, 294}, {503, 294}, {529, 264}, {485, 328}, {382, 346}, {483, 360}}},  // 14
    {{{463, 103}, {402, 111}, {379, 134}, {403, 183}, {455, 181}, {490, 197}, {532, 187}, {456, 219}, {430, 214}, {456, 243}, {360, 233}, {397, 256}, {349, 284}, {548, 248}, {545, 283}, {487, 292}, {429, 297}, {412, 345}, {480, 345}, {552, 337}}},  // 15
}};

// Loads what stays the same for the whole game. The base picture, token, markers and patches
// belong to a level and are loaded by SetUpLevel.
TBavel_FindError::TBavel_FindError() {
  number_.X = 86;
  number_.Y = 16;
  DrelLoadJpeg("pic\\DrelGB3.mrg", "GMIST", 640, 480, Background, Bgr);
  for (Tqm_Mem8bit& life : LifePictures) DrelLoadSprite(kFindArchive, "GCH", life);
  DrelLoadSprite(kFindArchive, "GOO", Circle);
  DrelLoadSprite(kFindArchive, "GXX", Cross);
  // The lives, tokens, markers and patches are drawn without their key.
  for (Tqm_Mem8bit& life : LifePictures) life.SetTransparent(false);
}

TBavel_FindError::~TBavel_FindError() = default;

void TBavel_FindError::Load(const std::string& name, Tqm_Mem8bit& picture, bool keyed) {
  DrelLoadSprite(kFindArchive, name, picture);
  picture.SetTransparent(keyed);
}

// Picks an unused picture and distinct random points on it, then loads one marker and one patch
// per difference. Marks from the previous level are cleared, while lives, tokens and the clock
// carry on.
void TBavel_FindError::SetUpLevel() {
  uint8_t p = 0;
  // Draws again until the picture is new. Five levels out of 15 pictures leave free ones, so the
  // loop can end; PictureUsed is not cleared between levels.
  do {
    p = static_cast<uint8_t>(platform::Random(15));
  } while (PictureUsed[p]);
  PictureUsed[p] = true;
  Picture = p;
  Pictures.push_back(p);
  PointUsed.fill(false);
  Blink.fill(0);
  Crosses = 0;
  // LevelsLeft counts down from 4, so the first level has 11 - 8 = 3 differences and the last, at
  // 0, has 11.
  Differences = Remaining = 11 - 2 * LevelsLeft;
  // The picture lists grow but do not shrink. Loops must therefore run to Differences and not to
  // the size of Markers or Patches.
  const auto n = static_cast<size_t>(Differences);
  while (Markers.size() < n) Markers.push_back(std::make_unique<Tqm_Mem8bit>());
  while (Patches.size() < n) Patches.push_back(std::make_unique<Tqm_Mem8bit>());
  PointOf.assign(n, 0);
  NotFound.assign(n, 1);
  Found.clear();
  const std::string number = std::to_string(Picture + 1);
  Load("GB" + number, Base, false);
  Load("GDO", Token, false);
  for (size_t i = 0; i < n; ++i) {
    Load("GQU", *Markers[i], false);
    uint8_t point = 0;
    // Two differences on one point would cover each other, so used points are drawn again. At most
    // 11 of the 20 are taken.
    do {
      point = static_cast<uint8_t>(platform::Random(20));
    } while (PointUsed[point]);
    PointUsed[point] = true;
    PointOf[i] = point;
    // Both numbers in the name count from one: Picture 2 and point 4 give G305.
    const std::string two = PaddedNumber(point + 1, 2);
    Load("G" + number + two, *Patches[i], false);
  }
  // Remembers which level the tables describe, which keeps Step from building it again on the next
  // call.
  SetUpFor = LevelsLeft;
  LevelReady = true;
}

void TBavel_FindError::Step() {
  ++Frames;
  if (!LevelReady || LevelsLeft != SetUpFor) SetUpLevel();
}

// Points are distinct within a level, so the first match is the sole one.
int32_t TBavel_FindError::IndexOfPoint(int32_t point) const {
  for (size_t i = 0; i < PointOf.size(); ++i)
    if (PointOf[i] == point) return static_cast<int32_t>(i);
  return -1;
}

// Adds the background's screen offset of (74, 4) to the point. The first point of the first
// picture, (467, 70), gives a left edge of 541 and a top of 74. Needs a level to be set up and i
// below Differences.
TRect TBavel_FindError::PatchRect(size_t i) const {
  const auto& pt = kPoints[Picture][PointOf[i]];
  const int32_t x = pt[0] + 74, y = pt[1] + 4;
  return TRect{x, y, x + Patches[i]->Width, y + Patches[i]->Height};
}

TRect TBavel_FindError::RightPicture() const {
  return TRect{kFindRightX, kFindTop, kFindRightX + Base.Width, kFindTop + Base.Height};
}

// Centres the circle on the patch. With a patch 40 wide and a circle 60 wide, a point at 467 gives
// 467 + 20 - 30 = 457; Draw adds the screen offset later.
void TBavel_FindError::CircleAt(size_t i, int32_t& x, int32_t& y) const {
  const auto& pt = kPoints[Picture][PointOf[i]];
  x = pt[0] + Patches[i]->Width / 2 - Circle.Width / 2;
  y = pt[1] + Patches[i]->Height / 2 - Circle.Height / 2;
}

void TBavel_FindError::UseHint() {
  // The check on Remaining also protects the loop below: between clearing a level and the next
  // Step nothing is left to find, and the random search would not end.
  if (Remaining <= 0 || Tokens <= 0) return;
  size_t i = 0;
  do {
    i = static_cast<size_t>(platform::Random(Differences));
  } while (!NotFound[i]);
  CircleAt(i, HintX, HintY);
  HintTime = qm_NowTime;
  HintShown = true;
  --Tokens;
}

void TBavel_FindError::MouseDown(int32_t x, int32_t y) {
  // The first press just leaves the instructions. The clock starts here, so reading them costs no
  // time.
  if (State == 0) {
    State = 1;
    StartTime = qm_NowTime;
    return;
  }
  if (State != 1 || !LevelReady) return;
  if (FindInside(RightPicture(), x, y)) {
    bool hit = false;
    // Tests all the patches without stopping at the first, so one click where patches overlap
    // finds each of them.
    for (size_t i = 0; i < static_cast<size_t>(Differences); ++i) {
      if (!FindInside(PatchRect(i), x, y)) continue;
      // Set before the found check, so clicking a difference that is already found costs no life.
      hit = true;
      if (!NotFound[i]) continue;
      NotFound[i] = 0;
      Found.push_back(PointOf[i]);
      // Clearing a level lowers LevelsLeft and leaves the rebuilding to Step. At LevelsLeft 0 the
      // last level is done and the game is won.
      if (--Remaining == 0) {
        if (LevelsLeft > 0) --LevelsLeft;
        else State = 3;
      }
    }
    if (!hit) {
      if (--Lives <= 0) State = 2;
      // CrossAt has five entries. The position is stored in screen coordinates, unlike the hint's,
      // so Draw adds no offset to it.
      if (Crosses < 5) {
        CrossAt[static_cast<size_t>(Crosses)] = {x - Cross.Width / 2, y - Cross.Height / 2};
        Blink[static_cast<size_t>(Crosses)] = 0;
        ++Crosses;
      }
    }
    return;
  }
  const TRect tokens{88, 319, 88 + Token.Width, 319 + Token.Height * Tokens};
  if (Tokens > 0 && FindInside(tokens, x, y)) UseHint();
}

void TBavel_FindError::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  FindDraw(dest, 74, 4, Background, false);
  // Returning here also skips the clock below, which has no valid StartTime before the first
  // press.
  if (State == 0) {
    DrelText(dest, 244, 164,
             "游戏说明：请比较左右图片，用滑鼠在右边图片上点选出两图相异之处，亦可使用左下方的令牌来使用提示功能。"
             "请点选滑鼠开始游戏……",
             0x001F, 0xF800, 40, 300);
    return;
  }
  if (LevelReady) {
    FindDraw(dest, kFindLeftX, kFindTop, Base, false);
    FindDraw(dest, kFindRightX, kFindTop, Base, false);
    for (int32_t i = 0; i < Lives && i < 5; ++i) FindDraw(dest, 88, 98 + 38 * i, LifePictures[static_cast<size_t>(i)], false);
    for (int32_t i = 0; i < Tokens; ++i) FindDraw(dest, 88, 319 + 38 * i, Token, false);
    // Markers are packed to the left: shown advances for unfound differences alone, so the row
    // shortens by one with each find.
    int32_t shown = 0;
    for (size_t i = 0; i < static_cast<size_t>(Differences); ++i)
      if (NotFound[i]) FindDraw(dest, 180 + 40 * shown++, 12, *Markers[i], false);
    for (size_t i = 0; i < static_cast<size_t>(Differences); ++i) {
      const auto& pt = kPoints[Picture][PointOf[i]];
      FindDraw(dest, pt[0] + 74, pt[1] + 4, *Patches[i], false);
    }
    for (size_t i = 0; i < static_cast<size_t>(Differences); ++i) {
      if (NotFound[i]) continue;
      int32_t cx = 0, cy = 0;
      CircleAt(i, cx, cy);
      FindDraw(dest, cx + 74, cy + 4, Circle, true);
    }
    for (int32_t i = 0; i < Crosses; ++i) {
      // Counts drawn frames, not time: the cross shows for frames 0 to 5, 10 to 15 and 20 to 25,
      // then stays hidden. The counter stops at its maximum because wrapping to 0 would start the
      // flashing again.
      uint16_t& b = Blink[static_cast<size_t>(i)];
      if (b <= 5 || (b >= 10 && b <= 15) || (b >= 20 && b <= 25))
        FindDraw(dest, CrossAt[static_cast<size_t>(i)][0], CrossAt[static_cast<size_t>(i)][1], Cross, true);
      if (b < 0xFFFF) ++b;
    }
    if (HintShown) {
      // The hint flashes three times for a quarter of a second, timed in milliseconds from
      // UseHint.
      const uint32_t t = MsSince(HintTime);
      if (t <= 250 || (t >= 500 && t <= 750) || (t >= 1000 && t <= 1250)) FindDraw(dest, HintX + 74, HintY + 4, Circle, true);
    }
  }
  // Comes before the clock, so a win or loss from MouseDown sets Ended first and the time limit
  // cannot replace it.
  if (State >= 2) {
    const bool won = State == 3;
    DrelBigText(dest, 369, 439, won ? "胜利!" : "失败!", 0xF800, 0x001F);
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = won ? 1 : 0;
    if (!Ended) {
      Ended = true;
      EndTime = qm_NowTime;
    }
  }
  // Whole seconds are counted, so 98.9 seconds still shows 1. At 99 State becomes 4, and the next
  // Draw shows the failure text and writes the result 0.
  if (!Ended) {
    const uint32_t passed = MsSince(StartTime) / 1000;
    if (passed >= 99) {
      SecondsLeft = 0;
      Ended = true;
      State = 4;
      EndTime = qm_NowTime;
    } else {
      SecondsLeft = 99 - static_cast<int32_t>(passed);
    }
  }
  number_.Draw(dest, SecondsLeft);
  // Leaves the final picture up for three seconds before closing the game.
  if (Ended && MsSince(EndTime) > 3000 && qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
}
