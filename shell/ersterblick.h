// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// While the cards of a deal lie open for a first look, the first press
// anywhere in the window ends it: a click or a tap wherever it lands, Space,
// Return or Enter whatever has the focus, and so the one switch's press too.
// That press does nothing else: no card turns, no button acts.
class ErsterBlick : public QObject
{
    Q_OBJECT

public:
    // `offen` says whether a first look is under way; `beenden` ends it.
    ErsterBlick(QWidget* fenster, std::function<bool()> offen, std::function<void()> beenden);
    ~ErsterBlick() override;

    // Watches from now on, ahead of everyone else who watches the whole
    // application, the scan's switch included: called when a look begins and
    // again when such a watcher comes during one.
    void wachen();
    // Watches no more: the look is over.
    void ruhen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool istDruck(const QEvent* event);

    QWidget* m_fenster = nullptr;
    std::function<bool()> m_offen;
    std::function<void()> m_beenden;
};
