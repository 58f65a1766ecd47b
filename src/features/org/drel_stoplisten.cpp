/*
 * Runs a window that edits one name list at a time, chosen by Mode. ShowList empties the lists,
 * loads the chosen one and makes the window modal; MouseDown then turns presses into a question, a
 * pick or a mark change, and the answers come back through callbacks. The vectors of names, ids
 * and marks run in parallel, so one index must mean the same entry in them, though mode 3 fills
 * the names alone. Modes 1 and 2 change their list on the spot and write it in CloseAndSave; mode
 * 3 sends a request and changes its list once ApplyRefuseMailResult brings the answer.
 */
#include "features/org/drel_stoplisten.h"

#include <algorithm>
#include <charconv>

#include "base/qm_filelog.h"
#include "features/org/friendlist_frame.h"
#include "features/org/org_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/paths.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/stall.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

using accountfiles::AccountFile;

constexpr const char* kPlainMark = "__";
constexpr const char* kPartnerMark = "“";  // the conversation-partner mark

// The decimal id of a list entry; false for a text that is not one.
bool StopListIdOf(const std::string& text, int32_t& id) {
  // Setting 0 first matters when nothing can be parsed, since std::from_chars leaves its target
  // alone on failure. It accepts no leading space or plus sign, and the end check refuses trailing
  // text: "305" passes, " 305" and "305x" do not.
  id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The list file in the prlfile folder, else the one an older client left in
// the program folder, else "".
std::string ExistingListFile(AccountFile file) {
  const uint32_t own = accountfiles::OwnRoleId();
  for (const std::string& path : {accountfiles::PrlPath(file, own), accountfiles::LegacyPath(file, own)})
    if (platform::FileExists(path)) return path;
  return "";
}

// Counts bytes, not characters; substr stops at the end of a shorter text. The save methods apply
// it again, for names that came from a load or a pick.
std::string First16(std::string_view text) { return std::string(text.substr(0, 16)); }

bool ListHolds(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

struct ModeTexts {
  const char* title;
  const char* set;
  const char* pick;
  const char* prompt;
};
// Indexed by Mode - 1, so the rows must stay in the order of modes 1, 2 and 3, and Mode must be
// checked before the table is used.
constexpr ModeTexts kModeTexts[3] = {
    {"拒听名单", "设定拒听者", "点选拒听者", "请输入拒听者名字"},
    {"好友名单", "设定好友", "点选好友", "请输入好友名字"},
    {"拒收名单", "设定拒收者", "点选拒收者", "请输入拒收者名字"},
};

}  // namespace

TDrel_StopListen::TDrel_StopListen() {
  const TFriendListFrameParts frame = BuildFriendListFrame(*this, TFriendListFrameLayout{});
  TrackPicture = frame.TrackPicture;
  CloseButton = frame.Close;
  UpButton = frame.Up;
  DownButton = frame.Down;
  Thumb = frame.Thumb;
  CloseButton->OnMouseDown = [this] { CloseAndSave(); };
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  // While the thumb moves, the list follows it; on release PlaceThumb sets the thumb at the exact
  // place of the row reached.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Enabled = true;
  SetVisible(false);
}

TDrel_StopListen::~TDrel_StopListen() {
  // The owning pointer in OrgState may still name this window when something else deletes it;
  // release drops it without a second delete.
  if (OrgState::Of(OrgModule::Get()).DrelStopListen.get() == this) OrgState::Of(OrgModule::Get()).DrelStopListen.release();
}

int32_t TDrel_StopListen::ListCount() const {
  return static_cast<int32_t>(Mode == 2 ? FriendNames.size() : RefusalNames.size());
}

// An index outside the list gives "", so callers need no range check of their own.
std::string TDrel_StopListen::NameAt(int32_t index) const {
  const auto& names = Mode == 2 ? FriendNames : RefusalNames;
  if (index < 0 || index >= static_cast<int32_t>(names.size())) return "";
  return names[static_cast<size_t>(index)];
}

// ---- loading ----------------------------------------------------------------------------

void TDrel_StopListen::ShowList(uint8_t mode, const std::string& listText) {
  Mode = mode;
  // All the lists are emptied, not just the one to load: PickCharacter looks for duplicates in
  // both name lists and relies on the other one being empty.
  RefusalNames.clear();
  RefusalIds.clear();
  FriendNames.clear();
  FriendMarks.clear();
  FriendIds.clear();
  if (mode == 1) LoadRefuseToHear();
  else if (mode == 2) LoadFriends();
  else if (mode == 3) LoadRefuseMail(listText);
  // RowCount must be set before ResetScroll, which derives RowsShown and the thumb's place from
  // it.
  RowCount = ListCount();
  ResetScroll();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  SetVisible(true);
}

void TDrel_StopListen::LoadRefuseToHear() {
  const uint32_t own = accountfiles::OwnRoleId();
  const std::string binary = ExistingListFile(AccountFile::StopList);
  const std::string text = ExistingListFile(AccountFile::StopListText);
  std::string bytes;
  std::vector<accountfiles::StopListenRec> records;
  bool complete = true;
  // The binary form wins: the text is read only when neither folder has a binary file. complete
  // turns false on a failed read or, through the pointer, when the decoder reports damage.
  if (!binary.empty()) {
    complete = accountfiles::ReadFileBytes(binary, bytes);
    if (complete) records = accountfiles::DecodeStopList(bytes, &complete);
  } else if (!text.empty()) {
    // Kept so that SaveRefuseToHear can delete this very file, which may be the one in the program
    // folder, once its entries are stored in the binary form.
    stopTextRead_ = text;
    complete = accountfiles::ReadFileBytes(text, bytes, 1u << 20);
    if (complete) records = accountfiles::DecodeStopListText(bytes);
  }
  if (!complete) {
    LogWarning("the refuse-to-hear list of " + std::to_string(own) + " is damaged; the entries read are kept");
    AddNote("读档不完整", 0);
  }
  for (const auto& rec : records) {
    RefusalIds.push_back(std::to_string(rec.Id));
    RefusalNames.push_back(rec.Name);
  }
}

bool TDrel_StopListen::AppendFriend(const std::string& name, int32_t onlineId) {
  // The callers pass -1 for a player who is not online, and that passes the test. So -1 is stored
  // with the id "0", 305 as "305", and 300 is refused.
  if (onlineId >= 0 && onlineId <= 300) return false;
  FriendMarks.push_back(kPlainMark);
  FriendNames.push_back(name);
  FriendIds.push_back(onlineId > 300 ? std::to_string(onlineId) : "0");
  return true;
}

void TDrel_StopListen::LoadFriends() {
  const uint32_t own = accountfiles::OwnRoleId();
  const std::string binary = ExistingListFile(AccountFile::FriendList);
  const std::string text = ExistingListFile(AccountFile::FriendListText);
  std::string bytes;
  bool complete = true;
  if (!binary.empty()) {
    complete = accountfiles::ReadFileBytes(binary, bytes);
    for (const auto& rec : complete ? accountfiles::DecodeFriendList(bytes, &complete)
                                    : std::vector<accountfiles::FriendRec>{}) {
      // Records skipped here never reach the lists, so the next successful SaveFriends writes the
      // file without them.
      if (rec.NameTooLong || accountfiles::Trim(rec.Name).empty()) continue;
      const Tqm_Player* online = OnlinePlayerNamed(rec.Name);
      if (online && online->Id <= 300) continue;
      FriendMarks.push_back(rec.Tag);
      FriendNames.push_back(rec.Name);
      // The id from the file is kept; the online player is looked up just for the limit of 300.
      FriendIds.push_back(std::to_string(rec.Id));
    }
  } else if (!text.empty()) {
    friendTextRead_ = text;
    complete = accountfiles::ReadFileBytes(text, bytes, 1u << 20);
    for (const std::string& name : complete ? accountfiles::DecodeFriendListText(bytes) : std::vector<std::string>{}) {
      const Tqm_Player* online = OnlinePlayerNamed(name);
      // The text form yields names alone, so the id comes from the online player, or is stored as
      // "0" when there is none.
      AppendFriend(name, online ? online->Id : -1);
    }
  }
  if (!complete) {
    LogWarning("the friend list of " + std::to_string(own) + " is damaged; the entries read are kept");
    AddNote("读档不完整", 0);
  }
}


void TDrel_StopListen::LoadRefuseMail(const std::string& listText) {
  size_t at = 0;
  while (at < listText.size()) {
    // The cast keeps lengths above 127 from turning negative where char is signed. The bytes 3 A b
    // c 2 D e give "Abc" and "De"; a length byte at the very end gives an empty name, as substr
    // accepts a start equal to the size.
    const size_t length = static_cast<uint8_t>(listText[at]);
    ++at;
    // A last entry cut short keeps the bytes there are.
    RefusalNames.push_back(listText.substr(at, std::min(length, listText.size() - at)));
    at += length;
  }
}

// ---- saving -------------------------------------------------------------------------------

bool TDrel_StopListen::SaveRefuseToHear() {
  const uint32_t own = accountfiles::OwnRoleId();
  std::vector<accountfiles::StopListenRec> records;
  // The settings list is rebuilt from the window's lists, which is also how ids added by
  // PickCharacter reach it. This comes before the write, so the settings follow the edit even when
  // the file cannot be written.
  if (qm_GameSet) qm_GameSet->StopListenIds.clear();
  for (size_t i = 0; i < RefusalNames.size() && i < RefusalIds.size(); ++i) {
    int32_t id = 0;
    if (!StopListIdOf(RefusalIds[i], id)) continue;
    records.push_back({id, First16(RefusalNames[i])});
    if (qm_GameSet) qm_GameSet->StopListenIds.push_back(RefusalIds[i]);
  }
  if (!accountfiles::SaveStopListenList(own, records)) {
    LogWarning("cannot write " + accountfiles::PrlPath(AccountFile::StopList, own) + "; the previous list is kept");
    AddNote("存档失败", 0);
    return false;
  }
  // The text forms may hold the only copy until the write has succeeded. After that a load would
  // find the binary file first and ignore them.
  accountfiles::RemoveFile(accountfiles::PrlPath(AccountFile::StopListText, own));
  if (!stopTextRead_.empty()) accountfiles::RemoveFile(stopTextRead_);
  return true;
}

bool TDrel_StopListen::SaveFriends() {
  const uint32_t own = accountfiles::OwnRoleId();
  std::vector<accountfiles::FriendRec> records;
  if (qm_GameSet) {
    // The settings object gets the names at full length, while the records for the file below get
    // at most 16 bytes of each.
    qm_GameSet->FriendNames = FriendNames;
    qm_GameSet->FriendTags = FriendMarks;
    qm_GameSet->FriendIds = FriendIds;
  }
  for (size_t i = 0; i < FriendNames.size(); ++i) {
    accountfiles::FriendRec rec;
    rec.Tag = i < FriendMarks.size() ? FriendMarks[i] : kPlainMark;
    rec.Name = First16(FriendNames[i]);
    if (i < FriendIds.size()) StopListIdOf(FriendIds[i], rec.Id);
    records.push_back(std::move(rec));
  }
  if (!accountfiles::SaveFriendList(own, records)) {
    LogWarning("cannot write " + accountfiles::PrlPath(AccountFile::FriendList, own) + "; the previous list is kept");
    AddNote("存档失败", 0);
    return false;
  }
  accountfiles::RemoveFile(accountfiles::PrlPath(AccountFile::FriendListText, own));
  if (!friendTextRead_.empty()) accountfiles::RemoveFile(friendTextRead_);
  return true;
}

void TDrel_StopListen::CloseAndSave() {
  // closed_ is set before anything else, so a second close, or an answer that arrives during this
  // one, returns at once.
  if (closed_) return;
  closed_ = true;
  // Only the pointer is given up here. The object must live until this method ends, and
  // AddOwnedForm below hands it to the window manager.
  if (OrgState::Of(OrgModule::Get()).DrelStopListen.get() == this) OrgState::Of(OrgModule::Get()).DrelStopListen.release();
  // The results of the saves are not used: a failed write has already shown its note, and the
  // window closes either way.
  if (Mode == 1) SaveRefuseToHear();
  else if (Mode == 2) SaveFriends();
  else if (Mode == 3 && qm_CommandForm) {
    qm_CommandForm->RefuseMailName.clear();
    qm_CommandForm->RefuseMailIndex = 0;
  }
  // A question of this window still waiting is withdrawn: its answer would
  // reach a window that is gone.
  alive_.reset();
  // alive_ is already reset, so a callback run by these Cancel calls finds its weak pointer
  // expired and returns. Testing pending_ leaves a question asked by another window alone.
  if (pending_ == 1 && TextInputForm && TextInputForm->Asking()) TextInputForm->Cancel();
  if (pending_ == 2 && qm_OKCancelForm && qm_OKCancelForm->Asking()) qm_OKCancelForm->Cancel();
  pending_ = 0;
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(0);
    // A pick of this window still waiting ends with it; no other pick is
    // touched (the next press must reach what it is on).
    if (picking_ && qm_Cursor->PickMode) {
      qm_Cursor->PickMode = 0;
      qm_Cursor->PickHandler = nullptr;
    }
  }
  SetVisible(false);
  if (Tqm_MenuHandler* h = qm_MenuHandler) {
    // Modality is dropped only when this window holds it, so another modal window stays modal.
    if (h->ModalRoot == this) h->SetModal(false, this);
    h->RemoveHideForm(this);
    h->RemoveRestoreForm(this);
    h->RemoveForm(this);
    h->Forget(this);
    h->AddOwnedForm(this);  // the close button's press is still running
  }
}

// ---- adding and removing ----------------------------------------------------------------

void TDrel_StopListen::RowsChanged() {
  RowCount = ListCount();
  ResetScroll();
}

void TDrel_StopListen::MakeModalAgain() {
  if (closed_ || !qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TDrel_StopListen::AskForName() {
  // This check also keeps the kModeTexts index below in range.
  if (Mode < 1 || Mode > 3) return;
  if (Mode == 3 && RefusalNames.size() >= kRefuseMailLimit) {
    AddNote("设定人数已满", 0);
    return;
  }
  pending_ = 1;
  // The callback can outlive the window, so it holds a weak pointer and tests it before it touches
  // this.
  std::weak_ptr<bool> alive = alive_;
  AskTextPlain(kModeTexts[Mode - 1].prompt, [this, alive](bool ok, const std::string& text) {
    if (alive.expired()) return;
    pending_ = 0;
    AddNameAnswer(ok, text);
  });
}

// Mode 3 only sends the name and waits for the server. Mode 1 needs the player online, because
// that is where the id comes from, while mode 2 also takes a name that is offline. Unless the
// window is closed, each path ends in MakeModalAgain.
void TDrel_StopListen::AddNameAnswer(bool ok, const std::string& text) {
  if (closed_) return;
  if (!ok) {
    MakeModalAgain();
    return;
  }
  const std::string trimmed(accountfiles::Trim(text));
  if (Mode == 3) {
    if (!trimmed.empty()) {
      const std::string name = First16(trimmed);
      if (qm_MsgSender) SendCoupleRequest(*qm_MsgSender, 4, name);
      // ApplyRefuseMailResult reads no name from the server's answer, so the name to append is
      // remembered here.
      if (qm_CommandForm) qm_CommandForm->RefuseMailName = name;
    }
    MakeModalAgain();
    return;
  }
  if (trimmed.empty()) {
    AddNote("姓名不能空白", 0);
    MakeModalAgain();
    return;
  }
  // The name is cut before the duplicate check, so the comparison uses the form that will be
  // stored.
  const std::string name = First16(trimmed);
  const Tqm_Player* online = OnlinePlayerNamed(name);
  if (Mode == 1) {
    if (ListHolds(RefusalNames, name)) {
      AddNote("已经设定过", 0);
    } else if (!online) {
      AddNote("此人目前不在线上", 0);
    } else {
      RefusalIds.push_back(std::to_string(online->Id));
      RefusalNames.push_back(name);
      // Typed refusals take effect at once.
      if (qm_GameSet) qm_GameSet->StopListenIds.push_back(std::to_string(online->Id));
    }
  } else if (Mode == 2) {
    if (ListHolds(FriendNames, name)) AddNote("已经设定过", 0);
    else AppendFriend(name, online ? online->Id : -1);
  }
  RowsChanged();
  MakeModalAgain();
}

void TDrel_StopListen::StartPick() {
  if (Mode == 3 && RefusalNames.size() >= kRefuseMailLimit) {
    AddNote("设定人数已满", 0);
    return;
  }
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(6);
  picking_ = true;
  std::weak_ptr<bool> alive = alive_;
  qm_Cursor->SetPickHandler([this, alive](int, uint32_t, int, int) {
    if (!alive.expired()) PickCharacter();
  });
}

// Acts on what the mouse is over. Only a Tqm_Man that the player manager can find is taken, and
// the player's own character is passed over.
void TDrel_StopListen::PickCharacter() {
  if (closed_ || !qm_MenuHandler || !qm_PlayerManager) return;
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler->Hover);
  if (!man) return;
  const Tqm_Player* player = qm_PlayerManager->Find(man->Id);
  if (Mode == 1 || Mode == 2) {
    if (player) {
      const std::string trimmed(accountfiles::Trim(player->GetName()));
      if (ListHolds(FriendNames, trimmed) || ListHolds(RefusalNames, trimmed)) {
        AddNote("已经设定过", 0);
        return;
      }
    }
  }
  if (!player || (qm_Role1 && static_cast<int64_t>(qm_Role1->FCharacterId) == man->Id)) return;
  if (Mode == 1) {
    RefusalNames.push_back(player->GetName());
    RefusalIds.push_back(std::to_string(player->Id));
  } else if (Mode == 2) {
    if (player->Id > 300) AppendFriend(player->GetName(), player->Id);
  } else if (Mode == 3) {
    // Tested again, because the list may have grown between StartPick and the click if the server
    // confirmed an earlier add.
    if (RefusalNames.size() >= kRefuseMailLimit) {
      AddNote("设定人数已满", 0);
      return;
    }
    if (qm_MsgSender) SendCoupleRequest(*qm_MsgSender, 4, player->GetName());
    if (qm_CommandForm) qm_CommandForm->RefuseMailName = player->GetName();
    return;
  }
  RowsChanged();
}

void TDrel_StopListen::AskRemove(int32_t row) {
  // With TopIndex 5, row 3 means entry 8. The entry goes into SelIndex, so RemoveAnswer finds it
  // whatever the scroll position is by then.
  const int32_t index = TopIndex + row;
  if (row < 0 || row >= RowsShown || index >= ListCount()) return;
  SelIndex = index;
  pending_ = 2;
  std::weak_ptr<bool> alive = alive_;
  AskOkCancel(index, "确定要移除「" + NameAt(index) + "」", [this, alive](uint8_t answer, int32_t) {
    if (alive.expired()) return;
    pending_ = 0;
    RemoveAnswer(answer == 1);
  });
}

void TDrel_StopListen::RemoveAnswer(bool yes) {
  if (closed_) return;
  const int32_t index = SelIndex;
  // The range is tested again, since the list can have changed while the question was open.
  if (yes && index >= 0 && index < ListCount()) {
    const auto at = static_cast<size_t>(index);
    if (Mode == 1) {
      RefusalNames.erase(RefusalNames.begin() + index);
      // The parallel lists must lose the same index, or the names after it would sit beside the
      // ids of other entries.
      if (at < RefusalIds.size()) RefusalIds.erase(RefusalIds.begin() + index);
      RowsChanged();
    } else if (Mode == 2) {
      FriendNames.erase(FriendNames.begin() + index);
      if (at < FriendMarks.size()) FriendMarks.erase(FriendMarks.begin() + index);
      if (at < FriendIds.size()) FriendIds.erase(FriendIds.begin() + index);
      RowsChanged();
    } else if (Mode == 3) {
      if (qm_MsgSender) SendCoupleRequest(*qm_MsgSender, 5, RefusalNames[at]);
      // The list stays as it is until the server agrees; ApplyRefuseMailResult then erases the
      // entry at this index.
      if (qm_CommandForm) qm_CommandForm->RefuseMailIndex = index;
    }
  }
  MakeModalAgain();
}

void TDrel_StopListen::ToggleMark(int32_t row) {
  const int32_t index = TopIndex + row;
  if (Mode != 2 || row < 0 || index < 0 || index >= static_cast<int32_t>(FriendMarks.size())) return;
  std::string& mark = FriendMarks[static_cast<size_t>(index)];
  // A mark other than the partner mark turns into it. The marks of other friends are not touched,
  // so several can carry it at once.
  mark = mark == kPartnerMark ? kPlainMark : kPartnerMark;
}

void TDrel_StopListen::ApplyRefuseMailResult(const std::string& payload) {
  if (closed_ || payload.size() < 2) return;
  // Byte 0 is the kind and byte 1 the result: 1, 1 appends the remembered name, 2, 1 erases the
  // remembered index, and 1, 0 changes nothing but shows the note.
  const uint8_t kind = static_cast<uint8_t>(payload[0]);
  const uint8_t result = static_cast<uint8_t>(payload[1]);
  if (result != 1 || (kind != 1 && kind != 2)) {
    AddNote("新增失败", 0);
    return;
  }
  if (kind == 1) {
    RefusalNames.push_back(qm_CommandForm ? qm_CommandForm->RefuseMailName : std::string());
    RowsChanged();
    // RowsChanged has just gone back to the top, and the new entry is the last one, so the view is
    // moved down to it.
    ScrollToEnd();
  } else {
    const int32_t index = qm_CommandForm ? qm_CommandForm->RefuseMailIndex : -1;
    if (index >= 0 && index < static_cast<int32_t>(RefusalNames.size()))
      RefusalNames.erase(RefusalNames.begin() + index);
    RowsChanged();
  }
}

// ---- scrolling -----------------------------------------------------------------------------

void TDrel_StopListen::ResetScroll() {
  TopIndex = 0;
  RowsShown = RowCount >= kRows ? kRows : RowCount;
  PlaceThumb();
}

void TDrel_StopListen::ScrollUp() {
  if (TopIndex > 0) --TopIndex;
  PlaceThumb();
}

void TDrel_StopListen::ScrollDown() {
  // The last page starts at RowCount - kRows: with 20 names and 12 rows TopIndex stops at 8. With
  // 12 names or fewer the difference is not positive and the list stays put.
  if (RowCount - kRows > TopIndex) ++TopIndex;
  PlaceThumb();
}

void TDrel_StopListen::ScrollToEnd() {
  while (RowCount - kRows > TopIndex) ++TopIndex;
  PlaceThumb();
}

void TDrel_StopListen::PlaceThumb() {
  if (!Thumb) return;
  const int32_t lowest = Thumb->MinPos, highest = Thumb->MaxPos;
  // A list that fits takes this branch, which also keeps the divisor below above zero. With MinPos
  // 100, MaxPos 300, 20 names and TopIndex 2 the thumb goes to 100 + 200 * 2 / 8 = 150.
  if (RowCount < kRows + 1) Thumb->SetTop(lowest);
  else Thumb->SetTop(lowest + (highest - lowest) * TopIndex / (RowCount - kRows));
}

void TDrel_StopListen::ThumbMoved() {
  if (!Thumb || RowCount <= kRows) return;
  const int32_t travel = Thumb->MaxPos - Thumb->MinPos;
  if (travel <= 0) return;
  // The inverse of PlaceThumb, rounded down: on a track from 100 to 300 with 20 names, Top 150
  // gives 50 * 8 / 200 = 2 and Top 149 gives 1. The clamp holds TopIndex within the list if the
  // thumb lies outside its track.
  TopIndex = std::clamp((Thumb->Top - Thumb->MinPos) * (RowCount - kRows) / travel, 0, RowCount - kRows);
}

// ---- drawing and presses -------------------------------------------------------------------

void TDrel_StopListen::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 85, TRect{0, 0, 10, 40}, true);
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 125, TRect{0, 100, 10, 296}, true);
  if (Mode < 1 || Mode > 3) return;
  const ModeTexts& texts = kModeTexts[Mode - 1];
  const int32_t mx = MenuMouseX() - Left, my = MenuMouseY() - Top;
  c.DrawText(2, Left + 76, Top + 15, 0, 0x07FF, 0, 256, 24, texts.title, true);
  // The labels of mode 2 have four characters and the others five, at 16 pixels each: 4 * 16 = 64
  // and 5 * 16 = 80. MouseDown uses the same widths.
  const int32_t labelEnd = Mode == 2 ? 64 : 80;
  const bool onSet = mx >= 44 && mx < 44 + labelEnd && my >= 50 && my < 70;
  const bool onPick = mx >= 140 && mx < 140 + labelEnd && my >= 50 && my < 70;
  c.DrawText(0, Left + 44, Top + 50, 0, onSet ? 0x07E0 : 0xFFE0, onSet ? 0xF800 : 0, 96, 18, texts.set, true);
  c.DrawText(0, Left + 140, Top + 50, 0, onPick ? 0x07E0 : 0xFFE0, onPick ? 0xF800 : 0, 96, 18, texts.pick, true);
  bool onMark = false;
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t index = TopIndex + r;
    if (index >= ListCount()) break;
    // Rows are 21 apart but react over a height of 16, so row 2 spans 122 to 137, and 138 to 142
    // belongs to no row. MouseDown repeats these numbers and must change with them.
    const int32_t y = 80 + 21 * r;
    const bool rowHit = my >= y && my < y + 16;
    const bool nameHit = rowHit && mx >= 30 && mx < 224;
    uint16_t text = index == SelIndex ? 0xFFE0 : 0xFFFF, back = 0;
    if (nameHit) text = 0xFFE0, back = 0xF800;
    if (Mode == 2) {
      const bool markHit = rowHit && mx >= 0 && mx < 30;
      onMark = onMark || markHit;
      // There is no range check here: this relies on FriendMarks being as long as FriendNames.
      const std::string& mark = FriendMarks[static_cast<size_t>(index)];
      c.DrawText(0, Left + 13, Top + y, 0, markHit ? 0xFFE0 : 0xFFFF, markHit ? 0xF800 : 0x001F, 32, 18, mark, true);
      c.DrawText(0, Left + 40, Top + y, 0, text, back, 160, 18, NameAt(index), true);
    } else {
      c.DrawText(0, Left + 26, Top + y, 0, text, back, 160, 18, NameAt(index), true);
    }
  }
  // Drawn after the loop, so that later rows cannot paint over the hint.
  if (onMark) c.DrawText(0, MenuMouseX() + 12, MenuMouseY(), 0, 0xFFE0, 0x0841, 128, 18, "设定交谈对象", false);
}

void TDrel_StopListen::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (closed_) return;
  // The window manager's mouse position is preferred; x and y serve only when there is no manager.
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  const int32_t labelEnd = Mode == 2 ? 64 : 80;
  if (my >= 50 && my < 70) {
    if (mx >= 44 && mx < 44 + labelEnd) return AskForName();
    if (mx >= 140 && mx < 140 + labelEnd) return StartPick();
  }
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t top = 80 + 21 * r;
    if (my < top || my >= top + 16) continue;
    if (Mode == 2 && mx >= 0 && mx < 30) return ToggleMark(r);
    if (mx >= 30 && mx < 224) return AskRemove(r);
  }
}

TDrel_StopListen* OpenStopListen(uint8_t mode, const std::string& listText) {
  // Two windows would save over each other's files: the old one goes first.
  if (OrgState::Of(OrgModule::Get()).DrelStopListen) OrgState::Of(OrgModule::Get()).DrelStopListen->CloseAndSave();
  auto* form = new TDrel_StopListen();
  // CloseAndSave has already released an older window, so reset deletes nothing here. AddForm
  // comes before ShowList, which makes the form active and modal.
  OrgState::Of(OrgModule::Get()).DrelStopListen.reset(form);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(form);
  form->ShowList(mode, listText);
  return form;
}
