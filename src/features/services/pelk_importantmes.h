// The notice ticker ("GamePost"): important notices scroll right to left
// on a one-line strip, one after another in their colours. When the queue
// runs empty the latest notice starts again, so it keeps scrolling until
// the next one replaces it. The player moves the strip by pressing on it
// and dragging.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_pictbutton.h"

class TPelk_ImportantMes : public TPelk_FloatForm {
 public:
  // A queued notice: its text and its value, the lead gap (blank columns
  // before it) in the high byte and the colour index in the low byte.
  struct Entry {
    std::string Text;
    uint16_t Value = 0;
    int32_t Gap() const { return Value >> 8; }
    uint8_t Colour() const { return static_cast<uint8_t>(Value & 0xFF); }
  };
  // One piece of text drawn this frame: its x offset in pixels from the
  // strip's start, its bytes and its colour index.
  struct Piece {
    int32_t X = 0;
    std::string Text;
    uint8_t Colour = 0;
  };
  static constexpr uint32_t kStepPeriod = 250;
  static constexpr int32_t kCharWidth = 8;
  static constexpr int32_t kLineStep = 15;
  static constexpr int32_t kMinGap = 6;
  // The text's line in the low layout of the control panel.
  static constexpr int32_t kLowTextTop = 568;

  TPelk_ImportantMes();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Queues a notice: it starts 6 columns after the text before it, or at
  // the strip's right edge when what is left of the queue is shorter.
  void AddMessage(const std::string& text, uint8_t colour);
  // The notice handler's entry: the standing notice, queued in colour 0.
  void AddText(const std::string& text);
  // The longest first part of text of at most n bytes that does not split a
  // two-byte character; the whole text for n at least its length, empty for
  // n at most 0.
  static std::string_view CutText(std::string_view text, int32_t n);
  // One frame: an empty queue takes the standing notice again; otherwise the
  // strip scrolls (a one-byte character per 250 ms, a two-byte character
  // per 500 ms) and a notice scrolled out leaves the queue.
  void Step();
  // The pieces of the entries shown this frame (what Paint draws; kept
  // until the next call).
  const std::vector<Piece>& Pieces();
  // The text colour of a colour index.
  static uint16_t ColourOf(uint8_t index);
  // The top the pieces are drawn from, by the control panel's log layout;
  // false in a layout that shows no ticker text.
  static bool TextTop(int32_t& y);

  std::vector<Entry> Queue;
  int32_t ScrollPos = 0;
  uint32_t StepTime = 0;
  int32_t LineChars = 29;
  int32_t TextX = 84, TextY = 10;
  uint8_t Running = 1;
  // The latest notice (the standing notice).
  std::string CurrentText;

 private:
  std::vector<Piece> shownPieces_;  // the pieces of the last Pieces()
};
