/*
 * Converts between PNG data and RGBA surfaces with libpng, working in memory; read and write wrap
 * decode and encode with file access. A libpng error ends in quietError, which jumps back to the
 * setjmp in decode or encode, where the libpng structures are freed and false is returned. decode
 * fills a surface of its own and moves it to the caller's at the very end, so a failure leaves the
 * caller's surface empty.
 */
#include "PngIO.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// 2^26 pixels, which is 256 MiB at four bytes each; 8192 x 8192 just fits.
const uint64_t kMaxPixels = uint64_t(1) << 26;

struct ReadCursor {
  const uint8_t* bytes;
  size_t size;
  size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
  // pos never passes size, so this subtraction cannot wrap, whereas pos + count could. png_error
  // does not return, so nothing is copied from beyond the end.
  if (count > cursor->size - cursor->pos) png_error(png, "truncated image");
  std::memcpy(out, cursor->bytes + cursor->pos, count);
  cursor->pos += count;
}

void writeToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void flushNothing(png_structp) {}

// Failures go back to the setjmp in the caller without printing; a plug-in
// has no console and a broken skin picture just stays empty.
void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

}  // namespace

bool PngIO::hasSignature(const uint8_t* bytes, size_t size) {
  return bytes && size >= 8 && png_sig_cmp(const_cast<png_bytep>(bytes), 0, 8) == 0;
}

bool PngIO::decode(const uint8_t* bytes, size_t size, CSurface& out) {
  out.resize(0, 0);
  if (!hasSignature(bytes, size)) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, ignoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  ReadCursor cursor{bytes, size, 0};
  // Rows live outside the jump so a failure half way frees them normally.
  std::vector<png_bytep> rows;
  CSurface decoded;
  // Errors in the reading calls below come back here with a nonzero result, so this has to stand
  // before them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &cursor, readFromMemory);
  // These limits bound each side only and together would still allow 2^31 pixels, hence the
  // separate test of the product, done in 64 bits.
  png_set_user_limits(png, 32768, 65536);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  // A few bytes of compressed data can claim a huge picture; no skin needs
  // more than this.
  if (uint64_t(width) * height > kMaxPixels) png_error(png, "picture too large");
  // The steps from here bring each kind of PNG to four 8-bit channels. A 4-bit grey picture, for
  // example, is widened to 8 bits, turned into RGB and given an alpha byte.
  if (depth == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Pictures without alpha get an opaque 0xFF after the colour bytes, unless a tRNS chunk has
  // already supplied the alpha.
  if (!(colourType & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Makes the info record describe rows as they are after the conversions, so it must follow all
  // of them and precede the row size check.
  png_read_update_info(png, info);
  // libpng writes straight into the surface's rows, so a row of any other length would not match
  // their width * 4 bytes.
  if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout");

  decoded.resize(int(width), int(height));
  rows.resize(height);
  // The row pointers are taken after the resize that creates the storage they point into.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(decoded.row(int(y)));
  png_read_image(png, rows.data());
  // Reads on to the closing chunk, so data cut off after the last row still counts as a failure.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out = std::move(decoded);
  return true;
}

bool PngIO::read(const char* path, CSurface& out) {
  out.resize(0, 0);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. An empty file gives no bytes and fails the signature check in decode.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decode(bytes.data(), bytes.size(), out);
}

bool PngIO::encode(const CSurface& surface, std::vector<uint8_t>& out) {
  out.clear();
  if (surface.getWidth() <= 0 || surface.getHeight() <= 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, ignoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Declared before setjmp, so the jump does not skip its destructor.
  std::vector<png_bytep> rows(size_t(surface.getHeight()));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    // Drops the bytes written before the failure, so the caller never gets half a picture.
    out.clear();
    return false;
  }
  png_set_write_fn(png, &out, writeToVector, flushNothing);
  png_set_IHDR(png, info, png_uint_32(surface.getWidth()), png_uint_32(surface.getHeight()), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The cast is needed because libpng's row pointers are not const; writing only reads the pixels.
  for (int y = 0; y < surface.getHeight(); ++y)
    rows[size_t(y)] = const_cast<png_bytep>(reinterpret_cast<const png_byte*>(surface.row(y)));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool PngIO::write(const CSurface& surface, const char* path) {
  std::vector<uint8_t> bytes;
  if (!encode(surface, bytes)) return false;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write. Its
  // result counts because buffered bytes may reach the disk only then.
  return std::fclose(f) == 0 && ok;
}
