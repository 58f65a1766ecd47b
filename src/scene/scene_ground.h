// The ground of an element scene: one large JPEG picture from the ground
// archives, decoded in tiles of 64 x 64 pixels only where the view shows
// them and kept in a scrolling cache of 16 x 11 tiles, drawn under
// everything else. The stale tiles of a frame are decoded in one pass over
// the rows they span: each tile gets the pixels of a decode of its own.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/jpgtobmp.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_cachearray.h"

class Tqm_MrgFile;

// One cache cell's tile picture.
class TGroundTile : public Tqm_CahPic {
 public:
  TGroundTile() { Pic.SetSize(64, 64); }
  Tqm_PlainPic Pic;
};

class TGroundHandle {
 public:
  static constexpr int32_t kTile = 64;
  static constexpr int32_t kCacheCols = 16;
  static constexpr int32_t kCacheRows = 11;
  static constexpr int32_t kViewCols = 14;
  static constexpr int32_t kViewRows = 10;
  static constexpr int32_t kArchiveCount = 14;
  static constexpr size_t kBufferSize = 16394;

  // Opens the ground archives "Pic\SceneBG.mrg", "Pic\SceneBG2.mrg" ..
  // "Pic\SceneBG14.mrg" (a missing file is an empty archive) unless
  // openFiles is false (all empty; tests put their own).
  explicit TGroundHandle(bool openFiles = true);
  ~TGroundHandle();
  TGroundHandle(const TGroundHandle&) = delete;
  TGroundHandle& operator=(const TGroundHandle&) = delete;

  // Archive 0 is "Pic\SceneBG.mrg", n - 1 is "Pic\SceneBGn.mrg".
  void SetArchive(int32_t index, std::unique_ptr<Tqm_MrgFile> archive);

  // Loads the ground picture of that name from the last archive that holds
  // it. A name no archive holds leaves the ground as it was; a picture that
  // is no JPEG the decoder takes leaves an empty ground. Returns whether the
  // name was found. Archive read errors (EMrgError) reach the caller.
  bool Load(const std::string& name);
  // Sets the picture size and makes every cache cell stale.
  void SetGroundSize(int32_t width, int32_t height);
  // Moves the view origin and scrolls the cache when the tile origin moves.
  void SetOrigin(int32_t x, int32_t y);
  // Draws the ground for view origin (x, y) onto screen, decoding the stale
  // tiles the view shows; tiles outside the picture are not drawn.
  void Draw(int32_t x, int32_t y, Tqm_MemSur& screen);

  // Tiles decoded since creation (a still view decodes nothing).
  int64_t DecodedTiles = 0;

  int32_t LastTileCol = 0, LastTileRow = 0;
  int32_t TileCol = 0, TileRow = 0;
  int32_t OriginX = 0, OriginY = 0;
  int32_t ViewCols = 0, ViewRows = 0;
  int32_t GroundWidth = 0, GroundHeight = 0;
  int32_t GroundCols = 0, GroundRows = 0;
  Tqm_CacheArray Cache;
  TIJL_JpgToBmp Decoder;

 private:
  // Decodes the stale tiles the view shows and marks them valid.
  void DecodeStaleTiles();

  struct StaleTile {
    int32_t i, j, c, r;
    TGroundTile* tile;
  };
  std::vector<StaleTile> stale_;
  std::vector<std::unique_ptr<TGroundTile>> tiles_;
  std::array<std::unique_ptr<Tqm_MrgFile>, kArchiveCount> archives_;
  std::vector<uint8_t> buffer_;
};
