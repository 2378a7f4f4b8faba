// SPDX-License-Identifier: GPL-2.0-or-later
// Fonts named as Windows names them: drawn in the same face as Qt finds for
// the name when told its stand-in as a substitute, but asked for by the name
// of the face itself, which spares the search.
#include "platform/controls/windowsfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class TestWindowsFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameFaceAsTheSystemPicks_data();
    void sameFaceAsTheSystemPicks();
    void unknownFamilyKeepsItsName();
};

void TestWindowsFont::sameFaceAsTheSystemPicks_data()
{
    QTest::addColumn<QString>("familie");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<bool>("fett");
    QTest::addColumn<bool>("unterstrichen");
    QTest::newRow("hint") << QStringLiteral("MS Sans Serif") << 11 << false << false;
    QTest::newRow("link") << QStringLiteral("MS Sans Serif") << 20 << true << false;
    QTest::newRow("large") << QStringLiteral("Arial") << 27 << true << false;
    QTest::newRow("list") << QStringLiteral("Arial") << 20 << true << false;
    QTest::newRow("list heading") << QStringLiteral("Arial") << 20 << true << true;
}

void TestWindowsFont::sameFaceAsTheSystemPicks()
{
    QFETCH(QString, familie);
    QFETCH(int, pixel);
    QFETCH(bool, fett);
    QFETCH(bool, unterstrichen);
    const QFont font = WindowsFont::get(familie, pixel, fett, unterstrichen);

    // The face found the long way: the Windows name, its stand-in as Qt's
    // substitute, and the search through fontconfig's fallbacks.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont gesucht(familie);
    gesucht.setPixelSize(pixel);
    gesucht.setBold(fett);
    gesucht.setUnderline(unterstrichen);
    const QFontInfo erwartet(gesucht);
    const QFontInfo bekommen(font);
    QCOMPARE(bekommen.family(), erwartet.family());
    QCOMPARE(bekommen.styleName(), erwartet.styleName());
    QCOMPARE(bekommen.pixelSize(), pixel);
    QCOMPARE(bekommen.bold(), fett);
    QCOMPARE(font.underline(), unterstrichen);

    // Where the Windows font is missing, its stand-in is asked for by name.
    if (QFontDatabase::families().contains(familie, Qt::CaseInsensitive) &&
        QFontDatabase::isSmoothlyScalable(familie)) {
        QCOMPARE(font.family(), familie);
    } else {
        QCOMPARE(font.family(), bekommen.family());
        QCOMPARE(font.family(), WindowsFont::installedFamily(familie));
    }
}

void TestWindowsFont::unknownFamilyKeepsItsName()
{
    const QString name = QStringLiteral("Zwirbel Unbekannt Grotesk");
    QVERIFY(!QFontDatabase::families().contains(name));
    QCOMPARE(WindowsFont::installedFamily(name), name);
    QCOMPARE(WindowsFont::get(name, 12, false).family(), name);
}

QTEST_MAIN(TestWindowsFont)
#include "tst_windowsfont.moc"
