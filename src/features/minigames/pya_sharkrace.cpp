/*
 * Runs the shark race on screen from the server's messages. LineUp builds the runners and sets
 * State 1; the countdown calls Start for State 2, a drift to the fence; the first Progress with
 * the player among the runners sets State 3, the race itself; Results sets State 4, which Update
 * ends after a fixed time. Runners, Sprites and BiteEffects share one index, so they are rebuilt
 * together. Sharks swim from right to left, so being ahead means a smaller x.
 */
#include "features/minigames/pya_sharkrace.h"

#include <cmath>
#include <cstring>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/minigames/pya_trainshark.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"

namespace {

constexpr std::array<const char*, 5> kRacePieceNames{"F_S_Threshold", "F_S_Deep", "F_S_Deep", "F_S_Shoal",
                                                     "F_S_destination"};
constexpr std::array<const char*, 10> kRaceNumerals{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

std::string RaceNumeral(int32_t n) {
  return n >= 1 && n <= 10 ? kRaceNumerals[static_cast<size_t>(n - 1)] : std::to_string(n);
}

}  // namespace

TPya_SharkRace::TPya_SharkRace() : TPya_SpriteOwner(kRace, TRect{97, 12, 703, 458}) {
  // The index is the piece number the server sends and ShownPiece holds: 0 is the start and 4 the
  // finish, both still, while 1 to 3 scroll.
  for (size_t i = 0; i < Pieces.size(); ++i) {
    Pieces[i] = std::make_unique<TPya_GameUnit>(kRacePieceNames[i], this, 3);
    Pieces[i]->SetPlace(kAreaX, kAreaY, kAreaWidth, kAreaHeight, 6,
                        i == 0 || i == 4 ? TPya_GameUnit::kStill : TPya_GameUnit::kWrapScroll);
  }
  Picture("F_S_BF");
  Countdown.SetBounds(kAreaX + 315, kAreaY + 235, 55, 55);
  Countdown.Start(5);
  Countdown.OnTimeUp = [this] { Start(); };
  Fence = std::make_unique<TPya_GameUnit>("A_S_Paling", this, 8);
  Fence->SetPlace(407, 95, 148, 296, 0, TPya_GameUnit::kPlayOnce);
  for (size_t i = 0; i < Balls.size(); ++i) {
    Balls[i] = std::make_unique<TPya_GameUnit>("A_S_EndBall", this, 8);
    Balls[i]->SetPlace(kAreaX + 70, kAreaY + 95 + 65 * static_cast<int32_t>(i), 62, 61, 200, TPya_GameUnit::kJumpToX);
    // A random part in the interval keeps the balls from turning in step.
    Balls[i]->FrameInterval = 300 + static_cast<uint32_t>(platform::Random(200));
  }
  for (auto& branch : Branches) {
    branch = std::make_unique<TPya_GameUnit>("F_S_Branch1", this, 1);
    branch->SetPlace(0, 0, 0, 0, 5, TPya_GameUnit::kSlideRight);
    branch->Visible = false;
  }
  archive_ = OpenPyaGameArchive();
  if (archive_) {
    Bite = std::make_unique<TPya_Ani>(*archive_, "A_S_Atk", 16, 1);
    Bite->EndMode = 2;
  }
  Picture("F_S_AniF");
}

TPya_SharkRace::~TPya_SharkRace() = default;

// Turns stage and covered way into the distance shown, where 600 covered make 1000. The result
// goes up to the next step of 500, and an exact multiple gains a full step: stage 1 with 150
// covered gives 3000 - 250 = 2750, shown as 3000, while 0 covered gives 3500.
int32_t TPya_SharkRace::DistanceToFinish(int32_t stage, int32_t covered) {
  const int32_t v = (4 - stage) * 1000 - static_cast<int32_t>(std::lround(covered * 5.0 / 3.0));
  return v + 500 - v % 500;
}

// Rank is one more than the number of runners ahead, by stage first and covered way second. Equal
// runners share a rank: two leaders are both 1 and the next is 3. Retired runners do not count as
// ahead of anyone.
void TPya_SharkRace::RankRunners(std::vector<TShark_Data>& runners) {
  for (auto& r : runners) {
    int ahead = 0;
    for (const auto& o : runners) {
      if (&o == &r || o.Retired) continue;
      if (o.Stage > r.Stage || (o.Stage == r.Stage && o.Covered > r.Covered)) ++ahead;
    }
    r.Rank = static_cast<uint8_t>(1 + ahead);
  }
}

std::string TPya_SharkRace::PlaceText(int32_t place) { return "第" + RaceNumeral(place) + "名"; }

int32_t TPya_SharkRace::IndexOfRunner(int32_t id) const {
  for (size_t i = 0; i < Runners.size(); ++i) {
    if (Runners[i].Id == id) return static_cast<int32_t>(i);
  }
  return -1;
}

// Spreads the lanes evenly, with a spacing that depends on State: for five runners lane 1 lies at
// 90 + 290 / 6 - 12 = 126 in State 3, and at 90 + 270 / 6 - 12 = 123 in States 1 and 4. The
// divisions drop the remainder.
int32_t TPya_SharkRace::LaneY(int32_t lane, int32_t count) const {
  if (State == 3) return 90 + lane * (290 / (count + 1)) - 12;
  if (State == 1 || State == 4) return 90 + lane * (270 / (count + 1)) - 12;
  return -12;
}

TPya_GameUnit* TPya_SharkRace::Own() const {
  return OwnRunner >= 0 && static_cast<size_t>(OwnRunner) < Sprites.size() ? Sprites[static_cast<size_t>(OwnRunner)].get()
                                                                           : nullptr;
}

void TPya_SharkRace::Start() {
  State = 2;
  for (auto& s : Sprites) {
    s->FrameInterval = static_cast<uint32_t>(650 - s->Speed);
    s->RaceFactor = 200;
  }
}

void TPya_SharkRace::StopRunners() {
  for (auto& s : Sprites) s->Stopped = true;
}

void TPya_SharkRace::HandleMessage(uint8_t subCode, std::string_view payload) {
  FieldReader r(payload, "shark race (172)");
  switch (subCode) {
    case 28: LineUp(payload); break;
    case 31: {
      const int32_t i = IndexOfRunner(r.I32(0, "runner id"));
      if (i < 0) break;
      // The flag takes the runner out of the ranking of others and out of the result picture.
      Runners[static_cast<size_t>(i)].Retired = 1;
      AddNote(Runners[static_cast<size_t>(i)].Name + "放弃比赛！", 0);
      break;
    }
    case 32: Progress(payload); break;
    case 33: Results(payload); break;
    case 36: {
      const int32_t i = IndexOfRunner(r.I32(0, "bitten id"));
      // Only noted here; Update plays the bite once the runner has come far enough into view.
      if (i >= 0) BittenRunner = i;
      break;
    }
    case 37: {
      const int32_t attacker = IndexOfRunner(r.I32(0, "attacker id"));
      const int32_t victim = IndexOfRunner(r.I32(4, "victim id"));
      if (Bite) Bite->Start(kAreaX + 145, kAreaY + 75, 100, 0);
      if (attacker >= 0 && victim >= 0)
        AddNote(Runners[static_cast<size_t>(victim)].Name + " 遭 " + Runners[static_cast<size_t>(attacker)].Name +
                    "咬伤速度减慢",
                0);
      break;
    }
    default:
      break;
  }
}

void TPya_SharkRace::LineUp(std::string_view payload) {
  FieldReader r(payload, "shark race line-up (172)");
  // The whole message is read before anything changes: a short one leaves
  // the runners and their sprites as they were, one for one.
  std::array<int32_t, 3> pieces{};
  // Held to 4 because the number later indexes Pieces.
  for (auto& piece : pieces) piece = std::min<int32_t>(r.NextU8("stage piece"), 4);
  std::vector<TShark_Data> runners;
  int32_t ownRunner = -1;
  const auto ownId = static_cast<int32_t>(OwnManOrRoleId());
  while (r.Remaining() > 0) {
    TShark_Data d;
    d.Stage = static_cast<uint8_t>(pieces[0]);
    d.Lane = r.NextU8("lane");
    d.Id = r.NextI32("runner id");
    d.Colour = r.NextU8("colour");
    d.RunSpeed = r.F64(r.Position(), "speed");
    r.Skip(8, "speed");
    // Tested after the fields are read, so surplus runners are still stepped over and the reader
    // stays in line with the message.
    if (runners.size() == kMaxRunners) continue;  // the race has five lanes
    d.Name = SharkRoomRunnerName(d.Id).substr(0, 16);
    if (d.Id == ownId) ownRunner = static_cast<int32_t>(runners.size());
    runners.push_back(std::move(d));
  }
  StagePieces = pieces;
  Runners = std::move(runners);
  OwnRunner = ownRunner;
  Sprites.clear();
  BiteEffects.clear();
  const auto n = static_cast<int32_t>(Runners.size());
  for (const auto& d : Runners) {
    const std::string picture = SharkPictureOf(d.Colour);
    auto s = std::make_unique<TPya_GameUnit>(picture, this, 8);
    s->SetPlace(580, LaneY(d.Lane, n), 123, 50, 0, TPya_GameUnit::kRaceSteer);
    s->RaceFactor = 100;
    s->RaceSpeed = d.RunSpeed * 2.0;
    s->TargetY = s->CentreY;
    Sprites.push_back(std::move(s));
    std::unique_ptr<TPya_Ani> bite;
    if (archive_ && !picture.empty()) {
      bite = std::make_unique<TPya_Ani>(*archive_, picture + "J", 16, 1);
      bite->EndMode = 2;
    }
    // Pushed even when null, to keep the effects in line with Sprites.
    BiteEffects.push_back(std::move(bite));
  }
  State = 1;
}

void TPya_SharkRace::Progress(std::string_view payload) {
  FieldReader r(payload, "shark race progress (172)");
  while (r.Remaining() > 0) {
    const int32_t i = IndexOfRunner(r.NextI32("runner id"));
    const double speed = r.F64(r.Position(), "speed");
    r.Skip(8, "speed");
    const uint8_t stage = r.NextU8("stage");
    const uint16_t covered = r.NextU16("covered");
    if (i < 0) return;  // the rest of the message and the ranking stay as they were
    auto& d = Runners[static_cast<size_t>(i)];
    d.RunSpeed = speed;
    d.Stage = stage;
    d.Covered = covered;
    auto& s = *Sprites[static_cast<size_t>(i)];
    s.RaceSpeed = speed;
    // Faster sharks get a shorter frame interval and so beat their fins quicker: speed 45 gives
    // 150, speed 60 or more gives 100, less a random part.
    const uint32_t base = speed < 30 ? 200 : speed < 40 ? 175 : speed < 50 ? 150 : speed < 60 ? 125 : 100;
    s.FrameInterval = base - static_cast<uint32_t>(platform::Random(25));
  }
  if (OwnRunner < 0) {
    RankRunners(Runners);
    return;
  }
  const TShark_Data& own = Runners[static_cast<size_t>(OwnRunner)];
  Distance = DistanceToFinish(own.Stage, own.Covered);
  RankRunners(Runners);
  // `own` refers into Runners, so it already holds the rank just worked out.
  Rank = own.Rank;
  const auto n = static_cast<int32_t>(Runners.size());
  const int32_t right = kAreaX + kAreaWidth;
  if (State == 1 || State == 2) {
    // Set before the launches because LaneY chooses its spacing by State. The first report starts
    // the race even if the countdown or the drift is still going on.
    State = 3;
    Own()->Stopped = false;
    for (size_t i = 0; i < Sprites.size(); ++i) Sprites[i]->Launch(right, LaneY(Runners[i].Lane, n), 0);
  }
  if (own.Stage >= 1 && own.Stage <= 3) {
    const auto piece = static_cast<uint8_t>(StagePieces[own.Stage - 1u]);
    // When the next stage has the same piece as the last, the sprites are not placed anew.
    if (piece != ShownPiece) {
      ShownPiece = piece;
      Own()->Stopped = false;
      for (size_t i = 0; i < Sprites.size(); ++i) {
        const TShark_Data& d = Runners[i];
        // Runners in the player's stage start at the right edge, shifted by their lead: one 40
        // ahead stands 40 further left. Those in another stage wait one sprite width (123) outside
        // the area, to the left if ahead and to the right if behind.
        const int32_t x = d.Stage == own.Stage ? right - (d.Covered - own.Covered)
                          : d.Stage > own.Stage ? kAreaX - 123
                                                : right + 123;
        Sprites[i]->Launch(x, LaneY(d.Lane, n), 0);
      }
      if (piece != 1) {
        for (auto& b : Branches) b->Visible = false;
      }
    }
  }
  TPya_GameUnit* ownSprite = Own();
  for (size_t i = 0; i < Sprites.size(); ++i) {
    auto& s = *Sprites[i];
    const TShark_Data& d = Runners[i];
    const bool isOwn = static_cast<int32_t>(i) == OwnRunner;
    // Once the player's shark is held in the middle, the others are placed relative to it: with
    // 200 covered against 260, the rival aims 60 to its left. They then move by the difference in
    // speed; a difference of 20 gives factor 500, and one of 10 or less gives 10000. Before that,
    // each shark crosses the screen by its own covered way.
    if (ownSprite->Stopped) {
      if (!isOwn) {
        s.TargetX = ownSprite->CentreX - (d.Covered - own.Covered);
        s.RaceSpeed = std::fabs(d.RunSpeed - own.RunSpeed);
        s.RaceFactor = s.RaceSpeed > 10.0 ? static_cast<int32_t>(10000 / s.RaceSpeed) : 10000;
      }
    } else {
      s.TargetX = d.Retired ? right + 123 : right - d.Covered;
      s.RaceSpeed = d.RunSpeed;
      s.RaceFactor = 90;
    }
    // Overrides both cases above: a runner in another stage leaves the picture on its side.
    if (!isOwn && d.Stage != own.Stage) {
      s.TargetX = d.Stage < own.Stage ? right + 123 : kAreaX - 123;
      s.RaceSpeed = d.RunSpeed;
      s.RaceFactor = 90;
    }
  }
}

void TPya_SharkRace::Results(std::string_view payload) {
  FieldReader r(payload, "shark race results (172)");
  State = 4;
  const auto n = static_cast<int32_t>(Runners.size());
  for (size_t i = 0; i < Sprites.size(); ++i) {
    auto& s = *Sprites[i];
    s.Launch(kAreaX + kAreaWidth, LaneY(Runners[i].Lane, n), 0);
    s.RaceFactor = 100;
    s.RaceSpeed = Runners[i].RunSpeed * 5.0;
  }
  ShownPiece = 4;
  FinishTime = qm_NowTime;
  // One line for each runner, one left empty, and the last for the prize.
  ResultLines.assign(Runners.size() + 2, std::string());
  size_t matched = 0;
  while (r.Remaining() > 0) {
    const int32_t i = IndexOfRunner(r.NextI32("finisher id"));
    const uint16_t wins = r.NextU16("wins");
    const uint16_t losses = r.NextU16("losses");
    // An unknown id takes no place, so the finishers after it move up.
    if (i < 0) continue;
    // The first finisher gets extra speed, so its sprite pulls ahead of where its own speed would
    // bring it.
    if (matched == 0) Sprites[static_cast<size_t>(i)]->RaceSpeed += 20.0;
    std::string name = Runners[static_cast<size_t>(i)].Name;
    name.resize(std::max<size_t>(name.size(), 17), ' ');
    // A repeated id may match more finishers than there are lines.
    if (matched < ResultLines.size())
      ResultLines[matched] = PlaceText(static_cast<int32_t>(matched) + 1) + "  " + name + "  " + std::to_string(wins) +
                             "胜" + std::to_string(losses) + "负";
    ++matched;
  }
  const int32_t currency = qm_SceneCtrl ? qm_SceneCtrl->StakeCurrency : 0;
  if (currency == 1 || currency == 2) {
    // The prize is the stake times the finishers matched: 10000 with three gives 30000. The
    // multiplication is in 64 bits, so a large stake does not overflow. A currency of 1 or 2 also
    // proves that qm_SceneCtrl is set.
    ResultLines.back() = "恭喜第一名获得" + TableCurrencyName(currency) + "  " +
                         std::to_string(int64_t{qm_SceneCtrl->Stake} * static_cast<int64_t>(matched)) + "两";
  }
}

// Moves the target 5 further left on each call. Until the shark passes the threshold its height
// target also moves by 1 towards the middle line at kAreaY + 210, so the lanes draw together.
void TPya_SharkRace::DriftToLine(TPya_GameUnit& s, int32_t threshold) {
  s.TargetX -= 5;
  if (s.X > threshold) s.TargetY = s.CentreY < kAreaY + 210 ? s.CentreY + 1 : s.CentreY - 1;
  s.Update();
}

void TPya_SharkRace::Update() {
  if (ShownPiece != 0) Pieces[ShownPiece]->Update();
  platform::GlobalRandom().Randomize();
  switch (State) {
    case 1:
      Countdown.Tick();  // may start the race (state 2)
      for (auto& s : Sprites) s->Update();
      break;
    case 2:
      for (auto& s : Sprites) {
        DriftToLine(*s, kAreaX + 300);
        // The first shark to reach the fence stops them all; they wait there for the first
        // Progress.
        if (s->X < kAreaX + 12) StopRunners();
      }
      Fence->Update();
      break;
    case 3: {
      TPya_GameUnit* own = Own();
      // Holds the player's shark at the middle of the area; from then on Progress moves the others
      // around it.
      if (own && own->X < kAreaX + (kAreaWidth - 123) / 2) own->Stopped = true;
      if (BittenRunner >= 0 && static_cast<size_t>(BittenRunner) < Sprites.size()) {
        const auto& s = *Sprites[static_cast<size_t>(BittenRunner)];
        if (s.X < kAreaX + kAreaWidth - 340) {
          if (auto& effect = BiteEffects[static_cast<size_t>(BittenRunner)])
            effect->Start(s.X - effect->FrameWidth / 2, s.Y - effect->FrameHeight / 2, 100, 0);
          // Cleared even without an effect, so one bite message is acted on once.
          BittenRunner = -1;
        }
      }
      for (auto& s : Sprites) s->Update();
      if (ShownPiece == 1) SpawnBranches();
      break;
    }
    case 4:
      if (qm_NowTime - FinishTime <= 7000) {
        for (auto& s : Sprites) {
          DriftToLine(*s, kAreaX + 100);
          // Stays set once any shark has passed the first ball, so the balls keep rolling. The
          // first and fourth move by 1 a frame, the others by 2.
          if (s->X < Balls[0]->X + Balls[0]->Width) BallsRolling = true;
        }
        for (size_t b = 0; b < Balls.size(); ++b) {
          if (BallsRolling) Balls[b]->TargetX = Balls[b]->CentreX - (b == 0 || b == 3 ? 1 : 2);
          Balls[b]->Update();
        }
      } else if (qm_SceneCtrl) {
        qm_SceneCtrl->EndMiniGame();  // frees the race after this call: the last thing done
        return;
      }
      break;
    default:
      break;
  }
}

void TPya_SharkRace::SpawnBranches() {
  platform::GlobalRandom().Randomize();
  // Each hidden branch has a small chance per frame to appear. A draw of k outside 7 to 10 ends
  // the round, so the branches after it must wait for a later frame.
  for (auto& b : Branches) {
    if (b->Visible || platform::Random(6) != 0) continue;
    const int32_t k = platform::Random(12) + 1;
    if (k == 7 || k == 9) {
      b->Relaunch(kAreaX + 12, 45 + platform::Random(315), 113, 40, 1, "F_S_Branch2");
      b->ItemKind = 2;
    } else if (k == 8 || k == 10) {
      // The random range fits the picture's height: 242 + 113 and 315 + 40 both make 355, so tall
      // and flat branches keep to the same lower bound.
      b->Relaunch(kAreaX + 12, 45 + platform::Random(242), 40, 113, 1, "F_S_Branch3");
      b->ItemKind = 3;
    } else {
      break;
    }
  }
  for (auto& b : Branches) b->Update();
}

void TPya_SharkRace::Paint(Tqm_MemSur& dest) {
  Pieces[ShownPiece]->Draw(dest);
  const auto text = [&](int32_t x, int32_t y, uint16_t colour, int32_t wrap, const std::string& t) {
    if (ChineseFont) ChineseFont->DrawBigTextToMem(x, y, 0, colour, 0, wrap, 20, t, dest, true);
  };
  switch (State) {
    case 1:
      Countdown.Draw(dest, Picture("Str_Num"));
      for (auto& s : Sprites) s->Draw(dest);
      Fence->Draw(dest);
      break;
    case 2:
      for (auto& s : Sprites) s->Draw(dest);
      Fence->Draw(dest);
      break;
    case 3:
      for (size_t i = 0; i < Sprites.size(); ++i) {
        const auto& s = *Sprites[i];
        TPya_Ani* effect = BiteEffects[i].get();
        // While its bite effect plays, the effect takes the place of the shark's own picture.
        if (effect && effect->Playing && s.Visible) effect->Run();
        else s.Draw(dest);
        // A shark waiting outside the area gets no rank number.
        if (PointInRect(Area, s.CentreX - 24, s.CentreY - 12))
          text(s.CentreX - 24, s.CentreY - 12, static_cast<int32_t>(i) == OwnRunner ? 0xF800 : 0xFE04, 640,
               std::to_string(Runners[i].Rank));
      }
      if (ShownPiece == 1) {
        for (auto& b : Branches) b->Draw(dest);
      }
      text(kAreaX + 123, kAreaY + 420, 0xF800, 640,
           "目前名次：" + PlaceText(Rank) + "  " + "距离终点：" + std::to_string(Distance));
      if (Bite && Bite->Playing) {
        Bite->Run();
        if (const Tqm_Mem8bit* p = Picture("F_S_AniF")) dest.Draw(kAreaX + 140, kAreaY + 70, *p, true);
      }
      break;
    case 4:
      for (size_t i = 0; i < Sprites.size(); ++i) {
        if (!Runners[i].Retired) Sprites[i]->Draw(dest);
      }
      for (auto& b : Balls) b->Draw(dest);
      for (size_t i = 0; i < ResultLines.size(); ++i)
        text(kAreaX + 90, kAreaY + 79 + 30 * static_cast<int32_t>(i), 0x07FF, 512, ResultLines[i]);
      break;
    default:
      break;
  }
  // Drawn last in every state, so it lies over the sharks and the texts.
  if (const Tqm_Mem8bit* p = Picture("F_S_BF")) dest.Draw(kAreaX, kAreaY, *p, true);
}
