/*
 * Runs two modal windows: one where the role buys points for its special skills, and a confirm
 * window that serves three questions. A plus button calls AddPoint, which checks price and cap and
 * opens the confirm window; Confirm then sends the request and leaves the role's counters as they
 * are. Mode 0 of the confirm window asks about a skill point, mode 1 sets two battle options and
 * mode 2 offers a wager. The three share one instance, so a new question is refused while another
 * is up. Each window lives in a holder of the skills state until CloseModalWindow empties it.
 */
#include "features/skills/zor_exchangepoint.h"

#include "features/lottery/lottery_module.h"
#include "features/skills/skills_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_label.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/slots.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

constexpr std::array<const char*, Tzor_ExchangePoint::kSkills> kSpecialSkillNames{"抗流血", "抗混乱", "抗麻痹",
                                                                                   "抗内伤", "抗一般毒"};

// Leaves modal mode and frees a window held by a global.
template <class T>
void CloseModalWindow(OwnedForm<T>& global) {
  if (!global) return;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, global.get());
  // The holder is emptied before the window is handed on, so it has one owner at a time, and Draw,
  // which compares itself with the holder, stops at once.
  T* form = global.release();
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(form);
  else delete form;
}

void ActivateModal(Tqm_GrBasic* form) {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(form);
  qm_MenuHandler->SetModal(true, form);
}

}  // namespace

// ---- the special-skill window ---------------------------------------------------------------

Tzor_ExchangePoint::Tzor_ExchangePoint() {
  Enabled = true;
  SetBounds(150, 30, 523, 458);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("inf007");
  Figure.MakeFigureMap();
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(432, 70, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->Enabled = true;
  close->SetVisible(true);
  close->OnMouseDown = [this] { Close(); };
  NameLabel = new Tqm_FixedLabel(this);
  NameLabel->SetBounds(71, 202, 128, 15);
  NameLabel->SetAlignment(1);
  NameLabel->SetTextColor(0xFFFF);
  NameLabel->SetBackColor(0xFFFF);
  NameLabel->SetVisible(true);
  // Without a role, a player manager or the role's own player the label is given no caption.
  if (qm_Role1 && qm_PlayerManager)
    if (const Tqm_Player* own = qm_PlayerManager->Find(static_cast<int32_t>(qm_Role1->FCharacterId)))
      NameLabel->SetCaption(own->GetName());
  const int32_t plus = canvas.FindPicture("lottery2");
  // i is both the row and the skill number, counted from 1 as AddPoint expects it. The button for
  // skill 1 sits at y 167, two pixels below its text at 165 in Paint, so both formulas have to
  // change together.
  for (int32_t i = 1; i <= kSkills; ++i) {
    auto* b = new Tqm_AddButton(this);
    b->SetBounds(385, 147 + 20 * i, 11, 11);
    b->Picture = plus;
    b->Tag = i;
    b->Value = i;
    b->Enabled = true;
    b->SetVisible(true);
    b->OnPress = [this](int32_t v) { AddPoint(v); };
    AddButtons[static_cast<size_t>(i - 1)] = b;
  }
}

std::string Tzor_ExchangePoint::SpecialSkillName(int32_t skill) {
  return skill >= 1 && skill <= kSkills ? kSpecialSkillNames[static_cast<size_t>(skill - 1)] : "";
}

// Nothing is spent here: the checks refuse early, and the confirm window carries the skill number
// as its parameter.
void Tzor_ExchangePoint::AddPoint(int32_t skill) {
  if (skill < 1 || skill > kSkills || !qm_Role1) return;
  const Tqm_Role& role = *qm_Role1;
  if (role.FLearnPoints < kPointPrice) {
    AddNote("学点不足", 0);
    return;
  }
  // The counters are stored from 0, so skill 1 is read at index 0; a value equal to the cap is
  // refused too.
  if (role.FFlagBytes[static_cast<size_t>(skill - 1)] >= kSkillPointCap) {
    AddNote("此绝技点数已达上限！", 0);
    return;
  }
  if (SkillsState::Of(SkillsModule::Get()).ZorOkCancelForm) return;
  Tzor_OkCancelForm& confirm = EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).ZorOkCancelForm);
  confirm.Show(0, skill);
}

void Tzor_ExchangePoint::Close() { CloseModalWindow(SkillsState::Of(SkillsModule::Get()).ZorExchangePoint); }

void Tzor_ExchangePoint::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t x0 = Left, y0 = Top;
  Figure.PaintFigureMap(*this);
  const auto text = [&](int32_t x, int32_t y, const std::string& s) {
    c.DrawText(0, x0 + x, y0 + y, 0, 0xFFFF, 0, 300, 15, s, true);
  };
  text(260, 142, "绝技");
  const Tqm_Role* role = qm_Role1;
  for (int32_t i = 1; i <= kSkills; ++i) {
    const int32_t y = 145 + 20 * i;
    text(260, y, SpecialSkillName(i));
    text(350, y, std::to_string(role ? role->FFlagBytes[static_cast<size_t>(i - 1)] : 0));
  }
  text(260, 270, "-------------------");
  const bool thirdTurn = role && role->ThirdTransformMark != 0;
  text(260, 290, std::string("剩余点数") + std::to_string(role ? role->ResistPointsLeft : 0) +
                     (thirdTurn ? "/250" : "/210"));
}

// Checking the modal root each frame lets this window take modal mode back after the confirm
// window has closed, without that window having to know who opened it.
void Tzor_ExchangePoint::Draw(Tqm_MenuHandler& handler) {
  if (SkillsState::Of(SkillsModule::Get()).ZorExchangePoint.get() != this || !Visible) return;
  // Modal while no confirm window is up.
  if (!SkillsState::Of(SkillsModule::Get()).ZorOkCancelForm && qm_MenuHandler && qm_MenuHandler->ModalRoot != this) ActivateModal(this);
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

Tzor_ExchangePoint* OpenExchangePoint() {
  if (SkillsState::Of(SkillsModule::Get()).ZorExchangePoint) return SkillsState::Of(SkillsModule::Get()).ZorExchangePoint.get();
  Tzor_ExchangePoint& window = EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).ZorExchangePoint);
  ActivateModal(&window);
  return &window;
}

// ---- the confirm window ---------------------------------------------------------------------

Tzor_OkCancelForm::Tzor_OkCancelForm() {
  Enabled = true;
  SetBounds(300, 200, 254, 240);
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("ash002");
  Tqm_Button* ok = NewPictureButton(this, "flw002", 50, 80, 48, 20);
  ok->OnMouseDown = [this] { Confirm(); };
  Tqm_Button* cancel = NewPictureButton(this, "flw003", 142, 80, 48, 20);
  cancel->OnMouseDown = [this] { Cancel(); };
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(214, 8, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  // The cross uses Cancel as well, so modes 1 and 2 get their undo instead of a bare close.
  close->OnMouseDown = [this] { Cancel(); };
  for (Tqm_Button* b : {ok, cancel, static_cast<Tqm_Button*>(close)}) {
    b->Enabled = true;
    b->SetVisible(true);
  }
}

// Mode 1 gives an empty text, as Paint draws its two rows from OptionText instead.
std::string Tzor_OkCancelForm::Text() const {
  if (Mode == 0)
    return std::string("确定增加「") + Tzor_ExchangePoint::SpecialSkillName(Parameter) + "」" + "属性" + "的点数" + "？";
  if (Mode == 2) return "赌大小输了将没收奖励！是否愿意「赌大小」？";
  return {};
}

std::string Tzor_OkCancelForm::OptionText(int32_t row) {
  const Tqm_ControlForm* panel = qm_ControlForm;
  if (row == 0) return panel && panel->ReinforceOption ? "战斗中(增援)" : "战斗中(不增援)";
  if (row == 1) return panel && panel->ActiveOption ? "行动状态(主动)" : "行动状态(被动)";
  return {};
}

// Gives -1 outside mode 1, so MouseDown changes nothing in the other modes. Both side edges count
// as inside, while a row's bottom edge does not.
int32_t Tzor_OkCancelForm::OptionRowAt(int32_t x, int32_t y) const {
  if (Mode != 1) return -1;
  const TRect own = ScreenRect();
  const int32_t rx = x - own.Left, ry = y - own.Top;
  if (rx < kOptionRowLeft || rx > kOptionRowRight) return -1;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t top = kOptionRowsTop + kOptionRowStep * i;
    if (ry >= top && ry < top + kOptionRowHeight) return i;
  }
  return -1;
}

// Draw calls this again each frame, so whatever is added here must bear repeating. Parameter is
// the skill number in mode 0 and the wager's choice in mode 2; mode 1 makes no use of it.
void Tzor_OkCancelForm::Show(uint8_t mode, int32_t parameter) {
  Mode = mode;
  Parameter = parameter;
  if (mode == 2) LotteryModule::Get().MallSlotsConfirmShown();
  SetVisible(true);
  ActivateModal(this);
}

void Tzor_OkCancelForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = OptionRowAt(x, y);
  if (row < 0 || !qm_ControlForm) return;
  // The option is switched on the panel itself, before the question is confirmed; this is why the
  // old values are saved when the window opens.
  uint8_t& option = row == 0 ? qm_ControlForm->ReinforceOption : qm_ControlForm->ActiveOption;
  option = option ? 0 : 1;
}

void Tzor_OkCancelForm::Confirm() {
  // A parameter outside the skills matches no branch, so the window closes with nothing sent.
  if (Mode == 0 && Parameter >= 1 && Parameter <= Tzor_ExchangePoint::kSkills) {
    if (qm_MsgSender) SendSpecialSkillPoint(*qm_MsgSender, static_cast<uint8_t>(Parameter));
    if (qm_Cursor) {
      Tqm_Cursor::LoadNumbered(102, "cursor\\cur29_02.ani");
      qm_Cursor->ChangeCursor(102);
      qm_Cursor->SetCustomActive(true);
    }
    if (CursorHooks.StartSceneTimedAction) CursorHooks.StartSceneTimedAction();
  } else if (Mode == 1) {
    const Tqm_ControlForm* panel = qm_ControlForm;
    if (qm_MsgSender && panel) SendBattleOptions(*qm_MsgSender, panel->ReinforceOption, panel->ActiveOption);
  } else if (Mode == 2) {
    if (qm_MsgSender) SendLabaChoice(*qm_MsgSender, static_cast<uint8_t>(Parameter));
  }
  // Has to stay last, because without a menu handler it deletes this window at once.
  CloseModalWindow(SkillsState::Of(SkillsModule::Get()).ZorOkCancelForm);
}

// Mode 1 puts back the values saved at opening, mode 2 tells the lottery module, and mode 0 has
// nothing to undo because nothing was changed.
void Tzor_OkCancelForm::Cancel() {
  if (Mode == 1 && qm_ControlForm) {
    qm_ControlForm->ReinforceOption = SavedReinforce;
    qm_ControlForm->ActiveOption = SavedActive;
  } else if (Mode == 2) {
    LotteryModule::Get().MallSlotsConfirmCancelled();
  }
  CloseModalWindow(SkillsState::Of(SkillsModule::Get()).ZorOkCancelForm);
}

void Tzor_OkCancelForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  if (Mode != 1) {
    c.DrawText(0, Left + 26, Top + 30, 0, 0xFFFF, 0, 200, 15, Text(), true);
    return;
  }
  // The same hit test as for presses, so the highlighted row is the one a press would switch.
  const int32_t hovered = OptionRowAt(MenuMouseX(), MenuMouseY());
  for (int32_t i = 0; i < 2; ++i)
    c.DrawText(0, Left + kOptionRowLeft, Top + kOptionRowsTop + kOptionRowStep * i, 0, i == hovered ? 0xFFE0 : 0xFFFF,
               0, 200, 15, OptionText(i), true);
}

void Tzor_OkCancelForm::Draw(Tqm_MenuHandler& handler) {
  if (SkillsState::Of(SkillsModule::Get()).ZorOkCancelForm.get() != this || !Visible) return;
  // Shown again each frame with its values (the slot machine's flag stays
  // cleared while the offer is up).
  Show(Mode, Parameter);
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void OpenBattleOptionsConfirm() {
  if (SkillsState::Of(SkillsModule::Get()).ZorOkCancelForm) return;
  Tzor_OkCancelForm& confirm = EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).ZorOkCancelForm);
  // Saved before Show, while no press in this window can have switched them yet.
  if (qm_ControlForm) {
    confirm.SavedReinforce = qm_ControlForm->ReinforceOption;
    confirm.SavedActive = qm_ControlForm->ActiveOption;
  }
  confirm.Show(1, 0);
}

void OpenDoubleOrNothingConfirm() {
  if (SkillsState::Of(SkillsModule::Get()).ZorOkCancelForm) return;
  // The choice is read once and kept as the parameter, so Confirm sends the one that held at
  // opening, cut to a byte.
  const int32_t choice = LotteryModule::Get().MallSlotsDoublingChoice();
  LotteryModule::Get().MallSlotsConfirmShown();
  EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).ZorOkCancelForm).Show(2, choice);
}
