// A shared library opened at run time (its symbols kept local), and its functions: for the
// libraries the game needs only once it uses them, so that start-up neither waits for them nor
// searches their symbols while it loads the window's own libraries.
#pragma once

#include <SDL_loadso.h>

#include <initializer_list>
#include <string>
#include <type_traits>

namespace eng {

class Library {
 public:
  // Opens the first of the names that loads; false (and why()) when none does.
  bool open(std::initializer_list<const char*> names) {
    for (const char* name : names)
      if ((handle_ = SDL_LoadObject(name))) return true;
    why_ = SDL_GetError();
    return false;
  }
  // Sets fn to the library's function of that name; remembers the first one missing.
  template <class Fn> void find(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(SDL_LoadFunction(handle_, name));
    if (!fn && why_.empty()) why_ = std::string("no ") + name;
  }
  // Whether every function asked for was found.
  bool complete() const { return handle_ && why_.empty(); }
  const std::string& why() const { return why_; }

 private:
  void* handle_ = nullptr;  // kept open for the life of the process
  std::string why_;
};

}  // namespace eng
