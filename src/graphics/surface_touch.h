// Who is told when the pixels of a display surface are drawn on or handed
// out (TDirectDrawSurface's Lock, View, Draw, StretchDraw, Fill and
// FillRect). The frame recorder (graphics/widgets/qm_framerecorder.h) sets
// it when it is made, to know when the back buffer is drawn on outside its
// own calls. A kept layer's pass (graphics/widgets/qm_keptlayer.h) puts its
// own in place while it records, passes each touch on to the one it found,
// and puts that one back when the pass ends.
#pragma once

class TDirectDrawSurface;

// Called with the surface touched; null: nobody is told.
extern void (*SurfaceTouched)(const TDirectDrawSurface* surface);
