// SPDX-License-Identifier: GPL-2.0-or-later
// The program's resources, looked up by name without regard to case.
#include "tests/dateien.h"

#include "platform/system/errors.h"
#include "platform/system/resourcestore.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class TestResourceStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
};

void TestResourceStore::lookupIgnoresCase_data()
{
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<QString>("gefragt");
    QTest::newRow("stored upper case") << "RUECKSEITE"
                                       << "Rueckseite";
    QTest::newRow("asked lower case") << "Rueckseite"
                                      << "rueckseite";
    QTest::newRow("face") << "7BILD"
                          << "7Bild";
}

void TestResourceStore::lookupIgnoresCase()
{
    QFETCH(QString, gespeichert);
    QFETCH(QString, gefragt);
    const QTemporaryDir ordner;
    const auto zurueck = qScopeGuard([] { ResourceStore::setRoot(QStringLiteral(":/res")); });
    const QByteArray inhalt = "nichts als ein Test";
    dateiSchreiben(ordner.filePath(gespeichert), inhalt);
    ResourceStore::setRoot(ordner.path());
    QCOMPARE(ResourceStore::load(gefragt), inhalt);
    QVERIFY_THROWS_EXCEPTION(EResNotFound, ResourceStore::load(QStringLiteral("8Bild")));
}

QTEST_GUILESS_MAIN(TestResourceStore)
#include "tst_resourcestore.moc"
