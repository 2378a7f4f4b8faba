// SPDX-License-Identifier: GPL-2.0-or-later
// The board magnified to fill the screen: the factor for a screen, and the
// real window on offscreen screens (tests/bildschirme/, named by
// ZWIRBEL_BILDSCHIRM and ZWIRBEL_SKALA, the factor expected in ZWIRBEL_GROSS)
// with the application made as the program makes it with `--gross`.
#include "tests/bildabstand.h"
#include "tests/fenster.h"
#include "tests/meldungen.h"

#include "media/kartenbilder.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/textlabel.h"
#include "platform/system/application.h"
#include "platform/system/jpegdecoder.h"
#include "platform/system/resourcestore.h"
#include "platform/system/scalingpolicy.h"
#include "platform/system/screeninfo.h"
#include "shell/brettgroesse.h"
#include "shell/startoptionen.h"

#include <QPainter>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

QSize erwarteterBildschirm()
{
    const QStringList teile = qEnvironmentVariable("ZWIRBEL_BILDSCHIRM").split(QLatin1Char('x'));
    return {teile.value(0).toInt(), teile.value(1).toInt()};
}

double erwarteteSkala()
{
    return qEnvironmentVariableIntValue("ZWIRBEL_SKALA") > 0
               ? qEnvironmentVariableIntValue("ZWIRBEL_SKALA")
               : 1;
}

QImage pixelVon(QWidget* widget)
{
    QImage bild = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bild.setDevicePixelRatio(1);
    return bild;
}

// How many rows of a picture hold a pixel of that colour.
int zeilenMit(const QImage& bild, QColor farbe)
{
    int zeilen = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (bild.pixelColor(x, y) == farbe) {
                ++zeilen;
                break;
            }
        }
    }
    return zeilen;
}

QImage geschrumpft(const QString& name, QSize pixel)
{
    return JpegDecoder::decode(ResourceStore::load(name))
        .scaled(pixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

class TestGross : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fittingFactor_data();
    void fittingFactor();
    void boardFillsTheScreen();
    void startOption();
};

void TestGross::fittingFactor_data()
{
    QTest::addColumn<QSize>("bildschirm");
    QTest::addColumn<double>("faktor");
    QTest::newRow("twice the board") << QSize(1580, 1140) << 2.0;
    QTest::newRow("1920 x 1080: the height decides") << QSize(1920, 1080) << 1.89;
    QTest::newRow("portrait 1080 x 1920: the width decides") << QSize(1080, 1920) << 1.36;
    QTest::newRow("4K") << QSize(3840, 2160) << 3.78;
    QTest::newRow("1024 x 768 at 200 %") << QSize(1024, 768) << 1.29;
    QTest::newRow("800 x 600") << QSize(800, 600) << 1.01;
    // Never made smaller than the board of today.
    QTest::newRow("lower than the board") << QSize(1024, 480) << 1.0;
    QTest::newRow("640 x 480") << QSize(640, 480) << 1.0;
}

void TestGross::fittingFactor()
{
    QFETCH(QSize, bildschirm);
    QFETCH(double, faktor);
    const double gerechnet = ScalingPolicy::fittingFactor(bildschirm, Brettgroesse);
    QCOMPARE(gerechnet, faktor);
    if (gerechnet > 1) {
        // It fits, and a hundredth more would not.
        QVERIFY(Brettgroesse.width() * gerechnet <= bildschirm.width() + 1e-9);
        QVERIFY(Brettgroesse.height() * gerechnet <= bildschirm.height() + 1e-9);
        QVERIFY(Brettgroesse.width() * (gerechnet + 0.01) > bildschirm.width() ||
                Brettgroesse.height() * (gerechnet + 0.01) > bildschirm.height());
    }
}

// The window laid out as ever in layout pixels, but every one of them
// magnified: the board as large as the screen allows, its cards and texts
// drawn at that size.
void TestGross::boardFillsTheScreen()
{
    const double faktor = qEnvironmentVariable("ZWIRBEL_GROSS").toDouble();
    QCOMPARE(ScalingPolicy::magnification(), faktor);
    Testumgebung umgebung;
    Screen::setOverride(std::nullopt);
    const QSize bildschirm = erwarteterBildschirm();
    auto fenster = umgebung.fenster();
    if (bildschirm.width() < 800) {
        QCOMPARE(umgebung.meldungen.size(), 1);
        QCOMPARE(umgebung.meldungen[0].text, Aufloesungsmeldung);
        return;
    }
    QVERIFY(umgebung.meldungen.isEmpty());
    const double ratio = erwarteteSkala() * faktor;
    // Qt keeps its factor in single precision.
    QVERIFY2(std::abs(fenster->devicePixelRatioF() - ratio) < 1e-4,
             qPrintable(QString::number(fenster->devicePixelRatioF())));

    const QRect brett = control<Panel>(*fenster, QStringLiteral("Spielflaeche"))->geometry();
    QCOMPARE(brett.size(), Brettgroesse);
    const QSize flaeche = fenster->size();
    QCOMPARE(brett.topLeft(), QPoint((flaeche.width() - 790) / 2, (flaeche.height() - 570) / 2));
    // In the screen's own pixels the board fills it in one direction.
    const QSizeF geraet = QSizeF(bildschirm) * erwarteteSkala();
    QVERIFY(790 * ratio <= geraet.width() && 570 * ratio <= geraet.height());
    QVERIFY(790 * (ratio + 0.01 * erwarteteSkala()) > geraet.width() ||
            570 * (ratio + 0.01 * erwarteteSkala()) > geraet.height());

    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    const QImage ganz = pixelVon(fenster.get());
    QCOMPARE(ganz.size(), (QSizeF(flaeche) * ratio).toSize());

    // A card: the picture made for its device pixels.
    PictureBox* karte1 = karte(*fenster, 1);
    const QSize pixel = karte1->pixelSize();
    QCOMPARE(pixel, QSize(qRound(108 * ratio), qRound(108 * ratio)));
    QCOMPARE(karte1->picture().size(), pixel);
    QCOMPARE(karte1->picture(), Kartenbilder::bild(QStringLiteral("Rueckseite"), pixel));
    QCOMPARE(pixelVon(karte1).size(), pixel);

    // A button: its picture shrunk from the master, not its own enlarged.
    auto* neu = control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2"));
    QCOMPARE(neu->size(), QSize(176, 76));
    const QImage knopf = pixelVon(neu);
    const double scharf =
        bildabstand(knopf, geschrumpft(QStringLiteral("KnopfNeu1Gross"), knopf.size()));
    const double unscharf =
        bildabstand(geschrumpft(QStringLiteral("KnopfNeu1"), knopf.size()),
                    geschrumpft(QStringLiteral("KnopfNeu1Gross"), knopf.size()));
    QVERIFY2(
        scharf < 2.0 && scharf * 2 < unscharf,
        qPrintable(QStringLiteral("%1 from the master, enlarged %2").arg(scharf).arg(unscharf)));

    // The overlay's picture, made for its stretched bounds from its master.
    auto* hintergrund = control<PictureBox>(*fenster, QStringLiteral("Image29"));
    QCOMPARE(hintergrund->picture().size(), hintergrund->pixelSize());
    QVERIFY(bildabstand(hintergrund->picture(), geschrumpft(QStringLiteral("HintergrundGross"),
                                                            hintergrund->pixelSize())) < 2.0);

    // A hint: its text drawn in a font of that size, not 11 pixels enlarged
    // (which would leave steps of the factor's size in every stroke).
    auto* hinweis = control<TextLabel>(*fenster, QStringLiteral("Labelpause"));
    const QImage text = pixelVon(hinweis);
    QCOMPARE(text.size(), (QSizeF(hinweis->size()) * ratio).toSize());
    QVERIFY2(zeilenMit(text, QColor(0, 0, 255)) >= 7 * ratio,
             qPrintable(QString::number(zeilenMit(text, QColor(0, 0, 255)))));
}

void TestGross::startOption()
{
    const Startoptionen gross = Startoptionen::lesen({QStringLiteral("--gross")});
    QCOMPARE(gross.vorgaben, (Vorgaben{{Wahl::Gross, 1}}));
    QVERIFY(gross.meldung([](Wahl) { return 0; }).isEmpty());
    QVERIFY(!Startoptionen::lesen({}).gesetzt(Wahl::Gross));
    QVERIFY(Startoptionen::hilfetext().contains(QLatin1String("--gross")));
}

int main(int argc, char** argv)
{
    // As `--gross` makes it: the screen looked at, then the whole program magnified.
    Application app(argc, argv, Brettgroesse);
    TestGross test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gross.moc"
