// The paper-cutting game: a marker runs up and down a gauge while the left
// button is held; letting go cuts at the marker's height. A cut inside the
// target zone takes one of ten sheets and shrinks the zone; a cut outside
// ends the game, and so does the countdown running out. Ten sheets within
// 60 seconds win.
#pragma once
#include <cstdint>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

class TDrel_Paper {
 public:
  // The level P: the zone is (11 - P) * 10 + 80 pixels high; P is held to
  // 1..10.
  explicit TDrel_Paper(int32_t level);
  ~TDrel_Paper();
  TDrel_Paper(const TDrel_Paper&) = delete;
  TDrel_Paper& operator=(const TDrel_Paper&) = delete;
  // The logic of one frame.
  void Step();
  // Draws the game onto dest.
  void Draw(Tqm_MemSur& dest);

  static constexpr int32_t kMarkerTop = 118, kMarkerBottom = 339;

  int32_t Level = 1;
  int32_t SheetsLeft = 10;
  int32_t ZoneStep = 0;
  int32_t ZoneTop = 0, ZoneEnd = 0, ZoneBarBottom = 0;  // T, E (play-area y) and the bar's source bottom B
  uint16_t IdleFrame = 1, CutFrame = 0, PieceFrame = 0;
  uint32_t IdleTime = 0, CutTime = 0, PieceTime = 0, EndTime = 0, CountdownTime = 0;
  int16_t Countdown = 62;
  uint8_t Cutting = 0, Failed = 0;
  uint8_t Ended = 0;  // the outcome is decided (a miss, the tenth sheet or the time)
  // The marker: position (play-area), where its run started, the height of
  // the last cut (0: a release cuts), its direction (0 down, 1 up).
  int32_t MarkerX = 77, MarkerY = kMarkerTop, BaseY = kMarkerTop, CutValue = 0;
  uint8_t Direction = 0;
  uint32_t TimerStart = 0;  // the marker's stamp (set by every press)
  uint8_t Armed = 0;  // the game has started: presses count
  uint8_t Held = 0;   // the left button is held
  uint32_t Frames = 0, DrawnFrames = 0;

 private:
  void Finish(bool won);
  void Cut();
  void DrawWaiting(Tqm_MemSur& dest);
  void Text(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text) const;

  TDrelPictures pictures_;
};
