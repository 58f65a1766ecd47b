/*
 * Lists the ships a dock service can act on and turns a click on one into that service's request.
 * ShowShips reads the payload into parallel vectors with one entry per ship; MouseDown asks RowAt
 * for the row, stores it in Selected and calls Act, which branches on Mode. Sale and consignment
 * first ask the player, and the answers come back through OnSellConfirmed and OnPriceEntered, so
 * Selected must hold until then.
 */
#include "features/sea/drel_selrebuildship.h"

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_seaforms.h"
#include "features/sea/drel_shipitems.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/docks.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kChooserGhost = 7, kChooserBomb = 8;
// The price prompt accepts up to 99999999; OnPriceEntered applies this lower limit.
constexpr int32_t kChooserMaxPrice = 12000000;

void ChooserNote(const std::string& text) { AddNote(text, 0); }

int64_t ChooserMoney() { return qm_Role1 ? SeaCarriedMoney(*qm_Role1) : 0; }

}  // namespace

TDrel_SelReBuildShip::TDrel_SelReBuildShip() {
  SetBounds(300, 144, 254, 240);
  SetBorder(8);
  LoadBorder2();
  Picture = WidgetCanvas().FindPicture("ash002");
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(219, 3, 16, 16);
  close->Picture = WidgetCanvas().FindPicture("cls002");
  close->OnMouseDown = [] { CloseSelReBuildShip(); };
}

TDrel_SelReBuildShip::~TDrel_SelReBuildShip() {
  if (SeaState::Of(SeaModule::Get()).SelReBuildShip.get() == this) SeaState::Of(SeaModule::Get()).SelReBuildShip.release();
}

void OpenSelReBuildShip(uint8_t mode, const std::string& payload) {
  CloseSelReBuildShip();
  SeaState::Of(SeaModule::Get()).SelReBuildShip.reset(new TDrel_SelReBuildShip());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).SelReBuildShip.get());
  SeaState::Of(SeaModule::Get()).SelReBuildShip->ShowShips(mode, payload);
}

void CloseSelReBuildShip() { RetireSeaForm(SeaState::Of(SeaModule::Get()).SelReBuildShip); }

const char* TDrel_SelReBuildShip::Verb(uint8_t mode) {
  static constexpr const char* kVerbs[8] = {"", "改造", "启航", "补给", "变卖", "修理", "装霹雳弹", "变卖"};
  return mode <= 7 ? kVerbs[mode] : "";
}

// Mode picks one of three layouts. Modes 1 and 6 have kind, name and state but no id; modes 4, 5
// and 7 have id, kind, name and a 4-byte value; the rest have id, kind and name. With a 5-byte
// name an entry takes 8, 12 or 8 bytes.
void TDrel_SelReBuildShip::ShowShips(uint8_t mode, const std::string& payload) {
  Mode = mode;
  const bool layoutA = mode == 1 || mode == 6, layoutC = mode == 4 || mode == 5 || mode == 7;
  FieldReader r(payload, "ship list (186)");
  try {
    while (r.Remaining() > 0) {
      // An entry cut short ends the list: the entries before it stay.
      const size_t at = r.Position();
      int32_t id = 0;
      if (!layoutA) id = r.NextU8("ship id");
      const uint8_t kind = r.NextU8("ship kind");
      const uint8_t n = r.NextU8("name length");
      const std::string name(r.NextBytes(n, "ship name"));
      int32_t state = 0, value = 0;
      if (layoutA) state = r.NextU8("state");
      if (layoutC) value = r.NonNegativeI32(r.Position(), "value"), r.Skip(4);
      (void)at;
      // Nothing is stored until the whole entry has been read, so a failure part way leaves the
      // vectors equally long and one index fits them all.
      Kinds.push_back(kind);
      // A kind outside 1..8 shows an empty name.
      KindNames.push_back(kind >= 1 && kind <= 8 ? std::string(gamedata::ShipKindNames[kind]) : std::string());
      ShipNames.push_back(name);
      Ids.push_back(id);
      States.push_back(state);
      Values.push_back(value);
      ValueTexts.push_back(mode == 4 || mode == 7 ? "价值:" + std::to_string(value) + " " + "两" : std::string());
    }
  } catch (const std::exception& e) {
    LogWarning(std::string(e.what()) + " (" + std::to_string(Kinds.size()) + " ships kept)");
  }
  Title = std::string("请选择要") + Verb(mode) + "的船只";
  ShowSeaForm(this);
}

// A row can be hit on 16 of its 25 pixels, and the 9 below it belong to no row. Row 2 covers Top +
// 130 to Top + 145. Draw uses the same spacing, so the two must change together.
int32_t TDrel_SelReBuildShip::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < static_cast<int32_t>(Kinds.size()); ++i)
    if (x >= Left + 17 && x < Left + 264 && y >= Top + 80 + 25 * i && y < Top + 96 + 25 * i) return i;
  return -1;
}

void TDrel_SelReBuildShip::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  Selected = row + 1;
  Act();
}

// Needs Selected to be at least 1, which MouseDown sees to. Modes 1, 6 and 7 name the ship to the
// server by its place in the list, the others by its id. Some refusals leave the window open for
// another choice, others close it.
void TDrel_SelReBuildShip::Act() {
  const auto i = static_cast<size_t>(Selected - 1);
  const int32_t kind = Kinds[i];
  const auto id = static_cast<uint8_t>(Ids[i]);
  const auto row = static_cast<uint8_t>(Selected);
  Tqm_MsgSender* s = qm_MsgSender;
  switch (Mode) {
    case 1:
      if (kind == kChooserGhost) return ChooserNote("幽灵船不能改造");
      if (States[i] == 1) return ChooserNote("待修复，修理好才能改造");
      if (ChooserMoney() < 10000) {
        ChooserNote("改造费要一万元，身上钱不够");
        return CloseSelReBuildShip();
      }
      if (s) SendRefitShip(*s, row);
      if (qm_CommandForm) qm_CommandForm->PendingValue = static_cast<int32_t>(OwnManOrRoleId());
      EnsureBuildShip();
      return CloseSelReBuildShip();
    case 2:
    case 3:
      if (s) Mode == 2 ? SendSetSail(*s, id) : SendSupplyShip(*s, id);
      // The supplies window looks for this kind in PendingValue and refuses ammunition when it is
      // 7.
      if (qm_CommandForm) qm_CommandForm->PendingValue = kind;
      return CloseSelReBuildShip();
    case 4:
      // The question is answered later, when the chooser may be closed, so the callback looks it
      // up in the global instead of capturing this.
      AskOkCancel(0, "你的船" + ValueTexts[i] + "，确定要卖吗？", [](uint8_t answer, int32_t) {
        if (SeaState::Of(SeaModule::Get()).SelReBuildShip) SeaState::Of(SeaModule::Get()).SelReBuildShip->OnSellConfirmed(answer == 1);
      });
      return;
    case 5:
      if (kind == kChooserGhost) ChooserNote("幽灵船不能修复");
      else if (ChooserMoney() < Values[i]) ChooserNote("修理费要" + std::to_string(Values[i]));
      else if (s) SendRepairShip(*s, id);
      return CloseSelReBuildShip();
    case 6:
      if (kind == kChooserGhost) ChooserNote("幽灵船不能补给弹药");
      else if (kind == kChooserBomb) ChooserNote("爆炸船不能补给弹药");
      else if (s) SendLoadBombs(*s, row);
      return CloseSelReBuildShip();
    case 7:
      if (kind >= 4) return ChooserNote("此等级的船不能寄卖");
      // The input form is a global one, so its limit is lowered here to the 8 digits of 99999999
      // and set to 16 by OnPriceEntered.
      if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(8);
      AskText("请输入要卖" + KindNames[i] + "_" + ShipNames[i] + "」号的价钱", 99999999, [](bool ok, int32_t number) {
        if (SeaState::Of(SeaModule::Get()).SelReBuildShip) SeaState::Of(SeaModule::Get()).SelReBuildShip->OnPriceEntered(ok, number);
      });
      return;
    default: return;
  }
}

void TDrel_SelReBuildShip::OnSellConfirmed(bool ok) {
  // A refusal sends nothing and gives the modal state back to the chooser, which stays open.
  if (!ok || Selected < 1) {
    if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
    return;
  }
  if (qm_MsgSender) SendSellShip(*qm_MsgSender, static_cast<uint8_t>(Ids[static_cast<size_t>(Selected - 1)]));
  CloseSelReBuildShip();
}

void TDrel_SelReBuildShip::OnPriceEntered(bool ok, int32_t number) {
  // The length limit is set back before anything else, so that a cancel or a bad price does it
  // too.
  if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(16);
  // Both ends count: 0 and 12000000 are sent, while 12000001 brings the note and the chooser stays
  // open. A cancel has no note.
  if (ok && number >= 0 && number <= kChooserMaxPrice) {
    if (qm_MsgSender) SendConsignShip(*qm_MsgSender, static_cast<uint8_t>(Selected), static_cast<uint32_t>(number));
    return CloseSelReBuildShip();
  }
  if (ok) ChooserNote("金额不正确");
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

void TDrel_SelReBuildShip::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 50, Top + 25, 0, 0x0540, 0, 300, 20, Title, true);
  c.DrawText(0, Left + 50, Top + 50, 0, 0x0015, 0, 100, 20, "船类", true);
  c.DrawText(0, Left + 162, Top + 50, 0, 0x0015, 0, 100, 20, "船号", true);
}

void TDrel_SelReBuildShip::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = RowAt(handler.MouseX, handler.MouseY);
  for (int32_t i = 0; i < static_cast<int32_t>(Kinds.size()); ++i) {
    const auto k = static_cast<size_t>(i);
    const int32_t y = Top + 80 + 25 * i;
    if (i == hover) {
      c.DrawText(0, Left + 17, y, 0, 0x07FF, 0x001F, 128, 20, KindNames[k], true);
      c.DrawText(0, Left + 112, y, 0, 0x07FF, 0x001F, 128, 20, ShipNames[k], true);
      if (Mode == 4) c.DrawText(0, handler.MouseX + 20, handler.MouseY, 0, 0xFFFF, 0xF800, 128, 20, ValueTexts[k], true);
    } else {
      c.DrawText(0, Left + 17, y, 0, 0x001F, 0, 128, 20, KindNames[k], true);
      // In mode 1 a ship with state 1 gets another colour; these are the ships Act refuses to
      // refit until they are repaired.
      c.DrawText(0, Left + 112, y, 0, Mode == 1 && States[k] == 1 ? 0xF800 : 0x001F, 0, 128, 20, ShipNames[k], true);
    }
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
