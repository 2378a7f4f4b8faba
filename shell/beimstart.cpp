// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up of the window: refuse unsuitable displays, fill the screen with the
// board centred, deal the first game, load the best list, sound the welcome.
#include "shell/tmemory1.h"

#include "bestlist/bestenspeicher.h"
#include "platform/controls/panel.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/audiooutput.h"
#include "platform/sound/cuefolder.h"
#include "platform/system/application.h"
#include "platform/system/logcategories.h"
#include "platform/system/messagebox.h"
#include "platform/system/screeninfo.h"
#include "shell/brettgroesse.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString Farbmeldung =
    QStringLiteral("         Dieses Memory können Sie nur mit einer\r"
                   "   Farbtiefe von mindestens \"High Color (16-Bit)\" starten.       \r"
                   "                   Bitte stellen Sie die Farbtiefe um!");
const QString Aufloesungsmeldung =
    QStringLiteral("         Dieses Memory können Sie nur mit einer\r"
                   "   Auflösung von mindestens 800x600 Bildpunkten starten.       \r"
                   "                   Bitte stellen Sie die Auflösung um!");

void hinweisZeigen(const QString& text)
{
    MessageDialog::show(QStringLiteral("Hinweis"), text, MessageDialog::Icon::Information);
}

} // namespace

void Tmemory1::beimstart()
{
    // Not the shared temporary folder: other accounts could plant files there.
    m_tonordner = std::make_unique<CueFolder>(QStringLiteral("zwirbelhaus"));
    m_zustand.temppfad = m_tonordner->path();
    const ScreenInfo screen = Screen::primary();
    const int W = screen.geometry.width();
    const int H = screen.geometry.height();
    resize(0, 0);

    if (AudioOutput::available()) {
        m_zustand.tonan = -1;
        LabelTon->show();
    } else {
        m_zustand.tonan = 0;
        qCInfo(lcSound, "no sound output found; sound is off");
    }

    // Only one message is ever shown: the width is not tested on too few colours.
    if (screen.depth < 16) {
        hinweisZeigen(Farbmeldung);
        Application::terminate();
        return;
    }
    // The screen as it is: a board magnified to fill it leaves fewer layout
    // pixels across than the screen has.
    if (qRound(W * screen.magnification) < 800) {
        hinweisZeigen(Aufloesungsmeldung);
        Application::terminate();
        return;
    }
    QCoreApplication::processEvents();
    if (m_startoptionen) {
        m_einstellungen.laden(*m_startoptionen);
    }
    brettEinstellen();
    kartensatzEinstellen();
    spielweiseEinstellen();

    // Full screen, not maximised: a maximised window leaves the panels their
    // space. The geometry covers the screen also where no window manager acts
    // on the request.
    setGeometry(screen.geometry);
    setWindowState(Qt::WindowFullScreen);
    Spielflaeche->resize(Brettgroesse);
    // Integer division rounds toward zero, also for a screen lower than the board.
    Spielflaeche->move(Spielflaeche->x(), (H - Brettgroesse.height()) / 2);
    Spielflaeche->move((W - Brettgroesse.width()) / 2, Spielflaeche->y());
    Spielflaeche->show();
    Panel1->move(3, 3);

    mischen();
    auslegen();
    zugZuruecksetzen(m_zustand);
    m_zustand.startpfad = QDir::toNativeSeparators(QDir::currentPath());
    m_zustand.punkte = Startpunkte;
    Bestenspeicher::laden(m_zustand, *this);

    toeneEinstellen();
    tonanfordern(Ton::Beginn);
}
