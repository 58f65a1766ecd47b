#include "features/building/home_singletons.h"

#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/zor_cachepic.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "features/building/building_module.h"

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
  if (!BuildingModule::Get().HomeHandle) BuildingModule::Get().HomeHandle = madeHomeHandle = new TPelk_homeHandle();
  if (madeHomeHandle) madeHomeHandle->Sender = sender;
  if (!BuildingModule::Get().ZorKBuildingNPC)
    BuildingModule::Get().ZorKBuildingNPC = madeLayoutStore = new TZOR_KBuildingNPC();
  if (!BuildingModule::Get().ZorKDraw) {
    BuildingModule::Get().ZorKDraw = madeHomeDraw = new TZOR_KDraw();
    madeHomeDraw->LoadPicturePacks();
    madeHomeDraw->Cache->OpenArchive();
  }
  if (!BuildingModule::Get().MibKBuildingNPC)
    BuildingModule::Get().MibKBuildingNPC = madeZoneStore = new TMib_KBuildingNPC();
  if (!KDraw) {
    KDraw = madeZoneDraw = new TMib_KDraw();
    madeZoneDraw->LoadPicturePacks();
    madeZoneDraw->Cache->OpenHeadquartersArchives();
    madeZoneDraw->LoadTenthPictures();
  }
}

void FreeHomeSingletons() {
  FreeHomeMade(KDraw, madeZoneDraw);
  FreeHomeMade(BuildingModule::Get().MibKBuildingNPC, madeZoneStore);
  FreeHomeMade(BuildingModule::Get().ZorKDraw, madeHomeDraw);
  FreeHomeMade(BuildingModule::Get().ZorKBuildingNPC, madeLayoutStore);
  FreeHomeMade(BuildingModule::Get().HomeHandle, madeHomeHandle);
}
