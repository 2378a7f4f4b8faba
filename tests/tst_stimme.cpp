// SPDX-License-Identifier: GPL-2.0-or-later
// The game's own voice on the real window: off unless asked for, and then
// what it says at each moment: the card or button the ring moves to ("Karte
// 9" while face down, its picture once face up), and every announcement of
// the game. What the voice hands to the sound output is read from its signal.
#include "tests/fenster.h"

#include "media/ansagetexte.h"
#include "media/kartennamen.h"
#include "media/stimme.h"
#include "platform/controls/picturebox.h"
#include "shell/ansage.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// "{3}" stands for the picture of slot 3 in the fixed deal.
QString eingesetzt(QString text, const Tmemory1& fenster)
{
    for (int s = 28; s >= 1; --s) {
        text.replace(QStringLiteral("{%1}").arg(s),
                     Kartennamen::bildname(fenster.zustand().karten[s] % 100));
    }
    return text;
}

QStringList gesagt(const QSignalSpy& spy)
{
    QStringList saetze;
    for (const QList<QVariant>& aufruf : spy) {
        saetze << aufruf.at(0).toString();
    }
    return saetze;
}

} // namespace

class TestStimme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stummOhneOption();
    void momente_data();
    void momente();
    void ansageWirdGesprochen_data();
    void ansageWirdGesprochen();
    void sprechdauerIstDieDesGesprochenen();
    void ganzesSpiel();
};

// Reading aloud never turns itself on: a child with a screen reader hears one voice.
void TestStimme::stummOhneOption()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung, false);
    QVERIFY(fenster);
    QVERIFY(!fenster->stimme());
    QVERIFY(!fenster->findChild<Stimme*>());
    QSignalSpy ring(fenster->ansage(), &Ansage::gesagt);
    tasten(*fenster, QStringLiteral("Right Right"));
    QCOMPARE(ring.count(), 2); // the ring is announced, but nobody speaks it
    QCOMPARE(fenster->ansage()->sprechdauer(Ansagetexte::karte(1)), 0);
}

void TestStimme::momente_data()
{
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QStringList>("gesagt");

    QTest::newRow("first key shows the ring on card 1")
        << "Right" << QStringList{QStringLiteral("Karte 1")};
    QTest::newRow("arrows, face down: the slot only")
        << "Right Right Down Left" << QStringList{"Karte 1", "Karte 2", "Karte 9", "Karte 8"};
    QTest::newRow("wrapping in the row") << "Right Left" << QStringList{"Karte 1", "Karte 7"};
    QTest::newRow("Tab walks the cards")
        << "Tab Tab Tab" << QStringList{"Karte 1", "Karte 2", "Karte 3"};
    QTest::newRow("up from the top row to the bottom row")
        << "Right Up Down" << QStringList{"Karte 1", "Karte 22", "Karte 1"};
    QTest::newRow("Shift+Tab from card 1 to the buttons")
        << "Tab Shift+Tab Shift+Tab" << QStringList{"Karte 1", "Ende", "Neu"};
    QTest::newRow("a card face up: with its picture")
        << "Right Space Right Left" << QStringList{"Karte 1", "Karte 2", "Karte 1: {1}"};
    QTest::newRow("still face up after a second card")
        << "Right Space Right Space Right Left Left"
        << QStringList{"Karte 1", "Karte 2", "Karte 3", "Karte 2: {2}", "Karte 1: {1}"};
}

// What the voice says as the ring moves; events of the game may come between.
void TestStimme::momente()
{
    QFETCH(QString, tasten);
    QFETCH(QStringList, gesagt);

    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung, true);
    QVERIFY(fenster);
    QSignalSpy spricht(fenster->stimme(), &Stimme::spricht);
    QSignalSpy ring(fenster->ansage(), &Ansage::gesagt);
    ::tasten(*fenster, tasten);

    QStringList amRing;
    for (const QList<QVariant>& aufruf : ring) {
        if (aufruf.at(1).value<Ansage::Anlass>() == Ansage::Anlass::Ring) {
            amRing << aufruf.at(0).toString();
        }
    }
    for (QString& satz : gesagt) {
        satz = eingesetzt(satz, *fenster);
    }
    QCOMPARE(amRing, gesagt);
    // Everything announced was handed to the voice, in the same order.
    QCOMPARE(::gesagt(spricht), ::gesagt(ring));
}

void TestStimme::ansageWirdGesprochen_data()
{
    QTest::addColumn<QString>("satz");
    QTest::addColumn<int>("anlass");
    QTest::addColumn<QString>("bausteine");

    QTest::newRow("pair") << Ansagetexte::paarGefunden(12, 12) << int(Ansage::Anlass::Ereignis)
                          << "Karte 12 Marienkäfer Paar gefunden";
    QTest::newRow("pause") << Ansagetexte::pause() << int(Ansage::Anlass::Ereignis)
                           << "Pause Weiter mit der Taste w";
    QTest::newRow("new game") << Ansagetexte::neuesSpiel() << int(Ansage::Anlass::Ereignis)
                              << "Neues Spiel";
    QTest::newRow("end, place") << Ansagetexte::ergebnis(23, 95, 8950, 2)
                                << int(Ansage::Anlass::Ereignis)
                                << "Geschafft 23 Züge 95 Sekunden 8 tausend 9 hundert 50 Punkte "
                                   "Platz 2";
    QTest::newRow("end, no place")
        << Ansagetexte::ergebnis(40, 300, 6600, 0) << int(Ansage::Anlass::Ereignis)
        << "Geschafft 40 Züge 3 hundert Sekunden 6 tausend 6 hundert "
           "Punkte Nicht in der Bestenliste";
    QTest::newRow("name prompt") << Ansagetexte::namensfrage() << int(Ansage::Anlass::Ereignis)
                                 << "Bitte Name eingeben";
    QTest::newRow("scan row") << Ansagetexte::reihe(3) << int(Ansage::Anlass::Ring) << "Reihe 3";
    QTest::newRow("scan buttons") << Ansagetexte::knoepfe() << int(Ansage::Anlass::Ring)
                                  << "Knöpfe";
}

// Every announcement, of either kind, is said from the clips the program carries.
void TestStimme::ansageWirdGesprochen()
{
    QFETCH(QString, satz);
    QFETCH(int, anlass);
    QFETCH(QString, bausteine);

    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung, true);
    QVERIFY(fenster);
    QSignalSpy spricht(fenster->stimme(), &Stimme::spricht);
    fenster->ansage()->sagen(satz, Ansage::Anlass(anlass));
    QCOMPARE(spricht.count(), 1);
    QCOMPARE(spricht.at(0).at(0).toString(), satz);
    QCOMPARE(spricht.at(0).at(1).toStringList().join(QLatin1Char(' ')), bausteine);
    QVERIFY(spricht.at(0).at(2).toInt() > 300);
}

// The scan waits as long as the voice speaks: the figure it is given is the
// length of what is then handed to the output, pauses between words included.
void TestStimme::sprechdauerIstDieDesGesprochenen()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung, true);
    QVERIFY(fenster);
    QSignalSpy spricht(fenster->stimme(), &Stimme::spricht);
    const QString kurz = Ansagetexte::karte(1);
    const QString lang = Ansagetexte::ergebnis(23, 95, 8950, 2);
    const int kurzMs = fenster->ansage()->sprechdauer(kurz);
    const int langMs = fenster->ansage()->sprechdauer(lang);
    QVERIFY2(kurzMs > 300 && kurzMs < 2500, qPrintable(QString::number(kurzMs)));
    QVERIFY2(langMs > 3 * kurzMs, qPrintable(QString::number(langMs)));
    fenster->ansage()->sagen(lang);
    fenster->ansage()->sagen(kurz, Ansage::Anlass::Ring);
    QCOMPARE(spricht.count(), 2);
    QCOMPARE(spricht.at(0).at(2).toInt(), langMs);
    QCOMPARE(spricht.at(1).at(2).toInt(), kurzMs);
}

// A whole game, as the voice says it: every card turned with its picture, each
// pair, the pause and the resume, the result with points and place, the name
// prompt, and the next deal.
void TestStimme::ganzesSpiel()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung, true);
    QVERIFY(fenster);
    QSignalSpy spricht(fenster->stimme(), &Stimme::spricht);

    QStringList erwartet;
    // A first move that misses: both cards named, neither as a pair.
    const int a = slotsVon(*fenster, 1).at(0);
    const int b = slotsVon(*fenster, 2).at(0);
    QTest::mouseClick(karte(*fenster, a), Qt::LeftButton);
    QTest::mouseClick(karte(*fenster, b), Qt::LeftButton);
    erwartet << Ansagetexte::karteOffen(a, 1) << Ansagetexte::karteOffen(b, 2);
    tasten(*fenster, QStringLiteral("p w"));
    erwartet << Ansagetexte::pause() << Ansagetexte::weiter();
    for (int paar = 1; paar <= 14; ++paar) {
        const QList<int> zwei = slotsVon(*fenster, paar);
        QTest::mouseClick(karte(*fenster, zwei.at(0)), Qt::LeftButton);
        QTest::mouseClick(karte(*fenster, zwei.at(1)), Qt::LeftButton);
        erwartet << Ansagetexte::karteOffen(zwei.at(0), paar)
                 << Ansagetexte::paarGefunden(zwei.at(1), paar);
    }
    const Spielzustand& z = fenster->zustand();
    QCOMPARE(z.paare, 14);
    QVERIFY(z.platz > 0); // an empty best list: the first game reaches it
    erwartet << Ansagetexte::ergebnis(z.spielzuege, z.sekunden, z.punkte, z.platz)
             << Ansagetexte::namensfrage();
    QCOMPARE(gesagt(spricht), erwartet);

    // Every sentence of the game was said from clips, none left out.
    for (const QList<QVariant>& aufruf : spricht) {
        QVERIFY2(!aufruf.at(1).toStringList().isEmpty(), qPrintable(aufruf.at(0).toString()));
        QVERIFY(aufruf.at(2).toInt() > 0);
    }

    // The name given, a new deal is announced.
    tippen(fenster->focusWidget(), QStringLiteral("Mia"));
    QTest::keyClick(fenster->windowHandle(), Qt::Key_Return);
    spricht.clear();
    QTest::mouseClick(control<QWidget>(*fenster, QStringLiteral("BSMorphButton2")), Qt::LeftButton);
    QCOMPARE(gesagt(spricht), QStringList{Ansagetexte::neuesSpiel()});
}

QTEST_MAIN(TestStimme)
#include "tst_stimme.moc"
