/*
 * Builds the buttons of the home's windows in layers: the OK/cancel maker picks a picture and
 * passes it on, the close maker adds a tag, and both end in HomeButton, which creates the widget.
 */
#include "features/building/home_buttons.h"

#include <string>

#include "graphics/memsur.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"

Tqm_Button* HomeButton(Tqm_GrBasic* owner, std::string_view picture, int32_t x, int32_t y, int32_t w, int32_t h,
                       std::function<void()> action) {
  auto* b = new Tqm_Button(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = WidgetCanvas().FindPicture(picture);
  b->OnMouseDown = std::move(action);
  return b;
}

Tqm_Button* HomeCloseButton(Tqm_GrBasic* owner, std::string_view picture, int32_t x, int32_t y, int32_t w, int32_t h,
                            std::function<void()> action) {
  Tqm_Button* b = HomeButton(owner, picture, x, y, w, h, std::move(action));
  b->Tag = 9;  // the close buttons' tag
  return b;
}

Tqm_Button* HomeOkCancelButton(Tqm_GrBasic* owner, bool ok, int32_t x, int32_t y, std::function<void()> action) {
  // The makers take a view of this local string, which stays alive until their calls return.
  std::string picture = ok ? "flw002" : "flw003";
  if (IsSimplifiedMode(false)) picture += "s";
  // Only cancel takes the tagged path; OK keeps the tag its constructor gave it.
  if (!ok) return HomeCloseButton(owner, picture, x, y, 48, 20, std::move(action));
  return HomeButton(owner, picture, x, y, 48, 20, std::move(action));
}
