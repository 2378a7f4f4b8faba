// SPDX-License-Identifier: GPL-2.0-or-later
// The window's layout: every control with its place, size, look and caption,
// created in the order that gives the stacking the board was drawn for.
#include "shell/tmemory1.h"

#include "game/brett.h"
#include "platform/controls/characterlimit.h"
#include "platform/controls/cursortable.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/sizedpicture.h"
#include "platform/controls/textlabel.h"
#include "platform/controls/windowsfont.h"
#include "platform/sound/wavesound.h"
#include "platform/system/jpegdecoder.h"
#include "platform/system/resourcestore.h"
#include "shell/brettgroesse.h"
#include "shell/farben.h"
#include "shell/hinweise.h"

#include <QLineEdit>
#include <QTimer>

namespace {

// The layout names Windows' fonts; elsewhere metric-compatible ones serve.
QFont schrift(const QString& family, int pixels, bool bold)
{
    return WindowsFont::get(family, pixels, bold);
}

QFont hinweisschrift()
{
    return schrift(QStringLiteral("MS Sans Serif"), 11, false);
}
QFont linkschrift()
{
    return schrift(QStringLiteral("MS Sans Serif"), 20, true);
}
QFont grosseSchrift()
{
    return schrift(QStringLiteral("Arial"), 27, true);
}
QFont listenschrift()
{
    return schrift(QStringLiteral("Arial"), 20, true);
}

QImage bild(const char* name)
{
    return JpegDecoder::decode(ResourceStore::load(QLatin1String(name)));
}

template<typename Control>
Control* erzeugen(QWidget* parent, const QString& name, const QRect& bounds)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(bounds);
    return control;
}

TextLabel* textlabel(QWidget* parent, const QString& name, int left, int top, const QFont& font,
                     const QColor& color, const QString& caption)
{
    auto* label = new TextLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setFontColor(color);
    label->move(left, top);
    label->setCaption(caption);
    return label;
}

TextLabel* hinweis(QWidget* parent, const QString& name, QPoint place, const QString& caption)
{
    TextLabel* label = textlabel(parent, name, place.x(), place.y(), hinweisschrift(),
                                 Farbe::Hinweisblau, caption);
    label->setBackground(Farbe::Gelb);
    return label;
}

TXRVRotoLabel* label3d(QWidget* parent, const QString& name, QRect bounds, const QFont& font,
                       bool transparent, const QString& caption)
{
    auto* label = erzeugen<TXRVRotoLabel>(parent, name, bounds);
    label->setFont(font);
    label->setColor(Farbe::Gelb);
    label->setFontColor(Farbe::Schriftblau);
    label->setTransparent(transparent);
    label->setText3D(true);
    label->setCaption(caption);
    return label;
}

// A button's picture for the screen's pixels: on an unscaled screen as drawn
// for the layout; on a scaled or magnified one shrunk from its master, so that
// the word on it stays sharp.
QImage knopfbild(const char* name, qreal ratio)
{
    if (ratio == 1.0) {
        return bild(name);
    }
    constexpr QSizeF Knopfgroesse{176, 76};
    QImage gemacht =
        JpegDecoder::decodeToSize(ResourceStore::load(QLatin1String(name) + QLatin1String("Gross")),
                                  (Knopfgroesse * ratio).toSize());
    gemacht.setDevicePixelRatio(ratio);
    return gemacht;
}

// The overlay's picture for its stretched bounds in the screen's pixels: on
// an unscaled screen the picture drawn for the layout, stretched there without
// smoothing; elsewhere its master, drawn stretched already, shrunk to them.
QImage hintergrund(QSize pixel, QSize bounds)
{
    if (pixel == bounds) {
        return bild("Hintergrund");
    }
    return JpegDecoder::decodeToSize(ResourceStore::load(QStringLiteral("HintergrundGross")),
                                     pixel);
}

TBSMorphButton* morphknopf(QWidget* parent, const QString& name, int left, int top,
                           const char* bild1, const char* bild2)
{
    auto* button = new TBSMorphButton(parent);
    button->setObjectName(name);
    const qreal ratio = button->devicePixelRatioF();
    button->setMorphPic1(knopfbild(bild1, ratio));
    // The second picture shows only under the pointer: it need not hold up the first frame.
    button->setMorphPic2Source([bild2, ratio] { return knopfbild(bild2, ratio); });
    button->setMorphRate(250);
    button->move(left, top);
    return button;
}

// A row of the layout tables: a control of the window, where it lies and what it says.
struct HinweisZeile
{
    TextLabel* Tmemory1::*control;
    QString name;
    QPoint place;
    QString caption;
};

struct Label3dZeile
{
    TXRVRotoLabel* Tmemory1::*control;
    QString name;
    QRect bounds;
    QFont font;
    bool transparent;
    QString caption;
};

} // namespace

void Tmemory1::formLaden()
{
    fensterEinrichten();
    brettAnlegen();
    ergebnisAnlegen();
    namenseingabeAnlegen();
    uhrUndTonAnlegen();
    zeigerEinrichten();
}

void Tmemory1::fensterEinrichten()
{
    setObjectName(QStringLiteral("memory1"));
    setWindowTitle(QStringLiteral("Memory"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFont(hinweisschrift());
    QPalette farben = palette();
    farben.setColor(QPalette::Window, Farbe::Gelb);
    setPalette(farben);
    setAutoFillBackground(true);
    setMouseTracking(true);
}

void Tmemory1::brettAnlegen()
{
    Spielflaeche =
        erzeugen<Panel>(this, QStringLiteral("Spielflaeche"), QRect(QPoint(0, 0), Brettgroesse));
    Spielflaeche->setColor(Farbe::Gelb);
    Spielflaeche->hide();

    const QString domain = QStringLiteral("rezuvadavazez.de");
    Label2 = textlabel(Spielflaeche, QStringLiteral("Label2"), 33, 551, linkschrift(),
                       Farbe::Linkschatten, domain);

    // Image26 comes after Image27 and Image28; its place follows from its slot all the same.
    for (const int n : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                        15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 26}) {
        auto* karte = erzeugen<PictureBox>(Spielflaeche, QStringLiteral("Image%1").arg(n),
                                           Brett().rechteck(n));
        karte->setTag(n);
        Image[n - 1] = karte;
    }
    kartenAnordnen();

    BSMorphButton2 = morphknopf(Spielflaeche, QStringLiteral("BSMorphButton2"), 550, 472,
                                "KnopfNeu1", "KnopfNeu2");
    Label1 = textlabel(Spielflaeche, QStringLiteral("Label1"), 32, 550, linkschrift(), Farbe::Link,
                       domain);
    BSMorphButton1 = morphknopf(Spielflaeche, QStringLiteral("BSMorphButton1"), 64, 472,
                                "KnopfEnde1", "KnopfEnde2");
    const HinweisZeile hinweise[] = {
        {&Tmemory1::Labelpause, QStringLiteral("Labelpause"), {688, 556}, Hinweis::Pause},
        {&Tmemory1::LabelEnde, QStringLiteral("LabelEnde"), {464, 557}, Hinweis::EndeAusblenden},
        {&Tmemory1::LabelTon, QStringLiteral("LabelTon"), {336, 557}, Hinweis::TonAus},
    };
    for (const HinweisZeile& zeile : hinweise) {
        this->*zeile.control = hinweis(Spielflaeche, zeile.name, zeile.place, zeile.caption);
    }
    LabelTon->hide();
}

// The overlay with the result and the best list; it lies over every card, both
// buttons' row excepted.
void Tmemory1::ergebnisAnlegen()
{
    Panel1 = erzeugen<Panel>(Spielflaeche, QStringLiteral("Panel1"), {3, 3, 786, 448});
    Panel1->setColor(palette().color(QPalette::Button));
    Panel1->hide();
    constexpr QRect Hintergrundflaeche{-259, -15, 1300, 475};
    Image29 = erzeugen<PictureBox>(Panel1, QStringLiteral("Image29"), Hintergrundflaeche);
    // The overlay shows only at the end of a game: it need not hold up the first frame.
    Image29->setPictureSource(std::make_shared<SizedPicture>(
        [bounds = Hintergrundflaeche.size()](QSize pixel) { return hintergrund(pixel, bounds); }));

    QFont ueberschrift = listenschrift();
    ueberschrift.setUnderline(true);
    const Label3dZeile labels[] = {
        {&Tmemory1::Lbspielzug,
         QStringLiteral("Lbspielzug"),
         {80, 64, 235, 32},
         grosseSchrift(),
         false,
         QStringLiteral("Anzahl Spielzüge:")},
        {&Tmemory1::Lbspielzug1,
         QStringLiteral("Lbspielzug1"),
         {320, 64, 113, 32},
         grosseSchrift(),
         true,
         QStringLiteral("0")},
        {&Tmemory1::Lbspielzeit,
         QStringLiteral("Lbspielzeit"),
         {424, 64, 153, 32},
         grosseSchrift(),
         false,
         QStringLiteral("Spielzeit:")},
        {&Tmemory1::Lbspielzeit1,
         QStringLiteral("Lbspielzeit1"),
         {593, 64, 81, 32},
         grosseSchrift(),
         true,
         QStringLiteral("0")},
        {&Tmemory1::XRVRotoLabel1,
         QStringLiteral("XRVRotoLabel1"),
         {173, 160, 417, 32},
         ueberschrift,
         false,
         QStringLiteral("P u n k t e  -  L i s t e   d e r  B e s t e n :")},
        {&Tmemory1::LbPunkte1,
         QStringLiteral("LbPunkte1"),
         {98, 112, 235, 32},
         grosseSchrift(),
         false,
         QStringLiteral("Gesamtpunkte:")},
        {&Tmemory1::LbPunkte2,
         QStringLiteral("LbPunkte2"),
         {320, 112, 113, 32},
         grosseSchrift(),
         true,
         QStringLiteral("0")},
    };
    for (const Label3dZeile& zeile : labels) {
        this->*zeile.control =
            label3d(Panel1, zeile.name, zeile.bounds, zeile.font, zeile.transparent, zeile.caption);
    }
    for (int i = 1; i <= 7; ++i) {
        const int top = 200 + 24 * (i - 1);
        namen[i - 1] = label3d(Panel1, QStringLiteral("namen%1").arg(i), {160, top, 200, 32},
                               listenschrift(), true, QStringLiteral("Name"));
        Punkte[i - 1] = label3d(Panel1, QStringLiteral("Punkte%1").arg(i), {448, top, 97, 32},
                                listenschrift(), true, QStringLiteral("0"));
    }
    // In the place of the list, at the end of a game without points.
    LbGeschafft =
        label3d(Panel1, QStringLiteral("LbGeschafft"), {143, 180, 500, 88},
                schrift(QStringLiteral("Arial"), 64, true), false, QStringLiteral("Geschafft!"));
    LbGeschafft->hide();
}

// The name entry lies over the best list, in the overlay.
void Tmemory1::namenseingabeAnlegen()
{
    Panel2 = erzeugen<Panel>(Panel1, QStringLiteral("Panel2"), {168, 192, 409, 193});
    Panel2->setColor(Farbe::Gelb);
    Panel2->hide();
    XRVRotoLabel2 = label3d(Panel2, QStringLiteral("XRVRotoLabel2"), {48, 1, 337, 48},
                            listenschrift(), false, QStringLiteral("Bitte Name eingeben:"));
    BSMorphButton3 =
        morphknopf(Panel2, QStringLiteral("BSMorphButton3"), 128, 93, "KnopfOK1", "KnopfOK2");
}

// The name box is made when a game first asks for a name: Qt's line edit lays
// its empty text out while it is made, work the first frame can do without.
QLineEdit* Tmemory1::namensfeld()
{
    if (Memo1) {
        return Memo1;
    }
    Memo1 = erzeugen<QLineEdit>(Panel2, QStringLiteral("Memo1"), {96, 48, 241, 41});
    // Ten characters, an emoji one of them, as the list counts them.
    Memo1->setValidator(new CharacterLimit(Bestentafel::Namensbreite, Memo1));
    Memo1->setAlignment(Qt::AlignCenter);
    Memo1->setFrame(false);
    Memo1->setFont(grosseSchrift());
    QPalette eingabe = Memo1->palette();
    eingabe.setColor(QPalette::Base, Farbe::Gelb);
    eingabe.setColor(QPalette::Text, Farbe::Schriftblau);
    Memo1->setPalette(eingabe);
    Memo1->setAttribute(Qt::WA_NoMousePropagation);
    // Named by the prompt above it, which a screen reader does not relate to it.
    Memo1->setAccessibleName(XRVRotoLabel2->caption());
    // The window sees the box's keys first (key preview).
    Memo1->installEventFilter(this);
    return Memo1;
}

void Tmemory1::uhrUndTonAnlegen()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // A coarse timer may fire up to 5 % early; the clock must never run ahead.
    Timer1->setTimerType(Qt::PreciseTimer);
    Sound = new TXRVSound(this);
    Sound->setObjectName(QStringLiteral("Sound"));
}

void Tmemory1::zeigerEinrichten()
{
    // Moving over a control leaves the link's colour alone: only the bare board
    // and the window outside it hear the mouse move.
    for (QWidget* control : Spielflaeche->findChildren<QWidget*>()) {
        control->setAttribute(Qt::WA_NoMousePropagation);
    }

    // The buttons have entered the hand in the cursor table by now.
    const QCursor hand = CursorTable::get(TBSMorphButton::HandCursor);
    for (QWidget* control : Image) {
        control->setCursor(hand);
    }
    for (QWidget* control :
         {static_cast<QWidget*>(BSMorphButton1), static_cast<QWidget*>(BSMorphButton2),
          static_cast<QWidget*>(BSMorphButton3), static_cast<QWidget*>(Label1)}) {
        control->setCursor(hand);
    }
}
