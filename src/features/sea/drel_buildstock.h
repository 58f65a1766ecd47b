// The shipyard's bottom panel: a chat line that goes out through the
// control panel's, the sea channel button and channel list, the captain's
// finish button, the buttons
// that scroll the stock row and the two slot rows, the arrows of the
// selected stock group, and the four build time bars with the workers'
// names. A worker's full time bar reports the part done (request 4) once,
// and again at most every 2 s while the server has not answered.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_Editor;
class TDrel_DlgButton;
class TDrel_ChannelPop;
class TDrel_TimeBar;
struct ShipPartRec;

class TDrel_BuildStock : public Tqm_Form {
 public:
  static constexpr uint32_t kReportRepeatMs = 2000;
  TDrel_BuildStock();
  ~TDrel_BuildStock() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void EndBuilding();
  // The chat line: it takes the focus; Enter sends it through the control
  // panel's line; Page Up and Page Down step the control panel's history.
  void FocusChat();
  void ChatEnter();
  void ChatHistoryPrev();
  void ChatHistoryNext();
  // The channel list pops up at its own place.
  void PopChannels();
  // The channel (0-based) on this panel's button and the control panel's;
  // the chat line takes the focus.
  void SetChannel(int32_t index);
  // A row of the channel list: as SetChannel; the private channel (1) also
  // empties and focuses the whisper-target window's name line.
  void ChooseChannel(int32_t index);
  // The whisper target by name: an online player becomes the control
  // panel's talk target and the channel private; an unknown name is noted.
  void SetTalkTarget(const std::string& name);
  void StartTimeBar(int32_t place);
  void FreeTimeBar(int32_t place);
  void TickTimeBars();
  void ShowEntryArrows() { SetEntryButtons(true, true); }
  void SetEntryButtons(bool up, bool down);
  // For a class-1 ship the lower row's buttons stay hidden.
  void HideLowerRowButtons();
  // The part's name, durability, capacity, power and range or defence at
  // (x, y), lines 20 apart; the selected group's entry number last.
  void DrawPartInfo(const ShipPartRec& part, int32_t x, int32_t y, bool selected);

  Tqm_Button* FinishButton = nullptr;
  Tqm_Editor* ChatLine = nullptr;
  Tqm_Button* ChannelListButton = nullptr;
  TDrel_DlgButton* ChannelButton = nullptr;
  TDrel_ChannelPop* ChannelList = nullptr;  // in the window manager, freed with the panel
  Tqm_Button *GroupsLeftButton = nullptr, *GroupsRightButton = nullptr;
  Tqm_Button *UpperBackButton = nullptr, *UpperOnButton = nullptr;
  Tqm_Button *LowerBackButton = nullptr, *LowerOnButton = nullptr;
  Tqm_Button *EntryUpButton = nullptr, *EntryDownButton = nullptr;
  std::array<std::unique_ptr<TDrel_TimeBar>, 4> TimeBars;
  // Per place: the own report of a full bar was sent, and when.
  std::array<bool, 4> Reported{};
  std::array<uint32_t, 4> ReportedAt{};
  int32_t InfoPlatePic = -1, DiscardPic = -1, HoverFramePic = -1, SelectFramePic = -1;
};

void OpenBuildStock();
void CloseBuildStock();
