// SPDX-License-Identifier: GPL-2.0-or-later
// What a screen reader is told about the real window: cards as buttons whose
// names follow their state and never give a hidden picture away, the buttons,
// the captions of the labels, the link. (That a change is announced is heard
// through AT-SPI itself, in tests/vorleser.py.)
#include "tests/fenster.h"

#include "media/kartennamen.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <QTimer>

namespace {

QAccessibleInterface* zugang(QObject* control)
{
    return QAccessible::queryAccessibleInterface(control);
}

QString name(QObject* control)
{
    return zugang(control)->text(QAccessible::Name);
}

// Every text an interface gives, joined, to look for a picture's name in.
QString alleTexte(QAccessibleInterface* i)
{
    QStringList texte;
    for (const auto t : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                         QAccessible::Help, QAccessible::Accelerator}) {
        texte << i->text(t);
    }
    if (auto* aktionen = i->actionInterface()) {
        for (const QString& aktion : aktionen->actionNames()) {
            texte << aktion << aktionen->localizedActionName(aktion)
                  << aktionen->localizedActionDescription(aktion);
        }
    }
    return texte.join(QLatin1Char('|'));
}

QStringList bildnamen()
{
    QStringList namen;
    for (int bild = 1; bild <= Paaranzahl; ++bild) {
        namen << Kartennamen::bildname(bild);
    }
    return namen;
}

// A reader's press: answered at once, carried out by the event loop afterwards.
void druckAnfragen(QObject* control)
{
    zugang(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void drueckenLassen(QObject* control)
{
    druckAnfragen(control);
    QCoreApplication::processEvents();
}

} // namespace

class TestVorlesen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesOfThePictures();
    void ansage_data();
    void ansage();
    void cardsAreButtonsNamedByTheirState();
    void pressActionIsAClick();
    void noPressUnderTheOverlay();
    void aFaceDownCardNeverTellsItsPicture();
    void buttonsLabelsAndLink();
};

void TestVorlesen::namesOfThePictures()
{
    const QStringList namen = bildnamen();
    QCOMPARE(namen.first(), QStringLiteral("Sonne"));
    QCOMPARE(namen.last(), QStringLiteral("Drachen"));
    // Fourteen different words, none empty.
    QCOMPARE(QSet<QString>(namen.begin(), namen.end()).size(), Paaranzahl);
    QVERIFY(!namen.contains(QString()));
    QCOMPARE(Kartennamen::bildname(0), QString());
    QCOMPARE(Kartennamen::bildname(15), QString());
}

void TestVorlesen::ansage_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("gezeigt");
    QTest::addColumn<bool>("gefunden");
    QTest::addColumn<QString>("ansage");
    QTest::newRow("back") << 5 << 0 << false << "Karte 5, verdeckt";
    QTest::newRow("face") << 5 << 1 << false << "Karte 5: Sonne";
    QTest::newRow("found") << 28 << 12 << true << "Karte 28: Marienkäfer, gefunden";
    // A found card whose face could not be shown still tells nothing.
    QTest::newRow("found, back shown") << 1 << 0 << true << "Karte 1, verdeckt";
}

void TestVorlesen::ansage()
{
    QFETCH(int, slot);
    QFETCH(int, gezeigt);
    QFETCH(bool, gefunden);
    QFETCH(QString, ansage);
    QCOMPARE(Kartennamen::ansage(slot, gezeigt, gefunden), ansage);
}

void TestVorlesen::cardsAreButtonsNamedByTheirState()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    for (int s = 1; s <= Kartenanzahl; ++s) {
        QAccessibleInterface* i = zugang(karte(*fenster, s));
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Karte %1, verdeckt").arg(s));
    }
    const int a = slotsVon(*fenster, 1).at(0);
    const int b = slotsVon(*fenster, 1).at(1);
    const int c = slotsVon(*fenster, 8).at(0);
    const int d = slotsVon(*fenster, 9).at(0);
    const int e = slotsVon(*fenster, 10).at(0);

    QTest::mouseClick(karte(*fenster, a), Qt::LeftButton);
    QCOMPARE(name(karte(*fenster, a)), QStringLiteral("Karte %1: Sonne").arg(a));
    QCOMPARE(name(karte(*fenster, b)), QStringLiteral("Karte %1, verdeckt").arg(b));
    QTest::mouseClick(karte(*fenster, b), Qt::LeftButton);
    QCOMPARE(name(karte(*fenster, a)), QStringLiteral("Karte %1: Sonne, gefunden").arg(a));
    QCOMPARE(name(karte(*fenster, b)), QStringLiteral("Karte %1: Sonne, gefunden").arg(b));

    // A mismatch turned back is covered again; the pair stays found.
    QTest::mouseClick(karte(*fenster, c), Qt::LeftButton);
    QTest::mouseClick(karte(*fenster, d), Qt::LeftButton);
    QCOMPARE(name(karte(*fenster, d)), QStringLiteral("Karte %1: Herz").arg(d));
    QTest::mouseClick(karte(*fenster, e), Qt::LeftButton);
    QCOMPARE(name(karte(*fenster, e)), QStringLiteral("Karte %1: Boot").arg(e));
    QCOMPARE(name(karte(*fenster, c)), QStringLiteral("Karte %1, verdeckt").arg(c));
    QCOMPARE(name(karte(*fenster, d)), QStringLiteral("Karte %1, verdeckt").arg(d));
    QCOMPARE(name(karte(*fenster, a)), QStringLiteral("Karte %1: Sonne, gefunden").arg(a));

    // A new game covers every card.
    QTest::mouseClick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")),
                      Qt::LeftButton);
    for (int s = 1; s <= Kartenanzahl; ++s) {
        QCOMPARE(name(karte(*fenster, s)), QStringLiteral("Karte %1, verdeckt").arg(s));
    }
}

void TestVorlesen::pressActionIsAClick()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    const int s = slotsVon(*fenster, 7).at(0);
    QAccessibleInterface* i = zugang(karte(*fenster, s));
    QCOMPARE(i->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    QVERIFY(i->state().focusable);

    drueckenLassen(karte(*fenster, s));

    QCOMPARE(fenster->zustand().feld1, s);
    QCOMPARE(fenster->zustand().aufgedeckt, 1);
    QVERIFY(fenster->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Karte %1: Apfel").arg(s));

    // The reader has its answer before the cue's wait; the new deal follows.
    druckAnfragen(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")));
    QCOMPARE(umgebung.wartezeiten, QList<int>{});
    QCOMPARE(fenster->zustand().aufgedeckt, 1);
    QCoreApplication::processEvents();
    QCOMPARE(umgebung.wartezeiten, QList<int>{3000});
    QCOMPARE(fenster->zustand().aufgedeckt, 0);
}

// Where no click can reach a card, neither can a screen reader.
void TestVorlesen::noPressUnderTheOverlay()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    QTest::keyClick(fenster.get(), Qt::Key_P);

    drueckenLassen(karte(*fenster, 1));

    QCOMPARE(fenster->zustand().aufgedeckt, 0);
    QCOMPARE(name(karte(*fenster, 1)), QStringLiteral("Karte 1, verdeckt"));

    // Nor a press asked for while the card could be reached and carried out when it cannot.
    QTest::keyClick(fenster.get(), Qt::Key_W);
    druckAnfragen(karte(*fenster, 2));
    QTest::keyClick(fenster.get(), Qt::Key_P);
    QCoreApplication::processEvents();
    QCOMPARE(fenster->zustand().aufgedeckt, 0);
    QCOMPARE(name(karte(*fenster, 2)), QStringLiteral("Karte 2, verdeckt"));
}

void TestVorlesen::aFaceDownCardNeverTellsItsPicture()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    // A whole game of mismatches and pairs: whatever is face down tells nothing.
    for (int bild = 1; bild <= Paaranzahl; ++bild) {
        const QList<int> paar = slotsVon(*fenster, bild);
        const int fremd = slotsVon(*fenster, bild % Paaranzahl + 1).value(0);
        if (fremd) {
            QTest::mouseClick(karte(*fenster, paar[0]), Qt::LeftButton);
            QTest::mouseClick(karte(*fenster, fremd), Qt::LeftButton);
        }
        for (const int s : paar) {
            QTest::mouseClick(karte(*fenster, s), Qt::LeftButton);
        }
        for (int s = 1; s <= Kartenanzahl; ++s) {
            if (karte(*fenster, s)->picture().width() != 200) {
                continue;
            }
            const QString texte = alleTexte(zugang(karte(*fenster, s)));
            for (const QString& bildname : bildnamen()) {
                QVERIFY2(!texte.contains(bildname), qPrintable(texte));
            }
        }
    }
    QCOMPARE(fenster->zustand().paare, Paaranzahl);
}

void TestVorlesen::buttonsLabelsAndLink()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    for (const auto& [control, beschriftung] : {std::pair{"BSMorphButton2", "Neu"},
                                                {"BSMorphButton1", "Ende"},
                                                {"BSMorphButton3", "OK"}}) {
        QAccessibleInterface* i =
            zugang(::control<TBSMorphButton>(*fenster, QLatin1String(control)));
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name), QLatin1String(beschriftung));
        QVERIFY(i->actionInterface());
    }
    // The 3D labels read their captions, also after a change.
    auto* zuege = control<TXRVRotoLabel>(*fenster, QStringLiteral("Lbspielzug"));
    QCOMPARE(zugang(zuege)->role(), QAccessible::StaticText);
    QCOMPARE(name(zuege), QStringLiteral("Anzahl Spielzüge:"));
    auto* platz1 = control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"));
    platz1->setCaption(QStringLiteral("   Kim    "));
    QCOMPARE(name(platz1), QStringLiteral("   Kim    "));
    // The hints are text with their captions.
    auto* pause = control<TextLabel>(*fenster, QStringLiteral("Labelpause"));
    QCOMPARE(zugang(pause)->role(), QAccessible::StaticText);
    QCOMPARE(name(pause), QStringLiteral("Pause = Taste \" p \""));
    // The link is a link to the maker's address; the picture behind the overlay is only a picture.
    QAccessibleInterface* link = zugang(control<TextLabel>(*fenster, QStringLiteral("Label1")));
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("rezuvadavazez.de"));
    QCOMPARE(link->text(QAccessible::Value), QStringLiteral("https://www.rezuvadavazez.de/"));
    QCOMPARE(zugang(control<PictureBox>(*fenster, QStringLiteral("Image29")))->role(),
             QAccessible::Graphic);
}

QTEST_MAIN(TestVorlesen)
#include "tst_vorlesen.moc"
