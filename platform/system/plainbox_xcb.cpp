// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/plainbox.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Shows a modal text box with an OK button through bare xcb requests, on a connection opened for
// that box alone. The text is first measured against the server's font, and the resulting layout
// then serves window creation, window manager hints, drawing and the hit test of the button, so
// these agree on one geometry. Once the window is mapped, an event loop draws it on exposure and
// blocks until it is closed or the connection fails. Server replies, events, key table and
// connection are held by owning pointers, so early returns release them too.
constexpr int Margin = 16;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 24;

// X keysyms, not keycodes: closingKey() translates the key of an event before comparing.
constexpr xcb_keysym_t KeyReturn = 0xff0d;
constexpr xcb_keysym_t KeyEnter = 0xff8d;
constexpr xcb_keysym_t KeyEscape = 0xff1b;
constexpr xcb_keysym_t KeySpace = 0x20;

// xcb hands out replies and events as malloc'ed memory, so they must go back through free(), not
// delete.
struct Free
{
    void operator()(void* p) const { std::free(p); }
};
template<typename T>
using Reply = std::unique_ptr<T, Free>;

struct Disconnect
{
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

struct FreeKeySymbols
{
    void operator()(xcb_key_symbols_t* s) const { xcb_key_symbols_free(s); }
};

// Waits for the server's answer, a round trip per call. The 0 asks the server to create the name
// if it is not known yet, so None results only when the request fails.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void setText(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
             const QByteArray& text)
{
    // Format 8 makes the length a count of bytes; no terminating NUL is sent.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 8, uint32_t(text.size()),
                        text.constData());
}

// Geometry in pixels. left and top place the window on the screen; the button's position is
// relative to the window, as are the coordinates of mouse events.
struct Layout
{
    std::vector<QByteArray> lines;
    int lineHeight = 0;
    int ascent = 0;
    int charWidth = 0;
    int left = 0; // on the screen
    int top = 0;
    int width = 0;
    int height = 0;
    int buttonLeft = 0;
    int buttonTop = 0;

    bool inButton(int x, int y) const
    {
        // Right and lower edges are exclusive: with buttonLeft 16 and ButtonWidth 80, x from 16 to
        // 95 is inside and 96 is not.
        return x >= buttonLeft && x < buttonLeft + ButtonWidth && y >= buttonTop &&
               y < buttonTop + ButtonHeight;
    }
};

// The lines and the button below them, the box centred on the screen.
Layout measure(const xcb_query_font_reply_t& metrics, const QString& text,
               const xcb_screen_t& screen)
{
    Layout layout;
    layout.ascent = metrics.font_ascent;
    layout.lineHeight = metrics.font_ascent + metrics.font_descent + 2;
    // The widest character stands for each one, so a line is not underestimated; at least 1 keeps
    // the width usable if the font reports 0.
    layout.charWidth = std::max<int>(1, metrics.max_bounds.character_width);
    int widest = 0;
    // Empty parts are kept, so blank lines take up a row and an empty text still gives one.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        layout.lines.push_back(line.toLatin1());
        widest = std::max(widest, int(line.size()) * layout.charWidth);
    }
    // Two lines of three characters, with ascent 11, descent 2 and character width 6, give line
    // height 15, width 80 + 32 = 112, buttonTop 16 + 30 + 8 = 54 and height 54 + 24 + 16 = 94. On
    // a 640 x 480 screen the box then stands at 264, 193.
    layout.width = std::max(widest, ButtonWidth) + 2 * Margin;
    layout.buttonTop = Margin + int(layout.lines.size()) * layout.lineHeight + Margin / 2;
    layout.height = layout.buttonTop + ButtonHeight + Margin;
    layout.buttonLeft = (layout.width - ButtonWidth) / 2;
    layout.left = (screen.width_in_pixels - layout.width) / 2;
    layout.top = (screen.height_in_pixels - layout.height) / 2;
    return layout;
}

// What the window manager reads: the title, the class, a dialog that asks
// to be told of a close, placed by us and not to be resized (the box keeps
// its lines as they stand).
void describe(xcb_connection_t* c, xcb_window_t window, const QString& caption,
              const Layout& layout, xcb_atom_t closeRequest)
{
    // The title is set twice: as Latin-1 in the classic property and as UTF-8 in the newer one,
    // which holds characters Latin-1 lacks.
    const QByteArray latin1 = caption.toLatin1();
    xcb_icccm_set_wm_name(c, window, XCB_ATOM_STRING, 8, uint32_t(latin1.size()),
                          latin1.constData());
    setText(c, window, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), caption.toUtf8());
    const char windowClass[] = "zwirbelhaus\0Zwirbelhaus";
    // The property holds two NUL-terminated strings in a row. sizeof counts both with their NULs,
    // 12 + 12 = 24 bytes, where strlen would stop after the first.
    xcb_icccm_set_wm_class(c, window, sizeof(windowClass), windowClass);
    xcb_atom_t protocols[] = {closeRequest};
    xcb_icccm_set_wm_protocols(c, window, atom(c, "WM_PROTOCOLS"), 1, protocols);
    const xcb_atom_t dialog = atom(c, "_NET_WM_WINDOW_TYPE_DIALOG");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dialog);
    xcb_size_hints_t hints{};
    xcb_icccm_size_hints_set_position(&hints, 1, layout.left, layout.top);
    hints.flags |= XCB_ICCCM_SIZE_HINT_P_POSITION;
    hints.width = layout.width;
    hints.height = layout.height;
    // Equal minimum and maximum sizes are what tells the window manager that the box cannot be
    // resized.
    xcb_icccm_size_hints_set_min_size(&hints, layout.width, layout.height);
    xcb_icccm_size_hints_set_max_size(&hints, layout.width, layout.height);
    xcb_icccm_set_wm_normal_hints(c, window, &hints);
}

xcb_window_t createWindow(xcb_connection_t* c, const xcb_screen_t& screen, const Layout& layout)
{
    const xcb_window_t window = xcb_generate_id(c);
    // The values must stand in the order of the mask bits, background pixel before event mask. An
    // event left out of this mask would not reach waitUntilClosed().
    const std::array<uint32_t, 2> values{
        screen.white_pixel, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS |
                                XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen.root, int16_t(layout.left),
                      int16_t(layout.top), uint16_t(layout.width), uint16_t(layout.height), 1,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values.data());
    return window;
}

void draw(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc, const Layout& layout)
{
    // Text is placed by its baseline, so the first line starts one ascent below the margin.
    int baseline = Margin + layout.ascent;
    for (const QByteArray& line : layout.lines) {
        xcb_image_text_8(c, uint8_t(line.size()), window, gc, int16_t(Margin), int16_t(baseline),
                         line.constData());
        baseline += layout.lineHeight;
    }
    // X draws an outline one pixel beyond the given width and height; the -1 keeps it within the
    // area that inButton() accepts.
    const xcb_rectangle_t button{int16_t(layout.buttonLeft), int16_t(layout.buttonTop),
                                 uint16_t(ButtonWidth - 1), uint16_t(ButtonHeight - 1)};
    xcb_poly_rectangle(c, window, gc, 1, &button);
    const QByteArray ok("OK");
    xcb_image_text_8(c, uint8_t(ok.size()), window, gc,
                     int16_t(layout.buttonLeft + (ButtonWidth - 2 * layout.charWidth) / 2),
                     int16_t(layout.buttonTop + (ButtonHeight + layout.ascent) / 2 - 1),
                     ok.constData());
    xcb_flush(c);
}

bool closingKey(xcb_key_symbols_t* symbols, xcb_key_press_event_t* key)
{
    // Column 0 is the key without modifiers, so Shift held down makes no difference.
    const xcb_keysym_t sym = xcb_key_press_lookup_keysym(symbols, key, 0);
    return sym == KeyReturn || sym == KeyEnter || sym == KeyEscape || sym == KeySpace;
}

// Draws the box as often as it is uncovered until a key, a click on OK or the
// window manager closes it.
void waitUntilClosed(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc,
                     const Layout& layout, xcb_atom_t closeRequest)
{
    const std::unique_ptr<xcb_key_symbols_t, FreeKeySymbols> symbols(xcb_key_symbols_alloc(c));
    // Focus is requested at the first Expose, when the window is viewable as X demands, and not
    // again, so a later redraw does not pull the keyboard back.
    bool focused = false;
    bool pressedOnButton = false;
    while (const Reply<xcb_generic_event_t> event{xcb_wait_for_event(c)}) {
        // The top bit marks events sent by another client, as a window manager's close request is;
        // unmasked, that would miss its case.
        switch (event->response_type & 0x7f) {
        case XCB_EXPOSE:
            // Without a window manager nobody else gives the box the keyboard.
            if (!focused) {
                xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
                focused = true;
            }
            // count tells how many Expose events still follow, so a series of uncovered areas
            // leads to one drawing.
            if (reinterpret_cast<xcb_expose_event_t*>(event.get())->count == 0) {
                draw(c, window, gc, layout);
            }
            break;
        case XCB_KEY_PRESS:
            if (closingKey(symbols.get(), reinterpret_cast<xcb_key_press_event_t*>(event.get()))) {
                return;
            }
            break;
        case XCB_BUTTON_PRESS: {
            const auto* press = reinterpret_cast<xcb_button_press_event_t*>(event.get());
            // A click counts only if the left button goes down and up on OK. Pressing there and
            // releasing elsewhere leaves the box open.
            pressedOnButton = press->detail == 1 && layout.inButton(press->event_x, press->event_y);
            break;
        }
        case XCB_BUTTON_RELEASE: {
            const auto* release = reinterpret_cast<xcb_button_release_event_t*>(event.get());
            if (pressedOnButton && release->detail == 1 &&
                layout.inButton(release->event_x, release->event_y)) {
                return;
            }
            pressedOnButton = false;
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event.get());
            if (message->format == 32 && message->data.data32[0] == closeRequest) {
                return;
            }
            break;
        }
        // Errors of unchecked requests also arrive as events, with type 0, and are passed over
        // here.
        default:
            break;
        }
    }
    // The display went away: nobody is left to read the box.
}

} // namespace

namespace PlainBox {

bool show(const QString& caption, const QString& text)
{
    // On false the caller falls back to its Qt window.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return false;
    }
    // A connection of its own: Qt's reads its events on another thread.
    int screenNumber = 0;
    const Connection connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = connection.get();
    // xcb_connect() returns an object even on failure, so the error state is tested instead of
    // null.
    if (xcb_connection_has_error(c)) {
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Steps to the screen the display name selects; rem > 1 stops at the last one, so data stays
    // valid.
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i) {
        xcb_screen_next(&screens);
    }
    // Points into the connection's setup data, so it is valid only while the connection lives.
    const xcb_screen_t& screen = *screens.data;

    // The server's own fixed font is there on every X server; it is Latin-1,
    // which holds the umlauts of the texts.
    const xcb_font_t font = xcb_generate_id(c);
    const QByteArray fontName("fixed");
    xcb_open_font(c, font, uint16_t(fontName.size()), fontName.constData());
    const Reply<xcb_query_font_reply_t> metrics(
        xcb_query_font_reply(c, xcb_query_font(c, font), nullptr));
    // A font that could not be opened shows up here, as the query then has no reply.
    if (!metrics) {
        return false;
    }

    const Layout layout = measure(*metrics, text, screen);
    const xcb_window_t window = createWindow(c, screen, layout);
    const xcb_atom_t closeRequest = atom(c, "WM_DELETE_WINDOW");
    describe(c, window, caption, layout, closeRequest);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    // Again in mask order: foreground, background, font.
    const std::array<uint32_t, 3> gcValues{screen.black_pixel, screen.white_pixel, font};
    xcb_create_gc(c, gc, window, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_FONT,
                  gcValues.data());
    // Mapped only after describe(), so that the window manager finds title, type and hints when it
    // takes up the window.
    xcb_map_window(c, window);
    // Requests are buffered; without the flush the loop could wait for an Expose of a window the
    // server has not been told to map.
    xcb_flush(c);

    waitUntilClosed(c, window, gc, layout, closeRequest);
    // Window, font and graphics context need no calls of their own: the server frees them when the
    // connection closes.
    return true;
}

} // namespace PlainBox
