// Sample information pages: 800 x 600 JPEG pictures in pic\newinfo.mrg and
// in the second page archive.
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_samples.h"
#include "platform/paths.h"

namespace gendata {

namespace {

constexpr int32_t kPageW = 800;
constexpr int32_t kPageH = 600;

datawriter::Bytes Page(const std::string& name) {
  return datawriter::JpegPicture(kPageW, kPageH,
                                 datawriter::BlendRgb(kPageW, kPageH, PageFromColour(name), PageToColour(name), 0xFFFFFF),
                                 datawriter::JpegColour::Rgb, 85);
}

void WritePages(const std::string& root) {
  datawriter::MrgWriter first;
  for (const std::string& n : FirstPageNames()) first.Add(n, Page(n));
  first.WriteFile(platform::ResolvePath(root, "pic\\newinfo.mrg"));
  datawriter::MrgWriter second;
  for (const std::string& n : SecondPageNames()) second.Add(n, Page(n));
  const datawriter::Bytes bytes = second.Build();
  // The shared data layout keeps it in pic, the older one beside the program.
  datawriter::WriteFileBytes(platform::ResolvePath(root, "pic\\newinfo2.mrg"), bytes);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "newinfo2.mrg"), bytes);
}

RegisterFamily pagesFamily("pictures_pages", WritePages);

}  // namespace

const std::vector<std::string>& FirstPageNames() {
  static const std::vector<std::string> names = {"help001", "news001", "news002"};
  return names;
}

const std::vector<std::string>& SecondPageNames() {
  static const std::vector<std::string> names = {"event001", "event002"};
  return names;
}

uint32_t PageFromColour(const std::string& name) {
  uint32_t h = 0;
  for (unsigned char c : name) h = h * 131 + c;
  return 0x202020 + (h % 0x60) * 0x010000 + ((h / 7) % 0x60) * 0x000100;
}

uint32_t PageToColour(const std::string& name) { return PageFromColour(name) ^ 0x9F9F9F; }

}  // namespace gendata
