/*
 * Turns a table of effect records into animated pictures and plays them over a character.
 * TSingleFlashPicDraw::Start asks the global manager for the picture, which is loaded and cut into
 * frames on first use, and keeps a plain pointer to it. Each Draw then places and blends the
 * current frame, steps the animation and counts down a timed effect. The manager owns the
 * pictures, and these point into its Records; both load methods empty the two vectors, so draw
 * objects have to be unbound with Clear before a reload.
 */
#include "world/flashpic.h"

#include <cstdio>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "gamedata/data_file.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/paths.h"
#include "protocol/requests/travel.h"
#include "world/mapview_hooks.h"

TFlashPicManager* FlashPicManager = nullptr;

namespace {

// A short string of the record: a length byte and up to 50 characters.
std::string ShortText(const FieldReader& r, size_t offset, const char* field) {
  // The field takes 51 bytes whatever the text's length, so the next one starts at a fixed offset:
  // 5 + 51 = 56, 56 + 51 = 107. A length byte above 50 counts as 50 and cannot reach into the next
  // field.
  const uint8_t n = r.U8(offset, field);
  const size_t len = n > 50 ? 50 : n;
  return std::string(r.Span(offset + 1, len, field));
}

// An archive named by the table stays inside the data folder: no absolute
// name, no drive, no step up.
bool SafeArchiveName(std::string_view name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
  if (name.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  // Both slash kinds end a part, and only a part that is exactly ".." is refused: "a\..\b" fails
  // at its second part, while "a..b" passes.
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}


}  // namespace

FlashPicRec FlashPicRec::Read(std::string_view bytes) {
  const FieldReader r(bytes, "light-shadow record");
  // Asking for the whole record first makes a short one fail here, before a field is read. The
  // fields kept end at byte 154; the rest of the 283 bytes is passed over.
  r.Span(0, kSize, "light-shadow record");
  FlashPicRec rec;
  rec.Id = r.U32(0, "effect id");
  rec.Enabled = r.U8(4, "enabled");
  rec.ArchiveName = ShortText(r, 5, "archive name");
  rec.EntryName = ShortText(r, 56, "entry name");
  rec.Kind = r.U8(107, "kind");
  rec.LoopFrame = r.U16(114, "loop frame");
  rec.FrameTime = r.U16(116, "frame time");
  rec.SizeSource = r.U8(118, "frame size source");
  rec.FrameWidth = r.I32(119, "frame width");
  rec.FrameHeight = r.I32(123, "frame height");
  rec.Placement = r.U8(127, "placement");
  rec.Dx = r.I32(128, "x offset");
  rec.Dy = r.I32(132, "y offset");
  rec.Placement2 = r.U8(136, "placement in scene kind 2");
  rec.Dx2 = r.I32(137, "x offset in scene kind 2");
  rec.Dy2 = r.I32(141, "y offset in scene kind 2");
  rec.Placement0 = r.U8(145, "placement in scene kind 0");
  rec.Dx0 = r.I32(146, "x offset in scene kind 0");
  rec.Dy0 = r.I32(150, "y offset in scene kind 0");
  return rec;
}

bool TFlashPicManager::LoadFromFile() {
  Records.clear();
  Pictures.clear();
  LastError.clear();
  const auto bytes = gamedata::ReadDataFile(platform::ResolvePath(ShareFolder, "dat\\SingleFlashPic.dat"));
  if (!bytes) return true;
  return LoadFromBytes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool TFlashPicManager::LoadFromBytes(std::string_view bytes) {
  Records.clear();
  Pictures.clear();
  LastError.clear();
  try {
    FieldReader r(bytes, "dat\\SingleFlashPic.dat");
    const int32_t count = r.NonNegativeI32(0, "record count");
    r.Skip(4);
    // A count of 3 needs 4 + 3 x 283 = 853 bytes. The check comes before reserve, so that a short
    // file fails before memory is taken for its count.
    r.Span(4, static_cast<size_t>(count) * FlashPicRec::kSize, "records");
    std::vector<FlashPicRec> records;
    records.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) records.push_back(FlashPicRec::Read(r.NextBytes(FlashPicRec::kSize, "record")));
    // The records are built in a local vector, so an error halfway leaves the manager empty and
    // not half filled. Loaded pictures keep pointers into Records, which therefore must not grow
    // or be reordered afterwards.
    Records = std::move(records);
    Pictures.resize(Records.size());
    return true;
  } catch (const TFieldError& e) {
    LastError = e.what();
    LogWarning(LastError);
    return false;
  }
}

const FlashPicRec* TFlashPicManager::FindRecord(uint32_t id) const {
  for (const FlashPicRec& r : Records)
    if (r.Id == id) return &r;
  return nullptr;
}

TSingleFlashPicMem* TFlashPicManager::FindLoaded(uint32_t id) const {
  for (const auto& p : Pictures)
    if (p && p->Record && p->Record->Id == id) return p.get();
  return nullptr;
}

TSingleFlashPicMem* TFlashPicManager::GetPicMem(uint32_t id) {
  if (TSingleFlashPicMem* p = FindLoaded(id)) return p;
  const FlashPicRec* rec = FindRecord(id);
  // Only kind 1 has a picture to load; for another kind the null makes Start fail.
  if (!rec || rec->Kind != 1) return nullptr;
  return LoadPictureKind1(id);
}

TSingleFlashPicMem* TFlashPicManager::LoadPictureKind1(uint32_t id) {
  // The effect's slot is id - 1: ids outside 1..count have none.
  if (id == 0 || id > Pictures.size()) return nullptr;
  // The record is found by its id but the slot by number, so the table need not be sorted. With
  // the ids 1, 2 and 7, effect 7 has a record but no slot among the three.
  const FlashPicRec* rec = FindRecord(id);
  if (!rec || !SafeArchiveName(rec->ArchiveName)) return nullptr;
  auto& slot = Pictures[id - 1];
  if (!slot) slot = std::make_unique<TSingleFlashPicMem>();
  TSingleFlashPicMem& p = *slot;
  p.Record = rec;
  // An archive that raises an error is only logged, and an entry that is not found is not even
  // that; both go on to the pixel test below, which drops the slot.
  try {
    Tqm_MrgFile archive(rec->ArchiveName);
    const int32_t entry = archive.FindEntry(rec->EntryName);
    if (entry >= 0) p.Picture.LoadFromArchive(archive, entry);
  } catch (const std::exception& e) {
    LogWarning(std::string("light-shadow picture ") + rec->ArchiveName + ": " + e.what());
  }
  p.Picture.SetTransparent(true);
  // Unless SizeSource is 1, the picture's offsets serve as the frame's width and height. An
  // OffsetY of 0 rejects the picture in either case.
  if (p.Picture.Pixels && p.Picture.OffsetY != 0) {
    p.FrameWidth = rec->SizeSource == 1 ? rec->FrameWidth : p.Picture.OffsetX;
    p.FrameHeight = rec->SizeSource == 1 ? rec->FrameHeight : p.Picture.OffsetY;
    if (p.FrameWidth > 0 && p.FrameHeight > 0) {
      // With frames of 100 x 100, a 400 x 100 picture gives 4 frames side by side and a 100 x 300
      // one gives 3 stacked. A strip is read in one direction only: a 200 x 300 picture yields
      // just the 2 frames of its top row.
      const int32_t across = p.Picture.Width / p.FrameWidth;
      if (across < 2) {
        p.FrameCount = p.Picture.Height / p.FrameHeight;
        p.Direction = 2;
      } else {
        p.FrameCount = across;
        p.Direction = 1;
      }
      if (p.FrameCount > 0) return &p;
    }
  }
  // Record is already set at this point, so a slot left in place would be handed out by FindLoaded
  // as if it had loaded.
  slot.reset();
  return nullptr;
}

// ---- one character's effect ---------------------------------------------------

bool TSingleFlashPicDraw::Start(uint32_t id, int32_t seconds) {
  if (Slot && Slot->Record && Slot->Record->Id != id) return false;
  if (!Slot) {
    Slot = FlashPicManager ? FlashPicManager->GetPicMem(id) : nullptr;
    if (!Slot) return false;
  }
  Frame = Slot->Record ? Slot->Record->LoopFrame : 0;
  FrameTime = qm_NowTime;
  Seconds = seconds;
  Accumulated = 0;
  On = 1;
  return true;
}

void TSingleFlashPicDraw::Clear() {
  Slot = nullptr;
  On = 0;
  Frame = 0;
  Seconds = 0;
  Accumulated = 0;
}

bool TSingleFlashPicDraw::IsShown() const {
  if (!On || !Slot || !Slot->Record || !Slot->Record->Enabled) return false;
  return Slot->Record->Kind != 1 || Slot->Picture.Pixels != nullptr;
}

void TSingleFlashPicDraw::NextFrame() {
  ++Frame;
  // With 6 frames and a loop frame of 2 the order is 2, 3, 4, 5, 2, since Start begins at the loop
  // frame too. A loop frame of 9 is turned into 0 by the next Draw.
  if (Frame >= Slot->FrameCount) Frame = Slot->Record->LoopFrame;
}

// The origin is passed as y, then x, the reverse of the character's position.
void TSingleFlashPicDraw::Draw(int32_t x, int32_t y, int32_t originY, int32_t originX, Tqm_MemSur& dest) {
  if (!IsShown()) return;
  const FlashPicRec& rec = *Slot->Record;
  const int32_t w = Slot->FrameWidth, h = Slot->FrameHeight;
  // A loop frame past the strip would show nothing: the frame wraps to 0.
  if (Frame < 0 || Frame >= Slot->FrameCount) Frame = 0;
  const TRect frame = Slot->Direction == 1 ? TRect{w * Frame, 0, w * (Frame + 1), h}
                                           : TRect{0, h * Frame, w, h * (Frame + 1)};
  // Placement 2 centres the frame on the character; 1, and any other value,
  // puts it at the character.
  int32_t px = x - originX + rec.Dx, py = y - originY + rec.Dy;
  if (rec.Placement == 2) {
    px -= w / 2;
    py -= h / 2;
  }
  const uint8_t kind = ViewSceneKind();
  // Placement 1 shifts the point worked out so far; 2 replaces it, dropping the character's
  // position and the general offsets; other values leave it alone.
  const auto apply = [&](uint8_t placement, int32_t dx, int32_t dy) {
    if (placement == 1) {
      px += dx;
      py += dy;
    } else if (placement == 2) {
      px = originX - w / 2 + dx;
      py = originY - h / 2 + dy;
    }
  };
  if (kind == 2) apply(rec.Placement2, rec.Dx2, rec.Dy2);
  else if (kind == 0) apply(rec.Placement0, rec.Dx0, rec.Dy0);
  // Only the blending depends on the kind and on dest having pixels. The clock below runs
  // regardless, so a timed effect also ends while nothing is painted.
  if (rec.Kind == 1 && dest.Pixels) dest.DrawAdditiveRect(px, py, Slot->Picture, frame, true);

  // The unsigned difference stays right when a 32-bit clock wraps past zero.
  const uint32_t passed = qm_NowTime - FrameTime;
  if (passed <= rec.FrameTime) return;
  if (Seconds > 0) {
    // Time is added only when a frame is due, and the rest is carried over: steps of 300 ms reach
    // 1200 at the fourth, which takes off one second and keeps 200.
    Accumulated += static_cast<int32_t>(passed);
    if (Accumulated > 1000) {
      Seconds -= 1;
      Accumulated -= 1000;
    }
    // A count that started at 2 or more ends at 1 and so does not reach 0, which stands for
    // unlimited.
    if (Seconds < 2) {
      // Slot stays bound after the end: Start accepts the same id again but refuses another one
      // until Clear. With On at 0 later draws return early, so the message goes out once.
      On = 0;
      if (qm_MsgSender) SendFlashPicExpired(*qm_MsgSender, static_cast<uint16_t>(rec.Id));
      return;
    }
  }
  FrameTime = qm_NowTime;
  NextFrame();
}

std::string TSingleFlashPicDraw::RemainingTimeText() const {
  if (!Slot) return "失效";
  std::string text;
  const int32_t s = Seconds;
  if (s == 0) {
    text = "永久";
  } else {
    const int32_t d = s / 86400, h = (s % 86400) / 3600, m = (s % 3600) / 60, r = s % 60;
    if (d > 0) text = std::to_string(d) + "天";
    if (h > 0) text += std::to_string(h) + "时";
    // Minutes and seconds appear only below one hour: 125 gives "(2分5秒)", 3725 just "(1时)".
    if (d == 0 && h == 0) {
      if (m > 0) text = std::to_string(m) + "分";
      if (r >= 1) text += std::to_string(r) + "秒";
    }
  }
  // Only a negative count leaves the text empty here, and it then gets no brackets.
  if (!text.empty()) text = "(" + text + ")";
  return text;
}
