// SPDX-License-Identifier: GPL-2.0-or-later
// The paths that go on without a word to the player say why in one line on a
// logging category, and only when it is switched on.
#include "tests/dateien.h"
#include "tests/fenster.h"

#include "platform/controls/picturebox.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/audiooutput.h"
#include "platform/system/shellopen.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMutex>
#include <QTest>

namespace {

// Plays five cases in which the game goes on silently, twice per data row: first with logging at
// its default, where no line may be recorded, then with the zwirbelhaus categories switched on,
// where the expected lines must turn up on the row's category. A message handler installed for the
// whole run diverts lines of those categories into a shared list and passes the rest to the
// handler before it. fallSpielen provokes a case and returns its expected lines, so text and cause
// stand together. init empties the list before a row, and cleanup resets the filter rules after
// it.
struct Zeile
{
    QString kategorie;
    QString text;
};

// Not recursive: code that holds it must neither log on a zwirbelhaus category nor call zeilen(),
// as both lock it again.
QMutex s_mutex;
QList<Zeile> s_zeilen;
// Kept for two uses: to pass on messages of other categories and to be put back at the end.
QtMessageHandler s_vorher = nullptr;

// The sound thread logs too.
void mitschreiben(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // A null category becomes an empty array, which lacks the prefix, so such a message takes the
    // way to s_vorher.
    if (QByteArray(context.category).startsWith("zwirbelhaus.")) {
        const QMutexLocker lock(&s_mutex);
        s_zeilen.append({QString::fromLatin1(context.category), text});
        return;
    }
    s_vorher(type, context, text);
}

// Copies the texts out under the lock, so the caller can count and join them after it is released.
QStringList zeilen(const QString& kategorie)
{
    const QMutexLocker lock(&s_mutex);
    QStringList result;
    for (const Zeile& zeile : std::as_const(s_zeilen)) {
        if (zeile.kategorie == kategorie) {
            result.append(zeile.text);
        }
    }
    return result;
}

// Has to agree with ordner in fallSpielen: one case plants this file, the other blocks the folder
// it would lie in.
QString speicherdatei(const Testumgebung& umgebung)
{
    return umgebung.ordner().filePath(QStringLiteral("config/Rezuvadavazez/registry.reg"));
}

// A new value needs its own branch in fallSpielen and a data row. Without the branch no lines are
// expected, and the second half of the test would check nothing.
enum class Fall {
    StoreNotUnderstood,
    FolderInTheWay,
    CueNotPlayable,
    NoSoundOutput,
    LinkNotOpened
};

// Runs the case on a fresh window; gives the lines expected on its category.
QStringList fallSpielen(Fall fall, Testumgebung& umgebung)
{
    const QString ordner = umgebung.ordner().filePath(QStringLiteral("config/Rezuvadavazez"));
    const QString schluessel = QStringLiteral(
        "key Software\\Rezuvadavazez\\ does not open; the best list is neither read nor stored");
    switch (fall) {
    case Fall::StoreNotUnderstood: {
        QDir().mkpath(ordner);
        dateiSchreiben(speicherdatei(umgebung), "Hallo Welt\n");
        auto fenster = umgebung.fenster();
        return {QStringLiteral("cannot understand %1; left as it is").arg(speicherdatei(umgebung)),
                schluessel};
    }
    case Fall::FolderInTheWay: {
        // A plain file under the folder's name makes creating the folder fail.
        dateiSchreiben(ordner, "im Weg");
        auto fenster = umgebung.fenster();
        return {QStringLiteral("cannot make the folder %1").arg(ordner), schluessel};
    }
    case Fall::CueNotPlayable: {
        // tonordner() is joined without a separator, so it has to end in one itself.
        const QString klick = umgebung.tonordner() + QStringLiteral("memoryklick");
        // The private folder as the game makes it, with a cue that is no sound in it.
        // (A folder that cannot be made shows in the write below failing.)
        QDir().mkdir(umgebung.tonordner(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dateiSchreiben(klick, "kein Klang");
        auto fenster = umgebung.fenster();
        QTest::mouseClick(karte(*fenster, 1), Qt::LeftButton);
        return {QStringLiteral("cannot play %1: no wave file that can be read").arg(klick)};
    }
    case Fall::NoSoundOutput: {
        // Has to come before the window is made: no click follows, so the line is due from making
        // the window alone.
        AudioOutput::setOverride(false);
        auto fenster = umgebung.fenster();
        return {QStringLiteral("no sound output found; sound is off")};
    }
    case Fall::LinkNotOpened: {
        // The offscreen platform opens no address at all.
        ShellOpen::setOverride({});
        auto fenster = umgebung.fenster();
        QTest::mouseClick(control<TextLabel>(*fenster, QStringLiteral("Label1")), Qt::LeftButton);
        return {QStringLiteral("the desktop did not open https://www.rezuvadavazez.de/")};
    }
    }
    return {};
}

} // namespace

class TestLogCategories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { s_vorher = qInstallMessageHandler(mitschreiben); }
    void cleanupTestCase() { qInstallMessageHandler(s_vorher); }
    void init() { s_zeilen.clear(); }
    // Runs after a failed check too, so the first half of the next row finds logging at its
    // default again.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void silentPathsSayWhy_data();
    void silentPathsSayWhy();
};

void TestLogCategories::silentPathsSayWhy_data()
{
    QTest::addColumn<Fall>("fall");
    QTest::addColumn<QString>("kategorie");
    QTest::newRow("store file not understood") << Fall::StoreNotUnderstood << "zwirbelhaus.store";
    QTest::newRow("folder cannot be made") << Fall::FolderInTheWay << "zwirbelhaus.store";
    QTest::newRow("cue cannot be played") << Fall::CueNotPlayable << "zwirbelhaus.sound";
    QTest::newRow("no sound output") << Fall::NoSoundOutput << "zwirbelhaus.sound";
    QTest::newRow("link not opened") << Fall::LinkNotOpened << "zwirbelhaus.desktop";
}

void TestLogCategories::silentPathsSayWhy()
{
    QFETCH(Fall, fall);
    QFETCH(QString, kategorie);
    if ((fall == Fall::StoreNotUnderstood || fall == Fall::FolderInTheWay) &&
        !Testumgebung::speicherIstDatei()) {
        QSKIP("the registry has no file to misread and no folder to make");
    }
    if (fall == Fall::LinkNotOpened &&
        QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QSKIP("only the offscreen platform is sure to open no address; a desktop would open it");
    }
    {
        // Off by default.
        Testumgebung umgebung;
        fallSpielen(fall, umgebung);
        QVERIFY(umgebung.meldungen.isEmpty());
        // Released at the end of this block. If it were still held during the second run, the
        // handler would block on it.
        const QMutexLocker lock(&s_mutex);
        QCOMPARE(s_zeilen.size(), 0);
    }
    Testumgebung umgebung;
    // Set before the window is made, because the lines on the store and on missing sound output
    // come while it is being made.
    QLoggingCategory::setFilterRules(QStringLiteral("zwirbelhaus.*=true"));
    const QStringList erwartet = fallSpielen(fall, umgebung);
    // The player still sees nothing.
    QVERIFY(umgebung.meldungen.isEmpty());
    const QStringList gesagt = zeilen(kategorie);
    for (const QString& zeile : erwartet) {
        // Exactly once: a missing line fails and so does a repeated one. Other lines on the
        // category are tolerated and show up in the failure text.
        QVERIFY2(gesagt.count(zeile) == 1, qPrintable(gesagt.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(TestLogCategories)
#include "tst_logcategories.moc"
