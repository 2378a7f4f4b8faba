// SPDX-License-Identifier: GPL-2.0-or-later
// The private folder of the cue files, chosen among real folders: the runtime
// folder when it and our folder in it are ours alone, otherwise a folder made
// for the run in the temporary folder and removed with it.
#include "platform/sound/cuefile.h"
#include "platform/sound/cuefolder.h"
#include "platform/system/errors.h"
#include "tests/dateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the test and puts the old value back.
class EnvGuard
{
public:
    // The members take the old state before the body changes the variable. The name is kept as a
    // bare pointer, so it has to outlive the guard; the callers here pass string literals.
    EnvGuard(const char* name, const std::optional<QByteArray>& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        // No value means unset, which is a different case from a variable set to an empty value.
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~EnvGuard()
    {
        if (m_had) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    const char* m_name;
    // qgetenv gives an empty array both for an unset and for an empty variable, so this flag
    // decides between putting back and unsetting.
    bool m_had;
    QByteArray m_old;
};

// The permission bits of the path itself; lstat does not follow a link at its end. The mask drops
// the file type, so a folder's 040700 becomes 0700. A path that cannot be read gives 0, which no
// expected mode in these tests equals.
mode_t modeOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Gives the path to "nobody", as another account of the machine; only root can.
bool giveAway(const QString& path)
{
    // The account may not exist, and lchown fails without the rights for it. Both give false, and
    // the callers then skip their row.
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr &&
           ::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// Sets the time the folder last changed, some seconds back.
bool age(const QString& path, int seconds)
{
    // The first entry is the access time, the second the modification time. Both go back by the
    // same number of seconds.
    const timespec then[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    // A link gets the time itself, not the folder it points to.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), then, AT_SYMLINK_NOFOLLOW) ==
           0;
}

QStringList entries(const QString& folder)
{
    // Hidden entries and, through System, dangling links are listed too, so an empty list really
    // means that nothing was left behind. A folder that does not exist gives an empty list as
    // well.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System |
                                  QDir::Hidden);
}

// What a start may find in the temporary folder under a name of ours.
enum class Zurueckgelassen { Tot, Lebend, Jung, Modus0755, Fremd, Link, Datei };

} // namespace

// Makes the enum known to Qt's meta types, so that it can be a column of a test table. It stands
// outside the namespace because the macro specializes a template of Qt's.
Q_DECLARE_METATYPE(Zurueckgelassen)

class TestCueFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and for each row of its
    // data, so no row sees the folders or the environment of another.
    void init();
    void cleanup();

    void runtimeFolderWhenPrivate_data();
    void runtimeFolderWhenPrivate();
    void perRunFolderIsMadeAndRemoved();
    void tmpWhenTheTemporaryFolderIsNone_data();
    void tmpWhenTheTemporaryFolderIsNone();
    void restoredWhenGone_data();
    void restoredWhenGone();
    void foldersOfKilledRunsRemoved_data();
    void foldersOfKilledRunsRemoved();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_run; // the runtime folder, 0700
    QString m_tmp; // the shared temporary folder
    QString m_savedCurrent;
    // Optional, so that init() can set the variable and cleanup() can put it back at a chosen
    // moment by destroying the guard.
    std::optional<EnvGuard> m_runtimeEnv;
    std::optional<EnvGuard> m_tmpEnv;
};

// Builds a fresh tree with "run" and "tmp" side by side and points the environment at them. The
// tests start from a runtime folder that is acceptable and spoil one thing at a time.
void TestCueFolder::init()
{
    m_savedCurrent = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_run = m_dir->filePath(QStringLiteral("run"));
    m_tmp = m_dir->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkdir(m_run));
    QVERIFY(QDir().mkdir(m_tmp));
    // The mode mkdir gives depends on the umask of whoever runs the tests, so it is set outright.
    QCOMPARE(::chmod(QFile::encodeName(m_run).constData(), 0700), 0);
    // Built in place: a temporary guard that was copied in would put the old value back as soon as
    // it was destroyed.
    m_runtimeEnv.emplace("XDG_RUNTIME_DIR", QFile::encodeName(m_run));
    m_tmpEnv.emplace("TMPDIR", QFile::encodeName(m_tmp));
}

// Undoes init(): the environment first, so that it no longer names folders about to vanish, then
// the working directory, which some tests move into the tree, and the tree itself last.
void TestCueFolder::cleanup()
{
    m_tmpEnv.reset();
    m_runtimeEnv.reset();
    QDir::setCurrent(m_savedCurrent);
    m_dir.reset();
}

// The first four rows are accepted. The next group spoils the runtime folder and leaves ours
// absent; the last group keeps the runtime folder good and puts something unacceptable at our
// name.
void TestCueFolder::runtimeFolderWhenPrivate_data()
{
    // "runtime": what $XDG_RUNTIME_DIR is; "folder": what stands at <runtime>/zwirbelhaus.
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("folder");
    // True: the cues go to our folder in the runtime folder. False: they go to a folder made for
    // the run in the temporary folder.
    QTest::addColumn<bool>("used");

    QTest::newRow("fresh runtime folder") << "private"
                                          << "none" << true;
    QTest::newRow("runtime with a trailing slash") << "trailing slash"
                                                   << "none" << true;
    QTest::newRow("our folder from an earlier run") << "private"
                                                    << "ours" << true;
    // Being readable by others does not rule a folder out; the rows with 0777 and 0720 show that
    // being writable by them does.
    QTest::newRow("our folder, readable by others") << "private"
                                                    << "ours 0755" << true;

    QTest::newRow("runtime unset") << "unset"
                                   << "none" << false;
    QTest::newRow("runtime empty") << "empty"
                                   << "none" << false;
    QTest::newRow("runtime missing") << "missing"
                                     << "none" << false;
    QTest::newRow("runtime is a file") << "file"
                                       << "none" << false;
    QTest::newRow("runtime is a link to a private folder") << "link"
                                                           << "none" << false;
    QTest::newRow("runtime writable by others") << "0777"
                                                << "none" << false;
    QTest::newRow("runtime writable by the group") << "0770"
                                                   << "none" << false;
    QTest::newRow("runtime of another user") << "nobody"
                                             << "none" << false;

    QTest::newRow("link to a private folder in the way") << "private"
                                                         << "link" << false;
    QTest::newRow("dangling link in the way") << "private"
                                              << "dangling" << false;
    QTest::newRow("file in the way") << "private"
                                     << "file" << false;
    QTest::newRow("folder writable by others in the way") << "private"
                                                          << "0777" << false;
    // 0720 gives the group the write bit but not the read or search bit, so this row fails if only
    // the full group rights are looked for.
    QTest::newRow("folder writable by the group in the way") << "private"
                                                             << "0720" << false;
    QTest::newRow("folder of another user in the way") << "private"
                                                       << "nobody" << false;
}

// Sets up one combination, lets a CueFolder choose and end, and then looks at what is left, both
// where it chose and where it must not have touched anything.
void TestCueFolder::runtimeFolderWhenPrivate()
{
    QFETCH(QString, runtime);
    QFETCH(QString, folder);
    QFETCH(bool, used);
    const QByteArray run = QFile::encodeName(m_run);
    const QString ours = m_run + QStringLiteral("/zwirbelhaus");
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkdir(elsewhere));
    // The target of the links is itself private, so a refusal can only come from the link.
    QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);

    // Lies over the guard from init(). It is destroyed at the end of this function, before
    // cleanup() runs, so the values go back in the right order.
    std::optional<EnvGuard> env;
    if (runtime == QLatin1String("unset")) {
        env.emplace("XDG_RUNTIME_DIR", std::nullopt);
    } else if (runtime == QLatin1String("empty")) {
        env.emplace("XDG_RUNTIME_DIR", QByteArray());
    } else if (runtime == QLatin1String("trailing slash")) {
        // The expected path is the same as without the slash, so a doubled slash in the chosen
        // path would fail the comparison further down.
        env.emplace("XDG_RUNTIME_DIR", run + '/');
    } else if (runtime == QLatin1String("relative")) {
        // A private folder, but found only from the working directory.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        env.emplace("XDG_RUNTIME_DIR", QByteArray("run"));
    } else if (runtime == QLatin1String("missing")) {
        QVERIFY(QDir(m_run).removeRecursively());
    } else if (runtime == QLatin1String("file")) {
        QVERIFY(QDir(m_run).removeRecursively());
        dateiSchreiben(m_run, "kein Ordner");
    } else if (runtime == QLatin1String("link")) {
        QVERIFY(QDir(m_run).removeRecursively());
        QVERIFY(QFile::link(elsewhere, m_run));
    } else if (runtime == QLatin1String("0777") || runtime == QLatin1String("0770")) {
        // The name of the row's case is also its mode, read as octal: "0770" gives 504, which is
        // 0770.
        QCOMPARE(::chmod(run.constData(), runtime.toUInt(nullptr, 8)), 0);
    } else if (runtime == QLatin1String("nobody")) {
        if (!giveAway(m_run)) {
            QSKIP("giving a folder to another user needs root");
        }
    }

    if (folder == QLatin1String("ours") || folder == QLatin1String("ours 0755")) {
        QVERIFY(QDir().mkdir(ours));
        QCOMPARE(::chmod(QFile::encodeName(ours).constData(),
                         folder == QLatin1String("ours") ? 0700 : 0755),
                 0);
        // A file of an earlier run, to show later that taking over an existing folder does not
        // empty it.
        dateiSchreiben(ours + QStringLiteral("/memoryklick"), "von gestern");
    } else if (folder == QLatin1String("link")) {
        QVERIFY(QFile::link(elsewhere, ours));
    } else if (folder == QLatin1String("dangling")) {
        // The target is never made. Creating a folder through the link would make it appear in
        // "elsewhere", which has to be empty at the end.
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/neu"), ours));
    } else if (folder == QLatin1String("file")) {
        dateiSchreiben(ours, "kein Ordner");
    } else if (folder == QLatin1String("0777") || folder == QLatin1String("0720")) {
        QVERIFY(QDir().mkdir(ours));
        QCOMPARE(::chmod(QFile::encodeName(ours).constData(), folder.toUInt(nullptr, 8)), 0);
    } else if (folder == QLatin1String("nobody")) {
        QVERIFY(QDir().mkdir(ours));
        // The mode is right, so the owner is the only thing wrong with this folder.
        QCOMPARE(::chmod(QFile::encodeName(ours).constData(), 0700), 0);
        if (!giveAway(ours)) {
            QSKIP("giving a folder to another user needs root");
        }
    }

    // Outlives the block below, whose end destroys the CueFolder; the checks after it need the
    // path to see what that left.
    QString chosen;
    {
        const CueFolder cues(QStringLiteral("zwirbelhaus"));
        chosen = cues.path();
        // The path ends in a slash, so file names can be appended directly. isPrivate() is given
        // the folder without it.
        QVERIFY(chosen.endsWith(QLatin1Char('/')));
        QCOMPARE(cues.isPerRun(), !used);
        QVERIFY(CueFolder::isPrivate(chosen.chopped(1)));
        if (used) {
            QCOMPARE(chosen, ours + QLatin1Char('/'));
        } else {
            // The run's folder is our name, a hyphen and six characters without a slash. The path
            // of the temporary folder is escaped because it may hold characters with a meaning in
            // the pattern.
            QVERIFY(QRegularExpression(QStringLiteral("^%1/zwirbelhaus-[^/]{6}/$")
                                           .arg(QRegularExpression::escape(m_tmp)))
                        .match(chosen)
                        .hasMatch());
            QCOMPARE(modeOf(chosen), mode_t(0700));
        }
        // The cue files can be created there.
        CueFile::create(chosen + QStringLiteral("memoryneu"), "RIFF");
    }

    if (used) {
        // Kept for later runs, with what earlier runs left.
        QVERIFY(QFileInfo(chosen).isDir());
        QCOMPARE(dateiLesen(chosen + QStringLiteral("memoryneu")), QByteArray("RIFF"));
        // Only a folder that CueFolder made itself has to be exactly 0700; one it found may be
        // 0755.
        if (folder == QLatin1String("none")) {
            QCOMPARE(modeOf(ours), mode_t(0700));
        } else {
            QCOMPARE(dateiLesen(ours + QStringLiteral("/memoryklick")), QByteArray("von gestern"));
        }
    } else {
        // The folder for the run is gone although a cue file was still in it, and nothing else
        // stays in the temporary folder.
        QVERIFY(!QFileInfo::exists(chosen));
        QCOMPARE(entries(m_tmp), QStringList());
    }
    // Nothing was written through a link, nor into what stood in the way.
    QCOMPARE(entries(elsewhere), QStringList());
    // These folders were refused, so the cue file must not have landed in them.
    if (folder == QLatin1String("0777") || folder == QLatin1String("0720") ||
        folder == QLatin1String("nobody")) {
        QCOMPARE(entries(ours), QStringList());
    }
    // The link still stands, neither removed nor replaced by a real folder.
    if (folder == QLatin1String("link") || folder == QLatin1String("dangling")) {
        QVERIFY(QFileInfo(ours).isSymLink());
    }
}

// Without a runtime folder, two CueFolders alive at once each get their own folder, and the end of
// the block removes both with all they hold.
void TestCueFolder::perRunFolderIsMadeAndRemoved()
{
    const EnvGuard noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    // Names a sharer could plant in the temporary folder are no use to them.
    QVERIFY(QDir().mkdir(m_tmp + QStringLiteral("/zwirbelhaus")));
    // Lies outside the temporary folder and is reached only through a link, so its content shows
    // whether the removal followed that link.
    const QString target = m_dir->filePath(QStringLiteral("target"));
    dateiSchreiben(target, "bleibt");

    QString first;
    {
        const CueFolder cues(QStringLiteral("zwirbelhaus"));
        first = cues.path();
        QVERIFY(cues.isPerRun());
        QVERIFY(first.startsWith(m_tmp + QStringLiteral("/zwirbelhaus-")));
        QCOMPARE(modeOf(first), mode_t(0700));
        // Starts while the first one lives, so it must neither share that folder nor clear it
        // away.
        const CueFolder second(QStringLiteral("zwirbelhaus"));
        QVERIFY(second.path() != first);

        // Whatever is inside goes with it; a link is removed, not followed.
        CueFile::create(first + QStringLiteral("memoryklick"), "RIFF");
        QVERIFY(QDir().mkdir(first + QStringLiteral("sub")));
        dateiSchreiben(first + QStringLiteral("sub/datei"), "x");
        QVERIFY(QFile::link(target, first + QStringLiteral("link")));
        // Points at the tree that holds this very folder. A removal that followed it would take
        // the target file and the temporary folder along.
        QVERIFY(QFile::link(m_dir->path(), first + QStringLiteral("ordnerlink")));
    }
    QVERIFY(!QFileInfo::exists(first));
    // Exactly the planted folder is left: both folders of the runs are gone, and the plain name
    // was neither used nor removed.
    QCOMPARE(entries(m_tmp), QStringList(QStringLiteral("zwirbelhaus")));
    QCOMPARE(dateiLesen(target), QByteArray("bleibt"));
    QVERIFY(QFileInfo(m_tmp).isDir());
}

void TestCueFolder::tmpWhenTheTemporaryFolderIsNone_data()
{
    QTest::addColumn<QString>("temp");
    QTest::newRow("temporary folder is a file") << "datei";
    QTest::newRow("temporary folder missing") << "fehlt";
    // From the working directory set below, "tmp" does name an existing folder, so this row is
    // about the path being relative, not about a missing folder.
    QTest::newRow("temporary folder relative") << "relativ";
}

// $TMPDIR naming no folder (left over from another session) still gives a folder for the run,
// in /tmp as other programs take it, and the game its sounds.
void TestCueFolder::tmpWhenTheTemporaryFolderIsNone()
{
    const EnvGuard noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    QFETCH(QString, temp);
    const QString tempPath = m_dir->filePath(temp);
    if (temp == QLatin1String("datei")) {
        dateiSchreiben(tempPath, "kein Ordner");
    }
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // Replaces the value from init() for this test. The missing folder is named by its full path,
    // the relative one only as "tmp".
    const EnvGuard noTemp("TMPDIR", temp == QLatin1String("relativ") ? QByteArray("tmp")
                                                                     : QFile::encodeName(tempPath));
    QString chosen;
    {
        const CueFolder cues(QStringLiteral("zwirbelhaus"));
        chosen = cues.path();
        QVERIFY(cues.isPerRun());
        QVERIFY2(QRegularExpression(QStringLiteral("^/tmp/zwirbelhaus-[^/]{6}/$"))
                     .match(chosen)
                     .hasMatch(),
                 qPrintable(chosen));
        QCOMPARE(modeOf(chosen), mode_t(0700));
        CueFile::create(chosen + QStringLiteral("memoryklick"), "RIFF");
        QCOMPARE(dateiLesen(chosen + QStringLiteral("memoryklick")), QByteArray("RIFF"));
    }
    QVERIFY(!QFileInfo::exists(chosen));
    // Nothing made anywhere else, the root folder and the working directory included.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("fehlt"))));
    // In the relative row this is the folder that "tmp" would have led to.
    QCOMPARE(entries(m_tmp), QStringList());
    // A path put together from an empty folder name would begin at the root, so a stray folder
    // would show up there.
    QCOMPARE(QDir::root().entryList({QStringLiteral("zwirbelhaus*")}, QDir::AllEntries),
             QStringList());
}

void TestCueFolder::restoredWhenGone_data()
{
    // What happens to the folder while the game runs.
    QTest::addColumn<bool>("perRun");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("usable"); // the same name is used again

    // Both kinds of folder meet the same five fates, which makes ten rows.
    for (const bool perRun : {false, true}) {
        const char* where = perRun ? "per-run folder" : "runtime folder";
        QTest::addRow("%s removed", where) << perRun << "removed" << true;
        QTest::addRow("%s left alone", where) << perRun << "kept" << true;
        QTest::addRow("%s replaced by a file", where) << perRun << "file" << false;
        QTest::addRow("%s replaced by a link", where) << perRun << "link" << false;
        QTest::addRow("%s replaced, writable by all", where) << perRun << "0777" << false;
    }
    // Has no per-run counterpart: that folder's parent is the temporary folder, where the
    // replacement has to go.
    QTest::newRow("runtime folder gone with its parent") << false << "parent" << false;
}

// A clean-up of the runtime folder takes our folder with it: it is made again, with the same
// checks; whatever else stands in its place is neither used nor changed, and a fresh folder
// made for the run under a new name takes the cues instead.
void TestCueFolder::restoredWhenGone()
{
    QFETCH(bool, perRun);
    QFETCH(QString, then);
    QFETCH(bool, usable);
    std::optional<EnvGuard> noRuntime;
    if (perRun) {
        noRuntime.emplace("XDG_RUNTIME_DIR", std::nullopt);
    }
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkdir(elsewhere));

    // Under this umask a folder asked for with 0700 comes out as 0500, since 0277 takes away the
    // owner's write bit. The checks for 0700 below therefore hold only if the mode does not depend
    // on the umask. It applies to the whole process and is put back right after restore().
    const mode_t oldMask = ::umask(0277);
    QString folder;
    QString fresherFolder;
    {
        CueFolder cues(QStringLiteral("zwirbelhaus"));
        folder = cues.path().chopped(1);
        QCOMPARE(cues.isPerRun(), perRun);
        CueFile::create(cues.path() + QStringLiteral("memoryklick"), "RIFF");
        // With the folder untouched, restore() has nothing to mend and still reports success.
        QVERIFY(cues.restore());

        if (then != QLatin1String("kept")) {
            QVERIFY(QDir(folder).removeRecursively());
        }
        if (then == QLatin1String("file")) {
            dateiSchreiben(folder, "kein Ordner");
        } else if (then == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere, folder));
        } else if (then == QLatin1String("0777")) {
            QVERIFY(QDir().mkdir(folder));
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        } else if (then == QLatin1String("parent")) {
            // With the runtime folder itself gone, ours cannot be made there again; the last
            // checks make sure that the parent was not created anew either.
            QVERIFY(QDir(m_run).removeRecursively());
        }

        const bool restored = cues.restore();
        ::umask(oldMask);
        QVERIFY(restored);
        // restore() succeeds in either case, but path() may name another folder afterwards, so a
        // caller has to ask for it again.
        QCOMPARE(cues.path() == folder + QLatin1Char('/'), usable);
        if (!usable) {
            const QString fresh = cues.path().chopped(1);
            QVERIFY(QRegularExpression(QStringLiteral("^%1/zwirbelhaus-[^/]{6}$")
                                           .arg(QRegularExpression::escape(m_tmp)))
                        .match(fresh)
                        .hasMatch());
            // Holds also when the run began in the runtime folder: after the change, the folder
            // belongs to this run and is removed with it.
            QVERIFY(cues.isPerRun());
            QVERIFY(CueFolder::isPrivate(fresh));
            QCOMPARE(modeOf(fresh), mode_t(0700));
            // Cue files written before are not carried over, so they have to be created again, as
            // the next line does.
            QCOMPARE(entries(fresh), QStringList());
            CueFile::create(cues.path() + QStringLiteral("memoryklick"), "RIFF");
            fresherFolder = fresh;
        }
        if (usable) {
            QCOMPARE(modeOf(folder), mode_t(0700));
            QVERIFY(CueFolder::isPrivate(folder));
            if (then == QLatin1String("kept")) {
                // An intact folder keeps its cue files, while one that was made again starts
                // empty.
                QCOMPARE(entries(folder), QStringList(QStringLiteral("memoryklick")));
            } else {
                QCOMPARE(entries(folder), QStringList());
                CueFile::create(cues.path() + QStringLiteral("memoryklick"), "RIFF");
            }
        }
    }
    ::umask(oldMask);
    // A folder made for the run goes with it.
    QVERIFY(fresherFolder.isEmpty() || !QFileInfo::exists(fresherFolder));
    // Whatever stood in the way is as it was, also after the end of a run.
    QCOMPARE(entries(elsewhere), QStringList());
    if (then == QLatin1String("file")) {
        QCOMPARE(dateiLesen(folder), QByteArray("kein Ordner"));
    } else if (then == QLatin1String("link")) {
        QVERIFY(QFileInfo(folder).isSymLink());
    } else if (then == QLatin1String("0777")) {
        QVERIFY(QFileInfo(folder).isDir());
    } else if (then == QLatin1String("parent")) {
        QVERIFY(!QFileInfo::exists(m_run));
    } else {
        // Left are the rows "removed" and "kept": the runtime folder stays for later runs, the
        // per-run folder goes at the end of the block.
        QCOMPARE(QFileInfo::exists(folder), !perRun);
    }
}

// Only the first row is to be removed. Each of the others differs from it in one respect that has
// to be enough to spare it.
void TestCueFolder::foldersOfKilledRunsRemoved_data()
{
    QTest::addColumn<Zurueckgelassen>("was");
    QTest::addColumn<bool>("entfernt");
    QTest::newRow("a killed run's") << Zurueckgelassen::Tot << true;
    QTest::newRow("a live run's") << Zurueckgelassen::Lebend << false;
    QTest::newRow("made a moment ago") << Zurueckgelassen::Jung << false;
    QTest::newRow("mode 0755") << Zurueckgelassen::Modus0755 << false;
    QTest::newRow("someone else's") << Zurueckgelassen::Fremd << false;
    QTest::newRow("a link to a folder") << Zurueckgelassen::Link << false;
    QTest::newRow("a file") << Zurueckgelassen::Datei << false;
}

// A start removes what runs killed before it left in the temporary folder, and nothing else:
// a folder made for a run stays locked for as long as the run lives.
void TestCueFolder::foldersOfKilledRunsRemoved()
{
    QFETCH(Zurueckgelassen, was);
    QFETCH(bool, entfernt);
    // Has the form of a name made for a run: our name, a hyphen and six characters.
    const QString folder = m_tmp + QStringLiteral("/zwirbelhaus-AbC123");
    const QString target = m_dir->filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkdir(target));
    dateiSchreiben(target + QStringLiteral("/memoryklick"), "RIFF");
    // Comes after the file is written, because a new entry would set the folder's time to now
    // again.
    QVERIFY(age(target, 3600));
    // Lives until the end of the function, so the lock is still held while the next start looks
    // around.
    std::optional<CueFolder> live;
    if (was == Zurueckgelassen::Lebend) {
        // Ends with this branch, so the runtime folder is back in the environment for the start
        // further down.
        const EnvGuard noRuntime("XDG_RUNTIME_DIR", std::nullopt);
        live.emplace(QStringLiteral("zwirbelhaus"));
        QVERIFY(live->isPerRun());
        // Gives the live folder the name the other rows use. The lock has to hold for the folder
        // itself, whatever it is called now.
        QVERIFY(QFile::rename(live->path().chopped(1), folder));
    } else if (was == Zurueckgelassen::Link) {
        QVERIFY(QFile::link(target, folder));
    } else if (was == Zurueckgelassen::Datei) {
        dateiSchreiben(folder, "RIFF");
    } else {
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(),
                         was == Zurueckgelassen::Modus0755 ? 0755 : 0700),
                 0);
        if (was == Zurueckgelassen::Fremd && !giveAway(folder)) {
            QSKIP("only root can give a folder to another account");
        }
    }
    // isDir() follows links, so the link is excluded by hand; otherwise the file would be written
    // into its target. The file makes sure that a folder with content can be removed too.
    if (QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink()) {
        dateiSchreiben(folder + QStringLiteral("/memoryklick"), "RIFF");
    }
    if (was != Zurueckgelassen::Jung) {
        // Last of all, since adding the file renewed the time. The live folder is aged as well, so
        // its age cannot be what spares it; only the row for the fresh folder keeps its time.
        QVERIFY(age(folder, 3600));
    }

    // Another start, with a runtime folder of its own: the temporary folder is looked at all the
    // same.
    const CueFolder next(QStringLiteral("zwirbelhaus"));
    // This start puts its own folder elsewhere, so the temporary folder holds nothing but what the
    // row left there.
    QVERIFY(!next.isPerRun());
    // exists() follows links and would also be false for a link whose target is gone, so a link
    // still standing is asked for separately.
    QCOMPARE(!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink(), entfernt);
    // In the row with the link, clearing the folder through it would have emptied this one.
    QCOMPARE(entries(target), QStringList(QStringLiteral("memoryklick")));
    // Other names are not ours to look at.
    QCOMPARE(entries(m_tmp), entfernt ? QStringList() : QStringList(QFileInfo(folder).fileName()));
}

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestCueFolder)
#include "tst_cuefolder.moc"
