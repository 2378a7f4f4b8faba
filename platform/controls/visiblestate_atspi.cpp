// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/visiblestate.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QWidget>

namespace {

// Qt's AT-SPI bridge talks on a connection of this name, and names each
// accessible object by its id under this path; the event goes out on the
// same connection, so that it comes from the application that owns the object.
const QString BusName = QStringLiteral("a11y");
const QString ObjectPath = QStringLiteral("/org/a11y/atspi/accessible/");

QVariant reference(const QDBusConnection& bus, const QString& path)
{
    QDBusArgument object;
    object.beginStructure();
    object << bus.baseService() << QDBusObjectPath(path);
    object.endStructure();
    return QVariant::fromValue(object);
}

void tell(const QDBusConnection& bus, QWidget* control, bool visible)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible) {
        return;
    }
    const QString path = ObjectPath + QString::number(QAccessible::uniqueId(accessible));
    QDBusMessage event = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    event << QStringLiteral("visible") << (visible ? 1 : 0) << 0
          << QVariant::fromValue(QDBusVariant(0))
          << reference(bus, ObjectPath + QStringLiteral("root"));
    bus.send(event);
}

class Follower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
            QAccessible::isActive()) {
            const QDBusConnection bus(BusName);
            if (bus.isConnected()) {
                auto* control = static_cast<QWidget*>(watched);
                const bool visible = event->type() == QEvent::Show;
                tell(bus, control, visible);
                for (QWidget* child : control->findChildren<QWidget*>()) {
                    // What stays hidden on a shown control is not visible either.
                    if (!visible || child->isVisible()) {
                        tell(bus, child, visible);
                    }
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void VisibleState::follow(QWidget* control)
{
    control->installEventFilter(new Follower(control));
}
