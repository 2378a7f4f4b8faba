// SPDX-License-Identifier: GPL-2.0-or-later
// A panel for the desktop tests: a dock window along the top or bottom edge of
// the screen, in one plain colour, that reserves its strip as a taskbar does.
// Usage: dock top|bottom HEIGHT RRGGBB   (runs until killed)
#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // The 0 has the server create the name if it is not there yet. Waiting for the reply costs a
    // round trip, and the reply is ours to free.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: dock top|bottom HEIGHT RRGGBB\n", stderr);
        return 2;
    }
    // Any word other than "top" puts the panel at the bottom.
    const bool top = std::string(argv[1]) == "top";
    const int height = std::atoi(argv[2]);
    const uint32_t rgb = uint32_t(std::strtoul(argv[3], nullptr, 16));

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("dock: no X display\n", stderr);
        return 1;
    }
    // The first screen of the display, whichever one the display name prefers.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const int width = screen->width_in_pixels;
    // On a screen 768 high, a bottom panel of 40 starts at y = 728.
    const int y = top ? 0 : screen->height_in_pixels - height;

    // X takes 16 bits a channel. Times 257 repeats the byte, so 0x80 becomes 0x8080 and 0xff
    // becomes the full 0xffff.
    xcb_alloc_color_reply_t* colour = xcb_alloc_color_reply(
        c,
        xcb_alloc_color(c, screen->default_colormap, uint16_t((rgb >> 16 & 0xff) * 257),
                        uint16_t((rgb >> 8 & 0xff) * 257), uint16_t((rgb & 0xff) * 257)),
        nullptr);
    const uint32_t pixel = colour ? colour->pixel : screen->black_pixel;
    std::free(colour);

    const xcb_window_t window = xcb_generate_id(c);
    const std::array<uint32_t, 1> values{pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, int16_t(y), uint16_t(width),
                      uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL, values.data());
    const char name[] = "testpanel";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof name - 1, name);
    // Type and struts are set before the window is mapped, so a window manager finds them when it
    // first handles the window.
    const xcb_atom_t dockType = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dockType);
    // left, right, top, bottom, then the start and end of each along its edge.
    std::array<uint32_t, 12> strut{};
    if (top) {
        strut[2] = uint32_t(height);
        strut[8] = 0;
        // The end is inclusive: a width of 1024 gives 0 to 1023.
        strut[9] = uint32_t(width - 1);
    } else {
        strut[3] = uint32_t(height);
        strut[10] = 0;
        strut[11] = uint32_t(width - 1);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut.data());
    // The older property has just the four widths, which are the first four entries of the same
    // array.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, strut.data());
    xcb_map_window(c, window);
    // Requests wait in a buffer, and the wait below does not send them: without the flush the
    // window might not appear.
    xcb_flush(c);
    // Events are dropped unread, since the server itself paints the background colour. The loop
    // ends when the connection breaks and the wait returns null.
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
