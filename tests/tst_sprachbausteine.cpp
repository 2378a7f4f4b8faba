// SPDX-License-Identifier: GPL-2.0-or-later
// Sentences into the voice's clips: the longest known phrase first, numbers
// made of parts, words without a clip left out and named; and every sentence
// the game says covered by the clips it carries, each of them playable.
#include "media/ansagetexte.h"
#include "media/kartennamen.h"
#include "media/sprachbausteine.h"
#include "platform/sound/wavedecoder.h"
#include "platform/system/resourcestore.h"

#include <QTest>

namespace {

// A small voice: a few phrases and the numbers a test needs.
QStringList kleineStimme()
{
    // Holds both "Weiter" and the longer phrase that begins with it, so a test can show which one
    // is taken. Words such as "und" are absent on purpose for the rows about unknown words.
    QStringList clips = {QStringLiteral("Karte"),
                         QStringLiteral("Sonne"),
                         QStringLiteral("Marienkäfer"),
                         QStringLiteral("Paar gefunden"),
                         QStringLiteral("Pause"),
                         QStringLiteral("Weiter"),
                         QStringLiteral("Weiter mit der Taste w"),
                         QStringLiteral("Geschafft"),
                         QStringLiteral("Züge"),
                         QStringLiteral("Sekunden"),
                         QStringLiteral("Punkte"),
                         QStringLiteral("Platz"),
                         QStringLiteral("ein"),
                         QStringLiteral("hundert"),
                         QStringLiteral("tausend")};
    // 0 to 99 have a clip each; from 100 on a number has to be put together from "ein", "hundert"
    // and "tausend".
    for (int n = 0; n < 100; ++n) {
        clips << QString::number(n);
    }
    return clips;
}

// The parts joined by " | ", the clips of a part by " ".
QString gelesen(const Sprachbausteine::Zerlegung& z)
{
    // With no parts the result is an empty string, which is what the rows with nothing to say
    // expect.
    QStringList teile;
    for (const QStringList& teil : z.teile) {
        teile << teil.join(QLatin1Char(' '));
    }
    return teile.join(QStringLiteral(" | "));
}

// Every sentence the game may say, for all cards, pictures, rows and results.
QStringList alleSaetze()
{
    QStringList saetze = {Ansagetexte::pause(),          Ansagetexte::weiter(),
                          Ansagetexte::neuesSpiel(),     Ansagetexte::namensfrage(),
                          Ansagetexte::neuesSpiel(true), Ansagetexte::losGehts(),
                          Ansagetexte::knoepfe(),        QStringLiteral("Neu"),
                          QStringLiteral("Ende"),        QStringLiteral("OK")};
    // Every slot is paired with every picture, whatever a real deal would allow: 28 * 14 = 392
    // combinations, each as a card turned and as a pair found.
    for (int slot = 1; slot <= 28; ++slot) {
        saetze << Ansagetexte::karte(slot);
        for (int bild = 1; bild <= 14; ++bild) {
            saetze << Ansagetexte::karteOffen(slot, bild) << Ansagetexte::paarGefunden(slot, bild);
        }
    }
    for (int reihe = 1; reihe <= 4; ++reihe) {
        saetze << Ansagetexte::reihe(reihe);
    }
    // The points sit on both sides of the steps to hundreds and thousands. The seconds are derived
    // from them and stay below 997: 8950 gives 974, 1000 gives 3. Place 0 is a result outside the
    // best list.
    for (const int punkte : {0, 1, 10, 99, 100, 101, 999, 1000, 1001, 1999, 8950, 9999, 10000}) {
        for (int platz = 0; platz <= 7; ++platz) {
            saetze << Ansagetexte::ergebnis(14 + platz * 9, punkte % 997, punkte, platz);
        }
    }
    for (const int spielzuege : {2, 14, 99, 100, 250}) {
        saetze << Ansagetexte::geschafft(spielzuege);
    }
    // A game of turns, with the names as the voice says them.
    for (const QString& name :
         {QStringLiteral("Spieler 1"), QStringLiteral("Spieler 4"), QStringLiteral("Zwirbel")}) {
        saetze << Ansagetexte::dran(name) << Ansagetexte::gewonnen(name);
        for (const int paare : {0, 1, 2, 14}) {
            saetze << Ansagetexte::spielerPaare(name, paare);
        }
    }
    saetze << Ansagetexte::unentschieden();
    return saetze;
}

} // namespace

// The data-driven test checks the splitting rules against a small made-up voice; the other two go
// through the clips in the program's resources. A failure there can therefore come from a missing
// or bad clip as well as from the rules.
class TestSprachbausteine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zerlegen_data();
    void zerlegen();
    void jederSatzDesSpielsHatSeineClips();
    void jederClipIstSpielbar();
};

void TestSprachbausteine::zerlegen_data()
{
    // Names and types of the columns must match the QFETCH lines in zerlegen(), which look them up
    // by name at run time.
    QTest::addColumn<QString>("satz");
    QTest::addColumn<QStringList>("clips");
    QTest::addColumn<QString>("gesprochen");
    QTest::addColumn<QStringList>("unbekannt");

    const QStringList klein = kleineStimme();
    // Each variant is a copy, so removing or adding a clip leaves the full small voice unchanged
    // for the other rows.
    QStringList ohneEin = klein;
    ohneEin.removeAll(QStringLiteral("ein"));
    QStringList ohneHundert = klein;
    ohneHundert.removeAll(QStringLiteral("hundert"));
    QStringList mitHundert = klein;
    mitHundert << QStringLiteral("100");

    QTest::newRow("card face down") << "Karte 9" << klein << "Karte 9" << QStringList{};
    // The colon ends a part, while the words before it stay together in one.
    QTest::newRow("card face up") << "Karte 9: Sonne" << klein << "Karte 9 | Sonne"
                                  << QStringList{};
    QTest::newRow("pair, umlaut") << "Karte 12: Marienkäfer. Paar gefunden" << klein
                                  << "Karte 12 | Marienkäfer | Paar gefunden" << QStringList{};
    QTest::newRow("longest phrase wins") << "Pause. Weiter mit der Taste w" << klein
                                         << "Pause | Weiter mit der Taste w" << QStringList{};
    QTest::newRow("shorter phrase alone") << "Weiter" << klein << "Weiter" << QStringList{};
    // Punctuation separates the parts, but a number stays in one part with the word after it: 8950
    // becomes 8 tausend, 9 hundert, 50, then Punkte.
    QTest::newRow("result") << "Geschafft! 23 Züge, 95 Sekunden, 8950 Punkte. Platz 2" << klein
                            << "Geschafft | 23 Züge | 95 Sekunden | 8 tausend 9 hundert 50 Punkte "
                               "| Platz 2"
                            << QStringList{};
    // Matching ignores case, and the result carries the clip's spelling, not the sentence's.
    QTest::newRow("case of the text")
        << "KARTE 3: sonne" << klein << "Karte 3 | Sonne" << QStringList{};
    QTest::newRow("0") << "0" << klein << "0" << QStringList{};
    QTest::newRow("100 is ein hundert") << "100" << klein << "ein hundert" << QStringList{};
    // "ein" is used only in front of hundert and tausend; a 1 left at the end is the plain digit
    // clip.
    QTest::newRow("101") << "101" << klein << "ein hundert 1" << QStringList{};
    QTest::newRow("1000") << "1000" << klein << "ein tausend" << QStringList{};
    QTest::newRow("1100") << "1100" << klein << "ein tausend ein hundert" << QStringList{};
    // Hundreds of zero are skipped, so no "0 hundert" is said.
    QTest::newRow("2001") << "2001" << klein << "2 tausend 1" << QStringList{};
    QTest::newRow("9999") << "9999" << klein << "9 tausend 9 hundert 99" << QStringList{};
    // The thousands are looked up as one number, 10, not digit by digit.
    QTest::newRow("10000") << "10000" << klein << "10 tausend" << QStringList{};
    QTest::newRow("a clip of the whole number first")
        << "100" << mitHundert << "100" << QStringList{};
    QTest::newRow("no ein: the digit")
        << "1100" << ohneEin << "1 tausend 1 hundert" << QStringList{};
    // A number is said whole or not at all: "ein" and "50" have clips, yet 150 is reported as one
    // unknown word and none of it is spoken.
    QTest::newRow("a part missing: the number is unknown")
        << "Karte 150" << ohneHundert << "Karte" << QStringList{QStringLiteral("150")};
    // A part in which no word is known disappears, leaving no empty part behind.
    QTest::newRow("unknown word left out")
        << "Karte 3: Zebra" << klein << "Karte 3" << QStringList{QStringLiteral("Zebra")};
    // An unknown word inside a part does not split it; the clips around it stay together.
    QTest::newRow("unknown inside a part")
        << "Sonne und Karte 2" << klein << "Sonne Karte 2" << QStringList{QStringLiteral("und")};
    QTest::newRow("nothing known") << "Hallo Welt" << klein << ""
                                   << QStringList{QStringLiteral("Hallo"), QStringLiteral("Welt")};
    QTest::newRow("empty") << "" << klein << "" << QStringList{};
    QTest::newRow("no clips at all") << "Karte 1" << QStringList{} << ""
                                     << QStringList{QStringLiteral("Karte"), QStringLiteral("1")};
}

void TestSprachbausteine::zerlegen()
{
    QFETCH(QString, satz);
    QFETCH(QStringList, clips);
    QFETCH(QString, gesprochen);
    QFETCH(QStringList, unbekannt);

    const Sprachbausteine::Zerlegung z = Sprachbausteine::zerlegen(satz, clips);
    QCOMPARE(gelesen(z), gesprochen);
    QCOMPARE(z.unbekannt, unbekannt);
}

void TestSprachbausteine::jederSatzDesSpielsHatSeineClips()
{
    QStringList clips;
    for (const QString& datei : ResourceStore::list(QStringLiteral("stimme"))) {
        QVERIFY2(datei.endsWith(QLatin1String(".wav")), qPrintable(datei));
        // Clips are known by their file name without the four characters of ".wav", which the
        // check above has made sure are there.
        clips << datei.chopped(4);
    }
    QVERIFY(clips.size() > 100);
    for (const QString& satz : alleSaetze()) {
        const Sprachbausteine::Zerlegung z = Sprachbausteine::zerlegen(satz, clips);
        QVERIFY2(z.unbekannt.isEmpty(),
                 qPrintable(satz + QStringLiteral(": ") + z.unbekannt.join(QLatin1Char(' '))));
        // An empty sentence has no unknown words either, so the check above alone would let it
        // pass.
        QVERIFY2(!z.teile.isEmpty(), qPrintable(satz));
    }
    // A card face down is never named by its picture, whatever the voice has.
    for (int bild = 1; bild <= 14; ++bild) {
        const auto z = Sprachbausteine::zerlegen(Ansagetexte::karte(5), clips);
        QVERIFY(!gelesen(z).contains(Kartennamen::bildname(bild)));
    }
}

void TestSprachbausteine::jederClipIstSpielbar()
{
    const QStringList dateien = ResourceStore::list(QStringLiteral("stimme"));
    // Without this an empty folder would pass, since the loop would never run.
    QVERIFY(!dateien.isEmpty());
    for (const QString& datei : dateien) {
        const std::optional<WaveSamples> clip =
            WaveDecoder::decode(ResourceStore::load(QStringLiteral("stimme/") + datei));
        // The clip is tested before it is used, so a failed decode ends the test here. It must
        // also last longer than a tenth of a second: at 22050 frames a second, more than 2205
        // frames.
        QVERIFY2(clip && clip->frames() > clip->rate / 10, qPrintable(datei));
        if (clip->encoding != WaveSamples::Encoding::Signed16) {
            continue; // a recorded clip of another kind
        }
        // Trimmed: a word starts within 20 ms, or a key would wait for silence.
        const auto* s = reinterpret_cast<const qint16*>(clip->data.constData());
        // Counts frames, not samples: the index is multiplied by the channels, so only the first
        // channel is looked at. A clip quiet throughout stops at its end, past 100 ms, and fails
        // the check below.
        qsizetype erster = 0;
        while (erster < clip->frames() && std::abs(s[erster * clip->channels]) < 300) {
            ++erster;
        }
        // Multiplying before dividing keeps the milliseconds; the division rounds down, so
        // anything under 21 ms still passes.
        QVERIFY2(erster * 1000 / clip->rate <= 20, qPrintable(datei));
    }
}

// No window is needed here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSprachbausteine)
#include "tst_sprachbausteine.moc"
