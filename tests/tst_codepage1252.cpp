// SPDX-License-Identifier: GPL-2.0-or-later
// The game's one-byte texts against the screen's Unicode.
#include "platform/store/codepage1252.h"

#include <QTest>

class TestCodepage1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void characters_data();
    void characters();
    void everyByteRoundTrips();
    void missingCharactersBecomeQuestionMarks();
};

void TestCodepage1252::characters_data()
{
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QString>("zeichen");
    QTest::newRow("ü") << QByteArray("\xfc") << QStringLiteral("ü");
    QTest::newRow("ß") << QByteArray("\xdf") << QStringLiteral("ß");
    QTest::newRow("€") << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("„") << QByteArray("\x84") << QStringLiteral("„");
    QTest::newRow("Ö") << QByteArray("\xd6") << QStringLiteral("Ö");
    QTest::newRow("plain") << QByteArray("Anna 9") << QStringLiteral("Anna 9");
}

void TestCodepage1252::characters()
{
    QFETCH(QByteArray, byte);
    QFETCH(QString, zeichen);
    QCOMPARE(Codepage1252::toUnicode(byte), zeichen);
    QCOMPARE(Codepage1252::fromUnicode(zeichen), byte);
}

void TestCodepage1252::everyByteRoundTrips()
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b) {
        alle.append(char(b));
    }
    const QString text = Codepage1252::toUnicode(alle);
    QCOMPARE(text.size(), 256);
    QCOMPARE(Codepage1252::fromUnicode(text), alle);
}

void TestCodepage1252::missingCharactersBecomeQuestionMarks()
{
    QCOMPARE(Codepage1252::fromUnicode(QStringLiteral("Ωx")), QByteArray("?x"));
}

QTEST_GUILESS_MAIN(TestCodepage1252)
#include "tst_codepage1252.moc"
