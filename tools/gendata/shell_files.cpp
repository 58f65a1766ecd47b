// Sample data family "shell_files": the shell's own files. The version ini,
// the tester settings, the server list, the player's settings file, the two
// agreement files (each line XOR-coded), the news page of the first stage
// (entries ver001 and ver001s added to pic\newinfo.mrg, drawn by
// pictures_news), the login backgrounds (green and blue), and the two expansion
// archives of the start-up check, written as large sparse files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>
#include <stdexcept>
#include <string>

#include "datawriter/datawriter.h"
#include "gamedata/font_order.h"
#include "gendata/generator.h"
#include "gendata/pictures_samples.h"
#include "platform/paths.h"

namespace {

void WriteText(const std::string& root, const char* name, const std::string& text) {
  const std::string path = platform::ResolvePath(root, name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A file of the given size whose bytes are never written (a hole).
void WriteSparse(const std::string& root, const char* name, uintmax_t size) {
  const std::string path = platform::ResolvePath(root, name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
  std::filesystem::resize_file(path, size);
}

datawriter::Bytes Background(uint32_t from, uint32_t to, uint32_t band) {
  return datawriter::JpegPicture(800, 600, datawriter::BlendRgb(800, 600, from, to, band),
                                 datawriter::JpegColour::Rgb, 85);
}

// Adds the news pages to pic\newinfo.mrg, keeping what another family put
// there.
void WriteNewsPages(const std::string& root) {
  const std::string path = platform::ResolvePath(root, "pic\\newinfo.mrg");
  datawriter::MrgWriter writer;
  writer.Add("ver001",
             datawriter::JpegPicture(800, 600, gendata::DrawNewsPageRgb(false), datawriter::JpegColour::Rgb, 85));
  writer.Add("ver001s",
             datawriter::JpegPicture(800, 600, gendata::DrawNewsPageRgb(true), datawriter::JpegColour::Rgb, 85));
  writer.WriteFileKeeping(path);
}

const char* const kAgreement[] = {
    "Falrenne 用户协议",
    "",
    "一、本游戏的帐号由玩家自行保管，请勿将密码告诉他人。",
    "二、请勿利用游戏的漏洞或外挂程式影响其他玩家。",
    "三、游戏中的物品与金钱仅限于游戏内使用。",
    "四、同意以上条款请按「同意」，否则请按「不同意」离开游戏。",
};

std::string AgreementText() {
  std::string text;
  for (const char* line : kAgreement) {
    text += line;
    text += "\r\n";
  }
  return ScrambleFontOrder(text);
}

void WriteShellFiles(const std::string& root) {
  WriteText(root, "version\\VXHSVer.ini", "[LanguageType]\r\nType=0\r\n");
  WriteText(root, "setting\\Setting.ini",
            "[SpWugon]\r\nSp_Wugon_Open=0\r\nSp_Wugon_ProcessTime=0\r\n"
            "[KongFuTest]\r\nPlaying_KongFuF_Open=0\r\nTest_KongFuFSPLV=0\r\n"
            "[Server]\r\nCheckReply=46414C52454E01\r\nShipCheckReply=464C5201\r\n");
  WriteText(root, "server.ini", "Falrenne*127.0.0.1\r\nFalrenne East*127.0.0.2\r\n");
  WriteText(root, "GameSetting.ini", "[ChineseTranslate]\r\nChineseType=0\r\n");
  WriteText(root, "agrees.dat", AgreementText());
  WriteText(root, "agrees_gat.dat", AgreementText());
  WriteNewsPages(root);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "backpic.jpg"), Background(0x103020, 0x40A070, 0x204030));
  datawriter::WriteFileBytes(platform::ResolvePath(root, "backpic_gat.jpg"), Background(0x102030, 0x4070A0, 0x203040));
  WriteSparse(root, "role\\npc31.mrg", 36000000);
  WriteSparse(root, "role\\npc32.mrg", 30000000);
}

gendata::RegisterFamily shellFiles("shell_files", WriteShellFiles);

}  // namespace
