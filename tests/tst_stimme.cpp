// SPDX-License-Identifier: GPL-2.0-or-later
// The game's own voice on the real window: off unless asked for, and then
// what it says at each moment: the card or button the ring moves to ("Karte
// 9" while face down, its picture once face up), and every announcement of
// the game. What the voice hands to the sound output is read from its signal;
// its clock is the test's, so what it waits for is over at once.
#include "tests/fenster.h"

#include "tests/attrappen.h"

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

// Every sentence handed to the output, in order, whether said alone or with others.
QStringList gesagt(const QSignalSpy& spy)
{
    QStringList saetze;
    for (const QList<QVariant>& aufruf : spy) {
        saetze << aufruf.at(0).toStringList();
    }
    return saetze;
}

// The window reading aloud on a clock of the test's.
struct Vorlesefenster
{
    explicit Vorlesefenster(Testumgebung& umgebung) : fenster(aktivesFenster(umgebung))
    {
        if (fenster) {
            auto eigene = std::make_unique<Uhrattrappe>();
            uhr = eigene.get();
            fenster->vorlesenEinschalten(std::move(eigene));
        }
    }

    std::unique_ptr<Tmemory1> fenster;
    Uhrattrappe* uhr = nullptr;
};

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
    void pausen_data();
    void pausen();
    void schritteUndEreignisse_data();
    void schritteUndEreignisse();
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
    Vorlesefenster v(umgebung);
    QVERIFY(v.fenster);
    auto& fenster = v.fenster;
    QSignalSpy spricht(fenster->stimme(), &Stimme::spricht);
    QSignalSpy ring(fenster->ansage(), &Ansage::gesagt);
    // A player who listens to the end before the next key.
    for (const QString& taste : tasten.split(QLatin1Char(' '))) {
        ::tasten(*fenster, taste);
        v.uhr->ablaufen();
    }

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
    QStringList angesagt;
    for (const QList<QVariant>& aufruf : ring) {
        angesagt << aufruf.at(0).toString();
    }
    QCOMPARE(::gesagt(spricht), angesagt);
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
    Vorlesefenster v(umgebung);
    QVERIFY(v.fenster);
    auto& fenster = v.fenster;
    QSignalSpy spricht(fenster->stimme(), &Stimme::spricht);
    fenster->ansage()->sagen(satz, Ansage::Anlass(anlass));
    v.uhr->ablaufen();
    QCOMPARE(spricht.count(), 1);
    QCOMPARE(spricht.at(0).at(0).toStringList(), QStringList{satz});
    QCOMPARE(spricht.at(0).at(1).toStringList().join(QLatin1Char(' ')), bausteine);
    QVERIFY(spricht.at(0).at(2).toInt() > 300);
}

// The scan waits as long as the voice speaks: the figure it is given is the
// length of what is then handed to the output, pauses between words included,
// and what the voice still has to say of events before it.
void TestStimme::sprechdauerIstDieDesGesprochenen()
{
    Testumgebung umgebung;
    Vorlesefenster v(umgebung);
    QVERIFY(v.fenster);
    auto& fenster = v.fenster;
    QSignalSpy spricht(fenster->stimme(), &Stimme::spricht);
    const QString kurz = Ansagetexte::karte(1);
    const QString lang = Ansagetexte::ergebnis(23, 95, 8950, 2);
    const int kurzMs = fenster->ansage()->sprechdauer(kurz);
    const int langMs = fenster->stimme()->dauer(lang);
    QVERIFY2(kurzMs > 300 && kurzMs < 2500, qPrintable(QString::number(kurzMs)));
    QVERIFY2(langMs > 3 * kurzMs, qPrintable(QString::number(langMs)));
    QCOMPARE(fenster->stimme()->dauer(kurz), kurzMs);

    fenster->ansage()->sagen(lang);
    fenster->ansage()->sagen(kurz, Ansage::Anlass::Ring);
    // Before the event is said, while it is said, and a second before its end.
    const int danach = langMs + Stimme::SatzpauseMs + kurzMs;
    QCOMPARE(fenster->ansage()->sprechdauer(kurz), danach);
    QCoreApplication::processEvents();
    QCOMPARE(spricht.count(), 1);
    QCOMPARE(fenster->ansage()->sprechdauer(kurz), danach);
    v.uhr->vorstellen(langMs - 1000);
    QCOMPARE(fenster->ansage()->sprechdauer(kurz), danach - (langMs - 1000));
    v.uhr->ablaufen();
    QCOMPARE(spricht.count(), 2);
    QCOMPARE(spricht.at(0).at(2).toInt(), langMs);
    QCOMPARE(spricht.at(1).at(2).toInt(), kurzMs);
    QCOMPARE(fenster->ansage()->sprechdauer(kurz), kurzMs);
}

void TestStimme::pausen_data()
{
    QTest::addColumn<QStringList>("saetze");
    QTest::addColumn<QStringList>("clips");
    QTest::addColumn<int>("pausenMs");
    // 60 ms between the words of a part; 250 ms at a comma, a colon, a full
    // stop, and between two sentences said as one.
    QTest::newRow("words") << QStringList{"Karte 9"} << QStringList{"Karte", "9"} << 60;
    QTest::newRow("three words") << QStringList{"Punkte Platz 2"}
                                 << QStringList{"Punkte", "Platz", "2"} << 2 * 60;
    QTest::newRow("a colon") << QStringList{"Karte 9: Sonne"} << QStringList{"Karte", "9", "Sonne"}
                             << 60 + 250;
    QTest::newRow("a full stop and a comma")
        << QStringList{"Sonne. Paar gefunden, Platz 2"}
        << QStringList{"Sonne", "Paar gefunden", "Platz", "2"} << 250 + 250 + 60;
    QTest::newRow("two sentences of one go")
        << QStringList{"Geschafft!", "Bitte Name eingeben:"}
        << QStringList{"Geschafft", "Bitte Name eingeben"} << 250;
}

// What is said is its clips with the pauses between them, and the voice
// waits a sentence's pause after it before it says the next.
void TestStimme::pausen()
{
    QFETCH(QStringList, saetze);
    QFETCH(QStringList, clips);
    QFETCH(int, pausenMs);
    Testumgebung umgebung;
    auto uhr = std::make_unique<Uhrattrappe>();
    Uhrattrappe& zeit = *uhr;
    Stimme stimme(std::move(uhr));
    QSignalSpy spricht(&stimme, &Stimme::spricht);
    for (const QString& satz : saetze) {
        stimme.sprechen(satz);
    }
    QCoreApplication::processEvents();
    // The next event, waiting its turn.
    stimme.sprechen(QStringLiteral("Weiter"));
    QCoreApplication::processEvents();
    QCOMPARE(spricht.count(), 1);
    QCOMPARE(spricht.at(0).at(1).toStringList(), clips);
    int ohnePausen = 0;
    for (const QString& clip : clips) {
        ohnePausen += stimme.dauer(clip);
    }
    // Each clip's length is rounded to whole milliseconds.
    const int ms = spricht.at(0).at(2).toInt();
    QVERIFY2(std::abs(ms - ohnePausen - pausenMs) <= clips.size(),
             qPrintable(QStringLiteral("%1 ms, the clips %2 ms").arg(ms).arg(ohnePausen)));
    const qint64 angefangen = zeit.now();
    zeit.vorstellen(ms + 250 - 1);
    QCOMPARE(spricht.count(), 1);
    zeit.vorstellen(1);
    QCOMPARE(spricht.count(), 2);
    QCOMPARE(zeit.now() - angefangen, ms + 250);
}

void TestStimme::schritteUndEreignisse_data()
{
    QTest::addColumn<QStringList>("folge");
    QTest::addColumn<QStringList>("gesprochen");
    // "E:" an event, "S:" a step, "|" the next go of the event loop, "+n" n ms pass.
    QTest::newRow("events of one go: said as one")
        << QStringList{"E:Karte 3: Sonne. Paar gefunden", "E:Geschafft!", "E:Bitte Name eingeben:"}
        << QStringList{"Karte 3: Sonne. Paar gefunden + Geschafft! + Bitte Name eingeben:"};
    QTest::newRow("events of two goes: one after the other, whole")
        << QStringList{"E:Karte 3: Sonne", "|", "E:Karte 5: Herz"}
        << QStringList{"Karte 3: Sonne", "Karte 5: Herz"};
    QTest::newRow("a step waits behind the event of its go")
        << QStringList{"E:Karte 8: Sonne", "S:Reihe 1"} << QStringList{"Karte 8: Sonne", "Reihe 1"};
    QTest::newRow("a step waits behind an event still said")
        << QStringList{"E:Karte 8: Sonne", "|", "+300", "S:Karte 9"}
        << QStringList{"Karte 8: Sonne", "Karte 9"};
    QTest::newRow("a newer step replaces the one waiting")
        << QStringList{"E:Karte 8: Sonne", "|", "S:Karte 9", "S:Karte 10", "S:Karte 11"}
        << QStringList{"Karte 8: Sonne", "Karte 11"};
    QTest::newRow("a newer step cuts off the one said")
        << QStringList{"S:Karte 1", "+300", "S:Karte 2"} << QStringList{"Karte 1", "Karte 2"};
    QTest::newRow("an event cuts off a step")
        << QStringList{"S:Karte 1", "+300", "E:Karte 1: Sonne"}
        << QStringList{"Karte 1", "Karte 1: Sonne"};
}

// What the voice says and in which order, and when it starts each: the
// length of what it cut off shows whether that was heard whole.
void TestStimme::schritteUndEreignisse()
{
    QFETCH(QStringList, folge);
    QFETCH(QStringList, gesprochen);
    Testumgebung umgebung;
    auto uhr = std::make_unique<Uhrattrappe>();
    Uhrattrappe& zeit = *uhr;
    Stimme stimme(std::move(uhr));
    QList<std::pair<QStringList, qint64>> gehoert; // the sentences and when they started
    connect(&stimme, &Stimme::spricht, this, [&](const QStringList& saetze) {
        gehoert.append({saetze, zeit.now()});
    });
    for (const QString& schritt : folge) {
        if (schritt == QLatin1String("|")) {
            QCoreApplication::processEvents();
        } else if (schritt.startsWith(QLatin1Char('+'))) {
            zeit.vorstellen(schritt.mid(1).toInt());
        } else {
            stimme.sprechen(schritt.mid(2), schritt.startsWith(QLatin1Char('S'))
                                                ? Stimme::Art::Schritt
                                                : Stimme::Art::Ereignis);
        }
    }
    zeit.ablaufen();
    QStringList texte;
    for (const auto& [saetze, wann] : gehoert) {
        texte << saetze.join(QStringLiteral(" + "));
    }
    QCOMPARE(texte, gesprochen);
    // An event is cut off by nothing: what follows it starts after it and a
    // sentence's pause.
    for (qsizetype i = 0; i + 1 < gehoert.size(); ++i) {
        const QStringList& saetze = gehoert.at(i).first;
        if (folge.contains(QStringLiteral("E:") + saetze.first())) {
            const qint64 ende = gehoert.at(i).second + stimme.dauer(saetze.first());
            QVERIFY2(gehoert.at(i + 1).second >= ende + Stimme::SatzpauseMs,
                     qPrintable(saetze.first()));
        }
    }
}

// A whole game, as the voice says it: every card turned with its picture, each
// pair, the pause and the resume, the result with points and place, the name
// prompt, and the next deal. Played faster than it is said: nothing is lost.
void TestStimme::ganzesSpiel()
{
    Testumgebung umgebung;
    Vorlesefenster v(umgebung);
    QVERIFY(v.fenster);
    auto& fenster = v.fenster;
    QSignalSpy spricht(fenster->stimme(), &Stimme::spricht);
    // Each click a go of the event loop of its own, as the player's are.
    const auto klicken = [&](int slot) {
        QTest::mouseClick(karte(*fenster, slot), Qt::LeftButton);
        QCoreApplication::processEvents();
    };

    QStringList erwartet;
    const int letzte = slotsVon(*fenster, 14).at(1);
    // A first move that misses: both cards named, neither as a pair.
    const int a = slotsVon(*fenster, 1).at(0);
    const int b = slotsVon(*fenster, 2).at(0);
    klicken(a);
    klicken(b);
    erwartet << Ansagetexte::karteOffen(a, 1) << Ansagetexte::karteOffen(b, 2);
    tasten(*fenster, QStringLiteral("p w"));
    erwartet << Ansagetexte::pause() << Ansagetexte::weiter();
    for (int paar = 1; paar <= 14; ++paar) {
        const QList<int> zwei = slotsVon(*fenster, paar);
        klicken(zwei.at(0));
        klicken(zwei.at(1));
        erwartet << Ansagetexte::karteOffen(zwei.at(0), paar)
                 << Ansagetexte::paarGefunden(zwei.at(1), paar);
    }
    const Spielzustand& z = fenster->zustand();
    QCOMPARE(z.paare, 14);
    QVERIFY(z.platz > 0); // an empty best list: the first game reaches it
    const QStringList ende{Ansagetexte::paarGefunden(letzte, 14),
                           Ansagetexte::ergebnis(z.spielzuege, z.sekunden, z.punkte, z.platz),
                           Ansagetexte::namensfrage()};
    erwartet << ende.mid(1);
    v.uhr->ablaufen();
    QCOMPARE(gesagt(spricht), erwartet);
    // The last pair, its result and the question are said as one.
    QCOMPARE(spricht.last().at(0).toStringList(), ende);

    // Every sentence of the game was said from clips, none left out.
    for (const QList<QVariant>& aufruf : spricht) {
        QVERIFY2(!aufruf.at(1).toStringList().isEmpty(),
                 qPrintable(aufruf.at(0).toStringList().join(' ')));
        QVERIFY(aufruf.at(2).toInt() > 0);
    }

    // The name given, a new deal is announced.
    tippen(fenster->focusWidget(), QStringLiteral("Mia"));
    QTest::keyClick(fenster->windowHandle(), Qt::Key_Return);
    spricht.clear();
    QTest::mouseClick(control<QWidget>(*fenster, QStringLiteral("BSMorphButton2")), Qt::LeftButton);
    v.uhr->ablaufen();
    QCOMPARE(gesagt(spricht), QStringList{Ansagetexte::neuesSpiel()});
}

QTEST_MAIN(TestStimme)
#include "tst_stimme.moc"
