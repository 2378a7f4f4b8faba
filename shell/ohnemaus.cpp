// SPDX-License-Identifier: GPL-2.0-or-later
// Playing without a mouse: the focus ring for keys and switches, and the names
// a screen reader reads for the cards, the buttons and the link.
#include "shell/tmemory1.h"

#include "media/ansagetexte.h"
#include "media/kartennamen.h"
#include "platform/controls/announcer.h"
#include "platform/controls/focusframe.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/controls/visiblestate.h"
#include "shell/ansage.h"
#include "shell/einstellungsseite.h"
#include "shell/farben.h"
#include "shell/herstellerseite.h"
#include "shell/hervorhebung.h"
#include "shell/kartenfokus.h"

namespace {
// Wide enough to see from across a classroom, narrow enough for the 5-pixel gap between cards.
constexpr int Ringbreite = 3;
} // namespace

void Tmemory1::ohneMausEinrichten()
{
    BSMorphButton2->setAccessibleName(QStringLiteral("Neu"));
    BSMorphButton1->setAccessibleName(QStringLiteral("Ende"));
    BSMorphButton3->setAccessibleName(QStringLiteral("OK"));
    Label1->setLinkAddress(Herstellerseite);
    Label2->setShadow(true);
    // The heading's letters are spaced apart for the eye; read so, it is spelt.
    XRVRotoLabel1->setAccessibleName(QStringLiteral("Punkte-Liste der Besten:"));
    // A place never used shows a line of underscores; a name left empty, blanks.
    for (TXRVRotoLabel* name : namen) {
        name->setBlankName(QStringLiteral("leer"));
    }
    kartenAnsagen();
    bildschirmleserEinrichten();

    // The ring lies on the window, not the board, so that it may reach past the
    // board's right edge around the last column.
    m_hervorhebung = new Hervorhebung(this, new FocusFrame(this, Ringbreite, Farbe::Fokusring));
    m_kartenfokus = std::make_unique<Kartenfokus>(bedienelemente(), m_hervorhebung, m_ansage,
                                                  [this](int s) { return karteUnterDemRing(s); });
}

Bedienelemente Tmemory1::bedienelemente()
{
    return {this,           Image,  &m_zustand.brett, BSMorphButton2,
            BSMorphButton1, Panel1, Panel2,           BSMorphButton3};
}

// What the voice says of the card the ring moves to: never a hidden picture.
QString Tmemory1::karteUnterDemRing(int s) const
{
    const int bild = m_kartenbilder->gezeigt(s);
    return bild ? Ansagetexte::karteOffen(s, bild) : Ansagetexte::karte(s);
}

// Each card tells its state; one whose picture is hidden never names it.
void Tmemory1::kartenAnsagen()
{
    for (PictureBox* karte : Image) {
        const int s = karte->tag();
        const QString name = Kartennamen::ansage(s, m_kartenbilder->gezeigt(s),
                                                 m_zustand.karten[s] >= Gefunden, markiert() == s);
        // Only a change is announced: a screen reader speaks every new name it hears of.
        if (karte->accessibleName() != name) {
            karte->setAccessibleName(name);
        }
    }
}

// What happens in the game reaches a screen reader as a notification; where
// the ring stands it reads from the focus itself.
void Tmemory1::bildschirmleserEinrichten()
{
    VisibleState::follow(Panel1);
    VisibleState::follow(Panel2);
    auto* benachrichtigung = new Announcer(this);
    connect(m_ansage, &Ansage::gesagt, benachrichtigung,
            [benachrichtigung](const QString& text, Ansage::Anlass anlass) {
                if (anlass == Ansage::Anlass::Ereignis) {
                    benachrichtigung->announce(text);
                }
            });
}

bool Tmemory1::focusNextPrevChild(bool next)
{
    if (einstellungenOffen()) {
        return m_seite->weiter(next);
    }
    return m_kartenfokus ? m_kartenfokus->weiter(next) : QWidget::focusNextPrevChild(next);
}
