// The mercenary battle option panel of the second widget set: opened by one
// NPC on one map, modal, closed a little after an option is clicked. The
// choice is sent nowhere.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/kernels.h"
#include "graphics/widgets/qo_listbox.h"

class TTalk {
 public:
  static constexpr uint16_t kMapNumber = 2000;
  static constexpr uint16_t kNpcNumber = 46004;

  TTalk();

  uint8_t Visible = 0;
  uint16_t NpcNumber = 0;
  TRect SourceRect{0, 0, 593, 377};
  int32_t Picture = -1;
  int32_t Left = 100, Top = 100;
  std::string Title;
  int32_t Width = 593, Height = 377;
  uint8_t Closing = 0;
  double CloseTime = 0;  // date-time (days) of the last accepted click
  TQo_ListBox Options;

  // The NPC click hook: opens the panel for the one NPC on the one map
  // (mapNumber: the scene's current map).
  void Open(uint16_t npcNumber, uint16_t mapNumber);
  void Close();
  void BeginClose();
  void MouseDown();
  void MouseMove();
  void Draw();
};
