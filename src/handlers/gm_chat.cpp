// Code 50 sub-codes that speak to the player or the own role directly: the
// game masters' and players' lines of the lobby channels, the own role's
// martial-skill records and battle value, the item-in-use state, the state
// byte of online players, the fixed requests that the server makes the
// client send, and the lines of martial skills and experience gained (the
// skill point window's caps, sub-code 23, are the skills').
#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "gamedata/qm_stagetext.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "handlers/chat.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/notices.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_talkerpop.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// A speaker on the game settings' refusal list (ids as decimal texts).
bool LobbySpeakerRefused(int32_t id) {
  if (!qm_GameSet) return false;
  const std::string key = std::to_string(id);
  const auto& ids = qm_GameSet->StopListenIds;
  return std::find(ids.begin(), ids.end(), key) != ids.end();
}

}  // namespace

// 24: the own role's 50 martial-skill records, 9 bytes each (level,
// experience, skill id, a byte).
void OnOwnSkillRecords(const std::string& rest) {
  FieldReader r(rest, "own skill records (0x32/24)");
  r.Span(0, 9 * Tqm_Role::kSkillCount, "skill records");
  if (!qm_Role1) return;
  for (RoleSkillRec& skill : qm_Role1->FSkills) {
    skill.Level = r.NextU16("level");
    skill.Exp = r.NextU32("experience");
    skill.SkillId = r.NextU16("skill id");
    skill.Flag = r.NextU8("skill byte");
  }
}

// 25: the battle value the next battle takes over.
void OnOwnBattleValue(const std::string& rest) {
  const uint16_t value = FieldReader(rest, "battle value (0x32/25)").U16(0, "battle value");
  if (qm_Role1) qm_Role1->CarriedBattleValue = value;
}

// 26..29: requests sent on the server's behalf, each a fixed message.
void OnServerRequest(HandlerContext& ctx, uint8_t sub, const std::string&) {
  if (!ctx.Sender()) return;
  switch (sub) {
    case 26: SendServerRequest53(*ctx.Sender()); break;
    case 27: SendServerRequest12(*ctx.Sender()); break;
    case 28: SendServerParty(*ctx.Sender()); break;
    case 29: SendServerRequest16(*ctx.Sender()); break;
    default: break;
  }
}

// 62: a line of a lobby channel (1 all, 2 table, 3 team, 4 whisper), spoken
// by a game master (ids 1..400) or by an online player who is not refused.
void OnGmChatLine(HandlerContext& ctx, const std::string& rest) {
  const FieldReader r(rest, "lobby chat line (0x32/62)");
  const int32_t speaker = r.I32(0, "speaker id");
  const uint8_t channel = r.U8(4, "channel");
  const std::string text(r.Rest(5));
  const int64_t ownId = qm_Role1 ? static_cast<int64_t>(qm_Role1->FCharacterId) : -1;
  if (speaker == ownId) return;
  const bool master = speaker >= 1 && speaker <= 400;
  const Tqm_Player* player = nullptr;
  std::string name;
  if (master) {
    name = "GM" + std::to_string(speaker);
  } else {
    player = qm_PlayerManager ? qm_PlayerManager->Find(speaker) : nullptr;
    if (!player || LobbySpeakerRefused(speaker)) return;
    name = player->GetDisplayName();
  }
  name = EscapeSpecialChars(name);
  std::string shown;
  if (ShowSpeakerIds) shown = ownId > 1100 ? name : std::to_string(speaker) + " " + name;
  const std::string said = qm_ControlForm ? qm_ControlForm->FilterReceivedChat(text) : text;

  static constexpr const char* kTags[] = {"<全>", "<桌>", "<队>", "<密>"};
  static constexpr uint8_t kColours[] = {1, 7, 5, 3};
  const bool known = channel >= 1 && channel <= 4;
  std::string line;  // another channel writes an empty line in colour 1
  if (known) {
    // A player is named by the lobby display name of its character on the
    // map (none when it is not there).
    const Tqm_Man* man = master || !ManManager ? nullptr : ManManager->FindMan(static_cast<uint32_t>(speaker));
    const std::string head = master ? std::string(kTags[channel - 1]) + "GM:" + shown
                                    : kTags[channel - 1] + TruncateName(ctx, man ? man->LobbyName : "") + " " + shown;
    line = head + ": " + said;
  }
  if (channel == 4 && qm_TalkerPop) qm_TalkerPop->AddTalker(speaker, name);
  if (!qm_NoteForm) return;
  // Links the speaker typed are not shown: every line's links are checked
  // against the vouched list, which this message leaves empty.
  qm_NoteForm->LineLinkCount = 0;
  qm_NoteForm->AddTalkLine(line, known ? kColours[channel - 1] : 1, speaker, true);
}

// 82: the item-in-use state (1 set, once 1200 units of online time are
// reached; 0 or 3 and more clear it and end a pending cursor operation).
void OnItemInUseState(HandlerContext& ctx, const std::string& rest) {
  const uint8_t command = FieldReader(rest, "item in use (0x32/82)").U8(0, "command");
  if (command == 1) {
    if (ctx.Records.ServerValue >= 1200 && qm_Role1) qm_Role1->ItemInUse = 1;
  } else if (command == 0 || command >= 3) {
    if (qm_Role1) qm_Role1->ItemInUse = 0;
    if (qm_MenuHandler) qm_MenuHandler->MouseUp(platform::mbRight, platform::ssRight, 0, 0);
  }
}

// 109: a count (not used), then (player id, state) records; 110: one pair.
void OnPlayerStateByte(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "player states (0x32/109)");
  // 109's records run to the end of the payload (none after the count is
  // none at all); 110 is one pair.
  if (sub == 109) r.Skip(2, "count (not used)");
  do {
    if (sub == 109 && r.Remaining() == 0) break;
    const int32_t id = r.NextI32("player id");
    const uint8_t state = r.NextU8("state");
    if (Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr) player->StateByte = state;
  } while (sub == 109);
}

namespace {

// The name of a martial skill of the game's table ("" before the table is
// loaded).
std::string GainedSkillName(uint16_t skill) { return KFManager ? KFManager->GetSkillName(skill, 0) : std::string(); }

}  // namespace

// 117: u16 a martial skill gained.
void OnSkillGained(const std::string& rest) {
  const uint16_t skill = FieldReader(rest, "skill gained (0x32/117)").U16(0, "skill id");
  AddNote("获得武功:" + GainedSkillName(skill), 0);
}

// 118: u16 skill, i32 experience gained in it.
void OnExperienceGained(const std::string& rest) {
  const FieldReader r(rest, "experience gained (0x32/118)");
  const uint16_t skill = r.U16(0, "skill id");
  const int32_t experience = r.I32(2, "experience");
  AddNote("得到:" + GainedSkillName(skill) + "  " + "经验值:" + std::to_string(experience), 0);
}
