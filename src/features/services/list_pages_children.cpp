/*
 * Shows the childbirth and child-care pages in the shared list window and acts on the rows picked
 * in them. ShowChildPage turns a page number into a builder, which sets up the window through
 * ChildPageWindow, installs a callback, adds the lines and shows the page. The callback runs the
 * matching select function, which checks local state such as qm_Role1 and ChildManager and then
 * posts a refusal, asks the player, opens another window or sends a sub-code through ChildRequest.
 * Rows count from 1, so the order of the lines and the row tests must change together.
 */
#include "features/services/list_pages_children.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_bytes.h"
#include "features/children/drel_childmenu.h"
#include "features/npctalk/drel_form.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/services/list_pages.h"
#include "features/services/list_pages_rows.h"
#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/drel_childmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Childbirth and its care cost this much money.
constexpr uint32_t kChildbirthFee = 500000;

// Sets up the frame and title only. The caller still has to add its rows and call ShowMode.
TDrel_Form& ChildPageWindow(uint8_t page, int32_t left, int32_t top, int32_t width, int32_t height,
                            const char* picture, const char* title, uint16_t titleColor) {
  TDrel_Form& f = list_pages::BeginList(list_pages::ReceivedPageKind(255, page), left, top, width, height, picture);
  f.Title = title;
  f.TitleColor = titleColor;
  f.BigTitle = true;
  f.TextColor = 0x001F;
  return f;
}

// Without a message sender the request is dropped silently, so callers need no check of their own.
void ChildRequest(uint8_t subCode, std::string_view payload = {}) {
  if (qm_MsgSender) qm_MsgSender->SendChildRequest(subCode, payload);
}

// The role's sex byte counts 0 for a man and 1 for a woman.
bool ChildRoleIsFemale() { return qm_Role1 && qm_Role1->FSex == 1; }
bool ChildRoleIsPregnant() { return qm_Role1 && qm_Role1->PregnantSince != 0; }

// The refusal of a row that needs a pregnant woman; null when she is one.
const char* PregnancyRefusal() {
  // A null result also proves that qm_Role1 is set, because ChildRoleIsFemale is false without a
  // role. MidwifeMenuSelect relies on this when it reads FMoney right afterwards.
  if (!ChildRoleIsFemale()) return "别闹了！";
  if (!ChildRoleIsPregnant()) return "目前没有怀孕";
  return nullptr;
}

bool ChildWithPlayer() { return ChildManager && ChildManager->OwnChild; }

// The refusal of the delivery's company: the husband must be in the own
// character's group, and no one else.
const char* DeliveryCompanyRefusal() {
  const Tqm_Man* own = OwnMan();
  // The own man's Group value serves as the leader's id for the lookup, and 0 means no group. A
  // missing man or group manager ends in the same refusal as having no group.
  const Tqm_Group* group =
      own && own->Group != 0 && qm_GroupManager ? qm_GroupManager->GroupOfLeader(static_cast<uint32_t>(own->Group))
                                                : nullptr;
  if (!group) return "必须跟老公一起组队陪产";
  // The 1 stands for the leader, counted on top of MemberCount: a couple makes 2 and passes, a
  // third person makes 3 and is refused.
  if (1 + group->MemberCount > 2) return "太多人陪产";
  const auto spouse = static_cast<uint32_t>(qm_Role1 ? qm_Role1->FSpouse : 0);
  // Either partner may lead, so the spouse is looked for both as leader and as member. Spouse id 0
  // is refused first and so is not looked up in the group.
  if (spouse == 0 || (group->LeaderId != spouse && !group->HasMember(spouse))) return "必须跟老公一起组队陪产";
  return nullptr;
}

void MidwifeMenu() {
  TDrel_Form& f = ChildPageWindow(110, 280, 100, 340, 290, "Child02", "产婆功能", 0xF81F);
  f.OnSelect = [&f](int32_t row) { MidwifeMenuSelect(f, row); };
  for (const char* line : {"接生", "育婴中心", "取消怀孕状态", "查询预产期", "小孩送给系统"}) f.AddLine(line);
  f.ShowMode(TDrel_Form::kTextPage);
}

void ChildWorkMenu() {
  TDrel_Form& f = ChildPageWindow(112, 280, 100, 340, 290, "Child02", "选择技能", 0x0540);
  f.OnSelect = [&f](int32_t row) { ChildWorkMenuSelect(f, row); };
  // These four names must keep the same order as kSkillOfRow in ChildWorkMenuSelect, which turns
  // the picked row into the skill number.
  for (size_t name : {0u, 5u, 8u, 9u}) f.AddLine(std::string(gamedata::LifeSkillNames[name]));
  f.AddLine("停止工作");
  f.ShowMode(TDrel_Form::kTextPage);
}

void ChildBattleAidMenu() {
  TDrel_Form& f = ChildPageWindow(113, 290, 150, 200, 238, "add003", "战斗辅助", 0x0841);
  f.OnSelect = [&f](int32_t row) { ChildSettingsMenuSelect(f, row); };
  for (const char* line : {"设定捡取物品", "设定补气值", "设定补内力值"}) f.AddLine(line);
  f.ShowMode(TDrel_Form::kTextPage);
}

void NurseryMenu() {
  TDrel_Form& f = ChildPageWindow(116, 290, 160, 200, 238, "add003", "育婴中心", 0xF81F);
  f.OnSelect = [&f](int32_t row) { NurseryMenuSelect(f, row); };
  for (const char* line : {"探视未成年小孩", "接回小孩", "寄放小孩"}) f.AddLine(line);
  f.ShowMode(TDrel_Form::kTextPage);
}

// A decimal field of the take-back list (0..65535).
int32_t ChildListNumber(const std::string& field, const char* what) {
  // The length limit comes before stoi, so the conversion cannot overflow. The digit test also
  // refuses signs and spaces. "99999" gets through here and is caught by the range test below.
  if (field.empty() || field.size() > 5 || field.find_first_not_of("0123456789") != std::string::npos)
    throw std::invalid_argument(std::string("take-back list: ") + what + " is not a number: \"" + field + "\"");
  const int32_t value = std::stoi(field);
  if (value > 0xFFFF) throw std::out_of_range(std::string("take-back list: ") + what + " above 65535");
  return value;
}

// The take-back list: three skipped bytes, then "@#@"-separated fields in
// threes (the state, the child's id, the row's text).
void ChildReturnList(FieldReader& r) {
  r.Skip(3, "take-back list head");
  const std::string_view rest = r.Rest(r.Position());
  std::vector<std::string> fields;
  for (size_t at = 0;;) {
    // The text "0@#@12@#@A" gives the fields 0, 12 and A. The last field has no separator behind
    // it, so it is added before the loop ends; an empty text gives one empty field and therefore
    // no row.
    const size_t next = rest.find("@#@", at);
    fields.emplace_back(rest.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    at = next + 3;
  }
  TDrel_Form& f = ChildPageWindow(117, 285, 85, 326, 295, "cwugon2", "接回小孩", 0xF81F);
  f.RowLeft = 45;
  f.OnSelect = [&f](int32_t row) { ChildReturnSelect(f, row); };
  // Only whole groups of three become rows: seven fields give two rows and the seventh is ignored.
  for (size_t i = 0; i + 2 < fields.size(); i += 3) {
    const int32_t state = ChildListNumber(fields[i], "state");
    const int32_t id = ChildListNumber(fields[i + 1], "child id");
    f.RowTexts.push_back(std::to_string(state));
    f.RowValues.push_back(id);
    f.AddLine(fields[i + 2]);
  }
  f.ShowMode(TDrel_Form::kTextPage);
}

void ResourceDestinationMenu() {
  TDrel_Form& f = ChildPageWindow(120, 290, 160, 200, 238, "add003", "设定资源归放处", 0x0015);
  f.OnSelect = [&f](int32_t row) { ResourceDestinationSelect(f, row); };
  for (const char* line : {"小孩身上", "钱庄", "保险箱"}) f.AddLine(line);
  f.ShowMode(TDrel_Form::kTextPage);
}

}  // namespace

namespace list_pages {

// The builders return nothing, so the comma runs one and then yields true. Only page 117 reads
// from r; the other pages have fixed rows.
bool ShowChildPage(uint8_t page, FieldReader& r) {
  switch (page) {
    case 110: return MidwifeMenu(), true;
    case 112: return ChildWorkMenu(), true;
    case 113: return ChildBattleAidMenu(), true;
    case 116: return NurseryMenu(), true;
    case 117: return ChildReturnList(r), true;
    case 120: return ResourceDestinationMenu(), true;
    default: return false;
  }
}

}  // namespace list_pages

void MidwifeMenuSelect(TDrel_Form&, int32_t row) {
  switch (row) {
    case 1: {
      if (const char* refusal = PregnancyRefusal()) return AddNote(refusal, 0);
      // The money is only compared here, not taken: 499999 is refused, 500000 goes on to the
      // company check.
      if (qm_Role1->FMoney < kChildbirthFee) return AddNote("生育教养费用不足", 0);
      if (const char* refusal = DeliveryCompanyRefusal()) return AddNote(refusal, 0);
      return ChildRequest(1);
    }
    // Opens page 116, the nursery, through the received-list route. The text is empty because that
    // page reads none.
    case 2: return ShowReceivedList(255, 116, std::string());
    case 3:
      if (const char* refusal = PregnancyRefusal()) return AddNote(refusal, 0);
      // Only answer 1 counts as consent; other values reach CancelPregnancyAnswer as false and
      // send nothing.
      return AskOkCancel(0, "确定取消怀孕状态？", [](uint8_t answer, int32_t) { CancelPregnancyAnswer(answer == 1); });
    case 4:
      if (const char* refusal = PregnancyRefusal()) return AddNote(refusal, 0);
      return ChildRequest(3);
    case 5: {
      if (!ChildWithPlayer()) return AddNote("小孩必须带在身边", 0);
      // ChildManager may be used here only because ChildWithPlayer has just found it set, so the
      // two checks must stay in this order.
      if (static_cast<int64_t>(ChildManager->GuardianId) != OwnManOrRoleId()) return AddNote("你不是监护人", 0);
      return AskOkCancel(0, "把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？",
                         [](uint8_t answer, int32_t) { GiveChildAwayAnswer(answer == 1); });
    }
    default: return;
  }
}

void CancelPregnancyAnswer(bool confirmed) {
  if (confirmed) ChildRequest(2);
}

void GiveChildAwayAnswer(bool confirmed) {
  // Consent sends no request yet; it opens the delete-role form in mode 7.
  if (confirmed) EnsureDeleteRoleForm().ShowMode(7);
}

void ChildWorkMenuSelect(TDrel_Form&, int32_t row) {
  // The rows name logging, mining, farming and fishing; the child's work
  // skills count logging 1, fishing 2, mining 3, farming 4.
  static constexpr uint8_t kSkillOfRow[4] = {1, 3, 4, 2};
  if (row >= 1 && row <= 4) {
    // The row is one more than the index: row 4, fishing, reads entry 3 and picks skill 2.
    if (ChildManager) ChildManager->ChildSkillMenuPick(kSkillOfRow[row - 1]);
  } else if (row == 5) {
    ChildRequest(17);
  }
}

void ChildSettingsMenuSelect(TDrel_Form&, int32_t row) {
  if (row == 1) {
    TDrel_ChildMenu::Open(8);
  } else if (row == 3) {
    AskText("设定补内力的最低值", 0, [](bool ok, int32_t number) { ChildForceMinimumAnswer(ok, number); });
  }
}

void ChildForceMinimumAnswer(bool confirmed, int32_t number) {
  // Entering 0 is treated like cancelling, with no note and no request.
  if (!confirmed || number == 0) return;
  // A negative number, a missing role and a value above FMaxForce share one refusal. What passes
  // is positive, so the unsigned cast below keeps its value.
  if (number < 0 || !qm_Role1 || number > qm_Role1->FMaxForce) return AddNote("数量过多", 0);
  const auto minimum = static_cast<uint32_t>(number);
  ChildRequest(21, PackLong(minimum));
  // The local threshold is set at once, without waiting for an answer to the request.
  if (ChildManager) ChildManager->InnerThreshold = minimum;
}

void NurseryMenuSelect(TDrel_Form& form, int32_t row) {
  if (row == 1 || row == 2) {
    // Only taking back is barred while a child is along; visiting, row 1, stays possible.
    if (row == 2 && ChildWithPlayer()) return AddNote("一次只能带一个", 0);
    form.UserValue = row;  // read by the answer's window: visiting or taking back
    return ChildRequest(6);
  }
  if (row == 3) {
    if (!ChildWithPlayer()) return AddNote("小孩必须带在身边", 0);
    ChildRequest(24);
  }
}

void ChildReturnSelect(TDrel_Form& form, int32_t row) {
  if (!form.HasRow(row)) return;
  const auto at = static_cast<size_t>(row - 1);
  // RowTexts holds the state of each row, and "1" marks a child already taken back.
  // ChildReturnList stores the parsed number as text again, so a received "01" matches too.
  if (at < form.RowTexts.size() && form.RowTexts[at] == "1") return AddNote(form.Lines[at] + "已被接回", 0);
  if (at >= form.RowValues.size()) return;
  // The cast to 16 bits loses nothing, since ChildListNumber refuses ids above 65535.
  ChildRequest(7, PackWord(static_cast<uint16_t>(form.RowValues[at])));
}

void ResourceDestinationSelect(TDrel_Form&, int32_t row) {
  if (row < 1 || row > 3) return;
  // Only row 3 needs the strong box, and a missing HighLevelSkill counts as not owning one.
  if (row == 3 && !(HighLevelSkill && HighLevelSkill->StrongBoxOwned)) return AddNote("你没有保险箱", 0);
  // The payload is one zero-based byte: row 1 sends 0, row 3 sends 2. Building the string with a
  // length keeps the zero byte, which a C string would lose.
  ChildRequest(30, std::string(1, static_cast<char>(row - 1)));
}
