// The GL driver's own figure of video memory, per X screen, through the
// GLX_MESA_query_renderer extension. It needs no GL context, so it answers before the
// show's display opens.

#include "vramsize/glx_vram.h"

#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <cstring>
#include <memory>

namespace korvelle {

namespace {

// Lets the unique_ptr in GlxVramMiB close the X connection on every return.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

bool HasExtension(Display* display, int screen, const char* name) {
    const char* list = glXQueryExtensionsString(display, screen);
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    // Matches whole words of the space-separated list only; a hit inside a longer name, such as
    // one followed by '_', is skipped, and the search resumes past it.
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + length, name)) {
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

}  // namespace

std::vector<std::int64_t> GlxVramMiB() {
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) return {};
    // The entry point is looked up once for all screens; a screen lacking the extension is not
    // queried even when the pointer is non-null.
    const auto query = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererIntegerMESA")));
    // Every screen starts at 0 and keeps it when the extension is missing or the query reports
    // failure.
    std::vector<std::int64_t> mib(static_cast<std::size_t>(ScreenCount(display.get())), 0);
    for (std::size_t screen = 0; screen < mib.size(); ++screen) {
        const int s = static_cast<int>(screen);
        unsigned int value = 0;
        if (query && HasExtension(display.get(), s, "GLX_MESA_query_renderer") &&
            query(display.get(), s, 0, GLX_RENDERER_VIDEO_MEMORY_MESA, &value))
            mib[screen] = value;
    }
    return mib;
}

}  // namespace korvelle
