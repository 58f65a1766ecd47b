// Code 188, house loan, house tax and land tax payments: the outcome of a
// payment; the loan answer keeps the instalments left, and a house tax paid
// too early quotes the game date.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/building/building_received.h"
#include "features/building/building_state.h"
#include "features/building/pelk_homehandle.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"

namespace {

// "今天日期: " and the game calendar as the player reads it (each field
// plus 1), taken now.
std::string GameDateLine() {
  if (!qm_SceneCtrl) return "今天日期: ";
  Tqm_SceneCtrl& scene = *qm_SceneCtrl;
  scene.UpdateCalendar();
  return "今天日期: " + std::to_string(scene.Year + 1) + "年" + std::to_string(scene.Month + 1) + "月" +
         std::to_string(scene.Day + 1) + "日" + std::to_string(scene.Period + 1) + "时" +
         std::to_string(scene.Quarter + 1) + "刻";
}

}  // namespace

void OnHouseLoanPaid(const std::string& rest) {
  const FieldReader r(rest, "house loan paid (0xBC 14)");
  const uint8_t result = r.U8(2, "result");
  const uint8_t left = r.U8(3, "instalments left");
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->CurrentHouse.LoanLeft = left;
  switch (result) {
    case 0: AddNote("你的房税贷已成功缴纳贷款期数剩" + std::to_string(left) + "期", 0); return;
    case 1: AddNote("你不是屋主 交易失败", 0); return;
    case 2: AddNote("你的金钱不足, 缴税失败", 0); return;
    case 3: AddNote(" 无法提前付款 交易失败", 0); return;
    case 4: AddNote("已经付清", 0); return;
    default: AddNote("", 0); return;
  }
}

void OnHouseTaxPaid(const std::string& rest) {
  const FieldReader r(rest, "house tax paid (0xBC 15)");
  switch (r.U8(2, "result")) {
    case 0: AddNote("你的房税贷已成功缴纳", 0); return;
    case 1: AddNote("你不是屋主 交易失败", 0); return;
    case 2: AddNote("你的金钱不足, 缴贷失败", 0); return;
    case 3: AddNote(GameDateLine() + " 无法提前付款 交易失败", 0); return;
    case 4: AddNote("房贷尚未缴完前 不用缴税", 0); return;
    default: AddNote("", 0); return;
  }
}

void OnLandTaxPaid(const std::string& rest) {
  const FieldReader r(rest, "land tax paid (0xBC 37)");
  switch (r.U8(3, "result")) {
    case 0: AddNote("你已成功缴纳地税", 0); return;
    case 1: AddNote("非地主 缴纳地税失败", 0); return;
    case 2: AddNote("你的金钱不足 缴纳地税失败", 0); return;
    case 3: AddNote("无法提前预缴", 0); return;
    default: AddNote("", 0); return;
  }
}
