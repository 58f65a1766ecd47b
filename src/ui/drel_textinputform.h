// The shared one-line question with suggestions: a prompt, an editor, OK and
// Cancel, and a drop-down arrow that pops up a scrolling list of suggestions
// (TDrel_TextInputPop) from which one click fills the editor. The caller
// chooses where the suggestions come from when it creates the window (the
// list kind, 0..6). At most one window exists (DrelTextInputForm).
//
// The caller's answer callback is called exactly once per question, as
// (ok, text): by OK (1, the editor's text), by Cancel, by a newer question
// that replaces it, by another modal window that replaces it, or by a close
// from outside (each 0, ""). The window leaves the window manager and the
// shared variable before the callback runs, so a callback may at once open a
// new window; the window itself is freed at the next tick.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_popform.h"

class TDrel_TextInputForm;

class TDrel_TextInputPop : public TDrel_PopForm {
 public:
  explicit TDrel_TextInputPop(TDrel_TextInputForm* owner = nullptr);
  // The entry count; the rows shown become the smaller of it and 8. The list
  // goes back to its top.
  void SetItemCount(int32_t count);
  // The suggestion under a screen point (-1 none); a press row reaches from
  // x 4, the lit row from x 5.
  int32_t EntryAt(int32_t x, int32_t y, int32_t fromX) const;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  TDrel_TextInputForm* Owner = nullptr;
};

class TDrel_TextInputForm : public Tqm_Form {
 public:
  using Callback = std::function<void(bool ok, const std::string& text)>;

  static constexpr int32_t kRows = 8;
  static constexpr int32_t kGroupCount = 6;

  // Builds the window for a list kind and fills its suggestions. Not yet
  // registered: OpenDrelTextInput does that.
  explicit TDrel_TextInputForm(uint8_t listKind = 0);
  ~TDrel_TextInputForm() override;

  void Paint() override;
  // A press on a place group tab (list kind 5).
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Asks: clears and focuses the editor, stores the prompt and the callback,
  // makes the window modal. A question still waiting gets its cancel answer
  // first.
  void AskText(const std::string& prompt, Callback callback);
  // OK: closes the window, then answers (1, the editor's text).
  void Confirm();
  // Cancel (the button, or a modal window that replaces this one): closes
  // the window, then answers (0, "").
  void Cancel();
  // Leaves the window manager and the shared variable, frees the drop-down
  // list at once and the window at the next tick; a question still waiting
  // gets its cancel answer after that. A second call does nothing.
  void Close();
  // The drop-down arrow: pops the list up below the editor; list kind 5
  // refills it from the current group and puts the first place into the editor.
  void OpenDropDown();
  // A press on a tab: the group becomes current, then as OpenDropDown.
  void ChooseGroup(int32_t group);
  // Puts suggestion index into the editor (nothing outside the list).
  void TakeEntry(int32_t index);
  // The caller's own entries (list kind 0): replaces the suggestions.
  void SetSuggestions(std::vector<std::string> entries);
  // The tab under a window-relative point (-1 none).
  int32_t TabAt(int32_t x, int32_t y) const;

  // The suggestions of a list kind (place group for kind 5).
  static std::vector<std::string> SuggestionsOf(uint8_t listKind, int32_t group);

  bool Closed() const { return closed_; }
  bool Asking() const { return static_cast<bool>(OnAnswer); }

  int32_t PromptWidth = 20;
  std::string Prompt;
  uint16_t PromptColor = 0x0841;
  static constexpr uint16_t PromptBackColor = 0;
  Tqm_Button* DropButton = nullptr;
  int32_t FramePicture = -1;
  Callback OnAnswer;
  Tqm_ModalButton* OkButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;
  Tqm_Editor* Editor = nullptr;
  TDrel_TextInputPop* Pop = nullptr;
  uint8_t ListKind = 0;
  uint8_t PlaceGroup = 0;
  std::vector<std::string> Suggestions;

 private:
  // Detaches, then hands the answer to the waiting callback.
  void Finish(bool ok, const std::string& text);
  bool closed_ = false;
  TDrel_TextInputPop* ownedPop_ = nullptr;  // the list this window made
};

// The one window while it exists (null while none).
extern TDrel_TextInputForm* DrelTextInputForm;

// What the window reads of the features above it: the skills set it when
// they make their state. Unset, list kind 6 suggests nothing.
struct TTextInputHooks {
  // The names list kind 6 suggests: those the advanced skills may
  // authorise (none without the advanced skills).
  std::function<std::vector<std::string>()> AuthorisationNames;
};
extern TTextInputHooks TextInputHooks;

// The opener's first step: creates and registers the window for the list
// kind when none is open; the open window otherwise.
TDrel_TextInputForm* OpenDrelTextInput(uint8_t listKind);

// Asks for a text in the one window, made for the list kind (its drop-down
// list not registered) when none is open; answer takes the answer.
void AskTextInWindow(uint8_t listKind, const std::string& prompt, TDrel_TextInputForm::Callback answer);
