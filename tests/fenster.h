// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/messagebox.h"
#include "shell/tmemory1.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>
#include <utility>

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
    // The best list's store as an earlier run or an editor left it: values in
    // regedit's export syntax, one a line ("name"="text" in code page 1252, or
    // "name"=dword:00000007).
    void speicherAnlegen(const QByteArray& werte);
    // Whether the best list's store is there at all.
    bool speicherVorhanden() const;
    // Whether the store is a file of the game's own, whose folder and contents
    // can go wrong; on Windows it is the system's registry.
    static bool speicherIstDatei();
    QList<Meldung> meldungen;
    // The blocking waits the window asked for, recorded instead of waited.
    QList<int> wartezeiten;
    // The addresses given to the desktop to open.
    QList<QUrl> geoeffnet;

private:
    // Removes the best list's store of the user.
    static void speicherLeeren();
    // Sets a variable of the environment until the test ends.
    void setzen(const char* name, const QByteArray& wert);
    QTemporaryDir m_ordner;
    // The variables as they were, so that the next test's folder is made in the
    // system's temporary folder and not in this one's, which goes with it.
    QList<std::pair<const char*, std::optional<QByteArray>>> m_vorher;
};

// A window shown and active, as keys need (reading aloud first switched on
// when asked); null when it never becomes active.
std::unique_ptr<Tmemory1> aktivesFenster(Testumgebung& umgebung, bool vorlesen = false);
// Keys by name through the window system, one after the other, so Qt routes
// them to the control with the focus: "Right", "Space", "Shift+Tab", "p".
void tasten(Tmemory1& fenster, const QString& folge);

// Controls of a window by their layout names.
PictureBox* karte(Tmemory1& fenster, int slot);
template<typename T>
T* control(Tmemory1& fenster, const QString& name)
{
    return fenster.findChild<T*>(name);
}
// The captions of the best list's seven labels of a kind ("namen1".."namen7"
// for "namen"), from the top.
QStringList captions(Tmemory1& fenster, const QString& art);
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
