/*
 * Loads, clips and draws the pictures the games share, and ties a game to the player's bag and the
 * region event. A sprite that fails to load is left empty and the draw routines skip empty
 * pictures, so callers need no check of their own. A frame is layered: background first, then
 * sprites, cut to the play area by DrelDrawClipped and to their own picture by DrelDrawRect, then
 * the border over them. The bag look-up and the event message read global objects and do nothing
 * useful while those are null.
 */
#include "features/minigames/drel_game.h"

#include <algorithm>

#include "graphics/mrgfile.h"
#include "protocol/requests/move.h"
#include "ui/qm_controlform.h"
#include "world/qm_role.h"

namespace {

constexpr const char* kBackgroundArchive = "pic\\DrelGB.mrg";
constexpr const char* kSpriteArchive = "pic\\DrelGame.mrg";
constexpr int32_t kDrelPlayWidth = 640, kDrelPlayHeight = 480;

bool DrelEmptyRect(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

}  // namespace

// Works in screen coordinates first, then shifts the result back into the source. A 48 x 48 source
// from (0, 0) drawn at x = 64, y = 100 loses its 10 left columns: the result is {10, 0, 48, 48}
// and x becomes 74.
TRect ClipToPlayArea(int32_t& x, int32_t& y, const TRect& source) {
  const int32_t w = source.Right - source.Left, h = source.Bottom - source.Top;
  const int32_t left = std::max(x, DrelPlayArea.Left), top = std::max(y, DrelPlayArea.Top);
  const int32_t right = std::min(x + w, DrelPlayArea.Right), bottom = std::min(y + h, DrelPlayArea.Bottom);
  if (right <= left || bottom <= top) return TRect{};
  TRect visible;
  // The offsets need the caller's old x and y, so they are taken before both are overwritten.
  visible.Left = left - x + source.Left;
  visible.Top = top - y + source.Top;
  x = left;
  y = top;
  visible.Right = visible.Left + (right - left);
  visible.Bottom = visible.Top + (bottom - top);
  return visible;
}

void TDrelPictures::LoadBackground(std::string_view name) {
  DrelLoadJpeg(kBackgroundArchive, name, kDrelPlayWidth, kDrelPlayHeight, Background, Bgr);
}

namespace {

// A null archive, an unknown name and a failed read all end in the same place: an empty sprite and
// a report through DrelMissingPicture. The key colour is set first, so it is in place whichever
// way the load ends.
bool DrelLoadSpriteFrom(Tqm_MrgFile* archive, std::string_view name, Tqm_Mem8bit& sprite) {
  sprite.SetTransparent(true);
  sprite.SetKeyColor(0);
  if (archive) {
    const int32_t entry = archive->FindEntry(name);
    if (entry >= 0) {
      try {
        archive->SeekEntry(entry, 0);
        if (sprite.LoadFromArchive(*archive, entry)) return true;
      } catch (const EMrgError&) {
      }
    }
  }
  // A read that threw halfway may have left the sprite partly filled, so it is emptied here.
  sprite.MakeEmpty();
  DrelMissingPicture(kSpriteArchive, name);
  return false;
}

// Turns a failed open into a null pointer, which DrelLoadSpriteFrom accepts as "everything
// missing".
std::unique_ptr<Tqm_MrgFile> DrelOpenSpriteArchive() {
  try {
    return std::make_unique<Tqm_MrgFile>(kSpriteArchive);
  } catch (const EMrgError&) {
    return nullptr;
  }
}

}  // namespace

// The archive is opened once for the whole list. A picture is added even when its load fails, so
// Sprite(i) still matches the i-th name. Clearing the list destroys the old pictures, and
// references taken from Sprite before the call dangle.
void TDrelPictures::LoadSprites(std::initializer_list<std::string_view> names) {
  Sprites.clear();
  const std::unique_ptr<Tqm_MrgFile> archive = DrelOpenSpriteArchive();
  for (std::string_view name : names) {
    Sprites.push_back(std::make_unique<Tqm_Mem8bit>());
    DrelLoadSpriteFrom(archive.get(), name, *Sprites.back());
  }
}

// The same steps as DrelLoadSpriteFrom for an archive of the caller's choice, which is opened anew
// on each call.
void DrelLoadSprite(std::string_view archiveName, std::string_view name, Tqm_Mem8bit& sprite) {
  std::unique_ptr<Tqm_MrgFile> archive;
  try {
    archive = std::make_unique<Tqm_MrgFile>(std::string(archiveName));
  } catch (const EMrgError&) {
    archive.reset();
  }
  sprite.SetTransparent(true);
  sprite.SetKeyColor(0);
  if (archive) {
    const int32_t entry = archive->FindEntry(name);
    if (entry >= 0) {
      try {
        archive->SeekEntry(entry, 0);
        if (sprite.LoadFromArchive(*archive, entry)) return;
      } catch (const EMrgError&) {
      }
    }
  }
  sprite.MakeEmpty();
  DrelMissingPicture(archiveName, name);
}

void TDrelPictures::LoadSprite(std::string_view name, Tqm_Mem8bit& sprite) {
  const std::unique_ptr<Tqm_MrgFile> archive = DrelOpenSpriteArchive();
  DrelLoadSpriteFrom(archive.get(), name, sprite);
}

void DrelDrawRect(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& rect) {
  if (source.Width <= 0 || source.Height <= 0 || DrelEmptyRect(rect)) return;
  TRect r = rect;
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::min(r.Right, source.Width);
  r.Bottom = std::min(r.Bottom, source.Height);
  if (DrelEmptyRect(r)) return;
  // The target moves by as much as was cut from the left and top, so the rest keeps its place: a
  // rectangle starting at -5 and drawn at x = 100 starts at 105.
  dest.DrawRect(x + (r.Left - rect.Left), y + (r.Top - rect.Top), source, r, true);
}

void DrelDrawClipped(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& rect) {
  // x and y are this function's own copies, so moving them does not reach the caller. A sprite
  // wholly outside gives the zero rectangle, which DrelDrawRect drops.
  const TRect visible = ClipToPlayArea(x, y, rect);
  DrelDrawRect(dest, x, y, source, visible);
}

void DrelDrawBackground(Tqm_MemSur& dest, const Tqm_MemSur& background) {
  if (background.Width <= 0 || background.Height <= 0) return;
  dest.Draw(DrelPlayArea.Left, DrelPlayArea.Top, background, false);
}

void DrelDrawBorder(Tqm_MemSur& dest, const Tqm_MemSur& background) {
  if (background.Width <= 0 || background.Height <= 0) return;
  // Source and target of each strip differ by exactly (74, 4), so the strips land on the same
  // pixels as DrelDrawBackground: 629 + 74 = 703 and 469 + 4 = 473.
  dest.DrawRect(74, 4, background, TRect{0, 0, 11, 480}, false);
  dest.DrawRect(85, 4, background, TRect{11, 0, 629, 11}, false);
  dest.DrawRect(703, 4, background, TRect{629, 0, 640, 480}, false);
  dest.DrawRect(85, 473, background, TRect{11, 469, 629, 480}, false);
}

void DrelFillRect(Tqm_MemSur& dest, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour) {
  if (!dest.Pixels) return;
  // The limits keep the unchecked writes below inside the picture. A rectangle that is inverted or
  // outside leaves nothing to loop over.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, dest.Width);
  bottom = std::min(bottom, dest.Height);
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x) dest.Row(y)[x] = colour;
}

// ---- the number board -------------------------------------------------------------------------

TDrel_Number::TDrel_Number() {
  TDrelPictures::LoadSprite("Number", Number);
  TDrelPictures::LoadSprite("Number01", Number01);
  TDrelPictures::LoadSprite("NumBoard", NumBoard);
}

// The one-digit strip starts at 1 and the two-digit strip at 0. So 7 gives Single {288, 0, 336,
// 48}, while 42 gives Tens {96, 0, 120, 48} and Units {48, 0, 72, 48}. Negative values count as 0.
TDrel_Number::Cells TDrel_Number::CellsOf(int32_t value) {
  Cells c;
  if (value < 0) value = 0;
  if (value <= 9) {
    // 0 names the cell left of the strip: only the board shows.
    if (value > 0) c.Single = TRect{48 * (value - 1), 0, 48 * value, 48};
    return c;
  }
  const std::string digits = std::to_string(value);
  const int32_t t = digits[0] - '0', u = digits[1] - '0';
  c.Tens = TRect{24 * t, 0, 24 * t + 24, 48};
  c.Units = TRect{24 * u, 0, 24 * u + 24, 48};
  return c;
}

void TDrel_Number::Draw(Tqm_MemSur& dest, int32_t value) const {
  DrelDrawRect(dest, X, Y, NumBoard, TRect{0, 0, 60, 60});
  const Cells c = CellsOf(value);
  // All three cells are drawn without asking which are set, because DrelDrawRect ignores the empty
  // ones. The units start at X + 29, one pixel over the right edge of the tens.
  DrelDrawRect(dest, X + 6, Y + 6, Number01, c.Single);
  DrelDrawRect(dest, X + 6, Y + 6, Number, c.Tens);
  DrelDrawRect(dest, X + 29, Y + 6, Number, c.Units);
}

// ---- the bag and the event --------------------------------------------------------------------

int32_t FindBagItem(uint16_t itemId) {
  if (!qm_Role1) return -1;
  const auto& bag = qm_Role1->Bags[2];
  // The used count is clamped to the container's size so that a bad count cannot index past the
  // array.
  const int32_t used = std::clamp(qm_Role1->UsedSlots[2], 0, Tqm_Role::kContainerSlots);
  for (int32_t i = 0; i < used; ++i)
    if (bag[static_cast<size_t>(i)].ItemId == itemId) return i;
  return -1;
}

bool DrelEventMode() { return qm_ControlForm && qm_ControlForm->HuntKind == 3; }

void EventResultMessage(bool success) {
  // DrelEventMode also proves that qm_ControlForm is not null, which the next line relies on.
  if (!DrelEventMode() || !qm_MsgSender) return;
  const auto& v = qm_ControlForm->MiniGameParams;
  // The result is coded inversely: 0 is sent for success and 1 for failure.
  SendEventGameResult(*qm_MsgSender, static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]),
                      static_cast<uint16_t>(v[2]), success ? 0 : 1);
}
