// A scheduled cart or ferry on the map: it walks the waypoints of its line's
// legs at its own speed, stops at the end of a leg at a station or a scene
// exit, draws itself as a figure with a hover text, and answers a click with
// the boarding rules.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_object.h"

class Tqm_MemSur;

class TDrel_Cart : public TObject {
 public:
  static constexpr int kSeats = 20;

  TDrel_Cart();
  ~TDrel_Cart() override = default;

  // Sets the vehicle id, its line (id div 100) and number (id mod 100).
  void SetId(int32_t id);
  // The figure and speed of the line; other lines keep theirs.
  void SetLine(uint8_t line);
  // Starts the next straight segment toward the point (x in the low 16 bits,
  // y in the high 16 bits) from the waypoint just reached.
  void SetTarget(uint32_t point);
  // Once a frame: moves by the time since the segment began and steps the
  // animation.
  void Move();
  // Takes the next waypoint of the current leg; false when the vehicle stops.
  bool NextSegment();
  bool StepOnLeg(uint16_t legCode);
  bool StepWaypoint(int leg);
  // The end of a leg at the node: true when the vehicle stops there.
  bool ArriveAtNode(uint8_t node);
  void NextLeg();
  static uint8_t DirectionTo(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // A free seat for the own character (and its whole group).
  bool HasRoom() const;
  int32_t PassengerCount() const;
  // Draws the figure (scene kind 0) and runs the departure countdown.
  void Draw(int32_t originX, int32_t originY);
  // The hover text lines: line, next stop, passengers, countdown ("" when
  // not shown).
  std::array<std::string, 4> InfoLines() const;
  void DrawInfo(Tqm_MemSur& dest) const;
  // The boarding rules of a click.
  virtual void Click();

  uint32_t CountdownTick = 0;
  int32_t Countdown = 0;
  int32_t Id = 0;      // line x 100 + vehicle number
  uint8_t Number = 0;  // id mod 100
  uint8_t Line = 0;    // 1..6
  int32_t Figure = 0;
  int32_t X = 0, Y = 0;              // position, map pixels
  int32_t TargetX = 0, TargetY = 0;  // the waypoint moved toward
  int32_t Speed = 0;                 // covers Speed / 2 pixels a second
  uint32_t SegmentStart = 0;
  uint32_t FrameTime = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Moving = 0;
  uint8_t Facing = 3;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameInterval = 30;
  uint8_t FromNode = 0, ToNode = 0;  // the current leg
  int8_t WaypointNo = 0;             // waypoints of the leg taken so far
  uint8_t StationId = 0;
  uint8_t EntryIndex = 0;            // map entries passed
  uint8_t AtStation = 1;
  uint8_t NotLast = 1;               // 0 at the home station at the end of a trip
  std::array<int32_t, kSeats + 1> Seats{};  // player id by seat 1..20 (0 free)

 private:
  bool RiddenByOwnPlayer() const;
};
