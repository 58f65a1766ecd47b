/*
 * Keeps the player records in a fixed slot table with an id index beside it, and copies names,
 * looks and memberships between the records and the characters on the map. A lookup by id uses the
 * index while every id is held once, and a scan of the used slots otherwise. AddPlayer and
 * RemovePlayer keep slots, index, Count, HighWater and SharedIds in agreement, so a slot must
 * change hands only through them. The free functions at the end also work while no players table
 * exists: they then answer null, false or 0, or do nothing.
 */
#include "world/qm_playermanager.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"
#include "protocol/request_hooks.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"
#include "world/qm_factionmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"

Tqm_PlayerManager* qm_PlayerManager = nullptr;

namespace {
// The requests look up the players in view through this.
[[maybe_unused]] const bool kPlayerRequestHooksSet = [] {
  // Set during static initialisation, before any table exists; the table is looked up at each
  // call. On false, id keeps the caller's value.
  RequestHooks.PlayerIdByName = [](std::string_view name, int32_t& id) {
    const Tqm_Player* player = OnlinePlayer(name);
    if (!player) return false;
    id = player->Id;
    return true;
  };
  return true;
}();
}  // namespace

std::string Tqm_Player::GetDisplayName() const {
  std::string s = Name;
  // The walk goes character by character: a byte from 0x80 up takes the next byte with it. In B0
  // A1 40 the pair is B0 A1 and the 40 stands alone, so nothing is replaced; a plain search for A1
  // 40 would break that character. A lone last byte is left as it is.
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) < 0x80) continue;
    if (static_cast<unsigned char>(s[i]) == 0xA1 && static_cast<unsigned char>(s[i + 1]) == 0x40)
      s[i + 1] = static_cast<char>(0xB7);
    ++i;
  }
  return s;
}

void Tqm_Player::SetSecondName(std::string_view name) {
  size_t pos = 0;
  // Sixteen double-byte characters give up to 32 bytes, whereas SetNickname cuts the same field at
  // 16 bytes. A high byte at the very end counts as one, so pos never passes the end.
  for (int chars = 0; chars < 16 && pos < name.size(); ++chars)
    pos += static_cast<unsigned char>(name[pos]) >= 0x80 && pos + 1 < name.size() ? 2 : 1;
  SecondName.assign(name.substr(0, pos));
}

void Tqm_Player::LoadFromMessage(std::string& payload) {
  FieldReader r(payload, "player record");
  const uint8_t nameLength = r.NextU8("name length");
  const std::string name(r.NextBytes(nameLength, "name"));
  const uint8_t nickLength = r.NextU8("nickname length");
  const std::string nick(r.NextBytes(nickLength, "nickname"));
  const uint8_t face = r.NextU8("face");
  const uint8_t figure = r.NextU8("figure");
  const uint16_t sect = r.NextU16("sect");
  const uint16_t org = r.NextU16("organisation");
  const uint16_t party = r.NextU16("party");
  SetName(name);
  // The sanitized name goes through SetName again, so the 16-byte limit holds for whatever
  // SanitizeName returns.
  SetName(Tqm_ManManager::SanitizeName(Name));
  SetNickname(nick);
  Face = face;
  Figure = figure;
  Sect = sect;
  OrgId = org;
  PartyId = party;
  // Erased only now that every field has been read and the names are held in strings of their own.
  payload.erase(0, r.Position());
  SetSectName(FactionManager ? FactionManager->NameOf(sect) : std::string());
  SetOrgName(qm_OrgManager ? qm_OrgManager->NameOf(org) : std::string());
}

Tqm_PlayerManager::Tqm_PlayerManager() = default;
Tqm_PlayerManager::~Tqm_PlayerManager() = default;

// Goes upwards, so among records sharing an id the lowest slot wins. Free slots inside the used
// range are passed over.
int32_t Tqm_PlayerManager::IndexOfIdByScan(int32_t id) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_Player* p = Slots[static_cast<size_t>(i)].get();
    if (p && p->Id == id) return i;
  }
  return -1;
}

int32_t Tqm_PlayerManager::IndexOfName(std::string_view name) const {
  const std::string wanted = UpperCaseLetters(name);
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_Player* p = Slots[static_cast<size_t>(i)].get();
    // Comparing lengths first spares the case conversion for most records. An empty name matches
    // the first record whose name is still empty, as a new one's is.
    if (p && p->Name.size() == wanted.size() && UpperCaseLetters(p->Name) == wanted) return i;
  }
  return -1;
}

// Accepts the -1 of a failed lookup and answers null, so Find and OnlinePlayer can pass an index
// on unchecked.
Tqm_Player* Tqm_PlayerManager::Items(int32_t index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

const Tqm_Player* OnlinePlayer(std::string_view name) {
  return qm_PlayerManager ? qm_PlayerManager->Items(qm_PlayerManager->IndexOfName(name)) : nullptr;
}

int32_t Tqm_PlayerManager::AddPlayer(int32_t id) {
  int32_t slot = -1;
  // Equal counts mean the used range has no gap, so the record goes at its end. Otherwise a free
  // slot must lie below HighWater: with HighWater 5, Count 4 and slot 2 free, the loop takes slot
  // 2 and HighWater stays 5.
  if (Count == HighWater) {
    if (HighWater >= kCapacity) throw std::length_error("the player table is full");
    slot = HighWater;
  } else {
    for (int32_t i = 0; i < HighWater; ++i) {
      if (!Slots[static_cast<size_t>(i)]) {
        slot = i;
        break;
      }
    }
  }
  Slots[static_cast<size_t>(slot)] = std::make_unique<Tqm_Player>(id, std::string());
  const uint32_t key = static_cast<uint32_t>(id);
  // Asked before the insert, since afterwards the id would be found in any case. A nonzero
  // SharedIds sends IndexOfId to the scan.
  if (IdIndex.Find(key) >= 0) ++SharedIds;
  IdIndex.Insert(key, slot);
  ++Count;
  if (slot >= HighWater) HighWater = slot + 1;
  return slot;
}

void Tqm_PlayerManager::CountSharedIds() {
  SharedIds = 0;
  // The index answers one slot per id; each filled slot that is not the answer for its own id
  // counts as shared.
  for (int32_t i = 0; i < HighWater; ++i)
    if (Slots[static_cast<size_t>(i)] && IdIndex.Find(IdIndex.EnteredId(i)) != i) ++SharedIds;
}

Tqm_Player* Tqm_PlayerManager::Ensure(int32_t id) {
  if (Tqm_Player* p = Find(id)) return p;
  // Tested here so that a full table gives null instead of the exception AddPlayer raises.
  if (Count >= kCapacity) return nullptr;
  return Items(AddPlayer(id));
}

void Tqm_PlayerManager::LoadPlayer(int32_t index, std::string& payload) {
  if (Tqm_Player* p = Items(index)) p->LoadFromMessage(payload);
}

int32_t Tqm_PlayerManager::RemovePlayer(int32_t id) {
  const int32_t slot = IndexOfId(id);
  if (slot < 0) return -1;
  --Count;
  Slots[static_cast<size_t>(slot)].reset();
  // The index entry goes with its slot, then HighWater drops past all free slots at the end: with
  // slot 3 already free, removing slot 4 takes it from 5 to 3. AddPlayer's test for gaps relies on
  // Count and HighWater both being right.
  IdIndex.Erase(static_cast<uint32_t>(id), slot);
  while (HighWater > 0 && !Slots[static_cast<size_t>(HighWater - 1)]) --HighWater;
  // The removal may have ended the last sharing; a recount of 0 gives the lookups back to the
  // index.
  if (SharedIds > 0) CountSharedIds();
  // The player's kid leaves with him: its figure (standing down first) and
  // its record.
  const uint32_t kid = static_cast<uint32_t>(id) + TDrel_ChildMan::kIdOffset;
  if (ChildManager) {
    if (TDrel_ChildMan* child = ChildManager->FindChild(kid)) {
      child->State = 0;
      ChildManager->RemoveChild(kid);
    }
  }
  if (KidManager) KidManager->Remove(kid);
  return slot;
}

namespace {
// The player's character on the map keeps the record's organisation and sect.
void KeepManInStep(const Tqm_Player& p) {
  Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(p.Id)) : nullptr;
  if (!man) return;
  man->OrgId = p.OrgId;
  man->SchoolNo = p.Sect;
}

void ClearSectOf(Tqm_Player& p) {
  p.Sect = 0;
  p.SectName.clear();
  p.SectTitle.clear();
  KeepManInStep(p);
}
}  // namespace

void Tqm_PlayerManager::ClearOrg(uint16_t orgId) {
  for (int32_t i = 0; i < HighWater; ++i)
    if (Tqm_Player* p = Items(i); p && p->OrgId == orgId) {
      p->OrgId = 0;
      KeepManInStep(*p);
    }
}

void Tqm_PlayerManager::ReplaceOrg(uint16_t oldId, uint16_t newId) {
  for (int32_t i = 0; i < HighWater; ++i)
    if (Tqm_Player* p = Items(i); p && p->OrgId == oldId) {
      p->OrgId = newId;
      KeepManInStep(*p);
    }
}

void Tqm_PlayerManager::ClearSect(int32_t playerId, uint16_t sectId) {
  if (playerId != 0)
    if (Tqm_Player* p = Find(playerId)) ClearSectOf(*p);
  // Sect 0 means no sect. Without this return the loop would match every player who has none.
  if (sectId == 0) return;
  for (int32_t i = 0; i < HighWater; ++i)
    if (Tqm_Player* p = Items(i); p && p->Sect == sectId) ClearSectOf(*p);
}

void Tqm_PlayerManager::SetSectTitles(std::string_view payload) {
  FieldReader r(payload, "sect titles");
  r.Skip(2, "head");
  // Titles are stored entry by entry, so those ahead of a cut-off entry stay stored when the
  // reader raises its error.
  while (r.Remaining() > 0) {
    const int32_t id = r.NextI32("player id");
    const std::string title = r.NextShort(8, nullptr, "title");
    if (Tqm_Player* p = Find(id)) p->SetSectTitle(title);
  }
}

// ListBoth is worked out from ListA as it stands now, so ListA has to be filled first. With A = 5,
// 7 and B = 7, 7, 9 the common part is 7, 7.
void Tqm_PlayerManager::SetListB(std::vector<uint32_t> ids) {
  ListB = std::move(ids);
  ListBoth.clear();
  std::unordered_map<uint32_t, size_t> timesInB;
  for (uint32_t b : ListB) ++timesInB[b];
  const size_t most = ListA.size() + ListB.size();
  for (uint32_t a : ListA) {
    const auto in = timesInB.find(a);
    if (in == timesInB.end()) continue;
    // The cap counts over the whole result: 7 standing three times in A and four times in B would
    // give 12 entries, but stops at 3 + 4 = 7.
    for (size_t k = 0; k < in->second && ListBoth.size() < most; ++k) ListBoth.push_back(a);
  }
}

void Tqm_PlayerManager::MarkPlayers(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    // Record and glow are handled separately: an id without a record still has its glow requested,
    // and a record is marked even when there is no ManManager.
    if (Tqm_Player* p = Find(id)) p->Marked = 1;
    if (ManManager) ManManager->ShowGlowMark(static_cast<uint32_t>(id));
  }
}

void Tqm_PlayerManager::UnmarkPlayers(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    if (Tqm_Player* p = Find(id)) p->Marked = 0;
    if (!ManManager) continue;
    if (const int32_t slot = ManManager->IndexOfId(static_cast<uint32_t>(id)); slot >= 0) ManManager->HideGlowMark(slot);
  }
}

// The mark is kept in the record, which outlives the character, so it can be shown again when the
// character returns to the map.
void Tqm_PlayerManager::ApplyMark(int32_t id) const {
  const Tqm_Player* p = Find(id);
  if (p && p->Marked && ManManager) ManManager->ShowGlowMark(static_cast<uint32_t>(id));
}

Tqm_Player* PlayerOfMan(const Tqm_Man& man) { return qm_PlayerManager ? qm_PlayerManager->Find(man.Id) : nullptr; }

void StoreManInPlayer(const Tqm_Man& man) {
  // A full table gives null here, and the character's data is then not kept.
  Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Ensure(man.Id) : nullptr;
  if (!p) return;
  p->SetName(man.Name);
  p->SetNickname(man.SecondName);
  p->Face = man.Face;
  p->Figure = man.Figure;
  p->Sect = man.SchoolNo;
  p->OrgId = man.OrgId;
  p->PartyId = man.PartyId;
  // Looked up after Sect and OrgId are set, because the names are those of the new ids.
  p->SetSectName(FactionManager ? FactionManager->NameOf(p->Sect) : std::string());
  p->SetOrgName(qm_OrgManager ? qm_OrgManager->NameOf(p->OrgId) : std::string());
}

void StorePlayerInMan(const Tqm_Player& player) {
  Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(player.Id)) : nullptr;
  if (!man) return;
  man->Name = player.Name;
  man->SecondName = player.SecondName;
  man->Face = player.Face;
  man->Figure = player.Figure;
  man->SchoolNo = player.Sect;
  man->OrgId = player.OrgId;
  man->PartyId = player.PartyId;
}

namespace {

template <typename Ids>
int32_t PlaceInPlayerList(const Ids& ids, uint32_t id) {
  // Free places in the lists hold 0, so id 0 would otherwise be found there. In the list 0, 812, 0
  // the id 812 gives place 2 and id 0 gives 0.
  if (id == 0) return 0;
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == id) return static_cast<int32_t>(i) + 1;
  return 0;
}

}  // namespace

bool IsInPlayerListA(uint32_t id) {
  return qm_PlayerManager && PlaceInPlayerList(qm_PlayerManager->TitleHolders1, id) > 0;
}

bool IsInPlayerListB(uint32_t id) {
  return qm_PlayerManager && PlaceInPlayerList(qm_PlayerManager->TitleHolders2, id) > 0;
}

// The sign is tested before the cast, which would turn a negative id into a large positive one.
bool IsManInPlayerListB(const Tqm_Man& man) { return man.Id > 0 && IsInPlayerListB(static_cast<uint32_t>(man.Id)); }

int32_t IndexInPlayerListC(uint32_t id) {
  return qm_PlayerManager ? PlaceInPlayerList(qm_PlayerManager->TitleHolders3, id) : 0;
}

// Searches the ListA member, whereas IsInPlayerListA searches TitleHolders1.
bool IsInPlayerIdArray(uint32_t id) {
  return qm_PlayerManager && PlaceInPlayerList(qm_PlayerManager->ListA, id) > 0;
}
