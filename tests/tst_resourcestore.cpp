// SPDX-License-Identifier: GPL-2.0-or-later
// The program's resources, looked up by name without regard to case.
#include "tests/dateien.h"

#include "platform/system/errors.h"
#include "platform/system/resourcestore.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The root folder of ResourceStore is static and so shared by the tests. Each one points it at a
// temporary folder of its own and puts the embedded resources back on leaving.
class TestResourceStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
    void listsAFolder();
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
    QTest::newRow("in a folder, words and umlauts") << "stimme/Paar gefunden.wav"
                                                    << "stimme/paar GEFUNDEN.wav";
    // Folding ASCII letters alone would not match ö with Ö.
    QTest::newRow("in a folder, umlaut in upper case") << "stimme/Knöpfe.wav"
                                                       << "stimme/KNÖPFE.WAV";
}

void TestResourceStore::lookupIgnoresCase()
{
    QFETCH(QString, gespeichert);
    QFETCH(QString, gefragt);
    const QTemporaryDir ordner;
    // Declared after the folder, so it runs before the folder is deleted, and also when a failed
    // check returns early.
    const auto zurueck = qScopeGuard([] { ResourceStore::setRoot(QStringLiteral(":/res")); });
    const QByteArray inhalt = "nichts als ein Test";
    QDir(ordner.path()).mkpath(QStringLiteral("stimme"));
    dateiSchreiben(ordner.filePath(gespeichert), inhalt);
    ResourceStore::setRoot(ordner.path());
    QCOMPARE(ResourceStore::load(gefragt), inhalt);
    QVERIFY_THROWS_EXCEPTION(EResNotFound, ResourceStore::load(QStringLiteral("8Bild")));
    // The folder's name is not one of its entries, nor is a file of another folder.
    QVERIFY_THROWS_EXCEPTION(EResNotFound, ResourceStore::load(QStringLiteral("stimme")));
    // A stored "RUECKSEITE" is asked for as "stimme/RUECKSEITE", and a name already in the folder
    // as "stimme/stimme/Knöpfe.wav"; neither exists.
    QVERIFY_THROWS_EXCEPTION(EResNotFound,
                             ResourceStore::load(QStringLiteral("stimme/") + gespeichert));
}

void TestResourceStore::listsAFolder()
{
    const QTemporaryDir ordner;
    const auto zurueck = qScopeGuard([] { ResourceStore::setRoot(QStringLiteral(":/res")); });
    QDir(ordner.path()).mkpath(QStringLiteral("stimme/tiefer"));
    // Only the first two belong in the list: "x.wav" lies one folder deeper and "Oben" one higher.
    for (const char* name : {"stimme/Sonne.wav", "stimme/10.wav", "stimme/tiefer/x.wav", "Oben"}) {
        dateiSchreiben(ordner.filePath(QLatin1String(name)), "x");
    }
    ResourceStore::setRoot(ordner.path());
    // The comparison fixes the order too: "10.wav" comes first though it was written second. The
    // names come without their folder, and the subfolder "tiefer" is not listed.
    QCOMPARE(ResourceStore::list(QStringLiteral("stimme")),
             (QStringList{QStringLiteral("10.wav"), QStringLiteral("Sonne.wav")}));
    // Unlike load(), which throws for an unknown name, list() gives an empty list for an unknown
    // folder.
    QCOMPARE(ResourceStore::list(QStringLiteral("fehlt")), QStringList{});
    // The embedded voice is there.
    ResourceStore::setRoot(QStringLiteral(":/res"));
    QVERIFY(ResourceStore::list(QStringLiteral("stimme")).contains(QStringLiteral("Karte.wav")));
}

QTEST_GUILESS_MAIN(TestResourceStore)
#include "tst_resourcestore.moc"
