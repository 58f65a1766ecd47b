// The guide window: the thirteen topics of the built-in guide; the enter
// button shows the chosen topic's page full screen and a click leaves it
// (topic 2 first steps through its three pages).
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_NewInfoForm : public Tqm_Form {
 public:
  static constexpr int32_t kTopicCount = 13;
  Tqm_NewInfoForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The right press: leaves a shown page (nothing in the list).
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void EnterTopic();
  void LoadPagePicture();
  // The page picture's name for the topic and sub-page.
  std::string PageName() const;
  // The topic whose cell holds the window point, -1 for none.
  static int32_t TopicAt(int32_t x, int32_t y);
  static const char* TopicTitle(int32_t topic);

  int32_t Topic = 0;
  int32_t SubPage = 0;
  uint8_t PageShown = 0;
  int32_t PagePicture = -1;
  Tqm_Button* EnterButton = nullptr;      // children: freed with the window
  Tqm_ModalButton* CloseButton = nullptr;

 private:
  void LeavePage();
};

// The guide window (null until first opened in the game stage).
extern Tqm_NewInfoForm* qm_NewInfoForm;
// Opens the guide window: made and registered on first use, shown at the
// window manager's next pass.
void OpenNewInfoForm();
