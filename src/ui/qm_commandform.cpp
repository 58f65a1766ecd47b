/*
 * Draws a paged grid of command pictures and turns a press or a drag on one into a command id. An
 * id is the page's base plus the place on that page, and the id, the picture and the hint are all
 * looked up from that same pair, so the tables below must stay in the same order. A left press
 * stores the id in PendingCommand and starts RunDelay; Draw counts it down, hides the panel and
 * hands the id to RunCommand. A right-button drag instead ends in DropCommand, which puts the id
 * on a tag slot of the control panel.
 */
#include "ui/qm_commandform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "graphics/cachepicdb.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "protocol/qm_gameset.h"
#include "protocol/request_hooks.h"
#include "ui/qm_controlform.h"
#include "world/qm_role.h"

Tqm_CommandForm* qm_CommandForm = nullptr;

namespace {
// The headquarters war and teleport requests ask the command panel through these.
[[maybe_unused]] const bool kCommandRequestHooksSet = [] {
  // Both lambdas are stored while the program's statics are initialised and read qm_CommandForm on
  // each call, so the panel may be created and destroyed later. Without a panel the answers are
  // false and 0.
  RequestHooks.HqWarBlocked = [] { return qm_CommandForm && qm_CommandForm->HqWarBlocked; };
  RequestHooks.CommandItemByte = [] { return qm_CommandForm ? qm_CommandForm->UseItemByte : uint8_t{0}; };
  return true;
}();
}  // namespace

namespace {

// Indexed by page number, with -1 for the unused entry 0. The bases lie at least 1000 apart and a
// page has at most 32 places, so an id belongs to one page only. The highest, 8024, still fits the
// int16_t of the saved tag pages.
constexpr int32_t kCommandPageBases[Tqm_CommandForm::kPages + 1] = {-1, 1000, 2000, 3000, 4000, 5000, 8000};
// Places that hold a command picture on each page. Page 1's place 12 is the
// extra channel's (empty without it); its places 13 to 15 load a gun, remove
// items for points and migrate to another server. Page 2's last place puts
// out to sea. Page 3's places 12 to 20 hold the master's and the disciple's
// commands and the advanced crafts' practice. Page 5's places 29 and 30
// merge player-founded schools and open the lottery words' gifts. Page 6's
// places 7 and 8 hold the sect commands: the sect command window and the
// sect guide.
constexpr int32_t kCommandPagePlaces[Tqm_CommandForm::kPages + 1] = {0, 16, 32, 21, 26, 31, 25};
constexpr const char* kCommandTabPictures[Tqm_CommandForm::kPages + 1] = {"", "tab006", "tab005", "tab007",
                                                                          "tab008", "tab021", "tab009"};

// The picture names of each page's places ("" for an empty place).
std::vector<std::string> CommandPictureNames(int page) {
  // The position in this list is the place on the page, so inserting a name in the middle moves
  // every later picture to another command. The length has to match kCommandPagePlaces: page 5
  // gives 5 + 1 + 5 + 1 + 8 + 11 = 31.
  std::vector<std::string> n;
  // Appends the number without padding, so the prefix carries the zeros: "btn00" with 3 gives
  // "btn003", and "btn0" with 40 gives "btn040".
  const auto num = [](const char* prefix, int from, int to, std::vector<std::string>& out) {
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  };
  switch (page) {
    case 1:
      num("btn00", 3, 8, n);
      for (const char* s : {"btn151", "btn121", "btn127", "btn128", "btn147", "btn148", "btn010", "btn194", "btn195",
                            "btn196"})
        n.push_back(s);
      break;
    case 2:
      for (const char* s : {"btn015", "btn016", "btn017", "btn019", "btn026", "btn139", "btn028", "btn131",
                            "btn021", "btn022", "btn023", "btn024", "btn025", "btn027", "btn138", "btn142",
                            "btn137", "btn158", "btn157", "btn146", "btn159", "btn169", "btn121", "btn179",
                            "btn185", "btn186", "btn191", "btn192", "btn187", "btn161", "btn162", "btn197"})
        n.push_back(s);
      break;
    case 3:
      for (const char* s : {"btn030", "btn031", "btn032", "btn033", "btn133", "btn134", "btn135", "btn155",
                            "btn156", "btn155", "btn156", "btn166", "btn3012", "btn3013", "btn3014", "btn3015",
                            "btn3016", "btn3017", "btn3018", "btn3019", "btn3020"})
        n.push_back(s);
      break;
    case 4:
      num("btn0", 40, 64, n);
      n.push_back("btn164");
      break;
    case 5:
      num("btn0", 68, 72, n);
      n.push_back("btn141");
      num("btn0", 73, 77, n);
      n.push_back("btn126");
      num("btn0", 81, 88, n);
      for (const char* s : {"btnN153", "btn089", "btn143", "btn145", "btn144", "btn149", "btnN154", "btnN152", "ptbm",
                            "btn198", "btn199"})
        n.push_back(s);
      break;
    case 6:
      for (const char* s : {"btn067", "btn090", "btn091", "btn092", "btn114", "btn110", "btn112", "btn165", "btn163",
                            "btn140", "btn168", "btn079", "btn178", "btn184", "kbtn001", "ExBonus", "btn145",
                            "outfort", "btn190", "btn193", "move457", "btn167", "btn145", "btn122", "btn167"})
        n.push_back(s);
      break;
    default:
      break;
  }
  return n;
}

// Built once on the first call and then shared by reference. The empty first entry lets the page
// number index the array directly, and within a page the position is again the place.
const std::array<std::vector<std::string>, Tqm_CommandForm::kPages + 1>& CommandHints() {
  static const std::array<std::vector<std::string>, Tqm_CommandForm::kPages + 1> hints = {{
      {},
      {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈", "队伍交谈", "好友交谈", "拒听名单", "设定好友名单",
       "查看线上好友", "切换频道", "设定切换频道", "dave", "装填枪枝", "物品消除", "移民"},
      {"PK战斗", "评估", "求救", "叫战", "切磋", "多方参战", "参战", "观战", "组织队伍", "招募队员", "逐出队伍",
       "脱离队伍", "解散队伍", "威吓", "捉拿公敌", "乞讨", "小队康乐活动之一", "Q宝状态", "Q宝交易", "佣兵属性",
       "化缘", "娱乐场", "拒收名单", "恩爱", "雇用脚夫(仆人)", "取消雇用脚夫(仆人)", "雇用书僮", "取消雇用书僮", "镶嵌",
       "家的状态", "缴房屋税", "出海"},
      {"修炼内力1", "练习武功", "设定内力成数", "施展内功", "建立默契", "取消默契", "培养感情", "制作掌符", "解除掌符",
       "制作寒符", "解除寒符", "自宫", "为人师表", "查询师父", "拜师", "向师父学武消点", "练习进阶工匠",
       "练习进阶织布", "练习进阶裁缝", "练习进阶打铁", "练习进阶铸剑"},
      {"生气", "脸红", "大家再见", "掌声鼓励", "哭天喊地", "昏倒", "安安", "欢天喜地", "照过来", "不怀好意", "踹一脚",
       "征求男友", "征求女友", "猪头", "嘟嘴", "想吐", "非常痛苦", "害羞", "叹气", "偷笑", "伤心啜泣", "含情脉脉",
       "哈哈大笑", "耍狠", "想睡觉", "恭喜"},
      {"推举帮主", "创立组织", "订立组织规定", "让位给其他人", "宣战", "求援", "谈和", "缔结同盟", "解除同盟",
       "指定位阶", "提钱", "寄信给全组织人员", "赠与封号", "招收帮众", "开除帮众", "捐钱", "脱离组织", "罢免现任帮主",
       "取消罢免帮主", "查看组织上线人员", "查询组织所有名单", "查看组织干部", "组织情报", "捐献物资", "总坛布置",
       "查询总坛物品", "组织合并", "组织解散", "设定收购金额", "门派合并", "乐透字兑换"},
      {"背叛师门", "更改外号", "拍卖", "删除角色", "安全交易", "授权捡取遗物物品", "新手说明", "门派", "门派说明", "寄喜帖",
       "查询死亡公告", "查询拍卖物品", "寄信给客服中心", "音乐选单", "商城交易", "娱乐币兑换", "每日登入好礼",
       "兑换选单", "贴心提醒", "积分兑奖", "简/繁转换", "光影信息", "系统背包", "内挂", "丹药时效显示"},
  }};
  return hints;
}

bool CommandPlaceHeld(int page, int32_t index) {
  if (page < 1 || page > Tqm_CommandForm::kPages || index < 0) return false;
  int32_t count = kCommandPagePlaces[page];
  // Only this place goes empty when the extra channel is off. The places behind it are not moved
  // up, so 1013 to 1015 keep their meaning in saved tag slots.
  if (page == 1 && index == 12 && !ExtraChannelEnabled) return false;
  return index < count;
}

}  // namespace

// ---- Tqm_CommandButton ----------------------------------------------------------

Tqm_CommandButton::Tqm_CommandButton(Tqm_CommandForm* form, int32_t column, int32_t row)
    : Tqm_Button(form), Column(column), Row(row), Form(*form) {
  // Places are 36 pixels wide in steps of 40. The first three rows start at 177, 217 and 257; the
  // fourth is set to 298 by hand, one pixel lower than the step would give.
  SetBounds(85 + 40 * column, row < 3 ? 177 + 40 * row : 298, 36, 36);
  ShowHint = true;
}

void Tqm_CommandButton::Paint() {
  // The scrolled row counts in whole rows of eight: on page 2 scrolled by one, row 2 and column 3
  // give (1 + 2) * 8 + 3 = 27, so id 2027. The clamp only protects the PageRow access; page 0
  // still yields -1 from the look-ups. SlotCommand uses the same formula, and the two must agree
  // or a press would run another command than the one shown.
  const int32_t index = (Form.PageRow[static_cast<size_t>(std::clamp(Form.Page(), 0, Tqm_CommandForm::kPages))] + Row) *
                            Tqm_CommandForm::kColumns +
                        Column;
  Value = Form.GetCommandId(Form.Page(), index);
  Picture = Form.GetCommandPicture(Form.Page(), index);
  if (Picture == -1) return;
  const TPoint o = ParentOrigin();
  const int32_t frame = Pressed ? 1 : 0;
  // The picture holds two frames side by side, the normal one at x 0 to 36 and the pressed one at
  // 36 to 72.
  WidgetCanvas().DrawPictureRect(Picture, o.X + Left, o.Y + Top, TRect{frame * Width, 0, frame * Width + Width, Height},
                                 true);
  // The pressed look ends after three paints, not on the button's release. A press leaves five
  // more paints before the panel closes, so the picture is seen going down and up again.
  if (Pressed && ++PressFrames >= 3) {
    Pressed = 0;
    PressFrames = 0;
  }
}

void Tqm_CommandButton::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (Picture != -1) HoverIfInside(handler, ScreenRect());
}

void Tqm_CommandButton::DrawHint() {
  const int32_t index = (Form.PageRow[static_cast<size_t>(std::clamp(Form.Page(), 0, Tqm_CommandForm::kPages))] + Row) *
                            Tqm_CommandForm::kColumns +
                        Column;
  const std::string hint = Form.GetCommandHint(Form.Page(), index);
  if (!hint.empty()) DrawButtonHint(*this, hint);
}

void Tqm_CommandButton::MouseDown(TShiftState, int32_t, int32_t) {
  Pressed = 1;
  PressFrames = 0;
  Form.PressCommand(Column, Row);
}

void Tqm_CommandButton::RightMouseDown(TShiftState, int32_t, int32_t) {
  // Picture comes from the last Paint, so an empty place cannot start a drag.
  if (!Enabled || Picture == -1) return;
  Dragging = 1;
  if (qm_MenuHandler) qm_MenuHandler->Dragged = this;
  if (qm_Cursor) {
    qm_Cursor->SetDragging(true);
    qm_Cursor->DragImage = 1;
  }
  // The command's picture (its top-left 36 x 36) follows the mouse.
  if (PicDB) PicDB->SetDragPicture(Picture);
}

// An abandoned drag ends exactly like a release: the cursor is restored and the command is still
// dropped, on whatever the mouse hovers over at that moment.
void Tqm_CommandButton::AbandonDrag(TShiftState shift, int32_t x, int32_t y) { RightMouseUp(shift, x, y); }

void Tqm_CommandButton::RightMouseUp(TShiftState, int32_t, int32_t) {
  // Cleared at once, so a second release, or a release after an abandoned drag, does not drop the
  // command twice.
  if (!Dragging) return;
  Dragging = 0;
  TObject* target = nullptr;
  if (qm_MenuHandler) {
    // Cleared only while it still names this button, so a drag that another widget has begun stays
    // registered. Without a menu handler the target stays null and DropCommand falls back to the
    // tag bar.
    if (qm_MenuHandler->Dragged == this) qm_MenuHandler->Dragged = nullptr;
    target = qm_MenuHandler->Hover;
  }
  if (qm_Cursor) {
    qm_Cursor->SetDragging(false);
    qm_Cursor->DragImage = 0;
  }
  Form.DropCommand(*this, target);
}

// ---- Tqm_CommandForm ------------------------------------------------------------------

Tqm_CommandForm::Tqm_CommandForm() {
  Enabled = true;
  SetBounds(150, 30, 523, 458);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("frm001");
  const bool simplified = IsSimplifiedMode(false);
  for (int page = 1; page <= kPages; ++page) {
    auto& pictures = CommandPictures[static_cast<size_t>(page)];
    // Picture number 0 counts as a real picture, so the places without a name must be set to -1
    // and not left at zero.
    pictures.fill(-1);
    const std::vector<std::string> names = CommandPictureNames(page);
    for (size_t i = 0; i < names.size() && i < pictures.size(); ++i)
      if (!names[i].empty()) pictures[i] = canvas.FindPicture(names[i]);
  }
  for (int i = 1; i <= kPages; ++i) {
    auto* tab = new Tqm_TabButton(this);
    tab->Value = i;
    // Tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels: the first covers 83
    // to 139 and the second starts at 133. Draw relies on its order to keep the current one on
    // top.
    tab->SetBounds(83 + 50 * (i - 1), 153, 56, 20);
    tab->Picture = canvas.FindPicture(std::string(kCommandTabPictures[i]) + (simplified ? "s" : ""));
    // SelectPage takes no page number but reads the panel's Value, so Value must already hold the
    // new page when this handler runs.
    tab->OnMouseDown = [this] { SelectPage(); };
    PageTabs[static_cast<size_t>(i)] = tab;
  }
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) CommandButtons[static_cast<size_t>(c)][static_cast<size_t>(r)] = new Tqm_CommandButton(this, c, r);
  CommandScrollBar = new Tqm_ScrollBar(this);
  CommandScrollBar->SetBounds(406, 173, 26, 166);
  CommandScrollBar->UseWindowLook();
  CommandScrollBar->OnChange = [this] { ScrollChanged(); };
  PanelCloseButton = new Tqm_CloseButton(this);
  PanelCloseButton->SetBounds(432, 70, 16, 16);
  PanelCloseButton->Picture = canvas.FindPicture("cls002");
  for (Tqm_GrBasic* child : {static_cast<Tqm_GrBasic*>(CommandScrollBar), static_cast<Tqm_GrBasic*>(PanelCloseButton)}) {
    child->SetVisible(true);
    child->SetEnabled(true);
  }
  for (int i = 1; i <= kPages; ++i) PageTabs[static_cast<size_t>(i)]->SetVisible(true);
  for (auto& column : CommandButtons)
    for (Tqm_CommandButton* b : column) b->SetVisible(true);
  // SelectPage uses the page, the tabs and the scroll bar, so it can run only after all of them
  // are set up.
  Value = 1;
  SelectPage();
  HelpCallTime = qm_NowTime;
  ListTime = qm_NowTime;
  Visible = false;
}

Tqm_CommandForm::~Tqm_CommandForm() {
  // Another panel may have taken over the global pointer by now; only the panel it names clears
  // it.
  if (qm_CommandForm == this) qm_CommandForm = nullptr;
}

int32_t Tqm_CommandForm::PageBase(int page) { return page >= 1 && page <= kPages ? kCommandPageBases[page] : -1; }

int32_t Tqm_CommandForm::GetCommandId(int page, int32_t index) const {
  return CommandPlaceHeld(page, index) ? PageBase(page) + index : -1;
}

int32_t Tqm_CommandForm::GetCommandPicture(int page, int32_t index) const {
  if (GetCommandId(page, index) == -1) return -1;
  return CommandPictures[static_cast<size_t>(page)][static_cast<size_t>(index)];
}

std::string Tqm_CommandForm::GetCommandHint(int page, int32_t index) const {
  // Does not ask whether the place is held, so place 12 of page 1 has a hint even with the extra
  // channel off. The button shows none then, because an empty place skips its hover test.
  if (page < 1 || page > kPages || index < 0) return {};
  const auto& hints = CommandHints()[static_cast<size_t>(page)];
  return static_cast<size_t>(index) < hints.size() ? hints[static_cast<size_t>(index)] : std::string();
}

int32_t Tqm_CommandForm::PictureOfCommand(int32_t id) const {
  if (id < 0) return -1;
  for (int page = 1; page <= kPages; ++page) {
    const int32_t index = id - PageBase(page);
    // Finds the page by trying each base: for 5030 page 1 leaves 4030, which is out of range, and
    // page 5 leaves 30. An index under 32 beyond the page's own places, such as 1020, still ends
    // as -1 in GetCommandPicture.
    if (index >= 0 && index < 32) return GetCommandPicture(page, index);
  }
  return -1;
}

bool Tqm_CommandForm::IsValidName(std::string_view text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Without the cast a signed char would make bytes from 128 up negative, and double-byte names
    // would be refused by the test for values below 33.
    const auto c = static_cast<uint8_t>(text[i]);
    if (c >= 128) {
      ++i;
      continue;
    }
    if (c < 33) return false;
  }
  return true;
}

int32_t Tqm_CommandForm::SlotCommand(int32_t column, int32_t row) const {
  const int page = Page();
  if (page < 1 || page > kPages) return -1;
  return GetCommandId(page, (PageRow[static_cast<size_t>(page)] + row) * kColumns + column);
}

void Tqm_CommandForm::SelectPage() {
  for (int i = 1; i <= kPages; ++i) PageTabs[static_cast<size_t>(i)]->SetDown(i == Page());
  const int page = std::clamp(Page(), 1, kPages);
  // Each page keeps its own scrolled row in PageRow, so returning to a page shows it where it was
  // left.
  CommandScrollBar->SetRange(0, PageRowMax[static_cast<size_t>(page)], PageRow[static_cast<size_t>(page)]);
}

void Tqm_CommandForm::ScrollChanged() {
  const int page = Page();
  if (page < 1 || page > kPages) return;
  PageRow[static_cast<size_t>(page)] = std::clamp(CommandScrollBar->Position, 0, PageRowMax[static_cast<size_t>(page)]);
}

void Tqm_CommandForm::PressCommand(int32_t column, int32_t row) {
  const int32_t id = SlotCommand(column, row);
  if (id == -1) return;
  // A second press during the countdown replaces the waiting command and starts the count again; a
  // press on an empty place leaves both alone.
  PendingCommand = id;
  RunDelay = kRunDelay;
}

void Tqm_CommandForm::DropCommand(Tqm_CommandButton& button, TObject* target) {
  const int32_t id = button.Value;
  if (id == -1) return;
  Tqm_ControlForm* panel = qm_ControlForm;
  if (!panel) return;
  for (size_t i = 0; i < panel->TagButtons.size(); ++i) {
    Tqm_TagButton& tag = panel->TagButtons[i];
    // Only addresses are compared, so the target may be any widget or null. This holds as long as
    // the TObject part lies at the start of Tqm_TagButton.
    if (static_cast<const void*>(target) != static_cast<const void*>(&tag)) continue;
    tag.SetCommand(id);
    tag.Picture = button.Picture;
    if (qm_GameSet) {
      // TagPage counts from 1 and the array from 0, so page 2 writes TagPages[1]. The button on
      // screen and the saved page are changed together, to keep both showing the same command.
      const int page = std::clamp<int>(qm_GameSet->TagPage, 1, Tqm_ControlForm::kMaxTagPage);
      qm_GameSet->TagPages[static_cast<size_t>(page - 1)][i] = static_cast<int16_t>(id);
    }
    return;
  }
  panel->AddCommandToTagBar(id);
}

void Tqm_CommandForm::Open() {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
  SetVisible(true);
}

void Tqm_CommandForm::Paint() {
  if (Picture >= 0) WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tqm_CommandForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // The count moves only while the panel is visible, one step per drawn frame: after a press five
  // frames are painted and the sixth runs the command. RunDelay is 0 and the panel hidden before
  // RunCommand is called, so a command that opens the panel again does not start itself twice.
  if (RunDelay > 0) {
    --RunDelay;
    if (RunDelay == 0) {
      SetVisible(false);
      RunCommand(PendingCommand);
      return;
    }
  }
  Paint();
  HoverIfInside(handler, Rect());
  const int page = Page();
  // The other tabs are drawn from right to left and the current one last, so each overlaps its
  // right neighbour and the current tab lies over both sides.
  for (int i = kPages; i >= 1; --i)
    if (i != page) PageTabs[static_cast<size_t>(i)]->Draw(handler);
  if (page >= 1 && page <= kPages) PageTabs[static_cast<size_t>(page)]->Draw(handler);
  for (auto& column : CommandButtons)
    for (Tqm_CommandButton* b : column) b->Draw(handler);
  CommandScrollBar->Draw(handler);
  PanelCloseButton->Draw(handler);
}
