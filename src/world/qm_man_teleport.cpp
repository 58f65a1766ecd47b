// The teleport cast on a character: the rise, the turning circle, the title
// over the head and the second effect; the own character's cast ends with
// the teleport request.
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>
#include <set>
#include <unordered_map>
#include <span>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/sound_manager.h"
#include "protocol/requests/travel.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The circle and effect strips of the casting characters, by character.
struct CastStrips {
  // The strips are owned here and freed with the map entry; the character itself holds just the
  // flags CircleLoaded and EffectLoaded.
  std::unique_ptr<Tqm_Mem8bit> Circle, Effect;
};
// The key is the character's address, so the entry has to go when the character is destroyed
// (FreeCastPictures); otherwise a later character at the same address would find the old strips.
std::unordered_map<const Tqm_Man*, CastStrips>& CastPictures() {
  static std::unordered_map<const Tqm_Man*, CastStrips> strips;
  return strips;
}

// A missing archive: a warning-log line every time, the box once per text.
void CastArchiveMissing(const std::string& text) {
  LogWarning("teleport cast: " + text);
  static std::set<std::string> shown;
  if (shown.insert(text).second && RoleHooks.MessageBox) RoleHooks.MessageBox(text);
}

// Loads into a temporary and moves it over on success, so a failure leaves picture as it was.
// Exceptions end here as false; the caller decides what the failure means for the cast.
bool LoadCastStrip(std::unique_ptr<Tqm_Mem8bit>& picture, const char* archiveName, const char* entryName) {
  try {
    Tqm_MrgFile archive(archiveName);
    const int32_t entry = archive.FindEntry(entryName);
    auto loaded = std::make_unique<Tqm_Mem8bit>();
    if (entry < 0 || !loaded->LoadFromArchive(archive, entry)) return false;
    loaded->SetTransparent(true);
    picture = std::move(loaded);
    return true;
  } catch (const std::exception& e) {
    LogWarning(std::string("teleport cast picture ") + archiveName + ": " + e.what());
    return false;
  }
}

// The own character lies within hearing (about 894 pixels) of (x, y).
bool CastHeard(int32_t x, int32_t y) {
  const Tqm_Man* own = OwnMan();
  if (!own) return false;
  // Widened before squaring: a difference of 50000 squares to 2500000000, past the 32-bit range.
  // The limit itself is out of hearing: 800 across and 400 down give exactly 800000.
  const int64_t dx = int64_t{own->X} - x, dy = int64_t{own->Y} - y;
  return dx * dx + dy * dy < 800000;
}

// The null test matters because OwnMan() may be null too, and two nulls would compare equal.
bool CastIsOwn(const Tqm_Man* m) { return m && m == OwnMan(); }

// The common end of a cast. Clearing Action stops the drawing, which requires 5; the modal state
// is released for the own character alone. The strips stay until the next cast or
// FreeCastPictures.
void EndCast(Tqm_Man& m) {
  m.Casting = 0;
  if (CastIsOwn(&m) && qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  m.Action = 0;
}

}  // namespace

const char* Tqm_Man::CastTitle(uint8_t kind) {
  switch (kind) {
    case 0: return "千里神行";
    case 1: return "回城符";
    case 2: return "缩地成寸";
    case 3: return "踏雪归元";
    default: return "";
  }
}

// Starts the cast or, with on false, ends it. When a strip fails to load, Casting stays set but
// Action does not become 5: nothing is drawn, and UpdateTeleportCast ends the cast once 2000 time
// units have passed.
void Tqm_Man::LoadKongfuEffect(bool on, uint8_t kind) {
  if (!on) {
    EndCast(*this);
    return;
  }
  Casting = 1;
  CastSoundPlayed = 0;
  CastKind = kind;
  CastRaisedY = Y;
  // Kinds 0 and 2 use the larger effect, 16 frames of 180 x 180; the others have 12 frames of 150
  // x 150. UpdateTeleportCast and DrawCastBody repeat this test and must agree with it.
  const bool wide = kind == 0 || kind == 2;
  const char* effectArchive = wide ? "pic\\KongFu4.mrg" : "pic\\KongFu.mrg";
  const char* effectEntry = wide ? "242" : "002";
  // Lets this cast send its one request; the flag may still be set from the cast before.
  if (CastIsOwn(this) && qm_Role1) qm_Role1->FTeleportSent = 0;
  CastPictures().erase(this);
  CircleLoaded = EffectLoaded = 0;
  CastStart = qm_NowTime;
  CastBaseY = Y;
  CircleFrame = CastEffectFrame = 0;
  // The reference stays valid while the strips load: an unordered_map does not move its elements
  // when it grows.
  CastStrips& strips = CastPictures()[this];
  if (!LoadCastStrip(strips.Circle, "pic\\KongFu3.mrg", "179")) {
    CastArchiveMissing("No Kongfu3.mrg");
    return;
  }
  CircleLoaded = 1;
  if (!LoadCastStrip(strips.Effect, effectArchive, effectEntry)) {
    CastArchiveMissing("No Kongfu4.mrg");
    return;
  }
  EffectLoaded = 1;
  Action = 5;
  CastElapsed = 0;
  if (CastHeard(X, Y)) PlaySound("120402b", true);
}

// Runs the cast by the time since CastStart: the figure stands until 1000, rises until 2000, then
// the effect plays at 100 a frame, and the own character's request goes out when its last frame is
// over.
void Tqm_Man::UpdateTeleportCast() {
  // The difference is read as signed, so a start later than the clock counts as not yet begun.
  if (!Casting || static_cast<int32_t>(qm_NowTime - CastStart) < 0) return;
  if (RoleInBattle()) {
    EndCast(*this);
    return;
  }
  CastElapsed = qm_NowTime - CastStart;
  // One frame lasts 65: frames 0 to 14 play once, then 3 to 14 go round. At 1000 the quotient is
  // 15, which becomes frame 3.
  uint32_t circle = CastElapsed / 65;
  if (circle > 255) circle = 0;
  while (circle >= 15) circle -= 12;
  CircleFrame = static_cast<uint8_t>(circle);
  if (CastElapsed <= 2000) {
    // The lift is 50 pixels at 1001 and 87 at 2000, and CastRaisedY then keeps its last value.
    // Smaller Y is higher on the screen.
    if (CastElapsed >= 1001)
      CastRaisedY = CastBaseY - static_cast<int32_t>(std::lround(std::sin(CastElapsed / 3000.0 * std::numbers::pi / 2) * 100));
    return;
  }
  // Reached when the effect strip failed to load, and also in the update after its last frame,
  // where the flag is cleared below.
  if (!EffectLoaded) {
    EndCast(*this);
    return;
  }
  const bool wide = CastKind == 0 || CastKind == 2;
  const uint32_t frames = wide ? 16 : 12;
  if (!CastSoundPlayed) {
    CastSoundPlayed = 1;
    if (CastHeard(X, Y)) PlaySound(wide ? "391308b" : "391801a", true);
  }
  const uint32_t frame = (CastElapsed - 2000) / 100;
  // Clamped before narrowing: frame 256 would otherwise turn into 0 and show the title again.
  CastEffectFrame = static_cast<uint8_t>(frame > 255 ? 255 : frame);
  // The strip is over at 3600 for the wide kinds and at 3200 for the others. FTeleportSent keeps
  // the request to one per cast.
  if (frame >= frames) {
    Tqm_Role* role = qm_Role1;
    if (CastIsOwn(this) && role && role->FTeleportSent == 0) {
      if (qm_MsgSender) {
        if (wide) SendTeleportRequest(*qm_MsgSender, 30, role->FTeleportDest);
        else SendTeleportRequest(*qm_MsgSender, 33, 0);
      }
      role->FTeleportSent = 1;
      if (RoleHooks.ClearTeleportShortcut) RoleHooks.ClearTeleportShortcut();
    }
    EffectLoaded = 0;
    auto it = CastPictures().find(this);
    if (it != CastPictures().end()) it->second.Effect.reset();
  }
  if (CastIsOwn(this) && qm_Role1 && qm_Role1->FTeleportSent && CastElapsed >= 10000) {
    qm_Role1->FTeleportSent = 0;
    EndCast(*this);
    Shown = 1;
  }
}

namespace {

// Draws from back to front: the circle at the ground position, the figure at the raised one, the
// title over it and the effect on top. Either strip may be absent; its layer is then left out.
void DrawCastBody(Tqm_Man& m, int32_t originX, int32_t originY, Tqm_MemSur& dest, bool small) {
  const int32_t sx = m.X - originX;
  const int32_t baseY = m.CastBaseY - originY, raisedY = m.CastRaisedY - originY;
  auto it = CastPictures().find(&m);
  if (it != CastPictures().end() && m.CircleLoaded && it->second.Circle && it->second.Circle->Pixels && dest.Pixels) {
    const int32_t f = m.CircleFrame;
    dest.DrawAdditiveRect(sx - 75, baseY - 75, *it->second.Circle, TRect{0, f * 150, 150, f * 150 + 150}, true);
  }
  const bool wide = m.CastKind == 0 || m.CastKind == 2;
  if (MainRole) {
    std::array<uint16_t, 3> items = m.VisibleItems();
    if (small)
      MainRole->DrawRoleComposite2(sx, raisedY, nullptr, m.Figure, m.Pose(), m.Dir, m.Frame,
                                   std::span<uint16_t, 3>(items), dest, 0, 0, 1, 1, 0, 0, 0);
    else
      MainRole->DrawRoleComposite(sx, raisedY, nullptr, m.Figure, m.Pose(), m.Dir, m.Frame,
                                  std::span<uint16_t, 3>(items), dest, 0, 0, 1, 1, 0, 0, 0);
  }
  // CastEffectFrame is 0 until the effect begins, so the title shows from the start of the cast
  // until 2900 for the wide kinds and 2800 for the others.
  if (m.CastEffectFrame < (wide ? 9 : 8)) {
    const int32_t tx = sx - (m.CastKind == 1 ? 35 : 20);
    if (ChineseFont && dest.Pixels)
      ChineseFont->DrawTextToMem(tx, raisedY - 50, 0, Tqm_Man::kYellow, 0, 200, 18, Tqm_Man::CastTitle(m.CastKind),
                                 dest, true);
  }
  const int32_t side = wide ? 180 : 150;
  const uint32_t frames = wide ? 16 : 12;
  if (m.CastElapsed > 2000 && m.CastEffectFrame < frames && it != CastPictures().end() && m.EffectLoaded &&
      it->second.Effect && it->second.Effect->Pixels && dest.Pixels) {
    const int32_t f = m.CastEffectFrame;
    // Frames are stacked, so frame 3 of a wide strip is rows 540 to 720. The picture is centred on
    // the figure and ends 20 pixels below its raised standing point.
    dest.DrawAdditiveRect(sx - side / 2, raisedY + 20 - side, *it->second.Effect,
                          TRect{0, f * side, side, f * side + side}, true);
  }
}

}  // namespace

void Tqm_Man::DrawTeleportCast(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (Action == 5) DrawCastBody(*this, originX, originY, dest, false);
}

void Tqm_Man::DrawTeleportCast2(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (Action == 5) DrawCastBody(*this, originX, originY, dest, true);
}

// Frees the cast pictures of a character (its destruction).
void FreeCastPictures(const Tqm_Man* m) { CastPictures().erase(m); }
