// Mouse cursors: static .cur files and animated .ani files (RIFF "ACON"),
// read by a bounds-checked reader into a registry of numbered cursors. The
// chosen number is shown through SDL colour cursors; animated cursors step
// their frames on the frame tick. Number 0, or a number without a loaded
// cursor, shows the system arrow. Without a window (headless, or before the
// video system is started) the registry only records what it would show.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SDL_Cursor;

namespace platform {

// One cursor picture: ARGB pixels (0xAARRGGBB), rows top to bottom.
struct CursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> argb;
};

// One step of an animation: the frame shown and for how long.
struct CursorStep {
  int frame = 0;
  uint32_t ms = 0;
};

// A cursor: one frame and one step for a .cur file; frames and their order
// of display for an .ani file.
struct CursorAnimation {
  std::vector<CursorImage> frames;
  std::vector<CursorStep> steps;
  bool Animated() const { return steps.size() > 1; }
};

enum class CursorStatus { Ok, Truncated, BadFormat, Unsupported, TooLarge };
const char* CursorStatusText(CursorStatus status);

// Limits of what the reader accepts.
constexpr int kCursorMaxSide = 256;
constexpr size_t kCursorMaxFrames = 256;
constexpr size_t kCursorMaxSteps = 1024;

// Reads a cursor or icon file (.cur/.ico: the first, largest-listed image).
CursorStatus ReadCurFile(const uint8_t* data, size_t size, CursorAnimation& out);
// Reads an animated cursor (RIFF "ACON").
CursorStatus ReadAniFile(const uint8_t* data, size_t size, CursorAnimation& out);
// Either kind, chosen by the file's first bytes.
CursorStatus ReadCursorBytes(const uint8_t* data, size_t size, CursorAnimation& out);
CursorStatus ReadCursorFilePath(const std::string& path, CursorAnimation& out);

// Writers of the same formats (sample data and tests): a .cur file with one
// 32-bit image and its mask, and an .ani file of such frames. The steps'
// times are stored in 1/60 s units (rounded to the nearest, at least 1).
std::vector<uint8_t> WriteCurFile(const CursorImage& image);
std::vector<uint8_t> WriteAniFile(const std::vector<CursorImage>& frames, const std::vector<CursorStep>& steps);

class CursorRegistry {
 public:
  CursorRegistry() = default;
  ~CursorRegistry();
  CursorRegistry(const CursorRegistry&) = delete;
  CursorRegistry& operator=(const CursorRegistry&) = delete;

  // Loads a file as cursor number; a file that cannot be read removes the
  // number's entry (it then shows the arrow). True when loaded.
  bool LoadFile(int number, const std::string& path);
  void Register(int number, CursorAnimation cursor);
  void Remove(int number);
  bool Has(int number) const { return entries_.count(number) != 0; }
  const CursorAnimation* Find(int number) const;
  // The file a number was last loaded from ("" when registered otherwise).
  std::string FileOf(int number) const;

  // Shows cursor number (0 or an empty number: the system arrow); nowMs
  // starts its animation.
  void Show(int number, uint64_t nowMs);
  // Steps the shown animation to the frame due at nowMs.
  void Tick(uint64_t nowMs);

  int Shown() const { return shown_; }
  bool ShowsArrow() const { return shown_ == 0 || !Has(shown_); }
  // Index of the frame shown (0 for a static cursor or the arrow).
  int ShownFrame() const;
  // How many times the shown picture changed (tests).
  uint64_t Changes() const { return changes_; }

  // Whether SDL cursors are made: by default only while SDL's video system
  // runs and the display is not headless.
  void SetWindowless(bool windowless) { windowless_ = windowless; }

 private:
  struct Entry {
    CursorAnimation cursor;
    std::string file;
    std::vector<SDL_Cursor*> made;  // one per frame, made when first shown
  };
  bool UsesSdl() const;
  void Apply();
  void FreeMade(Entry& e);

  std::map<int, Entry> entries_;
  int shown_ = 0;
  size_t step_ = 0;
  uint64_t stepStart_ = 0;
  uint64_t changes_ = 0;
  bool windowless_ = false;
  SDL_Cursor* arrow_ = nullptr;
};

// The one registry of the program's screen cursors.
CursorRegistry& ScreenCursors();

}  // namespace platform
