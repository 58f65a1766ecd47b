/*
 * Keeps the organisation records in a fixed table and turns the answers of the organisation
 * dialogs into requests to the server. Scans of the table stop at HighWater, and AddSlot refills
 * the holes that DeleteOrg leaves below it. A new slot carries just its id until LoadFromMessage
 * fills in the places and the name. The dialog handlers check what was typed, look the player up,
 * and then either show a note or send through qm_MsgSender. They change no record themselves.
 */
#include "world/qm_orgmanager.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/group.h"
#include "protocol/requests/org.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/social_hooks.h"

Tqm_OrgManager* qm_OrgManager = nullptr;

namespace {
uint32_t RankOfPlace(int place) {  // place 1..15
  if (place == 1) return 1;
  if (place <= 3) return 2;
  if (place <= 7) return 3;
  return 4;
}
}  // namespace

// The fields are read into locals first, so the error for a short record leaves both the object
// and payload as they were. The erase comes last because name is a view, and it removes exactly
// the bytes read, so whatever follows the record moves to the front of payload.
void Tqm_Organization::LoadFromMessage(std::string& payload) {
  FieldReader r(payload, "organisation record");
  std::array<uint32_t, kPlaces> ids{};
  for (uint32_t& id : ids) id = r.NextU32("member id");
  const uint8_t n = r.NextU8("name length");
  const std::string_view name = r.NextBytes(n, "name");
  for (int i = 0; i < kPlaces; ++i) Members[static_cast<size_t>(i)] = {ids[static_cast<size_t>(i)], RankOfPlace(i + 1)};
  Name = std::string(name.substr(0, 20));
  payload.erase(0, r.Position());
}

// Places are searched from the first and rank numbers grow with the place, so an id listed twice
// gets the better one: places 3 and 9 give rank 2, not 4.
int32_t Tqm_Organization::RankOf(uint32_t member) const {
  for (const Place& p : Members)
    if (p.Member == member) return static_cast<int32_t>(p.Rank);
  return -1;
}

Tqm_OrgManager::Tqm_OrgManager() = default;
Tqm_OrgManager::~Tqm_OrgManager() = default;

int32_t Tqm_OrgManager::IndexOfId(uint16_t id) const {
  for (int32_t i = 0; i < HighWater; ++i)
    if (const Tqm_Organization* o = Slots[static_cast<size_t>(i)].get(); o && o->Id == id) return i;
  return -1;
}

Tqm_Organization* Tqm_OrgManager::Items(int32_t index) const {
  // This also catches the -1 that IndexOfId returns for an unknown id, which lets FindOrg chain
  // the two calls.
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

std::string Tqm_OrgManager::NameOf(uint16_t id) const {
  const Tqm_Organization* o = FindOrg(id);
  return o ? o->Name : std::string();
}

int32_t Tqm_OrgManager::AddSlot(uint16_t id) {
  int32_t slot = -1;
  // Equal numbers mean there is no hole below the mark, so the table grows by one slot. Otherwise
  // the scan is sure to find a hole: with slots 0, 1 and 3 used, Count is 3, HighWater is 4 and
  // the new record goes into slot 2.
  if (Count == HighWater) {
    if (HighWater >= kCapacity) throw std::length_error("the organisation table is full");
    slot = HighWater;
  } else {
    for (int32_t i = 0; i < HighWater && slot < 0; ++i)
      if (!Slots[static_cast<size_t>(i)]) slot = i;
  }
  auto o = std::make_unique<Tqm_Organization>();
  o->Id = id;
  Slots[static_cast<size_t>(slot)] = std::move(o);
  ++Count;
  if (slot >= HighWater) HighWater = slot + 1;
  return slot;
}

// The loop at the end lowers the mark past every free slot at the top, not just the one freed now.
// With slots 0 to 2 used, freeing 1 leaves HighWater at 3; freeing 2 then drops it to 1.
void Tqm_OrgManager::DeleteOrg(uint16_t id) {
  const int32_t slot = IndexOfId(id);
  if (slot >= 0) {
    Slots[static_cast<size_t>(slot)].reset();
    --Count;
  }
  while (HighWater > 0 && !Slots[static_cast<size_t>(HighWater - 1)]) --HighWater;
}

int32_t Tqm_OrgManager::GetOwnRank(uint16_t ownOrg, uint32_t ownId) const {
  const Tqm_Organization* o = ownOrg != 0 ? FindOrg(ownOrg) : nullptr;
  return o ? o->RankOf(ownId) : -1;
}

void Tqm_OrgManager::LoadHqHolders(std::string_view payload) {
  FieldReader r(payload, "headquarters holders");
  const uint8_t n = r.NextU8("count");
  // Headquarters 1..8, then the sea headquarters.
  constexpr uint8_t kHolders = kHeadquarters + 1;
  const uint8_t kept = std::min<uint8_t>(n, kHolders);
  // The ids wait here until all kept entries are read, so a short list raises its error before any
  // holder changes. A count of 5 replaces holders 1 to 5 and leaves 6 to 8 and the sea
  // headquarters alone.
  std::array<uint16_t, kHolders> ids{};
  for (uint8_t i = 0; i < kept; ++i) ids[i] = r.NextU16("organisation id");
  for (uint8_t i = 0; i < kept && i < kHeadquarters; ++i) HqHolders[i] = ids[i];
  if (kept == kHolders) SeaHqOrgId = ids[kHeadquarters];
  // A longer list keeps the nine holders and ends the message.
  if (n > kHolders) throw TFieldError("headquarters holders: " + std::to_string(n) + " entries (at most 9)");
}

// ---- the organisation commands' answers ----------------------------------------------

namespace {

// The text without the blanks (bytes up to the space) at both ends.
std::string_view OrgTrim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  // The unsigned casts in the loops matter: where char is signed, the bytes of a Chinese character
  // are negative and would count as blanks.
  return text;
}

// Every full-width space (A1 A1) of the text as a space; double-byte
// characters are walked as pairs, so a trail byte A1 never starts one.
std::string FullWidthSpacesAsSpaces(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A lead byte at the very end of the text has no partner and is copied alone by the other
    // branch.
    if (lead >= 0x81 && i + 1 < text.size()) {
      // For the bytes B0 A1 A1 A1 the pair B0 A1 is copied and the second pair becomes a space. A
      // plain search for A1 A1 would already match at the second byte and tear the first character
      // apart.
      if (lead == 0xA1 && static_cast<unsigned char>(text[i + 1]) == 0xA1) out += ' ';
      else out.append(text.substr(i, 2));
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

uint16_t OwnOrg() { return qm_Role1 ? qm_Role1->GetOwnOrgId() : 0; }

bool IsOwnId(int32_t id) { return id != 0 && id == OwnManOrRoleId(); }

// A name or title as the server wants it: in simplified mode the GB
// characters become their BIG5 ones.
std::string ForServer(std::string_view text) {
  return IsSimplifiedMode(false) ? GbToBig5(text, true) : std::string(text);
}

// An editor's text: the name's byte length in decimal, "@#@", the name and
// the rest. False (with a warning) when the length is not a number.
struct EditorText {
  int32_t nameLength = 0;
  std::string_view name;
  std::string_view rest;
};
// The length tells where the name ends, since nothing separates it from the rest: "4@#@John3"
// gives the name "John" and the rest "3". It counts bytes, so a double-byte character counts as 2.
bool SplitEditorText(std::string_view text, const char* what, EditorText& out) {
  const size_t mark = text.find("@#@");
  int32_t length = -1;
  if (mark == std::string_view::npos || !TryStrToInt(text.substr(0, mark), length) || length < 0) {
    LogWarning(std::string(what) + ": the name length of \"" + std::string(text) + "\" is not a number");
    return false;
  }
  const std::string_view after = text.substr(mark + 3);
  out.nameLength = length;
  out.name = after.substr(0, static_cast<size_t>(length));
  // The cut uses the size of the name found, not the declared length. For a declared 10 with only
  // 4 bytes present, the name is those 4 bytes and the rest is empty, while substr(10) would throw
  // std::out_of_range.
  out.rest = after.substr(out.name.size());
  return true;
}

// The callback runs before this returns, so callers may capture views and references to their
// locals. Without a message builder the request is dropped silently.
void SendIfSender(const std::function<void(Tqm_MsgSender&)>& send) {
  if (qm_MsgSender) send(*qm_MsgSender);
}

}  // namespace

void Tqm_OrgManager::OnInvite(bool ok, std::string_view name) {
  if (!ok) return;
  const Tqm_Player* p = OnlinePlayer(name);
  if (!p) return SocialNote("此人目前不在线上");
  SendIfSender([id = p->Id](Tqm_MsgSender& s) { SendOrgNominate(s, id); });
}

void Tqm_OrgManager::OnFound(bool ok, std::string_view name) {
  if (!ok) return;
  if (SocialHooks.HasBannedWord && SocialHooks.HasBannedWord(name)) {
    if (SocialHooks.MessageBox) SocialHooks.MessageBox("请输入正确名称");
    return;
  }
  // The blank test works on a converted copy; the request carries the name as it was given.
  if (OrgTrim(FullWidthSpacesAsSpaces(name)).empty()) return SocialNote("组织名字不能空白");
  // The limit counts bytes: 16 bytes are the eight double-byte characters the note speaks of.
  if (name.size() >= 17) return SocialNote("名字不能超过8个字");
  SendIfSender([name](Tqm_MsgSender& s) { SendFoundOrg(s, name); });
}

void Tqm_OrgManager::OnHandOver(bool ok, std::string_view name) {
  if (!ok) return;
  const Tqm_Player* p = OnlinePlayer(name);
  if (!p) return SocialNote("此人目前不在线上");
  if (IsOwnId(p->Id)) return SocialNote("你已经是帮主了");
  SendIfSender([id = p->Id](Tqm_MsgSender& s) { SendOrgHandOver(s, id); });
}

void Tqm_OrgManager::OnRecruit(bool ok, std::string_view name) {
  if (!ok) return;
  const Tqm_Player* p = OnlinePlayer(name);
  if (!p) return SocialNote("此人目前不在线上");
  if (p->OrgId != 0) return SocialNote("此人已被招收");
  SocialNote("招收讯息已送出");
  SendIfSender([id = p->Id](Tqm_MsgSender& s) { SendOrgRecruit(s, id); });
}

// A refusal has to reach the server too, so unlike the other handlers this one does not stop when
// ok is false.
void Tqm_OrgManager::OnInvitationAnswer(bool ok, std::string_view inviter) {
  const Tqm_Player* p = OnlinePlayer(inviter);
  if (!p) return SocialNote("此人目前不在线上");
  SendIfSender([ok, id = p->Id](Tqm_MsgSender& s) { SendOrgJoinAnswer(s, static_cast<uint8_t>(ok ? 1 : 0), id); });
}

void Tqm_OrgManager::OnChangeRank(bool ok, std::string_view text) {
  if (!ok) return;
  EditorText e;
  if (!SplitEditorText(text, "organisation rank", e)) return;
  const std::string_view rankText = OrgTrim(e.rest);
  if (e.nameLength == 0) return SocialNote("姓名不能空白");
  if (rankText.empty()) return SocialNote("位阶不能空白");
  if (rankText.front() < '2' || rankText.front() > '5') return SocialNote("请输入2~5数字");
  int32_t rank = 0;
  // The upper limit lets the rank pass through the uint8_t casts below without losing bits.
  if (!TryStrToInt(rankText, rank) || rank < 0 || rank > 255) {
    LogWarning("organisation rank: \"" + std::string(rankText) + "\" is not a rank number");
    return;
  }
  const std::string name = ForServer(e.name);
  const Tqm_Player* p = OnlinePlayer(name);
  // A member who is not in the player table has no id to send, so the request carries id 0 and the
  // name instead. For a player who is found it is the other way round: the id and an empty name.
  if (!p) {
    if (SocialHooks.KeepMemberName) SocialHooks.KeepMemberName(name);
    SendIfSender([&name, rank](Tqm_MsgSender& s) { SendOrgSetRank(s, 0, static_cast<uint8_t>(rank), name); });
    return;
  }
  // The leader's rank moves only by handing over the leadership, so the own id is turned away
  // before the membership test.
  if (IsOwnId(p->Id)) return SocialNote("帮主可以让位，位阶不能改变");
  if (p->OrgId != OwnOrg()) return SocialNote("此人不是帮内人");
  SendIfSender([id = p->Id, rank](Tqm_MsgSender& s) { SendOrgSetRank(s, id, static_cast<uint8_t>(rank), ""); });
}

void Tqm_OrgManager::OnGrantTitle(bool ok, std::string_view text) {
  if (!ok) return;
  EditorText e;
  if (!SplitEditorText(text, "organisation title", e)) return;
  const std::string_view title = OrgTrim(e.rest);
  if (e.nameLength == 0) return SocialNote("姓名不能空白");
  if (e.nameLength > 16) return SocialNote("不可超过八个字");
  if (title.empty()) return SocialNote("封号不能空白");
  const Tqm_Player* p = OnlinePlayer(ForServer(e.name));
  if (!p) return SocialNote("此人目前不在线上");
  if (p->OrgId != OwnOrg()) return SocialNote("此人不是帮内人");
  const Tqm_Organization* org = FindOrg(p->OrgId);
  // Ordinary members without one of the fifteen places get -1 from RankOf and are refused. An
  // organisation whose record is not in the table ends with the same note.
  if (!org || org->RankOf(static_cast<uint32_t>(p->Id)) < 0) return SocialNote("此人位阶太低，不足封号");
  SendIfSender([id = p->Id, t = ForServer(title)](Tqm_MsgSender& s) { SendOrgSetTitle(s, id, t); });
}

void Tqm_OrgManager::OnValueA(bool ok, int32_t value) {
  if (ok) SendIfSender([value](Tqm_MsgSender& s) { SendOrgMoney(s, 1, value); });
}

void Tqm_OrgManager::OnValueB(bool ok, int32_t value) {
  if (ok) SendIfSender([value](Tqm_MsgSender& s) { SendOrgMoney2(s, 2, value); });
}

void Tqm_OrgManager::OnHqAmount(bool ok, int64_t amount) {
  if (!ok || amount <= 0 || HqIndex >= 10) return;
  SendIfSender([this, amount](Tqm_MsgSender& s) { SendOrgHqRequest(s, 2, HqIndex, amount); });
}

void Tqm_OrgManager::OnMenuA(bool ok, std::string_view choice) {
  if (ok && choice == "ViewRank") SendIfSender([](Tqm_MsgSender& s) { SendOrgCommand(s, 2); });
}

void Tqm_OrgManager::OnMenuB(bool ok, std::string_view choice) {
  if (!ok) return;
  if (choice == "ViewRule") {
    // ThrottleCommand is asked only for this choice, because it sends a request; opening the rank
    // editor sends nothing. Without an own role there is no throttle.
    if (qm_Role1 && !qm_Role1->ThrottleCommand()) return;
    SendIfSender([](Tqm_MsgSender& s) { SendOrgCommand(s, 3); });
  } else if (choice == "ChangeRank") {
    if (SocialHooks.EditOrgRank) SocialHooks.EditOrgRank();
  }
}

std::string Tqm_OrgManager::GetRankTitle(int32_t) { return {}; }
