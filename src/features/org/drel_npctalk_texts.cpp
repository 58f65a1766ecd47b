// The battle-event stories of the headquarters talk: each story kind's
// lines, who speaks each line, the event window it opens at its end and
// the message its time limit sends.
#include <array>

#include "features/org/drel_npctalk.h"
#include "scene/mib_eventpack.h"

namespace {

struct StoryKind {
  const char* place;  // where the story happens
  uint8_t lines;
  uint8_t eventMode;  // 0: the last line ends it without a window
  uint8_t messageByte;
  std::array<uint16_t, 11> speakers;
};

// Kinds 17..40. 0 makes the player speak, 65535 shows nobody.
constexpr std::array<StoryKind, 24> kStoryKinds = {{
    {"雁门关", 5, 3, 1, {10011, 0, 10011, 0, 10011}},
    {"聚贤庄", 7, 4, 1, {10021, 0, 10031, 0, 10021, 10031, 0}},
    {"少室山", 10, 5, 2, {10041, 0, 10041, 10051, 0, 10041, 10051, 0, 10041, 0}},
    {"光明顶", 9, 6, 2, {10061, 0, 10071, 0, 10061, 10071, 0, 10061, 0}},
    {"襄阳城", 7, 7, 3, {10081, 0, 10081, 10091, 0, 10091, 0}},
    {"华山之巅", 9, 8, 3, {10101, 0, 10111, 0, 10101, 0, 10111, 10101, 0}},
    {"绝情谷", 11, 9, 4, {10121, 0, 10131, 0, 10121, 65535, 10131, 0, 10121, 0, 10131}},
    {"桃花岛", 8, 10, 4, {10141, 0, 10151, 0, 10141, 10151, 0, 10141}},
    {"灵鹫宫", 4, 14, 5, {10161, 0, 10161, 0}},
    {"擂鼓山", 3, 15, 5, {10171, 0, 10171}},
    {"天龙寺", 3, 0, 5, {10181, 0, 10181}},
    {"星宿海", 4, 17, 6, {10191, 0, 10201, 0}},
    {"黑木崖", 11, 18, 6, {10211, 0, 10221, 0, 10211, 10221, 0, 10211, 0, 10221, 0}},
    {"冰火岛", 2, 19, 7, {10231, 0}},
    {"武当山", 4, 20, 7, {10241, 0, 10241, 0}},
    {"峨嵋金顶", 4, 21, 7, {10251, 0, 10261, 0}},
    {"昆仑山", 5, 22, 7, {10271, 0, 10271, 10281, 0}},
    {"崆峒山", 6, 23, 7, {10291, 0, 10301, 0, 10291, 0}},
    {"大理城", 3, 24, 8, {10311, 0, 10311}},
    {"曼陀山庄", 4, 25, 8, {10321, 0, 10331, 0}},
    {"铁掌峰", 4, 26, 9, {10341, 0, 10341, 0}},
    {"终南山", 7, 27, 9, {10351, 0, 10361, 0, 10351, 10361, 0}},
    {"嵩山", 7, 28, 10, {10371, 0, 10381, 0, 10371, 10381, 0}},
    {"衡山", 5, 29, 10, {10391, 0, 10391, 0, 10391}},
}};

// The story steps; a story of n lines takes the first n - 1 and the last.
constexpr std::array<const char*, 11> kStorySteps = {
    "少侠来得正好，%s出事了。",
    "究竟发生了何事？",
    "群雄齐聚%s，一场恶战在所难免。",
    "既是如此，在下愿助一臂之力。",
    "对方人多势众，切不可轻敌。",
    "%s一带早已布下重重埋伏。",
    "何人在此鬼鬼祟祟？",
    "我等行事光明磊落，何惧之有！",
    "好！有少侠相助，此战必胜。",
    "时辰不多，速速准备。",
    "事不宜迟，随我前往%s！",
};

const StoryKind* KindOf(uint8_t kind) {
  return kind >= 17 && kind <= 40 ? &kStoryKinds[static_cast<size_t>(kind - 17)] : nullptr;
}

std::string StoryStep(int32_t step, const char* place) {
  std::string text = kStorySteps[static_cast<size_t>(step)];
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, place);
  return text;
}

}  // namespace

std::vector<std::string> TDrel_NpcTalk::StoryLines(uint8_t kind) {
  std::vector<std::string> out;
  const StoryKind* k = KindOf(kind);
  if (!k) return out;
  // The last two stories are told by the event texts.
  if (kind >= 39) {
    const int32_t first = kind == 39 ? 66796 : 66803;
    for (int32_t i = 0; i < k->lines; ++i) out.push_back(Mib_Event ? Mib_Event->GetText(first + i) : std::string());
    return out;
  }
  for (int32_t i = 0; i + 1 < k->lines; ++i) out.push_back(StoryStep(i, k->place));
  out.push_back(StoryStep(static_cast<int32_t>(kStorySteps.size()) - 1, k->place));
  return out;
}

uint8_t TDrel_NpcTalk::StoryEventMode(uint8_t kind) {
  const StoryKind* k = KindOf(kind);
  return k ? k->eventMode : 0;
}

uint8_t TDrel_NpcTalk::StoryMessageByte(uint8_t kind) {
  const StoryKind* k = KindOf(kind);
  return k ? k->messageByte : 0;
}

uint16_t TDrel_NpcTalk::StorySpeaker(uint8_t kind, int32_t line) {
  const StoryKind* k = KindOf(kind);
  if (!k || line < 0 || line >= k->lines) return 0;
  return k->speakers[static_cast<size_t>(line)];
}
