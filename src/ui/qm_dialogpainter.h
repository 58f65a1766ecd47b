// The message boxes of the platform, drawn inside the game window with the
// game's font and window pictures: the text wrapped into lines, the box
// sized to it and centred on the window, one or two captioned buttons.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/kernels.h"
#include "platform/dialog.h"

class Tqm_DialogPainter : public platform::DialogPainter {
 public:
  static constexpr int32_t kFontKind = 0;
  static constexpr int32_t kLineStep = 18;
  static constexpr int32_t kMinTextWidth = 160;
  static constexpr int32_t kMaxTextWidth = 440;
  static constexpr uint16_t kTextColour = 0xFF39;    // parchment
  static constexpr uint16_t kFaceColour = 0x49A4;    // dark wood
  static constexpr uint16_t kLightColour = 0xCD2C;   // bevel, lit side
  static constexpr uint16_t kShadeColour = 0x18C2;   // bevel, shaded side
  static constexpr uint16_t kButtonColour = 0x7AA6;
  static constexpr uint16_t kFocusColour = 0xFEA0;

  struct Layout {
    TRect box;
    std::vector<std::string> lines;  // GBK, one per drawn line
    int32_t textX = 0, textY = 0;    // the first line's top-left
    std::vector<TRect> buttons;
    std::vector<std::string> captions;
  };

  // Where everything of a box goes (needs the font; empty lines without).
  static Layout LayOut(const platform::DialogContent& content);
  // The text broken into lines of at most maxWidth pixels, at line feeds and
  // between characters (a double-byte character is never split).
  static std::vector<std::string> WrapText(const std::string& text, int32_t maxWidth);

  bool Paint(const platform::DialogContent& content, int focused, int pressed, platform::FrameBuffer& frame,
             std::vector<platform::DialogRect>& buttons) override;
};

// The painter the program installs for its boxes.
Tqm_DialogPainter& GameDialogPainter();
