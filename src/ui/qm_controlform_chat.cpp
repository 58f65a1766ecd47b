// The chat line of the control panel: the checks, the throttle, the
// banned-word cuts, the request of each channel on both servers, the echo into
// the message log and the history.
#include <algorithm>
#include <vector>

#include "base/qm_frameclock.h"
#include "gamedata/dirty_word.h"
#include "graphics/qm_editor.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/group.h"
#include "protocol/requests/trade.h"
#include "ui/qm_chatpassengers.h"
#include "ui/qm_controlform.h"
#include "ui/qm_itemlinks.h"
#include "ui/qm_noteform.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

std::function<bool(std::string& block)> ChatCartPassengers;

namespace {

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Whether each byte of a GBK text starts a character (a lead byte takes the
// next byte with it; a lead byte at the end stands alone).
std::vector<bool> CharacterStarts(const std::string& text) {
  std::vector<bool> starts(text.size() + 1, false);
  for (size_t i = 0; i < text.size();) {
    starts[i] = true;
    i += IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  starts[text.size()] = true;
  return starts;
}

// The text with its single-byte letters in upper case (the bytes of
// double-byte characters stay; the length stays).
std::string UpperText(const std::string& text) {
  std::string up = text;
  for (size_t i = 0; i < up.size();) {
    const auto c = static_cast<unsigned char>(up[i]);
    if (IsLeadByte(c) && i + 1 < up.size()) {
      i += 2;
      continue;
    }
    if (c >= 'a' && c <= 'z') up[i] = static_cast<char>(c - 'a' + 'A');
    ++i;
  }
  return up;
}

// Without the leading and trailing bytes of code 32 or below.
std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

std::string OwnName() {
  const Tqm_Man* own = OwnMan();
  if (own && qm_PlayerManager) {
    if (const Tqm_Player* p = qm_PlayerManager->Items(qm_PlayerManager->IndexOfId(static_cast<int32_t>(own->Id))))
      return p->GetName();
  }
  return own ? own->Name : std::string();
}

const Tqm_Player* OnlinePlayer(int32_t id) {
  return qm_PlayerManager ? qm_PlayerManager->Items(qm_PlayerManager->IndexOfId(id)) : nullptr;
}

// The own character shows the line in its speech bubble, its item links
// shown as the items' names.
void OwnSays(const std::string& text) {
  Tqm_Man* own = OwnMan();
  if (!own) return;
  std::string shown;
  ExpandItemLinks(text, false, shown);
  own->Say(shown);
}

// The ids of the other characters in the map view (at most 255).
std::vector<int32_t> NearbyManIds() {
  std::vector<int32_t> ids;
  if (!ManManager) return ids;
  const Tqm_Man* own = OwnMan();
  const int32_t vx = qm_MapCtrl ? qm_MapCtrl->OriginX : 0, vy = qm_MapCtrl ? qm_MapCtrl->OriginY : 0;
  for (int32_t i = 0; i < ManManager->GetHighWater() && ids.size() < 255; ++i) {
    const Tqm_Man* m = ManManager->Items(i);
    if (!m || m == own) continue;
    if (m->GetX() >= vx && m->GetX() < vx + 800 && m->GetY() >= vy && m->GetY() < vy + 600)
      ids.push_back(static_cast<int32_t>(m->Id));
  }
  return ids;
}

constexpr const char* kFriendMark = "“";

}  // namespace

bool Tqm_ControlForm::HasBannedWord(std::string_view text) const {
  if (Hooks.HasBannedWord) return Hooks.HasBannedWord(text);
  return gamedata::BannedWordList && gamedata::BannedWordList->Contains(text);
}

bool Tqm_ControlForm::ChatAllowedNow() const { return !Hooks.ChatAllowed || Hooks.ChatAllowed(); }
bool Tqm_ControlForm::PublicChatAllowedNow() const { return !Hooks.PublicChatAllowed || Hooks.PublicChatAllowed(); }

std::string Tqm_ControlForm::UpperCaseText(const std::string& text) { return UpperText(text); }

std::string Tqm_ControlForm::FilterBannedWords(const std::string& text, const std::string& search) const {
  if (!gamedata::BannedWordList || search.size() != text.size()) return text;
  std::string cut = text;
  std::string where = search;
  for (const std::string& word : gamedata::BannedWordList->Words()) {
    if (word.empty()) continue;
    for (int n = 0; n < 101; ++n) {
      // A match counts only where a character starts and ends, so no cut
      // splits a double-byte character.
      const std::vector<bool> starts = CharacterStarts(cut);
      size_t p = where.find(word);
      while (p != std::string::npos && !(starts[p] && starts[p + word.size()])) p = where.find(word, p + 1);
      if (p == std::string::npos) break;
      where.erase(p, word.size());
      cut.erase(p, word.size());
    }
  }
  return HasBannedWord(text) ? cut : text;
}

bool Tqm_ControlForm::PassesRepeatGuard(const std::string& line) {
  Tqm_GameSet* set = qm_GameSet;
  if (!set) return true;
  if (line == set->LastWorldLine || Trimmed(line) == set->LastWorldLine) {
    if (set->WorldRepeatCount >= 2) {
      AddNote("换个话题吧", 0);
      return false;
    }
    ++set->WorldRepeatCount;
    return true;
  }
  set->LastWorldLine = line;
  set->WorldRepeatCount = 0;
  return true;
}

void Tqm_ControlForm::FinishChatLine() {
  ChatHistory[static_cast<size_t>(ChatHistoryIndex)] = ChatEdit->Text;
  ChatHistoryIndex = ChatHistoryIndex >= kHistorySize - 1 ? 0 : ChatHistoryIndex + 1;
  ChatEdit->Clear();
}

void Tqm_ControlForm::SendChatLine() {
  if (!ChatEdit) return;
  // 1. the throttle
  if (qm_NowTime - LastChatTime < kChatInterval) return;
  // 2. banned words, looked for in upper case
  std::string text = ChatEdit->Text;
  if (HasBannedWord(text)) {
    text = FilterBannedWords(text, UpperText(text));
    ChatEdit->SetText(text);
  }
  // 3. a role in a coma says nothing
  if (qm_Role1 && qm_Role1->FStatus[9] > 70) {
    AddNote("昏迷中......", 0);
    return;
  }
  // 4.
  if (text.empty()) return;
  // 5.
  LastChatTime = qm_NowTime;
  const int32_t channel = Channel();
  // 6. a full mute leaves only the service channel
  if (channel != 7 && !ChatAllowedNow()) return;
  // 7. the line, and what the sending pass looks for
  const std::string line = FilterBannedWords(text, text);
  ChatEdit->SetText(line);
  const std::string search = ChatEdit->LinkCount == 0 ? UpperText(line) : std::string();
  // 8. the jail keeps the public channels closed
  const Tqm_Man* own = OwnMan();
  const uint16_t map = own ? own->MapNo : 0;
  if (own && Hooks.IsJailScene && Hooks.IsJailScene(map) &&
      (channel == 0 || channel == 3 || channel == 4 || channel == 5)) {
    AddNote("被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道", 0);
    return;
  }
  // 9. the log shows its lines
  if (qm_NoteForm) {
    qm_NoteForm->DisplayMode = 1;
    qm_NoteForm->LinesShown = 1;
  }
  // 10. by channel
  const std::string filtered = FilterBannedWords(line, search);
  const std::string name = OwnName();
  Tqm_MsgSender* sender = qm_MsgSender;
  const auto echo = [&](const char* tag, uint8_t kind, bool flag) {
    AddTalkLine(std::string(tag) + name + ": " + line, kind, -1, flag);
  };
  // The whisper checks of both servers: a target chosen and on line.
  const auto whisperTarget = [&]() -> const Tqm_Player* {
    if (WhisperTargetId == 0) {
      AddNote("未选定交谈对象", 0);
      return nullptr;
    }
    const Tqm_Player* target = OnlinePlayer(WhisperTargetId);
    if (!target) AddNote("此人不在线上", 0);
    return target;
  };
  const auto whisperOpenNote = [] {
    if (qm_GameSet && qm_GameSet->WhisperOpen() == 0) AddNote("你的密频没有打开喔！", 0);
  };

  if (Commute && Commute->AlternateServer) {
    switch (channel) {
      case 0:
        if (!PublicChatAllowedNow() || !PassesRepeatGuard(line)) return;
        if (sender) SendTableChat(*sender, 1, filtered);
        echo("<全>", 1, true);
        break;
      case 1:
        if (sender) SendTableChat(*sender, 2, filtered);
        echo("<桌>", 7, true);
        break;
      case 2:
        if (!PublicChatAllowedNow()) return;
        if (sender) SendTableChat(*sender, 3, filtered);
        echo("<队>", 5, true);
        break;
      case 3: {
        const Tqm_Player* target = whisperTarget();
        if (!target) break;
        if (sender) SendTableWhisper(*sender, WhisperTargetId, filtered);
        AddTalkLine("<密>" + name + "->" + target->GetName() + ": " + line, 3, -1, true);
        whisperOpenNote();
        break;
      }
      default:
        break;
    }
    FinishChatLine();
    return;
  }

  switch (channel) {
    case 0:
      if (!PublicChatAllowedNow() || !PassesRepeatGuard(line)) return;
      if (sender) SendChatKind(*sender, 1, filtered);
      echo("<全>", 1, false);
      break;
    case 1: {
      const Tqm_Player* target = whisperTarget();
      if (!target) break;
      if (sender) SendWhisper(*sender, WhisperTargetId, filtered);
      AddTalkLine("<密>" + name + "->" + target->GetName() + ": " + line, 3, -1, false);
      whisperOpenNote();
      break;
    }
    case 2: {
      std::string passengers;
      if (ChatCartPassengers && ChatCartPassengers(passengers)) {
        if (sender) SendChat(*sender, passengers + filtered);
      } else {
        const std::vector<int32_t> ids = NearbyManIds();
        if (sender) SendNearbyChat(*sender, static_cast<int32_t>(ids.size()), ids, filtered);
      }
      echo("<轻>", 7, false);
      OwnSays(line);
      break;
    }
    case 3: {
      if (!PublicChatAllowedNow() || !qm_Role1 || qm_Role1->GetOwnSchool() == 0) return;
      Tqm_Role& role = *qm_Role1;
      const bool exempt = role.FDrinkExempt != 0;
      if (!exempt && role.FWater < 2) {
        AddNote("饮水度不足", 0);
        break;
      }
      if (sender) SendChatKind(*sender, 4, filtered);
      echo("<门>", 4, false);
      // Free while the skill bonus state runs or a hired master follows.
      const bool bonus = ui_registry::Value(ui_registry::FeatureValue::ProficiencyBoost) == 1;
      const bool master = own && own->FollowerD();
      if (!exempt && !bonus && !master) role.FWater = static_cast<uint8_t>(role.FWater - 2);
      break;
    }
    case 4:
      if (!PublicChatAllowedNow() || !qm_Role1 || qm_Role1->GetOwnOrgId() == 0) return;
      if (sender) SendChatKind(*sender, 5, filtered);
      echo("<组>", 5, false);
      break;
    case 5:
      if (!PublicChatAllowedNow() || !own || own->Group == 0) return;
      if (sender) SendChatKind(*sender, 6, filtered);
      echo("<队>", 6, false);
      break;
    case 6: {
      const bool anyMarked = qm_GameSet && std::find(qm_GameSet->FriendTags.begin(), qm_GameSet->FriendTags.end(),
                                                     kFriendMark) != qm_GameSet->FriendTags.end();
      if (!anyMarked) {
        AddNote("请在好友名单设定交谈的朋友", 0);
        break;
      }
      if (sender) SendFriendChat(*sender, filtered);
      echo("<友>", 13, false);
      break;
    }
    case 7:
      if (sender) SendServiceChat(*sender, filtered);
      echo("<客>", 7, false);
      break;
    case 8:
      if (!PublicChatAllowedNow()) return;
      if (sender) SendChatKind(*sender, 2, filtered);
      echo("<仙>", 0, true);
      break;
    default:
      break;
  }
  FinishChatLine();
}
