// The answers to the late prompts and lists: the prize exchange, the rename
// item, the guardian deities, the item and skill choices, the confession
// wall, the notices and tips, and the light-shadow and effect lists. The
// conventions are those of list_answers.h: rows counted from 1, hovered
// lines from 0; a refusal is a line in the message log and sends nothing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/deity_slot.h"

class TDrel_Form;

// ---- prize exchange --------------------------------------------------------
// Fills and shows the prize list (the exchange list of the role's lists).
void ShowPrizeExchangeList();
void PrizeChosen(TDrel_Form& form, int32_t row);
// The tagged number answer; the tag is the prize's row.
void PrizeQuantityEntered(bool ok, int32_t value, int32_t row);
// A row of the prize list: the name, then spaces so that the points end
// under the end of the header (none for a row as long as it or longer).
std::string PrizeRowText(const std::string& name, int32_t points);
// At most this many items are carried.
inline constexpr int32_t kPrizeCarryLimit = 400;

// ---- the rename item -------------------------------------------------------
// Asks for the new name (the item id as the tag).
void AskRename();
void RenameEntered(bool ok, const std::string& text, int32_t tag);

// ---- guardian deities --------------------------------------------------------
inline constexpr uint16_t kDeityDevotionItem = 37284;
inline constexpr uint16_t kDeityLevelItem = 37338;
// The lists of kinds 32 to 36 (offering, flowers, entrust, recall, send
// away); false for another kind.
bool ShowDeityChoiceList(int32_t kind);
void ShowDeityDevotionList();
void ShowDeityLevelList();
void DeityOfferingChosen(TDrel_Form& form, int32_t row);
void DeityFlowerChosen(TDrel_Form& form, int32_t row);
void DeityEntrustChosen(TDrel_Form& form, int32_t row);
void DeityEntrustConfirmed(TDrel_Form& form, bool ok, int32_t kind);
void DeityRecallChosen(TDrel_Form& form, int32_t row);
void DeityRecallConfirmed(TDrel_Form& form, bool ok, int32_t kind);
void DeitySendAwayChosen(TDrel_Form& form, int32_t row);
void DeitySendAwayConfirmed(TDrel_Form& form, bool ok, int32_t kind);
void DeityDevotionChosen(TDrel_Form& form, int32_t row);
void DeityLevelChosen(TDrel_Form& form, int32_t row);

// ---- item and skill choices --------------------------------------------------
// The equipment list of the upgrade items 37159..37161: rows of ItemRows,
// ListParam the used item.
void EquipChoiceChosen(TDrel_Form& form, int32_t row);
void EquipChoiceConfirmed(TDrel_Form& form, bool ok, int32_t kind);
// The hovered line's piece (0-based) in the item description, centred at
// (210, 80); nothing while the description shows the line hovered last.
void EquipChoiceHover(TDrel_Form& form, int32_t line);
// The ancient weapon's attribute list (item 44097): refused with
// "尚未装备上古武器" unless the equipped weapon is an ancient weapon.
bool IsAncientWeapon(uint16_t itemId);
void ShowAncientWeaponAttrList();
void AncientWeaponAttrChosen(TDrel_Form& form, int32_t row);
void GroupItemChosen(TDrel_Form& form, int32_t row);
void InnerPillChosen(TDrel_Form& form, int32_t row);
// The conversion list: ListParam the carried pill (1..5), 0 when none is.
void FillInnerPillConvertList(TDrel_Form& form);
void InnerPillConvertChosen(TDrel_Form& form, int32_t row);
void TokenQueryChosen(TDrel_Form& form, int32_t row);
// The exchange list of an exchange item: UserValue the item, the row sent.
void ItemExchangeChosen(TDrel_Form& form, int32_t row);
// Fills the list with the item's exchange targets ("name" + "x" + the
// quantity, up to the first empty target) and shows it in the mode;
// UserValue := the item.
void ShowItemExchangeList(TDrel_Form& form, uint8_t mode, uint16_t item);
// The explanation of the true-martial list's row (index 0..6); "" else.
std::string TrueMartialText(int32_t index);
// Draws the hovered row's explanation under the list (a hover callback,
// called while the list draws); nothing for another index.
void TrueMartialHover(int32_t index);
// The weapon work menu: row 1 the recipe choice of the weapons to make
// (item 201, with the arrow cursor), row 2 a new inlay window that
// strengthens a weapon; other rows nothing.
void WeaponWorkMenuChosen(TDrel_Form& form, int32_t row);

// ---- notices, account queries and tips ------------------------------------------
// The death notice menu's rows: 1 the killed notices, 2 the kill notices.
void DeathNoticeChosen(int32_t row);
// Row 1 the accumulated play time, row 2 the remaining self-study time.
void TimeQueryChosen(int32_t row);
// The role deletion notice (a deletion time of 0 shows nothing); row 4
// cancels the deletion.
void ShowDeletionNotice(double deletionTime);
void DeletionNoticeChosen(int32_t row);

// One tip of dat\tip.dat (559-byte records after a word not used and the
// 16-bit count).
struct TipRec {
  std::string Number;  // up to 5 bytes
  std::string Title;   // up to 40 bytes
  std::string Text;    // up to 255 bytes; empty = no page
};
inline constexpr size_t kTipRecordSize = 559;
// The tips of a file's bytes: only the whole records it holds, at most its
// count; raises TFieldError for a file without its head.
std::vector<TipRec> ReadTipFile(std::string_view bytes);
int32_t LoadTips();
std::string TipRowText(const TipRec& tip);
void ShowTipList();
void TipChosen(int32_t row);

void ShowLightShadowList();
void FillLightShadowList(TDrel_Form& form);
void LightShadowChosen(TDrel_Form& form, int32_t row);
void LightShadowDeleteConfirmed(TDrel_Form& form, bool ok, int32_t id);
void ShowEffectList();
void FillEffectList(TDrel_Form& form);
// A row of the effect list: a name of 15 bytes or less padded to 16, then
// the duration; "" (no row) for a name above 20 bytes.
std::string EffectRowText(const std::string& name, int64_t ms);
void AddEffectRow(TDrel_Form& form, const std::string& name, int64_t ms);
