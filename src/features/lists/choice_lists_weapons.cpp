// The weapon cultivation lists: the class of a weapon to make (kind 5), an
// attribute of a cultivated weapon raised (6), the martial art paired with
// the burst attribute "爆" of a cultivated weapon (7) or of an attribute
// weapon (23), and an attribute forgotten (24).

#include <array>
#include <optional>
#include <string>

#include "base/qm_textutil.h"
#include "features/items/items_module.h"
#include "features/lists/choice_lists.h"
#include "features/lists/choice_lists_kinds.h"
#include "features/lists/crystal_answers.h"
#include "features/lists/lists_state.h"
#include "graphics/wex_kfmanager.h"
#include "protocol/requests/itemactions.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "world/qm_role.h"

namespace choice_lists {

namespace {

constexpr std::array<const char*, 6> kWeaponClasses{"制作『爪』类武器", "制作『刀』类武器", "制作『枪』类武器",
                                                    "制作『剑』类武器", "制作『鞭』类武器", "制作『棍』类武器"};
constexpr std::array<const char*, 11> kAttributeRows{
    "视(战斗中才有效)", "隐(战斗中才有效)", "召(战斗中才有效)",       "唤(战斗中才有效)",
    "爆(需指定武功)",   "回(战斗与非战斗皆有效)", "吸(非战斗中无效)", "补(非战斗中无效)",
    "攻(战斗中才有效)", "防(战斗中才有效)",       "反(战斗中才有效)"};
constexpr std::array<const char*, 11> kShortAttributes{"视", "隐", "召", "唤", "爆", "回", "吸", "补", "攻", "防", "反"};
constexpr uint8_t kBurstKind = 11;

// The attribute kind of a row of kind 6 (rows 1..4 kinds 1..4, 5..11 kinds 11..17).
uint8_t AttributeKindOfRow(int32_t row) { return static_cast<uint8_t>(row <= 4 ? row : row + 6); }

// The short name of an attribute kind; empty for kinds 5..10 and others.
std::string ShortAttributeName(uint8_t kind) {
  if (kind >= 1 && kind <= 4) return kShortAttributes[kind - 1u];
  if (kind >= 11 && kind <= 17) return kShortAttributes[kind - 7u];
  return std::string();
}

RoleEquipRec WieldedWeapon() { return qm_Role1 ? qm_Role1->Equip[5] : RoleEquipRec{}; }

// The first cultivated weapon of slots 1..last that is the wielded one.
const WeaponRecord* WieldedCultivated(int last) {
  const uint16_t word = WieldedWeapon().Word;
  for (int i = 1; i <= last; ++i)
    if (ListsState::Of(ListsModule::Get()).CultivatedWeapons[static_cast<size_t>(i)].Word == word)
      return &ListsState::Of(ListsModule::Get()).CultivatedWeapons[static_cast<size_t>(i)];
  return nullptr;
}

// The first attribute weapon of slots 1..20 that is the wielded one.
std::optional<WeaponRecord> WieldedAttributeWeapon() {
  const uint16_t word = WieldedWeapon().Word;
  for (int slot = 1; slot <= 20; ++slot)
    if (std::optional<WeaponRecord> w = ItemsModule::Get().AttributeWeapon(slot); w && w->Word == word) return w;
  return std::nullopt;
}

// The class of martial arts an attribute weapon's item id pairs with; 0
// for an id outside the weapon runs.
int32_t ClassOfWeaponId(uint16_t id) {
  static constexpr struct {
    uint16_t first;
    int32_t weaponClass;
  } kRuns[] = {{11180, 1}, {14095, 2}, {12181, 3}, {15119, 4}, {13105, 5}, {18120, 12}};
  for (const auto& r : kRuns)
    if (id >= r.first && id < r.first + 5) return r.weaponClass;
  return 0;
}

void AskWeaponChoice(const std::string& prompt, std::function<void()> onYes) {
  AskOkCancel(0, prompt, [onYes = std::move(onYes)](uint8_t answer, int32_t) {
    if (answer == 1) onYes();
  });
}

// The role's arts of a class (art 2708 also fits class 12): rows numbered
// from 1, each art's id in RowValues.
void ArtRows(TDrel_Form& f, int32_t weaponClass) {
  if (!qm_Role1 || !KFManager || weaponClass == 0) return;
  int32_t n = 0;
  for (const RoleSkillRec& s : qm_Role1->FSkills) {
    if (s.SkillId < 1 || s.SkillId > 9999) continue;
    const int32_t index = KFManager->IndexOfSkill(s.SkillId);
    if (index < 0 || index >= static_cast<int32_t>(KFManager->Attributes.size())) continue;
    const int32_t artClass = KFManager->Attributes[static_cast<size_t>(index)].Category(0);
    if (artClass != weaponClass && !(s.SkillId == 2708 && weaponClass == 12)) continue;
    f.AddRow({.Text = std::to_string(++n) + "." + KFManager->GetSkillName(s.SkillId, 0), .Value = s.SkillId});
  }
}

// The chosen art's row: its name from the row text's third character.
void AskArt(TDrel_Form& f, int32_t row, std::function<void(uint16_t art)> send) {
  if (row < 1 || row > static_cast<int32_t>(f.RowValues().size()) || row > static_cast<int32_t>(f.Lines().size())) return;
  const std::string& line = f.Lines()[static_cast<size_t>(row - 1)];
  const auto art = static_cast<uint16_t>(f.RowValues()[static_cast<size_t>(row - 1)]);
  AskWeaponChoice("确定选择「" + (line.size() > 2 ? line.substr(2) : std::string()) + "」？", [send, art] { send(art); });
}

void WeaponClassList() {
  TDrel_Form& f = BeginChoice(5);
  for (size_t i = 0; i < kWeaponClasses.size(); ++i) f.AddLine(std::to_string(i + 1) + "." + kWeaponClasses[i]);
  f.SetOnSelect([](int32_t row) {
    if (row < 1 || row > 6) return;
    AskWeaponChoice(std::string("确定选择") + kWeaponClasses[static_cast<size_t>(row - 1)] + "_", [row] {
      if (qm_MsgSender) SendWeaponClassChoice(*qm_MsgSender, static_cast<uint8_t>(row));
    });
  });
  f.ShowMode(ChoiceMode(5));
}

void BurstArtList(int32_t context);

void WeaponAttributeList(const std::string& text) {
  TDrel_Form& f = BeginChoice(6);
  ParseUserValue(text, f);
  const WeaponRecord* w = WieldedCultivated(4);
  for (int32_t i = 1; i <= 11; ++i) {
    std::string suffix;
    const uint8_t kind = AttributeKindOfRow(i);
    if (w && w->Kind1 == kind) suffix = "  +" + std::to_string(w->Value1);
    if (w && w->Kind2 == kind) suffix = "  +" + std::to_string(w->Value2);
    f.AddLine(JoinText({PaddedNumber(i, 2, ' '), ".", kAttributeRows[static_cast<size_t>(i - 1)], suffix}));
  }
  f.SetOnSelect([&f](int32_t row) {
    if (row < 1 || row > 11) return;
    const int32_t context = f.UserValue();
    const uint8_t kind = AttributeKindOfRow(row);
    auto raise = [kind, context] {
      if (kind == kBurstKind) return BurstArtList(context);
      if (qm_MsgSender) SendWeaponAttributeRaise(*qm_MsgSender, kind, static_cast<uint16_t>(context));
    };
    AskWeaponChoice(std::string("确定选择「") + kShortAttributes[static_cast<size_t>(row - 1)] + "」？", [raise, row] {
      const RoleEquipRec weapon = WieldedWeapon();
      bool last = false;
      // Only the own slots 1 and 2 count: a record of the weapon there with
      // nine burst points asks again.
      if (row == 5 && weapon.ItemId >= 15901 && weapon.ItemId <= 15906)
        for (size_t slot = 1; slot <= 2; ++slot) {
          const WeaponRecord& c = ListsState::Of(ListsModule::Get()).CultivatedWeapons[slot];
          if (c.Word != weapon.Word) continue;
          last = last || (c.Kind1 == kBurstKind && c.Value1 == 9) || (c.Kind2 == kBurstKind && c.Value2 == 9);
        }
      if (last) return AskWeaponChoice("投第10点后将无法更换「爆」属性武功！", raise);
      raise();
    });
  });
  f.ShowMode(ChoiceMode(6));
  // The rows in their colour zones (3-4 and 6-8) with the zones' note line.
  f.SetLayoutVariant(1);
}

void BurstArtList(int32_t context) {
  TDrel_Form& f = BeginChoice(7);
  f.SetUserValue(context);
  f.ClearRowValues();
  if (const WeaponRecord* c = WieldedCultivated(2); c && c->Form != 0)
    ArtRows(f, c->Form == 1 ? 12 : c->Form - 1);
  f.SetOnSelect([&f](int32_t row) {
    const auto context = static_cast<uint16_t>(f.UserValue());
    AskArt(f, row, [context](uint16_t art) {
      if (!qm_MsgSender) return;
      SendWeaponAttributeRaise(*qm_MsgSender, kBurstKind, context);
      SendBurstArt(*qm_MsgSender, art, context);
    });
  });
  f.ShowMode(ChoiceMode(7));
}

void AttributeWeaponArtList(const std::string& text) {
  TDrel_Form& f = BeginChoice(23);
  ParseUserValue(text, f);
  f.ClearRowValues();
  if (const std::optional<WeaponRecord> w = WieldedAttributeWeapon()) ArtRows(f, ClassOfWeaponId(w->ItemId));
  f.SetOnSelect([&f](int32_t row) {
    const auto context = static_cast<uint16_t>(f.UserValue());
    AskArt(f, row, [context](uint16_t art) {
      if (qm_MsgSender) SendAttributeWeaponBurstArt(*qm_MsgSender, art, context);
    });
  });
  f.ShowMode(ChoiceMode(23));
}

void ForgetAttributeList() {
  TDrel_Form& f = BeginChoice(24);
  f.ClearRowTexts();
  f.ClearRowValues();
  if (const std::optional<WeaponRecord> w = WieldedAttributeWeapon()) {
    for (const auto& [kind, level] : {std::pair{w->Kind1, w->Value1}, std::pair{w->Kind2, w->Value2}}) {
      if (kind == 0) continue;
      const std::string name = ShortAttributeName(kind);
      f.AddRow({.Text = "属性:" + name + "  " + " 等级:" + std::to_string(level), .RowText = name, .Value = kind});
    }
  }
  f.SetOnSelect([&f](int32_t row) {
    if (row < 1 || row > static_cast<int32_t>(f.RowValues().size())) return;
    const auto kind = static_cast<uint16_t>(f.RowValues()[static_cast<size_t>(row - 1)]);
    AskWeaponChoice("确定选择「" + f.RowTexts()[static_cast<size_t>(row - 1)] + "」？", [kind] {
      if (qm_MsgSender) SendForgetAttribute(*qm_MsgSender, WieldedWeapon().Word, kind);
    });
  });
  f.ShowMode(ChoiceMode(24));
}

// Kinds 27 and 28 (the hammer's slot) and 29 (the source crystal's digits
// followed by the slot): a text that is not a number names no hammer and
// opens nothing.
void CrystalList(uint8_t kind, const std::string& text) {
  int32_t context = -1;
  if (!ParseDecimal(text, context) || context < 0) return;
  if (kind == 29) ShowCrystalTargetList(context);
  else ShowCrystalList(kind, context);
}

}  // namespace

bool ShowWeaponList(uint8_t kind, const std::string& text) {
  switch (kind) {
    case 5: WeaponClassList(); return true;
    case 6: WeaponAttributeList(text); return true;
    case 7: BurstArtList(-1); return true;
    case 23: AttributeWeaponArtList(text); return true;
    case 24: ForgetAttributeList(); return true;
    case 27:
    case 28:
    case 29: CrystalList(kind, text); return true;
    default: return false;
  }
}

}  // namespace choice_lists

void CheckEquipSlot6Choice() {
  if (!qm_Role1) return;
  const RoleEquipRec& hand = qm_Role1->Equip[5];
  for (int slot = 1; slot <= 40; ++slot) {
    const WeaponRecord w = ItemsModule::Get().AttributeWeapon(slot).value_or(WeaponRecord{});
    if (w.ItemId != hand.ItemId || w.Word != hand.Word) continue;
    if ((w.Kind1 == 11 || w.Kind2 == 11) && w.SkillId == 0) ShowChoiceList(0, 23, std::to_string(w.Word));
    return;
  }
}
