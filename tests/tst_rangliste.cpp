// SPDX-License-Identifier: GPL-2.0-or-later
// Ranking a finished game on a best list of seven captions, without the window.
#include "tests/attrappen.h"

#include "bestlist/rangliste.h"
#include "game/spielzustand.h"

#include <QTest>

namespace {

QStringList spalte(const std::array<QByteArray, Bestentafel::Plaetze>& felder)
{
    QStringList result;
    for (const QByteArray& feld : felder) {
        result.append(QString::fromLatin1(feld));
    }
    return result;
}

// Places count from 1 and the list from 0. value() gives an empty string beyond the end, so a list
// that is too short leaves the lower places empty.
void listeSetzen(Tafelattrappe& tafel, const QStringList& punkte)
{
    for (int k = 1; k <= Bestentafel::Plaetze; ++k) {
        // Name1 and five blanks make exactly ten characters; the number keeps the names distinct,
        // so a wrong shift shows.
        tafel.setzeName(k, QStringLiteral("Name%1     ").arg(k).left(10).toLatin1());
        tafel.setzePunkte(k, punkte.value(k - 1).toLatin1());
    }
}

} // namespace

class TestRangliste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pointsValue_data();
    void pointsValue();
    void ranking_data();
    void ranking();
};

void TestRangliste::pointsValue_data()
{
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<int>("wert");
    QTest::newRow("list field") << QByteArray("   0") << 0;
    QTest::newRow("three digits") << QByteArray(" 990") << 990;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("letters") << QByteArray("abcd") << 0;
    // Reading stops at the first character that is no digit and keeps the digits before it.
    QTest::newRow("digits then a letter") << QByteArray("12a4") << 12;
    QTest::newRow("digits then a blank") << QByteArray("12 4") << 12;
    QTest::newRow("minus to the end") << QByteArray("-50") << -50;
    // The minus counts only if reading reaches the end of the caption: -50 stays negative, while
    // -5a stops at the letter and gives 5.
    QTest::newRow("minus, stopped early") << QByteArray("-5a") << 5;
    QTest::newRow("plus") << QByteArray("+7") << 7;
    QTest::newRow("dollar hex") << QByteArray("$1F") << 31;
    // The leading blank is skipped, then 1a is 16 + 10 = 26.
    QTest::newRow("x hex") << QByteArray(" x1a") << 26;
    QTest::newRow("0x hex") << QByteArray("0X10") << 16;
    // After a sign the dollar does not introduce hex; it ends the number before any digit is read.
    QTest::newRow("sign before hex") << QByteArray("-$1") << 0;
    // Held at the largest 32-bit int instead of wrapping round.
    QTest::newRow("too long for a number") << QByteArray("99999999999999") << 2147483647;
}

void TestRangliste::pointsValue()
{
    QFETCH(QByteArray, caption);
    QFETCH(int, wert);
    QCOMPARE(Rangliste::punktewert(caption), wert);
}

void TestRangliste::ranking_data()
{
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<int>("punkte");
    QTest::addColumn<int>("platz");
    QTest::addColumn<QStringList>("danach");

    const QStringList standard(7, QStringLiteral("   0"));
    QTest::newRow("default list") << standard << 7600 << 1
                                  << QStringList{"7600", "   0", "   0", "   0",
                                                 "   0", "   0", "   0"};
    // 0 does not beat the zeros already there, and below the seventh place there is none left.
    QTest::newRow("0 wins nothing") << standard << 0 << 0 << standard;
    const QStringList geordnet{"9000", "8000", "8000", "7000", "6000", "5000", "4000"};
    // An entry has to be beaten outright: 8000 passes 9000 and both 8000s, takes place 4 from
    // 7000, and 4000 drops off the end.
    QTest::newRow("tie goes below")
        << geordnet << 8000 << 4
        << QStringList{"9000", "8000", "8000", "8000", "7000", "6000", "5000"};
    QTest::newRow("place 7") << geordnet << 4500 << 7
                             << QStringList{"9000", "8000", "8000", "7000", "6000", "5000", "4500"};
    QTest::newRow("lower than all") << geordnet << 3000 << 0 << geordnet;
    const QStringList gleich(7, QStringLiteral("5000"));
    QTest::newRow("equal to all") << gleich << 5000 << 0 << gleich;
    // The search runs from the top and stops at the first lower entry: abc counts as 0, so 10
    // takes place 2 although 7000 stands further down. Captions that move keep their text as it
    // was.
    QTest::newRow("letters and empty count 0")
        << QStringList{"9000", "abc", "", "7000", "6000", "5000", "4000"} << 10 << 2
        << QStringList{"9000", "  10", "abc", "", "7000", "6000", "5000"};
}

void TestRangliste::ranking()
{
    QFETCH(QStringList, liste);
    QFETCH(int, punkte);
    QFETCH(int, platz);
    QFETCH(QStringList, danach);
    Tafelattrappe tafel;
    listeSetzen(tafel, liste);
    const QStringList namenVorher = spalte(tafel.namen);
    Spielzustand z;
    z.punkte = punkte;
    // The list receives this four-character text, so 10 appears as two blanks and 10.
    z.punktetext = QByteArray::number(punkte).rightJustified(4, ' ');
    z.platz = 0;

    Rangliste::einordnen(z, tafel);

    QCOMPARE(z.platz, platz);
    QCOMPARE(spalte(tafel.punktefelder), danach);
    QStringList namenDanach = namenVorher;
    if (platz > 0) {
        // The names move like the points: for place 4 ten blanks go in at index 3, where the
        // player's name is still to come, and the last name drops off.
        namenDanach.insert(platz - 1, QStringLiteral("          "));
        namenDanach.removeLast();
    }
    QCOMPARE(spalte(tafel.namen), namenDanach);
}

QTEST_GUILESS_MAIN(TestRangliste)
#include "tst_rangliste.moc"
