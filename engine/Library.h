// A shared library opened at run time (its symbols kept local), and its functions: for the
// libraries the game needs only once it uses them, so that start-up neither waits for them nor
// searches their symbols while it loads the window's own libraries.
// A build that links these libraries statically (the browser's, SOWAR_STATIC_LIBRARIES) looks
// the same names up in a table of the functions it links instead (web/StaticLibraries.cpp).
#pragma once

#include <SDL_loadso.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace eng {

#ifdef SOWAR_STATIC_LIBRARIES
struct StaticLibrary {
  using Function = void (*)();
  struct Symbol {
    const char* name;
    Function address;
  };
  const char* name;  // a name the library is opened by (any of those asked for)
  const Symbol* symbols;
  std::size_t count;
};
// The table's library of that name, or null.
const StaticLibrary* findStaticLibrary(const char* name);
#endif

class Library {
 public:
  // Opens the first of the names that loads; false (and why()) when none does.
  bool open(std::initializer_list<const char*> names) {
#ifdef SOWAR_STATIC_LIBRARIES
    for (const char* name : names)
      if ((static_ = findStaticLibrary(name))) return true;
    why_ = std::string(*names.begin()) + " is not linked in";
    return false;
#else
    for (const char* name : names)
      if ((handle_ = SDL_LoadObject(name))) return true;
    why_ = SDL_GetError();
    return false;
#endif
  }
  // Sets fn to the library's function of that name; remembers the first one missing.
  template <class Fn> void find(Fn& fn, const char* name) {
#ifdef SOWAR_STATIC_LIBRARIES
    fn = nullptr;
    for (std::size_t i = 0; static_ && i < static_->count; ++i)
      if (std::strcmp(static_->symbols[i].name, name) == 0) fn = reinterpret_cast<Fn>(static_->symbols[i].address);
#else
    fn = reinterpret_cast<Fn>(SDL_LoadFunction(handle_, name));
#endif
    if (!fn && why_.empty()) why_ = std::string("no ") + name;
  }
  // Whether every function asked for was found.
#ifdef SOWAR_STATIC_LIBRARIES
  bool complete() const { return static_ && why_.empty(); }
#else
  bool complete() const { return handle_ && why_.empty(); }
#endif
  const std::string& why() const { return why_; }

 private:
#ifdef SOWAR_STATIC_LIBRARIES
  const StaticLibrary* static_ = nullptr;
#else
  void* handle_ = nullptr;  // kept open for the life of the process
#endif
  std::string why_;
};

}  // namespace eng
