/*
 * Drives the home's single text question, whose meaning is held in the home handle's InputMode
 * rather than in the dialog. OpenHomeInput stores the mode and shows the form; Prompt and Confirm
 * read the mode again when they run, so both follow its current value. Confirm turns the text into
 * an id, a price or packed bytes and sends the request. Renting out takes mode 0 then 3, selling
 * to a player 7 then 8, and the handle carries the id from the first dialog to the second.
 */
#include "features/building/pelk_inputform.h"

#include "base/qm_bytes.h"
#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "features/building/pelk_homehandle.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/home.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_playermanager.h"

namespace {

// Names and signboard texts go out in the server's character set.
std::string HomeConverted(const std::string& text) { return GbToBig5(text, IsSimplifiedMode(false)); }

// The id of a player on the map by name (case-insensitive); empty when none.
std::optional<uint32_t> HomePlayerIdByName(const std::string& name) {
  const Tqm_Player* p = OnlinePlayer(name);
  if (!p) return std::nullopt;
  return static_cast<uint32_t>(p->Id);
}

}  // namespace

TPelk_InPutForm::TPelk_InPutForm() {
  SetBounds(300, 200, 194, 133);
  SetBorder(8);  // the children stand 8 pixels inside the frame
  Enabled = true;
  Frame = WidgetCanvas().FindPicture("add004");
  Editor = new Tqm_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  Editor->TextColor = 0xFFE0;
  Editor->BackColor = 0;
  Editor->CaretPicture = WidgetCanvas().FindPicture("yes003");
  // One editor serves all modes, so a tighter limit, such as the 16 bytes of a signboard, is
  // checked in Confirm.
  Editor->SetMaxLength(32);
  Editor->OnEnter = [this] { Confirm(); };
  HomeOkCancelButton(this, true, 30, 89, [this] { Confirm(); });
  CancelButton = HomeOkCancelButton(this, false, 112, 89, [this] { Cancel(); });
}

TPelk_InPutForm::~TPelk_InPutForm() {
  // A slot that still points here must let go without deleting, or it would later delete a form
  // that is already being destroyed.
  if (BuildingState::Of(BuildingModule::Get()).HomeInputForm.get() == this) BuildingState::Of(BuildingModule::Get()).HomeInputForm.release();
}

void TPelk_InPutForm::Show() {
  Visible = true;
  RaiseServiceWindow(this, Editor);
}

void TPelk_InPutForm::Close() { CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).HomeInputForm, this, closed_); }

void TPelk_InPutForm::Reopen(uint8_t mode) {
  // The looked-up id has to be in the handle by now, because the dialog that asked for it ends
  // here.
  Close();
  OpenHomeInput(mode);
}

std::optional<uint64_t> TPelk_InPutForm::DigitsValue(std::string_view text, uint64_t limit) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Leading zeros are accepted, so "007" gives 7. With a limit of 6000000, "6000001" fails on
    // its last digit. A caller's limit must stay below about 1.8e18, or this step could wrap
    // before the comparison.
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > limit) return std::nullopt;  // also keeps the next step within 64 bits
  }
  return value;
}

// "Al,,Bob" becomes 02 A l 00 03 B o b. An empty text still yields one zero byte, so a caller that
// wants no names must test for that first.
std::string TPelk_InPutForm::PackNames(std::string_view text) {
  std::string packed;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    const std::string_view name = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::string_view kept = name.substr(0, 255);
    packed.push_back(static_cast<char>(kept.size()));
    packed.append(kept);
    if (comma == std::string_view::npos) return packed;
    // After a trailing comma start equals the text's size, which substr accepts, so the last piece
    // is packed as an empty name.
    start = comma + 1;
  }
}

std::string TPelk_InPutForm::Prompt(int32_t& x) {
  // Without a home handle the mode counts as 0 and the renter's prompt is shown, although Confirm
  // then does nothing.
  const uint8_t mode = BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->InputMode : 0;
  switch (mode) {
    case 0: x = 33; return "请输入租贷人姓名";
    case 2: {
      const uint8_t menu = BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->MenuMode : 0;
      // Mode 2 serves both permitting and withdrawing. Menu 0, or menu 3 with permit kind 1, asks
      // whom to permit; the other combinations ask whom to withdraw, a longer prompt that starts
      // further left.
      const bool grant = menu == 0 || (menu == 3 && BuildingState::Of(BuildingModule::Get()).HomeHandle->FurniturePermitKind == 1);
      x = grant ? 27 : 11;
      return grant ? "请输入被授权人姓名" : "请输入取消被授权人姓名";
    }
    case 3: x = 40; return "请输入欲租贷价钱";
    case 4: x = 40; return "请输入招牌名称";
    case 5: x = 40; return "请输入欲卖出价钱";
    case 6: x = 40; return "请设定使用价钱";
    case 7: x = 33; return "请输入买家姓名";
    case 8: x = 33; return "请输入欲售出价钱";
    default: x = 0; return "";
  }
}

void TPelk_InPutForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Frame, Left, Top, true);
  int32_t x = 0;
  const std::string prompt = Prompt(x);
  if (!prompt.empty()) c.DrawText(0, Left + x, Top + 20, 0, 0x001F, 0, 180, 20, prompt, true);
}

void TPelk_InPutForm::Confirm() {
  // The closed form lives on until the next tick, so a further Enter or OK in between must not
  // send a second request.
  if (closed_ || !BuildingState::Of(BuildingModule::Get()).HomeHandle) return;
  TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  Tqm_MsgSender* sender = HomeSender();
  const std::string text = Editor->Text;
  switch (h.InputMode) {
    case 0:
    case 7: {
      const std::optional<uint32_t> id = HomePlayerIdByName(text);
      if (!id) {
        Close();
        return AddNote("查无此人或此人不在线上", 0);
      }
      // The renter's name is only the first half of the question; mode 3 asks the rent and sends
      // both together.
      if (h.InputMode == 0) {
        h.RenterId = *id;
        return Reopen(3);
      }
      h.BuyerId = *id;
      if (h.IsOwnPlayer(*id)) {
        Close();
        return AddNote("输入错误 不能卖地给自己", 0);
      }
      return Reopen(8);
    }
    case 3:
    case 8: {
      // Prices go out as 32-bit values: anything else is refused unsent.
      const std::optional<uint64_t> price = DigitsValue(text, 0xFFFFFFFFu);
      if (!price) {
        // A bad number leaves the dialog open with an emptied editor, so the player can type
        // again.
        Editor->Clear();
        return AddNote("请输入正确数字", 0);
      }
      // The handle outlives the dialog, so h is still used below to store the price and build the
      // request.
      Close();
      if (!sender) return;
      if (h.InputMode == 3) {
        h.RentPrice = static_cast<uint32_t>(*price);
        return SendRentHouse(*sender, PackLong(h.RenterId) + PackLong(h.RentPrice));
      }
      h.SalePrice = static_cast<uint32_t>(*price);
      return SendSellPlotToPlayer(*sender, PackWord(h.ClickedMap) + static_cast<char>(h.ClickedPlot) + PackLong(h.BuyerId) +
                         PackLong(h.SalePrice));
    }
    case 2: {
      const std::string converted = HomeConverted(text);
      if (h.MenuMode == 0 || h.MenuMode == 1) {
        Close();
        if (!sender) return;
        return h.MenuMode == 0 ? SendGrantHouseUse(*sender, converted) : SendRevokeHouseUse(*sender, converted);
      }
      // Menu modes other than 0, 1 and 3 have no request here, and the dialog stays open.
      if (h.MenuMode != 3) return;
      Editor->SetText(converted);
      if (converted.empty()) return;  // nothing typed: the dialog stays
      // The chosen entry leads as one byte, then come the packed names: entry 5 with "Al,Bob"
      // gives 05 02 A l 03 B o b. The text is converted first, so the length bytes count the bytes
      // really sent.
      const std::string names = std::string(1, static_cast<char>(h.ChosenEntry)) + PackNames(converted);
      Close();
      if (!sender) return;
      // Kind 1 permits and kind 2 withdraws, matching the prompt. With another kind the dialog has
      // closed and nothing is sent.
      if (h.FurniturePermitKind == 1) SendFurnishText(*sender, 0x0B, names);
      else if (h.FurniturePermitKind == 2) SendFurnishText(*sender, 0x0C, names);
      return;
    }
    case 4: {
      // The limit counts bytes before conversion; at two bytes a Chinese character, 16 bytes are
      // the 8 characters the message names.
      if (text.size() > 16) return AddNote("输入错误 最多8个中文字", 0);
      // The signboard kind travels counted from 1, so kind 0 is sent as byte 1 ahead of the text.
      const std::string payload = static_cast<char>(h.SignboardKind + 1) + HomeConverted(text);
      Close();
      if (sender) SendSetSignboard(*sender, payload);
      return;
    }
    case 5: {
      // DigitsValue answers a wrong character and a too large number alike, so the characters are
      // tested first. "12a" keeps the dialog open for another try, while 6000001 closes it with
      // the price message.
      if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        Editor->Clear();
        return AddNote("请输入正确数字", 0);
      }
      if (h.SalesCount >= kSellingStallEntries) return AddNote("贩卖摊已经超重 无法再放置东西", 0);
      const std::optional<uint64_t> price = DigitsValue(text, kStallPriceLimit);
      Close();
      if (!price) return AddNote("贩卖摊单一物品最多卖6百万", 0);
      // The new entry takes the position after the last one: with 4 entries on the stall it is
      // sent as 5. The count check above keeps this at 30 or less.
      if (sender)
        SendSellingStallPut(*sender, std::string(1, static_cast<char>(h.SalesCount + 1)) + PackWord(h.PutItemId) +
                    PackWord(h.PutWord) + static_cast<char>(h.PutByte) + PackLong(static_cast<uint32_t>(*price)));
      return;
    }
    case 6: {
      const std::optional<uint64_t> price = DigitsValue(text, 0xFFFFFFFFu);
      if (!price) {
        Editor->Clear();
        return AddNote("请输入正确数字", 0);
      }
      const int32_t group = h.ChosenGroup;
      h.ChosenEntry = 0;
      Close();
      if (!sender) return;
      // The furniture group picks the request; a group other than 7, 8 and 22 closes the dialog
      // without sending.
      if (group == 7 || group == 8) SendFurniturePrice78(*sender, PackLong(static_cast<uint32_t>(*price)));
      else if (group == 22) SendFurniturePrice22(*sender, PackLong(static_cast<uint32_t>(*price)));
      return;
    }
    default: return;
  }
}

void TPelk_InPutForm::Cancel() {
  if (closed_) return;
  // The editor is read before the dialog closes. Signboard text that was typed and then cancelled
  // sends nothing.
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle && BuildingState::Of(BuildingModule::Get()).HomeHandle->InputMode == 4 && Editor->Text.empty()) {
    if (Tqm_MsgSender* sender = HomeSender())
      SendSetSignboard(*sender, std::string(1, static_cast<char>(BuildingState::Of(BuildingModule::Get()).HomeHandle->SignboardKind + 1)));
  }
  Close();
}

TPelk_InPutForm& OpenHomeInput(uint8_t mode) {
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->InputMode = mode;
  TPelk_InPutForm& form = EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).HomeInputForm);
  form.Show();
  return form;
}
