/*
 * Keeps one client-side XImage and copies rectangles of a surface into it before sending them to a
 * drawable. The constructor works out the pixel layout from the visual, tries a shared memory
 * segment first and falls back to heap pixels, so later code only looks at image, shared and
 * directWrite. Each show clips the area, converts it and then puts it, in that order, because the
 * put reads what convert has just written. How the pixels were obtained decides how the destructor
 * gives them back.
 */
#include "X11Image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

#include "X11ErrorTrap.h"

namespace {

// Counts the zero bits below a colour mask: 0xff0000 gives 16, 0xff gives 0. A zero mask has to
// return early, since the loop ends only on a set bit.
int lowestBit(unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!(mask & 1ul)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

bool hostIsLittleEndian() {
  const uint16_t probe = 1;
  return *reinterpret_cast<const uint8_t*>(&probe) == 1;
}

}  // namespace

X11Image::X11Image(Display* display, Visual* visual, int depth, int width, int height)
    : display(display), width(width), height(height) {
  // The destructor and createShared read these fields, so they start out as "no segment": a null
  // address and an id of -1.
  std::memset(&segment, 0, sizeof segment);
  segment.shmid = -1;
  if (visual->c_class == TrueColor || visual->c_class == DirectColor) {
    redShift = lowestBit(visual->red_mask);
    greenShift = lowestBit(visual->green_mask);
    blueShift = lowestBit(visual->blue_mask);
    // With colour masks that cover 0x00ffffff this leaves 0xff000000, which is then ORed into
    // every pixel.
    if (depth == 32) opaqueBits = 0xfffffffful & ~(visual->red_mask | visual->green_mask | visual->blue_mask);
  }
  if (!createShared(visual, depth)) {
    image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                         static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (image) {
      // XDestroyImage releases data with free, so the pixels must come from the malloc family.
      // Zeroed memory also gives areas not yet converted a defined content.
      image->data = static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line), static_cast<size_t>(height)));
      if (!image->data) {
        XDestroyImage(image);
        image = nullptr;
      }
    }
  }
  // Whole 32-bit words may be stored only when the image's byte order is the host's own and the
  // colours sit in masks; otherwise convert goes through XPutPixel, which handles the image's
  // format.
  if (image)
    directWrite = image->bits_per_pixel == 32 &&
                  (image->byte_order == LSBFirst) == hostIsLittleEndian() &&
                  (visual->c_class == TrueColor || visual->c_class == DirectColor);
}

// Leaves image set and returns true, or undoes each step taken and leaves image null, so that the
// constructor can create the plain one.
bool X11Image::createShared(Visual* visual, int depth) {
  // A remote server answers the query yet cannot attach our memory: the
  // attach is checked, and anything failing leaves the plain image.
  if (!XShmQueryExtension(display)) return false;
  image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                          static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image) return false;
  // The row length is the one Xlib chose, padding included, so the size comes from bytes_per_line
  // and not from width.
  segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height),
                         IPC_CREAT | 0600);
  if (segment.shmid >= 0) {
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    // shmat reports failure as -1, not null; turning it into null lets the tests below use one
    // check.
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) segment.shmaddr = image->data = nullptr;
  }
  bool attached = false;
  if (segment.shmaddr) {
    segment.readOnly = False;
    // A refused attach arrives later as a protocol error, so XShmAttach's own result is not
    // enough. The sync also makes sure the server has attached before the segment is marked for
    // removal.
    X11ErrorTrap trap(display);
    attached = XShmAttach(display, &segment) && trap.sync();
  }
  // Marked for removal now: it goes away with its last attachment.
  if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
  if (attached) {
    shared = true;
    return true;
  }
  if (segment.shmaddr) shmdt(segment.shmaddr);
  image->data = nullptr;
  XDestroyImage(image);
  image = nullptr;
  segment.shmaddr = nullptr;
  return false;
}

X11Image::~X11Image() {
  if (!image) return;
  if (shared) {
    // The server lets go of the segment first, and the sync waits for that, before our own mapping
    // is removed.
    X11ErrorTrap trap(display);
    XShmDetach(display, &segment);
    trap.sync();
    // These pixels belong to the segment and not to the heap, so the image is destroyed without
    // them and shmdt releases them.
    image->data = nullptr;
    XDestroyImage(image);
    shmdt(segment.shmaddr);
  } else {
    XDestroyImage(image);  // frees the pixels too
  }
}

// Expects an area already clipped to both surface and image, as show passes it: nothing here
// checks bounds. Right and bottom are exclusive. With shifts 16, 8, 0 and opaque bits 0xff000000,
// r 0x12, g 0x34, b 0x56 become 0xff123456.
void X11Image::convert(const CSurface& surface, const CRect& area) {
  const int x0 = static_cast<int>(area.left), y0 = static_cast<int>(area.top);
  const int x1 = static_cast<int>(area.right), y1 = static_cast<int>(area.bottom);
  for (int y = y0; y < y1; ++y) {
    const CPixel* from = surface.row(y);
    if (directWrite) {
      uint32_t* to = reinterpret_cast<uint32_t*>(image->data + static_cast<size_t>(y) * static_cast<size_t>(image->bytes_per_line));
      for (int x = x0; x < x1; ++x)
        to[x] = uint32_t(opaqueBits) | (uint32_t(from[x].r) << redShift) | (uint32_t(from[x].g) << greenShift) |
                (uint32_t(from[x].b) << blueShift);
    } else {
      for (int x = x0; x < x1; ++x)
        XPutPixel(image, x, y,
                  opaqueBits | (static_cast<unsigned long>(from[x].r) << redShift) |
                      (static_cast<unsigned long>(from[x].g) << greenShift) |
                      (static_cast<unsigned long>(from[x].b) << blueShift));
    }
  }
}

void X11Image::show(const CSurface& surface, const CRect& area, Drawable drawable, GC gc) {
  if (!image) return;
  CRect r(area);
  // Clips to the smaller of image and surface in each direction, so a surface that differs in size
  // from the image is never read or written past its edge.
  r.bound(CRect(0, 0, width < surface.getWidth() ? width : surface.getWidth(),
                height < surface.getHeight() ? height : surface.getHeight()));
  if (r.isEmpty()) return;
  convert(surface, r);
  const int x = static_cast<int>(r.left), y = static_cast<int>(r.top);
  const unsigned w = static_cast<unsigned>(r.width()), h = static_cast<unsigned>(r.height());
  if (shared)
    XShmPutImage(display, drawable, gc, image, x, y, x, y, w, h, False);
  else
    XPutImage(display, drawable, gc, image, x, y, x, y, w, h);
}
