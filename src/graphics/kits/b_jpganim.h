// A small modal window that plays one of two picture sequences: every frame
// is a 240 x 180 JPEG entry of "pic\smlanti.mrg", decoded when it is due and
// shown in a framed background; the window closes itself after the last
// frame. Frames with text exist in simplified and traditional forms.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/memsur.h"
#include "graphics/widgets/qm_grbasic.h"

class TIJL_JpgToBmp;
class Tqm_MrgFile;
class Tqm_Mem8bit;

class TB_JPGAnim : public Tqm_Form {
 public:
  static constexpr int32_t kFrameWidth = 240;
  static constexpr int32_t kFrameHeight = 180;
  static constexpr size_t kBufferBytes = 172810;

  // Kind 0 the first sequence, 1 the second; other kinds play nothing and
  // finish at the first due tick.
  explicit TB_JPGAnim(uint8_t kind);
  ~TB_JPGAnim() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Steps to the next frame once the shown one's time has passed, or
  // finishes after the last.
  void Tick();

  // Entry names of a sequence in playing order (simplified or traditional
  // text frames).
  static std::vector<std::string> FrameNames(uint8_t kind, bool simplified);
  // The time frame index shows, when it changes the interval; 0 otherwise.
  static uint32_t IntervalChange(uint8_t kind, uint32_t index);
  static uint32_t StartInterval(uint8_t kind) { return kind == 0 ? 130 : 115; }

  std::vector<uint8_t> Buffer;
  Tqm_PlainPic FramePic;
  std::unique_ptr<TIJL_JpgToBmp> Decoder;
  std::unique_ptr<Tqm_MrgFile> Archive;
  std::vector<int32_t> Frames;
  std::unique_ptr<Tqm_Mem8bit> Background;
  uint8_t FrameIndex = 0;
  uint32_t LastTime = 0;
  uint32_t Interval = 0;
  uint8_t Kind = 0;
  std::function<void()> OnFinish;
  // Frames that could be shown (a missing or undecodable entry keeps the
  // last picture).
  int32_t FramesDecoded = 0;

 private:
  void LoadSequence();
  void DecodeFrame();
};

// The playing window; nullptr when none.
extern TB_JPGAnim* JPGAnim;

// Opens a window of that kind when none plays (else the playing one goes on)
// and makes it active and modal.
void OpenJPGAnim(uint8_t kind);
// Ends the modal state and hands the window to the window manager to free.
void CloseJPGAnim();
