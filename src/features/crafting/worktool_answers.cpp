/*
 * Carries out picks in the multi-tool's two lists. An occupation pick uses up the tool and refills
 * the shared text window with that occupation's tool names. A pick there is looked up in an action
 * table, which says whether to begin work, begin composing, open a crafting window or do nothing.
 * The name table and the action table share their occupation and row indices, so a change to one
 * needs the matching change in the other.
 */
#include "features/crafting/worktool_answers.h"

#include <string>

#include "features/crafting/crafting_module.h"
#include "features/crafting/mib_comchooseform1.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/npctalk/npctalk_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/skill.h"
#include "ui/drel_form.h"
#include "world/qm_role.h"

namespace {

// The tool lines of each occupation (1..11); "" none.
const char* const kWorkToolLines[11][2] = {
    {"斧头", "烧炭炉"}, {"锯子", "刨刀"}, {"纺纱", "织布"}, {"针线包", ""}, {"烤炉", ""},   {"十字搞", "采砂器"},
    {"打铁锤", ""},     {"打铁锤", ""},   {"锄头", ""},     {"钓竿", "渔网"}, {"锅子", "蒸笼"},
};

// What a tool line starts: nothing, work on the map, a compose pick, or a
// crafting window (1 the category window, 2 the recipe window).
enum class WorkToolAction { None, Work, Compose, Window1, Window2 };
struct WorkToolRow {
  WorkToolAction Action;
  uint16_t Tool;
};
// Occupation and row both count from 1 outside and from 0 here: occupation 2, row 2 reads [1][1],
// a compose pick with tool 45012.
const WorkToolRow kWorkToolRows[11][2] = {
    {{WorkToolAction::Work, 45010}, {WorkToolAction::None, 0}},
    {{WorkToolAction::Window2, 45011}, {WorkToolAction::Compose, 45012}},
    {{WorkToolAction::None, 0}, {WorkToolAction::Compose, 45009}},
    {{WorkToolAction::Window1, 45006}, {WorkToolAction::None, 0}},
    {{WorkToolAction::None, 0}, {WorkToolAction::None, 0}},
    {{WorkToolAction::Work, 45007}, {WorkToolAction::None, 0}},
    {{WorkToolAction::Compose, 45013}, {WorkToolAction::None, 0}},
    {{WorkToolAction::Compose, 45013}, {WorkToolAction::None, 0}},
    {{WorkToolAction::Work, 45014}, {WorkToolAction::None, 0}},
    {{WorkToolAction::Work, 45001}, {WorkToolAction::Work, 45002}},
    {{WorkToolAction::Compose, 45003}, {WorkToolAction::Compose, 45004}},
};

constexpr uint8_t kWorkToolFlag = 60;

void SendWorkTool(uint16_t tool) {
  if (qm_MsgSender) SendUseTool(*qm_MsgSender, tool, 0, kWorkToolFlag);
}

}  // namespace

void OccupationRowAnswer(int32_t occupation) {
  if (occupation < 1 || occupation > 11) return;
  TDrel_Form& list = NpcTalkModule::Get().TextWindow();
  // The slot is read while the window still holds the occupation list; the lines below turn the
  // same window into the tool list.
  if (qm_Role1) qm_Role1->UseItem(3, list.ListSlot(), 0);
  list.Close();
  list.SetBounds(285, 85, 326, 295);
  list.SetBackPicture("add009");
  list.SetTitle("工具种类");
  list.SetUserValue(occupation);
  list.SetOnSelect([occupation](int32_t row) { ToolKindRowAnswer(occupation, row); });
  const auto& lines = kWorkToolLines[occupation - 1];
  // An empty name adds no line. Empty names stand only in second place, so a shown row's number
  // still equals its table index plus 1.
  for (int i = 0; i < 2; ++i)
    if (*lines[i]) list.AddLine(std::to_string(i + 1) + "." + lines[i]);
  list.ShowMode(1);
  list.SetRowHeight(30);
  list.SetTextTop(56);
}

void ToolKindRowAnswer(int32_t occupation, int32_t row) {
  if (occupation < 1 || occupation > 11 || row < 1 || row > 2 || !qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  const WorkToolRow& r = kWorkToolRows[occupation - 1][row - 1];
  switch (r.Action) {
    case WorkToolAction::None: return;
    case WorkToolAction::Work: return role.BeginWork(r.Tool, 0, kWorkToolFlag);
    case WorkToolAction::Compose:
      SendWorkTool(r.Tool);
      return role.BeginCompose(r.Tool, 0, kWorkToolFlag);
    case WorkToolAction::Window1:
    case WorkToolAction::Window2:
      // The role holds the tool, a zero word and the flag before either window opens; the use
      // request goes out last.
      role.FComposeItem = r.Tool;
      role.FComposeWord = 0;
      role.FComposeByte = kWorkToolFlag;
      if (r.Action == WorkToolAction::Window1) {
        OpenCraftCategoryWindow(r.Tool);
      } else {
        CraftingModule::Get().OpenRecipeChoiceListed(r.Tool);
      }
      return SendWorkTool(r.Tool);
  }
}
