// Code 50, sub-codes 47..61, 63..66 and 68..71: the cross-server battle
// lobby. The games of the lobby and the seats of the own game live in the
// competitions' lobby records; the lobby list, the game room and the
// history window show them while they exist. The move to another game
// server (sub-code 67) is the link's (handlers/server_move.cpp).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/competitions/competitions_module.h"
#include "features/competitions/competitions_received.h"
#include "features/competitions/competitions_state.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "protocol/requests/chat.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

Tqm_Man* LobbyMan(int32_t id) { return ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr; }

bool LobbyOwnId(int32_t id) { return id != 0 && OwnManOrRoleId() == id; }

// A seat number of the message; outside 1..16 is a bad value.
int LobbySeat(const FieldReader& r, size_t offset) {
  const uint8_t seat = r.U8(offset, "seat");
  if (!CrossServerGameRec::ValidSeat(seat)) r.BadValue(offset, seat, "seat");
  return seat;
}

}  // namespace

void OnCrossServerLobby(HandlerContext& ctx, uint8_t sub, const std::string& rest) {
  Tqm_CrossServerLobby& lobby = CompetitionsState::Of(CompetitionsModule::Get()).CrossLobby;
  FieldReader r(rest, "cross-server lobby (50/47..61)");
  switch (sub) {
    case 47: {  // entering the room of a game
      const CrossServerGameRec work = CrossServerGameRec::Read(r);
      const int number = lobby.FindGame(work.Id);
      if (number == 0) return;
      lobby.OwnGame = number;
      lobby.Games[static_cast<size_t>(number)] = work;
      CompetitionsModule::Get().EnterLobbyRoom(work, [&ctx](std::string_view text) { return TruncateName(ctx, text); });
      return;
    }
    case 48: {  // a player took a seat
      const int32_t id = r.I32(0, "character id");
      const int seat = LobbySeat(r, 4);
      CrossServerGameRec* own = lobby.Own();
      if (!own) return;
      own->Seats[static_cast<size_t>(seat)].Id = id;
      own->Seats[static_cast<size_t>(seat)].Open = 1;
      Tqm_Man* man = LobbyMan(id);
      if (man && CompetitionsModule::Get().HasLobbyRoom()) {
        const std::string name = man->Name;
        AddNote(name + "加入了此桌", 0);
        CompetitionsModule::Get().FillRoomSeat(seat, name, man->LobbyValues, TruncateName(ctx, man->LobbyName));
      }
      return;
    }
    case 49:
    case 52: {  // a player left the seat, or was expelled
      const int32_t id = r.I32(0, "character id");
      const int seat = LobbySeat(r, 4);
      CrossServerGameRec* own = lobby.Own();
      if (!own) return;
      const bool ownCreated = LobbyOwnId(own->Id);
      CrossServerSeat& s = own->Seats[static_cast<size_t>(seat)];
      s.Id = 0;
      s.Open = 1;
      s.Ready = 0;
      if (const std::optional<uint8_t> mark =
              CompetitionsModule::Get().EmptyRoomSeat(seat, sub == 49 ? "已离开此桌" : "已被逐出此桌")) {
        if (sub == 52 && ownCreated && *mark == 0 && ctx.Sender()) SendLobbySeatFreed(*ctx.Sender(), static_cast<uint8_t>(seat));
      }
      if (LobbyOwnId(id)) {
        CompetitionsModule::Get().CloseLobbyRoom();
        lobby.OwnGame = 0;
        CompetitionsModule::Get().ShowLobbyList();
      }
      return;
    }
    case 50: {  // a seat opened or closed
      const int seat = LobbySeat(r, 4);
      const uint8_t open = r.U8(5, "open flag");
      if (CrossServerGameRec* own = lobby.Own()) own->Seats[static_cast<size_t>(seat)].Open = open;
      return;
    }
    case 51: {  // a seat mark cleared (1) or set (2)
      const int seat = LobbySeat(r, 0);
      const uint8_t mode = r.U8(1, "mode");
      if (mode != 1 && mode != 2) return;
      const uint8_t mark = mode == 2 ? 1 : 0;
      if (CrossServerGameRec* own = lobby.Own()) own->Seats[static_cast<size_t>(seat)].Mark = mark;
      CompetitionsModule::Get().MarkRoomSeat(seat, mark);
      return;
    }
    case 53: {  // the own game's mode
      const uint8_t mode = r.U8(0, "game mode");
      if (CrossServerGameRec* own = lobby.Own()) own->Mode = mode;
      CompetitionsModule::Get().SetRoomMode(mode);
      return;
    }
    case 54: {  // the result of creating a game
      const int32_t creator = r.I32(0, "creator id");
      const uint8_t result = r.U8(4, "result");
      if (result == 2) {
        AddNote("创立游戏失败...", 0);
        return;
      }
      if (result != 1) return;
      Tqm_Man* man = LobbyMan(creator);
      const int number = lobby.FirstFree();
      if (!man || number == 0) return;
      CrossServerGameRec g;
      g.Id = creator;
      g.Name = CutAtCharacter(r.Rest(5, "game name"), 16, true);
      g.Capacity = 16;
      g.Players = 1;
      g.CreatorName = CutAtCharacter(man->LobbyName, 15);
      g.Seats[1].Id = creator;
      g.Seats[1].Open = 1;
      lobby.Games[static_cast<size_t>(number)] = g;
      CompetitionsModule::Get().RefreshShownLobbyList();
      return;
    }
    case 55: {  // a game was closed or has started
      const int number = lobby.FindGame(r.I32(0, "game id"));
      if (number == 0) return;
      CrossServerGameRec& g = lobby.Games[static_cast<size_t>(number)];
      if (number == lobby.OwnGame) {
        if (Tqm_Man* creator = LobbyMan(g.Id)) {
          AddNote(CutAtCharacter(g.CreatorName + "-", 16) + creator->Name + "关闭了此桌或战役已开始", 0);
        } else {
          AddNote("此战役已关闭", 0);
        }
        CompetitionsModule::Get().CloseLobbyRoom();
        g = CrossServerGameRec{};
        lobby.OwnGame = 0;
        CompetitionsModule::Get().ShowLobbyList();
      } else {
        g = CrossServerGameRec{};
      }
      return;
    }
    case 56: {  // the lobby values of characters
      const uint16_t count = r.NextU16("count");
      for (uint16_t i = 0; i < count && r.Remaining() >= 34; ++i) {  // a cut record ends the list
        const int32_t id = r.NextI32("character id");
        std::array<int32_t, 3> values{};
        for (int32_t& v : values) v = r.NextI32("record value");
        const uint16_t page = r.NextU16("table page");
        std::string name = CutAtCharacter(r.NextShort(15, nullptr, "display name"), 15, true);
        Tqm_Man* man = LobbyMan(id);
        if (!man) continue;
        man->LobbyValues = values;
        if (page >= 1 && page <= Tqm_CrossServerLobby::kPages) man->LobbyPage = page;
        man->LobbyName = std::move(name);
      }
      return;
    }
    case 57: {  // the rooms of the lobby
      // A room already held (by its host id) takes the entry again; a cut
      // entry ends the list.
      const uint16_t count = r.NextU16("count");
      for (uint16_t i = 0; i < count && r.Remaining() >= 39; ++i) {
        CrossServerGameRec g;
        g.Id = r.NextI32("game id");
        g.CreatorName = CutAtCharacter(r.NextShort(15, nullptr, "creator name"), 15, true);
        g.Name = CutAtCharacter(r.NextShort(16, nullptr, "game name"), 16, true);
        g.Players = r.NextU8("players");
        g.Capacity = r.NextU8("capacity");
        if (!lobby.PutListedRoom(g)) break;
      }
      return;
    }
    case 58: {  // the record values of characters
      while (r.Remaining() > 0) {
        const int32_t id = r.NextI32("character id");
        const int32_t v1 = r.NextI32("value 1");
        const int32_t v2 = r.NextI32("value 2");
        const uint16_t v3 = r.NextU16("value 3");
        if (Tqm_Man* man = LobbyMan(id)) man->LobbyValues = {v1, v2, v3};
      }
      return;
    }
    case 59: {  // the ranking table
      // At most the table's 1,000 entries; a cut entry ends the reading.
      const uint16_t count = r.NextU16("count");
      lobby.History.clear();
      lobby.Ranking = {};
      for (uint16_t i = 0; i < count && i < Tqm_CrossServerLobby::kHistory && r.Remaining() >= WcgRankRec::kSize; ++i) {
        const size_t at = r.Position();
        lobby.History.emplace_back(rest.substr(at, WcgRankRec::kSize));
        lobby.Ranking[static_cast<size_t>(i) + 1] = WcgRankRec::Read(r);
      }
      CompetitionsModule::Get().ShowLobbyRanking(lobby, count,
                                                 [&ctx](std::string_view text) { return TruncateName(ctx, text); });
      return;
    }
    case 60:
    case 61: {  // ready flag set or cleared
      const int seat = LobbySeat(r, 4);
      if (CrossServerGameRec* own = lobby.Own()) own->Seats[static_cast<size_t>(seat)].Ready = sub == 60 ? 1 : 0;
      return;
    }
    default:
      return;
  }
}

void OnCrossServerLobbyTables(HandlerContext& ctx, uint8_t sub, const std::string& rest) {
  Tqm_CrossServerLobby& lobby = CompetitionsState::Of(CompetitionsModule::Get()).CrossLobby;
  FieldReader r(rest, "cross-server lobby (50/63..71)");
  switch (sub) {
    case 63: {  // a page of the school-name table
      const uint16_t page = r.NextU16("page");
      if (page < 1 || page > Tqm_CrossServerLobby::kPages) r.BadValue(0, page, "page");
      r.Skip(2, "unused");
      int slot = Tqm_CrossServerLobby::kFirstSchoolSlot;
      while (r.Remaining() > 0 && slot <= Tqm_CrossServerLobby::kLastSchoolSlot)
        lobby.SchoolNames[page][slot++] = r.NextShort(8, nullptr, "school name");
      return;
    }
    case 64: {  // a page of the skill table
      const uint16_t page = r.NextU16("page");
      if (page < 1 || page > Tqm_CrossServerLobby::kPages) r.BadValue(0, page, "page");
      r.Skip(2, "unused");
      while (r.Remaining() > 0) {
        CrossServerSkill skill;
        skill.Id = r.NextU16("skill id");
        for (uint8_t& v : skill.Values) v = r.NextU8("skill value");
        skill.Name = r.NextShort(14, nullptr, "skill name");
        if (skill.Id < Tqm_CrossServerLobby::kFirstSkill || skill.Id > Tqm_CrossServerLobby::kLastSkill) continue;
        lobby.Skills[page][skill.Id] = std::move(skill);
      }
      return;
    }
    case 65: {  // the counts of one game
      const int number = lobby.FindGame(r.I32(0, "game id"));
      const uint8_t players = r.U8(4, "players");
      const uint8_t capacity = r.U8(5, "capacity");
      if (number == 0) return;
      lobby.Games[static_cast<size_t>(number)].Players = players;
      lobby.Games[static_cast<size_t>(number)].Capacity = capacity;
      CompetitionsModule::Get().RefreshShownLobbyList();
      return;
    }
    case 66:  // the alternate game server is in use
      if (Commute) Commute->AlternateServer = 1;
      SkillsModule::Get().ClearTimedEffects();
      return;
    case 68: {  // a player's own records
      const uint16_t count = r.U16(0, "count");
      const std::string records(r.Rest(2, "records"));
      CompetitionsModule::Get().ShowOwnLobbyRecords(count, records,
                                                    [&ctx](std::string_view text) { return TruncateName(ctx, text); });
      return;
    }
    case 69:  // the lobby's end: nothing is kept
      return;
    case 70: {
      const uint16_t value = r.U16(0, "value");
      if (qm_ControlForm) qm_ControlForm->MaxSkills = value;
      return;
    }
    case 71: {
      const uint8_t value = r.U8(0, "item lock");
      if (value == 1) lobby.ItemLock = 1;
      else if (value == 2) lobby.ItemLock = 0;
      return;
    }
    default:
      return;
  }
}
