// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/einstellungsseite.h"

#include "platform/controls/rotolabel.h"
#include "platform/controls/windowsfont.h"
#include "shell/auswahlfeld.h"
#include "shell/bilderzeile.h"
#include "shell/brettgroesse.h"
#include "shell/einstellungen.h"
#include "shell/farben.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using Art = Einstellung::Art;

// The form a style sheet reads, in decimal parts; the colour's alpha is dropped.
QString rgb(const QColor& c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The game's yellow and blue, with the keys' crimson ring on the control that
// has the focus; every control a finger's width high. The font is named here
// too: a style sheet does not pass a widget's font on to the rows.
QString aussehen()
{
    // The four arguments go in by number, not by place: %1 yellow, %2 the blue of the writing, %3
    // the ring, %4 the font. The check box has a transparent border at rest, so that its row moves
    // little when the ring replaces it.
    return QStringLiteral(
               "QLabel, QAbstractSpinBox, QLineEdit, QPushButton, QCheckBox {"
               " font-family: \"%4\"; font-size: 22px; font-weight: bold; }"
               "QLabel { color: %2; }"
               "QAbstractSpinBox, QLineEdit, QPushButton {"
               " background: white; color: %2; border: 3px solid %2; border-radius: 8px;"
               " padding: 2px 12px; min-height: 36px; }"
               "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button {"
               " width: 32px; }"
               "QCheckBox { color: %2; border: 3px solid transparent; border-radius: 8px;"
               " padding: 2px; }"
               "QCheckBox::indicator { width: 36px; height: 36px; }"
               "QAbstractSpinBox:focus, QLineEdit:focus, QPushButton:focus, QCheckBox:focus {"
               " border: 5px solid %3; }"
               "QScrollArea, QScrollArea > QWidget > QWidget { background: %1; border: none; }")
        .arg(rgb(Farbe::Gelb), rgb(Farbe::Schriftblau), rgb(Farbe::Fokusring),
             WindowsFont::installedFamily(QStringLiteral("Arial")));
}

// Seconds with a German comma and no trailing zeros: "2 s", "1,5 s".
class Sekundenfeld : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    // Four significant digits are enough for whole milliseconds below ten seconds: 1.5 gives "1,5"
    // and 4.995 gives "4,995". The comma comes from the locale zeileAnlegen sets, the " s" from
    // the suffix.
    QString textFromValue(double value) const override { return locale().toString(value, 'g', 4); }
};

} // namespace

Einstellungsseite::Einstellungsseite(QWidget* parent) : Panel(parent)
{
    // One look on every system: Windows' own style draws a check box at its
    // fixed small size, whatever size is asked for.
    m_stil = QStyleFactory::create(QStringLiteral("Fusion"));
    // setStyle does not take ownership, so the page owns the style. It has to exist before
    // zeilenAnlegen runs, since each row's control is given it.
    m_stil->setParent(this);
    setObjectName(QStringLiteral("Einstellungsseite"));
    setColor(Farbe::Gelb);
    setGeometry(QRect(QPoint(0, 0), Brettgroesse));
    setStyleSheet(aussehen());

    auto* ueberschrift = new TXRVRotoLabel(this);
    ueberschrift->setObjectName(QStringLiteral("Seitenueberschrift"));
    ueberschrift->setFont(WindowsFont::get(QStringLiteral("Arial"), 27, true));
    ueberschrift->setColor(Farbe::Gelb);
    ueberschrift->setFontColor(Farbe::Schriftblau);
    ueberschrift->setCaption(QStringLiteral("Einstellungen für Erwachsene"));
    ueberschrift->setMinimumHeight(40);

    // A page of many rows scrolls rather than shrinks them.
    m_bereich = new QScrollArea(this);
    m_bereich->setWidget(zeilenAnlegen());
    // The rows follow the width of the view, which makes long labels wrap; the horizontal bar is
    // off, so anything wider would be cut.
    m_bereich->setWidgetResizable(true);
    // The area itself must not take the focus: it is not in reihenfolge(), and weiter() would
    // start again at the first row from there.
    m_bereich->setFocusPolicy(Qt::NoFocus);
    m_bereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bereich->setFrameShape(QFrame::NoFrame);

    m_fertig = new QPushButton(QStringLiteral("Fertig"));
    m_fertig->setObjectName(QStringLiteral("Fertig"));
    m_fertig->setAccessibleName(m_fertig->text());
    m_fertig->setMinimumWidth(176);
    m_fertig->setStyle(m_stil);
    // The page only reports that it is done. Whoever receives the signal reads the changes and
    // hides the page.
    connect(m_fertig, &QPushButton::clicked, this, &Einstellungsseite::fertig);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_fertig);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(40, 8, 40, 12);
    spalte->setSpacing(4);
    spalte->addWidget(ueberschrift);
    spalte->addWidget(m_bereich, 1);
    spalte->addLayout(knoepfe);
    hide();
}

// One row for each choice of the table: its label, and its control beside it.
QWidget* Einstellungsseite::zeilenAnlegen()
{
    auto* inhalt = new QWidget;
    auto* raster = new QGridLayout(inhalt);
    raster->setContentsMargins(8, 0, 8, 0);
    raster->setHorizontalSpacing(24);
    raster->setVerticalSpacing(4);
    raster->setColumnStretch(1, 1);
    for (const Einstellung& e : Einstellungstabelle::zeilen()) {
        QWidget* control = zeileAnlegen(e);
        auto* label = new QLabel(e.beschriftung);
        // A long label takes a second line rather than push its row off the page.
        label->setWordWrap(true);
        label->setBuddy(control);
        // Taken once, before either cell is filled: asked again after the label went in,
        // rowCount() would already name the next row.
        const int reihe = raster->rowCount();
        raster->addWidget(label, reihe, 0);
        raster->addWidget(control, reihe, 1, Qt::AlignLeft);
        // The order of m_zeilen is the table's order; it decides which row gets the focus first
        // and how Tab goes round.
        m_zeilen.append({e.wahl, control});
    }
    {
        // The pictures have no Wahl and so no entry in m_zeilen: aenderungen() does not report
        // them, and the window works this row through bilder().
        m_bilder = new Bilderzeile;
        auto* label = new QLabel(QStringLiteral("Bilder"));
        label->setBuddy(m_bilder->bedienelemente().first());
        const int reihe = raster->rowCount();
        raster->addWidget(label, reihe, 0, Qt::AlignTop);
        raster->addWidget(m_bilder, reihe, 1);
    }
    return inhalt;
}

QWidget* Einstellungsseite::zeileAnlegen(const Einstellung& e)
{
    // The control's class is the only mark of its kind later on: wertVon and wertZeigen test for
    // QCheckBox and QSpinBox and take anything else for a QDoubleSpinBox. A new kind needs its
    // branch there as well as here.
    QWidget* control = nullptr;
    switch (e.art) {
    case Art::Schalter:
        control = new QCheckBox;
        break;
    case Art::Auswahl: {
        auto* auswahl = new Auswahlfeld(e.moeglichkeiten);
        auswahl->setMinimumWidth(270);
        control = auswahl;
        break;
    }
    case Art::Dauer: {
        auto* feld = new Sekundenfeld;
        feld->setLocale(QLocale(QLocale::German));
        feld->setDecimals(3);
        // The table counts in milliseconds, the field in seconds: 500 to 5000 becomes 0.5 to 5.
        // Three decimals keep every whole millisecond.
        feld->setRange(e.minimum / 1000.0, e.maximum / 1000.0);
        feld->setSingleStep(e.schritt / 1000.0);
        feld->setSuffix(QStringLiteral(" s"));
        feld->setMinimumWidth(160);
        control = feld;
        break;
    }
    case Art::Namen: {
        // The names in one line, a comma between them: no name can hold one,
        // and none grows past its length while it is typed.
        auto* feld = new QLineEdit;
        // In a Namen row schritt is the longest name and maximum the highest number of names. With
        // 10 and 4 the pattern is one part of up to ten characters without a comma, then up to
        // three more, each led by a comma.
        const QString name = QStringLiteral("[^,]{0,%1}").arg(e.schritt);
        feld->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("%1(,%1){0,%2}").arg(name).arg(e.maximum - 1)),
            feld));
        feld->setPlaceholderText(QStringLiteral("Lena, Ben"));
        feld->setMinimumWidth(420);
        control = feld;
        break;
    }
    }
    control->setObjectName(e.name);
    // A screen reader names the control as the eye reads its row.
    control->setAccessibleName(e.beschriftung);
    control->setFocusPolicy(Qt::StrongFocus);
    // A widget's style is not handed down to its children, so each control is given it singly.
    control->setStyle(m_stil);
    return control;
}

int Einstellungsseite::wertVon(const Zeile& zeile) const
{
    if (auto* schalter = qobject_cast<QCheckBox*>(zeile.control)) {
        return schalter->isChecked() ? 1 : 0;
    }
    if (auto* auswahl = qobject_cast<QSpinBox*>(zeile.control)) {
        return auswahl->value();
    }
    // Rounded, not cut: a product that lands just under a whole number would otherwise lose a
    // millisecond and look like a change.
    return static_cast<int>(
        std::lround(static_cast<QDoubleSpinBox*>(zeile.control)->value() * 1000));
}

// Only for rows whose control is a QLineEdit; the cast does not check. A text the row refuses
// counts as no names.
QStringList Einstellungsseite::namenVon(const Zeile& zeile)
{
    const auto* feld = static_cast<const QLineEdit*>(zeile.control);
    return Einstellungstabelle::zeile(zeile.wahl)
        .namenAusText(feld->text())
        .value_or(QStringList());
}

void Einstellungsseite::wertZeigen(const Zeile& zeile, int wert)
{
    if (auto* schalter = qobject_cast<QCheckBox*>(zeile.control)) {
        schalter->setChecked(wert != 0);
    } else if (auto* auswahl = qobject_cast<QSpinBox*>(zeile.control)) {
        auswahl->setValue(wert);
    } else {
        static_cast<QDoubleSpinBox*>(zeile.control)->setValue(wert / 1000.0);
    }
}

void Einstellungsseite::zeigen(const Einstellungen& einstellungen)
{
    // The same page is used for each opening, so what was shown last time must go first.
    m_gezeigt.clear();
    m_namenGezeigt.clear();
    for (const Zeile& zeile : m_zeilen) {
        // Name rows stay out of m_gezeigt, which is how aenderungen() knows to pass them over.
        // Without the continue, wertVon would treat the line edit as a spin box.
        if (auto* feld = qobject_cast<QLineEdit*>(zeile.control)) {
            feld->setText(einstellungen.namen(zeile.wahl).join(QStringLiteral(", ")));
            // Read back through namenVon, as namensaenderungen() does later, so that both sides of
            // the comparison are trimmed alike.
            m_namenGezeigt[zeile.wahl] = namenVon(zeile);
            continue;
        }
        const int wert = einstellungen.wert(zeile.wahl);
        wertZeigen(zeile, wert);
        // What the control shows, which a hand-edited value between the steps may not be.
        m_gezeigt[zeile.wahl] = wertVon(zeile);
    }
    raise();
    show();
    // The page may still be scrolled down from its last use. The Tab reason makes a text or number
    // field select its content, as if the user had tabbed into it.
    m_bereich->ensureWidgetVisible(m_zeilen.first().control);
    m_zeilen.first().control->setFocus(Qt::TabFocusReason);
}

// A row set from 14 to 8 and back to 14 is no change. Since untouched rows are left out, a start
// option that is merely shown here does not get stored when the page closes.
Vorgaben Einstellungsseite::aenderungen() const
{
    Vorgaben geaendert;
    for (const Zeile& zeile : m_zeilen) {
        if (!m_gezeigt.count(zeile.wahl)) {
            continue;
        }
        const int wert = wertVon(zeile);
        if (wert != m_gezeigt.at(zeile.wahl)) {
            geaendert[zeile.wahl] = wert;
        }
    }
    return geaendert;
}

Namensvorgaben Einstellungsseite::namensaenderungen() const
{
    Namensvorgaben geaendert;
    for (const auto& [wahl, vorher] : m_namenGezeigt) {
        // The search finds its row because the keys of m_namenGezeigt are taken from m_zeilen in
        // zeigen().
        const auto zeile = std::find_if(m_zeilen.begin(), m_zeilen.end(),
                                        [wahl = wahl](const Zeile& z) { return z.wahl == wahl; });
        const QStringList namen = namenVon(*zeile);
        // Names are compared, not the typed text: "Lena,Ben" and "Lena, Ben" are the same choice.
        if (namen != vorher) {
            geaendert[wahl] = namen;
        }
    }
    return geaendert;
}

QList<QWidget*> Einstellungsseite::reihenfolge() const
{
    QList<QWidget*> kreis;
    for (const Zeile& zeile : m_zeilen) {
        kreis.append(zeile.control);
    }
    kreis.append(m_bilder->bedienelemente());
    kreis.append(m_fertig);
    return kreis;
}

bool Einstellungsseite::weiter(bool vorwaerts)
{
    const QList<QWidget*> kreis = reihenfolge();
    const auto n = kreis.size();
    const auto i = kreis.indexOf(focusWidget());
    // Going back adds n - 1 instead of taking 1 away, so the remainder never gets negative: with n
    // = 5, back from 0 is 4 % 5 = 4, the last, and forward from 4 is 5 % 5 = 0. When the focus is
    // on none of them, either direction starts at the first row.
    QWidget* naechstes = kreis.at(i < 0 ? 0 : (i + (vorwaerts ? 1 : n - 1)) % n);
    // "Fertig" stands below the scrolling area, not in it, so there is nothing to scroll to.
    if (naechstes != m_fertig) {
        m_bereich->ensureWidgetVisible(naechstes);
    }
    naechstes->setFocus(vorwaerts ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Every key that reaches the page stays here: none of them may act on the
// game lying under it.
void Einstellungsseite::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT fertig();
        break;
    default:
        break;
    }
    // An event left unaccepted would go on to the parent widget, which is the playing surface.
    event->accept();
}
