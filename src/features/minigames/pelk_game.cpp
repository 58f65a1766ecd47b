/*
 * Gathers what several Pelk games call from their constructors and Draw methods. Text and picture
 * calls pass on to the Drel functions with a transparent style and line step filled in. The
 * closing step and the light spot depend on the global scene and do less, or nothing, when it is
 * absent.
 */
#include "features/minigames/pelk_game.h"

#include "features/minigames/drel_game.h"
#include "graphics/kernels.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "protocol/requests/tables.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

// The table number is read from the scene, so the sends stay ahead of EndMiniGame. Without a
// sender both messages are skipped, but the game still ends.
void PelkEndGame() {
  if (qm_MsgSender) {
    SendBoardLeave(*qm_MsgSender, qm_SceneCtrl ? qm_SceneCtrl->GameTableNo : 0);
    SendBoardSceneLeave(*qm_MsgSender);
  }
  if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
}

std::string PelkPictureName(std::string_view name) {
  std::string s(name);
  if (IsSimplifiedMode(false)) s += "s";
  return s;
}

void PelkText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t wrap) {
  DrelText(dest, x, y, text, colour, 0, 30, wrap);
}

void PelkBigText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t wrap) {
  DrelBigText(dest, x, y, text, colour, 0, 30, wrap);
}

void PelkInstructions(Tqm_MemSur& dest, const std::string& rules) {
  PelkText(dest, 240, 200, rules, 0xFFE0, 330);
  PelkText(dest, 280, 330, "请点选滑鼠开始游戏……", 0xF81F, 200);
}

void PelkDraw(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_MemSur& picture) {
  DrelDrawRect(dest, x, y, picture, TRect{0, 0, picture.Width, picture.Height});
}

// Counts whole seconds: with a limit of 60, 1999 ms gives 60 - 1 = 59, and 61000 ms gives -1,
// returned as 0. The 64-bit cast keeps the subtraction signed.
int32_t PelkSecondsLeft(uint32_t elapsedMs, int32_t limitSeconds) {
  const int64_t left = limitSeconds - static_cast<int64_t>(elapsedMs / 1000);
  return left < 0 ? 0 : static_cast<int32_t>(left);
}

void DrawLightSpot(int mask, int32_t x, int32_t y) {
  const Tqm_Man* own = OwnMan();
  if (mask == 0 || !qm_SceneCtrl || !own || own->MapNo != qm_SceneCtrl->MapId) return;
  const Tqm_PlainPic* pic = MaskPicture(mask, 0);
  if (!pic || !pic->Pixels) return;
  Tqm_PlainPic& light = LightPic.Pic();
  if (!light.Pixels) return;
  // Half the mask's size is taken off so that (x, y) is its centre; a mask wholly outside the
  // light map leaves an empty clip.
  const Tqm_MemSur::Clip c = light.ClipWhole(x - pic->Width / 2, y - pic->Height / 2, *pic);
  if (c.Empty()) return;
  BlitMaxDoubled(pic->Pixels, light.Pixels, &c.src, c.dstX, c.dstY, pic->Pitch, light.Pitch);
}
