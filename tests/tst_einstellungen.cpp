// SPDX-License-Identifier: GPL-2.0-or-later
// The grown-ups' choices: the page driven by keys on the real window, the
// store that keeps them per user, and the start options over them.
#include "tests/fenster.h"

#include "game/legeart.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/textlabel.h"
#include "platform/store/registrykey.h"
#include "shell/einstellungstabelle.h"
#include "shell/scanner.h"
#include "shell/spielerleiste.h"
#include "shell/startoptionen.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMutex>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The order is the page's Tab order from the first row down, and the tests lean on it:
// thePageHoldsTheGame compares a whole round of Tabs with this list, and theFocusIsSeen walks it
// row by row. A row added to the page has to be added here at its place.
const QStringList Namen = {"paare",       "legen",     "ohnepunkte",  "vorlesen",        "scannen",
                           "scanschritt", "verweilen", "verweilzeit", "zeigerverbergen", "toene",
                           "gross",       "spieler",   "zwirbel",     "staerke"};

// The store's log lines, as a parent who switched the category on reads them.
QMutex s_mutex;
// Guarded by s_mutex, since Qt calls a message handler on whichever thread logs.
QStringList s_zeilen;
// Set in initTestCase, called by mitschreiben for each message and put back in cleanupTestCase.
QtMessageHandler s_vorher = nullptr;

// Keeps a copy of the store category's lines and passes every message on to the handler that was
// there before, so the test's normal output goes on unchanged.
void mitschreiben(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The category pointer may be null, so it is tested first. The names are then compared as
    // text, not as addresses.
    if (context.category && QLatin1String(context.category) == QLatin1String("zwirbelhaus.store")) {
        const QMutexLocker lock(&s_mutex);
        s_zeilen.append(text);
    }
    // The lock ended with the block above. The earlier handler therefore runs without it and may
    // log again without blocking on the same mutex.
    s_vorher(type, context, text);
}

// Gives back a copy made under the lock, so the caller can filter and count while other lines
// still come in.
QStringList zeilen()
{
    const QMutexLocker lock(&s_mutex);
    return s_zeilen;
}

// The default is asked of the table itself, so a changed default needs no change in the tests that
// use this.
int standard(Wahl wahl)
{
    return Einstellungstabelle::zeile(wahl).standard;
}

// The game's clock, found by its object name. The callers use the result at once, so a renamed
// timer would crash the test instead of failing a comparison.
QTimer* uhr(Tmemory1& fenster)
{
    return fenster.findChild<QTimer*>(QStringLiteral("Timer1"));
}

QWidget* seite(Tmemory1& fenster)
{
    return fenster.findChild<QWidget*>(QStringLiteral("Einstellungsseite"));
}

// The object name of the widget that has the focus within the window. No focus gives an empty
// name, so a comparison fails with a readable text instead of following a null pointer.
QString fokus(Tmemory1& fenster)
{
    QWidget* w = fenster.focusWidget();
    return w ? w->objectName() : QString();
}

} // namespace

// Each test makes its own Testumgebung before any window. Locals die in reverse order, so the
// windows are gone before their surroundings. What the tests share is the message handler, the
// collected lines, the logging rules and the save hook; init and cleanup reset the last three.
class TestEinstellungen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Installed once for the whole run; the call gives back the handler it replaces.
    void initTestCase() { s_vorher = qInstallMessageHandler(mitschreiben); }
    void cleanupTestCase() { qInstallMessageHandler(s_vorher); }
    // Runs before every test and before every data row, so a count of log lines covers that row
    // alone.
    void init()
    {
        const QMutexLocker lock(&s_mutex);
        s_zeilen.clear();
    }
    // Qt Test runs this also after a failed check or a skip, both of which leave the test early. A
    // failing save hook or a changed logging rule therefore never reaches the next test.
    void cleanup()
    {
        QLoggingCategory::setFilterRules(QString());
        RegistryKey::setSaveHook({});
    }

    void aChoiceIsStoredAndUsedAtTheNextStart();
    void aStartOptionWinsAndIsNotStored();
    void thePlayersAreStoredAndUsedAtTheNextStart();
    void thePlayersOfAnOptionAreNotStored();
    void aWayToPlayDealsAnew();
    void theFirstLookWaitsBehindThePage();
    void nothingChosenStoresNothing();
    void damagedValuesGiveTheDefaults_data();
    void damagedValuesGiveTheDefaults();
    void aChoiceThatCannotBeStoredIsSaid();
    void thePageHoldsTheGame();
    void onlyTheChordOpensIt_data();
    void onlyTheChordOpensIt();
    void everyControlIsNamedAsItsLabel();
    void theFocusIsSeen();
    void startOptions_data();
    void startOptions();
};

// Down on "Paare" picks 12, Tab Tab Tab and Space switch "Vorlesen" on,
// Escape closes; only those two are stored, and the next window starts so.
void TestEinstellungen::aChoiceIsStoredAndUsedAtTheNextStart()
{
    // The first window lives in the inner block. It is destroyed at the block's end, before the
    // store is read and a second window is started over it.
    Testumgebung umgebung;
    {
        auto fenster = aktivesFenster(umgebung);
        QVERIFY(fenster);
        QVERIFY(!fenster->einstellungenOffen());
        tasten(*fenster, QStringLiteral("Ctrl+Shift+O"));
        QVERIFY(fenster->einstellungenOffen());
        QCOMPARE(fokus(*fenster), QStringLiteral("paare"));
        // Down moves the size from the default 14 to the next one, 12. The three Tabs then pass
        // "legen" and "ohnepunkte" and stop at "vorlesen".
        tasten(*fenster, QStringLiteral("Down Tab Tab Tab"));
        QCOMPARE(fokus(*fenster), QStringLiteral("vorlesen"));
        tasten(*fenster, QStringLiteral("Space Escape"));
        QVERIFY(!fenster->einstellungenOffen());
        QVERIFY(seite(*fenster)->isHidden());
        QCOMPARE(fenster->einstellungen().wert(Wahl::Paare), 12);
        // Dealt anew on the board chosen.
        QCOMPARE(fenster->paare(), 12);
        // Twelve pairs need 24 cards, so card 24 is in play and card 25 is put away.
        QVERIFY(!karte(*fenster, 24)->isHidden());
        QVERIFY(karte(*fenster, 25)->isHidden());
        // The voice speaks from the moment the page closes.
        QVERIFY(fenster->stimme());
    }
    // gespeichert reads the store itself, not a window. For a value that is not there it gives
    // "<fehlt>".
    QCOMPARE(gespeichert(QStringLiteral("paare")), QByteArray("12"));
    QCOMPARE(gespeichert(QStringLiteral("vorlesen")), QByteArray("1"));
    for (const QString& name : Namen.mid(2)) {
        if (name != QLatin1String("vorlesen")) {
            QCOMPARE(gespeichert(name), QByteArray("<fehlt>"));
        }
    }
    // This window reads what the first one stored. It is not yet shown, so it has to be shown and
    // made active below before it can take keys.
    auto wieder = umgebung.fenster();
    QCOMPARE(wieder->einstellungen().wert(Wahl::Paare), 12);
    QCOMPARE(wieder->paare(), 12);
    QVERIFY(karte(*wieder, 25)->isHidden());
    QVERIFY(wieder->stimme());
    // Switched off on the page, it is off and stored so.
    wieder->show();
    wieder->activateWindow();
    // Keys go to the widget with the focus, which is only dependable once the window system has
    // made the window active.
    QVERIFY(QTest::qWaitForWindowActive(wieder.get()));
    tasten(*wieder, QStringLiteral("Ctrl+Shift+O Tab Tab Tab Space Return"));
    QVERIFY(!wieder->stimme());
    // The window is still alive here, so the choice is written when the page closes and does not
    // wait for the window's end.
    QCOMPARE(gespeichert(QStringLiteral("vorlesen")), QByteArray("0"));
}

void TestEinstellungen::aStartOptionWinsAndIsNotStored()
{
    Testumgebung umgebung;
    // Every stored value here differs from what the options ask for, except "paare", which no
    // option touches. This shows both which one wins and that the store still counts where no
    // option speaks.
    umgebung.speicherAnlegen(
        "\"vorlesen\"=\"0\"\r\n\"scannen\"=\"0\"\r\n\"scanschritt\"=\"3000\"\r\n"
        "\"paare\"=\"4\"\r\n");
    // "--scannen=1,5" sets two rows: scanning on, and a step of 1.5 seconds, held as 1500
    // milliseconds.
    const Startoptionen optionen =
        Startoptionen::lesen({QStringLiteral("--vorlesen"), QStringLiteral("--scannen=1,5")});
    auto fenster = std::make_unique<Tmemory1>(optionen.vorgaben);
    QVERIFY(fenster->stimme());
    QVERIFY(fenster->scanner());
    // The option's 1500 beats the stored 3000, while the stored 4 pairs hold because no option
    // names a size.
    QCOMPARE(fenster->einstellungen().wert(Wahl::Scanschritt), 1500);
    QCOMPARE(fenster->einstellungen().wert(Wahl::Paare), 4);
    QCOMPARE(fenster->paare(), 4);
    fenster->show();
    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
    // A choice made on the page is stored alone; the options' values are not.
    tasten(*fenster, QStringLiteral("Ctrl+Shift+O"));
    QVERIFY(fenster->einstellungenOffen());
    // The scan has stopped: its switch now works the page.
    QVERIFY(!fenster->scanner());
    // Back past "Fertig", the pictures' row (its choice and its button), the players'
    // rows and "Großes Brett" to "Töne".
    tasten(*fenster, QStringLiteral("Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab "
                                    "Shift+Tab Shift+Tab Space Return"));
    QVERIFY(!fenster->einstellungenOffen());
    QCOMPARE(fenster->einstellungen().wert(Wahl::Toene), 0);
    QVERIFY(fenster->scanner());
    // The scanner runs here at twice the chosen step: 1500 gives 3000. That 3000 is not the stored
    // step, since the value in force was seen to be 1500 above.
    QCOMPARE(fenster->scanner()->schrittdauer(), 2 * 1500);
    // The window goes first, so that anything it might still write at its end is in the store
    // before the store is read.
    fenster.reset();
    QCOMPARE(gespeichert(QStringLiteral("toene")), QByteArray("0"));
    // The run had the voice and the scan on, yet the three values the options covered stand as
    // they were laid down. Closing the page wrote only the changed "toene".
    QCOMPARE(gespeichert(QStringLiteral("vorlesen")), QByteArray("0"));
    QCOMPARE(gespeichert(QStringLiteral("scannen")), QByteArray("0"));
    QCOMPARE(gespeichert(QStringLiteral("scanschritt")), QByteArray("3000"));
    // Without the options the stored choices hold again.
    auto ohne = umgebung.fenster();
    QVERIFY(!ohne->stimme());
    QVERIFY(!ohne->scanner());
    QCOMPARE(ohne->einstellungen().wert(Wahl::Scanschritt), 3000);
    QCOMPARE(ohne->einstellungen().wert(Wahl::Toene), 0);
    // Sound off by choice: the hint offers to switch it on.
    QCOMPARE(control<TextLabel>(*ohne, QStringLiteral("LabelTon"))->caption(),
             QStringLiteral("Ton ein = Taste \" t \""));
    // 0 means switched off by choice. With nothing chosen the same field is -1, as
    // nothingChosenStoresNothing checks.
    QCOMPARE(ohne->zustand().tonan, 0);
}

// The names typed in one line, a comma between them and ten characters to a
// name; the partner and its skill beside them. The next start plays so, and
// an empty line goes back to the game alone.
void TestEinstellungen::thePlayersAreStoredAndUsedAtTheNextStart()
{
    Testumgebung umgebung;
    {
        auto fenster = aktivesFenster(umgebung);
        QVERIFY(fenster);
        QVERIFY(!fenster->runde().mehrere());
        // Back from the first row past "Fertig", the pictures' row, the skill and the partner.
        tasten(*fenster, QStringLiteral("Ctrl+Shift+O Shift+Tab Shift+Tab Shift+Tab Shift+Tab "
                                        "Shift+Tab Shift+Tab"));
        // Makes sure the counted steps back ended at the names. If a row is added below, this
        // fails first, before any letters are typed into the wrong control.
        QCOMPARE(fokus(*fenster), QStringLiteral("spieler"));
        // A fifth name has no room: its comma is refused, its letters join the fourth.
        QTest::keyClicks(fenster->focusWidget(), QStringLiteral("Lena, Ben,Maximiliane,,Tom,Ole"));
        auto* zeile = seite(*fenster)->findChild<QLineEdit*>(QStringLiteral("spieler"));
        // "Maximiliane" has eleven letters, so the last "e" is refused. Of the two commas after it
        // only one is taken. The comma after "Tom" would begin a fifth name, so "Ole" runs on as
        // "TomOle".
        QCOMPARE(zeile->text(), QStringLiteral("Lena, Ben,Maximilian,TomOle"));
        tasten(*fenster, QStringLiteral("Ctrl+A Backspace"));
        QTest::keyClicks(fenster->focusWidget(), QStringLiteral("Lena, Ben,Maximiliane"));
        // Tab leads to the partner and Space switches it on; the next Tab leads to its skill, one
        // Up brings that to 3, and Return closes the page.
        tasten(*fenster, QStringLiteral("Tab Space Tab Up Return"));
        QVERIFY(!fenster->einstellungenOffen());
        // The blank typed before "Ben" stays in the line but is not part of the name.
        QCOMPARE(fenster->einstellungen().namen(Wahl::Mitspieler),
                 (QStringList{"Lena", "Ben", "Maximilian"}));
        // A reference into the window, so it may only be used inside this block. It is taken after
        // the page has closed, when the new players are in place.
        const Spielrunde& runde = fenster->runde();
        // Three names and the partner make four players. The partner comes last, at index 3.
        QCOMPARE(runde.spieler().size(), 4);
        QCOMPARE(runde.spieler().at(1).name, QStringLiteral("Ben"));
        QCOMPARE(runde.spieler().at(3).name, QStringLiteral("Zwirbel"));
        QCOMPARE(runde.computerStaerke(), 3);
        QVERIFY(fenster->spielerleiste()->isVisible());
    }
    // Stored with bare commas, although the line was typed with a blank after the first one.
    QCOMPARE(gespeichert(QStringLiteral("spieler")), QByteArray("Lena,Ben,Maximilian"));
    QCOMPARE(gespeichert(QStringLiteral("zwirbel")), QByteArray("1"));
    QCOMPARE(gespeichert(QStringLiteral("staerke")), QByteArray("3"));
    // The size was passed over and not changed, so it is not written along with the players.
    QCOMPARE(gespeichert(QStringLiteral("paare")), QByteArray("<fehlt>"));
    {
        auto wieder = aktivesFenster(umgebung);
        QVERIFY(wieder);
        QCOMPARE(wieder->runde().spieler().size(), 4);
        QCOMPARE(wieder->runde().spieler().at(0).name, QStringLiteral("Lena"));
        QCOMPARE(wieder->runde().computerStaerke(), 3);
        // Zwirbel off, then the names emptied.
        tasten(*wieder,
               QStringLiteral("Ctrl+Shift+O Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab "
                              "Space Shift+Tab"));
        QCOMPARE(fokus(*wieder), QStringLiteral("spieler"));
        // The page puts a blank after every comma when it fills the line, whereas the store holds
        // the names without blanks.
        QCOMPARE(seite(*wieder)->findChild<QLineEdit*>(QStringLiteral("spieler"))->text(),
                 QStringLiteral("Lena, Ben, Maximilian"));
        tasten(*wieder, QStringLiteral("Ctrl+A Backspace Return"));
        // With the partner off and no names left nobody takes turns, so the window is back to the
        // game alone without a restart.
        QVERIFY(!wieder->runde().mehrere());
        QVERIFY(!wieder->spielerleiste()->isVisible());
        QVERIFY(!wieder->partnerSpielt());
    }
    QCOMPARE(gespeichert(QStringLiteral("spieler")), QByteArray(""));
    // A switch turned off again is kept as 0; its entry is not removed.
    QCOMPARE(gespeichert(QStringLiteral("zwirbel")), QByteArray("0"));
    auto allein = umgebung.fenster();
    QVERIFY(!allein->runde().mehrere());
    // A window that starts with one player has no bar at all, so the pointer is null. The window
    // above had players before, so its bar exists and is only hidden.
    QVERIFY(!allein->spielerleiste());
}

// `--computer` names all who play for the run: the stored children stay
// home, and the store keeps them.
void TestEinstellungen::thePlayersOfAnOptionAreNotStored()
{
    Testumgebung umgebung;
    umgebung.speicherAnlegen("\"spieler\"=\"Lena,Ben\"\r\n\"zwirbel\"=\"0\"\r\n");
    const Startoptionen optionen = Startoptionen::lesen({QStringLiteral("--computer=3")});
    Einstellungen gelesen;
    // The options carry the numbers and the players' names apart, so both are handed over here.
    // The window is then built from the finished settings and not from the numbers alone.
    gelesen.laden(optionen.vorgaben, optionen.namen);
    auto fenster = std::make_unique<Tmemory1>(gelesen);
    fenster->show();
    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
    // One child with the stand-by name "Spieler 1" and the partner. Neither Lena nor Ben from the
    // store takes part, although the store has the partner switched off.
    QCOMPARE(fenster->runde().spieler().size(), 2);
    QCOMPARE(fenster->runde().spieler().at(0).name, QStringLiteral("Spieler 1"));
    QCOMPARE(fenster->runde().computerStaerke(), 3);
    // Sound off on the page: only that is stored.
    tasten(*fenster, QStringLiteral("Ctrl+Shift+O Shift+Tab Shift+Tab Shift+Tab Shift+Tab "
                                    "Shift+Tab Shift+Tab Shift+Tab Shift+Tab Space Return"));
    QCOMPARE(fenster->einstellungen().wert(Wahl::Toene), 0);
    // Closing the page with a change of its own leaves the players from the option in the game.
    QCOMPARE(fenster->runde().computerStaerke(), 3);
    fenster.reset();
    QCOMPARE(gespeichert(QStringLiteral("toene")), QByteArray("0"));
    QCOMPARE(gespeichert(QStringLiteral("spieler")), QByteArray("Lena,Ben"));
    QCOMPARE(gespeichert(QStringLiteral("zwirbel")), QByteArray("0"));
    // The skill 3 came from the option, so even a page closed with another change must not write
    // it.
    QCOMPARE(gespeichert(QStringLiteral("staerke")), QByteArray("<fehlt>"));
    auto ohne = umgebung.fenster();
    QCOMPARE(ohne->runde().spieler().size(), 2);
    QCOMPARE(ohne->runde().spieler().at(1).name, QStringLiteral("Ben"));
    // A skill of 0 means that no partner plays.
    QCOMPARE(ohne->runde().computerStaerke(), 0);
}

// The cards open and no points: the game under way is dropped for a new
// deal of that kind, which the next start deals too.
void TestEinstellungen::aWayToPlayDealsAnew()
{
    Testumgebung umgebung;
    {
        auto fenster = aktivesFenster(umgebung);
        QVERIFY(fenster);
        // Turning a card starts the clock. There has to be a game under way, or its being dropped
        // could not be seen.
        QTest::mouseClick(karte(*fenster, 1), Qt::LeftButton);
        QVERIFY(uhr(*fenster)->isActive());
        // Tab goes to the way to lie and two Ups pick the open cards; the next Tab and Space
        // switch the points off.
        tasten(*fenster, QStringLiteral("Ctrl+Shift+O Tab Up Up Tab Space Return"));
        QVERIFY(!fenster->einstellungenOffen());
        QCOMPARE(fenster->legeart(), Legeart::Offen);
        QVERIFY(fenster->ohnePunkte());
        // A fresh deal waits for its first card, so the clock stands and no card counts as turned.
        QVERIFY(!uhr(*fenster)->isActive());
        QCOMPARE(fenster->zustand().aufgedeckt, 0);
        // The size was not touched, so the new deal has the default 14 pairs.
        QCOMPARE(fenster->paare(), 14);
    }
    // The way to lie is stored as a word, although the settings hold it as a number.
    QCOMPARE(gespeichert(QStringLiteral("legen")), QByteArray("offen"));
    QCOMPARE(gespeichert(QStringLiteral("ohnepunkte")), QByteArray("1"));
    auto wieder = umgebung.fenster();
    QCOMPARE(wieder->legeart(), Legeart::Offen);
    QVERIFY(wieder->ohnePunkte());
}

// All cards shown first: the press that turns them down is not the page's
// Space, and after the page it still is.
void TestEinstellungen::theFirstLookWaitsBehindThePage()
{
    Testumgebung umgebung;
    umgebung.speicherAnlegen("\"legen\"=\"zeigen\"\r\n");
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    QVERIFY(fenster->zustand().ersterBlick);
    tasten(*fenster, QStringLiteral("Ctrl+Shift+O Tab Tab Tab Space"));
    QVERIFY(fenster->einstellungenOffen());
    // The Space did arrive at the page, for it ticked this box. That the first look is still on is
    // therefore no accident of a lost key.
    QVERIFY(seite(*fenster)->findChild<QCheckBox*>(QStringLiteral("vorlesen"))->isChecked());
    QVERIFY(fenster->zustand().ersterBlick);
    // Escape closes the page and must not turn the cards down as well; only the next Space, which
    // goes to the game, does that.
    tasten(*fenster, QStringLiteral("Escape"));
    QVERIFY(fenster->zustand().ersterBlick);
    tasten(*fenster, QStringLiteral("Space"));
    QVERIFY(!fenster->zustand().ersterBlick);
}

// With nothing chosen the store holds what it always held, also after the
// page was opened and closed unchanged.
void TestEinstellungen::nothingChosenStoresNothing()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    // Goes through the table and not through a list written here, so every row is held to its own
    // default.
    for (const Einstellung& e : Einstellungstabelle::zeilen()) {
        QCOMPARE(fenster->einstellungen().wert(e.wahl), e.standard);
    }
    // -1 stands for no choice about the sound, which differs from a chosen 0.
    QCOMPARE(fenster->zustand().tonan, -1);
    tasten(*fenster, QStringLiteral("Ctrl+Shift+O Tab Tab Escape"));
    QVERIFY(!fenster->einstellungenOffen());
    for (const QString& name : Namen) {
        QCOMPARE(gespeichert(name), QByteArray("<fehlt>"));
    }
    // The window does write this value of its own. Finding it shows that the store was there and
    // readable, so the missing values above are truly missing.
    QVERIFY(gespeichert(QStringLiteral("topname")) != "<fehlt>");
}

// Each row gives one raw line for the store, the setting it damages and a piece of text that the
// log line about it must contain.
void TestEinstellungen::damagedValuesGiveTheDefaults_data()
{
    QTest::addColumn<QByteArray>("wert");
    QTest::addColumn<Wahl>("wahl");
    QTest::addColumn<QString>("grund");
    // The number 3 would be an allowed size. Only its type is wrong here, because the store keeps
    // its settings as text.
    QTest::newRow("a number of the wrong type")
        << QByteArray("\"paare\"=dword:00000003") << Wahl::Paare << "paare";
    QTest::newRow("pairs not a number")
        << QByteArray("\"paare\"=\"drei\"") << Wahl::Paare << "not one of the allowed values";
    // The sizes are a list and not a range: 5 lies between the allowed 4 and 6 and is still
    // refused.
    QTest::newRow("pairs out of range")
        << QByteArray("\"paare\"=\"5\"") << Wahl::Paare << "not one of the allowed values";
    QTest::newRow("a way to lie unknown")
        << QByteArray("\"legen\"=\"schief\"") << Wahl::Legen << "not one of the allowed values";
    QTest::newRow("a switch not a number")
        << QByteArray("\"vorlesen\"=\"ja\"") << Wahl::Vorlesen << "not a number";
    QTest::newRow("a switch out of range")
        << QByteArray("\"toene\"=\"-1\"") << Wahl::Toene << "neither 0 nor 1";
    QTest::newRow("a step not a number")
        << QByteArray("\"scanschritt\"=\"schnell\"") << Wahl::Scanschritt << "not a number";
    QTest::newRow("a step too long")
        << QByteArray("\"scanschritt\"=\"7000\"") << Wahl::Scanschritt << "out of range";
    // One below the shortest step of 500 milliseconds. The row above lies beyond the longest,
    // 5000.
    QTest::newRow("a step too short")
        << QByteArray("\"scanschritt\"=\"499\"") << Wahl::Scanschritt << "out of range";
    QTest::newRow("an empty text") << QByteArray("\"gross\"=\"\"") << Wahl::Gross << "not a number";
    // There is room for four names. The whole value is refused and not cut to the first four.
    QTest::newRow("five names") << QByteArray("\"spieler\"=\"a,b,c,d,e\"") << Wahl::Mitspieler
                                << "too many names";
    // Eleven letters where ten are allowed. "Lena" would be good by itself, but no name of a
    // damaged list is used.
    QTest::newRow("a name too long")
        << QByteArray("\"spieler\"=\"Lena,Maximiliane\"") << Wahl::Mitspieler << "a name too long";
    QTest::newRow("names in binary data")
        << QByteArray("\"spieler\"=hex:4c,65") << Wahl::Mitspieler << "spieler";
    // The skills go from 1 to 3.
    QTest::newRow("a skill unknown")
        << QByteArray("\"staerke\"=\"4\"") << Wahl::Staerke << "not one of the allowed values";
    QTest::newRow("binary data") << QByteArray("\"scannen\"=hex:01,00") << Wahl::Scannen
                                 << "scannen";
}

void TestEinstellungen::damagedValuesGiveTheDefaults()
{
    QFETCH(QByteArray, wert);
    QFETCH(Wahl, wahl);
    QFETCH(QString, grund);
    Testumgebung umgebung;
    // A good value beside it is read all the same.
    umgebung.speicherAnlegen(wert + "\r\n\"ohnepunkte\"=\"1\"\r\n");
    // Has to come before the window is made, since the settings are read and complained about
    // while it starts. cleanup takes the rule back.
    QLoggingCategory::setFilterRules(QStringLiteral("zwirbelhaus.store=true"));
    auto fenster = umgebung.fenster();
    QCOMPARE(fenster->einstellungen().wert(wahl), standard(wahl));
    // Holds for every row: either no names were stored or the stored ones were refused as a whole.
    QCOMPARE(fenster->einstellungen().namen(Wahl::Mitspieler), QStringList());
    QVERIFY(!fenster->runde().mehrere());
    QCOMPARE(fenster->einstellungen().wert(Wahl::OhnePunkte), 1);
    // The start goes on without a word to the player.
    QVERIFY(umgebung.meldungen.isEmpty());
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Spielflaeche"))->isHidden());
    const QString name = Einstellungstabelle::zeile(wahl).name;
    const QStringList gesagt = zeilen().filter(QStringLiteral("setting %1:").arg(name));
    // Exactly one line for the damaged setting, so it is neither passed over in silence nor
    // reported twice.
    QCOMPARE(gesagt.size(), 1);
    // The line itself is handed over as the message, so a failure shows what was really logged.
    QVERIFY2(gesagt.first().contains(grund), qPrintable(gesagt.first()));
    QVERIFY2(gesagt.first().contains(QStringLiteral("the default")), qPrintable(gesagt.first()));
    // Nothing is mended on disk until a parent chooses.
    fenster.reset();
    QVERIFY(gespeichert(QStringLiteral("ohnepunkte")) == "1");
}

// A store that cannot be written costs the keeping, never the choice, and
// the parent is told.
void TestEinstellungen::aChoiceThatCannotBeStoredIsSaid()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    // Every step of a save now reports failure. The hook is set after the window is up, so that
    // only the choice made below meets it.
    RegistryKey::setSaveHook([](RegistryKey::SaveStep) { return false; });
    if (!Testumgebung::speicherIstDatei()) {
        QSKIP("the system registry takes no hook to fail its writes");
    }
    tasten(*fenster, QStringLiteral("Ctrl+Shift+O Down Return"));
    QCOMPARE(fenster->einstellungen().wert(Wahl::Paare), 12);
    // One failed choice gives one message, and the choice holds in the running window all the
    // same.
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen.first().text,
             QStringLiteral("Konnte Daten für 'paare' nicht setzen."));
    RegistryKey::setSaveHook({});
    // The value was not left half written: after the failed save the store has no entry for it.
    QCOMPARE(gespeichert(QStringLiteral("paare")), QByteArray("<fehlt>"));
}

// While the page is open the game stands: the clock stopped, and no key
// reaches it; closed, the game goes on where it stood.
void TestEinstellungen::thePageHoldsTheGame()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    QTest::mouseClick(karte(*fenster, 1), Qt::LeftButton);
    QVERIFY(uhr(*fenster)->isActive());
    tasten(*fenster, QStringLiteral("Ctrl+Shift+O"));
    QVERIFY(!uhr(*fenster)->isActive());
    // The page lies over every card.
    QCOMPARE(fenster->childAt(karte(*fenster, 8)->mapTo(fenster.get(), QPoint(50, 50)))->window(),
             fenster.get());
    // childAt gives the topmost widget at a point. The point lies 50 pixels into card 8, turned
    // into the window's coordinates, and what is found there must belong to the page.
    QVERIFY(seite(*fenster)->isAncestorOf(
        fenster->childAt(karte(*fenster, 8)->mapTo(fenster.get(), QPoint(50, 50)))));
    // "w" would resume, "t" switch the sound, Ctrl+A hide the End button.
    tasten(*fenster, QStringLiteral("w t Ctrl+A"));
    // All three keys have an effect in the game, and none of these effects may show while the page
    // is open.
    QVERIFY(!uhr(*fenster)->isActive());
    QCOMPARE(fenster->zustand().tonan, -1);
    QVERIFY(!control<QWidget>(*fenster, QStringLiteral("BSMorphButton1"))->isHidden());
    QVERIFY(fenster->einstellungenOffen());
    // Tab goes round the page's controls, never to a card.
    QStringList runde;
    // Every row, then the pictures' row and its button, "Fertig", and round to the first.
    for (int i = 0; i < Namen.size() + 3; ++i) {
        tasten(*fenster, QStringLiteral("Tab"));
        runde << fokus(*fenster);
    }
    // From "paare" the 17 Tabs pass the other 13 rows, then "bilder", "EigeneBilder" and "Fertig",
    // and the last one is back at "paare". That makes 14 names plus 3.
    QCOMPARE(runde, QStringList(Namen.mid(1)) << "bilder"
                                              << "EigeneBilder"
                                              << "Fertig"
                                              << "paare");
    // One step back from the first row is "Fertig", so here the page is closed by its button and
    // not by Escape or Return.
    tasten(*fenster, QStringLiteral("Shift+Tab Space"));
    QVERIFY(!fenster->einstellungenOffen());
    // The clock had been running when the page opened, so it runs again without another click.
    QVERIFY(uhr(*fenster)->isActive());
    // A single turned card is not yet a move, and opening and closing the page has not counted as
    // one.
    QCOMPARE(fenster->zustand().spielzuege, 0);
}

// The chord has to match exactly: one modifier too few, an Alt too many or another letter leaves
// the page closed.
void TestEinstellungen::onlyTheChordOpensIt_data()
{
    QTest::addColumn<QString>("taste");
    QTest::addColumn<bool>("offen");
    QTest::newRow("Ctrl+Shift+O") << "Ctrl+Shift+O" << true;
    QTest::newRow("Ctrl+O") << "Ctrl+O" << false;
    QTest::newRow("Shift+O") << "Shift+O" << false;
    // AltGr on Windows.
    QTest::newRow("Ctrl+Alt+O") << "Ctrl+Alt+O" << false;
    QTest::newRow("Ctrl+Shift+Alt+O") << "Ctrl+Shift+Alt+O" << false;
    QTest::newRow("Ctrl+Shift+U, IBus' own") << "Ctrl+Shift+U" << false;
}

void TestEinstellungen::onlyTheChordOpensIt()
{
    QFETCH(QString, taste);
    QFETCH(bool, offen);
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    tasten(*fenster, taste);
    QCOMPARE(fenster->einstellungenOffen(), offen);
}

// A carer who cannot see hears each control by its row's label.
void TestEinstellungen::everyControlIsNamedAsItsLabel()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    // Opened by a direct call, because this test is about the controls and not about the keys that
    // lead to them.
    fenster->einstellungenOeffnen();
    QWidget* page = seite(*fenster);
    QVERIFY(page->isVisible());
    // The table drives the check, so a new row is covered by itself. Its control must carry the
    // row's name as object name, or it is not found.
    for (const Einstellung& e : Einstellungstabelle::zeilen()) {
        auto* control = page->findChild<QWidget*>(e.name);
        QVERIFY2(control && control->isVisible(), qPrintable(e.name));
        // Qt owns the returned interface and keeps it, so it is not deleted here.
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(control);
        QVERIFY(zugang);
        QCOMPARE(zugang->text(QAccessible::Name), e.beschriftung);
        QVERIFY(zugang->state().focusable);
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        // The link goes only from a label to its control, so all labels of the page are searched
        // for the one whose buddy is this control.
        const auto label = std::find_if(labels.begin(), labels.end(),
                                        [control](QLabel* l) { return l->buddy() == control; });
        QVERIFY(label != labels.end());
        QCOMPARE((*label)->text(), e.beschriftung);
        QVERIFY((*label)->isVisible());
    }
    // The button has no label beside it; its spoken name comes from its own text.
    auto* fertig = page->findChild<QPushButton*>(QStringLiteral("Fertig"));
    QCOMPARE(QAccessible::queryAccessibleInterface(fertig)->text(QAccessible::Name),
             QStringLiteral("Fertig"));
    QCOMPARE(fertig->text(), QStringLiteral("Fertig"));
}

// The control the keys work shows the ring of the game's keys; the others do not.
void TestEinstellungen::theFocusIsSeen()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    tasten(*fenster, QStringLiteral("Ctrl+Shift+O"));
    // Counts the pixels in the ring's exact colour. Blended pixels at soft edges do not match, so
    // the checks ask for more than 100 on the focused control and for none on the others.
    const auto beringt = [](QWidget* control) {
        // grab draws the control into an image by itself, so other widgets lying over it make no
        // difference, and a ring drawn outside its bounds would not be counted.
        const QImage bild = control->grab().toImage();
        int n = 0;
        for (int y = 0; y < bild.height(); ++y) {
            for (int x = 0; x < bild.width(); ++x) {
                // The comparison adds 1 for a match and 0 otherwise.
                n += bild.pixelColor(x, y) == QColor(176, 0, 64);
            }
        }
        return n;
    };
    QWidget* page = seite(*fenster);
    // The table's rows, then the pictures' row: its choice and its button.
    const QStringList reihe = QStringList(Namen) << "bilder"
                                                 << "EigeneBilder";
    for (const QString& name : reihe) {
        QCOMPARE(fokus(*fenster), name);
        QVERIFY2(beringt(page->findChild<QWidget*>(name)) > 100, qPrintable(name));
        tasten(*fenster, QStringLiteral("Tab"));
        // The Tab has just moved the focus on, so the ring must be gone from this control
        // completely.
        QCOMPARE(beringt(page->findChild<QWidget*>(name)), 0);
    }
    // The last Tab of the loop went from "EigeneBilder" to here.
    QVERIFY(beringt(page->findChild<QWidget*>(QStringLiteral("Fertig"))) > 100);
}

// The columns are the arguments, the settings the options alone must yield, what lies in the store
// beforehand, and the exact text said to the user, which is empty when every argument was taken.
void TestEinstellungen::startOptions_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<Vorgaben>("vorgaben");
    QTest::addColumn<Vorgaben>("gespeichert");
    QTest::addColumn<QString>("meldung");
    const Vorgaben nichts;
    QTest::newRow("none") << QStringList{} << nichts << nichts << "";
    QTest::newRow("pairs") << QStringList{"--paare=3"} << Vorgaben{{Wahl::Paare, 3}} << nichts
                           << "";
    // Both ways to lie write the same setting, so the later one replaces the earlier, and the
    // message names both and the one that holds.
    QTest::newRow("the modes, the last way to lie wins")
        << QStringList{"--zeigen", "--ohne-punkte", "--offen", "--gross"}
        << Vorgaben{{Wahl::Legen, static_cast<int>(Legeart::Offen)},
                    {Wahl::OhnePunkte, 1},
                    {Wahl::Gross, 1}}
        << nichts << "--zeigen und --offen gehen nicht zusammen; es gilt --offen.\n";
    // A refused size sets nothing, so the run falls back to the default, and the message names
    // that 14.
    QTest::newRow("pairs not a size")
        << QStringList{"--paare=5"} << nichts << nichts
        << "--paare=5: möglich sind 2, 3, 4, 6, 8, 10, 12 und 14; es geht mit 14 Paaren weiter.\n";
    // The same refusal over a stored size: now the 6 from the store is in force and is the number
    // named.
    QTest::newRow("pairs without a number, the stored size holds")
        << QStringList{"--paare"} << nichts << Vorgaben{{Wahl::Paare, 6}}
        << "--paare: möglich sind 2, 3, 4, 6, 8, 10, 12 und 14; es geht mit 6 Paaren weiter.\n";
    QTest::newRow("scan and voice")
        << QStringList{"--scannen=3", "--vorlesen"}
        << Vorgaben{{Wahl::Scannen, 1}, {Wahl::Scanschritt, 3000}, {Wahl::Vorlesen, 1}} << nichts
        << "";
    // Said once all are read: the step that is used, not the one the bad value would leave.
    QTest::newRow("a bad step, then a good one")
        << QStringList{"--scannen=x", "--scannen=3"}
        << Vorgaben{{Wahl::Scannen, 1}, {Wahl::Scanschritt, 3000}} << nichts
        << "--scannen=x: die Schrittzeit ist eine Zahl von 0,5 bis 5 Sekunden; es geht mit 3 "
           "Sekunden weiter.\n";
    // 0.4 seconds is below the limit of 0.5. The scan is switched on all the same and only the
    // step is refused, so the stored 1500 milliseconds are named as "1,5".
    QTest::newRow("a bad step, the stored one holds")
        << QStringList{"--scannen=0,4"} << Vorgaben{{Wahl::Scannen, 1}}
        << Vorgaben{{Wahl::Scanschritt, 1500}}
        << "--scannen=0,4: die Schrittzeit ist eine Zahl von 0,5 bis 5 Sekunden; es geht mit 1,5 "
           "Sekunden weiter.\n";
    // A switch given a value counts as unknown and does not switch anything on. "--einstellungen"
    // is a good argument and so is missing from the list, which gathers all refused ones in one
    // line.
    QTest::newRow("a switch takes no value")
        << QStringList{"--vorlesen=1", "--einstellungen", "-x"} << nichts << nichts
        << "Unbekannt und übergangen: --vorlesen=1 -x\n"
           "Möglich sind --paare=N, --zeigen, --offen, --ohne-punkte, --vorlesen, "
           "--scannen[=SEKUNDEN], --verweilen[=SEKUNDEN], --gross, --spieler=NAMEN, "
           "--computer[=1|2|3], --bilder=ORDNER, --einstellungen und --help.\n";
    // Either of the players' options names everyone who plays.
    QTest::newRow("players") << QStringList{"--spieler=Lena,Ben"} << Vorgaben{{Wahl::Zwirbel, 0}}
                             << Vorgaben{{Wahl::Zwirbel, 1}, {Wahl::Staerke, 1}} << "";
    // Without a number the option leaves the skill alone, so the stored 3 stays in force.
    QTest::newRow("the partner at the stored skill")
        << QStringList{"--computer"} << Vorgaben{{Wahl::Zwirbel, 1}} << Vorgaben{{Wahl::Staerke, 3}}
        << "";
    QTest::newRow("the partner at a skill of its own")
        << QStringList{"--computer=1"} << Vorgaben{{Wahl::Zwirbel, 1}, {Wahl::Staerke, 1}}
        << Vorgaben{{Wahl::Staerke, 3}} << "";
    // 0 is no skill, but the wish for the partner itself is kept; it plays at the stored 3.
    QTest::newRow("the partner at a skill it has not")
        << QStringList{"--computer=0"} << Vorgaben{{Wahl::Zwirbel, 1}}
        << Vorgaben{{Wahl::Staerke, 3}}
        << "--computer=0: möglich sind 1, 2 und 3; es geht mit Stärke 3 weiter.\n";
    QTest::newRow("dwell") << QStringList{"--verweilen"} << Vorgaben{{Wahl::Verweilen, 1}} << nichts
                           << "";
    // Comma and point are both read as the decimal sign. The second option replaces the first,
    // 1500 by 300, and 0.3 is the shortest time still allowed.
    QTest::newRow("dwell with a comma, and a point")
        << QStringList{"--verweilen=1,5", "--verweilen=0.3"}
        << Vorgaben{{Wahl::Verweilen, 1}, {Wahl::Verweilzeit, 300}} << nichts << "";
    // 5 seconds is above the limit of 3. The default of one second is named, with "Sekunde" in the
    // singular.
    QTest::newRow("dwell too long")
        << QStringList{"--verweilen=5"} << Vorgaben{{Wahl::Verweilen, 1}} << nichts
        << "--verweilen=5: die Verweilzeit ist eine Zahl von 0,3 bis 3 Sekunden; es geht mit 1 "
           "Sekunde weiter.\n";
    QTest::newRow("dwell too short, the stored time holds")
        << QStringList{"--verweilen=0,2"} << Vorgaben{{Wahl::Verweilen, 1}}
        << Vorgaben{{Wahl::Verweilzeit, 2000}}
        << "--verweilen=0,2: die Verweilzeit ist eine Zahl von 0,3 bis 3 Sekunden; es geht mit 2 "
           "Sekunden weiter.\n";
}

// Each option sets its row for the run; what is said about a value not taken
// names the value the run then has, stored or default.
void TestEinstellungen::startOptions()
{
    QFETCH(QStringList, argumente);
    QFETCH(Vorgaben, vorgaben);
    // Inside this function the name means the column and hides the helper that reads the store.
    QFETCH(Vorgaben, gespeichert);
    QFETCH(QString, meldung);
    const Startoptionen optionen = Startoptionen::lesen(argumente);
    // Compared before any store is laid down: reading the options does not depend on what is
    // stored.
    QCOMPARE(optionen.vorgaben, vorgaben);
    QCOMPARE(optionen.einstellungen, argumente.contains(QStringLiteral("--einstellungen")));
    Testumgebung umgebung;
    QByteArray werte;
    for (const auto& [wahl, wert] : gespeichert) {
        const Einstellung& e = Einstellungstabelle::zeile(wahl);
        // The table itself turns each number into its stored text, so the lines look as the
        // program would write them; 6 pairs become "paare"="6".
        werte += "\"" + e.name.toLatin1() + "\"=\"" + e.alsText(wert).toLatin1() + "\"\r\n";
    }
    umgebung.speicherAnlegen(werte);
    auto fenster = std::make_unique<Tmemory1>(optionen.vorgaben);
    // The options do not know the stored values. They ask for the value in force through this
    // function, so the window has to exist first.
    QCOMPARE(optionen.meldung([&](Wahl w) { return fenster->einstellungen().wert(w); }), meldung);
    for (const Einstellung& e : Einstellungstabelle::zeilen()) {
        // An option comes before the stored value and the stored value before the default. Every
        // row of the table is checked, so an option that changed a foreign row would be noticed.
        const int erwartet = vorgaben.count(e.wahl)      ? vorgaben.at(e.wahl)
                             : gespeichert.count(e.wahl) ? gespeichert.at(e.wahl)
                                                         : e.standard;
        QCOMPARE(fenster->einstellungen().wert(e.wahl), erwartet);
    }
}

// Gives the program its main with an application object for the widgets. The moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestEinstellungen)
#include "tst_einstellungen.moc"
