// The feature modules are objects the program builds once at start-up (a
// test builds fresh ones in front of them). A module class derives from
// ModuleSlot<itself>: its Get() answers the module in use of that kind, the
// last one made that still lives; one reached before any was built ends the
// process with a line naming it (a fault of the start-up order, not of the
// game).
#pragma once

#include <string>
#include <string_view>

#include "base/module_check.h"

template <class M>
class ModuleSlot {
 public:
  ModuleSlot(const ModuleSlot&) = delete;
  ModuleSlot& operator=(const ModuleSlot&) = delete;

  static M& Get() {
    if (!built_) ModuleNotBuilt(std::string(Name()).c_str());
    return *built_;
  }

 protected:
  ModuleSlot() : previous_(built_) { built_ = static_cast<M*>(this); }
  ~ModuleSlot() { built_ = previous_; }

 private:
  // The module class's name, for the line of a module reached too early.
  static constexpr std::string_view Name() {
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "M = ";
    const size_t from = pretty.find(key) + key.size();
    return pretty.substr(from, pretty.find_first_of(";]", from) - from);
  }

  static inline M* built_ = nullptr;
  // The module in use before this one was made: a test's fresh module
  // stands in front of the program's while it lives.
  M* previous_;
};
