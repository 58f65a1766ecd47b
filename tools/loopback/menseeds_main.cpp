// Writes the seed files of the fuzz corpus of the characters' messages with
// the loopback server's writers:
//   falrenne_menseeds <corpus folder>   (writes the files into it)
// A seed is the fuzz target's input: one byte choosing the code, then the
// payload.
#include <cstdio>
#include <fstream>
#include <string>

#include "loopback/loopback_men.h"

namespace {

bool Write(const std::string& folder, const std::string& name, uint8_t code, const std::string& payload) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.put(static_cast<char>(code));
  out << payload;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  using namespace loopback;
  const std::string dir = argv[1];
  ManLook a;
  a.id = 20001;
  a.map = 1001;
  a.x = 500;
  a.y = 400;
  a.name = "Lin1";
  a.items = {24064, 0, 16020};
  a.bodyguard = 3;
  a.auraLevel = 4;
  ManLook b = a;
  b.id = 20002;
  b.map = 3345;
  b.name = "Zhao2";
  b.hideState = 2;
  bool ok = true;
  ok &= Write(dir, "appear.bin", 0x02, MenAppear({a, b}));
  ok &= Write(dir, "walk.bin", 0x06, WalkRecord(20001, 500, 400, 640, 400) + WalkRecord(20002, 10, 10, 2900, 10));
  ok &= Write(dir, "placed.bin", 0x07, ManPlaced(20001, 300, 200, 2));
  ok &= Write(dir, "worn.bin", 0x17, WornItems(20001, {{1, 24064, 7, 90}, {255, 1, 2, 3}, {6, 33554, 1, 0}}));
  ok &= Write(dir, "worn_removed.bin", 0x18, WornItemsRemoved(20001, {1, 10, 25}));
  ok &= Write(dir, "group_move.bin", 0x1C, GroupMove(10, 11));
  ok &= Write(dir, "update.bin", 0x30, MenUpdate({a}));
  ok &= Write(dir, "enter.bin", 0x61, MenEnter({a, b}));
  ok &= Write(dir, "leaves.bin", 0x62, ManLeaves(20001));
  ok &= Write(dir, "changes_map.bin", 0x71, ManChangesMap(20001, 1002, 100, 100, 4));
  ok &= Write(dir, "state.bin", 0x82, ManState(20001, 3, 1));
  ok &= Write(dir, "bodyguard.bin", 0x86, Bodyguard(20001, 5));
  ok &= Write(dir, "mark.bin", 0x87, ManMark(20001, 2));
  ok &= Write(dir, "flags.bin", 0xA7, ManFlags(20001, 2, 9));
  if (!ok) {
    std::fprintf(stderr, "cannot write the seeds into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
