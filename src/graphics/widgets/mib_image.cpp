/*
 * Paints the picture at its own offset from the parent's origin.
 */
#include "graphics/widgets/mib_image.h"

#include "graphics/widgets/qm_canvas.h"

void TMib_Image::Paint() {
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawPicture(Picture, o.X + Left, o.Y + Top, false);
}
