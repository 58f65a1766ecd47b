// The chat line of the battle mode 19 panel: while the panel stands in for
// the control panel, its chat input sends the lines of the nine channels,
// with their refusals, drink costs, history and whisper partner.
#include <algorithm>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/sea/sea_module.h"
#include "gamedata/dirty_word.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/group.h"
#include "protocol/requests/trade.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_selecttalkerform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Bytes 0x81 to 0xFE open a two-byte character. The second byte is not tested here, so the caller
// has to step over it as part of the pair.
bool W19ChatLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The speech permissions as the stage gives them to the control panel
// (allowed when it gives none).
bool W19AllSpeechAllowed() {
  return !qm_ControlForm || !qm_ControlForm->Hooks.ChatAllowed || qm_ControlForm->Hooks.ChatAllowed();
}
bool W19PublicSpeechAllowed() {
  return !qm_ControlForm || !qm_ControlForm->Hooks.PublicChatAllowed || qm_ControlForm->Hooks.PublicChatAllowed();
}

// Without the control panel the word list is asked directly. With no list loaded either, no line
// counts as banned.
bool W19HasBannedWord(const std::string& text) {
  if (qm_ControlForm) return qm_ControlForm->HasBannedWord(text);
  return gamedata::BannedWordList && gamedata::BannedWordList->Contains(text);
}

// Without the leading and trailing blanks and control characters.
std::string W19Trimmed(const std::string& s) {
  // The casts to unsigned char matter: with a signed char the bytes of Chinese text are negative,
  // would pass the test for 32 or less and be trimmed away as control characters.
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

// The pointer may be null, so callers test it before use.
const Tqm_Player* W19OnlinePlayer(int32_t id) {
  return qm_PlayerManager ? qm_PlayerManager->Items(qm_PlayerManager->IndexOfId(id)) : nullptr;
}

// The name in the player table goes before the one on the map figure. Without an own man the
// result is empty.
std::string W19OwnName() {
  const Tqm_Man* own = OwnMan();
  if (!own) return {};
  const Tqm_Player* p = W19OnlinePlayer(static_cast<int32_t>(own->Id));
  return p ? p->GetName() : own->Name;
}

// The role pays no drink for its lines.
bool W19DrinkExempt() { return qm_Role1 && qm_Role1->FDrinkExempt != 0; }

// The drink a line costs is taken here only while no hired master
// follows the own man.
void W19TakeDrink(uint8_t amount) {
  // The subtraction stops at 0, as FWater is a byte: 7 less 5 leaves 2, but 3 less 5 gives 0 where
  // a plain subtraction would wrap to 254.
  const Tqm_Man* own = OwnMan();
  if (!qm_Role1 || W19DrinkExempt() || (own && own->FollowerD())) return;
  Tqm_Role& role = *qm_Role1;
  role.FWater = static_cast<uint8_t>(role.FWater > amount ? role.FWater - amount : 0);
}

// The ids of the other characters in the map view (at most 255).
std::vector<int32_t> W19NearbyIds() {
  std::vector<int32_t> ids;
  if (!ManManager) return ids;
  for (const uint32_t id : ManManager->GetNearbyManIds(255)) ids.push_back(static_cast<int32_t>(id));
  return ids;
}

}  // namespace

// Matches are looked up in search but cut from both strings, so an offset has to mean the same
// place in each. When the lengths differ that does not hold, and the text comes back uncut.
std::string Tzor_Warkind_19_Form::CutBannedWords(const std::string& text, const std::string& search) {
  if (!gamedata::BannedWordList || search.size() != text.size()) return text;
  std::string cut = text, where = search;
  for (const std::string& word : gamedata::BannedWordList->Words()) {
    if (word.empty()) continue;
    // Each pass looks from the start again, so a word that closes up through a cut is found too:
    // with the word AB, "AABB" loses its middle, becomes "AB" and is then emptied. The bound keeps
    // the number of passes per word finite.
    for (int n = 0; n < 101; ++n) {
      // A match counts only where a character starts and ends, so that no
      // cut splits a double-byte character.
      std::vector<bool> starts(cut.size() + 1, false);
      // The marks are rebuilt in each pass because the last cut moved all offsets behind it. A
      // lead byte at the very end has no partner and counts as one character.
      for (size_t i = 0; i < cut.size();) {
        starts[i] = true;
        i += W19ChatLeadByte(static_cast<unsigned char>(cut[i])) && i + 1 < cut.size() ? 2 : 1;
      }
      // The end of the text is a boundary as well; without this mark a word at the end of the line
      // would not be cut.
      starts[cut.size()] = true;
      // A match that begins or ends inside a pair is passed over and the search goes on one byte
      // later. Both strings have equal length, so p plus the word's size stays within starts.
      size_t p = where.find(word);
      while (p != std::string::npos && !(starts[p] && starts[p + word.size()])) p = where.find(word, p + 1);
      if (p == std::string::npos) break;
      where.erase(p, word.size());
      // Both strings lose the same range, which keeps their offsets aligned for the next pass and
      // the next word.
      cut.erase(p, word.size());
    }
  }
  return cut;
}

// A panel without the button speaks on channel 0.
int32_t Tzor_Warkind_19_Form::ChatChannel() const { return ChannelButton ? ChannelButton->Value : 0; }

void Tzor_Warkind_19_Form::LoadChannelNames() {
  if (!ChannelButton) return;
  // The control panel's own choices and step count are taken over together, so both buttons step
  // through the same names. The built-in names serve only when there is no control panel.
  if (qm_ControlForm) {
    ChannelButton->Choices = qm_ControlForm->ChannelButton.Choices;
    ChannelButton->StepCount = qm_ControlForm->ChannelButton.StepCount;
    return;
  }
  ChannelButton->Choices = {};
  for (size_t i = 0; i < 8; ++i) ChannelButton->Choices[i] = ChatChannelNames[i];
  ChannelButton->StepCount = 7;
}

void Tzor_Warkind_19_Form::SetChannel(int32_t channel) {
  // A number outside 0..8 changes neither the button nor the focus.
  if (!ChannelButton || channel < 0 || channel > 8) return;
  ChannelButton->SetChoice(channel);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(ChatInput);
}

void Tzor_Warkind_19_Form::ChooseChannel(int32_t channel) {
  SetChannel(channel);
  if (channel == 1 && !(Commute && Commute->AlternateServer) && qm_SelectTalkerForm) qm_SelectTalkerForm->ClearInput();
}

// A cancelled window or a name that is not on line leaves the former partner and the channel as
// they were.
void Tzor_Warkind_19_Form::SetTalkerByName(bool ok, const std::string& name) {
  if (!ok) return;
  const Tqm_Player* p = OnlinePlayer(name);
  if (!p) {
    AddNote(name + " 不在游戏中", 0);
    return;
  }
  // The id is kept, not the pointer: SendChatLine looks the player up again for each line and so
  // notices a partner who has left.
  TalkTarget = p->Id;
  AddTalkLine("交谈对象设为 " + name, 2, -1, false);
  SetChannel(1);
}

void Tzor_Warkind_19_Form::SetTalkerById(int32_t playerId) {
  const Tqm_Player* p = W19OnlinePlayer(playerId);
  // Unlike the choice by name, an id that is not on line is dropped without a note.
  if (!p) return;
  TalkTarget = playerId;
  AddTalkLine("交谈对象设为 " + p->GetName(), 3, -1, false);
  SetChannel(1);
}

void Tzor_Warkind_19_Form::HistoryBack() {
  // The history is a ring of 20, and this index is also the slot that SendChatLine fills next.
  // After a first line in slot 0 the index is 1, so one step back shows that line; a further step
  // goes to slot 19, empty so far. Paging therefore also moves the place where the next line is
  // stored.
  ChatHistoryIndex = ChatHistoryIndex == 0 ? kChatHistorySize - 1 : ChatHistoryIndex - 1;
  if (ChatInput) ChatInput->SetText(ChatHistory[static_cast<size_t>(ChatHistoryIndex)]);
}

void Tzor_Warkind_19_Form::HistoryForward() {
  ChatHistoryIndex = ChatHistoryIndex >= kChatHistorySize - 1 ? 0 : ChatHistoryIndex + 1;
  if (ChatInput) ChatInput->SetText(ChatHistory[static_cast<size_t>(ChatHistoryIndex)]);
}

// The steps depend on their order. The send time is set before the mute and channel checks, so a
// line refused there still starts the two-second wait, while a line stopped by the faint or an
// empty input does not.
void Tzor_Warkind_19_Form::SendChatLine() {
  if (!ChatInput) return;
  // 1. one line in two seconds
  const uint32_t now = qm_NowTime;
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x100 it gives
  // 512 ms.
  if (now - ChatSendTime < kChatInterval) return;
  // 2. a line with a banned word is filtered as the control panel does
  if (W19HasBannedWord(ChatInput->Text)) {
    const std::string& t = ChatInput->Text;
    // The filtered text is complete before SetText replaces the string that t refers to. The later
    // steps read the input again and so work on the filtered line; it may have become empty, which
    // step 4 catches.
    const std::string filtered =
        qm_ControlForm ? qm_ControlForm->FilterBannedWords(t, Tqm_ControlForm::UpperCaseText(t)) : t;
    ChatInput->SetText(filtered);
  }
  // 3. a fainted role says nothing
  if (qm_Role1 && qm_Role1->FStatus[9] > 70) {
    AddNote("昏迷中......", 0);
    return;
  }
  // 4.
  if (ChatInput->Text.empty()) return;
  // 5.
  ChatSendTime = now;
  const int32_t channel = ChatChannel();
  // 6. a full mute leaves only the service channel, silently
  if (channel != 7 && !W19AllSpeechAllowed()) return;
  // 7.
  const std::string line = ChatInput->Text;
  // The upper-case form serves the word search alone; what is sent keeps its own letters.
  const std::string search = Tqm_ControlForm::UpperCaseText(line);
  if (qm_NoteForm) {
    qm_NoteForm->DisplayMode = 1;
    qm_NoteForm->LinesShown = 1;
  }
  // 8. by channel; a branch that returns leaves the line in the input
  const std::string sent = CutBannedWords(line, search);
  const std::string name = W19OwnName();
  Tqm_MsgSender* sender = qm_MsgSender;
  // The own talk window shows line, while most channels send the version with the banned words cut
  // out, so the two can differ.
  const auto log = [&](const char* prefix, uint8_t kind) { AddTalkLine(prefix + name + ": " + line, kind, -1, false); };
  // True means refused, with the note already shown. The callers then break rather than return, so
  // the refused line still moves into the history and the input is emptied.
  const auto drinkShort = [](uint8_t need) {
    if (W19DrinkExempt() || !qm_Role1 || qm_Role1->FWater >= need) return false;
    AddNote("饮水度不足", 0);
    return true;
  };
  // On channel 0 a role with at most 100 combat experience neither needs nor loses drink.
  const bool rich = qm_Role1 && qm_Role1->FCombatExp > 100;
  switch (channel) {
    case 0: {
      if (!W19PublicSpeechAllowed()) return;
      if (rich && drinkShort(5)) break;
      if (qm_GameSet) {
        Tqm_GameSet& set = *qm_GameSet;
        const std::string trimmed = W19Trimmed(line);
        // Three equal lines in a row pass and the fourth is refused: "hi" is stored with count 0,
        // the second raises it to 1, the third to 2, and the next meets the limit. The refusal
        // returns, so the line stays in the input to be changed.
        if (trimmed == set.LastWorldLine) {
          if (set.WorldRepeatCount >= 2) {
            AddNote("换个话题吧", 0);
            return;
          }
          ++set.WorldRepeatCount;
        } else {
          set.LastWorldLine = line;
          set.WorldRepeatCount = 0;
        }
      }
      if (sender) SendChatKind(*sender, 1, sent);
      log("<全>", 1);
      if (rich) W19TakeDrink(5);
      break;
    }
    case 1: {
      // A missing or departed partner ends in a break: nothing is sent, but the line is kept in
      // the history.
      if (TalkTarget == 0) {
        AddNote("未选定交谈对象", 0);
        break;
      }
      const Tqm_Player* partner = W19OnlinePlayer(TalkTarget);
      if (!partner) {
        AddNote("此人不在线上", 0);
        break;
      }
      if (sender) SendWhisper(*sender, TalkTarget, sent);
      AddTalkLine("<密>" + name + "->" + partner->GetName() + ": " + line, 3, -1, false);
      // The note comes after the sending and does not hold the whisper back.
      if (qm_GameSet && qm_GameSet->WhisperOpen() == 0) AddNote("你的密频没有打开喔！", 0);
      break;
    }
    case 2: {
      // A passenger who sees the inside of the carriage speaks to the fellow passengers, whose
      // names are put before the line. Otherwise the request carries the ids of the characters
      // around.
      const bool onCart = qm_Role1 && qm_Role1->FCarriageId != 0 && SeaModule::Get().RideInsideView();
      if (onCart) {
        if (sender) SendChat(*sender, SeaModule::Get().RidePassengerNames() + line);
      } else {
        const std::vector<int32_t> ids = W19NearbyIds();
        if (sender) SendNearbyChat(*sender, static_cast<int32_t>(ids.size()), ids, sent);
      }
      log("<轻>", 7);
      if (Tqm_Man* own = OwnMan()) own->Say(line);
      break;
    }
    case 3:
    case 4:
    case 5: {
      if (!W19PublicSpeechAllowed()) return;
      const Tqm_Man* own = OwnMan();
      // A line to a school, organisation or group the role does not belong to is dropped without a
      // note and stays in the input.
      if (channel == 3 && !(qm_Role1 && qm_Role1->GetOwnSchool() != 0)) return;
      if (channel == 4 && !(qm_Role1 && qm_Role1->GetOwnOrgId() != 0)) return;
      if (channel == 5 && !(own && own->Group != 0)) return;
      const uint8_t cost = channel == 5 ? 1 : 2;
      if (drinkShort(cost)) break;
      // The message kind is the channel plus one: channels 3, 4 and 5 go out as 4, 5 and 6.
      if (sender) SendChatKind(*sender, static_cast<uint8_t>(channel + 1), sent);
      log(channel == 3 ? "<门>" : channel == 4 ? "<组>" : "<队>", static_cast<uint8_t>(channel + 1));
      W19TakeDrink(cost);
      break;
    }
    case 6: {
      // The request names no receivers; this only makes sure that at least one friend carries the
      // mark.
      const bool marked = qm_GameSet && std::find(qm_GameSet->FriendTags.begin(), qm_GameSet->FriendTags.end(), "“") !=
                                            qm_GameSet->FriendTags.end();
      if (!marked) {
        AddNote("请在好友名单设定交谈的朋友", 0);
        break;
      }
      if (sender) SendFriendChat(*sender, sent);
      log("<友>", 13);
      break;
    }
    case 7:
      // The service channel asks for no permission and no drink, so it still works under a full
      // mute.
      if (sender) SendServiceChat(*sender, sent);
      log("<客>", 7);
      break;
    case 8:
      if (!W19PublicSpeechAllowed()) return;
      if (sender) SendChatKind(*sender, 2, sent);
      log("<仙>", 0);
      break;
    default:
      return;
  }
  // 9. the line goes into the history and the input is emptied
  ChatHistory[static_cast<size_t>(ChatHistoryIndex)] = ChatInput->Text;
  // The index moves on after the line is stored; from slot 19 it returns to 0, and the oldest
  // lines are overwritten in turn.
  ChatHistoryIndex = ChatHistoryIndex >= kChatHistorySize - 1 ? 0 : ChatHistoryIndex + 1;
  ChatInput->Clear();
}
