// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ansage.h"

#include <QRegularExpression>

// Sends each text on as a signal, dropping empty ones, and prepares the wording and speaking time
// for the voice from a word list and a function handed in beforehand.
void Ansage::sagen(const QString& text, Anlass anlass)
{
    if (!text.isEmpty()) {
        Q_EMIT gesagt(text, anlass);
    }
}

int Ansage::sprechdauer(const QString& text) const
{
    return m_sprechdauer ? m_sprechdauer(text) : 0;
}

void Ansage::setSprechdauer(std::function<int(const QString&)> dauer)
{
    m_sprechdauer = std::move(dauer);
}

void Ansage::setzeAussprache(QHash<QString, QString> woerter)
{
    m_aussprache = std::move(woerter);
}

QString Ansage::fuerDieStimme(const QString& text) const
{
    QString gesprochen = text;
    for (auto it = m_aussprache.cbegin(); it != m_aussprache.cend(); ++it) {
        // Whole words only, so "Lena" is left alone inside "Lenas"; with Unicode properties
        // umlauts count as letters at the boundary.
        const QRegularExpression wort(
            QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(it.key())),
            QRegularExpression::UseUnicodePropertiesOption);
        gesprochen.replace(wort, it.value());
    }
    return gesprochen;
}
