// The kits gallery drawn headless over the sample pictures and fonts (the
// build's shared sample tree, which holds the families its WriteData
// writes), after a fixed run of frames on
// the frame clock, compared with its stored checksum (gallery_sum.txt). With FALRENNE_UPDATE_PICTURES=1 the test
// writes the new checksum; on a difference it leaves the render in the
// temporary folder as a PPM picture.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "graphics/dxsurface.h"
#include "kits_fixture.h"
#include "kits_gallery/gallery.h"

#include "support/sample_families.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"

namespace gallery_render_test {

class GalleryRenderTest : public kits_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    root = (std::filesystem::temp_directory_path() / ("falrenne_kits_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(root);
  }
  void TearDown() override {
    KitTest::TearDown();
    std::filesystem::remove_all(root);
  }
  std::string root;
};

TEST_F(GalleryRenderTest, TheGalleryMatchesItsStoredChecksum) {
  TDirectDrawSurface surface(800, 600);
  std::string render;
  {
    kitsgallery::Gallery gallery(root, handler);
    for (int i = 0; i < 40; ++i) {
      qm_NowTime += 20;
      handler.ResetForms();
      gallery.Frame(surface);
    }
    render = test_support::SurfacePpm(surface, TRect{0, 0, 800, 600});
  }
  const std::string sum = test_support::PictureChecksum(render);
  const std::string stored = test_support::SourceDir() + "/tests/graphics/kits/gallery_sum.txt";
  if (test_support::UpdatingStoredPictures())
    std::ofstream(stored) << sum << "\n";
  std::ifstream in(stored);
  std::string want;
  in >> want;
  if (sum != want) {
    const std::string kept = (std::filesystem::temp_directory_path() / "kits_gallery.render.ppm").string();
    std::ofstream(kept, std::ios::binary) << render;
    ADD_FAILURE() << "the gallery's render (" << sum << ") differs from " << stored << " (" << want
                  << "; render kept in " << kept << ")";
  }
}

}  // namespace gallery_render_test
