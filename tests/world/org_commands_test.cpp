// The answers of the organisation commands: the refusals they write and the
// one request each sends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "base/qm_textutil.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/social_hooks.h"

namespace orgcommands {
namespace {

// Fixture that runs the commands against real player, organisation and role objects. The global
// pointers are aimed at its own members, and hooks and sender only record, so a test reads the
// outcome from notes, sent and kept. gtest builds a new fixture for each TEST_F, so nothing
// carries over between tests, though cases looped inside one test do share it.
class OrgCommands : public ::testing::Test {
 protected:
  // Keep has to come before SocialHooks is cleared, so that TearDown can put the earlier hooks
  // back. Clearing them leaves every hook not assigned below empty, EditOrgRank among them.
  void SetUp() override {
    guards.Keep(SocialHooks);
    guards.Set(ManManager, nullptr);
    guards.Set(qm_PlayerManager, &players);
    guards.Set(qm_OrgManager, &orgs);
    guards.Set(qm_Role1, &role);
    guards.Set(qm_MsgSender, &sender);
    SocialHooks = {};
    SocialHooks.Note = [this](const std::string& text, uint8_t) { notes.push_back(text); };
    SocialHooks.MessageBox = [this](const std::string& text) { notes.push_back("box: " + text); };
    SocialHooks.HasBannedWord = [](std::string_view text) { return text.find("bad") != std::string_view::npos; };
    SocialHooks.KeepMemberName = [this](const std::string& name) { kept = name; };
    // The own role (21) and Abc (10) hold places of organisation 7; Low is
    // of organisation 7 without a place; Far is of organisation 8; Dee has none.
    role.SetCharacterId(21);
    // Far's 8 and Dee's 0 both differ from this 7, which separates outsiders from members in the
    // cases.
    role.SetOwnOrgId(7);
    for (const auto& [id, name, org] : std::vector<std::tuple<int32_t, std::string, uint16_t>>{
             {21, "Own", 7}, {10, "Abc", 7}, {11, "Dee", 0}, {12, "Far", 8}, {13, "Low", 7}}) {
      Tqm_Player& p = *players.Items(players.AddPlayer(id));
      p.Name = name;
      p.OrgId = org;
    }
    // Low (13) is entered in no Members element although its OrgId is 7. That difference makes a
    // title for Low fail on rank, while one for Far fails on membership.
    Tqm_Organization& o = *orgs.Items(orgs.AddSlot(7));
    o.Id = 7;
    o.Members[0].Member = 21;
    o.Members[4].Member = 10;
  }
  // The hooks capture this and the globals point at members, so they must be restored while the
  // fixture still exists.
  void TearDown() override { guards.Restore(); }

  // Note and MessageBox both write here; the "box: " prefix shows which of the two a refusal used.
  std::vector<std::string> notes;
  std::vector<std::string> sent;
  std::string kept;
  // Reports the whole message as taken, by returning its full size.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_PlayerManager players;
  Tqm_OrgManager orgs;
  Tqm_Role role;
  test_support::SavedGlobals guards;
};

// One command call and its expected traces. The call receives the manager, so a case can set a
// field such as HqIndex first. Note and request may both be present: recruiting Dee writes a line
// and also sends.
struct Case {
  const char* what;
  std::function<void(Tqm_OrgManager&)> answer;
  std::string note;  // empty: none
  std::string sent;  // hex, empty: nothing sent
};

// Rank and title texts carry the name's byte length before "@#@": "3@#@Abc 5 " splits into "Abc"
// and " 5 ", and the blanks are trimmed to give 5. A length of 99 takes all the text as name and
// leaves the rank blank. Numbers go out low byte first, so 100000 (0x0186A0) becomes A0 86 01 00.
// An unknown player's rank is sent with id 0 and the name's bytes appended, whereas a title for
// one is refused.
TEST_F(OrgCommands, EachAnswerRefusesWithItsLineOrSendsItsRequest) {
  const std::vector<Case> cases = {
      {"recommend", [](auto& m) { m.OnInvite(true, "abc"); }, "", "44 0A 00 00 00"},
      {"recommend offline", [](auto& m) { m.OnInvite(true, "Nobody"); }, "此人目前不在线上", ""},
      {"cancelled", [](auto& m) { m.OnInvite(false, "Abc"); }, "", ""},
      {"found", [](auto& m) { m.OnFound(true, "Hall"); }, "", "45 48 61 6C 6C"},
      {"found 16 bytes", [](auto& m) { m.OnFound(true, std::string(16, 'x')); }, "",
       test_support::Hex(JoinText({"\x45", std::string(16, 'x')}))},
      {"found 17 bytes", [](auto& m) { m.OnFound(true, std::string(17, 'x')); }, "名字不能超过8个字", ""},
      {"found full-width blanks", [](auto& m) { m.OnFound(true, "\xA1\xA1 \xA1\xA1"); }, "组织名字不能空白", ""},
      {"found banned", [](auto& m) { m.OnFound(true, "a bad one"); }, "box: 请输入正确名称", ""},
      {"hand over", [](auto& m) { m.OnHandOver(true, "Abc"); }, "", "47 0A 00 00 00"},
      {"hand over to oneself", [](auto& m) { m.OnHandOver(true, "own"); }, "你已经是帮主了", ""},
      {"recruit", [](auto& m) { m.OnRecruit(true, "Dee"); }, "招收讯息已送出", "4E 0B 00 00 00"},
      {"recruit a member", [](auto& m) { m.OnRecruit(true, "Far"); }, "此人已被招收", ""},
      {"invitation yes", [](auto& m) { m.OnInvitationAnswer(true, "Far"); }, "", "4F 01 0C 00 00 00"},
      {"invitation no", [](auto& m) { m.OnInvitationAnswer(false, "Far"); }, "", "4F 00 0C 00 00 00"},
      {"rank", [](auto& m) { m.OnChangeRank(true, "3@#@Abc 5 "); }, "", "48 0A 00 00 00 05"},
      {"rank of one off line", [](auto& m) { m.OnChangeRank(true, "2@#@Zo4"); }, "", "48 00 00 00 00 04 5A 6F"},
      {"rank 1", [](auto& m) { m.OnChangeRank(true, "3@#@Abc1"); }, "请输入2~5数字", ""},
      {"rank 6", [](auto& m) { m.OnChangeRank(true, "3@#@Abc6"); }, "请输入2~5数字", ""},
      {"rank without name", [](auto& m) { m.OnChangeRank(true, "0@#@3"); }, "姓名不能空白", ""},
      {"rank blank", [](auto& m) { m.OnChangeRank(true, "3@#@Abc  "); }, "位阶不能空白", ""},
      {"rank of oneself", [](auto& m) { m.OnChangeRank(true, "3@#@Own3"); }, "帮主可以让位，位阶不能改变", ""},
      {"rank of an outsider", [](auto& m) { m.OnChangeRank(true, "3@#@Far3"); }, "此人不是帮内人", ""},
      {"rank length not a number", [](auto& m) { m.OnChangeRank(true, "x@#@Abc3"); }, "", ""},
      {"rank not a number", [](auto& m) { m.OnChangeRank(true, "3@#@Abc3x"); }, "", ""},
      {"rank length past the end", [](auto& m) { m.OnChangeRank(true, "99@#@Abc"); }, "位阶不能空白", ""},
      {"title", [](auto& m) { m.OnGrantTitle(true, "3@#@Abc Elder "); }, "", "4D 0A 00 00 00 45 6C 64 65 72"},
      {"title blank", [](auto& m) { m.OnGrantTitle(true, "3@#@Abc   "); }, "封号不能空白", ""},
      {"title long name", [](auto& m) { m.OnGrantTitle(true, std::string("17@#@").append(17, 'n').append("t")); },
       "不可超过八个字", ""},
      {"title off line", [](auto& m) { m.OnGrantTitle(true, "3@#@Zed t"); }, "此人目前不在线上", ""},
      {"title outsider", [](auto& m) { m.OnGrantTitle(true, "3@#@Far t"); }, "此人不是帮内人", ""},
      {"title without a place", [](auto& m) { m.OnGrantTitle(true, "3@#@Low t"); }, "此人位阶太低，不足封号", ""},
      {"value A", [](auto& m) { m.OnValueA(true, 100000); }, "", "49 01 A0 86 01 00"},
      {"value B", [](auto& m) { m.OnValueB(true, 5); }, "", "49 02 05 00 00 00"},
      {"amount", [](auto& m) { m.HqIndex = 3; m.OnHqAmount(true, 9); }, "", "92 02 03 09 00 00 00 00 00 00 00"},
      {"amount 0", [](auto& m) { m.OnHqAmount(true, 0); }, "", ""},
      {"view ranks", [](auto& m) { m.OnMenuA(true, "ViewRank"); }, "", "51 02"},
      {"edit rules", [](auto& m) { m.OnMenuA(true, "EditRule"); }, "", ""},
      {"view rules", [](auto& m) { m.OnMenuB(true, "ViewRule"); }, "", "51 03"},
  };
  // Only the recordings are cleared between cases. Manager state stays, so the HqIndex of 3 set by
  // "amount" still holds for "amount 0".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notes.clear();
    sent.clear();
    c.answer(orgs);
    // front() on an empty vector is undefined, hence the test for empty; the size check below
    // catches a second line.
    EXPECT_EQ(notes.empty() ? std::string() : notes.front(), c.note);
    EXPECT_LE(notes.size(), 1u);
    if (c.sent.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      // ASSERT leaves the test here, since sent[0] would otherwise read past an empty vector. The
      // remaining cases then do not run.
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(test_support::Hex(sent[0]), c.sent);
    }
  }
}

// Length 2 cuts "Zo4" into the name "Zo" and rank 4. No player has that name, so it reaches
// KeepMemberName.
TEST_F(OrgCommands, ARankForAPlayerOffLineKeepsTheNameForTheResultLine) {
  orgs.OnChangeRank(true, "2@#@Zo4");
  EXPECT_EQ(kept, "Zo");
  // The rank editor opens through its hook; without one nothing happens.
  int opened = 0;
  // Of the two menu answers only the confirmed one may call the hook, so the count ends at 1.
  SocialHooks.EditOrgRank = [&opened] { ++opened; };
  orgs.OnMenuB(true, "ChangeRank");
  orgs.OnMenuB(false, "ChangeRank");
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace orgcommands
