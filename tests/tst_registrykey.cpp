// SPDX-License-Identifier: GPL-2.0-or-later
// The file store behind RegistryKey, with a real store file in a temporary config folder.
#include "platform/store/registrykey.h"
#include "platform/system/errors.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString keyPath = QStringLiteral("Software\\Rezuvadavazez\\");
const QByteArray head = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n";
const QByteArray emptyStore = head + "\r\n";

// As another program or a hand might have left it: other keys, values of every kind, a comment,
// LF and CRLF mixed, a continued line and no line end at the very end.
const QByteArray foreignStore =
    "REGEDIT4\r\n"
    "\r\n"
    "; kept by hand\n"
    "[HKEY_CURRENT_USER\\Software\\Rezuvadavazez\\Other]\r\n"
    "\"Size\"=dword:00000010\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\n"
    "@=\"default\"\n"
    "\"Number\"=dword:0000000a\r\n"
    "\"List\"=\"old\"\r\n"
    "\"Strings\"=hex(7):41,00,42,00,00\r\n"
    "\"Odd\"=hex(5f):00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,\\\r\n"
    "  10,11\r\n"
    "\"Blob\"=hex:de,ad\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
    "\"List\"=\"not ours\"";
const QByteArray oldList = "\"List\"=\"old\"\r\n";
const QByteArray lastOfOurs = "\"Blob\"=hex:de,ad\n";

// The foreign store with the given value line in place of "List" and the lines added to our key.
QByteArray foreignStoreWith(const QByteArray& list, const QByteArray& added = {})
{
    QByteArray text = foreignStore;
    text.replace(oldList, list);
    text.replace(lastOfOurs, lastOfOurs + added);
    return text;
}

QString writeError(RegistryKey& key, const QString& name, const QByteArray& text)
{
    try {
        key.writeString(name, text);
    } catch (const ERegistryException& error) {
        return error.message();
    }
    return {};
}

QString readError(RegistryKey& key, const QString& name, QByteArray* text)
{
    try {
        *text = key.readString(name);
    } catch (const ERegistryException& error) {
        return error.message();
    }
    return {};
}

enum Damage { Content, DirectoryInPlace, NoReadPermission, FolderIsFile };

} // namespace

class TestRegistryKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openKey_data();
    void openKey();
    void roundTrip_data();
    void roundTrip();
    void readString_data();
    void readString();
    void keepsWhatItDoesNotChange();
    void leavesAloneWhatItCannotUse_data();
    void leavesAloneWhatItCannotUse();
    void modes();
    void brokenOffWrite_data();
    void brokenOffWrite();
    void killedWriters();
    void concurrentWriters();

private:
    QString storeDir() const { return m_config->path() + QStringLiteral("/Rezuvadavazez"); }
    QString storeFile() const { return storeDir() + QStringLiteral("/registry.reg"); }
    void putStore(const QByteArray& text) const;
    QByteArray storeText() const;
    QStringList leftovers() const;
    bool lockIsFree() const;

    std::unique_ptr<QTemporaryDir> m_config;
};

void TestRegistryKey::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

void TestRegistryKey::cleanup()
{
    RegistryKey::setSaveHook({});
    ::chmod(QFile::encodeName(storeFile()).constData(), 0600);
    m_config.reset();
}

void TestRegistryKey::putStore(const QByteArray& text) const
{
    QVERIFY(QDir().mkpath(storeDir()));
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

QByteArray TestRegistryKey::storeText() const
{
    QFile file(storeFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whatever a write left beside the store and its lock.
QStringList TestRegistryKey::leftovers() const
{
    QStringList names =
        QDir(storeDir())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.removeAll(QStringLiteral("registry.reg"));
    names.removeAll(QStringLiteral("registry.reg.lock"));
    return names;
}

bool TestRegistryKey::lockIsFree() const
{
    const int fd = ::open(QFile::encodeName(storeFile() + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CLOEXEC);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return free;
}

void TestRegistryKey::openKey_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("canCreate");
    QTest::addColumn<QByteArray>("before"); // null: no store
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QByteArray>("after");

    const QByteArray other = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"A\"=\"b\"";
    const QByteArray none;
    QTest::newRow("created") << keyPath << true << none << true << emptyStore;
    QTest::newRow("created, no trailing separator")
        << QStringLiteral("Software\\Rezuvadavazez") << true << none << true << emptyStore;
    QTest::newRow("added to a store")
        << keyPath << true << other << true
        << other + "\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n\r\n";
    QTest::newRow("existing, create") << keyPath << true << foreignStore << true << foreignStore;
    QTest::newRow("existing") << keyPath << false << foreignStore << true << foreignStore;
    const QByteArray otherCase = "REGEDIT4\r\n\r\n[hkey_current_user\\SOFTWARE\\REZUVADAVAZEZ]\r\n";
    QTest::newRow("existing, other case") << keyPath << false << otherCase << true << otherCase;
    const QByteArray subkey =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez\\Sub]\r\n";
    QTest::newRow("parent of a key") << keyPath << false << subkey << true << subkey;
    QTest::newRow("no store") << keyPath << false << none << false << none;
    QTest::newRow("missing key") << keyPath << false << other << false << other;
    QTest::newRow("no vendor") << QStringLiteral("Software\\") << true << none << false << none;
    QTest::newRow("vendor not a folder")
        << QStringLiteral("Software\\..\\") << true << none << false << none;
    QTest::newRow("outside Software")
        << QStringLiteral("Control Panel\\Desktop\\") << true << none << false << none;
}

void TestRegistryKey::openKey()
{
    QFETCH(QString, path);
    QFETCH(bool, canCreate);
    QFETCH(QByteArray, before);
    QFETCH(bool, opened);
    QFETCH(QByteArray, after);
    if (!before.isNull()) {
        putStore(before);
    }

    RegistryKey key;
    QCOMPARE(key.openKey(path, canCreate), opened);

    QCOMPARE(QFile::exists(storeFile()), !after.isNull());
    QCOMPARE(storeText(), after);
    if (after.isNull()) {
        QVERIFY(QDir(m_config->path()).isEmpty());
    }
    if (!opened) {
        QVERIFY(!key.valueExists(QStringLiteral("List")));
        QCOMPARE(key.readString(QStringLiteral("List")), QByteArray());
        QCOMPARE(writeError(key, QStringLiteral("List"), "x"),
                 QStringLiteral("Konnte Daten für 'List' nicht setzen"));
    }
}

void TestRegistryKey::roundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("plain") << QByteArray("Anna") << QByteArray("\"Name\"=\"Anna\"\r\n");
    QTest::newRow("backslashes and quotes") << QByteArray(R"(C:\Spiele\"Neu"\)")
                                            << QByteArray(R"("Name"="C:\\Spiele\\\"Neu\"\\")"
                                                          "\r\n");
    QTest::newRow("code page 1252") << QByteArray("\xfc\xdf\x80 Gr\xfc\xdf")
                                    << QByteArray("\"Name\"=\"\xfc\xdf\x80 Gr\xfc\xdf\"\r\n");
    QTest::newRow("empty") << QByteArray("") << QByteArray("\"Name\"=\"\"\r\n");
    QTest::newRow("line break") << QByteArray("a\nb")
                                << QByteArray("\"Name\"=hex(1):61,0a,62,00\r\n");
    QTest::newRow("long, continued")
        << QByteArray("0123456789\n0123456789abcdefghijklmnopqrstuvwxyz")
        << QByteArray("\"Name\"=hex(1):30,31,32,33,34,35,36,37,38,39,0a,30,31,32,33,34,35,36,37,"
                      "38,39,\\\r\n"
                      "  61,62,63,64,65,66,67,68,69,6a,6b,6c,6d,6e,6f,70,71,72,73,74,75,76,77,78,"
                      "79,\\\r\n"
                      "  7a,00\r\n");
}

// Written into a new key beside a second value, read back through another key.
void TestRegistryKey::roundTrip()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, line);

    RegistryKey writer;
    QVERIFY(writer.openKey(keyPath, true));
    writer.writeString(QStringLiteral("Name"), text);
    writer.writeString(QStringLiteral("After"), "end");
    QCOMPARE(storeText(), head + line + "\"After\"=\"end\"\r\n\r\n");

    RegistryKey reader;
    QVERIFY(reader.openKey(keyPath, false));
    QCOMPARE(reader.readString(QStringLiteral("Name")), text);
    QCOMPARE(reader.readString(QStringLiteral("After")), QByteArray("end"));
}

void TestRegistryKey::readString_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");

    const QString value = QStringLiteral("Value");
    const QString wrongType = QStringLiteral("Ungültiger Datentyp für 'Value'");
    const QString cannotGet = QStringLiteral("Konnte Daten für 'Value' nicht holen");
    const QByteArray none;
    QTest::newRow("text") << value << QByteArray("\"Value\"=\"Anna\"") << true << QByteArray("Anna")
                          << QString();
    QTest::newRow("escaped text") << value << QByteArray(R"("Value"="a\\b\"c")") << true
                                  << QByteArray(R"(a\b"c)") << QString();
    QTest::newRow("name in other case")
        << value << QByteArray("\"VALUE\"=\"x\"") << true << QByteArray("x") << QString();
    QTest::newRow("default value")
        << QString() << QByteArray("@=\"x\"") << true << QByteArray("x") << QString();
    QTest::newRow("expandable, up to NUL")
        << value << QByteArray("\"Value\"=hex(2):25,48,4f,4d,45,25,00,78,00") << true
        << QByteArray("%HOME%") << QString();
    QTest::newRow("continued") << value << QByteArray("\"Value\"=hex(2):41,42,\\\r\n  43,00")
                               << true << QByteArray("ABC") << QString();
    QTest::newRow("text without NUL")
        << value << QByteArray("\"Value\"=hex(1):41,42") << true << QByteArray("AB") << QString();
    QTest::newRow("empty text") << value << QByteArray("\"Value\"=\"\"") << true << none
                                << QString();
    QTest::newRow("empty binary") << value << QByteArray("\"Value\"=hex:") << true << none
                                  << QString();
    QTest::newRow("missing") << value << QByteArray("\"Other\"=\"x\"") << false << none
                             << QString();
    QTest::newRow("dword") << value << QByteArray("\"Value\"=dword:0000000a") << true << none
                           << wrongType;
    QTest::newRow("binary") << value << QByteArray("\"Value\"=hex:41,00") << true << none
                            << wrongType;
    QTest::newRow("multi text") << value << QByteArray("\"Value\"=hex(7):41,00,00") << true << none
                                << wrongType;
    QTest::newRow("garbled data") << value << QByteArray("\"Value\"=hex(2):4g,00") << true << none
                                  << cannotGet;
    QTest::newRow("unterminated text")
        << value << QByteArray("\"Value\"=\"open") << true << none << cannotGet;
}

// Every read sees the file as it is now: the value is put there after the key was opened.
void TestRegistryKey::readString()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, line);
    QFETCH(bool, exists);
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    putStore(emptyStore);
    RegistryKey key;
    QVERIFY(key.openKey(keyPath, false));
    putStore("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\n" + line + "\n");

    QCOMPARE(key.valueExists(name), exists);
    QByteArray read = "unchanged";
    QCOMPARE(readError(key, name, &read), error);
    QCOMPARE(read, error.isEmpty() ? text : QByteArray("unchanged"));
}

void TestRegistryKey::keepsWhatItDoesNotChange()
{
    putStore(foreignStore);
    RegistryKey key;
    QVERIFY(key.openKey(keyPath, true));
    key.writeString(QStringLiteral("list"), "new");
    key.writeString(QStringLiteral("Added"), "x");
    QCOMPARE(storeText(), foreignStoreWith("\"List\"=\"new\"\r\n", "\"Added\"=\"x\"\r\n"));
    QCOMPARE(key.readString(QStringLiteral("List")), QByteArray("new"));
}

void TestRegistryKey::leavesAloneWhatItCannotUse_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<QByteArray>("content");

    const QByteArray key = "[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n";
    QTest::newRow("wrong header") << int(Content) << "REGEDIT5\r\n\r\n" + key;
    QTest::newRow("other format") << int(Content)
                                  << "Windows Registry Editor Version 5.00\r\n\r\n" + key;
    QTest::newRow("binary junk") << int(Content) << QByteArray("REGEDIT4\r\n\x00\x01\xfe\xff", 14);
    QTest::newRow("empty file") << int(Content) << QByteArray("");
    QTest::newRow("line that is no value") << int(Content) << "REGEDIT4\r\n\r\n" + key + "List=1";
    QTest::newRow("value outside a key") << int(Content) << QByteArray("REGEDIT4\r\n\"A\"=\"b\"");
    QTest::newRow("garbled data") << int(Content) << "REGEDIT4\r\n\r\n" + key + "\"A\"=hex:0g";
    QTest::newRow("continued past the end")
        << int(Content) << "REGEDIT4\r\n\r\n" + key + "\"A\"=hex:01,\\\r\n";
    QTest::newRow("lone carriage return")
        << int(Content) << "REGEDIT4\r\n\r\n" + key + "\"A\"=\"b\"\rc\r\n";
    QTest::newRow("directory in its place") << int(DirectoryInPlace) << QByteArray();
    QTest::newRow("no right to read") << int(NoReadPermission) << head + "\"List\"=\"old\"\r\n";
    QTest::newRow("folder cannot be made") << int(FolderIsFile) << QByteArray("a file");
}

// Such a store is neither opened nor written, and stays as it is.
void TestRegistryKey::leavesAloneWhatItCannotUse()
{
    QFETCH(int, damage);
    QFETCH(QByteArray, content);
    if (damage == NoReadPermission && ::geteuid() == 0) {
        QSKIP("root reads any file");
    }
    putStore(head + "\"List\"=\"old\"\r\n");
    RegistryKey opened;
    QVERIFY(opened.openKey(keyPath, true));

    switch (damage) {
    case Content:
        putStore(content);
        break;
    case DirectoryInPlace:
        QVERIFY(QFile::remove(storeFile()));
        QVERIFY(QDir().mkdir(storeFile()));
        break;
    case NoReadPermission:
        QCOMPARE(::chmod(QFile::encodeName(storeFile()).constData(), 0), 0);
        break;
    case FolderIsFile: {
        QVERIFY(QDir(storeDir()).removeRecursively());
        QFile file(storeDir());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        break;
    }
    }

    RegistryKey key;
    QVERIFY(!key.openKey(keyPath, true));
    QVERIFY(!key.openKey(keyPath, false));
    QCOMPARE(writeError(opened, QStringLiteral("List"), "new"),
             QStringLiteral("Konnte Daten für 'List' nicht setzen"));

    switch (damage) {
    case DirectoryInPlace:
        QVERIFY(QDir(storeFile()).isEmpty());
        break;
    case FolderIsFile: {
        QFile file(storeDir());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        return;
    }
    default:
        QCOMPARE(::chmod(QFile::encodeName(storeFile()).constData(), 0600), 0);
        QCOMPARE(storeText(), content);
    }
    QCOMPARE(leftovers(), QStringList());
}

// Folders for the user alone, files readable by the user alone, whatever the umask.
void TestRegistryKey::modes()
{
    const QString base = m_config->path() + QStringLiteral("/new");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + QStringLiteral("/config")));
    const mode_t oldMask = ::umask(0277);
    RegistryKey key;
    const bool opened = key.openKey(keyPath, true);
    ::umask(oldMask);
    QVERIFY(opened);

    const auto mode = [](const QString& path) {
        struct stat status = {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0
                   ? int(status.st_mode & 07777)
                   : -1;
    };
    const QString folder = base + QStringLiteral("/config/Rezuvadavazez");
    QCOMPARE(mode(base), 0700);
    QCOMPARE(mode(base + QStringLiteral("/config")), 0700);
    QCOMPARE(mode(folder), 0700);
    QCOMPARE(mode(folder + QStringLiteral("/registry.reg")), 0600);
    QCOMPARE(mode(folder + QStringLiteral("/registry.reg.lock")), 0600);

    ::umask(0277);
    key.writeString(QStringLiteral("List"), "new");
    ::umask(oldMask);
    QCOMPARE(mode(folder + QStringLiteral("/registry.reg")), 0600);
}

void TestRegistryKey::brokenOffWrite_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("killed");

    using Step = RegistryKey::SaveStep;
    const std::pair<Step, const char*> steps[] = {{Step::Locked, "locked"},
                                                  {Step::TempCreated, "temp file created"},
                                                  {Step::HalfWritten, "half written"},
                                                  {Step::Written, "written"},
                                                  {Step::Synced, "synced"},
                                                  {Step::Renamed, "renamed"}};
    for (const auto& [step, name] : steps) {
        QTest::addRow("%s, abandoned", name) << int(step) << false;
        QTest::addRow("%s, killed", name) << int(step) << true;
    }
}

// A write broken off at any step leaves the old store or the new one, whole; an abandoned one
// leaves nothing else behind, and the next write clears what a killed one left.
void TestRegistryKey::brokenOffWrite()
{
    QFETCH(int, step);
    QFETCH(bool, killed);
    const bool renamed = step == int(RegistryKey::SaveStep::Renamed);
    putStore(foreignStore);
    RegistryKey key;
    QVERIFY(key.openKey(keyPath, true));

    if (killed) {
        QProcess writer;
        writer.start(QStringLiteral(REGISTRYWRITER), {QStringLiteral("List"), QStringLiteral("new"),
                                                      QStringLiteral("1"), QString::number(step)});
        QVERIFY(writer.waitForFinished(10000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    } else {
        RegistryKey::setSaveHook([step](RegistryKey::SaveStep at) { return int(at) != step; });
        QCOMPARE(writeError(key, QStringLiteral("List"), "new0"),
                 QStringLiteral("Konnte Daten für 'List' nicht setzen"));
        RegistryKey::setSaveHook({});
    }

    QCOMPARE(storeText(), renamed ? foreignStoreWith("\"List\"=\"new0\"\r\n") : foreignStore);
    const bool tempLeft = killed && step > int(RegistryKey::SaveStep::Locked) && !renamed;
    QCOMPARE(leftovers().size(), tempLeft ? 1 : 0);
    QVERIFY(lockIsFree());

    key.writeString(QStringLiteral("List"), "next");
    QCOMPARE(storeText(), foreignStoreWith("\"List\"=\"next\"\r\n"));
    QCOMPARE(leftovers(), QStringList());
}

// Writers killed at random moments, many times over: the store is always whole and holds one of
// the values written, with everything else untouched.
void TestRegistryKey::killedWriters()
{
    putStore(foreignStore);
    const QRegularExpression written(QStringLiteral(R"re(^"List"="v(\d+)"\r\n$)re"));
    const qsizetype before = foreignStore.indexOf(oldList);
    const QByteArray prefix = foreignStore.left(before);
    const QByteArray suffix = foreignStore.mid(before + oldList.size());

    QElapsedTimer timer;
    timer.start();
    int kills = 0;
    int inTheMiddle = 0;
    while (kills < 40 && timer.elapsed() < 3000) {
        QProcess writer;
        writer.start(QStringLiteral(REGISTRYWRITER),
                     {QStringLiteral("List"), QStringLiteral("v"), QStringLiteral("0")});
        QVERIFY(writer.waitForReadyRead(10000)); // its first write is done
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        ++kills;
        if (!leftovers().isEmpty()) {
            ++inTheMiddle;
        }

        const QByteArray text = storeText();
        QVERIFY2(text.startsWith(prefix) && text.endsWith(suffix), text.constData());
        const QByteArray line =
            text.mid(prefix.size(), text.size() - prefix.size() - suffix.size());
        const QRegularExpressionMatch match = written.match(QString::fromLatin1(line));
        QVERIFY2(match.hasMatch(), line.constData());
        RegistryKey key;
        QVERIFY(key.openKey(keyPath, false));
        QCOMPARE(key.readString(QStringLiteral("List")), "v" + match.captured(1).toLatin1());
    }
    qInfo("%d writers killed, %d of them while writing a file", kills, inTheMiddle);
}

// Two programs writing their own values at once: neither loses one of the other's writes.
void TestRegistryKey::concurrentWriters()
{
    putStore(foreignStore);
    QProcess apple;
    QProcess pear;
    apple.start(QStringLiteral(REGISTRYWRITER),
                {QStringLiteral("Apple"), QStringLiteral("a"), QStringLiteral("100")});
    pear.start(QStringLiteral(REGISTRYWRITER),
               {QStringLiteral("Pear"), QStringLiteral("b"), QStringLiteral("100")});
    QVERIFY(apple.waitForStarted() && pear.waitForStarted());

    // The store always parses, and what a reader sees of each value never goes back.
    const auto number = [](const QByteArray& text) {
        return text.isEmpty() ? -1 : text.mid(1).toInt();
    };
    int lastApple = -1;
    int lastPear = -1;
    int reads = 0;
    while (apple.state() != QProcess::NotRunning || pear.state() != QProcess::NotRunning) {
        apple.waitForFinished(1);
        pear.waitForFinished(1);
        RegistryKey key;
        QVERIFY(key.openKey(keyPath, false));
        const int nowApple = number(key.readString(QStringLiteral("Apple")));
        const int nowPear = number(key.readString(QStringLiteral("Pear")));
        QVERIFY(nowApple >= lastApple && nowPear >= lastPear);
        lastApple = nowApple;
        lastPear = nowPear;
        ++reads;
    }
    QCOMPARE(apple.exitStatus(), QProcess::NormalExit);
    QCOMPARE(apple.exitCode(), 0);
    QCOMPARE(pear.exitStatus(), QProcess::NormalExit);
    QCOMPARE(pear.exitCode(), 0);
    qInfo("%d reads while both wrote", reads);

    const QByteArray a = "\"Apple\"=\"a99\"\r\n";
    const QByteArray b = "\"Pear\"=\"b99\"\r\n";
    const QByteArray text = storeText();
    QVERIFY2(text == foreignStoreWith(oldList, a + b) || text == foreignStoreWith(oldList, b + a),
             text.constData());
}

QTEST_GUILESS_MAIN(TestRegistryKey)
#include "tst_registrykey.moc"
