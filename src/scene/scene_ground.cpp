#include "scene/scene_ground.h"

#include <algorithm>
#include <cstring>

#include "graphics/mrgfile.h"
#include "scene/scene_elm.h"

TGroundHandle::TGroundHandle(bool openFiles) : buffer_(kBufferSize, 0) {
  Cache.Init(kCacheCols, kCacheRows);
  for (int32_t c = 0; c < kCacheCols; ++c)
    for (int32_t r = 0; r < kCacheRows; ++r) {
      tiles_.push_back(std::make_unique<TGroundTile>());
      Cache.SetCellPicture(c, r, tiles_.back().get());
    }
  Cache.ResetAll(0, 0);
  if (openFiles) {
    archives_[0] = OpenOptionalArchive("Pic\\SceneBG.mrg");
    for (int32_t n = 2; n <= kArchiveCount; ++n)
      archives_[n - 1] = OpenOptionalArchive("Pic\\SceneBG" + std::to_string(n) + ".mrg");
  }
}

TGroundHandle::~TGroundHandle() = default;

void TGroundHandle::SetArchive(int32_t index, std::unique_ptr<Tqm_MrgFile> archive) {
  if (index < 0 || index >= kArchiveCount) throw std::out_of_range("invalid index");
  archives_[index] = std::move(archive);
}

bool TGroundHandle::Load(const std::string& name) {
  for (int32_t i = kArchiveCount - 1; i >= 0; --i) {
    Tqm_MrgFile* archive = archives_[i].get();
    if (!archive) continue;
    const int32_t entry = archive->FindEntry(name);
    if (entry < 0) continue;
    Decoder.LoadFromMrg(entry, *archive);
    if (Decoder.Loaded) SetGroundSize(Decoder.Width, Decoder.Height);
    else SetGroundSize(0, 0);
    return true;
  }
  return false;
}

void TGroundHandle::SetGroundSize(int32_t width, int32_t height) {
  GroundWidth = std::max(width, 0);
  GroundHeight = std::max(height, 0);
  GroundCols = GroundWidth / kTile + (GroundWidth % kTile != 0 ? 1 : 0);
  GroundRows = GroundHeight / kTile + (GroundHeight % kTile != 0 ? 1 : 0);
  ViewCols = kViewCols;
  ViewRows = kViewRows;
  for (int32_t c = 0; c < kCacheCols; ++c)
    for (int32_t r = 0; r < kCacheRows; ++r) Cache.SetCellValid(c, r, 0);
}

void TGroundHandle::SetOrigin(int32_t x, int32_t y) {
  OriginX = x;
  OriginY = y;
  TileCol = x / kTile;
  TileRow = y / kTile;
  if (TileCol != LastTileCol || TileRow != LastTileRow) {
    Cache.ScrollAndClear(TileCol, TileRow);
    LastTileCol = TileCol;
    LastTileRow = TileRow;
  }
}

void TGroundHandle::Draw(int32_t x, int32_t y, Tqm_MemSur& screen) {
  SetOrigin(x, y);
  TileCell cell;
  for (int32_t i = 0; i < ViewCols; ++i) {
    const int32_t c = TileCol + i;
    for (int32_t j = 0; j < ViewRows; ++j) {
      const int32_t r = TileRow + j;
      if (c < 0 || c >= GroundCols || r < 0 || r >= GroundRows) continue;
      Cache.GetCell(i, j, cell);
      auto* tile = static_cast<TGroundTile*>(cell.Picture);
      if (!cell.Valid) {
        const TRect rect{c * kTile, r * kTile, (c + 1) * kTile, (r + 1) * kTile};
        // A failed decode leaves the rows decoded before it; the rest is black.
        if (!Decoder.DecodeRect(buffer_.data(), buffer_.size(), rect)) std::memset(buffer_.data(), 0, buffer_.size());
        tile->Pic.FromBgr24(buffer_.data());
        Cache.SetCellValid(i, j, 1);
        ++DecodedTiles;
      }
      screen.Draw(c * kTile - OriginX, r * kTile - OriginY, tile->Pic, false);
    }
  }
}
