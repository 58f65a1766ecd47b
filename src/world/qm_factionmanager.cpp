/*
 * Keeps the sects in a fixed array of owned slots and the holders of the schools' posts in a plain
 * table beside it. Sect look-ups go from a number through IndexOfId to a slot and through Items to
 * the record, so an unknown number ends as a null pointer. AddSlot and Delete together maintain
 * Count and HighWater, on which the search for a free slot rests. The two list loaders read their
 * whole message into local storage before they change a table. Sect membership itself lives in the
 * player records, reached through qm_PlayerManager where that exists.
 */
#include "world/qm_factionmanager.h"

#include <climits>
#include <span>
#include <stdexcept>
#include <vector>

#include "base/qm_fieldreader.h"
#include "gamedata/common_data.h"
#include "gamedata/const_texts.h"
#include "world/qm_playermanager.h"
#include "world/social_hooks.h"

Tqm_FactionManager* FactionManager = nullptr;

namespace {
// The sects whose standing the server switches, in order; the last is the
// player-founded school.
constexpr uint16_t kSwitchSchools[] = {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36};
constexpr uint16_t kFoundedSchool = 101;
// The sects named after the fixed schools.
constexpr uint16_t kFirstNamed = 10, kLastNamed = 37;
}  // namespace

// The table is empty here, so AddSlot hands out slots 0 to 41 in turn for the sects 1 to 42. Names
// are indexed from the first named sect: sect 10 takes name 0 and sect 37 takes name 27.
Tqm_FactionManager::Tqm_FactionManager() {
  for (int32_t i = 0; i < kFixedSchools; ++i) Schools[static_cast<size_t>(i)].School = kSwitchSchools[i];
  Founded.School = kFoundedSchool;
  for (uint16_t id = 1; id <= kPrecreated; ++id) {
    Tqm_Faction* f = Items(AddSlot(id));
    if (id >= kFirstNamed && id <= kLastNamed) f->Name = std::string(gamedata::SchoolNames[id - kFirstNamed]);
  }
}

Tqm_FactionManager::~Tqm_FactionManager() = default;

// School 0 marks an unused entry, so a query for 0 must not match one. The founded school is not
// searched here; Switch covers it as well.
const Tqm_FactionManager::Entry* Tqm_FactionManager::Find(uint16_t school) const {
  for (const Entry& e : Schools)
    if (e.School == school && school != 0) return &e;
  return nullptr;
}

Tqm_FactionManager::Entry* Tqm_FactionManager::Switch(uint16_t school) {
  if (school == 0) return nullptr;
  for (Entry& e : Schools)
    if (e.School == school) return &e;
  return Founded.School == school ? &Founded : nullptr;
}

// Slots below HighWater may be empty after a Delete, hence the null test. Should two slots carry
// the same number, the lower one is found.
int32_t Tqm_FactionManager::IndexOfId(uint16_t id) const {
  for (int32_t i = 0; i < HighWater; ++i)
    if (const Tqm_Faction* f = Slots[static_cast<size_t>(i)].get(); f && f->Id == id) return i;
  return -1;
}

// Accepts the -1 of IndexOfId and answers null, which lets FindSect chain the two without a test
// of its own. An emptied slot gives null too.
Tqm_Faction* Tqm_FactionManager::Items(int32_t index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

std::string Tqm_FactionManager::NameOf(uint16_t id) const {
  const Tqm_Faction* f = FindSect(id);
  return f ? f->Name : std::string();
}

// Count equal to HighWater means there is no gap, so the sect goes on the end; otherwise a gap
// must exist below HighWater and the lowest is filled. With slots 0 to 44 used and slot 20
// deleted, Count is 44 and HighWater 45, and the next sect lands in slot 20.
int32_t Tqm_FactionManager::AddSlot(uint16_t id) {
  int32_t slot = -1;
  if (Count == HighWater) {
    if (HighWater >= kCapacity) throw std::length_error("the sect table is full");
    slot = HighWater;
  } else {
    for (int32_t i = 0; i < HighWater && slot < 0; ++i)
      if (!Slots[static_cast<size_t>(i)]) slot = i;
  }
  auto f = std::make_unique<Tqm_Faction>();
  f->Id = id;
  Slots[static_cast<size_t>(slot)] = std::move(f);
  ++Count;
  if (slot >= HighWater) HighWater = slot + 1;
  return slot;
}

void Tqm_FactionManager::AddFaction(uint16_t id, uint32_t head, std::string_view name) {
  Tqm_Faction* f = Items(AddSlot(id));
  f->Name = std::string(name.substr(0, 20));
  f->Head = head;
}

void Tqm_FactionManager::LoadList(uint16_t count, std::string_view payload) {
  FieldReader r(payload, "sect list");
  std::vector<Tqm_Faction> read;
  for (uint16_t i = 0; i < count; ++i) {
    Tqm_Faction f;
    f.Head = r.NextU32("head");
    f.Id = r.NextU16("sect number");
    f.Name = r.NextShort(8, nullptr, "sect name");
    for (uint32_t& h : f.PostHolders) h = r.NextU32("post holder");
    read.push_back(std::move(f));
  }
  // The room is checked for the whole list at once, so AddSlot cannot run out halfway through and
  // leave part of the list stored.
  if (static_cast<int32_t>(read.size()) > kCapacity - Count) throw std::length_error("the sect table is full");
  for (Tqm_Faction& f : read) *Items(AddSlot(f.Id)) = std::move(f);
}

// The result is 64 bits wide so that -1 stays distinct from every 32-bit head, and from 0 for a
// sect whose head was cleared.
int64_t Tqm_FactionManager::HeadOf(uint16_t id) const {
  const Tqm_Faction* f = FindSect(id);
  return f ? static_cast<int64_t>(f->Head) : -1;
}

void Tqm_FactionManager::ClearHead(uint16_t id) {
  if (Tqm_Faction* f = FindSect(id)) f->Head = 0;
}

bool Tqm_FactionManager::IsLeader(uint16_t id, uint32_t player) const {
  const Tqm_Faction* f = FindSect(id);
  return f && f->Head == player;
}

// Each post owns two neighbouring entries: post 3 is entries 4 and 5.
bool Tqm_FactionManager::HoldsPost(uint16_t id, uint32_t player, int post) const {
  const Tqm_Faction* f = FindSect(id);
  if (!f || post < 1 || post > 4) return false;
  return f->PostHolders[static_cast<size_t>(2 * post - 2)] == player ||
         f->PostHolders[static_cast<size_t>(2 * post - 1)] == player;
}

// Slots count single holders, not posts: slot 5 is entry 4, the first holder of post 3 in
// HoldsPost. The sect comes from the player's own record.
void Tqm_FactionManager::SetPostHolder(int slot, int32_t player) {
  if (slot < 1 || slot > 8) return;
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(player) : nullptr;
  if (Tqm_Faction* f = FindSect(p ? p->Sect : 0)) f->PostHolders[static_cast<size_t>(slot - 1)] = static_cast<uint32_t>(player);
}

// Lowering HighWater past empty slots at the end keeps the last slot below it occupied. Gaps
// further down stay for AddSlot to refill.
void Tqm_FactionManager::Delete(uint16_t id) {
  const int32_t slot = IndexOfId(id);
  if (slot < 0) return;
  --Count;
  Slots[static_cast<size_t>(slot)].reset();
  while (HighWater > 0 && !Slots[static_cast<size_t>(HighWater - 1)]) --HighWater;
  if (qm_PlayerManager) qm_PlayerManager->ClearSect(0, id);
}

void Tqm_FactionManager::LoadSchoolPosts(std::string_view payload) {
  FieldReader r(payload, "school posts");
  struct School {
    int index;
    std::vector<uint32_t> holders;
  };
  std::vector<School> read;
  bool special = false;
  uint32_t specialId = 0;
  const uint8_t n = r.NextU8("school count");
  for (uint8_t i = 0; i < n; ++i) {
    // The count byte follows every code, so it is consumed even for a code above 100, which makes
    // no use of it.
    const uint8_t code = r.NextU8("school code");
    const uint8_t k = r.NextU8("post count");
    if (code > 100) {
      special = true;
      specialId = r.NextU32("special id");
      break;
    }
    const int index = gamedata::SchoolIndexOf(code);
    // An unknown code only ends the reading; the schools read before it are still applied below.
    if (index == 0) break;
    // A row of SchoolPosts has seven places, so a larger count would write past it. Throwing here
    // leaves the table as it was.
    if (k > kSchoolPosts) throw TFieldError("school posts: school " + std::to_string(code) + " names " +
                                            std::to_string(k) + " posts (at most 7)");
    School s{index, {}};
    for (uint8_t p = 0; p < k; ++p) s.holders.push_back(r.NextU32("post holder"));
    read.push_back(std::move(s));
  }
  // School indexes start at 1, rows at 0. A school listed with fewer than seven holders keeps its
  // old entries in the remaining posts.
  for (const School& s : read)
    for (size_t p = 0; p < s.holders.size(); ++p) SchoolPosts[static_cast<size_t>(s.index - 1)][p] = s.holders[p];
  if (special && qm_PlayerManager) qm_PlayerManager->SchoolSpecialId = specialId;
}

// An empty post holds 0, so player 0 is refused before the comparison with the first post.
bool Tqm_FactionManager::IsSchoolHead(uint8_t code, uint32_t player) const {
  const int index = gamedata::SchoolIndexOf(code);
  return index > 0 && player != 0 && SchoolPosts[static_cast<size_t>(index - 1)][0] == player;
}

bool Tqm_FactionManager::HasSchoolRecord(uint16_t school, uint32_t player, int32_t) const {
  // The range is tested before narrowing, since 266 would otherwise turn into school 10.
  return school <= 255 && IsSchoolHead(static_cast<uint8_t>(school), player);
}

namespace {
std::span<const std::string_view> TitlesOf(uint8_t code) {
  using namespace gamedata;
  switch (code) {
    case 10: return SchoolPostTitles10;
    case 11: return SchoolPostTitles11;
    case 12: return SchoolPostTitles12;
    case 13: return SchoolPostTitles13;
    case 14: return SchoolPostTitles14;
    case 15: return SchoolPostTitles15;
    case 19: return SchoolPostTitles19;
    case 21: return SchoolPostTitles21;
    case 22: return SchoolPostTitles22;
    case 23: return SchoolPostTitles23;
    case 25: return SchoolPostTitles25;
    case 26: return SchoolPostTitles26;
    case 27: return SchoolPostTitles27;
    case 32: return SchoolPostTitles32;
    case 33: return SchoolPostTitles33;
    case 36: return SchoolPostTitles36;
    default: return {};
  }
}
}  // namespace

// The first place holding the player decides, by school and then by post; later places are not
// looked at, even when this one yields no title.
std::string Tqm_FactionManager::GetSchoolTitle(uint32_t player, uint8_t flags) const {
  if (player == 0) return {};
  if (SocialHooks.IdHidden && player <= INT32_MAX && SocialHooks.IdHidden(static_cast<int32_t>(player))) return {};
  for (int s = 0; s < kSchools; ++s) {
    for (int p = 0; p < kSchoolPosts; ++p) {
      if (SchoolPosts[static_cast<size_t>(s)][static_cast<size_t>(p)] != player) continue;
      const uint8_t code = gamedata::SchoolTable[static_cast<size_t>(s)].sectCode;
      if (code < 10 || code > 36) return {};
      const auto titles = TitlesOf(code);
      size_t entry = static_cast<size_t>(p);
      // A table of 14 holds two sets of seven. Post index 2 with flags 200 reads entry 9 there,
      // while tables of another size ignore the flags.
      if (titles.size() == 14 && flags >= 128) entry += 7;
      return entry < titles.size() ? std::string(titles[entry]) : std::string();
    }
  }
  return {};
}
