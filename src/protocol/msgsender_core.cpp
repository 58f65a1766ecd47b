// The message builder's core: the field writer, the serial, the
// pass-through senders and the account requests.
#include <stdexcept>

#include "base/qm_frameclock.h"
#include "base/qm_netcommon.h"
#include "base/qm_textutil.h"
#include "base/qm_wipe.h"
#include "platform/random.h"
#include "platform/sysinfo.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/account.h"

Tqm_MsgSender* qm_MsgSender = nullptr;

// ---- field writer -------------------------------------------------------

Tqm_MsgText& Tqm_MsgText::Byte(int64_t value) {
  if (value < 0 || value > 255) RaiseRangeError();
  data_ += static_cast<char>(value);
  return *this;
}

Tqm_MsgText& Tqm_MsgText::Word(int64_t value) {
  data_ += ::PackWord(static_cast<uint16_t>(value & 0xFFFF));
  return *this;
}

Tqm_MsgText& Tqm_MsgText::DWord(int64_t value) {
  if (value < 0 || value > 2147483647) RaiseRangeError();
  data_ += ::PackLong(static_cast<uint32_t>(value));
  return *this;
}

Tqm_MsgText& Tqm_MsgText::Long(uint32_t value) {
  data_ += ::PackLong(value);
  return *this;
}

Tqm_MsgText& Tqm_MsgText::Int(int32_t value) {
  data_ += ::PackLong(static_cast<uint32_t>(value));
  return *this;
}

Tqm_MsgText& Tqm_MsgText::Text8(std::string_view text) {
  if (text.size() > 255) RaiseRangeError();
  data_ += static_cast<char>(text.size());
  data_ += text;
  return *this;
}

Tqm_MsgText& Tqm_MsgText::Text16(std::string_view text) {
  TNetCommon_Write writer;
  writer.WriteString(text);
  data_ += writer.Data;
  WipeText(writer.Data);  // the field may be a password
  return *this;
}

void Tqm_MsgText::Wipe() { WipeText(data_); }

Tqm_MsgText& Tqm_MsgText::Rest(std::string_view bytes) {
  data_ += bytes;
  return *this;
}

Tqm_MsgText& Tqm_MsgText::Serial(Tqm_MsgSender& sender) { return DWord(sender.NextSerial()); }

// ---- sender core --------------------------------------------------------

Tqm_MsgSender::Tqm_MsgSender(Tqm_Commute& link)
    : Tqm_MsgSender([&link](const std::string& m) { return link.Send(m); }) {
  Link = &link;
}

Tqm_MsgSender::Tqm_MsgSender(Outlet outlet)
    : MarkTime(qm_NowTime), ClientVersion(platform::ProgramVersionText()), outlet_(std::move(outlet)) {}

int32_t Tqm_MsgSender::NextSerial() {
  Serial += platform::Random(5) + 1;
  return Serial;
}

void Tqm_MsgSender::Send(const Tqm_MsgText& message) { SendPrebuilt(message.Data()); }

void Tqm_MsgSender::SendPrebuilt(const std::string& message) {
  // The connection reads the code byte first: an empty message is refused.
  if (message.empty()) RaiseRangeError();
  if (outlet_) outlet_(message);
}

void Tqm_MsgSender::SendPacket(uint8_t code, std::string_view payload) {
  Send(Tqm_MsgText(code).Rest(payload));
}

void Tqm_MsgSender::ResetReportedPosition() {
  LastSentX = -1;
  LastSentY = -1;
}

// ---- account requests ---------------------------------------------------


// The account requests carry passwords: every buffer that held one is
// wiped once the message is queued (the queue keeps its own copy until the
// link sends it).
namespace {
struct WipedTexts {
  std::vector<std::string> texts;
  Tqm_MsgText message;
  ~WipedTexts() {
    for (std::string& t : texts) WipeText(t);
    message.Wipe();
  }
  const std::string& Add(std::string text) {
    texts.push_back(std::move(text));
    return texts.back();
  }
};
}  // namespace

void SendLogin(Tqm_MsgSender& sender, const std::string& account, const std::string& password) {
  WipedTexts w;
  w.texts.reserve(3);
  w.message = Tqm_MsgText(0x01, 0x00);
  w.message.Text16(w.Add(RemoveSpaces(NormalizeAccountName(account, sender.AccountPrefix))))
      .Text16(w.Add(RemoveSpaces(password)))
      .Text16(w.Add(RemoveSpaces(sender.ClientVersion)));
  sender.Send(w.message);
}

void SendSetPasswords(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword) {
  WipedTexts w;
  w.texts.reserve(2);
  w.message = Tqm_MsgText(0x58);
  w.message.Text16(w.Add(RemoveSpaces(password))).Text16(w.Add(RemoveSpaces(secondPassword)));
  sender.Send(w.message);
}

void SendChangePassword(Tqm_MsgSender& sender, const std::string& oldPassword, const std::string& newPassword,
                        const std::string& secondPassword) {
  WipedTexts w;
  w.texts.reserve(3);
  w.message = Tqm_MsgText(0x14);
  w.message.Text16(w.Add(RemoveSpaces(oldPassword)))
      .Text16(w.Add(RemoveSpaces(newPassword)))
      .Text16(w.Add(RemoveSpaces(secondPassword)));
  sender.Send(w.message);
}

void SendPasswordCheck(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword) {
  WipedTexts w;
  w.message = Tqm_MsgText(0x33, 0x01);
  w.message.Text8(password).Rest(secondPassword);
  sender.Send(w.message);
}

void SendPasswordConfirm(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword) {
  WipedTexts w;
  w.message = Tqm_MsgText(0x67);
  w.message.Serial(sender).Text8(password).Text8(secondPassword);
  sender.Send(w.message);
}

namespace {
// code, sub-code, then both codes as Text8 (wiped once sent).
void SendCodes(Tqm_MsgSender& s, uint8_t code, uint8_t sub, const std::string& password,
               const std::string& secondPassword) {
  WipedTexts w;
  w.message = Tqm_MsgText(code, sub);
  w.message.Text8(password).Text8(secondPassword);
  s.Send(w.message);
}
}  // namespace

void SendLeaveMasterConfirm(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword) {
  SendCodes(sender, 0x99, 0x13, password, secondPassword);
}

void SendCastrateConfirm(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword) {
  SendCodes(sender, 0x98, 0x0D, password, secondPassword);
}

void SendEventCodesConfirm(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword) {
  SendCodes(sender, 0xA3, 0x10, password, secondPassword);
}

void SendChildGiveAwayConfirm(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword) {
  WipedTexts w;
  w.message = Tqm_MsgText(0xA4, 0x05);
  w.message.Text8(password).Rest(secondPassword);
  sender.Send(w.message);
}

void SendSkillEntryConfirm(Tqm_MsgSender& sender, std::string_view entry, const std::string& password,
                           const std::string& secondPassword) {
  WipedTexts w;
  w.message = Tqm_MsgText(0xA0, 0x05);
  w.message.Text8(password).Text8(secondPassword).Rest(entry);
  sender.Send(w.message);
}

void SendMigrate(Tqm_MsgSender& sender, const std::string& password, const std::string& secondPassword,
                 std::string_view address) {
  WipedTexts w;
  w.message = Tqm_MsgText(0x31, 0x49);
  w.message.Text8(password).Text8(secondPassword).Rest(address);
  sender.Send(w.message);
}
