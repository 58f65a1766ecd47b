// The channel switches window: which chat channels the server delivers.
// Twelve of the thirteen switches are shown as on/off labels in two columns;
// a click flips one, OK stores all thirteen in the settings and tells the
// server, Cancel closes without change.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_ChannelForm : public Tqm_Form {
 public:
  static constexpr int kSwitchCount = 13;
  static constexpr int kCellCount = 12;

  Tqm_ChannelForm();

  // Switches 1..13 at [0..12]; 1 = the channel is received.
  std::array<uint8_t, kSwitchCount> Switches{};
  Tqm_ModalButton* OkButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;

  // Loads the switches, focuses OK and makes the window modal.
  void Open();
  // OK: stores the switches and sends the 26 bytes (switch k, then 1 or 0).
  void Apply();
  void LoadSwitches();
  void StoreSwitches() const;
  // The payload of the channel switches request.
  std::string SwitchPayload() const;
  // The switch (1..13) of a cell (1..12): cells 9..12 skip switch 9.
  static int SwitchOfCell(int cell) { return cell <= 8 ? cell : cell + 1; }
  // The cell under a point relative to the window (0 none).
  static int CellAt(int32_t x, int32_t y);
  // The label a cell shows for its switch state.
  static std::string CellLabel(int cell, bool on);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The channel switches window (null until the system menu first opens it).
extern Tqm_ChannelForm* qm_ChannelForm;
