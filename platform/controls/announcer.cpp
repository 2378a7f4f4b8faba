// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/announcer.h"

#include "platform/controls/readernotice.h"

#include <QTimer>

#include <utility>

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::announce(const QString& sentence)
{
    if (sentence.isEmpty()) {
        return;
    }
    if (m_waiting.isEmpty()) {
        QTimer::singleShot(0, this, &Announcer::tell);
    }
    m_waiting.append(sentence);
}

void Announcer::tell()
{
    QString text;
    for (const QString& sentence : std::as_const(m_waiting)) {
        if (!text.isEmpty()) {
            // A sentence that ends without a mark gets one, so that a reader pauses.
            const QChar last = text.back();
            text += (last == QLatin1Char('.') || last == QLatin1Char('!') ||
                     last == QLatin1Char(':') || last == QLatin1Char('?'))
                        ? QStringLiteral(" ")
                        : QStringLiteral(". ");
        }
        text += sentence;
    }
    m_waiting.clear();
    // Readers speak a notification when it starts showing, not when its text
    // changes: it is hidden first, also when it tells the same again.
    hide();
    setAccessibleName(text);
    show();
    ReaderNotice::raise(this, text);
    Q_EMIT announced(text);
}
