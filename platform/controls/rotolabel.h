// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

// A label whose caption is centred both ways and embossed: drawn first in the
// highlight colour one pixel up and left, then in the font colour. Opaque
// labels fill their bounds first; a caption wider than the label is cut at
// both sides.
class TXRVRotoLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TXRVRotoLabel(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // What a screen reader hears while the caption holds nothing but blanks
    // and underscores, a line drawn to be filled in; by default the caption.
    QString blankName() const { return m_blankName; }
    void setBlankName(const QString& name) { m_blankName = name; }

    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    void setColor(const QColor& color);
    void setFontColor(const QColor& color);
    void setText3D(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QString m_blankName;
    QColor m_color;
    QColor m_fontColor;
    bool m_transparent = false;
    bool m_text3D = true;
};
