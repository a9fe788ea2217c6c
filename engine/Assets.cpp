#include "engine/Assets.h"

#include <SDL_image.h>

#include <filesystem>
#include <map>

namespace eng {

namespace {
std::string& root() {
  static std::string r =
#ifdef SOWAR_ASSETS
      SOWAR_ASSETS;
#else
      "assets";
#endif
  return r;
}
}  // namespace

void setAssetRoot(std::string folder) { root() = std::move(folder); }
const std::string& assetRoot() { return root(); }

std::string picturePath(std::string_view asset) {
  namespace fs = std::filesystem;
  std::string base = std::string(asset).find('/') == std::string::npos ? root() + "/pictures/" + std::string(asset)
                                                                      : root() + "/" + std::string(asset);
  for (const char* ext : {".jpg", ".png", ".webp"})
    if (fs::exists(base + ext)) return base + ext;
  return {};
}

Point pictureSize(std::string_view asset) {
  static std::map<std::string, Point, std::less<>> cache;
  if (auto it = cache.find(asset); it != cache.end()) return it->second;
  Point size;
  std::string path = picturePath(asset);
  if (!path.empty()) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      size = {static_cast<float>(s->w), static_cast<float>(s->h)};
      SDL_FreeSurface(s);
    }
  }
  cache.emplace(std::string(asset), size);
  return size;
}

}  // namespace eng
