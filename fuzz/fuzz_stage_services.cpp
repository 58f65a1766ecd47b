// The stage controller's small services over arbitrary input: the name cut
// (never longer than 6 bytes, a prefix of the text, never half a GBK
// character), the id lists, the reward flag operations (numbers outside
// a set change nothing) and the ranking holder's load of the text as a
// code-181 payload (a name of at most 16 bytes, a mark of the two sides'
// pictures or none).
//
// Input: a flags byte (bit 0 and 1: the main window's short-name flags, bit
// 2: the test ids apply), a 16-bit flag number, then the text.
#include <cstdint>
#include <exception>
#include <cstdlib>
#include <string>

#include "features/competitions/qm_rankunion.h"
#include "features/rewards/reward_records.h"
#include "handlers/handlers.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  TForm1 form(nullptr);
  form.ShortNameFlags = {static_cast<uint8_t>(data[0] & 1), static_cast<uint8_t>((data[0] >> 1) & 1)};
  Form1 = &form;
  TestIdFlag = (data[0] >> 2) & 1;
  Tqm_StageCtrl stage;
  const int n = data[1] | data[2] << 8;
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  const std::string cut = TruncateName(stage.Handlers, text);
  const size_t limit = (data[0] & 3) ? 5 : 6;
  if (cut.size() > limit || text.compare(0, cut.size(), cut) != 0) std::abort();
  if (text.size() <= limit && cut != text) std::abort();
  if (text.size() > limit && cut.size() + 1 < limit) std::abort();

  Tqm_RewardRecords rewards;
  rewards.SetFlag40(n, true);
  rewards.SetCardFlag(n, true);
  rewards.SetCardSetFlag(n, true);
  if (rewards.GetCardFlag(n) != (n >= 1 && n <= 6400)) std::abort();
  if (rewards.GetCardSetFlag(n) != (n >= 1 && n <= 400)) std::abort();
  if (rewards.GetFlag40(n) != (n >= 1 && n <= 40)) std::abort();
  rewards.SetCardFlag(n, false);
  for (uint8_t b : rewards.CollectedCards)
    if (b) std::abort();

  stage.Records.HiddenTitleCount = static_cast<int32_t>(text.size() % 300);
  (void)stage.Records.IsIdListed(n);
  (void)IsListedTestId(stage.Handlers, n);
  Tqm_RankUnion rank;
  try {
    rank.Load(text);
  } catch (const std::exception&) {
    // a range error ends the load, as the receive pass would
  }
  if (rank.HolderName.size() > Tqm_RankUnion::kHolderNameMax) std::abort();
  if (rank.MarkPicture != 0 && rank.MarkPicture != 41387 && rank.MarkPicture != 41390) std::abort();

  Form1 = nullptr;
  TestIdFlag = 0;
  return 0;
}
