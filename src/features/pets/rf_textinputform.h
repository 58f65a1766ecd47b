// The name question: a one-line question whose answer is the name of a
// player or of an organisation (the receiver of flowers or of a sky lantern,
// the organisation to merge with). Its drop-down arrow opens a names list
// (Trf_AirLightList "add007") filled from the own friend list file, online
// friends marked "[上线中]", or from the organisation table. One window,
// made with the shared dialogs and shown again by each question.
//
// The callback is called exactly once per question, as (ok, text): by OK,
// Cancel, a newer question or another modal window that replaces it. The
// modal state ends before the callback runs, so a callback may ask again.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "features/pets/rf_airlightlist.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Trf_TextInputForm : public Tqm_Form {
 public:
  using Callback = std::function<void(bool ok, const std::string& text)>;

  Trf_TextInputForm();
  ~Trf_TextInputForm() override;
  void Paint() override;

  // listMode: 0 friends, 1 no list, 2 organisations.
  void AskText(const std::string& prompt, uint8_t listMode, Callback callback);
  void Confirm();
  void Cancel();
  void ResetList();
  void ToggleList();
  // Fills the names list for the list mode.
  void FillNames();
  bool Asking() const { return static_cast<bool>(OnAnswer); }

  // The merge question's answer: refuses the own organisation's name, else
  // asks the server to merge with the named one.
  static void MergeAnswer(bool ok, const std::string& name);
  // The dissolve question's answer: sends the password typed.
  static void DissolveAnswer(bool ok, const std::string& password);

  int32_t PromptWidth = 20;
  std::string Prompt;
  uint16_t PromptColor = 0x0841;
  Tqm_ModalButton* OkButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;
  Callback OnAnswer;
  Tqm_Button* DropButton = nullptr;
  Trf_AirLightList* NamesList = nullptr;
  uint8_t ListShown = 0;
  uint8_t ListMode = 0;
  Tqm_Editor* Editor = nullptr;
  std::string PickedName;

 private:
  void Answer(bool ok);
};
