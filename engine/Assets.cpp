#include "engine/Assets.h"

#include <SDL.h>
#include "engine/Image.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The asset folder when nothing set one: SOWAR_ASSETS in the environment, the folder given at
// build time, then an "assets" folder beside or above the executable.
std::string defaultRoot() {
  if (const char* env = std::getenv("SOWAR_ASSETS"); env && *env) return env;
#ifdef SOWAR_ASSETS
  if (fs::is_directory(SOWAR_ASSETS)) return SOWAR_ASSETS;
#endif
  if (char* base = SDL_GetBasePath()) {
    fs::path dir(base);
    SDL_free(base);
    for (const char* rel : {"assets", "../assets", "../../assets", "../../../assets"}) {
      std::error_code ec;
      if (fs::is_directory(dir / rel, ec)) return fs::weakly_canonical(dir / rel, ec).string();
    }
  }
  return "assets";
}

std::string& root() {
  static std::string r = defaultRoot();
  return r;
}

std::map<std::string, Point, std::less<>>& sizes() {
  static std::map<std::string, Point, std::less<>> s;
  return s;
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::function<void(std::string_view)>& missingHook() {
  static std::function<void(std::string_view)> h;
  return h;
}

}  // namespace

void setAssetRoot(std::string folder) {
  root() = std::move(folder);
  sizes().clear();
}

const std::string& assetRoot() { return root(); }

std::string picturePath(std::string_view asset) {
  if (asset.empty()) return {};
  // A bare name is a picture ("img7" in pictures/, usually JPEG); a name with a folder is
  // artwork under the root ("ui/star", usually PNG).
  bool picture = asset.find('/') == std::string_view::npos;
  fs::path base = fs::path(root());
  if (picture) base /= "pictures";
  base /= std::string(asset);
  const char* order[] = {".png", ".jpg", ".jpeg", ".webp"};
  if (picture) std::swap(order[0], order[1]);
  for (const char* ext : order) {
    fs::path p = base;
    p += ext;
    if (isFile(p)) return p.string();
  }
  return {};
}

Point pictureSize(std::string_view asset) {
  auto& cache = sizes();
  if (auto it = cache.find(asset); it != cache.end()) return it->second;
  Point size{0, 0};
  if (std::string path = picturePath(asset); !path.empty()) {
    int w = 0, h = 0;
    if (image::size(path, w, h)) size = {static_cast<float>(w), static_cast<float>(h)};
    else SDL_Log("picture %s cannot be read: %s", path.c_str(), SDL_GetError());
  }
  cache.emplace(std::string(asset), size);
  return size;
}

void tellPictureSize(std::string_view asset, Point size) { sizes()[std::string(asset)] = size; }

void setMissingPictureHook(std::function<void(std::string_view asset)> hook) { missingHook() = std::move(hook); }

bool pictureMissing(std::string_view asset) {
  if (!missingHook()) return false;
  missingHook()(asset);
  return true;
}

}  // namespace eng
