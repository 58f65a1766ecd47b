// The virtual item exchange: the server sends the goods list, and a purchase
// of goods in stock gives the pack and lowers the stock.
#include <algorithm>
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void AnswersPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

void LoopbackServer::SendExchangeList() {
  std::string p(1, static_cast<char>(94));
  for (const ExchangeGood& g : ExchangeGoods) {
    AnswersPutWord(p, g.id);
    p.push_back(static_cast<char>(g.pack));
    AnswersPutWord(p, g.points);
    AnswersPutWord(p, g.stock);
  }
  SendShort(0x32, p);
}

bool LoopbackServer::AnswerExchange(const Message& m) {
  if (m.code != 0x31 || m.payload.size() < 3 || static_cast<uint8_t>(m.payload[0]) != 0x3E) return false;
  const auto id = static_cast<uint16_t>(static_cast<uint8_t>(m.payload[1]) | (static_cast<uint8_t>(m.payload[2]) << 8));
  const auto it = std::find_if(ExchangeGoods.begin(), ExchangeGoods.end(),
                               [id](const ExchangeGood& g) { return g.id == id && g.stock > 0; });
  if (it == ExchangeGoods.end()) return true;
  --it->stock;
  ++ExchangePurchases;
  std::string given;
  AnswersPutWord(given, id);
  AnswersPutWord(given, 0);
  given.push_back('\0');
  given.push_back(static_cast<char>(it->pack));
  SendShort(0x77, given);
  SendExchangeList();
  return true;
}

}  // namespace loopback
