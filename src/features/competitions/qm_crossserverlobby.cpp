/*
 * Decodes the fixed-size room and ranking records and keeps the lobby's numbered room table. Id 0
 * marks a free room and number 0 means no room, so the arrays are used from index 1. Listed rooms
 * go through PutListedRoom, which relies on FindGame and FirstFree.
 */
#include "features/competitions/qm_crossserverlobby.h"

#include "base/qm_fieldreader.h"

// The reads must add up to kSize: 41 bytes before the seats, with the names taking 16 and 17, then
// 16 seats of 7 bytes make 153.
CrossServerGameRec CrossServerGameRec::Read(FieldReader& r) {
  CrossServerGameRec g;
  g.FirstByte = r.NextU8("first byte");
  g.Mode = r.NextU8("game mode");
  g.Id = r.NextI32("game id");
  g.CreatorName = CutAtCharacter(r.NextShort(15, nullptr, "creator name"), 15, true);
  g.Name = CutAtCharacter(r.NextShort(16, nullptr, "game name"), 16, true);
  g.Players = r.NextU8("players");
  g.Capacity = r.NextU8("capacity");
  for (int s = 1; s <= kSeats; ++s) {
    CrossServerSeat& seat = g.Seats[static_cast<size_t>(s)];
    seat.Id = r.NextI32("seat id");
    seat.Open = r.NextU8("seat open flag");
    seat.Ready = r.NextU8("seat ready flag");
    seat.Mark = r.NextU8("seat mark");
  }
  return g;
}

CrossServerGameRec* Tqm_CrossServerLobby::Own() {
  if (OwnGame < 1 || OwnGame > kGames) return nullptr;
  return &Games[static_cast<size_t>(OwnGame)];
}

int Tqm_CrossServerLobby::FindGame(int32_t id) const {
  // Free rooms carry id 0, so without this test a search for 0 would return a free room.
  if (id == 0) return 0;
  for (int i = 1; i <= kGames; ++i) {
    if (Games[static_cast<size_t>(i)].Id == id) return i;
  }
  return 0;
}

int Tqm_CrossServerLobby::FirstFree() const {
  for (int i = 1; i <= kGames; ++i) {
    if (Games[static_cast<size_t>(i)].Id == 0) return i;
  }
  return 0;
}

// Looks up with find, so asking for an unknown page or slot does not create it.
std::string Tqm_CrossServerLobby::SchoolName(int page, int slot) const {
  const auto p = SchoolNames.find(page);
  if (p == SchoolNames.end()) return {};
  const auto s = p->second.find(slot);
  return s == p->second.end() ? std::string() : s->second;
}

WcgRankRec WcgRankRec::Read(FieldReader& r) {
  WcgRankRec e;
  e.Present = r.NextU32("present mark");
  // Skipped bytes still count towards the 59, so they must be stepped over to keep the following
  // fields aligned.
  r.Skip(2, "unread");
  e.Server = CutAtCharacter(r.NextShort(15, nullptr, "server name"), 15, true);
  e.Rank = r.NextU32("rank");
  e.Player = CutAtCharacter(r.NextShort(16, nullptr, "player name"), 16, true);
  e.Wins = r.NextU32("wins");
  e.Losses = r.NextU32("losses");
  r.Skip(8, "unread");
  return e;
}

// Looking for the id first keeps a relisted room in its number instead of adding it twice.
bool Tqm_CrossServerLobby::PutListedRoom(const CrossServerGameRec& room) {
  int number = FindGame(room.Id);
  if (number == 0) number = FirstFree();
  if (number == 0) return false;
  CrossServerGameRec& g = Games[static_cast<size_t>(number)];
  // Only these five fields are taken from the list; FirstByte, Mode and Seats of the stored room
  // keep their values.
  g.Id = room.Id;
  g.CreatorName = room.CreatorName;
  g.Name = room.Name;
  g.Players = room.Players;
  g.Capacity = room.Capacity;
  return true;
}
