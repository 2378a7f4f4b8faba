// SPDX-License-Identifier: GPL-2.0-or-later
// Turning cards on the real window: sequences of clicks on a fixed deal and
// what they leave behind: the turn state, the moves label, the faces shown
// and the cues played.
#include "tests/fenster.h"

#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/sound/wavesound.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

namespace {

// Cards are named by picture letter and which of its two slots: "A1" is the
// first slot of picture 1, "B2" the second slot of picture 2. The names hold
// for the deal as it lay before the first click; found cards leave the table.
class Blatt
{
public:
    explicit Blatt(const Tmemory1& fenster)
    {
        for (int bild = 1; bild <= Paaranzahl; ++bild) {
            m_slots[bild] = slotsVon(fenster, bild);
        }
    }

    int slot(const QString& karte) const
    {
        return m_slots[karte.at(0).unicode() - 'A' + 1].at(karte.mid(1).toInt() - 1);
    }

    // The cards showing their face, by name.
    QString offen(Tmemory1& fenster) const
    {
        QStringList offen;
        for (int bild = 1; bild <= Paaranzahl; ++bild) {
            for (int i = 0; i < 2; ++i) {
                // A face is 375 x 375, the back 200 x 200.
                if (karte(fenster, m_slots[bild][i])->picture().width() == 375) {
                    offen.append(QStringLiteral("%1%2").arg(QChar('A' + bild - 1)).arg(i + 1));
                }
            }
        }
        return offen.join(QLatin1Char(' '));
    }

private:
    std::array<QList<int>, Paaranzahl + 1> m_slots;
};

void klicken(Tmemory1& fenster, const Blatt& blatt, const QString& karten)
{
    for (const QString& k : karten.split(QLatin1Char(' '))) {
        QTest::mouseClick(karte(fenster, blatt.slot(k)), Qt::LeftButton);
    }
}

// Records which cue files the window's player was asked to play.
class Ohr : public QObject
{
public:
    explicit Ohr(Tmemory1& fenster)
        : m_sound(fenster.findChild<TXRVSound*>(QStringLiteral("Sound")))
    {
        connect(m_sound, &TXRVSound::played, this,
                [this] { gehoert.append(QFileInfo(m_sound->soundFile()).fileName()); });
    }
    QStringList gehoert;

private:
    TXRVSound* m_sound;
};

} // namespace

class TestBildklick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickSequences_data();
    void clickSequences();
    void everyClickStartsTheStoppedClock();
    void soundOffStillWritesTheCue();
    void fourteenPairsWithoutMismatch();
    void failingFaceAfterMismatchLeavesEarlierStepsDone();
    void failingClickCueEndsTheClickEarly();
};

void TestBildklick::clickSequences_data()
{
    QTest::addColumn<QString>("klicks");
    QTest::addColumn<int>("aufgedeckt");
    QTest::addColumn<QString>("zuege");
    QTest::addColumn<QString>("offen");
    QTest::addColumn<QString>("toene");

    QTest::newRow("first card") << "A1" << 1 << "0"
                                << "A1"
                                << "klick";
    QTest::newRow("first card again") << "A1 A1" << 1 << "0"
                                      << "A1"
                                      << "klick klick";
    QTest::newRow("pair") << "A1 A2" << 2 << "1"
                          << "A1 A2"
                          << "klick klick richtig";
    QTest::newRow("mismatch") << "A1 B1" << 2 << "1"
                              << "A1 B1"
                              << "klick klick";
    QTest::newRow("mismatch, then a third card") << "A1 B1 C1" << 1 << "1"
                                                 << "C1"
                                                 << "klick klick klick";
    QTest::newRow("mismatch, then one of its cards") << "A1 B1 B1" << 1 << "1"
                                                     << "B1"
                                                     << "klick klick klick";
    QTest::newRow("found card clicked") << "A1 A2 A1" << 2 << "1"
                                        << "A1 A2"
                                        << "klick klick richtig klick";
    QTest::newRow("found card leaves a mismatch up") << "A1 A2 B1 C1 A2" << 2 << "2"
                                                     << "A1 A2 B1 C1"
                                                     << "klick klick richtig klick klick klick";
    QTest::newRow("after a pair nothing turns back") << "A1 A2 B1" << 1 << "1"
                                                     << "A1 A2 B1"
                                                     << "klick klick richtig klick";
    QTest::newRow("two pairs") << "A1 A2 B2 B1" << 2 << "2"
                               << "A1 A2 B1 B2"
                               << "klick klick richtig klick klick richtig";
}

void TestBildklick::clickSequences()
{
    QFETCH(QString, klicks);
    QFETCH(int, aufgedeckt);
    QFETCH(QString, zuege);
    QFETCH(QString, offen);
    QFETCH(QString, toene);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->zustand().tonan = -1;
    Ohr ohr(*fenster);
    const Blatt blatt(*fenster);

    klicken(*fenster, blatt, klicks);

    QVERIFY(umgebung.meldungen.isEmpty());
    const Spielzustand& z = fenster->zustand();
    QCOMPARE(z.aufgedeckt, aufgedeckt);
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("Lbspielzug1"))->caption(), zuege);
    QCOMPARE(z.spielzuegetext, zuege.toLatin1());
    QCOMPARE(blatt.offen(*fenster), offen);
    QCOMPARE(ohr.gehoert.join(QLatin1Char(' ')).remove(QStringLiteral("memory")), toene);
    const int paare = static_cast<int>(toene.count(QStringLiteral("richtig")));
    QCOMPARE(z.paare, paare);
    QCOMPARE(z.punkte, 10000 - 100 * paare);
    // Twice the pairs found is the number of cards marked found.
    QCOMPARE(static_cast<int>(std::count(z.karten.begin() + 1, z.karten.end(), Gefunden)),
             2 * paare);
    if (aufgedeckt == 1) {
        QCOMPARE(z.feld1, blatt.slot(klicks.split(QLatin1Char(' ')).last()));
        QCOMPARE(z.wert1, int(z.karten[z.feld1]));
    }
}

void TestBildklick::everyClickStartsTheStoppedClock()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    const Blatt blatt(*fenster);
    auto* timer = fenster->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(!timer->isActive());
    klicken(*fenster, blatt, QStringLiteral("A1"));
    QVERIFY(timer->isActive());
    klicken(*fenster, blatt, QStringLiteral("A2"));
    // A click on a found card, too, starts a stopped clock.
    timer->stop();
    klicken(*fenster, blatt, QStringLiteral("A2"));
    QVERIFY(timer->isActive());
    QCOMPARE(fenster->zustand().spielzuege, 1);
}

void TestBildklick::soundOffStillWritesTheCue()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->zustand().tonan = 0;
    Ohr ohr(*fenster);
    klicken(*fenster, Blatt(*fenster), QStringLiteral("A1 A2"));
    QVERIFY(ohr.gehoert.isEmpty());
    const QString tmp = umgebung.tonordner();
    QVERIFY(QFile::exists(tmp + QStringLiteral("memoryklick")));
    QVERIFY(QFile::exists(tmp + QStringLiteral("memoryrichtig")));
}

void TestBildklick::fourteenPairsWithoutMismatch()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->zustand().tonan = -1;
    Ohr ohr(*fenster);
    for (int bild = 1; bild <= Paaranzahl; ++bild) {
        for (const int s : slotsVon(*fenster, bild)) {
            QTest::mouseClick(karte(*fenster, s), Qt::LeftButton);
        }
    }
    const Spielzustand& z = fenster->zustand();
    QCOMPARE(z.paare, 14);
    QCOMPARE(z.spielzuege, 14);
    // The last pair is announced by the end of the game, not by the pair cue.
    QCOMPARE(ohr.gehoert.count(QStringLiteral("memoryrichtig")), 13);
    QCOMPARE(ohr.gehoert.count(QStringLiteral("memoryklick")), 28);
    for (int s = 1; s <= Kartenanzahl; ++s) {
        QCOMPARE(karte(*fenster, s)->picture().width(), 375);
    }
}

void TestBildklick::failingFaceAfterMismatchLeavesEarlierStepsDone()
{
    Testumgebung umgebung;
    const QString ordner = umgebung.ressourcenKopieren();
    QVERIFY(QFile::remove(ordner + QStringLiteral("/3Bild")));
    auto fenster = umgebung.fenster();
    const Blatt blatt(*fenster);
    klicken(*fenster, blatt, QStringLiteral("A1 B1 C1"));
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen[0].text, QStringLiteral("Ressource 3Bild nicht gefunden."));
    // The mismatch was turned back and cleared; the failed card is no first card.
    const Spielzustand& z = fenster->zustand();
    QCOMPARE(blatt.offen(*fenster), QString());
    QCOMPARE(z.aufgedeckt, 0);
    QCOMPARE(z.feld1, 0);
    QCOMPARE(z.feld2, 0);
    // The next card is the first of a new move.
    klicken(*fenster, blatt, QStringLiteral("D1"));
    QCOMPARE(z.aufgedeckt, 1);
    QCOMPARE(z.feld1, blatt.slot(QStringLiteral("D1")));
}

void TestBildklick::failingClickCueEndsTheClickEarly()
{
    Testumgebung umgebung;
    const QString ordner = umgebung.ressourcenKopieren();
    QVERIFY(QFile::remove(ordner + QStringLiteral("/Klick")));
    auto fenster = umgebung.fenster();
    auto* timer = fenster->findChild<QTimer*>(QStringLiteral("Timer1"));
    const Blatt blatt(*fenster);
    klicken(*fenster, blatt, QStringLiteral("A1"));
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen[0].text, QStringLiteral("Ressource Klick nicht gefunden."));
    QVERIFY(timer->isActive());
    QCOMPARE(fenster->zustand().aufgedeckt, 0);
    QCOMPARE(blatt.offen(*fenster), QString());
}

QTEST_MAIN(TestBildklick)
#include "tst_bildklick.moc"
