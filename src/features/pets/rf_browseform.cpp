/*
 * Builds the whole frame in its constructor and keeps no record position of its own: the four
 * actions are moved into the buttons, so what a press does is decided by the window derived from
 * it.
 */
#include "features/pets/rf_browseform.h"

#include <utility>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

Trf_BrowseForm::Trf_BrowseForm(int32_t left, int32_t top, std::function<void()> ok, std::function<void()> cancel,
                               std::function<void()> prev, std::function<void()> next) {
  SetBounds(left, top, 599, 422);
  Picture = WidgetCanvas().FindPicture("alf001");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(552, 30, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  // Ends the modal state without running the cancel action, so work that a derived window does on
  // cancel is not done by this button.
  CloseButton->OnMouseDown = [] {
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  };
  OkButton = NewPictureButton(this, "saf001", 165, 350, 56, 30);
  OkButton->OnMouseDown = std::move(ok);
  CancelButton = NewPictureButton(this, "saf002", 365, 350, 56, 30);
  CancelButton->OnMouseDown = std::move(cancel);
  PrevButton = NewPictureButton(this, "map011", 30, 310, 25, 25);
  PrevButton->OnMouseDown = std::move(prev);
  NextButton = NewPictureButton(this, "map012", 545, 310, 25, 25);
  NextButton->OnMouseDown = std::move(next);
}
