// The common text-input dialog: a prompt, a line of text and the callback
// that gets the answer. AskTextPlain asks for free text through the one
// instance.
#pragma once
#include <functional>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_TextInputForm : public Tqm_Form {
 public:
  using Callback = std::function<void(bool ok, const std::string& text)>;

  std::string Prompt;
  std::string Text;
  Callback OnAnswer;

  // Shows the dialog as the modal window with an empty line.
  void Ask(const std::string& prompt, Callback callback);
  // Closes the dialog (modal off, hidden at the next tick) and hands the
  // answer to the callback.
  void Answer(bool ok);
  void Cancel() { Answer(false); }
};

// The dialog (null before the toolkit start-up makes it).
extern Tqm_TextInputForm* TextInputForm;

// Asks for free text; nothing happens without the dialog.
void AskTextPlain(const std::string& prompt, Tqm_TextInputForm::Callback callback);
