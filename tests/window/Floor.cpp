// The floor the window is measured against: the least an X11 program does to
// show a picture of the window's size. It maps a 1280 x 960 window (the
// window's picture of the 640 x 350 frame), waits for the server to show it,
// and puts one picture through shared memory, as SDL does (through the
// socket where the server has no shared memory); it puts it again on each
// exposure and otherwise sleeps in the server's events until a signal ends
// it. tools/measure-window starts it beside the program, with the same
// probe. Its picture is of two colours, since the probe counts the first
// picture that is not of one.
//   window_floor [WIDTH HEIGHT]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// An image of the window's size, in shared memory where the server takes it.
struct Picture {
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  bool shared = false;
};

Picture MakePicture(Display* display, int screen, int width, int height) {
  Picture p;
  Visual* visual = DefaultVisual(display, screen);
  const int depth = DefaultDepth(display, screen);
  if (XShmQueryExtension(display)) {
    p.image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &p.segment,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (p.image) {
      p.segment.shmid =
          shmget(IPC_PRIVATE, static_cast<std::size_t>(p.image->bytes_per_line) * height, IPC_CREAT | 0600);
      p.segment.shmaddr = p.image->data = static_cast<char*>(shmat(p.segment.shmid, nullptr, 0));
      p.segment.readOnly = True;
      p.shared = p.segment.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &p.segment);
      shmctl(p.segment.shmid, IPC_RMID, nullptr);  // gone once both sides let go
      if (!p.shared) {
        p.image->data = nullptr;
        XDestroyImage(p.image);
        p.image = nullptr;
      }
    }
  }
  if (!p.image) {
    char* data = static_cast<char*>(std::malloc(static_cast<std::size_t>(width) * height * 4));
    p.image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                           static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  }
  // Black, with a grey band across the middle: the frame's black and its text.
  for (int y = 0; y < height; ++y) {
    const std::uint32_t colour = y > height / 3 && y < height / 2 ? 0xAAAAAA : 0x000000;
    if (p.image->bits_per_pixel == 32) {
      auto* row = reinterpret_cast<std::uint32_t*>(p.image->data +
                                                   static_cast<std::ptrdiff_t>(y) * p.image->bytes_per_line);
      std::fill(row, row + width, colour);
    } else {
      for (int x = 0; x < width; ++x) XPutPixel(p.image, x, y, colour);
    }
  }
  return p;
}

void Put(Display* display, Window window, GC gc, const Picture& p) {
  if (p.shared) {
    XShmPutImage(display, window, gc, p.image, 0, 0, 0, 0, static_cast<unsigned>(p.image->width),
                 static_cast<unsigned>(p.image->height), False);
  } else {
    XPutImage(display, window, gc, p.image, 0, 0, 0, 0, static_cast<unsigned>(p.image->width),
              static_cast<unsigned>(p.image->height));
  }
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc == 3 ? std::atoi(argv[1]) : 1280;
  const int height = argc == 3 ? std::atoi(argv[2]) : 960;
  if ((argc != 1 && argc != 3) || width < 1 || height < 1 || width > 16384 || height > 16384) {
    std::fprintf(stderr, "usage: window_floor [WIDTH HEIGHT]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_floor: cannot open the display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                            BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, window, "floor");
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  const GC gc = DefaultGC(display, screen);
  Picture picture;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != Expose || event.xexpose.count != 0) continue;
    // Made on the first exposure, as a program makes its surface once its
    // window is shown.
    if (!picture.image) picture = MakePicture(display, screen, width, height);
    Put(display, window, gc, picture);
  }
}
