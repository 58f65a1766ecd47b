/*
 * Lets other features use the talk windows without holding them: all of them live in one state
 * object, and callers go through the module. Calls on the shared choice window look it up anew and
 * do nothing, or return false or 0, while it is absent; here only TextWindow makes it. A question
 * is packed into a TalkQuestion, and AskInTalkWindow fills the conversation window with it and
 * opens it with the answer callback. That window must have been made before, or the question is
 * dropped.
 */
#include "features/npctalk/npctalk_module.h"

#include <algorithm>
#include <utility>

#include "features/npctalk/npctalk_state.h"
#include "features/npctalk/qm_chgpasswdform.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/npctalk/qm_monthcardform3.h"
#include "features/npctalk/qm_specialform.h"
#include "features/npctalk/qm_talkform.h"
#include "features/npctalk/qo_menu.h"
#include "features/npctalk/talk.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qo_root.h"
#include "ui/drel_form.h"

// Defined here because destroying the state needs its full type, which the state header included
// above provides.
NpcTalkModule::~NpcTalkModule() = default;

NpcTalkModule::NpcTalkModule() {
  state_ = std::make_unique<NpcTalkState>();
  // The second widget set's root holds the NPC option panel.
  MakeQoMenu = [] { return std::make_unique<TQo_Menu>(); };
}

namespace {

// Returns a borrowed pointer that is null while no window exists. The toolkit's free step can end
// the window, so callers look it up for each call instead of keeping it.
TDrel_Form* TalkModuleChoiceWindow() { return NpcTalkState::Of(NpcTalkModule::Get()).DrelForm.get(); }

}  // namespace

// ---- the shared text and choice window ----

TDrel_Form& NpcTalkModule::TextWindow() {
  // Makes the window on first use and hands it to the menu handler; the state keeps the ownership.
  // Later calls return the same window with whatever it holds, so a new user must set it up again,
  // as ChoiceFrame does.
  NpcTalkState& s = *state_;
  if (!s.DrelForm) {
    s.DrelForm.reset(new TDrel_Form());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(s.DrelForm.get());
  }
  return *s.DrelForm;
}

bool NpcTalkModule::HasChoiceWindow() const { return TalkModuleChoiceWindow() != nullptr; }

// Two null pointers compare equal: a null argument gives true while no window exists.
bool NpcTalkModule::IsChoiceWindow(const TDrel_Form* window) const { return window == TalkModuleChoiceWindow(); }

// The step runs at once and at most once, before this call returns.
void NpcTalkModule::ForChoiceWindow(const std::function<void(TDrel_Form&)>& step) {
  if (TDrel_Form* f = TalkModuleChoiceWindow()) step(*f);
}

bool NpcTalkModule::ChoiceWindowVisible() const {
  const TDrel_Form* f = TalkModuleChoiceWindow();
  return f && f->Visible;
}

// Asks Shown() where ChoiceWindowVisible reads the Visible field. The two closing methods below
// follow the same split, so a caller should pair the matching test and close.
bool NpcTalkModule::ChoiceWindowShown() const {
  const TDrel_Form* f = TalkModuleChoiceWindow();
  return f && f->Shown();
}

void NpcTalkModule::CloseChoiceWindow() {
  if (TDrel_Form* f = TalkModuleChoiceWindow()) f->Close();
}

void NpcTalkModule::CloseVisibleChoiceWindow() {
  if (TDrel_Form* f = TalkModuleChoiceWindow(); f && f->Visible) f->Close();
}

void NpcTalkModule::CloseShownChoiceWindow() {
  if (TDrel_Form* f = TalkModuleChoiceWindow(); f && f->Shown()) f->Close();
}

// A shown list of the given kind stays: with kind 5 on screen, a call with 5 changes nothing and a
// call with 34 closes it.
void NpcTalkModule::CloseChoiceListOtherThan(int32_t listKind) {
  if (TDrel_Form* f = TalkModuleChoiceWindow(); f && f->Shown() && f->ListKind() != listKind) f->Close();
}

void NpcTalkModule::SetChoiceListKind(int32_t listKind) {
  if (TDrel_Form* f = TalkModuleChoiceWindow()) f->SetListKind(listKind);
}

void NpcTalkModule::MakeChoiceWindowModal() {
  if (TDrel_Form* f = TalkModuleChoiceWindow(); f && qm_MenuHandler) qm_MenuHandler->SetModal(true, f);
}

void NpcTalkModule::SetChoiceHoverHighlight(bool on) {
  if (TDrel_Form* f = TalkModuleChoiceWindow()) f->SetHoverHighlight(on);
}

// A result of 0 can mean a stored 0 or no window; HasChoiceWindow tells them apart.
int32_t NpcTalkModule::ChoiceUserValue() const {
  const TDrel_Form* f = TalkModuleChoiceWindow();
  return f ? f->UserValue() : 0;
}

int32_t NpcTalkModule::ChoiceTag() const {
  const TDrel_Form* f = TalkModuleChoiceWindow();
  return f ? f->Tag : 0;
}

int32_t NpcTalkModule::ChoiceRowValue(int32_t row) const {
  const TDrel_Form* f = TalkModuleChoiceWindow();
  return f ? f->RowValue(row) : 0;
}

bool NpcTalkModule::ChoiceHasRow(int32_t row) const {
  const TDrel_Form* f = TalkModuleChoiceWindow();
  return f && f->HasRow(row);
}

void NpcTalkModule::SetChoiceLine(int32_t row, const std::string& text) {
  if (TDrel_Form* f = TalkModuleChoiceWindow(); f) f->SetLineText(row, text);
}

int32_t NpcTalkModule::ChoiceUserCount() const {
  const TDrel_Form* f = TalkModuleChoiceWindow();
  return f ? f->UserCount() : 0;
}

void NpcTalkModule::SetChoiceUserCount(int32_t count, const std::string& header2) {
  TDrel_Form* f = TalkModuleChoiceWindow();
  if (!f) return;
  f->SetUserCount(count);
  f->SetHeader2(header2);
}

void NpcTalkModule::FollowChoiceRows(std::function<void()> after) {
  TDrel_Form* f = TalkModuleChoiceWindow();
  if (!f) return;
  // The present handlers are copied before they are replaced, and the new ones call them first, so
  // the extra step sees the row already dealt with. Calling this twice stacks: the old handler,
  // then the first step, then the second.
  const auto select = f->OnSelect(), click = f->OnClick();
  f->SetOnSelect([select, after](int32_t row) {
    select(row);
    after();
  });
  f->SetOnClick([click, after](int32_t row) {
    click(row);
    after();
  });
}

// The mark is the first row value and can be taken once: with values starting in 7, a call with 7
// clears them all and returns true, and the next call returns false. A different mark leaves the
// values untouched.
bool NpcTalkModule::TakeChoiceMark(int32_t mark) {
  TDrel_Form* f = TalkModuleChoiceWindow();
  if (!f || f->RowValues().empty() || f->RowValues()[0] != mark) return false;
  f->ClearRowValues();
  return true;
}

int32_t NpcTalkModule::ChoicePendingValue() const {
  const TDrel_Form* f = TalkModuleChoiceWindow();
  return f ? f->PendingValue() : 0;
}

void NpcTalkModule::ClearChoicePendingValue() {
  if (TDrel_Form* f = TalkModuleChoiceWindow()) f->ClearPendingValue();
}

void NpcTalkModule::ArmChoiceRowItemInfo(int32_t row) {
  if (TDrel_Form* f = TalkModuleChoiceWindow()) f->ArmRowItemInfo(row);
}

bool NpcTalkModule::ChoiceHoverRowIs(int32_t index) const {
  const TDrel_Form* f = TalkModuleChoiceWindow();
  return f && f->HoverRow() == index;
}

// ---- the conversation window ----

bool NpcTalkModule::HasTalkWindow() const { return state_->TalkForm != nullptr; }

bool NpcTalkModule::TalkWindowVisible() const {
  const Tqm_TalkForm* talk = state_->TalkForm.get();
  return talk && talk->Visible;
}

void NpcTalkModule::HideTalkWindow() {
  if (Tqm_TalkForm* talk = state_->TalkForm.get()) talk->SetVisible(false);
}

void NpcTalkModule::SetTalkPageText(const std::string& text) {
  if (Tqm_TalkForm* talk = state_->TalkForm.get()) talk->SetPageText(text);
}

// Returns the window's own count, so it reads 0 again once the window is gone.
uint32_t NpcTalkModule::TalkOpenings() const {
  const Tqm_TalkForm* talk = state_->TalkForm.get();
  return talk ? talk->OpenCount : 0;
}

bool NpcTalkModule::AskInTalkWindow(TalkQuestion q) {
  Tqm_TalkForm* talk = state_->TalkForm.get();
  if (!talk) return false;
  std::string page = std::move(q.Page);
  // The shown page is copied before Clear() below, which would otherwise come ahead of the read.
  // The page number is clamped to keep the index inside the array, and the copy replaces any text
  // the question brought.
  if (q.KeepPage) {
    const int32_t shown = std::clamp(talk->Page, 0, Tqm_TalkForm::kPageCapacity - 1);
    page = talk->Pages[static_cast<size_t>(shown)];
  }
  // The old content goes first, then title, speaker, page, partner and answers are filled in, and
  // the window opens last with everything in place. A speaker or partner that was not given is not
  // set.
  talk->Clear();
  talk->SetText(q.Title);
  if (q.SpeakerNpc) talk->SetSpeakerNpc(*q.SpeakerNpc);
  talk->SetPageText(page);
  if (q.Partner) talk->SetPartner(*q.Partner);
  talk->SetAnswers(q.AnswerCount, q.Answers);
  talk->OpenWithCallback(std::move(q.OnAnswer));
  return true;
}

void NpcTalkModule::CloseTalkWindow() { FreeManagedForm(state_->TalkForm); }

// ---- the system menu's windows ----

void NpcTalkModule::CloseSystemMenuWindows() {
  FreeManagedForm(state_->SpecialForm);
  FreeManagedForm(state_->DeleteRoleForm);
}

bool NpcTalkModule::OptionsWindowVisible() const {
  const Tqm_SpecialForm* options = state_->SpecialForm.get();
  return options && options->Visible;
}

void NpcTalkModule::OpenOptionsWindow() { OpenSpecialForm(); }

void NpcTalkModule::MakeOptionsWindowModal() {
  if (Tqm_SpecialForm* options = state_->SpecialForm.get(); options && qm_MenuHandler)
    qm_MenuHandler->SetModal(true, options);
}

// Makes the window when there is none yet, unlike the calls on the conversation window, which need
// an existing one.
void NpcTalkModule::ShowDeleteRoleConfirm(int32_t mode) {
  EnsureManagedForm(state_->DeleteRoleForm).ShowMode(mode);
}

void NpcTalkModule::ConfirmSkillDeletion(std::string payload, uint8_t kind, std::vector<std::string> entries,
                                         std::function<void()> onEnd) {
  Tqm_DeleteRoleForm& confirm = EnsureManagedForm(state_->DeleteRoleForm);
  // The pending skills and the end callback are stored before the window shows, so an answer finds
  // them. Both are replaced by each new call.
  confirm.PendingSkills = {std::move(payload), kind, std::move(entries)};
  confirm.OnSkillDeletionEnd = std::move(onEnd);
  confirm.ShowMode(3);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, &confirm);
}

void NpcTalkModule::ReopenMonthCard() {
  if (Tqm_MonthCardForm3* card = state_->MonthCardForm3.get()) card->Open();
}

// Both exits are stored in the card itself, so the card must exist by now and a newly made one
// needs them set again.
void NpcTalkModule::SetMonthCardExits(std::function<void()> quitGame, std::function<void()> backToLogin) {
  Tqm_MonthCardForm3* card = state_->MonthCardForm3.get();
  if (!card) return;
  card->QuitGame = std::move(quitGame);
  card->ReturnToLogin = std::move(backToLogin);
}

// The leading :: picks the free function; without it the method would call itself without end.
void NpcTalkModule::OpenRealNameForm() { ::OpenRealNameForm(); }

void NpcTalkModule::CloseMonthCard() {
  if (Tqm_MonthCardForm3* card = state_->MonthCardForm3.get()) card->Close();
}

// The card is closed while it still exists and only then freed.
void NpcTalkModule::FreeMonthCard() {
  CloseMonthCard();
  FreeManagedForm(state_->MonthCardForm3);
}

bool NpcTalkModule::AskEventChoices(TObject* speaker, const std::string& title, const std::vector<std::string>& texts) {
  TalkQuestion q;
  q.Title = title;
  q.Partner = speaker;
  // The count is cut to the window's capacity although the whole list is passed on: two texts too
  // many still give a count equal to the capacity.
  q.AnswerCount = static_cast<int32_t>(std::min(texts.size(), static_cast<size_t>(Tqm_TalkForm::kAnswerCapacity)));
  q.Answers = texts;
  // The answer has no effect here; the callback is a real function that does nothing.
  q.OnAnswer = [](int32_t) {};
  return AskInTalkWindow(std::move(q));
}

void NpcTalkModule::OpenTalkPanel(uint16_t number, uint16_t map) {
  // The cast gives null when there is no panel root or it is of another type, and the call then
  // does nothing.
  auto* menu = dynamic_cast<TQo_Menu*>(QoMenu);
  if (menu && menu->Talk) menu->Talk->Open(number, map);
}

void NpcTalkModule::MakeTalkWindow() { EnsureTalkForm(); }

void NpcTalkModule::OpenTalk(TObject* partner, const std::vector<std::string>& pages) { OpenNpcTalk(partner, pages); }

void NpcTalkModule::WireOptionsWindow(std::function<uint8_t()> fullScreen, std::function<void(uint8_t)> setFullScreen,
                                      std::function<void(std::string&&)> keepReconnectPassword,
                                      std::function<void()> openMaterialList,
                                      std::function<void()> showReconnectWarning) {
  SpecialFormHooks.FullScreen = std::move(fullScreen);
  SpecialFormHooks.SetFullScreen = std::move(setFullScreen);
  SpecialFormHooks.SetReconnectPassword = std::move(keepReconnectPassword);
  SpecialFormHooks.ShowMaterialList = std::move(openMaterialList);
  SpecialFormHooks.WarnOfReconnect = std::move(showReconnectWarning);
}

// Assigning a fresh set drops all stored functions together with whatever they had captured.
void NpcTalkModule::UnwireOptionsWindow() { SpecialFormHooks = TSpecialFormHooks{}; }

std::string NpcTalkModule::UnscrambledPassword(const std::string& kept) const {
  std::string password = kept;
  // XOR with the same key undoes itself: (c ^ k) ^ k is c again, so the step that scrambles also
  // restores. The cast keeps the work on one unsigned byte, since char may be signed. The kept
  // text stays unchanged; only the copy is converted.
  for (char& c : password) c = static_cast<char>(static_cast<uint8_t>(c) ^ Tqm_SpecialForm::kPasswordKey);
  return password;
}
