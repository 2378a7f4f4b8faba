// SPDX-License-Identifier: GPL-2.0-or-later
// The window on the screen it is given: its size in layout pixels, the board
// magnified as a whole on a scaled desktop, the pictures drawn at device
// resolution and made at the size a card is shown, the desktop's name for the window, and the
// message boxes with their three lines as written. Runs on offscreen screens of several scales,
// named by ZWIRBEL_BILDSCHIRM (W x H in layout pixels) and ZWIRBEL_SKALA.
#include "tests/bildabstand.h"
#include "tests/fenster.h"
#include "tests/meldungen.h"

#include "media/kartenbilder.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/system/application.h"
#include "platform/system/errorreport.h"
#include "platform/system/jpegdecoder.h"
#include "platform/system/resourcestore.h"
#include "platform/system/screeninfo.h"

#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {

QSize erwarteterBildschirm()
{
    const QStringList teile = qEnvironmentVariable("ZWIRBEL_BILDSCHIRM", QStringLiteral("800x800"))
                                  .split(QLatin1Char('x'));
    return {teile.value(0).toInt(), teile.value(1).toInt()};
}

int erwarteteSkala()
{
    return qEnvironmentVariableIntValue("ZWIRBEL_SKALA") > 0
               ? qEnvironmentVariableIntValue("ZWIRBEL_SKALA")
               : 1;
}

// What a message box shows while it is open: read from the real box, which is
// then closed with its OK button as a user would.
struct Gezeigt
{
    QString caption;
    QString text;
    bool umbruch = true;
    int textHoehe = 0;
    int zeilenabstand = 0;
    int breite = 0;
    bool okGeklickt = false;
};

Gezeigt zeigenUndLesen(const std::function<void()>& zeigen, const QString& erstesWort)
{
    Gezeigt gezeigt;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        box->adjustSize();
        gezeigt.caption = box->windowTitle();
        gezeigt.breite = box->frameGeometry().width();
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().contains(erstesWort)) {
                gezeigt.text = label->text();
                gezeigt.umbruch = label->wordWrap();
                // The height its text takes, not what the row around it gives it.
                gezeigt.textHoehe = label->wordWrap() ? label->heightForWidth(label->width())
                                                      : label->sizeHint().height();
                gezeigt.zeilenabstand = label->fontMetrics().lineSpacing();
            }
        }
        for (QPushButton* knopf : box->findChildren<QPushButton*>()) {
            if (knopf->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
                QTest::mouseClick(knopf, Qt::LeftButton);
                gezeigt.okGeklickt = true;
            }
        }
        if (!gezeigt.okGeklickt) {
            box->reject();
        }
    });
    zeigen();
    return gezeigt;
}

} // namespace

class TestBildschirm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Application::setTitle(QStringLiteral("Zwirbelhaus")); }

    void layoutPixels();
    void picturesAtDeviceResolution();
    void faceMadeAtTheSizeShown_data();
    void faceMadeAtTheSizeShown();
    void desktopNameOfTheWindow();
    void messages_data();
    void messages();
};

void TestBildschirm::layoutPixels()
{
    Testumgebung umgebung;
    Screen::setOverride(std::nullopt);
    const QSize bildschirm = erwarteterBildschirm();
    QCOMPARE(Screen::primary().geometry.size(), bildschirm);
    if (bildschirm.width() < 800) {
        QSKIP("a screen the game refuses; only its message is shown here");
    }

    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(fenster->geometry().size(), bildschirm);
    QVERIFY(fenster->windowState() & Qt::WindowFullScreen);
    const QPoint brett((bildschirm.width() - 790) / 2, (bildschirm.height() - 570) / 2);
    QCOMPARE(control<Panel>(*fenster, QStringLiteral("Spielflaeche"))->geometry(),
             QRect(brett, QSize(790, 570)));
    QCOMPARE(fenster->devicePixelRatio(), qreal(erwarteteSkala()));
}

namespace {

// A control as drawn, counted in device pixels.
QImage pixelVon(QWidget* widget)
{
    QImage bild = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bild.setDevicePixelRatio(1);
    return bild;
}

// The picture made for a card of that many device pixels, drawn on it as a
// card draws it: stretched without smoothing, which leaves a picture of that
// size as it is.
QImage kartenbild(const QString& name, QSize pixel)
{
    QImage bild(pixel, QImage::Format_RGB32);
    QPainter painter(&bild);
    painter.drawImage(bild.rect(), Kartenbilder::bild(name, pixel));
    return bild;
}

} // namespace

// On an unscaled screen a card shows its picture as the board was drawn for
// it, one source pixel for each: no colour that the picture lacks (no
// smoothing). On a magnified screen it shows the picture made for its device
// pixels, finer than a card drawn at 108 and then enlarged.
void TestBildschirm::picturesAtDeviceResolution()
{
    if (erwarteterBildschirm().width() < 800) {
        QSKIP("a screen the game refuses; only its message is shown here");
    }
    Testumgebung umgebung;
    Screen::setOverride(std::nullopt);
    auto fenster = umgebung.fenster();
    const int s = erwarteteSkala();
    const QImage bild = karte(*fenster, 1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(bild.size(), QSize(108 * s, 108 * s));
    if (s > 1) {
        QCOMPARE(pixelVon(karte(*fenster, 1)),
                 kartenbild(QStringLiteral("Rueckseite"), bild.size()));
    }

    const QImage rueckseite = JpegDecoder::decode(ResourceStore::load(QStringLiteral("Rueckseite")))
                                  .convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> farben;
    for (int y = 0; y < rueckseite.height(); ++y) {
        for (int x = 0; x < rueckseite.width(); ++x) {
            farben.insert(rueckseite.pixel(x, y));
        }
    }
    int fremd = 0;
    int feineBloecke = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            fremd += farben.contains(bild.pixel(x, y)) ? 0 : 1;
            if (s > 1 && x % s == 0 && y % s == 0 &&
                (bild.pixel(x, y) != bild.pixel(x + 1, y) ||
                 bild.pixel(x, y) != bild.pixel(x, y + 1))) {
                ++feineBloecke;
            }
        }
    }
    if (s == 1) {
        QCOMPARE(fremd, 0);
    } else {
        QVERIFY2(feineBloecke > 0, "the card was drawn at 108 pixels and enlarged");
    }
}

void TestBildschirm::faceMadeAtTheSizeShown_data()
{
    QTest::addColumn<int>("paare");
    QTest::addColumn<int>("seite");
    // Today's card, and the larger cards of boards with fewer pairs.
    QTest::newRow("14 pairs") << 14 << 108;
    QTest::newRow("6 pairs") << 6 << 144;
    QTest::newRow("4 pairs") << 4 << 189;
    QTest::newRow("2 pairs") << 2 << 218;
}

// A face turned over is the picture made for the card's device pixels, drawn
// as it is; away from today's card on an unscaled screen that picture is the
// large master shrunk smoothly, close to it and much closer than today's card
// blown up. A card that then changes size gets its picture made anew.
void TestBildschirm::faceMadeAtTheSizeShown()
{
    if (erwarteterBildschirm().width() < 800) {
        QSKIP("a screen the game refuses; only its message is shown here");
    }
    QFETCH(int, paare);
    QFETCH(int, seite);
    Testumgebung umgebung;
    Screen::setOverride(std::nullopt);
    auto fenster = umgebung.fenster();
    fenster->brettWaehlen(paare);
    const int s = erwarteteSkala();
    const int bildnummer = fenster->zustand().karten[1];
    const QString name = Kartenbilder::bildname(bildnummer);
    PictureBox* bild = karte(*fenster, 1);
    QCOMPARE(bild->width(), seite);

    QTest::mouseClick(bild, Qt::LeftButton);
    QVERIFY2(umgebung.meldungen.isEmpty(), qPrintable(umgebung.meldungen.value(0).text));

    const QSize pixel(seite * s, seite * s);
    const QImage gezeigt = pixelVon(bild);
    QCOMPARE(gezeigt.size(), pixel);
    QCOMPARE(gezeigt, kartenbild(name, pixel));
    if (pixel != QSize(108, 108)) {
        const QImage master =
            JpegDecoder::decode(ResourceStore::load(name + QStringLiteral("Gross")))
                .scaled(pixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage aufgeblasen =
            Kartenbilder::bild(name, QSize(108, 108))
                .scaled(108, 108)
                .scaled(pixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double scharf = bildabstand(gezeigt, master);
        const double unscharf = bildabstand(aufgeblasen, master);
        QVERIFY2(
            scharf < 2.0 && scharf * 3 < unscharf,
            qPrintable(
                QStringLiteral("%1 from the master, enlarged card %2").arg(scharf).arg(unscharf)));
    }

    bild->resize(seite + 20, seite + 20);
    const QSize neu((seite + 20) * s, (seite + 20) * s);
    QCOMPARE(pixelVon(bild), kartenbild(name, neu));
}

void TestBildschirm::desktopNameOfTheWindow()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCOMPARE(Application::run(*fenster), 0);
    // The taskbar's name is the application's; the caption stays as laid out.
    QCOMPARE(fenster->windowHandle()->title(), QStringLiteral("Zwirbelhaus"));
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Memory"));
}

void TestBildschirm::messages_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fehler");

    QTest::newRow("colour message") << QStringLiteral("Hinweis") << Farbmeldung << false;
    QTest::newRow("resolution message") << QStringLiteral("Hinweis") << Aufloesungsmeldung << false;
    QTest::newRow("error report") << QStringLiteral("Zwirbelhaus")
                                  << QStringLiteral("Ressource 7Bild nicht gefunden") << true;
}

// Shown as written at any screen size from 640 x 480 up: the lines as they
// stand with their blanks, never wrapped again, inside the screen.
void TestBildschirm::messages()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(bool, fehler);
    MessageDialog::setInterceptor({});

    const Gezeigt gezeigt = zeigenUndLesen(
        [&] {
            if (fehler) {
                ErrorReport::show(text);
            } else {
                MessageDialog::show(caption, text, MessageDialog::Icon::Information);
            }
        },
        text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty));

    QCOMPARE(gezeigt.caption, caption);
    const QString zeilen = fehler ? text + QLatin1Char('.') : QString(text).replace('\r', '\n');
    QCOMPARE(gezeigt.text, zeilen);
    QVERIFY(!gezeigt.umbruch);
    const int zeilenzahl = int(zeilen.count(QLatin1Char('\n'))) + 1;
    QVERIFY2(gezeigt.textHoehe < (zeilenzahl + 1) * gezeigt.zeilenabstand,
             qPrintable(QStringLiteral("%1 pixels high for %2 lines of %3")
                            .arg(gezeigt.textHoehe)
                            .arg(zeilenzahl)
                            .arg(gezeigt.zeilenabstand)));
    QVERIFY(gezeigt.breite <= QGuiApplication::primaryScreen()->geometry().width());
    QVERIFY(gezeigt.okGeklickt);
}

int main(int argc, char* argv[])
{
    // The program's own application object: it settles how a scaled desktop
    // is rounded before the screens are read.
    Application app(argc, argv);
    TestBildschirm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bildschirm.moc"
