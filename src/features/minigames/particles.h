// The fireworks of the game scene: a launch puts rockets on the ground in a
// rectangle around a point; each rocket waits for its start, rises, bursts
// and throws out sparks for four seconds; sparks fly outwards, fall,
// animate and die. The particles live in a three-dimensional world (x and
// y on the ground, z the height, negative upwards) seen with a tilt of 60
// degrees: screen x = x, screen y = 0.5 y + 0.866 z.
#pragma once
#include <array>
#include <cstdint>

class Tqm_MemSur;

struct TParticle {
  uint16_t Picture = 0;     // a spark's picture 1..5; 0 for a rocket
  uint16_t Row = 0;         // a spark's row; for a rocket the picture its sparks get
  uint16_t State = 0;       // 7 waiting, 5 rising, 6 burst, 1..4 spark (of that burst class)
  uint16_t BurstClass = 0;  // 1..4
  float X = 0, Y = 0, Z = 0;
  float StartX = 0, StartY = 0, StartZ = 0;
  float SpeedX = 0, SpeedY = 0, SpeedZ = 0;  // per time unit (10 ms)
  uint32_t Time = 0;       // millisecond clock: the start, or the last step
  uint32_t BurstTime = 0;  // a burst rocket's burst
  float FrameValue = 0;    // a spark's animation value
  float BurstHeight = 0;
  TParticle* Next = nullptr;
};

class TParticleSystem {
 public:
  TParticleSystem();
  ~TParticleSystem();
  TParticleSystem(const TParticleSystem&) = delete;
  TParticleSystem& operator=(const TParticleSystem&) = delete;

  // Launches count rockets around the map point (x, y); kind 0 spreads them
  // over 400 x 150 ground pixels, kind 1 over 800 x 400. Rockets go up
  // 2000 ms apart. Nothing is added once the capacity is reached.
  void Emit(int32_t x, int32_t y, int32_t count, int32_t kind);
  // Advances every particle.
  void Tick();
  // Draws the visible particles onto dest, shifted by the view's origin.
  void Draw(Tqm_MemSur& dest, int32_t viewX, int32_t viewY);
  // Frees every particle.
  void Clear();

  // The time units (10 ms) from the stamp to now, signed.
  static float Units(uint32_t stamp);

  static constexpr uint32_t kCapacity = 5000;
  static constexpr int32_t kSparksPerSet = 50;

  float Floor = -100.0f;
  uint32_t Count = 0;
  uint32_t Capacity = kCapacity;
  TParticle* First = nullptr;
  TParticle* Last = nullptr;
  std::array<std::array<float, 2>, 360> Directions{};
  std::array<int32_t, 5> SparkPictures{{-1, -1, -1, -1, -1}};
  std::array<int32_t, 5> BurstPictures{{-1, -1, -1, -1, -1}};

 private:
  void Append(TParticle* p);
  void ThrowSparks(TParticle& rocket);
  void StepAll();
  void DrawAll(Tqm_MemSur& dest, int32_t viewX, int32_t viewY);
};
