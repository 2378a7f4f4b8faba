// SPDX-License-Identifier: GPL-2.0-or-later
// Writes values of the file store again and again, for the tests that kill writers and run
// two at once: registrywriter NAME[,NAME...] PREFIX COUNT [STEP]
// Writes PREFIX0, PREFIX1, ... (COUNT times, or until killed when COUNT is 0) into each named
// value, all names in one save, and says "ready" after the first save. With STEP it kills itself
// at that step of the first save instead.
#include "platform/store/registrykey.h"
#include "platform/system/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: registrywriter NAME[,NAME...] PREFIX COUNT [STEP]\n", stderr);
        return 2;
    }
    const QStringList names = QString::fromLocal8Bit(argv[1]).split(QLatin1Char(','));
    const QByteArray prefix = argv[2];
    const long count = std::strtol(argv[3], nullptr, 10);

    RegistryKey key;
    if (!key.openKey(QStringLiteral("Software\\Rezuvadavazez\\"), true)) {
        std::fputs("cannot open the key\n", stderr);
        return 3;
    }
    if (argc > 4) {
        const int dieAt = std::atoi(argv[4]);
        RegistryKey::setSaveHook([dieAt](RegistryKey::SaveStep step) {
            if (static_cast<int>(step) == dieAt) {
                std::raise(SIGKILL);
            }
            return true;
        });
    }
    try {
        for (long i = 0; count == 0 || i < count; ++i) {
            RegistryKey::Texts texts;
            for (const QString& name : names) {
                texts.emplace_back(name, prefix + QByteArray::number(i));
            }
            key.writeStrings(texts);
            if (i == 0) {
                std::puts("ready");
                std::fflush(stdout);
            }
        }
    } catch (const ERegistryException& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 4;
    }
    return 0;
}
