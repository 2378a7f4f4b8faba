// SPDX-License-Identifier: GPL-2.0-or-later
// The ways to play beside memory, each played through on the real window:
// cards lying open (a card picked, its twin finds the pair, another picture
// takes the pick), a first look at every card that the first press ends, and
// a game without clock, points and best list. And the start options that
// choose them.
#include "tests/attrappen.h"
#include "tests/fenster.h"

#include "media/ansagetexte.h"
#include "platform/controls/highlight.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/wavesound.h"
#include "shell/ansage.h"
#include "shell/farben.h"
#include "shell/scanner.h"
#include "shell/startoptionen.h"

#include <QFileInfo>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>

namespace {

// Each press of the switch well after the one before: every look at the
// clock finds it a second later.
class Spaeteruhr : public Uhrattrappe
{
public:
    qint64 now() const override { return Uhrattrappe::now() + (m_spaeter += 1000); }

private:
    mutable qint64 m_spaeter = 0;
};

// The cue files the window's player was asked to play, and every sentence it told.
class Mithoerer : public QObject
{
public:
    explicit Mithoerer(Tmemory1& fenster)
    {
        auto* sound = fenster.findChild<TXRVSound*>(QStringLiteral("Sound"));
        connect(sound, &TXRVSound::played, this,
                [this, sound] { toene.append(QFileInfo(sound->soundFile()).fileName()); });
        connect(fenster.ansage(), &Ansage::gesagt, this,
                [this](const QString& text, Ansage::Anlass anlass) {
                    if (anlass == Ansage::Anlass::Ereignis) {
                        saetze.append(text);
                    }
                });
    }
    QStringList toene;
    QStringList saetze;
};

void klick(Tmemory1& fenster, int slot)
{
    QTest::mouseClick(karte(fenster, slot), Qt::LeftButton);
}

QString caption(Tmemory1& fenster, const QString& name)
{
    return control<TXRVRotoLabel>(fenster, name)->caption();
}

bool uhrLaeuft(Tmemory1& fenster)
{
    return fenster.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive();
}

// The cards whose names a screen reader reads as face down.
int verdeckt(Tmemory1& fenster)
{
    int n = 0;
    for (int s = 1; s <= Kartenanzahl; ++s) {
        n += karte(fenster, s)->accessibleName().endsWith(QLatin1String(", verdeckt"));
    }
    return n;
}

// The card as it is drawn, marks and all.
QImage gezeichnet(Tmemory1& fenster, int slot)
{
    return karte(fenster, slot)->grab().toImage();
}

} // namespace

Q_DECLARE_METATYPE(Legeart)

class TestSpielarten : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offenesBrett();
    void markeInJederGroesse_data();
    void markeInJederGroesse();
    void ersterBlick_data();
    void ersterBlick();
    void ohnePunkte();
    void wahlWaehrendDerNamenseingabe();
    void startoptionen_data();
    void startoptionen();
};

void TestSpielarten::offenesBrett()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->zustand().tonan = -1;
    // A move played face down first: the change deals anew.
    klick(*fenster, slotsVon(*fenster, 1).at(0));
    klick(*fenster, slotsVon(*fenster, 2).at(0));
    fenster->kartenLegen(Legeart::Offen);
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzug1")), QStringLiteral("0"));
    QCOMPARE(verdeckt(*fenster), 0);
    QCOMPARE(fenster->markiert(), 0);
    QVERIFY(!uhrLaeuft(*fenster));

    Mithoerer ohr(*fenster);
    const int a1 = slotsVon(*fenster, 1).at(0);
    const int a2 = slotsVon(*fenster, 1).at(1);
    const int b1 = slotsVon(*fenster, 2).at(0);
    const int b2 = slotsVon(*fenster, 2).at(1);
    const QImage vorher = gezeichnet(*fenster, b1);

    klick(*fenster, a1);
    QCOMPARE(fenster->markiert(), a1);
    QVERIFY(uhrLaeuft(*fenster));
    QCOMPARE(gezeichnet(*fenster, a1).pixelColor(2, 54), Farbe::Markierung);
    QCOMPARE(karte(*fenster, a1)->accessibleName(),
             Ansagetexte::karteOffen(a1, 1) + QStringLiteral(", ausgewählt"));
    // The picked card again: it stays picked, no move.
    klick(*fenster, a1);
    QCOMPARE(fenster->markiert(), a1);
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzug1")), QStringLiteral("0"));

    // Another picture: a move, and the pick goes to the card touched.
    klick(*fenster, b1);
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzug1")), QStringLiteral("1"));
    QCOMPARE(fenster->markiert(), b1);
    QVERIFY(!karte(*fenster, a1)->findChild<Highlight*>()->isVisible());
    QVERIFY(gezeichnet(*fenster, a1).pixelColor(2, 54) != Farbe::Markierung);
    QCOMPARE(karte(*fenster, a1)->accessibleName(), Ansagetexte::karteOffen(a1, 1));

    // Its twin: the pair is found and set apart, paled in a green frame.
    klick(*fenster, b2);
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzug1")), QStringLiteral("2"));
    QCOMPARE(fenster->markiert(), 0);
    QVERIFY(fenster->abgesetzt(b1) && fenster->abgesetzt(b2));
    QVERIFY(!fenster->abgesetzt(a1) && !fenster->abgesetzt(a2));
    const QImage nachher = gezeichnet(*fenster, b1);
    QCOMPARE(nachher.pixelColor(1, 54), Farbe::Paarrahmen);
    const QColor mitteVorher = vorher.pixelColor(54, 54);
    const QColor mitteNachher = nachher.pixelColor(54, 54);
    QVERIFY(mitteNachher != mitteVorher);
    QVERIFY(mitteNachher.red() >= mitteVorher.red() &&
            mitteNachher.green() >= mitteVorher.green() &&
            mitteNachher.blue() >= mitteVorher.blue());
    QCOMPARE(karte(*fenster, b1)->accessibleName(),
             Ansagetexte::karteOffen(b1, 2) + QStringLiteral(", gefunden"));

    // A found card does nothing more.
    klick(*fenster, b1);
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzug1")), QStringLiteral("2"));
    QCOMPARE(fenster->markiert(), 0);

    QCOMPARE(ohr.toene, QStringList({"memoryklick", "memoryklick", "memoryklick", "memoryklick",
                                     "memoryrichtig", "memoryklick"}));
    QCOMPARE(ohr.saetze,
             QStringList({Ansagetexte::karteOffen(a1, 1), Ansagetexte::karteOffen(a1, 1),
                          Ansagetexte::karteOffen(b1, 2), Ansagetexte::paarGefunden(b2, 2)}));

    // The rest without a mistake: the end comes with the last pair, as ever.
    ohr.toene.clear();
    paareFinden(*fenster, Paaranzahl);
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzug1")), QString::number(2 + 13));
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    QCOMPARE(ohr.toene.last(), QStringLiteral("memoryfertig"));
    QCOMPARE(fenster->zustand().platz, 1);
    for (int s = 1; s <= Kartenanzahl; ++s) {
        QVERIFY2(fenster->abgesetzt(s), qPrintable(QString::number(s)));
    }

    // Back to memory: the cards lie face down and keep no mark.
    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton3")),
                      Qt::LeftButton);
    fenster->kartenLegen(Legeart::Verdeckt);
    QCOMPARE(verdeckt(*fenster), Kartenanzahl);
    QVERIFY(!fenster->abgesetzt(b1));
    QVERIFY(!karte(*fenster, b1)->findChild<Highlight*>()->isVisible());
}

// The pick is drawn in proportion to the card, so it reads alike on a small
// card and on a large one.
void TestSpielarten::markeInJederGroesse_data()
{
    QTest::addColumn<int>("seite");
    QTest::newRow("108 px, today's card") << 108;
    QTest::newRow("170 px") << 170;
    QTest::newRow("260 px, a card of a small board") << 260;
}

void TestSpielarten::markeInJederGroesse()
{
    QFETCH(int, seite);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->kartenLegen(Legeart::Offen);
    const int s = slotsVon(*fenster, 5).at(0);
    karte(*fenster, s)->resize(seite, seite);
    klick(*fenster, s);
    const QImage bild = gezeichnet(*fenster, s);
    QCOMPARE(bild.size(), QSize(seite, seite));
    const int breite = karte(*fenster, s)->findChild<Highlight*>()->frameWidth();
    QCOMPARE(breite, qRound(seite * 0.1));
    for (const QPoint p : {QPoint(0, seite / 2), QPoint(breite - 1, seite / 2),
                           QPoint(seite / 2, seite - 1), QPoint(seite - breite, seite / 3)}) {
        QCOMPARE(bild.pixelColor(p), Farbe::Markierung);
    }
    // Inside the frame the picture shows.
    QVERIFY(bild.pixelColor(breite + 1, seite / 2) != Farbe::Markierung);
}

void TestSpielarten::ersterBlick_data()
{
    QTest::addColumn<QString>("druck");
    QTest::newRow("a click on a card") << "Karte";
    QTest::newRow("a click on the bare board") << "Brett";
    QTest::newRow("a click on the New button") << "Neu";
    QTest::newRow("Space") << "Space";
    QTest::newRow("Return") << "Return";
    QTest::newRow("Space on the ring's card") << "Tab Space";
    QTest::newRow("a tap on a card") << "Tippen";
    QTest::newRow("the one switch") << "Schalter";
}

void TestSpielarten::ersterBlick()
{
    QFETCH(QString, druck);
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    fenster->zustand().tonan = -1;
    // On the offscreen screen the whole board must lie within reach of a finger.
    control<Panel>(*fenster, QStringLiteral("Spielflaeche"))->move(0, 0);
    fenster->kartenLegen(Legeart::ErstZeigen);
    if (druck == QLatin1String("Schalter")) {
        fenster->scannen(2000, std::make_unique<Spaeteruhr>());
    }
    QVERIFY(fenster->zustand().ersterBlick);
    QCOMPARE(verdeckt(*fenster), 0);
    // Resuming does not start the clock while the cards are shown.
    tasten(*fenster, QStringLiteral("w"));
    QVERIFY(!uhrLaeuft(*fenster));

    Mithoerer ohr(*fenster);
    const int s = slotsVon(*fenster, 3).at(0);
    if (druck == QLatin1String("Karte")) {
        klick(*fenster, s);
    } else if (druck == QLatin1String("Brett")) {
        QTest::mouseClick(control<Panel>(*fenster, QStringLiteral("Spielflaeche")), Qt::LeftButton,
                          {}, QPoint(400, 460));
    } else if (druck == QLatin1String("Neu")) {
        QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")),
                          Qt::LeftButton);
    } else if (druck == QLatin1String("Tippen")) {
        static QPointingDevice* finger = QTest::createTouchDevice();
        const QPoint p = karte(*fenster, s)->mapTo(fenster.get(), QPoint(54, 54));
        QTest::touchEvent(fenster->windowHandle(), finger).press(0, p);
        QTest::touchEvent(fenster->windowHandle(), finger).release(0, p);
    } else {
        tasten(*fenster, druck == QLatin1String("Schalter") ? QStringLiteral("Space") : druck);
    }

    // All face down, and nothing else: no card turned, no move, no clock, no cue.
    QCOMPARE(verdeckt(*fenster), Kartenanzahl);
    QCOMPARE(fenster->zustand().aufgedeckt, 0);
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzug1")), QStringLiteral("0"));
    QVERIFY(!uhrLaeuft(*fenster));
    QVERIFY(umgebung.wartezeiten.isEmpty());
    QCOMPARE(ohr.toene, QStringList());
    QCOMPARE(ohr.saetze, QStringList({Ansagetexte::losGehts()}));

    // The game begins: the next card click turns its card and starts the clock.
    // With one switch that is a press for the row and one for its first card.
    const bool schalter = druck == QLatin1String("Schalter");
    if (schalter) {
        tasten(*fenster, QStringLiteral("Space Space"));
    } else {
        klick(*fenster, s);
    }
    QCOMPARE(verdeckt(*fenster), Kartenanzahl - 1);
    QCOMPARE(fenster->zustand().feld1, schalter ? 1 : s);
    QVERIFY(uhrLaeuft(*fenster));
    // A new game shows every card again (with one switch a click is its press).
    if (schalter) {
        return;
    }
    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")),
                      Qt::LeftButton);
    QCOMPARE(verdeckt(*fenster), 0);
    QVERIFY(!uhrLaeuft(*fenster));
    QCOMPARE(ohr.saetze.last(), Ansagetexte::neuesSpiel(true));
}

void TestSpielarten::ohnePunkte()
{
    Testumgebung umgebung;
    umgebung.speicherAnlegen("\"topname\"=\"Anna      Ben       Cem       Dana      "
                             "Emil      Fritz     Gabi      \"\n"
                             "\"toppk\"=\"9000 800  70   6   5   4   3\"\n");
    auto fenster = umgebung.fenster();
    fenster->ohnePunkte(true);
    const QStringList punkteteil = {"Lbspielzeit", "Lbspielzeit1",  "LbPunkte1",
                                    "LbPunkte2",   "XRVRotoLabel1", "namen1",
                                    "Punkte1",     "namen7",        "Punkte7"};
    const auto nichtsGezeigt = [&] {
        for (const QString& name : punkteteil) {
            if (!control<TXRVRotoLabel>(*fenster, name)->isHidden()) {
                return false;
            }
        }
        return true;
    };
    QVERIFY(nichtsGezeigt());

    // No clock: neither a card nor resuming starts it.
    klick(*fenster, slotsVon(*fenster, 1).at(0));
    QVERIFY(!uhrLaeuft(*fenster));
    QTest::keyClick(fenster.get(), Qt::Key_P);
    QTest::keyClick(fenster.get(), Qt::Key_W);
    QVERIFY(!uhrLaeuft(*fenster));
    QVERIFY(nichtsGezeigt());

    Mithoerer ohr(*fenster);
    klick(*fenster, slotsVon(*fenster, 2).at(0));
    paareFinden(*fenster, Paaranzahl);

    // The end: done, with the moves; no points, no place, no name asked for.
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    QVERIFY(control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    QVERIFY(!control<TXRVRotoLabel>(*fenster, QStringLiteral("LbGeschafft"))->isHidden());
    QCOMPARE(caption(*fenster, QStringLiteral("LbGeschafft")), QStringLiteral("Geschafft!"));
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzug1")), QStringLiteral("15"));
    QVERIFY(nichtsGezeigt());
    QCOMPARE(fenster->zustand().platz, 0);
    QCOMPARE(fenster->zustand().sekunden, 0);
    QCOMPARE(ohr.toene.last(), QStringLiteral("memoryfertig"));
    QCOMPARE(ohr.saetze.last(), Ansagetexte::geschafft(15));
    QCOMPARE(ohr.saetze.last(), QStringLiteral("Geschafft! 15 Züge"));
    // The best list is not touched: neither ranked nor written.
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")).first(), QStringLiteral("9000"));
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("9000 800  70   6   5   4   3"));
    QCOMPARE(gespeichert(QStringLiteral("topname")),
             QByteArray("Anna      Ben       Cem       Dana      Emil      Fritz     Gabi      "));

    // A new game hides the end again; points back on show the list and the clock runs.
    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")),
                      Qt::LeftButton);
    QVERIFY(control<TXRVRotoLabel>(*fenster, QStringLiteral("LbGeschafft"))->isHidden());
    fenster->ohnePunkte(false);
    for (const QString& name : punkteteil) {
        QVERIFY2(!control<TXRVRotoLabel>(*fenster, name)->isHidden(), qPrintable(name));
    }
    klick(*fenster, slotsVon(*fenster, 1).at(0));
    QVERIFY(uhrLaeuft(*fenster));
}

// A finished game that waits for its player's name keeps it; the next New
// game deals as chosen.
void TestSpielarten::wahlWaehrendDerNamenseingabe()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    paareFinden(*fenster, Paaranzahl);
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    fenster->kartenLegen(Legeart::Offen);
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    QCOMPARE(fenster->zustand().paare, Paaranzahl);
    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton3")),
                      Qt::LeftButton);
    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")),
                      Qt::LeftButton);
    QCOMPARE(verdeckt(*fenster), 0);
    QCOMPARE(fenster->zustand().paare, 0);
}

void TestSpielarten::startoptionen_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<Legeart>("legeart");
    QTest::addColumn<bool>("ohnePunkte");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("none: today's game") << QStringList() << Legeart::Verdeckt << false << "";
    QTest::newRow("--offen") << QStringList{"--offen"} << Legeart::Offen << false << "";
    QTest::newRow("--zeigen") << QStringList{"--zeigen"} << Legeart::ErstZeigen << false << "";
    QTest::newRow("--ohne-punkte")
        << QStringList{"--ohne-punkte"} << Legeart::Verdeckt << true << "";
    QTest::newRow("with the others")
        << QStringList{"--vorlesen", "--ohne-punkte", "--offen"} << Legeart::Offen << true << "";
    QTest::newRow("both ways: the last counts")
        << QStringList{"--offen", "--zeigen"} << Legeart::ErstZeigen << false
        << "--offen und --zeigen gehen nicht zusammen; es gilt --zeigen.\n";
    QTest::newRow("a misspelling is passed over") << QStringList{"--offn"} << Legeart::Verdeckt
                                                  << false << "Unbekannt und übergangen: --offn";
}

void TestSpielarten::startoptionen()
{
    QFETCH(QStringList, argumente);
    QFETCH(Legeart, legeart);
    QFETCH(bool, ohnePunkte);
    QFETCH(QString, meldung);
    const Startoptionen optionen = Startoptionen::lesen(argumente);
    const auto gilt = [&optionen](Wahl wahl) {
        return optionen.gesetzt(wahl) ? optionen.vorgaben.at(wahl)
                                      : Einstellungstabelle::zeile(wahl).standard;
    };
    QCOMPARE(static_cast<Legeart>(gilt(Wahl::Legen)), legeart);
    QCOMPARE(gilt(Wahl::OhnePunkte) != 0, ohnePunkte);
    const QString text = optionen.meldung(gilt);
    QCOMPARE(text.left(meldung.size()), meldung);
    QCOMPARE(text.isEmpty(), meldung.isEmpty());
    for (const char* option : {"--offen", "--zeigen", "--ohne-punkte"}) {
        QVERIFY(Startoptionen::hilfetext().contains(QLatin1String(option)));
    }
}

QTEST_MAIN(TestSpielarten)
#include "tst_spielarten.moc"
