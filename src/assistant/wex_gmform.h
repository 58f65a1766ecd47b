// The game-master windows: a family of scrolling lists of 12 rows (the
// command window, the attribute list) and the command window itself, whose
// rows run game-master commands by the rights of the own character's id.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_CloseButton;
class Tqm_ScrollButton;

// A list window of the family: 280 x 368 at 300, 64 on the "add015" face,
// rows of 21 pixels from y 80, a line-up and a line-down button, a thumb
// between 78 and height - 50 on its track, and a close button at
// (closeLeft, 5) of the client area that hides the window.
class Wex_GmList : public Tqm_Form {
 public:
  static constexpr int32_t kRows = 12;
  explicit Wex_GmList(int32_t closeLeft);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // ItemCount := LineCount, TopIndex kept within the list; the window shown
  // as the active modal one.
  void ShowList();
  void ScrollUp();
  void ScrollDown();
  void PlaceThumb();
  // The thumb dragged to this top (client coordinates).
  void ThumbMoved(int32_t thumbTop);
  int32_t ThumbLowest() const { return 78; }
  int32_t ThumbHighest() const { return Height - 50; }
  // The row (0..11) under a screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;

  int32_t ItemCount = 0;
  int32_t SelectedIndex = -1;
  int32_t VisibleRows = 0;
  int32_t TopIndex = 0;
  int32_t ThumbTop = 78;
  int32_t LineCount = 0;
  int32_t TrackPicture = -1;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;

 protected:
  virtual std::string RowText(int32_t index) const = 0;
  // A row was picked (index into the list).
  virtual void OnPick(int32_t index) = 0;
  // The text at 15, 15 (or the caption), drawn by Paint.
  virtual void PaintHeading() {}
};

class Wex_GMForm : public Wex_GmList {
 public:
  // Builds the command list by the own character's id.
  Wex_GMForm();
  ~Wex_GMForm() override;

  std::vector<std::string> Commands;
  uint8_t Command = 0;  // the internal command being run
  std::string Text;     // the last free-text answer; travels with later commands
  int32_t ItemTarget = 0;
  // The timed report: every ReportMinutes minutes (0 off) the GM command 15
  // goes out for ReportTarget.
  int32_t ReportMinutes = 0;
  int32_t ReportTarget = 0;
  bool MonitorRights = false;
  // The machine's own address, taken when the window is made: on the game
  // masters' own LAN machine (kGmLanAddress) no entry's rights are checked.
  std::string LocalAddress;
  static constexpr const char* kGmLanAddress = "10.236.94.181";
  // The id of the last "jump to" command (Alt+T repeats it; 0 none).
  int32_t LastJumpTarget = 0;
  // The monitor switch: while on (not 0) the players' records shown are
  // also written to the monitor file.
  uint32_t MonitorOn = 0;

  // Runs entry index (0-based) of the list: the rights check, then the
  // command's prompts and requests.
  void RunCommand(int32_t index);
  // The prompt answers.
  void OnTargetId(bool ok, int32_t id);
  void OnTextAnswer(bool ok, const std::string& text);
  void OnItemOrDays(bool ok, int32_t n);
  void OnOrganisationName(bool ok, const std::string& name);
  void OnLockMinutes(bool ok, int32_t minutes);
  void OnWatchTarget(bool ok, int32_t id);
  void OnItemCount(bool ok, int32_t count);
  void OnItemOrMinutes(bool ok, int32_t n);

 protected:
  std::string RowText(int32_t index) const override;
  void OnPick(int32_t index) override { RunCommand(index); }
  void PaintHeading() override;
};

// The player id of the last prompt with a follow-up question; the item
// number of the get-item dialogue.
extern int32_t LastTargetId;
extern uint16_t GmItemId;

// The rights of a game master's character id: true when entry n (1..22)
// may run; refused entries say "无此权限" unless silent is set.
bool GmEntryAllowed(int64_t ownId, int32_t entry, bool& silent);
// The command list (22 captions) that the id is offered.
std::vector<std::string> GmCommandList(int64_t ownId);

// The GM window (null until F9 makes it).
extern Wex_GMForm* GmWindow;

// Hides a window of the family, takes it out of the window manager and
// frees it at the next reset pass (at once without a window manager).
void DropGmForm(Tqm_GrBasic* form);
