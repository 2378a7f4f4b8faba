// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/spielerleiste.h"

#include "game/spielrunde.h"
#include "platform/controls/windowsfont.h"

#include <QPainter>

#include <array>

namespace {

struct Spielerfarbe
{
    QColor farbe;
    // UTF-8 bytes, since farbname() decodes them with fromUtf8(); the umlaut in "grün" depends on
    // it.
    const char* name;
};

// Four colours a child tells apart at a glance, each dark enough for white
// writing on it, none the crimson of the ring.
const std::array<Spielerfarbe, Spielrunde::Hoechstzahl> Farben{{
    {QColor(0, 110, 200), "blau"},
    {QColor(0, 140, 60), "grün"},
    {QColor(215, 90, 0), "orange"},
    {QColor(130, 50, 170), "lila"},
}};

constexpr int Abstand = 6;
// Height of a badge that is not on turn; abzeichen() centres it in the bar.
constexpr int KleineHoehe = 52;

} // namespace

// Stays hidden until zeigen() gets a round with several players, and lets clicks through to what
// lies beneath.
Spielerleiste::Spielerleiste(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Spielerleiste"));
    setGeometry(Platz);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// Numbers count from 0 and wrap round past the last colour, so at() stays in range.
QColor Spielerleiste::farbe(int spieler)
{
    return Farben.at(spieler % Farben.size()).farbe;
}

QString Spielerleiste::farbname(int spieler)
{
    return QString::fromUtf8(Farben.at(spieler % Farben.size()).name);
}

// Copies names and pair counts out of the round, so it has to be called again after each change of
// turn or score.
void Spielerleiste::zeigen(const Spielrunde& runde)
{
    m_abzeichen.clear();
    for (const Spielrunde::Spieler& s : runde.spieler()) {
        m_abzeichen.append({s.name, s.paare});
    }
    m_amZug = runde.amZug();
    setVisible(runde.mehrere());
    QStringList text;
    for (int i = 0; i < m_abzeichen.size(); ++i) {
        text << beschriftung(i);
    }
    setAccessibleName(text.join(QStringLiteral(", ")));
    update();
}

// The player on turn counts double in width and has the full height.
QRect Spielerleiste::abzeichen(int spieler) const
{
    const int n = static_cast<int>(m_abzeichen.size());
    if (spieler < 0 || spieler >= n) {
        return {};
    }
    // The badge on turn takes two units, hence n + 1. With two players and a width of 612 a unit
    // is (612 - 6) / 3 = 202: badges of 404 and 202 plus the gap fill the bar.
    const int einheit = (width() - Abstand * (n - 1)) / (n + 1);
    int x = 0;
    for (int i = 0; i < spieler; ++i) {
        x += (i == m_amZug ? 2 * einheit : einheit) + Abstand;
    }
    if (spieler == m_amZug) {
        return {x, 0, 2 * einheit, height()};
    }
    return {x, (height() - KleineHoehe) / 2, einheit, KleineHoehe};
}

QString Spielerleiste::beschriftung(int spieler) const
{
    const Abzeichen& a = m_abzeichen.at(spieler);
    return a.paare == 1 ? QStringLiteral("%1: 1 Paar").arg(a.name)
                        : QStringLiteral("%1: %2 Paare").arg(a.name).arg(a.paare);
}

void Spielerleiste::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_abzeichen.size(); ++i) {
        const bool dran = i == m_amZug;
        const QRect r = abzeichen(i);
        // The others' badges are pale: the lit one is seen first.
        const QColor grund = dran ? farbe(i) : farbe(i).lighter(170);
        // The pen straddles the outline; the inset of 2 below keeps even the 4 wide border inside
        // the badge.
        p.setPen(QPen(farbe(i).darker(130), dran ? 4 : 2));
        p.setBrush(grund);
        p.drawRoundedRect(QRectF(r).adjusted(2, 2, -2, -2), 10, 10);

        const QColor schrift = dran ? Qt::white : farbe(i).darker(160);
        p.setPen(schrift);
        const QRect innen = r.adjusted(5, 4, -5, -4);
        // A long name shrinks to fit its badge before it is cut.
        int groesse = dran ? 20 : 13;
        QFont f = WindowsFont::get(QStringLiteral("Arial"), groesse, true);
        // Tries one size smaller each time, from 20 or 13 down to 9; a name still too wide at 9 is
        // elided when drawn.
        while (groesse > 9 &&
               QFontMetrics(f).horizontalAdvance(m_abzeichen.at(i).name) > innen.width()) {
            f = WindowsFont::get(QStringLiteral("Arial"), --groesse, true);
        }
        p.setFont(f);
        // The name gets the upper half, the pair count the lower.
        const QRect oben(innen.left(), innen.top(), innen.width(), innen.height() / 2);
        p.drawText(
            oben, Qt::AlignCenter,
            QFontMetrics(f).elidedText(m_abzeichen.at(i).name, Qt::ElideRight, innen.width()));
        p.setFont(WindowsFont::get(QStringLiteral("Arial"), dran ? 24 : 15, true));
        p.drawText(QRect(innen.left(), oben.bottom(), innen.width(), innen.height() / 2),
                   Qt::AlignCenter, QString::number(m_abzeichen.at(i).paare));
    }
}

// Covers the whole parent, which must not be null, so without the mouse attribute it would catch
// the clicks meant for what lies under it. The size is taken once, here.
Brettrand::Brettrand(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Brettrand"));
    setGeometry(parent->rect());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Brettrand::setFarbe(const QColor& farbe)
{
    m_farbe = farbe;
    update();
}

// Fills four strips along the edges and leaves the middle unpainted, so the parent's content shows
// through. The strips overlap at the corners.
void Brettrand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(QRect(0, 0, r.width(), Breite), m_farbe);
    p.fillRect(QRect(0, r.height() - Breite, r.width(), Breite), m_farbe);
    p.fillRect(QRect(0, 0, Breite, r.height()), m_farbe);
    p.fillRect(QRect(r.width() - Breite, 0, Breite, r.height()), m_farbe);
}
