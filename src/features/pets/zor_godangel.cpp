/*
 * Shows the guardian god of the current deity slot and lets the player spend its points. The slot
 * and its record come through PetsHooks, and CurrentGod filters out slots and kinds that cannot be
 * drawn. The button handlers check their conditions, then send a request or open a choice list,
 * and close the window last. Both windows are held in PetsState and take the active and modal
 * state again in each Draw. The points window collects its changes in Pending, and nothing is sent
 * until the question raised by ConfirmClick is answered with yes.
 */
#include "features/pets/zor_godangel.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/pets/pets_module.h"
#include "features/pets/pets_state.h"
#include "gamedata/deity_slot.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/holy.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

const std::array<const char*, 6> GodAngelEffectNames{"增加物理攻击力", "增加物理防御力", "增加反击率",
                                                     "增加爆击率",     "提高合成率",     "合成物品变２倍"};
const std::array<int32_t, 6> GodAngelLooks{10786, 10789, 10792, 10787, 10785, 10793};

namespace {

// Slot 1 stands in while no hook is set.
uint8_t CurrentDeitySlot() { return PetsHooks.CurrentDeitySlot ? PetsHooks.CurrentDeitySlot() : uint8_t{1}; }

const DeitySlotRec& DeitySlot(size_t slot) {
  // The fallback record is static because the function returns a reference, which must outlive the
  // call.
  static const DeitySlotRec empty{};
  return PetsHooks.DeitySlot ? PetsHooks.DeitySlot(slot) : empty;
}

void ShowGodChoices(int32_t kind) {
  if (PetsHooks.ShowChoiceList) PetsHooks.ShowChoiceList(kind);
}

// The god of the current slot, or null when the slot is not 1 or 2 or holds
// no god of a known kind.
const DeitySlotRec* CurrentGod() {
  const uint8_t slot = CurrentDeitySlot();
  if (slot != 1 && slot != 2) return nullptr;
  const DeitySlotRec& d = DeitySlot(slot);
  // Callers index tables with Kind - 1, so a kind outside 1..6 must come back as null here.
  return d.Kind >= 1 && d.Kind <= 6 ? &d : nullptr;
}

// The background colour comes before the text colour here, while DrawText takes the text colour
// first.
void GodText(int32_t x, int32_t y, uint16_t back, uint16_t text, const std::string& s) {
  WidgetCanvas().DrawText(0, x, y, 0, text, back, 250, 18, s, true);
}
void GodBigText(int32_t x, int32_t y, uint16_t back, uint16_t text, const std::string& s) {
  WidgetCanvas().DrawText(2, x, y, 0, text, back, 250, 18, s, true);
}

void GodNote(const char* text) { AddNote(text, 0); }

// Picks the picture by the character mode. A button with one picture for both modes passes the
// same name twice.
Tqm_Button* GodButton(Tqm_GrBasic* owner, const char* simplified, const char* traditional, int32_t left, int32_t top,
                      int32_t width, int32_t height) {
  return NewPictureButton(owner, IsSimplifiedMode(false) ? simplified : traditional, left, top, width, height);
}

}  // namespace

std::string GodAngelEffectValue(int32_t n, int32_t level) {
  if (n == 1) return std::to_string(7 * level);
  if (n == 2) return std::to_string(11 * level);
  if (level == 0) return "0%";
  // The value is in tenths of a percent. Attribute 3 at level 7 gives v = 28 and "2.8%"; attribute
  // 5 at level 7 gives 21 and "2.1%".
  const int32_t v = (n <= 4 ? 4 : 3) * level;
  return std::to_string(v / 10) + "." + std::to_string(v % 10) + "%";
}

// ---- opening and closing ------------------------------------------------------------

void OpenGodAngel(uint8_t slot) {
  // The slot is chosen before the window is made, so that its first frame already reads the right
  // god.
  if (PetsHooks.ChooseDeitySlot) PetsHooks.ChooseDeitySlot(slot);
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).GodAngelForm);
  ShowGodAngel();
}

void ShowGodAngel() {
  // Draw calls this in each frame, so it must stay cheap and harmless to repeat.
  if (!PetsState::Of(PetsModule::Get()).GodAngelForm || !qm_MenuHandler) return;
  qm_MenuHandler->SetActive(PetsState::Of(PetsModule::Get()).GodAngelForm.get());
  qm_MenuHandler->SetModal(true, PetsState::Of(PetsModule::Get()).GodAngelForm.get());
}

// The window's own button handlers call this as their last step and touch no member after it; keep
// it last when adding a handler.
void CloseGodAngel() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  FreeManagedForm(PetsState::Of(PetsModule::Get()).GodAngelForm);
}

void ShowGodAngelPoint() {
  if (!PetsState::Of(PetsModule::Get()).GodAngelPointForm || !qm_MenuHandler) return;
  qm_MenuHandler->SetActive(PetsState::Of(PetsModule::Get()).GodAngelPointForm.get());
  qm_MenuHandler->SetModal(true, PetsState::Of(PetsModule::Get()).GodAngelPointForm.get());
}

void CloseGodAngelPoint() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  FreeManagedForm(PetsState::Of(PetsModule::Get()).GodAngelPointForm);
}

// ---- the god window ---------------------------------------------------------------

TZor_God_Angel::TZor_God_Angel() {
  Enabled = true;
  SetBorder(8);
  SetBounds(250, 60, 445, 410);
  Picture = WidgetCanvas().FindPicture("m9_005");
  BarPicture = WidgetCanvas().FindPicture("Life07");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(415, 5, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  CloseButton->OnMouseDown = [] { CloseGodAngel(); };
  Buttons[0] = GodButton(this, "m9_006", "m9_006", 30, 280, 77, 29);
  Buttons[0]->OnMouseDown = [this] { OfferItemClick(); };
  Buttons[1] = GodButton(this, "m9_007", "m9_007", 110, 280, 77, 29);
  Buttons[1]->OnMouseDown = [this] { OfferFlowerClick(); };
  Buttons[2] = GodButton(this, "m9_008", "m9_008", 30, 312, 77, 29);
  Buttons[2]->OnMouseDown = [this] { FollowClick(); };
  Buttons[3] = GodButton(this, "m9_010", "m9_009", 110, 312, 77, 29);
  Buttons[3]->OnMouseDown = [this] { UnfollowClick(); };
  Buttons[4] = GodButton(this, "m9_012", "m9_011", 30, 344, 77, 29);
  Buttons[4]->OnMouseDown = [this] { PossessClick(); };
  Buttons[5] = GodButton(this, "m9_013", "m9_013", 110, 344, 77, 29);
  Buttons[5]->OnMouseDown = [this] { EndPossessionClick(); };
  Buttons[6] = GodButton(this, "m9_015", "m9_014", 332, 282, 50, 29);
  Buttons[6]->OnMouseDown = [this] { PointsClick(); };
  // Starting from the present time gives the first figure frame its full 150 ticks.
  StepTime = qm_NowTime;
}

void TZor_God_Angel::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // Only the background follows Left and Top. The texts, the bar and the figure use fixed screen
  // coordinates that match the bounds set in the constructor, so moving the window means changing
  // them too.
  c.DrawPicture(Picture, Left, Top, true);
  const DeitySlotRec* god = CurrentGod();
  // With no god in the slot the empty background is all that is drawn.
  if (!god) return;
  GodBigText(483, 120, 0x07E0, 0, "效果");
  GodBigText(590, 120, 0x07E0, 0, "影响");
  for (int32_t n = 1; n <= 6; ++n) {
    // The six rows lie 24 pixels apart, from y 164 for attribute 1 to y 284 for attribute 6.
    const int32_t y = 140 + 24 * n;
    GodText(483, y, 0xF800, 0xFFFF, GodAngelEffectNames[static_cast<size_t>(n - 1)]);
    GodText(610, y, 0xF800, 0xFFFF, GodAngelEffectValue(n, god->Attributes[static_cast<size_t>(n - 1)]));
  }
  GodText(483, 356, 0xF800, 0xFFFF, "经验值");
  GodText(535, 356, 0xF800, 0xFFFF, std::to_string(god->Experience) + "/100");
  GodText(483, 395, 0xF800, 0xFFFF, "虔诚度");
  GodText(586, 395, 0xF800, 0xFFFF, std::to_string(god->Devotion) + "/100");
  if (god->Experience > 0) {
    // Scales 0..100 experience to a bar of 152 pixels: 45 gives 6840 / 100 = 68 pixels, the
    // fraction dropped.
    const int32_t w = god->Experience * 152 / 100;
    c.DrawPictureRect(BarPicture, 485, 330, TRect{0, 0, w, 33}, true);
    // The second copy, two pixels lower, makes the bar look thicker.
    c.DrawPictureRect(BarPicture, 485, 332, TRect{0, 0, w, 33}, true);
  }
  // The figure runs through frames 0..6 and starts over, one step per painted frame at most,
  // however long the last pause was.
  if (qm_NowTime - StepTime > 150) {
    Frame = static_cast<uint8_t>(Frame >= 6 ? 0 : Frame + 1);
    StepTime = qm_NowTime;
  }
  // The look index relies on CurrentGod having checked the kind. Kind 6 is drawn 30 pixels lower
  // than the others.
  if (MainRole && DXDraw)
    MainRole->DrawRoleInWindow(380, god->Kind == 6 ? 275 : 245, 0, GodAngelLooks[god->Kind - 1u], 4, 1, Frame,
                               *DXDraw, TRect{}, 0);
  GodBigText(306, 313, 0, 0xFE04, DeityName(god->Kind));
  GodBigText(416, 313, 0, 0xFE04, std::to_string(god->Level));
}

void TZor_God_Angel::Draw(Tqm_MenuHandler& handler) {
  // The background is painted first and the child buttons last, so that they lie on top of it.
  Paint();
  ShowGodAngel();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TZor_God_Angel::OfferItemClick() {
  // One of the two items is enough. A refusal leaves the window open, as in the other handlers.
  if (!qm_Role1 || (qm_Role1->CountItem(44093) == 0 && qm_Role1->CountItem(44091) == 0))
    return GodNote("无物品可供奉");
  ShowGodChoices(32);
  CloseGodAngel();
}

void TZor_God_Angel::OfferFlowerClick() {
  const DeitySlotRec* god = CurrentGod();
  if (!god) return;
  // The ninth flower is the last: a count of 8 still passes, 9 is refused.
  if (god->Flowers >= 9) return GodNote("已超过供奉次数");
  if (!qm_Role1 || qm_Role1->CountItem(kDeityFlower) == 0) return GodNote("无物品可供花");
  ShowGodChoices(33);
  CloseGodAngel();
}

void TZor_God_Angel::FollowClick() {
  const Tqm_Man* own = OwnMan();
  // A FollowingGuardian of 0 means that no god follows. When the own figure is not found this
  // check is skipped and the request goes out.
  if (own && own->FollowingGuardian != 0) return GodNote("已有守护神跟随中");
  if (qm_MsgSender) SendGuardianFollow(*qm_MsgSender, CurrentDeitySlot());
  CloseGodAngel();
}

void TZor_God_Angel::UnfollowClick() {
  const DeitySlotRec* god = CurrentGod();
  const Tqm_Man* own = OwnMan();
  // Only the god that is following can be dismissed, so the kind in the current slot must match
  // the one at the player's side.
  if (!god || !own || god->Kind != own->FollowingGuardian) return GodNote("非跟随之守护神");
  if (qm_MsgSender) SendGuardianDismiss(*qm_MsgSender, CurrentDeitySlot());
  CloseGodAngel();
}

void TZor_God_Angel::PossessClick() {
  const DeitySlotRec* god = CurrentGod();
  if (!god) return;
  // A devotion of 80 is enough, 79 is not. A possession already running ends the click without a
  // note.
  if (god->Devotion < 80) return GodNote("虔诚度不足，神力附体失败。");
  if (god->PossessionTime != 0) return;
  if (qm_MsgSender) SendGuardianPossession(*qm_MsgSender, CurrentDeitySlot());
  CloseGodAngel();
}

void TZor_God_Angel::EndPossessionClick() {
  const DeitySlotRec* god = CurrentGod();
  const Tqm_Man* own = OwnMan();
  // Needs the god of this slot to be the possessing one with time left; otherwise the click is
  // silently ignored. The request itself names no slot.
  if (!god || !own || god->Kind != own->PossessingGuardian || god->PossessionTime == 0) return;
  if (qm_MsgSender) SendGuardianPossessionEnd(*qm_MsgSender);
  CloseGodAngel();
}

void TZor_God_Angel::PointsClick() {
  // The points window is opened before this one closes. Closing calls SetModal(false), and the
  // points window takes the modal state back in its next Draw.
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).GodAngelPointForm);
  ShowGodAngelPoint();
  CloseGodAngel();
}

// ---- the point allocation --------------------------------------------------------

TZor_God_Angel_Point::TZor_God_Angel_Point() {
  Enabled = true;
  SetBorder(8);
  SetBounds(300, 60, 298, 354);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("m9_022");
  BarPicture = c.FindPicture("Life07");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(260, 5, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->OnMouseDown = [] { CloseGodAngelPoint(); };
  ConfirmButton = NewPictureButton(this, "saf001", 110, 277, 56, 30);
  ConfirmButton->OnMouseDown = [this] { ConfirmClick(); };
  for (int32_t n = 1; n <= 6; ++n) {
    auto* add = new Tqm_AddButton(this);
    add->SetBounds(198, 74 + 24 * n, 11, 11);
    add->Picture = c.FindPicture("lottery2");
    add->Value = n;
    add->OnPress = [this](int32_t tag) { AddPointClick(tag); };
    // The button arrays and Pending are indexed by attribute number, so entry 0 stays unused,
    // while the god's Attributes start at 0.
    AddButtons[static_cast<size_t>(n)] = add;
    auto* remove = new Tqm_AddButton(this);
    remove->SetBounds(236, 74 + 24 * n, 11, 11);
    remove->Picture = c.FindPicture("lottery3");
    remove->Value = n;
    remove->OnPress = [this](int32_t tag) { RemovePointClick(tag); };
    RemoveButtons[static_cast<size_t>(n)] = remove;
  }
  const DeitySlotRec* god = CurrentGod();
  // The free points are copied once, when the window is made. From then on PointsLeft plus the sum
  // of Pending stays equal to this number.
  PointsLeft = god ? god->Points : 0;
}

void TZor_God_Angel_Point::AddPointClick(int32_t n) {
  if (n < 1 || n > 6) return;
  const DeitySlotRec* god = CurrentGod();
  const int32_t level = god ? god->Attributes[static_cast<size_t>(n - 1)] : 0;
  // Level and pending points together may reach 69 and no more: 60 + 8 still takes a point, 60 + 9
  // is refused. The test comes before the one for free points, so the note appears even with none
  // left.
  if (level + Pending[static_cast<size_t>(n)] >= 69) return GodNote("已达投点上限..");
  if (PointsLeft <= 0) return;
  ++Pending[static_cast<size_t>(n)];
  --PointsLeft;
}

void TZor_God_Angel_Point::RemovePointClick(int32_t n) {
  // Takes back only points placed in this window; levels the god already has cannot be lowered.
  if (n < 1 || n > 6 || Pending[static_cast<size_t>(n)] < 1) return;
  --Pending[static_cast<size_t>(n)];
  ++PointsLeft;
}

void TZor_God_Angel_Point::ConfirmClick() {
  int32_t total = 0;
  for (int32_t n = 1; n <= 6; ++n) total += std::max(0, Pending[static_cast<size_t>(n)]);
  // With nothing placed there is nothing to ask, so the button acts as a close.
  if (total <= 0) return CloseGodAngelPoint();
  // While hidden, Draw returns early and does not claim the modal state, which would otherwise be
  // taken from the question in each frame.
  SetVisible(false);
  // The answer finds the window through its global: it may be gone by then.
  AskOkCancel(0, "确定点数分配？", [](uint8_t answer, int32_t) {
    if (PetsState::Of(PetsModule::Get()).GodAngelPointForm) PetsState::Of(PetsModule::Get()).GodAngelPointForm->AllocationConfirmed(answer == 1);
  });
}

void TZor_God_Angel_Point::AllocationConfirmed(bool yes) {
  ShowGodAngelPoint();
  // On no, Pending and PointsLeft stay as they were, so the placement is not lost.
  if (!yes) return;
  std::array<uint8_t, 6> points{};
  // Shifts from Pending's 1..6 to the request's 0..5. The cap of 69 keeps each count within a
  // byte.
  for (size_t n = 0; n < points.size(); ++n) points[n] = static_cast<uint8_t>(Pending[n + 1]);
  if (qm_MsgSender) SendGuardianPoints(*qm_MsgSender, CurrentDeitySlot(), points);
  CloseGodAngelPoint();
}

void TZor_God_Angel_Point::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // Draws columns 150 to 248 of the same picture again at 200, which covers the right side up to
  // the window width of 298.
  c.DrawPictureRect(Picture, Left + 200, Top, TRect{150, 0, 248, 354}, true);
  c.DrawPictureRect(BarPicture, 308, 350, TRect{0, 0, 200, 3}, true);
  GodBigText(350, 120, 0x07E0, 0, "效果");
  GodBigText(488, 120, 0x07E0, 0, "配点");
  const DeitySlotRec* god = CurrentGod();
  for (int32_t n = 1; n <= 6; ++n) {
    const int32_t y = 140 + 24 * n;
    GodText(350, y, 0xF800, 0xFFFF, GodAngelEffectNames[static_cast<size_t>(n - 1)]);
    GodText(480, y, 0xF800, 0xFFFF, std::to_string(god ? god->Attributes[static_cast<size_t>(n - 1)] : 0));
    // The pending points stand beside the level and are not added to it.
    GodText(521, y, 0xFFFF, 0, std::to_string(Pending[static_cast<size_t>(n)]));
  }
  GodText(350, 318, 0xF800, 0xFFFF, "可分配点数");
  WidgetCanvas().DrawText(2, 520, 318, 0, 0xFE04, 0, 476, 32, std::to_string(PointsLeft), true);
}

void TZor_God_Angel_Point::Draw(Tqm_MenuHandler& handler) {
  // This early return matters while the confirm question is open; see ConfirmClick.
  if (!Visible) return;
  Paint();
  ShowGodAngelPoint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
