// The cash-gift show: the server scatters gifts over the map; each starts
// 600 pixels above a shuffled spot, glides down (or glides to a launch
// point and is thrown in a projected arc) onto its own spot, and on landing
// becomes an ordinary ground item. The map view ticks and draws the one
// show each frame; a map change drops the gifts still in the air.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class Tqm_MemSur;

class TDrel_CashGift {
 public:
  static constexpr double kGravity = -0.00003;  // per ms squared
  static constexpr double kGroundFactor = 3.7418;
  static constexpr double kHeightFactor = 3.94;

  // A gift of kind 1..7 (others count as 1): its picture, glide speed and a
  // random arc direction.
  explicit TDrel_CashGift(uint8_t kind);
  // The thrown gift's launch point, so that its arc ends on (tx, ty).
  void SetTarget(int32_t tx, int32_t ty);
  void Tick();
  void Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) const;
  void SetFrameRect();
  static int32_t ProjectX(double x, double y, double z);
  static int32_t ProjectY(double x, double y, double z);
  // Kinds 4 to 6 are thrown after their glide.
  bool Thrown() const { return Kind >= 4 && Kind <= 6; }

  int32_t X = 0, Y = 0;
  int32_t LaunchX = 0, LaunchY = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Picture = -1;
  int32_t Speed = 0;
  uint32_t StartTime = 0;
  uint32_t LastFrameTime = 0;
  uint32_t FlightStart = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Frame = 0, FrameCount = 5;
  uint16_t FrameDelay = 60;
  uint8_t State = 0;  // 0 gliding, 1 landed, 2 thrown
  // The current frame in the kind's strip (side by side; its top is the strip's).
  int32_t FrameLeft = 0, FrameRight = 0, FrameBottom = 0;
  uint8_t Kind = 1;
  uint16_t ItemId = 0;
  int32_t SmallPicture = -1;
  double VX = 0, VY = 0, VZ = 0.05;
};

class TDrel_LetCashGift {
 public:
  static constexpr size_t kMostGifts = 60;

  struct GiftRecord {
    uint16_t ItemId = 0;
    uint16_t X = 0, Y = 0;
  };

  // Makes the gifts of the records (style 1 small gifts, 2 thrown coins, 3
  // the big gift; other styles count as 1); records past the sixtieth are
  // left out.
  void Setup(uint8_t style, const std::vector<GiftRecord>& records);
  // Steps every gift; a landed one becomes a ground item and leaves its slot
  // empty; Done once every slot is empty.
  void Tick();
  void Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) const;
  void FreeAll();

  int32_t Count = 0;
  bool Done = false;
  std::vector<std::unique_ptr<TDrel_CashGift>> Gifts;
};

// The running show (null when none).
extern TDrel_LetCashGift* LetCashGift;

// Starts a show unless one runs; false when one runs.
bool StartCashGift(uint8_t style, const std::vector<TDrel_LetCashGift::GiftRecord>& records);
// The map view's frame: ticks and draws the show, and ends it once done.
void DrawCashGifts(int32_t viewX, int32_t viewY, Tqm_MemSur& dest);
// The map change: the gifts in the air are dropped (the show ends at its
// next frame).
void FreeCashGifts();
