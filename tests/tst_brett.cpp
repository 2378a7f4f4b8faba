// SPDX-License-Identifier: GPL-2.0-or-later
// Every board size on the real window: where its cards lie, the keys and the
// scan over its grid, what a screen reader calls its cards, a whole game to
// its end, and the best list it keeps in values of its own.
#include "tests/fenster.h"

#include "tests/attrappen.h"

#include "game/brett.h"
#include "media/kartenbilder.h"
#include "platform/controls/focusframe.h"
#include "platform/controls/groupframe.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/sound/wavesound.h"
#include "shell/scanner.h"
#include "shell/startoptionen.h"

#include <QAccessible>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// A window started on a board of `paare`, shown and active as keys need.
std::unique_ptr<Tmemory1> brettfenster(int paare)
{
    auto fenster = std::make_unique<Tmemory1>(paare);
    fenster->show();
    fenster->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster.get())) {
        return nullptr;
    }
    return fenster;
}

// The slot of the card the ring stands around; 0 for none, -1 for a button.
int ring(Tmemory1& fenster)
{
    auto* rahmen = fenster.findChild<FocusFrame*>();
    if (!rahmen || rahmen->isHidden() || !rahmen->surrounded()) {
        return 0;
    }
    auto* karte = qobject_cast<PictureBox*>(rahmen->surrounded());
    return karte ? karte->tag() : -1;
}

QString ringName(Tmemory1& fenster)
{
    auto* rahmen = fenster.findChild<FocusFrame*>();
    return rahmen && rahmen->surrounded() ? rahmen->surrounded()->objectName() : QString();
}

// The rows as seen in the table: 2 pairs lie in 2 rows of 2, 14 in 4 of 7.
void groessen()
{
    QTest::addColumn<int>("paare");
    QTest::addColumn<int>("reihen");
    QTest::addColumn<int>("spalten");
    QTest::addColumn<QRect>("erste"); // where slot 1 lies
    QTest::addColumn<int>("abstand");
    QTest::newRow("2 pairs") << 2 << 2 << 2 << QRect(173, 3, 218, 218) << 10;
    QTest::newRow("3 pairs") << 3 << 2 << 3 << QRect(59, 3, 218, 218) << 10;
    QTest::newRow("4 pairs") << 4 << 2 << 4 << QRect(4, 33, 189, 189) << 9;
    QTest::newRow("6 pairs") << 6 << 3 << 4 << QRect(97, 3, 144, 144) << 7;
    QTest::newRow("8 pairs") << 8 << 4 << 4 << QRect(172, 3, 108, 108) << 5;
    QTest::newRow("10 pairs") << 10 << 4 << 5 << QRect(116, 3, 108, 108) << 5;
    QTest::newRow("12 pairs") << 12 << 4 << 6 << QRect(59, 3, 108, 108) << 5;
    QTest::newRow("14 pairs") << 14 << 4 << 7 << QRect(3, 3, 108, 108) << 5;
}

QString cue(Tmemory1& fenster)
{
    return QFileInfo(fenster.findChild<TXRVSound*>(QStringLiteral("Sound"))->soundFile())
        .fileName();
}

} // namespace

class TestBrett : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsLieInTheGridAsLargeAsTheyFit_data() { groessen(); }
    void cardsLieInTheGridAsLargeAsTheyFit();
    void switchingSizeLaysOutAndDealsAnew_data() { groessen(); }
    void switchingSizeLaysOutAndDealsAnew();
    void tabAndArrowsStayInTheGrid_data() { groessen(); }
    void tabAndArrowsStayInTheGrid();
    void scanRowsAreTheGridsRows_data() { groessen(); }
    void scanRowsAreTheGridsRows();
    void screenReaderNamesTheBoardsCards_data() { groessen(); }
    void screenReaderNamesTheBoardsCards();
    void wholeGameEndsWithTheLastPairAndKeepsItsOwnList_data() { groessen(); }
    void wholeGameEndsWithTheLastPairAndKeepsItsOwnList();
    void eachSizeShowsItsOwnList();
    void ringAndScanFollowTheSwitch();
    void switchDuringTheNameEntryKeepsTheName();
    void startOption_data();
    void startOption();
};

void TestBrett::cardsLieInTheGridAsLargeAsTheyFit()
{
    QFETCH(int, paare);
    QFETCH(int, reihen);
    QFETCH(int, spalten);
    QFETCH(QRect, erste);
    QFETCH(int, abstand);
    Testumgebung umgebung;
    Tmemory1 fenster(paare);
    QCOMPARE(fenster.paare(), paare);
    QCOMPARE(fenster.brett().reihen(), reihen);
    QCOMPARE(fenster.brett().spalten(), spalten);

    const int seite = erste.width();
    const int schritt = seite + abstand;
    // The gap in proportion to the full board's 5 of 108.
    QCOMPARE(abstand, qRound(seite * 5.0 / 108.0));
    const QRect flaeche(3, 3, 786, 447);
    QRect alle;
    for (int s = 1; s <= Kartenanzahl; ++s) {
        PictureBox* k = karte(fenster, s);
        QCOMPARE(k->isHidden(), s > 2 * paare);
        if (k->isHidden()) {
            continue;
        }
        const int reihe = (s - 1) / spalten;
        const int spalte = (s - 1) % spalten;
        QCOMPARE(k->geometry(), erste.translated(schritt * spalte, schritt * reihe));
        QCOMPARE(fenster.brett().rechteck(s), k->geometry());
        alle |= k->geometry();
    }
    // Centred in the card area, and a card larger by one pixel would not fit.
    QVERIFY(flaeche.contains(alle));
    QVERIFY(qAbs((alle.left() - flaeche.left()) - (flaeche.right() - alle.right())) <= 1);
    QVERIFY(qAbs((alle.top() - flaeche.top()) - (flaeche.bottom() - alle.bottom())) <= 1);
    const int groesser = seite + 1;
    const int groessererAbstand = qRound(groesser * 5.0 / 108.0);
    QVERIFY(spalten * groesser + (spalten - 1) * groessererAbstand > flaeche.width() ||
            reihen * groesser + (reihen - 1) * groessererAbstand > flaeche.height());
    // The overlay still covers every card.
    QVERIFY(control<Panel>(fenster, QStringLiteral("Panel1"))->geometry().contains(alle));
}

void TestBrett::switchingSizeLaysOutAndDealsAnew()
{
    QFETCH(int, paare);
    QFETCH(QRect, erste);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    // A game under way, two cards face up.
    QTest::mouseClick(karte(*fenster, 1), Qt::LeftButton);
    QTest::mouseClick(karte(*fenster, 2), Qt::LeftButton);
    timer1Ticken(*fenster);
    umgebung.wartezeiten.clear();
    const QString cueVorher = cue(*fenster);

    fenster->brettWaehlen(paare);

    QCOMPARE(fenster->paare(), paare);
    QCOMPARE(karte(*fenster, 1)->geometry(), erste);
    QCOMPARE(karte(*fenster, 2 * paare)->isHidden(), false);
    if (paare < Paaranzahl) {
        QVERIFY(karte(*fenster, 2 * paare + 1)->isHidden());
    }
    // A fresh deal of the board's pairs: each picture twice, drawn from the fourteen.
    const Spielzustand& z = fenster->zustand();
    QSet<int> bilder;
    for (int s = 1; s <= Kartenanzahl; ++s) {
        if (s > 2 * paare) {
            QCOMPARE(int(z.karten[s]), 0);
            continue;
        }
        QVERIFY(z.karten[s] >= 1 && z.karten[s] <= Paaranzahl);
        QCOMPARE(slotsVon(*fenster, z.karten[s]).size(), 2);
        bilder.insert(z.karten[s]);
        // The back, made for the card's size.
        QCOMPARE(karte(*fenster, s)->picture(),
                 Kartenbilder::bild(QStringLiteral("Rueckseite"), karte(*fenster, s)->pixelSize()));
    }
    QCOMPARE(bilder.size(), paare);
    QCOMPARE(z.aufgedeckt, 0);
    QCOMPARE(z.spielzuege, 0);
    QCOMPARE(z.punkte, Startpunkte);
    QVERIFY(!fenster->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    // Without the new game's cue and wait.
    QVERIFY(umgebung.wartezeiten.isEmpty());
    QCOMPARE(cue(*fenster), cueVorher);
}

void TestBrett::tabAndArrowsStayInTheGrid()
{
    QFETCH(int, paare);
    QFETCH(int, reihen);
    QFETCH(int, spalten);
    Testumgebung umgebung;
    auto fenster = brettfenster(paare);
    QVERIFY(fenster);
    const int karten = 2 * paare;

    // Tab walks the board's cards in reading order, then the buttons, and round.
    tasten(*fenster, QStringLiteral("Tab"));
    for (int s = 1; s <= karten; ++s) {
        QCOMPARE(ring(*fenster), s);
        tasten(*fenster, QStringLiteral("Tab"));
    }
    QCOMPARE(ringName(*fenster), QStringLiteral("BSMorphButton2"));
    tasten(*fenster, QStringLiteral("Tab Tab"));
    QCOMPARE(ring(*fenster), 1);
    tasten(*fenster, QStringLiteral("Shift+Tab Shift+Tab Shift+Tab"));
    QCOMPARE(ring(*fenster), karten);

    // The arrows wrap within the row and the column.
    tasten(*fenster, QStringLiteral("Tab Tab Tab"));
    QCOMPARE(ring(*fenster), 1);
    const QList<std::pair<const char*, int>> wege = {
        {"Left", spalten}, // row 1 round to its end
        {"Up", karten},    // the last column round to the bottom
        {"Right", karten - spalten + 1},
        {"Down", 1},
        {"Down", spalten + 1},
    };
    for (const auto& [taste, slot] : wege) {
        tasten(*fenster, QLatin1String(taste));
        QCOMPARE(ring(*fenster), slot);
    }
    QCOMPARE(reihen * spalten, karten);
}

void TestBrett::scanRowsAreTheGridsRows()
{
    QFETCH(int, paare);
    QFETCH(int, reihen);
    QFETCH(int, spalten);
    Testumgebung umgebung;
    auto fenster = std::make_unique<Tmemory1>(paare);
    auto eigene = std::make_unique<Uhrattrappe>();
    Uhrattrappe* uhr = eigene.get();
    fenster->scannen(2000, std::move(eigene));
    fenster->show();
    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
    auto* rahmen = fenster->findChild<GroupFrame*>();
    const auto schritt = [uhr] { uhr->klingeln(); };

    for (int reihe = 1; reihe <= reihen; ++reihe) {
        QList<int> gerahmt;
        for (QWidget* w : rahmen->surrounded()) {
            gerahmt.append(static_cast<PictureBox*>(w)->tag());
        }
        QList<int> erwartet;
        for (int spalte = 1; spalte <= spalten; ++spalte) {
            erwartet.append((reihe - 1) * spalten + spalte);
        }
        QCOMPARE(gerahmt, erwartet);
        QCOMPARE(rahmen->accessibleName(), QStringLiteral("Reihe %1").arg(reihe));
        schritt();
    }
    QCOMPARE(rahmen->accessibleName(), QStringLiteral("Knöpfe"));
    schritt();
    QCOMPARE(rahmen->accessibleName(), QStringLiteral("Reihe 1"));

    // A press picks row 1; the scan goes over its cards and no further.
    uhr->vorstellen(1000);
    tasten(*fenster, QStringLiteral("Space"));
    for (int spalte = 1; spalte <= spalten; ++spalte) {
        QCOMPARE(ring(*fenster), spalte);
        schritt();
    }
    QCOMPARE(ring(*fenster), 1);
}

void TestBrett::screenReaderNamesTheBoardsCards()
{
    QFETCH(int, paare);
    Testumgebung umgebung;
    Tmemory1 fenster(paare);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    for (int s = 1; s <= Kartenanzahl; ++s) {
        QAccessibleInterface* karteFuerLeser =
            QAccessible::queryAccessibleInterface(karte(fenster, s));
        QVERIFY(karteFuerLeser);
        const bool liegt = s <= 2 * paare;
        QCOMPARE(bool(karteFuerLeser->state().invisible), !liegt);
        if (liegt) {
            QCOMPARE(karteFuerLeser->text(QAccessible::Name),
                     QStringLiteral("Karte %1, verdeckt").arg(s));
        }
    }
    // A card turned is named with its picture, as on the full board.
    const int letzte = 2 * paare;
    QTest::mouseClick(karte(fenster, letzte), Qt::LeftButton);
    QVERIFY(karte(fenster, letzte)
                ->accessibleName()
                .startsWith(QStringLiteral("Karte %1: ").arg(letzte)));
}

void TestBrett::wholeGameEndsWithTheLastPairAndKeepsItsOwnList()
{
    QFETCH(int, paare);
    Testumgebung umgebung;
    // The full board's list of an earlier run.
    const QByteArray namen = "   Ole    " + QByteArray(60, '_');
    const QByteArray punkte = "9999   0   0   0   0   0   0";
    umgebung.speicherAnlegen("\"topname\"=\"" + namen + "\"\r\n\"toppk\"=\"" + punkte + "\"\r\n");
    auto fenster = std::make_unique<Tmemory1>(paare);
    const QString wert = paare == 14 ? QString() : QString::number(paare);
    QCOMPARE(gespeichert(QStringLiteral("toppk") + wert),
             paare == 14 ? punkte : QByteArray("   0").repeated(7));
    QStringList cues;
    connect(fenster->findChild<TXRVSound*>(QStringLiteral("Sound")), &TXRVSound::played,
            fenster.get(), [&] { cues.append(cue(*fenster)); });
    auto* ergebnis = control<Panel>(*fenster, QStringLiteral("Panel1"));

    QList<int> bilder;
    for (int s = 1; s <= 2 * paare; ++s) {
        if (!bilder.contains(fenster->zustand().karten[s])) {
            bilder.append(fenster->zustand().karten[s]);
        }
    }
    for (const int bild : bilder) {
        QVERIFY(ergebnis->isHidden());
        for (const int s : slotsVon(*fenster, bild)) {
            QTest::mouseClick(karte(*fenster, s), Qt::LeftButton);
        }
        if (bild == bilder.first()) {
            for (int i = 0; i < 7; ++i) {
                timer1Ticken(*fenster);
            }
        }
    }

    // Ended with the board's last pair, with its score: 10000 - pairs x 100 - 10 x seconds.
    QVERIFY(!ergebnis->isHidden());
    QCOMPARE(fenster->zustand().paare, paare);
    QCOMPARE(fenster->zustand().spielzuege, paare);
    const QByteArray gesamt = QByteArray::number(10000 - paare * 100 - 70);
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("LbPunkte2"))->caption(),
             QString::fromLatin1(gesamt));
    QCOMPARE(cues.count(QStringLiteral("memoryrichtig")), paare - 1);
    QCOMPARE(cues.last(), QStringLiteral("memoryfertig"));

    // Its list in values of its own; the full board's stays as it was on any other size.
    QCOMPARE(fenster->zustand().platz, paare == 14 ? 2 : 1);
    tippen(fenster->findChild<QLineEdit*>(QStringLiteral("Memo1")), QStringLiteral("Mia\r"));
    const QByteArray eigeneNamen = gespeichert(QStringLiteral("topname") + wert);
    const QByteArray eigenePunkte = gespeichert(QStringLiteral("toppk") + wert);
    if (paare == 14) {
        QCOMPARE(eigeneNamen, "   Ole       Mia    " + QByteArray(50, '_'));
        QCOMPARE(eigenePunkte, "9999" + gesamt + QByteArray("   0").repeated(5));
    } else {
        QCOMPARE(eigeneNamen, "   Mia    " + QByteArray(60, '_'));
        QCOMPARE(eigenePunkte, gesamt + QByteArray("   0").repeated(6));
        QCOMPARE(gespeichert(QStringLiteral("topname")), namen);
        QCOMPARE(gespeichert(QStringLiteral("toppk")), punkte);
    }
}

// Switching shows the list of the new size; switching back the old one again.
void TestBrett::eachSizeShowsItsOwnList()
{
    Testumgebung umgebung;
    umgebung.speicherAnlegen("\"topname\"=\"   Ole    " + QByteArray(60, '_') +
                             "\"\r\n\"toppk\"=\"9999" + QByteArray("   0").repeated(6) +
                             "\"\r\n\"topname3\"=\"   Ida    " + QByteArray(60, '_') +
                             "\"\r\n\"toppk3\"=\"9800" + QByteArray("   0").repeated(6) + "\"\r\n");
    auto fenster = umgebung.fenster();
    QCOMPARE(captions(*fenster, QStringLiteral("namen")).first(), QStringLiteral("   Ole    "));
    fenster->brettWaehlen(3);
    QCOMPARE(captions(*fenster, QStringLiteral("namen")).first(), QStringLiteral("   Ida    "));
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")).first(), QStringLiteral("9800"));
    // A size never played shows the empty list, and stores it as the start-up does.
    fenster->brettWaehlen(6);
    QCOMPARE(captions(*fenster, QStringLiteral("namen")), QStringList(7, QString(10, u'_')));
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")), QStringList(7, QStringLiteral("   0")));
    QCOMPARE(gespeichert(QStringLiteral("toppk6")), QByteArray("   0").repeated(7));
    fenster->brettWaehlen(14);
    QCOMPARE(captions(*fenster, QStringLiteral("namen")).first(), QStringLiteral("   Ole    "));
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")).first(), QStringLiteral("9999"));
    // A size that does not exist changes nothing.
    fenster->brettWaehlen(5);
    QCOMPARE(fenster->paare(), 14);
}

// A ring on a card that stays follows it to its new place; one on a card the
// smaller board leaves out goes, and the next key starts at card 1. The scan
// starts over on the new board's rows.
void TestBrett::ringAndScanFollowTheSwitch()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    auto* rahmen = fenster->findChild<FocusFrame*>();
    tasten(*fenster, QStringLiteral("Tab"));
    QCOMPARE(ring(*fenster), 1);
    fenster->brettWaehlen(4);
    QCOMPARE(ring(*fenster), 1);
    const QRect karte1(karte(*fenster, 1)->mapTo(fenster.get(), QPoint(0, 0)),
                       karte(*fenster, 1)->size());
    QVERIFY(rahmen->geometry().contains(karte1));
    QVERIFY(!rahmen->geometry().intersects(
        QRect(karte(*fenster, 2)->mapTo(fenster.get(), QPoint(0, 0)), karte(*fenster, 2)->size())));

    tasten(*fenster, QStringLiteral("Shift+Tab Shift+Tab Shift+Tab"));
    QCOMPARE(ring(*fenster), 8);
    fenster->brettWaehlen(3);
    QCOMPARE(ring(*fenster), 0);
    tasten(*fenster, QStringLiteral("Right"));
    QCOMPARE(ring(*fenster), 1);

    fenster->brettWaehlen(14);
    auto eigene = std::make_unique<Uhrattrappe>();
    Uhrattrappe* uhr = eigene.get();
    fenster->scannen(2000, std::move(eigene));
    auto* reihenrahmen = fenster->findChild<GroupFrame*>();
    for (int i = 0; i < 3; ++i) {
        uhr->klingeln();
    }
    QCOMPARE(reihenrahmen->accessibleName(), QStringLiteral("Reihe 4"));
    fenster->brettWaehlen(6);
    QCOMPARE(reihenrahmen->accessibleName(), QStringLiteral("Reihe 1"));
    QCOMPARE(reihenrahmen->surrounded().size(), 4);
    uhr->klingeln();
    uhr->klingeln();
    uhr->klingeln();
    QCOMPARE(reihenrahmen->accessibleName(), QStringLiteral("Knöpfe"));
}

// The name typed so far belongs to the old board's list: it is stored there
// before the board changes.
void TestBrett::switchDuringTheNameEntryKeepsTheName()
{
    Testumgebung umgebung;
    auto fenster = std::make_unique<Tmemory1>(2);
    paareFinden(*fenster, Paaranzahl);
    auto* namensfeld = fenster->findChild<QLineEdit*>(QStringLiteral("Memo1"));
    QVERIFY(namensfeld && !namensfeld->parentWidget()->isHidden());
    tippen(namensfeld, QStringLiteral("Ida"));

    fenster->brettWaehlen(14);

    QVERIFY(namensfeld->parentWidget()->isHidden());
    QCOMPARE(gespeichert(QStringLiteral("topname2")), "   Ida    " + QByteArray(60, '_'));
    QCOMPARE(gespeichert(QStringLiteral("topname")), QByteArray(70, '_'));
    QCOMPARE(fenster->paare(), 14);
    QCOMPARE(captions(*fenster, QStringLiteral("namen")).first(), QString(10, u'_'));
}

void TestBrett::startOption_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("paare");
    QTest::addColumn<bool>("meldung");
    QTest::newRow("none: the full board") << QStringList{} << 14 << false;
    QTest::newRow("two") << QStringList{"--paare=2"} << 2 << false;
    QTest::newRow("three, with the scan") << QStringList{"--scannen", "--paare=3"} << 3 << false;
    QTest::newRow("twelve") << QStringList{"--paare=12"} << 12 << false;
    QTest::newRow("fourteen") << QStringList{"--paare=14"} << 14 << false;
    QTest::newRow("not a size") << QStringList{"--paare=5"} << 14 << true;
    QTest::newRow("too many") << QStringList{"--paare=28"} << 14 << true;
    QTest::newRow("none at all") << QStringList{"--paare=0"} << 14 << true;
    QTest::newRow("negative") << QStringList{"--paare=-2"} << 14 << true;
    QTest::newRow("a word") << QStringList{"--paare=drei"} << 14 << true;
    QTest::newRow("empty") << QStringList{"--paare="} << 14 << true;
    QTest::newRow("no number") << QStringList{"--paare"} << 14 << true;
}

void TestBrett::startOption()
{
    QFETCH(QStringList, argumente);
    QFETCH(int, paare);
    QFETCH(bool, meldung);
    const Startoptionen optionen = Startoptionen::lesen(argumente);
    QCOMPARE(optionen.gesetzt(Wahl::Paare) ? optionen.vorgaben.at(Wahl::Paare) : Brett::Vollbrett,
             paare);
    const QString text =
        optionen.meldung([](Wahl wahl) { return Einstellungstabelle::zeile(wahl).standard; });
    QCOMPARE(text.contains(QLatin1String("--paare")), meldung);
    if (meldung) {
        QVERIFY(text.contains(QStringLiteral(
            "möglich sind 2, 3, 4, 6, 8, 10, 12 und 14; es geht mit 14 Paaren weiter.")));
    }
}

QTEST_MAIN(TestBrett)
#include "tst_brett.moc"
