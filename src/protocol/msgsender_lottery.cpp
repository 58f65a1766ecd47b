// The six-number lottery (0xA2): purchases of the five ticket kinds and the
// queries of the prize window and the draw announcement.
#include <stdexcept>

#include "protocol/qm_msgsender.h"
#include "protocol/requests/lottery.h"

namespace {

// The numbers, then zero bytes to size; a longer list is refused.
void LottoNumberField(Tqm_MsgText& m, const std::vector<uint8_t>& numbers, size_t size) {
  if (numbers.size() > size) throw std::out_of_range("too many lottery numbers");
  for (uint8_t n : numbers) m.Byte(n);
  for (size_t i = numbers.size(); i < size; ++i) m.Byte(0);
}

}  // namespace

void SendLottoBuyOwn(Tqm_MsgSender& sender, const std::array<uint8_t, 6>& numbers) {
  Tqm_MsgText m(0xA2, 0x15);
  for (uint8_t n : numbers) m.Byte(n);
  sender.Send(m);
}

void SendLottoBuyComputer(Tqm_MsgSender& sender, uint32_t count) {
  // The count field is 16 bits: a larger count is refused, never cut.
  if (count < 1 || count > 0xFFFF) throw std::out_of_range("invalid lottery group count");
  sender.Send(Tqm_MsgText(0xA2, 0x16).Word(static_cast<uint16_t>(count)));
}

void SendLottoBuyFullWheel(Tqm_MsgSender& sender, const std::vector<uint8_t>& numbers) {
  Tqm_MsgText m(0xA2, 0x17);
  LottoNumberField(m, numbers, 49);
  sender.Send(m);
}

void SendLottoBuySmartWheel(Tqm_MsgSender& sender, const std::vector<uint8_t>& preferred,
                            const std::vector<uint8_t>& available) {
  Tqm_MsgText m(0xA2, 0x18);
  LottoNumberField(m, preferred, 5);
  LottoNumberField(m, available, 48);
  sender.Send(m);
}

void SendLottoBuyGroupWheel(Tqm_MsgSender& sender, uint8_t pick, const std::vector<uint8_t>& first,
                            const std::vector<uint8_t>& second) {
  if (pick < 1 || pick > 5) throw std::out_of_range("invalid lottery pick");
  Tqm_MsgText m(0xA2, 0x19);
  m.Byte(pick);
  LottoNumberField(m, first, 48);
  m.Byte(static_cast<uint8_t>(6 - pick));
  LottoNumberField(m, second, 48);
  sender.Send(m);
}

void SendLottoDrawsQuery(Tqm_MsgSender& sender, uint16_t first, uint16_t last) {
  sender.Send(Tqm_MsgText(0xA2, 0x1A).Word(first).Word(last));
}

void SendLottoIssueQuery(Tqm_MsgSender& sender, uint16_t issue) { sender.Send(Tqm_MsgText(0xA2, 0x1B).Word(issue)); }

void SendLottoPrizeQuery(Tqm_MsgSender& sender, uint16_t issue) { sender.Send(Tqm_MsgText(0xA2, 0x1D).Word(issue)); }
