// SPDX-License-Identifier: GPL-2.0-or-later
// Figures for what the player waits on inside the window: a card turned face
// up against the bare libjpeg decode of the same face, the board covered
// against one decode of the back, a button's fade. Each pair of sides is
// measured in alternating rounds; the median round of each side is printed
// as "figure NAME VALUE" for bench/run.sh. Printed, never asserted.
#include "tests/fenster.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/system/jpegdecoder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int Rounds = 15;
constexpr int CallsPerRound = 20;

void figure(const char* name, double value)
{
    std::printf("figure %s %.1f\n", name, value);
    std::fflush(stdout);
}

void figure(const char* name, qint64 count)
{
    std::printf("figure %s %lld\n", name, static_cast<long long>(count));
    std::fflush(stdout);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Microseconds a call, per round, for two sides taking turns round by round so
// that a busy moment of the machine falls on both alike.
void alternate(const std::function<void()>& first, const std::function<void()>& second,
               double& firstMedian, double& secondMedian)
{
    std::vector<double> a;
    std::vector<double> b;
    QElapsedTimer clock;
    for (int round = 0; round < Rounds; ++round) {
        clock.start();
        for (int i = 0; i < CallsPerRound; ++i) {
            first();
        }
        a.push_back(clock.nsecsElapsed() / 1000.0 / CallsPerRound);
        clock.start();
        for (int i = 0; i < CallsPerRound; ++i) {
            second();
        }
        b.push_back(clock.nsecsElapsed() / 1000.0 / CallsPerRound);
    }
    firstMedian = median(a);
    secondMedian = median(b);
}

struct BareErrors
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// The floor: libjpeg alone, from the bytes in memory to 24-bit rows in a
// buffer that is already there, with libjpeg's default settings.
void bareDecode(const QByteArray& data, std::vector<unsigned char>& pixels)
{
    jpeg_decompress_struct info{};
    BareErrors errors{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = [](j_common_ptr cinfo) {
        std::longjmp(reinterpret_cast<BareErrors*>(cinfo->err)->jump, 1);
    };
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        qFatal("the picture does not decode");
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const size_t stride = size_t(info.output_width) * 3;
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

QByteArray resource(const QString& name)
{
    QFile file(QStringLiteral(":/res/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("resource %s is missing", qPrintable(name));
    }
    return file.readAll();
}

} // namespace

class BenchBrett : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardTurnsAgainstDecode();
    void boardIsCoveredAgainstDecode();
    void buttonFades();
};

void BenchBrett::cardTurnsAgainstDecode()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->zustand().tonan = 0;
    fenster->show();
    PictureBox* karte1 = karte(*fenster, slotsVon(*fenster, 1).first());
    const QByteArray face = resource(QStringLiteral("1Bild"));
    std::vector<unsigned char> pixels;

    // Clicking the face-up first card of a move again turns it anew: one
    // decode, the scaling to the card and the turn's state, every click.
    QTest::mouseClick(karte1, Qt::LeftButton);
    double decode = 0;
    double click = 0;
    alternate([&] { bareDecode(face, pixels); },
              [&] {
                  QTest::mouseClick(karte1, Qt::LeftButton);
                  karte1->repaint();
              },
              decode, click);
    figure("decode_face_us", decode);
    figure("click_face_us", click);
}

void BenchBrett::boardIsCoveredAgainstDecode()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    auto* brett = control<Panel>(*fenster, QStringLiteral("Spielflaeche"));
    const QByteArray back = resource(QStringLiteral("Rueckseite"));
    std::vector<unsigned char> pixels;

    const int decodesBefore = JpegDecoder::decodeCount();
    fenster->zudecken();
    figure("cover_all_decodes", qint64(JpegDecoder::decodeCount() - decodesBefore));

    double decode = 0;
    double cover = 0;
    alternate([&] { bareDecode(back, pixels); },
              [&] {
                  fenster->zudecken();
                  brett->repaint();
              },
              decode, cover);
    figure("decode_back_us", decode);
    figure("cover_all_us", cover);
}

void BenchBrett::buttonFades()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    auto* neu = control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2"));
    QElapsedTimer uhr;
    uhr.start();
    QEnterEvent hinein(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(neu, &hinein);
    // QTest's waits sleep between rounds of events; wait for the events themselves.
    while (neu->morphPosition() != neu->morphRate() && uhr.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCOMPARE(neu->morphPosition(), neu->morphRate());
    figure("fade_in_ms", uhr.elapsed());
    figure("fade_in_repaints", qint64(neu->morphRepaints()));
}

QTEST_MAIN(BenchBrett)
#include "bench_brett.moc"
