#include "engine/Image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Loaded.h"

namespace eng::image {
namespace {

constexpr unsigned char kPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

#if SDL_BYTEORDER == SDL_LIL_ENDIAN
constexpr int kJpegLayout = TJPF_BGRA;  // bytes B G R A (opaque): SDL's ARGB8888 in memory
#define SOWAR_PNG_LAYOUT PNG_FORMAT_BGRA  // bytes B G R A: SDL's ARGB8888 in memory
#else
constexpr int kJpegLayout = TJPF_ARGB;
#define SOWAR_PNG_LAYOUT PNG_FORMAT_ARGB
#endif

SDL_Surface* decodeJpeg(const unsigned char* data, std::size_t size) {
  const loaded::Jpeg* tj = loaded::jpeg();
  if (!tj) return nullptr;  // SDL_GetError() says why
  tjhandle dec = tj->InitDecompress();
  if (!dec) {
    SDL_SetError("JPEG decoder unavailable: %s", tj->GetErrorStr2(nullptr));
    return nullptr;
  }
  int w = 0, h = 0, subsampling = 0, colours = 0;
  SDL_Surface* s = nullptr;
  if (tj->DecompressHeader3(dec, data, static_cast<unsigned long>(size), &w, &h, &subsampling, &colours) != 0) {
    SDL_SetError("not a readable JPEG: %s", tj->GetErrorStr2(dec));
  } else if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > (1LL << 26)) {
    SDL_SetError("JPEG of %d x %d pixels refused", w, h);
  } else if (!(s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888))) {
    // SDL_GetError() says why.
  } else if (tj->Decompress2(dec, data, static_cast<unsigned long>(size), static_cast<unsigned char*>(s->pixels), w, s->pitch, h,
                           kJpegLayout, TJFLAG_ACCURATEDCT) != 0 &&
             tj->GetErrorCode(dec) == TJERR_FATAL) {
    SDL_SetError("JPEG cannot be decoded: %s", tj->GetErrorStr2(dec));
    SDL_FreeSurface(s);
    s = nullptr;
  }
  tj->Destroy(dec);
  return s;
}

SDL_Surface* decodePng(const unsigned char* data, std::size_t size) {
  const loaded::Png* lib = loaded::png();
  if (!lib) return nullptr;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!lib->image_begin_read_from_memory(&png, data, size)) {
    SDL_SetError("not a readable PNG: %s", png.message);
    return nullptr;
  }
  png.format = SOWAR_PNG_LAYOUT;
  if (png.width == 0 || png.height == 0 || static_cast<long long>(png.width) * png.height > (1LL << 26)) {
    SDL_SetError("PNG of %u x %u pixels refused", png.width, png.height);
    lib->image_free(&png);
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(png.width), static_cast<int>(png.height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    lib->image_free(&png);
    return nullptr;
  }
  if (!lib->image_finish_read(&png, nullptr, s->pixels, s->pitch, nullptr)) {
    SDL_SetError("PNG cannot be decoded: %s", png.message);
    SDL_FreeSurface(s);
    lib->image_free(&png);
    return nullptr;
  }
  return s;
}

}  // namespace

SDL_Surface* decode(const unsigned char* data, std::size_t size) {
  if (size >= sizeof kPngMagic && std::memcmp(data, kPngMagic, sizeof kPngMagic) == 0) return decodePng(data, size);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return decodeJpeg(data, size);
  SDL_SetError("neither JPEG nor PNG");
  return nullptr;
}

SDL_Surface* load(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) {
    SDL_SetError("%s cannot be opened: %s", path.c_str(), std::strerror(errno));
    return nullptr;
  }
  std::vector<unsigned char> bytes;
  unsigned char buf[1 << 16];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) bytes.insert(bytes.end(), buf, buf + n);
  if (std::ferror(f.get())) {
    SDL_SetError("%s cannot be read", path.c_str());
    return nullptr;
  }
  return decode(bytes.data(), bytes.size());
}

bool savePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return SDL_SetError("no picture") == 0;
  const loaded::Png* lib = loaded::png();
  if (!lib) return false;
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(argb->w);
  png.height = static_cast<png_uint_32>(argb->h);
  png.format = SOWAR_PNG_LAYOUT;
  bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
  int ok = lib->image_write_to_file(&png, path.c_str(), 0, argb->pixels, argb->pitch, nullptr);
  if (locked) SDL_UnlockSurface(argb);
  if (!ok) SDL_SetError("%s not written: %s", path.c_str(), png.message);
  if (argb != surface) SDL_FreeSurface(argb);
  return ok != 0;
}

}  // namespace eng::image
