// Composed characters: a body figure dressed in up to three equipment layers.
#include <algorithm>
#include <utility>

#include "graphics/dxsurface.h"
#include "world/mainrole.h"
#include "world/role_lookrules.h"

namespace {

// The colours of a palette record's variant: all zero for a record of the
// table's capacity that no file loaded; nullptr outside the table.
const uint16_t* EquipRecordColours(const std::vector<RolePaletteRec>& palettes, int32_t record, int32_t variant) {
  static const std::array<uint16_t, 256> kUnloaded{};
  if (record < 0 || record >= kRolePaletteCapacity || variant < 0 || variant > 5) return nullptr;
  if (record >= static_cast<int32_t>(palettes.size())) return kUnloaded.data();
  return palettes[static_cast<size_t>(record)].Palettes[static_cast<size_t>(variant)].data();
}

}  // namespace

namespace {

// The look codes of the figures drawn as one whole look: 11..18, 138..145
// and 250; 0 for any other figure.
constexpr int32_t kLooksFrom11[8] = {10598, 10599, 10602, 10603, 10604, 10605, 10606, 10607};
constexpr int32_t kLooksFrom138[8] = {10600, 10601, 10608, 10609, 10610, 10611, 10612, 10613};
int32_t LookCodeOf(int32_t figure) {
  if (static_cast<uint32_t>(figure - 11) <= 7) return kLooksFrom11[figure - 11];
  if (static_cast<uint32_t>(figure - 138) <= 7) return kLooksFrom138[figure - 138];
  return figure == 250 ? 10571 : 0;
}

}  // namespace

void Tmainrole::MapFigureCode(int32_t& figure) {
  if (const int32_t look = LookCodeOf(figure)) figure = look;
}

bool Tmainrole::ValidCompositeFigure(int32_t figure) {
  return (figure >= 1 && figure <= 18) || (figure >= 20 && figure <= 25) || (figure >= 128 && figure <= 151) ||
         figure == 250;
}

namespace {

// The figures MapFigureCode replaces by a look code.
bool IsTransformation(int32_t figure) { return LookCodeOf(figure) != 0; }

// A figure's shadow and layers are laid as one picture (see the buffer's
// gathering of layers), the pending ones also when a layer throws.
class LayersOfOneFigure {
 public:
  explicit LayersOfOneFigure(Tastmem8bit& buffer) : buffer_(buffer) { buffer_.BeginLayers(); }
  ~LayersOfOneFigure() {
    if (!ended_) buffer_.EndLayers();
  }
  LayersOfOneFigure(const LayersOfOneFigure&) = delete;
  LayersOfOneFigure& operator=(const LayersOfOneFigure&) = delete;
  // Ends them after the last layer, telling how they were laid.
  void End(Tastmem8bit::LaidFigure& laid, int32_t x, int32_t y) {
    ended_ = true;
    buffer_.EndLayers(laid, x, y);
  }

 private:
  Tastmem8bit& buffer_;
  bool ended_ = false;
};

// The first piece as the figures take it: none (0) is 65535, and 65534 is
// none.
uint16_t NormalisedFirstPiece(uint16_t piece) {
  if (piece == 0) return 65535;
  if (piece == 65534) return 0;
  return piece;
}

void NormaliseFirstPiece(std::span<uint16_t, 3> equipment) { equipment[0] = NormalisedFirstPiece(equipment[0]); }

// The kept figures' argument compare, inline: the four words folded
// together (a call of memcmp for 32 bytes cost more than the compare).
bool SameFigureArgs(const std::array<uint64_t, 4>& kept, const std::array<uint64_t, 4>& args) {
  return ((kept[0] ^ args[0]) | (kept[1] ^ args[1]) | (kept[2] ^ args[2]) | (kept[3] ^ args[3])) == 0;
}

}  // namespace

namespace {

// Normalises the figure's action and direction for the body layers;
// inlined where a figure is drawn every frame (its reference arguments
// would go through memory in a call).
[[gnu::always_inline]] inline void CompositeActionRules(int32_t figure, int32_t& action, int32_t& direction) {
  if (figure != 1 && figure != 2 && figure != 128) {
    if (((figure >= 6 && figure <= 8) || (figure >= 132 && figure <= 134)) && action == kActionAttack)
      action = kActionStand;
    if (action == 5 || action == 6) action = 4;
  }
  if (((figure >= 20 && figure <= 25) || (figure >= 146 && figure <= 151)) &&
      (action == kActionStand || action == kActionAttack))
    action = 4;
  if (direction < 0 || direction > 7) direction = 4;
}

}  // namespace

int32_t Tmainrole::CompositeLift(int32_t figure) {
  switch (figure) {
    case 3: return 6;
    case 4:
    case 129: return 9;
    case 130: return 10;
    default: return 0;
  }
}

int32_t Tmainrole::BodyFrameOffsetY(int32_t figure, int32_t action, int32_t direction, int32_t frame) {
  int32_t slot = -1;
  LoadBodySet(figure, action, direction, 0, slot);
  if (slot < 0) return 0;
  const DecodedDirection& set = std::as_const(BodySets)[static_cast<size_t>(slot)].Set;
  if (frame < 0 || frame >= set.FrameCount) return 0;
  return set.Frames[static_cast<size_t>(frame)].OffsetY;
}

void Tmainrole::DrawOwnShadow(bool small, int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t figure, int32_t action,
                              int32_t direction, int32_t frame, Tqm_MemSur& dest, int32_t tint) {
  int32_t slot = -1;
  LoadBodySet(figure, action, direction, 1, slot);
  if (slot < 0) return;
  const DecodedDirection& set = std::as_const(BodySets)[static_cast<size_t>(slot)].Set;
  const FrameRec* rec;
  const uint8_t* pixels;
  size_t length;
  if (!FrameOf(set, frame, rec, pixels, length)) return;
  if (small) {
    const int32_t dx = x + rec->OffsetX * 3 / 4, dy = y + rec->OffsetY * 3 / 4;
    WorkBuffer.ConvertSmall(dx, dy, 1, rec->Width, rec->Height, pixels, length, set.Palette.data(), tint,
                            set.FrameSource(frame));
    WorkBuffer.Draw(dx, dy, owner, true, dest);
  } else {
    const int32_t dx = x + rec->OffsetX, dy = y + rec->OffsetY;
    WorkBuffer.Convert(dx, dy, 1, rec->Width, rec->Height, pixels, length, set.Palette.data(), tint,
                       set.FrameSource(frame));
    WorkBuffer.Draw(dx, dy, owner, true, dest);
  }
}

// Finds the frame of one layer (0 the body, 1..3 an equipment piece) and its
// palette; false when the layer has nothing to draw.
namespace {
struct LayerFrame {
  const FrameRec* rec = nullptr;
  const uint8_t* pixels = nullptr;
  size_t length = 0;
  const uint16_t* palette = nullptr;
  uint64_t source = 0;  // names the frame's pixels with its palette
};
}  // namespace

void Tmainrole::DrawCompositeLayer(bool small, int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t figure,
                                   int32_t action, int32_t direction, int32_t frame, int32_t layer,
                                   std::span<uint16_t, 3> equipment, Tqm_MemSur& dest, int32_t tint, int32_t mode) {
  LayerFrame f;
  if (layer == 0) {
    int32_t slot = -1;
    LoadBodySet(figure, action, direction, 0, slot);
    if (slot < 0) return;
    const DecodedDirection& set = std::as_const(BodySets)[static_cast<size_t>(slot)].Set;
    if (!FrameOf(set, frame, f.rec, f.pixels, f.length)) return;
    f.palette = set.Palette.data();
    f.source = set.FrameSource(frame);
  } else if (layer >= 1 && layer <= 3) {
    int32_t slot = -1, variant = 0;
    LoadEquipSet(figure, action, direction, equipment[static_cast<size_t>(layer - 1)], slot, variant);
    if (slot < 0 || variant < 0 || variant > 5) return;
    const EquipFrameSetRec& rec = std::as_const(EquipSets)[static_cast<size_t>(slot)];
    if (!FrameOf(rec.Set, frame, f.rec, f.pixels, f.length)) return;
    f.palette = EquipRecordColours(Palettes, rec.PaletteIndex, variant);
    if (!f.palette) return;
    // The palette records stay as loaded: the frame's decoding and the
    // record's colours name the picture.
    f.source = rec.Set.FrameSource(frame);
  } else {
    return;
  }
  if (small) {
    const int32_t dx = x + f.rec->OffsetX * 3 / 4, dy = y + f.rec->OffsetY * 3 / 4;
    WorkBuffer.ConvertSmall(dx, dy, mode, f.rec->Width, f.rec->Height, f.pixels, f.length, f.palette, tint, f.source);
    WorkBuffer.Draw(dx, dy, owner, true, dest);
  } else {
    const int32_t dx = x + f.rec->OffsetX, dy = y + f.rec->OffsetY;
    WorkBuffer.Convert(dx, dy, mode, f.rec->Width, f.rec->Height, f.pixels, f.length, f.palette, tint, f.source);
    WorkBuffer.Draw(dx, dy, owner, true, dest);
  }
}

void Tmainrole::DrawRoleComposite(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t figure, int32_t action,
                                  int32_t direction, int32_t frame, std::span<uint16_t, 3> equipment,
                                  Tqm_MemSur& dest, int32_t tint, uint8_t hideBody, uint8_t drawShadow,
                                  uint8_t drawEquipment, uint8_t, uint8_t shadowKind, uint8_t shadowDrop) {
  if (!ValidCompositeFigure(figure)) return;
  if (IsTransformation(figure)) {
    MapFigureCode(figure);
    if (action == 7) action = kActionStand;
    DrawRole(x, y, owner, figure, action, direction, frame, dest, 0, 0, 1, 1, 0, 0);
    return;
  }
  CompositeActionRules(figure, action, direction);
  y = y - 56 + CompositeLift(figure);
  NormaliseFirstPiece(equipment);
  const LayersOfOneFigure layers(WorkBuffer);
  if (drawShadow == 1) {
    switch (shadowKind) {
      case 0: DrawOwnShadow(false, x, y, owner, figure, action, direction, frame, dest, tint); break;
      case 1:
      case 2:
      case 3: {
        const int32_t oy = BodyFrameOffsetY(figure, action, direction, frame);
        DrawFigureLayer(x, y + 15 + oy, owner, 66001 + shadowKind, kActionStill, 0, 0, dest, tint, 0);
        break;
      }
      case 4: DrawFigureLayer(x, y + 51, owner, 66002, kActionStill, 0, 0, dest, tint, 0); break;
      case 5: DrawOwnShadow(false, x, y + shadowDrop, owner, figure, action, direction, frame, dest, tint); break;
      default: break;
    }
  }
  std::array<uint16_t, 4> order{0, 1, 2, 3};
  RoleLayerOrder(figure, direction, order);
  for (uint16_t layer : order) {
    if (layer == 0 && hideBody != 0) continue;
    if (layer != 0 && drawEquipment == 0) continue;
    DrawCompositeLayer(false, x, y, owner, figure, action, direction, frame, layer, equipment, dest, tint, 0);
  }
}

void Tmainrole::AskAheadForKeptFigures(uint16_t taken) {
  // Of the next draw's likely place (its lines asked for a draw before)
  // the kept conversions its laid figure took, of the one after it its
  // place's lines.
  const KeptFigure& next = keptFigures_[keptFigures_[taken].next];
  WorkBuffer.AskForLaid(next.laid);
  const char* at = reinterpret_cast<const char*>(&keptFigures_[next.next]);
  for (size_t off = 0; off < sizeof(KeptFigure); off += 64) __builtin_prefetch(at + off);
  __builtin_prefetch(at + sizeof(KeptFigure) - 1);
}

void Tmainrole::DrawRoleComposite2(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t figure, int32_t action,
                                   int32_t direction, int32_t frame, std::span<uint16_t, 3> equipment,
                                   Tqm_MemSur& dest, int32_t tint, uint8_t hideBody, uint8_t drawShadow,
                                   uint8_t drawEquipment, uint8_t, uint8_t shadowKind, uint8_t shadowDrop) {
  if (!ValidCompositeFigure(figure)) return;
  if (IsTransformation(figure)) {
    MapFigureCode(figure);
    if (action == 7) action = kActionStand;
    DrawRole2(x, y, owner, figure, action, direction, frame, dest, 0, 0, 1, 1, 0, 0);
    return;
  }
  CompositeActionRules(figure, action, direction);
  y = y - 42 + CompositeLift(figure);
  // The first piece is normalised in a register and stored: the arguments
  // read it from there, not back from the store (a wider load over a
  // narrower store waits for the store to land).
  const uint16_t first = NormalisedFirstPiece(equipment[0]);
  equipment[0] = first;
  // The arguments two to a word, made in registers: the compares read the
  // kept ones against them, not a store of them (a wider load over
  // narrower stores waits for the stores to land).
  const auto pair = [](uint32_t low, uint32_t high) { return low | static_cast<uint64_t>(high) << 32; };
  const std::array<uint64_t, 4> args{
      pair(static_cast<uint32_t>(figure), static_cast<uint32_t>(action)),
      pair(static_cast<uint32_t>(direction), static_cast<uint32_t>(frame)),
      pair(static_cast<uint32_t>(tint), first | static_cast<uint32_t>(equipment[1]) << 16),
      pair(equipment[2] | static_cast<uint32_t>(hideBody) << 16 | static_cast<uint32_t>(drawShadow) << 24,
           drawEquipment | static_cast<uint32_t>(shadowKind) << 8 | static_cast<uint32_t>(shadowDrop) << 16 |
               ((static_cast<uint32_t>(x) + static_cast<uint32_t>(y)) & 1) << 24)};
  if (keptFigures_.empty()) keptFigures_.resize(kKeptFigures);
  // The place the draw after the last one took the time before, most often
  // this figure's own, is taken when its arguments are these (compared
  // whole): it is then the place their hash would find, as a figure's
  // arguments are kept at one place at most, one of their hash's pair.
  KeptFigure& last = keptFigures_[lastPlace_];
  KeptFigure* pick = &keptFigures_[last.next];
  bool same = SameFigureArgs(pick->args, args);
  if (!same) {
    uint64_t h = 0;
    for (uint64_t a : args) {
      h = (h ^ static_cast<uint32_t>(a)) * 0x9E3779B97F4A7C15ull;
      h = (h ^ (a >> 32)) * 0x9E3779B97F4A7C15ull;
    }
    const size_t place = static_cast<size_t>(h >> 40) & (kKeptFigures - 1);
    pick = &keptFigures_[place];
    same = SameFigureArgs(pick->args, args);
    if (!same) {
      KeptFigure& other = keptFigures_[place ^ 1];
      same = SameFigureArgs(other.args, args);
      if (same || other.lastLaid < pick->lastLaid) pick = &other;
    }
  }
  const auto taken = static_cast<uint16_t>(pick - keptFigures_.data());
  last.next = taken;
  lastPlace_ = taken;
  AskAheadForKeptFigures(taken);
  KeptFigure& kept = *pick;
  kept.lastLaid = ++keptClock_;
  const auto standing = [&] {
    return BodySets.Changes() == kept.body && EquipSets.Changes() == kept.equip &&
           LookSets.Changes() == kept.look && Palettes.size() == kept.palettes;
  };
  if (kept.laid.stamp != 0 && same && standing() && WorkBuffer.LayAgain(kept.laid, x, y, dest)) return;
  ++composed_;
  const uint64_t body = BodySets.Changes(), equip = EquipSets.Changes(), look = LookSets.Changes();
  const uint64_t noted = missingNoted_;
  const std::array<int32_t, 3> cursors{BodyCursor, EquipCursor, LookCursor};
  LayersOfOneFigure layers(WorkBuffer);
  if (drawShadow != 0) {
    switch (shadowKind) {
      case 0: DrawOwnShadow(true, x, y, owner, figure, action, direction, frame, dest, tint); break;
      case 1: {
        const int32_t oy = BodyFrameOffsetY(figure, action, direction, frame);
        DrawFigureLayer(x, y + oy * 3 / 4, owner, 66002, kActionStill, 0, 0, dest, tint, 1);
        break;
      }
      case 2:
      case 3: {
        const int32_t oy = BodyFrameOffsetY(figure, action, direction, frame);
        DrawFigureLayer(x, y + 15 + oy, owner, 66001 + shadowKind, kActionStill, 0, 0, dest, tint, 0);
        break;
      }
      case 4: DrawOwnShadow(true, x, y + shadowDrop, owner, figure, action, direction, frame, dest, tint); break;
      default: break;
    }
  }
  std::array<uint16_t, 4> order{0, 1, 2, 3};
  RoleLayerOrder(figure, direction, order);
  for (uint16_t layer : order) {
    if (layer == 0 && hideBody != 0) continue;
    if (layer != 0 && drawEquipment == 0) continue;
    DrawCompositeLayer(true, x, y, owner, figure, action, direction, frame, layer, equipment, dest, tint, 0);
  }
  layers.End(kept.laid, x, y);
  // Kept only when every set was found as the caches stood, or not found
  // without a trace (no note, no cursor moved): drawing it again would do
  // nothing but lay the same picture.
  if (kept.laid.stamp == 0 || BodySets.Changes() != body || EquipSets.Changes() != equip ||
      LookSets.Changes() != look || missingNoted_ != noted ||
      cursors != std::array<int32_t, 3>{BodyCursor, EquipCursor, LookCursor}) {
    kept.laid.stamp = 0;
    return;
  }
  kept.args = args;
  kept.body = body;
  kept.equip = equip;
  kept.look = look;
  kept.palettes = Palettes.size();
}

void Tmainrole::PaintThroughBitmap(int32_t x, int32_t y, TDXDraw& target, const TRect& clipRect) {
  const int32_t w = WorkBuffer.DrawWidth, h = WorkBuffer.DrawHeight;
  if (w <= 0 || h <= 0) return;
  TDDSurfaceDesc desc;
  if (!target.Surface.Lock(desc)) return;
  const TPixelView canvas = ViewOfDesc(desc);
  Tqm_PlainPic bitmap(w, h);
  std::fill_n(bitmap.Pixels, static_cast<size_t>(w) * h, uint16_t{0});
  // What the canvas holds under the layer, then the layer over it.
  CopyPixels(ViewOfMem(bitmap), 0, 0, canvas, TRect{x, y, x + w, y + h}, false, 0, false);
  WorkBuffer.CopyToBitmap(bitmap, true);
  TRect part{0, 0, w, h};
  int32_t px = x, py = y;
  if (clipRect.Left != clipRect.Right) {
    const int32_t l = std::max(x, clipRect.Left), t = std::max(y, clipRect.Top);
    const int32_t r = std::min(x + w, clipRect.Right), b = std::min(y + h, clipRect.Bottom);
    if (r <= l || b <= t) {
      target.Surface.Unlock();
      return;
    }
    part = TRect{l - x, t - y, r - x, b - y};
    px = l;
    py = t;
  }
  CopyPixels(canvas, px, py, ViewOfMem(bitmap), part, false, 0, false);
  target.Surface.Unlock();
}

void Tmainrole::DrawRoleToBitmap(int32_t x, int32_t y, int32_t reserved, int32_t figure, int32_t action,
                                 int32_t direction, int32_t frame, std::span<uint16_t, 3> equipment, TDXDraw& target,
                                 const TRect& clipRect, int32_t tint, uint8_t hideBody) {
  if (IsTransformation(figure)) {
    MapFigureCode(figure);
    if (action == 7) action = kActionStand;
    DrawRoleInWindow(x, y, reserved, figure, action, direction, frame, target, TRect{}, 0);
    return;
  }
  CompositeActionRules(figure, action, direction);
  y = y - 56 + CompositeLift(figure);
  NormaliseFirstPiece(equipment);
  std::array<uint16_t, 4> order{0, 1, 2, 3};
  RoleLayerOrder(figure, direction, order);
  for (uint16_t layer : order) {
    if (layer == 0 && hideBody != 0) continue;
    LayerFrame f;
    if (layer == 0) {
      int32_t slot = -1;
      LoadBodySet(figure, action, direction, 0, slot);
      if (slot < 0) continue;
      const DecodedDirection& set = std::as_const(BodySets)[static_cast<size_t>(slot)].Set;
      if (!FrameOf(set, frame, f.rec, f.pixels, f.length)) continue;
      f.palette = set.Palette.data();
    } else {
      int32_t slot = -1, variant = 0;
      LoadEquipSet(figure, action, direction, equipment[static_cast<size_t>(layer - 1)], slot, variant);
      if (slot < 0 || variant < 0 || variant > 5) continue;
      const EquipFrameSetRec& rec = std::as_const(EquipSets)[static_cast<size_t>(slot)];
      if (!FrameOf(rec.Set, frame, f.rec, f.pixels, f.length)) continue;
      f.palette = EquipRecordColours(Palettes, rec.PaletteIndex, variant);
      if (!f.palette) continue;
    }
    WorkBuffer.Convert(0, 0, 0, f.rec->Width, f.rec->Height, f.pixels, f.length, f.palette, tint);
    PaintThroughBitmap(x + f.rec->OffsetX, y + f.rec->OffsetY, target, clipRect);
  }
}

void Tmainrole::DrawRoleInWindow(int32_t x, int32_t y, int32_t reserved, int32_t code, int32_t action,
                                 int32_t direction, int32_t frame, TDXDraw& target, const TRect& clipRect,
                                 int32_t tint) {
  if (code >= 41379 && code <= 41390)
    DrawRoleInWindow(x, y, reserved, kBackdropCode, action, direction, frame, target, clipRect, tint);
  ApplyFirstStageActions(code, action, direction);
  frame = ReduceFrame(frame, LookFrameCount(code, action));
  if (direction < 0 || direction > 7) direction = 4;
  if (action == kActionStand && code != 44093) frame /= 2;
  y -= 52;
  AdjustFigureForCode(x, y, code, action, direction, frame, false);
  const int32_t slot = FindLookSetWithFallback(code, action, direction, frame);
  if (slot < 0) return;
  const LookFrameSetRec& set = std::as_const(LookSets)[static_cast<size_t>(slot)];
  LayerFrame f;
  if (!FrameOf(set.Set, frame, f.rec, f.pixels, f.length)) return;
  WorkBuffer.Convert(0, 0, 0, f.rec->Width, f.rec->Height, f.pixels, f.length, set.Set.Palette.data(), tint);
  PaintThroughBitmap(x + f.rec->OffsetX, y + f.rec->OffsetY, target, clipRect);
}
