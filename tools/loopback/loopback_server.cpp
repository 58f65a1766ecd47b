#include "loopback/loopback_server.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "datawriter/rolewriter.h"
#include "loopback/loopback_players.h"
#include "platform/clock.h"

namespace loopback {

LoopbackServer::LoopbackServer(int port) {
  listener_.Listen("127.0.0.1", port);
  if (const char* folder = std::getenv(kRecordVariable); folder && *folder) {
    static int servers = 0;
    recordPath_ = std::string(folder) + "/" + std::to_string(::getpid()) + "_" + std::to_string(++servers) + ".msgs";
  }
}

void LoopbackServer::RecordSent(uint8_t code, std::string_view payload) {
  if (SentLog) SentLog->push_back({code, std::string(payload), false});
  if (recordPath_.empty()) return;
  const size_t n = payload.size() < 0xFFFF ? payload.size() : 0xFFFF;
  std::ofstream out(recordPath_, std::ios::binary | std::ios::app);
  const char head[3] = {static_cast<char>(code), static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
  out.write(head, 3);
  out.write(payload.data(), static_cast<std::streamsize>(n));
}

LoopbackServer::~LoopbackServer() = default;

void LoopbackServer::DropClient() {
  client_.reset();
  input_.clear();
  output_.clear();
}

bool LoopbackServer::IdleOver(uint64_t nowMs, uint64_t idleLimitMs) {
  if (HasClient()) {
    idleSince_ = 0;
    return false;
  }
  if (idleSince_ == 0) idleSince_ = nowMs;
  return nowMs - idleSince_ >= idleLimitMs;
}

void LoopbackServer::Poll() {
  if (client_ && !client_->Connected()) DropClient();
  if (!client_) {
    client_ = listener_.Accept();
    if (!client_) return;
    ++accepted_;
    roleCreation_ = false;
    inWorld_ = walking_ = false;
    baseSet_ = 0;
    input_.clear();
    greeted_ = false;
    loginAccepted_ = false;
    passwordAnswers_ = 0;
    petListed_ = false;  // a new connection's client lists the pet anew
    Crowd.reset();
    client_->OnRead = [this](platform::TcpSocket&) { ReadClient(); };
    client_->OnError = [](platform::TcpSocket&, platform::SocketErrorKind, int& code) { code = 0; };
  }
  SendCrowd();
  Flush();
  if (client_) client_->Poll();
  StepWorld();
  StepBattle();
  StepSea();
  if (client_) Flush();
}

uint64_t LoopbackServer::CrowdNow() const { return CrowdClock ? CrowdClock() : platform::MonotonicMs(); }

void LoopbackServer::StartCrowd() {
  if (!ServeCrowd) return;
  Crowd.emplace();
  crowdStart_ = CrowdNow();
  nextRecovery_ = crowdStart_ + kRecoveryPeriodMs;
  // The crowd's sects, organisations, player records and party first.
  for (auto& [code, payload] : DemoSocialMessages(Crowd->Looks())) {
    if (payload.size() + 4 <= 255) SendShort(code, payload);
    else SendLong(code, payload);
  }
  SendCrowd();
}

void LoopbackServer::SendCrowd() {
  if (!Crowd || !client_) return;
  // The own role's vitals recover on the server's regular tick.
  // The demo role eats and drinks: satiety and water are full before each
  // tick (the client's tick lowers them, and recovers nothing at 0).
  if (const uint64_t now = CrowdNow(); now >= nextRecovery_) {
    SendRoleAttributes({{52, 100}, {54, 100}});
    SendShort(0x8A, std::string(1, '\x02'));
    // The role's life recovers as the client's tick lets it: three tenths
    // of the maximum (the demo role has no school bonus and no state that
    // stops or slows the recovery).
    RoleLife = std::min(RoleMaxLife, RoleLife + RoleMaxLife * 3 / 10);
    ++RecoveryTicks;
    nextRecovery_ = now + kRecoveryPeriodMs;
  }
  for (auto& [code, payload] : Crowd->Due(CrowdNow() - crowdStart_)) {
    if (payload.size() + 4 <= 255) SendShort(code, payload);
    else SendLong(code, payload);
  }
}

void LoopbackServer::Flush() {
  if (!client_ || output_.empty()) return;
  int r = client_->SendBuf(output_.data(), output_.size());
  if (r > 0) output_.erase(0, static_cast<size_t>(r));
}

void LoopbackServer::ReadClient() {
  input_ += client_->ReceiveText();
  size_t pos = 0;
  while (input_.size() - pos >= 2) {
    size_t n = static_cast<uint8_t>(input_[pos]) | (static_cast<uint8_t>(input_[pos + 1]) << 8);
    if (input_.size() - pos < n + 2) break;
    std::string block = input_.substr(pos + 2, n);
    pos += n + 2;
    Decode(std::move(block));
  }
  input_.erase(0, pos);
}

void LoopbackServer::Decode(std::string block) {
  qm_frame::Unscramble(block);
  auto m = qm_frame::ReadClientFrame(block, place_);
  if (!m && !(previousPlace_ == place_)) m = qm_frame::ReadClientFrame(block, previousPlace_);
  if (!m) {
    ++BadBlocks;
    return;
  }
  Received.push_back(Message{m->code, std::move(m->payload), m->longForm});
  if (serveLogin_) AnswerLogin(Received.back());
  if (inWorld_) AnswerWorld(Received.back());
  if (inWorld_) AnswerChat(Received.back());
}

namespace {

// A text16 field at pos (length word, low byte first, then the bytes).
bool ReadText16(std::string_view s, size_t& pos, std::string& out) {
  if (s.size() - pos < 2) return false;
  size_t n = static_cast<uint8_t>(s[pos]) | (static_cast<uint8_t>(s[pos + 1]) << 8);
  pos += 2;
  if (s.size() - pos < n) return false;
  out.assign(s.substr(pos, n));
  pos += n;
  return true;
}

void ServerPutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

int32_t LoopbackServer::RoleIdOf(std::string_view account, int32_t demoId) {
  if (account == kDemoAccount) return demoId;
  // FNV-1a over the account's bytes: the same account gets the same role on
  // every start; ids stay within 9000 after the demo role's.
  uint32_t hash = 2166136261u;
  for (const char c : account) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return demoId + 1 + static_cast<int32_t>(hash % 9000u);
}

void LoopbackServer::ServeLogin(const LoginReply& reply) {
  serveLogin_ = true;
  loginReply_ = reply;
}

std::string LoopbackServer::EnterGamePayload() const {
  // The demo role: a few carried items, one of them also worn (the client
  // keeps it only in the equipment), vitals, attributes and three skills,
  // one of them the light-body art it leaps with.
  datawriter::RoleRecordWriter record;
  record.Vitals(120, 110, RoleMaxLife, RoleLife, 90, 85, kDemoForce, 320)
      .Basics({22, 18, 20, 15, 17, kDemoAlertness, 21, 0})
      .CombatExp(4200)
      .U8(70, 100)  // satiety and water: full
      .U8(73, 100)
      .Money(12345)
      .Fame(300)
      .Sex(1)  // male
      .I32(137, 3)  // born on the 15th day of the third month
      .I32(141, 15)
      .School(3)
      .GoodEvil(15)
      .FaceFigure(2, 5)
      .SkillCount(2)
      .Skill(0, 1, 12, 3400, 1001)
      .Skill(1, 1, 5, 800, 1002)
      .WorkSkill(0, 12, 150);
  int skills = 2;
  if (GiveLightBodyArt) {
    record.Skill(skills++, 1, kDemoLightBodyLevel, 0, kDemoLightBodyArt)
        .U16(183 + 2 * 7, kDemoLightBodyArt);  // the chosen art of the light-body category
  }
  if (GiveSchoolTechnique) {
    // The technique costs evil aura (煞气) in battle: the role has enough.
    record.Skill(skills++, 1, kDemoTechniqueLevel, 0, kDemoTechnique).I32(74, kDemoEvilAura);
  }
  record.SkillCount(static_cast<uint8_t>(skills));
  std::vector<datawriter::RoleItem> items = {
      // A weapon's second word holds the poison smeared on it (kind, doses
      // left, level): the spear carries none, the school whip the first
      // poison with three doses left.
      {45001, 0, 80}, {40331, 0, 0}, {16020, 0, 80}, {33554, 1, 0}, {24064, kDemoWhipPoison, 90},
      // Gear to put on: a saber (right hand), a helmet and boots.
      {11001, 0, 100}, {13001, 0, 95}, {22001, 0, 70},
  };
  if (CarryMiningPick) items.push_back({kMiningPick, 0, 80});
  std::array<datawriter::RoleItem, 9> equipment{};
  // The school weapon, in the weapon slot; a role given the bare hand's
  // technique fights bare-handed and carries the weapon in its bag.
  if (!GiveSchoolTechnique) equipment[5] = {24064, kDemoWhipPoison, 90};
  datawriter::EnterGameTail tail;
  tail.assistantPermission = 1;
  tail.gameFlag = MarkTester ? 1 : 0;
  // The own character stands in the town square, among the demo crowd.
  const std::string man = DemoManRecord(OwnRoleId(), RoleName, RoleStart.map, RoleStart.x, RoleStart.y);
  const datawriter::Bytes bytes =
      datawriter::EnterGameMessage(0, items, equipment, datawriter::Bytes(man.begin(), man.end()), record.Build(), tail);
  return std::string(bytes.begin(), bytes.end());
}

void LoopbackServer::SendAnswer(uint8_t code, std::string_view payload) {
  if (!greeted_) {
    greeted_ = true;
    SendGreeting(code, payload);
  } else {
    SendShort(code, payload);
  }
}

void LoopbackServer::AnswerLogin(const Message& m) {
  if (m.code != 0x01 && roleCreation_ && AnswerRoleCreation(m)) return;
  if (m.code == 0x01) {
    LoginRequest r;
    size_t pos = 1;
    if (m.payload.empty() || !ReadText16(m.payload, pos, r.account) || !ReadText16(m.payload, pos, r.password) ||
        !ReadText16(m.payload, pos, r.version)) {
      ++BadLogins;
      return;
    }
    const std::string account = loginReply_.accountField.empty() ? r.account : loginReply_.accountField;
    Logins.push_back(std::move(r));
    std::string answer;
    if (loginReply_.refuse != 0) {
      loginAccepted_ = false;
      answer = {'\0', static_cast<char>(loginReply_.refuse)};
      SendAnswer(0x01, answer);
      return;
    }
    loginAccepted_ = true;
    ownRoleId_ = loginReply_.rolePerAccount ? RoleIdOf(account, loginReply_.loginId) : loginReply_.loginId;
    roleCreation_ = loginReply_.newRole || account == kNewRoleAccount;
    if (roleCreation_) {
      SendAnswer(0x01, RoleCreationLoginAnswer());
      SendBaseAttributes();
      return;
    }
    answer.push_back('\1');
    ServerPutLong(answer, 0);  // reserved
    answer.push_back(static_cast<char>(account.size() & 0xFF));
    answer += account.substr(0, 255);
    answer.push_back('\0');                  // no account text
    answer += std::string(7, '\0');          // account information
    ServerPutLong(answer, static_cast<uint32_t>(OwnRoleId()));
    answer.push_back(static_cast<char>(loginReply_.serverMode));
    answer.push_back('\0');                  // the mode byte counts only with a byte after it
    SendAnswer(0x01, answer);
    return;
  }
  if ((m.code == 0x58 || m.code == 0x14) && loginAccepted_) {
    PasswordRequest r;
    r.code = m.code;
    size_t pos = 0;  // no sub-code: the texts start at once
    for (int i = 0; i < (m.code == 0x58 ? 2 : 3); ++i) {
      std::string text;
      if (!ReadText16(m.payload, pos, text)) return;
      r.texts.push_back(std::move(text));
    }
    PasswordRequests.push_back(std::move(r));
    if (passwordAnswers_ < loginReply_.passwordResults.size())
      SendShort(0x16, std::string(1, static_cast<char>(loginReply_.passwordResults[passwordAnswers_++])));
    return;
  }
  if (m.code == 0x19 && loginAccepted_ && loginReply_.enterGame && !m.payload.empty() && m.payload[0] == 1) EnterGame();
}

void LoopbackServer::EnterGame() {
  // A role that has been in the town or the country on this server comes
  // back where it stood (a link lost at the mine logs in at the mine).
  if (OwnMap == kTownMap || OwnMap == kCountryMap) RoleStart = StartPlace{RoleStart.place, OwnMap, OwnX, OwnY};
  SendLong(0x1E, EnterGamePayload());
  // The map first: the client's map change empties the characters in view,
  // so the crowd comes after it.
  EnterWorld();
  if (RoleStart.map != kTownMap) SendOwnFollowers();
  StartCrowd();
  SendStallTradeKit();
  if (SendChatGreetings) SendGameGreetings();
  if (DeliverPotions) SendPotionDelivery();
  if (DeliverPotions) SendSpareMedicine();
  if (GiveWorkKit) SendWorkKit();
  if (GivePetFood) SendPetFood();
}

void LoopbackServer::SendPotionDelivery() {
  // Code 0xBC, sub-code 45: the porter's delivery of an item.
  std::string p(1, static_cast<char>(45));
  p.push_back(static_cast<char>(kDemoPotion & 0xFF));
  p.push_back(static_cast<char>(kDemoPotion >> 8));
  SendShort(0xBC, p);
}

void LoopbackServer::SendShort(uint8_t code, std::string_view payload) {
  RecordSent(code, payload);
  SendFrame(qm_frame::ServerShortFrame(code, payload));
}

void LoopbackServer::SendLong(uint8_t code, std::string_view payload) {
  RecordSent(code, payload);
  SendFrame(qm_frame::ServerLongFrame(code, payload));
}

void LoopbackServer::SendGreeting(uint8_t code, std::string_view payload) {
  RecordSent(code, payload);
  SendFrame(qm_frame::ServerGreetingFrame(code, payload));
}

void LoopbackServer::SendSessionValue(qm_frame::SessionPlace place) {
  SendShort(qm_frame::kSessionValueCode, qm_frame::SessionValuePayload(place));
  previousPlace_ = place_;
  place_ = place;
}

void LoopbackServer::SendFrame(std::string frame) { output_ += qm_frame::MakeBlock(std::move(frame)); }

void LoopbackServer::SendRaw(std::string bytes) { output_ += bytes; }

// ---- the chat and notices after entering the game ---------------------------

void LoopbackServer::SendGameGreetings() {
  auto notice = [this](uint8_t kind, const std::string& text) { SendShort(0x14, std::string(1, char(kind)) + text); };
  auto chat = [this](uint8_t type, uint32_t speaker, const std::string& text) {
    std::string p(1, static_cast<char>(type));
    ServerPutLong(p, speaker);
    p.push_back('\0');  // no attached items
    SendShort(0x04, p + text);
  };
  notice(1, "欢迎来到法伦世界，祝你旅途愉快！");
  notice(3, "目前伺服器的时间为2026/05/07 20:00:00");
  notice(13, "今晚八点，城南擂台比武开始");
  notice(6, "恭喜玩家 青锋 在彩票中获得头奖");
  notice(9, "城北商会收购药材");
  SendShort(0x78, "上等金疮药，十两一瓶，城东药铺");
  // The standing important notice of the ticker (code 0xBC, sub-code 66).
  std::string important(1, '\x42');
  important += kImportantNotice;
  SendShort(0xBC, important);
  chat(1, 250, "大家好，新朋友请多看看新手说明。");
  chat(7, 20001, "今天天气真好，一起去城外练功吧？");
  chat(1, 20002, "收购铁矿石，价格公道！");
  chat(6, 20001, "队伍缺一人，来人帮忙。");
  // A whisper: its writer is the first of the recent whisper partners.
  chat(3, 20001, "新来的？有事可以密我。");
}

}  // namespace loopback
