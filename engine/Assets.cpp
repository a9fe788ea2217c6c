#include "engine/Assets.h"

#include <SDL.h>
#include "engine/Image.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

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

}  // namespace

void setAssetRoot(std::string folder) {
  root() = std::move(folder);
  sizes().clear();
  dropDecodedPictures();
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

namespace {
// Pictures decoded to learn their size, kept for the canvas that draws them next so that no
// picture is decoded twice; the most recent are kept, up to a budget of pixels (16 MB).
constexpr long long kKeptPixels = 4 * 1024 * 1024;
std::vector<std::pair<std::string, SDL_Surface*>>& decoded() {
  // Never destroyed, so the kept pictures stay reachable until the process ends.
  static auto* d = new std::vector<std::pair<std::string, SDL_Surface*>>;
  return *d;
}
}  // namespace

SDL_Surface* takeDecodedPicture(std::string_view asset) {
  auto& d = decoded();
  for (auto it = d.begin(); it != d.end(); ++it)
    if (it->first == asset) {
      SDL_Surface* s = it->second;
      d.erase(it);
      return s;
    }
  return nullptr;
}

void dropDecodedPictures() {
  for (auto& [name, surface] : decoded()) SDL_FreeSurface(surface);
  decoded().clear();
}

Point pictureSize(std::string_view asset) {
  auto& cache = sizes();
  if (auto it = cache.find(asset); it != cache.end()) return it->second;
  Point size{0, 0};
  if (std::string path = picturePath(asset); !path.empty()) {
    if (SDL_Surface* s = image::load(path)) {
      size = {static_cast<float>(s->w), static_cast<float>(s->h)};
      auto& d = decoded();
      d.emplace_back(std::string(asset), s);
      auto pixels = [&] {
        long long n = 0;
        for (const auto& [name, kept] : d) n += static_cast<long long>(kept->w) * kept->h;
        return n;
      };
      while (d.size() > 1 && pixels() > kKeptPixels) {
        SDL_FreeSurface(d.front().second);
        d.erase(d.begin());
      }
    } else {
      SDL_Log("picture %s cannot be read: %s", path.c_str(), SDL_GetError());
    }
  }
  cache.emplace(std::string(asset), size);
  return size;
}

}  // namespace eng
