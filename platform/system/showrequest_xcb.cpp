// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/showrequest.h"

#include "platform/system/logcategories.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Long enough for a window manager at work to have answered, short enough
// that a child does not wait at a black screen: 0.25 s, doubled seven times.
constexpr int FirstWaitMs = 250;
constexpr int Requests = 8;

struct Free
{
    void operator()(void* p) const { std::free(p); }
};
template<typename T>
using Reply = std::unique_ptr<T, Free>;

xcb_atom_t wmState(xcb_connection_t* c)
{
    static const char name[] = "WM_STATE";
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof(name) - 1, name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// On the screen, or taken in by a window manager: it marks every window it
// manages with WM_STATE, also one it keeps iconic or on another desktop. A
// window that is gone (or a display) has nothing left to ask for.
bool answered(xcb_connection_t* c, xcb_window_t window)
{
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
        return true;
    }
    const xcb_atom_t state = wmState(c);
    const Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, state, 0, 0), nullptr));
    return property && property->type != XCB_ATOM_NONE;
}

void askLater(QWindow& window, int request, int waitMs)
{
    QTimer::singleShot(waitMs, &window, [&window, request, waitMs] {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // A window hidden or closed meanwhile is not to be shown any more.
        if (!x11 || !window.isVisible()) {
            return;
        }
        xcb_connection_t* c = x11->connection();
        const auto id = xcb_window_t(window.winId());
        if (answered(c, id)) {
            return;
        }
        // Whatever reaches the window manager now wakes it to the request it
        // held; asking again is the request that says what we want.
        qCInfo(lcDesktop, "the window manager has not shown the window yet; asking again");
        xcb_map_window(c, id);
        xcb_flush(c);
        if (request + 1 < Requests) {
            askLater(window, request + 1, 2 * waitMs);
        }
    });
}

class ShowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            if (!window->parent()) {
                askLater(*window, 0, FirstWaitMs);
            }
        }
        return false;
    }
};

} // namespace

namespace ShowRequest {

void repeatForEveryWindow(QCoreApplication& application)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    application.installEventFilter(new ShowWatcher(&application));
}

} // namespace ShowRequest
