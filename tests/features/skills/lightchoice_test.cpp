// The light choice and its preview: the grid's rows, dragging a light into
// a slot, the animation frame, the sound list's rows, the preview's steps
// and periods, placing the effects, and the preview opening and closing
// over the light bar.
#include <algorithm>

#include "features/org/org_fixture.h"
#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/zor_kfdemo.h"
#include "platform/input.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/views/skills_view.h"

namespace lightchoice_test {

using test_support::Hex;

// Drives the light choice and its preview through the same calls the mouse and buttons make, then
// reads the resulting fields. OpenLightChoice creates the bar (LightForm) and the builder
// (BuildLight), which share the dragged cell and the four slots. A preview adds the engine
// (EditLight) and its window (KFDemo) and hides the bar until it closes. The scene's SceneKind
// follows along: 11 while lights are chosen, 10 while a preview plays. A local preview opens at
// once, while a joint one first goes to the server as a request.
class LightChoiceTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    // Follows the base SetUp, and SceneKind starts at 0 so that a later 10 or 11 can only come
    // from the code under test.
    globals.Set(qm_SceneCtrl, &scene);
    scene.SceneKind = 0;
  }
  void TearDown() override {
    // Order matters: closing a preview shows the bar again and sets the scene kind, so it goes
    // before the bar's own Close, while the fixture's scene still exists. Some tests end with a
    // preview open, for instance the one whose partner may not close it.
    if (SkillsView().EditLight() || SkillsView().KFDemo()) ClosePreview();
    if (SkillsView().LightForm()) SkillsView().LightForm()->Close();
    Tick();
    OrgTest::TearDown();
  }
  // The bar and builder of an ordinary art whose grade offers 8 rows.
  void OpenOrdinary() { OpenLightChoice(1201, 10, 60, "Art", 2, 1, 0); }
  // A light dragged from a cell and dropped at a point.
  void Drag(int32_t cell, int32_t x, int32_t y) {
    // Ten pixels inside the cell's corner, with eight cells to a row, 84 apart. Cell 3 gives 66 +
    // 168 + 10 = 244 and 214; cell 9 starts the second row at 76 and 298.
    const int32_t cx = 66 + 84 * ((cell - 1) % 8) + 10, cy = (cell <= 8 ? 204 : 288) + 10;
    SkillsView().BuildLight()->MouseDown(platform::mbLeft, 0, cx, cy);
    SkillsView().BuildLight()->MouseMove(0, x, y);
    SkillsView().BuildLight()->MouseUp(platform::mbLeft, 0, x, y);
  }
  void FillSlots() {
    // Slot k gets light k, so the slots read 1, 2, 3, 4 and an unfilled slot can't be the reason
    // for a refusal.
    for (int32_t k = 1; k <= 4; ++k) SkillsView().BuildLight()->PlaceInSlot(k, k);
  }
  Tqm_SceneCtrl scene;
};

TEST_F(LightChoiceTest, TheGridMovesFromTheThirdRowAndStopsAtTheLastOffered) {
  OpenOrdinary();
  ASSERT_NE(SkillsView().BuildLight(), nullptr);
  TDrel_BuildLight& b = *SkillsView().BuildLight();
  ASSERT_EQ(b.RowsOffered, 8);
  EXPECT_EQ(scene.SceneKind, 11);
  b.NextRow();
  EXPECT_EQ(b.RowCounter, 2);
  EXPECT_EQ(b.FirstLight, 1);  // the first press does not move the grid
  // Ten presses are more than the rows left, so the counter has to stop at RowsOffered. From row 2
  // on, the first light is (row - 2) * 8 + 1, which for row 8 is 49.
  for (int i = 0; i < 10; ++i) b.NextRow();
  EXPECT_EQ(b.RowCounter, 8);
  EXPECT_EQ(b.FirstLight, 49);  // lights 49 to 64
  for (int i = 0; i < 10; ++i) b.PreviousRow();
  EXPECT_EQ(b.RowCounter, 1);
  EXPECT_EQ(b.FirstLight, 1);
}

TEST_F(LightChoiceTest, ADroppedLightFillsTheSlotUnderTheMouse) {
  SkillsView skillsView;
  OpenOrdinary();
  skillsView.BuildLight()->NextRow();
  skillsView.BuildLight()->NextRow();  // lights 9 to 24
  // The third cell of a grid starting at light 9 holds light 11. The drop point (320, 138) lies in
  // the second slot, hence index 1.
  Drag(3, 120 + 160 + 40, 98 + 40);
  EXPECT_EQ(skillsView.BuildLight()->SlotLights, (std::array<int32_t, 4>{0, 11, 0, 0}));
  EXPECT_EQ(skillsView.LightForm()->DraggedCell, 0);
  EXPECT_EQ(skillsView.BuildLight()->DragX, 0);
  // Dropped beside the slots: nothing changes; the same slot takes another.
  Drag(16, 10, 10);
  EXPECT_EQ(skillsView.BuildLight()->SlotLights, (std::array<int32_t, 4>{0, 11, 0, 0}));
  // Cell 9 now holds light 17. The drop is 79 pixels right of and below the slot's corner, which
  // still counts as inside.
  Drag(9, 120 + 160 + 79, 98 + 79);
  EXPECT_EQ(skillsView.BuildLight()->SlotLights, (std::array<int32_t, 4>{0, 17, 0, 0}));
  // The right button drags nothing.
  skillsView.BuildLight()->MouseDown(platform::mbRight, 0, 70, 210);
  EXPECT_EQ(skillsView.LightForm()->DraggedCell, 0);
}

TEST_F(LightChoiceTest, EntryNamesAndTheAnimationFrame) {
  EXPECT_EQ(TDrel_BuildLight::LightEntry(1), "L01");
  EXPECT_EQ(TDrel_BuildLight::LightEntry(144), "L144");
  EXPECT_EQ(TZOR_EditLight::EffectEntry(5), "1005");
  EXPECT_EQ(TZOR_EditLight::EffectEntry(144), "1144");
  OpenOrdinary();
  TDrel_BuildLight& b = *SkillsView().BuildLight();
  b.Tick(201);
  EXPECT_EQ(b.Frame, 1);
  b.Tick(401);  // exactly 200 ms later: no change
  EXPECT_EQ(b.Frame, 1);
  // Steps of 201 ms just pass the 200 ms limit, so each call advances one frame: 2 at 402, up to 6
  // at 1206. The next change wraps to 1, not 7.
  for (uint32_t t = 402; b.Frame != 6; t += 201) b.Tick(t);
  b.Tick(b.FrameChanged + 201);
  EXPECT_EQ(b.Frame, 1);
}

TEST_F(LightChoiceTest, TheSoundListShowsNamesInTextOrder) {
  SkillsView skillsView;
  OpenOrdinary();
  skillsView.BuildLight()->SoundsOffered = 120;
  skillsView.LightForm()->FillSoundList();
  std::vector<std::string> numbers = skillsView.LightForm()->SoundNumbers;
  ASSERT_EQ(numbers.size(), 120u);
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  EXPECT_EQ(numbers[0], "1");
  EXPECT_EQ(numbers[1], "10");
  EXPECT_EQ(numbers[2], "100");
  // The argument is a row counted from 0, not a sound number. Row 1 in text order is sound 10,
  // shown with the row number counted from 1.
  skillsView.LightForm()->SelectSound(1);
  EXPECT_EQ(skillsView.LightForm()->ChosenSound, "2." + TDrel_LightForm::SoundName(10));
  EXPECT_EQ(skillsView.LightForm()->SoundNumber, 10);
  EXPECT_EQ(skillsView.LightForm()->SoundEntry, "100702B");
  EXPECT_EQ(TDrel_LightForm::SoundName(1), "行云流水");
  EXPECT_EQ(TDrel_LightForm::SoundName(120), "剑气飞扬");
  EXPECT_EQ(TDrel_LightForm::SoundName(121), "");
}

TEST_F(LightChoiceTest, ThePreviewStepsThroughTheFourLightsAndStopsThreeEarly) {
  scene.SceneKind = 11;
  TZOR_EditLight engine;
  EXPECT_EQ(scene.SceneKind, 10);
  engine.Setup(1234, 0, {1, 2, 3, 80}, "", 2);
  EXPECT_EQ(engine.FrameEnds, (std::array<uint8_t, 4>{6, 12, 18, 24}));
  // The layers each step shows (light, or 5 for nothing).
  const std::pair<uint8_t, uint8_t> expected[] = {{0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 1}, {5, 1},
                                                   {5, 1}, {5, 1}, {5, 1}, {2, 1}, {2, 5}, {2, 5}, {2, 5},
                                                   {2, 5}, {2, 3}, {5, 3}, {5, 3}, {5, 3}, {5, 3}};
  for (size_t s = 0; s < std::size(expected); ++s) {
    SCOPED_TRACE(s);
    engine.Step(false);  // a frame before the period passed changes no step
    EXPECT_EQ(engine.StepIndex, static_cast<int32_t>(s));
    engine.Step(true);
    EXPECT_EQ(engine.LayerALight, expected[s].first);
    EXPECT_EQ(engine.LayerBLight, expected[s].second);
    EXPECT_EQ(engine.FigureAction, 5);
  }
  // Both layers are emptied and the figure's action changes from 5 to 7. The index then rests at
  // 21, three short of the 24 frames, and further steps leave it there.
  engine.Step(true);  // step 20 = 24 - 4, the last one played
  EXPECT_EQ(engine.StepIndex, 21);
  EXPECT_EQ(engine.FigureAction, 7);
  EXPECT_EQ(engine.LayerALight, 5);
  EXPECT_EQ(engine.LayerBLight, 5);
  engine.Step(true);
  EXPECT_EQ(engine.StepIndex, 21);
  EXPECT_EQ(engine.Period, 50u);
  // One light above 80: more than 24 frames, the short period.
  engine.Setup(1234, 0, {1, 2, 3, 81}, "", 2);
  // Light 80 above still took 6 frames (18 to 24); light 81 takes 12, so the end moves from 24 to
  // 30 and the period drops from 50 to 10.
  EXPECT_EQ(engine.FrameEnds[3], 30);
  engine.Step(false);
  EXPECT_EQ(engine.Period, 10u);
}

TEST_F(LightChoiceTest, ALeftPressInThePreviewAreaPlacesTheEffectsAndReplays) {
  SkillsView skillsView;
  OpenLocalPreview({1, 2, 3, 4}, "");
  ASSERT_NE(skillsView.KFDemo(), nullptr);
  ASSERT_NE(skillsView.EditLight(), nullptr);
  skillsView.EditLight()->StepIndex = 9;
  const struct {
    int32_t x, y;
    uint8_t button;
    bool moves;
  } cases[] = {{400, 300, platform::mbRight, false},
               {16, 300, platform::mbLeft, false},
               {400, 441, platform::mbLeft, false},
               {17, 95, platform::mbLeft, true},
               {780, 440, platform::mbLeft, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    skillsView.EditLight()->EffectX = skillsView.EditLight()->EffectY = 0;
    // A step in mid-play makes a replay visible as a return to 0. With the offsets cleared as
    // well, no case can pass on values left by the one before.
    skillsView.EditLight()->StepIndex = 9;
    skillsView.KFDemo()->SceneClick(c.x, c.y, c.button);
    // The press point becomes the effects' origin less 175 on both axes, so it may be negative:
    // (17, 95) gives (-158, -80).
    EXPECT_EQ(skillsView.EditLight()->EffectX, c.moves ? c.x - 175 : 0);
    EXPECT_EQ(skillsView.EditLight()->EffectY, c.moves ? c.y - 175 : 0);
    EXPECT_EQ(skillsView.EditLight()->StepIndex, c.moves ? 0 : 9);
  }
}

TEST_F(LightChoiceTest, TheLocalPreviewHidesTheBarAndClosingShowsItAgain) {
  SkillsView skillsView;
  OpenOrdinary();
  FillSlots();
  // All slots are filled but no sound is chosen, so the click ends in a notice and creates no
  // engine.
  skillsView.LightForm()->PreviewClick();
  EXPECT_EQ(log->Notices.back().text, "请选择音效");
  EXPECT_EQ(skillsView.EditLight(), nullptr);
  skillsView.LightForm()->SelectSound(0);
  skillsView.LightForm()->PreviewClick();
  ASSERT_NE(skillsView.EditLight(), nullptr);
  EXPECT_FALSE(skillsView.LightForm()->Visible);
  EXPECT_EQ(scene.SceneKind, 10);
  EXPECT_EQ(skillsView.EditLight()->Lights, (std::array<uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_TRUE(sent.empty());
  skillsView.KFDemo()->CloseClick();
  EXPECT_EQ(skillsView.EditLight(), nullptr);
  EXPECT_EQ(skillsView.KFDemo(), nullptr);
  EXPECT_TRUE(skillsView.LightForm()->Visible);
  EXPECT_EQ(scene.SceneKind, 11);
}

TEST_F(LightChoiceTest, TheJointPreviewIsAskedOfTheServerAndThePartnerCannotCloseIt) {
  SkillsView skillsView;
  OpenLightChoice(1201, 10, 60, "Art", 2, 2, 77);
  skillsView.SetMadeArtPartnerId(501);
  FillSlots();
  skillsView.LightForm()->SelectSound(0);
  skillsView.LightForm()->PreviewClick();
  ASSERT_EQ(sent.size(), 1u);
  // Hex writes three characters a byte, so the two code bytes fill positions 0 to 4 and the rest
  // starts at 6: the partner's id low byte first (501 is F5 01 00 00), the four lights, the sound.
  EXPECT_EQ(Hex(sent[0]).substr(0, 5), "96 08");
  const std::string sound = Hex(std::string(1, static_cast<char>(skillsView.LightForm()->SoundNumber)));
  EXPECT_EQ(Hex(sent[0]).substr(6), "F5 01 00 00 01 02 03 04 " + sound);
  EXPECT_EQ(skillsView.EditLight(), nullptr);
  // The server shows it to both: here the own character (1234) is the partner.
  OpenJointPreview(501, 1234, {5, 6, 7, 8}, 3);
  ASSERT_NE(skillsView.EditLight(), nullptr);
  EXPECT_EQ(skillsView.EditLight()->SoundEntry, "100603B");
  // For the partner the close button has no effect; the preview stays up until something else
  // closes it.
  skillsView.KFDemo()->CloseClick();
  EXPECT_NE(skillsView.EditLight(), nullptr);
  // A second joint preview keeps the engine.
  TZOR_EditLight* engine = skillsView.EditLight();
  OpenJointPreview(501, 1234, {9, 9, 9, 9}, 4);
  EXPECT_EQ(skillsView.EditLight(), engine);
  EXPECT_EQ(skillsView.EditLight()->Lights[0], 9);
}

TEST_F(LightChoiceTest, TheLightChangeWorksOnTheArtOfTheSharedWord) {
  SkillsView skillsView;
  role.FSkills[0].SkillId = 10001;
  role.FSkills[0].Level = 52;
  role.FSkillCount = 1;
  // Despite its name, this word carries the art's id here. OpenLightChange finds the art by it and
  // takes the grade from that skill's level, 52, which offers 12 rows.
  skillsView.SetMadeArtBasicLevel(10001);
  OpenLightChange();
  ASSERT_NE(skillsView.BuildLight(), nullptr);
  EXPECT_EQ(skillsView.BuildLight()->ArtId, 10001);
  EXPECT_EQ(skillsView.BuildLight()->CreationKind, 3);
  EXPECT_EQ(skillsView.BuildLight()->Grade, 52);
  EXPECT_EQ(skillsView.BuildLight()->RowsOffered, 12);
  EXPECT_EQ(scene.SceneKind, 11);
  // Cancelling a light change frees the builder and tells the server nothing.
  skillsView.LightForm()->CancelClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(skillsView.BuildLight(), nullptr);
}

}  // namespace lightchoice_test
