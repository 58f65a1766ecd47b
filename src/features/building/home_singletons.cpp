#include "features/building/home_singletons.h"

#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/zor_cachepic.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"

namespace {

TPelk_homeHandle* madeHomeHandle = nullptr;
TZOR_KBuildingNPC* madeLayoutStore = nullptr;
TZOR_KDraw* madeHomeDraw = nullptr;
TMib_KBuildingNPC* madeZoneStore = nullptr;
TMib_KDraw* madeZoneDraw = nullptr;

template <typename T>
void FreeHomeMade(T*& global, T*& made) {
  if (global == made) global = nullptr;
  delete made;
  made = nullptr;
}

}  // namespace

void CreateHomeSingletons(Tqm_MsgSender* sender) {
  if (!HomeHandle) HomeHandle = madeHomeHandle = new TPelk_homeHandle();
  if (madeHomeHandle) madeHomeHandle->Sender = sender;
  if (!ZorKBuildingNPC) ZorKBuildingNPC = madeLayoutStore = new TZOR_KBuildingNPC();
  if (!ZorKDraw) {
    ZorKDraw = madeHomeDraw = new TZOR_KDraw();
    madeHomeDraw->LoadPicturePacks();
    madeHomeDraw->Cache->OpenArchive();
  }
  if (!MibKBuildingNPC) MibKBuildingNPC = madeZoneStore = new TMib_KBuildingNPC();
  if (!KDraw) {
    KDraw = madeZoneDraw = new TMib_KDraw();
    madeZoneDraw->LoadPicturePacks();
    madeZoneDraw->Cache->OpenHeadquartersArchives();
    madeZoneDraw->LoadTenthPictures();
  }
}

void FreeHomeSingletons() {
  FreeHomeMade(KDraw, madeZoneDraw);
  FreeHomeMade(MibKBuildingNPC, madeZoneStore);
  FreeHomeMade(ZorKDraw, madeHomeDraw);
  FreeHomeMade(ZorKBuildingNPC, madeLayoutStore);
  FreeHomeMade(HomeHandle, madeHomeHandle);
}
