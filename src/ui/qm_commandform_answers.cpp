// The command panel's answers to the questions other features ask.
#include <string>

#include "base/qm_filelog.h"
#include "protocol/qm_comm.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/group.h"
#include "protocol/requests/home.h"
#include "protocol/requests/table.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"

// Any answer other than 1 goes to the close hook. Without a hook the refusal is only logged and
// the program keeps running.
void Tqm_CommandForm::AnswerPkNotice(uint8_t answer) {
  if (answer == 1) return;
  if (Hooks.CloseProgram) Hooks.CloseProgram();
  else LogWarning("the free-fight notice was declined but nothing closes the program");
}

// The key is range-checked before it is narrowed to a byte, so 257 cannot pass as 1. A refusal is
// sent too: every answer but 1 goes out as 2.
void Tqm_CommandForm::AnswerOrgProposal(uint8_t answer, int32_t key) {
  if (key < 1 || key > 4 || !qm_MsgSender) return;
  SendOrgProposalAnswer(*qm_MsgSender, static_cast<uint8_t>(key), answer == 1 ? 1 : 2, ProposingOrgName);
}

// The request needs an id but the panel holds only a name, so the spouse is looked up when the
// answer arrives and must be online.
void Tqm_CommandForm::AnswerDivorce(uint8_t answer) {
  if (answer != 1) return;
  const Tqm_Player* spouse = OnlinePlayer(SpouseName);
  if (!spouse) return AddNote("此人目前不在线上", 0);
  if (qm_MsgSender) SendDivorce(*qm_MsgSender, spouse->Id);
}

void Tqm_CommandForm::AnswerPaidDivorce(uint8_t answer) {
  if (answer == 1 && qm_MsgSender) SendMarriageRequest(*qm_MsgSender, 0x12, "");
}

// Unlike AnswerDivorce, a no is also sent, as 2, with the requester's id.
void Tqm_CommandForm::AnswerDivorceRequest(uint8_t answer, int32_t requesterId) {
  if (qm_MsgSender) SendDivorceRequestAnswer(*qm_MsgSender, requesterId, answer == 1 ? 1 : 2);
}

void Tqm_CommandForm::AnswerJointPractice(uint8_t answer, int32_t inviterId) {
  if (qm_MsgSender) SendActivityRequest(*qm_MsgSender, 2, inviterId, answer == 1 ? 1 : 2, "");
}

void Tqm_CommandForm::AnswerBuyBlastBoat(uint8_t answer) {
  if (answer == 1 && qm_MsgSender) SendBuyBlastBoat(*qm_MsgSender);
}

void Tqm_CommandForm::AnswerDollCart(uint8_t answer) {
  if (answer != 1 || !qm_MsgSender) return;
  std::string p;
  // Both words go low byte first, so an id of 0x1234 is packed as 0x34, 0x12; with the last byte
  // the payload is five bytes.
  p.push_back(static_cast<char>(UseItemId & 0xFF));
  p.push_back(static_cast<char>(UseItemId >> 8));
  p.push_back(static_cast<char>(UseItemWord & 0xFF));
  p.push_back(static_cast<char>(UseItemWord >> 8));
  p.push_back(static_cast<char>(UseItemByte));
  SendDollCart(*qm_MsgSender, p);
}

void Tqm_CommandForm::SubmitNewName(bool ok, const std::string& text) {
  if (!ok) return;
  // Without a control form the banned-word test is skipped and IsValidName alone decides.
  const bool banned = qm_ControlForm && qm_ControlForm->HasBannedWord(text);
  if (banned || !IsValidName(text)) return AddNote("不正确的新名称", 0);
  if (qm_MsgSender) SendPaidRename(*qm_MsgSender, text);
}
