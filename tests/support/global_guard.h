// Globals set for one test and given back their former values at scope end,
// so that no test leaves a singleton pointing at its own (freed) objects.
//
//   ScopedGlobal guard(Form1, &form);     // Form1 is &form until the scope ends
//   SavedGlobals globals{qm_Cursor, WCGForm};   // each gets back what it held
//   globals.Set(qm_StageCtrl, &stage);        // kept first, then set
//   globals.Free(qm_SceneCtrl);   // what the code under test made there is deleted
#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace test_support {

// One global: keeps its value, optionally sets a new one, and puts the kept
// value back when the guard goes.
template <class T>
class ScopedGlobal {
 public:
  explicit ScopedGlobal(T& global) : global_(global), saved_(global) {}
  ScopedGlobal(T& global, std::type_identity_t<T> value) : ScopedGlobal(global) { global_ = std::move(value); }
  ~ScopedGlobal() { global_ = std::move(saved_); }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

 private:
  T& global_;
  T saved_;
};

// Many globals, given back in the reverse order of keeping (the reverse of
// the start-up order when they were set in it). A fixture holds one as a
// member and lists its globals once.
class SavedGlobals {
 public:
  SavedGlobals() = default;
  template <class... T>
  explicit SavedGlobals(T&... globals) {
    Keep(globals...);
  }
  ~SavedGlobals() { Restore(); }
  SavedGlobals(const SavedGlobals&) = delete;
  SavedGlobals& operator=(const SavedGlobals&) = delete;

  // Keeps the globals' values, to be given back.
  template <class... T>
  void Keep(T&... globals) {
    (undo_.emplace_back([&globals, saved = globals]() mutable { globals = std::move(saved); }), ...);
  }
  // Keeps the global's value, then sets it.
  template <class T>
  void Set(T& global, std::type_identity_t<T> value) {
    Keep(global);
    global = std::move(value);
  }
  // Keeps the pointer's value; when restoring, deletes what it points at then
  // if that is something else (a singleton the code under test made).
  template <class T>
  void Free(T*& global) {
    undo_.emplace_back([&global, saved = global] {
      if (global != saved) delete global;
      global = saved;
    });
  }
  // Gives every global back now (the destructor does it otherwise).
  void Restore() {
    while (!undo_.empty()) {
      const std::function<void()> undo = std::move(undo_.back());
      undo_.pop_back();
      undo();
    }
  }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace test_support
