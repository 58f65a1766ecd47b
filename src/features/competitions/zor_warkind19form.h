// The battle screen of the war-kind-19 battles.
#pragma once
#include <array>
#include <cstdint>

class Tzor_Warkind_19_Form {
 public:
  // The fighter the own side has chosen (0 none).
  int32_t OwnSelection = 0;
  int32_t TalkTarget = 0;
  bool Visible = true;  // the screen is shown
  // The mini-map's teammates: player id, cell and map of each (id 0 none).
  struct MiniMapEntry {
    int32_t PlayerId = 0;
    int32_t Row = 0, Column = 0, Map = 0;
  };
  std::array<MiniMapEntry, 7> MiniMap{};
  void ClearOwnSelection() { OwnSelection = 0; }
  void SetTalkTarget(int32_t playerId) { TalkTarget = playerId; }
};

// The screen; null outside such a battle.
extern Tzor_Warkind_19_Form* Warkind19Form;
