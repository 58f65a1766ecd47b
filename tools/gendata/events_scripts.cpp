// Sample map events: "pic\EvtMrg3.mrg" with the scripts of the demo town
// (map 8000: the NPCs' lines and talks, the scholar's notice board, the
// shopkeeper's shop, the banker's and the escort head's questions of their
// services, the house door, the west gate and a
// chest whose item the server confirms), the country (map 1000: the gate
// back, a hare in the meadow, the shepherd) and the house (map 1101: the
// doorway), and "pic\TextMrg.mrg" with their texts.
#include "gendata/events_scripts.h"

#include <zlib.h>

#include <stdexcept>

#include "datawriter/datawriter.h"
#include "gamedata/file_keys.h"
#include "gendata/generator.h"
#include "gendata/tables_items.h"
#include "platform/paths.h"

namespace gendata {

std::string ChestText() { return "你打开宝箱，找到了" + SampleItemName(kChestItem) + "。"; }

namespace {

void ScriptsPut8(datawriter::Bytes& b, uint8_t v) { b.push_back(v); }

std::string Gzip(const std::string& data) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: no stream");
  std::string out(deflateBound(&z, data.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: stream not finished");
  return out;
}

}  // namespace

uint32_t Script::AddEvent(ScriptEvent e) {
  events.push_back(std::move(e));
  return static_cast<uint32_t>(events.size() - 1);
}

uint32_t Script::AddServerCondition(int32_t arg) {
  datawriter::Bytes b{7};
  for (int i = 0; i < 6; ++i) datawriter::PutI32(b, i == 1 ? arg : 0);
  conditions.push_back(b);
  return static_cast<uint32_t>(conditions.size() - 1);
}

uint32_t Script::AddTalk(const std::vector<int32_t>& texts) {
  datawriter::Bytes b{1};
  datawriter::PutI32(b, static_cast<int32_t>(texts.size()));
  for (int32_t t : texts) datawriter::PutI32(b, t);
  effects.push_back(b);
  return static_cast<uint32_t>(effects.size() - 1);
}

uint32_t Script::AddNpcTalk(const std::vector<int32_t>& lines) {
  std::vector<int32_t> pages;
  for (int32_t line : lines) pages.insert(pages.end(), {-1, line});
  return AddTalk(pages);
}

uint32_t Script::AddChangeScene(int32_t map, int32_t col, int32_t row, uint8_t dir) {
  datawriter::Bytes b{3};
  datawriter::PutI32(b, map);
  datawriter::PutI32(b, col);
  datawriter::PutI32(b, row);
  ScriptsPut8(b, dir);
  effects.push_back(b);
  return static_cast<uint32_t>(effects.size() - 1);
}

uint32_t Script::AddNoteLine(int32_t text) {
  datawriter::Bytes b{14};
  datawriter::PutI32(b, text);
  effects.push_back(b);
  return static_cast<uint32_t>(effects.size() - 1);
}

uint32_t Script::AddService(int32_t code) {
  datawriter::Bytes b{19};
  datawriter::PutI32(b, code);
  effects.push_back(b);
  return static_cast<uint32_t>(effects.size() - 1);
}

uint32_t Script::AddService2(int32_t code, int32_t code2) {
  datawriter::Bytes b{27};
  datawriter::PutI32(b, code);
  datawriter::PutI32(b, code2);
  effects.push_back(b);
  return static_cast<uint32_t>(effects.size() - 1);
}

uint32_t Script::AddQuestion(int32_t text, const std::vector<std::pair<int32_t, int32_t>>& answers) {
  datawriter::Bytes b{9};
  datawriter::PutI32(b, text);
  datawriter::PutI32(b, static_cast<int64_t>(answers.size()));
  for (const auto& [answer, event] : answers) {
    datawriter::PutI32(b, answer);
    datawriter::PutI32(b, event);
  }
  effects.push_back(b);
  return static_cast<uint32_t>(effects.size() - 1);
}

uint32_t Script::AddShop(int32_t shop) {
  datawriter::Bytes b{10};
  datawriter::PutI32(b, shop);
  effects.push_back(b);
  return static_cast<uint32_t>(effects.size() - 1);
}

uint32_t Script::AddItems(const std::vector<std::pair<uint16_t, uint32_t>>& items) {
  datawriter::Bytes b{4, 0, 0, 0};  // kind, two flags, tag 0 (items)
  datawriter::PutI32(b, static_cast<int64_t>(items.size()));
  for (const auto& [id, count] : items) {
    datawriter::PutU16(b, id);
    datawriter::PutI32(b, count);
  }
  ScriptsPut8(b, 255);
  effects.push_back(b);
  return static_cast<uint32_t>(effects.size() - 1);
}

uint32_t Script::AddMiniGame(int32_t code) {
  datawriter::Bytes b{18};
  datawriter::PutI32(b, code);
  effects.push_back(b);
  return static_cast<uint32_t>(effects.size() - 1);
}

datawriter::Bytes Script::Build() const {
  datawriter::Bytes b;
  datawriter::PutI32(b, static_cast<int64_t>(events.size()));
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string name = "evt" + std::to_string(i);
    ScriptsPut8(b, static_cast<uint8_t>(name.size()));
    for (size_t k = 0; k < 19; ++k) ScriptsPut8(b, k < name.size() ? static_cast<uint8_t>(name[k]) : 0);
    ScriptsPut8(b, events[i].status);
    datawriter::PutI32(b, static_cast<int64_t>(events[i].conditions.size()));
    for (uint32_t c : events[i].conditions) datawriter::PutI32(b, c);
    datawriter::PutI32(b, static_cast<int64_t>(events[i].effects.size()));
    for (uint32_t f : events[i].effects) datawriter::PutI32(b, f);
  }
  for (const auto* part : {&conditions, &effects}) {
    datawriter::PutI32(b, static_cast<int64_t>(part->size()));
    for (const datawriter::Bytes& r : *part) b.insert(b.end(), r.begin(), r.end());
  }
  return b;
}

std::string ScrambleEventText(const std::string& text) {
  std::string s = text;
  const size_t n = s.size();
  const auto k = static_cast<char>(gamedata::keys::kEventText);
  for (size_t i = 1; i <= n; i += 2) {
    const size_t j = n + 1 - i;
    if ((n % 2 == 1 && i > j) || (n % 2 == 0 && i > n / 2)) break;
    s[i - 1] = static_cast<char>(text[j - 1] ^ k);
    s[j - 1] = static_cast<char>(text[i - 1] ^ k);
  }
  return s;
}

datawriter::Bytes TextPoolEntry(const std::vector<std::pair<uint32_t, std::string>>& texts) {
  std::string pool;
  datawriter::Bytes index;
  for (const auto& [id, text] : texts) {
    datawriter::PutI32(index, id);
    datawriter::PutU16(index, static_cast<uint16_t>(text.size()));
    datawriter::PutI32(index, static_cast<int64_t>(pool.size()));
    pool += ScrambleEventText(text);
  }
  const std::string packed = Gzip(pool);
  datawriter::Bytes b;
  datawriter::PutI32(b, static_cast<int64_t>(pool.size()));
  datawriter::PutI32(b, static_cast<int64_t>(packed.size()));
  datawriter::PutI32(b, static_cast<int32_t>(texts.size()));
  b.insert(b.end(), index.begin(), index.end());
  b.insert(b.end(), packed.begin(), packed.end());
  return b;
}

std::vector<std::pair<uint32_t, std::string>> DemoTexts() {
  // The town's NPCs: overhead lines from 1000 + 10 n, talk pages from 2000 + 10 n.
  const char* const kLines[5][2] = {
      {"客官里边请，小店货真价实。", "今日新到的绸缎，要不要看看？"},
      {"走镖三十年，从未失过一趟货。", "这年头路上不太平啊。"},
      {"有病治病，无病强身。", "药材都是山里新采的。"},
      {"城里不许打架斗殴！", "最近西门外有野狼出没。"},
      {"书中自有黄金屋。", "子曰：学而时习之。"},
  };
  const char* const kTalks[5][2] = {
      {"我这铺子开了二十年，童叟无欺。", "你若缺什么，只管来找我王某。"},
      {"想走镖？先练好你的拳脚再说。", "镖局的活计，接了就得送到。"},
      {"看你气色不错，只是脚步虚浮。", "多歇息，少喝酒。"},
      {"我是本城的捕快，有事尽管报官。", "西门外的野狼伤了好几个人，小心。"},
      {"小生进京赶考，路过此地。", "听说城东北那户人家的屋里藏书颇多。"},
  };
  std::vector<std::pair<uint32_t, std::string>> texts;
  for (uint32_t n = 0; n < 5; ++n) {
    for (uint32_t k = 0; k < 2; ++k) texts.emplace_back(1000 + 10 * n + k, kLines[n][k]);
    for (uint32_t k = 0; k < 2; ++k) texts.emplace_back(kFirstTalkText + 10 * n + k, kTalks[n][k]);
  }
  // The banker (NPC 9) and the questions of the bank and the escort agency.
  texts.emplace_back(1090, "存银取银，童叟无欺。");
  texts.emplace_back(1091, "本号银票通行天下。");
  texts.emplace_back(2090, "客官是来存银子，还是存物件？");
  texts.emplace_back(2091, "寄存物件，每件收保管费十两。");
  texts.emplace_back(kBankQuestionText, "客官要办理什么？");
  texts.emplace_back(kBankQuestionText + 1, "存钱");
  texts.emplace_back(kBankQuestionText + 2, "取钱");
  texts.emplace_back(kBankQuestionText + 3, "存放物品");
  texts.emplace_back(kBankQuestionText + 4, "领取物品");
  texts.emplace_back(kBankQuestionText + 5, "告辞");
  texts.emplace_back(kEscortQuestionText, "镖局有什么能帮你的？");
  texts.emplace_back(kEscortQuestionText + 1, "接镖");
  texts.emplace_back(kEscortQuestionText + 2, "交镖");
  texts.emplace_back(kEscortQuestionText + 3, "告辞");
  // The street performer (NPC 11) and his games.
  texts.emplace_back(1110, "走过路过，不要错过！");
  texts.emplace_back(1111, "小玩意儿，大乐趣。");
  texts.emplace_back(2110, "客官好眼力，我这里的小游戏样样有趣。");
  texts.emplace_back(kGameQuestionText, "想玩哪一样？");
  const char* const kGames[5] = {"瀑布钓鱼", "接果子", "找火蟾蜍", "快刀对决", "找蛋糕"};
  for (int32_t k = 0; k < 5; ++k) texts.emplace_back(kGameQuestionText + 1 + k, kGames[k]);
  texts.emplace_back(kGameQuestionText + 6, "告辞");
  texts.emplace_back(kErrandQuestionText, "另外还有什么事要办？");
  const char* const kErrands[5] = {"修补武器装备", "查询门派竞技", "找产婆", "限时战役", "告辞"};
  for (int32_t k = 0; k < 5; ++k) texts.emplace_back(kErrandQuestionText + 1 + k, kErrands[k]);
  // The strong-box keeper (NPC 13).
  texts.emplace_back(1130, "保险箱里的东西，万无一失。");
  texts.emplace_back(1131, "存物取物，认码不认人。");
  texts.emplace_back(2130, std::string("本号的保险箱替客官保管物品，每件收保管费二十两。客官的箱子密码是") +
                               kStrongBoxCode + "，提领时要用。");
  texts.emplace_back(kStrongBoxQuestionText, "客官要存还是要取？");
  texts.emplace_back(kStrongBoxQuestionText + 1, "存入物品");
  texts.emplace_back(kStrongBoxQuestionText + 2, "提领物品");
  texts.emplace_back(kStrongBoxQuestionText + 3, "告辞");
  texts.emplace_back(kChestText, ChestText());
  texts.emplace_back(kChestEmptyText, "宝箱里什么也没有了。");
  texts.emplace_back(2201, "草丛里窜出一只野兔，一溜烟跑远了。");
  texts.emplace_back(2301, "羊儿吃饱了，我也该回家了。");
  texts.emplace_back(2302, "这片草场往西就是城门。");
  return texts;
}

Script TownScript() {
  Script s;
  for (int32_t n = 0; n < 5; ++n) {
    // Event 2n (off): the overhead lines; event 2n + 1: the talk.
    s.AddEvent({0, {}, {s.AddTalk({1000 + 10 * n, 1000 + 10 * n + 1})}});
    s.AddEvent({1, {}, {s.AddNpcTalk({static_cast<int32_t>(kFirstTalkText) + 10 * n,
                                    static_cast<int32_t>(kFirstTalkText) + 10 * n + 1})}});
  }
  s.AddEvent({1, {}, {s.AddChangeScene(1101, 20, 20, 0)}});  // 10: into the house
  s.AddEvent({1, {}, {s.AddChangeScene(1000, 7, 30, 6)}});   // 11: to the country
  // 12: the chest: the server confirms it, gives the item and the line.
  const uint32_t condition = s.AddServerCondition(static_cast<int32_t>(kChestItem));
  const uint32_t note = s.AddNoteLine(static_cast<int32_t>(kChestText));
  const uint32_t items = s.AddItems({{kChestItem, 1}});
  s.AddEvent({1, {condition}, {note, items}});
  // The scholar's talk ends with the notice board (its effect record last,
  // so that the other records keep their numbers).
  s.events[2 * kNoticeBoardNpc + 1].effects.push_back(s.AddService(kNoticeBoardService));
  // The shopkeeper's talk ends in his shop.
  s.events[2 * kShopNpc + 1].effects.push_back(s.AddShop(kShopNumber));
  // 13, 14: the banker's lines and talk; his talk ends in the bank's
  // question, the escort head's in the agency's. Their answers run events
  // 15.. of one service each.
  s.AddEvent({0, {}, {s.AddTalk({1000 + 10 * kBankNpc, 1000 + 10 * kBankNpc + 1})}});
  s.AddEvent({1, {}, {s.AddNpcTalk({static_cast<int32_t>(kFirstTalkText) + 10 * kBankNpc,
                                  static_cast<int32_t>(kFirstTalkText) + 10 * kBankNpc + 1})}});
  std::vector<std::pair<int32_t, int32_t>> bank, escort;
  for (int32_t k = 0; k < 4; ++k)
    bank.emplace_back(kBankQuestionText + 1 + k, static_cast<int32_t>(s.AddEvent({1, {}, {s.AddService(kBankServices[k])}})));
  bank.emplace_back(kBankQuestionText + 5, -1);
  for (int32_t service : {kEscortJobService, kEscortDeliverService})
    escort.emplace_back(kEscortQuestionText + 1 + static_cast<int32_t>(escort.size()),
                        static_cast<int32_t>(s.AddEvent({1, {}, {s.AddService(service)}})));
  escort.emplace_back(kEscortQuestionText + 3, -1);
  s.events[kBankerTalkEvent].effects.push_back(s.AddQuestion(kBankQuestionText, bank));
  s.events[2 * kEscortNpc + 1].effects.push_back(s.AddQuestion(kEscortQuestionText, escort));
  // 21, 22: the street performer's lines and talk; his talk ends in the
  // games' question, whose answers run events 23.. of one game each.
  s.AddEvent({0, {}, {s.AddTalk({1000 + 10 * kPerformerNpc, 1000 + 10 * kPerformerNpc + 1})}});
  const uint32_t performerTalk =
      s.AddEvent({1, {}, {s.AddNpcTalk({static_cast<int32_t>(kFirstTalkText) + 10 * kPerformerNpc})}});
  std::vector<std::pair<int32_t, int32_t>> games;
  for (int32_t k = 0; k < 5; ++k)
    games.emplace_back(kGameQuestionText + 1 + k,
                       static_cast<int32_t>(s.AddEvent({1, {}, {s.AddMiniGame(kPerformerGames[k])}})));
  games.emplace_back(kGameQuestionText + 6, -1);
  s.events[performerTalk].effects.push_back(s.AddQuestion(kGameQuestionText, games));
  // 28: the chest's second event: once the server refuses the first (the
  // chest is empty), the line that says so.
  if (s.AddEvent({1, {}, {s.AddNoteLine(static_cast<int32_t>(kChestEmptyText))}}) != kChestEmptyEvent)
    throw std::logic_error("the chest's second event is not event " + std::to_string(kChestEmptyEvent));
  // 29: into the own house (its room's cell (22, 21), in 20-pixel units).
  if (s.AddEvent({1, {}, {s.AddChangeScene(kOwnHouseMap, 33, 19, 4)}}) != kOwnHouseEvent)
    throw std::logic_error("the own house's door is not event " + std::to_string(kOwnHouseEvent));
  // The doctor's talk ends in the errands' question, whose answers run
  // events 30.. of one service each.
  std::vector<std::pair<int32_t, int32_t>> errands;
  errands.emplace_back(kErrandQuestionText + 1,
                       static_cast<int32_t>(s.AddEvent({1, {}, {s.AddService(kErrandRepairService)}})));
  for (const auto& [code, code2] : kErrandServices2)
    errands.emplace_back(kErrandQuestionText + 1 + static_cast<int32_t>(errands.size()),
                         static_cast<int32_t>(s.AddEvent({1, {}, {s.AddService2(code, code2)}})));
  errands.emplace_back(kErrandQuestionText + 1 + static_cast<int32_t>(errands.size()), -1);
  s.events[2 * kErrandNpc + 1].effects.push_back(s.AddQuestion(kErrandQuestionText, errands));
  // 34, 35: the strong-box keeper's lines and talk; 36, 37: his question's
  // answers, which the server confirms and answers itself.
  if (s.AddEvent({0, {}, {s.AddTalk({1130, 1131})}}) != kStrongBoxKeeperEvent)
    throw std::logic_error("the strong-box keeper's lines are not event " + std::to_string(kStrongBoxKeeperEvent));
  const uint32_t keeperTalk = s.AddEvent({1, {}, {s.AddNpcTalk({2130})}});
  std::vector<std::pair<int32_t, int32_t>> box;
  for (const uint16_t event : {kStrongBoxStoreEvent, kStrongBoxTakeEvent}) {
    const uint32_t asked = s.AddServerCondition(event);
    if (s.AddEvent({1, {asked}, {}}) != event)
      throw std::logic_error("the strong-box keeper's answer is not event " + std::to_string(event));
    box.emplace_back(kStrongBoxQuestionText + 1 + static_cast<int32_t>(box.size()), event);
  }
  box.emplace_back(kStrongBoxQuestionText + 3, -1);
  s.events[keeperTalk].effects.push_back(s.AddQuestion(kStrongBoxQuestionText, box));
  return s;
}

Script CountryScript() {
  Script s;
  s.AddEvent({1, {}, {s.AddChangeScene(8000, 7, 14, 6)}});  // 0: back to the town
  s.AddEvent({1, {}, {s.AddNoteLine(2201)}});               // 1: the hare
  s.AddEvent({0, {}, {s.AddTalk({2301, 2302})}});           // 2: the shepherd's lines
  s.AddEvent({1, {}, {s.AddNpcTalk({2301, 2302})}});        // 3: the shepherd's talk
  return s;
}

Script HouseScript() {
  Script s;
  s.AddEvent({1, {}, {s.AddChangeScene(8000, 25, 9, 4)}});  // 0: out onto the step
  return s;
}

Script MiddleHouseScript() {
  Script s;
  s.AddEvent({1, {}, {s.AddChangeScene(8000, 25, 9, 4)}});  // 0: the back door to the street
  s.AddEvent({1, {}, {s.AddService(kHomeExitService)}});     // 1: the doorway: out of the home
  return s;
}

namespace {

void WriteEventScripts(const std::string& root) {
  datawriter::MrgWriter scripts;
  scripts.Add("8000", datawriter::LzssEncode(TownScript().Build()));
  scripts.Add("1000", datawriter::LzssEncode(CountryScript().Build()));
  scripts.Add("1101", datawriter::LzssEncode(HouseScript().Build()));
  scripts.Add(std::to_string(kMiddleHouseObjects), datawriter::LzssEncode(MiddleHouseScript().Build()));
  scripts.WriteFile(platform::ResolvePath(root, "pic\\EvtMrg3.mrg"));
  datawriter::MrgWriter texts;
  texts.Add("Text", TextPoolEntry(DemoTexts()));
  texts.WriteFile(platform::ResolvePath(root, "pic\\TextMrg.mrg"));
}

RegisterFamily eventScripts("events_scripts", WriteEventScripts);

}  // namespace

}  // namespace gendata
