// The shark race (mini game 59): up to five players' sharks through a
// three-stage water course. The server runs the race and sends the line-up,
// progress reports, retirements, bites and the finishing order; the race
// turns them into the scene: the own stage's scrolling water, the sharks
// swimming right to left by their distances with the own shark held near the
// middle, rank labels, the status line, bites, drifting branches, and at the
// end the finish scene with rolling balls and the results board.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/minigames/pya_gameunit.h"
#include "features/minigames/pya_tableframe.h"

class Tqm_MemSur;
class TPya_Ani;

// A runner of the race.
struct TShark_Data {
  uint8_t Stage = 0;
  std::string Name;  // at most 16 bytes
  uint8_t Lane = 0;
  int32_t Id = 0;
  int32_t Colour = 0;
  double RunSpeed = 0;
  int32_t Covered = 0;
  uint8_t Retired = 0;
  uint8_t Rank = 0;
};

class TPya_SharkRace : public TPya_SpriteOwner {
 public:
  static constexpr size_t kMaxRunners = 5;
  static constexpr int32_t kAreaX = 85, kAreaY = 0, kAreaWidth = 630, kAreaHeight = 470;

  TPya_SharkRace();
  ~TPya_SharkRace() override;

  // Sub-codes 28, 31, 32, 33, 36 and 37 of code 172; others do nothing.
  void HandleMessage(uint8_t subCode, std::string_view payload);
  void Update();
  void Paint(Tqm_MemSur& dest);
  void Start();
  void StopRunners();
  int32_t IndexOfRunner(int32_t id) const;
  int32_t LaneY(int32_t lane, int32_t count) const;

  // The distance shown for the own stage and distance covered in it.
  static int32_t DistanceToFinish(int32_t stage, int32_t covered);
  // Each runner's rank: 1 + the runners not retired that are ahead of it.
  static void RankRunners(std::vector<TShark_Data>& runners);
  // "第" + numeral + "名" (numerals one to ten; others in digits).
  static std::string PlaceText(int32_t place);

  std::vector<TShark_Data> Runners;  // the line-up, at most five
  std::array<int32_t, 3> StagePieces{};
  std::vector<std::unique_ptr<TPya_GameUnit>> Sprites;  // one per runner
  std::vector<std::unique_ptr<TPya_Ani>> BiteEffects;   // one per runner
  std::vector<std::string> ResultLines;
  std::array<std::unique_ptr<TPya_GameUnit>, 5> Pieces;
  std::array<std::unique_ptr<TPya_GameUnit>, 5> Branches;
  std::array<std::unique_ptr<TPya_GameUnit>, 4> Balls;
  std::unique_ptr<TPya_GameUnit> Fence;
  std::unique_ptr<TPya_Ani> Bite;
  uint8_t ShownPiece = 0;
  int32_t OwnRunner = -1;
  TPya_Num Countdown{0};
  uint8_t State = 1;
  int32_t Distance = 0;
  uint8_t Rank = 0;
  uint32_t FinishTime = 0;
  bool BallsRolling = false;
  int32_t BittenRunner = -1;

 private:
  void LineUp(std::string_view payload);
  void Progress(std::string_view payload);
  void Results(std::string_view payload);
  void SpawnBranches();
  void DriftToLine(TPya_GameUnit& runner, int32_t threshold);
  TPya_GameUnit* Own() const;

  std::unique_ptr<Tqm_MrgFile> archive_;
};

// The runner name of the entrant with that role id in the race room (seats
// 1..5, the first match), empty when there is no room or no such entrant.
std::string SharkRoomRunnerName(int32_t id);
