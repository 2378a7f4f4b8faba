// SPDX-License-Identifier: GPL-2.0-or-later
// The file store behind RegistryKey, with a real store file in a temporary config folder.
#include "tests/kleinesdateisystem.h"
#include "tests/regeditexporte.h"

#include "platform/store/codepage1252.h"
#include "platform/store/registrykey.h"
#include "platform/system/errors.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Ends in a separator; openKey() takes the path with or without it.
const QString keyPath = QStringLiteral("Software\\Rezuvadavazez\\");
// The bytes a REGEDIT4 store of ours begins with, up to the line of the key. Tests put value lines
// straight after it.
const QByteArray head = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n";
// What creating the key in a missing store writes. The blank line closes the key's section, and
// values added later go before it, not after.
const QByteArray emptyStore = head + "\r\n";

// A save broken off halfway through writing the file, beside the steps of RegistryKey::SaveStep.
constexpr int halfWritten = -1;

// Lowers the limit on the size of the files this process writes, so that a write stops at it;
// the signal of the limit is ignored, which leaves the write failing with EFBIG.
class FileSizeLimit
{
public:
    // The old limit is read first, since the destructor needs it. Ignoring the signal matters as
    // much as the limit: by default SIGXFSZ ends the process, and the test would die with it
    // instead of seeing a failed write.
    explicit FileSizeLimit(qint64 bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        // Just the soft limit is lowered. The hard one stays, because a process without privileges
        // could not raise it again afterwards.
        lowered.rlim_cur = rlim_t(bytes);
        ::setrlimit(RLIMIT_FSIZE, &lowered);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    // The limit goes back before the signal handler does, so no write can meet the lowered limit
    // with the deadly default in force.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would put the old limit and handler back a second time, perhaps while another object
    // still counts on the lowered limit.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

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
// Occurs once in the foreign store, as the "List" of the other key has a different text. That
// makes it usable as the mark to replace.
const QByteArray oldList = "\"List\"=\"old\"\r\n";
// The last value line of our key, ended by LF alone. New values are expected right behind it,
// before the blank line, and with CRLF of their own.
const QByteArray lastOfOurs = "\"Blob\"=hex:de,ad\n";

// The foreign store with the given value line in place of "List" and the lines added to our key.
QByteArray foreignStoreWith(const QByteArray& list, const QByteArray& added = {})
{
    // Works on a copy. Both marks occur once, so each replace touches one place; with nothing to
    // add, the second puts back what it found.
    QByteArray text = foreignStore;
    text.replace(oldList, list);
    text.replace(lastOfOurs, lastOfOurs + added);
    return text;
}

// Turns the exception into its message, so that a test can compare success and failure alike: an
// empty string means that nothing was thrown. Exceptions of other types pass through and fail the
// test.
QString writeError(RegistryKey& key, const RegistryKey::Texts& texts)
{
    try {
        key.writeStrings(texts);
    } catch (const ERegistryException& error) {
        return error.message();
    }
    return {};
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

// The text is assigned after readString() has returned. When that throws, the caller's variable
// keeps what it held, which the tests use to tell a failed read from an empty value.
QString readError(RegistryKey& key, const QString& name, QByteArray* text)
{
    try {
        *text = key.readString(name);
    } catch (const ERegistryException& error) {
        return error.message();
    }
    return {};
}

// How leavesAloneWhatItCannotUse() spoils the store: other bytes in the file, a directory under
// the file's name, a file without any permission, or a plain file where the store's folder should
// be. The test data carry it as int.
enum Damage { Content, DirectoryInPlace, NoReadPermission, FolderIsFile };

// The lines said on the store's category while it lives.
class StoreLog
{
public:
    // Takes over the message handler of the whole process, so one object at a time. Messages of
    // other categories are dropped while it lives, as they are not passed on to the earlier
    // handler.
    StoreLog()
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("zwirbelhaus.store=true"));
        // The handler is a plain function pointer, so the lambda can capture nothing. That is why
        // the lines are kept in a static member, which the constructor has to empty of what an
        // earlier object gathered.
        m_before = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext& context, const QString& text) {
                if (QByteArray(context.category) == "zwirbelhaus.store") {
                    s_lines.append(text);
                }
            });
    }
    // Also runs when a failed check leaves the test early, so later cases get the earlier handler
    // and the default filter rules back.
    ~StoreLog()
    {
        qInstallMessageHandler(m_before);
        QLoggingCategory::setFilterRules(QString());
    }
    StoreLog(const StoreLog&) = delete;
    StoreLog& operator=(const StoreLog&) = delete;

    const QStringList& lines() const { return s_lines; }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_before = nullptr;
};

} // namespace

// Most cases follow one path: putStore() lays down exact bytes, a RegistryKey reads or writes
// them, and storeText() is compared byte for byte. The folder is then searched for files left
// over. Failures are brought about with the save hook, file modes, a file size limit, mounted file
// systems, or a second process that is killed or holds the lock.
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
    void regeditExports_data();
    void regeditExports();
    void versionFiveReads_data();
    void versionFiveReads();
    void versionFiveWrites_data();
    void versionFiveWrites();
    void sameValueKeepsItsBytes_data();
    void sameValueKeepsItsBytes();
    void oneReplaceForSeveralValues_data();
    void oneReplaceForSeveralValues();
    void leavesAloneWhatItCannotUse_data();
    void leavesAloneWhatItCannotUse();
    void modes();
    void linkedStoreStaysALink_data();
    void linkedStoreStaysALink();
    void brokenOffWrite_data();
    void brokenOffWrite();
    void killedWriters();
    void concurrentWriters();
    void readOnlyStoreFile();
    void lockThatIsNoFile_data();
    void lockThatIsNoFile();
    void lockHeldByAnotherProgram();
    void readOnlyFolder();
    void linkIntoAFolderThatCannotBeWritten_data();
    void linkIntoAFolderThatCannotBeWritten();

private:
    QString storeDir() const { return m_config->path() + QStringLiteral("/Rezuvadavazez"); }
    QString storeFile() const { return storeDir() + QStringLiteral("/registry.reg"); }
    void putStore(const QByteArray& text) const;
    QByteArray storeText() const;
    QStringList leftovers() const;
    bool lockIsFree() const;
    void runAsOrdinaryUser(const QString& testCase) const;

    std::unique_ptr<QTemporaryDir> m_config;
};

// Qt Test runs this before every case and every data row, so each starts without a store. The
// variable is set in this process and inherited by the writer programs the tests start, which
// therefore work on the same store.
void TestRegistryKey::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

// Also runs after a failed check. A hook left set by a test that returned early would hold
// references to its dead local variables, so it is dropped here before the next case can save
// anything.
void TestRegistryKey::cleanup()
{
    RegistryKey::setSaveHook({});
    ::chmod(QFile::encodeName(storeFile()).constData(), 0600);
    m_config.reset();
}

// A failed check in here returns from this helper alone; the calling test goes on, though it is
// marked as failed.
void TestRegistryKey::putStore(const QByteArray& text) const
{
    QVERIFY(QDir().mkpath(storeDir()));
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

// A missing file and an empty one both give an empty result. Tests that must tell them apart ask
// for the file's existence as well.
QByteArray TestRegistryKey::storeText() const
{
    QFile file(storeFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whatever a write left beside the store and its lock.
QStringList TestRegistryKey::leftovers() const
{
    // Hidden and special entries are listed too, so a temporary file with a leading dot is not
    // overlooked. The store and its lock file may stay and are taken off the list.
    QStringList names =
        QDir(storeDir())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.removeAll(QStringLiteral("registry.reg"));
    names.removeAll(QStringLiteral("registry.reg.lock"));
    return names;
}

// Takes the lock for a moment without waiting and gives it back by closing the file. Such locks
// belong to the opened file, not to the process, so a lock still held by a RegistryKey of this
// very test would show as well.
bool TestRegistryKey::lockIsFree() const
{
    // Opened without O_CREAT: a lock file that does not exist counts as not free, which would show
    // that no save ever got as far as the lock.
    const int fd = ::open(QFile::encodeName(storeFile() + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CLOEXEC);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return free;
}

// Runs one case of this test in a process of the user "nobody", which makes its own store. The
// program is copied where nobody may run it, since the build folder may lie in a root's home.
void TestRegistryKey::runAsOrdinaryUser(const QString& testCase) const
{
    // The child starts with an empty environment of its own making: init() runs there again and
    // makes a second configuration folder, below the TMPDIR given to it. The store of the calling
    // test is not touched.
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString program = place.filePath(QStringLiteral("tst_registrykey"));
    const QString temp = place.filePath(QStringLiteral("tmp"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QVERIFY(QDir().mkdir(temp));
    // QTemporaryDir makes its folder for the owner alone; without this the other user could not
    // even reach the program in it. The folder for temporary files is opened to everyone, with the
    // sticky bit, as a system's /tmp is.
    QCOMPARE(::chmod(QFile::encodeName(place.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(program).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(temp).constData(), 01777), 0);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp);
    // Its suppressions file may be out of nobody's reach; this case needs none.
    environment.remove(QStringLiteral("LSAN_OPTIONS"));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(place.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Changes user and group and drops the supplementary groups, which would otherwise stay
    // root's. The lone "--" ends setpriv's own options, so the program and the case follow unread.
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"), program, testCase});
    QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(output));
    // It ran, as someone the file's mode keeps out.
    const QString passed = QStringLiteral("PASS   : TestRegistryKey::%1(%2)")
                               .arg(testCase.section(u':', 0, 0), testCase.section(u':', 1));
    // An exit code of 0 is not enough, as a run that skipped the case has it too.
    // "leavesAloneWhatItCannotUse:no right to read" is split at the colon into function and row,
    // the form in which the PASS line names them.
    QVERIFY2(output.contains(passed), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("SKIP")), qPrintable(output));
}

void TestRegistryKey::openKey_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("canCreate");
    QTest::addColumn<QByteArray>("before"); // null: no store
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QByteArray>("after");

    // Has no line end after its last line. The row that adds our key to it therefore expects two:
    // one to finish that line and one for the blank line before the key.
    const QByteArray other = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"A\"=\"b\"";
    const QByteArray none;
    QTest::newRow("created") << keyPath << true << none << true << emptyStore;
    QTest::newRow("created, no trailing separator")
        << QStringLiteral("Software\\Rezuvadavazez") << true << none << true << emptyStore;
    QTest::newRow("added to a store")
        << keyPath << true << other << true
        << other + "\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n\r\n";
    // A UTF-16 file with LF line ends. What is appended must follow both, and the byte-order mark
    // must not be repeated in the middle of the file.
    const QByteArray otherWide =
        Utf16Marke +
        kodiert(Kopf5 + "\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=\"b\"\n", Utf16LE);
    QTest::newRow("added to a version 5 store, LF")
        << keyPath << true << otherWide << true
        << otherWide + kodiert("\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\n\n", Utf16LE);
    QTest::newRow("existing, create") << keyPath << true << foreignStore << true << foreignStore;
    QTest::newRow("existing") << keyPath << false << foreignStore << true << foreignStore;
    // Key names are compared without regard to case, and the spelling found in the file is kept.
    const QByteArray otherCase = "REGEDIT4\r\n\r\n[hkey_current_user\\SOFTWARE\\REZUVADAVAZEZ]\r\n";
    QTest::newRow("existing, other case") << keyPath << false << otherCase << true << otherCase;
    // The key has no line of its own here, yet it exists as the parent of "Sub". Opening it must
    // not add one.
    const QByteArray subkey =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez\\Sub]\r\n";
    QTest::newRow("parent of a key") << keyPath << false << subkey << true << subkey;
    QTest::newRow("no store") << keyPath << false << none << false << none;
    QTest::newRow("missing key") << keyPath << false << other << false << other;
    QTest::newRow("no vendor") << QStringLiteral("Software\\") << true << none << false << none;
    // The vendor part names a folder below the configuration folder. With ".." it would lead out
    // of it, so the path is refused and nothing is made.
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
    // Null and empty differ here: null leaves the store out altogether, an empty array would put
    // an empty file there.
    if (!before.isNull()) {
        putStore(before);
    }

    RegistryKey key;
    QCOMPARE(key.openKey(path, canCreate), opened);

    QCOMPARE(QFile::exists(storeFile()), !after.isNull());
    QCOMPARE(storeText(), after);
    if (after.isNull()) {
        // A refused openKey() must not even leave the folder behind that the store would have gone
        // into.
        QVERIFY(QDir(m_config->path()).isEmpty());
    }
    // On a key that is not open, reading finds nothing and stays quiet, whereas writing throws: a
    // lost value has to be noticed.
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
    // In the file each backslash and each quote gets a backslash before it; the text itself holds
    // single ones.
    QTest::newRow("backslashes and quotes") << QByteArray(R"(C:\Spiele\"Neu"\)")
                                            << QByteArray(R"("Name"="C:\\Spiele\\\"Neu\"\\")"
                                                          "\r\n");
    QTest::newRow("code page 1252") << QByteArray("\xfc\xdf\x80 Gr\xfc\xdf")
                                    << QByteArray("\"Name\"=\"\xfc\xdf\x80 Gr\xfc\xdf\"\r\n");
    QTest::newRow("empty") << QByteArray("") << QByteArray("\"Name\"=\"\"\r\n");
    // A quoted text cannot go over a line end, so such a text is written as its bytes: 61,0a,62
    // and the closing 00.
    QTest::newRow("line break") << QByteArray("a\nb")
                                << QByteArray("\"Name\"=hex(1):61,0a,62,00\r\n");
    // Shows where long hex data is broken. The name and "hex(1):" take 14 characters, 21 bytes
    // take 63 more and the backslash makes 78. The next line has two blanks, 25 bytes and the
    // backslash, 78 again.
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

    // A second key object, so that the text has to come out of the file and not from anything the
    // writer kept.
    RegistryKey reader;
    QVERIFY(reader.openKey(keyPath, false));
    QCOMPARE(reader.readString(QStringLiteral("Name")), text);
    QCOMPARE(reader.readString(QStringLiteral("After")), QByteArray("end"));
}

// "exists" is true for a value of the wrong type or with garbled data as well: valueExists() asks
// for the name, and only reading the text finds the fault. An empty error means the read must
// succeed.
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
    // The text ends at the first NUL, so the "x" (78) behind it is dropped. The variable name
    // between the percent signs comes back as written, not expanded.
    QTest::newRow("expandable, up to NUL")
        << value << QByteArray("\"Value\"=hex(2):25,48,4f,4d,45,25,00,78,00") << true
        << QByteArray("%HOME%") << QString();
    QTest::newRow("continued") << value << QByteArray("\"Value\"=hex(2):41,42,\\\r\n  43,00")
                               << true << QByteArray("ABC") << QString();
    QTest::newRow("text without NUL")
        << value << QByteArray("\"Value\"=hex(1):41,42") << true << QByteArray("AB") << QString();
    QTest::newRow("empty text") << value << QByteArray("\"Value\"=\"\"") << true << none
                                << QString();
    // Binary data of no length reads as an empty text, unlike binary data with bytes in it, which
    // is the wrong type.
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
    // A mark that a failed read must leave in place; an empty text could as well have come from a
    // successful one.
    QByteArray read = "unchanged";
    QCOMPARE(readError(key, name, &read), error);
    QCOMPARE(read, error.isEmpty() ? text : QByteArray("unchanged"));
}

void TestRegistryKey::keepsWhatItDoesNotChange()
{
    putStore(foreignStore);
    RegistryKey key;
    QVERIFY(key.openKey(keyPath, true));
    // Found as "List" despite the small letter, and the file keeps its own spelling. The "List" of
    // the other key, further down, has to stay as it is.
    key.writeString(QStringLiteral("list"), "new");
    key.writeString(QStringLiteral("Added"), "x");
    QCOMPARE(storeText(), foreignStoreWith("\"List\"=\"new\"\r\n", "\"Added\"=\"x\"\r\n"));
    QCOMPARE(key.readString(QStringLiteral("List")), QByteArray("new"));
}

void TestRegistryKey::regeditExports_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("lineEnd");

    const QByteArray regedit4 = regeditExport("regedit4.reg");
    const QByteArray utf16 = regeditExport("version5-utf16.reg");
    const QByteArray utf8 = regeditExport("version5-utf8.reg");
    const QString crlf = QStringLiteral("\r\n");
    const QString lf = QStringLiteral("\n");
    QTest::newRow("REGEDIT4") << regedit4 << int(Ansi1252) << crlf;
    // Made from the CRLF export, so this row differs from the one before in nothing but the line
    // ends.
    QTest::newRow("REGEDIT4, LF") << QByteArray(regedit4).replace("\r\n", "\n") << int(Ansi1252)
                                  << lf;
    QTest::newRow("version 5, UTF-16LE") << utf16 << int(Utf16LE) << crlf;
    QTest::newRow("version 5, UTF-16LE without BOM")
        << regeditExport("version5-utf16-nobom.reg") << int(Utf16LE) << crlf;
    QTest::newRow("version 5, UTF-16LE, LF")
        << QByteArray(utf16).replace(kodiert(crlf, Utf16LE), kodiert(lf, Utf16LE)) << int(Utf16LE)
        << lf;
    QTest::newRow("version 5, UTF-8") << utf8 << int(Utf8) << crlf;
    QTest::newRow("version 5, UTF-8 with BOM") << Utf8Marke + utf8 << int(Utf8) << crlf;
}

// A key exported by regedit is read as the REGEDIT4 file is, and a save rewrites only the lines
// of the values set, in the file's encoding, byte-order mark and line end.
void TestRegistryKey::regeditExports()
{
    QFETCH(QByteArray, file);
    QFETCH(int, encoding);
    QFETCH(QString, lineEnd);
    putStore(file);

    RegistryKey key;
    QVERIFY(key.openKey(keyPath, false));
    QCOMPARE(key.readString(QStringLiteral("pos")), ExportPos);
    QCOMPARE(key.readString(QStringLiteral("topname")), ExportNamen);
    QCOMPARE(key.readString(QStringLiteral("toppk")), ExportPunkte);

    // Ten bytes for a new first name, then the first 60 of the old list: six names move down one
    // place and the last falls off, which keeps the length at 70.
    const QByteArray names = "  \xd6l-\x80    " + ExportNamen.left(60); // Öl-€
    const QByteArray points = "9000 8510 720 650   0   0   0";
    key.writeStrings({{QStringLiteral("topname"), names},
                      {QStringLiteral("toppk"), points},
                      {QStringLiteral("Neu"), "x"}});

    // The expected file is the export itself with two lines exchanged and one added, so any other
    // changed byte shows. "Neu" goes straight behind "toppk" and takes over the line end that
    // stood there.
    QByteArray expected = file;
    expected.replace(wertzeile("topname", ExportNamen, encoding),
                     wertzeile("topname", names, encoding));
    expected.replace(wertzeile("toppk", ExportPunkte, encoding),
                     wertzeile("toppk", points, encoding) + kodiert(lineEnd, encoding) +
                         wertzeile("Neu", "x", encoding));
    QCOMPARE(storeText(), expected);

    RegistryKey reader;
    QVERIFY(reader.openKey(keyPath, false));
    QCOMPARE(reader.readString(QStringLiteral("topname")), names);
    QCOMPARE(reader.readString(QStringLiteral("toppk")), points);
    QCOMPARE(reader.readString(QStringLiteral("pos")), ExportPos);
}

void TestRegistryKey::versionFiveReads_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");

    const QString wrongType = QStringLiteral("Ungültiger Datentyp für 'Value'");
    // Omega and the Chinese character have no place in code page 1252 and become "?", while the
    // euro sign has one, byte 80.
    QTest::newRow("outside the code page")
        << QStringLiteral("\"Value\"=\"\u03a9mega \u20ac \u4e2d\"") << QByteArray("?mega \x80 ?")
        << QString();
    // Hex data of a version 5 file holds two bytes for each character, low byte first: 25,00 is
    // "%". In a REGEDIT4 file the same text has one byte for each.
    QTest::newRow("expandable, wide")
        << QStringLiteral("\"Value\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00")
        << QByteArray("%HOME%") << QString();
    // fc,00 is "ü" and 00,00 ends the text, so the "B" after it is not read. Taking single bytes
    // would have ended it at the first 00 with the same result, but the rows above tell the two
    // apart.
    QTest::newRow("wide text up to NUL")
        << QStringLiteral("\"Value\"=hex(1):fc,00,00,00,42,00,00,00") << QByteArray("\xfc")
        << QString();
    // Three bytes are one whole character and half of another; the half is left out without an
    // error.
    QTest::newRow("odd last byte")
        << QStringLiteral("\"Value\"=hex(1):41,00,42") << QByteArray("A") << QString();
    QTest::newRow("dword") << QStringLiteral("\"Value\"=dword:00000001") << QByteArray()
                           << wrongType;
}

// Texts of a version 5 file come as the ANSI functions give them: in code page 1252, "?" for
// what it lacks.
void TestRegistryKey::versionFiveReads()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    putStore(Utf16Marke +
             kodiert(Kopf5 + "\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n" + line +
                         "\r\n\r\n",
                     Utf16LE));
    RegistryKey key;
    QVERIFY(key.openKey(keyPath, false));
    QByteArray read;
    QCOMPARE(readError(key, QStringLiteral("Value"), &read), error);
    QCOMPARE(read, text);
}

void TestRegistryKey::versionFiveWrites_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("line");

    // The three single bytes of code page 1252 become their Unicode characters in the file, here
    // encoded as UTF-8. Escaping works as in a REGEDIT4 file.
    QTest::newRow("code page 1252")
        << QByteArray("\xfc\xdf\x80 \"a\\b\"")
        << QStringLiteral("\"Name\"=\"\u00fc\u00df\u20ac \\\"a\\\\b\\\"\"");
    QTest::newRow("line break") << QByteArray("a\nb")
                                << QStringLiteral("\"Name\"=hex(1):61,00,0a,00,62,00,00,00");
}

// What the game writes into a version 5 file is what regedit would have written for it.
void TestRegistryKey::versionFiveWrites()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, line);
    // Hides the REGEDIT4 head of the same name. This store has a byte-order mark, UTF-8 and LF
    // line ends, and the line written must keep all three; no blank line is added after it.
    const QString head = Kopf5 + "\n\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\n";
    putStore(Utf8Marke + kodiert(head, Utf8));
    RegistryKey key;
    QVERIFY(key.openKey(keyPath, false));
    key.writeString(QStringLiteral("Name"), text);
    QCOMPARE(storeText(), Utf8Marke + kodiert(head + line + "\n", Utf8));
    QCOMPARE(key.readString(QStringLiteral("Name")), text);
}

void TestRegistryKey::sameValueKeepsItsBytes_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QByteArray>("changed"); // the store after "List" is set to "new"

    const QString wideHead = Kopf5 + "\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n";
    // Reads as "?ukasz ?", since code page 1252 has neither the first letter nor the last. A save
    // that wrote this reading back would lose both characters for good, although the caller
    // changed nothing.
    const QString lukasz = QStringLiteral("\"List\"=\"\u0141ukasz \u4e2d\"\r\n");
    const QString neu = QStringLiteral("\"List\"=\"new\"\r\n");
    QTest::newRow("version 5, UTF-16, outside the code page")
        << Utf16Marke + kodiert(wideHead + lukasz, Utf16LE)
        << Utf16Marke + kodiert(wideHead + neu, Utf16LE);
    QTest::newRow("version 5, UTF-8, outside the code page")
        << kodiert(wideHead + lukasz, Utf8) << kodiert(wideHead + neu, Utf8);
    // The bytes spell "old". Setting that text keeps the unusual line as it is; setting "new"
    // replaces the whole line, spacing included, by the plain quoted form.
    QTest::newRow("REGEDIT4, text as hex, other spacing")
        << head + "\"List\" = hex(1):6f,6c,64,00\r\n"
        << head + "\"List\"=\"new\"\r\n";
}

// Writing back the text just read leaves the file's bytes as they are, whatever form they
// have; only a text that differs is written, in the file's own form.
void TestRegistryKey::sameValueKeepsItsBytes()
{
    QFETCH(QByteArray, store);
    QFETCH(QByteArray, changed);
    putStore(store);
    RegistryKey key;
    QVERIFY(key.openKey(keyPath, true));
    // The text read goes back twice, by the call for one value and by the one for several, the
    // second time with the name in another case. Neither may change a byte.
    const QByteArray read = key.readString(QStringLiteral("List"));
    key.writeString(QStringLiteral("List"), read);
    key.writeStrings({{QStringLiteral("list"), read}});
    QCOMPARE(storeText(), store);
    QCOMPARE(key.readString(QStringLiteral("List")), read);

    key.writeString(QStringLiteral("List"), "new");
    QCOMPARE(storeText(), changed);
}

void TestRegistryKey::oneReplaceForSeveralValues_data()
{
    QTest::addColumn<QString>("second"); // the second value's name
    QTest::addColumn<int>("abandonAt");  // a step of the write, -1 for none
    // When the store or the lock fails, "List" is named because it is the first of the pair. When
    // the second name is the trouble, that one is named, and "List" must still not be written.
    QTest::addColumn<QString>("error");

    const QString second = QStringLiteral("Points");
    QTest::newRow("written") << second << -1 << QString();
    QTest::newRow("store cannot be replaced")
        << second << int(RegistryKey::SaveStep::Synced)
        << QStringLiteral("Konnte Daten für 'List' nicht setzen");
    QTest::newRow("lock cannot be taken") << second << int(RegistryKey::SaveStep::Locked)
                                          << QStringLiteral("Konnte Daten für 'List' nicht setzen");
    QTest::newRow("second name cannot be written")
        << QStringLiteral("Poi\nnts") << -1
        << QStringLiteral("Konnte Daten für 'Poi\nnts' nicht setzen");
}

// Values set together are written in one replace of the store, or not at all; a failure names
// the value that separate writes would have named first.
void TestRegistryKey::oneReplaceForSeveralValues()
{
    QFETCH(QString, second);
    QFETCH(int, abandonAt);
    QFETCH(QString, error);
    putStore(foreignStore);
    RegistryKey key;
    QVERIFY(key.openKey(keyPath, true));

    int replaces = 0;
    // The hook is called at the steps of a save and breaks it off by returning false. Counting the
    // renames shows how often the store was replaced; -1 matches no step, so in those rows the
    // hook merely counts.
    RegistryKey::setSaveHook([&replaces, abandonAt](RegistryKey::SaveStep step) {
        replaces += step == RegistryKey::SaveStep::Renamed;
        return int(step) != abandonAt;
    });
    QCOMPARE(writeError(key, {{QStringLiteral("List"), "new"}, {second, "9"}}), error);
    RegistryKey::setSaveHook({});

    if (error.isEmpty()) {
        QCOMPARE(replaces, 1);
        QCOMPARE(storeText(), foreignStoreWith("\"List\"=\"new\"\r\n", "\"Points\"=\"9\"\r\n"));
    } else {
        QCOMPARE(replaces, 0);
        QCOMPARE(storeText(), foreignStore);
    }
    QCOMPARE(leftovers(), QStringList());
}

void TestRegistryKey::leavesAloneWhatItCannotUse_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<QByteArray>("content");

    const QByteArray key = "[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n";
    QTest::newRow("wrong header") << int(Content) << "REGEDIT5\r\n\r\n" + key;
    // Without the marks of UTF-16 a version 5 file has to be UTF-8, and a lone fc byte is not
    // valid there.
    QTest::newRow("version 5 in code page 1252")
        << int(Content) << Kopf5.toLatin1() + "\r\n\r\n" + key + "\"A\"=\"J\xfcrgen\"\r\n";
    // The header and the encoding have to fit together: REGEDIT4 stands for single bytes.
    QTest::newRow("REGEDIT4 in UTF-16")
        << int(Content) << Utf16Marke + kodiert("REGEDIT4\r\n\r\n" + key, Utf16LE);
    // One byte too many, so the last UTF-16 unit is incomplete. The file is refused as a whole,
    // not read up to that point.
    QTest::newRow("UTF-16 cut in a character")
        << int(Content) << Utf16Marke + kodiert(Kopf5 + "\r\n\r\n" + key, Utf16LE) + 'x';
    QTest::newRow("version 5, other header")
        << int(Content) << kodiert("Windows Registry Editor Version 6.00\r\n\r\n" + key, Utf16LE);
    // The length is given because the bytes contain a NUL, at which a plain literal would end: ten
    // for the first line and four of junk.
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
    // A whole registry exported under this name: a store of ours is never that large.
    QByteArray large = head + "\"List\"=\"old\"\r\n";
    // Adds well-formed lines of 212 bytes until the size first goes over 1048576, so nothing but
    // the size gives a reason to refuse the file.
    while (large.size() <= 1024 * 1024) {
        large += "\"Other\"=\"" + QByteArray(200, 'x') + "\"\r\n";
    }
    QTest::newRow("larger than 1 MiB") << int(Content) << large;
}

// Such a store is neither opened nor written, and stays as it is.
void TestRegistryKey::leavesAloneWhatItCannotUse()
{
    QFETCH(int, damage);
    QFETCH(QByteArray, content);
    if (damage == NoReadPermission && ::geteuid() == 0) {
        // Root reads any file, and CI runs as root: the case runs again as an ordinary user.
        runAsOrdinaryUser(QStringLiteral("leavesAloneWhatItCannotUse:no right to read"));
        return;
    }
    // A good store comes first, so that one key is already open when the damage is done. Writing
    // through that key must then fail as well, not just a new openKey().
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
        // The folder has to go before a file can take its name. After that neither the store nor
        // its lock has anywhere to be made.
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

    // Checks that the damage itself is still there unchanged: the directory not filled, the file
    // in the folder's place not overwritten, the content not repaired. That second case returns at
    // once, as there is no folder left to search.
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
        // Needed after the row that took all permissions away, as the content could not be read
        // otherwise; for the other rows it does no harm.
        QCOMPARE(::chmod(QFile::encodeName(storeFile()).constData(), 0600), 0);
        QCOMPARE(storeText(), content);
    }
    QCOMPARE(leftovers(), QStringList());
}

// Folders for the user alone, files readable by the user alone, whatever the umask.
void TestRegistryKey::modes()
{
    // Neither this folder nor the one below it exists, so openKey() has to make three levels, each
    // with the right mode.
    const QString base = m_config->path() + QStringLiteral("/new");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + QStringLiteral("/config")));
    // This mask takes the owner's right to write away: a folder asked for with 0700 would come out
    // as 0500 and a file asked for with 0600 as 0400. The modes below can only be met by setting
    // them outright.
    const mode_t oldMask = ::umask(0277);
    RegistryKey key;
    const bool opened = key.openKey(keyPath, true);
    ::umask(oldMask);
    // Checked after the mask is back. It belongs to the whole process, and a failed check returns
    // at once, which would leave the mask set for the cases that follow.
    QVERIFY(opened);

    // A missing path gives -1, which equals no mode, so it fails the comparison instead of passing
    // for a file with no permissions.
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
    // The save puts a new file in place of the old one, so its mode has to be set anew under the
    // same mask.
    key.writeString(QStringLiteral("List"), "new");
    ::umask(oldMask);
    QCOMPARE(mode(folder + QStringLiteral("/registry.reg")), 0600);
}

void TestRegistryKey::linkedStoreStaysALink_data()
{
    QTest::addColumn<QString>("link");   // what the store's link holds; %1 is the dotfiles folder
    QTest::addColumn<QString>("second"); // a link the first leads to, empty for none
    QTest::addColumn<int>("mode");

    QTest::newRow("absolute link, 0644") << "%1/zwirbel.reg"
                                         << "" << 0644;
    QTest::newRow("relative link, 0600") << "../dotfiles/zwirbel.reg"
                                         << "" << 0600;
    // Two steps: the store's link leads to "chain", and that one to "zwirbel.reg", a name relative
    // to the dotfiles folder and not to the store's. Resolving it against the wrong folder would
    // miss the file.
    QTest::newRow("link to a link, 0640") << "%1/chain"
                                          << "zwirbel.reg" << 0640;
}

// A store file kept elsewhere (dotfiles in one folder) and linked here stays linked: the file
// the link leads to is replaced, keeping its mode, and nothing is left in either folder.
void TestRegistryKey::linkedStoreStaysALink()
{
    QFETCH(QString, link);
    QFETCH(QString, second);
    QFETCH(int, mode);
    const QString dotfiles = m_config->path() + QStringLiteral("/dotfiles");
    const QString target = dotfiles + QStringLiteral("/zwirbel.reg");
    QVERIFY(QDir().mkpath(dotfiles));
    QVERIFY(QDir().mkpath(storeDir()));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(foreignStore);
    }
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
    const QString leadsTo = link.arg(dotfiles);
    if (!second.isEmpty()) {
        QVERIFY(QFile::link(second, dotfiles + QStringLiteral("/chain")));
    }
    // The system call stores the given text unchanged, so that the test can later ask for exactly
    // this text again, relative or not.
    QCOMPARE(::symlink(QFile::encodeName(leadsTo).constData(),
                       QFile::encodeName(storeFile()).constData()),
             0);

    RegistryKey key;
    QVERIFY(key.openKey(keyPath, true));
    key.writeString(QStringLiteral("List"), "new");

    // Renaming a new file onto the link's own name would have replaced the link and left the
    // target old. Link, target and the link's text are therefore each checked.
    QVERIFY(QFileInfo(storeFile()).isSymLink());
    QCOMPARE(QFileInfo(storeFile()).canonicalFilePath(), target);
    // readlink() adds no NUL. The zeroed buffer, with its last byte kept out of reach, ends the
    // text.
    char held[4096] = {};
    QVERIFY(::readlink(QFile::encodeName(storeFile()).constData(), held, sizeof held - 1) > 0);
    QCOMPARE(QString::fromLocal8Bit(held), leadsTo);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), foreignStoreWith("\"List\"=\"new\"\r\n"));
    struct stat status = {};
    QCOMPARE(::lstat(QFile::encodeName(target).constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(int(status.st_mode & 07777), mode);
    QCOMPARE(leftovers(), QStringList());
    // The temporary file may have been made beside the target, so this folder is searched too.
    QStringList besideTarget = QDir(dotfiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                        QDir::Hidden | QDir::System);
    QStringList expected{QStringLiteral("zwirbel.reg")};
    if (!second.isEmpty()) {
        // entryList() sorts by name, and "chain" comes before "zwirbel.reg".
        expected.prepend(QStringLiteral("chain"));
    }
    QCOMPARE(besideTarget, expected);
    QCOMPARE(key.readString(QStringLiteral("List")), QByteArray("new"));
}

void TestRegistryKey::brokenOffWrite_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("killed");

    using Step = RegistryKey::SaveStep;
    // Each of the six steps gives two rows, one where the save is given up and the program lives
    // on, and one where the program dies there.
    const std::pair<int, const char*> steps[] = {
        {int(Step::Locked), "locked"}, {int(Step::TempCreated), "temp file created"},
        {halfWritten, "half written"}, {int(Step::Written), "written"},
        {int(Step::Synced), "synced"}, {int(Step::Renamed), "renamed"}};
    for (const auto& [step, name] : steps) {
        QTest::addRow("%s, abandoned", name) << step << false;
        QTest::addRow("%s, killed", name) << step << true;
    }
}

// A write broken off at any step leaves the old store or the new one, whole; an abandoned one
// leaves nothing else behind, and the next write clears what a killed one left. Halfway through
// the file the write is stopped by a file size limit, as a full disk would stop it: the failed
// write abandons the save, the limit's signal kills the writer.
void TestRegistryKey::brokenOffWrite()
{
    QFETCH(int, step);
    QFETCH(bool, killed);
    // After the rename the new store is in place, even though the caller still gets an error. In
    // the rows before it the old store has to stand.
    const bool renamed = step == int(RegistryKey::SaveStep::Renamed);
    const QByteArray written = foreignStoreWith("\"List\"=\"new0\"\r\n");
    // Serves twice: as the size at which writing stops, and as the size the broken temporary file
    // must then have.
    const qint64 half = written.size() / 2;
    putStore(foreignStore);
    RegistryKey key;
    QVERIFY(key.openKey(keyPath, true));

    // The death has to happen in another program. It writes "new" with a number counted from 0,
    // hence the "new0" in the expected store.
    if (killed) {
        const QString where =
            step == halfWritten ? QStringLiteral("limit=%1").arg(half) : QString::number(step);
        QProcess writer;
        writer.start(QStringLiteral(REGISTRYWRITER),
                     {QStringLiteral("List"), QStringLiteral("new"), QStringLiteral("1"), where});
        QVERIFY(writer.waitForFinished(10000));
        // CrashExit means that a signal ended it. A normal end would show that the chosen step was
        // not reached and that the row tested nothing.
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    } else if (step == halfWritten) {
        // Lives until the end of this branch, so the limit is lifted again before the next write,
        // further down, has to succeed.
        const FileSizeLimit limit(half);
        QCOMPARE(writeError(key, QStringLiteral("List"), "new0"),
                 QStringLiteral("Konnte Daten für 'List' nicht setzen"));
    } else {
        RegistryKey::setSaveHook([step](RegistryKey::SaveStep at) { return int(at) != step; });
        QCOMPARE(writeError(key, QStringLiteral("List"), "new0"),
                 QStringLiteral("Konnte Daten für 'List' nicht setzen"));
        RegistryKey::setSaveHook({});
    }

    QCOMPARE(storeText(), renamed ? written : foreignStore);
    // Killed at "locked" there is no temporary file yet, and after the rename it has become the
    // store. In the four steps between, one is left. An abandoned save clears up after itself at
    // every step.
    const bool tempLeft = killed && step != int(RegistryKey::SaveStep::Locked) && !renamed;
    const QStringList left = leftovers();
    QCOMPARE(left.size(), tempLeft ? 1 : 0);
    if (tempLeft && step == halfWritten) {
        QCOMPARE(QFileInfo(storeDir() + QLatin1Char('/') + left[0]).size(), half);
    }
    // The lock goes with the process that held it, so the lock file of a killed writer blocks
    // nobody.
    QVERIFY(lockIsFree());

    // The same key that was opened before the broken write: it must find the store as it is now,
    // and its save clears the temporary file away.
    key.writeString(QStringLiteral("List"), "next");
    QCOMPARE(storeText(), foreignStoreWith("\"List\"=\"next\"\r\n"));
    QCOMPARE(leftovers(), QStringList());
}

// Writers of a pair of values killed at random moments, many times over: the store is always
// whole and holds one of the pairs written, both values from the same save, with everything else
// untouched. Enough kills must land while a file is being written for that to mean anything.
void TestRegistryKey::killedWriters()
{
    putStore(foreignStore);
    // The number is taken out so that the whole expected file can be built from it. The first save
    // is done before a kill, so "old" may not turn up here any more.
    const QRegularExpression written(QStringLiteral(R"re(^"List"="v(\d+)"\r\n$)re"));
    const qsizetype before = foreignStore.indexOf(oldList);
    const QByteArray prefix = foreignStore.left(before);

    int kills = 0;
    int inTheMiddle = 0;
    // At least 40 kills, and then on until 5 of them have left a temporary file, but at most 400
    // in all, so that an unlucky machine ends with a failure and not in an endless loop.
    while (kills < 40 || (inTheMiddle < 5 && kills < 400)) {
        QProcess writer;
        writer.start(QStringLiteral(REGISTRYWRITER),
                     {QStringLiteral("List,Points"), QStringLiteral("v"), QStringLiteral("0")});
        QVERIFY(writer.waitForReadyRead(10000)); // its first save is done
        // Up to 20 milliseconds, a different time in each round, so that the kills spread over all
        // moments of a save.
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        ++kills;
        // A file left over shows that the kill came between making the temporary file and renaming
        // it. Leftovers are not counted twice: the next writer finishes a save first, which
        // removes them.
        if (!leftovers().isEmpty()) {
            ++inTheMiddle;
        }

        const QByteArray text = storeText();
        QVERIFY2(text.startsWith(prefix), text.constData());
        const QByteArray line =
            text.mid(prefix.size(), text.indexOf('\n', prefix.size()) + 1 - prefix.size());
        const QRegularExpressionMatch match = written.match(QString::fromLatin1(line));
        QVERIFY2(match.hasMatch(), line.constData());
        const QByteArray value = "v" + match.captured(1).toLatin1();
        // Both lines are expected with the number found in the first. A pair mixed from two saves
        // fails here, as does any changed byte elsewhere.
        QCOMPARE(text, foreignStoreWith("\"List\"=\"" + value + "\"\r\n",
                                        "\"Points\"=\"" + value + "\"\r\n"));
        RegistryKey key;
        QVERIFY(key.openKey(keyPath, false));
        QCOMPARE(key.readString(QStringLiteral("List")), value);
        QCOMPARE(key.readString(QStringLiteral("Points")), value);
    }
    qInfo("%d writers killed, %d of them while writing a file", kills, inTheMiddle);
    QVERIFY2(inTheMiddle >= 5, "too few kills landed in the middle of a write");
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
        // Turns "a17" into 17. A value not written yet gives -1, below the first number 0, so the
        // comparison with the last reading holds from the start.
        return text.isEmpty() ? -1 : text.mid(1).toInt();
    };
    int lastApple = -1;
    int lastPear = -1;
    int reads = 0;
    while (apple.state() != QProcess::NotRunning || pear.state() != QProcess::NotRunning) {
        // Without an event loop QProcess notices the end of its program only in such a wait;
        // state() alone would stay at running and the loop would not end. The millisecond also
        // spaces out the reads.
        apple.waitForFinished(1);
        pear.waitForFinished(1);
        RegistryKey key;
        QVERIFY(key.openKey(keyPath, false));
        const int nowApple = number(key.readString(QStringLiteral("Apple")));
        const int nowPear = number(key.readString(QStringLiteral("Pear")));
        // Each writer counts upwards, so a smaller number than before would mean that the other
        // one had put back an old copy of the store.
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
    // Which of the two new lines comes first depends on who saved first. Both must hold their last
    // number, 99 after 100 saves; a lost write at the end would leave a smaller one or none.
    QVERIFY2(text == foreignStoreWith(oldList, a + b) || text == foreignStoreWith(oldList, b + a),
             text.constData());
}

// A store file its owner may not write is kept as it is: read, never replaced, no error, and
// said once however often it is asked to change.
void TestRegistryKey::readOnlyStoreFile()
{
    putStore(foreignStore);
    QCOMPARE(::chmod(QFile::encodeName(storeFile()).constData(), 0444), 0);
    const StoreLog log;

    // Every round opens a new key and asks for a change, yet the log may hold one line at the end:
    // what was said must be remembered beyond the single key.
    for (int round = 0; round < 3; ++round) {
        RegistryKey key;
        QVERIFY(key.openKey(keyPath, true));
        QCOMPARE(key.readString(QStringLiteral("List")), QByteArray("old"));
        // An empty message: the change is dropped without an exception, unlike on a store that
        // fails for other reasons.
        QCOMPARE(writeError(key, {{QStringLiteral("List"), "new"}, {QStringLiteral("B"), "c"}}),
                 QString());
    }

    QCOMPARE(storeText(), foreignStore);
    struct stat status = {};
    QCOMPARE(::lstat(QFile::encodeName(storeFile()).constData(), &status), 0);
    QCOMPARE(int(status.st_mode & 07777), 0444);
    QCOMPARE(leftovers(), QStringList());
    QCOMPARE(log.lines(),
             QStringList{storeFile() + QStringLiteral(" is read-only; read, never written")});
}

void TestRegistryKey::lockThatIsNoFile_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a pipe") << true;
    QTest::newRow("a directory") << false;
}

// Something else planted under the lock's name neither hangs the program nor gets used: the
// store is read without it and not written.
void TestRegistryKey::lockThatIsNoFile()
{
    QFETCH(bool, fifo);
    putStore(foreignStore);
    const QByteArray lock = QFile::encodeName(storeFile() + QStringLiteral(".lock"));
    QCOMPARE(fifo ? ::mkfifo(lock.constData(), 0600) : ::mkdir(lock.constData(), 0700), 0);
    // Opening a pipe nobody writes to waits for ever; the alarm ends a hanging test.
    ::alarm(60);
    // The results are gathered first and checked after the alarm is called off. A check that
    // failed in between would return with the alarm still set, and it would end the program during
    // a later case.
    RegistryKey key;
    const bool created = key.openKey(keyPath, true);
    RegistryKey reader;
    const bool opened = reader.openKey(keyPath, false);
    const QString refused = writeError(key, QStringLiteral("List"), "new");
    const QByteArray list = reader.readString(QStringLiteral("List"));
    ::alarm(0);

    QVERIFY(created);
    QVERIFY(opened);
    QCOMPARE(list, QByteArray("old"));
    QCOMPARE(refused, QStringLiteral("Konnte Daten für 'List' nicht setzen"));
    QCOMPARE(storeText(), foreignStore);
    struct stat status = {};
    // Looks at the entry itself: it must be the same kind of thing as before, neither removed nor
    // replaced by a proper lock file.
    QCOMPARE(::lstat(lock.constData(), &status), 0);
    QVERIFY(fifo ? S_ISFIFO(status.st_mode) : S_ISDIR(status.st_mode));
}

// A lock another program keeps (a copy of the game stopped in its write; here a child process
// that holds it until it is killed) is waited for a moment only: then the store is read without
// it, a write that would change it fails as on a store that cannot be written, and the waits
// that follow do not wait again. Once the lock is free, writes go through.
void TestRegistryKey::lockHeldByAnotherProgram()
{
    putStore(foreignStore);
    const QByteArray lock = QFile::encodeName(storeFile() + QStringLiteral(".lock"));
    struct Holder
    {
        // Both processes come back from this fork() inside the declaration, the child with 0 in
        // the member. The destructor ends the child also when a failed check leaves the test
        // early.
        pid_t pid = ::fork();
        ~Holder() { free(); }
        void free()
        {
            // The test for a positive number keeps kill() from going wide: 0 would reach the whole
            // process group and -1, after a failed fork(), every process it may signal. Waiting
            // for the child makes sure that its lock is gone on return.
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
                pid = 0;
            }
        }
    } holder;
    if (holder.pid == 0) {
        // Opened after the fork, so the lock belongs to the child alone; a file opened before
        // would be shared with the test and the lock would not be foreign to it.
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0) {
            // Gone in two minutes also when this test dies before it kills the holder.
            ::alarm(120);
            ::pause();
        }
        ::_exit(1);
    }
    QVERIFY(holder.pid > 0);
    // True when even a shared lock is refused because someone has the file locked. As long as the
    // child has not made the file the open fails and gives false. If the probe itself gets the
    // lock, closing the file gives it up and the child, which waits, takes it next.
    const auto held = [&lock] {
        const int fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC);
        const bool busy = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (fd >= 0) {
            ::close(fd);
        }
        return busy;
    };
    // The child runs at its own pace, so the test waits until the lock is really held; otherwise
    // the key below might get it first.
    QTRY_VERIFY_WITH_TIMEOUT(held(), 30000);
    QLoggingCategory::setFilterRules(QStringLiteral("zwirbelhaus.store.info=true"));
    // Besides keeping the message out of the output this demands it: the case fails if the message
    // does not come.
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral("registry\\.reg\\.lock is held by "
                                                           "another program; the store is read")));
    // The holder never ends by itself; the alarm ends a test that would wait for it.
    ::alarm(60);
    RegistryKey key;
    const bool opened = key.openKey(keyPath, true);
    const QByteArray list = key.readString(QStringLiteral("List"));
    const QString refused = writeError(key, QStringLiteral("List"), "new");
    // Setting the value that is there already needs no write, so it succeeds although the lock is
    // not to be had.
    const QString unchanged = writeError(key, QStringLiteral("List"), "old");
    ::alarm(0);
    QLoggingCategory::setFilterRules(QString());

    QVERIFY(opened);
    QCOMPARE(list, QByteArray("old"));
    QCOMPARE(refused, QStringLiteral("Konnte Daten für 'List' nicht setzen"));
    QCOMPARE(unchanged, QString());
    QCOMPARE(storeText(), foreignStore);

    holder.free();
    // The holder has been waited for, so the lock must be free at once. The same key then writes
    // without being opened again.
    QVERIFY(lockIsFree());
    QCOMPARE(writeError(key, QStringLiteral("List"), "new"), QString());
    QCOMPARE(key.readString(QStringLiteral("List")), QByteArray("new"));
}

// A store on a read-only file system is read; what would change it fails, what would not
// change it succeeds.
void TestRegistryKey::readOnlyFolder()
{
    KleinesDateisystem fileSystem(storeDir());
    // Without root the case is skipped, but root that cannot mount is a failure, so that a broken
    // setup does not pass for a skipped case.
    if (!fileSystem.gemountet()) {
        QVERIFY2(::geteuid() != 0, qPrintable(fileSystem.fehler()));
        QSKIP("mounting a small file system needs root");
    }
    putStore(foreignStore);
    // Comes after the content has been put there, and before the key is opened, so openKey()
    // already has to manage without writing anything.
    QVERIFY(fileSystem.schreibgeschuetzt(true));

    RegistryKey key;
    QVERIFY(key.openKey(keyPath, true));
    QCOMPARE(key.readString(QStringLiteral("List")), QByteArray("old"));
    QCOMPARE(writeError(key, QStringLiteral("List"), "old"), QString());
    QCOMPARE(writeError(key, QStringLiteral("List"), "new"),
             QStringLiteral("Konnte Daten für 'List' nicht setzen"));
    QCOMPARE(storeText(), foreignStore);
}

void TestRegistryKey::linkIntoAFolderThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("folderExists");
    QTest::newRow("missing folder") << false;
    QTest::newRow("read-only folder") << true;
}

// A store linked into a folder that is gone or cannot be written fails with the store's error
// and says which file it could not write.
void TestRegistryKey::linkIntoAFolderThatCannotBeWritten()
{
    QFETCH(bool, folderExists);
    const QString dotfiles = m_config->path() + QStringLiteral("/dotfiles");
    const QString target = dotfiles + QStringLiteral("/zwirbel.reg");
    QVERIFY(QDir().mkpath(storeDir()));
    // In the first row the target does not exist and neither does its folder, so the link leads
    // nowhere and the store is missing as far as a reader can tell.
    QCOMPARE(::symlink(QFile::encodeName(target).constData(),
                       QFile::encodeName(storeFile()).constData()),
             0);
    // Empty in the row without a folder. Otherwise it holds the file system until the test ends,
    // since the checks at the end still need the target there.
    std::unique_ptr<KleinesDateisystem> fileSystem;
    if (folderExists) {
        fileSystem = std::make_unique<KleinesDateisystem>(dotfiles);
        if (!fileSystem->gemountet()) {
            QVERIFY2(::geteuid() != 0, qPrintable(fileSystem->fehler()));
            QSKIP("mounting a small file system needs root");
        }
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(foreignStore);
        // Closing writes the buffered content out while the file system still takes it.
        file.close();
        QVERIFY(fileSystem->schreibgeschuetzt(true));
    }
    const StoreLog log;

    RegistryKey key;
    // With the read-only folder the store can be read and opens. With the missing one it would
    // have to be created through the link, which fails.
    QCOMPARE(key.openKey(keyPath, true), folderExists);
    QCOMPARE(writeError(key, QStringLiteral("List"), "new"),
             QStringLiteral("Konnte Daten für 'List' nicht setzen"));

    // The message names the file the link leads to, not the link, since that is the place where
    // writing failed.
    const QString said = QStringLiteral("cannot write %1; left as it is").arg(target);
    QVERIFY2(log.lines().contains(said), qPrintable(log.lines().join(u'\n')));
    QVERIFY(QFileInfo(storeFile()).isSymLink());
    // The failed attempts must not have made the missing folder or file, nor removed the existing
    // one.
    QCOMPARE(QFile::exists(target), folderExists);
}

// The store needs no window, so a core application is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestRegistryKey)
#include "tst_registrykey.moc"
