/*
 * Makes and frees the long-lived home and headquarters objects. Creation fills only empty globals
 * and notes in a second pointer what it made; freeing goes by those pointers, so an object put
 * there by someone else survives.
 */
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

// These pointers stay null for a global that was already set when creation ran, and that is how
// freeing tells the two cases apart.
TMib_Work* madeWorkZones = nullptr;
TPelk_homeHandle* madeHomeHandle = nullptr;
TZOR_KBuildingNPC* madeLayoutStore = nullptr;
TZOR_KDraw* madeHomeDraw = nullptr;
TMib_KBuildingNPC* madeZoneStore = nullptr;
TMib_KDraw* madeZoneDraw = nullptr;

// The global is cleared only while it still holds the made object. Resetting made to null turns a
// second call into a no-op, as deleting null does nothing.
template <typename T>
void FreeHomeMade(T*& global, T*& made) {
  if (global == made) global = nullptr;
  delete made;
  made = nullptr;
}

// The same for a slot that owns what it holds.
template <typename T, typename D>
void FreeHomeMade(std::unique_ptr<T, D>& global, T*& made) {
  // The slot must let go without deleting, because the next line deletes the same object; reset()
  // here would free it twice.
  if (global.get() == made) global.release();
  delete made;
  made = nullptr;
}

}  // namespace

void CreateHomeSingletons(Tqm_MsgSender* sender) {
  if (!BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork.reset(madeWorkZones = new TMib_Work());
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle.reset(madeHomeHandle = new TPelk_homeHandle());
  // This runs on every call, so a repeated creation hands a new sender to the handle made earlier.
  // A handle that was already set from elsewhere keeps its own.
  if (madeHomeHandle) madeHomeHandle->Sender = sender;
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC)
    BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC.reset(madeLayoutStore = new TZOR_KBuildingNPC());
  if (!BuildingState::Of(BuildingModule::Get()).ZorKDraw) {
    BuildingState::Of(BuildingModule::Get()).ZorKDraw.reset(madeHomeDraw = new TZOR_KDraw());
    // The packs and the archive are opened only for a drawing made here; one already present is
    // taken as it is.
    madeHomeDraw->LoadPicturePacks();
    madeHomeDraw->Cache->OpenArchive();
  }
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC)
    BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC.reset(madeZoneStore = new TMib_KBuildingNPC());
  if (!KDraw) {
    KDraw = madeZoneDraw = new TMib_KDraw();
    madeZoneDraw->LoadPicturePacks();
    madeZoneDraw->Cache->OpenHeadquartersArchives();
    madeZoneDraw->LoadTenthPictures();
  }
}

// After the work zones the objects go in the reverse order of their making, so each drawing is
// freed before the layout store made ahead of it.
void FreeHomeSingletons() {
  FreeHomeMade(BuildingState::Of(BuildingModule::Get()).MibWork, madeWorkZones);
  FreeHomeMade(KDraw, madeZoneDraw);
  FreeHomeMade(BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC, madeZoneStore);
  FreeHomeMade(BuildingState::Of(BuildingModule::Get()).ZorKDraw, madeHomeDraw);
  FreeHomeMade(BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC, madeLayoutStore);
  FreeHomeMade(BuildingState::Of(BuildingModule::Get()).HomeHandle, madeHomeHandle);
}
