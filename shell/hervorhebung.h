// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class FocusFrame;
class QWidget;

// What is highlighted for a player without a mouse: the card or button the
// ring stands on. The keys and the scan both move it here and read it from
// here; it gives the keyboard focus along, so that a screen reader says what
// the ring shows. A press acts on it, whoever moved it last.
class Hervorhebung : public QObject
{
    Q_OBJECT

public:
    enum class Von {
        Tasten,  // Tab, Shift+Tab or an arrow
        Scan,    // a step of the scan
        Partner, // the computer partner points at the card it turns
    };
    Q_ENUM(Von)

    Hervorhebung(QObject* parent, FocusFrame* ring);

    // The card or button highlighted; none while the ring is hidden.
    QWidget* element() const { return m_element; }

    // Highlights `element` (none hides the ring). With `fokus` it takes the
    // keyboard focus too; the scan leaves it in the name box, where a helper types.
    void zeigen(QWidget* element, Von von, bool fokus = true);
    // Follows a move of the focus that nobody here made (a control hidden,
    // the name box taking it); nobody is told.
    void nachfuehren(QWidget* element);
    // After the element or its board moved.
    void folgen();

Q_SIGNALS:
    void bewegt(QWidget* element, Hervorhebung::Von von);

private:
    FocusFrame* m_ring = nullptr;
    QPointer<QWidget> m_element;
};
