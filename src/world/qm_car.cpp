/*
 * Runs the figures that follow a character, told apart by kind. SetKind turns the kind into the
 * category, figure and name that drawing and speech depend on, so it must come first. WalkTo aims
 * at a formation spot, and Update then advances the walk, the animation frame and the expiry of
 * speech. Draw hides the figure in several states of its owner and offers the visible one to the
 * mouse. A click picks a line by category and random number and hands it to Say for the bubble.
 */
#include "world/qm_car.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "base/qm_frameclock.h"
#include "gamedata/const_texts.h"
#include "gamedata/npc_table.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/random.h"
#include "world/figure_hover.h"
#include "world/follower_walk.h"
#include "world/home_figures.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

TCarHooks CarHooks;

namespace {

using Offsets = std::array<std::array<std::array<int8_t, 2>, 6>, 8>;

// By direction: the one-follower spot, the two of a pair, the three of a
// line of three.
constexpr Offsets kSceneOffsets = {{
    {{{0, 46}, {-20, 38}, {20, 38}, {-38, 38}, {0, 38}, {38, 38}}},
    {{{34, 34}, {16, 34}, {42, 16}, {8, 46}, {30, 30}, {46, 8}}},
    {{{46, 0}, {38, 20}, {30, -18}, {41, 25}, {38, -4}, {33, -21}}},
    {{{34, -34}, {42, -16}, {16, -34}, {46, -8}, {30, -30}, {8, -46}}},
    {{{0, -46}, {22, -38}, {-22, -38}, {38, -38}, {0, -38}, {-38, -38}}},
    {{{-34, -34}, {-16, -34}, {-42, -16}, {-8, -46}, {-30, -30}, {-46, -8}}},
    {{{-46, 0}, {-30, -16}, {-38, 22}, {-33, -21}, {-38, -4}, {-41, 25}}},
    {{{-34, 34}, {-42, 16}, {-16, 34}, {-46, 8}, {-30, 30}, {-8, 46}}},
}};
// The closer spacing for scene kind 0: facing 0, a lone follower stands at (0, 34) here against
// (0, 46) in the other scenes.
constexpr Offsets kMapOffsets = {{
    {{{0, 34}, {-17, 27}, {17, 27}, {-28, 28}, {0, 28}, {28, 28}}},
    {{{25, 25}, {11, 27}, {31, 11}, {6, 34}, {22, 22}, {34, 6}}},
    {{{34, 0}, {27, 17}, {22, -14}, {32, 18}, {28, -2}, {24, -14}}},
    {{{25, -25}, {31, -11}, {11, -17}, {34, -6}, {22, -22}, {6, -34}}},
    {{{0, -34}, {17, -27}, {-17, -27}, {28, -28}, {0, -28}, {-28, -28}}},
    {{{-25, -25}, {-11, -27}, {-31, -11}, {-6, -34}, {-22, -22}, {-34, -6}}},
    {{{-34, 0}, {-22, -14}, {-27, 15}, {-24, -14}, {-28, -2}, {-28, 18}}},
    {{{-25, 25}, {-31, 11}, {-11, 27}, {-34, 6}, {-22, 22}, {-6, 34}}},
}};


// First and Last are both included, and the ranges do not overlap, so their order in the table
// does not affect SetKind.
struct KindRange {
  int32_t First, Last, Category, Figure;
};
constexpr KindRange kKindRanges[] = {
    {47085, 47090, 0, 42101}, {47147, 47160, 0, 42101}, {47037, 47060, 1, 42101}, {47115, 47130, 1, 42101},
    {47061, 47072, 2, 42102}, {47131, 47138, 2, 42102}, {47161, 47161, 2, 42102}, {51019, 51030, 3, 10517},
    {51313, 51320, 3, 10517}, {51031, 51042, 4, 10382}, {51305, 51312, 4, 10382}, {51043, 51054, 5, 10398},
    {51297, 51304, 5, 10398}, {51501, 51501, 5, 10398}, {51204, 51209, 6, 10398}, {51283, 51296, 6, 10398},
};
// Indexed by kind - 43001, so the ten entries match SetKind's range 43001-43010.
constexpr int32_t kMercenaryFigures[10] = {10136, 10020, 10215, 10317, 10320, 10238, 10291, 10078, 10386, 10058};

}  // namespace

void Tqm_Car::FormationOffset(uint8_t sceneKind, uint8_t dir, int32_t count, int32_t place, int32_t& dx,
                              int32_t& dy) {
  // Zeroed first, so a scene without a table or an impossible count or place leaves the follower
  // with no offset.
  dx = dy = 0;
  const Offsets* table = nullptr;
  if (sceneKind == 0) table = &kMapOffsets;
  else if (sceneKind == 1 || sceneKind == 6 || sceneKind == 8) table = &kSceneOffsets;
  if (!table || count < 1 || place < 0) return;
  // The tables end at lines of three: a longer line stands like one of
  // three, and a place past its end takes the line's last spot.
  if (count > 3) count = 3;
  if (place > count - 1) place = count - 1;
  // The six columns pack lines of one, two and three at 0, 1 and 3: the second of a pair reads
  // column 2, the last of three column 5.
  const int32_t column = (count == 1 ? 0 : count == 2 ? 1 : 3) + place;
  const auto& spot = (*table)[dir & 7][static_cast<size_t>(column)];
  dx = spot[0];
  dy = spot[1];
}

namespace {

// The escort's name by kind (categories 0-2): the convoys, then the carts
// of the two cart tables.
std::string EscortNameOfKind(int32_t kind) {
  const auto in = [kind](int32_t first, int32_t last) { return kind >= first && kind <= last; };
  if (in(47085, 47090)) return std::string(gamedata::ConvoyNames[static_cast<size_t>(kind - 47085)]);
  // These continue after the six names of 47085-47090: kind 47147 takes entry 6 and 47160 entry
  // 19.
  if (in(47147, 47160)) return std::string(gamedata::ConvoyNames[static_cast<size_t>(kind - 47147 + 6)]);
  if (in(47037, 47072)) return std::string(gamedata::EscortCartNames[static_cast<size_t>(kind - 47037)]);
  if (in(47115, 47138)) return std::string(gamedata::EscortCartNames2[static_cast<size_t>(kind - 47115)]);
  if (kind == 47161) return std::string(gamedata::EscortCartNames2[21]);
  return {};
}

// Kinds shown as a figure of the NPC table (category 8; 59000-59100 are
// category 9).
constexpr int32_t kNpcFigureKinds[] = {10119, 27018, 38041, 38050, 38083, 38374, 38458, 38554, 56011, 56323, 56410};

}  // namespace

void Tqm_Car::SetKind(int32_t kind) {
  Kind = kind;
  NameColour = 0xFFFF;
  for (const KindRange& r : kKindRanges) {
    if (kind < r.First || kind > r.Last) continue;
    Category = r.Category;
    Figure = r.Figure;
    if (Category <= 2) Name = EscortNameOfKind(kind);
    else if (Category == 3) Name = "少妇";
    else if (Category == 4) Name = "富豪";
    else if (Category == 5) Name = "官绅";
    else if (Category == 6) Name = "有钱官绅";
    return;
  }
  if (kind >= 43001 && kind <= 43010) {
    Category = 7;
    Figure = kMercenaryFigures[kind - 43001];
    return;
  }
  const bool npcFigure = std::find(std::begin(kNpcFigureKinds), std::end(kNpcFigureKinds), kind) !=
                         std::end(kNpcFigureKinds);
  // An unknown kind has by now changed only Kind and NameColour; Category, Figure and Name still
  // describe the previous kind.
  if (!npcFigure && (kind < 59000 || kind > 59100)) return;
  Category = npcFigure ? 8 : 9;
  // A kind missing from the NPC table keeps its figure and name (the
  // table's leading record is no NPC).
  const int16_t at = gamedata::FindNpcRecord(static_cast<uint16_t>(kind));
  if (at <= 0) return;
  const gamedata::NpcRecord& rec = gamedata::NpcTable[static_cast<size_t>(at)];
  Figure = rec.Figure();
  Name = rec.Name();
}

int32_t Tqm_Car::GetOwnerSelectId() const { return Owner ? Owner->GetSelectId() : -1; }

bool Tqm_Car::IsTraveller() const {
  return (Kind >= 47085 && Kind <= 47090) || (Kind >= 47147 && Kind <= 47161) || Kind == 51051 ||
         (Kind >= 51283 && Kind <= 51296);
}

namespace {

// Carts and other followers: the building grid's way, 16-bit targets, the
// distance covered truncated, a coordinate that stays as it is taken either
// way, the owner's pace + 20.
constexpr TFollowerWalkRules kCarWalk{TFollowerReach::ApproachInHouse, TFollowerRange::WrapAfterPlacing,
                                      TFollowerRounding::DistanceTruncated, TFollowerTake::NotBack, 20, ""};

}  // namespace

TFollowerWalk Tqm_Car::Walk() { return {X, Y, StartX, StartY, TargetX, TargetY, StartTime, Dir}; }

void Tqm_Car::WalkTo(int32_t x, int32_t y) {
  int32_t tx = 0, ty = 0;
  FormationSpot(Owner, this, x, y, tx, ty);
  StartFollowerWalk(Walk(), tx, ty, kCarWalk);
  Moving = 1;
}

void Tqm_Car::Stop() {
  StopFollowerWalk(Walk());
  Moving = 0;
}

void Tqm_Car::Update() {
  const int32_t pace = FollowerPace(Owner, kCarWalk);
  // Moving falls as soon as a step reports anything but Walking, so the frame delay below already
  // uses the idle value on the tick that ends the walk.
  if (Moving && StepFollowerWalk(Walk(), pace, kCarWalk) != TFollowerStep::Walking) Moving = 0;
  // A zero IdleFrameDelay freezes the frame, even while moving. Otherwise a faster pace shortens
  // the walking delay: 26000 / 130 gives 200.
  if (IdleFrameDelay != 0)
    StepFollowerFrame(Frame, FrameCount, FrameTime, IdleFrameDelay,
                      Moving ? static_cast<uint32_t>(26000 / pace) : IdleFrameDelay);
  ExpireFollowerSpeech(Speaking, SpeechTime, SpeechText);
}

void Tqm_Car::Say(const std::string& text) {
  BubbleDx = -83;
  BubbleDy = -118;
  Speaking = 1;
  SpeechTime = qm_NowTime;
  SpeechText = text;
}

void Tqm_Car::Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (!MainRole || !Owner) return;
  Tqm_Man* own = OwnMan();
  // Another character that has just come into view is held out of sight for
  // 2000 ms, and its followers with it.
  if (Owner != own && Owner->AppearHold == 1 && qm_NowTime - Owner->AppearTime < 2000) return;
  if (own && own->MapNo >= 17011 && own->MapNo <= 17090) return;
  // Only the low six bits are compared, so 0x4A counts as 10 just as 0x0A does.
  if ((Owner->HideState & 0x3F) == 10) return;
  // Mercenaries and category 9 vanish while their owner rides; the other categories pass this
  // test.
  if ((Category == 7 || Category == 9) && OwnerRidesCart()) return;
  if (Category == 9 && Owner->AboardShip) return;
  const int32_t action = Moving ? 1 : 2;
  const int32_t tint = Kind == 56322 ? 10 : 0;
  const int32_t sx = X - originX, sy = Y - originY;
  const uint8_t kind = ViewSceneKind();
  // The follower itself is the figure's owner: the mouse picks it.
  if (kind == 0) {
    const uint16_t map = MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0;
    // Categories 0-2 are drawn only on maps below 9000, and the scene branch leaves them out too.
    // Without the MapNumber hook the map counts as 0 and they show.
    if (Category <= 2 && map >= 9000) return;
    // Categories 0 and 6 switch between the two drawing calls each second: at 4500 ms the quotient
    // 4 is even and DrawFollowerFigure is used, at 5200 ms DrawRole2.
    const bool evenSecond = (qm_NowTime / 1000) % 2 == 0;
    const bool follower = Category == 1 || Category == 2 || ((Category == 0 || Category == 6) && evenSecond);
    DrawFigureUnderMouse(
        [&] {
          if (follower) MainRole->DrawFollowerFigure(sx, sy, nullptr, Figure, action, Dir, Frame, dest, 0, 0, 1, 1, 0);
          else MainRole->DrawRole2(sx, sy, nullptr, Figure, action, Dir, Frame, dest, tint, 0, 1, 1, 0, 0);
        },
        this);
  } else if ((kind == 1 || kind == 6 || kind == 8) && Category > 2) {
    // The player homes show their figures at three quarters.
    const bool small = ViewSmallSceneFigures();
    DrawFigureUnderMouse(
        [&] {
          if (small) MainRole->DrawRole2(sx, sy, nullptr, Figure, action, Dir, Frame, dest, tint, 0, 1, 1, 0, 0);
          else MainRole->DrawRole(sx, sy, nullptr, Figure, action, Dir, Frame, dest, tint, 0, 1, 1, 0, 0);
        },
        this);
  }
}

bool Tqm_Car::OwnerRidesCart() const {
  if (!Owner) return false;
  // The own state comes from the role; for other characters the hook answers, and without a hook
  // they count as not riding.
  if (Owner == OwnMan()) return qm_Role1 && qm_Role1->FCarriageId != 0;
  return CarHooks.RidingCart && CarHooks.RidingCart(*Owner) != 0;
}

void Tqm_Car::OpenMercenaryWindow() {
  if (Category != 7 || !Owner || Owner != OwnMan() || OwnerRidesCart()) return;
  if (CarHooks.OpenMercenaryWindow) CarHooks.OpenMercenaryWindow();
}

bool Tqm_Car::OwnerIsOwn() const { return Owner && Owner == OwnMan(); }

namespace {

int32_t CarText(int32_t x, int32_t y, uint16_t colour, int32_t wrap, int32_t step, std::string_view text) {
  return WidgetCanvas().DrawText(0, x, y, 0, colour, 0, wrap, step, text, true);
}

std::string SpeechLine(int32_t entry) {
  // An entry outside the table gives an empty line, which Click takes as nothing to say.
  if (entry < 0 || entry >= static_cast<int32_t>(gamedata::FollowerSpeech.size())) return {};
  return std::string(gamedata::FollowerSpeech[static_cast<size_t>(entry)]);
}

// The five sentence forms of the speech table (five places each).
constexpr int32_t kComeFrom = 0, kHeadingTo = 5;
// Everyday travelling lines.
constexpr int32_t kEverydayLine = 25;
// The traveller of kind 51501 comes from a sixth place.
constexpr const char* kSixthPlaceLine = "我是从长安来的。";

}  // namespace

void Tqm_Car::DrawName(int32_t originX, int32_t originY) {
  if (Category <= 2) {
    // A stage outside 0-2, as when no role exists, keeps the colour from the last call, white
    // after SetKind.
    const int32_t stage = qm_Role1 ? qm_Role1->GetEscortStage(Kind) : -1;
    if (stage == 0) NameColour = 0x07E0;
    else if (stage == 1) NameColour = 0xFFE0;
    else if (stage == 2) NameColour = 0xF800;
  }
  CarText(X - originX - 4 * static_cast<int32_t>(Name.size()), Y - originY - 118, NameColour, 200, 15, Name);
}

void Tqm_Car::DrawSpeech(int32_t originX, int32_t originY) {
  if (SpeechText.empty()) return;
  const int32_t left = X + BubbleDx - originX, top = Y + BubbleDy - originY;
  CarText(left + 10, top + 8, 0x07FF, 128, 18, Name);
  CarText(left + 6, top + 26, 0xFFFF, 168, 18, SpeechText);
}

void Tqm_Car::Click() {
  if (Category == 7 && OwnerRidesCart()) return;
  std::string line;
  if (Category >= 3 && Category <= 5) {
    // Kinds 51019-51054 have their own destination cycle of twelve; the later traveller kinds use
    // PickLine's cycle of eight. Rolls without a line, such as 8 in the first set, leave the
    // follower silent.
    line = Kind >= 51019 && Kind <= 51054 ? PickTravellerLine(platform::Random(9)) : PickLine(platform::Random(9));
  } else if (Category == 6) {
    line = PickCompanionLine(platform::Random(9));
  } else if (Category == 7) {
    // The smaller bound keeps the player's own bodyguard from rolling 7 or 8, the lines that
    // introduce it by its owner's name.
    line = PickBodyguardLine(platform::Random(OwnerIsOwn() ? 7 : 9));
  }
  if (!line.empty()) Say(line);
}

namespace {

// The line of r = 0..2 toward place p: another character's follower is
// heading there; the own one asks by its escort's state, and says nothing
// while the role carries no escort of its kind.
std::string TowardPlaceLine(const Tqm_Car& car, int32_t p) {
  if (!car.OwnerIsOwn()) return SpeechLine(kHeadingTo + p);
  const int32_t stage = qm_Role1 ? qm_Role1->GetEscortStage(car.Kind) : -1;
  if (stage < 0) return {};
  // Blocks of five follow the heading-to block: stage 0 starts at 10, 1 at 15, 2 at 20. Stage 1
  // toward place 3 reads entry 18.
  return SpeechLine((stage + 2) * 5 + p);
}

}  // namespace

std::string Tqm_Car::PickTravellerLine(int32_t r) const {
  if (Kind < 51019 || Kind > 51054) return {};
  // Three neighbouring values of k share the origin k / 3, and kPlace gives them the three other
  // places as destinations. Kind 51035 has k = 4: it comes from place 1 and heads for place 2.
  static constexpr int32_t kPlace[12] = {1, 2, 3, 0, 2, 3, 1, 0, 3, 1, 0, 2};
  const int32_t k = (Kind - 51019) % 12;
  if (r >= 0 && r <= 2) return TowardPlaceLine(*this, kPlace[k]);
  if (r == 3) return SpeechLine(kComeFrom + k / 3);
  if (r >= 4 && r <= 7) return SpeechLine(kEverydayLine + r - 4);
  return {};
}

std::string Tqm_Car::PickCompanionLine(int32_t r) const {
  int32_t place = 0, from = 0;
  if (Kind >= 51204 && Kind <= 51209) {
    static constexpr int32_t kPlace[6] = {1, 2, 3, 2, 3, 0};
    const int32_t k = (Kind - 51204) % 6;
    place = kPlace[k];
    from = k <= 2 ? 0 : 1;
  } else if (Kind >= 51283 && Kind <= 51296) {
    // kPlace and kFrom are read in pairs, so their entries must be changed together: kind 51287
    // has k = 4 and travels from place 2 to place 4.
    static constexpr int32_t kPlace[14] = {2, 3, 0, 1, 4, 4, 4, 4, 0, 1, 3, 0, 1, 2};
    static constexpr int32_t kFrom[14] = {4, 4, 4, 4, 2, 3, 0, 1, 2, 2, 2, 3, 3, 3};
    const int32_t k = (Kind - 51283) % 14;
    place = kPlace[k];
    from = kFrom[k];
  } else {
    return {};
  }
  if (r >= 0 && r <= 2) return TowardPlaceLine(*this, place);
  if (r == 3) return SpeechLine(kComeFrom + from);
  if (r >= 4 && r <= 8) return SpeechLine(kEverydayLine + r - 4);
  return {};
}

std::string Tqm_Car::PickLine(int32_t r) const {
  static constexpr int32_t kPlace[8] = {2, 3, 0, 1, 4, 4, 4, 4};
  static constexpr int32_t kFrom[8] = {4, 4, 4, 4, 2, 3, 0, 1};
  if (Kind < 51297) return {};
  // The kinds 51297-51320 run through the eight pairs three times; 51310 gives 13 % 8 = 5, from
  // place 3 to place 4.
  const int32_t k = (Kind - 51297) % 8;
  if (Kind == 51501) {
    // For kind 51501 the own traveller repeats its origin on rolls 0-2 instead of asking by escort
    // stage; another character's is heading for place 4.
    if (r == 3 || (r >= 0 && r <= 2 && OwnerIsOwn())) return kSixthPlaceLine;
    if (r >= 0 && r <= 2) return SpeechLine(kHeadingTo + 4);
  } else {
    if (r >= 0 && r <= 2) return TowardPlaceLine(*this, kPlace[k]);
    if (r == 3) return SpeechLine(kComeFrom + kFrom[k]);
  }
  if (r >= 4 && r <= 8) return SpeechLine(kEverydayLine + r - 4);
  return {};
}

std::string Tqm_Car::PickBodyguardLine(int32_t r) const {
  // Months count from 0, so without a Calendar hook the first day of the first month is assumed.
  uint8_t month = 0, day = 1;
  if (CarHooks.Calendar) CarHooks.Calendar(month, day);
  // A month past the calendar's twelve counts round.
  month = static_cast<uint8_t>(month % 12);
  // Three months to a season and four lines to each: month 4 is season 1 and reads entries 4-7.
  const size_t season = month / 3u;
  const auto seasonLine = [season](int32_t i) {
    return std::string(gamedata::SeasonLines[season * 4 + static_cast<size_t>(i)]);
  };
  if (r >= 0 && r <= 2) return seasonLine(platform::Random(4));
  if (r == 3 || r == 4) {
    int32_t festival = -1;
    bool listedMonth = true;
    // The day ranges pick a festival line: day 10 of month 0 gives entry 3. Entry 6 covers days
    // 6-29 of month 3 and the days before the 4th of month 4.
    switch (month) {
      case 0:
        festival = day == 1 ? 1 : day >= 2 && day <= 8 ? 2 : day >= 9 && day <= 14 ? 3 : day == 15 ? 4
                 : day >= 16 && day <= 29 ? 5 : -1;
        break;
      case 3: festival = day >= 6 && day <= 29 ? 6 : -1; break;
      case 4: festival = day < 4 ? 6 : day == 4 ? 7 : day <= 29 ? 8 : -1; break;
      case 7: festival = day < 14 ? 9 : day == 14 ? 10 : day <= 29 ? 11 : -1; break;
      case 11: festival = day < 30 ? 0 : -1; break;
      default: listedMonth = false; break;
    }
    if (festival >= 0) return std::string(gamedata::FestivalLines[static_cast<size_t>(festival)]);
    // A listed month on a day without a festival draws from the season's first three lines; an
    // unlisted month uses all four plus one everyday line, each on one roll of five.
    if (listedMonth) return seasonLine(platform::Random(3));
    const int32_t pick = platform::Random(5);
    return pick == 4 ? SpeechLine(kEverydayLine) : seasonLine(pick);
  }
  if (r == 5 || r == 6) return std::string(gamedata::MartialLoreLines[static_cast<size_t>(platform::Random(4))]);
  if (r == 7 || r == 8) return std::string("我是") + (Owner ? Owner->Name : std::string()) + "的" + "保镖";
  return {};
}
