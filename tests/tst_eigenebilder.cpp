// SPDX-License-Identifier: GPL-2.0-or-later
// The real window dealing from a set of the user's own pictures: the cards
// show the kept pictures and are called by their names, the board fits the
// set, a large set deals a different choice, and a whole game ends as usual.
#include "tests/attrappen.h"
#include "tests/dateien.h"
#include "tests/fenster.h"

#include "media/ansagetexte.h"
#include "media/bildersets/bilderset.h"
#include "media/kartenbilder.h"
#include "media/kartennamen.h"
#include "media/kartensatz.h"
#include "media/stimme.h"
#include "platform/controls/announcer.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/images/jpegencoder.h"
#include "platform/system/folderdialog.h"
#include "platform/system/resourcestore.h"
#include "shell/ansage.h"
#include "shell/bilderzeile.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

// A folder of pictures in one colour each, named as given.
QString ordnerMit(const QTemporaryDir& wo, const QString& name, const QList<QColor>& farben)
{
    const QString ordner = wo.filePath(name);
    QDir().mkpath(ordner);
    for (qsizetype i = 0; i < farben.size(); ++i) {
        QImage bild(120, 80, QImage::Format_RGB32);
        bild.fill(farben[i]);
        dateiSchreiben(ordner + QStringLiteral("/Farbe %1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')),
                       JpegEncoder::encode(bild, 95));
    }
    return ordner;
}

bool nahe(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 30 && std::abs(a.green() - b.green()) < 30 &&
           std::abs(a.blue() - b.blue()) < 30;
}

QColor mitte(PictureBox* karte)
{
    const QImage& bild = karte->picture();
    return bild.pixelColor(bild.width() / 2, bild.height() / 2);
}

} // namespace

class TestEigeneBilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eingebauteSets_data()
    {
        QTest::addColumn<int>("satz");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erstesBild");
        QTest::newRow("Bilder") << int(Eingebaut::Bilder) << "Bilder"
                                << "Sonne";
        QTest::newRow("Formen") << int(Eingebaut::Formen) << "Formen und Farben"
                                << "roter Kreis";
        QTest::newRow("Zahlen") << int(Eingebaut::Zahlen) << "Zahlen"
                                << "1";
    }
    // The sets the game carries: fourteen pictures each, every face its own
    // resource, the names the screen reader says.
    void eingebauteSets()
    {
        QFETCH(int, satz);
        QFETCH(QString, name);
        QFETCH(QString, erstesBild);
        Testumgebung umgebung;
        auto fenster = umgebung.fenster();
        fenster->kartensatzWaehlen(Kartensatz(Eingebaut(satz)));
        QCOMPARE(fenster->kartensatz().name(), name);
        QCOMPARE(fenster->paare(), 14);
        QCOMPARE(Kartennamen::bildname(1), erstesBild);
        QSet<QString> namen;
        // One card of each picture: never a pair, each shown in its turn.
        for (int bild = 1; bild <= 14; ++bild) {
            namen.insert(Kartennamen::bildname(bild));
            const int s = slotsVon(*fenster, bild).first();
            QTest::mouseClick(karte(*fenster, s), Qt::LeftButton);
            const QImage& gezeigt = karte(*fenster, s)->picture();
            QCOMPARE(gezeigt, Kartenbilder::bild(fenster->kartensatz().ressource(bild),
                                                 karte(*fenster, s)->size()));
            QVERIFY(karte(*fenster, s)->accessibleName().endsWith(Kartennamen::bildname(bild)));
        }
        QCOMPARE(namen.size(), 14);
        QVERIFY(umgebung.meldungen.isEmpty());
    }

    // Three pictures make a board of three pairs; the folder may go once it
    // is imported, since the game reads only what it kept.
    void ganzesSpiel()
    {
        Testumgebung umgebung;
        QTemporaryDir quelle;
        const QList<QColor> farben = {QColor(230, 30, 30), QColor(30, 200, 30),
                                      QColor(30, 30, 230)};
        const QString ordner = ordnerMit(quelle, QStringLiteral("Farben"), farben);
        auto fenster = umgebung.fenster();
        QCOMPARE(fenster->eigeneBilder(ordner), QStringList());
        QVERIFY(QDir(ordner).removeRecursively());

        QCOMPARE(fenster->paare(), 3);
        QCOMPARE(fenster->kartensatz().name(), QStringLiteral("Farben"));
        for (int bild = 1; bild <= 3; ++bild) {
            const int nummer = fenster->kartensatz().setbild(bild);
            QCOMPARE(Kartennamen::bildname(bild), QStringLiteral("Farbe 0%1").arg(nummer));
            const QList<int> slots = slotsVon(*fenster, bild);
            QCOMPARE(slots.size(), 2);
            for (const int s : slots) {
                QCOMPARE(karte(*fenster, s)->accessibleName(),
                         QStringLiteral("Karte %1, verdeckt").arg(s));
                QTest::mouseClick(karte(*fenster, s), Qt::LeftButton);
                QVERIFY(nahe(mitte(karte(*fenster, s)), farben[nummer - 1]));
            }
            QCOMPARE(karte(*fenster, slots[1])->accessibleName(),
                     QStringLiteral("Karte %1: Farbe 0%2, gefunden").arg(slots[1]).arg(nummer));
        }
        QVERIFY(umgebung.meldungen.isEmpty());
        QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
        QCOMPARE(fenster->zustand().spielzuege, 3);
    }

    // The page: a folder picked makes a set, chosen for the next game and at
    // the next start; the set can be removed again, and the game's own
    // pictures come back.
    void seite()
    {
        Testumgebung umgebung;
        QTemporaryDir quelle;
        QList<QColor> farben(3, Qt::magenta);
        const QString ordner = ordnerMit(quelle, QStringLiteral("Farben"), farben);
        dateiSchreiben(ordner + QStringLiteral("/Liste.png"), "keine Liste");
        const QString einzeln = ordnerMit(quelle, QStringLiteral("Eins"), {Qt::red});
        QStringList gefragt;
        QString antwort = ordner;
        FolderDialog::setInterceptor([&](const QString& titel) {
            gefragt << titel;
            return antwort;
        });
        const auto zurueck = qScopeGuard([] { FolderDialog::setInterceptor({}); });
        {
            auto fenster = umgebung.fenster();
            fenster->einstellungenOeffnen();
            auto* knopf = control<QPushButton>(*fenster, QStringLiteral("EigeneBilder"));
            auto* entfernen = control<QPushButton>(*fenster, QStringLiteral("BilderEntfernen"));
            auto* wahl = control<QSpinBox>(*fenster, QStringLiteral("bilder"));
            QCOMPARE(wahl->text(), QStringLiteral("Bilder"));
            QVERIFY(!entfernen->isEnabled());
            QTest::mouseClick(knopf, Qt::LeftButton);
            QCOMPARE(gefragt, QStringList{QStringLiteral("Ordner mit Bildern wählen")});
            QCOMPARE(control<QLabel>(*fenster, QStringLiteral("Bildermeldung"))->text(),
                     QStringLiteral("„Farben“: 3 Bilder, gewählt für das nächste Spiel.\n"
                                    "„Liste.png“ ist kein Bild (nur JPEG- und PNG-Bilder gehen)."));
            QCOMPARE(wahl->text(), QStringLiteral("Farben"));
            QVERIFY(entfernen->isEnabled());
            // A screen reader hears it where the focus stands.
            auto* vorleser = fenster->findChild<Bilderzeile*>()->findChild<Announcer*>();
            QTRY_COMPARE(vorleser->text(),
                         control<QLabel>(*fenster, QStringLiteral("Bildermeldung"))->text());

            // One picture is no set: the message, and the choice as it was.
            antwort = einzeln;
            QTest::mouseClick(knopf, Qt::LeftButton);
            QCOMPARE(control<QLabel>(*fenster, QStringLiteral("Bildermeldung"))->text(),
                     QStringLiteral("Für ein Spiel braucht es mindestens zwei Bilder."));
            QCOMPARE(wahl->text(), QStringLiteral("Farben"));

            QTest::mouseClick(control<QPushButton>(*fenster, QStringLiteral("Fertig")),
                              Qt::LeftButton);
            QVERIFY(!fenster->einstellungenOffen());
            QCOMPARE(fenster->kartensatz().name(), QStringLiteral("Farben"));
            QCOMPARE(fenster->paare(), 3);
        }
        QCOMPARE(gespeichert(QStringLiteral("bilder")), QByteArray("Farben"));
        {
            auto fenster = umgebung.fenster();
            QCOMPARE(fenster->kartensatz().name(), QStringLiteral("Farben"));
            QCOMPARE(fenster->paare(), 3);
            fenster->einstellungenOeffnen();
            QTest::mouseClick(control<QPushButton>(*fenster, QStringLiteral("BilderEntfernen")),
                              Qt::LeftButton);
            QCOMPARE(control<QLabel>(*fenster, QStringLiteral("Bildermeldung"))->text(),
                     QStringLiteral("„Farben“ ist entfernt."));
            QCOMPARE(control<QSpinBox>(*fenster, QStringLiteral("bilder"))->text(),
                     QStringLiteral("Bilder"));
            QTest::mouseClick(control<QPushButton>(*fenster, QStringLiteral("Fertig")),
                              Qt::LeftButton);
            QCOMPARE(fenster->kartensatz().name(), QStringLiteral("Bilder"));
            QCOMPARE(fenster->paare(), 14);
        }
        QCOMPARE(Bilderset::vorhandene(), QStringList());
        QCOMPARE(gespeichert(QStringLiteral("bilder")), QByteArray("Bilder"));
    }

    // The built-in sets are chosen on the page by name.
    void eingebautesSetAufDerSeite()
    {
        Testumgebung umgebung;
        auto fenster = umgebung.fenster();
        fenster->einstellungenOeffnen();
        auto* wahl = control<QSpinBox>(*fenster, QStringLiteral("bilder"));
        wahl->stepBy(2);
        QCOMPARE(wahl->text(), QStringLiteral("Zahlen"));
        QTest::mouseClick(control<QPushButton>(*fenster, QStringLiteral("Fertig")), Qt::LeftButton);
        QCOMPARE(fenster->kartensatz().name(), QStringLiteral("Zahlen"));
        QCOMPARE(Kartennamen::bildname(7), QStringLiteral("7"));
        QCOMPARE(gespeichert(QStringLiteral("bilder")), QByteArray("Zahlen"));
    }

    void vorlesen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bausteine");
        QTest::newRow("own clip") << "Oma"
                                  << "Karte 5 Oma";
        QTest::newRow("no clip: its number") << "Opa"
                                             << "Karte 5 Bild 2";
        QTest::newRow("the game's clip") << "Sonne"
                                         << "Karte 5 Sonne";
    }
    // The voice says a picture's name from the clip that came with it, else
    // from the game's own clips, else as "Bild" and its number in the set.
    void vorlesen()
    {
        QFETCH(QString, name);
        QFETCH(QString, bausteine);
        Testumgebung umgebung;
        QTemporaryDir quelle;
        const QString ordner = ordnerMit(quelle, QStringLiteral("Stimmen"), {});
        for (const QString& bild : QStringList{"Oma", "Opa", "Sonne"}) {
            QImage rot(40, 40, QImage::Format_RGB32);
            rot.fill(Qt::red);
            dateiSchreiben(ordner + u'/' + bild + QStringLiteral(".jpg"),
                           JpegEncoder::encode(rot, 90));
        }
        // Any clip the wave reader plays: one of the game's own, under another name.
        dateiSchreiben(ordner + QStringLiteral("/Oma.wav"),
                       ResourceStore::load(QStringLiteral("stimme/Haus.wav")));
        auto fenster = aktivesFenster(umgebung);
        QVERIFY(fenster);
        auto eigeneUhr = std::make_unique<Uhrattrappe>();
        Uhrattrappe* uhr = eigeneUhr.get();
        fenster->vorlesenEinschalten(std::move(eigeneUhr));
        QCOMPARE(fenster->eigeneBilder(ordner), QStringList());
        int bild = 1;
        while (Kartennamen::bildname(bild) != name) {
            QVERIFY(++bild <= 3);
        }
        // What the new set's deal tells is said first.
        uhr->ablaufen();
        QSignalSpy spricht(fenster->stimme(), &Stimme::spricht);
        fenster->ansage()->sagen(Ansagetexte::karteOffen(5, bild));
        uhr->ablaufen();
        QCOMPARE(spricht.count(), 1);
        QCOMPARE(spricht.at(0).at(0).toStringList(),
                 QStringList{QStringLiteral("Karte 5: ") + name});
        QCOMPARE(spricht.at(0).at(1).toStringList().join(QLatin1Char(' ')), bausteine);
    }

    // A set of five fills no board larger than four pairs.
    void brettPasstZumSet()
    {
        Testumgebung umgebung;
        QTemporaryDir quelle;
        const QString ordner =
            ordnerMit(quelle, QStringLiteral("Fuenf"), QList<QColor>(5, Qt::gray));
        auto fenster = umgebung.fenster();
        QCOMPARE(fenster->eigeneBilder(ordner), QStringList());
        QCOMPARE(fenster->paare(), 4);
        fenster->brettWaehlen(14);
        QCOMPARE(fenster->paare(), 4);
        fenster->brettWaehlen(2);
        QCOMPARE(fenster->paare(), 2);
        // Back to the game's own pictures: every size again.
        fenster->kartensatzWaehlen(Kartensatz());
        fenster->brettWaehlen(14);
        QCOMPARE(fenster->paare(), 14);
        QCOMPARE(Kartennamen::bildname(1), QStringLiteral("Sonne"));
    }

    // Twenty pictures: each deal shows fourteen different ones, and the
    // deals do not always pick the same.
    void grossesSetWaehltJedesMal()
    {
        Testumgebung umgebung;
        QTemporaryDir quelle;
        const QString ordner =
            ordnerMit(quelle, QStringLiteral("Zwanzig"), QList<QColor>(20, Qt::darkCyan));
        auto fenster = umgebung.fenster();
        QCOMPARE(fenster->eigeneBilder(ordner), QStringList());
        QCOMPARE(fenster->paare(), 14);
        QSet<QString> gesehen;
        for (int deal = 0; deal < 8; ++deal) {
            fenster->brettWaehlen(14);
            QSet<QString> namen;
            for (int bild = 1; bild <= 14; ++bild) {
                namen.insert(Kartennamen::bildname(bild));
            }
            QCOMPARE(namen.size(), 14);
            gesehen.unite(namen);
        }
        QVERIFY2(gesehen.size() > 14, qPrintable(QString::number(gesehen.size())));
    }
};

QTEST_MAIN(TestEigeneBilder)
#include "tst_eigenebilder.moc"
