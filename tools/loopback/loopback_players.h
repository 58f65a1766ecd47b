// The loopback server's messages of the social tables: player records,
// sects, organisations, parties and their changes; and the demo's sects,
// organisations and party that the crowd belongs to.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "loopback/loopback_men.h"

namespace loopback {

// ---- message writers (payloads, without the code) ------------------------------
struct PlayerLook {
  uint32_t id = 0;
  std::string name, nickname;
  uint8_t face = 1, figure = 1;
  uint16_t sect = 0, org = 0, party = 0;
};
struct SectLook {
  uint32_t head = 0;
  uint16_t id = 0;
  std::string name;                 // at most 8 bytes
  std::vector<uint32_t> holders;    // up to 8 post holders
};
struct OrgLook {
  uint16_t id = 0;
  std::vector<uint32_t> members;    // places 1..15
  std::string name;
};
struct PartyLook {
  uint16_t id = 0;
  uint32_t leader = 0;
  std::string name;
};
// One player record (after its id) and 0x40 / 0x60 player lists.
std::string PlayerRecord(const PlayerLook& p);
std::string Players(const std::vector<PlayerLook>& players);
// 0x43: the sect count and the 47-byte entries.
std::string Sects(const std::vector<SectLook>& sects);
// 0x44: organisation id and record, repeated.
std::string Organisations(const std::vector<OrgLook>& orgs);
// 0x45: party id, leader, name, repeated.
std::string Parties(const std::vector<PartyLook>& parties);
// 0x2A party formed; 0x2B disbanded, 0x2C kick, 0x2D leave, 0x2E invitation:
// one id each.
std::string PartyFormed(uint32_t leader, uint16_t party, const std::string& name);
std::string PlayerId(uint32_t id);
// 0x2F: a sub-code and its bytes.
std::string PartyAndTitles(uint8_t sub, const std::string& rest);
// 0x96: one player's value; 0x8A kind 3: (id, value) records.
std::string PlayerValue(uint32_t id, uint16_t value);
std::string PlayerValues(const std::vector<std::pair<uint32_t, uint32_t>>& values);
// 0x32 kind 0: a duel challenge.
std::string DuelChallenge(uint32_t challenger);

// ---- the demo --------------------------------------------------------------------
// The sect, organisation and party of crowd member i (0-based), written into
// its look so that its character records agree with its player record.
void AssignSocial(ManLook& look, int i);
// The messages that tell the client the demo's sects, organisations, the
// crowd's player records and the party, to be sent before the crowd.
std::vector<std::pair<uint8_t, std::string>> DemoSocialMessages(const std::vector<ManLook>& crowd);

}  // namespace loopback
