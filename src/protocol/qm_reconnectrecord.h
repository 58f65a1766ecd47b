// What the stage controller keeps of the player's activity when the link is
// lost with automatic reconnection on: filled by CaptureReconnectState just
// before the link is given up, kept through the new login, and read when the
// game is entered again so that the activity is taken up where it stopped.
//
// The resuming side asks Resuming() (after the new login's scene change, the
// art list's first page for the practice, the own ship's departure for
// fishing from its deck) and clears the record with Clear() once it has
// resumed, so that a later scene change does not resume it again.
#pragma once
#include <array>
#include <cstdint>

struct Tqm_ReconnectRecord {
  // The interrupted activity: 0 none, 1 skill practice, 2 to 5 the work
  // postures (2 digging, 3 chopping, 4 fishing: automatic gathering; 5
  // cursor-driven work), 6 and 8 the advanced skill's practice (6 by book or
  // command, 8 with a practice item), 7 the furnace's refining run.
  enum : uint8_t {
    kNone = 0,
    kPractice = 1,
    kGatherFirst = 2,
    kGatherLast = 4,
    kCursorWork = 5,
    kStudy = 6,
    kRepairTool = 7,
    kTrainingTool = 8,
  };
  // Bits of Flags: 1 and 2 hire the porter again with its three items (to
  // the bank or the strong box); 4 hires the furnace's servant again; 8 sends
  // the owl out again; any of 2, 4 and 16 hires the study servant after
  // kinds 1, 6 and 8.
  enum : uint8_t { kSupplyMode1 = 1, kSupplyMode2 = 2, kToolRequest = 4, kOwlErrand = 8, kStudyServant = 16 };
  static constexpr uint8_t kServantBits = kSupplyMode2 | kToolRequest | kStudyServant;

  // One saved entry of an item: id, the item's second word and its byte.
  struct SavedItem {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t ItemByte = 0;
  };
  // The role's automatic work, as RestoreWorkState puts it back: its kind,
  // the worked spot, the farm item, the tool it repeats with, the zone, the
  // activity mode, whether it goes on, and the item in hand.
  struct SavedWork {
    uint8_t AutoKind = 0;
    uint16_t TargetX = 0;
    uint16_t TargetY = 0;
    uint16_t FarmItem = 0;
    uint16_t Tool = 0;
    uint32_t Zone = 0;
    uint8_t ActivityMode = 0;
    uint8_t AutoWork = 0;
    SavedItem InHand;
  };
  static constexpr int kBarPages = 50;
  static constexpr int kBarEntries = 8;

  uint8_t Kind = kNone;
  uint8_t Flags = 0;
  // The practice ran with its automatic essence restore (resumed with it).
  uint8_t Assist = 0;
  uint8_t Arg1 = 0;
  uint16_t Arg2 = 0;
  // The work target kind (the command panel's current target for kind 6).
  uint16_t Target = 0;
  uint32_t Value1 = 0;
  uint32_t Value2 = 0;
  // The interrupted work's target was the own character.
  uint8_t OwnTarget = 0;
  // The owl's errand to resend (0 and 4 mean none).
  uint8_t SkillByte = 0;
  SavedWork Work;
  std::array<SavedItem, 3> SupplySlots{};
  // The practice window's place: its top row and the row clicked last
  // (screen point), clicked again on resuming.
  int32_t PracticeTop = 0;
  int32_t PracticeX = 0, PracticeY = 0;
  // The scene-changed message has taken up its part (the items, the work and
  // the flags); the practice waits for the first page of the art list.
  uint8_t SceneDone = 0;
  // The quick-bar pages (1..50 at 0..49) as they were: put back onto the bar
  // from the new bag.
  std::array<std::array<SavedItem, kBarEntries>, kBarPages> BarPages{};

  // True while an activity waits to be taken up after a new login.
  bool Resuming() const { return Kind != kNone || Flags != 0; }
  // Forgets the activity (the stage controller's ClearPendingAction): the
  // kind, the flags, the arguments, the values and the saved work; the saved
  // items stay until the next capture.
  void Clear() {
    Kind = kNone;
    Flags = Assist = Arg1 = OwnTarget = SkillByte = SceneDone = 0;
    Arg2 = Target = 0;
    PracticeTop = PracticeX = PracticeY = 0;
    Value1 = Value2 = 0;
    Work = SavedWork{};
  }
};
