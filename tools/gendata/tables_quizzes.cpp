// Sample question files of the seasonal quizzes (dat\stitch.dat,
// dat\lightQAs.dat, dat\PumpkinQA.dat, dat\HappyYear.dat, dat\LoverQA.dat,
// dat\MedFall.dat, dat\GuestQA.dat): sums with four choices, the first one
// right; the ten-question file also holds records whose first or fourth
// option is "以上皆是"/"以上皆非", and the riddle file twenty lantern
// riddles.
#include <string>
#include <vector>

#include "gamedata/data_file.h"
#include "gamedata/question_file.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace gendata {

namespace {

using gamedata::QuestionRec;

QuestionRec QuizSum(int32_t a, int32_t b) {
  const int32_t s = a + b;
  QuestionRec q;
  q.Question = std::to_string(a) + " 加 " + std::to_string(b) + " 等于多少？";
  q.Options = {std::to_string(s), std::to_string(s + 1), std::to_string(s - 1), std::to_string(s + 10)};
  return q;
}

std::vector<QuestionRec> QuizSums(int32_t count, int32_t seed) {
  std::vector<QuestionRec> records;
  for (int32_t i = 0; i < count; ++i) records.push_back(QuizSum(seed + i * 3, 7 + (i * 5) % 11));
  return records;
}

std::vector<QuestionRec> QuizStitch() {
  std::vector<QuestionRec> records = QuizSums(64, 2);
  // Every seventh record ends in a catch-all answer; two have it as the answer.
  for (size_t i = 3; i < records.size(); i += 7) records[i].Options[3] = "以上皆非";
  records[10].Options = {"以上皆是", "红色", "蓝色", "绿色"};
  records[10].Question = "彩虹里有哪些颜色？";
  records[20].Options = {"以上皆是", "春节", "元宵", "中秋"};
  records[20].Question = "哪些是中国的传统节日？";
  return records;
}

std::vector<QuestionRec> QuizRiddles() {
  static const char* const kRiddles[][5] = {
      {"千条线，万条线，掉到水里看不见。（打一自然现象）", "雨", "雪", "风", "雾"},
      {"有面没有口，有脚没有手，虽有四只脚，自己不会走。（打一家具）", "桌子", "椅子", "床", "柜子"},
      {"红公鸡，绿尾巴，身体钻到地底下。（打一蔬菜）", "胡萝卜", "白菜", "茄子", "黄瓜"},
      {"小小诸葛亮，独坐中军帐，摆下八卦阵，专捉飞来将。（打一动物）", "蜘蛛", "蜜蜂", "蚂蚁", "蝴蝶"},
      {"一物生来身穿三百多块布，月月圆。（打一物）", "月饼", "灯笼", "汤圆", "粽子"},
      {"身穿红袍，头戴金冠，夜里亮堂堂。（打一节日用品）", "灯笼", "爆竹", "春联", "红包"},
      {"一个老头，不跑不走，请他睡觉，他就摇头。（打一玩具）", "不倒翁", "风筝", "陀螺", "毽子"},
      {"白白一团，煮在锅里，元宵佳节家家有。（打一食品）", "汤圆", "饺子", "面条", "包子"},
  };
  std::vector<QuestionRec> records;
  for (int32_t i = 0; i < 24; ++i) {
    const auto& r = kRiddles[i % 8];
    QuestionRec q;
    q.Question = r[0];
    q.Options = {r[1], r[2], r[3], r[4]};
    records.push_back(q);
  }
  return records;
}

void WriteQuizFile(const std::string& root, uint8_t kind, const std::vector<QuestionRec>& records) {
  const gamedata::QuizKindInfo info = gamedata::QuizKind(kind);
  const std::string bytes = gamedata::EncodeQuestionFile(records, info.Key);
  gamedata::WriteDataFile(platform::ResolvePath(root, info.File), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void WriteQuizFiles(const std::string& root) {
  WriteQuizFile(root, 1, QuizStitch());
  WriteQuizFile(root, 2, QuizRiddles());
  WriteQuizFile(root, 3, QuizSums(20, 30));
  WriteQuizFile(root, 4, QuizSums(20, 40));
  WriteQuizFile(root, 5, QuizSums(20, 50));
  // Kinds 6 and 7 share their key but not their questions.
  WriteQuizFile(root, 6, QuizSums(20, 60));
  WriteQuizFile(root, 7, QuizSums(20, 70));
}

RegisterFamily quizFiles("tables_quizzes", WriteQuizFiles);

}  // namespace

}  // namespace gendata
