/*
 * Puts the 36 lights of the wishing scene on the map and turns a press on one into reading or
 * making a wish. AddVisible hands the lights near the view to the map's draw list; drawing a light
 * steps its animation and tests the mouse, so the hovered light is the one that Click later acts
 * on. The lights store no wish themselves: HasWish looks the record up in the handler through
 * SkillsState, and its answer decides the glow, the name line and what a press does.
 */
#include "features/skills/pelk_wishlight.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/skills_state.h"
#include "graphics/cachepicdb.h"
#include "graphics/kernels.h"
#include "graphics/maskpics.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "protocol/requests/skillobj.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace {

// Where lights 1..36 stand in the wishing scene.
struct WishLightSpot {
  int16_t x, y;
};
// The index is the light's number minus one. Lights 21..36 stand 180 pixels below lights 1..16:
// light 1 is at (103, 720) and light 21 at (103, 900). Lights 17..20 have no such partner.
constexpr WishLightSpot kWishLightSpots[TPelk_WhishLightHandler::kWishCount] = {
    {103, 720},  {213, 683},  {323, 637},  {447, 593},  {551, 557},  {655, 522},  {751, 488},  {843, 457},
    {928, 429},  {1022, 401}, {1114, 378}, {1256, 365}, {1326, 395}, {1405, 417}, {1487, 445}, {1582, 476},
    {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945}, {103, 900},  {213, 863},  {323, 817},  {447, 773},
    {551, 737},  {655, 702},  {751, 668},  {843, 637},  {928, 609},  {1022, 581}, {1114, 558}, {1256, 545},
    {1326, 575}, {1405, 597}, {1487, 625}, {1582, 656},
};

}  // namespace

// ---- one light -----------------------------------------------------------------------------

const char* TPelk_WishLight::PictureName(int32_t number) {
  const bool second = (number >= 12 && number <= 20) || (number >= 32 && number <= 36);
  return second ? "glt001" : "glt002";
}

TPelk_WishLight::TPelk_WishLight(int32_t number, int32_t x, int32_t y) : X(x), Y(y), Number(number) {
  // Without a picture database Picture stays -1, and the light is then neither drawn nor hit by
  // the mouse.
  if (PicDB) Picture = PicDB->FindPicture(PictureName(number));
}

// The handler may not exist yet, and the number is checked before it becomes an index, so a light
// outside 1..36 simply has no wish.
bool TPelk_WishLight::HasWish() const {
  const TPelk_WhishLightHandler* h = SkillsState::Of(SkillsModule::Get()).WhishLightHandler.get();
  return h && Number >= 1 && Number <= TPelk_WhishLightHandler::kWishCount &&
         h->Wishes[static_cast<size_t>(Number - 1)].Shown != 0;
}

std::string TPelk_WishLight::WisherName() const {
  return HasWish() ? SkillsState::Of(SkillsModule::Get()).WhishLightHandler->Wishes[static_cast<size_t>(Number - 1)].Name
                   : std::string();
}

void TPelk_WishLight::DrawFrame(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) {
  // The unsigned difference stays right when the clock wraps past zero. A long gap between draws
  // still moves the animation by one frame, not by the frames missed.
  if (static_cast<uint32_t>(qm_NowTime - FrameAt) > 250) {
    FrameAt = qm_NowTime;
    Frame = (Frame + 1) % 5;
    Phase = 1 - Phase;
  }
  // The five frames lie one below the other in a single picture: frame 2 is cut from rows 408 to
  // 612.
  if (PicDB && Picture >= 0)
    PicDB->DrawRectToMem(Picture, dest, X - viewX, Y - viewY, TRect{0, kHeight * Frame, kWidth, kHeight * (Frame + 1)},
                         true);
}

void TPelk_WishLight::DrawAndHit(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) {
  DrawFrame(viewX, viewY, dest);
  if (HasWish()) DrawGlow(1, X - viewX + 45, Y - viewY + 90, dest);
  if (!qm_MenuHandler || !PicDB || Picture < 0) return;
  // The mouse is turned into the light's own coordinates. The opacity test then adds the frame's
  // offset, so it looks at the frame just drawn.
  const int32_t mx = qm_MenuHandler->MouseX - (X - viewX), my = qm_MenuHandler->MouseY - (Y - viewY);
  if (mx >= 0 && my >= 0 && mx < kWidth && my < kHeight && PicDB->IsOpaqueAt(Picture, mx, my + kHeight * Frame))
    qm_MenuHandler->Hover = this;
}

void TPelk_WishLight::DrawGlow(int kind, int32_t x, int32_t y, Tqm_MemSur& dest) const {
  const Tqm_Man* own = OwnMan();
  if (!own || !MapViewHooks.MapNumber || MapViewHooks.MapNumber() != own->MapNo) return;
  const Tqm_PlainPic* pic = MaskPicture(kind, Phase % 2 != 0 ? 1 : 0);
  if (!pic || !pic->Pixels || !dest.Pixels) return;
  int32_t dx = x - pic->Width / 2, dy = y - pic->Height / 2;
  TRect src{0, 0, pic->Width, pic->Height};
  // A glow sticking out on the left or top loses that part of its source: dx of -10 starts the
  // source at column 10 and draws at 0.
  if (dx < 0) src.Left -= dx, dx = 0;
  if (dy < 0) src.Top -= dy, dy = 0;
  // On the right, dx of 790 on a surface 800 wide leaves at most 10 columns. A glow wholly outside
  // ends with an empty rectangle and is not drawn.
  src.Right = std::min(src.Right, src.Left + std::min(800, dest.Width) - dx);
  src.Bottom = std::min(src.Bottom, src.Top + std::min(600, dest.Height) - dy);
  if (src.Right <= src.Left || src.Bottom <= src.Top) return;
  BlitMaxDoubled(pic->Pixels, dest.Pixels, &src, dx, dy, pic->Pitch, dest.Pitch);
}

void TPelk_WishLight::DrawName(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) const {
  if (!HasWish() || !ChineseFont) return;
  ChineseFont->DrawTextToMem(X - viewX, Y + 60 - viewY, 0, 0xFFFF, 0x001F, 240, 18, "许愿者：" + WisherName(), dest,
                             false);
}

void TPelk_WishLight::Click() {
  if (HasWish()) {
    // The reader window is made and added to the menu handler just when there is none; otherwise
    // the existing one is pointed at this light.
    if (!SkillsState::Of(SkillsModule::Get()).ReadWishMsg) {
      SkillsState::Of(SkillsModule::Get()).ReadWishMsg.reset(new TPelk_ReadWishMsg());
      if (qm_MenuHandler) qm_MenuHandler->AddForm(SkillsState::Of(SkillsModule::Get()).ReadWishMsg.get());
    }
    SkillsState::Of(SkillsModule::Get()).ReadWishMsg->Open(static_cast<uint8_t>(Number));
    return;
  }
  // This test comes after the reading branch, so a player who has already wished can still read
  // the wishes of others.
  if (SkillsState::Of(SkillsModule::Get()).WhishLightHandler && SkillsState::Of(SkillsModule::Get()).WhishLightHandler->OwnWish)
    return AddNote("你今天许过愿了", 0);
  if (qm_MsgSender) SendMakeWish(*qm_MsgSender, static_cast<uint8_t>(Number));
}

// ---- the handler's lights ----------------------------------------------------------------------

TPelk_WhishLightHandler::TPelk_WhishLightHandler() {
  for (int32_t n = 1; n <= kWishCount; ++n) {
    const WishLightSpot& p = kWishLightSpots[n - 1];
    Lights[static_cast<size_t>(n - 1)] = std::make_unique<TPelk_WishLight>(n, p.x, p.y);
  }
}

TPelk_WhishLightHandler::~TPelk_WhishLightHandler() {
  // A light under the mouse is forgotten with it.
  if (qm_MenuHandler)
    for (const auto& light : Lights) {
      // Both are plain pointers, and the lights are freed right after this body, so they would
      // dangle if left set.
      if (qm_MenuHandler->Hover == light.get()) qm_MenuHandler->Hover = nullptr;
      if (qm_MenuHandler->LastHover == light.get()) qm_MenuHandler->LastHover = nullptr;
    }
}

TPelk_WishLight* TPelk_WhishLightHandler::Light(int32_t number) const {
  return number >= 1 && number <= kWishCount ? Lights[static_cast<size_t>(number - 1)].get() : nullptr;
}

void TPelk_WhishLightHandler::AddVisible(uint16_t scene, int32_t viewX, int32_t viewY) {
  if (scene != TPelk_WishLight::kWishScene || !qm_MapCtrl) return;
  for (const auto& light : Lights) {
    // The margins of 95 and 204 are a light's width and height, so a light that only partly
    // reaches into the view from the left or top is still drawn. With viewX at 1000, X may run
    // from 905 to 1894.
    if (light->X < viewX - 95 || light->X >= viewX + 895 || light->Y < viewY - 204 || light->Y >= viewY + 744) continue;
    qm_MapCtrl->AddDrawItem(light.get(), 0, light->X, light->Y);
  }
}
