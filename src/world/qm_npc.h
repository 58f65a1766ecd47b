// A non-player character of the current map: placed by the map's list,
// standing or strolling around its home point, showing its name and school
// title, texts above it and a speech bubble; the player clicks it to talk,
// trade or fight. Held by the NPC manager (Tqm_NPCManager).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_object.h"

class Tqm_MemSur;

// One entry of the map's NPC list (kept by the event pack, filled from the
// map's objects): positions in cells.
struct MapNpcEntry {
  uint16_t MapId = 0;
  uint16_t Number = 0;
  std::string Name;  // up to 20 characters
  int32_t X = 0, Y = 0;
  uint8_t Dir = 0;
  uint8_t Flag = 0;
  uint8_t MoveMode = 0;
  int32_t SecondX = 0, SecondY = 0;
  std::array<uint8_t, 5> ShowFrom{};
  std::array<uint8_t, 5> ShowUntil{};
  // Ten text ids (the first is the NPC's TextId); unfilled entries are 0.
  std::array<int32_t, 10> Texts{};
};

// The walk of an NPC or a monster between two points on the frame clock:
// the point reached t ms after the start at speed pixels per 2000 ms, the
// arithmetic in extended precision, each coordinate rounded to single
// precision and truncated; x + y is kept even (x raised by 1) and the point
// does not pass the target.
void WalkPointAt(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int32_t speed, uint32_t t,
                 int32_t& nx, int32_t& ny);
// The walk cell of a point is blocked in the scene kind (16-pixel cells of
// the map view, 20-pixel cells of a scene; other kinds never).
bool WalkPointBlocked(uint8_t kind, int32_t x, int32_t y);
// The name colour by alignment: above 350 white, -350..350 yellow, below cyan.
uint16_t NpcNameColour(int32_t alignment);
// The school title of a school code (empty for none).
std::string NpcSchoolTitle(int32_t schoolCode, bool withSect52To55);

class Tqm_NPC : public TObject {
 public:
  Tqm_NPC();
  ~Tqm_NPC() override = default;

  uint16_t MapId = 0;
  uint16_t Number = 0;
  int32_t X = 0, Y = 0;
  uint8_t Dir = 4;
  uint8_t Visible = 1;
  uint8_t MoveMode = 0;
  int32_t HomeX = 0, HomeY = 0;
  int32_t SecondX = 0, SecondY = 0;
  std::array<uint8_t, 5> ShowFrom{};
  std::array<uint8_t, 5> ShowUntil{};
  uint8_t WalkState = 0;
  int32_t BubbleDx = 0, BubbleDy = 0;
  uint8_t BubbleVisible = 0;
  uint32_t BubbleTime = 0;
  std::string BubbleText;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Speed = 150;
  uint32_t StartTime = 0;
  uint32_t WalkFrameTime = 0;
  uint32_t IdleStart = 0;
  int32_t IdleTime = 2600;
  uint32_t FSelectTime = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameDelay = 120;
  uint8_t SpotIndex = 0;
  uint8_t InBattle = 0;
  std::string Name;
  // From the NPC table's record.
  uint16_t Portrait = 0;
  uint16_t Figure = 0;
  uint8_t SchoolCode = 0;
  int16_t Alignment = 0;
  int32_t TextId = 0;
  std::string OverheadText;
  uint32_t OverheadTime = 0;
  std::array<std::string, 10> Texts;
  uint16_t AltFigure = 0;

  // Copies the fields of the NPC table's record at that position (position
  // 0, the table's leading record, for a position outside the table).
  void LoadRecord(int32_t index);
  // The per-frame step (only while Visible).
  void Update();
  void Stop();
  void PickWanderTarget();
  static uint8_t DirectionTo(int32_t x, int32_t y, int32_t targetX, int32_t targetY);
  // A speech bubble for 2000 ms.
  void Say(const std::string& text);
  // The figure at its map position less the origin; the NPC becomes the
  // window manager's object under the mouse when the mouse is on one of the
  // figure's pixels (a press on the figure selects it, as one on its name).
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // School title and name (and the mouse test that makes the NPC the
  // object under the mouse), the text above it and the bubble.
  void DrawLabels(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawOverheadText(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawBubble(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The ranking statue's place and holder under its name (NPC 41288): the
  // height it takes (0 for a statue without a place).
  int32_t DrawRankLabel(int32_t x0, int32_t y, uint16_t colour, bool hidden, Tqm_MemSur& dest) const;
  // The practice spot of the NPCs 56660..56665 on map 2885: its group, 0 none.
  uint8_t AssignSpot(int32_t x, int32_t y, uint16_t number);

  // ---- visibility rules (qm_npc_rules.cpp) ----
  void UpdateVisibility();
  bool IsHiddenByRule(uint16_t number);
  void KeepHiddenOnMap8000();
  // Sets Visible, then keeps the map 8000 exceptions hidden.
  void SetShownFlag(uint8_t shown);

  // A left click on the NPC (qm_npc_select.cpp).
  virtual void DoSelect();
};

// The shortest time between two accepted clicks on an NPC.
inline constexpr uint32_t qm_NPCGap = 800;
