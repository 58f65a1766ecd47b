/*
 * Runs two modal windows, one that lists the pet's skills and starts errands and one that asks for
 * a new life skill. Both open through RaisePetSkillWindow and close through DropPetSkillWindow,
 * which hands the object over for deletion. Each uses a single hit test, RowAt or SkillAt, for
 * both hover and click, so the highlighted row is the one a click takes. Life skills are numbered
 * 0 to 5 in the arrays here but 1 to 6 in the role's queries and in the request.
 */
#include "features/pets/pelk_petskillform.h"

#include "features/pets/pets_state.h"
#include "features/pets/qm_petbag.h"
#include "features/pets/rf_petform.h"
#include "features/pets/zor_petlifeskillform.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/pet.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

// The pet's window closes: it leaves the window manager and is freed at the
// next tick (it may be closing from its own click); without a manager at once.
template <class T>
void DropPetSkillWindow(T* form, OwnedForm<T>& global) {
  // The global gives up ownership first; otherwise it and the menu handler would both own the form
  // and delete it twice. It is also empty from here on, so a new window can be made before the old
  // one is gone.
  if (global.get() == form) global.release();
  form->SetVisible(false);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, form);
    qm_MenuHandler->AddOwnedForm(form);
  } else {
    // The form is gone at once on this path, so a caller must not touch its members after this
    // function returns.
    delete form;
  }
}

template <class T>
void RaisePetSkillWindow(T* form) {
  form->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(form);
    qm_MenuHandler->SetModal(true, form);
  }
}

// The walking pet; null while it is away from the map.
void DrawRightAligned(int32_t right, int32_t y, uint16_t colour, uint16_t back, const std::string& text) {
  // Counts 8 pixels per byte to find the left edge: "12" with right edge 180 starts at 164. A
  // background of 0 sets the last argument to true, as in the other text calls here that have no
  // background.
  WidgetCanvas().DrawText(0, right - 8 * static_cast<int32_t>(text.size()), y, 0, colour, back, 800, 15, text,
                          back == 0);
}

}  // namespace

// ---- the skill window ------------------------------------------------------

TPelk_PetSkillForm::TPelk_PetSkillForm() {
  SetBounds(290, 85, 290, 300);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("add007");
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(220, 5, 16, 16);
  close->Picture = WidgetCanvas().FindPicture("cls002");
  close->OnMouseDown = [this] { CloseForm(); };
  SetVisible(false);
}

void TPelk_PetSkillForm::ShowForm() {
  // The values are a snapshot taken at opening, and Draw shows these fields without asking the
  // role again. Without a role the fields keep their earlier values.
  if (qm_Role1) {
    ProfessionSkill = qm_Role1->GetPetProfessionSkill();
    ProfessionName = Tqm_Role::GetPetProfessionSkillName(ProfessionSkill);
    ProfessionExp = qm_Role1->GetPetProfessionExp();
    ProfessionLevel = Tqm_Role::GetPetProfessionLevel(ProfessionExp);
    for (int k = 0; k < 6; ++k) {
      // The role counts life skills from 1, the arrays from 0.
      LifeSkillExp[static_cast<size_t>(k)] = qm_Role1->GetPetLifeSkillExp(k + 1);
      LifeSkillLevel[static_cast<size_t>(k)] = Tqm_Role::GetPetLifeSkillLevel(LifeSkillExp[static_cast<size_t>(k)]);
    }
  }
  RaisePetSkillWindow(this);
}

int32_t TPelk_PetSkillForm::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = kFirstRow; i <= kLastRow; ++i) {
    // Rows are 21 apart but 16 high: row 2 runs from 162 to 178 below the window's top, and a
    // point in the gap under it gives -1.
    const int32_t top = Top + 120 + 21 * i;
    if (PointInRect(TRect{Left + 10, top, Left + 258, top + 16}, x, y)) return i;
  }
  return -1;
}

void TPelk_PetSkillForm::RowClick(int32_t row) {
  // A click beside the rows arrives here as -1 and does nothing.
  if (row < 0) return;
  const int32_t skill = row + kFirstIndex;
  // Keeps the index inside the six-entry arrays even if the row constants change.
  if (skill < 0 || skill > 5) return;
  Trf_Pet* pet = OwnWalkingPet();
  // The test reads the walking pet itself, not the snapshot shown in the list, so the two may
  // differ if the pet changed since opening.
  if (!pet || pet->LifeSkillExp[static_cast<size_t>(skill)] < 1) {
    const std::string name = qm_Role1 ? qm_Role1->GetPetName() : std::string();
    // The first six note texts are the refusals, in skill order; the choice window uses the six
    // after them. Without a role the pet's name is simply left out.
    AddNote(name + std::string(gamedata::PetSkillNoteTexts[static_cast<size_t>(skill)]), 0);
    return;
  }
  // The flag is set before the errand window opens, since the test of flags 4 and 5 below depends
  // on it.
  pet->TripSkill[static_cast<size_t>(skill)] = 1;
  CloseForm();
  // Nothing of this window is read from here on.
  if (PetsState::Of(PetsModule::Get()).PetLifeSkillForm && PetsState::Of(PetsModule::Get()).PetLifeSkillForm->Visible) return;
  Tzor_PetLifeSkillForm& errands = EnsureManagedForm(PetsState::Of(PetsModule::Get()).PetLifeSkillForm);
  errands.ShowForm(PetsState::Of(PetsModule::Get()).PetBag);
  // Looks at the pet's flags, not at the skill just clicked: the friend button is turned off only
  // when neither flag 4 nor flag 5 is set, so one set earlier counts too.
  if (!pet->TripSkill[4] && !pet->TripSkill[5]) errands.FriendButtonShown = false;
}

void TPelk_PetSkillForm::MouseDown(TShiftState, int32_t x, int32_t y) { RowClick(RowAt(x, y)); }

void TPelk_PetSkillForm::CloseForm() {
  // The cursor is reset while the window still exists; the call after it gives the window away.
  if (qm_Cursor) qm_Cursor->Reset();
  DropPetSkillWindow(this, PetsState::Of(PetsModule::Get()).PetSkillForm);
}

void TPelk_PetSkillForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 60, Top + 25, 0, 0xFC00, 0, 300, 24, "宠物技能等级", true);
  c.DrawText(0, Left + 157, Top + 60, 0, 0x001F, 0, 300, 15, "等级/熟练度", true);
  c.DrawText(0, Left + 10, Top + 75, 0, 0x001F, 0, 300, 15, "职业技能:", true);
  // Each value ends at a fixed right edge, so the columns line up whatever the number of digits.
  DrawRightAligned(Left + 120, Top + 75, 0x001F, 0, ProfessionName);
  DrawRightAligned(Left + 180, Top + 75, 0x001F, 0, std::to_string(ProfessionLevel));
  DrawRightAligned(Left + 245, Top + 75, 0x001F, 0, std::to_string(ProfessionExp));
}

void TPelk_PetSkillForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const int32_t hovered = RowAt(MenuMouseX(), MenuMouseY());
  for (int32_t i = kFirstRow; i <= kLastRow; ++i) {
    const size_t skill = static_cast<size_t>(kFirstIndex + i);
    // The arrays end at 5; with the present constants the loop never gets this far, but a larger
    // kLastRow or kFirstIndex would.
    if (skill > 5) break;
    const int32_t y = Top + 120 + 21 * i;
    const bool over = i == hovered;
    // The hovered row gets a filled background. The others pass 0, which DrawRightAligned treats
    // as none, matching the !over in the direct text call.
    const uint16_t colour = over ? 0xFFE0 : 0x001F, back = over ? 0xF800 : 0;
    WidgetCanvas().DrawText(0, Left + 10, y, 0, colour, back, 800, 15, "生活技能:", !over);
    DrawRightAligned(Left + 150, y, colour, back, std::string(gamedata::PetSkillNames[skill]));
    DrawRightAligned(Left + 185, y, colour, back, std::to_string(LifeSkillLevel[skill]));
    DrawRightAligned(Left + 244, y, colour, back, std::to_string(LifeSkillExp[skill]));
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// ---- the choice window -----------------------------------------------------

TPelk_SelSkillForm::TPelk_SelSkillForm() {
  SetBounds(300, 200, 254, 240);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("add002");
  Tqm_Button* button = NewPictureButton(this, IsSimplifiedMode(false) ? "flw003s" : "flw003", 90, 198, 48, 20);
  button->OnMouseDown = [this] { CloseForm(); };
  // Starts hidden, and Draw does nothing until ShowForm makes it visible.
  SetVisible(false);
}

void TPelk_SelSkillForm::ShowForm() { RaisePetSkillWindow(this); }

int32_t TPelk_SelSkillForm::SkillAt(int32_t x, int32_t y) const {
  int32_t found = -1;
  for (int32_t k = 0; k < 6; ++k) {
    // The right edge is this width counted from the window's left side, not from the text's start
    // at 28. A 12-byte name gives 144, so its box is 116 wide.
    const int32_t width = 12 * static_cast<int32_t>(gamedata::PetSkillNoteTexts[static_cast<size_t>(6 + k)].size());
    const TRect box{Left + 28, Top + 45 + 23 * k, Left + width, Top + 61 + 23 * k};
    if (PointInRect(box, x, y)) found = k;
  }
  return found;
}

void TPelk_SelSkillForm::Choose(int32_t k) {
  if (k < 0 || k > 5) return;
  // A refusal leaves the window open, so another skill can be picked straight away.
  if (qm_Role1 && qm_Role1->GetPetLifeSkillExp(k + 1) > 0) return AddNote("你的Q宝已开发过此生活技能", 0);
  // The request is a single byte: the first row, k = 0, sends 1. The window closes afterwards even
  // when there is no sender.
  if (qm_MsgSender) SendPetLifeSkill(*qm_MsgSender, std::string(1, static_cast<char>(k + 1)));
  CloseForm();
}

void TPelk_SelSkillForm::MouseDown(TShiftState, int32_t x, int32_t y) { Choose(SkillAt(x, y)); }

void TPelk_SelSkillForm::CloseForm() { DropPetSkillWindow(this, PetsState::Of(PetsModule::Get()).SelSkillForm); }

void TPelk_SelSkillForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void TPelk_SelSkillForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(0, Left + 38, Top + 20, 0, 0x001F, 0, 252, 12, "请选择Q宝要开发的技能", true);
  const int32_t hovered = SkillAt(MenuMouseX(), MenuMouseY());
  for (int32_t k = 0; k < 6; ++k) {
    // Entries 6 to 11 of the note texts are the names for this list; SkillAt measures the same
    // entries, so both must use the same offset.
    const std::string_view name = gamedata::PetSkillNoteTexts[static_cast<size_t>(6 + k)];
    c.DrawText(0, Left + 28, Top + 45 + 23 * k, 0, k == hovered ? 0xF800 : 0x001F, 0,
               12 * static_cast<int32_t>(name.size()), 16, name, true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
