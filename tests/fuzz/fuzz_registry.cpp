// SPDX-License-Identifier: GPL-2.0-or-later
// A store file as any editor may leave it, through the registry key the game
// uses: opened, read and written back. Reading never changes the file; a write
// either changes the one value or, when refused, nothing at all.
#include "platform/store/registrykey.h"
#include "platform/system/errors.h"
#include "tests/fuzz/check.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

const QString keyPath = QStringLiteral("Software\\Rezuvadavazez\\");
const std::array<QString, 4> names = {QStringLiteral("topname"), QStringLiteral("toppk"),
                                      QStringLiteral("pos"), QString()};

std::string s_folder;

QString storeFile()
{
    return QFile::decodeName(QByteArray::fromStdString(s_folder)) +
           QStringLiteral("/Rezuvadavazez/registry.reg");
}

QByteArray onDisk()
{
    QFile file(storeFile());
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A value's text, or nothing when reading it raised the error.
std::optional<QByteArray> read(RegistryKey& key, const QString& name)
{
    try {
        return key.readString(name);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

void removeFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory where there is such a folder: every input is written, locked and replaced.
    const std::string base = std::filesystem::is_directory("/dev/shm")
                                 ? std::string("/dev/shm")
                                 : QDir::tempPath().toStdString();
    std::string folder = base + "/zwirbel-fuzz-XXXXXX";
    FUZZ_CHECK(::mkdtemp(folder.data()) != nullptr);
    s_folder = folder;
    std::atexit(removeFolder);
    std::filesystem::create_directory(s_folder + "/Rezuvadavazez");
    ::setenv("XDG_CONFIG_HOME", s_folder.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(storeFile());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }

    RegistryKey key;
    if (!key.openKey(keyPath, false)) {
        // A file without our key, or one not understood, is left as it is.
        FUZZ_CHECK(onDisk() == bytes);
        if (key.openKey(keyPath, true)) {
            RegistryKey again;
            FUZZ_CHECK(again.openKey(keyPath, false));
        } else {
            FUZZ_CHECK(onDisk() == bytes);
        }
        return 0;
    }

    std::array<std::optional<QByteArray>, names.size()> before;
    for (std::size_t i = 0; i < names.size(); ++i) {
        before[i] = read(key, names[i]);
        if (before[i]) {
            FUZZ_CHECK(key.valueExists(names[i]) || before[i]->isEmpty());
        }
    }
    FUZZ_CHECK(onDisk() == bytes);

    // A save of what was read, as the game saves its list: every byte of code
    // page 1252 may be in it, quotes and backslashes too.
    const QByteArray text = before[0] ? *before[0] : QByteArray("\"\\ \xe4\x80\xff\\\"");
    try {
        key.writeString(names[1], text);
    } catch (const PlatformError&) {
        FUZZ_CHECK(onDisk() == bytes);
        return 0;
    }
    RegistryKey reopened;
    FUZZ_CHECK(reopened.openKey(keyPath, false));
    const qsizetype end = text.indexOf('\0');
    FUZZ_CHECK(read(reopened, names[1]) == (end < 0 ? text : text.left(end)));
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i != 1) {
            FUZZ_CHECK(read(reopened, names[i]) == before[i]);
        }
    }
    return 0;
}
