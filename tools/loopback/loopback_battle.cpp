// The loopback server's small battle: the battle start and the roster of
// the own fighter against two wolves on a sample battle field. The battle's rules stay the client's.
#include "loopback/loopback_server.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "platform/clock.h"
#include "protocol/battle_keys.h"

namespace loopback {

namespace {

void PutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void PutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 20-byte roster record (the short form).
std::string Fighter(uint32_t id, uint8_t camp, uint8_t row, uint8_t col, uint8_t dir, uint32_t life) {
  std::string r;
  PutLong(r, id);
  r.push_back(static_cast<char>(camp));
  r.push_back(static_cast<char>(row));
  r.push_back(static_cast<char>(col));
  r.push_back(static_cast<char>(dir));
  PutLong(r, life);
  PutWord(r, 0);   // event object
  r.push_back(0);  // status bits
  r.push_back(0);  // on the grid
  PutLong(r, 0);   // no owner
  return r;
}

}  // namespace

void LoopbackServer::StartDemoBattle() {
  battleLife_.clear();
  const auto ownId = static_cast<int32_t>(OwnRoleId());
  OwnBattleLife = RoleLife;
  BattleOutcome = 0;
  battleLife_[ownId] = RoleLife;
  for (int slot : {0, 1}) battleLife_[MonsterId(slot)] = kWolfLife;
  std::string start;
  PutWord(start, kBattleNumber);
  PutLong(start, kBattleId);
  start.push_back(0);  // side flag: camp 1
  start.push_back(0);  // byte 8
  start.push_back(1);  // byte 9, the side kind: the roster brings every opponent
  start.push_back(static_cast<char>(DemoBattleMode));
  start.push_back(0);  // byte 11
  start.push_back(1);  // byte 12
  PutLong(start, static_cast<uint32_t>(DemoBattleMap));
  PutLong(start, 0);
  PutWord(start, 0);  // a new battle
  PutWord(start, 0);
  SendShort(0xD1, start);

  std::string roster;
  PutWord(roster, 3);
  roster += Fighter(static_cast<uint32_t>(ownId), 1, 10, 6, 2, static_cast<uint32_t>(RoleLife));
  roster += Fighter(static_cast<uint32_t>(MonsterId(0)), 2, 10, 14, 6, kWolfLife);
  roster += Fighter(static_cast<uint32_t>(MonsterId(1)), 2, 12, 14, 6, kWolfLife);
  SendShort(0xDC, roster);
  // The turn waits and move ranges: the own fighter walks four cells.
  SendShort(0xD5, BattleWaitsPayload({{static_cast<int32_t>(OwnRoleId()), 20, 4},
                                      {MonsterId(0), kWolfWait, 5},
                                      {MonsterId(1), kWolfWait, 5}}));
  if (DemoDrivesNpcs) SendShort(0xEB, std::string(1, '\x01'));
  // The own fighter's gauge is full: the player may give the first command.
  SendShort(0xDF, std::string());
  if (BattlesStarted == 0) SendShort(0x14, std::string(1, '\x03') + kBattleTip);
  ++BattlesStarted;
  BattleRunning = true;
  WolfLife = {kWolfLife, kWolfLife};
  nextBlow_ = platform::MonotonicMs() + DemoBlowMs;
  lastFall_ = 0;
  turnDue_ = 0;
}

void LoopbackServer::EndDemoBattle() {
  if (!BattleRunning) return;
  BattleRunning = false;
  restUntil_ = platform::MonotonicMs() + DemoRestMs;
  std::string leave;
  PutLong(leave, static_cast<uint32_t>(OwnRoleId()));
  SendShort(0xE6, leave);
  // The role leaves with the life its fighter kept; a fallen fighter's role
  // comes back with a fifth of its maximum, told who felled it (a kill
  // notice, which the client also keeps among its death notes).
  const bool fell = BattleOutcome == 11 || OwnBattleLife <= 0;
  RoleLife = fell ? RoleMaxLife / 5 : OwnBattleLife;
  SendRoleAttributes({{24, static_cast<uint32_t>(RoleLife)}});
  if (fell) SendShort(0x14, std::string(1, '\x02') + kLossNotice);
}

void LoopbackServer::SendRoleAttributes(const std::vector<std::pair<uint8_t, uint32_t>>& values) {
  std::string p;
  for (const auto& [code, value] : values) {
    p.push_back(static_cast<char>(code));
    p.push_back('\0');  // the sign byte of the five-byte value
    PutLong(p, value);
  }
  SendShort(0x7B, p);
}

void LoopbackServer::SetDemoLife(int32_t id, int32_t life) {
  if (!BattleRunning) return;
  const auto ownId = static_cast<int32_t>(OwnRoleId());
  if (id == ownId) OwnBattleLife = life;
  for (size_t i = 0; i < WolfLife.size(); ++i)
    if (id == MonsterId(static_cast<int>(i))) WolfLife[i] = life;
  if (BattleOutcome != 0) return;
  if (OwnBattleLife <= 0) {
    BattleOutcome = 11;
    lastFall_ = platform::MonotonicMs();
  } else if (std::all_of(WolfLife.begin(), WolfLife.end(), [](int32_t l) { return l <= 0; })) {
    // The win's reward goes to the role at once.
    BattleOutcome = 22;
    lastFall_ = platform::MonotonicMs();
    const auto wolves = static_cast<uint32_t>(WolfLife.size());
    RoleCombatExp += kWinExperience * wolves;
    RoleLearnPoints += kWinLearnPoints * wolves;
    SendRoleAttributes({{43, RoleCombatExp}, {40, RoleLearnPoints}});
  }
}

bool LoopbackServer::AnswerBattle(const Message& m) {
  if (m.code == 0xD7 || m.code == 0xD8 || m.code == 0xDF) {
    AnswerBattleAction(m);
    // The own action has landed: the next turn comes a while later.
    if (m.code == 0xD8 && BattleRunning) turnDue_ = platform::MonotonicMs() + DemoTurnMs;
    return true;
  }
  // A walk (0xD3) or an action without target (0xDE) ends the own turn:
  // the gauge is full again once the walk is over.
  if ((m.code == 0xD3 || m.code == 0xDE) && BattleRunning) {
    OwnWalks.push_back(m);
    turnDue_ = platform::MonotonicMs() + DemoTurnMs;
    return true;
  }
  // Once the client has loaded the field (its load report, 0xDB), the own
  // fighter's gauge is full again: the client's set-up clears the gauge of
  // the roster's time.
  if (m.code == 0xDB && BattleRunning) {
    SendShort(0xDF, std::string());
    return true;
  }
  // An escape attempt: the server's answer decides it; a success leaves the
  // client to report the escape (outcome 6) and end the battle.
  if (m.code == 0xF9) {
    if (!BattleRunning) return true;
    ++EscapeRequests;
    SendShort(0xF9, std::string(1, '\x01'));
    return true;
  }
  if (m.code != 0xE5 && m.code != 0xE6) return false;
  if (!BattleRunning) return true;
  const int32_t ownId = static_cast<int32_t>(OwnRoleId());
  BattleReports.push_back(
      {m.code, DecodeBattleResult(m.payload, ownId, kBattleId), CheckedBattleOutcome(m.payload, ownId, kBattleId)});
  const bool fled = BattleReports.back().outcome == 6;
  EndDemoBattle();
  // An escape is told as a system message.
  if (fled) SendShort(0x14, std::string(1, '\x03') + kEscapeNotice);
  return true;
}

void LoopbackServer::StepBattle() {
  if (!BattleRunning || !client_) return;
  const uint64_t now = platform::MonotonicMs();
  if (turnDue_ != 0 && now >= turnDue_) {
    turnDue_ = 0;
    SendShort(0xDF, std::string());
  }
  if (lastFall_ != 0) {
    if (now - lastFall_ >= DemoEndMs) EndDemoBattle();
    return;
  }
  if (!DemoBlows || now < nextBlow_) return;
  nextBlow_ = now + DemoBlowMs;
  // The first wolf still standing takes the blow.
  for (size_t i = 0; i < WolfLife.size(); ++i) {
    if (WolfLife[i] <= 0) continue;
    const int32_t id = MonsterId(static_cast<int>(i));
    const int32_t left = std::max(0, WolfLife[i] - DemoBlowDamage);
    battleLife_[id] = left;
    SendShort(0xD8, BattleLifePayload({{id, left}}));
    SetDemoLife(id, left);
    break;
  }
}

int32_t LoopbackServer::DecodeBattleResult(std::string_view payload, int32_t ownId, uint32_t battleId) {
  if (payload.empty()) return -1;
  const uint8_t key = BattleKeys::ResultKey(ownId, BattleKeys::KeyBaseOf(battleId));
  return static_cast<uint8_t>(static_cast<uint8_t>(payload[0]) ^ key);
}

int32_t LoopbackServer::CheckedBattleOutcome(std::string_view payload, int32_t ownId, uint32_t battleId) {
  if (payload.size() != 7) return -1;
  FieldReader r(payload, "result report");
  r.NextU8("result");
  r.NextU32("serial");
  const uint16_t word = r.NextU16("check word");
  for (const uint16_t outcome : {1, 3, 6, 11, 22, 33, 101, 111, 222})
    if (BattleKeys::CheckWord(ownId, BattleKeys::KeyBaseOf(battleId), outcome) == word) return outcome;
  return -1;
}

}  // namespace loopback

namespace loopback {

std::optional<LoopbackServer::BattleActionRequest> LoopbackServer::DecodeBattleAction(std::string_view payload,
                                                                                      int32_t ownId,
                                                                                      uint32_t battleId) {
  if (payload.size() != 27) return std::nullopt;
  FieldReader r(payload, "action request");
  BattleActionRequest a;
  a.fighterId = r.NextI32("fighter id");
  a.actionKind = r.NextU8("action kind");
  a.actionLevel = r.NextU8("action level");
  a.effectId = r.NextI32("effect id");
  a.effectKind = r.NextU8("effect kind");
  a.targetRow = r.NextU8("target row");
  a.targetCol = r.NextU8("target column");
  a.aimRow = r.NextU8("aimed row");
  a.aimCol = r.NextU8("aimed column");
  a.direction = r.NextU8("direction");
  a.itemId = r.NextU16("item id");
  a.itemWord = r.NextU16("item word");
  a.itemState = r.NextU8("item state");
  a.serial = r.NextU32("serial");
  a.effectLevel = r.NextU16("effect level");
  if (a.fighterId < 100000000) {
    const int32_t base = BattleKeys::KeyBaseOf(battleId);
    a.aimRow = static_cast<uint8_t>(a.aimRow ^ BattleKeys::RowKey(ownId, base));
    a.aimCol = static_cast<uint8_t>(a.aimCol ^ BattleKeys::ColKey(ownId, base));
  }
  return a;
}

std::optional<LoopbackServer::BattleHitList> LoopbackServer::DecodeBattleHitList(std::string_view payload,
                                                                                int32_t ownId, uint32_t battleId) {
  if (payload.size() < 9 || (payload.size() - 9) % 4 != 0) return std::nullopt;
  FieldReader r(payload, "hit list");
  const int32_t base = BattleKeys::KeyBaseOf(battleId);
  const uint32_t idKey = BattleKeys::IdKey(ownId, base);
  BattleHitList h;
  h.actorId = static_cast<int32_t>(r.NextU32("actor") ^ idKey);
  h.count = r.NextU8("count") ^ BattleKeys::CountKey(ownId, base);
  while (r.Remaining() > 4) h.targets.push_back(static_cast<int32_t>(r.NextU32("target") ^ idKey));
  h.serial = r.NextU32("serial");
  return h;
}

void LoopbackServer::AnswerBattleAction(const Message& m) {
  // After the battle's end an action or hit list of it changes nothing: the
  // role keeps the life the end gave it.
  if (BattlesStarted == 0 || !BattleRunning) return;
  const int32_t ownId = OwnRoleId();
  if (m.code == 0xD7) {
    const auto a = DecodeBattleAction(m.payload, ownId, kBattleId);
    if (!a) return;
    BattleActions.push_back(*a);
    // The action as every client of the battle plays it: the aimed cell in
    // the clear.
    std::string played = m.payload.substr(0, 16);
    played[13] = static_cast<char>(a->aimRow);
    played[14] = static_cast<char>(a->aimCol);
    SendShort(0xD7, played);
  } else if (m.code == 0xD8 || m.code == 0xDF) {
    const auto h = DecodeBattleHitList(m.payload, ownId, kBattleId);
    if (!h) return;
    BattleHits.push_back(*h);
    if (h->targets.empty()) return;
    std::vector<BattleLife> lives;
    // A player's blow or a computer fighter's bite.
    const int32_t damage = h->actorId < 100000000 ? kOwnBlowDamage : kWolfBiteDamage;
    for (const int32_t id : h->targets) {
      int32_t& life = battleLife_.try_emplace(id, kWolfLife).first->second;
      life = life > damage ? life - damage : 0;
      lives.push_back({id, life});
    }
    SendShort(0xD8, BattleLifePayload(lives));
    for (const BattleLife& l : lives) SetDemoLife(l.id, l.life);
  }
}

}  // namespace loopback
