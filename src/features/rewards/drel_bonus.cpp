/*
 * Runs one popup whose Mode decides its text, its clickable rows and what a chosen row does. Show
 * fills the mode's data, RowRect gives the row areas used for both hover and presses, and
 * MouseDown stores the row in Selected before Choose acts on it. Most choices open a question
 * whose answer finds the popup again through AnsweringBonus, so the popup is hidden or left open,
 * not closed, while an answer still needs it. The answer methods then send the request and close.
 */
#include "features/rewards/drel_bonus.h"

#include <algorithm>
#include <array>

#include "features/items/items_module.h"
#include "features/rewards/rewards_state.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "graphics/kits/pya_util.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/itemactions.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kBonusBeltBag = 40943;
// Upper case only, since the typed prefix is raised to upper case before the comparison. The first
// entry also prefills the account prompt.
constexpr std::array<const char*, 5> kReferrerRegions{"SC", "TW", "HK", "CN", "MY"};

// The popup that answers a question asked for it, or null when it is gone.
TDrel_Bonus* AnsweringBonus() { return RewardsState::Of(RewardsModule::Get()).DrelBonus.get(); }

// Without an own figure the map is 0, which matches none of the map rules in AskCount.
uint16_t BonusOwnMap() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}

void DrawBonusLine(int32_t x, int32_t y, int32_t wrap, uint16_t colour, uint16_t border, const std::string& text) {
  WidgetCanvas().DrawText(0, x, y, 0, colour, border, wrap, 18, text, true);
}

}  // namespace

TDrel_Bonus::TDrel_Bonus() {
  // These bounds serve the modes for which Show sets no size of its own.
  SetBounds(300, 200, 196, 144);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("add004");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(170, 10, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { Close(); };
}

bool IsReferrerRegion(const std::string& prefix) {
  return std::any_of(kReferrerRegions.begin(), kReferrerRegions.end(),
                     [&](const char* region) { return prefix == region; });
}

// An empty text passes too, so the caller has to check the length first, as ReferrerIdAnswer does.
bool TDrel_Bonus::IsAllDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void TDrel_Bonus::Show(uint8_t mode, const std::string& text) {
  Mode = mode;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Choices.clear();
  switch (mode) {
    case 2:
      SetBounds(300, 100, 254, 240);
      Background = canvas.FindPicture("ash002");
      CloseButton->SetBounds(230, 10, 16, 16);
      break;
    case 3:
      Top = 10;
      // The first 10 bytes are the code and up to 20 following bytes the pass phrase; a text of 10
      // bytes or fewer leaves the phrase empty.
      CodeText = text.substr(0, std::min<size_t>(text.size(), 10));
      PassPhrase = text.size() > 10 ? text.substr(10, 20) : std::string();
      break;
    case 4: {
      Choices = {"1.放置快捷列", "2.丢弃此类物品", "3.系统资源回收", "4.统计此类物品数量"};
      // The text is the item name, the mark #@# and a range that is appended to the prompts.
      // Without the mark the whole text is the name and the range is empty.
      const size_t cut = text.find("#@#");
      ItemName = text.substr(0, cut);
      const std::string range = cut == std::string::npos ? std::string() : text.substr(cut + 3);
      ShortcutPrompt = "请输入要放置「" + ItemName + "」的物品到快捷列的数量" + range;
      DropPrompt = "请输入要丢弃「" + ItemName + "」物品的数量" + range;
      RecyclePrompt = "请输入要系统回收「" + ItemName + "」物品的数量" + range;
      // Cuts 4 bytes off the front of the range and 1 off the end to leave the count: a 7-byte
      // range yields its fifth and sixth bytes. Ranges of 5 bytes or fewer give an empty count.
      CountText = range.size() > 5 ? range.substr(4, range.size() - 5) : std::string();
      break;
    }
    case 5:
    case 6:
    case 7:
      SetBounds(300, 110, 295, 326);
      Background = canvas.FindPicture("cwugon2");
      CloseButton->SetBounds(258, 21, 16, 16);
      if (mode == 5)
        Choices = {"无敌落跑鞋1 + 克晕丸1", "铁甲丸10 + 狂暴丹10 + 蛇胆1", "霹雳弹1 + 迷宫记录仪1", "霹雳腰包1"};
      else if (mode == 6)
        Choices = {"避晕药一瓶", "玄穹庆典救难信号弹1 + 飞马1", "玄穹庆典霹雳腰包1"};
      else
        Choices = {"腊八粥", "雪□玉蟾丸", "头极明符"};
      break;
    default:
      break;
  }
  Visible = true;
  RaiseServiceWindow(this, this);
}

void TDrel_Bonus::Close() {
  Choices.clear();
  // Only the popup held in the shared slot is closed through that slot; any other instance is just
  // released.
  if (RewardsState::Of(RewardsModule::Get()).DrelBonus.get() == this)
    CloseServiceWindow(RewardsState::Of(RewardsModule::Get()).DrelBonus);
  else ReleaseServiceWindow(this);
}

// The areas are relative to the window and i counts from 0. Returning false past the last row is
// what ends the loop in RowAt, so each mode needs an upper bound here. The offsets must agree with
// those in Draw, or the lit text and the clickable area drift apart.
bool TDrel_Bonus::RowRect(int32_t i, TRect& r) const {
  switch (Mode) {
    case 1:
      if (i < 0 || i > 1) return false;
      r = TRect{50, 50 + 30 * i, 146, 66 + 30 * i};
      return true;
    case 2:
      if (i < 0 || i > 2) return false;
      r = TRect{14, 20 + 60 * i, 142, 36 + 60 * i};
      return true;
    case 4:
      if (i < 0 || i >= static_cast<int32_t>(Choices.size())) return false;
      r = TRect{25, 25 + 25 * i, 250, 41 + 25 * i};
      return true;
    case 5:
    case 6:
    case 7:
      if (i < 0 || i >= static_cast<int32_t>(Choices.size())) return false;
      r = TRect{30, 80 + 40 * i, 250, 96 + 40 * i};
      return true;
    default:
      return false;
  }
}

// Rows are numbered from 1 and 0 means none. In mode 2 with the window at 300, 100, the point 320,
// 185 lies at 20, 85 inside, within the second area (80 to 96), so the result is 2. Right and
// bottom edges are outside.
int32_t TDrel_Bonus::RowAt(int32_t x, int32_t y) const {
  TRect r{};
  for (int32_t i = 0; RowRect(i, r); ++i)
    if (x >= Left + r.Left && x < Left + r.Right && y >= Top + r.Top && y < Top + r.Bottom) return i + 1;
  return 0;
}

void TDrel_Bonus::Paint() {
  if (Background != -1) WidgetCanvas().DrawPicture(Background, Left, Top, true);
}

void TDrel_Bonus::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const int32_t hover = RowAt(MenuMouseX(), MenuMouseY());
  // Takes the row index from 0, while hover counts from 1.
  auto row = [&](int32_t i, int32_t x, int32_t y, int32_t wrap, const std::string& text) {
    const bool lit = hover == i + 1;
    DrawBonusLine(Left + x, Top + y, wrap, lit ? 0x07E0 : 0x001F, lit ? 0xF800 : 0x0000, text);
  };
  switch (Mode) {
    case 1:
      row(0, 50, 50, 96, "填介绍人资料");
      row(1, 50, 80, 96, "兑换回馈红利");
      break;
    case 2: {
      static constexpr std::array<const char*, 3> kOptions{"A.回馈红利 3 点", "B.回馈红利 5 点", "C.回馈红利 10 点"};
      static constexpr std::array<const char*, 3> kPrizes{
          "《3支替身娃娃+100点数》", "《8支替身娃娃+200点数》",
          "《16支替身娃娃+450点数+马车回数卷20回乙张+脱胎换骨丹抽奖卷乙张》"};
      for (int32_t i = 0; i < 3; ++i) {
        row(i, 14, 20 + 60 * i, 200, kOptions[static_cast<size_t>(i)]);
        DrawBonusLine(Left + 30, Top + 40 + 60 * i, 200, 0x001F, 0x0000, kPrizes[static_cast<size_t>(i)]);
      }
      break;
    }
    case 3:
      DrawBonusLine(Left + 15, Top + 50, 150, 0x001F, 0x0000, "报到代码：");
      DrawBonusLine(Left + 95, Top + 50, 150, 0xF800, 0x0000, CodeText);
      DrawBonusLine(Left + 15, Top + 80, 200, 0x001F, 0x0000, "通关密语：");
      DrawBonusLine(Left + 95, Top + 80, 200, 0xF800, 0x0000, PassPhrase);
      break;
    case 4:
      for (size_t i = 0; i < Choices.size(); ++i)
        row(static_cast<int32_t>(i), 25, 25 + 25 * static_cast<int32_t>(i), 208, Choices[i]);
      break;
    case 5:
    case 6:
    case 7:
      DrawBonusLine(Left + 74, Top + 40, 232, 0x0841, 0x0000, "请选择要兑换的宝物");
      for (size_t i = 0; i < Choices.size(); ++i) {
        const int32_t y = 80 + 40 * static_cast<int32_t>(i);
        const bool lit = hover == static_cast<int32_t>(i) + 1;
        // The number is drawn apart from the choice text, so it repeats the hover colours to light
        // up together with it.
        DrawBonusLine(Left + 30, Top + y, 232, lit ? 0x07E0 : 0x001F, lit ? 0xF800 : 0x0000,
                      std::to_string(i + 1) + ".");
        row(static_cast<int32_t>(i), 46, y, 232, Choices[i]);
      }
      break;
    default:
      break;
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  // The children come last so that the close button lies over the background and text.
  DrawChildren(handler);
}

void TDrel_Bonus::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row == 0) return;
  // Kept as a member because the answer to a question arrives later and reads the row from here.
  Selected = row;
  Choose();
}

void TDrel_Bonus::Choose() {
  const int32_t row = Selected;
  switch (Mode) {
    case 1:
      // The first row only reports that the event has ended; the referrer questions start from
      // AskReferrer.
      if (row == 1) {
        AddNote("活动已结束", 0);
        Close();
      } else if (row == 2) {
        // OpenBonusPopup does nothing while the slot is filled, so the old popup has to leave it
        // first.
        Close();
        OpenBonusPopup(2, std::string());
      }
      return;
    case 2: {
      if (row < 1 || row > 3) return;
      static constexpr std::array<const char*, 3> kLetters{" A ", " B ", " C "};
      // Hidden rather than closed: BonusChoiceAnswer still needs this object and its Selected.
      SetVisible(false);
      AskOkCancel(0, std::string("你已确定选择兑换") + kLetters[static_cast<size_t>(row - 1)] + "选项",
                  [](uint8_t answer, int32_t) {
                    if (TDrel_Bonus* b = AnsweringBonus()) b->BonusChoiceAnswer(answer == 1);
                  });
      return;
    }
    case 4:
      if (row == 1) {
        // With no item chosen the popup stays open. Otherwise it closes before the prompt, and the
        // answer goes to the items module instead of coming back here. ShortcutPrompt is still
        // read after Close, so the object has to outlive that call.
        if (!ItemsModule::Get().ShortcutChosenItem()) return;
        Close();
        AskText(ShortcutPrompt, 0, [](bool ok, int32_t n) {
          ItemsModule::Get().PlaceOnShortcutAnswer(ok, n);
        });
      } else if (row == 2 || row == 3) {
        AskCount(row);
      } else if (row == 4) {
        AddTalkLine("您身上目前有「" + CountText + "」个「" + ItemName + "」", 16, -1, false);
        Close();
      }
      return;
    case 5:
    case 6:
    case 7:
      if (row < 1 || row > static_cast<int32_t>(Choices.size())) return;
      // The popup stays visible behind this question, and a refusal returns to it.
      AskOkCancel(0, "确定要换『" + Choices[static_cast<size_t>(row - 1)] + "_" + "(一经按下「确认」后,恕无法退换宝物)",
                  [](uint8_t answer, int32_t) {
                    if (TDrel_Bonus* b = AnsweringBonus()) b->GiftPackAnswer(answer == 1);
                  });
      return;
    default:
      return;
  }
}

// Row 2 drops the pending item and row 3 recycles it. The checks run in order before any count is
// asked: some end silently with the popup still open, others show a note and close it.
void TDrel_Bonus::AskCount(int32_t row) {
  const std::optional<ItemsModule::PendingItem> pending = ItemsModule::Get().InventoryPending();
  if (!pending || !qm_Role1) return;
  const uint16_t id = pending->Id;
  const uint16_t map = BonusOwnMap();
  // On these maps the listed ids are recycled even when a drop was chosen. Changing row this early
  // also skips the drop-only checks below and selects the recycle prompt.
  if ((map == 9122 || map == 9140 || map == 9141) && id >= 43998 && id <= 44003) row = 3;
  if (ItemAlreadyActivated(id, pending->Word, pending->Byte))
    return;
  if (map == 1802) return;
  if (RoleHooks.InMatch && RoleHooks.InMatch()) {
    AddNote("比赛中无法丢弃物品", 0);
    return Close();
  }
  if (id == kBonusBeltBag && qm_Role1->HasBeltItems()) {
    AddNote("请先卸下霹雳腰包上的东西", 0);
    return Close();
  }
  // Nothing is dropped onto a resource spot, a sand castle or a stall.
  const Tqm_Man* own = OwnMan();
  if (row == 2 && own && SkillsModule::Get().MapObjectBlocks(own->X, own->Y, 22)) {
    AddNote("请留口饭给别人吧", 0);
    return Close();
  }
  if (gamedata::ItemIndexOfId(id) == 0) return;
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(id);
  const uint8_t itemClass = rec.U8(176);
  const bool kept = itemClass == 4 || itemClass == 5 || itemClass == 8 || itemClass == 9;
  // Items of the kept classes can never be dropped; recycling them passes only when ItemIdExcluded
  // accepts the value from their record.
  if (kept && (row == 2 || !ItemsModule::Get().ItemIdExcluded(rec.U16(130)))) {
    AddNote("此物品无法丢弃", 0);
    return Close();
  }
  // The row may have been changed above, so the final one is stored before the prompt opens.
  Selected = row;
  SetVisible(false);
  AskText(row == 2 ? DropPrompt : RecyclePrompt, 0, [](bool ok, int32_t n) {
    if (TDrel_Bonus* b = AnsweringBonus()) b->CountAnswer(ok, n);
  });
}

// ---- the promotion's answers -------------------------------------------------

void TDrel_Bonus::ReferrerIdAnswer(bool ok, const std::string& text) {
  if (ok) {
    std::string prefix = text.substr(0, std::min<size_t>(text.size(), 2));
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    // An account is two region letters and eight digits, so tw12345678 passes as TW. The popup
    // closes after a wrong entry or a cancel as well.
    if (text.size() != 10) {
      AddNote("请填完整十码", 0);
    } else if (!IsReferrerRegion(prefix) || !IsAllDigits(text.substr(2))) {
      AddNote("请正确输入帐号", 0);
    } else {
      // Eight checked digits reach at most 99999999, so the conversion cannot fail or overflow 32
      // bits. The region letters are not sent.
      const uint32_t number = static_cast<uint32_t>(std::stoul(text.substr(2)));
      if (static_cast<int64_t>(number) == OwnManOrRoleId()) AddNote("介绍人不能是自己", 0);
      else if (qm_MsgSender) SendReferrerAccount(*qm_MsgSender, number);
    }
  }
  Close();
}

void TDrel_Bonus::ReferrerNameAnswer(bool ok, const std::string& name) {
  if (ok) {
    // The name travels with the question as its key and comes back to the callback, so it need not
    // be stored in the popup.
    AskOkCancelStr(name, "确定推荐「" + name + "」？", [](uint8_t answer, const std::string& key) {
      if (TDrel_Bonus* b = AnsweringBonus()) b->ConfirmReferrerAnswer(answer == 1, key);
    });
  } else {
    AskOkCancelStr(std::string(), "确定放弃推荐「介绍人」？", [](uint8_t answer, const std::string&) {
      if (TDrel_Bonus* b = AnsweringBonus()) b->GiveUpReferrerAnswer(answer == 1);
    });
  }
}

void TDrel_Bonus::GiveUpReferrerAnswer(bool yes) {
  if (yes) return Close();
  // Declining to give up asks for the name again, so this exchange ends only with a confirmed name
  // or a confirmed withdrawal.
  AskTextPlain("请输入介绍人游戏中「名称」", [](bool ok, const std::string& name) {
    if (TDrel_Bonus* b = AnsweringBonus()) b->ReferrerNameAnswer(ok, name);
  });
  if (qm_MenuHandler && TextInputForm) qm_MenuHandler->SetModal(false, TextInputForm);
}

void TDrel_Bonus::ConfirmReferrerAnswer(bool yes, const std::string& name) {
  // A rejected name leads back to the name prompt by the same path as declining to give up.
  if (!yes) return GiveUpReferrerAnswer(false);
  if (qm_MsgSender) SendReferrerName(*qm_MsgSender, name);
  Close();
}

void TDrel_Bonus::BonusChoiceAnswer(bool yes) {
  if (yes && Selected >= 1 && Selected <= 3 && qm_MsgSender)
    SendBonusExchange(*qm_MsgSender, static_cast<uint8_t>(Selected));
  Close();
}

void TDrel_Bonus::GiftPackAnswer(bool yes) {
  if (!yes) {
    // After a refusal the popup becomes modal again and another gift can be picked.
    if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
    return;
  }
  // The mode is sent as 95 + Mode, so modes 5, 6 and 7 become 100, 101 and 102.
  if (qm_MsgSender) SendGiftPackChoice(*qm_MsgSender, static_cast<uint8_t>(95 + Mode), static_cast<uint8_t>(Selected));
  Close();
}

void OpenBonusPopup(uint8_t mode, const std::string& text) {
  // One popup at a time: a request made while another exists is ignored, whatever its mode.
  if (RewardsState::Of(RewardsModule::Get()).DrelBonus) return;
  RewardsState::Of(RewardsModule::Get()).DrelBonus.reset(new TDrel_Bonus());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(RewardsState::Of(RewardsModule::Get()).DrelBonus.get());
  RewardsState::Of(RewardsModule::Get()).DrelBonus->Show(mode, text);
}

void AskReferrer(bool byName) {
  // The answers reach their methods only through a living popup, so one is created and hidden when
  // none exists. An existing popup is used as it is.
  if (!RewardsState::Of(RewardsModule::Get()).DrelBonus) {
    OpenBonusPopup(1, std::string());
    RewardsState::Of(RewardsModule::Get()).DrelBonus->SetVisible(false);
  }
  if (byName) {
    AskTextPlain("请输入介绍人游戏中「名称」", [](bool ok, const std::string& name) {
      if (TDrel_Bonus* b = AnsweringBonus()) b->ReferrerNameAnswer(ok, name);
    });
  } else {
    AskTextPlain("请输入介绍人游戏帐号(※请填完整十码)", [](bool ok, const std::string& text) {
      if (TDrel_Bonus* b = AnsweringBonus()) b->ReferrerIdAnswer(ok, text);
    });
    if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetText(kReferrerRegions[0]);
  }
  if (qm_MenuHandler && TextInputForm) qm_MenuHandler->SetModal(false, TextInputForm);
}
