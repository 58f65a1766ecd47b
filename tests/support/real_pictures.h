// The generated sample pictures and the real font for a test that renders:
// the shared tree of every family (or the named generator families, for a
// picture that only they give) is put into a folder of the test's own,
// which becomes ShareFolder; the 565 display, font set 1 with its glyph
// caches, the Chinese font and the picture archive (PicDB) are set up. All of
// it is put back, and the folder removed, when the object goes.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/cachepicdb.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "support/generated_tree.h"

namespace test_support {

class RealPictures {
 public:
  explicit RealPictures(const std::string& name, const char* archive = "pic\\menu.mrg")
      : RealPictures(name, std::vector<std::string>{""}, archive) {}
  RealPictures(const std::string& name, const std::vector<std::string>& families,
               const char* archive = "pic\\menu.mrg")
      : root((std::filesystem::temp_directory_path() / ("falrenne_" + name + "_" + std::to_string(::getpid())))
                 .string()),
        savedShare_(ShareFolder),
        savedFontSet_(FontSet),
        savedFont_(ChineseFont) {
    CopyGeneratedTree(root, families);
    ShareFolder = root + "/";
    FontSet = 1;
    LoadFontData();
    SetupGlyphCaches(2);
    font_ = std::make_unique<Tqm_Chinese>();
    ChineseFont = font_.get();
    PicDB = std::make_unique<Tqm_CachePicDB>(archive);
  }
  ~RealPictures() {
    PicDB.reset();
    ChineseFont = savedFont_;
    font_.reset();
    ShareFolder = savedShare_;
    FontSet = savedFontSet_;
    std::filesystem::remove_all(root);
  }
  RealPictures(const RealPictures&) = delete;
  RealPictures& operator=(const RealPictures&) = delete;

  const std::string root;

 private:
  std::string savedShare_;
  uint16_t savedFontSet_;
  Tqm_Chinese* savedFont_;
  std::unique_ptr<Tqm_Chinese> font_;
};

}  // namespace test_support
