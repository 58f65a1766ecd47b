/*
 * Places the lanterns, keeps their riddle state and draws them with their glow and text. The
 * handler owns the lanterns and lives in QuizState from OpenGuessLights to CloseGuessLights;
 * SetRiddles, SetRiddle, HideLantern and Solved change a lantern, and the drawing methods show
 * what they left. A click stores the lantern's number in Current and then sends the request. The
 * quiz window reads Current and the lantern's QuestionNo to find its riddle, and sets QuizOpen,
 * which blocks further clicks until it closes.
 */
#include "features/quiz/drel_guesslight.h"

#include "base/qm_frameclock.h"
#include "features/quiz/drel_stitchqa.h"
#include "features/quiz/quiz_state.h"
#include "gamedata/item_table.h"
#include "graphics/cachepicdb.h"
#include "graphics/kernels.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/paths.h"
#include "protocol/requests/group.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"

namespace {

// Map position of the top left corner of a lantern's picture. The place in the table decides the
// lantern's number (index 0 is lantern 1), and that number goes into the requests, so the order
// must stay.
struct LanternSpot {
  int32_t x, y;
};
constexpr LanternSpot kLanternSpots[TDrel_GuessLightHandler::kLanterns] = {
    {103, 760},  {213, 723},  {323, 677},  {447, 633},  {551, 597},  {655, 562},  {751, 528},
    {843, 497},  {928, 469},  {1022, 441}, {1114, 418}, {1256, 405}, {1326, 435}, {1405, 457},
    {1487, 485}, {1582, 516}, {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945},
};

// An id the item table doesn't know has index 0 and gives an empty name, so the prize line then
// ends after its label.
std::string PrizeName(uint16_t itemId) {
  return gamedata::ItemIndexOfId(itemId) != 0 ? gamedata::ItemRecordOfId(itemId).Name() : std::string();
}

}  // namespace

TDrel_GuessLight::TDrel_GuessLight(int32_t number, int32_t x, int32_t y) : X(x), Y(y), Number(number) {
  // Lanterns 1 to 11 use one picture, 12 to 20 the other. Without a picture database Picture stays
  // -1, and Draw then skips the picture and the hover test but still adds the glow.
  if (PicDB) Picture = PicDB->FindPicture(number <= 11 ? "glt002" : "glt001");
}

void TDrel_GuessLight::Animate() {
  // At most one step a call: after a long pause the animation goes on with the next frame instead
  // of catching up, because LastStep takes the current time.
  if (qm_NowTime - LastStep <= 250) return;
  LastStep = qm_NowTime;
  Frame = (Frame + 1) % 5;
  Toggle = (Toggle + 1) % 2;
}

void TDrel_GuessLight::Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) {
  Animate();
  const int32_t sx = X - viewX, sy = Y - viewY;
  // The five frames lie below one another in one picture: frame 3 is rows 612 to 816.
  if (PicDB && Picture >= 0)
    PicDB->DrawRectToMem(Picture, dest, sx, sy, TRect{0, kHeight * Frame, kWidth, kHeight * Frame + kHeight}, true);
  if (Active) DrawGlow(1, sx + 45, sy + 90);
  if (!qm_MenuHandler || !PicDB || Picture < 0) return;
  const int32_t mx = qm_MenuHandler->MouseX - sx, my = qm_MenuHandler->MouseY - sy;
  // The test reads the top frame whichever one is shown, so the shape that reacts to the mouse
  // stays the same during the animation. Where lanterns overlap, the one drawn last becomes the
  // hovered object.
  if (mx >= 0 && my >= 0 && mx < kWidth && my < kHeight && PicDB->IsOpaqueAt(Picture, mx, my))
    qm_MenuHandler->Hover = this;
}

void TDrel_GuessLight::DrawGlow(int style, int32_t x, int32_t y) const {
  const Tqm_Man* own = OwnMan();
  if (!qm_SceneCtrl || !own || own->MapNo != qm_SceneCtrl->MapId) return;
  // Toggle switches between two pictures of the mask with each animation step, which makes the
  // glow flicker.
  const Tqm_PlainPic* pic = MaskPicture(style, Toggle);
  if (!pic || !pic->Pixels) return;
  Tqm_PlainPic& light = LightPic.Pic();
  if (!light.Pixels) return;
  const Tqm_MemSur::Clip c = light.ClipWhole(x - pic->Width / 2, y - pic->Height / 2, *pic);
  if (c.Empty()) return;
  BlitMaxDoubled(pic->Pixels, light.Pixels, &c.src, c.dstX, c.dstY, pic->Pitch, light.Pitch);
}

// Rounds up: 16 bytes take one line, 17 take two, an empty riddle none.
int32_t TDrel_GuessLight::RiddleLines() const { return static_cast<int32_t>((Riddle.size() + 15) / 16); }

// The lines below the riddle move down 20 pixels for each riddle line. A riddle of 40 bytes takes
// 3 lines, so the answer is at y + 100, the winner at y + 120 and the prize at y + 140.
void TDrel_GuessLight::DrawInfo(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) const {
  if (!ChineseFont) return;
  const int32_t x = X - viewX, y = Y - viewY, l = RiddleLines();
  ChineseFont->DrawTextToMem(x, y + 40, 0, 0xFFFF, 0x001F, 128, 18, Riddle, dest, false);
  ChineseFont->DrawTextToMem(x, y + 40 + 20 * l, 0, 0xFFFF, 0xF800, 128, 18, Answer, dest, false);
  // An empty answer means the riddle is still unsolved, so there is no winner or prize to show.
  if (Answer.empty()) return;
  ChineseFont->DrawTextToMem(x, y + 60 + 20 * l, 0, 0xFFFF, 0x001F, 240, 18, "答对者：" + Winner, dest, false);
  ChineseFont->DrawTextToMem(x, y + 80 + 20 * l, 0, 0xFFFF, 0x0540, 240, 18, "奖品：" + Prize, dest, false);
}

void TDrel_GuessLight::Click() {
  TDrel_GuessLightHandler* h = QuizState::Of(QuizModule::Get()).DrelGuessLightHandler.get();
  if (!h || h->QuizOpen || !Active) return;
  // Set before the request goes out, because the quiz window looks up its riddle through Current
  // and sends this number back with the answer.
  h->Current = static_cast<uint8_t>(Number);
  if (qm_MsgSender) SendActivityRequest(*qm_MsgSender, 0x0F, 0, static_cast<uint8_t>(Number), "");
}

TDrel_GuessLightHandler::TDrel_GuessLightHandler() {
  for (uint8_t i = 0; i < kLanterns; ++i)
    Lanterns[i] = std::make_unique<TDrel_GuessLight>(i + 1, kLanternSpots[i].x, kLanternSpots[i].y);
  const gamedata::QuizKindInfo riddles = gamedata::QuizKind(2);
  gamedata::ReadQuestionFile(platform::ProgramPath(riddles.File), riddles.Key, Riddles);
}

TDrel_GuessLight* TDrel_GuessLightHandler::Lantern(int32_t number) const {
  return number >= 1 && number <= kLanterns ? Lanterns[static_cast<size_t>(number - 1)].get() : nullptr;
}

// Question numbers start at 1, so 0 (already answered) gives null like a number past the end.
const gamedata::QuestionRec* TDrel_GuessLightHandler::Riddle(int32_t question) const {
  return question >= 1 && question <= static_cast<int32_t>(Riddles.size()) ? &Riddles[static_cast<size_t>(question - 1)]
                                                                           : nullptr;
}

void TDrel_GuessLightHandler::CollectDrawItems(uint16_t map, int32_t viewX, int32_t viewY) {
  if (map != kMap || !qm_MapCtrl) return;
  // The margin of one lantern size keeps lanterns that are partly outside the left or top edge.
  // With viewX 300 the limit is 205: the lantern at x 213 is added, as its last 8 columns show,
  // and the one at 103 is not. The draw list gets plain pointers; Lanterns keeps the ownership.
  for (auto& lantern : Lanterns)
    if (lantern->X >= viewX - TDrel_GuessLight::kWidth && lantern->X < viewX + 895 &&
        lantern->Y >= viewY - TDrel_GuessLight::kHeight && lantern->Y < viewY + 744)
      qm_MapCtrl->AddDrawItem(lantern.get(), 0, lantern->X, lantern->Y);
}

void TDrel_GuessLightHandler::SetRiddles(const std::vector<uint16_t>& questions) {
  size_t next = 0;
  for (auto& lantern : Lanterns) {
    if (next >= questions.size()) break;
    const uint16_t q = questions[next++];
    // With the numbers {5, 0} lantern 1 is lit with riddle 5, lantern 2 goes dark with the
    // "already answered" text, and lanterns 3 to 20 keep their state. A number that isn't in the
    // file leaves the lantern lit with an empty riddle.
    lantern->Active = q != 0;
    lantern->QuestionNo = q;
    const gamedata::QuestionRec* rec = Riddle(q);
    lantern->Riddle = q == 0 ? std::string("已被答过！") : rec ? rec->Question : std::string();
  }
}

void TDrel_GuessLightHandler::SetRiddle(uint8_t number, uint16_t question) {
  TDrel_GuessLight* lantern = Lantern(number);
  if (!lantern) return;
  const gamedata::QuestionRec* rec = Riddle(question);
  lantern->QuestionNo = question;
  lantern->Riddle = rec ? rec->Question : std::string();
  // Clearing the answer also takes the winner and prize lines of the previous riddle off the
  // screen, since DrawInfo stops at an empty answer.
  lantern->Answer.clear();
  lantern->Winner.clear();
  lantern->Prize.clear();
  lantern->Active = true;
}

void TDrel_GuessLightHandler::HideLantern(uint8_t number) {
  // The lantern is still drawn, but without its glow, and Click ignores it.
  if (TDrel_GuessLight* lantern = Lantern(number)) lantern->Active = false;
}

void TDrel_GuessLightHandler::Solved(uint8_t number, uint32_t playerId, uint16_t itemId) {
  TDrel_GuessLight* lantern = Lantern(number);
  if (!lantern) return;
  lantern->Active = false;
  // Relies on the QuestionNo set by SetRiddle or SetRiddles. The answer is the first option of the
  // record in Riddles, not of the quiz window's copy, whose options were arranged for display.
  if (const gamedata::QuestionRec* rec = Riddle(lantern->QuestionNo)) {
    lantern->Riddle = rec->Question;
    lantern->Answer = rec->Options[0];
  }
  // A winner the player manager can't find leaves the name as it was.
  if (qm_PlayerManager)
    if (const Tqm_Player* p = qm_PlayerManager->Find(static_cast<int32_t>(playerId))) lantern->Winner = p->GetName();
  lantern->Prize = PrizeName(itemId);
  const Tqm_Man* own = OwnMan();
  if (own && static_cast<uint32_t>(own->Id) == playerId) AddNote("获得奖品：" + lantern->Prize, 0);
}

void OpenGuessLights() {
  // A second call keeps the running event and its lantern states.
  if (!QuizState::Of(QuizModule::Get()).DrelGuessLightHandler) QuizState::Of(QuizModule::Get()).DrelGuessLightHandler.reset(new TDrel_GuessLightHandler());
}

void CloseGuessLights() {
  // Frees the lanterns too. The quiz window tests this pointer before it uses the handler, so it
  // can outlast the event.
  QuizState::Of(QuizModule::Get()).DrelGuessLightHandler.reset();
}
