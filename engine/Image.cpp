/*
 * Turns JPEG and PNG bytes into new ARGB8888 surfaces, reads a picture's dimensions without
 * decoding its pixels, and writes surfaces out as PNG. Loading reads the file into memory, tells
 * the format from its leading bytes and hands them to the matching decoder. The codec functions
 * are reached through tables from loaded::jpeg() and loaded::png(), either of which may be null,
 * so each use tests the table first. Failed loads return null, and the surfaces returned belong to
 * the caller.
 */
#include "engine/Image.h"

#include <algorithm>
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
// On a big-endian machine the same ARGB8888 pixel lies in memory as A R G B, so both decoders'
// layouts switch together.
constexpr int kJpegLayout = TJPF_ARGB;
#define SOWAR_PNG_LAYOUT PNG_FORMAT_ARGB
#endif

// The step n / 8 at which a w x h picture is at least minW x minH.
int eighthsFor(int w, int h, int minW, int minH) {
  // For 1000 x 800 with a minimum of 300 x 200, step 1 gives 125 x 100, step 2 gives 250 x 200
  // (too narrow) and step 3 gives 375 x 300, so 3 is returned. The loop stops at 8 even when the
  // minimum is larger than the picture.
  int n = 1;
  while (n < 8 && ((w * n + 7) / 8 < minW || (h * n + 7) / 8 < minH)) ++n;
  return n;
}

// The default minimums exceed any picture accepted below, so a call without them ends at step 8,
// full size.
SDL_Surface* decodeJpeg(const unsigned char* data, std::size_t size, int minW = 1 << 30, int minH = 1 << 30, int* eighths = nullptr) {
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
    tj->Destroy(dec);
    return nullptr;
  }
  // At most 67,108,864 pixels, so 8192 x 8192 just passes. The product is taken in 64 bits, and
  // the limit must come before the scaling, whose w * 8 then fits an int.
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > (1LL << 26)) {
    SDL_SetError("JPEG of %d x %d pixels refused", w, h);
    tj->Destroy(dec);
    return nullptr;
  }
  // Scaled in the decoder itself (fewer coefficients decoded): n / 8, rounded up as the decoder does.
  int n = eighthsFor(w, h, minW, minH);
  if (eighths) *eighths = n;
  w = (w * n + 7) / 8;
  h = (h * n + 7) / 8;
  // If the surface cannot be created, the rest is skipped and null is returned with SDL's own
  // message. A decoder error that is not fatal keeps the surface with whatever was decoded.
  if ((s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) &&
      tj->Decompress2(dec, data, static_cast<unsigned long>(size), static_cast<unsigned char*>(s->pixels), w, s->pitch, h,
                      kJpegLayout, TJFLAG_ACCURATEDCT) != 0 &&
      tj->GetErrorCode(dec) == TJERR_FATAL) {
    SDL_SetError("JPEG cannot be decoded: %s", tj->GetErrorStr2(dec));
    SDL_FreeSurface(s);
    s = nullptr;
  }
  // Destroyed last, since the error text and code are read from the handle.
  tj->Destroy(dec);
  return s;
}

SDL_Surface* decodePng(const unsigned char* data, std::size_t size) {
  const loaded::Png* lib = loaded::png();
  if (!lib) return nullptr;
  png_image png;
  // libpng's simplified API expects a zeroed struct with its version set before the first call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!lib->image_begin_read_from_memory(&png, data, size)) {
    SDL_SetError("not a readable PNG: %s", png.message);
    return nullptr;
  }
  // Set after the header is read, because that call fills in the file's own format; from here on
  // it names the layout wanted.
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
  // With 8-bit channels a row stride counts bytes, so SDL's pitch fits as it is. On success libpng
  // releases its own state, which is why only the failure path frees it.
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

namespace {
// The file's bytes (up to `limit`), false with SDL_GetError() saying why.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes, std::size_t limit = std::size_t(-1)) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) {
    SDL_SetError("%s cannot be opened: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  unsigned char buf[1 << 16];
  // The limit is tested between chunks, so the result can pass it by less than one 64 KiB chunk
  // unless it is a multiple of that size.
  std::size_t n;
  while (bytes.size() < limit && (n = std::fread(buf, 1, sizeof buf, f.get())) > 0) bytes.insert(bytes.end(), buf, buf + n);
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
  if (std::ferror(f.get())) {
    SDL_SetError("%s cannot be read", path.c_str());
    return false;
  }
  return true;
}
}  // namespace

SDL_Surface* load(const std::string& path) {
  std::vector<unsigned char> bytes;
  if (!readFile(path, bytes)) return nullptr;
  return decode(bytes.data(), bytes.size());
}

SDL_Surface* load(const std::string& path, int minW, int minH, int* eighths) {
  std::vector<unsigned char> bytes;
  if (!readFile(path, bytes)) return nullptr;
  // Holds for a PNG; decodeJpeg overwrites it with the step it chooses. It stays untouched when
  // the file cannot be read.
  if (eighths) *eighths = 8;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return decodeJpeg(bytes.data(), bytes.size(), std::max(minW, 1), std::max(minH, 1), eighths);
  return decode(bytes.data(), bytes.size());
}

bool size(const std::string& path, int& w, int& h) {
  std::vector<unsigned char> bytes;
  // A PNG's size is in its first chunk; a JPEG's frame header comes after its tables, usually
  // within the first few kilobytes (the whole file is read when it does not).
  if (!readFile(path, bytes, 1 << 16)) return false;
  const unsigned char* d = bytes.data();
  // 24 bytes cover the 8-byte signature, the chunk's length and type (4 each), then width at 16
  // and height at 20.
  if (bytes.size() >= 24 && std::memcmp(d, kPngMagic, sizeof kPngMagic) == 0 && std::memcmp(d + 12, "IHDR", 4) == 0) {
    // PNG integers are big-endian: 00 00 05 00 gives 5 << 8 = 1280.
    auto be = [&](int at) { return (d[at] << 24) | (d[at + 1] << 16) | (d[at + 2] << 8) | d[at + 3]; };
    w = be(16);
    h = be(20);
    return w > 0 && h > 0;
  }
  if (bytes.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) {
    const loaded::Jpeg* tj = loaded::jpeg();
    if (!tj) return false;
    tjhandle dec = tj->InitDecompress();
    if (!dec) return false;
    int sub = 0, colours = 0;
    bool ok = tj->DecompressHeader3(dec, d, static_cast<unsigned long>(bytes.size()), &w, &h, &sub, &colours) == 0;
    // Fewer than 64 KiB means the whole file was already tried, so a second read could not help.
    // The vector is cleared because readFile appends, and the retry takes bytes.data() afresh
    // because growing may move the storage d points to.
    if (!ok && bytes.size() >= (1 << 16)) {
      bytes.clear();
      ok = readFile(path, bytes) && tj->DecompressHeader3(dec, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &h, &sub, &colours) == 0;
    }
    if (!ok) SDL_SetError("not a readable JPEG: %s", tj->GetErrorStr2(dec));
    tj->Destroy(dec);
    return ok && w > 0 && h > 0;
  }
  SDL_SetError("neither JPEG nor PNG");
  return false;
}

bool savePng(SDL_Surface* surface, const std::string& path) {
  // SDL_SetError returns -1, so the comparison gives false.
  if (!surface) return SDL_SetError("no picture") == 0;
  const loaded::Png* lib = loaded::png();
  if (!lib) return false;
  // Other formats go through a temporary copy, freed at the end; the caller's surface is never
  // freed here.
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
