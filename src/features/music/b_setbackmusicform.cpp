/*
 * Lets the player preview tunes and settle on one. A click goes through SelectMusic, which plays
 * the row at once and notes it in Selected; ConfirmMusic asks about a tune, and a yes stores it in
 * MusicChoice. Leaving without a yes goes through RestoreMusicAndClose, which plays the kept
 * choice again. OpenMusicForm must come before ActivateMusicForm, which does nothing without a
 * form.
 */
#include "features/music/b_setbackmusicform.h"

#include "features/music/music_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_musicchoice.h"
#include "ui/qm_dialogform.h"

TMusicFormHooks MusicFormHooks;

namespace {

struct MusicRow {
  const char* Name;
  const char* Title;
};
constexpr MusicRow kMusicTable[kMusicRows] = {
    {"scene1", "《江湖行》"}, {"sea", "《沧海谣》"},   {"bak001", "《醉清风》"}, {"scene2", "《故人归》"},
    {"fight3", "《剑气长》"}, {"fight", "《破阵曲》"}, {"", "《预设值》"},
};

// An empty name starts nothing and leaves the current music playing, which is what a scene without
// a default gets.
void MusicPlay(const std::string& name) {
  if (!name.empty()) PlayMusic(name);
}

void PlaySceneDefault() {
  MusicPlay(SceneDefaultMusic(MusicFormHooks.MusicKind ? MusicFormHooks.MusicKind() : 0));
}

}  // namespace

std::string MusicRowTitle(int row) { return row >= 0 && row < kMusicRows ? kMusicTable[row].Title : ""; }
std::string MusicRowName(int row) { return row >= 0 && row < kMusicRows ? kMusicTable[row].Name : ""; }

std::string SceneDefaultMusic(int musicKind) {
  switch (musicKind) {
    case 1: return "BAK001";
    case 2: return "SCENE1";
    case 3: return "sea";
    case 4: return "SCENE2";
    default: return "";
  }
}

TB_SetBackMusicForm::TB_SetBackMusicForm() {
  SetBounds(300, 80, 295, 326);
  Picture = WidgetCanvas().FindPicture("Cwugon2");
  CloseButton = NewCloseButton(this, 268, 12, 16, 16);
  CloseButton->SetTag(9);
  CloseButton->OnMouseDown = [] { RestoreMusicAndClose(); };
  OkButton = NewPictureButton(this, "yes001", 50, 260, 48, 20);
  OkButton->OnMouseDown = [this] { ConfirmMusic(); };
  CancelButton = NewPictureButton(this, "yes002", 190, 260, 48, 20);
  CancelButton->OnMouseDown = [] { RestoreMusicAndClose(); };
}

void TB_SetBackMusicForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 60, Top + 40, 0, 0x0540, 0, 200, 20, "请选择音乐类别", true);
}

void TB_SetBackMusicForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  for (int row = 0; row < kMusicRows; ++row) {
    const TRect r = RowRect(row);
    const bool under = mx >= r.Left && mx < r.Right && my >= r.Top && my < r.Bottom;
    c.DrawText(0, r.Left, r.Top, 0, under ? 0x0841 : 0x001F, under ? 0x07E0 : 0, 200, 20, MusicRowTitle(row), !under);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// Rows are 25 apart but 20 high, so the 5 pixels between two rows hit neither. With the window at
// 300, 80, row 2 covers 370, 205 to 520, 225.
TRect TB_SetBackMusicForm::RowRect(int row) const {
  const int32_t x = Left + 70, y = Top + 75 + 25 * row;
  return TRect{x, y, x + 150, y + 20};
}

void TB_SetBackMusicForm::SelectMusic(int row) {
  if (row < 0 || row >= kMusicRows) return;
  Selected = row;
  if (row < 6) MusicPlay(MusicRowName(row));
  else PlaySceneDefault();
}

void TB_SetBackMusicForm::ConfirmMusic() {
  // Row 6 and no selection at all (-1) both skip the question: OK then drops the custom choice and
  // goes back to the scene's music.
  if (Selected >= 0 && Selected < 6) {
    // The callback keeps this, so the form has to be alive when the answer comes.
    AskOkCancel(Selected, "现在选择的是" + MusicRowTitle(Selected),
                [this](uint8_t yes, int32_t row) { MusicChoiceAnswered(yes, row); });
    return;
  }
  MusicChoice.Custom = 0;
  RestoreMusicAndClose();
}

void TB_SetBackMusicForm::MusicChoiceAnswered(uint8_t yes, int32_t row) {
  // A no keeps what was kept before and plays it again.
  if (yes == 1) {
    MusicChoice.Custom = 1;
    // Cut to the 20 bytes the choice may hold; the names in the table are six bytes at most.
    MusicChoice.Name = MusicRowName(row).substr(0, TMusicChoice::kNameCapacity);
    CloseMusicForm();  // the preview goes on playing
    return;
  }
  RestoreMusicAndClose();
}

void TB_SetBackMusicForm::MouseDown(TShiftState, int32_t, int32_t) {
  // The arguments are ignored in favour of the menu mouse position, the one Draw highlights by, so
  // the lit row is the row selected.
  const int32_t x = MenuMouseX(), y = MenuMouseY();
  for (int row = 0; row < kMusicRows; ++row) {
    const TRect r = RowRect(row);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
      SelectMusic(row);
      return;
    }
  }
}

void TB_SetBackMusicForm::RightMouseDown(TShiftState shift, int32_t x, int32_t y) { MouseDown(shift, x, y); }

void OpenMusicForm() { EnsureManagedForm(MusicState::Of(MusicModule::Get()).B_SetBackMusicForm); }

void ActivateMusicForm() {
  if (!MusicState::Of(MusicModule::Get()).B_SetBackMusicForm) return;
  MusicState::Of(MusicModule::Get()).B_SetBackMusicForm->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(MusicState::Of(MusicModule::Get()).B_SetBackMusicForm.get());
    qm_MenuHandler->SetModal(true, MusicState::Of(MusicModule::Get()).B_SetBackMusicForm.get());
  }
}

void CloseMusicForm() {
  if (!MusicState::Of(MusicModule::Get()).B_SetBackMusicForm) return;
  // The handler was given this form as modal, so that is taken back before the form is freed.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, MusicState::Of(MusicModule::Get()).B_SetBackMusicForm.get());
  FreeManagedForm(MusicState::Of(MusicModule::Get()).B_SetBackMusicForm);
}

void RestoreMusicAndClose() {
  if (MusicChoice.Custom == 1) MusicPlay(MusicChoice.Name);
  else PlaySceneDefault();
  CloseMusicForm();
}
