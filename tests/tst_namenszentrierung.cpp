// SPDX-License-Identifier: GPL-2.0-or-later
// A player's name centred in the ten characters of a best-list place.
#include "bestlist/namenszentrierung.h"

#include <QTest>

// Calls the centring function alone, without box or window; a result is ten characters long, not
// ten UTF-16 units.
class TestNamenszentrierung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centring_data();
    void centring();
};

void TestNamenszentrierung::centring_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("zentriert");
    QTest::newRow("empty") << ""
                           << "          ";
    // Nine blanks: 4 before, 5 behind.
    QTest::newRow("1") << "A"
                       << "    A     ";
    QTest::newRow("4") << "Anna"
                       << "   Anna   ";
    // The typed blank is part of the name: two characters, so four blanks are added on each side
    // and five stand before the "B".
    QTest::newRow("blank counts") << " B"
                                  << "     B    ";
    QTest::newRow("9") << "Annabelle"
                       << "Annabelle ";
    QTest::newRow("10") << "Maximilian"
                        << "Maximilian";
    // Two UTF-16 units, one character of the ten.
    QTest::newRow("emoji") << "\U0001F600"
                           << "    \U0001F600     ";
    // Nine characters but ten UTF-16 units; counting units would add no blank at all.
    QTest::newRow("9 with an emoji") << "Anna\U0001F600Lena"
                                     << "Anna\U0001F600Lena ";
}

void TestNamenszentrierung::centring()
{
    QFETCH(QString, name);
    QFETCH(QString, zentriert);
    QCOMPARE(Namenseingabe::zentrieren(name), zentriert);
}

QTEST_GUILESS_MAIN(TestNamenszentrierung)
#include "tst_namenszentrierung.moc"
