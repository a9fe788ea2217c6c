// A fresh folder for one test, removed with its content afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

// Owns the folder: the destructor deletes it. Copying is therefore forbidden, as the first copy to
// go would remove the folder under the other.
struct TempDir {
  TempDir() {
    // mkdtemp() replaces the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/sowar-platform-test-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string operator/(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// A file that cannot be opened reads as "", just like an empty one.
inline std::string slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void spit(const std::string& file, const std::string& text) {
  // An ofstream does not create missing folders.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace test
