// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/application.h"
#include "platform/system/console.h"
#include "platform/system/messagebox.h"
#include "platform/system/quitsignals.h"
#include "platform/system/resourcestore.h"
#include "platform/system/singleinstance.h"
#include "shell/brettgroesse.h"
#include "shell/startoptionen.h"
#include "shell/tmemory1.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace {

// Read with Qt's own PNG reader only: left to guess, Qt loads and asks every
// image plugin on the system first, which costs more than the icon itself.
QImage pngBild(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// What has to be known before the display is connected.
Startoptionen vorDemStart(int argc, char* argv[])
{
    QStringList argumente;
    for (int i = 1; i < argc; ++i) {
        argumente << QString::fromLocal8Bit(argv[i]);
    }
    return Startoptionen::lesen(argumente);
}

// Started from the Windows menu, the program has no console to print to.
void hilfeZeigen()
{
    const QString text = Startoptionen::hilfetext();
    if (!Console::write(text, Console::Stream::Output)) {
        MessageDialog::show(QStringLiteral("Zwirbelhaus"), text, MessageDialog::Icon::Information);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Help is given before the display is looked for: a terminal without one asks too.
    const Startoptionen vorher = vorDemStart(argc, argv);
    if (vorher.hilfe) {
        hilfeZeigen();
        return 0;
    }
    // The magnification is Qt's to apply, and Qt takes it only at its start:
    // the choices, whether the board is to fill the screen among them, are
    // read before the display, once, and handed to the window.
    Einstellungen vorab;
    vorab.laden(vorher.vorgaben, vorher.namen);
    Application app(argc, argv, vorab.an(Wahl::Gross) ? Brettgroesse : QSize());
    const Startoptionen optionen = Startoptionen::lesen(Application::arguments().mid(1));
    // A logout or a kill ends the game as closing its window does, folders cleaned up.
    const QuitSignals quitSignals;
    // A second start (a double click on the menu entry) brings the running game to the front.
    SingleInstance einzigeKopie(QStringLiteral("de.rezuvadavazez.Zwirbelhaus"),
                                QStringLiteral("Zwirbelhaus"));
    if (einzigeKopie.anotherRuns()) {
        return 0;
    }
    Application::setTitle(QStringLiteral("Zwirbelhaus"));
    Application::setApplicationVersion(QStringLiteral(ZWIRBEL_VERSION));
    // Lets Wayland desktops match the window to its menu entry and icon.
    Application::setDesktopFileName(QStringLiteral("de.rezuvadavazez.Zwirbelhaus"));
    Application::setWindowIcon(
        QPixmap::fromImage(pngBild(ResourceStore::load(QStringLiteral("ICON")))));
    Tmemory1 memory1(vorab);
    einzigeKopie.raiseOnRequest(memory1);
    // Said once the stored choices are read: it names the value the run goes on with.
    Console::write(
        optionen.meldung([&memory1](Wahl wahl) { return memory1.einstellungen().wert(wahl); }),
        Console::Stream::Error);
    // Before the players are seated: their first deal is then of the folder's pictures.
    if (!optionen.bilder.isEmpty()) {
        for (const QString& meldung : memory1.eigeneBilder(optionen.bilder)) {
            Console::write(meldung + QLatin1Char('\n'), Console::Stream::Error);
        }
    }
    if (optionen.einstellungen) {
        memory1.einstellungenOeffnen();
    }
    return Application::run(memory1);
}
