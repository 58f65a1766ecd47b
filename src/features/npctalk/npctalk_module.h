#pragma once

// The NPC talk window, the shared text and choice window, the account windows of the system menu.
// Depends on: no other feature

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/module_slot.h"

class TDrel_Form;
class TObject;
struct Tqm_InputRegistry;

// What the rest of the game asks of the talk windows; the windows stay
// inside the feature (npctalk_state.h). One object, built by the shell at
// start-up (BuildModules) in the listed order.
class NpcTalkState;
class NpcTalkModule : public ModuleSlot<NpcTalkModule> {
 public:
  NpcTalkModule();
  ~NpcTalkModule();

  // ---- the shell's wiring ----
  // The NPC talk's part in the game's input (the shared list window).
  // Adds the NPC talk's steps to the input router's lists (WireGameInput).
  void WireInput(Tqm_InputRegistry& input);
  // What the NPC talk feature adds to the shared windows (ui/registries.h):
  // the command panel's leave-the-school and delete-the-role commands and the
  // password change window of the system menu.
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  // ---- the shared text and choice window ----
  // The window, made and registered with the window manager when there is
  // none (one for the whole game stage).
  TDrel_Form& TextWindow();
  // Each does nothing (or answers 0 / false) while the window does not exist.
  bool HasChoiceWindow() const;
  // `window` is the choice window.
  bool IsChoiceWindow(const TDrel_Form* window) const;
  // Runs `step` on the window while it exists (a row callback given the
  // window it belongs to).
  void ForChoiceWindow(const std::function<void(TDrel_Form&)>& step);
  bool ChoiceWindowVisible() const;
  // The window shows a list or a page (its Shown flag).
  bool ChoiceWindowShown() const;
  void CloseChoiceWindow();
  void CloseVisibleChoiceWindow();
  void CloseShownChoiceWindow();
  // A shown window holding another kind of list closes.
  void CloseChoiceListOtherThan(int32_t listKind);
  void SetChoiceListKind(int32_t listKind);
  // The window becomes the window manager's modal window.
  void MakeChoiceWindowModal();
  // The rows highlight under the mouse (or not).
  void SetChoiceHoverHighlight(bool on);
  int32_t ChoiceUserValue() const;
  int32_t ChoiceTag() const;
  int32_t ChoiceRowValue(int32_t row) const;
  bool ChoiceHasRow(int32_t row) const;
  // The row (1-based) of the window's lines reads `text`; nothing for a row
  // it does not have.
  void SetChoiceLine(int32_t row, const std::string& text);
  // The count the window keeps, and its second header line with a new count.
  int32_t ChoiceUserCount() const;
  void SetChoiceUserCount(int32_t count, const std::string& header2);
  // After the window's own reaction to a row's select or click, `after` runs.
  void FollowChoiceRows(std::function<void()> after);
  // The first row value is `mark`: the row values are cleared; true then.
  bool TakeChoiceMark(int32_t mark);
  // The bag slot the window holds as pending (0 none).
  int32_t ChoicePendingValue() const;
  void ClearChoicePendingValue();
  // The row's item shows its description when the mouse rests on it.
  void ArmChoiceRowItemInfo(int32_t row);
  // The mouse is over row `index` of the window.
  bool ChoiceHoverRowIs(int32_t index) const;

  // ---- the conversation window ----
  bool HasTalkWindow() const;
  bool TalkWindowVisible() const;
  void HideTalkWindow();
  void SetTalkPageText(const std::string& text);
  // How many times the window opened (0 without it).
  uint32_t TalkOpenings() const;
  // A question in the window: the name line, the page (or, with KeepPage,
  // the page it shows), the portrait (a partner, an NPC number, or the one
  // it has), the first AnswerCount answers and what an answer does.
  struct TalkQuestion {
    std::string Title;
    std::string Page;
    bool KeepPage = false;
    std::optional<TObject*> Partner;
    std::optional<int32_t> SpeakerNpc;
    int32_t AnswerCount = 0;
    std::vector<std::string> Answers;
    std::function<void(int32_t index)> OnAnswer;
  };
  // False without the window.
  bool AskInTalkWindow(TalkQuestion question);
  // The game stage ends: the window is freed.
  void CloseTalkWindow();

  // ---- the system menu's windows ----
  // The options window and the role deletion confirmation are freed.
  void CloseSystemMenuWindows();
  bool OptionsWindowVisible() const;
  // The options window opens (made and registered on first use).
  void OpenOptionsWindow();
  // The options window (while it exists) becomes the modal window.
  void MakeOptionsWindowModal();
  // The confirmation window (made and registered when missing) shows a mode.
  void ShowDeleteRoleConfirm(int32_t mode);
  // The confirmation of a skill deletion (mode 3) shows modal with the
  // deletion payload, its kind byte and the queued entries; onEnd runs once
  // when the question ends, sent or cancelled.
  void ConfirmSkillDeletion(std::string payload, uint8_t kind, std::vector<std::string> entries,
                            std::function<void()> onEnd);
  // The registration window, once a login result asked for it.
  void ReopenMonthCard();
  void SetMonthCardExits(std::function<void()> quitGame, std::function<void()> backToLogin);
  void CloseMonthCard();
  // The registration window, once the login succeeded: closed and freed.
  void FreeMonthCard();
  // The real-name registration window opens (made and registered when it
  // does not exist).
  void OpenRealNameForm();

  // A map event's choice list in the talk window: its texts as the answers
  // (as many as the window holds), the speaker's name as its title; a
  // choice ends nothing else. Whether the window asks it.
  bool AskEventChoices(TObject* speaker, const std::string& title, const std::vector<std::string>& texts);

  // The talk menu's panel opens the NPC's talk (a press on an NPC).
  void OpenTalkPanel(uint16_t number, uint16_t map);

  // The shared talk window is made (once).
  void MakeTalkWindow();

  // The talk window opens with the partner's pages.
  void OpenTalk(TObject* partner, const std::vector<std::string>& pages);

  // The options window's hooks: the program's full-screen flag and its
  // setter, the keeping of the scrambled reconnection password, the opening of
  // the material list, the reconnection warning's list; and their end.
  void WireOptionsWindow(std::function<uint8_t()> fullScreen, std::function<void(uint8_t)> setFullScreen,
                         std::function<void(std::string&&)> keepReconnectPassword,
                         std::function<void()> openMaterialList, std::function<void()> showReconnectWarning);

  void UnwireOptionsWindow();
  // The reconnection password the options window kept scrambled, in clear.
  std::string UnscrambledPassword(const std::string& kept) const;

 private:
  friend class NpcTalkState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<NpcTalkState> state_;
};
