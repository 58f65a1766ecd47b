// The channel list of the sea panels: the control panel's channel pop-up
// whose picked row goes to the sea panel that owns it (1 the ship-building
// panel, 2 the sailing panel, 3 the ferry passenger panel).
#pragma once
#include <cstdint>

#include "ui/qm_channelpop.h"
#include "ui/qm_controlform.h"

class Tqm_Editor;

// The sea panels' chat channel button: a click steps to the next channel
// (round to 0 after the seventh, the eighth with the extension flag), the
// control panel's channel button follows and the window's chat line takes
// the focus.
class TDrel_DlgButton : public Tqm_DlgButton {
 public:
  explicit TDrel_DlgButton(Tqm_GrBasic* parent);
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The chat line the click focuses (the owner sets it).
  Tqm_GrBasic* ChatLine = nullptr;
};

class TDrel_ChannelPop : public Tqm_ChannelPop {
 public:
  explicit TDrel_ChannelPop(uint8_t ownerKind);
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  uint8_t OwnerKind = 0;
};

// The sea panels' chat line goes out through the control panel's: its text
// is sent (the line is emptied once the control panel's line was), and the
// history steps fill it with the control panel line's text.
void SeaChatSend(Tqm_Editor& line);
void SeaChatHistory(Tqm_Editor& line, bool previous);
