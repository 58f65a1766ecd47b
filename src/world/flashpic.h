// Light-shadow pictures: animated pictures blended additively over a
// character for a limited or unlimited time. The effects are described by the
// records of "dat\SingleFlashPic.dat"; the one manager loads each effect's
// picture once, on first use, and every character shows up to three effects
// at the same time, each through a TSingleFlashPicDraw.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/mem8bit.h"

class Tqm_MemSur;

// One effect, as stored (283 bytes, little-endian).
struct FlashPicRec {
  static constexpr size_t kSize = 283;
  uint32_t Id = 0;  // effects count from 1
  uint8_t Enabled = 0;
  std::string ArchiveName;
  std::string EntryName;
  uint8_t Kind = 0;  // 1 a picture of the archive; 2 and 3 no picture
  uint16_t LoopFrame = 0;
  uint16_t FrameTime = 0;  // ms
  uint8_t SizeSource = 0;  // 0 the picture's two offset values, 1 the fields below
  int32_t FrameWidth = 0, FrameHeight = 0;
  uint8_t Placement = 0;  // 1 at the character, 2 centred on it
  int32_t Dx = 0, Dy = 0;
  // Placement while the scene kind is 2, and while it is 0: 0 none, 1 add
  // the offsets, 2 centred on the view's origin.
  uint8_t Placement2 = 0;
  int32_t Dx2 = 0, Dy2 = 0;
  uint8_t Placement0 = 0;
  int32_t Dx0 = 0, Dy0 = 0;

  // Reads one record; a short one raises TFieldError naming the field.
  static FlashPicRec Read(std::string_view bytes);
};

// The loaded picture of one effect.
struct TSingleFlashPicMem {
  const FlashPicRec* Record = nullptr;
  Tqm_Mem8bit Picture;
  int32_t FrameWidth = 0, FrameHeight = 0;
  int32_t FrameCount = 0;
  uint8_t Direction = 0;  // 1 frames side by side, 2 one under another
};

class TFlashPicManager {
 public:
  // Reads "dat\SingleFlashPic.dat" under ShareFolder. A missing file leaves
  // no effects. A damaged one leaves no effects either and returns false
  // with LastError saying what is wrong (also written to the warning log).
  bool LoadFromFile();
  // The same from the file's bytes.
  bool LoadFromBytes(std::string_view bytes);
  std::string LastError;

  // The first record of that id, or null.
  const FlashPicRec* FindRecord(uint32_t id) const;
  // The loaded picture of the id, or null.
  TSingleFlashPicMem* FindLoaded(uint32_t id) const;
  // The picture of the id, loading it when needed; null for an unknown id,
  // an id outside 1..count, a record without picture, or a picture that did
  // not load (the next request tries again).
  TSingleFlashPicMem* GetPicMem(uint32_t id);

  int32_t Count() const { return static_cast<int32_t>(Records.size()); }
  std::vector<FlashPicRec> Records;
  std::vector<std::unique_ptr<TSingleFlashPicMem>> Pictures;

 private:
  TSingleFlashPicMem* LoadPictureKind1(uint32_t id);
};

// The one manager, made with the scene's singletons; null before.
extern TFlashPicManager* FlashPicManager;

// One effect shown by one character.
class TSingleFlashPicDraw {
 public:
  // Binds the effect (when none is bound) and starts it for seconds (0:
  // unlimited). False when another effect is bound or the picture cannot be
  // had. Starting the bound effect again restarts it.
  bool Start(uint32_t id, int32_t seconds);
  // Unbinds and switches off.
  void Clear();
  bool IsEmpty() const { return Slot == nullptr; }
  uint32_t GetId() const { return Slot && Slot->Record ? Slot->Record->Id : 0; }
  TSingleFlashPicMem* GetPicMem() const { return Slot; }
  bool IsShown() const;
  // x, y: the character's map position; the view's origin. Draws the frame
  // additively onto dest and steps the animation; a timed effect that runs
  // out switches off and tells the server.
  void Draw(int32_t x, int32_t y, int32_t originY, int32_t originX, Tqm_MemSur& dest);
  // "(1天1时)", "(永久)", "失效".
  std::string RemainingTimeText() const;

  TSingleFlashPicMem* Slot = nullptr;
  int32_t Frame = 0;
  uint32_t FrameTime = 0;
  int32_t Seconds = 0;
  int32_t Accumulated = 0;
  uint8_t On = 0;

 private:
  void NextFrame();
};
