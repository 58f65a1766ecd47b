// The falling-ball duel: two wells of 8 x 15 cells side by side; the player
// steers the falling ball of the left well with the arrow keys, the
// computer the right one. Four or more touching balls of a colour vanish and
// score; six or more push stones into the other well from below. The game
// ends when a ball settles in the top row of a well.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

// A ball: a colour whose picture holds two frames stacked.
class Trf_Ball {
 public:
  void MoveTo(int32_t x, int32_t y) {
    X = x;
    Y = y;
  }
  void Reset();
  // Copies what moves between cells: colour, in use, visible and mode.
  void TakeContent(const Trf_Ball& from);
  void Draw(Tqm_MemSur& dest, const Tqm_Mem8bit* picture);
  bool Occupied() const { return InUse && Visible; }

  uint8_t Colour = 1;
  uint8_t Mode = 2;  // 1 top half, 2 bottom half, 3 both in turn
  int32_t X = 0, Y = 0;
  uint32_t FrameStamp = 0;
  uint16_t FrameInterval = 300;
  uint8_t Frame = 1;
  uint8_t InUse = 0, Visible = 0;
  uint8_t Unvisited = 1;
};

// A burst: six frames side by side, added onto the screen.
class Trf_BallBoom {
 public:
  void Start(uint8_t kind, int32_t x, int32_t y);
  void Draw(Tqm_MemSur& dest, const Tqm_Mem8bit* picture);

  uint8_t Kind = 1;  // 1..4
  int32_t X = 0, Y = 0;
  uint32_t FrameStamp = 0;
  uint16_t FrameInterval = 150;
  uint8_t Frame = 1;
  uint8_t InUse = 0, Playing = 0;
};

class Trf_MagicBall {
 public:
  static constexpr int32_t kRows = 15, kColumns = 8, kBursts = 20;
  // The search queue holds every cell a search may queue (a cell can be
  // queued once per neighbour that reaches it); when full, further cells
  // still count but are not queued.
  static constexpr int32_t kQueueSize = 480;
  static constexpr uint8_t kStone = 10;

  explicit Trf_MagicBall(int32_t playerWell);
  ~Trf_MagicBall();
  Trf_MagicBall(const Trf_MagicBall&) = delete;
  Trf_MagicBall& operator=(const Trf_MagicBall&) = delete;
  void Step();
  void Draw(Tqm_MemSur& dest);
  void KeyDown(uint16_t key, uint32_t shift);
  // -1 while playing; 0 when the player won (or the scores decided for the
  // player), 1 when the player lost.
  int32_t Result() const;

  Trf_Ball& Cell(int32_t well, int32_t row, int32_t column) {
    return Cells[static_cast<size_t>(well)][static_cast<size_t>(row)][static_cast<size_t>(column)];
  }
  // Searches from a cell; the group size is left in LastGroup. True when
  // balls were removed.
  bool SearchFrom(int32_t well, int32_t row, int32_t column);
  void SearchWell(int32_t well);
  void LandingCheck(int32_t well);
  void NewBall(int32_t well);
  // Every column of the well up one row (row 0 is lost), stones in row 14
  // for columns 0..count - 1.
  void RiseColumns(int32_t well, int32_t count);
  // Whether the well's falling ball may move to column `to`.
  bool MayMove(int32_t well, int32_t to) const;
  void ComputerPlayer();
  void SetColour(Trf_Ball& ball, uint8_t colour);

  std::array<std::array<std::array<Trf_Ball, kColumns>, kRows>, 2> Cells{};
  std::array<std::array<Trf_BallBoom, kBursts>, 2> Bursts{};
  std::array<Trf_Ball, 2> Falling{}, Next{};
  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;
  std::string MusicName = "Fight", SoundName;
  uint8_t PlayerWell = 0;
  // The board's top left corner on the screen.
  static constexpr int32_t OriginX = 75, OriginY = 0;
  std::array<int32_t, 2> Column{3, 3};
  std::array<int32_t, 2> FallOffset{0, 0};
  std::array<uint16_t, 2> FallInterval{150, 150};
  std::array<uint8_t, 2> FallStep{1, 1};
  std::array<uint32_t, 2> FallStamp{};
  uint32_t GameStart = 0, ElapsedSeconds = 0;
  uint8_t ComputerFlag = 0;
  uint32_t MoveStamp = 0, DropStamp = 0;
  uint16_t MoveInterval = 500, DropInterval = 100;
  int32_t ComputerTarget = 0;
  uint32_t FloorStamp = 0;
  uint8_t SoundRepeat = 0, EndSoundPending = 1;
  uint16_t FramesSinceEnd = 0;
  std::array<uint32_t, 2> ResolveStamp{};
  std::array<uint8_t, 2> WellState{1, 1};  // 1 falling, 2 resolving, 3 new ball
  uint8_t ResultByte = 255;  // 0 lost, 1 won, 2 both top rows, 255 none
  uint8_t GameState = 4;     // 4 playing, 5 over
  struct Queue {
    std::array<std::array<uint8_t, 2>, kQueueSize> Entries{};
    int32_t Head = 0, Last = 0, Pending = 0;
    int32_t BurstIndex = 0;
  };
  std::array<Queue, 2> Queues{};
  std::array<std::array<uint8_t, kColumns>, 2> ColumnFlags{};
  std::array<int32_t, 2> Score{0, 0};
  int32_t LastGroup = 0;

 private:
  const Tqm_Mem8bit* BallPicture(uint8_t colour);
  const Tqm_Mem8bit* BurstPicture(uint8_t kind);
  void Sound(const std::string& name, uint8_t times);
  std::map<uint8_t, std::unique_ptr<Tqm_Mem8bit>> ballPictures_, burstPictures_;
  bool gone_ = false;
};
