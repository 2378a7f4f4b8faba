// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/controls/clicktracker.h"

#include <QLabel>
#include <QUrl>

// A one-line text label that sizes itself to its caption and keeps its left
// and top edges when the caption changes. Transparent unless given a colour.
class TextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TextLabel(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return text(); }
    void setFontColor(const QColor& color);
    QColor fontColor() const;
    // An opaque background in the given colour.
    void setBackground(const QColor& color);
    // What a press and release over it does, for a screen reader.
    void click() { Q_EMIT clicked(); }
    // The address of a label that is a link, for assistive technology.
    void setLinkAddress(const QUrl& address) { m_linkAddress = address; }
    QUrl linkAddress() const { return m_linkAddress; }
    // A label drawn only as another's shadow: assistive technology passes it
    // by, so that its text is not read twice.
    void setShadow(bool shadow) { m_shadow = shadow; }
    bool isShadow() const { return m_shadow; }

Q_SIGNALS:
    void clicked();
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ClickTracker m_click{*this, [this] { Q_EMIT clicked(); }};
    QUrl m_linkAddress;
    bool m_shadow = false;
};
