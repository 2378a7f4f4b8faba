// SPDX-License-Identifier: GPL-2.0-or-later
// The best list's values in the file store, for the tests that move it between this system and
// Windows: storetool read NAME...   prints NAME=TEXT lines
//           storetool write NAME TEXT [NAME TEXT...]
// Texts are given and printed in UTF-8 and held in the store in code page 1252, as the game
// holds them. A missing value prints NAME (no "="); an error message goes to stderr.
#include "platform/store/codepage1252.h"
#include "platform/store/registrykey.h"
#include "platform/system/errors.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool read = argc >= 3 && std::strcmp(argv[1], "read") == 0;
    const bool write = argc >= 4 && argc % 2 == 0 && std::strcmp(argv[1], "write") == 0;
    if (!read && !write) {
        std::fputs("usage: storetool read NAME... | storetool write NAME TEXT...\n", stderr);
        return 2;
    }
    RegistryKey key;
    if (!key.openKey(QStringLiteral("Software\\Rezuvadavazez\\"), write)) {
        std::fputs("storetool: the key cannot be opened\n", stderr);
        return 3;
    }
    try {
        if (write) {
            RegistryKey::Texts texts;
            for (int i = 2; i + 1 < argc; i += 2) {
                texts.emplace_back(QString::fromUtf8(argv[i]),
                                   Codepage1252::fromUnicode(QString::fromUtf8(argv[i + 1])));
            }
            key.writeStrings(texts);
            return 0;
        }
        for (int i = 2; i < argc; ++i) {
            const QString name = QString::fromUtf8(argv[i]);
            if (!key.valueExists(name)) {
                std::printf("%s\n", argv[i]);
                continue;
            }
            const QString text = Codepage1252::toUnicode(key.readString(name));
            std::printf("%s=%s\n", argv[i], text.toUtf8().constData());
        }
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "storetool: %s\n", e.what());
        return 1;
    }
    return 0;
}
