/*
 * Turns 8-bit palette pictures into 16-bit pixels and draws them, keeping conversions and merged
 * layer stacks for reuse. A conversion leaves its result in held_, which points either at the
 * object's own buffer or at a kept entry, and Draw shows what is held. Between BeginLayers and
 * EndLayers suitable layers wait and are laid in one draw; LayAgain can repeat such a figure while
 * layoutStamp_ has not moved. SetSize must come first, since even a kept picture has to fit the
 * buffer.
 */
#include "world/astmem8bit.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "graphics/kernels.h"
#include "world/mainrole.h"
#include "world/role_tints.h"

void Tastmem8bit::SetSize(int32_t w, int32_t h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  // Two bytes a pixel and 8 spare: 100 x 50 needs 10008 bytes. The 64-bit product cannot overflow
  // for any pair of int32 sides, so the limit test below sees the true size.
  const int64_t bytes = static_cast<int64_t>(w) * h * 2 + 8;
  if (bytes > INT32_MAX) throw EMemSurError("invalid buffer size");
  // A request of the same byte size keeps the buffer, its pixels and what is held.
  if (buffer_ && bytes == BufferSize) return;
  buffer_.reset();
  buffer_ = platform::MakeZeroed<uint16_t>(static_cast<size_t>(bytes / 2));
  BufferSize = static_cast<int32_t>(bytes);
  ++allocations_;
  HoldNothing();
}

// Chains palette and tint into one table, so a tinted picture costs 256 lookups beforehand instead
// of an extra one per pixel. The result lives in folded_ and the next call overwrites it.
const uint16_t* Tastmem8bit::Folded(const uint16_t* palette, const uint16_t* tint) {
  for (int i = 0; i < 256; ++i) folded_[i] = tint[palette[i]];
  return folded_.data();
}

// Only the total size counts, not the shape: a buffer made for 100 x 50 also takes 50 x 100, but
// not 101 x 50.
bool Tastmem8bit::Fits(int32_t w, int32_t h) const {
  if (!buffer_ || w < 0 || h < 0) return false;
  return static_cast<int64_t>(w) * h * 2 + 8 <= BufferSize;
}

void Tastmem8bit::Convert(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels,
                          size_t length, const uint16_t* palette, int32_t tint) {
  Convert(x, y, mode, w, h, pixels, length, palette, tint, 0);
}

void Tastmem8bit::Convert(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels,
                          size_t length, const uint16_t* palette, int32_t tint, uint64_t source) {
  ConvertKept(x, y, mode, w, h, pixels, length, palette, tint, source);
  // Runs after a refused conversion too, so that NoteHeld can mark the figure as not repeatable.
  if (gathering_) NoteHeld();
}

void Tastmem8bit::ConvertSmall(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels,
                               size_t length, const uint16_t* palette, int32_t tint, uint64_t source) {
  ConvertSmallKept(x, y, mode, w, h, pixels, length, palette, tint, source);
  if (gathering_) NoteHeld();
}

void Tastmem8bit::NoteHeld() {
  LaidFigure& f = figure_;
  // A figure can be repeated only from kept entries, and only as many as the fixed list has room
  // for.
  if (!heldKept_ || f.uses == f.used.size()) {
    figureClean_ = false;
    return;
  }
  // The entry is noted by its place in kept_, and the held size and hash are overwritten each
  // time, so those of the last conversion remain.
  f.used[f.uses++] = heldEntry_;
  f.heldWidth = DrawWidth;
  f.heldHeight = DrawHeight;
  f.heldHash = heldHash_;
}

void Tastmem8bit::ConvertKept(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels,
                              size_t length, const uint16_t* palette, int32_t tint, uint64_t source) {
  if (tint < 0 || !Fits(w, h) || !palette || (w > 0 && h > 0 && (!pixels || length < size_t(w) * size_t(h)))) {
    HoldNothing();
    return;
  }
  // Tints above 30 fold into 20..29 and tints 10..20 into 0..9, both forcing mode 1: 34 becomes
  // 24, 15 becomes 5. The else matters for 40, which becomes 20 and must not fold again to 0.
  // Tints 1..9 and 21..30 keep the caller's mode.
  if (tint > 30) {
    mode = 1;
    tint = tint % 10 + 20;
  } else if (tint >= 10 && tint <= 20) {
    mode = 1;
    tint = tint % 10;
  }
  DrawWidth = w;
  DrawHeight = h;
  held_ = buffer_.get();
  heldKept_ = false;
  if (mode != 0 && mode != 1) {
    // Nothing is converted; the buffer's old pixels would be shown as this
    // picture, so it holds an empty one instead.
    std::memset(buffer_.get(), 0, static_cast<size_t>(w) * h * 2);
    return;
  }
  // In mode 1 only the parity of x + y matters, so positions of equal parity share one kept
  // conversion; -1 stands for mode 0.
  const int32_t holes = mode == 1 ? (x + y) & 1 : -1;
  uint16_t* out = buffer_.get();
  heldKept_ = false;
  // Source 0 means the picture is not kept and is converted into the own buffer, which the next
  // such conversion overwrites.
  if (source != 0 && w > 0 && h > 0) {
    bool fresh = false;
    // The key takes the palette's address, not its colours, and a hit reads neither pixels nor
    // palette. A source number must therefore keep standing for the same pixels, and a palette
    // must keep its colours, while entries exist. The form is 0, 2 or 4 here, leaving the low bit
    // for ConvertSmallKept.
    const KeptKey key{source, palette, tint, (holes + 1) << 1, w, h};
    const size_t hash = KeptKeyHash{}(key);
    Kept& k = KeptFor(key, hash, static_cast<size_t>(w) * h, fresh);
    held_ = k.pixels.get();
    heldKey_ = key;
    heldHash_ = hash;
    heldEntry_ = static_cast<uint32_t>(&k - kept_.data());
    heldKept_ = true;
    if (!fresh) return;
    out = k.pixels.get();
  }
  const uint16_t* colours = tint != 0 ? Folded(palette, TintTable(tint)) : palette;
  ConvertIndexed(pixels, w, out, w * 2, w, h, colours, holes);
  ++conversions_;
}

void Tastmem8bit::ConvertSmall(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels,
                               size_t length, const uint16_t* palette, int32_t tint) {
  ConvertSmall(x, y, mode, w, h, pixels, length, palette, tint, 0);
}

void Tastmem8bit::ConvertSmallKept(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels,
                                   size_t length, const uint16_t* palette, int32_t tint, uint64_t source) {
  const int32_t ow = SmallSide(w), oh = SmallSide(h);
  // Fits is asked about the reduced size, while the length test is about the full-size input.
  if (tint < 0 || tint > kTintTableCount || w < 0 || h < 0 || !Fits(ow, oh) || !palette ||
      (w > 0 && h > 0 && (!pixels || length < size_t(w) * size_t(h)))) {
    HoldNothing();
    return;
  }
  if (tint == 10) mode = 1;
  DrawWidth = ow;
  DrawHeight = oh;
  held_ = buffer_.get();
  heldKept_ = false;
  if (ow <= 0 || oh <= 0) return;
  // Tint and holes exclude each other here: any mode but 0 uses the plain palette, so tint 10,
  // which forces mode 1, ends as tint 0.
  const int32_t shownTint = mode == 0 ? tint : 0;
  const int32_t holes = mode == 0 ? -1 : (x + y) & 1;
  uint16_t* out = buffer_.get();
  if (source != 0) {
    bool fresh = false;
    // The set low bit makes the form 1, 3 or 5, so a small picture never matches a full-size one
    // of the same source. Width and height are those of the input, not of the reduced output.
    const KeptKey key{source, palette, shownTint, 1 | ((holes + 1) << 1), w, h};
    const size_t hash = KeptKeyHash{}(key);
    Kept& k = KeptFor(key, hash, static_cast<size_t>(ow) * oh, fresh);
    held_ = k.pixels.get();
    heldKey_ = key;
    heldHash_ = hash;
    heldEntry_ = static_cast<uint32_t>(&k - kept_.data());
    heldKept_ = true;
    if (!fresh) return;
    out = k.pixels.get();
  }
  const uint16_t* colours = shownTint != 0 ? Folded(palette, TintTable(shownTint)) : palette;
  ConvertIndexedSmall(pixels, w, out, ow * 2, w, h, colours, holes);
  ++conversions_;
}

// Both halves of the result are used: FindEntry takes the low bits as the starting place and the
// high 32 bits as the tag. A collision costs only time, because the full key is compared
// afterwards.
size_t Tastmem8bit::KeptKeyHash::operator()(const KeptKey& k) const {
  uint64_t v = k.source * 0x9E3779B97F4A7C15ull;
  v ^= reinterpret_cast<uintptr_t>(k.palette) + 0x632BE59BD9B4E019ull + (v << 6) + (v >> 2);
  v ^= ((static_cast<uint64_t>(static_cast<uint32_t>(k.tint)) << 40) | (static_cast<uint64_t>(k.form) << 32) |
        ((static_cast<uint64_t>(static_cast<uint32_t>(k.width)) << 16) ^ static_cast<uint32_t>(k.height))) *
       0xC2B2AE3D27D4EB4Full;
  return static_cast<size_t>(v ^ (v >> 29));
}

template <class HashOf>
void Tastmem8bit::RebuildIndex(std::vector<KeptSlot>& index, size_t n, HashOf hashOf) {
  // The size is a power of two, so that a mask can replace the modulo, and at least twice the
  // entries: 40 entries give 128 places. Entries are stored plus one because 0 marks a free place.
  size_t places = 64;
  while (places < n * 2) places *= 2;
  index.assign(places, KeptSlot{});
  for (size_t i = 0; i < n; ++i) IndexEntry(index, hashOf(i), static_cast<uint32_t>(i + 1));
}

template <class Matches>
uint32_t Tastmem8bit::FindEntry(const std::vector<KeptSlot>& index, size_t hash, Matches matches) {
  if (index.empty()) return 0;
  // Widened to 64 bits first, since shifting a 32-bit size_t by 32 would be undefined.
  const auto tag = static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32);
  const size_t mask = index.size() - 1;
  // Probing ends at the first free place. That holds because entries are never taken out singly;
  // the index is rebuilt or cleared as a whole.
  for (size_t i = hash & mask; index[i].entry != 0; i = (i + 1) & mask)
    if (index[i].tag == tag && matches(index[i].entry)) return index[i].entry;
  return 0;
}

// The returned reference lasts only until kept_ next grows or is compacted. The pixel block behind
// it does not move with the entry, so held_ and waiting layers may point at it across growth.
Tastmem8bit::Kept& Tastmem8bit::KeptFor(const KeptKey& key, size_t hash, size_t pixelCount, bool& fresh) {
  if (const uint32_t entry = FindEntry(keptIndex_, hash, [&](uint32_t e) { return kept_[e - 1].key == key; })) {
    Kept& k = kept_[entry - 1];
    k.lastUse = ++useClock_;
    fresh = false;
    return k;
  }
  const size_t bytes = pixelCount * 2;
  bool reindex = false;
  // The test for an empty list lets a picture larger than the whole budget still be kept.
  if (!kept_.empty() && keptBytes_ + bytes > kKeptBytes) {
    // The gathered layers' pixels may go: they are laid first.
    LayGathered();
    DropLongestUnused(bytes);
    reindex = true;
  }
  // The pixels start uninitialised; a caller that gets fresh set must fill them.
  kept_.push_back(Kept{key, std::make_unique_for_overwrite<uint16_t[]>(pixelCount), bytes, ++useClock_});
  keptBytes_ += bytes;
  // The index stays at most half full: the 33rd entry outgrows 64 places and brings 128. An index
  // still empty is built here too, so IndexEntry never meets one without places.
  if (reindex || kept_.size() * 2 > keptIndex_.size())
    Reindex();
  else
    IndexEntry(keptIndex_, hash, static_cast<uint32_t>(kept_.size()));
  fresh = true;
  return kept_.back();
}

// Besides the bytes asked for, an eighth of the budget is freed, so that the next new pictures do
// not each cause a drop. With a budget of 800 and 100 needed, 600 may stay; the inner minimum
// keeps the unsigned subtraction from wrapping.
void Tastmem8bit::DropLongestUnused(size_t bytes) {
  // The most recently used are kept while they fit in what is left.
  const size_t room = kKeptBytes - std::min(kKeptBytes, bytes + kKeptBytes / 8);
  std::vector<std::pair<uint64_t, size_t>> order;  // (last use, entry)
  order.reserve(kept_.size());
  for (size_t i = 0; i < kept_.size(); ++i) order.emplace_back(kept_[i].lastUse, i);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<bool> stays(kept_.size(), false);
  size_t kept = 0;
  for (const auto& [use, i] : order) {
    // Stops at the first entry that does not fit, even if a smaller, older one would.
    if (kept + kept_[i].bytes > room) break;
    kept += kept_[i].bytes;
    stays[i] = true;
  }
  size_t n = 0;
  for (size_t i = 0; i < kept_.size(); ++i)
    if (stays[i]) {
      // Closes the gaps in place, which changes entry numbers; KeptFor must rebuild the index
      // afterwards.
      if (n != i) kept_[n] = std::move(kept_[i]);
      ++n;
    }
  kept_.resize(n);
  keptBytes_ = kept;
  ++keptDrops_;
  // Figures noted earlier name entries by place, so the new stamp makes LayAgain refuse them.
  ++layoutStamp_;
}

void Tastmem8bit::Reindex() {
  RebuildIndex(keptIndex_, kept_.size(), [this](size_t i) { return KeptKeyHash{}(kept_[i].key); });
}

void Tastmem8bit::IndexEntry(std::vector<KeptSlot>& index, size_t hash, uint32_t entry) {
  const size_t mask = index.size() - 1;
  size_t i = hash & mask;
  while (index[i].entry != 0) i = (i + 1) & mask;
  index[i] = KeptSlot{entry, static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32)};
}

void Tastmem8bit::Draw(int32_t x, int32_t y, Tqm_GrBasic* owner, bool transparent, Tqm_MemSur& dest) {
  if (!buffer_ || DrawWidth <= 0 || DrawHeight <= 0 || !dest.Pixels || !dest.Allocated) {
    // A layer that cannot be drawn leaves the figure incomplete, so it may not be repeated.
    if (gathering_) figureClean_ = false;
    return;
  }
  if (gathering_) {
    // A layer away from the hit point draws nothing but its pixels: it can
    // wait to be laid with the others.
    const int64_t hx = static_cast<int64_t>(RoleHitX) - x, hy = static_cast<int64_t>(RoleHitY) - y;
    const bool overHit = hx >= 0 && hx < DrawWidth && hy >= 0 && hy < DrawHeight;
    // Only kept pixels can wait, because the own buffer may be overwritten by the next conversion.
    // The waiting layers must also share one destination, which has to outlive the gathering.
    if (transparent && heldKept_ && !overHit && (gathered_.empty() || gatherDest_ == &dest)) {
      gatherDest_ = &dest;
      gathered_.push_back(Layer{heldKey_, heldHash_, x, y, DrawWidth, DrawHeight, held_});
      return;
    }
    figureClean_ = false;
    // The waiting layers lie beneath this one, so they go down first.
    LayGathered();
  }
  presenter_.Width = DrawWidth;
  presenter_.Height = DrawHeight;
  presenter_.Pitch = DrawWidth * 2;
  presenter_.Pixels = const_cast<uint16_t*>(held_);
  presenter_.Allocated = true;
  presenter_.SetTransparent(transparent);
  if (transparent) presenter_.SetKeyColor(0);
  if (dest.DrawAndHitTest(owner, RoleHitX, RoleHitY, x, y, presenter_, transparent)) ++hits_;
}

void Tastmem8bit::CopyToBitmap(Tqm_MemSur& bitmap, bool transparent) const {
  if (!buffer_ || !bitmap.Pixels) return;
  const int32_t rows = std::min(DrawHeight, bitmap.Height), cols = std::min(DrawWidth, bitmap.Width);
  for (int32_t r = 0; r < rows; ++r) {
    // Steps by the picture's full width even when fewer columns are copied.
    const uint16_t* src = held_ + static_cast<size_t>(r) * DrawWidth;
    uint16_t* dst = bitmap.Row(r);
    if (transparent) {
      for (int32_t c = 0; c < cols; ++c)
        if (src[c] != 0) dst[c] = src[c];
    } else {
      std::memcpy(dst, src, static_cast<size_t>(cols) * 2);
    }
  }
}

void Tastmem8bit::BeginLayers() {
  // Layers left over are laid before the counters are reset, so they do not count towards the new
  // figure.
  LayGathered();
  gathering_ = true;
  figure_ = LaidFigure{};
  figureDrops_ = keptDrops_;
  figureClean_ = true;
  figureLays_ = 0;
}

void Tastmem8bit::EndLayers() {
  // Must run while gathering_ is still set, or LayGathered would not record the figure's place and
  // pixels.
  LayGathered();
  gathering_ = false;
}

void Tastmem8bit::EndLayers(LaidFigure& laid, int32_t x, int32_t y) {
  EndLayers();
  laid = figure_;
  // A merge in the last lay may have let the other merged pictures go (the
  // stamp is the one after it); kept conversions that went during the
  // figure moved the places noted.
  if (!figureClean_ || figureLays_ != 1 || figure_.uses == 0 || figureDrops_ != keptDrops_) {
    // Stamp 0 marks the figure as not repeatable. More than one lay rules it out because
    // LaidFigure holds a single box of pixels.
    laid.stamp = 0;
    return;
  }
  laid.stamp = layoutStamp_;
  // The offset is relative to the caller's point: a figure laid at x 90 for point 100 gives -10,
  // and at point 300 it is laid at 290.
  laid.dx = figureX_ - x;
  laid.dy = figureY_ - y;
}

bool Tastmem8bit::LayAgain(const LaidFigure& laid, int32_t x, int32_t y, Tqm_MemSur& dest) {
  // An equal stamp shows that the noted entries and the pixel pointer still hold, since both kinds
  // of drop raise it.
  if (laid.stamp != layoutStamp_ || gathering_ || !dest.Pixels || !dest.Allocated) return false;
  const int64_t lx = static_cast<int64_t>(x) + laid.dx, ly = static_cast<int64_t>(y) + laid.dy;
  // Under the hit point the caller has to draw normally, as only Draw does the hit test; nothing
  // has been changed yet.
  if (RoleHitX >= lx && RoleHitX < lx + laid.width && RoleHitY >= ly && RoleHitY < ly + laid.height) return false;
  // Marks the entries as used and then restores the last one as held, leaving the state that the
  // real conversions would have left.
  for (uint32_t i = 0; i < laid.uses; ++i) kept_[laid.used[i]].lastUse = ++useClock_;
  const Kept& last = kept_[laid.used[laid.uses - 1]];
  held_ = last.pixels.get();
  heldKey_ = last.key;
  heldHash_ = laid.heldHash;
  heldEntry_ = laid.used[laid.uses - 1];
  heldKept_ = true;
  DrawWidth = laid.heldWidth;
  DrawHeight = laid.heldHeight;
  Tqm_MemSur& shown = mergedPresenter_;
  shown.Width = laid.width;
  shown.Height = laid.height;
  shown.Pixels = const_cast<uint16_t*>(laid.pixels);
  shown.Pitch = shown.Width * 2;
  shown.Allocated = true;
  shown.SetTransparent(true);
  shown.SetKeyColor(0);
  dest.Draw(static_cast<int32_t>(lx), static_cast<int32_t>(ly), shown, true);
  return true;
}

namespace {

// Each step mixes in the value so far, so the order of layers counts, as it does on screen. The
// inner casts keep a negative dy from spilling into the bits of dx.
size_t LayersHash(size_t keyHash, int32_t dx, int32_t dy, size_t v) {
  v ^= keyHash + 0x9E3779B97F4A7C15ull + (v << 6) + (v >> 2);
  v ^= (static_cast<uint64_t>(static_cast<uint32_t>(dx)) << 32 | static_cast<uint32_t>(dy)) * 0xC2B2AE3D27D4EB4Full;
  return v ^ (v >> 31);
}

}  // namespace

const Tastmem8bit::Merged& Tastmem8bit::MergedFor() {
  const Layer& first = gathered_.front();
  size_t hash = gathered_.size();
  // Offsets are taken from the first layer, so the same figure elsewhere finds the same merge:
  // layers at (50, 60) and (45, 70) give (0, 0) and (-5, 10).
  for (const Layer& l : gathered_) hash = LayersHash(l.keyHash, l.x - first.x, l.y - first.y, hash);
  const auto same = [&](const Merged& m) {
    if (m.layers != gathered_.size()) return false;
    const Placed* placed = m.Layers();
    for (size_t i = 0; i < gathered_.size(); ++i)
      if (!(placed[i].key == gathered_[i].key) || placed[i].dx != gathered_[i].x - first.x ||
          placed[i].dy != gathered_[i].y - first.y)
        return false;
    return true;
  };
  if (const uint32_t entry = FindEntry(mergedIndex_, hash, [&](uint32_t e) {
        const Merged& m = merged_[e - 1];
        return m.hash == hash && same(m);
      }))
    return merged_[entry - 1];
  // A new merge: the box of the layers, each laid keyed over the ones before.
  int32_t left = 0, top = 0, right = first.width, bottom = first.height;
  // With a first layer of 20 x 30 and a second of 10 x 40 at (-5, 10), the box runs from (-5, 0)
  // to (20, 50), so it is 25 x 50.
  for (const Layer& l : gathered_) {
    left = std::min(left, l.x - first.x);
    top = std::min(top, l.y - first.y);
    right = std::max(right, l.x - first.x + l.width);
    bottom = std::max(bottom, l.y - first.y + l.height);
  }
  Merged m;
  m.hash = hash;
  m.layers = static_cast<uint32_t>(gathered_.size());
  m.left = left;
  m.top = top;
  m.width = right - left;
  m.height = bottom - top;
  const size_t bytes = m.PixelBytes();
  // One block holds the layer records first and the pixels after them.
  m.block = std::make_unique_for_overwrite<std::byte[]>(m.layers * sizeof(Placed) + bytes);
  // Zero is the transparent key, so places no layer covers stay clear.
  std::memset(m.Pixels(), 0, bytes);
  for (size_t i = 0; i < gathered_.size(); ++i) {
    const Layer& l = gathered_[i];
    const Placed placed{l.key, l.x - first.x, l.y - first.y};
    std::memcpy(m.block.get() + i * sizeof(Placed), &placed, sizeof(Placed));
    const TRect whole{0, 0, l.width, l.height};
    // Subtracting left and top moves the box to the origin; in the example the first layer lands
    // at x 5 and the second at x 0.
    BlitKeyed(l.pixels, m.Pixels(), &whole, l.x - first.x - left, l.y - first.y - top, 0, l.width * 2, m.width * 2);
  }
  // Over the budget all earlier merges go at once. The new one is not in the list yet and owns its
  // block, so it survives.
  if (mergedBytes_ + bytes > kMergedBytes) {
    merged_.clear();
    mergedIndex_.clear();
    mergedBytes_ = 0;
    ++layoutStamp_;
  }
  mergedBytes_ += bytes;
  ++merges_;
  merged_.push_back(std::move(m));
  if (merged_.size() * 2 > mergedIndex_.size())
    RebuildIndex(mergedIndex_, merged_.size(), [this](size_t i) { return merged_[i].hash; });
  else
    IndexEntry(mergedIndex_, hash, static_cast<uint32_t>(merged_.size()));
  return merged_.back();
}

void Tastmem8bit::LayGathered() {
  if (gathered_.empty()) return;
  Tqm_MemSur& dest = *gatherDest_;
  const Layer& first = gathered_.front();
  int32_t x = first.x, y = first.y;
  Tqm_MemSur& shown = mergedPresenter_;
  // A lone layer is shown straight from its kept pixels, with no merge made.
  if (gathered_.size() == 1) {
    shown.Width = first.width;
    shown.Height = first.height;
    shown.Pixels = const_cast<uint16_t*>(first.pixels);
  } else {
    const Merged& m = MergedFor();
    x += m.left;
    y += m.top;
    shown.Width = m.width;
    shown.Height = m.height;
    shown.Pixels = m.Pixels();
  }
  // Clearing ends the life of the reference to the first layer, so everything needed from it is
  // copied out above.
  gathered_.clear();
  if (gathering_) {
    ++figureLays_;
    figureX_ = x;
    figureY_ = y;
    figure_.width = shown.Width;
    figure_.height = shown.Height;
    figure_.pixels = shown.Pixels;
  }
  shown.Pitch = shown.Width * 2;
  shown.Allocated = true;
  shown.SetTransparent(true);
  shown.SetKeyColor(0);
  dest.Draw(x, y, shown, true);
}
