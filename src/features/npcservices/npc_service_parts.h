// What the NPC service families share: the tests every family makes and the
// family routines the service dispatcher hands a code to.
#pragma once
#include <cstdint>
#include <string>

class TDrel_Form;
class TObject;
class Tqm_Man;

namespace npcsvc {

// How a service leaves the head action: ended by the dispatcher, waiting
// for its window or answer, or ended already by the request it sent.
enum class Ending { End, Wait, Ended };

Tqm_Man* Own();
// The character under the mouse at a pick's click, when it is not the own
// man; PickedPlayer also wants it to be an online player.
const Tqm_Man* PickedCharacter();
const Tqm_Man* PickedPlayer();
// The own man's figure lies in 11..18 or 138..145.
bool Merchant();
// The own man's group field is set.
bool InGroup();
uint32_t Money();
// One message-log line.
void Line(const std::string& text, uint8_t colour = 0);
uint32_t OnlineCounter();
// Below 1200: the online rule's line; true when it refused.
bool OnlineRuleRefuses();
// The role carries at least n of the item.
bool Carries(uint16_t itemId, int32_t n = 1);
// The counter byte of a marker item (0 none).
uint8_t Marker(uint16_t itemId);
// The 16-bit id of the raising object: an NPC's number or an event object's
// id; -1 without one.
int32_t SourceId(const TObject* source);
// The raising object's value byte and second number (codes 131 and 198):
// those of its event object (an NPC's event object is the one at its
// number).
uint8_t ObjectValueByte(const TObject* source);
uint16_t ObjectSecondNumber(const TObject* source);

// The slot machine window in a mode (nothing while one is open).
void OpenSlotMachine(uint8_t mode);
// The shared choice window, closed and framed anew with a picture, bounds
// and title, and then shown in a mode (row height and text top: 0 keeps).
TDrel_Form& ChoiceFrame(const char* picture, int32_t left, int32_t top, int32_t width, int32_t height,
                        const std::string& title);
void ShowChoice(TDrel_Form& form, uint8_t mode, int32_t rowHeight, int32_t textTop);

// The school ranking window for a school (opened anew or refilled).
void OpenSchoolRanking(uint16_t school);
// The timed battle of the second table (code 39 with 2): cooldown 51858,
// the online rule, then the fight request.
void SecondTableTimedBattle();

// The proposal pick of the marriage services.
void StartWeddingPartnerPick();

// The families; each returns false for a code that is not its own.
bool CompanionService(int32_t code, Ending& ending);
bool MarriageService(int32_t code);
bool BattleService(int32_t code, TObject* source);
bool PricedService(int32_t code);
bool WindowService(int32_t code, TObject* source, Ending& ending);

}  // namespace npcsvc
