// The client's SDL loader in a program that links no SDL: the SDL functions
// called here are the loader's, which load SDL (or fail as SDL fails).
#include "platform/sdl_library.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class SdlLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

TEST_F(SdlLibraryTest, WhatAHeadlessStartAsksLoadsNoSdl) {
  // In a process of its own, so that no other test has loaded SDL yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool ok = SDL_WasInit(SDL_INIT_VIDEO) == 0 && std::string(SDL_GetError()).empty();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ok = ok && dlopen(platform::kSdlLibraryName, RTLD_NOW | RTLD_NOLOAD) == nullptr;
        // The first call that needs SDL loads it.
        ok = ok && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_WasInit(SDL_INIT_VIDEO) != 0;
        ok = ok && dlopen(platform::kSdlLibraryName, RTLD_NOW | RTLD_NOLOAD) != nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SdlLibraryTest, CallsReachTheLoadedLibrary) {
  ASSERT_TRUE(platform::LoadSdlLibrary(platform::kSdlLibraryName)) << SDL_GetError();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);

  std::vector<uint32_t> pixels(4 * 3, 0);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 4, 3, 32, 4 * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr) << SDL_GetError();
  const SDL_Rect r{1, 1, 2, 1};
  EXPECT_EQ(SDL_FillRect(s, &r, SDL_MapRGB(s->format, 0x12, 0x34, 0x56)), 0);
  SDL_FreeSurface(s);
  EXPECT_EQ(pixels[0], 0u);
  EXPECT_EQ(pixels[4 + 1], 0xFF123456u);
  EXPECT_EQ(pixels[4 + 2], 0xFF123456u);
  EXPECT_EQ(pixels[4 + 3], 0u);

  // SDL's own error after a failing call.
  EXPECT_EQ(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), -1, 3, 32, 16, SDL_PIXELFORMAT_ARGB8888), nullptr);
  EXPECT_NE(std::string(SDL_GetError()), "");

  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(SdlLibraryTest, AMissingLibraryFailsEveryCallWithOneReadableLine) {
  const char* name = "libSDL2-missing-for-a-test.so.0";
  EXPECT_FALSE(platform::LoadSdlLibrary(name));
  const std::string error = SDL_GetError();
  EXPECT_NE(error.find(name), std::string::npos) << error;
  EXPECT_NE(error.find("cannot open shared object file"), std::string::npos) << error;  // dlerror's text
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;

  EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), -1);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  uint32_t pixel = 0;
  EXPECT_EQ(SDL_CreateRGBSurfaceWithFormatFrom(&pixel, 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888), nullptr);
  EXPECT_EQ(SDL_CreateWindow("t", 0, 0, 8, 8, 0), nullptr);
  EXPECT_EQ(SDL_FillRect(nullptr, nullptr, 0), -1);
  EXPECT_EQ(SDL_PollEvent(nullptr), 0);
  SDL_FreeSurface(nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_StartTextInput();
  EXPECT_EQ(SDL_GetError(), error);
}

TEST_F(SdlLibraryTest, ALibraryWithoutSdlsFunctionsFailsNamingTheMissingOne) {
  // The C library opens, but holds none of SDL's functions.
  EXPECT_FALSE(platform::LoadSdlLibrary("libc.so.6"));
  const std::string error = SDL_GetError();
  EXPECT_NE(error.find("libc.so.6"), std::string::npos) << error;
  EXPECT_NE(error.find("undefined symbol: SDL_"), std::string::npos) << error;
  EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), -1);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
