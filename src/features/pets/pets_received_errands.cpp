// The Q-pets' errands, trips, cultivation and work lines (code 183
// sub-codes 32..34, 38 and 40..44). They start and end those activities on
// the walking pets, report the results, move what the own pet carries and
// mark a person the pet found. Without the own walking pet only its writes
// are skipped; the lines still come.
#include <array>
#include <string>
#include <string_view>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/pets/pets_received.h"
#include "features/pets/pets_state.h"
#include "gamedata/const_texts.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

// Indexed by errand kind minus 1: 1 sells, 2 buys, 3 deposits, 4 repairs, 5 delivers, 6 looks for
// a person. kErrandSkillNames, TripSkill and the result texts of OnPetErrandResult keep the same
// order, so a change of kinds must touch them all.
constexpr std::array<const char*, 6> kErrandStartLines = {
    "你的宠物正在贩卖物品", "你的宠物正在购买物品", "你的宠物正在寄放物品",
    "你的宠物正拿物品去修复", "你的宠物正在送物品", "你的宠物正在寻人"};
constexpr std::array<const char*, 6> kErrandSkillNames = {"贩卖物品技能", "购买物品技能", "寄放物品技能",
                                                          "修复物品技能", "送东西技能", "寻人技能"};

// Null without an own character as well as without its pet, so callers test it before each write
// and still show their lines.
Trf_Pet* OwnErrandPet() {
  Tqm_Man* own = OwnMan();
  return own ? own->Pet : nullptr;
}

std::string ErrandPetName() { return qm_Role1 ? qm_Role1->GetPetName() : std::string(); }

// A player who is not found gives an empty name; the callers' lines then come without one rather
// than not at all.
std::string ErrandPlayerName(int32_t id) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return p ? p->GetName() : std::string();
}

// A character's walking pet (null when the character is not on the map or has none).
Trf_Pet* ManPetOf(int32_t id, Tqm_Man** man = nullptr) {
  Tqm_Man* m = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  // Handed out even when null: the trip handlers must tell a missing character from one without a
  // pet, because FreePet is called on the character.
  if (man) *man = m;
  return m ? m->Pet : nullptr;
}

// Errand kind 1..6, 99 (a trip) or 100 and more (cultivation) on a walking pet.
void MarkErrandKind(Trf_Pet& pet, int kind) {
  // Kinds count from 1 and the flags from 0, so kind 3 sets TripSkill[2]. Kinds 0 and 7 to 98 mark
  // nothing.
  if (kind >= 1 && kind <= 6) pet.TripSkill[static_cast<size_t>(kind - 1)] = 1;
  if (kind == 99) {
    // FixedTripKind sets this trip apart from plain play, for which OnPetTripStarted sets
    // FixedTrip alone.
    pet.FixedTripKind = 1;
    pet.FixedTrip = 1;
  }
  if (kind >= 100) pet.Resting = 1;
}

// The place named in the whereabouts line of a found person, by map number;
// false for a map outside the lists (the marker shows the place).
bool FoundPersonPlace(uint16_t map, std::string& place) {
  using gamedata::AreaNames;
  using gamedata::VillageNames;
  struct Entry {
    uint16_t first, last;
    bool village;
    int index;
  };
  // Both ends of a range count and no ranges overlap, so their order is free. Map 9504 falls in
  // 9503 to 9505 and gives AreaNames entry 5.
  static constexpr Entry kPlaces[] = {
      {9501, 9501, false, 1},  {9502, 9502, false, 4},  {9503, 9505, false, 5},  {9506, 9506, false, 6},
      {9507, 9507, false, 11}, {9508, 9508, false, 10}, {9509, 9509, false, 12}, {9510, 9512, false, 13},
      {9513, 9513, false, 14}, {9514, 9515, false, 22}, {9516, 9516, false, 19}, {9517, 9517, false, 7},
      {9518, 9518, false, 32}, {9519, 9519, true, 6},   {9520, 9520, true, 11},  {9521, 9521, true, 7},
  };
  for (const Entry& e : kPlaces)
    if (map >= e.first && map <= e.last) {
      place = std::string(e.village ? VillageNames.at(static_cast<size_t>(e.index))
                                    : AreaNames.at(static_cast<size_t>(e.index)));
      return true;
    }
  // place is left as it was, so the caller may use it only after true.
  return false;
}

bool OverseasMap(uint16_t map) {
  return map == 9122 || (map >= 9801 && map <= 9825) || (map >= 10100 && map <= 10102) ||
         (map >= 10200 && map <= 10201) || (map >= 10300 && map <= 10311) || (map >= 10400 && map <= 10404);
}

// The table in PetWorkLines copies this string on its first call, so that call must come after
// this file's namespace-level objects are constructed.
const std::string kClimbingLine = std::string("不知道什么时候爬上你的背，好重-_-") + "\"" + "….";

// Built once, on the first call. The outer index is the work kind 0 to 9 and the inner one the
// line number received, so entries must not be reordered. The lists differ in length: kind 2 has 4
// lines, kind 3 has 11. Each text is a predicate, since the pet's name is put before it.
const std::array<std::vector<std::string>, 10>& PetWorkLines() {
  static const std::array<std::vector<std::string>, 10> lines = {{
      {"在旁边安静地看着，一脸惹人疼爱的样子", "自动自发的帮忙你", "很乖巧的替你□背歇一歇",
       "很高兴的蹦蹦跳跳，吵的你无法专心", "不小心绊倒撞著了你", "在一旁用力的打滚，不知道发什么脾气",
       "在一旁发出扰人的噪音，你听的心烦意乱", kClimbingLine},
      {"在树上跳来跳去，竟然折下不少柴火", "很贴心的帮你把捆好的木头收好，你觉得工作的效率好多了",
       "自动自发的帮忙伐木，竟也有模有样", "一个不小心，把你捆好的柴火弄散了", "拼命摇著旁边的树，你的心思被打乱了",
       kClimbingLine},
      {"自动自发的帮你整理材料，效率变高了", "帮你保养了一下锯子", "把地上的木屑扫干净，你觉得很贴心",
       "把地上剩余的材料打散了，你浪费不少时间整理"},
      {"敲了敲某个石块，没想到掉下了一块矿石O_o", "很认真的帮你寻找矿块，省了你不少力气",
       "在矿区上面跳来跳去，岩石好像产生了些裂痕", "拌了你一跤",
       "的尾巴卡在石块之间，你看了觉得哭笑不，放下手边的工作去拉他出来", "帮你整理矿铁，意外多了一颗？",
       "很认真的帮你传递工具", "乖巧的帮你拉风箱", "很好奇的盯著打铁炉看，不过却妨碍到了你",
       "在你耳边吵闹，有点没办法专心", "很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了"},
      {"很认真的拿著水桶帮你冷却剑身", "不知道从哪里拿来一把铁锤也帮你敲敲打打", "一头栽进炉旁的泥堆里",
       "被你开锋时兵刃的反光吓到了…", "不小心打翻了水桶"},
      {"也学著你插秧、耕种", "正努力的施肥，好像很好玩的样子", "拿了顶斗笠给你带，你觉得好多了",
       "差点被你的锄头锄到，吓了一大跳", "在田里面玩耍，踩死了不少农作物…", "很鸡婆的帮你施肥，结果洒太多了…."},
      {"很乖巧的帮你操作织布机", "很迅速的帮你找到线头", "在织布机底下玩耍，把他拉出来花了你不少时间",
       "很顽皮的抓著线头把玩，却打结了…", "淘气的把你的线轴藏了起来，害你差点找不到", "帮你整理线团，使你能够专心工作",
       "被你的针刺到，吓了一跳", "跟你抢著布匹，害的你都不能专心"},
      {"帮你保养了一下钓竿", "在旁边打著水，竟打了一条鱼上来@_@", "很自动的帮你作鱼饵",
       "不小心跌进水里，花了你不少精神拉他上来", "发出嘈杂的噪音，把鱼都吓跑了"},
      {"七手八脚的想要帮忙你", "在一旁帮你整理皮毛，使你可以安心工作", "在一旁发出声响干扰你工作", "在火炉旁睡着了"},
      {"丢了一些奇怪的东西到灶里", "添了一些柴火到灶里", "偷尝了一下味道，顺便帮你调味",
       "不知道丢了什么东西到锅里去？", "不小心打翻了锅子"},
  }};
  return lines;
}

}  // namespace

// Sub-code 32: a line about the current pet while the player works.
void OnPetWorkLine(const std::string& rest) {
  FieldReader r(rest, "pet work line");
  const uint8_t kind = r.NextU8("work kind");
  const uint8_t line = r.NextU8("line");
  // Must come before the table is indexed, because the array's operator[] checks no bounds; 9 is
  // the last work kind.
  if (kind > 9) r.BadValue(0, kind, "work kind");
  if (line > 10) r.BadValue(1, line, "line");
  const std::vector<std::string>& lines = PetWorkLines()[kind];
  AddNote(ErrandPetName() + (line < lines.size() ? lines[line] : std::string()), 0);
}

// Sub-code 33: an errand, a trip or cultivation begins.
void OnPetErrandStarted(const std::string& rest) {
  FieldReader r(rest, "pet errand started");
  const int32_t spent = r.NextI32("time spent");
  const uint8_t kind = r.NextU8("kind");
  // The local start time is set even without a walking pet, but only after both fields were read,
  // so a short message changes nothing.
  if (qm_SceneCtrl) qm_SceneCtrl->PetTripStart = qm_NowTime;
  Trf_Pet* pet = OwnErrandPet();
  if (pet) pet->TripTimeSpent = static_cast<uint32_t>(spent);
  // The kinds are split as in MarkErrandKind; one outside these groups gives neither a line nor a
  // mark.
  if (kind >= 1 && kind <= 6) AddNote(kErrandStartLines[kind - 1u], 0);
  else if (kind == 99) AddNote("你的宠物正在游玩", 0);
  else if (kind >= 100) AddNote("你的宠物正在修行", 0);
  if (pet) MarkErrandKind(*pet, kind);
}

// Sub-code 34: the cultivation result.
void OnPetCultivated(const std::string& rest) {
  FieldReader r(rest, "pet cultivated");
  const uint8_t result = r.NextU8("result");
  // Read before the result is looked at, so a failure message must carry this byte too.
  const uint8_t skill = r.NextU8("skill");
  if (result == 1) {
    std::string text;
    // Skill 0 is the profession skill, named through the role's code; 1 to 6 are the errand
    // skills, so skill 3 takes kErrandSkillNames[2].
    if (skill == 0) {
      const uint32_t code = qm_Role1 ? qm_Role1->GetPetProfessionSkill() : 0;
      text = ErrandPetName() + "已成功修练到" + Tqm_Role::GetPetProfessionSkillName(code) + "的职业技能";
    } else if (skill <= 6) {
      text = ErrandPetName() + "已成功修练到" + kErrandSkillNames[skill - 1u];
    }
    AddNote(text, 0);
  } else {
    AddNote("Q宝修行失败", 0);
  }
  // Done after success and failure alike, otherwise a failed cultivation would leave the pet
  // marked as resting.
  if (Trf_Pet* pet = OwnErrandPet()) {
    pet->Resting = 0;
    pet->Away = 0;
  }
}

// Sub-code 43: the own pet is cultivating.
void OnPetCultivating(const std::string&) {
  // The same flag that MarkErrandKind sets for kinds from 100 on; OnPetCultivated clears it.
  if (Trf_Pet* pet = OwnErrandPet()) pet->Resting = 1;
}

// Sub-code 38: an errand's result. Every errand and play flag of the own
// pet is cleared after it.
void OnPetErrandResult(const std::string& rest) {
  FieldReader r(rest, "pet errand result");
  const uint8_t kind = r.NextU8("errand kind");
  int wentWell = -1;  // -1: unchanged
  if (kind >= 1 && kind <= 6) {
    const uint8_t result = r.NextU8("result");
    // The first text is empty because a sale builds its own line with the amount. Kind 6 has no
    // entry, as a found person is reported in a branch of its own.
    static constexpr std::array<const char*, 5> kDone = {"", "Q宝购买物品回来了。", "Q宝帮你把物品寄放好了。",
                                                         "Q宝帮你把物品修好了。", "Q宝帮你把物品送出去了。"};
    static constexpr std::array<const char*, 6> kFailed = {"Q宝没将物品卖掉！", "Q宝没买到你要的物品！",
                                                           "Q宝没帮你寄放物品！", "Q宝没修理物品！",
                                                           "Q宝送东西失败！", "Q宝找不到你想找的人！"};
    if (result == 1 && kind <= 5) {
      // Taken before SetPetMoney overwrites it, since the sale line shows the difference: 500
      // before and 800 received gives 300.
      const uint32_t before = qm_Role1 ? qm_Role1->GetPetMoney() : 0;
      // Only kinds 1 to 4 carry the pet's money; after a delivery (5) the item records follow the
      // result byte directly.
      if (kind <= 4) {
        const int32_t money = r.NonNegativeI32(r.Position(), "pet money");
        // NonNegativeI32 reads at a given position without moving on, so the four bytes are
        // skipped by hand, here and for the fields below.
        r.Skip(4);
        if (qm_Role1) qm_Role1->SetPetMoney(static_cast<uint32_t>(money));
        if (kind == 1)
          AddNote("Q宝卖掉物品带回来" + std::to_string(static_cast<int64_t>(money) - before) + "元。", 2);
      }
      if (kind != 1) AddNote(kDone[kind - 1u], 2);
      while (r.Remaining() > 0) {
        const uint16_t id = r.NextU16("item id");
        const uint16_t word = r.NextU16("item word");
        const uint8_t byte = r.NextU8("item byte");
        // A purchase adds the item and a repair only changes the byte of one already carried; a
        // sale, a deposit or a delivery removes it.
        if (kind == 2) PetsState::Of(PetsModule::Get()).PetBag.Add(id, word, byte);
        else if (kind == 4) PetsState::Of(PetsModule::Get()).PetBag.SetByte(id, word, byte);
        else PetsState::Of(PetsModule::Get()).PetBag.Remove(id, word, byte);
      }
      wentWell = 1;
    } else if (result == 1) {
      // Only kind 6 gets here: the person was found, and the player id, map and coordinates
      // follow.
      const int32_t id = r.NonNegativeI32(r.Position(), "player id");
      r.Skip(4);
      const uint16_t map = r.NextU16("map");
      const int32_t x = r.NonNegativeI32(r.Position(), "x");
      r.Skip(4);
      const int32_t y = r.NonNegativeI32(r.Position(), "y");
      r.Skip(4);
      const std::string head = "你的宠物已成功找到" + ErrandPlayerName(id) + "行踪  ";
      std::string place;
      const bool overseas = OverseasMap(map);
      if (overseas) AddNote(head + "但此人正在海外 位置将不会显示于地图", 2);
      else if (FoundPersonPlace(map, place)) AddNote(head + "此人正在" + place + "的耕种区", 2);
      else AddNote(head + "位置将显示于地图(用绿点表示)", 2);
      if (qm_SceneCtrl) {
        qm_SceneCtrl->LocatedTime = qm_NowTime;
        qm_SceneCtrl->LocatedMap = map;
        // An overseas position is replaced by coordinates off the map, in keeping with the line
        // saying that it will not be shown.
        qm_SceneCtrl->LocatedX = overseas ? -2000 : x;
        qm_SceneCtrl->LocatedY = overseas ? -2000 : y;
      }
      wentWell = 1;
    } else if (kind == 6 && result != 2) {
      // For a search, a result other than 1 or 2 means the person is in the same scene. It counts
      // as success, but no marker is set.
      AddNote("你要找的人跟你同场景", 2);
      wentWell = 1;
    } else {
      // Reached by kinds 1 to 5 with a result other than 1, and by kind 6 with result 2.
      AddNote(kFailed[kind - 1u], 2);
      wentWell = 0;
    }
  } else if (kind == 99) {
    // A trip has no result byte and no line; it counts as a good return.
    wentWell = 1;
  }
  Trf_Pet* pet = OwnErrandPet();
  if (!pet) return;
  // Still -1 for kinds outside 1 to 6 and 99: GoodReturn then keeps its value while the flags
  // below are cleared all the same.
  if (wentWell >= 0) pet->GoodReturn = static_cast<uint8_t>(wentWell);
  pet->TripSkill = {};
  pet->FixedTripKind = 0;
  pet->FixedTrip = 0;
}

// Sub-code 40: a character's pet leaves to play.
void OnPetTripStarted(const std::string& rest) {
  FieldReader r(rest, "pet trip started");
  const int32_t id = r.NextI32("character id");
  const uint16_t kind = r.NextU16("kind");
  if (Trf_Pet* own = OwnErrandPet()) {
    // Busy means on an errand or a fixed trip as marked by MarkErrandKind; the play line and flag
    // are then left out. FixedTrip itself is not tested, as plain play sets it too.
    bool busy = own->FixedTripKind != 0;
    for (uint8_t f : own->TripSkill) busy = busy || f != 0;
    if (!busy) {
      AddNote("Q宝出去游玩了.......", 0);
      own->FixedTrip = 1;
    }
  }
  Tqm_Man* man = nullptr;
  Trf_Pet* pet = ManPetOf(id, &man);
  if (!man) return;
  // Kind 0 takes the pet off the character altogether; any other kind keeps it and only marks it
  // as away.
  if (kind == 0) man->FreePet();
  else if (pet) pet->Away = 1;
}

// Sub-code 41: a character's pet is back.
void OnPetTripEnded(const std::string& rest) {
  FieldReader r(rest, "pet trip ended");
  const int32_t id = r.NextI32("character id");
  const uint16_t kind = r.NextU16("kind");
  Tqm_Man* man = nullptr;
  Trf_Pet* pet = ManPetOf(id, &man);
  if (!man) return;
  if (kind == 0) {
    man->FreePet();
  } else if (pet) {
    pet->Away = 0;
    // Set only on this way back; OnManPetOut ends an absence by clearing Away and Gone.
    pet->Returning = 1;
  }
}

// Sub-code 42: another character's pet goes out (1, with the errand kind) or comes back (2).
void OnManPetOut(const std::string& rest) {
  FieldReader r(rest, "character's pet out");
  const int32_t id = r.NonNegativeI32(0, "character id");
  r.Skip(4);
  const uint8_t state = r.NextU8("state");
  Trf_Pet* pet = ManPetOf(id);
  if (state == 1) {
    // Only state 1 carries this byte. It is read before the pet is tested, so a short message is
    // refused whether or not the pet is there.
    const uint8_t kind = r.NextU8("kind");
    if (!pet) return;
    pet->Away = 1;
    pet->Gone = 1;
    MarkErrandKind(*pet, kind);
  } else if (state == 2 && pet) {
    pet->Away = 0;
    pet->Gone = 0;
  }
}

// Sub-code 44: another player's pet brought something (1) or found the player (2).
void OnPetMessenger(const std::string& rest) {
  FieldReader r(rest, "pet messenger");
  const int32_t id = r.NextI32("player id");
  const uint8_t kind = r.NextU8("kind");
  // Set for every kind, before the text is chosen; a kind other than 1 or 2 leaves just the
  // player's name as the line.
  if (Tqm_Man* own = OwnMan()) own->FaceAnimStart = 1;
  std::string text = ErrandPlayerName(id);
  if (kind == 1) text += "的Q宝托送东西给你";
  else if (kind == 2) text += "的Q宝已找到你的行踪";
  AddNote(text, 0);
  AddNote(text, 0);
}
