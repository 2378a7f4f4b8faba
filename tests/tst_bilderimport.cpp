// SPDX-License-Identifier: GPL-2.0-or-later
// A folder of the user's own pictures made into a set of cards: what is
// taken, what is refused with which message, what the kept pictures show, and
// that neither the folder nor a set imported before is ever harmed.
#include "tests/dateien.h"

#include "media/bildersets/bilderimport.h"
#include "media/bildersets/bilderset.h"
#include "media/bildersets/setname.h"
#include "platform/images/jpegencoder.h"
#include "platform/system/jpegdecoder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

namespace {

// Keeps the low eight bits of each number, so callers can pass a shifted value without masking it
// first: bytes({0x0112 >> 8, 0x0112}) gives 01 12.
QByteArray bytes(std::initializer_list<int> werte)
{
    QByteArray b;
    for (int w : werte) {
        b += char(w & 0xFF);
    }
    return b;
}

// Any two of these differ by at least 200 in some channel, far beyond the tolerance of 40 in
// nahe(), so JPEG losses cannot make one pass for another.
const QColor Rot(220, 20, 20), Gruen(20, 200, 20), Blau(20, 20, 220), Gelb(240, 230, 20);

// Upright, wider than high, a colour in each quarter: turned or mirrored
// wrongly, the corners show it at once.
QImage viertel(int breite = 300, int hoehe = 200)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    QPainter maler(&bild);
    maler.fillRect(0, 0, breite / 2, hoehe / 2, Rot);
    maler.fillRect(breite / 2, 0, breite - breite / 2, hoehe / 2, Gruen);
    // The second half takes the remainder, so odd sizes are covered too: a width of 5 is split
    // into 2 and 3. The picture starts with undefined pixels, so the four rectangles must leave no
    // gap.
    maler.fillRect(0, hoehe / 2, breite / 2, hoehe - hoehe / 2, Blau);
    maler.fillRect(breite / 2, hoehe / 2, breite - breite / 2, hoehe - hoehe / 2, Gelb);
    return bild;
}

QByteArray png(const QImage& bild)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}

// An EXIF block (APP1) with one orientation entry, in either byte order,
// right after the start of the JPEG file.
QByteArray mitOrientierung(const QByteArray& jpeg, int orientierung, bool motorola)
{
    // The TIFF part of an EXIF block states its own byte order, and each number in it must follow
    // that order: 0x0112 becomes 01 12 for Motorola and 12 01 for Intel. u32 orders its two halves
    // the same way and leaves the bytes within each half to u16.
    const auto u16 = [motorola](int v) {
        return motorola ? bytes({v >> 8, v}) : bytes({v, v >> 8});
    };
    const auto u32 = [&u16, motorola](int v) {
        return motorola ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16);
    };
    // The length is given because the text holds a zero byte, at which the constructor would
    // otherwise stop.
    QByteArray tiff = motorola ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
    // Where the first directory begins, counted from the start of the TIFF header: 4 bytes of mark
    // and 4 of this offset make 8, so it follows at once.
    tiff += u32(8);
    tiff += u16(1);                                                     // one entry
    // A SHORT stands in the first two of the four value bytes, whatever the byte order. Writing
    // the orientation with u32 would put it in the last two for Motorola, where a reader finds 0
    // instead.
    tiff += u16(0x0112) + u16(3) + u32(1) + u16(orientierung) + u16(0); // SHORT, one value
    tiff += u32(0);                                                     // no next directory
    const QByteArray block = QByteArray("Exif\0\0", 6) + tiff;
    // A JPEG segment's length counts its own two bytes but not the marker, and is big-endian even
    // when the TIFF part is Intel. Here the block has 6 + 26 = 32 bytes, so the length is 34,
    // written 00 22.
    const int laenge = int(block.size()) + 2;
    const QByteArray app1 = QByteArray("\xFF\xE1", 2) + bytes({laenge >> 8, laenge}) + block;
    // The first two bytes are the start-of-image marker; the segment has to come after it and
    // before everything else.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// How a camera would have stored the upright picture for each orientation.
QImage gespeichertFuer(const QImage& aufrecht, int orientierung)
{
    // Positive angles turn clockwise. The function applies the inverse of what a viewer does:
    // orientation 6 asks for a clockwise quarter turn on display, so the stored picture is turned
    // counter-clockwise, and 8 is the reverse. The other orientations are their own inverse.
    const auto gedreht = [](const QImage& b, qreal grad) {
        return b.transformed(QTransform().rotate(grad));
    };
    switch (orientierung) {
    case 2:
        return aufrecht.mirrored(true, false);
    case 3:
        return gedreht(aufrecht, 180);
    case 4:
        return aufrecht.mirrored(false, true);
    case 5: // transposed
        // Turning clockwise takes (x, y) to (h-1-y, x), and mirroring left to right then gives (y,
        // x), which is the transposition. The green top right quarter ends up at the bottom left.
        return gedreht(aufrecht, 90).mirrored(true, false);
    case 6:
        return gedreht(aufrecht, -90);
    case 7: // transversed
        return gedreht(aufrecht, -90).mirrored(true, false);
    case 8:
        return gedreht(aufrecht, 90);
    default:
        return aufrecht;
    }
}

// Compares channel by channel with room for JPEG losses and scaling; alpha is not looked at.
bool nahe(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

// Every file of a folder with its bytes: the same before and after means untouched.
QByteArray abdruck(const QString& ordner)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    QStringList pfade;
    while (it.hasNext()) {
        pfade << it.next();
    }
    // The iterator promises no order, so without sorting the same folder could give two different
    // prints.
    pfade.sort();
    for (const QString& pfad : pfade) {
        hash.addData(pfad.toUtf8());
        hash.addData(dateiLesen(pfad));
        // The modification time counts as well, so a file rewritten with the same bytes also
        // changes the print. That lets a test tell a set left alone from one written anew.
        hash.addData(QByteArray::number(QFileInfo(pfad).lastModified().toMSecsSinceEpoch()));
    }
    return hash.result();
}

// A valid sound file built by hand: 16-bit mono at 8000 Hz, with 800 zero bytes of samples, which
// is 400 samples or 50 ms of silence.
QByteArray kleineWelle()
{
    QByteArray samples(800, char(0));
    QByteArray fmt;
    QDataStream s(&fmt, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // In order: PCM, one channel, samples per second, bytes per second (8000 * 2), bytes per
    // sample frame, bits per sample. These are 16 bytes, the 0x10 given as the chunk's size below.
    s << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    QByteArray body = "WAVEfmt " + QByteArray::fromRawData("\x10\0\0\0", 4) + fmt + "data";
    // The size of the samples, low byte first: 0x0320 is 800. Append mode places it behind "data".
    QDataStream(&body, QIODevice::Append) << quint8(0x20) << quint8(0x03) << quint8(0) << quint8(0);
    body += samples;
    // The RIFF size leaves out the word RIFF and the size field itself, so it is just the length
    // of the body: 8 + 4 + 16 + 4 + 4 + 800 = 836.
    const int n = int(body.size());
    return "RIFF" + bytes({n, n >> 8, n >> 16, n >> 24}) + body;
}

} // namespace

// Each import test lays files in a fresh source folder, runs the import and checks the messages,
// the set and the files kept. One temporary directory serves the whole run, so init() and quelle()
// clear away what the test or data row before left there.
class TestBilderimport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_daten;
    // The folder quelle() made last. ablegen() writes into it, so quelle() has to be called first
    // in a test.
    QString m_quelle;

    QString quelle(const QString& name = QStringLiteral("Familie"))
    {
        m_quelle = m_daten.path() + QStringLiteral("/Quelle/") + name;
        // Emptied first, because a second data row uses the same folder name and would otherwise
        // import the files of the row before.
        QDir(m_quelle).removeRecursively();
        QDir().mkpath(m_quelle);
        return m_quelle;
    }
    void ablegen(const QString& name, const QByteArray& daten)
    {
        dateiSchreiben(m_quelle + u'/' + name, daten);
    }
    // Decodes the picture file the set kept, not the source file; pictures are numbered from 1.
    static QImage gespeichert(const Bilderset& set, int bild)
    {
        return JpegDecoder::decode(dateiLesen(set.bilddatei(bild)));
    }

private Q_SLOTS:
    // Runs before each test and each data row. Pointing both variables into the temporary
    // directory keeps the tests away from the user's real sets, and removing the folder lets each
    // row start with no set imported.
    void init()
    {
        QVERIFY(m_daten.isValid());
        // The user's data folder on either system.
        const QString daten = m_daten.path() + QStringLiteral("/daten");
        qputenv("XDG_DATA_HOME", QFile::encodeName(daten));
        qputenv("APPDATA", QFile::encodeName(QDir::toNativeSeparators(daten)));
        QDir(m_daten.path() + QStringLiteral("/daten")).removeRecursively();
    }

    void eineOrientierung_data()
    {
        QTest::addColumn<int>("orientierung");
        QTest::addColumn<bool>("motorola");
        for (int o = 1; o <= 8; ++o) {
            QTest::addRow("%d Intel", o) << o << false;
        }
        // The quarter turns again in the other byte order: a 6 read the wrong way round would be
        // 1536 and no orientation at all.
        QTest::addRow("6 Motorola") << 6 << true;
        QTest::addRow("8 Motorola") << 8 << true;
    }
    // Phone photos stand on the card as they were taken, cut square from
    // their middle, at the size of the largest card.
    void eineOrientierung()
    {
        QFETCH(int, orientierung);
        QFETCH(bool, motorola);
        quelle();
        // The pixels are turned and the tag says how, so an import that reads the tag correctly
        // gets viertel() back.
        const QImage kamera = gespeichertFuer(viertel(), orientierung);
        ablegen(QStringLiteral("Oma.jpg"),
                mitOrientierung(JpegEncoder::encode(kamera, 95), orientierung, motorola));
        // A second picture, since one alone makes no set.
        ablegen(QStringLiteral("Opa.png"), png(viertel()));

        const Einfuhr einfuhr = Bilderimport::einlesen(m_quelle);
        QCOMPARE(einfuhr.meldungen, QStringList());
        QVERIFY(einfuhr.set);
        QCOMPARE(einfuhr.set->name(), QStringLiteral("Familie"));
        QCOMPARE(einfuhr.set->bilder(), 2);
        QCOMPARE(einfuhr.set->kartenname(1), QStringLiteral("Oma"));
        const QImage karte = gespeichert(*einfuhr.set, 1);
        QCOMPARE(karte.size(), QSize(Bilderset::Bildseite, Bilderset::Bildseite));
        // The square cut from 300 x 200 spans x from 50 to 250, so the colours still meet in its
        // middle. Points at one and three quarters lie in the centre of each colour, away from the
        // edges that JPEG blurs.
        const int v = Bilderset::Bildseite / 4;
        QVERIFY2(nahe(karte.pixelColor(v, v), Rot), qPrintable(karte.pixelColor(v, v).name()));
        QVERIFY(nahe(karte.pixelColor(3 * v, v), Gruen));
        QVERIFY(nahe(karte.pixelColor(v, 3 * v), Blau));
        QVERIFY(nahe(karte.pixelColor(3 * v, 3 * v), Gelb));
    }

    // The middle square of a tall picture, and a transparent PNG on white.
    void zuschnittUndTransparenz()
    {
        quelle();
        QImage hoch(100, 300, QImage::Format_RGB32);
        hoch.fill(Blau);
        // Red fills just the middle square, rows 100 to 199, so a cut that is off by more than a
        // little brings in blue. The unnamed painter ends with the statement, before the picture
        // is encoded.
        QPainter(&hoch).fillRect(0, 100, 100, 100, Rot);
        ablegen(QStringLiteral("Turm.jpg"), JpegEncoder::encode(hoch, 95));
        QImage durchsichtig(200, 200, QImage::Format_ARGB32);
        durchsichtig.fill(Qt::transparent);
        QPainter(&durchsichtig).fillRect(100, 0, 100, 200, Gruen);
        ablegen(QStringLiteral("Halb.png"), png(durchsichtig));

        const Einfuhr einfuhr = Bilderimport::einlesen(m_quelle);
        QVERIFY(einfuhr.set);
        // By name: "Halb" before "Turm".
        QCOMPARE(einfuhr.set->kartenname(1), QStringLiteral("Halb"));
        const QImage halb = gespeichert(*einfuhr.set, 1);
        QVERIFY(nahe(halb.pixelColor(200, 512), Qt::white));
        QVERIFY(nahe(halb.pixelColor(800, 512), Gruen));
        const QImage turm = gespeichert(*einfuhr.set, 2);
        // Besides the middle, two points close to opposite corners: there a shifted cut would show
        // blue first.
        for (const QPoint p : {QPoint(10, 10), QPoint(512, 512), QPoint(1013, 1013)}) {
            QVERIFY(nahe(turm.pixelColor(p), Rot));
        }
    }

    void schlechteDateien_data()
    {
        const QByteArray gut = JpegEncoder::encode(viertel(400, 400), 90);
        QByteArray riesig = JpegEncoder::encode(viertel(16, 16), 90);
        // The frame header claims 10000 x 6000: sixty megapixels in a small file.
        const qsizetype sof = riesig.indexOf("\xFF\xC0");
        QVERIFY(sof > 0);
        // After the two marker bytes come two of length and one of precision, so the height stands
        // at offset 5 and the width at 7, high byte first: 6000 is 17 70 and 10000 is 27 10. The
        // picture data stays that of 16 x 16, so the refusal must rest on the claimed size.
        riesig[sof + 5] = char(6000 >> 8);
        riesig[sof + 6] = char(6000 & 0xFF);
        riesig[sof + 7] = char(10000 >> 8);
        riesig[sof + 8] = char(10000 & 0xFF);
        const QByteArray pngGut = png(viertel());

        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Text als JPEG")
            << QStringLiteral("Hund.jpg") << QByteArray("Ein Hund bellt.\n")
            << QStringLiteral("„Hund.jpg“ ist kein Bild (nur JPEG- und PNG-Bilder gehen).");
        // The start of the file is intact, so it counts as a picture, but a damaged one; the text
        // file above gets the other message.
        QTest::newRow("halbes JPEG")
            << QStringLiteral("Katze.jpg") << gut.left(gut.size() / 2)
            << QStringLiteral("„Katze.jpg“ ist beschädigt oder unvollständig.");
        QTest::newRow("halbes PNG")
            << QStringLiteral("Maus.png") << pngGut.left(pngGut.size() / 2)
            << QStringLiteral("„Maus.png“ ist beschädigt oder unvollständig.");
        QTest::newRow("60 Megapixel")
            << QStringLiteral("Berg.jpg") << riesig
            << QStringLiteral("„Berg.jpg“ hat zu viele Bildpunkte (mehr als 50 Megapixel).");
        // Clashes with the Oma.jpg that the test lays down in each row: names are compared without
        // their suffix.
        QTest::newRow("Name doppelt")
            << QStringLiteral("Oma.png") << pngGut
            << QStringLiteral("„Oma.png“: Den Namen „Oma“ hat schon ein anderes Bild.");
        // Begins like a sound file but holds none. It belongs to the picture Oma by name, and the
        // test checks that the card then has no voice.
        QTest::newRow("kaputte Stimme")
            << QStringLiteral("Oma.wav") << QByteArray("RIFF kein Ton")
            << QStringLiteral("„Oma.wav“ ist keine Tondatei, die das Spiel abspielen kann.");
    }
    // A bad file is left out with its message; the good ones make the set,
    // and the folder stays exactly as it was.
    void schlechteDateien()
    {
        QFETCH(QString, datei);
        QFETCH(QByteArray, daten);
        QFETCH(QString, meldung);
        quelle();
        ablegen(QStringLiteral("Oma.jpg"), JpegEncoder::encode(viertel(), 90));
        ablegen(QStringLiteral("Papa.jpg"), JpegEncoder::encode(viertel(), 90));
        ablegen(datei, daten);
        // Taken after the last file is laid down, so any later difference comes from the import.
        const QByteArray vorher = abdruck(m_quelle);

        const Einfuhr einfuhr = Bilderimport::einlesen(m_quelle);
        QCOMPARE(einfuhr.meldungen, QStringList{meldung});
        QVERIFY(einfuhr.set);
        QCOMPARE(einfuhr.set->bilder(), 2);
        QCOMPARE(einfuhr.set->kartenname(1), QStringLiteral("Oma"));
        QCOMPARE(einfuhr.set->kartenname(2), QStringLiteral("Papa"));
        QCOMPARE(einfuhr.set->stimmdatei(1), QString());
        QCOMPARE(abdruck(m_quelle), vorher);
    }

    // What a file is comes from its bytes: a PNG named like a sound is a picture.
    void inhaltStattName()
    {
        quelle();
        ablegen(QStringLiteral("Hund.wav"), png(viertel()));
        ablegen(QStringLiteral("Oma.dat"), JpegEncoder::encode(viertel(), 90));
        const Einfuhr einfuhr = Bilderimport::einlesen(m_quelle);
        QCOMPARE(einfuhr.meldungen, QStringList());
        QVERIFY(einfuhr.set);
        QCOMPARE(einfuhr.set->kartenname(1), QStringLiteral("Hund"));
        QCOMPARE(einfuhr.set->kartenname(2), QStringLiteral("Oma"));
    }

    // Fewer than two pictures make no set, and the one imported before stays.
    void zuWenigeBilder()
    {
        quelle();
        ablegen(QStringLiteral("Oma.jpg"), JpegEncoder::encode(viertel(), 90));
        ablegen(QStringLiteral("Opa.jpg"), JpegEncoder::encode(viertel(), 90));
        ablegen(QStringLiteral("Tante.jpg"), JpegEncoder::encode(viertel(), 90));
        QVERIFY(Bilderimport::einlesen(m_quelle).set);
        const QByteArray bisher = abdruck(Bilderset::wurzel());

        QFile::remove(m_quelle + QStringLiteral("/Opa.jpg"));
        // With Opa gone and Tante unreadable only Oma is left, one picture too few. The broken
        // file may bring its own message, which is why the test looks at the last one.
        ablegen(QStringLiteral("Tante.jpg"), "kaputt");
        const Einfuhr einfuhr = Bilderimport::holen(m_quelle);
        QVERIFY(!einfuhr.set);
        QCOMPARE(einfuhr.meldungen.last(),
                 QStringLiteral("Für ein Spiel braucht es mindestens zwei Bilder."));
        QCOMPARE(abdruck(Bilderset::wurzel()), bisher);
        QCOMPARE(Bilderset::laden(QStringLiteral("Familie"))->bilder(), 3);
        QCOMPARE(Bilderset::vorhandene(), QStringList{QStringLiteral("Familie")});
    }

    // A folder imported before is taken as it was kept until its files change.
    void wiederholteEinfuhr()
    {
        quelle();
        ablegen(QStringLiteral("Oma.jpg"), JpegEncoder::encode(viertel(), 90));
        ablegen(QStringLiteral("Opa.jpg"), JpegEncoder::encode(viertel(), 90));
        ablegen(QStringLiteral("Opa.wav"), kleineWelle());
        const Einfuhr erste = Bilderimport::holen(m_quelle);
        QVERIFY(erste.set);
        QCOMPARE(erste.set->stimmdatei(1), QString());
        QCOMPARE(dateiLesen(erste.set->stimmdatei(2)), kleineWelle());
        const QByteArray gespeichert = abdruck(Bilderset::wurzel());

        QCOMPARE(Bilderimport::holen(m_quelle).set->bilder(), 2);
        // The print includes file times, so this fails if the second call writes the set again,
        // even with equal contents.
        QCOMPARE(abdruck(Bilderset::wurzel()), gespeichert);

        ablegen(QStringLiteral("Hund.png"), png(viertel()));
        const Einfuhr neu = Bilderimport::holen(m_quelle);
        QCOMPARE(neu.set->bilder(), 3);
        QCOMPARE(neu.set->kartenname(1), QStringLiteral("Hund"));
        // Hund sorts before Oma and moves Opa from place 2 to 3; the voice has to move along with
        // its picture.
        QCOMPARE(neu.set->stimmdatei(3), neu.set->ordner() + QStringLiteral("/3.wav"));
        // Nothing of the import's own work is left beside the sets.
        QCOMPARE(QDir(Bilderset::wurzel())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Familie")});
    }

    // The first hundred by name are taken, and the rest are named in a message.
    void hundertBilder()
    {
        quelle(QStringLiteral("Viele"));
        const QByteArray klein = png(viertel(4, 4));
        for (int i = 0; i < 101; ++i) {
            // Padded to three digits so that the order by name is the order by number: b000 to
            // b099 are the first hundred, and b100 is the one left out.
            ablegen(QStringLiteral("b%1.png").arg(i, 3, 10, QLatin1Char('0')), klein);
        }
        const Einfuhr einfuhr = Bilderimport::einlesen(m_quelle);
        QCOMPARE(einfuhr.meldungen,
                 QStringList{QStringLiteral("Der Ordner hat mehr als 100 Bilder; genommen sind die "
                                            "ersten 100 nach ihrem Namen.")});
        QCOMPARE(einfuhr.set->bilder(), 100);
        QCOMPARE(einfuhr.set->kartenname(100), QStringLiteral("b099"));
    }

    void ordnernamen_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("set");
        QTest::newRow("schlicht") << QStringLiteral("Kita Sonnenschein")
                                  << QStringLiteral("Kita Sonnenschein");
        // Nothing usable remains of a name made of dots, so it gets the same fallback name as an
        // empty one.
        QTest::newRow("Punkte") << QStringLiteral("..") << QStringLiteral("Eigene Bilder");
        QTest::newRow("versteckt") << QStringLiteral(" .Fotos. ") << QStringLiteral("Fotos");
        // Both kinds of slash count as separators, on either system, and the leading dots go: what
        // is left is "etc x", a single folder name.
        QTest::newRow("Trenner") << QStringLiteral("../../etc\\x") << QStringLiteral("etc x");
        QTest::newRow("Laufwerk") << QStringLiteral("C:") << QStringLiteral("C");
        // Windows reserves NUL as a device name even with a suffix, so a word is put in front of
        // it.
        QTest::newRow("Gerät") << QStringLiteral("nul.txt") << QStringLiteral("Bilder nul.txt");
        QTest::newRow("Steuerzeichen") << QStringLiteral("a\nb\tc") << QStringLiteral("a b c");
        QTest::newRow("leer") << QString() << QStringLiteral("Eigene Bilder");
    }
    // The set's name from its folder's never leads outside the folder of sets.
    void ordnernamen()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, set);
        QCOMPARE(Setname::ausOrdner(ordner), set);
    }
};

QTEST_MAIN(TestBilderimport)
#include "tst_bilderimport.moc"
