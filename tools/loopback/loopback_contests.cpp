// The competition desk: the tournament's and the school contest's queries
// (0x9B 3, 4, 7, 8) and the NPC team contest's (0x9B 13) are answered with
// fixed schedules, results and honour rolls (code 169, sub-codes 5, 6, 8, 9,
// 18 and 19); the prize choice (0x9B 6) and the role choices (0x9B 15, 19)
// are only recorded. OfferPrizes, OpenRoleChoice and SignUpForRace push the
// prize answer (169/7), the contest team (169/21) and the sign-up answer
// (169/1).
#include <cstring>
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string ContestName(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

std::string ContestDate(double days) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &days, 8);
  return s;
}

std::string ContestWord(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string ContestSub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

}  // namespace

bool LoopbackServer::AnswerContests(const Message& m) {
  if (m.code != 0x9B || m.payload.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  const std::string& p = m.payload;
  switch (sub) {
    case 3: {  // class, action, name
      if (p.size() < 3) return false;
      const uint8_t action = static_cast<uint8_t>(p[2]);
      std::string a = ContestSub(5) + '\0' + static_cast<char>(action);
      if (action == 1) a += ContestName("Rival") + ContestDate(0) + ContestDate(kContestDay);
      else if (action == 2) a += ContestName(p.substr(3)) + ContestDate(kContestDay) + "Rival";
      else if (action == 3) a += ContestName("Ace") + ContestName("Bo");
      else if (action == 4) a += ContestName(p.substr(3)) + std::string("\x03\x01\x02\x00", 4);
      SendShort(0xA9, a);
      return true;
    }
    case 4: {  // edition
      if (p.size() < 3) return false;
      const uint16_t edition = static_cast<uint16_t>(static_cast<uint8_t>(p[1]) | static_cast<uint8_t>(p[2]) << 8);
      SendShort(0xA9, ContestSub(6) + ContestWord(3) + ContestWord(edition) + ContestName("Champ") + ContestName("Second"));
      return true;
    }
    case 6:
      PrizeChoices.push_back(p.substr(1));
      return true;
    case 7: {  // school, action, name
      if (p.size() < 4) return false;
      const uint8_t action = static_cast<uint8_t>(p[3]);
      std::string a = ContestSub(8) + p.substr(1, 2) + static_cast<char>(action);
      if (action == 1) a += ContestName("Rival") + ContestDate(-1);
      else if (action == 2) a += ContestName(p.substr(4)) + ContestDate(kContestDay) + "Rival";
      else a += ContestName(p.substr(4)) + "\x03\x01\x02\x04";
      SendShort(0xA9, a);
      return true;
    }
    case 8:  // school, edition
      if (p.size() < 5) return false;
      SendShort(0xA9, ContestSub(9) + p.substr(1, 2) + ContestWord(5) + p.substr(3, 2) +
                          ContestName("First") + ContestName("Second"));
      return true;
    case 13:  // 5 own team, 6 a player's team
      if (p.size() < 2) return false;
      SendShort(0xA9, ContestSub(p[1] == 5 ? 18 : 19) + ContestName("Mate") + ContestName("Pal"));
      return true;
    case 15:
    case 19:
      RoleChoices.push_back(p);
      return true;
    default: return false;
  }
}

void LoopbackServer::OfferPrizes(uint8_t kind, const std::string& ids) {
  SendShort(0xA9, ContestSub(7) + static_cast<char>(kind) + '\0' + ids);
}

void LoopbackServer::OpenRoleChoice(uint32_t mate) {
  std::string a = ContestSub(21);
  for (uint32_t id : {static_cast<uint32_t>(OwnRoleId()), mate}) {
    for (int i = 0; i < 4; ++i) a.push_back(static_cast<char>((id >> (8 * i)) & 0xFF));
    a.push_back(id == mate ? 12 : 0);
  }
  SendShort(0xA9, a);
}

void LoopbackServer::SignUpForRace() {
  std::string a = ContestSub(1);
  a += "account001";
  a += "secret0001";
  SendShort(0xA9, a);
}

}  // namespace loopback
