#include "features/building/home_singletons.h"

#include "features/building/building_state.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_work.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/zor_cachepic.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"

namespace {

TMib_Work* madeWorkZones = nullptr;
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
  if (!BuildingState::Get().MibWork) BuildingState::Get().MibWork = madeWorkZones = new TMib_Work();
  if (!BuildingState::Get().HomeHandle) BuildingState::Get().HomeHandle = madeHomeHandle = new TPelk_homeHandle();
  if (madeHomeHandle) madeHomeHandle->Sender = sender;
  if (!BuildingState::Get().ZorKBuildingNPC)
    BuildingState::Get().ZorKBuildingNPC = madeLayoutStore = new TZOR_KBuildingNPC();
  if (!BuildingState::Get().ZorKDraw) {
    BuildingState::Get().ZorKDraw = madeHomeDraw = new TZOR_KDraw();
    madeHomeDraw->LoadPicturePacks();
    madeHomeDraw->Cache->OpenArchive();
  }
  if (!BuildingState::Get().MibKBuildingNPC)
    BuildingState::Get().MibKBuildingNPC = madeZoneStore = new TMib_KBuildingNPC();
  if (!KDraw) {
    KDraw = madeZoneDraw = new TMib_KDraw();
    madeZoneDraw->LoadPicturePacks();
    madeZoneDraw->Cache->OpenHeadquartersArchives();
    madeZoneDraw->LoadTenthPictures();
  }
}

void FreeHomeSingletons() {
  FreeHomeMade(BuildingState::Get().MibWork, madeWorkZones);
  FreeHomeMade(KDraw, madeZoneDraw);
  FreeHomeMade(BuildingState::Get().MibKBuildingNPC, madeZoneStore);
  FreeHomeMade(BuildingState::Get().ZorKDraw, madeHomeDraw);
  FreeHomeMade(BuildingState::Get().ZorKBuildingNPC, madeLayoutStore);
  FreeHomeMade(BuildingState::Get().HomeHandle, madeHomeHandle);
}
