// SPDX-License-Identifier: GPL-2.0-or-later
// Two copies of the game sharing one best list (two sessions of one user): through the real
// windows, on the real store (the store file, or on Windows the registry).
#include "tests/fenster.h"

#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/sound/audiooutput.h"

#include <QLineEdit>
#include <QTest>

#include <map>

class TestZweiKopien : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { AudioOutput::setOverride(true); }
    void cleanup() { AudioOutput::setOverride(std::nullopt); }

    void twoCopiesOnOneStore_data();
    void twoCopiesOnOneStore();
    void nameAfterTheListWasReplaced();
};

void TestZweiKopien::twoCopiesOnOneStore_data()
{
    QTest::addColumn<QStringList>("schritte");
    QTest::newRow("both games end, then both names")
        << QStringList{"Anna spielt", "Ben spielt", "Anna", "Ben"};
    QTest::newRow("the later game ends first")
        << QStringList{"Ben spielt", "Anna spielt", "Ben", "Anna"};
    QTest::newRow("one after the other") << QStringList{"Anna spielt", "Anna", "Ben spielt", "Ben"};
    QTest::newRow("a name between the other's game and name")
        << QStringList{"Ben spielt", "Anna spielt", "Anna", "Ben"};
}

// Two copies of the game on one store file, their game ends and name entries interleaved: each
// save puts its own game into the list as the other left it, so both results stay, each name
// beside its own points (not "Anna 8540", a score Anna never had, with Ben's entry gone).
void TestZweiKopien::twoCopiesOnOneStore()
{
    QFETCH(QStringList, schritte);
    Testumgebung umgebung;
    std::map<QString, std::unique_ptr<Tmemory1>> fenster;
    fenster[QStringLiteral("Anna")] = umgebung.fenster();
    fenster[QStringLiteral("Ben")] = umgebung.fenster();
    Tmemory1* zuletzt = nullptr;
    for (const QString& schritt : schritte) {
        Tmemory1& f = *fenster.at(schritt.section(u' ', 0, 0));
        zuletzt = &f;
        if (schritt.endsWith(QStringLiteral(" spielt"))) {
            // Anna in no time, 8600 points; Ben six seconds slower, 8540.
            const int sekunden = schritt.startsWith(QStringLiteral("Ben")) ? 6 : 0;
            paareFinden(f, 1);
            for (int i = 0; i < sekunden; ++i) {
                timer1Ticken(f);
            }
            for (int bild = 2; bild <= 14; ++bild) {
                for (const int s : slotsVon(f, bild)) {
                    QTest::mouseClick(karte(f, s), Qt::LeftButton);
                }
            }
            QVERIFY(!control<Panel>(f, QStringLiteral("Panel2"))->isHidden());
        } else {
            auto* memo1 = control<QLineEdit>(f, QStringLiteral("Memo1"));
            tippen(memo1, schritt);
            QTest::keyClick(memo1, Qt::Key_Return);
            QVERIFY(control<Panel>(f, QStringLiteral("Panel2"))->isHidden());
        }
    }
    QVERIFY(umgebung.meldungen.isEmpty());
    const QByteArray namen = "   Anna      Ben    " + QByteArray(50, '_');
    const QByteArray punkte = "86008540   0   0   0   0   0";
    QCOMPARE(gespeichert(QStringLiteral("topname")), namen);
    QCOMPARE(gespeichert(QStringLiteral("toppk")), punkte);
    // The copy that saved last shows the list as stored.
    QCOMPARE(captions(*zuletzt, QStringLiteral("namen")).mid(0, 2),
             (QStringList{"   Anna   ", "   Ben    "}));
    QCOMPARE(captions(*zuletzt, QStringLiteral("Punkte")).mid(0, 3),
             (QStringList{"8600", "8540", "   0"}));
    QCOMPARE(zuletzt->zustand().platz, zuletzt == fenster.at(QStringLiteral("Anna")).get() ? 1 : 2);
}

// The list replaced between the game's end and the name (by a program that knows nothing of this
// game's entry): the game is ranked into the list as it is now, and the name goes there.
void TestZweiKopien::nameAfterTheListWasReplaced()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    paareFinden(*fenster, 14);
    QCOMPARE(fenster->zustand().platz, 1);
    umgebung.speicherAnlegen("\"topname\"=\"   Zoe    " + QByteArray(60, '_') +
                             "\"\r\n\"toppk\"=\"9000   0   0   0   0   0   0\"\r\n");
    auto* memo1 = control<QLineEdit>(*fenster, QStringLiteral("Memo1"));
    tippen(memo1, QStringLiteral("Anna"));
    QTest::keyClick(memo1, Qt::Key_Return);
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(gespeichert(QStringLiteral("topname")), "   Zoe       Anna   " + QByteArray(50, '_'));
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("90008600   0   0   0   0   0"));
    QCOMPARE(captions(*fenster, QStringLiteral("namen")).mid(0, 2),
             (QStringList{"   Zoe    ", "   Anna   "}));
    QCOMPARE(fenster->zustand().platz, 2);
}

QTEST_MAIN(TestZweiKopien)
#include "tst_zweikopien.moc"
