// The demo's list pages: the players they name and one scripted message per
// page (the bounty list, the game masters and mentors on line, the sect's
// members, roster, store and discipline lists, the child's pages, the
// treasure draws, a list named by its kind byte and an item record list).
#include <cstring>
#include <string>

#include "loopback/loopback_players.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

// The base of the other helpers here: each int becomes one byte, its upper bits dropped.
std::string ListPageBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Both halves are ints after promotion, which is what the list of ints wants; the low byte comes
// first.
std::string ListPageWord(uint16_t v) { return ListPageBytes({v & 0xFF, v >> 8}); }

// The low word goes first, so all four bytes run from lowest to highest: 1234 becomes D2 04 00 00.
std::string ListPageLong(uint32_t v) {
  return ListPageWord(static_cast<uint16_t>(v & 0xFFFF)) + ListPageWord(static_cast<uint16_t>(v >> 16));
}

// The length must fit in one byte, so a text may have at most 255 characters. An empty text is a
// single zero byte.
std::string ListPageShort(const std::string& s) { return ListPageBytes({static_cast<int>(s.size())}) + s; }

// A name field: a length byte and 16 bytes of room.
std::string ListPageName(const std::string& s) { return ListPageShort(s) + std::string(16 - s.size(), '\0'); }

// A sect title field: a length byte and 8 bytes of room.
std::string ListPageTitle(const std::string& s) { return ListPageShort(s) + std::string(8 - s.size(), '\0'); }

// The double's memory is copied unchanged, fraction included, so 46000.5 keeps its half day.
std::string ListPageDate(double days) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &days, 8);
  return s;
}

}  // namespace

// Introduces the players whom the scripted pages name. The script refers to them by id in some
// pages and by name in others, so a name changed here must be changed in ListPageScript too.
// "Away" in the roster has no look here.
void LoopbackServer::SendListPagePlayers(int32_t ownId) {
  // The size is fixed before the entries are filled by index, so a fifth player needs a larger
  // number here.
  std::vector<PlayerLook> looks(4);
  looks[0].id = static_cast<uint32_t>(ownId);
  looks[0].name = "Keeper";
  // Must be the sect id that the 0x43 message below carries, as must the pupil's and the elder's.
  // The warden's sect is left at its default.
  looks[0].sect = kListSect;
  looks[1].id = kListWarden;
  looks[1].name = "Warden";
  looks[2].id = kListPupil;
  looks[2].name = "Pupil";
  looks[2].sect = kListSect;
  looks[3].id = kListElder;
  looks[3].name = "Elder";
  looks[3].sect = kListSect;
  // The sect's message goes out before the players whose looks refer to it by id.
  SendShort(0x43, Sects({SectLook{static_cast<uint32_t>(ownId), kListSect, "Blue", {}}}));
  SendShort(0x40, Players(looks));
}

// Builds the script without sending it: each entry holds the page's name, the message code and the
// payload. The pages sect_members and sect_apprentices carry the same code and bytes, so just the
// name tells them apart. Names in fixed fields must fit their room, 16 bytes for a player and 8
// for a title, because the padding is the room minus the length.
std::vector<LoopbackServer::ListPageMessage> LoopbackServer::ListPageScript() {
  // The names give the codes in decimal: 0xB9 is 185, 0xBF is 191 and 0xA9 is 169. For these codes
  // the payload's first byte is the sub-code, while the payloads of 0x73, 0x79 and 0x90 begin at
  // once with a name's length.
  const uint8_t k185 = 0xB9, k191 = 0xBF, k169 = 0xA9;
  return {
      {"bounty", 0x73, ListPageShort("Pupil") + ListPageLong(1234) + ListPageShort("Elder") + ListPageLong(56)},
      {"game_masters", 0x79, ListPageShort("Warden") + ListPageShort("Pupil")},
      {"mentors", 0x90, ListPageShort("Elder") + ListPageShort("Warden")},
      {"sect_members", k185,
       ListPageBytes({46}) + ListPageLong(kListPupil) + ListPageShort("Elder") + ListPageBytes({0}) +
           ListPageLong(kListElder) + ListPageShort("Master") + ListPageBytes({1})},
      {"sect_apprentices", k185,
       ListPageBytes({46}) + ListPageLong(kListPupil) + ListPageShort("Elder") + ListPageBytes({0}) +
           ListPageLong(kListElder) + ListPageShort("Master") + ListPageBytes({1})},
      {"sect_roster", k191,
       ListPageBytes({8}) + ListPageWord(2) + ListPageName("Elder") + ListPageTitle("Elder") + ListPageBytes({1}) +
           ListPageName("Pupil") + ListPageTitle("") + ListPageBytes({0}) + ListPageName("Away") +
           ListPageTitle("") + ListPageBytes({1})},
      {"sect_store", k191,
       ListPageBytes({17}) + ListPageWord(2) + ListPageWord(13001) + ListPageWord(0) + ListPageBytes({0}) +
           ListPageWord(3) + ListPageWord(11001) + ListPageWord(0) + ListPageBytes({0}) + ListPageWord(9)},
      {"sect_pardons", k191,
       ListPageBytes({24}) + ListPageWord(1) + ListPageLong(kListPupil) + ListPageName("Pupil") +
           ListPageBytes({1, 30}) + ListPageLong(kListElder) + ListPageName("Elder") + ListPageBytes({3, 5})},
      {"sect_blacklist", k191,
       ListPageBytes({43}) + ListPageWord(12) + ListPageWord(0) + ListPageLong(kListPupil) + ListPageName("Pupil") +
           ListPageBytes({3}) + ListPageWord(7) + ListPageBytes({1})},
      {"sect_punishments", k191,
       ListPageBytes({49}) + ListPageWord(1) + ListPageLong(kListPupil) + ListPageName("Pupil") +
           ListPageBytes({0x05}) + ListPageLong(kListElder) + ListPageName("Elder") + ListPageBytes({0x10})},
      {"pregnancy_dates", k191, ListPageBytes({63}) + ListPageDate(46000.5) + ListPageDate(46280.25)},
      {"guardian", k191, ListPageBytes({64})},
      {"treasure_draws", k169, ListPageBytes({97, 3, 5, 5, 5, 0, 0, 2, 1, 1, 2})},
      {"renaming", k169, ListPageBytes({151, 12})},
      {"item_records", k169, ListPageBytes({153}) + ListPageWord(13001) + ListPageBytes({3, 0}) +
                                 ListPageWord(11001) + ListPageBytes({1, 4})},
      {"true_martial", k169, ListPageBytes({151, 45, 7}) + ListPageWord(320)},
  };
}

}  // namespace loopback
