// SPDX-License-Identifier: GPL-2.0-or-later
// What a listening player is told while the real window is played: each event
// once, when it happens, in the words of the announcements, never the picture
// of a card that lies face down; and how a screen reader gets to hear it, as a
// notification shown again for each go.
#include "tests/fenster.h"

#include "media/kartennamen.h"
#include "platform/controls/announcer.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/readernotice.h"
#include "platform/controls/rotolabel.h"
#include "platform/system/application.h"
#include "shell/ansage.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

// What the window says from now on, as one list of sentences.
class Mithoerer
{
public:
    explicit Mithoerer(Tmemory1& fenster)
    {
        QObject::connect(fenster.ansage(), &Ansage::gesagt, &m_kontext,
                         [this](const QString& text, Ansage::Anlass anlass) {
                             if (anlass == Ansage::Anlass::Ereignis) {
                                 saetze.append(text);
                             }
                         });
    }
    // The sentences heard since the last call.
    QStringList neue() { return std::exchange(saetze, {}); }

    QStringList saetze;

private:
    QObject m_kontext;
};

void klicken(Tmemory1& fenster, int slot)
{
    QTest::mouseClick(karte(fenster, slot), Qt::LeftButton);
}

QString bild(int nummer)
{
    return Kartennamen::bildname(nummer);
}

// Every pair but the last found, the last card of the last pair turned: the
// click on `letzte` ends the game.
int bisVorDemEnde(Tmemory1& fenster)
{
    paareFinden(fenster, Paaranzahl - 1);
    const QList<int> letztesPaar = slotsVon(fenster, Paaranzahl);
    klicken(fenster, letztesPaar[0]);
    return letztesPaar[1];
}

Announcer* vorleser(Tmemory1& fenster)
{
    return fenster.findChild<Announcer*>();
}

// Counts the times a control is shown: a screen reader speaks a notification
// each time it starts showing.
class Zaehler : public QObject
{
public:
    explicit Zaehler(QWidget* control) { control->installEventFilter(this); }
    int gezeigt = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        gezeigt += event->type() == QEvent::Show;
        return false;
    }
};

} // namespace

class TestBildschirmleser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsAndPairsAreToldOnceWhenTurned();
    void aCardThatFailedToShowTellsNothing();
    void pauseResumeAndNewGame();
    void theEndOfTheGame_data();
    void theEndOfTheGame();
    void oneNotificationForEachGo();
    void textsForTheListener();
};

void TestBildschirmleser::cardsAndPairsAreToldOnceWhenTurned()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    Mithoerer ohr(*fenster);
    const QList<int> sonne = slotsVon(*fenster, 1);
    const int stern = slotsVon(*fenster, 8).at(0);
    const int herz = slotsVon(*fenster, 9).at(0);
    const int boot = slotsVon(*fenster, 10).at(0);

    klicken(*fenster, sonne[0]);
    QCOMPARE(ohr.neue(), QStringList{QStringLiteral("Karte %1: Sonne").arg(sonne[0])});
    // The first card again: shown again, told again.
    klicken(*fenster, sonne[0]);
    QCOMPARE(ohr.neue(), QStringList{QStringLiteral("Karte %1: Sonne").arg(sonne[0])});
    klicken(*fenster, sonne[1]);
    QCOMPARE(ohr.neue(),
             QStringList{QStringLiteral("Karte %1: Sonne. Paar gefunden").arg(sonne[1])});

    klicken(*fenster, stern);
    klicken(*fenster, herz);
    QCOMPARE(ohr.neue(), (QStringList{QStringLiteral("Karte %1: %2").arg(stern).arg(bild(8)),
                                      QStringLiteral("Karte %1: %2").arg(herz).arg(bild(9))}));
    // A found card changes nothing and tells nothing; the mismatch turned
    // back by the next card is not told, the new card is.
    klicken(*fenster, sonne[0]);
    QCOMPARE(ohr.neue(), QStringList());
    klicken(*fenster, boot);
    QCOMPARE(ohr.neue(), QStringList{QStringLiteral("Karte %1: %2").arg(boot).arg(bild(10))});
}

void TestBildschirmleser::aCardThatFailedToShowTellsNothing()
{
    Testumgebung umgebung;
    const QString ressourcen = umgebung.ressourcenKopieren();
    auto fenster = umgebung.fenster();
    Mithoerer ohr(*fenster);
    QVERIFY(QFile::remove(ressourcen + QStringLiteral("/3Bild")));
    const int haus = slotsVon(*fenster, 3).at(0);

    klicken(*fenster, haus);

    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(ohr.neue(), QStringList());
    const int sonne = slotsVon(*fenster, 1).at(0);
    klicken(*fenster, sonne);
    QCOMPARE(ohr.neue(), QStringList{QStringLiteral("Karte %1: Sonne").arg(sonne)});
}

void TestBildschirmleser::pauseResumeAndNewGame()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    Mithoerer ohr(*fenster);

    QTest::keyClick(fenster.get(), Qt::Key_P);
    QCOMPARE(ohr.neue(), QStringList{QStringLiteral("Pause. Weiter mit der Taste w")});
    QTest::keyClick(fenster.get(), Qt::Key_W);
    QCOMPARE(ohr.neue(), QStringList{QStringLiteral("Weiter")});
    // Upper case does nothing, so it tells nothing.
    QTest::keyClick(fenster.get(), 'P');
    QCOMPARE(ohr.neue(), QStringList());

    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")),
                      Qt::LeftButton);
    QCOMPARE(ohr.neue(), QStringList{QStringLiteral("Neues Spiel")});
}

void TestBildschirmleser::theEndOfTheGame_data()
{
    QTest::addColumn<int>("sekunden");
    QTest::addColumn<bool>("listeVoll");
    QTest::addColumn<QStringList>("ende");
    QTest::newRow("first place") << 5 << false
                                 << QStringList{QStringLiteral("Geschafft! 14 Züge, 5 Sekunden, "
                                                               "8550 Punkte. Platz 1"),
                                                QStringLiteral("Bitte Name eingeben:")};
    QTest::newRow("not in the list")
        << 0 << true
        << QStringList{QStringLiteral("Geschafft! 14 Züge, 0 Sekunden, 8600 Punkte. "
                                      "Nicht in der Bestenliste")};
    // The points never read below nought; nought points win no place.
    QTest::newRow("nought points")
        << 900 << false
        << QStringList{QStringLiteral("Geschafft! 14 Züge, 900 Sekunden, 0 Punkte. "
                                      "Nicht in der Bestenliste")};
}

void TestBildschirmleser::theEndOfTheGame()
{
    QFETCH(int, sekunden);
    QFETCH(bool, listeVoll);
    QFETCH(QStringList, ende);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    if (listeVoll) {
        for (int k = 1; k <= Bestentafel::Plaetze; ++k) {
            fenster->setzePunkte(k, "9999");
        }
    }
    const int letzte = bisVorDemEnde(*fenster);
    for (int i = 0; i < sekunden; ++i) {
        timer1Ticken(*fenster);
    }
    Mithoerer ohr(*fenster);

    klicken(*fenster, letzte);

    // The pair first, then its result, then the question.
    QCOMPARE(ohr.neue(),
             QStringList{QStringLiteral("Karte %1: Drachen. Paar gefunden").arg(letzte)} + ende);
    // Nothing more is told while the name is typed and confirmed.
    if (auto* feld = control<QLineEdit>(*fenster, QStringLiteral("Memo1"))) {
        tippen(feld, QStringLiteral("Kim\r"));
    }
    QCOMPARE(ohr.neue(), QStringList());
}

// All a click or key says reaches the screen reader in one notification that
// is shown anew, also when it says the same as the one before.
void TestBildschirmleser::oneNotificationForEachGo()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    Announcer* benachrichtigung = vorleser(*fenster);
    QVERIFY(benachrichtigung);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(benachrichtigung);
    QCOMPARE(zugang->role(), QAccessible::Notification);
    QVERIFY(benachrichtigung->isHidden());
    QSignalSpy gezeigt(benachrichtigung, &Announcer::announced);
#ifdef Q_OS_WIN
    // What went to UI Automation, from the window's own provider: Qt's bridge
    // raises nothing for a shown notification.
    QStringList gemeldet;
    ReaderNotice::raiseOverride.set([&](const QString& satz) { gemeldet.append(satz); });
    const auto aufraeumen = qScopeGuard([] { ReaderNotice::raiseOverride.set({}); });
#endif
    const int letzte = bisVorDemEnde(*fenster);
    QTRY_VERIFY(!gezeigt.isEmpty());
    gezeigt.clear();
#ifdef Q_OS_WIN
    gemeldet.clear();
#endif

    klicken(*fenster, letzte);

    QTRY_COMPARE(gezeigt.size(), 1);
    const QString text = QStringLiteral("Karte %1: Drachen. Paar gefunden. Geschafft! 14 Züge, 0 "
                                        "Sekunden, 8600 Punkte. Platz 1. Bitte Name eingeben:")
                             .arg(letzte);
    QCOMPARE(gezeigt.takeFirst().at(0).toString(), text);
    QCOMPARE(zugang->text(QAccessible::Name), text);
    QVERIFY(!zugang->state().invisible);

    // The same words twice: shown anew each time. The ring's moves go to the
    // voice alone.
    Zaehler zaehler(benachrichtigung);
    for (int i = 0; i < 2; ++i) {
        fenster->ansage()->sagen(QStringLiteral("Weiter"));
        fenster->ansage()->sagen(QStringLiteral("Karte 3"), Ansage::Anlass::Ring);
        QTRY_COMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.takeFirst().at(0).toString(), QStringLiteral("Weiter"));
        QCOMPARE(zaehler.gezeigt, i + 1);
    }
    // AT-SPI readers speak the notification each time it is shown, as counted
    // above (and heard from Orca in tests/bildschirmleser.sh); UI Automation
    // readers are handed the sentence besides.
#ifdef Q_OS_WIN
    QCOMPARE(gemeldet, (QStringList{text, QStringLiteral("Weiter"), QStringLiteral("Weiter")}));
#endif
}

void TestBildschirmleser::textsForTheListener()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    const auto name = [&](const char* control) {
        return QAccessible::queryAccessibleInterface(
                   ::control<QWidget>(*fenster, QLatin1String(control)))
            ->text(QAccessible::Name);
    };
    QCOMPARE(name("XRVRotoLabel1"), QStringLiteral("Punkte-Liste der Besten:"));
    // A fresh best list: seven places never used, their names a line to fill in.
    for (int k = 1; k <= Bestentafel::Plaetze; ++k) {
        QCOMPARE(name(QStringLiteral("namen%1").arg(k).toLatin1()), QStringLiteral("leer"));
    }
    Application::nameMainWindow(*fenster);
    QCOMPARE(QAccessible::queryAccessibleInterface(fenster.get())->text(QAccessible::Name),
             QStringLiteral("Zwirbelhaus"));

    // A game that wins the first place: its row reads blank until the name is
    // typed, then the name; an empty name stays "leer".
    klicken(*fenster, bisVorDemEnde(*fenster));
    QCOMPARE(name("Memo1"), QStringLiteral("Bitte Name eingeben:"));
    QCOMPARE(name("namen1"), QStringLiteral("leer"));
    QCOMPARE(name("Punkte1"), QStringLiteral("8600"));
    tippen(control<QLineEdit>(*fenster, QStringLiteral("Memo1")), QStringLiteral("Kim\r"));
    QCOMPARE(name("namen1"), QStringLiteral("   Kim    "));
    QCOMPARE(name("namen2"), QStringLiteral("leer"));
    // Blanks and underscores only in a name that is not a place keep their caption.
    control<TXRVRotoLabel>(*fenster, QStringLiteral("Lbspielzug1"))
        ->setCaption(QStringLiteral("  "));
    QCOMPARE(name("Lbspielzug1"), QStringLiteral("  "));
}

QTEST_MAIN(TestBildschirmleser)
#include "tst_bildschirmleser.moc"
