// The child visit window: the children in the system's care, one at a time,
// with their data and a small figure that turns, walks about, sits down and
// talks when clicked. In take-home mode the grown-ups go to the shared list
// window instead. One instance while it is open.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_CloseButton;

// One child as received (63 bytes).
struct VisitChildRec {
  uint16_t ChildId = 0;
  uint8_t Guardian = 0;  // 1 the mother, else the father
  uint8_t Sex = 0;       // 1 boy, 2 girl
  uint8_t Stage = 0;     // 1..5, 5 grown up
  uint8_t ListFlag = 0;
  uint32_t Birthday = 0;
  std::string Name, FatherName, MotherName;
  uint8_t FatherIntimacy = 0, MotherIntimacy = 0;
};

// The last visits of a child (18 bytes): date-times, below 1.0 none.
struct VisitTimeRec {
  uint16_t ChildId = 0;
  double Father = 0.0, Mother = 0.0;
};

class TDrel_ViewChild : public Tqm_Form {
 public:
  static constexpr size_t kChildRecordSize = 63;
  static constexpr size_t kTimeRecordSize = 18;

  TDrel_ViewChild();
  ~TDrel_ViewChild() override;

  // 1 visit, 2 take home; the children as received.
  void Open(uint8_t mode, std::vector<VisitChildRec> all);
  // The last visits of the children (the texts of the child shown first).
  void SetVisitTimes(std::vector<VisitTimeRec> times);
  // The last-visit text of parent 1 (father) or 2 (mother) for the child.
  std::string LastVisitText(int parent, uint16_t childId) const;
  void ShowRecord(uint8_t stage, uint8_t sex);
  void PrevChildClick();
  void NextChildClick();
  void CloseClick();

  // The figure's state machine, run on every paint.
  void Animate();
  void NextWalk();
  void SitDown();
  void PickRunPath();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // "n %" of an intimacy 0..16; the date-time pattern of a last visit.
  static std::string IntimacyText(uint8_t v);
  static std::string VisitDateText(double when);

  uint16_t Index = 0;
  int32_t Picture1 = -1, Picture2 = -1, Background = -1;
  Tqm_CloseButton* CloseButton = nullptr;
  uint8_t Frame = 0, Direction = 0, State = 0;
  int32_t X = 0, Y = 0, StartX = 0, StartY = 0, TargetX = 0, TargetY = 0;
  int32_t Sprite = 0;
  uint32_t FrameTime = 0, TurnTime = 0, WalkStart = 0;
  uint8_t Turns = 0, TurnLimit = 0, Finished = 0;
  struct Spot {
    int32_t X = 0, Y = 0;
  };
  std::array<Spot, 6> Spots{};
  std::array<Spot, 3> RunPath{};
  uint8_t LastSpot = 0;
  uint8_t Pose = 1;
  uint32_t SitTime = 0;
  uint8_t SpotWalks = 0, FreeWalks = 0;
  uint8_t RunMode = 0, RunLeg = 0;
  uint16_t Speed = 100;
  uint8_t Hidden = 0;
  uint32_t HideTime = 0, SpeechTime = 0;
  uint8_t SpeechShown = 0;
  std::string SpeechText, SexText, BirthdayText;
  std::vector<VisitChildRec> Records;
  std::vector<VisitTimeRec> VisitTimes;
  Tqm_Button* PrevButton = nullptr;
  Tqm_Button* NextButton = nullptr;
  uint8_t Count = 0;
  std::string GuardianText, FatherIntimacyText, MotherIntimacyText, FatherVisitText, MotherVisitText;

 private:
  void ShowFirstRecord();
  // The speech of the parent's sex.
  static std::string ParentCall();
};

// Sub-code 67: opens the window unless one exists.
void OpenChildVisit(uint8_t mode, std::vector<VisitChildRec> all);
