// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

// Tells a screen reader a sentence that no control's own name says: a hidden
// notification whose text is set and which is shown again for each
// announcement, the one event that readers speak whatever has the focus.
// Sentences given in one go of the event loop are read as one, because each
// new notification cuts off the one before it. It takes no room, no clicks
// and no focus, and draws nothing.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& sentence);
    // What was told last, as a screen reader reads it.
    QString text() const { return accessibleName(); }

Q_SIGNALS:
    // After the notification was shown with its new text.
    void announced(const QString& text);

private:
    void tell();

    QStringList m_waiting;
};
