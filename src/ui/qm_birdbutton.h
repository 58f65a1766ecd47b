// The control panel's messaging button: a bird drawn above the lower right
// corner of the screen. When the server announces a waiting mail the bird
// flies in and lands; a click on the landed bird fetches the waiting mail,
// and a click while no mail waits opens the mail-writing window.
#pragma once
#include <cstdint>
#include <functional>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_BirdButton : public Tqm_GrBasic {
 public:
  static constexpr int32_t kFrameWidth = 132;
  static constexpr int32_t kFrameHeight = 158;
  static constexpr uint32_t kStepTime = 120;  // ms between two animation steps

  explicit Tqm_BirdButton(Tqm_GrBasic* parent = nullptr);

  int32_t Frame = 0;           // 0..12
  uint8_t MailWaiting = 0;     // a mail waits on the server
  uint32_t LastStepTime = 0;   // ms
  uint8_t Mode = 0;            // 0 hidden, 1 landing strip "yu029", 2 short strip "yu030"
  uint8_t MailWindowState = 0; // 0 none, 1 mail list, 2 reading, 3 writing
  uint8_t MailRead = 1;        // 0: the landed bird shows "yu058"

  // The server announced a waiting mail (true: the bird lands again) or
  // that none waits (false: only the picture changes).
  void SetMailWaiting(bool waiting);
  // Mode 0 -> 1 ("yu029"), 1 -> 2 ("yu030"), 2 -> 1; the animation restarts.
  void CycleMode();
  // Where the bird is drawn and its 42 x 23 hot spot (screen), by the
  // panel's log mode and the second log's top.
  static TPoint DrawPlace(uint8_t logMode, int32_t secondLogTop);
  static TRect HotSpot(uint8_t logMode, int32_t secondLogTop);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Whether chatting is allowed (both mutes); unset: allowed.
  std::function<bool()> Unmuted;
  // Opens the mail-writing window with empty editors; false when there is none.
  std::function<bool()> OpenMailEditor;

 private:
  int32_t LandingPicture = -1;  // "yu029"
  int32_t ShortPicture = -1;    // "yu030"
  int32_t UnreadPicture = -1;   // "yu058"
};
