// The assistant: its settings file, opening beside the game window, the
// potion rows and the battle checks on a fake clock, the place list and its
// travel requests, automatic compose and donations.
#include <fstream>

#include "assistant_fixture.h"
#include "base/qm_textutil.h"
#include "gamedata/plugin_common.h"
#include "platform/ini.h"
#include "support/real_pictures.h"
#include "world/qm_orgmanager.h"

namespace tform3_test {

using assistant_fixture::AssistantTest;

// Each test drives the form through its named controls and moves time by hand, so a timed check
// can run only inside a Tick call.
class Form3Test : public AssistantTest {
 protected:
  platform::NativeControl& C(const char* name) { return form->Ctl(name); }
  // The settings read and the timers started, as when the record allows the assistant.
  TForm3& Ready() {
    // Tests set their controls after this call, so that reading the settings cannot overwrite what
    // they chose.
    MakeForm();
    form->ShowAssistant(false);
    return *form;
  }
  // One call gives one stage tick, however much time it adds: Tick(1000) is a single pass with the
  // clock 1000 ms further on, not a series of passes.
  void Tick(uint64_t ms) {
    clock.Advance(ms);
    form->StageTick();
  }
  void WritePlaces(const std::vector<gamedata::PlaceRecord>& places) {
    std::vector<uint8_t> file(4);
    // The file starts with a four-byte header whose first byte holds the record count; the other
    // three stay zero, so a list written here must have fewer than 256 places.
    file[0] = static_cast<uint8_t>(places.size());
    for (const auto& p : places) {
      auto b = gamedata::EncodePlaceRecord(p);
      file.insert(file.end(), b.begin(), b.end());
    }
    platform::MakeDirectories(folder + "/dat");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before a form reads it.
    std::ofstream(folder + "/dat/PlugIn_MoveMap.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
};

TEST_F(Form3Test, SettingsMakeARoundTripThroughTheCharactersFile) {
  MakeForm();
  C("Edit1").Text = "450";
  C("CheckBox1").Checked = true;
  // An empty edit has no number to store; it is written as 0, which is why it reads back as "0"
  // and not as empty.
  C("Edit2").Text = "";
  C("Edit4").Text = "1200";
  C("CheckBox2").Checked = true;
  C("ComboBox2").ItemIndex = 3;
  C("CheckBox7").Checked = true;  // hidden: passes through the file
  C("Edit11").Text = "75";
  form->Form().Close();  // the close button writes the file
  const platform::IniFile ini(folder + "/mainpic/PlugIn_81.ini");
  // The default of -1 tells a missing key from a stored 0, which matters for the emptied edit on
  // the next line.
  EXPECT_EQ(ini.ReadInteger("AutoUse", "RunTime_Medicine", -1), 450);
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Value_Rest_Low", -1), 0);
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Item_InPower", -1), 3);
  // The whole section is written, including rows this test did not touch.
  EXPECT_EQ(ini.ReadSection("AutoUse").size(), 27u);

  // A new form is made before loading, so the values checked below come from the file and not from
  // the controls set above.
  MakeForm();
  form->LoadSettings();
  EXPECT_EQ(C("Edit1").Text, "450");
  EXPECT_TRUE(C("CheckBox1").Checked);
  EXPECT_EQ(C("Edit2").Text, "0");  // an empty edit comes back as 0
  EXPECT_EQ(C("Edit5").Text, "0");
  EXPECT_EQ(C("Edit4").Text, "1200");
  EXPECT_TRUE(C("CheckBox2").Checked);
  EXPECT_EQ(C("ComboBox2").ItemIndex, 3);
  EXPECT_TRUE(C("CheckBox7").Checked);
  EXPECT_EQ(C("Edit11").Text, "75");
}

TEST_F(Form3Test, ReadingKeepsWhatTheFileDoesNotSay) {
  platform::MakeDirectories(folder + "/mainpic");
  // The file holds just three keys: a tick value that is neither 0 nor 1, a proper tick, and a
  // list index too large for its list.
  std::ofstream(folder + "/mainpic/PlugIn_81.ini") << "[AutoUse]\nCheck_Life=2\nCheck_Kill=1\nItem_Kill=9\n";
  MakeForm();
  C("ComboBox1").ItemIndex = 2;
  form->LoadSettings();
  EXPECT_FALSE(C("CheckBox2").Checked);   // 2 is not a tick
  EXPECT_TRUE(C("CheckBox4").Checked);
  EXPECT_EQ(C("ComboBox1").ItemIndex, 2);  // no key: as it was
  EXPECT_EQ(C("ComboBox3").ItemIndex, -1); // outside the list: nothing chosen
  // The file has no key for this edit, so the form's starting value of 300 stays. The battle
  // checks below rely on it as their period in milliseconds.
  EXPECT_EQ(C("Edit1").Text, "300");
  // With nothing chosen in the list the item id is 0, so callers get a number even after a bad
  // index.
  EXPECT_EQ(form->ItemIdOfList(3), 0);
}

TEST_F(Form3Test, OpensOnlyWhenAllowedAndAlwaysAtTheGameWindowsRightEdge) {
  AssistantPermission = 0;
  MakeForm();
  // A fixed frame stands in for the game window. Its right edge is 100 + 800 = 900, where the
  // form's left side must go, and its top of 40 is taken over as it is.
  form->MainWindowFrame = [](int& l, int& t, int& w) { l = 100, t = 40, w = 800; };
  form->ShowAssistant(true);
  EXPECT_EQ(LastNote(), "内挂功能暂时未开放");
  EXPECT_FALSE(form->Visible());
  // The refused call leaves the settings marked as still to be read; the first allowed call below
  // reads them and clears the mark.
  EXPECT_EQ(form->SettingsPending, 1);

  AssistantPermission = 1;
  form->ShowAssistant(true);
  EXPECT_EQ(form->SettingsPending, 0);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Form().Left(), 900);
  EXPECT_EQ(form->Form().TopPos(), 40);
  // The same call works as a switch: on a visible form it hides it.
  form->ShowAssistant(true);
  EXPECT_FALSE(form->Visible());
  // The form is moved while hidden, so the next opening has to work out the position again instead
  // of keeping the last one.
  form->Form().SetPosition(10, 10);  // moved by the player
  form->ShowAssistant(true);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Form().Left(), 900);
}

TEST_F(Form3Test, RowsShowTheirCountAndUntickWhenTheItemIsNotCarried) {
  Carry(31123, 2);
  MakeForm();
  C("CheckBox4").Checked = true;
  platform::NativeControl& list = C("ComboBox3");
  list.ItemIndex = 0;  // 31122, not carried
  // The test calls the handler itself after setting the index; the count, the colour and the tick
  // are all updated from there.
  list.OnChange();
  EXPECT_EQ(C("lbl3").Text, "数量:0");
  EXPECT_EQ(C("lbl3").TextColour, 0xFF0000u);
  EXPECT_FALSE(C("CheckBox4").Checked);
  // The tick is set again because the row before removed it; this time it must survive, since the
  // chosen item is carried.
  C("CheckBox4").Checked = true;
  list.ItemIndex = 1;  // 31123, two carried
  list.OnChange();
  EXPECT_EQ(C("lbl3").Text, "数量:2");
  EXPECT_EQ(C("lbl3").TextColour, 0u);
  EXPECT_TRUE(C("CheckBox4").Checked);
  // Changing the choice in a row affects the display alone and sends no request.
  EXPECT_TRUE(sent.empty());
}

// On a system whose locale is not simplified Chinese the window's texts are
// BIG5 and read as such: the window, its captions and a row's count, looks
// as on a simplified-Chinese system (the glyphs are the same traditional or
// simplified set either way).
TEST_F(Form3Test, TheWindowReadsTheSameOnATraditionalChineseSystem) {
  test_support::RealPictures font("assistant_glyphs", {"fonts"});
  // The flag is global, so the fixture is told to keep its value and the tests that follow do not
  // inherit the last setting made here.
  globals.Keep(SimplifiedChineseSystem);
  Carry(31123, 2);
  const auto picture = [&](bool simplified) {
    SimplifiedChineseSystem = simplified;
    MakeForm();
    C("ComboBox3").ItemIndex = 1;
    C("ComboBox3").OnChange();
    form->Form().Repaint();
    // The pixels are copied out first, because the form is destroyed before the lambda returns.
    std::vector<uint32_t> shown = form->Form().Picture();
    // The global pointer is cleared before the form goes, so nothing can reach a deleted form
    // through it.
    Form3 = nullptr;
    form.reset();
    return shown;
  };
  const std::vector<uint32_t> simplified = picture(true);
  const std::vector<uint32_t> traditional = picture(false);
  // Equal sizes must be certain before the loop, which uses one index for both pictures.
  ASSERT_EQ(traditional.size(), simplified.size());
  size_t differing = 0;
  for (size_t i = 0; i < simplified.size(); ++i) differing += traditional[i] != simplified[i];
  EXPECT_EQ(differing, 0u);
}

TEST_F(Form3Test, PotionsGoOnePerBattleCheckPeriodWhileBelowTheThreshold) {
  Carry(31011, 3);
  TQo_Fight fight;
  fight.PlayerCount = 1;
  QoFight = &fight;
  Ready();
  C("CheckBox2").Checked = true;
  C("ComboBox1").ItemIndex = 0;
  C("Edit4").Text = "500";
  // Attribute 24 is the life compared with the threshold in Edit4. It starts exactly at 500 to
  // show that the comparison is strict.
  role.StoreAttribute(24, 500);
  Tick(1000);
  EXPECT_EQ(SentWithCode(0x0B), 0u);  // equal is not below
  role.StoreAttribute(24, 499);
  Tick(299);
  EXPECT_EQ(SentWithCode(0x0B), 0u);  // the check ran at the last tick
  Tick(1);
  EXPECT_EQ(SentWithCode(0x0B), 1u);
  // The period counts from the last check, not from the last tick. With 300 ms and a check at
  // 1300, the ticks at 1450 and 1599 are too early and the one at 1600 is due.
  Tick(150);
  Tick(149);
  EXPECT_EQ(SentWithCode(0x0B), 1u);
  Tick(1);
  EXPECT_EQ(SentWithCode(0x0B), 2u);
  // A period of 0 makes a check due at each stage tick, so two ticks of 20 ms raise the count from
  // 2 to 4.
  C("Edit1").Text = "0";  // every stage tick
  Tick(20);
  Tick(20);
  EXPECT_EQ(SentWithCode(0x0B), 4u);
  QoFight = nullptr;  // out of battle: no potions
  Tick(1000);
  EXPECT_EQ(SentWithCode(0x0B), 4u);
}

TEST_F(Form3Test, TheRestRowUnticksOnLowSpiritAndRestsNowhereInTheArena) {
  TQo_Fight fight;
  fight.PlayerCount = 1;
  QoFight = &fight;
  Ready();
  // Life is 100 of 1000, below the 500 in Edit2, so the row wants a rest throughout this test;
  // what changes is whether it may have one.
  role.StoreAttribute(23, 1000);
  role.StoreAttribute(24, 100);
  role.StoreAttribute(21, 100);
  role.StoreAttribute(25, 100);
  role.StoreAttribute(26, 100);
  C("CheckBox1").Checked = true;
  C("Edit2").Text = "500";
  C("Edit3").Text = "2000";  // above max life: emptied at the next check
  role.StoreAttribute(22, 19);  // spirit at 19%
  Tick(300);
  EXPECT_EQ(C("Edit3").Text, "");
  EXPECT_FALSE(C("CheckBox1").Checked);

  // The first half removed the tick and emptied the edit, so both are restored before the arena is
  // tried.
  C("CheckBox1").Checked = true;
  C("Edit3").Text = "800";
  role.StoreAttribute(22, 100);
  // These three values together with map 2807 make up the arena case. Changing the map alone to
  // 2806 at the end allows the rest again.
  fight.BattleMode = 12, fight.ViewMode = 3, fight.BattleMap = 100;
  scene.MapId = 2807;
  EXPECT_FALSE(form->RestAllowed());
  Tick(300);
  // Being barred from resting is not a reason to switch the row off: its tick and its limit are
  // kept for the next place.
  EXPECT_TRUE(C("CheckBox1").Checked);
  EXPECT_EQ(C("Edit3").Text, "800");
  scene.MapId = 2806;
  EXPECT_TRUE(form->RestAllowed());
}

TEST_F(Form3Test, TheRestARefusalStopsWritesNoLine) {
  TQo_Fight fight;
  fight.PlayerCount = 1;
  fight.Players[0].Present = 1;
  // This status makes the fight refuse the rest command after it has been chosen.
  fight.Players[0].Status[Human::Paralysed] = 1;
  QoFight = &fight;
  Ready();
  role.StoreAttribute(23, 1000);
  role.StoreAttribute(24, 100);
  role.StoreAttribute(21, 100);
  role.StoreAttribute(22, 100);
  role.StoreAttribute(25, 100);
  role.StoreAttribute(26, 100);
  C("CheckBox1").Checked = true;
  C("Edit2").Text = "500";
  C("Edit3").Text = "800";
  // This rules out the arena rule as the cause, so the missing rest below can only come from the
  // command's own refusal.
  ASSERT_TRUE(form->RestAllowed());
  Tick(600);
  EXPECT_EQ(fight.CurCommand.ChosenKind, 9);  // the rest was commanded
  EXPECT_EQ(fight.CurCommand.Kind, 0);        // and refused
  EXPECT_EQ(LastNote(), "");
  // The player's own rest command still says why it is refused.
  fight.AttackCommand(0);
  // The same refusal does produce a line here, so the silence belongs to the assistant's attempt
  // and not to the command.
  EXPECT_EQ(LastNote(), "麻痹状态下无法使用");
}

TEST_F(Form3Test, TimedUseRunsOutOfBattleAndUnticksWithTheLastItem) {
  Carry(28254, 1);
  Ready();
  C("CheckBox8").Checked = true;
  // No fight is set in this test, and a period of 0 makes the item due at the first stage tick.
  C("Edit10").Text = "0";
  C("ComboBox6").ItemIndex = 0;
  Tick(20);
  EXPECT_EQ(SentWithCode(0x0B), 1u);
  // The tick is removed in the same pass that uses the last item, so the second pass finds the row
  // switched off and sends nothing.
  EXPECT_FALSE(C("CheckBox8").Checked);
  EXPECT_EQ(C("lbl6").Text, "数量:0");
  Tick(20);
  EXPECT_EQ(SentWithCode(0x0B), 1u);
}

TEST_F(Form3Test, ThePlaceTreeFollowsTheRecordsAndTravelIsLockedForThreeSeconds) {
  // A first field of 1 marks a heading, which becomes tree level 0; a 0 marks a place, which goes
  // to level 1 under the heading before it. The order of the records therefore decides the tree.
  WritePlaces({{1, 77, "A", 0, 0, 0}, {0, 77, "p1", 1, 10, 20}, {0, 77, "p2", 2, 30, 40},
               {1, 77, "B", 0, 0, 0}, {0, 77, "p3", 0x1234, 50, 60}});
  Ready();
  platform::NativeControl& tree = C("TreeView1");
  ASSERT_EQ(tree.Nodes.size(), 5u);
  EXPECT_EQ(tree.Nodes[3].level, 0);
  EXPECT_EQ(tree.Nodes[4].level, 1);  // p3 under B
  EXPECT_EQ(tree.Nodes[4].text, "p3");

  platform::NativeForm& f = form->Form();
  f.Control("PageControl1").ActivePage = 1;
  int x = 0, y = 0;
  ASSERT_TRUE(f.NodePoint(tree, 3, x, y));
  f.MouseDown(x, y, 2);  // a heading: nothing, and no lock
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(f.NodePoint(tree, 4, x, y));
  f.MouseDown(x, y, 2);
  const std::string guard = test_support::Hex(std::string("\x77\x5E\x1A\x3C", 4));
  // After the guard bytes come the node's index 4, counted with the headings, then map 0x1234 as
  // 34 12, and the position 50, 60 as 32 and 3C, each low byte first.
  EXPECT_EQ(Sent(), std::vector<std::string>{"C1 03 02 " + guard + " 04 00 00 00 34 12 32 00 00 00 3C 00 00 00"});
  EXPECT_FALSE(tree.Enabled);
  Tick(1000);
  // Enabling the tree by hand lets the click reach it, which shows that the form keeps a lock of
  // its own beside the disabled control.
  tree.Enabled = true;  // even clickable, a second request waits the 3 s
  f.MouseDown(x, y, 2);
  EXPECT_TRUE(Sent().empty());
  // The tree is disabled again so that the checks below see the form itself enable it.
  tree.Enabled = false;
  // 1000 + 1999 ms is 2999, still locked; the next millisecond completes the 3000.
  Tick(1999);
  EXPECT_FALSE(tree.Enabled);
  Tick(1);
  EXPECT_TRUE(tree.Enabled);
  f.MouseDown(x, y, 2);
  EXPECT_EQ(Sent().size(), 1u);
}

// A smaller rank number is the higher rank, so the own number must not exceed the needed one: 2 is
// enough for 3, but 3 is not enough for 2. An own rank of -1 means no organisation, and then 0 and
// 5 pass while 4 does not.
TEST_F(Form3Test, TheRankRule) {
  const struct {
    int32_t own, need;
    bool enough;
  } cases[] = {{-1, 0, true}, {-1, 5, true}, {-1, 4, false}, {3, 2, false}, {2, 3, true}, {2, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.own) + " " + std::to_string(c.need));
    EXPECT_EQ(ComposeRankEnough(c.own, c.need), c.enough);
  }
}

TEST_F(Form3Test, ComposeRunsAtItsPeriodAndCountsItsResults) {
  Tqm_OrgManager orgs;
  globals.Set(qm_OrgManager, &orgs);
  Ready();
  int32_t need = 0;
  // The needed rank is captured by reference, so the test can raise it later without replacing the
  // function. The recipe number is the product less 49000, giving 9 for product 49009.
  form->RecipeOf = [&need](uint16_t product, int32_t& recipe, int32_t& rank) {
    recipe = product - 49000;
    rank = need;
    return true;
  };
  C("chk1").Checked = true;
  C("cbb1").ItemIndex = 11;  // 49009
  C("edt1").Text = "999";
  // Waiting longer does not help: a period under 1000 ms is rejected as a value, even after 5000
  // ms have passed.
  Tick(5000);
  EXPECT_EQ(SentWithCode(0xC1), 0u);  // below 1000 ms: nothing at all
  C("edt1").Text = "1000";
  Tick(1000);
  EXPECT_EQ(SentWithCode(0xC1), 1u);
  Tick(999);
  EXPECT_EQ(SentWithCode(0xC1), 1u);
  Tick(1);
  // This has to stop the test on failure, because the next line reads the last packet sent. That
  // packet ends its first nine bytes with recipe 9 as 09 00.
  ASSERT_EQ(SentWithCode(0xC1), 2u);
  EXPECT_EQ(test_support::Hex(sent.back().substr(0, 9)), "C1 03 03 77 5E 1A 3C 09 00");
  need = 4;  // in no organisation
  Tick(1000);
  EXPECT_EQ(SentWithCode(0xC1), 2u);
  EXPECT_EQ(LastNote(), "组织位阶不够");

  // Code 104 counts as a success and -1 as a failure, while 41 below switches the composing off.
  form->ComposeResult(104);
  form->ComposeResult(104);
  form->ComposeResult(-1);
  EXPECT_EQ(C("lbl10").Text, "成功：2");
  EXPECT_EQ(C("lbl11").Text, "失败：1");
  form->ComposeResult(41);
  EXPECT_FALSE(C("chk1").Checked);
  C("chk1").Checked = true;
  // Choosing another product ends the run: the tick goes and the counters start again from 0.
  C("cbb1").OnChange();
  EXPECT_FALSE(C("chk1").Checked);
  EXPECT_EQ(form->ComposeSuccesses, 0);
  EXPECT_EQ(C("lbl10").Text, "成功：0");
  C("chk1").Checked = true;
  C("cbb1").ItemIndex = 0;  // 49053: never composed
  sent.clear();
  Tick(1000);
  EXPECT_TRUE(sent.empty());
}

TEST_F(Form3Test, DonationsUseTheMaterialsCarriedAndSendTheAmount) {
  Carry(37155, 3);
  Ready();
  // Five are asked for but three are carried, so three requests go out, one for each item.
  C("Edit16").Text = "5";
  C("cbb2").ItemIndex = 0;
  form->DonateMaterials();
  EXPECT_EQ(SentWithCode(0x0B), 3u);
  EXPECT_EQ(C("lbl12").Text, "数量:0");
  EXPECT_EQ(C("lbl12").TextColour, 0xFF0000u);
  sent.clear();
  form->DonateMoney(true);  // empty amount: nothing
  EXPECT_TRUE(sent.empty());
  C("edt2").Text = "300";
  form->DonateMoney(true);
  form->DonateMoney(false);
  // The amount 300 is 0x12C, sent as four bytes with the low one first: 2C 01 00 00. The flag
  // picks the byte before it, 02 for true and 01 for false.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"49 02 2C 01 00 00", "49 01 2C 01 00 00"}));
}

}  // namespace tform3_test
