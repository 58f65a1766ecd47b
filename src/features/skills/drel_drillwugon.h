// The skill-practice window (one global instance while it is open): lists
// the martial skills the role knows; a click on a row checks the practice
// rules and sends a practice request. Each practice result starts the
// scene's 5000 ms timed action, after which the window clicks the same row
// again, so practice runs on until a refusal, a click on the map or Stop.
// While it is open, presses elsewhere are kept from the map.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

// One skill of the list.
struct PracticeSkillRecord {
  uint16_t Id = 0;
  int32_t Level = 0;
  uint32_t Proficiency = 0;
  std::string Name;
};

class TDrel_DrillWugon : public Tqm_Form {
 public:
  TDrel_DrillWugon();

  // Window-relative geometry of the rows and the auto restore caption.
  static constexpr int32_t kRowsTop = 80, kRowStep = 21, kRowHeight = 16, kRowLeft = 10, kRowRight = 282;
  static constexpr int32_t kMaxRows = 9;
  static constexpr int32_t kThumbMin = 78;  // the thumb's highest place
  // A click within this time of the last request is dropped.
  static constexpr uint32_t kRepeatMs = 5000;

  uint8_t OfflineFlag = 0;   // 1: practise offline
  // The practice item that opened the window (0 when none): the request
  // carries it, and the window closes after one request.
  uint16_t PracticeItemId = 0;
  uint8_t Stopped = 0;
  // 1 while no practice runs; 0 while practising.
  uint8_t Idle = 1;
  std::array<Tqm_Button*, 3> Buttons{};  // up, down, close: children
  Tqm_ScrollButton* Thumb = nullptr;     // the list's thumb, dragged between 78 and Height - 50

  std::vector<PracticeSkillRecord> Skills;
  int32_t Selected = -1;     // list index being practised
  int32_t TopRow = 0;        // list index shown in screen row 0
  int32_t RowsShown = 0;
  uint32_t LastRequestTime = 0;
  uint16_t LastApprovedSkill = 0;
  int32_t ClickX = 0, ClickY = 0;  // the last row click, clicked again
  uint8_t AutoRestore = 0;
  std::string AutoRestoreCaption = "自动补精";
  // A click on the caption: switches the automatic essence restore on (with
  // its explanation box and line, and a restore at once when essence is
  // short) or off.
  void ToggleAutoRestore();

  // Refills the list from the role and activates the window.
  void FillSkillList();
  // Takes up a practice interrupted by a lost link: the automatic restore
  // as it was, the list scrolled down to the top row it had and the row
  // clicked last (screen point) clicked again when there was one.
  void ResumePractice(uint8_t autoRestore, int32_t topRow, int32_t x, int32_t y);
  // Ends practice, resets the cursor and frees the window (the global
  // becomes null); a practice kept for the new login after a lost link is
  // forgotten.
  void Stop();
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void ScrollUp();
  void ScrollDown();
  // The rows shown and the thumb's place follow the top row.
  void PlaceThumb();
  // The thumb dragged: the list follows it.
  void ThumbMoved();
  // The result of one practice step for the skill: the row takes the new
  // level and proficiency (a skill not in the list changes nothing).
  void ApplyResult(uint16_t skill, uint16_t level, uint32_t proficiency);

  // The practice rules; each refusal writes its line to the message log.
  static bool IsBarredWhenCastrated(uint16_t skill);
  bool HasStoneWallCopy(uint16_t skill);
  bool CheckSpecialRequirements(uint8_t teachClass, uint16_t skill);
  static bool CheckLevelCap(uint16_t skill, int32_t level);
  // Skill 2501 is practised with a partner: the checks, then the pick of
  // the character to practise with; the pick invites it (0x94 0x01).
  static constexpr uint16_t kPartnerSkill = 2501;
  void BeginPartnerPractice(const PracticeSkillRecord& skill);
  static void PickPartner();
  // One of the window's four buttons.
  bool IsButton(const TObject* object) const;

 private:
  void Click(int32_t x, int32_t y);
  // Chooses the basic-art kind for a skill of other classes (0: refused).
  int32_t ChooseKind(uint16_t skill, int32_t level);
  void SendRequest(uint16_t skill, uint8_t kindIndex);
};

extern TDrel_DrillWugon* DrillWugon;

// Opens the practice window when it is not open, registered and filled.
TDrel_DrillWugon* OpenPracticeWindow();
