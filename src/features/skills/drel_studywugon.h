// The skill-study window (one global instance while it is open): the left
// list holds what the teacher offers (name and the level it teaches up to),
// the right list the role's own skills. A double-click on an offered skill
// learns one point, a right-click asks for a number of points; each study
// result updates the role and the right list. The window is modal, belongs
// to one place and one teacher, and closes when the character moves or the
// map changes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/skills/drel_drillwugon.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_ScrollButton;

class TDrel_StudyWugon : public Tqm_Form {
 public:
  TDrel_StudyWugon();

  // Both lists show up to this many rows.
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kRowsTop = 180, kRowStep = 21, kRowHeight = 20;
  static constexpr int32_t kTeachLeft = 100, kTeachRight = 296, kOwnLeft = 414, kOwnRight = 610;
  // The id of reading and writing.
  static constexpr uint16_t kReadingSkill = 55555;
  // Requests closer than this are dropped (the double-click guard).
  static constexpr uint32_t kRequestGapMs = 501;
  // A delayed request waits this long.
  static constexpr uint32_t kDelayedRequestMs = 60000;
  // The quick-spend state ends this long after it started.
  static constexpr uint32_t kQuickSpendLengthMs = 480000;

  // Where the window was opened.
  int32_t OriginX = 0, OriginY = 0, OriginMap = 0;
  // Left list: Level holds the teachable maximum level.
  std::vector<PracticeSkillRecord> TeachSkills;
  // Right list: the role's own skills.
  std::vector<PracticeSkillRecord> OwnSkills;
  int32_t TeachRowsShown = 0, TeachSelected = -1, TeachTop = 0;
  int32_t OwnRowsShown = 0, OwnSelected = -1, OwnTop = 0;
  uint16_t PointsToSend = 0;
  uint8_t TeachSelectedFlag = 0, OwnSelectedFlag = 0;
  uint8_t PressedInTeachArea = 0;
  uint32_t LastRequestTime = 0;
  uint32_t DelayedRequestTime = 0;  // 0: no delayed request
  std::string SectName;
  int32_t RequestedPoints = 0;
  int32_t QuickDelay = 0;           // ms before a quick-spend request
  uint16_t SkillToSend = 0;         // wire id of the pending request
  uint8_t QuickPending = 0;         // a quick-spend request waits for the timed cursor
  uint8_t StudyKind = 0;            // 0 teacher NPC, 1 master, 2 copy of recorded arts
  int32_t TeacherId = 0;
  uint8_t Answered = 1;             // 0 while a request waits for its answer
  std::string TeacherName;
  std::array<Tqm_Button*, 4> Buttons{};  // children: freed with the window
  // The lists' thumbs (children), dragged between kThumbMin and the
  // window's height - 100.
  Tqm_ScrollButton* TeachThumb = nullptr;
  Tqm_ScrollButton* OwnThumb = nullptr;
  static constexpr int32_t kThumbMin = 177;

  // Lists show 8014 for basic art 15 and 8015 for basic art 14; requests
  // and results exchange the two.
  static uint16_t ExchangeId(uint16_t id);
  // The essence one point costs: 20 - comprehension / 2, at least 2.
  static int32_t PointCost(uint8_t comprehension);
  // How many of the points the essence affords (at least 1).
  static uint16_t AffordablePoints(int32_t essence, uint8_t comprehension, int32_t points);
  // The quick-spend wait for n points at rate points per second (0 when the
  // rate is 0).
  static int32_t QuickDelayFor(int32_t points, int32_t rate);

  // Appends an offered skill (id as listed, teachable maximum level).
  void AddTeachable(uint16_t id, int32_t maxLevel, const std::string& name);
  // Fills the right list from the role; mode 1 makes the window the master's.
  void FillSkillList(uint8_t mode);
  // One result: "skill@level@proficiency@learning points@essence@".
  void ApplyResult(std::string_view text);
  // Closes the window (the close button waits while a request is fresh).
  void Close(bool byButton = false);
  void StudyPointsEntered(bool ok, int32_t n);
  // The per-frame sending of delayed and quick-spend requests.
  void Tick();

  void TeachScrollUp();
  void TeachScrollDown();
  void OwnScrollUp();
  void OwnScrollDown();
  // A thumb dragged: its list's top follows it.
  void TeachThumbMoved();
  void OwnThumbMoved();
  // A thumb put where its list's top is.
  void PlaceTeachThumb();
  void PlaceOwnThumb();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void DblClick() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // A right-click on an offered skill asks for a number of points.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

 private:
  // The screen row (0..7) of a list under the point, -1 when none.
  int32_t RowAt(int32_t rx, int32_t ry, bool teach) const;
  bool HasMoved() const;
  // Index of the skill in the right list, -1 when absent.
  int32_t OwnIndexOf(uint16_t id) const;
  // The checks shared by the one-point and the several-point paths; false
  // after a refusal line.
  bool CheckHeldSkill(const PracticeSkillRecord& offered, bool held);
  void SendPoints(uint16_t wireSkill, uint16_t points);
  // The master a learning-from-master request names: the player picked to
  // learn from, else the teacher.
  int32_t MasterIdToSend() const;
  // The rows each list shows from its top, then both thumbs placed.
  void ShownRows();
  void CountShownRows();
};

extern TDrel_StudyWugon* StudyWugon;

// Opens the study window for a teacher when none is open: the offered
// skills (id, maximum level, name), the teacher's id and name and the study
// kind (0 teacher, 1 master, 2 copy). Sends the study state flag (unless
// the caller does) and fills the right list. Null when a window was open
// already.
TDrel_StudyWugon* OpenStudyWindow(uint8_t kind, int32_t teacherId, const std::string& teacherName,
                                  const std::vector<PracticeSkillRecord>& offered, bool sendStateFlag = true);

// What a teacher NPC offers: the skills of its record's skill slots 3 to 15
// that hold one (id above 0), each with the slot's level as the highest
// level taught and the skill's name. Empty for an NPC without a record.
std::vector<PracticeSkillRecord> NpcTeachingList(uint16_t npcNumber);
