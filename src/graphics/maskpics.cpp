#include "graphics/maskpics.h"

#include "graphics/mrgfile.h"

Tqm_PlainPic MaskPic1[2];
Tqm_PlainPic MaskPic2[2];
Tqm_PlainPic MaskPic3[2];
Tqm_PlainPic MaskPic4[2];

namespace {

Tqm_PlainPic* const kMasks[8] = {&MaskPic1[0], &MaskPic1[1], &MaskPic2[0], &MaskPic2[1],
                                 &MaskPic3[0], &MaskPic3[1], &MaskPic4[0], &MaskPic4[1]};

}  // namespace

bool LoadStartupPictures() {
  Tqm_MrgFile archive("pic\\mask.mrg");
  bool all = true;
  for (int32_t i = 0; i < 8; ++i) {
    kMasks[i]->FreePixels();
    if (!kMasks[i]->LoadRawFromArchive(archive, i)) {
      kMasks[i]->FreePixels();
      all = false;
    }
  }
  return all;
}

void FreeStartupPictures() {
  for (Tqm_PlainPic* p : kMasks) p->FreePixels();
}

Tqm_PlainPic* MaskPicture(int kind, int frame) {
  if (kind < 1 || kind > 4 || frame < 0 || frame > 1) return nullptr;
  return kMasks[(kind - 1) * 2 + frame];
}
