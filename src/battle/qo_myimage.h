// The battle pictures: TMyImage wraps one picture of the battle archives as
// a sheet of equal frames (row, column, frame size and the sheet's origin
// inside the picture) and draws one frame of it onto the work picture in a
// plain, tinted, additive or blended way. TBattlePictures holds the named
// pictures the battle screen draws from.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/mem8bit.h"

class Tqm_MemSur;
class Tqm_MrgFile;

class TMyImage {
 public:
  // Decodes the entry of the name from the first archive that holds it
  // (archives in search order; null ones are skipped). When none holds it,
  // entry 0 of the fallback archive (if given and not empty) is taken;
  // otherwise Picture stays null. A damaged entry leaves Picture null.
  TMyImage(const std::string& name, const std::vector<Tqm_MrgFile*>& archives, Tqm_MrgFile* fallback);

  void SetFrame(int32_t row, int32_t col, int32_t sheetLeft, int32_t sheetTop, int32_t width, int32_t height);
  // The frame (row, col) at (x, y): mode 0 plain (keyed when option is not
  // 0), 1..9 tinted by the mode's colour, 11 additive (key pixels skipped),
  // 10 and above 11 nothing. FrameRect is updated in every mode. In battle
  // mode 28 a frame of column 9 is not drawn at all.
  void Draw(int32_t row, int32_t col, int32_t sheetLeft, int32_t sheetTop, int32_t width, int32_t height, int32_t x,
            int32_t y, uint8_t option, uint8_t mode, Tqm_MemSur& dest, uint8_t battleMode = 0);
  // The frame blended with alpha 0..65535 (above 256 fully opaque).
  void DrawAlpha(int32_t row, int32_t col, int32_t sheetLeft, int32_t sheetTop, int32_t width, int32_t height,
                 int32_t x, int32_t y, uint16_t alpha, Tqm_MemSur& dest);
  // The frame added per colour channel with saturation, key pixels skipped.
  void DrawAdditive(int32_t row, int32_t col, int32_t sheetLeft, int32_t sheetTop, int32_t width, int32_t height,
                    int32_t x, int32_t y, Tqm_MemSur& dest);
  // The tint colour of a drawing mode (0 for the modes that do not tint).
  static uint16_t ModeTint(uint8_t mode);

  TRect FrameRect{};
  std::unique_ptr<Tqm_Mem8bit> Picture;
  uint16_t FrameCounter = 0;
};

// The named pictures of the battle screen, made once from the battle
// archives (FightPic\*.mrg and Pic\*.mrg, searched in the game's order
// together with the skill-effect and scene archives).
struct TBattlePictures {
  std::unique_ptr<TMyImage> Chip2, Chip2g, Obj0, T010, Pic092, Pic048, Pic110, Pic217, Pic003, Bar1, Break3, Status9,
      T00920, T00921, T00923;
  // The aura and body-effect sheets of the skill-effect archives.
  std::unique_ptr<TMyImage> Fx076, Fx238, Fx218;
  std::array<std::unique_ptr<TMyImage>, 7> NBArt;   // 1..6
  std::array<std::unique_ptr<TMyImage>, 17> Twelve;  // 1..16
  // The command bar's icon strips, the top band's bar and the victory panel.
  std::unique_ptr<TMyImage> Table2, Table4, Table5a, Table6a, Table7, Table8, Table9, Table10, Table30s, M9_004,
      KBut28, Cwugon29, TalkWin2;
  // The overlays' sheets: the command arrows, the tally frame and the beast marks.
  std::unique_ptr<TMyImage> Arrow1, Tiger, Beast1;
  // The backdrops of battle mode 4.
  std::unique_ptr<TMyImage> B10200, B11200;
  // The boss sheets and their effect sheets, made on demand by LoadExtra
  // (null until then).
  std::unique_ptr<TMyImage> Dinosaur, Lizard, Taco, Taco1, Taco2, Taco3, Smoke, Fire, Wood;
  // Makes the extra pictures still missing from FightPic\FightM.mrg.
  void LoadExtra(const std::function<std::string(const std::string&)>& archivePath);
  // Opens the archives, makes every picture, frees the archives. A missing
  // archive is an empty one; a name found nowhere leaves its picture empty.
  // archivePath gives the path an archive's name is opened under.
  void Load(const std::function<std::string(const std::string&)>& archivePath);
  void Free();
};
