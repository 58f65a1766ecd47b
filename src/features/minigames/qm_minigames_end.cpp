// The end of a mini game: its result (a report to the server, or the map
// script's win or lose follow-up), the gain line, the clean-up and the end
// of the scene action that started it.
//
// The action at the head of the scene's queue decides where a result goes:
// a mini-game effect of kind 18 is judged by the server, any other by the
// script. A game started without an action (by a received message or a
// window) has no follow-up to run and is not judged by the server.
#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "features/map/map_module.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/fruit.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "features/minigames/rf_carvebee.h"
#include "features/minigames/rf_magicball.h"
#include "features/minigames/wex_catchfishhandle.h"
#include "gamedata/const_texts.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The name of a fixed school (codes 10..41), empty for any other code.
std::string EndSchoolName(int32_t school) {
  if (school < 10 || school - 10 >= static_cast<int32_t>(gamedata::SchoolNames.size())) return std::string();
  return std::string(gamedata::SchoolNames[static_cast<size_t>(school - 10)]);
}

int32_t EndOwnSchool() { return qm_Role1 ? qm_Role1->GetOwnSchool() : 0; }

// The lines of the arts the trials train.
std::string FootworkLine(int32_t school, int32_t gain) {
  return EndSchoolName(school) + "步法熟练度加" + std::to_string(gain);
}
std::string ShameLine(int32_t school) { return EndSchoolName(school) + "弟子都为你的表现感到羞愧"; }
// Games 5 and 13 train the shooting art of school 25, game 6 the paper art
// of school 32, game 7 the poison art of school 33.
constexpr int32_t kShootingSchool = 25, kPaperSchool = 32, kPoisonSchool = 33;
std::string ShootingLine(int32_t gain) { return "暗器射术熟练度加" + std::to_string(gain); }
std::string PaperLine(int32_t gain) { return "剪纸术熟练度加" + std::to_string(gain); }

void EndNote(const std::string& text) { AddNote(text, 0); }

// A score goes out as one byte: a value outside 0..255 is held at the edge.
void Report(int32_t game, int32_t score) {
  if (qm_MsgSender)
    SendMiniGameResult(*qm_MsgSender, static_cast<uint8_t>(game), static_cast<uint8_t>(std::clamp(score, 0, 255)));
}

void SendEndNotice() {
  if (qm_MsgSender) SendWeddingRequest(*qm_MsgSender, std::string(1, '\x13'));
}

// The winning results the game-master switch gives.
int32_t DebugResult(int32_t id, int32_t r) {
  switch (id) {
    case 3: case 9: case 14: case 16: case 17: case 19: case 22: case 23: case 25: case 27: case 28: case 30:
    case 31: case 32:
      return 1;
    case 26:
      return 10;
    case 46:
      return 7;
    case 49:
      return 20;
    default:
      return r;
  }
}

// What the head action of the queue says about the game's result.
struct TEndHead {
  const TMib_Effect* Action = nullptr;
  bool ServerJudged() const { return Action && Action->Kind == 18; }
  // The effect's win (1) or lose (0) follow-up; nothing without an action.
  void FollowUp(int32_t won) const {
    if (Action && Mib_Event) Mib_Event->RunGameResult(won, Action->Index);
  }
  // The follow-up unless the server judges.
  void ScriptFollowUp(int32_t won) const {
    if (!ServerJudged()) FollowUp(won);
  }
};

}  // namespace

void Tqm_MiniGames::End(Tqm_SceneCtrl& scene) {
  // The game calls this once from one of its operations; a second call, or
  // one after the game was abandoned, finds nothing to end.
  if (!live_) return;
  // A game an item started (or a board game of the home) ends without a
  // result.
  const bool quietEnd = (qm_CommandForm && qm_CommandForm->ItemMiniGame) ||
                        (MiniGameHooks.HomeGameBoardOpen && MiniGameHooks.HomeGameBoardOpen());
  if (quietEnd) {
    Abandon(scene);
    MapModule::Get().DropWeather();
    return;
  }
  scene.SceneKind = scene.SavedSceneKind;
  const bool eligible = MsSince(scene.MiniGameEndTime) >= kResultGapMs;
  RestoreGameScreen();
  const int32_t id = scene.MiniGameKind;
  // The forced wins hang on the game-master flag the server sends with the
  // role, never on a setting of the player's own: some of them are reported.
  if (GmFlag)
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = DebugResult(id, MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult);
  live_ = false;
  ApplyResult(scene, id, eligible);
  FreeWhenReturned(id);

  const TEndHead head{scene.Actions.empty() ? nullptr : scene.Actions.front().get()};
  if (id >= 57 && id <= 59) {
    SendEndNotice();
    return;
  }
  const bool quiet = (id >= 36 && id <= 45) || id == 49 || id == 55 || id == 56 || (id >= 61 && id <= 64);
  if (!quiet && !head.ServerJudged()) SendEndNotice();
  scene.NextAction();
  scene.MiniGameEndTime = qm_NowTime;
  if (qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 1);
  RestoreGameCursor(TGameCursorGiver::GameEnd);
}

void Tqm_MiniGames::ApplyResult(Tqm_SceneCtrl& scene, int32_t id, bool eligible) {
  const TEndHead head{scene.Actions.empty() ? nullptr : scene.Actions.front().get()};
  const bool server = head.ServerJudged();
  int32_t r = MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult;
  const int32_t school = EndOwnSchool();
  switch (id) {
    // ---- games that report to the server ----
    case 1:
      if (!eligible) break;
      if (r == 1) {
        if (server) {
          Report(4, 1);
          EndNote("基本内功熟练度加10，酒醉度加最大的一半");
        } else {
          head.FollowUp(1);
        }
      } else if (server) {
        Report(4, 0);
        EndNote("酒量尚需练习");
      } else {
        head.FollowUp(0);
      }
      break;
    case 2: {
      if (!eligible) break;
      static constexpr int32_t kScores[] = {3, 5, 7, 9, 11};
      static constexpr int32_t kGains[] = {3, 8, 12, 17, 25};
      int32_t gain = 0;
      int32_t level = 0;
      for (int32_t i = 0; i < 5; ++i)
        if (r == kScores[i]) gain = kGains[i], level = i + 1;
      Report(1, level);
      if (gain == 0) {
        EndNote("能力太差尚待加强");
        break;
      }
      if (school == 19) EndNote(FootworkLine(19, gain));
      else if (school == 25) EndNote("基本暗器熟练度加" + std::to_string(gain));
      else if (school == 36) EndNote("搏击格斗熟练度加" + std::to_string(gain));
      break;
    }
    case 4: {
      if (!eligible) break;
      const bool won = r == 1;
      if (server) Report(3, won ? 1 : 0);
      else head.FollowUp(won ? 1 : 0);
      int32_t gain = 0;
      switch (school) {
        case 11: case 15: gain = won ? 15 : (school == 11 ? 3 : 2); break;
        case 12: gain = won ? 12 : 2; break;
        case 19: gain = won ? 12 : 3; break;
        case 32: case 33: case 36: gain = won ? 10 : 2; break;
        default: break;
      }
      if (school == 19) EndNote("基本轻功熟练度加" + std::to_string(gain));
      else if (school == 33) EndNote("基本身法熟练度加" + std::to_string(gain));
      else if (school == 11 || school == 12 || school == 15 || school == 32 || school == 36)
        EndNote(FootworkLine(school, gain));
      break;
    }
    case 5: {
      if (!eligible) break;
      static constexpr int32_t kCounts[] = {9, 18, 27, 36};
      static constexpr int32_t kGains[] = {5, 20, 50, 100};
      int32_t score = 0, gain = 0;
      for (int32_t i = 0; i < 4; ++i)
        if (r == kCounts[i]) score = (i + 1) * 10, gain = kGains[i];
      Report(6, score);
      EndNote(gain != 0 ? ShootingLine(gain) : ShameLine(kShootingSchool));
      break;
    }
    case 6:
      if (!eligible) break;
      if (server) Report(2, r >= 1 && r <= 10 ? r : 0);
      else head.FollowUp(r >= 1 ? 1 : 0);
      EndNote(r != 0 ? PaperLine(r * 10) : ShameLine(kPaperSchool));
      break;
    case 7:
      if (!eligible) break;
      if (r >= 127) {
        Report(5, 127);
        EndNote("毒术熟练度加" + std::to_string(127));
      } else if (r >= 10) {
        Report(5, r);
        EndNote("毒术熟练度加" + std::to_string(r));
      } else if (r >= 1) {
        Report(5, r);
        EndNote("毒术熟练度加" + std::to_string(5));
      } else {
        EndNote(ShameLine(kPoisonSchool));
      }
      break;
    case 8:
      if (!eligible) break;
      if (server) {
        r = std::min(r, 9);
        Report(7, r);
        if (school == 10) EndNote("翻腾术熟练度加" + std::to_string(r * 10));
        else if (school == 23) EndNote(EndSchoolName(23) + "身法熟练度加" + std::to_string(r * 10));
      } else {
        head.FollowUp(r >= 9 ? 1 : 0);
      }
      break;
    case 9:
      if (!eligible) break;
      r = MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee && MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->State == Trf_CarveBee::kCarved ? 1
                                                                                                                 : 0;
      if (GmFlag) r = 1;
      if (server || r != 1) Report(8, r);
      else head.FollowUp(1);
      break;
    case 11: {
      if (!eligible) break;
      const int32_t n = MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish ? MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish->Catch1 +
                                                                  3 * MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish->Catch2
                                                            : 0;
      Report(10, n);
      EndNote("基本内功熟练度上升" + std::to_string(n * 10) + "点");
      break;
    }
    case 12:
      if (!eligible) break;
      Report(11, r);
      EndNote("基本身法熟练度加" + std::to_string(r));
      EndNote("门派技能熟练度加50");
      break;
    case 13:
      if (!eligible) break;
      Report(9, r);
      EndNote(ShootingLine(r * 10));
      EndNote("门派技能熟练度加50");
      break;
    // ---- games judged by the script only ----
    case 3: case 14: case 47: case 48: case 52: case 60: case 15: case 16: case 17:
      if (eligible) head.ScriptFollowUp(r);
      break;
    case 18: case 21: case 22: case 23: case 24: case 33: case 34: case 35: case 27: case 28: case 29: case 30:
    case 31: case 32:
      head.ScriptFollowUp(r);
      break;
    case 19:
      if (!eligible) break;
      r = MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee && MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->State == Trf_CarveBee::kCarved ? 1
                                                                                                                 : 0;
      head.ScriptFollowUp(r);
      break;
    case 20:
      if (!eligible) break;
      r = MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall && MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall->Result() == 0 ? 1 : 0;
      head.ScriptFollowUp(r);
      break;
    case 25:
      head.ScriptFollowUp(r != 0 ? 1 : 0);
      break;
    case 26:
      head.ScriptFollowUp(r == 10 ? 1 : 0);
      break;
    case 46:
      head.ScriptFollowUp(r >= 7 ? 1 : 0);
      break;
    case 49:
      if (head.Action && head.Action->Kind == 26) head.FollowUp(r >= 25 ? 1 : 0);
      break;
    case 53:
      if (eligible && !server) {
        r = MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish &&
                    MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish->Catch1 + MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish->Catch2 >= 10
                ? 1
                : 0;
        head.FollowUp(r);
      }
      break;
    case 54:
      if (eligible && !server) {
        r = MiniGamesState::Of(MiniGamesModule::Get()).Fruit && MiniGamesState::Of(MiniGamesModule::Get()).Fruit->Score >= 20 ? 1 : 0;
        head.FollowUp(r);
      }
      break;
    default:
      // Games without a result.
      break;
  }
  MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = r;
}
