// The loopback server's weather and item mall. 184/164 switches the scenes'
// own snow on; 188/64 announces a weather (code, intensity); the mall's goods
// list (93/9/2: two brackets of series and goods) opens the mall. The chat
// lines "/snow", "/rain" and "/mall" send them for a demo. The mall's "1w"
// and purchases (0x9F "3") are kept, the purchases in MallPurchases.
#include <string>
#include <string_view>

#include "base/qm_bytes.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void WeatherPutText(std::string& out, std::string_view text) {
  out += PackWord(static_cast<uint16_t>(text.size()));
  out += text;
}

}  // namespace

void LoopbackServer::SendSceneWeatherOn() { SendShort(0xB8, std::string(1, static_cast<char>(164))); }

void LoopbackServer::SendWeather(uint8_t code, uint8_t intensity) {
  SendShort(0xBC, std::string{static_cast<char>(64), static_cast<char>(code), static_cast<char>(intensity)});
}

void LoopbackServer::SendMallGoods() {
  std::string p{static_cast<char>(9), static_cast<char>(2), static_cast<char>(2)};
  // Bracket 1: two series (the first with items 1001 and 1002).
  WeatherPutText(p, "\xd2\xa9\xc6\xb7");  // the medicines
  p += PackWord(2);
  WeatherPutText(p, "\xb2\xb9\xd1\xaa");  // blood
  p += PackWord(2) + PackWord(1001) + PackWord(10) + PackWord(1002) + PackWord(20);
  WeatherPutText(p, "\xb2\xb9\xc6\xf8");  // breath
  p += PackWord(1) + PackWord(28007) + PackWord(15);
  // Bracket 2: one series of gear.
  WeatherPutText(p, "\xd7\xb0\xb1\xb8");  // the gear
  p += PackWord(1);
  WeatherPutText(p, "\xce\xe4\xc6\xf7");  // weapons
  p += PackWord(2) + PackWord(11001) + PackWord(300) + PackWord(13001) + PackWord(200);
  SendShort(0x5D, p);
}

bool LoopbackServer::AnswerWeather(const Message& m) {
  if (m.code == 0x31 && m.payload == "w") return true;  // the mall was shown: nothing to answer
  if (m.code == 0x9F && !m.payload.empty() && m.payload[0] == '3') {
    MallPurchases.push_back(m.payload);
    return true;
  }
  if (m.code != 0x02 && m.code != 0x04) return false;  // a channel line or a line to those nearby
  const std::string_view p = m.payload;
  if (p.find("/snow") != std::string_view::npos) {
    SendSceneWeatherOn();
  } else if (p.find("/rain") != std::string_view::npos) {
    SendWeather(2, 1);
  } else if (p.find("/mall") != std::string_view::npos) {
    SendMallGoods();
  } else {
    return false;
  }
  return true;
}

}  // namespace loopback
