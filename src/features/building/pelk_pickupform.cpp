/*
 * Shows a titled column of text commands over a picture, finds the one under the mouse and carries
 * it out, in many cases by sending a single request. The mode, copied from the home handle when
 * the window is made, fixes the frame, title, lines and spacing. A press runs through MouseDown,
 * LineAt, RunLine and Command, and then the window closes whatever the command did. Choices that
 * must outlast it, such as the signboard kind, are stored in the handle. OpenHomeMenu is the way
 * in, and sets the handle's mode before the window exists.
 */
#include "features/building/pelk_pickupform.h"

#include "base/qm_bytes.h"
#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/home.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The order of the entries in these tables is fixed by Command, which acts on the line's index and
// never on its text. Moving or inserting a text means changing the matching branch there.
constexpr const char* kGrantLines[] = {"1. 授权给组织所有人", "2. 输入被授权人姓名", "3. 查看授权名单"};
constexpr const char* kRevokeLines[] = {"1. 取消授权给组织所有人", "2. 输入取消被授权人姓名", "3. 取消全部授权人(不含组织)",
                                        "4. 查看授权名单"};
constexpr const char* kSignboardLines[] = {"1. 门派招牌",   "2. 武器店招牌", "3. 杂货店招牌", "4. 防具店招牌",
                                           "5. 木工所招牌", "6. 食堂招牌",   "7. 不放置招牌"};
constexpr const char* kFurnitureLines[] = {"1. 输入被授权人姓名",   "2. 输入取消被授权人姓名", "3. 授权给组织所有人",
                                           "4. 取消授权给组织所有人", "5. 取消全部授权人使用",  "6. 查看授权名单"};
constexpr const char* kPlotLines[] = {"1. 我要卖掉此空地给系统", "2. 我要在此空地建造房子", "3. 我要缴纳此空地税",
                                      "4. 我要卖掉此空地给他人"};

template <size_t N>
std::vector<std::string> PickUpLines(const char* const (&lines)[N]) {
  return std::vector<std::string>(std::begin(lines), std::end(lines));
}

// Returns a reference so that callers can read and clear the flag without testing for the command
// form. Without that form they reach a local zero instead.
uint8_t& TaxItemFlag() {
  static uint8_t none = 0;
  return qm_CommandForm ? qm_CommandForm->HouseItemUsed : none;
}

// The plot is read from the handle when the answer arrives, not when the question is put, so the
// handle is tested again here. Answers other than 1 send nothing.
void SellPlotAnswer(uint8_t answer, int32_t) {
  if (answer != 1 || !BuildingState::Of(BuildingModule::Get()).HomeHandle) return;
  if (Tqm_MsgSender* sender = HomeSender())
    SendSellPlotToSystem(*sender, PackWord(BuildingState::Of(BuildingModule::Get()).HomeHandle->ClickedMap) +
                             static_cast<char>(BuildingState::Of(BuildingModule::Get()).HomeHandle->ClickedPlot));
}

}  // namespace

TPelk_PickUpForm::TPelk_PickUpForm() {
  Mode = BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->MenuMode : 0;
  SetBounds(300, 200, 254, 240);
  SetBorder(8);  // the children stand 8 pixels inside the frame
  Enabled = true;
  // These two modes have 7 and 6 lines and need the lower close button. In mode 2 the last line
  // starts at 45 + 23 * 6 = 183 and ends at 199, whereas the four lines of mode 5 end at 136.
  const bool wide = Mode == 2 || Mode == 3;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Frame = c.FindPicture(wide ? "add002" : "add003");
  CloseButton = HomeOkCancelButton(this, false, wide ? 90 : 80, wide ? 198 : 156, [this] { Close(); });
}

TPelk_PickUpForm::~TPelk_PickUpForm() {
  // The object is already being destroyed, so the owning pointer has to let go of it; a reset
  // would delete it a second time.
  if (BuildingState::Of(BuildingModule::Get()).PickUpForm.get() == this) BuildingState::Of(BuildingModule::Get()).PickUpForm.release();
}

void TPelk_PickUpForm::ShowModal() {
  Visible = true;
  RaiseServiceWindow(this, this);
}

void TPelk_PickUpForm::Close() {
  // Tested first so that a repeated Close on a window already ended leaves the flag as it is.
  if (!closed_) TaxItemFlag() = 0;
  CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).PickUpForm, this, closed_);
}

std::string TPelk_PickUpForm::Title(uint8_t mode) {
  static constexpr const char* kTitles[] = {"请选择授权方式",       "请选择取消授权方式",     "请选择想放置的招牌",
                                            "请选择家俱授权使用方式", "请点选欲缴纳房税之房子", "请点选要如何处理此空地"};
  return mode < 6 ? kTitles[mode] : "";
}

// Built afresh for each call by Draw and LineAt, so menu 4 follows the handle's house records as
// they stand at that moment. An unknown mode gives no lines, and so nothing to press.
std::vector<std::string> TPelk_PickUpForm::Lines(uint8_t mode) {
  switch (mode) {
    case 0: return PickUpLines(kGrantLines);
    case 1: return PickUpLines(kRevokeLines);
    case 2: return PickUpLines(kSignboardLines);
    case 3: return PickUpLines(kFurnitureLines);
    case 4: {
      std::vector<std::string> lines;
      if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) return lines;
      for (const RPelk_EmptySpace& e : BuildingState::Of(BuildingModule::Get()).HomeHandle->OwnHouses) {
        // Plot 0 marks the end of the records in use.
        if (e.Plot == 0) break;
        const int32_t row = e.HouseKind != 0 ? TPelk_homeHandle::CatalogueRowOf(e.Map, e.Plot) : 0;
        // A record without a house or a catalogue row still adds an empty string, because
        // PayHouseTax uses the line number as the index into OwnHouses. Leaving it out would tax
        // the wrong house.
        lines.push_back(row ? TPelk_homeHandle::CatalogueRow(row).Address : std::string());
      }
      return lines;
    }
    case 5: return PickUpLines(kPlotLines);
    default: return {};
  }
}

int32_t TPelk_PickUpForm::LineAt(int32_t x, int32_t y) const {
  const std::vector<std::string> lines = Lines(Mode);
  const int32_t step = LineStep(Mode);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t top = 45 + step * static_cast<int32_t>(i);
    const int32_t right = 12 * static_cast<int32_t>(lines[i].size());
    if (x >= 18 && x < right && y >= top && y < top + 16) return static_cast<int32_t>(i);
  }
  return -1;
}

void TPelk_PickUpForm::Paint() { WidgetCanvas().DrawPicture(Frame, Left, Top, true); }

void TPelk_PickUpForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(0, Left + 33, Top + 20, 0, 0x001F, 0, 240, 20, Title(Mode), true);
  // The same test as for a press, so the lit line is the one a press would run. With no hit, -1
  // equals no index and nothing lights up.
  const int32_t lit = LineAt(MenuMouseX() - Left, MenuMouseY() - Top);
  const std::vector<std::string> lines = Lines(Mode);
  for (size_t i = 0; i < lines.size(); ++i) {
    const uint16_t colour = static_cast<int32_t>(i) == lit ? 0xF800 : 0x001F;
    c.DrawText(0, Left + 18, Top + 45 + LineStep(Mode) * static_cast<int32_t>(i), 0, colour, 0, 240, 20, lines[i], true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TPelk_PickUpForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  // The handler's mouse position is preferred to the arguments. Either is taken as a screen
  // position and made relative to the window for LineAt.
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  const int32_t line = LineAt(mx, my);
  if (line >= 0) RunLine(line);
}

int32_t TPelk_PickUpForm::FindRoleItem(uint16_t itemId) {
  if (!qm_Role1) return -1;
  for (int i = 0; i < qm_Role1->UsedOf(3); ++i)
    if (qm_Role1->Slot(3, i).ItemId == itemId) return i;
  return -1;
}

// Only ever sets the flag, so the caller has to clear it first.
void TPelk_PickUpForm::CheckHouseDeed(uint16_t map, uint8_t plot) {
  if (!qm_Role1) return;
  for (int i = 0; i < qm_Role1->UsedOf(3); ++i) {
    const RoleItemRec& slot = qm_Role1->Slot(3, i);
    if (slot.ItemId != kHouseDeedItem) continue;
    const int32_t scene = slot.Word;
    if (!(scene >= 23001 && scene <= 23999) && !(scene >= 24001 && scene <= 24999)) continue;
    // A scratch handle turns the deed's scene into a map and plot, which keeps the place stored in
    // the real handle untouched.
    TPelk_homeHandle probe;
    probe.SetPlotFromScene(static_cast<uint16_t>(scene));
    if (probe.PlaceMap == map && probe.PlacePlot == plot) HouseDeed = 1;
  }
}

// Needs a live handle and a line below kOwnHouses, both ensured by the callers. Payment by item
// requires 12 times the tax and the deed; the plain way requires the tax once. For a tax of 500
// that is 6000 against 500.
void TPelk_PickUpForm::PayHouseTax(int32_t line, bool byItem) {
  const RPelk_EmptySpace& house = BuildingState::Of(BuildingModule::Get()).HomeHandle->OwnHouses[static_cast<size_t>(line)];
  if (house.HouseKind == 0) return;  // an empty line
  const TPelk_homeHandle::HomeStyleRow* style = TPelk_homeHandle::StyleOf(house.HouseKind);
  const int64_t tax = style ? style->HouseTax : 0;
  const std::string request = PackWord(kHouseDeedItem) + PackWord(house.GroundScene) +
                              static_cast<char>(TPelk_homeHandle::TaxSizeCode(house.HouseKind));
  HouseDeed = 0;
  if (byItem) CheckHouseDeed(house.Map, house.Plot);
  const int64_t money = TPelk_homeHandle::OwnMoney();
  Tqm_MsgSender* sender = HomeSender();
  const int32_t taxSlot = FindRoleItem(kTaxItem);
  // A menu opened by the tax item falls through to the plain payment if the item is no longer in
  // the bag. The item is used up only after both refusals are passed, so a refused payment doesn't
  // cost it.
  if (taxSlot >= 0 && byItem) {
    if (money < 12 * tax) return AddNote("你的金钱不足, 缴税失败", 0);
    if (!HouseDeed) return AddNote("房贷尚未缴完前 不用缴税", 0);
    qm_Role1->UseItem(3, taxSlot, 0);
    if (sender) SendPayHouseTax(*sender, request);
    return;
  }
  if (money < tax) return AddNote("你的金钱不足, 缴税失败", 0);
  if (sender) SendPayHouseTax(*sender, request);
}

void TPelk_PickUpForm::RunLine(int32_t line) {
  // Command must run before Close, which clears the tax-item flag that Command reads. A negative
  // line or a missing handle skips the command but still closes the menu.
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle && line >= 0) Command(line);
  Close();  // every command closes the menu; the handle keeps the modes
}

void TPelk_PickUpForm::Command(int32_t line) {
  TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  // May be null, hence the test before each send; notes and input windows don't depend on it.
  Tqm_MsgSender* sender = HomeSender();
  const uint8_t mode = Mode;
  const bool byTaxItem = TaxItemFlag() != 0;
  switch (mode) {
    case 0:
    case 1: {
      // The menus share their lines but for withdraw's "all but the
      // organisation" line.
      const int32_t last = mode == 0 ? 2 : 3;
      if (line == 0) {
        if (mode == 1) {
          if (sender) SendRevokeHouseOrg(*sender);
        } else if (const Tqm_Man* own = OwnMan(); own && own->MapNo % 2 == 0) {
          AddNote("2楼无法授权给组织", 0);
        } else if (qm_Role1 && qm_Role1->GetOwnOrgId() != 0) {
          if (sender) SendGrantHouseOrg(*sender);
        } else {
          AddNote("你并无任何组织 无法使用此指令", 0);
        }
      } else if (line == 1) {
        OpenHomeInput(2);
      } else if (line == last) {
        if (sender) SendHousePermitList(*sender);
      } else if (mode == 1 && line == 2) {
        if (sender) SendRevokeAllHouseUse(*sender);
      }
      return;
    }
    case 2:
      if (line <= 5) {
        // The kind is stored before the input window opens, since this menu is gone by the time a
        // text is entered.
        h.SignboardKind = static_cast<uint8_t>(line);
        OpenHomeInput(4);
      } else if (line == 6) {
        h.InputMode = 4;
        h.SignboardKind = 6;
        // Removing the signboard needs no text, so the request goes out directly. The string is
        // built by count because it must hold one zero byte; an empty literal would send none.
        if (sender) SendSetSignboard(*sender, std::string(1, '\0'));
      }
      return;
    case 3: {
      // Built by count too, so that entry 0 still takes up one byte of the request.
      const std::string entry(1, static_cast<char>(h.ChosenEntry));
      switch (line) {
        case 0: h.FurniturePermitKind = 1; OpenHomeInput(2); return;
        case 1: h.FurniturePermitKind = 2; OpenHomeInput(2); return;
        case 2: if (sender) SendFurnishText(*sender, 0x09, entry + '\x01'); return;
        case 3: if (sender) SendFurnishText(*sender, 0x09, entry + '\x02'); return;
        case 4: if (sender) SendFurnishText(*sender, 0x0D, entry); return;
        case 5: if (sender) SendFurnishText(*sender, 0x0A, entry); return;
        default: return;
      }
    }
    case 4:
      // Guards the index into OwnHouses, as RunLine can be called with a line that didn't come
      // from LineAt.
      if (line < static_cast<int32_t>(TPelk_homeHandle::kOwnHouses)) PayHouseTax(line, byTaxItem);
      return;
    case 5:
      switch (line) {
        // Nothing is sent here; the sale waits for SellPlotAnswer.
        case 0: AskOkCancel(0, "你确定要卖掉此空地吗?", SellPlotAnswer); return;
        case 1: h.ChooseHouseStyle(); return;
        case 2: {
          const int32_t row = h.ClickedRow;
          // Catalogue rows count from 1, so the last row itself is valid and 0 is not.
          if (row < 1 || row > static_cast<int32_t>(TPelk_homeHandle::kCatalogueRows)) return;
          if (TPelk_homeHandle::OwnMoney() < TPelk_homeHandle::CatalogueRow(row).LandTax)
            return AddNote("你的金钱不足, 缴税失败", 0);
          if (sender) SendPayLandTax(*sender, PackWord(h.ClickedMap) + static_cast<char>(h.ClickedPlot));
          return;
        }
        case 3: OpenHomeInput(7); return;
        default: return;
      }
    default: return;
  }
}

TPelk_PickUpForm& OpenHomeMenu(uint8_t mode) {
  // Has to come first, because the constructor reads the mode from the handle.
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->MenuMode = mode;
  // An open window can't change its mode, so one of another mode is closed and replaced, while one
  // of the same mode is reused and raised again.
  if (BuildingState::Of(BuildingModule::Get()).PickUpForm && BuildingState::Of(BuildingModule::Get()).PickUpForm->Mode != mode)
    BuildingState::Of(BuildingModule::Get()).PickUpForm->Close();
  TPelk_PickUpForm& form = EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).PickUpForm);
  form.ShowModal();
  return form;
}
