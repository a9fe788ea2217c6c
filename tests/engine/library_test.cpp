// Libraries opened when first needed: the first name that loads is taken, a missing library or
// function is reported rather than left as a null to call, and the engine's own tables load.
// The same holds where the libraries are linked in and looked up in a table (the browser's).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Library.h"
#include "engine/Loaded.h"

namespace {

TEST(Library, TakesTheFirstNameThatLoadsAndReportsWhatIsMissing) {
  using Fn = int (*)(void);
  struct Case {
    std::initializer_list<const char*> names;
    const char* function;
    bool complete;
    const char* why;  // part of why(), when incomplete
  };
  const Case cases[] = {
      {{"libSDL2_ttf-2.0.so.0"}, "TTF_WasInit", true, ""},
      {{"libnot-a-library.so.7", "libSDL2_ttf-2.0.so.0"}, "TTF_WasInit", true, ""},
      {{"libSDL2_ttf-2.0.so.0"}, "TTF_NoSuchFunction", false, "no TTF_NoSuchFunction"},
      {{"libnot-a-library.so.7"}, "TTF_WasInit", false, "libnot-a-library"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    eng::Library lib;
    Fn fn = nullptr;
    if (lib.open(c.names)) lib.find(fn, c.function);
    EXPECT_EQ(lib.complete(), c.complete);
    EXPECT_EQ(fn != nullptr, c.complete);
    EXPECT_NE(lib.why().find(c.why), std::string::npos) << lib.why();
  }
}

TEST(Library, TheEnginesLibrariesLoadWithEveryFunction) {
  const eng::loaded::Ttf* ttf = eng::loaded::ttf();
  ASSERT_NE(ttf, nullptr);
  EXPECT_NE(ttf->RenderUTF8_Blended, nullptr);
  EXPECT_EQ(eng::loaded::ttf(), ttf);  // opened once
  ASSERT_NE(eng::loaded::bidi(), nullptr);
  ASSERT_NE(eng::loaded::jpeg(), nullptr);
  ASSERT_NE(eng::loaded::png(), nullptr);
  // What they stand for works: FriBidi classes an Arabic letter as right to left.
  EXPECT_EQ(eng::loaded::bidi()->get_bidi_type(0x0628), FRIBIDI_TYPE_AL);
}

}  // namespace
