/*
 * Turns plain look structures into the payload bytes of the social messages, with integers low
 * byte first, and decides which crowd member belongs where. The small put helpers append to one
 * growing string, the record writers build on them, and DemoSocialMessages pairs their results
 * with message codes in sending order. Membership is worked out from a man's index in the crowd,
 * so AssignSocial has to run on each look, with that same index, before DemoSocialMessages copies
 * the looks into player records.
 */
#include "loopback/loopback_players.h"

#include <algorithm>

namespace loopback {

namespace {

// Masks to the low 8 bits, which lets the wider writers pass shifted values unmasked: 0x1234
// through PlayersPutU16 becomes 34 12.
void PlayersPutU8(std::string& s, uint32_t v) { s.push_back(static_cast<char>(v & 0xFF)); }
void PlayersPutU16(std::string& s, uint32_t v) {
  PlayersPutU8(s, v);
  PlayersPutU8(s, v >> 8);
}
void PlayersPutU32(std::string& s, uint32_t v) {
  PlayersPutU16(s, v);
  PlayersPutU16(s, v >> 16);
}
// The length byte counts bytes, not characters, and the text is cut at 255 so that the two cannot
// disagree.
void PutText8(std::string& s, const std::string& text) {
  const size_t n = std::min<size_t>(text.size(), 255);
  PlayersPutU8(s, static_cast<uint32_t>(n));
  s.append(text, 0, n);
}

// The demo's sects (player-founded), organisations and party.
constexpr uint16_t kSectA = 101, kSectB = 102, kFixedSchool = 12;
constexpr uint16_t kOrgA = 300, kOrgB = 301;
constexpr uint16_t kParty = 7;
// The party: the leader and two members, standing near each other.
constexpr int kPartyLeader = 11, kPartyMembers[] = {18, 22};

}  // namespace

std::string PlayerRecord(const PlayerLook& p) {
  std::string s;
  PutText8(s, p.name);
  PutText8(s, p.nickname);
  PlayersPutU8(s, p.face);
  PlayersPutU8(s, p.figure);
  PlayersPutU16(s, p.sect);
  PlayersPutU16(s, p.org);
  PlayersPutU16(s, p.party);
  return s;
}

// No count goes in front, so a reader finds the next record only by walking the two text lengths.
// A record with both texts empty takes 10 bytes after its id.
std::string Players(const std::vector<PlayerLook>& players) {
  std::string s;
  for (const PlayerLook& p : players) {
    PlayersPutU32(s, p.id);
    s += PlayerRecord(p);
  }
  return s;
}

std::string Sects(const std::vector<SectLook>& sects) {
  std::string s;
  PlayersPutU16(s, static_cast<uint32_t>(sects.size()));
  for (const SectLook& e : sects) {
    PlayersPutU32(s, e.head);
    PlayersPutU16(s, e.id);
    // The name field is always 8 bytes wide, zero padded, and the length byte tells how much is
    // used. That keeps an entry at 4 + 2 + 1 + 8 + 32 = 47 bytes.
    const size_t n = std::min<size_t>(e.name.size(), 8);
    PlayersPutU8(s, static_cast<uint32_t>(n));
    s.append(e.name, 0, n);
    s.append(8 - n, '\0');
    // The position is the post, so vacant posts are written as 0 instead of being closed up;
    // holders past the eighth are dropped.
    for (size_t i = 0; i < 8; ++i) PlayersPutU32(s, i < e.holders.size() ? e.holders[i] : 0);
  }
  return s;
}

std::string Organisations(const std::vector<OrgLook>& orgs) {
  std::string s;
  for (const OrgLook& o : orgs) {
    PlayersPutU16(s, o.id);
    // Always 15 places, 60 bytes, so the name's length byte sits at a fixed offset in the record.
    for (size_t i = 0; i < 15; ++i) PlayersPutU32(s, i < o.members.size() ? o.members[i] : 0);
    PutText8(s, o.name);
  }
  return s;
}

std::string Parties(const std::vector<PartyLook>& parties) {
  std::string s;
  for (const PartyLook& p : parties) {
    PlayersPutU16(s, p.id);
    PlayersPutU32(s, p.leader);
    PutText8(s, p.name);
  }
  return s;
}

// The name goes last without a length byte, unlike in Parties, so it runs to the end of the
// payload.
std::string PartyFormed(uint32_t leader, uint16_t party, const std::string& name) {
  std::string s;
  PlayersPutU32(s, leader);
  PlayersPutU16(s, party);
  return s + name;
}

std::string PlayerId(uint32_t id) {
  std::string s;
  PlayersPutU32(s, id);
  return s;
}

std::string PartyAndTitles(uint8_t sub, const std::string& rest) { return std::string(1, static_cast<char>(sub)) + rest; }

std::string PlayerValue(uint32_t id, uint16_t value) {
  std::string s;
  PlayersPutU32(s, id);
  PlayersPutU16(s, value);
  return s;
}

std::string PlayerValues(const std::vector<std::pair<uint32_t, uint32_t>>& values) {
  std::string s(1, '\3');
  for (const auto& [id, value] : values) {
    PlayersPutU32(s, id);
    PlayersPutU32(s, value);
  }
  return s;
}

// The count constructor is needed for the zero byte: a "\0" literal would convert to an empty
// string.
std::string DuelChallenge(uint32_t challenger) { return std::string(1, '\0') + PlayerId(challenger); }

// The index must not be negative, as it selects from the table by remainder. Member 18 gets
// kFixedSchool (18 % 4 = 2), kOrgA (18 % 3 = 0) and, being listed, kParty.
void AssignSocial(ManLook& look, int i) {
  static constexpr uint16_t kSects[] = {kSectA, kSectB, kFixedSchool, 0};
  look.school = kSects[i % 4];
  look.org = i % 3 == 0 ? kOrgA : (i % 3 == 1 ? kOrgB : 0);
  const bool inParty =
      i == kPartyLeader || std::find(std::begin(kPartyMembers), std::end(kPartyMembers), i) != std::end(kPartyMembers);
  look.party = inParty ? kParty : 0;
}

std::vector<std::pair<uint8_t, std::string>> DemoSocialMessages(const std::vector<ManLook>& crowd) {
  std::vector<std::pair<uint8_t, std::string>> out;
  // An index beyond the crowd yields id 0, so a small crowd leaves places vacant instead of
  // reading past its end.
  const auto idOf = [&crowd](int i) { return i < static_cast<int>(crowd.size()) ? crowd[static_cast<size_t>(i)].id : 0u; };
  // Heads and holders follow the remainders in AssignSocial: 0, 4 and 8 fall to kSectA, 1 and 5 to
  // kSectB. Change both together.
  out.emplace_back(0x43, Sects({{idOf(0), kSectA, "青龙会", {idOf(4), 0, idOf(8)}},
                                {idOf(1), kSectB, "白虎堂", {idOf(5)}}}));
  OrgLook a{kOrgA, {}, "铁剑盟"}, b{kOrgB, {}, "逍遥阁"};
  for (size_t i = 0; i < crowd.size(); ++i) {
    OrgLook& o = i % 3 == 0 ? a : b;
    // Repeats the rule of AssignSocial: remainder 2 belongs to no organisation, although the line
    // above picks b for it. The limit of 15 matches the places in the record.
    if (i % 3 != 2 && o.members.size() < 15) o.members.push_back(crowd[i].id);
  }
  out.emplace_back(0x44, Organisations({a, b}));
  std::vector<PlayerLook> players;
  for (size_t i = 0; i < crowd.size(); ++i) {
    const ManLook& m = crowd[i];
    players.push_back({m.id, m.name, i % 5 == 0 ? "游侠" : "", m.face, m.figure, m.school, m.org, m.party});
  }
  out.emplace_back(0x40, Players(players));
  out.emplace_back(0x45, Parties({{kParty, idOf(kPartyLeader), "侠客行"}}));
  // The world's three title holders and its three best ranked: crowns,
  // titles and ranking marks over their heads.
  out.emplace_back(0x2F, PartyAndTitles(4, PlayerId(idOf(2)) + PlayerId(idOf(6)) + PlayerId(idOf(10))));
  out.emplace_back(0x2F, PartyAndTitles(9, PlayerId(idOf(3)) + PlayerId(idOf(7)) + PlayerId(idOf(13))));
  // The fixed school's first three posts: its members' school titles.
  out.emplace_back(0x2F, PartyAndTitles(5, std::string{1, static_cast<char>(kFixedSchool), 3} + PlayerId(idOf(14)) +
                                               PlayerId(idOf(18)) + PlayerId(idOf(22))));
  return out;
}

}  // namespace loopback
