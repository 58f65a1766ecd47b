#include "features/sea/drel_mainselform.h"

#include <algorithm>
#include <cstdio>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/npctalk/npctalk_module.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_donewboat.h"
#include "features/sea/drel_seaforms.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/sea_module.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/docks.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/typed_name.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

struct DockMenuLayout {
  int32_t Left, Top, Width, Height;
  const char* Picture;
  uint8_t FirstRowTop;
  uint16_t Normal, HoverText, HoverBack;
};
constexpr DockMenuLayout kDockMenuLayouts[3] = {
    {280, 45, 335, 436, "seaf01", 135, 0x001F, 0xFFFF, 0x001F},
    {280, 45, 335, 436, "seaf06", 135, 0x07FF, 0xFFFF, 0x001F},
    {280, 15, 399, 507, "seaf17", 100, 0xFFFF, 0xFFFF, 0x001F},
};
constexpr uint8_t kDockRowPitch[6] = {0, 21, 63, 47, 95, 38};

void DockNote(const std::string& text) { AddNote(text, 0); }

std::string DockPad(const std::string& text, int width, bool right) {
  char b[64];
  std::snprintf(b, sizeof b, right ? "%*s" : "%-*s", width, text.c_str());
  return b;
}

std::string DockTrim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

TDrel_MainSelForm::TDrel_MainSelForm(uint8_t kind, uint8_t buttonSet) : Kind(kind), ButtonSet(buttonSet) {
  const DockMenuLayout& l = kDockMenuLayouts[kind >= 1 && kind <= 3 ? kind - 1 : 0];
  SetBounds(l.Left, l.Top, l.Width, l.Height);
  SetBorder(0);
  Picture = WidgetCanvas().FindPicture(l.Picture);
  FirstRowTop = l.FirstRowTop;
  NormalColor = l.Normal;
  HoverTextColor = l.HoverText;
  HoverBackColor = l.HoverBack;
  RowPitch = buttonSet <= 5 ? kDockRowPitch[buttonSet] : 0;
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(296, 1, 23, 23);
  close->Picture = WidgetCanvas().FindPicture(kind == 3 ? "seaf20" : "seaf08");
  close->OnMouseDown = [] { CloseMainSelForm(); };
  if (kind == 3) {
    ScrollBar = new TDrel_ScrollBar(this);
    ScrollBar->SetBounds(360, 87, 15, 360);
  }
}

TDrel_MainSelForm::~TDrel_MainSelForm() {
  if (SeaState::Of(SeaModule::Get()).MainSelForm.get() == this) SeaState::Of(SeaModule::Get()).MainSelForm.release();
}

void OpenMainSelForm(uint8_t kind, uint8_t buttonSet, const std::string& payload) {
  // A market list replaces an open menu; the NPC services open none while
  // one is open.
  if (SeaState::Of(SeaModule::Get()).MainSelForm) {
    if (kind != 3) return;
    CloseMainSelForm();
  }
  SeaState::Of(SeaModule::Get()).MainSelForm.reset(new TDrel_MainSelForm(kind, buttonSet));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).MainSelForm.get());
  SeaState::Of(SeaModule::Get()).MainSelForm->ShowMenu(payload);
}

void CloseMainSelForm() {
  if (!SeaState::Of(SeaModule::Get()).MainSelForm) return;
  if (SeaState::Of(SeaModule::Get()).MainSelForm->Kind == 3 && SeaState::Of(SeaModule::Get()).MainSelForm->ButtonSet == 1 && qm_MsgSender)
    SendMarketClosed(*qm_MsgSender);
  RetireSeaForm(SeaState::Of(SeaModule::Get()).MainSelForm);
}

bool TDrel_MainSelForm::ReadMarketEntry(std::string_view& rest) {
  FieldReader r(rest, "ship market entry (186)");
  if (!r.Has(7) || !r.Has(7 + static_cast<size_t>(r.U8(6)))) {
    if (!rest.empty()) LogWarning("ship market entry (186): cut short after " + std::to_string(Lines.size()) + " entries");
    return false;
  }
  const uint8_t id = r.NextU8("ship id");
  const uint8_t kind = r.NextU8("ship kind");
  const int32_t price = r.NonNegativeI32(2, "price");
  r.Skip(4);
  const uint8_t n = r.NextU8("name length");
  const std::string name(r.NextBytes(n, "ship name"));
  // A kind outside 1..8 shows an empty kind name.
  const std::string kindName = kind >= 1 && kind <= 8 ? std::string(gamedata::ShipKindNames[kind]) : std::string();
  Ids.push_back(id);
  Prices.push_back(price);
  NameLengths.push_back(n);
  Lines.push_back(DockPad(name, 16, false) + "  " + DockPad(kindName, 10, false) + DockPad(std::to_string(price), 10, true));
  rest.remove_prefix(7u + n);
  return true;
}

void TDrel_MainSelForm::ShowMenu(const std::string& payload) {
  if (Kind == 1) {
    Lines = {"造 新 船", "改    造", "修    理"};
  } else if (Kind == 2) {
    if (ButtonSet == 3) Lines = {"领船出海", "买    船", "卖    船", "补    给"};
    else if (ButtonSet == 4) Lines = {"补    给", "修    理"};
    else if (ButtonSet == 5) Lines = {"领船出海", "买    船", "卖    船", "补    给", "寄卖船只"};
  } else if (Kind == 3) {
    NameLengths.clear();
    std::string_view rest(payload);
    try {
      while (!rest.empty() && ReadMarketEntry(rest)) {
      }
    } catch (const std::exception& e) {
      LogWarning(e.what());
    }
    if (ScrollBar) ScrollBar->SetCount(static_cast<int32_t>(Lines.size()));
    ShipItems.Load();
  }
  ShowSeaForm(this);
}

void TDrel_MainSelForm::AddMarketEntry(const std::string& payload) {
  if (Kind != 3) return;
  std::string_view rest(payload);
  try {
    ReadMarketEntry(rest);
  } catch (const std::exception& e) {
    LogWarning(e.what());
  }
  if (ScrollBar) ScrollBar->SetCount(static_cast<int32_t>(Lines.size()));
}

void TDrel_MainSelForm::RemoveMarketEntry(const std::string& payload) {
  if (Kind != 3 || payload.empty()) return;
  const uint8_t id = static_cast<uint8_t>(payload[0]);
  for (size_t i = 0; i < Ids.size(); ++i) {
    if (Ids[i] != id) continue;
    Ids.erase(Ids.begin() + static_cast<std::ptrdiff_t>(i));
    Prices.erase(Prices.begin() + static_cast<std::ptrdiff_t>(i));
    Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(i));
    NameLengths.erase(NameLengths.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  if (ScrollBar) ScrollBar->SetCount(static_cast<int32_t>(Lines.size()));
}

std::string TDrel_MainSelForm::MarketLineName(const std::string& line) { return DockTrim(line.substr(0, 16)); }

int32_t TDrel_MainSelForm::RowAt(int32_t x, int32_t y) const {
  int32_t hit = -1;
  if (Kind == 3) {
    const int32_t shown = ScrollBar ? std::min(ScrollBar->Page, static_cast<int32_t>(Lines.size())) : 0;
    const int32_t from = ScrollBar ? ScrollBar->Position : 0;
    for (int32_t p = 0; p < shown && from + p < static_cast<int32_t>(Lines.size()); ++p) {
      const int32_t top = Top + FirstRowTop + RowPitch * p;
      if (x >= Left + 40 && x < Left + 350 && y >= top && y < top + 16) hit = from + p;
    }
    return hit;
  }
  for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i) {
    const int32_t top = Top + FirstRowTop + RowPitch * i;
    if (x >= Left + 135 && x < Left + 224 && y >= top && y < top + 16) hit = i;
  }
  return hit;
}

void TDrel_MainSelForm::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  Selected = row;
  Act(row);
}

void TDrel_MainSelForm::Act(int32_t row) {
  Tqm_MsgSender* s = qm_MsgSender;
  if (Kind == 1) {
    if (ButtonSet != 2) return;
    CloseMainSelForm();
    if (row == 0) OpenDoNewBoat();
    else if (row == 1 && s) SendRefitList(*s);
    else if (row == 2 && s) SendRepairList(*s);
    return;
  }
  if (Kind == 2 && (ButtonSet == 3 || ButtonSet == 5)) {
    const Tqm_Role* role = qm_Role1;
    switch (row) {
      case 0: {
        const Tqm_Man* own = OwnMan();
        const char* refusal = nullptr;
        if (role && role->FPetIndex != 0) refusal = "宠物不能带上船";
        else if (role && role->FMercenaryIndex != 0) refusal = "佣兵不能带上船";
        else if (role && role->IsEscorting()) refusal = "运镖不能上船";
        else if (own && own->Horse) refusal = "带马不能上船";
        if (refusal) DockNote(refusal);
        else if (s) SendShipOutList(*s);
        CloseMainSelForm();
        return;
      }
      case 1:
        if (role && SeaCarriedMoney(*role) < 200000) return DockNote("钱不够");
        if (role && SeaLifeSkillLevel(*role, 10) < 5) return DockNote("捕鱼技能不足");
        AskTextPlain("请输入船名", [](bool ok, const std::string& text) {
          if (SeaState::Of(SeaModule::Get()).MainSelForm) SeaState::Of(SeaModule::Get()).MainSelForm->OnShipNameEntered(ok, text);
        });
        return;
      case 2:
        if (s) SendSellList(*s);
        CloseMainSelForm();
        return;
      case 3:
        if (s) SendSupplyList(*s);
        CloseMainSelForm();
        return;
      case 4:
        if (ButtonSet != 5) return;
        CloseMainSelForm();
        if (SeaHooks.ShowListPage) SeaHooks.ShowListPage(255, 105, std::string());
        return;
      default: return;
    }
  }
  if (Kind == 2 && ButtonSet == 4) {
    if (row == 0) {
      CloseSeaSupply();
      if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat)
        OpenSeaSupply(4, std::string());
      else if (s) SendSupplyList(*s);
    } else if (row == 1 && s) {
      SendRepairList(*s);
    }
    CloseMainSelForm();
    return;
  }
  if (Kind == 3 && ButtonSet == 1 && row < static_cast<int32_t>(Lines.size())) {
    PickedId = static_cast<uint8_t>(Ids[static_cast<size_t>(row)]);
    PickedName = MarketLineName(Lines[static_cast<size_t>(row)]);
    if (s) SendMarketShipDetails(*s, PickedId);
  }
}

void TDrel_MainSelForm::OnShipNameEntered(bool ok, const std::string& text) {
  if (ok && !text.empty()) {
    if (IsAcceptableTypedName(text)) {
      if (qm_MsgSender) SendBuyShip(*qm_MsgSender, text);
    } else {
      DockNote("请输入适当的文字");
    }
  }
  CloseMainSelForm();
}

void TDrel_MainSelForm::OnBoughtShipNamed(bool ok, const std::string& text) {
  if (!ok) {
    // Back to the ship's details page.
    if (NpcTalkModule::Get().ChoiceWindowShown()) NpcTalkModule::Get().MakeChoiceWindowModal();
    return;
  }
  if (Selected < 0 || Selected >= static_cast<int32_t>(Lines.size())) return;
  if (DockTrim(text).empty()) return;
  if (!IsAcceptableTypedName(text)) return DockNote("请输入适当的文字");
  const std::string& line = Lines[static_cast<size_t>(Selected)];
  const size_t n = std::min<size_t>(static_cast<size_t>(NameLengths[static_cast<size_t>(Selected)]), line.size());
  // The new name is cut to 16 bytes on a character boundary.
  if (qm_MsgSender)
    SendBuyMarketShip(*qm_MsgSender, static_cast<uint8_t>(Ids[static_cast<size_t>(Selected)]), line.substr(0, n),
                      CutAtCharacter(text, 16));
  NpcTalkModule::Get().CloseShownChoiceWindow();
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

void TDrel_MainSelForm::BuyPickedShip() {
  const bool same = Selected >= 0 && Selected < static_cast<int32_t>(Lines.size()) &&
                    Ids[static_cast<size_t>(Selected)] == PickedId &&
                    MarketLineName(Lines[static_cast<size_t>(Selected)]) == PickedName;
  if (!same) {
    DockNote("船已售出");
    NpcTalkModule::Get().CloseShownChoiceWindow();
    // The dock window holds the input again.
    if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
    return;
  }
  AskTextPlain("请为你买下的船取名", [](bool ok, const std::string& text) {
    if (SeaState::Of(SeaModule::Get()).MainSelForm) SeaState::Of(SeaModule::Get()).MainSelForm->OnBoughtShipNamed(ok, text);
  });
}

void TDrel_MainSelForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  if (Kind != 3) return;
  c.DrawText(0, Left + 40, Top + 60, 0, 0x07FF, 0, 100, 20, "船名", true);
  c.DrawText(0, Left + 182, Top + 60, 0, 0x07FF, 0, 100, 20, "等级", true);
  c.DrawText(0, Left + 310, Top + 60, 0, 0x07FF, 0, 100, 20, "价钱", true);
}

void TDrel_MainSelForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = RowAt(handler.MouseX, handler.MouseY);
  const int32_t from = Kind == 3 && ScrollBar ? ScrollBar->Position : 0;
  const int32_t count = Kind == 3 && ScrollBar ? std::min<int32_t>(ScrollBar->Page, static_cast<int32_t>(Lines.size()) - from)
                                               : static_cast<int32_t>(Lines.size());
  for (int32_t p = 0; p < count; ++p) {
    const int32_t i = from + p;
    const bool lit = i == hover || i == Selected;
    c.DrawText(0, Left + (Kind == 3 ? 40 : 135), Top + FirstRowTop + RowPitch * p, 0, lit ? HoverTextColor : NormalColor,
               lit ? HoverBackColor : 0, Kind == 3 ? 350 : 144, 20, Lines[static_cast<size_t>(i)], true);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
