// Code 188, house permits, signboards and doors: who may use the house
// (single players by name, or the owner's organisation), the signboard
// chosen and the doors of the two floors.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/building/building_received.h"
#include "features/building/building_state.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_permitfrilistform.h"
#include "features/building/zor_kdraw.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"

namespace {

// The line of one permit given (granted) or withdrawn.
std::string HousePermitLine(bool granted, uint8_t result, const std::string& name) {
  // Results 1 and 2 build on this opening. A grant with result 2 for "A" gives "授权给A失败(满额)"; the
  // same result for a withdrawal says that A held no permit.
  const std::string head = granted ? "授权给" : "取消授权给";
  // Result 3 has one line for both directions and leaves the name out. An unlisted result gives an
  // empty text, which the callers still pass to AddNote.
  switch (result) {
    case 1: return head + name + "成功";
    case 2: return head + name + (granted ? "失败(满额)" : "失败(此人未被授权)");
    case 3: return "查无此人或此人不在线上";
    default: return "";
  }
}

}  // namespace

void OnHousePermitGranted(const std::string& rest) {
  const FieldReader r(rest, "house permit (0xBC 4)");
  const uint8_t result = r.U8(2, "result");
  // The name has no length byte: it is everything from byte 3 to the end of the message.
  AddNote(HousePermitLine(true, result, std::string(r.Rest(3, "name"))), 0);
}

void OnHousePermitRevoked(const std::string& rest) {
  const FieldReader r(rest, "house permit withdrawn (0xBC 5)");
  const uint8_t result = r.U8(2, "result");
  // The layout matches the grant; the false flag alone selects the withdrawal wording.
  AddNote(HousePermitLine(false, result, std::string(r.Rest(3, "name"))), 0);
}

void OnHousePermitsCleared(const std::string& rest) {
  // The house number is read but not used, since the note is the same for every house.
  FieldReader(rest, "house permits withdrawn (0xBC 6)").U16(0, "house");
  AddNote("你已经取消授权给所有人", 0);
}

void OnHousePermitList(const std::string& rest) {
  // The window must exist before the next line binds a reference to it.
  EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).PermitFriListForm);
  TPelk_PermitFriListForm& window = *BuildingState::Of(BuildingModule::Get()).PermitFriListForm;
  FieldReader r(rest, "house permit list (0xBC 7)");
  r.NextU16("house");
  if (r.NextU8("organisation mark") == 1) window.OrgMark = 1;
  // A name whose length passes the end takes what is left.
  while (r.Remaining() > 0) {
    // With a length of 10 and 4 bytes left, 4 are taken and the loop ends. A length of 0 adds an
    // empty name but still uses up its own byte, so the loop always moves forward.
    const size_t length = r.NextU8("name length");
    window.AddName(std::string(r.NextBytes(std::min(length, r.Remaining()), "name")));
  }
  // The list is shown once, after the last name has been added.
  window.ShowList();
}

void OnHouseOrgPermit(const std::string& rest) {
  const FieldReader r(rest, "organisation permit (0xBC 8)");
  const uint8_t result = r.U8(2, "result");
  // A result other than 1 or 2 hands AddNote an empty text.
  AddNote(result == 1 ? "授权给组织成功" : result == 2 ? "取消授权给组织成功" : "", 0);
}

void OnSignboardResult(const std::string& rest) {
  const FieldReader r(rest, "signboard (0xBC 9)");
  static constexpr const char* kSignboards[] = {"门派招牌",   "武器店招牌", "杂货店招牌",
                                                "防具店招牌", "木工所招牌", "食堂招牌"};
  // Kinds count from 1 and the table from 0: kind 3 takes entry 2, "杂货店招牌". The limit of 6 below
  // must follow the length of the table, and 0 stands for no signboard.
  const uint8_t kind = r.U8(2, "signboard kind");
  if (kind == 0) AddNote("你的家目前没有放置招牌", 0);
  else if (kind <= 6) AddNote(std::string("招牌放置成功, 目前的招牌是") + kSignboards[kind - 1], 0);
  else AddNote("", 0);
}

void OnHouseDoorChanged(const std::string& rest) {
  const FieldReader r(rest, "door (0xBC 10)");
  const uint8_t state = r.U8(2, "door state");
  const int32_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  // An odd map number means the ground floor and an even one the upper floor. This one flag picks
  // both the door field and the wording; without a scene the map is 0, which counts as upper.
  const bool ground = map % 2 != 0;
  // The door is the current plot's; without that plot only the line is shown.
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle &&
      BuildingState::Of(BuildingModule::Get()).HomeHandle->CurrentPlot < BuildingState::Of(BuildingModule::Get()).HomeHandle->PlotList.size()) {
    // This is a reference into the plot list, so the new state is stored in the list itself. The
    // index was checked against the list size just before.
    RPelk_EmptySpace& plot = BuildingState::Of(BuildingModule::Get()).HomeHandle->PlotList[BuildingState::Of(BuildingModule::Get()).HomeHandle->CurrentPlot];
    (ground ? plot.GroundDoor : plot.UpperDoor) = state;
  }
  // A state other than 1 or 2 is stored like the others but shows no line.
  if (state == 1) AddNote(ground ? "你已经把1楼房子的门打开" : "你已经把2楼房子的门打开", 0);
  if (state == 2) AddNote(ground ? "你已经把1楼房子的门关闭" : "你已经把2楼房子的门关闭", 0);
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) return;
  // The house is selected again once its plot has the new door state, and only then does the
  // drawing take UpperDoor from CurrentHouse. In the other order the drawing would get the value
  // from before the selection.
  BuildingState::Of(BuildingModule::Get()).HomeHandle->SelectCurrentHouse(map);
  if (BuildingState::Of(BuildingModule::Get()).ZorKDraw)
    BuildingState::Of(BuildingModule::Get()).ZorKDraw->UpperDoor = BuildingState::Of(BuildingModule::Get()).HomeHandle->CurrentHouse.UpperDoor;
}
