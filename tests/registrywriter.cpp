// SPDX-License-Identifier: GPL-2.0-or-later
// Writes values of the file store again and again, for the tests that kill writers and run
// two at once: registrywriter NAME[,NAME...] PREFIX COUNT [STEP | limit=BYTES]
// Writes PREFIX0, PREFIX1, ... (COUNT times, or until killed when COUNT is 0) into each named
// value, all names in one save, and says "ready" after the first save. With STEP it kills itself
// at that step of the first save instead; with limit=BYTES it is killed when a file it writes
// grows past that size, halfway through writing it.
#include "platform/store/registrykey.h"
#include "platform/system/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: registrywriter NAME[,NAME...] PREFIX COUNT [STEP | limit=BYTES]\n",
                   stderr);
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
    const QByteArray where = argc > 4 ? QByteArray(argv[4]) : QByteArray();
    if (where.startsWith("limit=")) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(where.mid(6).toLongLong());
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Killed as by the other steps, and without the core the limit's signal would dump.
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    } else if (argc > 4) {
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
