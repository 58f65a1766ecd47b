// falrenne_gentexts LIST OUTDIR
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include "gentexts/gentexts.h"

namespace {
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  if (!f) throw std::runtime_error("cannot write " + path);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: falrenne_gentexts LIST OUTDIR\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    std::stringstream ss;
    ss << in.rdbuf();
    gentexts::Output out = gentexts::Generate(gentexts::ParseTableList(ss.str()));
    std::string dir = argv[2];
    WriteFile(dir + "/const_texts.h", out.textsHeader);
    WriteFile(dir + "/const_texts.cpp", out.textsSource);
    WriteFile(dir + "/const_records_data.cpp", out.recordsSource);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falrenne_gentexts: %s\n", e.what());
    return 1;
  }
  return 0;
}
