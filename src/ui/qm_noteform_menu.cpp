// The message log's line menu entries: the refused-player and friends files,
// the spar invitation and the copy of a line.
#include <algorithm>
#include <charconv>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "platform/clipboard.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/c1.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_notepop.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

using accountfiles::AccountFile;

namespace {

// One entry of the older text form of the refused list: "id*name". False
// for a line of another shape.
bool ParseRefusedTextLine(std::string_view line, int32_t& id, std::string& name) {
  // Only the first star splits, so the name may be empty or contain stars: "123*A*B" gives 123 and
  // "A*B". Everything before it must be a number that fits int32_t. id may be changed even when
  // the result is false ("12a*X" leaves 12), so it may be used only on true.
  const size_t star = line.find('*');
  if (star == std::string_view::npos || star == 0) return false;
  const std::string_view digits = line.substr(0, star);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  name = std::string(line.substr(star + 1));
  return true;
}

// A decimal id of the settings' lists (0 for a text that is none).
int32_t ListedId(const std::string& text) {
  // An empty text, "12x" and a number too large for int32_t all give 0, which BefriendSpeaker then
  // writes as the friend's id.
  int32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

const Tqm_Player* OnLinePlayer(int32_t id) { return qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr; }

// A list file could not be written: the old file stays; the player reads it.
void NoteListWriteFailed(const std::string& path) {
  LogWarning("cannot write " + path + "; the previous list is kept");
  AddNote("存档失败", 0);
}

bool MerchantFace(int32_t face) { return (face >= 11 && face <= 18) || (face >= 138 && face <= 145); }

}  // namespace

// InviteSpeakerToSpar hands this to its waiting dialog as the callback. Answer 1 sends nothing;
// another answer sends the message chosen by the key, and keys outside 0 to 2 send nothing.
void SparWaitAnswer(uint8_t answer, int32_t key) {
  if (answer == 1 || !qm_MsgSender) return;
  if (key == 0) SendContestRequest(*qm_MsgSender, 22, "");
  else if (key == 1) SendContestRequest(*qm_MsgSender, 25, "");
  else if (key == 2) SendSparAnswer(*qm_MsgSender, 2, 101);  // the challenge-card duel: 2, not a player id
}

// Loads the stored list, adds the clicked speaker and writes the whole list back. The text file is
// read only when no binary file exists. An unreadable binary list ends the method before anything
// is written; a broken text list does not, and the entries read before the break are saved with
// the new one.
void Tqm_NoteForm::RefuseSpeaker() {
  const uint32_t own = accountfiles::OwnRoleId();
  const std::string binary = accountfiles::ReadPath(AccountFile::StopList, own);
  const std::string text = accountfiles::ReadPath(AccountFile::StopListText, own);
  std::vector<accountfiles::StopListenRec> list;
  bool textBroken = false;
  std::string bytes;
  if (platform::FileExists(binary)) {
    // A list that exists but cannot be read is not written over.
    if (!accountfiles::ReadFileBytes(binary, bytes)) {
      LogWarning("cannot read " + binary);
      AddNote("读档不完整", 0);
      return;
    }
    list = accountfiles::DecodeStopList(bytes);
  } else if (platform::FileExists(text)) {
    if (!accountfiles::ReadFileBytes(text, bytes)) textBroken = true;
    for (const std::string& line : accountfiles::SplitLines(bytes)) {
      if (textBroken) break;
      const std::string_view trimmed = accountfiles::Trim(line);
      if (trimmed.empty()) continue;
      accountfiles::StopListenRec rec;
      if (!ParseRefusedTextLine(trimmed, rec.Id, rec.Name)) {
        // Reading stops at the first bad line: "5*A", "x", "7*B" yields entry 5 only. The flag
        // later keeps the text file on disk, so the third entry is not lost.
        textBroken = true;
        break;
      }
      list.push_back(std::move(rec));
    }
    if (textBroken) AddNote("读档不完整", 0);
  }

  // The name comes from the player's record, so a speaker who can no longer be found there is not
  // added.
  const Tqm_Player* player = OnLinePlayer(ClickedSpeaker);
  if (!player) return;
  if (std::any_of(list.begin(), list.end(), [this](const auto& r) { return r.Id == ClickedSpeaker; })) {
    AddNote("已经设定过", 0);
    return;
  }
  list.push_back({ClickedSpeaker, player->GetName().substr(0, 16)});
  // Names read from a file are cut here too. The limit counts bytes, and std::min keeps resize
  // from padding shorter names with zero bytes.
  for (auto& rec : list) rec.Name.resize(std::min<size_t>(rec.Name.size(), 16));
  if (qm_GameSet) {
    // Rebuilt from the whole list so that the ids match it. This precedes the save, so the refusal
    // holds in memory even when the write fails.
    qm_GameSet->StopListenIds.clear();
    for (const auto& rec : list) qm_GameSet->StopListenIds.push_back(std::to_string(rec.Id));
  }
  if (!accountfiles::SaveStopListenList(own, list)) {
    NoteListWriteFailed(accountfiles::PrlPath(AccountFile::StopList, own));
    return;
  }
  // The older text list is now in the new file; one read only in part stays
  // for the player to mend. (A folder made by the save took it in.)
  if (textBroken) return;
  const std::string textNow = accountfiles::ReadPath(AccountFile::StopListText, own);
  if (platform::FileExists(textNow)) accountfiles::RemoveFile(textNow);
}

void Tqm_NoteForm::BefriendSpeaker() {
  if (!qm_GameSet) return;
  const uint32_t own = accountfiles::OwnRoleId();
  const Tqm_Player* player = OnLinePlayer(ClickedSpeaker);
  // Ids up to 300 and speakers without a player record are passed over without a note. Duplicates
  // are then sought by name, not by id.
  if (!player || ClickedSpeaker <= 300) return;
  auto& names = qm_GameSet->FriendNames;
  if (std::find(names.begin(), names.end(), player->GetName()) != names.end()) {
    AddNote("已经设定过", 0);
    return;
  }
  names.push_back(player->GetName());
  // Names, tags and ids belong together by index. Resizing to one less than the names fills gaps
  // or cuts a surplus, so the push lands beside the new name: with 3 names and 1 tag, the tags
  // grow to 2 and then 3.
  qm_GameSet->FriendTags.resize(names.size() - 1, "__");
  qm_GameSet->FriendTags.push_back("__");
  qm_GameSet->FriendIds.resize(names.size() - 1, "0");
  qm_GameSet->FriendIds.push_back(std::to_string(ClickedSpeaker));

  std::vector<accountfiles::FriendRec> records;
  for (size_t i = 0; i < names.size(); ++i) {
    accountfiles::FriendRec rec;
    rec.Tag = qm_GameSet->FriendTags[i];
    rec.Name = names[i];
    rec.Id = ListedId(qm_GameSet->FriendIds[i]);
    records.push_back(std::move(rec));
  }
  if (!accountfiles::SaveFriendList(own, records)) {
    NoteListWriteFailed(accountfiles::PrlPath(AccountFile::FriendList, own));
    return;
  }
  // Reached only after a successful save, so a failed write leaves the older text file in place.
  const std::string text = accountfiles::ReadPath(AccountFile::FriendListText, own);
  if (platform::FileExists(text)) accountfiles::RemoveFile(text);
}

void Tqm_NoteForm::CopyClickedLine() {
  // In simplified-Chinese mode the copy goes through the BIG5-to-GB table.
  platform::SetClipboardText(IsSimplifiedMode(false) ? Big5ToGb(ClickedText) : ClickedText);
}

void Tqm_NoteForm::InviteSpeakerToSpar(const std::function<bool()>& blockedByWindow) {
  // Without a scene controller the map is 0, which is in neither list, so both map checks let it
  // through.
  const int32_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  static constexpr int32_t kSpecialMaps[] = {1741, 1742, 1743, 6457};
  static constexpr int32_t kClosedMaps[] = {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306,
                                            4385, 5102, 5202, 6460, 6461, 6462, 17108};
  if (std::find(std::begin(kSpecialMaps), std::end(kSpecialMaps), map) != std::end(kSpecialMaps)) {
    AddNote("特殊场景不能使用此指令", 0);
    return;
  }
  if (std::find(std::begin(kClosedMaps), std::end(kClosedMaps), map) != std::end(kClosedMaps)) {
    AddNote("此场景不能使用此指令", 0);
    return;
  }
  if (qm_SceneCtrl && qm_SceneCtrl->IsCommandBlocked(2)) return;
  // The callback is tested before the call because calling an empty std::function throws.
  if (blockedByWindow && blockedByWindow()) return;
  if (ClickedSpeaker < 1) return;

  const Tqm_Man* own = OwnMan();
  if (own && own->Group != 0) {
    const Tqm_Group* group = qm_GroupManager ? qm_GroupManager->OwnGroup() : nullptr;
    // A group that cannot be found counts the same as one led by somebody else.
    if (!group || group->LeaderId != static_cast<uint32_t>(own->Id)) {
      AddNote("你不是队长", 0);
      return;
    }
    const Tqm_Man* speaker = ManManager ? ManManager->FindMan(static_cast<uint32_t>(ClickedSpeaker)) : nullptr;
    if (speaker && MerchantFace(speaker->GetFace())) {
      AddNote("无法与商人进行切磋", 0);
      return;
    }
    // A group with members takes the party route and ends here, so request 20 is not sent for it.
    // With a MemberCount of 0 the code goes on to the single invitation.
    if (group->MemberCount != 0) {
      const Tqm_Player* player = OnLinePlayer(ClickedSpeaker);
      if (player && LineMenu && LineMenu->SparInviteParty) LineMenu->SparInviteParty(player->GetName());
      return;
    }
  }
  std::string prompt = "等待对方回应中";
  // Having no own figure counts as being without a group. Only the wording of the prompt depends
  // on this test.
  if (!(own && own->Group != 0) && map == 2807) prompt += "，需扣除一张生死帖";

  if (qm_CommandForm) qm_CommandForm->SparringKey = 0;
  if (DrelOKCancelForm) {
    DrelOKCancelForm->CountdownShown = 1;
    DrelOKCancelForm->Ask(0, prompt, 60, SparWaitAnswer);
    // The dialog waits for the other player's reply, so only Cancel is left to press.
    if (DrelOKCancelForm->OkButton) DrelOKCancelForm->OkButton->SetVisible(false);
    if (DrelOKCancelForm->CancelButton) DrelOKCancelForm->CancelButton->Left = 70;
  }
  if (qm_MsgSender) SendContestRequest(*qm_MsgSender, 20, PackLong(static_cast<uint32_t>(ClickedSpeaker)));
  if (qm_CommandForm) qm_CommandForm->SparringPending = 1;
}
