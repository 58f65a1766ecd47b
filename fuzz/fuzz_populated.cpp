// Any received message in a populated game. The game is entered the way the
// program enters it (the role choice stage takes the loopback server's
// enter-game message, with the sample data in the program folder), then,
// by the state byte, the loopback server's own messages give it an own
// child, an own ship at sea, the sect list pages and a battle of any mode.
// After that every message of the input goes through the dispatcher as the
// frame tick hands it over: whatever the codes and payloads, a handler
// finishes or stops with an error, and the next message is handled.
//
// Input: a state byte (bit 0 the own child, bit 1 the own ship, bit 2 the
// sect pages), a battle byte (0: no battle; else its mode, modulo 32), then
// messages of a code byte, a 16-bit length (low byte first) and that many
// payload bytes. The loopback server writes the same message records when
// FALRENNE_LOOPBACK_RECORD is set, so that a recorded session is a seed
// after the two leading bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data_folder_fuzz.h"
#include "fuzz_input.h"
#include "game_fuzz.h"
#include "gendata/battle_fields.h"
#include "gendata/generator.h"
#include "loopback/loopback_server.h"

namespace {

using loopback::LoopbackServer;
using loopback::Message;

// The server's messages of each part of the populated game, made once.
struct PopulatedScripts {
  std::vector<Message> enter, child, ship, sect, battle, war19;
};

const PopulatedScripts& PopulatedGameScripts() {
  static const PopulatedScripts scripts = [] {
    // The maps, tables, scenes and sea the game reads, written once per
    // process; the pictures of windows, figures and items, the fonts and
    // the sounds are left out (they take most of the sample tree's time).
    const std::string& root = FuzzDataFolder::Get().Root();
    for (const gendata::Family& f : gendata::Families()) {
      const std::string& n = f.name;
      const bool picture = n.find("picture") != std::string::npos && n != "pictures_battle" &&
                           n != "pictures_battlebar" && n != "pictures_mask";
      if (picture || n == "fonts" || n == "sounds" || n == "cursors" || n == "minigames_drel" ||
          n == "skills_effects" || n == "tables_boards" || n == "tables_mahjong")
        continue;
      f.write(root);
    }
    PopulatedScripts s;
    LoopbackServer server(0);
    const int32_t own = LoopbackServer::LoginReply{}.loginId;
    auto take = [&server](std::vector<Message>& into) {
      into = std::move(*server.SentLog);
      server.SentLog->clear();
    };
    std::vector<Message> log;
    server.SentLog = &log;
    server.SendLong(0x1E, server.EnterGamePayload());
    server.MoveOwnTo(LoopbackServer::kTownMap, LoopbackServer::kStartX, LoopbackServer::kStartY, 4);
    take(s.enter);
    server.SendOwnChild(own);
    take(s.child);
    server.StartSailing();
    take(s.ship);
    server.SendListPagePlayers(own);
    take(s.sect);
    for (const LoopbackServer::ListPageMessage& m : LoopbackServer::ListPageScript())
      s.sect.push_back({m.code, m.payload, false});
    s.battle = LoopbackServer::BattleScript(own);
    s.war19 = LoopbackServer::War19Script(own);
    return s;
  }();
  return scripts;
}

void PopulatedPlay(Tqm_StageCtrl& stage, const std::vector<Message>& script) {
  for (const Message& m : script) DispatchOrDrop(stage, m.code, m.payload);
}

}  // namespace

// libFuzzer: the sample data is written before the first input is timed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PopulatedGameScripts();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1 << 16)) return 0;
  const PopulatedScripts& scripts = PopulatedGameScripts();
  // The characters' manager and the role exist before the game is entered,
  // as in the program; entering it makes the windows and the scene.
  FuzzGame game(FuzzGame::kMen | FuzzGame::kRole | FuzzGame::kBattleObject);
  Tqm_StageCtrl& stage = game.Stage();
  stage.LoginId = LoopbackServer::LoginReply{}.loginId;
  stage.CurrentStage = Tqm_StageCtrl::kStageRoles;
  stage.FollowingStage = Tqm_StageCtrl::kStageGame;
  PopulatedPlay(stage, scripts.enter);
  if (data[0] & 1) PopulatedPlay(stage, scripts.child);
  if (data[0] & 2) PopulatedPlay(stage, scripts.ship);
  if (data[0] & 4) PopulatedPlay(stage, scripts.sect);
  if (const uint8_t mode = data[1] % 32; mode == 19) {
    PopulatedPlay(stage, scripts.war19);
  } else if (mode != 0) {
    std::vector<Message> battle = scripts.battle;
    // The sample fields: the meadow of mode 3, the headquarters of mode 5,
    // the arena of the others.
    const int32_t map = mode == 3   ? gendata::kMeadowFieldId
                        : mode == 5 ? gendata::kHqBattleMap
                                    : gendata::kArenaBattleMap;
    battle.front().payload = LoopbackServer::BattleStartPayload(mode, map);
    PopulatedPlay(stage, battle);
  }
  size_t i = 2;
  while (i + 3 <= size) {
    const uint8_t code = data[i];
    const size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    DispatchOrDrop(stage, code, TakePayload(data, size, i, n));
    if (stage.Records.HiddenTitleCount > Tqm_ReceivedState::kHiddenTitleMax) std::abort();
  }
  return 0;
}
