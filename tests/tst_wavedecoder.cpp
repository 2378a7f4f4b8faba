// SPDX-License-Identifier: GPL-2.0-or-later
// The wave reader on small files made here and on the game's own cues: what a
// sound output is handed, and what it is never handed.
#include "platform/sound/wavedecoder.h"
#include "platform/system/resourcestore.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace {

using E = WaveSamples::Encoding;

// Low byte first: 22050 is 0x5622 and gives 22 56. Negative values come out in two's complement,
// so -32768 gives 00 80. The explicit length keeps zero bytes.
QByteArray le16(int v)
{
    const char bytes[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    return QByteArray(bytes, 2);
}

// The low half goes first: 384000 is 0x5DC00 and gives 00 DC 05 00.
QByteArray le32(quint32 v)
{
    return le16(int(v & 0xffff)) + le16(int(v >> 16));
}

// A declared size of zero or more replaces the true one, for chunks that claim more than they
// hold. The padding byte after an odd body is not counted: "abc" declares 3 but takes 4 bytes
// after the header.
QByteArray chunk(const char* id, const QByteArray& body, qint64 declared = -1)
{
    QByteArray c = QByteArray(id, 4) + le32(quint32(declared < 0 ? body.size() : declared)) + body;
    return body.size() % 2 ? c + '\0' : c;
}

// The defaults describe plain 16-bit mono, so a row names only what differs. Designated
// initializers must follow the order of these fields.
struct Fmt
{
    int tag = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    // Optional because 0 is itself a value under test and cannot stand for "not given".
    std::optional<int> blockAlign = std::nullopt; // none: channels * bits / 8
    bool extensible = false;
    // 0 still writes the two-byte size field, which makes the body 18 bytes long instead of 16.
    // Ignored when extensible is set.
    int extensionSize = -1; // -1: none
};

QByteArray fmtChunk(const Fmt& f)
{
    // The division rounds down: 20 bits would give 2 bytes and 4 bits none, so such rows state
    // their own block align.
    const int align = f.blockAlign.value_or(f.channels * f.bits / 8);
    QByteArray body = le16(f.extensible ? 0xFFFE : f.tag) + le16(f.channels) +
                      le32(quint32(f.rate)) + le32(quint32(f.rate * align)) + le16(align) +
                      le16(f.bits);
    if (f.extensible) {
        // The extension is 22 bytes: 2 for the valid bits, 4 for the channel mask, 2 for the real
        // tag and 14 for the rest of the GUID. The tag field at the front holds only the marker
        // 0xFFFE.
        body += le16(22) + le16(f.bits) + le32(0) + le16(f.tag) +
                QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    } else if (f.extensionSize >= 0) {
        body += le16(f.extensionSize);
    }
    return chunk("fmt ", body);
}

QByteArray riff(const QByteArray& chunks)
{
    // The size counts "WAVE" and the chunks but not the first eight bytes, hence the 4. The first
    // chunk starts at offset 12.
    return "RIFF" + le32(quint32(chunks.size() + 4)) + "WAVE" + chunks;
}

// Copies the values in the machine's own byte order, which is the file's order on a little-endian
// machine.
QByteArray doubles(std::initializer_list<double> values)
{
    QByteArray out;
    for (double v : values) {
        char bytes[8];
        std::memcpy(bytes, &v, 8);
        out.append(bytes, 8);
    }
    return out;
}

// Serves both as input and as the expected output of the floating-point rows.
QByteArray floats(std::initializer_list<float> values)
{
    QByteArray out;
    for (float v : values) {
        char bytes[4];
        std::memcpy(bytes, &v, 4);
        out.append(bytes, 4);
    }
    return out;
}

} // namespace

class TestWaveDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatTheOutputPlays_data();
    void readsWhatTheOutputPlays();
    void refuses_data();
    void refuses();
    void readsTheGamesCues_data();
    void readsTheGamesCues();
};

void TestWaveDecoder::readsWhatTheOutputPlays_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QByteArray>("samples");

    // Eight different bytes, so a swapped or shifted sample shows. They make four 16-bit samples
    // or two of 32 bits; the first six make two of 24 bits.
    const QByteArray pcm16("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    // Eight-bit samples come out as 16 bits, where zero is silence.
    QTest::newRow("8 bit, 18-byte fmt and fact chunk")
        << riff(fmtChunk({.bits = 8, .extensionSize = 0}) + chunk("fact", le32(3)) +
                chunk("data", QByteArray("\x80\xff\x00", 3)))
        << int(E::Signed16) << 22050 << 1 << QByteArray("\x00\x00\x00\x7f\x00\x80", 6);
    QTest::newRow("16 bit stereo")
        << riff(fmtChunk({.channels = 2, .rate = 44100}) + chunk("data", pcm16)) << int(E::Signed16)
        << 44100 << 2 << pcm16;
    // The upper edge of the range; refuses_data() has the rate one above it.
    QTest::newRow("highest rate the server takes")
        << riff(fmtChunk({.rate = 384000}) + chunk("data", pcm16)) << int(E::Signed16) << 384000
        << 1 << pcm16;
    QTest::newRow("24 bit") << riff(fmtChunk({.bits = 24}) + chunk("data", pcm16.left(6)))
                            << int(E::Signed24) << 22050 << 1 << pcm16.left(6);
    QTest::newRow("32 bit") << riff(fmtChunk({.bits = 32}) + chunk("data", pcm16))
                            << int(E::Signed32) << 22050 << 1 << pcm16;
    // The sample's size in the file follows from the block align, not from the bits: 3 bytes for
    // one channel are read as 24 bits.
    QTest::newRow("20 bits in 3 bytes")
        << riff(fmtChunk({.bits = 20, .blockAlign = 3}) + chunk("data", pcm16.left(6)))
        << int(E::Signed24) << 22050 << 1 << pcm16.left(6);
    QTest::newRow("float") << riff(fmtChunk({.tag = 3, .bits = 32}) +
                                   chunk("data", floats({0.25f, -0.5f})))
                           << int(E::Float32) << 22050 << 1 << floats({0.25f, -0.5f});
    // 0.25 passes unchanged, -3.0 is held at -1.0 and NaN becomes 0, so 24 bytes go in and 12 come
    // out.
    QTest::newRow("double, narrowed and kept in range")
        << riff(fmtChunk({.tag = 3, .bits = 64}) +
                chunk("data", doubles({0.25, -3.0, std::numeric_limits<double>::quiet_NaN()})))
        << int(E::Float32) << 22050 << 1 << floats({0.25f, -1.0f, 0.0f});
    // The expected values are 8, 32256 and -32256, low byte first. A-law has no exact zero, hence
    // "near silence".
    QTest::newRow("A-law: near silence, loudest, most negative")
        << riff(fmtChunk({.tag = 6, .bits = 8}) + chunk("data", "\xd5\xaa\x2a")) << int(E::Signed16)
        << 22050 << 1 << QByteArray("\x08\x00\x00\x7e\x00\x82", 6);
    // The expected values are 0, -32124 and 32124. The input needs its explicit length because it
    // contains a zero byte.
    QTest::newRow("mu-law: silence, most negative, loudest")
        << riff(fmtChunk({.tag = 7, .bits = 8}) + chunk("data", QByteArray("\xff\x00\x80", 3)))
        << int(E::Signed16) << 22050 << 1 << QByteArray("\x00\x00\x84\x82\x7c\x7d", 6);
    QTest::newRow("extensible 16 bit")
        << riff(fmtChunk({.extensible = true}) + chunk("data", pcm16)) << int(E::Signed16) << 22050
        << 1 << pcm16;
    // The reader must step over the padding byte to find the next header, and keep the data until
    // the format is known.
    QTest::newRow("odd chunk padded, fmt after data")
        << riff(chunk("LIST", "abc") + chunk("data", pcm16) + fmtChunk({})) << int(E::Signed16)
        << 22050 << 1 << pcm16;
    // 4000 bytes are declared and 6 are there. A stereo frame takes 4, so one frame is kept and
    // the 2 bytes left over are dropped.
    QTest::newRow("data longer than the file: whole frames that are there")
        << riff(fmtChunk({.channels = 2}) + chunk("data", pcm16.left(6), 4000)) << int(E::Signed16)
        << 22050 << 2 << pcm16.left(4);
}

void TestWaveDecoder::readsWhatTheOutputPlays()
{
    QFETCH(QByteArray, file);
    QFETCH(int, encoding);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QByteArray, samples);
    const std::optional<WaveSamples> decoded = WaveDecoder::decode(file);
    QVERIFY(decoded);
    QCOMPARE(int(decoded->encoding), encoding);
    QCOMPARE(decoded->rate, rate);
    QCOMPARE(decoded->channels, channels);
    QCOMPARE(decoded->data, samples);
}

void TestWaveDecoder::refuses_data()
{
    QTest::addColumn<QByteArray>("file");
    // A well-formed chunk of eight bytes, shared by the rows that test something other than the
    // data.
    const QByteArray data = chunk("data", QByteArray(8, '\x10'));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("Dies ist kein Klang.\n");
    QTest::newRow("AIFF") << ("FORM" + le32(4) + "AIFF");
    QTest::newRow("no fmt") << riff(data);
    QTest::newRow("no data") << riff(fmtChunk({}));
    // Three bytes are less than one stereo frame of four.
    QTest::newRow("no whole frame") << riff(fmtChunk({.channels = 2}) + chunk("data", "abc"));
    // The block align is given because 4 bits would round down to 0, which is a case of its own
    // below.
    QTest::newRow("IMA ADPCM") << riff(fmtChunk({.tag = 0x11, .bits = 4, .blockAlign = 256}) +
                                       data);
    // The block align is given here too: with no channels it would come out as 0, and the row
    // would no longer test the channel count alone.
    QTest::newRow("no channels") << riff(fmtChunk({.channels = 0, .blockAlign = 2}) + data);
    QTest::newRow("nine channels") << riff(fmtChunk({.channels = 9}) + data);
    QTest::newRow("rate 0") << riff(fmtChunk({.rate = 0}) + data);
    // Above what the sound server takes, so nothing would be heard.
    QTest::newRow("rate above 384000") << riff(fmtChunk({.rate = 384001}) + data);
    // Frames of no bytes: the frame count must not divide by it.
    QTest::newRow("block align 0") << riff(fmtChunk({.blockAlign = 0}) + data);
    QTest::newRow("block align 0, float, two channels")
        << riff(fmtChunk({.tag = 3, .channels = 2, .bits = 32, .blockAlign = 0}) + data);
    QTest::newRow("more bits than the block holds")
        << riff(fmtChunk({.bits = 24, .blockAlign = 2}) + data);
    // Three bytes cannot be shared evenly between two channels.
    QTest::newRow("block not a multiple of the channels")
        << riff(fmtChunk({.channels = 2, .blockAlign = 3}) + data);
    // Declares 400 bytes, so the data chunk behind it lies inside the claimed format body.
    QTest::newRow("fmt longer than the file") << riff(chunk("fmt ", le16(1), 400) + data);
    QTest::newRow("fmt too short") << riff(chunk("fmt ", le16(1) + le16(1)) + data);
    QByteArray foreign = riff(fmtChunk({.extensible = true}) + data);
    // 12 bytes of RIFF header, 8 of chunk header, then 30 into the body. The GUID starts at 24
    // there and its tail at 26, so the tag stays intact.
    foreign[12 + 8 + 30] = 'X'; // inside the GUID's fixed tail
    QTest::newRow("extensible, unknown GUID") << foreign;
}

void TestWaveDecoder::refuses()
{
    QFETCH(QByteArray, file);
    QVERIFY(!WaveDecoder::decode(file));
    // No byte more or less may make it read past the end.
    for (qsizetype cut = 0; cut < file.size(); ++cut) {
        // The result is not checked: each shorter prefix, from empty to one byte missing, only has
        // to be handled without a crash.
        WaveDecoder::decode(file.left(cut));
    }
}

void TestWaveDecoder::readsTheGamesCues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("encoding");
    // Counted per channel, and the cues are mono, so this is also the number of frames. The bits
    // column is the depth in the file, not that of the decoded samples.
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("bits");
    QTest::newRow("Beginn") << "Beginn" << 22050 << int(E::Signed16) << 44544 << 16;
    QTest::newRow("Klick") << "Klick" << 22050 << int(E::Signed16) << 432 << 8;
    QTest::newRow("Richtig") << "Richtig" << 44100 << int(E::Signed16) << 64512 << 16;
    QTest::newRow("Fertig") << "Fertig" << 22050 << int(E::Signed16) << 33536 << 16;
    QTest::newRow("Neu") << "Neu" << 22050 << int(E::Signed16) << 40704 << 8;
    QTest::newRow("Ende") << "Ende" << 44100 << int(E::Signed16) << 56320 << 16;
}

void TestWaveDecoder::readsTheGamesCues()
{
    QFETCH(QString, name);
    QFETCH(int, rate);
    QFETCH(int, encoding);
    QFETCH(int, samples);
    QFETCH(int, bits);
    const QByteArray file = ResourceStore::load(name);
    const std::optional<WaveSamples> decoded = WaveDecoder::decode(file);
    QVERIFY(decoded);
    QCOMPARE(decoded->rate, rate);
    QCOMPARE(int(decoded->encoding), encoding);
    QCOMPARE(decoded->channels, 1);
    QCOMPARE(decoded->frames(), qsizetype(samples));
    // The samples are the file's last bytes, 8-bit ones moved to 16 bits.
    const QByteArray raw = file.right(samples * bits / 8);
    QByteArray expected = raw;
    if (bits == 8) {
        expected.clear();
        for (const char byte : raw) {
            // The cast comes first because char may be signed. 0x80 gives 0, 0xff gives 127 * 256
            // = 32512 and 0x00 gives -32768.
            expected += le16((quint8(byte) - 128) * 256);
        }
    }
    QCOMPARE(decoded->data, expected);
}

QTEST_GUILESS_MAIN(TestWaveDecoder)
#include "tst_wavedecoder.moc"
