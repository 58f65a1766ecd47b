// The friend and refusal lists window: one window that edits, by its mode,
// the refuse-to-hear list (1), the friend list (2) or the refuse-mail list
// (3). The first two are files of the account in the data folder's prlfile
// folder and lists of the settings object; the third lives on the server,
// which the window asks to add or remove names.
//
// The list files are outside input: a damaged record file keeps the entries
// read before the damage and notes "读档不完整"; refuse-to-hear entries of
// the older text form whose id is not a number are dropped. Saving writes a
// temporary file renamed over the old one, and only then deletes the older
// text form; a failed write keeps the previous files and notes "存档失败".
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

class TDrel_StopListen : public Tqm_Form {
 public:
  static constexpr int32_t kRows = 12;
  static constexpr size_t kRefuseMailLimit = 30;

  TDrel_StopListen();
  ~TDrel_StopListen() override;

  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  // Loads the list of the mode (listText: the refuse-mail entries of mode 3,
  // length byte and name each), resets the scroll and makes the window active
  // and modal.
  void ShowList(uint8_t mode, const std::string& listText);
  // The server's answer to an add (kind 1) or remove (kind 2) of mode 3.
  void ApplyRefuseMailResult(const std::string& payload);
  // The close button: saves the list of modes 1 and 2, releases the modal
  // state and the cursor, cancels a question of its own still waiting, and
  // leaves the window manager (freed at the next tick).
  void CloseAndSave();

  // The set label: asks for a name.
  void AskForName();
  void AddNameAnswer(bool ok, const std::string& text);
  // The pick label: the next click on a character picks it.
  void StartPick();
  void PickCharacter();
  // A press on the name of row r: asks whether to remove it.
  void AskRemove(int32_t row);
  void RemoveAnswer(bool yes);
  // A press on the mark of row r (mode 2): toggles conversation partner.
  void ToggleMark(int32_t row);

  void ResetScroll();
  void ScrollUp();
  void ScrollDown();
  void ScrollToEnd();
  void PlaceThumb();
  void ThumbMoved();


  // The rows of the current list.
  int32_t ListCount() const;
  // The name shown for a list index.
  std::string NameAt(int32_t index) const;
  bool Closed() const { return closed_; }

  int32_t TrackPicture = -1;
  uint8_t Mode = 0;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  int32_t RowCount = 0;
  int32_t SelIndex = -1;
  int32_t RowsShown = 0;
  int32_t TopIndex = 0;
  std::vector<std::string> RefusalNames;
  std::vector<std::string> RefusalIds;
  std::vector<std::string> FriendNames;
  std::vector<std::string> FriendMarks;
  std::vector<std::string> FriendIds;
  Tqm_ScrollButton* Thumb = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;

 private:
  void LoadRefuseToHear();
  void LoadFriends();
  void LoadRefuseMail(const std::string& listText);
  bool SaveRefuseToHear();
  bool SaveFriends();
  // Appends a friend unless an online player of that name has an id of 300
  // or less; true when appended.
  bool AppendFriend(const std::string& name, int32_t onlineId);
  void RowsChanged();
  void MakeModalAgain();

  bool closed_ = false;
  // Questions and picks answered after the window closed do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  uint8_t pending_ = 0;  // 1 a name question, 2 a yes/no question waiting
  bool picking_ = false;  // a pick of a character was started
  std::string stopTextRead_, friendTextRead_;  // older text files read
};

// Opens the lists window in a mode: a window already open is closed and
// saved first.
TDrel_StopListen* OpenStopListen(uint8_t mode, const std::string& listText);
