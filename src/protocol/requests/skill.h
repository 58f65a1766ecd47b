// The requests of combat, party and commands; the fixed answers to role-list records; skills,
// tools, role and game master (defined in msgsender_skill.cpp).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "protocol/requests/sender.h"

// ---- combat, party and commands ------------------------------------------
// 0x96 0xCA: the answer to field 5 of the skill list (role record 181).
void SendSkillRecordAnswer(Tqm_MsgSender& sender);

// ---- the fixed answers to role-list records ------------------------------
void SendSecondSkillAnswer(Tqm_MsgSender& sender);  // 0x2D 0x03: field 3 of the second-skill list (record 100)
void SendWorkSkillAnswer(Tqm_MsgSender& sender);    // 0x31 0x0C 0x06: field 3 of the work-skill list (record 190)
void SendInnerPillQuery(Tqm_MsgSender& sender);     // 0x31 0xAF 0x02: the inner pill's record, after a conversion

// ---- skills, tools, role and game master ---------------------------------
void SendStudySkill(Tqm_MsgSender& sender, uint16_t a, uint16_t b, uint16_t c);
void SendReadBook(Tqm_MsgSender& sender, uint16_t bookId, uint16_t attrWord, uint8_t slot);
void SendUseForce(Tqm_MsgSender& sender, uint8_t action, int32_t value);
void SendPractice(Tqm_MsgSender& sender, uint16_t skill, uint8_t mode);
void SendUseTool(Tqm_MsgSender& sender, uint16_t toolId, uint16_t value, uint8_t value2);
void SendRebirthPoints(Tqm_MsgSender& sender, std::span<const uint8_t, 7> points, uint8_t kind);
void SendResistDeduct(Tqm_MsgSender& sender, uint8_t resist);                  // 0x31 0x1D: one point off resistance 1..5
void SendCrystalStrike(Tqm_MsgSender& sender, uint16_t crystal);               // 0x31 0x7D: the hammer strikes a crystal
void SendCrystalFuse(Tqm_MsgSender& sender, uint16_t first, uint16_t second);  // 0x31 0x7E: two crystals fused
void SendChangeAppearance(Tqm_MsgSender& sender, uint8_t face, uint8_t style, uint8_t mode);
void SendStateFlag(Tqm_MsgSender& sender, uint8_t action, uint8_t value);
// The point-allocation window: 0x31 0x10 asks for the skills' caps; the
// distribution of a point item's budget (item kind 0..10) follows its
// kind's sub-code, each (skill id, points) as two words for kind 0 (skill
// value) and a word and a dword for the others (proficiency).
void SendSkillCapsRequest(Tqm_MsgSender& sender);                  // 0x31 0x10
void SendSpecialSkillPoint(Tqm_MsgSender& sender, uint8_t skill);  // 0x31 0x1E: one point more for special skill 1..5
void SendPointAllocation(Tqm_MsgSender& sender, uint8_t itemKind, std::span<const std::pair<uint16_t, int32_t>> entries);
// The shared confirm window: the two battle options (reinforce, active)
// and the slot machine's double-or-nothing choice (3 takes the prize).
void SendBattleOptions(Tqm_MsgSender& sender, uint8_t reinforce, uint8_t active);  // 0x9B 0x3F
// The arts of the three kinds a third-turn role practises by itself
// (0 for a kind without one).
void SendAutoPracticeArts(Tqm_MsgSender& sender, uint16_t ultimate, uint16_t inner, uint16_t parry);  // 0x31 0x5B
void SendSwitchOrReroll(Tqm_MsgSender& sender, uint8_t action);
void SendEnterHeadquarters(Tqm_MsgSender& sender);
// The night's rest at home has begun: 0x57 0x04 with the serial.
void SendOvernightRest(Tqm_MsgSender& sender);
void SendPortableBankOpened(Tqm_MsgSender& sender);
void SendCraftingChoiceOpened(Tqm_MsgSender& sender);
void SendDeleteSkills(Tqm_MsgSender& sender, std::string_view first, std::string_view second, uint8_t value,
                      std::string_view rest);
void SendGmCommand(Tqm_MsgSender& sender, int32_t target, uint8_t command);
void SendGmJail(Tqm_MsgSender& sender, int32_t target, uint8_t command, uint8_t days);
void SendGmItemCount(Tqm_MsgSender& sender, int32_t target, uint8_t command, uint16_t value, uint8_t value2);
void SendGmItemCommand(Tqm_MsgSender& sender, int32_t target, uint8_t command, uint16_t itemId);
void SendGmCommandText(Tqm_MsgSender& sender, int32_t target, uint8_t command, std::string_view text);
// 0x73 again for the last game-master command, laid out by its kind
// (1..21 but 10, 17 and 19, which send other requests); records nothing.
void SendGmRepeat(Tqm_MsgSender& sender, uint8_t kind, uint32_t target, uint16_t value, uint8_t extra, std::string_view text);
void LoadServerLines(Tqm_MsgSender& sender);
