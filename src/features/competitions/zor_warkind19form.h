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
  // The war skills 1..14: how each is aimed and its six options (entry k
  // begins with the option's id), filled when the window is set up.
  struct War19SkillRecord {
    uint8_t TargetKind = 0;
    std::array<uint16_t, 7> OptionIds{};  // 1..6
    int32_t SkillOwner = 0;
  };
  std::array<War19SkillRecord, 15> War19SkillTable{};
  // The chosen war skill (1..14) and cast slot (1..5), and the option
  // (1..6, 0 none) that waits for the next minimap click.
  uint8_t War19Skill = 0, War19Slot = 0, PendingOption = 0;
  // Per cast slot 1..5: kind 2 cools down for CastCooldown seconds after
  // CastLastUse (the frame clock's ms).
  struct CastSlot {
    uint8_t CastKind = 0;
    uint16_t CastCooldown = 0;
    uint32_t CastLastUse = 0;
  };
  std::array<CastSlot, 6> CastSlots{};
  void ClearOwnSelection() { OwnSelection = 0; }
  void SetTalkTarget(int32_t playerId) { TalkTarget = playerId; }
};

// The screen; null outside such a battle.
extern Tzor_Warkind_19_Form* Warkind19Form;
