// The life-skill books' skill choice (37 to 43).
#include <algorithm>
#include <array>
#include <vector>

#include "features/lists/choice_answers_pending.h"
#include "features/lists/choice_lists.h"
#include "features/lists/choice_lists_kinds.h"
#include "features/lists/list_pages_rows.h"
#include "protocol/requests/listpages.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "world/qm_role.h"

namespace choice_lists {

namespace {

// First-tier and third-tier skills use the 0-based position here, while second-tier records count
// from 1. Kind 5 of such a record is therefore entry 4, "猎人".
constexpr std::array<const char*, 11> kLifeSkillNames = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                         "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
constexpr std::array<const char*, 3> kLifeSkillGrades = {"日", "月", "星"};
constexpr uint16_t kFirstSkillBook = 28299;  // kind 37; books 28299..28305 are kinds 37..43

// Any index outside the table gives an empty string instead of a null pointer, so callers can join
// the result to text directly.
const char* LifeSkillName(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(kLifeSkillNames.size()) ? kLifeSkillNames[static_cast<size_t>(index)]
                                                                             : "";
}

// A second-tier record's grade name: its group 1..3, any other group as 1.
const char* LifeSkillGrade(uint8_t group) { return kLifeSkillGrades[group >= 1 && group <= 3 ? group - 1u : 0u]; }

// The request of a chosen row: the three bytes the book and the row's tier
// ask for, then the book.
void OnLifeSkillChosen(TDrel_Form& f, int32_t row) {
  if (!f.HasRow(row)) return;
  const auto book = static_cast<uint16_t>(f.UserValue());
  // What these hold depends on how LifeSkillList built the row. The value is a 0-based skill index
  // for the first and third tiers, but the 1-based Kind for the second.
  const int32_t value = f.RowValue(row), tier = f.RowValue2(row), last = f.RowValue3(row);
  uint8_t b1 = static_cast<uint8_t>(value), b2 = 0, b3 = 0;
  // The branch goes by the book number parsed from the list's text. The first three books name
  // their tier by a constant, because their rows keep a level or points in Value2, not a tier.
  if (book == kFirstSkillBook) {
    b2 = 1;
  } else if (book == kFirstSkillBook + 1) {
    b2 = 2;
    b3 = static_cast<uint8_t>(last);
  } else if (book == kFirstSkillBook + 2) {
    b2 = 3;
  } else {
    // The mixed books take the tier from the row. A second-tier row of Kind 5 and Group 3 sends 5,
    // 2, 3; a third-tier row of index 4 sends 4, 3, 0.
    b2 = static_cast<uint8_t>(tier);
    b3 = tier == 2 ? static_cast<uint8_t>(last) : 0;
  }
  // The bytes and the book are captured by value, so the request stays what the question named
  // even if the rows change before the answer. Any answer but 1 leaves the list as it is.
  AskOkCancel(row, "确定选择「" + f.RowText(row) + "」？", [&f, b1, b2, b3, book](uint8_t answer, int32_t) {
    if (answer != 1) return;
    if (qm_MsgSender) SendLifeSkillBook(*qm_MsgSender, b1, b2, b3, book);
    f.ClearLines();
  });
}

void AddSkillRow(TDrel_Form& f, const std::string& line, const char* name, int32_t v1, int32_t v2, int32_t v3) {
  f.AddRow({.Text = line, .RowText = name, .Value = v1, .Value2 = v2, .Value3 = v3});
}

// Without a role the window still opens, only with no skill rows.
void LifeSkillList(uint8_t kind, const std::string& text) {
  TDrel_Form& f = BeginChoice(kind);
  ParseUserValue(text, f);
  if (qm_Role1) {
    const Tqm_Role& role = *qm_Role1;
    // Skills at level 0 get no row, yet k still counts them, so the stored value is the skill's
    // index and not its row number. An empty prefix also selects what goes into Value2.
    const auto tierRows = [&](const auto& skills, const char* prefix, int32_t tier) {
      for (size_t k = 0; k < skills.size(); ++k) {
        if (skills[k].Level == 0) continue;
        const char* name = LifeSkillName(static_cast<int32_t>(k));
        const std::string line = std::string(prefix) + name + " 等级:" + std::to_string(skills[k].Level);
        // Kinds 37 and 39 keep the level where the mixed books keep the tier.
        AddSkillRow(f, line, name, static_cast<int32_t>(k), *prefix ? tier : skills[k].Level, 0);
      }
    };
    // Records with Kind 0 are passed over. The mixed form stores tier 2 in Value2, which
    // OnLifeSkillChosen needs to tell this row from the other tiers; the other form stores the
    // points there.
    const auto advancedRows = [&](bool mixed) {
      for (const AdvancedSkillRec& a : role.FAdvancedSkills) {
        if (a.Kind == 0) continue;
        const char* name = LifeSkillName(a.Kind - 1);
        const std::string level = std::string(" 等级:") + std::to_string(a.Points);
        std::string line;
        if (mixed) {
          line = std::string("二阶  (") + LifeSkillGrade(a.Group) + ")" + name + level;
          AddSkillRow(f, line, name, a.Kind, 2, a.Group);
        } else {
          // These three kinds are shown with spaces where the others show a grade, but their Group
          // is still kept in the row and sent for this book.
          const bool plain = a.Kind == 5 || a.Kind == 10 || a.Kind == 11;
          line = plain ? std::string("    ") + name + level : std::string("(") + LifeSkillGrade(a.Group) + ")" + name + level;
          AddSkillRow(f, line, name, a.Kind, a.Points, a.Group);
        }
      }
    };
    if (kind == 37) tierRows(role.FWorkSkills, "", 1);
    if (kind == 38) advancedRows(false);
    if (kind == 39) tierRows(role.FWorkSkills2, "", 3);
    // Kinds 40 to 43 show all three tiers in one list, so every row has to carry its own tier.
    if (kind >= 40) {
      tierRows(role.FWorkSkills, "一阶  ", 1);
      advancedRows(true);
      tierRows(role.FWorkSkills2, "三阶  ", 3);
    }
  }
  f.SetOnSelect([&f](int32_t row) { OnLifeSkillChosen(f, row); });
  f.ShowMode(ChoiceMode(kind));
}

}  // namespace

bool ShowStorageList(uint8_t kind, const std::string& text) {
  switch (kind) {
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43: LifeSkillList(kind, text); return true;
    default: return false;
  }
}

}  // namespace choice_lists
