// SPDX-License-Identifier: GPL-2.0-or-later
// The real window on a machine shared with others: whatever another account
// plants in the shared temporary folder, or in place of our private folder,
// changes nothing in the game; inside the private folder the cue files keep
// their rules.
#include "tests/dateien.h"
#include "tests/fenster.h"
#include "tests/kleinesdateisystem.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/sound/cuefolder.h"
#include "platform/sound/wavesound.h"
#include "platform/system/resourcestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QStringList Tonnamen = {QStringLiteral("Beginn"), QStringLiteral("Klick"),
                              QStringLiteral("Richtig")};

// What another account can leave in the shared temporary folder under every
// name the game once used there.
void fallenStellen(const QString& tmp, const QString& ziel)
{
    QVERIFY(QDir().mkdir(tmp + QStringLiteral("/memoryklick")));
    dateiSchreiben(tmp + QStringLiteral("/memoryrichtig"), "RIFF fremder Ton");
    QVERIFY(QFile::link(ziel, tmp + QStringLiteral("/memorybeginn")));
    QVERIFY(QFile::link(ziel, tmp + QStringLiteral("/memoryfertig")));
    QVERIFY(QDir().mkdir(tmp + QStringLiteral("/zwirbelhaus")));
}

QStringList eintraege(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System |
                                  QDir::Hidden);
}

void ersterPaarFinden(Tmemory1& fenster)
{
    for (const int s : slotsVon(fenster, 1)) {
        QTest::mouseClick(karte(fenster, s), Qt::LeftButton);
    }
}

} // namespace

class TestCueFolderShared : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plantedFilesChangeNothing_data();
    void plantedFilesChangeNothing();
    void cueRulesHoldInThePrivateFolder();
    void folderGoneWhilePlaying_data();
    void folderGoneWhilePlaying();
    void temporaryFolderNotOurs_data();
    void temporaryFolderNotOurs();
    void folderNameTakenWhilePlaying();
    void cueCutShortIsWrittenAgain_data();
    void cueCutShortIsWrittenAgain();
    void cuesThatCannotBeHadStopNothing();
};

void TestCueFolderShared::plantedFilesChangeNothing_data()
{
    // What stands where the private folder in the runtime folder would go.
    QTest::addColumn<QString>("stattOrdner");
    QTest::addColumn<bool>("laufzeitordner");
    QTest::newRow("runtime folder") << "" << true;
    QTest::newRow("no runtime folder") << "unset" << false;
    QTest::newRow("link to another folder") << "link" << false;
    QTest::newRow("folder writable by all") << "0777" << false;
    QTest::newRow("folder of another user") << "nobody" << false;
}

void TestCueFolderShared::plantedFilesChangeNothing()
{
    QFETCH(QString, stattOrdner);
    QFETCH(bool, laufzeitordner);
    Testumgebung umgebung;
    const QString tmp = umgebung.ordner().filePath(QStringLiteral("tmp"));
    const QString fremd = umgebung.ordner().filePath(QStringLiteral("fremd"));
    QVERIFY(QDir().mkdir(fremd));
    const QString ziel = fremd + QStringLiteral("/ziel");
    fallenStellen(tmp, ziel);
    const QString privat = umgebung.tonordner().chopped(1);
    if (stattOrdner == QLatin1String("unset")) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else if (stattOrdner == QLatin1String("link")) {
        QVERIFY(QFile::link(fremd, privat));
    } else if (stattOrdner == QLatin1String("0777")) {
        QVERIFY(QDir().mkdir(privat));
        QCOMPARE(::chmod(QFile::encodeName(privat).constData(), 0777), 0);
    } else if (stattOrdner == QLatin1String("nobody")) {
        QVERIFY(QDir().mkdir(privat));
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr ||
            ::chown(QFile::encodeName(privat).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            QSKIP("giving a folder to another user needs root");
        }
    }
    const QStringList gepflanzt = eintraege(tmp);

    QString temppfad;
    {
        auto fenster = umgebung.fenster();
        temppfad = fenster->zustand().temppfad;
        if (laufzeitordner) {
            QCOMPARE(temppfad, umgebung.tonordner());
        } else {
            QVERIFY(temppfad.startsWith(tmp + QStringLiteral("/zwirbelhaus-")));
        }
        fenster->zustand().tonan = -1;
        ersterPaarFinden(*fenster);

        // The game plays on: no error, the pair cue from our own file.
        QVERIFY(umgebung.meldungen.isEmpty());
        QCOMPARE(fenster->zustand().paare, 1);
        QCOMPARE(fenster->findChild<TXRVSound*>(QStringLiteral("Sound"))->soundFile(),
                 temppfad + QStringLiteral("memoryrichtig"));
        for (const QString& ton : Tonnamen) {
            QCOMPARE(dateiLesen(temppfad + QStringLiteral("memory") + ton.toLower()),
                     ResourceStore::load(ton));
        }
    }

    // What was planted is as it was, and nothing was written through it.
    QCOMPARE(dateiLesen(tmp + QStringLiteral("/memoryrichtig")), QByteArray("RIFF fremder Ton"));
    QVERIFY(QDir(tmp + QStringLiteral("/memoryklick")).isEmpty());
    QVERIFY(QDir(tmp + QStringLiteral("/zwirbelhaus")).isEmpty());
    QVERIFY(!QFileInfo::exists(ziel));
    QCOMPARE(eintraege(fremd), QStringList());
    if (stattOrdner == QLatin1String("0777") || stattOrdner == QLatin1String("nobody")) {
        QCOMPARE(eintraege(privat), QStringList());
    }
    // A folder made for the run goes with it; the runtime folder is kept.
    QCOMPARE(QFileInfo::exists(temppfad), laufzeitordner);
    QCOMPARE(eintraege(tmp), gepflanzt);
}

void TestCueFolderShared::cueRulesHoldInThePrivateFolder()
{
    Testumgebung umgebung;
    const QString ordner = umgebung.tonordner();
    QVERIFY(QDir().mkpath(ordner));
    // A file from an earlier run is kept; a directory in the way is the creation error.
    dateiSchreiben(ordner + QStringLiteral("memoryrichtig"), "RIFF eigener Ton");
    QVERIFY(QDir().mkdir(ordner + QStringLiteral("memoryklick")));

    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    QTest::mouseClick(karte(*fenster, slotsVon(*fenster, 1).at(0)), Qt::LeftButton);
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen[0].text, QStringLiteral("Datei %1memoryklick kann nicht "
                                                        "erstellt werden.")
                                             .arg(ordner));
    QVERIFY(QDir(ordner + QStringLiteral("memoryklick")).isEmpty());

    QVERIFY(QDir(ordner + QStringLiteral("memoryklick")).removeRecursively());
    ersterPaarFinden(*fenster);
    QCOMPARE(dateiLesen(ordner + QStringLiteral("memoryrichtig")), QByteArray("RIFF eigener Ton"));
    QCOMPARE(dateiLesen(ordner + QStringLiteral("memoryklick")),
             ResourceStore::load(QStringLiteral("Klick")));
}

void TestCueFolderShared::folderGoneWhilePlaying_data()
{
    QTest::addColumn<bool>("laufzeitordner");
    QTest::addColumn<QString>("tmpdir"); // "": the test's temporary folder
    QTest::newRow("runtime folder") << true << "";
    QTest::newRow("folder of the run") << false << "";
    QTest::newRow("folder of the run, TMPDIR missing") << false << "fehlt";
}

// A clean-up of the runtime folder while a game runs, or a temporary folder that was never
// there: the cards still turn, with their cues, in a folder of ours alone.
void TestCueFolderShared::folderGoneWhilePlaying()
{
    QFETCH(bool, laufzeitordner);
    QFETCH(QString, tmpdir);
    Testumgebung umgebung;
    if (!laufzeitordner) {
        qunsetenv("XDG_RUNTIME_DIR");
    }
    if (!tmpdir.isEmpty()) {
        qputenv("TMPDIR", QFile::encodeName(umgebung.ordner().filePath(tmpdir)));
    }
    auto fenster = umgebung.fenster();
    const QString temppfad = fenster->zustand().temppfad;
    QVERIFY(QFile::exists(temppfad + QStringLiteral("memorybeginn")));
    fenster->zustand().tonan = -1;

    QVERIFY(QDir(temppfad).removeRecursively());
    ersterPaarFinden(*fenster);
    QVERIFY2(umgebung.meldungen.isEmpty(), qPrintable(umgebung.meldungen.value(0).text));
    QCOMPARE(fenster->zustand().paare, 1);
    QVERIFY(CueFolder::isPrivate(temppfad.chopped(1)));
    for (const QString& ton : {QStringLiteral("Klick"), QStringLiteral("Richtig")}) {
        QCOMPARE(dateiLesen(temppfad + QStringLiteral("memory") + ton.toLower()),
                 ResourceStore::load(ton));
    }
    QCOMPARE(fenster->findChild<TXRVSound*>(QStringLiteral("Sound"))->soundFile(),
             temppfad + QStringLiteral("memoryrichtig"));
    QVERIFY(!QFileInfo::exists(umgebung.ordner().filePath(QStringLiteral("fehlt"))));
    fenster.reset();
    QCOMPARE(QFileInfo::exists(temppfad), laufzeitordner);
}

void TestCueFolderShared::temporaryFolderNotOurs_data()
{
    QTest::addColumn<QString>("tmpdir");
    QTest::newRow("not writable") << "read-only";
    QTest::newRow("writable by all, no sticky bit") << "0777";
}

// A $TMPDIR this user cannot write (inherited through su or sudo -E), or one where others could
// move our folder aside: the folder of the run goes to /tmp, and every cue is had.
void TestCueFolderShared::temporaryFolderNotOurs()
{
    QFETCH(QString, tmpdir);
    Testumgebung umgebung;
    qunsetenv("XDG_RUNTIME_DIR");
    const QString tmp = umgebung.ordner().filePath(QStringLiteral("tmp"));
    std::unique_ptr<KleinesDateisystem> dateisystem;
    if (tmpdir == QLatin1String("read-only")) {
        dateisystem = std::make_unique<KleinesDateisystem>(tmp);
        if (!dateisystem->gemountet()) {
            QVERIFY2(::geteuid() != 0, qPrintable(dateisystem->fehler()));
            QSKIP("mounting a small file system needs root");
        }
        QCOMPARE(::chmod(QFile::encodeName(tmp).constData(), 0755), 0);
        QVERIFY(dateisystem->schreibgeschuetzt(true));
    } else {
        QCOMPARE(::chmod(QFile::encodeName(tmp).constData(), 0777), 0);
    }

    QString temppfad;
    {
        auto fenster = umgebung.fenster();
        temppfad = fenster->zustand().temppfad;
        QVERIFY2(temppfad.startsWith(QStringLiteral("/tmp/zwirbelhaus-")), qPrintable(temppfad));
        QVERIFY(CueFolder::isPrivate(temppfad.chopped(1)));
        QCOMPARE(dateiLesen(temppfad + QStringLiteral("memorybeginn")),
                 ResourceStore::load(QStringLiteral("Beginn")));
        ersterPaarFinden(*fenster);
        QVERIFY2(umgebung.meldungen.isEmpty(), qPrintable(umgebung.meldungen.value(0).text));
        QCOMPARE(fenster->zustand().paare, 1);
    }
    QCOMPARE(eintraege(tmp), QStringList());
    QVERIFY(!QFileInfo::exists(temppfad));
}

// Our folder of the run vanishes (a clean-up of /tmp) and a folder of the same name appears
// that others may write: the cues go to a fresh folder under a name nobody knew.
void TestCueFolderShared::folderNameTakenWhilePlaying()
{
    Testumgebung umgebung;
    qunsetenv("XDG_RUNTIME_DIR");
    auto fenster = umgebung.fenster();
    const QString vorher = fenster->zustand().temppfad;
    QVERIFY(QDir(vorher).removeRecursively());
    QVERIFY(QDir().mkdir(vorher));
    QCOMPARE(::chmod(QFile::encodeName(vorher).constData(), 0777), 0);

    fenster->zustand().tonan = -1;
    ersterPaarFinden(*fenster);
    QVERIFY2(umgebung.meldungen.isEmpty(), qPrintable(umgebung.meldungen.value(0).text));
    QCOMPARE(fenster->zustand().paare, 1);
    const QString jetzt = fenster->zustand().temppfad;
    QVERIFY(jetzt != vorher);
    QVERIFY(jetzt.startsWith(umgebung.ordner().filePath(QStringLiteral("tmp/zwirbelhaus-"))));
    QVERIFY(CueFolder::isPrivate(jetzt.chopped(1)));
    QCOMPARE(dateiLesen(jetzt + QStringLiteral("memoryrichtig")),
             ResourceStore::load(QStringLiteral("Richtig")));
    QCOMPARE(fenster->findChild<TXRVSound*>(QStringLiteral("Sound"))->soundFile(),
             jetzt + QStringLiteral("memoryrichtig"));
    // What took the name is left as it was.
    QCOMPARE(eintraege(vorher), QStringList());
    fenster.reset();
    QVERIFY(!QFileInfo::exists(jetzt));
    QVERIFY(QFileInfo(vorher).isDir());
}

void TestCueFolderShared::cueCutShortIsWrittenAgain_data()
{
    QTest::addColumn<int>("laenge"); // bytes of the cue that a killed run left
    QTest::newRow("empty") << 0;
    QTest::newRow("its first bytes") << 6;
    QTest::newRow("half") << -2;
    QTest::newRow("all but one byte") << -1;
}

// A run killed between creating a cue file and writing it (or while another run wrote it)
// leaves it cut short: the next run writes it again and sounds it whole.
void TestCueFolderShared::cueCutShortIsWrittenAgain()
{
    QFETCH(int, laenge);
    Testumgebung umgebung;
    const QByteArray beginn = ResourceStore::load(QStringLiteral("Beginn"));
    const qsizetype n = laenge == -2   ? beginn.size() / 2
                        : laenge == -1 ? beginn.size() - 1
                                       : qsizetype(laenge);
    QVERIFY(QDir().mkdir(umgebung.tonordner()));
    QCOMPARE(::chmod(QFile::encodeName(umgebung.tonordner()).constData(), 0700), 0);
    dateiSchreiben(umgebung.tonordner() + QStringLiteral("memorybeginn"), beginn.left(n));

    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(dateiLesen(umgebung.tonordner() + QStringLiteral("memorybeginn")), beginn);
    QCOMPARE(eintraege(umgebung.tonordner()), QStringList{QStringLiteral("memorybeginn")});
}

// Cues that cannot be made (a directory in the way of each file) are reported once, and the
// start, a click, "Neu" and "Ende" all go on as with the sound off: no cue, no wait.
void TestCueFolderShared::cuesThatCannotBeHadStopNothing()
{
    Testumgebung umgebung;
    QVERIFY(QDir().mkdir(umgebung.tonordner()));
    QCOMPARE(::chmod(QFile::encodeName(umgebung.tonordner()).constData(), 0700), 0);
    for (const char* ton : {"memorybeginn", "memoryklick", "memoryneu", "memoryende"}) {
        QVERIFY(QDir().mkdir(umgebung.tonordner() + QLatin1String(ton)));
    }

    auto fenster = umgebung.fenster();
    fenster->show();
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen[0].text,
             QStringLiteral("Datei %1memorybeginn kann nicht erstellt werden.")
                 .arg(umgebung.tonordner()));
    // The start went on to its end: the best list is shown.
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"))->caption(),
             QStringLiteral("__________"));
    QVERIFY(fenster->zustand().tonan != 0);

    QTest::mouseClick(karte(*fenster, 1), Qt::LeftButton);
    QCOMPARE(fenster->zustand().aufgedeckt, 1);

    control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2"))->click();
    QCOMPARE(fenster->zustand().aufgedeckt, 0);
    QCOMPARE(karte(*fenster, 1)->picture().width(), 200);

    control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton1"))->click();
    QVERIFY(!fenster->isVisible());
    QCOMPARE(umgebung.wartezeiten, QList<int>{});
    QCOMPARE(umgebung.meldungen.size(), 1);
}

QTEST_MAIN(TestCueFolderShared)
#include "tst_cuefolder_shared.moc"
