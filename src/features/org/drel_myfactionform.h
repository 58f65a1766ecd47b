// The sect command window of a player-founded sect: three pages of
// commands (the head's, the post holders', every member's). A press checks
// the own player's rights and then sends the request (0xA1 and its
// sub-code), asks a question first or opens another window. Also the sect
// status record that the status answer starts with, and the founding
// checks of a new sect.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

// The 104-byte status record of a sect (little-endian, names with a length
// byte). A shorter block is read as far as it goes, the rest is zero.
struct SectStatusRec {
  static constexpr size_t kSize = 104;
  std::string Head;
  std::string Founder;
  std::string Name;
  uint32_t Money = 0;
  uint32_t Expense = 0;
  uint32_t PaymentDay = 0;
  uint32_t FoundingDate = 0;
  uint16_t Members = 0;
  uint8_t FreePoints = 0;
  uint8_t SkillValue = 0;
  uint32_t SkillCount = 0;
  std::array<int16_t, 10> Features{};
  uint16_t RecallVotes = 0;
  uint16_t MergeVotes = 0;
  uint16_t MergeState = 0;

  static SectStatusRec Read(std::string_view block);
};

namespace sect_windows {
// A length-prefixed text of capacity bytes at `at` of block; the length is
// cut to the capacity and to what block holds.
std::string ShortText(std::string_view block, size_t at, size_t capacity);
// The block cut or padded with zeros to size bytes.
std::string Padded(std::string_view block, size_t size);
// The text without its leading and trailing blanks.
std::string Trimmed(std::string_view text);
// The own character's player id, its sect (0 without a record) and map.
int64_t OwnPlayerId();
uint16_t OwnSectId();
bool OwnIsHead();
// The 33 command texts: 1-13 page 1, 14-17 page 2, 18-28 page 3, 29-33 the
// five punishment subjects.
const char* SectCommandName(int32_t index);
// Whether a map is a jail (shared with the jail list).
bool IsJailMap(uint16_t map);
// What the founding of a sect asks of the own role.
struct FoundingValues {
  uint8_t FoundedBefore = 0;
  uint32_t OnlineCounter = 0;
  uint16_t OwnSect = 0;
  uint32_t Fame = 0;
  uint32_t WorldExp = 0;
  uint32_t CombatExp = 0;
  uint16_t InnerLevel = 0;
  uint16_t DodgeLevel = 0;
  uint16_t ParryLevel = 0;
  uint16_t SelfMadeArts = 0;
  uint32_t Money = 0;
  uint16_t Disciples = 0;
};
// The refusal of the first founding check that fails; empty when all pass.
std::string FoundingRefusal(const FoundingValues& v);
// The own role's values (the online counter from the hook below).
FoundingValues OwnFoundingValues();
}  // namespace sect_windows

class TDrel_MyFactionForm : public Tqm_Form {
 public:
  TDrel_MyFactionForm();

  // Page from the command panel's sect page; active and modal.
  void ShowForm();
  // Writes the page back, clears the modal state and frees the window.
  void CloseForm();
  // The command of the current page under (x, y) (screen), 0 for none;
  // frame gets the item's frame position (screen).
  int32_t CommandAt(int32_t x, int32_t y, TPoint* frame = nullptr) const;
  void DoCommand(int32_t code);
  void DonateAnswer(bool answered, int32_t amount);
  void NominateAnswer(bool answered, const std::string& name);
  void JoinAnswer(uint8_t answer);
  void MergeVoteAnswer(uint8_t answer);
  // The status record of a status answer while the merger check is on:
  // decides the merger; true when the window closed.
  bool MergeCheck(std::string_view payload);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  uint8_t Page = 1;
  uint8_t MergeConfirm = 0;
  SectStatusRec Status;
  Tqm_CloseButton* CloseButton = nullptr;
  int32_t BackPicture = -1;
  int32_t FramePicture = -1;
  int32_t TabPicture = -1;

 private:
  // The tab (1..3) whose area holds the screen point; 0 none.
  int32_t TabAt(int32_t x, int32_t y) const;
  void DrawPage();
  void Hide();
};

// The stage controller's online-time counter (48 a hour); set by the shell.
extern uint32_t (*SectOnlineCounter)();
