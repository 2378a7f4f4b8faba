// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) into
// an orderly end of the message loop while it lives, so that the program ends
// as when its window is closed and everything is cleaned up on the way. The
// handler itself only writes the signal's number into a pipe the loop watches.
// A signal ignored when the program starts (nohup) stays ignored. Nothing on
// Windows, which has none of these signals.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

private Q_SLOTS:
    void received();

private:
    QSocketNotifier* m_notifier = nullptr;
};
