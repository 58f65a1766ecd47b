// The ferry passenger panel: while the player rides a ferry it takes the
// control panel's place at the bottom of the screen. It looks like a ship's
// sailing panel with fixed sample values; the passenger can chat, change the
// chat channel (kept in step with the control panel), read the ship buttons'
// hints and, resting the mouse on the status spot, see where the ferry is.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"
#include "ui/qm_controlform.h"

class Tqm_Editor;
class Tqm_Button;
class TDrel_ChannelPop;
class TDrel_WorkerPop;

// The panel's chat channel button: a click steps to the next channel, round
// to 0 after channel 6 (after 7 with the extra channel), and the control
// panel's channel button follows.
class TDrel_TempDlgButton : public Tqm_DlgButton {
 public:
  using Tqm_DlgButton::Tqm_DlgButton;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TDrel_BoatMenuTemp : public Tqm_Form {
 public:
  static constexpr int32_t kShipButtons = 8;
  // The status spot on the screen and the rest before the place shows.
  static constexpr TRect kStatusSpot{502, 477, 520, 495};
  static constexpr uint32_t kInfoRest = 400;

  TDrel_BoatMenuTemp();
  ~TDrel_BoatMenuTemp() override;

  void SetChannel(int32_t n);
  // The channel list button: the channel list pops up.
  void ShowChannelPop();
  void SendChat();
  void HistoryPrev();
  void HistoryNext();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The status spot's rest timer for the mouse at (x, y): the place pop-up
  // (the sea zone, the ride's coordinates, the time) shows once the mouse has
  // rested more than kInfoRest ms; once it has closed, the next visit waits
  // again.
  void StatusSpotStep(int32_t x, int32_t y);
  // The place pop-up is up (or about to be shown by the window manager).
  bool InfoShown() const;
  // The hint of ship button 1..8.
  static std::string ShipButtonHint(int32_t i);

  int32_t BarPicture = -1, LabelPicture = -1, IconPicture = -1, MarkPicture = -1, PanelPicture = -1;
  std::array<Tqm_Button*, kShipButtons + 1> ShipButtons{};  // 1..8
  Tqm_Editor* ChatEditor = nullptr;
  Tqm_Button* ChannelListButton = nullptr;
  TDrel_TempDlgButton* ChannelButton = nullptr;
  // The channel list (its picks come back to SetChannel) and the place
  // pop-up, both registered with the window manager.
  TDrel_ChannelPop* ChannelPop = nullptr;
  TDrel_WorkerPop* InfoPop = nullptr;
  uint8_t InfoHover = 0;
  uint32_t InfoHoverStart = 0;
  std::string PlaceText;
};

// A ferry ride begins: unless the panel exists, the control panel is hidden
// and the panel made, registered and made active.
void OpenBoatMenuTemp();
// The ride ends: the panel (when it exists) is removed and freed and the
// control panel shown again.
void CloseBoatMenuTemp();
