// The marriage proposal window: the question the server asks the player a
// proposal is made to, with a yes and a no button. The answer goes back as
// a wedding request; a proposal left unanswered for five minutes is refused
// by the window itself.
#pragma once
#include <cstdint>
#include <string>

#include "features/org/wedding_common.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_AskMarry : public Tqm_Form {
 public:
  static constexpr uint32_t kTimeoutMs = 300000;

  TDrel_AskMarry();
  ~TDrel_AskMarry() override;

  void Paint() override;
  // After the time-out the window refuses instead of drawing.
  void Draw(Tqm_MenuHandler& handler) override;

  // Stores the text and the frame clock's time, makes the window active and modal.
  void ShowQuestion(const std::string& text);
  void AcceptClick();
  void RefuseClick();
  void DefectAnswer(uint8_t answer);
  // Closes without answering (the window is freed at the manager's next tick);
  // a question of the window still open is withdrawn.
  void CloseForm();

  std::string Text;
  uint32_t ShownTime = 0;
  int32_t SuitorId = 0;
  Tqm_Button* AcceptButton = nullptr;
  Tqm_Button* RefuseButton = nullptr;
  TWeddingQuestion Question;

 private:
  void Answer(uint8_t answer);
  bool closed_ = false;
};
