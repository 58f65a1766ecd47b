// The picture beside the memo in the mail writing window: draws its Picture
// as a picture database picture, not transparent.
#pragma once
#include "graphics/widgets/qm_button.h"

class TMib_Image : public Tqm_Image {
 public:
  using Tqm_Image::Tqm_Image;
  void Paint() override;
};
