// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ersterblick.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

// Filters the events of the whole application between wachen() and ruhen(). An event is swallowed
// only if istDruck() accepts it, its widget belongs to m_fenster and m_offen() still says yes;
// otherwise it goes on untouched.
ErsterBlick::ErsterBlick(QWidget* fenster, std::function<bool()> offen,
                         std::function<void()> beenden)
    : QObject(fenster), m_fenster(fenster), m_offen(std::move(offen)), m_beenden(std::move(beenden))
{
}

ErsterBlick::~ErsterBlick()
{
    qApp->removeEventFilter(this);
}

void ErsterBlick::wachen()
{
    // Installed again, a filter moves to the front.
    qApp->installEventFilter(this);
}

void ErsterBlick::ruhen()
{
    qApp->removeEventFilter(this);
}

bool ErsterBlick::istDruck(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const auto* taste = static_cast<const QKeyEvent*>(event);
        // A key held down since before the look repeats and must not end it. Shift and the keypad
        // modifier are not tested, so Enter on the keypad counts while Ctrl+Space does not.
        if (taste->isAutoRepeat() ||
            (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            return false;
        }
        const int key = taste->key();
        return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    default:
        return false;
    }
}

bool ErsterBlick::eventFilter(QObject* watched, QEvent* event)
{
    // The order matters: isWidgetType() guards the cast, since a filter on qApp also sees objects
    // that are no widgets.
    if (!istDruck(event) || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != m_fenster || !m_offen()) {
        return false;
    }
    // Its release finds no press to finish, so nothing under it clicks.
    m_beenden();
    return true;
}
