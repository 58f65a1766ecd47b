// The conversion buffer of the character pictures: frames are kept as 8-bit
// palette indexes and become RGB565 only when drawn. One conversion at a
// time is held (through its palette, optionally a tint table, optionally
// thinned to a checkerboard, optionally reduced to three quarters) and then
// drawn onto a surface with a hover test or copied into a 16-bit bitmap.
// Colour 0 is the transparent key.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/memsur.h"
#include "platform/zeroblock.h"

class Tqm_GrBasic;

class Tastmem8bit {
 public:
  Tastmem8bit() = default;
  Tastmem8bit(const Tastmem8bit&) = delete;
  Tastmem8bit& operator=(const Tastmem8bit&) = delete;

  // Keeps W x H as the allocated size; allocates a new buffer only when its
  // byte size (W x H x 2 + 8) changes. Sizes below 0 count as 0.
  void SetSize(int32_t w, int32_t h);

  // The palette has 256 colours.
  // Converts W x H index bytes (row stride W) at full size. X and Y are
  // where the picture will be drawn (they fix the checkerboard's phase).
  // Mode 0 solid, 1 checkerboard; tints 10..20 and above 30 also give the
  // checkerboard (see the tint folding of the buffer). A frame larger than
  // the buffer, a source shorter than W x H bytes or a negative tint holds
  // an empty picture afterwards.
  void Convert(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels, size_t length,
               const uint16_t* palette, int32_t tint);
  // The same source reduced to three quarters: rows and columns whose index
  // is a multiple of 4 are dropped. Any mode but 0 (and tint 10) gives the
  // checkerboard without tint. Tints outside 0..40 hold an empty picture.
  void ConvertSmall(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels, size_t length,
                    const uint16_t* palette, int32_t tint);
  // The same two conversions, kept: source is the caller's number for these
  // pixels and this palette (a new one whenever their contents may change;
  // 0: nothing to keep them by, converted as above). A conversion of the
  // same source, palette, tint, size and form (full or three quarters,
  // solid or the checkerboard's phase) is then taken from the kept ones
  // instead of being converted again. Up to kKeptBytes of pixels are kept;
  // when a new one does not fit, the longest unused go first, an eighth of
  // that size more than it needs at a time.
  void Convert(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels, size_t length,
               const uint16_t* palette, int32_t tint, uint64_t source);
  void ConvertSmall(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels, size_t length,
                    const uint16_t* palette, int32_t tint, uint64_t source);
  static constexpr size_t kKeptBytes = size_t{24} << 20;

  // Draws the held picture at (x, y) on dest, clipped; owner becomes the
  // hover widget when (RoleHitX, RoleHitY) falls on a drawn pixel. Nothing
  // happens on a destination without pixels.
  void Draw(int32_t x, int32_t y, Tqm_GrBasic* owner, bool transparent, Tqm_MemSur& dest);
  // The layers of one figure: from BeginLayers to EndLayers, the keyed
  // draws of kept conversions onto one picture are gathered and laid on it
  // as one picture (the layers merged in their order, kept by what they
  // were made of), with the same pixels as drawn one by one. A draw of
  // anything else, onto another picture or over (RoleHitX, RoleHitY) lays
  // what was gathered first and is then drawn by itself. Up to
  // kMergedBytes of merged pictures are kept; past it they are all made
  // again as they are needed.
  void BeginLayers();
  void EndLayers();
  static constexpr size_t kMergedBytes = size_t{8} << 20;
  // How the layers of one figure were laid, to lay them again for a figure
  // of the same layers elsewhere (stamp 0: they cannot be). It holds while
  // no kept conversion and no merged picture went.
  struct LaidFigure {
    uint64_t stamp = 0;
    int32_t dx = 0, dy = 0;  // where the picture went less the figure's anchor
    int32_t width = 0, height = 0;
    const uint16_t* pixels = nullptr;
    uint32_t uses = 0;  // the kept conversions taken, in their order
    std::array<uint32_t, 8> used{};
    int32_t heldWidth = 0, heldHeight = 0;  // the last one's size and key's hash
    size_t heldHash = 0;
  };
  // EndLayers for a figure anchored at (x, y): when every conversion and
  // draw since BeginLayers was a kept conversion gathered onto one picture
  // and laid as one, laid tells how to lay it again; else its stamp is 0.
  void EndLayers(LaidFigure& laid, int32_t x, int32_t y);
  // Lays the figure of laid again anchored at (x, y) on dest (with the
  // checkerboard's phase of x + y the one it had), as converting and
  // drawing its layers again would, and returns true. Returns false
  // without drawing when the kept pictures it took have gone or moved,
  // when the hit point falls in its box or dest has no pixels.
  bool LayAgain(const LaidFigure& laid, int32_t x, int32_t y, Tqm_MemSur& dest);
  // Asks for the lines LayAgain of laid reads ahead of it (nothing else).
  void AskForLaid(const LaidFigure& laid) const {
    if (laid.stamp != layoutStamp_) return;
    for (uint32_t i = 0; i < laid.uses && i < laid.used.size(); ++i)
      if (laid.used[i] < kept_.size()) __builtin_prefetch(&kept_[laid.used[i]], 1);
  }
  // Merged pictures made so far.
  int64_t Merges() const { return merges_; }

  // Copies the held picture into the top-left corner of bitmap (clipped to
  // it); transparent leaves the bitmap's pixel under colour 0.
  void CopyToBitmap(Tqm_MemSur& bitmap, bool transparent) const;

  // Size of a three-quarter reduction of n pixels.
  static int32_t SmallSide(int32_t n) { return n <= 0 ? 0 : n - (n + 3) / 4; }

  int32_t BufferSize = 0;  // bytes allocated; 0 before the first allocation
  int32_t DrawWidth = 0;
  int32_t DrawHeight = 0;
  // The held picture's pixels (DrawWidth x DrawHeight).
  const uint16_t* Buffer() const { return held_; }
  int32_t Allocations() const { return allocations_; }
  // Conversions done so far (those taken from the kept ones not counted).
  int64_t Conversions() const { return conversions_; }
  // How many draws so far fell on (RoleHitX, RoleHitY): a caller that
  // compares it before and after drawing a figure knows whether the point
  // lies on one of the figure's pixels.
  int32_t Hits() const { return hits_; }

 private:
  bool Fits(int32_t w, int32_t h) const;
  void HoldNothing() {
    DrawWidth = DrawHeight = 0;
    held_ = buffer_.get();
    heldKept_ = false;
  }
  void ConvertKept(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels, size_t length,
                   const uint16_t* palette, int32_t tint, uint64_t source);
  void ConvertSmallKept(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels,
                        size_t length, const uint16_t* palette, int32_t tint, uint64_t source);
  // Notes the conversion just held among the figure's (see LaidFigure).
  void NoteHeld();
  // The palette's 256 colours through a tint table, in folded_.
  const uint16_t* Folded(const uint16_t* palette, const uint16_t* tint);

  // What a kept conversion is found by.
  struct KeptKey {
    uint64_t source;
    const uint16_t* palette;
    int32_t tint;
    int32_t form;  // bit 0: three quarters; above it the checkerboard's phase + 1 (0 solid)
    int32_t width, height;
    bool operator==(const KeptKey&) const = default;
  };
  struct KeptKeyHash {
    size_t operator()(const KeptKey& k) const;
  };
  struct Kept {
    KeptKey key;
    std::unique_ptr<uint16_t[]> pixels;
    size_t bytes;
    uint64_t lastUse;  // useClock_ when last taken
  };
  // A place of an index over kept_ (keptIndex_) or merged_ (mergedIndex_):
  // the entry (its place in the vector plus 1; 0 an empty place) and the
  // high half of its hash.
  struct KeptSlot {
    uint32_t entry = 0;
    uint32_t tag = 0;
  };
  // The kept conversion of key (hash its KeptKeyHash), made room for and
  // left empty when new (fresh true); its last use is now.
  Kept& KeptFor(const KeptKey& key, size_t hash, size_t pixelCount, bool& fresh);
  // Drops the longest unused kept conversions until bytes more fit with an
  // eighth of kKeptBytes to spare.
  void DropLongestUnused(size_t bytes);
  // Makes the index again over kept_, twice its size at least.
  void Reindex();
  // Enters entry under hash in an index of places (kept_'s or merged_'s).
  static void IndexEntry(std::vector<KeptSlot>& index, size_t hash, uint32_t entry);
  // Makes an index again over n entries, twice as many places at least:
  // entry i + 1 under hashOf(i).
  template <class HashOf>
  static void RebuildIndex(std::vector<KeptSlot>& index, size_t n, HashOf hashOf);
  // The first entry under hash in index for which matches(entry) holds; 0
  // when there is none.
  template <class Matches>
  static uint32_t FindEntry(const std::vector<KeptSlot>& index, size_t hash, Matches matches);

  // A gathered layer: its kept conversion (and that key's hash), where it
  // goes and its pixels.
  struct Layer {
    KeptKey key;
    size_t keyHash;
    int32_t x, y, width, height;
    const uint16_t* pixels;
  };
  // A layer of a merged figure: its key and its place less the first one's.
  struct Placed {
    KeptKey key;
    int32_t dx, dy;
  };
  // A merged figure. Its layers and then its pixels are one block: the
  // compare of a found entry reads the lines just before the pixels laid.
  struct Merged {
    size_t hash;  // of the layers' keys and places
    uint32_t layers;
    int32_t left, top, width, height;    // the merged box, from the first layer's place
    std::unique_ptr<std::byte[]> block;  // layers Placed, then width x height pixels
    const Placed* Layers() const { return reinterpret_cast<const Placed*>(block.get()); }
    uint16_t* Pixels() const { return reinterpret_cast<uint16_t*>(block.get() + layers * sizeof(Placed)); }
    size_t PixelBytes() const { return static_cast<size_t>(width) * height * 2; }
  };
  // Lays the gathered layers on gatherDest_ and forgets them.
  void LayGathered();
  const Merged& MergedFor();

  platform::ZeroedArray<uint16_t> buffer_;
  KeptKey heldKey_{};  // the held kept conversion's key, when heldKept_
  size_t heldHash_ = 0;  // and its hash
  uint32_t heldEntry_ = 0;  // and its place in kept_
  // Changes whenever kept conversions go or move, or merged pictures go.
  uint64_t layoutStamp_ = 1;
  uint64_t keptDrops_ = 0, figureDrops_ = 0;  // kept conversions' drops, so far and at BeginLayers
  // What the figure being gathered has done so far (see LaidFigure).
  LaidFigure figure_;
  bool figureClean_ = false;
  int32_t figureLays_ = 0;
  int32_t figureX_ = 0, figureY_ = 0;  // where the gathered picture was laid
  bool heldKept_ = false;
  bool gathering_ = false;
  Tqm_MemSur* gatherDest_ = nullptr;
  std::vector<Layer> gathered_;
  std::vector<Merged> merged_;
  // Open addressing over merged_ by the hash of the layers, as keptIndex_
  // over kept_.
  std::vector<KeptSlot> mergedIndex_;
  size_t mergedBytes_ = 0;
  int64_t merges_ = 0;
  Tqm_MemSur mergedPresenter_;
  const uint16_t* held_ = nullptr;  // buffer_ or a kept conversion
  std::vector<Kept> kept_;
  // Open addressing over kept_, a power of two of places (linear probing).
  std::vector<KeptSlot> keptIndex_;
  uint64_t useClock_ = 0;
  size_t keptBytes_ = 0;
  int64_t conversions_ = 0;
  Tqm_MemSur presenter_;
  std::array<uint16_t, 256> folded_{};
  int32_t allocations_ = 0;
  int32_t hits_ = 0;
};
