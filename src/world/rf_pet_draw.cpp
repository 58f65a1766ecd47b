// Drawing the walking pet: the trip-over request and the return (they run
// where the pet is drawn), the body, the growth glow at night, the speech
// and return bubbles, the name and the satiety and fatigue lines.
#include <string>

#include "base/qm_frameclock.h"
#include "graphics/kernels.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/pet.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

// The optional wrap and line step are handed on unchanged; font index 0 and the map text mode are
// the same for the name, the bubbles and the status lines.
int32_t PetText(int32_t x, int32_t y, uint16_t colour, int32_t wrap, int32_t step, std::string_view text) {
  return WidgetCanvas().DrawText(0, x, y, Tqm_Man::kMapTextMode, colour, 0, wrap, step, text, true);
}

}  // namespace

bool Trf_Pet::BodyHidden() const {
  if (!Owner) return true;
  // Only the low six bits hold the state, so 0x4A also counts as 10.
  if ((Owner->HideState & 0x3F) == 10) return true;
  const bool ownRole = qm_Role1 && static_cast<uint32_t>(Owner->Id) == qm_Role1->FCharacterId;
  // The player's own character is exempt from this two-second hold, so its pet shows at once.
  if (!ownRole && Owner->AppearHold == 1 && qm_NowTime - Owner->AppearTime < 2000) return true;
  const Tqm_Man* ownMan = OwnMan();
  if (ownMan && ownMan->MapNo >= 17011 && ownMan->MapNo <= 17090) return true;
  return Owner->RideCartId() != 0;
}

void Trf_Pet::Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  const bool own = OwnerIsOwn();
  // The trip is over: ask the server every 3,000 ms until it brings the pet back.
  if (!Resting && Away && PetHooks.PetTripStart) {
    // This runs ahead of the visibility returns below, so a pet that has walked off the screen
    // still asks for its return. A start of 0 means no trip.
    const uint32_t start = PetHooks.PetTripStart();
    if (start != 0 && TripOver(start) && own && TripTimer.Passed(3000)) {
      ReArm = 1;
      if (qm_MsgSender) SendPetTripOver(*qm_MsgSender);
    }
  }
  const int32_t sx = X - originX, sy = Y - originY;
  // Leaving the window counts only on a trip: at sx 950 with Away 0, Gone is set here and cleared
  // by the next line, and drawing goes on.
  if (sx < -100 || sx > 900 || sy < 0 || sy > 600) Gone = 1;
  if (!Away) Gone = 0;
  if ((Gone && Away) || Resting) return;
  // The return waits until Resting ends, but comes before the BodyHidden test so that a hidden
  // body does not delay it. Start and target are set with the position, which drops the old
  // segment before Follow sets a new one.
  if (Returning && Owner) {
    X = StartX = TargetX = Owner->X + 250;
    Y = StartY = TargetY = Owner->Y + 250;
    Returning = 0;
    ReturnFace = 1;
    ReturnFaceTime = qm_NowTime;
    Follow(Owner->X, Owner->Y);
  }
  if (BodyHidden()) return;
  const uint8_t kind = ViewSceneKind();
  // Taken afresh from X and Y, because the return above may have moved the pet since sx and sy
  // were computed.
  const int32_t bx = X - originX, by = Y - originY;
  const int32_t action = Moving ? 1 : 2;
  if (MainRole && Picture != 0) {
    const bool home = PetHooks.InHomeMap && PetHooks.InHomeMap();
    // Scene kinds 1, 6 and 8 use DrawRole2 only at home; kinds other than these and 0 draw no
    // body.
    if (kind == 0 || ((kind == 1 || kind == 6 || kind == 8) && home))
      MainRole->DrawRole2(bx, by, nullptr, Picture, action, Dir, Frame, dest, 0, 0, 1, 1, 0, 0);
    else if (kind == 1 || kind == 6 || kind == 8)
      MainRole->DrawRole(bx, by, nullptr, Picture, action, Dir, Frame, dest, 0, 0, 1, 1, 0, 0);
  }
  // The glow of the two night pets.
  if (Picture != 20507 && Picture != 20508) return;
  // Without the hook the period is 2, which is outside 10, 11, 0 and 1, so no glow appears.
  const uint8_t period = PetHooks.Period ? PetHooks.Period() : 2;
  if (period != 0 && period != 1 && period != 10 && period != 11) return;
  if (kind != 0 && kind != 1) return;
  const int32_t stage = GetGrowthStage();
  const Tqm_Man* ownMan = OwnMan();
  const uint16_t map = MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0;
  if (stage == 0 || !ownMan || ownMan->MapNo != map || !dest.Pixels) return;
  const Tqm_PlainPic* pic = MaskPicture(stage, Frame % 2);
  if (!pic || !pic->Pixels) return;
  // Centres the mask above the pet's point: in kind 1, by 300 and height 40 give 300 - 50 - 20 =
  // 230.
  const int32_t gx = bx - pic->Width / 2, gy = by - (kind == 1 ? 50 : 20) - pic->Height / 2;
  const Tqm_MemSur::Clip c = dest.ClipWhole(gx, gy, *pic);
  if (c.Empty()) return;
  BlitMaxDoubled(pic->Pixels, dest.Pixels, &c.src, c.dstX, c.dstY, pic->Pitch, dest.Pitch);
}

void Trf_Pet::DrawBubbles(int32_t originX, int32_t originY) {
  if ((Gone && Away) || Resting) return;
  if (!TalkText.empty()) {
    // The bubble's texts stay on the screen, whole.
    int32_t bx = X + BubbleDx - originX, by = Y + BubbleDy - originY;
    // Placed before either text is drawn, so name and speech share the same corner.
    Tqm_Man::KeepBubbleOnScreen(bx, by, Tqm_Man::kBubbleWidth, Tqm_Man::BubbleHeightOf(TalkText));
    PetText(bx + 10, by + 8, 0x07FF, 200, 18, Name);
    PetText(bx + 6, by + 26, 0xFFFF, Tqm_Man::kBubbleTextWidth, Tqm_Man::kBubbleLineStep, TalkText);
  }
  if (!OwnerIsOwn() || !ReturnFace) return;
  // The face lasts 15 seconds, and its expiry is handled here, not in Tick's caller or in Draw.
  const uint32_t since = qm_NowTime - ReturnFaceTime;
  if (since > 15000) {
    ReturnFace = 0;
    return;
  }
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t px = X - originX - 50, py = Y - originY - 125;
  const int32_t pic = canvas.FindPicture(GoodReturn ? "ptface1" : "ptface2");
  // Four pictures of 88 pixels lie side by side, 200 ms each: since 1300 gives 6 % 4 = 2, source
  // columns 176 to 264.
  const int32_t frame = static_cast<int32_t>((since / 200) % 4);
  if (pic >= 0) canvas.DrawPictureRect(pic, px, py, TRect{frame * 88, 0, frame * 88 + 88, 88}, true);
  if (since % 2 == 0)
    PetText(px - 15, py - 20, 0xFFFF, 400, 18,
            GoodReturn ? "Q宝回来了精神看起来很不错" : "Q宝回来了精神看起来不是很好!");
}

void Trf_Pet::DrawNameAndBars(int32_t originX, int32_t originY) {
  if ((Gone && Away) || Resting || BodyHidden()) return;
  const bool own = OwnerIsOwn();
  // Another character's pet is given 100, so its name is always green; the own pet's turns yellow
  // at 50 and red at 30.
  const uint8_t satiety = own ? Satiety : 100;
  const uint16_t colour = satiety <= 30 ? 0xF800 : satiety <= 50 ? 0xFFE0 : 0x07E0;
  // Shifts left 4 pixels per byte of the name to centre it: 6 bytes move it 24.
  const int32_t x = X - originX - 4 * static_cast<int32_t>(Name.size()), y = Y - originY - 68;
  PetText(x, y, colour, 200, 18, Name);
  if (!own) return;
  PetText(x, y - 40, 0xFFE0, 200, 18, "饱食度" + std::to_string(Satiety));
  PetText(x, y - 20, 0xFFE0, 200, 18, "疲劳值" + std::to_string(Fatigue));
}
