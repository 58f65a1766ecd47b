// Data folders for the compositor tests: the sample tree of the character
// pictures (written once per test program), or a fresh folder that a test
// fills itself.
#pragma once
#include "support/program_stamp.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "datawriter/frameset.h"
#include "gamedata/item_table.h"
#include "gendata/generator.h"
#include "gendata/pictures_roles.h"
#include "gendata/tables_role_items.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "support/sample_families.h"
#include "world/mainrole.h"

namespace role_test {

inline std::string TempFolder(const std::string& what) {
  static int serial = 0;
  return (std::filesystem::temp_directory_path() /
          ("falrenne_roles_" + what + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++)))
      .string();
}

// Makes folder the data folder while it lives.
class UseFolder {
 public:
  explicit UseFolder(const std::string& folder) {
    saved_ = ShareFolder;
    ShareFolder = folder + "/";
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
  }
  ~UseFolder() { ShareFolder = saved_; }
  UseFolder(const UseFolder&) = delete;
  UseFolder& operator=(const UseFolder&) = delete;

 private:
  std::string saved_;
};

// The sample pictures and an (empty) item file, written once per build of
// the test program into its working folder (its tests run in several
// processes; the first one to finish publishes its tree with a rename).
inline const std::string& SampleRoot() {
  static const std::string root = [] {
    const std::string stamp = test_support::ProgramStamp();
    const std::filesystem::path dir = std::filesystem::current_path() / ("role_sample_" + stamp);
    if (std::filesystem::exists(dir / "done")) return dir.string();
    const std::string fresh =
        (std::filesystem::current_path() / ("role_sample_tmp_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(fresh);
    test_support::LinkAllFamilies(fresh);
    datawriter::WriteFileBytes(platform::ResolvePath(fresh, "dat\\item3.dat"), {});
    datawriter::WriteFileBytes(fresh + "/done", {});
    std::error_code ec;
    std::filesystem::rename(fresh, dir, ec);
    if (ec) {
      // Another process was first: use its tree (or this one when the
      // published tree is not there after all).
      if (std::filesystem::exists(dir / "done")) {
        std::filesystem::remove_all(fresh, ec);
        return dir.string();
      }
      static std::string removeAtExit = fresh;
      std::atexit([] {
        std::error_code e;
        std::filesystem::remove_all(removeAtExit, e);
      });
      return fresh;
    }
    test_support::RemoveEarlierTrees(dir, "role_sample_");
    return dir.string();
  }();
  return root;
}

// A fresh folder removed with the object.
class FreshFolder {
 public:
  FreshFolder() : root_(TempFolder("fresh")), use_((std::filesystem::create_directories(root_), root_)) {}
  ~FreshFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string& Root() const { return root_; }
  std::string Path(const std::string& name) const { return platform::ResolvePath(root_, name); }
  void Write(const std::string& name, const datawriter::Bytes& bytes) const {
    datawriter::WriteFileBytes(Path(name), bytes);
  }
  // The three palette files the compositor requires, one record each.
  void WriteRequiredPalettes() const {
    Write("role\\girl.pal", datawriter::RolePaletteRecord("G1MA01", {}));
    Write("role\\boy01.pal", datawriter::RolePaletteRecord("M1MA01", {}));
    Write("role\\boy02.pal", datawriter::RolePaletteRecord("M2MA01", {}));
  }

 private:
  std::string root_;
  UseFolder use_;
};

// Item records with the picture codes the compositor reads, loaded into the
// item table as the item files are loaded at start-up (a file of a lead
// record and the records stored scrambled), before a compositor is made.
// The table is empty again when the object goes.
struct ItemPictures {
  uint16_t id;
  const char* female;
  const char* male;
};
class LoadedItems {
 public:
  explicit LoadedItems(std::initializer_list<ItemPictures> items) {
    std::vector<gamedata::ItemDataRec> records;
    for (const ItemPictures& item : items) {
      gamedata::ItemDataRec& r = records.emplace_back();
      r.SetName("item");
      r.SetItemId(item.id);
      r.SetFemalePicCode(item.female);
      r.SetMalePicCode(item.male);
    }
    const std::vector<std::vector<uint8_t>> files{gendata::ItemFileOf(records)};
    gamedata::LoadItemRecords(files);
  }
  ~LoadedItems() {
    gamedata::ItemRecords.Clear();
    gamedata::ItemCount = 0;
  }
  LoadedItems(const LoadedItems&) = delete;
  LoadedItems& operator=(const LoadedItems&) = delete;
};

// A compositor over the sample tree with the largest budgets.
inline std::unique_ptr<Tmainrole> SampleRole() {
  UseFolder use(SampleRoot());
  auto role = std::make_unique<Tmainrole>();
  role->SetBudgetsForMemoryClass(3);
  return role;
}

// A surface of one colour.
inline void Clear(Tqm_PlainPic& s, uint16_t colour = 0) {
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < s.Width; ++x) s.Row(y)[x] = colour;
}

// Bounding box of the pixels that differ from background.
struct Box {
  int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  bool Empty() const { return right < left; }
};
inline Box Drawn(const Tqm_MemSur& s, uint16_t background = 0) {
  Box b;
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < s.Width; ++x)
      if (s.Pixel(x, y) != background) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}
inline int32_t Count(const Tqm_MemSur& s, uint16_t colour) {
  int32_t n = 0;
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < s.Width; ++x) n += s.Pixel(x, y) == colour;
  return n;
}

}  // namespace role_test
