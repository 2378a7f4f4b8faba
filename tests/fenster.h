// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/messagebox.h"
#include "shell/tmemory1.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class PictureBox;

// What a test needs around the real window: its own temporary, runtime and
// config folders, a fixed screen and deal, and the message boxes recorded instead of
// shown.
class Testumgebung
{
public:
    struct Meldung
    {
        QString caption;
        QString text;
        MessageDialog::Icon icon;
    };

    Testumgebung();
    ~Testumgebung();

    // A window created the way the program creates it.
    std::unique_ptr<Tmemory1> fenster();

    // Resources are looked up in a copy of the embedded ones that the test may change.
    QString ressourcenKopieren();

    const QTemporaryDir& ordner() const { return m_ordner; }
    // The private folder the cue files go to, with a trailing separator; the
    // shared temporary folder is "tmp" beside it. On Windows they go to that
    // one, the user's own.
    QString tonordner() const;
    QList<Meldung> meldungen;
    // The blocking waits the window asked for, recorded instead of waited.
    QList<int> wartezeiten;
    // The addresses given to the desktop to open.
    QList<QUrl> geoeffnet;

private:
    QTemporaryDir m_ordner;
};

// Controls of a window by their layout names.
PictureBox* karte(Tmemory1& fenster, int slot);
template<typename T>
T* control(Tmemory1& fenster, const QString& name)
{
    return fenster.findChild<T*>(name);
}
// The slots holding a picture, in slot order.
QList<int> slotsVon(const Tmemory1& fenster, int bild);
// One tick of Timer1, as the timer would give it; none while it is stopped.
void timer1Ticken(Tmemory1& fenster);
// Typing as the keyboard does, umlauts included (QTest's key clicks take ASCII only).
void tippen(QWidget* ziel, const QString& text);
// Finds pairs 1 to `bis` with two clicks each.
void paareFinden(Tmemory1& fenster, int bis);
// The text of the store's value; "<fehlt>" when missing.
QByteArray gespeichert(const QString& name);
