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

namespace {

// Where the rows of a decoded span go, and how many have come.
struct SpanRows {
  uint8_t* first;
  size_t stride, bytes;
  int32_t handed;
};

void TakeSpanRow(void* context, int32_t row, const uint8_t* bgr) {
  auto* span = static_cast<SpanRows*>(context);
  std::memcpy(span->first + static_cast<size_t>(row) * span->stride, bgr, span->bytes);
  span->handed = row + 1;
}

// Calls step(i, j, c, r, cell) for each cell (i, j) of the view whose tile
// (column c, row r) is inside the ground, a view column at a time.
template <class Step>
void ForEachViewCell(const TGroundHandle& g, Step step) {
  TileCell cell;
  for (int32_t i = 0; i < g.ViewCols; ++i) {
    const int32_t c = g.TileCol + i;
    for (int32_t j = 0; j < g.ViewRows; ++j) {
      const int32_t r = g.TileRow + j;
      if (c < 0 || c >= g.GroundCols || r < 0 || r >= g.GroundRows) continue;
      g.Cache.GetCell(i, j, cell);
      step(i, j, c, r, cell);
    }
  }
}

}  // namespace

void TGroundHandle::DecodeStaleTiles() {
  stale_.clear();
  int32_t c0 = GroundCols, c1 = -1, r0 = GroundRows, r1 = -1;
  ForEachViewCell(*this, [&](int32_t i, int32_t j, int32_t c, int32_t r, const TileCell& cell) {
    if (cell.Valid) return;
    stale_.push_back({i, j, c, r, static_cast<TGroundTile*>(cell.Picture)});
    c0 = std::min(c0, c);
    c1 = std::max(c1, c);
    r0 = std::min(r0, r);
    r1 = std::max(r1, r);
  });
  if (stale_.empty()) return;
  // One pass over the rows and columns of the stale tiles' bounding box (the
  // part inside the picture; the rest stays zero). Decoding a tile alone
  // gives the same pixels. The band lives for this pass only: up to the
  // whole view, 1.7 MB, and a still view decodes nothing.
  const size_t rowBytes = static_cast<size_t>(TIJL_JpgToBmp::RowBytes(kTile));
  const size_t stride = static_cast<size_t>(c1 - c0 + 1) * rowBytes;
  std::vector<uint8_t> band(stride * static_cast<size_t>(r1 - r0 + 1) * kTile, 0);
  const int32_t left = c0 * kTile, top = r0 * kTile;
  const int32_t right = std::min((c1 + 1) * kTile, Decoder.Width), bottom = std::min((r1 + 1) * kTile, Decoder.Height);
  const bool loaded = Decoder.Loaded;
  SpanRows span{band.data(), stride, static_cast<size_t>(std::max(right - left, 0)) * 3, 0};
  bool failed = false;
  if (loaded && left < right && top < bottom)
    failed = !Decoder.DecodeRows(TRect{left, top, right, bottom}, &TakeSpanRow, &span);
  // Tile by tile in the cache's order, as each tile's own decode goes: a
  // decoder that is not loaded gives black tiles; a decoding error gives a
  // black tile where the first tile needs a row the error cut off, and black
  // tiles after it (the decoder is no longer loaded).
  bool good = loaded;
  for (const StaleTile& s : stale_) {
    const bool decodes = s.c * kTile < Decoder.Width && s.r * kTile < Decoder.Height;
    if (good && failed && decodes && std::min((s.r + 1) * kTile, Decoder.Height) > top + span.handed) good = false;
    if (good) {
      const uint8_t* from = band.data() + static_cast<size_t>(s.r - r0) * kTile * stride +
                            static_cast<size_t>(s.c - c0) * rowBytes;
      for (int32_t y = 0; y < kTile; ++y)
        std::memcpy(buffer_.data() + static_cast<size_t>(y) * rowBytes, from + static_cast<size_t>(y) * stride, rowBytes);
    } else {
      std::memset(buffer_.data(), 0, buffer_.size());
    }
    s.tile->Pic.FromBgr24(buffer_.data());
    Cache.SetCellValid(s.i, s.j, 1);
    ++DecodedTiles;
  }
}

void TGroundHandle::Draw(int32_t x, int32_t y, Tqm_MemSur& screen) {
  SetOrigin(x, y);
  DecodeStaleTiles();
  ForEachViewCell(*this, [&](int32_t, int32_t, int32_t c, int32_t r, const TileCell& cell) {
    screen.Draw(c * kTile - OriginX, r * kTile - OriginY, static_cast<TGroundTile*>(cell.Picture)->Pic, false);
  });
}
