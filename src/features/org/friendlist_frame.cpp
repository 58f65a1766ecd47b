/*
 * Sets up the common window on a form the caller passes in, then gives it four new child widgets
 * and returns plain pointers to them, so that the caller can attach handlers.
 */
#include "features/org/friendlist_frame.h"

#include "graphics/widgets/qm_canvas.h"

TFriendListFrameParts BuildFriendListFrame(Tqm_Form& form, const TFriendListFrameLayout& layout) {
  TFriendListFrameParts parts;
  form.SetBounds(290, 85, 260, 350);
  form.SetBorder(8);
  form.LoadBorder2();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  form.Picture = c.FindPicture("add010");
  parts.TrackPicture = c.FindPicture("scr004");
  parts.Close = new Tqm_CloseButton(&form);
  parts.Close->SetBounds(223, 5, 16, 16);
  parts.Close->Picture = c.FindPicture("cls002");
  parts.Up = new Tqm_Button(&form);
  parts.Up->SetBounds(230, layout.UpTop, 12, 12);
  parts.Up->Picture = c.FindPicture("scr007");
  parts.Down = new Tqm_Button(&form);
  // Reads the height that SetBounds gave the form above, so that call has to come first: 350 - 32
  // puts this button's top at 318.
  parts.Down->SetBounds(230, form.Height - 32, 12, 12);
  parts.Down->Picture = c.FindPicture("scr008");
  parts.Thumb = new Tqm_ScrollButton(&form);
  parts.Thumb->SetBounds(231, layout.ThumbLow, 10, 10);
  parts.Thumb->Picture = c.FindPicture("scr005");
  parts.Thumb->Orientation = 1;
  parts.Thumb->SetMinPos(layout.ThumbLow);
  parts.Thumb->SetMaxPos(layout.ThumbHigh);
  return parts;
}
