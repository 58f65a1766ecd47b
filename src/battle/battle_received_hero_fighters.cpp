// Code 169: the fighters of the server-run battles (hero battles of the
// five-man contest, battle mode 13, and the headquarters battles): life,
// inner energy, poison, marks and the moves the server starts.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "battle/battle_received.h"
#include "battle/hero_battle.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "gamedata/const_texts.h"
#include "platform/random.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kHeroNpcIdBase = 100000000;

// The own character's id as a fighter's id (0 without one).
int32_t HeroOwnId() {
  const int64_t id = OwnManOrRoleId();
  return id > 0 && id <= INT32_MAX ? static_cast<int32_t>(id) : 0;
}

bool HeroPlayerKnown(int32_t id) { return qm_PlayerManager && qm_PlayerManager->IndexOfId(id) >= 0; }

// The life ceiling a side-2 kind takes when the server reports its life
// (0: the kind keeps its own).
int32_t HeroKindMaxLife(int32_t kind) {
  if (kind == 58058 || kind == 58059) return 600000;
  if (kind == 58066) return 350000;
  if (kind == 58067 || kind == 58072) return 300000;
  if (kind >= 58068 && kind <= 58071) return 320000;
  if (kind >= 58088 && kind <= 58097) return 15000;
  if (kind == 58128 || kind == 58129) return 90000;
  if (kind == 58130) return 70000;
  if (kind >= 58131 && kind <= 58135) return 50000;
  return 0;
}

bool HeroKindRunsAi(int32_t kind) {
  return kind == 58058 || kind == 58059 || (kind >= 58066 && kind <= 58072) || (kind >= 58088 && kind <= 58097) ||
         (kind >= 58130 && kind <= 58135);
}

// The poison records of sub-codes 31 and 43: {i32 id, u8 hero} to the end.
// timerText gives the poison timer's text of a poison hero (null: not a
// poison), artName the art named in the line.
void HeroPoisonRecords(const std::string& rest, const char* what, const char* (*timerText)(uint8_t),
                       std::string_view (*artName)(uint8_t)) {
  FieldReader r(rest, what);
  while (r.Remaining() > 0) {
    const int32_t id = r.NonNegativeI32(r.Position(), "character id");
    r.Skip(4);
    const uint8_t hero = r.NextU8("hero number");
    if (!QoFight) continue;
    Human* h = HeroSide1Fighter(*QoFight, id);
    if (!h) continue;
    if (hero == 0) {
      h->PoisonCount = 0;
      h->PoisonTime = 0;
      QoFight->HeroTimers[4].reset();
      AddNote((h->Name + "中毒状态已解除").substr(0, 34), 0);
      continue;
    }
    const char* text = timerText(hero);
    if (!text) continue;
    h->PoisonCount = 200;
    h->PoisonTime = 200;
    QoFight->HeroTimers[4] = std::make_unique<TGTime>();
    QoFight->HeroTimers[4]->Label = text;
    AddNote((h->Name + "中了").substr(0, 24) + std::string(artName(hero)), 0);
  }
}

const char* HeroPoisonTimer1(uint8_t hero) {
  switch (hero) {
    case 28: return "4";
    case 29: return "3";
    case 31: return "2";
    case 32: return "1";
    default: return nullptr;
  }
}

const char* HeroPoisonTimer2(uint8_t hero) {
  switch (hero) {
    case 20: return "4";
    case 21: return "3";
    default: return nullptr;
  }
}

std::string_view HeroArt1(uint8_t hero) { return gamedata::HeroArtNames.at(hero); }
std::string_view HeroArt2(uint8_t hero) { return gamedata::HeroArtNames2.at(hero); }

void HeroOwnEnergy(const std::string& rest, const char* what, bool capped) {
  const uint16_t value = FieldReader(rest, what).U16(0, "inner energy");
  if (!QoFight) return;
  const int32_t own = HeroOwnId();
  if (own == 0) return;
  if (Human* h = HeroSide1Fighter(*QoFight, own)) h->InternalPower = capped ? std::min<int32_t>(value, 1000) : value;
}

}  // namespace

Human* HeroSide1Fighter(TQo_Fight& f, int32_t id, bool anyPresence, int32_t* slot) {
  for (int32_t i = 0; i < f.PlayerCount; ++i) {
    Human& h = f.Players[i];
    if ((anyPresence || h.Present) && h.CharId == id) {
      if (slot) *slot = i;
      return &h;
    }
  }
  return nullptr;
}

Human* HeroThirdListFighter(TQo_Fight& f, int32_t id) {
  for (Human& h : f.AllFighters)
    if (h.KindId == id) return &h;
  return nullptr;
}

int32_t HeroLifeDelta(int32_t oldLife, int32_t newLife) {
  const int64_t delta = static_cast<int64_t>(oldLife) - newLife;
  if (delta < INT32_MIN || delta > INT32_MAX) RaiseOverflowError();
  return static_cast<int32_t>(delta);
}

void HeroLifeUpdate(TQo_Fight& f, Human& h, int32_t slot, int32_t life) {
  if (h.Life > 0) {
    if (h.Life > life) h.LifeDropBlink = 1;
    else if (h.Life < life) h.LifeRaiseBlink = 1;
    h.LifeDelta = HeroLifeDelta(h.Life, life);
    h.Life = life;
    if (h.Life > h.MaxLife) h.MaxLife = h.Life;
    h.LifeChanged = 1;
    f.MarkFighterFallen(slot, 1);
  }
  // Whether it stood or not, the own side's lives changed: the own fighter
  // takes the role's values again on its next standing frame.
  f.OwnStatusChanged = 1;
  h.Life = life;
}

double HeroPaceValue(uint8_t level) { return level + platform::Random(1000) / 10000.0; }

std::string HeroShortText(const std::string& payload, size_t& pos) {
  if (pos >= payload.size()) throw std::out_of_range("text length byte past the end");
  const size_t n = static_cast<uint8_t>(payload[pos]);
  const size_t start = pos + 1;
  const size_t take = std::min(n, payload.size() - start);
  pos = start + take;
  return payload.substr(start, take);
}

// Sub-code 29: u16 own inner energy, at most 1000.
void OnHeroEnergyCapped(const std::string& rest) { HeroOwnEnergy(rest, "inner energy (169/29)", true); }

// Sub-code 41: u16 own inner energy.
void OnHeroEnergy(const std::string& rest) { HeroOwnEnergy(rest, "inner energy (169/41)", false); }

// Sub-code 30: records {i32 character id, u16 life} to the end.
void OnHeroLives16(const std::string& rest) {
  FieldReader r(rest, "fighter lives (169/30)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NonNegativeI32(r.Position(), "character id");
    r.Skip(4);
    const uint16_t life = r.NextU16("life");
    if (!QoFight) continue;
    int32_t slot = 0;
    if (Human* h = HeroSide1Fighter(*QoFight, id, true, &slot)) HeroLifeUpdate(*QoFight, *h, slot, life);
    if (Human* third = HeroThirdListFighter(*QoFight, id)) third->Life = life;
  }
}

// Sub-code 42: records {i32 id, i32 life}, payload length div 8 of them.
// Ids below 100000000 are side-1 fighters; larger ids address the side-2
// slot (id mod 100000000) div 100000, whose kind id must be id mod 100000.
void OnHeroLives32(const std::string& rest) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  const FieldReader r(rest, "fighter lives (169/42)");
  const size_t n = rest.size() / 8;
  for (size_t k = 0; k < n; ++k) {
    const int32_t id = r.NonNegativeI32(8 * k, "fighter id");
    const int32_t life = r.NonNegativeI32(8 * k + 4, "life");
    if (id < kHeroNpcIdBase) {
      int32_t slot = 0;
      if (Human* h = HeroSide1Fighter(f, id, false, &slot)) HeroLifeUpdate(f, *h, slot, life);
    } else if (id > kHeroNpcIdBase) {
      const int32_t slot = id % kHeroNpcIdBase / 100000;
      Human& h = f.Npcs[slot];
      if (h.Present && h.KindId == id % 100000) {
        if (const int32_t ceiling = HeroKindMaxLife(h.KindId)) h.MaxLife = ceiling;
        // The boss's behaviour starts: its record is made afresh and the
        // fighter takes the copy its decisions read.
        if (HeroKindRunsAi(h.KindId) && BattleRuleHooks.InitFighterAi) {
          BattleRuleHooks.InitFighterAi(f, slot);
          h.Behaviour = f.BehaviourRecs[slot];
        }
        if (h.Life > 0) {
          if (h.Life > life) h.LifeDropBlink = 1;
          else if (h.Life < life) h.LifeRaiseBlink = 1;
          h.LifeDelta = HeroLifeDelta(h.Life, life);
          h.Life = life;
          h.LifeChanged = 1;
          f.MarkFighterFallen(slot, 2);
        }
      }
    }
    if (Human* third = HeroThirdListFighter(f, id)) third->Life = life;
  }
}

// Sub-code 31: poison records {i32 id, u8 hero} of the first hero table.
void OnHeroPoison1(const std::string& rest) {
  HeroPoisonRecords(rest, "poison (169/31)", HeroPoisonTimer1, HeroArt1);
}

// Sub-code 43: poison records of the second hero table.
void OnHeroPoison2(const std::string& rest) {
  HeroPoisonRecords(rest, "poison (169/43)", HeroPoisonTimer2, HeroArt2);
}

// Sub-code 45: i32 character id, u8 kind: a body effect of the fighter starts.
void OnFighterEffect(const std::string& rest) {
  const FieldReader r(rest, "fighter mark (169/45)");
  const int32_t id = r.NonNegativeI32(0, "character id");
  const uint8_t kind = r.U8(4, "kind");
  if (!QoFight) return;
  int32_t slot = -1;
  if (!HeroSide1Fighter(*QoFight, id, false, &slot)) return;
  QoFight->StartBodyEffect(slot, kind);
}

// Sub-code 55: i32 character id, u8 row, u8 column, u8 value: the own field
// grid's cell takes the value and the fighter moves to it.
void OnFieldCellMove(const std::string& rest) {
  const FieldReader r(rest, "field cell move (169/55)");
  const int32_t id = r.NonNegativeI32(0, "character id");
  const uint8_t row = r.U8(4, "row");
  const uint8_t col = r.U8(5, "column");
  const uint8_t value = r.U8(6, "value");
  if (qm_Role1) qm_Role1->FieldGridAt(row, col).Value = value;
  if (!HeroPlayerKnown(id) || !QoFight) return;
  Human* h = HeroSide1Fighter(*QoFight, id);
  if (!h) return;
  h->ActionTicks = 0;
  h->ActionLevel = 3;
  h->EffectId = 112901;
  h->ToRow = row;
  h->ToCol = col;
}

// Sub-code 75: i32 player id, u8 kind: kind 2 starts the effect of the
// first side-2 fighter, the effect by the battle's sub-mode.
void OnFirstNpcEffect(const std::string& rest) {
  const FieldReader r(rest, "first fighter effect (169/75)");
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t kind = r.U8(4, "kind");
  if (!HeroPlayerKnown(id) || kind != 2 || !QoFight) return;
  Human& h = QoFight->Npcs[0];
  h.ActionTicks = 0;
  h.ActionLevel = 3;
  h.ToRow = 2;
  h.ToCol = 0;
  static constexpr int32_t kEffects[] = {383701, 383601, 383501, 383801, 383401, 424801, 424901, 425001};
  const int32_t mode = QoFight->BattleMap;
  if (mode >= 1 && mode <= 8) h.EffectId = kEffects[mode - 1];
}
