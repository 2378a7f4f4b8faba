// SPDX-License-Identifier: GPL-2.0-or-later
// Looking for the sound output: found on a running server; on a machine where
// none runs, the answer is no and no server is started behind the user's back.
// The search lives once per process, so each case runs it in a fresh one.
#include "platform/sound/audiooutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

// What the search answers in a fresh process with this environment; if asked,
// as an ordinary user, since libpulse never starts a server for root.
QString probe(const QProcessEnvironment& environment, const QString& program,
              bool ordinaryUser = false)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (ordinaryUser && ::getuid() == 0) {
        process.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
                ::_exit(3);
            }
        });
    }
    process.start(program, {QStringLiteral("--probe")});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("(hung)");
    }
    if (process.exitCode() == 3) {
        return QStringLiteral("(no ordinary user)");
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestAudioOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foundOnARunningServer();
    void noServerMeansNoOutputAndNoServerStarted();
};

void TestAudioOutput::foundOnARunningServer()
{
    if (qgetenv("ZWIRBEL_REQUIRE_AUDIO") != "1") {
        QSKIP("no sound server; run through tests/with-audio.sh");
    }
    QCOMPARE(
        probe(QProcessEnvironment::systemEnvironment(), QCoreApplication::applicationFilePath()),
        QStringLiteral("yes"));
}

void TestAudioOutput::noServerMeansNoOutputAndNoServerStarted()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()) {
        QSKIP("pulseaudio is not installed, so nothing could be started anyway");
    }
    // A user's machine as Debian sets it up, except that no server runs:
    // clients may start one, and nothing points at a server.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* sub : {"run", "home", "config"}) {
        QVERIFY(QDir(dir.path()).mkdir(QString::fromLatin1(sub)));
    }
    QFile conf(dir.filePath(QStringLiteral("client.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("autospawn = yes\n");
    conf.close();
    if (::getuid() == 0) {
        for (const QString& path :
             {dir.path(), dir.filePath(QStringLiteral("run")), dir.filePath(QStringLiteral("home")),
              dir.filePath(QStringLiteral("config")), conf.fileName()}) {
            QVERIFY(::chown(QFile::encodeName(path).constData(), nobody, nobody) == 0);
        }
    }
    QVERIFY(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("run"))).constData(), 0700) == 0);
    // A copy the ordinary user can reach, wherever the build folder is.
    const QString program = dir.filePath(QStringLiteral("probe"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PULSE_SERVER", "PULSE_COOKIE", "PULSE_RUNTIME_PATH",
                             "DBUS_SESSION_BUS_ADDRESS", "PIPEWIRE_REMOTE", "DISPLAY"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), conf.fileName());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));

    const QString answer = probe(environment, program, true);
    if (answer == QLatin1String("(no ordinary user)")) {
        QSKIP("cannot run the search as an ordinary user here");
    }
    // A server started by the search leaves its pid here; it must not outlive the test.
    QFile pidFile(dir.filePath(QStringLiteral("run/pulse/pid")));
    if (pidFile.open(QIODevice::ReadOnly)) {
        const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
        if (pid > 0) {
            ::kill(pid, SIGTERM);
        }
    }
    QCOMPARE(answer, QStringLiteral("no"));
    QVERIFY2(!QFileInfo::exists(dir.filePath(QStringLiteral("run/pulse/pid"))),
             "a sound server was started");
}

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--probe") == 0) {
        QCoreApplication app(argc, argv);
        std::puts(AudioOutput::systemAvailable() ? "yes" : "no");
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestAudioOutput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_audiooutput.moc"
