// SPDX-License-Identifier: GPL-2.0-or-later
// Turning cards. On the real window: sequences of clicks on a fixed deal and
// what they leave behind: the turn state, the moves label, the faces shown
// and the cues played. On a stand-in board: the order of the steps of a click
// and which of them stand when one fails.
#include "tests/attrappen.h"
#include "tests/fenster.h"

#include "game/bildklick.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/sound/wavesound.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <optional>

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

// A deal for the stand-in board: slots 1 and 2 hold picture 1, 3 and 4
// picture 2, and so on.
Spielzustand geordnet()
{
    Spielzustand z;
    for (int s = 1; s <= Kartenanzahl; ++s) {
        z.karten[s] = static_cast<std::uint8_t>((s + 1) / 2);
    }
    z.punkte = Startpunkte;
    z.tonan = -1;
    return z;
}

void klicken(Spielzustand& z, Tischattrappe& tisch, const QString& slots)
{
    for (const QString& s : slots.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Regeln::bildklick(z, tisch, s.toInt());
    }
}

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
    void failingClickCueNeverStopsTheClick();
    void stepsOfAClick_data();
    void stepsOfAClick();
    void lastPairEndsTheGameOnceItIsCounted();
    void failingStepLeavesTheEarlierOnesDone_data();
    void failingStepLeavesTheEarlierOnesDone();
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
    paareFinden(*fenster, Paaranzahl);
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

// A cue is decoration: one that cannot be had is reported once a run, and every click turns
// its card as with the sound off.
void TestBildklick::failingClickCueNeverStopsTheClick()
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
    QCOMPARE(fenster->zustand().aufgedeckt, 1);
    QCOMPARE(blatt.offen(*fenster), QStringLiteral("A1"));
    klicken(*fenster, blatt, QStringLiteral("B1"));
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(fenster->zustand().aufgedeckt, 2);
    QCOMPARE(fenster->zustand().spielzuege, 1);
    // Nothing was played from a file that is not there.
    QVERIFY(!QFile::exists(umgebung.tonordner() + QStringLiteral("memoryklick")));
}

void TestBildklick::stepsOfAClick_data()
{
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<int>("tonan");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("schritte");

    const QString klick = QStringLiteral("tonvorbereiten Klick, tonspielen Klick");
    QTest::newRow("first click starts the clock")
        << "" << -1 << 1 << "uhrStarten, " + klick + ", aufdecken 1";
    QTest::newRow("first card again") << "1" << -1 << 1 << klick + ", aufdecken 1";
    QTest::newRow("pair: counted, then its cue")
        << "1" << -1 << 2
        << klick + ", aufdecken 2, spielzuegeZeigen 1, tonvorbereiten Richtig, tonspielen Richtig";
    QTest::newRow("mismatch: counted, no cue")
        << "1" << -1 << 3 << klick + ", aufdecken 3, spielzuegeZeigen 1";
    QTest::newRow("mismatch turned back before the new face")
        << "1 3" << -1 << 5 << klick + ", zurueckdrehen 1 3, aufdecken 5";
    QTest::newRow("after a pair nothing turns back") << "1 2" << -1 << 5 << klick + ", aufdecken 5";
    QTest::newRow("found card: clock and cue only") << "1 2" << -1 << 1 << klick;
    QTest::newRow("sound off: cues prepared, none played")
        << "1" << 0 << 2
        << "tonvorbereiten Klick, aufdecken 2, spielzuegeZeigen 1, tonvorbereiten Richtig";
    QTest::newRow("any non-zero value is on")
        << "1 3" << 1 << 3 << klick + ", zurueckdrehen 1 3, aufdecken 3";
}

void TestBildklick::stepsOfAClick()
{
    QFETCH(QString, vorher);
    QFETCH(int, tonan);
    QFETCH(int, slot);
    QFETCH(QString, schritte);
    Spielzustand z = geordnet();
    z.tonan = tonan;
    Tischattrappe tisch(z);
    klicken(z, tisch, vorher);
    tisch.schritte.clear();

    Regeln::bildklick(z, tisch, slot);

    QCOMPARE(tisch.alle(), schritte);
    QVERIFY(tisch.uhr);
}

void TestBildklick::lastPairEndsTheGameOnceItIsCounted()
{
    // The game end ranks the final score: the pair must be in it by then.
    class Tisch : public Tischattrappe
    {
    public:
        explicit Tisch(const Spielzustand& z) : Tischattrappe(z), m_z(z) {}
        void spielende() override
        {
            Tischattrappe::spielende();
            beimEnde = m_z;
        }
        std::optional<Spielzustand> beimEnde;

    private:
        const Spielzustand& m_z;
    };
    Spielzustand z = geordnet();
    Tisch tisch(z);
    for (int s = 1; s <= 24; s += 2) {
        klicken(z, tisch, QStringLiteral("%1 %2").arg(s).arg(s + 1));
    }
    QCOMPARE(z.paare, 12);
    QCOMPARE(tisch.schritte.count(QStringLiteral("tonspielen Richtig")), 12);
    klicken(z, tisch, QStringLiteral("25 26 27"));
    tisch.schritte.clear();

    Regeln::bildklick(z, tisch, 28);

    // The thirteenth pair sounded; the fourteenth leaves its cue to the end.
    QCOMPARE(tisch.alle(),
             QStringLiteral("tonvorbereiten Klick, tonspielen Klick, aufdecken 28, "
                            "spielzuegeZeigen 14, tonvorbereiten Richtig, spielende"));
    QVERIFY(tisch.beimEnde);
    QCOMPARE(tisch.beimEnde->paare, 14);
    QCOMPARE(tisch.beimEnde->punkte, Startpunkte - 14 * 100);
    QCOMPARE(tisch.beimEnde->karten[27], Gefunden);
    QCOMPARE(tisch.beimEnde->karten[28], Gefunden);
}

void TestBildklick::failingStepLeavesTheEarlierOnesDone_data()
{
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("scheitertBei");
    QTest::addColumn<QString>("schritte");
    QTest::addColumn<int>("aufgedeckt");
    QTest::addColumn<int>("feld1");
    QTest::addColumn<int>("spielzuege");
    QTest::addColumn<int>("paare");

    QTest::newRow("click cue: only the clock") << "" << 1 << "tonvorbereiten Klick"
                                               << "uhrStarten" << 0 << 0 << 0 << 0;
    // The mismatch is turned back and cleared; the failed card is no first card.
    QTest::newRow("face after a mismatch")
        << "1 3" << 5 << "aufdecken 5"
        << "tonvorbereiten Klick, tonspielen Klick, zurueckdrehen 1 3" << 0 << 0 << 1 << 0;
    QTest::newRow("turning back") << "1 3" << 5 << "zurueckdrehen 1 3"
                                  << "tonvorbereiten Klick, tonspielen Klick" << 0 << 1 << 1 << 0;
    // The move counts; the pair is not found.
    QTest::newRow("pair cue")
        << "1" << 2 << "tonvorbereiten Richtig"
        << "tonvorbereiten Klick, tonspielen Klick, aufdecken 2, spielzuegeZeigen 1" << 2 << 1 << 1
        << 0;
}

void TestBildklick::failingStepLeavesTheEarlierOnesDone()
{
    QFETCH(QString, vorher);
    QFETCH(int, slot);
    QFETCH(QString, scheitertBei);
    QFETCH(QString, schritte);
    QFETCH(int, aufgedeckt);
    QFETCH(int, feld1);
    QFETCH(int, spielzuege);
    QFETCH(int, paare);
    Spielzustand z = geordnet();
    Tischattrappe tisch(z);
    klicken(z, tisch, vorher);
    tisch.schritte.clear();
    tisch.scheitertBei = scheitertBei;

    QVERIFY_THROWS_EXCEPTION(Fehlschlag, Regeln::bildklick(z, tisch, slot));

    QCOMPARE(tisch.alle(), schritte);
    QCOMPARE(z.aufgedeckt, aufgedeckt);
    QCOMPARE(z.feld1, feld1);
    QCOMPARE(z.spielzuege, spielzuege);
    QCOMPARE(z.paare, paare);
    QCOMPARE(z.punkte, Startpunkte - 100 * paare);
    QCOMPARE(int(std::count(z.karten.begin() + 1, z.karten.end(), Gefunden)), 2 * paare);
}

QTEST_MAIN(TestBildklick)
#include "tst_bildklick.moc"
