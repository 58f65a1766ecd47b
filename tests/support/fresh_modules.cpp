// Every test starts with fresh feature modules: the modules are built before
// the test's fixture is made and destroyed after it is gone, so no state of
// a feature passes from one test to the next, whatever order they run in. A
// test that builds modules of its own (a whole program) puts them in front
// of these while they live. Behind them all stands one set for the whole
// run, built before the first test, for what outlives the tests: an object
// a test keeps in a static is destroyed at the process's end, after every
// test's modules are gone.
#include <gtest/gtest.h>

#include <memory>

#include "shell/game_modules.h"

namespace fresh_modules {

class FreshModules : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    // Kept to the process's end (reachable, not a leak): the statics that
    // the tests made are destroyed before it, being made after it.
    static GameModules* const forTheRun = BuildModules().release();
    (void)forTheRun;
  }
  void OnTestStart(const ::testing::TestInfo&) override { modules_ = BuildModules(); }
  void OnTestEnd(const ::testing::TestInfo&) override { modules_.reset(); }

 private:
  std::unique_ptr<GameModules> modules_;
};

// Registered before main runs (the test programs use gtest's own main).
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshModules);
  return true;
}();

}  // namespace fresh_modules
