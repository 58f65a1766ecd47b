// Masters and disciples: the master's menu "为人师表" in the shared list
// window (teaching, the teaching conditions, taking, warning and expelling
// disciples), the two-row choice of seeking a master, the picks on a map
// character that take a disciple, ask a master, become a disciple or learn
// from the master, and the greeting when the master comes near.
//
// Every request goes out through the 0x99 builders of the message sender.
// A refusal is one line of the message log; nothing is sent after it. A pick
// acts only on a map character other than the own one.
#pragma once
#include <cstdint>
#include <string>

class TDrel_Form;
class TObject;

// The state between a choice and its answer lives in the command panel:
// MasterCandidateId, DiscipleListMode, LearnPending and MasterGreeted.

// "为人师表": the seven rows and their callback.
void ShowMasterMenu();
void MasterMenuSelect(TDrel_Form& form, int32_t row);
// The disciples from the first record up to the first free one; choosing
// acts by DiscipleListMode, a viewing list has no row callback.
void ShowDiscipleList(bool choosing);
void DiscipleListSelect(TDrel_Form& form, int32_t row);
// A teachable art of the conditions list: basic arts only write a line.
void TeachConditionSelect(TDrel_Form& form, int32_t row);

// "请选择": pick the master on the map, or type his name.
void ShowSeekMasterMenu();
void SeekMasterMenuSelect(TDrel_Form& form, int32_t row);
void SeekMasterByNameAnswer(bool confirmed, const std::string& name);

// The picks: the object under the mouse when the map was clicked.
void TakeDisciplePick(const TObject* picked);
void SeekMasterPick(const TObject* picked);
void EnterBecomeDisciplePick();
void BecomeDisciplePick(const TObject* picked);
void EnterLearnFromMasterPick();
void LearnFromMasterPick(const TObject* picked);

// The own character greets its master who came near: emote 27 aimed at him,
// seen by the characters around.
void GreetMaster();
// Whether the master, shown on the own map, stands within the greeting
// rectangle around the own character (100 x 75 pixels each way in scene
// kinds 1, 6 and 8, 130 x 115 on the map view); the characters' step calls
// GreetMaster then, once.
void GreetMasterWhenNear();
