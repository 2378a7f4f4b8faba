// SPDX-License-Identifier: GPL-2.0-or-later
// The name of a player whose game won a place, typed into the real window.
#include "tests/fenster.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// A window whose game has just ended with the first place won.
std::unique_ptr<Tmemory1> gewonnen(Testumgebung& umgebung)
{
    // The window comes back still waiting for the name: Panel2 stays up until Enter or
    // BSMorphButton3 takes the text of Memo1.
    auto fenster = umgebung.fenster();
    fenster->show();
    fenster->activateWindow();
    paareFinden(*fenster, 14);
    auto* memo1 = control<QLineEdit>(*fenster, QStringLiteral("Memo1"));
    memo1->setFocus();
    return fenster;
}

// Looks the box up afresh on each call and keeps nothing, so the pointer is good just as long as
// the window it was asked of.
QLineEdit* memo1(Tmemory1& fenster)
{
    return control<QLineEdit>(fenster, QStringLiteral("Memo1"));
}

} // namespace

// Each case makes its own Testumgebung, lets gewonnen() win a game in it and types into the box.
// The outcome is then read from the box, the labels and panels, the window's state or the stored
// values.
class TestNamenseingabe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterAndOkStoreTheCentredName_data();
    void enterAndOkStoreTheCentredName();
    void keysTypedIntoTheName();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
    void newGameAndEndWaitForTheName();
    void nextWinStartsWithAnEmptyBox();
};

void TestNamenseingabe::enterAndOkStoreTheCentredName_data()
{
    QTest::addColumn<bool>("mitEnter");
    QTest::newRow("Enter") << true;
    QTest::newRow("OK button") << false;
}

void TestNamenseingabe::enterAndOkStoreTheCentredName()
{
    QFETCH(bool, mitEnter);
    // Declared before the window, so that the window is destroyed first, while its environment
    // still exists.
    Testumgebung umgebung;
    auto fenster = gewonnen(umgebung);
    tippen(memo1(*fenster), QStringLiteral("Jürgen"));
    if (mitEnter) {
        QTest::keyClick(memo1(*fenster), Qt::Key_Return);
    } else {
        QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton3")),
                          Qt::LeftButton);
    }
    QVERIFY(umgebung.meldungen.isEmpty());
    // Six characters leave four blanks of the ten, two on each side.
    QCOMPARE(memo1(*fenster)->text(), QStringLiteral("  Jürgen  "));
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"))->caption(),
             QStringLiteral("  Jürgen  "));
    QVERIFY(control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    // Seven names of ten bytes stand in one value: the new one, then 60 underscores for the six
    // places still unnamed. The "ü" is the single byte fc of code page 1252.
    QCOMPARE(gespeichert(QStringLiteral("topname")),
             QByteArray("  J\xfcrgen  ") + QByteArray(60, '_'));
    // Seven scores of four characters, filled with blanks on the left: "8600", then six times "
    // 0".
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("8600   0   0   0   0   0   0"));
}

void TestNamenseingabe::keysTypedIntoTheName()
{
    Testumgebung umgebung;
    auto fenster = gewonnen(umgebung);
    const int tonVorher = fenster->zustand().tonan;
    auto* labelTon = control<TextLabel>(*fenster, QStringLiteral("LabelTon"));
    QVERIFY(!labelTon->isHidden());
    // "t" switches the sound and is typed; "p" and "w" only typed; capitals only typed.
    tippen(memo1(*fenster), QStringLiteral("tpwTPW12345"));
    // Eleven characters were typed; the box takes ten, so the "5" is refused.
    QCOMPARE(memo1(*fenster)->text(), QStringLiteral("tpwTPW1234"));
    // The switch goes between 0 and -1. Had the capital "T" worked it as well, the second change
    // would have brought the old value back.
    QCOMPARE(fenster->zustand().tonan, tonVorher == 0 ? -1 : 0);
    QCOMPARE(labelTon->caption(), QStringLiteral("Ton ein = Taste \" t \""));
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("LbPunkte1"))->isHidden(), false);
}

void TestNamenseingabe::charactersOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("imFeld");
    QTest::addColumn<QByteArray>("gespeichert");
    // Nine blanks are left over, four before and five behind. The emoji counts as one character
    // here though it takes two units in the QString.
    QTest::newRow("an emoji alone")
        << QStringLiteral("\U0001F431") << QStringLiteral("    \U0001F431     ")
        << QByteArray("    ?     ");
    // Five characters leave five blanks, two before and three behind: the odd one goes behind.
    QTest::newRow("Greek") << QStringLiteral("\u03A9mega") << QStringLiteral("  \u03A9mega   ")
                           << QByteArray("  ?mega   ");
    // The emoji is one of the ten characters the box takes; the eleventh is refused.
    QTest::newRow("ten with an emoji")
        << QStringLiteral("Lena\U0001F600Marie!") << QStringLiteral("Lena\U0001F600Marie")
        << QByteArray("Lena?Marie");
}

// A character the code page lacks is one "?" in the list, also one of two UTF-16 units.
void TestNamenseingabe::charactersOutsideTheCodePage()
{
    QFETCH(QString, getippt);
    QFETCH(QString, imFeld);
    // This local hides the helper function of the same name, hence the "::" in the last check.
    QFETCH(QByteArray, gespeichert);
    Testumgebung umgebung;
    auto fenster = gewonnen(umgebung);
    tippen(memo1(*fenster), getippt);
    QTest::keyClick(memo1(*fenster), Qt::Key_Return);
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(memo1(*fenster)->text(), imFeld);
    QCOMPARE(fenster->name(1), gespeichert);
    QCOMPARE(::gespeichert(QStringLiteral("topname")), gespeichert + QByteArray(60, '_'));
}

void TestNamenseingabe::newGameAndEndWaitForTheName()
{
    Testumgebung umgebung;
    auto fenster = gewonnen(umgebung);
    const auto kartenVorher = fenster->zustand().karten;
    // While the name is awaited both clicks must do nothing: the window stays open, the cards lie
    // as they did and no wait is begun.
    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")),
                      Qt::LeftButton);
    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton1")),
                      Qt::LeftButton);
    QVERIFY(fenster->isVisible());
    QCOMPARE(fenster->zustand().karten, kartenVorher);
    QVERIFY(umgebung.wartezeiten.isEmpty());

    // Enter in the empty box counts as an answer too and gives a name of ten blanks.
    QTest::keyClick(memo1(*fenster), Qt::Key_Return);
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"))->caption(),
             QString(10, QLatin1Char(' ')));
    // With the name given, New game works again.
    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")),
                      Qt::LeftButton);
    // Panel1 came up with the finished game, so its being hidden shows that a new one has begun.
    QVERIFY(control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
}

void TestNamenseingabe::nextWinStartsWithAnEmptyBox()
{
    Testumgebung umgebung;
    auto fenster = gewonnen(umgebung);
    tippen(memo1(*fenster), QStringLiteral("Ida"));
    QTest::keyClick(memo1(*fenster), Qt::Key_Return);
    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")),
                      Qt::LeftButton);
    paareFinden(*fenster, 14);
    QCOMPARE(fenster->zustand().platz, 2); // 8600 again: below the equal score
    // "Ida" from the first win must not be offered again, while her own place keeps the name.
    QCOMPARE(memo1(*fenster)->text(), QString());
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"))->caption(),
             QStringLiteral("   Ida    "));
}

QTEST_MAIN(TestNamenseingabe)
#include "tst_namenseingabe.moc"
