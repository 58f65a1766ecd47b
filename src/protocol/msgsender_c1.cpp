// Requests of code 0xC1: the daily reward, an assistant request and sparring
// challenges. They are composed on the shared message writer.
#include "protocol/qm_msgsender.h"
#include "base/qm_bytes.h"
#include "base/qm_netcommon.h"

namespace {
void Start(uint8_t sub1, uint8_t sub2) {
  NetWriter.Clear();
  NetWriter.WriteChar(static_cast<char>(0xC1));
  NetWriter.WriteByte(sub1);
  NetWriter.WriteByte(sub2);
}
int32_t CheckedId(int64_t id) {
  if (id < 0 || id > 2147483647) RaiseRangeError();
  return static_cast<int32_t>(id);
}
}  // namespace

void Send193_4_2(Tqm_MsgSender& sender) {
  Start(0x04, 0x02);
  sender.SendPrebuilt(NetWriter.GetData());
}

void Send193_3_3(Tqm_MsgSender& sender, uint8_t kind, uint16_t entry) {
  Start(0x03, 0x03);
  NetWriter.WriteDWord(kRequest193FixedValue);
  NetWriter.WriteWord(entry);
  NetWriter.WriteInt(kind == 3 ? sender.NextSerial() : 0);
  sender.SendPrebuilt(NetWriter.GetData());
}

void Send193_7_1(Tqm_MsgSender& sender, int64_t target) {
  if (target == 0) return;
  const int32_t id = CheckedId(target);
  Start(0x07, 0x01);
  NetWriter.WriteDWord(id);
  sender.SendPrebuilt(NetWriter.GetData());
}

void Send193_7_2(Tqm_MsgSender& sender, int64_t id, uint8_t answer) {
  if (id == 0) return;
  const int32_t checked = CheckedId(id);
  Start(0x07, 0x02);
  NetWriter.WriteDWord(checked);
  NetWriter.WriteByte(answer);
  sender.SendPrebuilt(NetWriter.GetData());
}
