// SPDX-License-Identifier: GPL-2.0-or-later
// Cue files in a real temporary folder: written once from the resources, left
// alone when present, created safely where others could set traps.
#include "media/toene.h"
#include "platform/sound/wavesound.h"
#include "platform/system/errors.h"
#include "platform/system/resourcestore.h"
#include "tests/dateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The message of the expected error; empty when none was thrown.
template<typename Error, typename F>
QString errorOf(F&& f)
{
    // Only the named type is caught. Another exception passes through and fails the test, so a
    // matching message also proves the type of the error.
    try {
        f();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

// The umask belongs to the whole process, so it is put back when the scope ends, also when a
// failing check or an exception leaves it early.
class UmaskGuard
{
public:
    explicit UmaskGuard(mode_t mask) : m_previous(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

// Makes writes fail beyond a few bytes, the way a full disk does.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        // Only the soft limit drops. The hard one stays, so the destructor can raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        // By default SIGXFSZ ends the process. Ignored, it lets the write return with an error
        // that the code under test can report.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        // The limit is already back, so no write in between can meet the signal's default action.
        std::signal(SIGXFSZ, m_previousHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_previous = {};
    bool m_active = false;
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace

class TestToene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void writesCueOnceAndLeavesItAlone_data();
    void writesCueOnceAndLeavesItAlone();
    void refusesWhatIsInTheWay_data();
    void refusesWhatIsInTheWay();
    void missingResource();
    void failedWriteLeavesNoFile();
    void emptyTempPathMeansWorkingDirectory();
    void playsTheCueFile();

private:
    // Held by pointer so that init() can make a new folder for each test and cleanup() can delete
    // it by letting go.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_temp; // as the game passes it: with a trailing separator
    QString m_savedCurrent;
    // Declared before m_toene, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    TXRVSound m_sound;
    Toene m_toene{m_sound};
};

void TestToene::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_temp = m_dir->path() + QLatin1Char('/');
    m_savedCurrent = QDir::currentPath();
}

// Runs after each data row, also a failed one, so a test may change the resource root or the
// working directory and return early.
void TestToene::cleanup()
{
    ResourceStore::setRoot(QStringLiteral(":/res"));
    // Comes before the reset, so that the folder is not deleted while it is still the working
    // directory.
    QDir::setCurrent(m_savedCurrent);
    m_dir.reset();
}

void TestToene::writesCueOnceAndLeavesItAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    for (const char* name : {"Beginn", "Klick", "Richtig", "Fertig", "Neu", "Ende"}) {
        // The file name is the cue's name in lower case behind a fixed prefix: "Klick" gives
        // "memoryklick".
        QTest::newRow(name) << name << QStringLiteral("memory") + QString(name).toLower();
    }
}

void TestToene::writesCueOnceAndLeavesItAlone()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    const QString path = m_temp + file;
    QCOMPARE(Toene::pfad(m_temp, name), path);
    const QByteArray resource = ResourceStore::load(name);
    // Rules out an empty resource, with which the comparisons below would prove little.
    QVERIFY(resource.startsWith("RIFF"));

    // Readable by everyone whatever the umask.
    {
        // A mode of 0644 passed only at creation would end as 0600 under this mask, so the check
        // below needs the mode to be set regardless of it.
        const UmaskGuard umask(077);
        m_toene.tonvorbereiten(m_temp, name);
    }
    QCOMPARE(dateiLesen(path), resource);
    struct stat info = {};
    // lstat looks at the entry itself; a link would not be followed to its target.
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0644));

    // Present: neither rewritten nor is the resource read (it is gone now).
    dateiSchreiben(path, "eigener Inhalt");
    const QTemporaryDir empty;
    ResourceStore::setRoot(empty.path());
    m_toene.tonvorbereiten(m_temp, name);
    QCOMPARE(dateiLesen(path), QByteArray("eigener Inhalt"));

    ResourceStore::setRoot(QStringLiteral(":/res"));
    // With the file gone the same object must write it again: what counts is the disk, not an
    // earlier call.
    QVERIFY(QFile::remove(path));
    m_toene.tonvorbereiten(m_temp, name);
    QCOMPARE(dateiLesen(path), resource);
}

void TestToene::refusesWhatIsInTheWay_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("directory") << "directory";
    // A check that follows links calls this path free, and a plain create would then make the file
    // at the link's target.
    QTest::newRow("link to nothing") << "dangling";
    QTest::newRow("link to a file") << "file";
}

void TestToene::refusesWhatIsInTheWay()
{
    QFETCH(QString, obstacle);
    const QString path = m_temp + QStringLiteral("memoryklick");
    const QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/ziel");
    if (obstacle == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        if (obstacle == QLatin1String("file")) {
            dateiSchreiben(target, "fremd");
        }
        // The first argument is what the link points to, the second is the link itself.
        QVERIFY(QFile::link(target, path));
    }

    const QString message =
        errorOf<EFCreateError>([&] { m_toene.tonvorbereiten(m_temp, QStringLiteral("Klick")); });
    QCOMPARE(message, QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path));

    if (obstacle == QLatin1String("directory")) {
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(path).isEmpty());
    } else {
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        // The dangling link's target must still be missing, which shows that nothing was created
        // through the link.
        QCOMPARE(QFileInfo::exists(target), obstacle == QLatin1String("file"));
        if (obstacle == QLatin1String("file")) {
            QCOMPARE(dateiLesen(target), QByteArray("fremd"));
        }
    }
}

void TestToene::missingResource()
{
    const QTemporaryDir empty;
    ResourceStore::setRoot(empty.path());
    const QString message =
        errorOf<EResNotFound>([&] { m_toene.tonvorbereiten(m_temp, QStringLiteral("Richtig")); });
    QCOMPARE(message, QStringLiteral("Ressource Richtig nicht gefunden"));
    QVERIFY(QDir(m_temp).isEmpty());
}

void TestToene::failedWriteLeavesNoFile()
{
    const QString path = m_temp + QStringLiteral("memoryrichtig");
    {
        // Far below the cue's size, so the write fails after the file has been created. The limit
        // covers the whole process, hence the narrow scope.
        const FileSizeLimit limit(100);
        QVERIFY(limit.active());
        const QString message = errorOf<EWriteError>(
            [&] { m_toene.tonvorbereiten(m_temp, QStringLiteral("Richtig")); });
        QCOMPARE(message, QStringLiteral("Stream-Write-Fehler"));
    }
    // A cut-off file left here would count as present and never be replaced, as
    // writesCueOnceAndLeavesItAlone() shows.
    QVERIFY(!QFileInfo::exists(path));

    // Nothing half written is in the way of the next request.
    m_toene.tonvorbereiten(m_temp, QStringLiteral("Richtig"));
    QCOMPARE(dateiLesen(path), ResourceStore::load(QStringLiteral("Richtig")));
}

void TestToene::emptyTempPathMeansWorkingDirectory()
{
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QCOMPARE(Toene::pfad(QString(), QStringLiteral("Fertig")), QStringLiteral("memoryfertig"));
    m_toene.tonvorbereiten(QString(), QStringLiteral("Fertig"));
    // Read through the full path, to prove where the relative name ended up.
    QCOMPARE(dateiLesen(m_temp + QStringLiteral("memoryfertig")),
             ResourceStore::load(QStringLiteral("Fertig")));
}

void TestToene::playsTheCueFile()
{
    // The spy must exist before the call. No event loop runs here, so the signal has to come from
    // within tonspielen().
    QSignalSpy played(&m_sound, &TXRVSound::played);
    m_toene.tonspielen(m_temp, QStringLiteral("Neu"));
    QCOMPARE(m_sound.soundFile(), m_temp + QStringLiteral("memoryneu"));
    QCOMPARE(played.count(), 1);
}

QTEST_GUILESS_MAIN(TestToene)
#include "tst_toene.moc"
