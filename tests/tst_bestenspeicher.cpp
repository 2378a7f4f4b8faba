// SPDX-License-Identifier: GPL-2.0-or-later
// The best list in a real store file, through the real window: what a start shows of it, what a
// finished game and a name entry write, files regedit exported, and files that cannot be used.
#include "tests/dateien.h"
#include "tests/fenster.h"
#include "tests/kleinesdateisystem.h"
#include "tests/regeditexporte.h"

#include "bestlist/bestenspeicher.h"
#include "platform/controls/panel.h"
#include "platform/controls/rotolabel.h"
#include "platform/sound/audiooutput.h"
#include "platform/store/registrykey.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

QString speicherdatei(const Testumgebung& umgebung)
{
    return umgebung.ordner().filePath(QStringLiteral("config/Rezuvadavazez/registry.reg"));
}

// A store file exactly as given.
void speicherdateiAnlegen(const Testumgebung& umgebung, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(speicherdatei(umgebung)).path());
    dateiSchreiben(speicherdatei(umgebung), inhalt);
}

// A store file as a user's earlier run (or an editor) left it.
void speicherAnlegen(const Testumgebung& umgebung, const QByteArray& werte)
{
    speicherdateiAnlegen(
        umgebung, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n" + werte);
}

} // namespace

class TestBestenspeicher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { AudioOutput::setOverride(true); }
    void cleanup()
    {
        RegistryKey::setSaveHook({});
        AudioOutput::setOverride(std::nullopt);
    }

    void storedTexts_data();
    void storedTexts();
    void umlautsRoundTrip();
    void startKeepsNamesOutsideTheCodePage_data();
    void startKeepsNamesOutsideTheCodePage();
    void unusableStoreIsLeftAlone_data();
    void unusableStoreIsLeftAlone();
    void uncreatableFolderIsSkippedSilently();
    void savesWriteTheCaptions();
    void regeditExports_data();
    void regeditExports();
    void oneReplacePerGameEnd_data();
    void oneReplacePerGameEnd();
    void readableButNotWritable_data();
    void readableButNotWritable();
};

void TestBestenspeicher::storedTexts_data()
{
    QTest::addColumn<QByteArray>("topname");
    QTest::addColumn<QByteArray>("toppk");
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("punkte");
    QTest::addColumn<QByteArray>("namenDanach");
    QTest::addColumn<QByteArray>("punkteDanach");

    const QStringList siebenNamenListe = {"  Anna    ", "   Ben    ", "Clara     ", " Dora     ",
                                          "Emil      ", " Finn     ", "Greta     "};
    const QByteArray siebenNamen = siebenNamenListe.join(QString()).toLatin1();
    const QByteArray punkte = "8510 720 650 400  90  50   0";
    const QStringList punkteListe = {"8510", " 720", " 650", " 400", "  90", "  50", "   0"};
    QTest::newRow("a full list") << siebenNamen << punkte << siebenNamenListe << punkteListe
                                 << siebenNamen << punkte;
    QTest::newRow("empty values mean the defaults")
        << QByteArray() << QByteArray() << QStringList(7, "__________") << QStringList(7, "   0")
        << QByteArray(70, '_') << QByteArray("   0").repeated(7);
    QTest::newRow("three characters")
        << QByteArray("Tom") << punkte << QStringList{"Tom", "", "", "", "", "", ""} << punkteListe
        << QByteArray("Tom") << punkte;
    const QByteArray lang = siebenNamen + "12345";
    QTest::newRow("75 characters are kept, 70 shown")
        << lang << punkte << siebenNamenListe << punkteListe << lang << punkte;
    QTest::newRow("10 characters of points")
        << siebenNamen << QByteArray("1234 567 8") << siebenNamenListe
        << QStringList{"1234", " 567", " 8", "", "", "", ""} << siebenNamen
        << QByteArray("1234 567 8");
}

void TestBestenspeicher::storedTexts()
{
    QFETCH(QByteArray, topname);
    QFETCH(QByteArray, toppk);
    QFETCH(QStringList, namen);
    QFETCH(QStringList, punkte);
    QFETCH(QByteArray, namenDanach);
    QFETCH(QByteArray, punkteDanach);
    Testumgebung umgebung;
    speicherAnlegen(umgebung, "\"pos\"=\"/anderswo\"\r\n\"topname\"=\"" + topname +
                                  "\"\r\n\"toppk\"=\"" + toppk + "\"\r\n");
    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(captions(*fenster, QStringLiteral("namen")), namen);
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")), punkte);
    QCOMPARE(gespeichert(QStringLiteral("topname")), namenDanach);
    QCOMPARE(gespeichert(QStringLiteral("toppk")), punkteDanach);
    // Every start writes its own working directory.
    QCOMPARE(gespeichert(QStringLiteral("pos")), QDir::currentPath().toLocal8Bit());
}

void TestBestenspeicher::umlautsRoundTrip()
{
    Testumgebung umgebung;
    // Code page 1252 in the file: ü, ß, €.
    const QByteArray namen =
        QByteArray("  J\xfcrgen  ") + QByteArray("   Gr\xdf\x80   ") + QByteArray(50, '_');
    speicherAnlegen(umgebung, "\"topname\"=\"" + namen + "\"\r\n");
    auto fenster = umgebung.fenster();
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"))->caption(),
             QStringLiteral("  Jürgen  "));
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen2"))->caption(),
             QStringLiteral("   Grß€   "));
    QCOMPARE(gespeichert(QStringLiteral("topname")), namen);
    QCOMPARE(fenster->name(2), QByteArray("   Gr\xdf\x80   "));
}

void TestBestenspeicher::startKeepsNamesOutsideTheCodePage_data()
{
    QTest::addColumn<int>("kodierung");
    QTest::newRow("version 5, UTF-16LE") << int(Utf16LE);
    QTest::newRow("version 5, UTF-8") << int(Utf8);
}

// A list from a PC whose names the code page lacks: the start shows "?" for them but writes
// back the same text, so the file keeps them; only a finished game writes what it shows.
void TestBestenspeicher::startKeepsNamesOutsideTheCodePage()
{
    QFETCH(int, kodierung);
    Testumgebung umgebung;
    const QString namen = QStringLiteral("  \u0141ukasz     Zo\u00eb    ") + QString(50, u'_');
    const QString pos = QDir::toNativeSeparators(QDir::currentPath());
    const QString text =
        Kopf5 + "\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n\"pos\"=\"" + pos +
        "\"\r\n\"topname\"=\"" + namen + "\"\r\n\"toppk\"=\" 700 650   0   0   0   0   0\"\r\n\r\n";
    const QByteArray datei =
        (kodierung == Utf16LE ? Utf16Marke : QByteArray()) + kodiert(text, kodierung);
    speicherdateiAnlegen(umgebung, datei);

    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"))->caption(),
             QStringLiteral("  ?ukasz  "));
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen2"))->caption(),
             QStringLiteral("   Zo\u00eb    "));
    QCOMPARE(dateiLesen(speicherdatei(umgebung)), datei);
}

void TestBestenspeicher::unusableStoreIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::newRow("no registry file") << QByteArray("Hallo Welt\n\"topname\"=\"x\"\n");
    QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe REGEDIT4\x01", 14);
    QTest::newRow("broken value line")
        << QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n"
                      "\"topname\"=\"unterminated\r\n");
    // A whole registry exported under the store's name: no list of ours is that large.
    QByteArray gross =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n"
        "\"topname\"=\"  Anna    \"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Andere]\r\n";
    for (int i = 0; gross.size() <= 1024 * 1024; ++i) {
        gross += "\"Wert" + QByteArray::number(i) + "\"=\"" + QByteArray(100, 'x') + "\"\r\n";
    }
    QTest::newRow("larger than 1 MiB") << gross;
}

void TestBestenspeicher::unusableStoreIsLeftAlone()
{
    QFETCH(QByteArray, inhalt);
    Testumgebung umgebung;
    QDir().mkpath(QFileInfo(speicherdatei(umgebung)).path());
    {
        QFile datei(speicherdatei(umgebung));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }
    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(dateiLesen(speicherdatei(umgebung)), inhalt);
    // The labels keep their captions as laid out, and the game goes on.
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")), QStringList(7, QStringLiteral("0")));
    QVERIFY(QFile::exists(umgebung.tonordner() + QStringLiteral("memorybeginn")));
    // Saves leave it alone too; the list lives on in the captions for the run.
    fenster->setzeName(1, "  Lotte   ");
    Bestenspeicher::speichernNachRangfolge(fenster->zustand(), *fenster);
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(dateiLesen(speicherdatei(umgebung)), inhalt);
    QCOMPARE(fenster->name(1), QByteArray("  Lotte   "));
}

void TestBestenspeicher::uncreatableFolderIsSkippedSilently()
{
    Testumgebung umgebung;
    // A file where the vendor's folder should go.
    const QString imWeg = umgebung.ordner().filePath(QStringLiteral("config/Rezuvadavazez"));
    {
        QFile datei(imWeg);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("im Weg");
    }
    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(dateiLesen(imWeg), QByteArray("im Weg"));
    QCOMPARE(captions(*fenster, QStringLiteral("namen")), QStringList(7, QStringLiteral("Name")));
    QVERIFY(QFile::exists(umgebung.tonordner() + QStringLiteral("memorybeginn")));
    // Saves are skipped the same way; the list lives on in the captions.
    fenster->setzeName(1, "  Lotte   ");
    Bestenspeicher::speichernNachRangfolge(fenster->zustand(), *fenster);
    Bestenspeicher::speichernNachNamenseingabe(fenster->zustand(), *fenster);
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(dateiLesen(imWeg), QByteArray("im Weg"));
    QCOMPARE(fenster->name(1), QByteArray("  Lotte   "));
}

void TestBestenspeicher::savesWriteTheCaptions()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    Spielzustand& z = fenster->zustand();
    for (int platz = 1; platz <= 7; ++platz) {
        fenster->setzeName(platz, QByteArray("  Platz ") + char('0' + platz) + ' ');
        fenster->setzePunkte(platz, QByteArray::number(1000 - platz).rightJustified(4, ' '));
    }
    Bestenspeicher::speichernNachRangfolge(z, *fenster);
    const QByteArray namen =
        "  Platz 1   Platz 2   Platz 3   Platz 4   Platz 5   Platz 6   Platz 7 ";
    QCOMPARE(gespeichert(QStringLiteral("topname")), namen);
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray(" 999 998 997 996 995 994 993"));

    // The name entry writes the names alone.
    fenster->setzeName(7, "   Uwe    ");
    fenster->setzePunkte(7, "   1");
    Bestenspeicher::speichernNachNamenseingabe(z, *fenster);
    QCOMPARE(gespeichert(QStringLiteral("topname")), namen.left(60) + "   Uwe    ");
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray(" 999 998 997 996 995 994 993"));
}

void TestBestenspeicher::regeditExports_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<int>("kodierung");

    const QByteArray regedit4 = regeditExport("regedit4.reg");
    QTest::newRow("REGEDIT4") << regedit4 << int(Ansi1252);
    QTest::newRow("REGEDIT4, LF") << QByteArray(regedit4).replace("\r\n", "\n") << int(Ansi1252);
    QTest::newRow("version 5, UTF-16LE") << regeditExport("version5-utf16.reg") << int(Utf16LE);
    QTest::newRow("version 5, UTF-16LE without BOM")
        << regeditExport("version5-utf16-nobom.reg") << int(Utf16LE);
    QTest::newRow("version 5, UTF-8") << regeditExport("version5-utf8.reg") << int(Utf8);
}

// A list brought from a Windows PC with regedit shows as the REGEDIT4 file does, and a finished
// game with its name entry updates the file in its own format: only the values' lines change.
void TestBestenspeicher::regeditExports()
{
    QFETCH(QByteArray, datei);
    QFETCH(int, kodierung);
    Testumgebung umgebung;
    speicherdateiAnlegen(umgebung, datei);

    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(captions(*fenster, QStringLiteral("namen")),
             (QStringList{"  Jürgen  ", "   Groß   ", "  €-Maxi  ", "__________", "__________",
                          "__________", "__________"}));
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")),
             (QStringList{"8510", " 720", " 650", "   0", "   0", "   0", "   0"}));

    fenster->show();
    fenster->activateWindow();
    paareFinden(*fenster, 14);
    auto* memo1 = control<QLineEdit>(*fenster, QStringLiteral("Memo1"));
    memo1->setFocus();
    tippen(memo1, QStringLiteral("Bär€li"));
    QTest::keyClick(memo1, Qt::Key_Return);
    QVERIFY(umgebung.meldungen.isEmpty());

    const QByteArray namen = "  B\xe4r\x80li  " + ExportNamen.left(60);
    const QByteArray punkte = "86008510 720 650   0   0   0";
    QByteArray erwartet = datei;
    erwartet.replace(
        wertzeile("pos", ExportPos, kodierung),
        wertzeile("pos", Codepage1252::fromUnicode(fenster->zustand().startpfad), kodierung));
    erwartet.replace(wertzeile("topname", ExportNamen, kodierung),
                     wertzeile("topname", namen, kodierung));
    erwartet.replace(wertzeile("toppk", ExportPunkte, kodierung),
                     wertzeile("toppk", punkte, kodierung));
    QCOMPARE(dateiLesen(speicherdatei(umgebung)), erwartet);
    QCOMPARE(gespeichert(QStringLiteral("topname")), namen);
    QCOMPARE(gespeichert(QStringLiteral("toppk")), punkte);
}

void TestBestenspeicher::oneReplacePerGameEnd_data()
{
    QTest::addColumn<int>("gelingend"); // replaces that succeed before every other one fails
    QTest::addColumn<QString>("meldung");

    QTest::newRow("all succeed") << 100 << QString();
    QTest::newRow("the first succeeds") << 1 << QString();
    QTest::newRow("none succeeds")
        << 0 << QStringLiteral("Konnte Daten für 'topname' nicht setzen.");
}

// The game end writes names and points in one replace of the store: whatever fails or dies on
// the way, the file holds either the old pair or the new one, and an error names `topname` as
// it always did.
void TestBestenspeicher::oneReplacePerGameEnd()
{
    QFETCH(int, gelingend);
    QFETCH(QString, meldung);
    Testumgebung umgebung;
    const QByteArray vorher =
        "\"topname\"=\"" + ExportNamen + "\"\r\n\"toppk\"=\"" + ExportPunkte + "\"\r\n";
    speicherAnlegen(umgebung, vorher);
    auto fenster = umgebung.fenster();
    const QByteArray geladen = dateiLesen(speicherdatei(umgebung));

    int ersetzt = 0;
    RegistryKey::setSaveHook([&ersetzt, gelingend](RegistryKey::SaveStep schritt) {
        if (schritt != RegistryKey::SaveStep::Synced) {
            return true;
        }
        return ersetzt++ < gelingend;
    });
    paareFinden(*fenster, 14);
    RegistryKey::setSaveHook({});

    QCOMPARE(fenster->zustand().platz, 1);
    if (meldung.isEmpty()) {
        QVERIFY(umgebung.meldungen.isEmpty());
        QCOMPARE(ersetzt, 1);
        QCOMPARE(gespeichert(QStringLiteral("topname")),
                 QByteArray(10, ' ') + ExportNamen.left(60));
        QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("86008510 720 650   0   0   0"));
    } else {
        QCOMPARE(umgebung.meldungen.size(), 1);
        QCOMPARE(umgebung.meldungen[0].text, meldung);
        QCOMPARE(dateiLesen(speicherdatei(umgebung)), geladen);
    }
}

enum class Sperre { VollePlatte, NurLesbar };

void TestBestenspeicher::readableButNotWritable_data()
{
    QTest::addColumn<Sperre>("sperre");
    QTest::newRow("full disk") << Sperre::VollePlatte;
    QTest::newRow("read-only folder") << Sperre::NurLesbar;
}

// A store on a file system that is full or read-only: the start still shows the stored list and
// sounds its cue, a finished game still shows its result and asks for the name, each after one
// report of the failed write; the name entry then tries again until the store takes it.
void TestBestenspeicher::readableButNotWritable()
{
    QFETCH(Sperre, sperre);
    Testumgebung umgebung;
    KleinesDateisystem dateisystem(QFileInfo(speicherdatei(umgebung)).path());
    if (!dateisystem.gemountet()) {
        QVERIFY2(::geteuid() != 0, qPrintable(dateisystem.fehler()));
        QSKIP("mounting a small file system needs root");
    }
    // Another working directory than this start's, so the start has `pos` to write.
    speicherAnlegen(umgebung, "\"pos\"=\"/anderswo\"\r\n\"topname\"=\"" + ExportNamen +
                                  "\"\r\n\"toppk\"=\"" + ExportPunkte + "\"\r\n");
    const QByteArray vorher = dateiLesen(speicherdatei(umgebung));
    if (sperre == Sperre::VollePlatte) {
        QVERIFY(dateisystem.fuellen());
    } else {
        QVERIFY(dateisystem.schreibgeschuetzt(true));
    }

    auto fenster = umgebung.fenster();
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen[0].text, QStringLiteral("Konnte Daten für 'pos' nicht setzen."));
    QCOMPARE(umgebung.meldungen[0].caption, QStringLiteral("Zwirbelhaus"));
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")),
             (QStringList{"8510", " 720", " 650", "   0", "   0", "   0", "   0"}));
    QCOMPARE(captions(*fenster, QStringLiteral("namen")).at(0), QStringLiteral("  Jürgen  "));
    QVERIFY(QFile::exists(umgebung.tonordner() + QStringLiteral("memorybeginn")));

    fenster->show();
    fenster->activateWindow();
    paareFinden(*fenster, 14);
    QCOMPARE(umgebung.meldungen.size(), 2);
    QCOMPARE(umgebung.meldungen[1].text,
             QStringLiteral("Konnte Daten für 'topname' nicht setzen."));
    QVERIFY(!fenster->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    QCOMPARE(fenster->zustand().platz, 1);
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")).at(1), QStringLiteral("8510"));
    QCOMPARE(dateiLesen(speicherdatei(umgebung)), vorher);

    // The name entry's save fails as well and keeps the entry open.
    auto* memo1 = control<QLineEdit>(*fenster, QStringLiteral("Memo1"));
    QTRY_VERIFY(memo1->hasFocus());
    tippen(memo1, QStringLiteral("Kim"));
    QTest::keyClick(memo1, Qt::Key_Return);
    QCOMPARE(umgebung.meldungen.size(), 3);
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    QCOMPARE(dateiLesen(speicherdatei(umgebung)), vorher);

    // Once the store can be written again, Enter stores the whole list of this run.
    if (sperre == Sperre::VollePlatte) {
        dateisystem.leeren();
    } else {
        QVERIFY(dateisystem.schreibgeschuetzt(false));
    }
    QTest::keyClick(memo1, Qt::Key_Return);
    QCOMPARE(umgebung.meldungen.size(), 3);
    QVERIFY(control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    QCOMPARE(gespeichert(QStringLiteral("topname")),
             "   Kim    " + QByteArray("  J\xfcrgen  ") + ExportNamen.mid(10, 50));
    // The points the game's end could not store go with the names that moved with them.
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("86008510 720 650   0   0   0"));
}

QTEST_MAIN(TestBestenspeicher)
#include "tst_bestenspeicher.moc"
