// SPDX-License-Identifier: GPL-2.0-or-later
// The game clock, the final score and the ranking of a finished game, on the
// real window with a real store file.
#include "tests/fenster.h"

#include "bestlist/rangliste.h"
#include "platform/controls/panel.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/wavesound.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

QString caption(Tmemory1& fenster, const QString& name)
{
    return control<TXRVRotoLabel>(fenster, name)->caption();
}

QStringList spalte(Tmemory1& fenster, const QString& art)
{
    QStringList result;
    for (int k = 1; k <= 7; ++k) {
        result.append(caption(fenster, art + QString::number(k)));
    }
    return result;
}

void listeSetzen(Tmemory1& fenster, const QStringList& punkte)
{
    for (int k = 1; k <= 7; ++k) {
        fenster.setzeName(k, QStringLiteral("Name%1     ").arg(k).left(10).toLatin1());
        fenster.setzePunkte(k, punkte.value(k - 1).toLatin1());
    }
}

} // namespace

class TestSpielende : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clockCountsFromTheFirstClick();
    void finalScore_data();
    void finalScore();
    void pointsValue_data();
    void pointsValue();
    void ranking_data();
    void ranking();
    void gameThatWinsAPlaceAsksForTheName();
    void gameWithoutAPlaceShowsTheResultOnly();
};

void TestSpielende::clockCountsFromTheFirstClick()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    auto* timer = fenster->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(!timer->isActive());

    paareFinden(*fenster, 1);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    uhrTick(*fenster);
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzeit1")), QStringLiteral("1s"));
    QCOMPARE(fenster->zustand().punkte, 10000 - 100 - 10);
    for (int i = 1; i < 75; ++i) {
        uhrTick(*fenster);
    }
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzeit1")), QStringLiteral("75s"));
    QCOMPARE(fenster->zustand().sekundentext, QByteArray("75"));
    QCOMPARE(fenster->zustand().punkte, 10000 - 100 - 750);
}

void TestSpielende::finalScore_data()
{
    QTest::addColumn<int>("sekunden");
    QTest::addColumn<QString>("gesamt");
    QTest::newRow("100 s") << 100 << "7600";
    QTest::newRow("761 s: three digits") << 761 << " 990";
    QTest::newRow("855 s: two digits") << 855 << "  50";
    QTest::newRow("860 s: nothing left") << 860 << "   0";
    QTest::newRow("1200 s: never below 0") << 1200 << "   0";
}

void TestSpielende::finalScore()
{
    QFETCH(int, sekunden);
    QFETCH(QString, gesamt);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->zustand().tonan = -1;
    auto* sound = fenster->findChild<TXRVSound*>(QStringLiteral("Sound"));
    paareFinden(*fenster, 13);
    for (int i = 0; i < sekunden; ++i) {
        uhrTick(*fenster);
    }
    QStringList gehoert;
    connect(sound, &TXRVSound::played, this,
            [&] { gehoert.append(QFileInfo(sound->soundFile()).fileName()); });

    paareFinden(*fenster, 14);

    QVERIFY(umgebung.meldungen.isEmpty());
    // The last pair sounds the end, not the pair cue.
    QCOMPARE(gehoert, QStringList({"memoryklick", "memoryklick", "memoryfertig"}));
    QVERIFY(!fenster->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(caption(*fenster, QStringLiteral("LbPunkte2")), gesamt);
    QCOMPARE(fenster->zustand().punktetext, gesamt.toLatin1());
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzug1")), QStringLiteral("14"));
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    QVERIFY(control<TextLabel>(*fenster, QStringLiteral("Labelpause"))->isHidden());
    QCOMPARE(fenster->zustand().sekunden, sekunden);
}

void TestSpielende::pointsValue_data()
{
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<int>("wert");
    QTest::newRow("list field") << QByteArray("   0") << 0;
    QTest::newRow("three digits") << QByteArray(" 990") << 990;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("letters") << QByteArray("abcd") << 0;
    QTest::newRow("digits then a letter") << QByteArray("12a4") << 12;
    QTest::newRow("digits then a blank") << QByteArray("12 4") << 12;
    QTest::newRow("minus to the end") << QByteArray("-50") << -50;
    QTest::newRow("minus, stopped early") << QByteArray("-5a") << 5;
    QTest::newRow("plus") << QByteArray("+7") << 7;
    QTest::newRow("dollar hex") << QByteArray("$1F") << 31;
    QTest::newRow("x hex") << QByteArray(" x1a") << 26;
    QTest::newRow("0x hex") << QByteArray("0X10") << 16;
    QTest::newRow("sign before hex") << QByteArray("-$1") << 0;
    QTest::newRow("too long for a number") << QByteArray("99999999999999") << 2147483647;
}

void TestSpielende::pointsValue()
{
    QFETCH(QByteArray, caption);
    QFETCH(int, wert);
    QCOMPARE(Rangliste::punktewert(caption), wert);
}

void TestSpielende::ranking_data()
{
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<int>("punkte");
    QTest::addColumn<int>("platz");
    QTest::addColumn<QStringList>("danach");

    const QStringList standard(7, QStringLiteral("   0"));
    QTest::newRow("default list") << standard << 7600 << 1
                                  << QStringList{"7600", "   0", "   0", "   0",
                                                 "   0", "   0", "   0"};
    QTest::newRow("0 wins nothing") << standard << 0 << 0 << standard;
    const QStringList geordnet{"9000", "8000", "8000", "7000", "6000", "5000", "4000"};
    QTest::newRow("tie goes below")
        << geordnet << 8000 << 4
        << QStringList{"9000", "8000", "8000", "8000", "7000", "6000", "5000"};
    QTest::newRow("place 7") << geordnet << 4500 << 7
                             << QStringList{"9000", "8000", "8000", "7000", "6000", "5000", "4500"};
    QTest::newRow("lower than all") << geordnet << 3000 << 0 << geordnet;
    const QStringList gleich(7, QStringLiteral("5000"));
    QTest::newRow("equal to all") << gleich << 5000 << 0 << gleich;
    QTest::newRow("letters and empty count 0")
        << QStringList{"9000", "abc", "", "7000", "6000", "5000", "4000"} << 10 << 2
        << QStringList{"9000", "  10", "abc", "", "7000", "6000", "5000"};
}

void TestSpielende::ranking()
{
    QFETCH(QStringList, liste);
    QFETCH(int, punkte);
    QFETCH(int, platz);
    QFETCH(QStringList, danach);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    listeSetzen(*fenster, liste);
    const QStringList namenVorher = spalte(*fenster, QStringLiteral("namen"));
    Spielzustand& z = fenster->zustand();
    z.punkte = punkte;
    z.punktetext = QByteArray::number(punkte).rightJustified(4, ' ');
    z.platz = 0;

    Rangliste::einordnen(z, *fenster);

    QCOMPARE(z.platz, platz);
    QCOMPARE(spalte(*fenster, QStringLiteral("Punkte")), danach);
    QStringList namenDanach = namenVorher;
    if (platz > 0) {
        namenDanach.insert(platz - 1, QStringLiteral("          "));
        namenDanach.removeLast();
    }
    QCOMPARE(spalte(*fenster, QStringLiteral("namen")), namenDanach);
}

void TestSpielende::gameThatWinsAPlaceAsksForTheName()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    fenster->activateWindow();
    paareFinden(*fenster, 14);
    QCOMPARE(fenster->zustand().platz, 1);
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    auto* memo1 = control<QLineEdit>(*fenster, QStringLiteral("Memo1"));
    QCOMPARE(memo1->text(), QString());
    QTRY_VERIFY(memo1->hasFocus());
    // Saved at once: the new points and a blank name at the top.
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("8600   0   0   0   0   0   0"));
    QCOMPARE(gespeichert(QStringLiteral("topname")), QByteArray(10, ' ') + QByteArray(60, '_'));
}

void TestSpielende::gameWithoutAPlaceShowsTheResultOnly()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    listeSetzen(*fenster, QStringList(7, QStringLiteral("9999")));
    paareFinden(*fenster, 14);
    QCOMPARE(fenster->zustand().platz, 0);
    QVERIFY(control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    // A finished game that wins nothing still writes the list, unchanged.
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("9999").repeated(7));
    // Pause and resume are over for this game.
    QTest::keyClick(fenster.get(), Qt::Key_W);
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    QVERIFY(!fenster->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

QTEST_MAIN(TestSpielende)
#include "tst_spielende.moc"
