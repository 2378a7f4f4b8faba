// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/hervorhebung.h"

#include "platform/controls/focusframe.h"

// Keeps the remembered element and the ring together; of the methods here only zeigen() moves the
// focus and emits bewegt().
Hervorhebung::Hervorhebung(QObject* parent, FocusFrame* ring) : QObject(parent), m_ring(ring) {}

void Hervorhebung::zeigen(QWidget* element, Von von, bool fokus)
{
    // Stored before setFocus(), whose focus events can run at once and read element().
    m_element = element;
    if (element && fokus) {
        element->setFocus(Qt::TabFocusReason);
    }
    m_ring->surround(element);
    Q_EMIT bewegt(element, von);
}

void Hervorhebung::nachfuehren(QWidget* element)
{
    m_element = element;
    m_ring->surround(element);
}

void Hervorhebung::folgen()
{
    m_ring->follow();
}
