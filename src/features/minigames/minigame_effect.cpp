/*
 * Starts a mini-game from an effect: RunMiniGameEffect passes the effect's code to MiniGameOfCode,
 * which turns it into a game number, and the scene controller starts that game. The number 0 means
 * no game, and the refusal text, if there is one, becomes a note for the player. Some codes depend
 * on the player's school, on a learnt skill or on its level; others go by the code alone or by an
 * item count.
 */
#include "features/minigames/minigame_effect.h"

#include <initializer_list>

#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "gamedata/const_texts.h"
#include "graphics/wex_kfmanager.h"
#include "protocol/requests/skill.h"
#include "scene/mib_effect.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The school-name table's entry (counted from 0).
std::string SchoolEntry(int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(gamedata::SchoolNames.size())) return std::string();
  return std::string(gamedata::SchoolNames[static_cast<size_t>(entry)]);
}

// "你不是" + the schools of the entries joined by "或" + "弟子".
std::string NotDisciple(std::initializer_list<int32_t> entries) {
  // The entries are table positions, not school numbers. For codes 4, 6, 7 and 8 below, each is
  // the accepted school less 10, as 15 for school 25.
  std::string text = "你不是";
  bool first = true;
  for (const int32_t entry : entries) {
    if (!first) text += "或";
    text += SchoolEntry(entry);
    first = false;
  }
  return text + "弟子";
}

// The skill's name from the martial-skill table (its number when the table
// does not know it).
std::string EffectSkillName(uint16_t skill) {
  std::string name = KFManager ? KFManager->GetSkillName(skill, 0) : std::string();
  // An empty name comes from a missing KFManager as well as from an unknown skill.
  return name.empty() ? std::to_string(skill) : name;
}
std::string NoSkill(uint16_t skill) { return "你没有" + EffectSkillName(skill) + "武功"; }

// Level 0 counts as learnt; only a negative level means that the skill is missing.
bool Learnt(uint16_t skill) { return Tqm_SceneCtrl::GetSkillLevel(skill) >= 0; }

}  // namespace

int32_t MiniGameOfCode(int32_t code, bool serverJudged, std::string& refusal) {
  refusal.clear();
  // Without a role the school is 0, which none of the school tests below accepts.
  const int32_t school = qm_Role1 ? qm_Role1->GetOwnSchool() : 0;
  // The game of a school trial: the school needs the skill (0: none).
  auto trial = [&](int32_t game, uint16_t skill) {
    if (skill != 0 && !Learnt(skill)) {
      refusal = NoSkill(skill);
      return 0;
    }
    return game;
  };
  switch (code) {
    case 0:
      return 1;
    case 2:
      return 3;
    case 4:
      if (school == 19) return trial(2, 1904);
      if (school == 25 || school == 36) return 2;
      refusal = NotDisciple({9, 26, 15});
      return 0;
    case 5:
      // Only a server-judged effect is tied to school and skill; otherwise the code gives game 4
      // at once.
      if (!serverJudged) return 4;
      switch (school) {
        case 11: return trial(4, 1103);
        case 12: return trial(4, 1208);
        case 15: return trial(4, 1509);
        case 32: return trial(4, 3204);
        case 36: return trial(4, 3604);
        case 19: case 26: case 33: return 4;
        default:
          refusal = NotDisciple({9, 5, 22, 2, 1, 23, 26});
          return 0;
      }
    case 6:
      if (school == 25) return trial(5, 2503);
      refusal = NotDisciple({15});
      return 0;
    case 7: {
      if (school != 32) {
        refusal = NotDisciple({22});
        return 0;
      }
      // Levels 0, 40 to 50 and 81 to 90 open the game. Levels 1 to 39 are refused as too low, 51
      // to 80 and those above 90 as not fitting.
      const int32_t level = Tqm_SceneCtrl::GetSkillLevel(3202);
      if (level < 0) refusal = NoSkill(3202);
      else if (level >= 1 && level <= 39) refusal = EffectSkillName(3202) + "等级不足";
      else if ((level >= 51 && level <= 80) || level > 90) refusal = EffectSkillName(3202) + "等级不符";
      else return 6;
      return 0;
    }
    case 8:
      if (school == 33) return 7;
      refusal = NotDisciple({23});
      return 0;
    case 9:
      return 8;
    case 10:
      return 9;
    case 18:
      // The 0 comes with an empty refusal, so the player sees no note.
      return qm_Role1 && qm_Role1->CompareItemCount(50660, 2, 1) ? 0 : 18;
    default:
      break;
  }
  // For these codes the game number is the code itself; a code that matches nothing gives 0
  // without a refusal text.
  if ((code >= 11 && code <= 17) || (code >= 19 && code <= 35) || (code >= 46 && code <= 49) ||
      (code >= 52 && code <= 54) || code == 60)
    return code;
  return 0;
}

bool RunMiniGameEffect(const TMib_Effect& effect, TObject*) {
  // An own character with an id from 71 to 400 starts no game and gets no note.
  if (const Tqm_Man* own = OwnMan(); own && own->Id >= 71 && own->Id <= 400) return false;
  std::string refusal;
  const int32_t game = MiniGameOfCode(effect.Code, effect.Kind == 18, refusal);
  if (game == 0 || !qm_SceneCtrl) {
    if (!refusal.empty()) AddNote(refusal, 0);
    return false;
  }
  if (qm_NoteForm) qm_NoteForm->DisplayMode = 3;
  if (qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 2);
  // Cleared before the start, so that a result left by an earlier game is not taken for this
  // one's.
  MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
  qm_SceneCtrl->StartMiniGame(game);
  return true;
}
