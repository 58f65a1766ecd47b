/*
 * Runs a pet that trails its owner, grows hungry, talks when clicked and walks off on trips.
 * SetKind chooses the picture and follow offsets, Follow turns the owner's place and direction
 * into a target, and Tick moves the pet there step by step. While the pet is away, Tick instead
 * sends it ahead in its own direction until Gone is set. Hunger, mood and tiredness of the own pet
 * live in the own role's record, which HungerTick changes through qm_Role1. The follower_walk
 * helpers do the walking, the picture frames and the end of speech.
 */
#include "world/rf_pet.h"

#include <cmath>

#include "base/qm_frameclock.h"
#include "platform/random.h"
#include "world/follower_walk.h"
#include "world/mapview_hooks.h"
#include "world/qm_findpath.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

TPetHooks PetHooks;

namespace {

// FollowPoint multiplies these: fx moves the target sideways, while fy or fz moves it up or down
// depending on the direction.
struct PetOffsets {
  int32_t fx, fy, fz;
};
// By kind 52001..52019: picture, side 0 in scene kinds 1, 6, 8; side 0
// elsewhere; side 1 in scene kinds 1 and 6; side 1 in 8; side 1 in 0; side 1
// elsewhere.
struct PetKindRow {
  int32_t picture;
  PetOffsets s0Scene, s0Other, s1Scene, s1House, s1Map, s1Other;
};
// The row is found as kind minus 52001, so the rows must stay in kind order without gaps.
constexpr PetKindRow kPetKinds[19] = {
    {20504, {20, 10, 10}, {20, 10, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}},
    {20502, {18, 10, 10}, {18, 10, 10}, {-18, -17, 10}, {-18, -17, 10}, {-18, -45, 10}, {-18, -45, 10}},
    {20500, {15, 5, 15}, {15, 5, 15}, {-15, -15, 15}, {-15, -15, 15}, {-15, -50, 15}, {-15, -50, 15}},
    {20501, {15, 5, 25}, {15, -25, 40}, {-15, -15, 25}, {-15, -15, 25}, {-15, -75, 40}, {-15, -75, 40}},
    {20503, {18, 5, 20}, {18, 5, 20}, {-18, -17, 20}, {-18, -17, 20}, {-18, -45, 20}, {-18, -45, 20}},
    {20505, {25, 15, 25}, {25, 15, 25}, {-25, -20, 25}, {-25, -20, 25}, {-25, -60, 25}, {-25, -60, 25}},
    {20506, {15, 5, 25}, {15, -26, 40}, {-15, -20, 25}, {-15, -20, 25}, {-15, -80, 40}, {-15, -80, 40}},
    {20511, {20, 10, 10}, {20, 10, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}},
    {20507, {20, 5, 10}, {20, 5, 10}, {-20, -17, 10}, {-20, -50, 10}, {-20, -50, 10}, {-20, -50, 10}},
    {20508, {20, 10, 10}, {20, 10, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}, {-20, -45, 10}},
    {20509, {20, 10, 10}, {20, 10, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}, {-20, -45, 10}},
    {20510, {30, -30, -10}, {30, -30, -10}, {-25, -17, -10}, {-25, -45, -10}, {-30, -30, -10}, {-25, -45, -10}},
    {20512, {23, -35, 20}, {23, -35, 20}, {-20, -35, 20}, {-20, -35, 20}, {-25, -35, 20}, {-25, -35, 20}},
    {20513, {20, 10, 10}, {20, 10, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}, {-20, -45, 10}},
    {20514, {20, 10, 10}, {20, 10, 10}, {-20, -17, 10}, {-20, -18, 10}, {-20, -18, 10}, {-20, -18, 10}},
    {20515, {20, 10, 10}, {20, 10, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}, {-20, -45, 10}},
    {20516, {20, 10, 10}, {20, 10, 10}, {-20, -30, 10}, {-20, -45, 10}, {-20, -58, 10}, {-20, -45, 10}},
    {20517, {20, 10, 10}, {20, 10, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}, {-20, -45, 10}},
    {20518, {30, 20, 25}, {15, -25, 40}, {30, 20, 25}, {30, 20, 25}, {15, -25, 40}, {15, -25, 40}},
};

// The bubble's height over the pet by kind; 0 keeps the previous value.
int32_t PetBubbleDy(uint32_t kind) {
  switch (kind) {
    case 52001: case 52008: case 52009: case 52010: case 52012: case 52013: case 52015: case 52016: case 52017:
    case 52018: return -110;
    case 52002: case 52005: return -108;
    case 52003: case 52014: return -88;
    case 52004: return -55;
    case 52006: return -98;
    case 52007: case 52019: return -78;
    case 52011: return -130;
    default: return 0;
  }
}

// The pet's current slot in the own role, or null.
RolePetRec* OwnPetSlot() {
  // FPetIndex counts from 1, and 0 or a number beyond the pet count gives null. The pointer leads
  // into the role's own array, so nobody may free it.
  if (!qm_Role1 || qm_Role1->FPetIndex < 1 || qm_Role1->FPetIndex > Tqm_Role::kPetCount) return nullptr;
  return &qm_Role1->FPets[qm_Role1->FPetIndex - 1u];
}

// Halves of the follow table round toward zero (C++ division does).
void FollowPoint(uint8_t kind, uint8_t dir, int32_t x, int32_t y, int32_t fx, int32_t fy, int32_t fz, int32_t& tx,
                 int32_t& ty) {
  // Scene kinds without a follow rule keep this target, the owner's own point.
  tx = x;
  ty = y;
  const bool map = kind == 0, scene = kind == 1 || kind == 6 || kind == 8;
  if (!map && !scene) return;
  // The offsets grow with the scene: kind 52001 on side 0 has 20, 10, 10, so at direction 0 on the
  // map the target is x - 40, y - 15, and in a scene x - 60, y - 15. Side 1 has a negative fx in
  // most rows, which puts the pet on the other side.
  const int32_t d = dir & 7;
  if (d == 0) {
    tx = x - (map ? 2 : 3) * fx;
    ty = y - 3 * fz / 2;
  } else if (d == 1 || d == 5) {
    tx = x - (map ? 1 : 2) * fx;
    ty = y + (map ? 1 : 2) * fy;
  } else if (d == 2 || d == 6) {
    ty = y + (map ? 1 : 3) * fy;
  } else if (d == 3 || d == 7) {
    tx = x + (map ? 1 : 2) * fx;
    ty = y + (map ? 1 : 2) * fy;
  } else {
    tx = x - (map ? 2 : 3) * fx;
    ty = y - fz;
  }
}

}  // namespace

// The clocks start at the present time, so the first Tick does not see a huge elapsed span. The
// first hunger step comes only after a full interval.
Trf_Pet::Trf_Pet(Tqm_Man* owner)
    : Owner(owner), SegmentTime(qm_NowTime), FrameTime(qm_NowTime), HungerMark(qm_NowTime) {}

bool Trf_Pet::OwnerIsOwn() const { return Owner && ManManager && Owner == ManManager->OwnMan; }

void Trf_Pet::SetKind(uint32_t kind) { SetKindOnSide(kind, platform::Random(2)); }

// The offsets are those of the scene kind at the time of the call. Follow does not choose them
// again, so a change of scene needs a new call to get the right ones.
void Trf_Pet::SetKindOnSide(uint32_t kind, int side) {
  Kind = kind;
  if (const int32_t dy = PetBubbleDy(kind)) BubbleDy = dy;
  // An unknown kind is stored, but the picture and offsets keep their previous values.
  if (kind < 52001 || kind > 52019) return;
  const PetKindRow& row = kPetKinds[kind - 52001];
  Picture = row.picture;
  const uint8_t scene = ViewSceneKind();
  const bool sceneGrid = scene == 1 || scene == 6 || scene == 8;
  const PetOffsets* o = nullptr;
  if (side == 0) o = sceneGrid ? &row.s0Scene : &row.s0Other;
  else if (scene == 1 || scene == 6) o = &row.s1Scene;
  else if (scene == 8) o = &row.s1House;
  else if (scene == 0) o = &row.s1Map;
  else o = &row.s1Other;
  FollowFx = o->fx;
  FollowFy = o->fy;
  FollowFz = o->fz;
}

// Without an owner the direction counts as 0.
void Trf_Pet::Follow(int32_t ownerX, int32_t ownerY) {
  int32_t tx = 0, ty = 0;
  FollowPoint(ViewSceneKind(), Owner ? Owner->Dir : 0, ownerX, ownerY, FollowFx, FollowFy, FollowFz, tx, ty);
  WalkTo(tx, ty);
}

namespace {

// The pet: the map view's cells for the way in houses, 16-bit spots before
// placing, the sum rounded to single precision, the owner's pace + 40.
constexpr TFollowerWalkRules kPetWalk{TFollowerReach::MapViewCells, TFollowerRange::WrapBeforePlacing,
                                      TFollowerRounding::SingleSumTruncated, TFollowerTake::StrictlyDownWhenAbove, 40,
                                      ""};

}  // namespace

TFollowerWalk Trf_Pet::Walk() { return {X, Y, StartX, StartY, TargetX, TargetY, SegmentTime, Dir}; }

void Trf_Pet::WalkTo(int32_t x, int32_t y) {
  StartFollowerWalk(Walk(), x, y, kPetWalk);
  Moving = 1;
}

void Trf_Pet::Stop() {
  StopFollowerWalk(Walk());
  Moving = 0;
}

// The order matters: hunger runs even in a frame that ends early, and the trip step comes last so
// that it starts from the place the pet has just reached.
void Trf_Pet::Tick() {
  HungerTick();
  const int32_t speed = FollowerPace(Owner, kPetWalk);
  if (Moving) {
    const TFollowerStep step = StepFollowerWalk(Walk(), speed, kPetWalk);
    if (step != TFollowerStep::Walking) Moving = 0;
    // No segment or a far jump ends the frame.
    if (step == TFollowerStep::NoSegment || step == TFollowerStep::Jumped) return;
  }
  // A walking pet changes pictures faster the faster it moves: at pace 130 the delay is 26000 /
  // 130 = 200. A standing pet uses its fixed delay.
  StepFollowerFrame(Frame, FrameCount, FrameTime, FrameDelay,
                    Moving ? static_cast<uint32_t>(26000 / speed) : FrameDelay);
  ExpireFollowerSpeech(Talking, TalkTime, TalkText);
  const uint8_t kind = ViewSceneKind();
  // Each frame of a trip aims a short step ahead in the pet's direction, where 0 is up, 2 left, 4
  // down and 6 right. Scene kinds other than 0 and 1 take no trip steps, so Gone is not set there.
  if ((kind == 0 || kind == 1) && Away && !Gone) {
    static constexpr int32_t kStepX[8] = {0, -40, -40, -40, 0, 40, 40, 40};
    static constexpr int32_t kStepY[8] = {-30, -30, 0, 30, 30, 30, 0, -30};
    const int32_t tx = X + kStepX[Dir & 7], ty = Y + kStepY[Dir & 7];
    if (kind == 0) FindWayOnMapGrid(tx, ty);
    else FindWayOnSceneGrid(tx, ty);
  }
}

namespace {

// The way off on a trip through the window of cells around the view.
void PetFindWay(Trf_Pet& pet, int32_t x, int32_t y, int32_t cell, int32_t columns, int32_t rows, int32_t hiX,
                int32_t hiY, bool mapGrid) {
  // All cells are counted from the view's origin, because the finder covers only a window around
  // the view and not the whole map.
  const int32_t ox = qm_MapCtrl ? qm_MapCtrl->OriginX / cell : 0, oy = qm_MapCtrl ? qm_MapCtrl->OriginY / cell : 0;
  const int32_t pcx = pet.X / cell - ox, pcy = pet.Y / cell - oy;
  const int32_t tcx = x / cell - ox, tcy = y / cell - oy;
  // A step within one cell needs no search.
  if (pcx == tcx && pcy == tcy) return pet.WalkTo(x, y);
  // The pet's search is bound as the own character's finder of that grid is
  // (the longest path of the map view's or the scene's walk), in a finder of its
  // own: the pet redraws its line every frame while it is away, and the own
  // character's multi-leg walk reads its path and turns from its finder at
  // each leg.
  static Tqm_FindPath finder;
  // The one finder serves both grids and is resized when the grid changes, for example from 51 by
  // 39 cells to 41 by 31.
  if (finder.GetWidth() != columns || finder.GetHeight() != rows) {
    finder.SetSize(columns, rows);
    finder.SetMaxPath(mapGrid ? Tqm_ManWalk::kMapMaxPath : Tqm_ManWalk::kSceneMaxPath);
  }
  // The whole window is filled anew on each call, since the view may have moved. An unset hook
  // leaves the cells free. The two hooks take their arguments in opposite order: column first for
  // the map, row first for the scene.
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      bool blocked = false;
      if (mapGrid) blocked = MapViewHooks.MapBlocked && MapViewHooks.MapBlocked(c + ox, r + oy);
      else blocked = MapViewHooks.SceneBlocked && MapViewHooks.SceneBlocked(r + oy, c + ox);
      finder.SetCell(c, r, blocked ? Tqm_FindPath::kBlocked : Tqm_FindPath::kFree);
    }
  // Ends the trip near the window's edge. The margin of 3 also keeps the target inside the grid: a
  // step of 40 pixels crosses at most 3 cells of 16, so column 3 leads to column 0 at the lowest.
  if (pcx < 3 || pcx > hiX || pcy < 3 || pcy > hiY) {
    pet.Gone = 1;
    return;
  }
  finder.WalkLine(pcx, pcy, tcx, tcy);
  const int32_t n = finder.GetPathLength();
  const bool line = n >= 2;
  // A straight line that gets all the way to the target settles it without a search.
  if (line && finder.PathAt(n - 1) == Tqm_FindPath::Cell{tcx, tcy}) return pet.WalkTo(x, y);
  // A blocked target ends the trip, but the pet still sets out towards it if the line got at least
  // two cells.
  if (finder.GetCell(tcx, tcy) == Tqm_FindPath::kBlocked) {
    pet.Gone = 1;
    if (line) pet.WalkTo(x, y);
    return;
  }
  // The search only decides whether the pet may go: WalkTo then heads straight for the point and
  // does not follow the cells found. With neither a path nor a line the pet stays, and the next
  // Tick tries again.
  if (finder.Find(pcx, pcy, tcx, tcy)) {
    finder.MarkTurns();
    pet.WalkTo(x, y);
  } else if (line) {
    pet.WalkTo(x, y);
  }
}

}  // namespace

// The window is 820 by 620 pixels, and a pet beyond cell 15 in either direction, about 300 pixels
// from the view's origin, is gone. On the map grid, cell 19 of 16 pixels gives nearly the same
// distance.
void Trf_Pet::FindWayOnSceneGrid(int32_t x, int32_t y) { PetFindWay(*this, x, y, 20, 41, 31, 15, 15, false); }

void Trf_Pet::FindWayOnMapGrid(int32_t x, int32_t y) { PetFindWay(*this, x, y, 16, 51, 39, 19, 19, true); }

// Kind 0 gives colour 11, kind 1 gives 14 and the rest 10. Without the hook the line is dropped.
void Trf_Pet::SayToLog(const std::string& text, int kind) {
  const uint8_t colour = kind == 0 ? 11 : kind == 1 ? 14 : 10;
  if (RoleHooks.TalkLine) RoleHooks.TalkLine("<Q宝讯息>" + text, colour);
}

// Only the own character's pet is handled, as the values belong to the own role. The losses and
// messages come once an interval, the emotion on every call.
void Trf_Pet::HungerTick() {
  if (!OwnerIsOwn() || !qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  if (qm_NowTime - HungerMark > HungerInterval) {
    if (!Resting) {
      // Takes up to two points, testing before each, so that a satiety of 1 stops at 0 instead of
      // wrapping round to 255.
      for (int i = 0; i < 2; ++i)
        if (role.GetPetSatiety() > 0) role.SetPetSatiety(static_cast<uint8_t>(role.GetPetSatiety() - 1));
    }
    // A pet at 0 loses mood and tameness even while resting. Resting spares it only the loss of
    // satiety and the messages.
    if (role.GetPetSatiety() == 0) {
      if (role.GetPetMood() > 0) role.SetPetMood(static_cast<uint8_t>(role.GetPetMood() - 1));
      if (role.GetPetTameness() > 0) role.SetPetTameness(static_cast<uint8_t>(role.GetPetTameness() - 1));
    }
    if (!Resting) {
      const std::string name = role.GetPetName();
      const uint8_t satiety = role.GetPetSatiety();
      // Below 31 a note appears, and at 0 a log line as well. From 31 to 50 there is only the
      // milder log line.
      if (satiety < 31) {
        RoleNote(name + "需要喂食......", 0);
        if (satiety == 0) SayToLog(name + "饿到快生病了!", 2);
      } else if (satiety <= 50) {
        SayToLog(name + "肚子饿了......", 1);
      }
      // Fatigue runs to 200 and is turned into a percentage, cut off to a whole number: 179 gives
      // 89 and the mild line, 180 gives 90 and the stronger one.
      const int32_t p = static_cast<int32_t>(role.GetPetFatigue() / 200.0 * 100.0);
      if (p >= 60 && p <= 89) {
        SayToLog(name + "宠物看起来有点疲倦!", 1);
      } else if (p >= 90 && p <= 99) {
        SayToLog(name + "宠物看起来很累的样子", 1);
        RoleNote("宠物需要休息........  宠物需要休息........", 0);
      } else if (p == 100) {
        SayToLog(name + "宠物累到快要生病!", 2);
      }
    }
    // Set to now rather than moved on by one interval, so a long pause costs one step and not
    // several.
    HungerMark = qm_NowTime;
  }
  if (role.FPetIndex >= 1 && role.FPetIndex <= Tqm_Role::kPetCount) {
    role.SetPetEmotionFromMood(role.FPetIndex, role.GetPetMood());
    Emotion = role.GetPetEmotion();
  }
}

// The more level and speed, the shorter the trip: 5 and 45 give 2500 / 50 = 50, so 52000. The
// limits 10 and 278 hold the result between 12000 and 280000. Without a skill d stays 0 and is
// raised to 10, which gives the shortest trip.
uint32_t Trf_Pet::TripDuration(int32_t level, int32_t speed, bool skillSet) {
  int64_t d = 0;
  if (skillSet) {
    // A pet without skill level and speed takes the slowest pace.
    if (level + speed <= 0) d = 278;
    else d = static_cast<int64_t>(std::nearbyint(2500.0 / (level + speed)));
  }
  if (d <= 10) d = 10;
  if (d >= 278) d = 278;
  return static_cast<uint32_t>(d * 1000 + 2000);
}

bool Trf_Pet::TripOver(uint32_t start) {
  const uint32_t spent = TripTimeSpent;
  const uint32_t since = qm_NowTime - start;
  bool over = false;
  if (FixedTripKind) {
    // A pet of the fixed kind without a fixed trip is not on a trip that could end.
    if (!FixedTrip) return false;
    over = spent > 22000 || since > 22000 - spent;
  } else {
    int skill = -1;
    // The loop runs on after a hit, so with several skills set the last one counts.
    for (int i = 0; i < 6; ++i)
      if (TripSkill[static_cast<size_t>(i)]) skill = i;
    int32_t level = 0;
    if (skill >= 0) {
      // The record in the own role goes before the pet's own copy, which serves when no pet slot
      // is chosen.
      const RolePetRec* slot = OwnPetSlot();
      const uint32_t exp = slot ? slot->LifeSkillExp[static_cast<size_t>(skill)] : LifeSkillExp[static_cast<size_t>(skill)];
      level = Tqm_Role::GetPetLifeSkillLevel(exp);
    }
    const uint32_t duration = TripDuration(level, Speed, skill >= 0);
    // The time already spent shortens the rest: with a duration of 12000 and 5000 spent, the trip
    // is over once more than 7000 have passed. Testing spent first keeps the unsigned subtraction
    // from wrapping.
    over = spent > duration || since > duration - spent;
  }
  // Clearing ReArm makes the timer restart once for each arming, even though later calls may still
  // return true.
  if (over && ReArm) {
    TripTimer = KTime();
    TripTimer.Start();
    ReArm = 0;
  }
  return over;
}

namespace {

// The rows are bound to PickClickText: 0 is emotion 2, 1 the usual mood, 2 emotion 4, 3 emotion 3,
// 4 sick and 5 hungry. Row 6 is different: its columns are the kinds 52001 to 52007, not random
// choices.
constexpr const char* kPetLines[7][7] = {
    {"你好！你好！", "来！来！来！我们一起玩！", "啦~~啦~~啦~~心情好，唱唱歌。", "祝~~世界和平~~~", "主人！我好喜欢你！",
     "能做你的Q宝，真的好幸福喔！", "主人！主人！我爱你唷！"},
    {"我是最Q的Q宝，要多多爱护我喔！", "你在看我水汪汪的大眼睛吗？", "我看起来可爱吗？", "好困喔", "好想出去玩！",
     "偷偷..睡一下…….", "有没有刺激的事情发生？"},
    {"呜~~呜~~呜~~主人都欺负我！", "今天的天空，看起来特别blue！", "为什么要这样伤害我的心？", "我的主人一点都不了解我。",
     "呜………主人都不让我出去玩！", "唉~~我心里的忧郁，主人都不明白。", "!@#$%^&*"},
    {"看什么！想PK吗？", "不要摸我！我会咬人！", "气死我！吼~~吼~~吼~~~~", "如果想讨打，你可以再靠近我。",
     "做你的Q宝真的有够悲哀的~~~", "还吵！小心我咬你喔！", "!@#$%^&*"},
    {"我病了！我觉得好难过喔！", "我的头晕晕的！不想吃东西！", "我觉得好累！主人我们可不可以休息一下？",
     "呜~~~都是主人没照顾好我，害我生病了！", "不要跟我说话,我不舒服", "医生呢? 医生在那里", "!@#$%^&*"},
    {"我好饿！我好饿！", "我好几餐没吃了！", "咕噜~~咕噜~~Q宝饿饿….", "主人！我们什么时候可以吃饭？",
     "吼~~给我食物，不然咬你！", "主人大大，你今天还没喂我喔！", "主人，我还不算胖，为什么不给我吃呢？"},
    {"？？？", "呀～呀～呀～", "汪！汪！汪！", "沙..沙..沙...", "吼！！！", "叽！吱！叽！", "嘶～嘶～嘶～"},
};
constexpr const char* kPetLinesLate[9] = {"呼～呼～呼", "呼噜.. 呼噜..", "吼！！！", "吼！！！", "嗷！嗷！嗷！ ",
                                          "? ? ?", "呦～呦～呦", "咩..咩..咩...", "沙..沙..沙..."};

}  // namespace

std::string Trf_Pet::PickClickText(int column) const {
  // Brings any number into 0 to 6, negative ones included: -1 becomes 6.
  column = ((column % 7) + 7) % 7;
  if (OwnerIsOwn()) {
    const RolePetRec* slot = OwnPetSlot();
    const uint8_t sick = slot ? slot->Sick : Sick;
    const uint8_t satiety = slot ? slot->Satiety : Satiety;
    const uint8_t emotion = slot ? slot->Emotion : Emotion;
    int row = 1;
    // Sickness goes before hunger and hunger before emotion, so a sick and hungry pet speaks of
    // its illness.
    if (sick) row = 4;
    else if (satiety < 50) row = 5;
    else if (emotion == 2) row = 0;
    else if (emotion == 3) row = 3;
    else if (emotion == 4) row = 2;
    return kPetLines[row][column];
  }
  // For somebody else's pet the column is ignored: its line depends on the kind alone. Kinds 52008
  // to 52010 have none and fall through to the last return.
  if (Kind >= 52001 && Kind <= 52007) return kPetLines[6][Kind - 52001];
  if (Kind >= 52011 && Kind <= 52019) return kPetLinesLate[Kind - 52011];
  // The kinds without a line of their own wonder like the first kind.
  return kPetLines[6][0];
}

// A pet whose owner rides a cart does not answer.
void Trf_Pet::Click() {
  if (Owner && Owner->RideCartId() != 0) return;
  const std::string text = PickClickText(platform::Random(7));
  if (!text.empty()) Say(text);
}

// A new line replaces the one being shown and restarts its time. Tick ends the speech later.
void Trf_Pet::Say(const std::string& text) {
  if (const int32_t dy = PetBubbleDy(Kind)) BubbleDy = dy;
  Talking = 1;
  TalkTime = qm_NowTime;
  TalkText = text;
}

// The stage numbers do not rise with growth: from 0 upwards they run 0, 1, 4, 3, 2, so 45000 gives
// 4. They must not be compared as sizes. The highest limit has to be tested first. Without a
// chosen pet slot the growth counts as 0.
int32_t Trf_Pet::GetGrowthStage() {
  const RolePetRec* slot = OwnPetSlot();
  const uint32_t growth = slot ? slot->Growth : 0;
  if (growth >= 100000) return 2;
  if (growth >= 80000) return 3;
  if (growth >= 40000) return 4;
  if (growth >= 10000) return 1;
  return 0;
}
