// SPDX-License-Identifier: GPL-2.0-or-later
// Watches one pixel of the X screen for the end-to-end tests, the way a
// player's eye does: waits until it turns to a colour, fast enough to act
// early in a half-second step (ImageMagick's import takes a tenth of a second
// a look on a busy machine).
// Usage: punktwaechter X Y R,G,B MILLISECONDS already|fresh
//   already: a pixel that has the colour at the first look counts;
//   fresh:   only a change to the colour counts.
// Exits 0 when it came, 1 when it did not within the time, 2 on errors.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// The pixel as 0xRRGGBB, or -1.
long lesen(xcb_connection_t* c, xcb_window_t root, int x, int y)
{
    xcb_get_image_reply_t* bild = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(x), int16_t(y), 1, 1, ~0u),
        nullptr);
    if (!bild) {
        return -1;
    }
    long farbe = -1;
    // A 24-bit TrueColor screen stores a pixel as four bytes, blue first.
    if (xcb_get_image_data_length(bild) >= 4) {
        const uint8_t* d = xcb_get_image_data(bild);
        farbe = (long(d[2]) << 16) | (long(d[1]) << 8) | long(d[0]);
    }
    std::free(bild);
    return farbe;
}

} // namespace

int main(int argc, char* argv[])
{
    int r = 0, g = 0, b = 0;
    if (argc != 6 || std::sscanf(argv[3], "%d,%d,%d", &r, &g, &b) != 3) {
        std::fputs("usage: punktwaechter X Y R,G,B MILLISECONDS already|fresh\n", stderr);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const long ziel = (long(r) << 16) | (long(g) << 8) | long(b);
    const auto bis =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[4]));
    bool zaehlt = std::strcmp(argv[5], "already") == 0;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    int ergebnis = 1;
    for (;;) {
        const long farbe = lesen(c, root, x, y);
        if (farbe < 0) {
            ergebnis = 2;
            break;
        }
        if (farbe == ziel && zaehlt) {
            ergebnis = 0;
            break;
        }
        if (farbe != ziel) {
            zaehlt = true;
        }
        if (std::chrono::steady_clock::now() >= bis) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    xcb_disconnect(c);
    return ergebnis;
}
