#include "platform/x11_present.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <bit>
#include <cstdlib>
#include <string_view>

#include "platform/zeroblock.h"

namespace platform {

// The X functions used, from the libraries SDL's own X11 driver loads (the
// same instances: the display is SDL's).
struct X11Functions {
  decltype(&::XGetWindowAttributes) getWindowAttributes = nullptr;
  decltype(&::XCreateGC) createGC = nullptr;
  decltype(&::XFreeGC) freeGC = nullptr;
  decltype(&::XSync) sync = nullptr;
  decltype(&::XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&::XQueryExtension) queryExtension = nullptr;
  decltype(&::XDisplayString) displayString = nullptr;
  decltype(&::XShmQueryExtension) shmQueryExtension = nullptr;
  decltype(&::XShmCreateImage) shmCreateImage = nullptr;
  decltype(&::XShmAttach) shmAttach = nullptr;
  decltype(&::XShmDetach) shmDetach = nullptr;
  decltype(&::XShmPutImage) shmPutImage = nullptr;
  xcb_connection_t* (*getXcbConnection)(::Display*) = nullptr;  // libX11-xcb
  decltype(&::xcb_get_input_focus) getInputFocus = nullptr;
  decltype(&::xcb_poll_for_reply) pollForReply = nullptr;
  decltype(&::xcb_wait_for_reply) waitForReply = nullptr;
  decltype(&::xcb_flush) flush = nullptr;
  decltype(&::xcb_connection_has_error) hasError = nullptr;
};

struct X11Present::State {
  const X11Functions* lib = nullptr;
  ::Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  bool attached = false;
  xcb_connection_t* connection = nullptr;
  bool replyOwed = false;
  unsigned int replySequence = 0;
};

namespace {

template <class F>
bool Resolve(void* handle, const char* name, F& to) {
  to = handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
  return to != nullptr;
}

}  // namespace

namespace {

// The libraries, loaded once; null when one of them or a function is not
// there.
const X11Functions* LoadX11() {
  static const X11Functions* loaded = []() -> const X11Functions* {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* ext = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
    void* x11xcb = dlopen("libX11-xcb.so.1", RTLD_NOW | RTLD_LOCAL);
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    static X11Functions lib;
    const bool all = Resolve(x11, "XGetWindowAttributes", lib.getWindowAttributes) &&
                     Resolve(x11, "XCreateGC", lib.createGC) && Resolve(x11, "XFreeGC", lib.freeGC) &&
                     Resolve(x11, "XSync", lib.sync) && Resolve(x11, "XSetErrorHandler", lib.setErrorHandler) &&
                     Resolve(x11, "XQueryExtension", lib.queryExtension) &&
                     Resolve(x11, "XDisplayString", lib.displayString) &&
                     Resolve(ext, "XShmQueryExtension", lib.shmQueryExtension) &&
                     Resolve(ext, "XShmCreateImage", lib.shmCreateImage) &&
                     Resolve(ext, "XShmAttach", lib.shmAttach) && Resolve(ext, "XShmDetach", lib.shmDetach) &&
                     Resolve(ext, "XShmPutImage", lib.shmPutImage) &&
                     Resolve(x11xcb, "XGetXCBConnection", lib.getXcbConnection) &&
                     Resolve(xcb, "xcb_get_input_focus", lib.getInputFocus) &&
                     Resolve(xcb, "xcb_poll_for_reply", lib.pollForReply) &&
                     Resolve(xcb, "xcb_wait_for_reply", lib.waitForReply) && Resolve(xcb, "xcb_flush", lib.flush) &&
                     Resolve(xcb, "xcb_connection_has_error", lib.hasError);
    // The libraries stay loaded: a display of theirs may still be open.
    return all ? &lib : nullptr;
  }();
  return loaded;
}

// The error handler in place while the segment is attached: the attach's
// own error is noted, any other goes to the handler that was in place.
constexpr unsigned char kShmAttachRequest = 1;  // X_ShmAttach of the MIT-SHM extension
int g_shmMajor = -1;
bool g_attachFailed = false;
XErrorHandler g_otherErrors = nullptr;
int OnAttachError(::Display* display, XErrorEvent* e) {
  if (e->request_code == g_shmMajor && e->minor_code == kShmAttachRequest) {
    g_attachFailed = true;
    return 0;
  }
  return g_otherErrors ? g_otherErrors(display, e) : 0;
}

// A server on this machine: one reached through a local socket. (The
// segment's number names a segment of the server's own machine.)
bool OnThisMachine(const char* name) {
  if (!name) return false;
  const std::string_view n(name);
  return n.starts_with(':') || n.starts_with("unix:");
}

// X11's word for this machine's byte order.
constexpr int kHostByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

bool WindowOf(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
         info.info.x11.display;
}

}  // namespace

X11Present::X11Present(std::unique_ptr<State> state) : s_(std::move(state)) {}

std::unique_ptr<X11Present> X11Present::Start(SDL_Window* window, int width, int height) {
  if (!window || width <= 0 || height <= 0) return nullptr;
  SDL_SysWMinfo info;
  if (!WindowOf(window, info)) return nullptr;
  const X11Functions* lib = LoadX11();
  if (!lib || !OnThisMachine(lib->displayString(info.info.x11.display))) return nullptr;
  auto s = std::make_unique<State>();
  s->lib = lib;
  s->display = info.info.x11.display;
  s->window = info.info.x11.window;
  int shmEvent = 0, shmError = 0;
  if (!lib->shmQueryExtension(s->display) ||
      !lib->queryExtension(s->display, "MIT-SHM", &g_shmMajor, &shmEvent, &shmError))
    return nullptr;
  XWindowAttributes attributes{};
  if (!lib->getWindowAttributes(s->display, s->window, &attributes) || !attributes.visual) return nullptr;
  const Visual* v = attributes.visual;
  // SDL makes its window direct colour where the server offers it, with a
  // straight ramp: SDL's own window surface puts the same words to it.
  const bool colour = v->c_class == TrueColor || v->c_class == DirectColor;
  if (attributes.depth != 24 || !colour || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
      v->blue_mask != 0xFF)
    return nullptr;
  s->connection = lib->getXcbConnection(s->display);
  if (!s->connection || lib->hasError(s->connection)) return nullptr;
  std::unique_ptr<X11Present> p(new X11Present(std::move(s)));
  State& st = *p->s_;
  st.image = lib->shmCreateImage(st.display, attributes.visual, 24, ZPixmap, nullptr, &st.segment,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The picture is written as this machine's 32-bit words.
  if (!st.image || st.image->bits_per_pixel != 32 || st.image->byte_order != kHostByteOrder ||
      st.image->bytes_per_line < width * 4)
    return nullptr;
  const size_t bytes = static_cast<size_t>(st.image->bytes_per_line) * static_cast<size_t>(height);
  st.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (st.segment.shmid < 0) return nullptr;
  void* at = shmat(st.segment.shmid, nullptr, 0);
  if (at == reinterpret_cast<void*>(-1)) {
    shmctl(st.segment.shmid, IPC_RMID, nullptr);
    st.segment.shmid = -1;
    return nullptr;
  }
  st.segment.shmaddr = st.image->data = static_cast<char*>(at);
  st.segment.readOnly = False;
  // A server that cannot reach this machine's memory (a display over the
  // network) answers the attach with an error, which must not end the
  // program.
  g_attachFailed = false;
  g_otherErrors = lib->setErrorHandler(&OnAttachError);
  const bool asked = lib->shmAttach(st.display, &st.segment) != 0;
  lib->sync(st.display, False);
  lib->setErrorHandler(g_otherErrors);
  g_otherErrors = nullptr;
  // The segment goes when both sides have let go of it.
  shmctl(st.segment.shmid, IPC_RMID, nullptr);
  if (!asked || g_attachFailed) return nullptr;
  st.attached = true;
  st.gc = lib->createGC(st.display, st.window, 0, nullptr);
  if (!st.gc) return nullptr;
  p->pixels_ = reinterpret_cast<uint8_t*>(st.image->data);
  p->pitch_ = static_cast<size_t>(st.image->bytes_per_line);
  p->width_ = width;
  p->height_ = height;
  // Its pages mapped in with one call rather than a fault each.
  PrefaultBlock(p->pixels_, bytes);
  return p;
}

bool X11Present::Shows(SDL_Window* window) const {
  SDL_SysWMinfo info;
  return WindowOf(window, info) && info.info.x11.display == s_->display && info.info.x11.window == s_->window;
}

X11Present::~X11Present() {
  State& s = *s_;
  if (!s.lib) return;
  WaitForServer();
  if (s.attached) {
    s.lib->shmDetach(s.display, &s.segment);
    s.lib->sync(s.display, False);
  }
  if (s.image) {
    s.image->data = nullptr;  // the segment's, not the image's to free
    XDestroyImage(s.image);
  }
  if (s.segment.shmaddr) shmdt(s.segment.shmaddr);
  if (s.gc) s.lib->freeGC(s.display, s.gc);
}

void X11Present::WaitForServer() {
  State& s = *s_;
  if (!s.replyOwed) return;
  s.replyOwed = false;
  void* reply = nullptr;
  xcb_generic_error_t* error = nullptr;
  if (s.lib->pollForReply(s.connection, s.replySequence, &reply, &error) == 0)
    reply = s.lib->waitForReply(s.connection, s.replySequence, &error);
  std::free(reply);
  std::free(error);
}

void X11Present::Put(const Span* spans, int count) {
  State& s = *s_;
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) {
    const Span& r = spans[i];
    s.lib->shmPutImage(s.display, s.window, s.gc, s.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                       static_cast<unsigned>(r.h), False);
  }
  // Asked after the pictures (the requests keep their order): its reply
  // says that the server has read them.
  s.replySequence = s.lib->getInputFocus(s.connection).sequence;
  s.replyOwed = true;
  s.lib->flush(s.connection);
}

}  // namespace platform
