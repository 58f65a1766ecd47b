// Any received message in a populated game. The game is entered the way the
// program enters it (the role choice stage takes the loopback server's
// enter-game message, with the sample data in the program folder), then,
// by the state byte, the loopback server's own messages give it an own
// child, an own ship at sea, the sect list pages, an NPC shop's visit, a
// safe trade with the loopback trader, the own house's plot in its village
// and a battle of any mode. After that every message of the input goes
// through the dispatcher as the frame tick hands it over: whatever the codes
// and payloads, a handler finishes or stops with an error, and the next
// message is handled. The game settings exist, as the display's start makes
// them; a few frame ticks end every input.
//
// Input: a state byte (bit 0 the own child, bit 1 the own ship, bit 2 the
// sect pages, bit 3 the shop's visit (its goods and prices), bit 4 the trade,
// bit 5 the plot: the own character in an element scene and its village's
// land list, bit 6 the window toolkit and Enter after every message (it
// answers the box or the text input a message opened), bit 7 a frame tick after every message), a
// battle byte (0: no battle; else its mode, modulo 32, and its field by the
// bits 5 and 6; bit 7: the player acts, see below), then messages of a
// code byte, a 16-bit length (low byte first) and that many payload bytes. The loopback server writes the same message records when
// FALRENNE_LOOPBACK_RECORD is set, so that a recorded session is a seed
// after the two leading bytes.
//
// With the battle byte's bit 7 the game's input is wired as the display's
// start wires it (with bit 6, before the toolkit), and a record of code 0xFF
// is the player's action instead of a message. Its first byte chooses:
//   0 frames: 1 + (byte 1 modulo 32) frames, each a tick and the windows drawn;
//   1, 2 a press and release of the left or right button at the point
//     (u16 x modulo 800, u16 y modulo 600) of bytes 1-4, after a frame that
//     finds what lies under it;
//   3 the same left press followed by a double click;
//   4 the use of a card (an item of kind 44) of the bags: the first slot
//     holding the item of u16 id at byte 1, as a right press on it does;
//   5 a command of the command panel: the exchange, or with an odd byte 1 the
//     auction house;
//   6 the bytes after the first typed as characters;
//   7 the key of byte 1 pressed and released.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "data_folder_fuzz.h"
#include "features/items/itemuse.h"
#include "features/trade/mib_store.h"
#include "fuzz_input.h"
#include "game_fuzz.h"
#include "gamedata/item_table.h"
#include "gendata/battle_fields.h"
#include "gendata/events_scripts.h"
#include "gendata/generator.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "platform/input.h"
#include "protocol/qm_gameset.h"
#include "shell/input_wiring.h"
#include "ui/qm_commandform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_role.h"

namespace {

using loopback::LoopbackServer;
using loopback::Message;

// The server's messages of each part of the populated game, made once.
struct PopulatedScripts {
  std::vector<Message> enter, child, ship, sect, shop, trade, plot, battle, war19;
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
    // The item table, as the program's start loads it: the bags' items have
    // their kinds (a card used opens the card collection).
    gamedata::LoadItemTable();
    gamedata::FillItemIdIndex();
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
    // The shop's answer to the visit's opening request (its number).
    server.AnswerShop({0x09, std::string{static_cast<char>(gendata::kShopNumber & 0xFF),
                                         static_cast<char>(gendata::kShopNumber >> 8)}});
    take(s.shop);
    // The trader's answer to a trade request (0x1C 1 1 and the trader's id).
    std::string ask{'\x01', '\x01'};
    for (int k = 0; k < 4; ++k) ask.push_back(static_cast<char>((LoopbackServer::kTrader >> (8 * k)) & 0xFF));
    server.AnswerTrade({0x1C, ask});
    take(s.trade);
    // The own house's room (an element scene) and the village's land list.
    server.MoveOwnTo(LoopbackServer::kHouseMap, 300, 300, 4);
    server.SendOwnHouseLand();
    take(s.plot);
    s.battle = LoopbackServer::BattleScript(own);
    s.war19 = LoopbackServer::War19Script(own);
    return s;
  }();
  return scripts;
}

void PopulatedPlay(Tqm_StageCtrl& stage, const std::vector<Message>& script) {
  for (const Message& m : script) DispatchOrDrop(stage, m.code, m.payload);
}

// One frame a tenth of a second after the last.
void PopulatedTick(Tqm_StageCtrl& stage) {
  qm_NowTime += 100;
  stage.Tick();
}

// The game settings, made as the display's start makes them.
struct PopulatedGameSet {
  PopulatedGameSet() { qm_GameSet = &set; }
  ~PopulatedGameSet() { qm_GameSet = nullptr; }
  PopulatedGameSet(const PopulatedGameSet&) = delete;
  PopulatedGameSet& operator=(const PopulatedGameSet&) = delete;
  Tqm_GameSet set;
};

// The window toolkit (the window manager, the text input and the boxes), made
// as the display's start makes it, before the stages; freed after them.
// With the input wired, the game's input router first, as the display's
// start makes them; freed in the program's order.
struct PopulatedToolkit {
  PopulatedToolkit(bool on, bool input) : on(on), input(input) {
    if (input) WireGameInput();
    if (on) InitWidgetToolkit();
  }
  ~PopulatedToolkit() {
    if (on) FreeWidgetToolkit();
    if (input) UnwireGameInput();
  }
  PopulatedToolkit(const PopulatedToolkit&) = delete;
  PopulatedToolkit& operator=(const PopulatedToolkit&) = delete;
  bool on, input;
};

// One frame of the program: the tick, then the windows drawn (the pass that
// finds what lies under the mouse).
void PopulatedFrame(Tqm_StageCtrl& stage) {
  PopulatedTick(stage);
  if (qm_MenuHandler) {
    qm_MenuHandler->HoverTransition();
    qm_MenuHandler->DrawAll();
  }
}

uint16_t PayloadWord(const std::string& p, size_t at) {
  const auto byte = [&p](size_t k) { return k < p.size() ? static_cast<uint8_t>(p[k]) : uint8_t{0}; };
  return static_cast<uint16_t>(byte(at) | byte(at + 1) << 8);
}

// A press at a point as the main window hands it over: the pointer moves
// there, a frame finds what lies under it, then the press and release.
void PopulatedPress(Tqm_StageCtrl& stage, uint8_t button, const std::string& p) {
  const int x = PayloadWord(p, 1) % 800, y = PayloadWord(p, 3) % 600;
  if (!qm_MenuHandler) return;
  qm_MenuHandler->MouseMove(0, x, y);
  PopulatedFrame(stage);
  stage.MouseDownEntry(button, 0, x, y);
  if (qm_MenuHandler) qm_MenuHandler->MouseUp(static_cast<platform::TMouseButton>(button), 0, x, y);
}

// The use of a card of the bags, as a right press on its slot makes it.
void PopulatedUseCard(uint16_t id) {
  if (!qm_Role1 || gamedata::ItemIndexOfId(id) == 0 || gamedata::ItemRecordOfId(id).Kind() != 44) return;
  for (int container = 3; container <= 4; ++container)
    for (int slot = 0; slot < qm_Role1->UsedOf(container); ++slot) {
      const RoleItemRec& item = qm_Role1->Slot(container, slot);
      if (item.ItemId != id) continue;
      ItemUse::Click c;
      c.Page = container;
      c.Slot = slot;
      c.Id = item.ItemId;
      c.Word = item.Word;
      c.Byte = item.ItemByte;
      c.State = item.State & 0x7F;
      ItemUse::UseFromBag(c);
      return;
    }
}

void PopulatedAct(Tqm_StageCtrl& stage, const std::string& p) {
  if (p.empty()) return;
  switch (static_cast<uint8_t>(p[0]) % 8) {
    case 0:
      for (int k = 0, n = 1 + (p.size() > 1 ? static_cast<uint8_t>(p[1]) % 32 : 0); k < n; ++k) PopulatedFrame(stage);
      break;
    case 1:
      PopulatedPress(stage, platform::mbLeft, p);
      break;
    case 2:
      PopulatedPress(stage, platform::mbRight, p);
      break;
    case 3:
      PopulatedPress(stage, platform::mbLeft, p);
      if (qm_MenuHandler) qm_MenuHandler->DblClick();
      break;
    case 4:
      PopulatedUseCard(PayloadWord(p, 1));
      break;
    case 5:
      if (qm_CommandForm) qm_CommandForm->RunCommand(p.size() > 1 && (p[1] & 1) ? 8002 : 8017);
      break;
    case 6:
      for (size_t k = 1; k < p.size() && k <= 16 && qm_MenuHandler; ++k)
        qm_MenuHandler->KeyPress(static_cast<uint8_t>(p[k]));
      break;
    case 7: {
      uint16_t key = p.size() > 1 ? static_cast<uint8_t>(p[1]) : 0;
      stage.KeyDownEntry(key, 0);
      key = p.size() > 1 ? static_cast<uint8_t>(p[1]) : 0;
      if (qm_MenuHandler) qm_MenuHandler->KeyUp(key, 0);
      break;
    }
  }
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
  const uint32_t savedNow = qm_NowTime;
  qm_NowTime = 1000000;
  PopulatedGameSet settings;
  // Enter needs the windows that take it.
  const bool acts = (data[1] & 128) != 0;
  const PopulatedToolkit toolkit((data[0] & 64) != 0, acts);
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
  if (data[0] & 8) {
    // The visit's start, as a shop event on the map makes it.
    OpenNpcShop(gendata::kShopNumber);
    PopulatedPlay(stage, scripts.shop);
  }
  if (data[0] & 16) PopulatedPlay(stage, scripts.trade);
  if (data[0] & 32) PopulatedPlay(stage, scripts.plot);
  if (const uint8_t mode = data[1] % 32; mode == 19) {
    PopulatedPlay(stage, scripts.war19);
  } else if (mode != 0) {
    std::vector<Message> battle = scripts.battle;
    // The sample fields: by the battle byte's top bits the siege field (1),
    // the meadow (2) or the headquarters (3); else the meadow of mode 3, the
    // headquarters of mode 5, the arena of the others.
    static constexpr int32_t kFields[4] = {0, gendata::kSiegeBattleMap, gendata::kMeadowFieldId,
                                           gendata::kHqBattleMap};
    const uint8_t field = (data[1] >> 5) & 3;
    const int32_t map = field != 0  ? kFields[field]
                        : mode == 3 ? gendata::kMeadowFieldId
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
    if (acts && code == 0xFF) {
      PopulatedAct(stage, TakePayload(data, size, i, n));
      continue;
    }
    DispatchOrDrop(stage, code, TakePayload(data, size, i, n));
    if (stage.Records.HiddenTitleCount > Tqm_ReceivedState::kHiddenTitleMax) std::abort();
    if (data[0] & 64) {
      uint16_t key = platform::VK_RETURN;
      stage.KeyDownEntry(key, 0);
    }
    if (data[0] & 128) PopulatedTick(stage);
  }
  for (int k = 0; k < 3; ++k) PopulatedTick(stage);
  qm_NowTime = savedNow;
  return 0;
}
