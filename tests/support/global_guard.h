// Globals set for one test and given back their former values at scope end,
// so that no test leaves a singleton pointing at its own (freed) objects.
//
//   ScopedGlobal guard(Form1, &form);     // Form1 is &form until the scope ends
//   SavedGlobals globals{qm_Cursor, WCGForm};   // each gets back what it held
//   globals.Set(qm_StageCtrl, &stage);        // kept first, then set
//   globals.Free(qm_SceneCtrl);   // what the code under test made there is deleted
#pragma once
#include <memory>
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
//
// A kept value is a heap copy beside the global's address, with one function
// per global type that puts it back. The test units keep globals of hundreds
// of types: a callable object per type kept (each with its own function
// wrapper and its own growth of the list) was a tenth of the code of a test
// unit (a fifth of its functions) and of its compile time. The list itself is
// handled in the test support library.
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
    (KeepOne(globals), ...);
  }
  // Keeps the global's value, then sets it.
  template <class T>
  void Set(T& global, std::type_identity_t<T> value) {
    KeepOne(global);
    global = std::move(value);
  }
  // Keeps the pointer's value; when restoring, deletes what it points at then
  // if that is something else (a singleton the code under test made).
  template <class T>
  void Free(T*& global) {
    MakeRoom();
    Push(&global, new T*(global), &FreeAndPutBack<T>);
  }
  // Gives every global back now (the destructor does it otherwise).
  void Restore();

 private:
  // Puts the kept value (saved, a heap copy) back into the global and frees it.
  using PutBackFn = void (*)(void* global, void* saved);
  struct Kept {
    void* global;
    void* saved;
    PutBackFn putBack;
  };

  template <class T>
  static void PutBack(void* global, void* saved) {
    T* kept = static_cast<T*>(saved);
    *static_cast<T*>(global) = std::move(*kept);
    delete kept;
  }
  template <class T>
  static void FreeAndPutBack(void* global, void* saved) {
    T** kept = static_cast<T**>(saved);
    T*& now = *static_cast<T**>(global);
    if (now != *kept) delete now;
    now = *kept;
    delete kept;
  }
  // A slot that owns what it holds (a module's window or object).
  template <class T>
  static constexpr bool kOwningSlot = requires {
    typename T::element_type;
    typename T::deleter_type;
    requires std::is_base_of_v<std::unique_ptr<typename T::element_type, typename T::deleter_type>, T>;
  };
  // A kept slot gets its pointer back as a plain pointer would: what it
  // holds then is let go, not freed.
  template <class T>
  static void PutBackSlot(void* global, void* saved) {
    auto** kept = static_cast<typename T::element_type**>(saved);
    T& slot = *static_cast<T*>(global);
    slot.release();
    slot.reset(*kept);
    delete kept;
  }
  template <class T>
  void KeepOne(T& global) {
    MakeRoom();
    if constexpr (kOwningSlot<T>)
      Push(std::addressof(global), new typename T::element_type*(global.get()), &PutBackSlot<T>);
    else
      Push(std::addressof(global), new T(global), &PutBack<T>);
  }
  // Room for one more entry first, so that Push cannot fail after the copy
  // was made.
  void MakeRoom();
  void Push(void* global, void* saved, PutBackFn putBack) { kept_.push_back({global, saved, putBack}); }

  std::vector<Kept> kept_;
};

}  // namespace test_support
