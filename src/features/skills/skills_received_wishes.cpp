// The wish lights (code 188 sub-codes 74 to 76): a wish, the list of
// wishes and the wish editor.
#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/skills_module.h"
#include "features/skills/skills_received.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

// Stores one wish: number 1..36 (outside raises), the player's name or
// "不在线上", the text; the own player's wish sets the own-wish flag.
void StoreWish(const FieldReader& r, size_t numberAt, int32_t id, uint8_t number, const std::string& text) {
  if (number < 1 || number > TPelk_WhishLightHandler::kWishCount) r.BadValue(numberAt, number, "wish number");
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  SkillsModule::Get().StoreWish(number, player ? player->GetName() : std::string("不在线上"), text,
                                id == OwnManOrRoleId());
}

}  // namespace

// Sub-code 74: i32 player id (not negative), u8 wish number, the wish text.
void OnWish(const std::string& rest) {
  const FieldReader r(rest, "wish (188/74)");
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t number = r.U8(4, "wish number");
  StoreWish(r, 4, id, number, std::string(r.Rest(5, "wish text")));
}

// Sub-code 75: records {i32 player id, u8 wish number, u8 length, text} to
// the end.
void OnWishList(const std::string& rest) {
  FieldReader r(rest, "wishes (188/75)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NextI32("player id");
    const size_t numberAt = r.Position();
    const uint8_t number = r.NextU8("wish number");
    const uint8_t length = r.NextU8("text length");
    // A length past the end is cut at the end of the payload.
    const std::string text(r.NextBytes(std::min<size_t>(length, r.Remaining()), "wish text"));
    StoreWish(r, numberAt, id, number, text);
  }
}

// Sub-code 76: u8 mode; the wish editor opens, modal.
void OnWishEdit(const std::string& rest) {
  const uint8_t mode = FieldReader(rest, "wish editor (188/76)").U8(0, "mode");
  SkillsModule::Get().OpenWishEditor(mode);
}
