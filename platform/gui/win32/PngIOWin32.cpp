// Windows form of PngIO: the system's GDI+ codecs decode and encode, since
// libpng is not linked into Windows builds.
#include "PngIO.h"

#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>
#include <gdiplus.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace gp = Gdiplus::DllExports;

namespace {

// The largest image decode accepts, 67,108,864 pixels: 8192 by 8192 just passes.
const uint64_t kMaxPixels = uint64_t(1) << 26;
const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Started once and left running: shutting GDI+ down while the library is
// unloaded is not allowed.
bool startGdiplus() {
  static bool started = false;
  static std::once_flag once;
  // Concurrent first callers wait here for the one startup; its result, a failure included, is
  // kept for good.
  std::call_once(once, [] {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    started = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  });
  return started;
}

// The pixels of a 32-bit ARGB bitmap, whose bytes are B, G, R, A in memory.
bool copyOut(Gdiplus::GpBitmap* bitmap, UINT width, UINT height, CSurface& out) {
  Gdiplus::GpRect rect(0, 0, INT(width), INT(height));
  Gdiplus::BitmapData data;
  // GDI+ converts to this layout while locking, so palette, grey and 16-bit images arrive here as
  // 8-bit channels too.
  if (gp::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
    return false;
  out.resize(int(width), int(height));
  for (UINT y = 0; y < height; ++y) {
    // Stride is signed, and negative for a bottom-up bitmap, so the row offset is worked out in
    // ptrdiff_t.
    const uint8_t* src = static_cast<const uint8_t*>(data.Scan0) + ptrdiff_t(y) * data.Stride;
    CPixel* dst = out.row(int(y));
    for (UINT x = 0; x < width; ++x, src += 4) {
      dst[x].b = src[0];
      dst[x].g = src[1];
      dst[x].r = src[2];
      dst[x].a = src[3];
    }
  }
  gp::GdipBitmapUnlockBits(bitmap, &data);
  return true;
}

bool pngEncoder(CLSID& clsid) {
  UINT count = 0, bytes = 0;
  if (gp::GdipGetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  // The size in bytes exceeds count times the struct size, because the strings the structs point
  // to lie behind them in the same buffer.
  std::vector<uint8_t> storage(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(storage.data());
  if (gp::GdipGetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (codecs[i].FormatID == Gdiplus::ImageFormatPNG) {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

bool PngIO::hasSignature(const uint8_t* bytes, size_t size) {
  return bytes && size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

bool PngIO::decode(const uint8_t* bytes, size_t size, CSurface& out) {
  out.resize(0, 0);
  // The stream takes a 32-bit length, so a larger size is refused rather than cut short.
  if (!hasSignature(bytes, size) || size > UINT(-1) || !startGdiplus()) return false;
  IStream* stream = SHCreateMemStream(bytes, UINT(size));
  if (!stream) return false;
  Gdiplus::GpBitmap* bitmap = nullptr;
  bool ok = gp::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok && bitmap;
  if (ok) {
    GUID format;
    UINT width = 0, height = 0;
    // The chain stops at the first failure, so the dimensions are checked before copyOut sizes the
    // surface; the product is taken in 64 bits because that of two UINTs can overflow 32.
    ok = gp::GdipGetImageRawFormat(bitmap, &format) == Gdiplus::Ok && format == Gdiplus::ImageFormatPNG &&
         gp::GdipGetImageWidth(bitmap, &width) == Gdiplus::Ok &&
         gp::GdipGetImageHeight(bitmap, &height) == Gdiplus::Ok && width > 0 && height > 0 &&
         uint64_t(width) * height <= kMaxPixels && copyOut(bitmap, width, height, out);
  }
  if (bitmap) gp::GdipDisposeImage(bitmap);
  stream->Release();
  if (!ok) out.resize(0, 0);
  return ok;
}

bool PngIO::read(const char* path, CSurface& out) {
  out.resize(0, 0);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file gives size 0, which the signature check turns down.
  return decode(bytes.data(), bytes.size(), out);
}

bool PngIO::encode(const CSurface& surface, std::vector<uint8_t>& out) {
  out.clear();
  const int width = surface.getWidth(), height = surface.getHeight();
  if (width <= 0 || height <= 0 || !startGdiplus()) return false;
  CLSID encoder;
  if (!pngEncoder(encoder)) return false;
  std::vector<uint8_t> argb(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y) {
    const CPixel* src = surface.row(y);
    uint8_t* dst = argb.data() + size_t(y) * size_t(width) * 4;
    for (int x = 0; x < width; ++x, dst += 4) {
      dst[0] = src[x].b;
      dst[1] = src[x].g;
      dst[2] = src[x].r;
      dst[3] = src[x].a;
    }
  }
  // The bitmap works on argb's memory instead of copying it, so argb has to stay alive until
  // GdipDisposeImage.
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (gp::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB, argb.data(), &bitmap) !=
          Gdiplus::Ok ||
      !bitmap)
    return false;
  IStream* stream = nullptr;
  // TRUE ties the memory to the stream: releasing the stream frees it.
  bool ok = CreateStreamOnHGlobal(nullptr, TRUE, &stream) == S_OK &&
            gp::GdipSaveImageToStream(bitmap, stream, &encoder, nullptr) == Gdiplus::Ok;
  gp::GdipDisposeImage(bitmap);
  if (ok) {
    STATSTG stat;
    LARGE_INTEGER start = {};
    // Saving can leave the stream position behind the data, so it goes back to the start before
    // the read; STATFLAG_NONAME spares a name string that would have to be freed.
    ok = stream->Stat(&stat, STATFLAG_NONAME) == S_OK && stream->Seek(start, STREAM_SEEK_SET, nullptr) == S_OK;
    if (ok) {
      out.resize(size_t(stat.cbSize.QuadPart));
      ULONG got = 0;
      // A read that ends early is not always reported as an error, so the byte count is compared
      // too.
      ok = stream->Read(out.data(), ULONG(out.size()), &got) == S_OK && got == out.size();
    }
  }
  if (stream) stream->Release();
  if (!ok) out.clear();
  return ok;
}

bool PngIO::write(const CSurface& surface, const char* path) {
  std::vector<uint8_t> bytes;
  if (!encode(surface, bytes)) return false;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short fwrite; its own result
  // counts because buffered bytes may be written only now.
  return std::fclose(f) == 0 && ok;
}
