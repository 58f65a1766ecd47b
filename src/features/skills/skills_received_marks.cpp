// Code 188: the marks of players who passed the meridian stage or the third
// transformation and a character's martial-art effect.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/skills/skills_received.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The players of a list of whole ids (bytes left over are ignored) get a
// mark; the own role gets it too when its id is listed.
void SetPlayerMarks(const std::string& rest, const char* what, uint8_t Tqm_Player::*playerMark,
                    uint8_t Tqm_Role::*roleMark) {
  const FieldReader r(rest, what);
  for (size_t at = 0; at + 4 <= r.Size(); at += 4) {
    const int32_t id = r.I32(at, "player id");
    if (Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr) player->*playerMark = 1;
    if (qm_Role1 && id == OwnManOrRoleId()) qm_Role1->*roleMark = 1;
  }
}

}  // namespace

// Sub-code 63: i32 player ids.
void OnMeridianMarks(const std::string& rest) {
  SetPlayerMarks(rest, "meridian marks (188/63)", &Tqm_Player::MeridianMark, &Tqm_Role::MeridianMark);
}

// Sub-code 96: i32 player ids.
void OnThirdTransformMarks(const std::string& rest) {
  SetPlayerMarks(rest, "third transformation marks (188/96)", &Tqm_Player::ThirdTransformMark,
                 &Tqm_Role::ThirdTransformMark);
}

// Sub-code 65: i32 character id (not negative); a character on the map
// shows its martial-art effect.
void OnKongfuEffect(const std::string& rest) {
  const FieldReader r(rest, "martial-art effect (188/65)");
  const int32_t id = r.NonNegativeI32(0, "character id");
  if (Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr) man->LoadKongfuPictures();
}
