// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/einstellungstabelle.h"

#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

// One of a few named values, stepped through with Up and Down like the
// seconds beside it. A spin box and not a drop-down list: a screen reader
// hears it by the name it is given, where Qt names a list on Linux by the
// value it shows.
class Auswahlfeld : public QSpinBox
{
public:
    explicit Auswahlfeld(const QList<Moeglichkeit>& moeglichkeiten)
    {
        setzeMoeglichkeiten(moeglichkeiten);
    }

    // For a choice whose values come and go, as the sets of pictures do.
    void setzeMoeglichkeiten(const QList<Moeglichkeit>& moeglichkeiten)
    {
        m_m = moeglichkeiten;
        int kleinster = m_m.first().wert;
        int groesster = kleinster;
        for (const Moeglichkeit& m : m_m) {
            kleinster = std::min(kleinster, m.wert);
            groesster = std::max(groesster, m.wert);
        }
        setRange(kleinster, groesster);
        // The same value may have a new name.
        lineEdit()->setText(textFromValue(value()));
    }

    void stepBy(int steps) override
    {
        const auto i = std::clamp<qsizetype>(stelle(value()) + steps, 0, m_m.size() - 1);
        setValue(m_m.at(i).wert);
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override
    {
        const auto i = stelle(value());
        StepEnabled moeglich = StepNone;
        if (i > 0) {
            moeglich |= StepDownEnabled;
        }
        if (i < m_m.size() - 1) {
            moeglich |= StepUpEnabled;
        }
        return moeglich;
    }
    QString textFromValue(int value) const override
    {
        const auto i = stelle(value);
        return i < 0 ? QString() : m_m.at(i).beschriftung;
    }
    int valueFromText(const QString& text) const override
    {
        for (const Moeglichkeit& m : m_m) {
            if (m.beschriftung == text) {
                return m.wert;
            }
        }
        return value();
    }
    QValidator::State validate(QString& text, int&) const override
    {
        for (const Moeglichkeit& m : m_m) {
            if (m.beschriftung == text) {
                return QValidator::Acceptable;
            }
        }
        for (const Moeglichkeit& m : m_m) {
            if (m.beschriftung.startsWith(text, Qt::CaseInsensitive)) {
                return QValidator::Intermediate;
            }
        }
        return QValidator::Invalid;
    }

private:
    qsizetype stelle(int wert) const
    {
        for (qsizetype i = 0; i < m_m.size(); ++i) {
            if (m_m.at(i).wert == wert) {
                return i;
            }
        }
        return -1;
    }

    QList<Moeglichkeit> m_m;
};
