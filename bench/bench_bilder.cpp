// SPDX-License-Identifier: GPL-2.0-or-later
// Own pictures: importing 14 twelve-megapixel photos against libjpeg-turbo's
// own djpeg decoding the same files at the same scale, side by side in
// alternating rounds; and the time until all cards of a deal show their faces
// with an imported set against the game's own pictures. Printed, never
// asserted.
#include "tests/fenster.h"

#include "media/bildersets/bilderimport.h"
#include "media/kartensatz.h"
#include "platform/images/jpegencoder.h"
#include "platform/system/jpegdecoder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// One picture for each pair of the 28 cards a full deal shows. The import has to report exactly
// this many, or the run ends with 1.
constexpr int Photos = 14;
constexpr int Rounds = 5;
// The scale handed to djpeg is written out by hand for this size: 1/2 makes it 2000x1500, the
// shorter side still above 1024, while 1/4 would leave 750. Another size needs that scale worked
// out again.
const QSize PhotoSize(4000, 3000);

// Takes its own copy, as sorting would otherwise reorder the caller's rounds. The list must not be
// empty: the even branch reads the element before the middle.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // Five rounds give index 2, a time really measured; four values would give the mean of indices
    // 1 and 2.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Something like a photo for the encoder: smooth light, edges, fine grain.
QImage photo(int index)
{
    QImage image(PhotoSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, PhotoSize.height());
    // Steps of 25 degrees keep the 14 hues apart, from 0 to 325. The foot of the picture takes the
    // opposite hue: index 13 has 325 above and (325 + 180) % 360 = 145 below.
    sky.setColorAt(0, QColor::fromHsv((index * 25) % 360, 120, 240));
    sky.setColorAt(1, QColor::fromHsv((index * 25 + 180) % 360, 200, 90));
    painter.fillRect(image.rect(), sky);
    // Seeded with the index, so that a photo gets the same discs and grain on every run and the
    // figures of two runs can be compared.
    QRandomGenerator random(static_cast<quint32>(index));
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), 160, 60 + random.bounded(190)));
        painter.setPen(Qt::NoPen);
        const int r = 20 + random.bounded(300);
        painter.drawEllipse(
            QPoint(random.bounded(PhotoSize.width()), random.bounded(PhotoSize.height())), r, r);
    }
    // The painter has to be done with the image before its rows are written to directly.
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // From -8 to 8, one value for all three channels, so the grain changes the brightness
            // and hardly the hue.
            const int grain = int(random.bounded(17)) - 8;
            const QRgb p = line[x];
            // Without the clamp a channel would wrap round: qRgb keeps the low eight bits, so 250
            // + 8 would turn into 2.
            line[x] =
                qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                     std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    return image;
}

double milliseconds(const QElapsedTimer& clock)
{
    // Taken from nanoseconds, as elapsed() gives whole milliseconds, too coarse for the short
    // check of an unchanged folder.
    return double(clock.nsecsElapsed()) / 1e6;
}

// Every card of a full deal face up, as a game shows them one by one.
double allFaces(Tmemory1& window)
{
    QElapsedTimer clock;
    clock.start();
    // Slots count from 1. No event loop is run in between, so the figure is what the calls
    // themselves take.
    for (int s = 1; s <= window.brett().karten(); ++s) {
        window.aufdecken(s);
    }
    return milliseconds(clock);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Empty if djpeg is not on the PATH; its rounds are then left out and a dash is printed.
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    Testumgebung umgebung;
    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("Fotos"));
    QDir().mkpath(folder);
    qint64 bytes = 0;
    QStringList files;
    for (int i = 0; i < Photos; ++i) {
        const QByteArray jpeg = JpegEncoder::encode(photo(i), 90);
        bytes += jpeg.size();
        // Two digits with a leading zero, Foto 01 to Foto 14, so that order by name is order by
        // number.
        files << folder + QStringLiteral("/Foto %1.jpg").arg(i + 1, 2, 10, QLatin1Char('0'));
        QFile file(files.last());
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) {
            std::fprintf(stderr, "bench_bilder: cannot write %s\n", qPrintable(files.last()));
            return 1;
        }
    }
    // The scale our import decodes at: the photos' shorter side 3000, the card 1024.
    const QString scale = QStringLiteral("1/2");

    std::vector<double> imports, tools, decodes;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const Einfuhr einfuhr = Bilderimport::einlesen(folder);
        imports.push_back(milliseconds(clock));
        if (!einfuhr.set || einfuhr.set->bilder() != Photos) {
            std::fprintf(stderr, "bench_bilder: the import failed: %s\n",
                         qPrintable(einfuhr.meldungen.join(QLatin1Char(' '))));
            return 1;
        }
        // Restarted for the second side. Reading the files counts here too, as it does in the
        // import.
        clock.start();
        for (const QString& file : files) {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            JpegDecoder::decodeReduced(in.readAll(), 1024);
        }
        decodes.push_back(milliseconds(clock));
        if (!djpeg.isEmpty()) {
            clock.start();
            for (const QString& file : files) {
                // Waits for each process to end, so the photos go one after another and the figure
                // holds 14 program starts. The output goes to /dev/null to keep writing a picture
                // out of it.
                QProcess::execute(djpeg,
                                  {QStringLiteral("-scale"), scale, QStringLiteral("-outfile"),
                                   QStringLiteral("/dev/null"), file});
            }
            tools.push_back(milliseconds(clock));
        }
    }

    std::printf("own pictures: %d photos of %dx%d, %.1f MB of JPEG, median of %d rounds\n", Photos,
                PhotoSize.width(), PhotoSize.height(), double(bytes) / 1e6, Rounds);
    std::printf("  %-52s %8.0f\n", "import: read, decode at 1/2, cut, store (ms)", median(imports));
    std::printf("  %-52s %8.0f\n", "  of it our libjpeg decode at 1/2 alone (ms)", median(decodes));
    if (tools.empty()) {
        std::printf("  %-52s %8s\n", "djpeg -scale 1/2 (libjpeg-turbo-progs missing)", "-");
    } else {
        std::printf("  %-52s %8.0f\n", "djpeg -scale 1/2 on the same files (ms)", median(tools));
        // The ratio of the two medians, not the median of each round's ratio; below 1 the import
        // is the faster.
        std::printf("  %-52s %8.2f\n", "import / djpeg", median(imports) / median(tools));
    }

    // Starting: an unchanged folder is only compared, then every face of a
    // deal is shown, against the game's own pictures.
    std::vector<double> checks, ownFaces, builtinFaces;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // Needs the rounds above to have imported this same folder; on its own it would not
        // measure the unchanged case.
        const Einfuhr kept = Bilderimport::holen(folder);
        checks.push_back(milliseconds(clock));
        // New windows every round, so that no card is face up already. Opening them and choosing
        // the set stay outside the time, as allFaces starts its own clock.
        auto own = umgebung.fenster();
        own->kartensatzWaehlen(Kartensatz(*kept.set));
        ownFaces.push_back(allFaces(*own));
        auto builtin = umgebung.fenster();
        builtinFaces.push_back(allFaces(*builtin));
    }
    std::printf("  %-52s %8.2f\n", "start: an unchanged folder recognised (ms)", median(checks));
    std::printf("  %-52s %8.1f\n", "start: 28 faces shown, imported set (ms)", median(ownFaces));
    std::printf("  %-52s %8.1f\n", "start: 28 faces shown, the game's own pictures (ms)",
                median(builtinFaces));
    return 0;
}
