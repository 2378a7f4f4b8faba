// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/bilderzeile.h"

#include "media/bildersets/bilderimport.h"
#include "platform/controls/announcer.h"
#include "platform/system/folderdialog.h"
#include "shell/auswahlfeld.h"
#include "shell/bilderwahl.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Lets the user pick a set of pictures, make one from a folder or remove one, and tells the
// outcome in a label and to a screen reader. The spin box holds only a place in m_angebot, so
// anbieten refills both together and gewaehlt turns the place back into a name. Import and removal
// both go through anbieten and then melden. The choice is not stored here; it is read through
// gewaehlt.
QString zitiert(const QString& text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

} // namespace

Bilderzeile::Bilderzeile(QWidget* parent) : QWidget(parent)
{
    // A list with one entry to begin with, because setzeMoeglichkeiten reads the first one;
    // anbieten puts the real sets in its place.
    m_auswahl = new Auswahlfeld({{0, QString(), QStringLiteral("Bilder"), {}, {}}});
    m_auswahl->setObjectName(QStringLiteral("bilder"));
    m_auswahl->setAccessibleName(QStringLiteral("Bilder"));
    m_auswahl->setMinimumWidth(270);
    // Focus comes by Tab or click, not by turning the mouse wheel over the field.
    m_auswahl->setFocusPolicy(Qt::StrongFocus);
    connect(m_auswahl, &QSpinBox::valueChanged, this, &Bilderzeile::knoepfeEinstellen);

    m_einlesen = new QPushButton(QStringLiteral("Eigene Bilder …"));
    m_einlesen->setObjectName(QStringLiteral("EigeneBilder"));
    m_einlesen->setAccessibleName(m_einlesen->text());
    connect(m_einlesen, &QPushButton::clicked, this, &Bilderzeile::einlesen);
    m_entfernen = new QPushButton(QStringLiteral("Entfernen"));
    m_entfernen->setObjectName(QStringLiteral("BilderEntfernen"));
    m_entfernen->setAccessibleName(QStringLiteral("Bilder entfernen"));
    connect(m_entfernen, &QPushButton::clicked, this, &Bilderzeile::entfernen);

    m_meldung = new QLabel;
    m_meldung->setObjectName(QStringLiteral("Bildermeldung"));
    m_meldung->setWordWrap(true);
    m_meldung->hide();
    // A reader hears the message wherever the focus is: on the button pressed.
    m_vorleser = new Announcer(this);

    // The buttons under the choice, so the row is no wider than the others.
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setHorizontalSpacing(12);
    raster->setVerticalSpacing(4);
    raster->addWidget(m_auswahl, 0, 0, 1, 2, Qt::AlignLeft);
    raster->addWidget(m_einlesen, 1, 0);
    raster->addWidget(m_entfernen, 1, 1);
    raster->setColumnStretch(2, 1);
    raster->addWidget(m_meldung, 2, 0, 1, 3);
}

void Bilderzeile::zeigen(const QString& satz)
{
    melden({});
    anbieten(satz);
}

void Bilderzeile::anbieten(const QString& satz)
{
    // Filled before the spin box: a new range can change its value at once, and the signal then
    // runs knoepfeEinstellen, which looks the name up here.
    m_angebot = Bilderwahl::angebot();
    // A chosen set that has since vanished stays on the list, so indexOf below always finds a
    // place.
    if (!m_angebot.contains(satz)) {
        m_angebot << satz;
    }
    QList<Moeglichkeit> moeglichkeiten;
    for (qsizetype i = 0; i < m_angebot.size(); ++i) {
        moeglichkeiten.append({int(i), m_angebot[i], m_angebot[i], {}, {}});
    }
    m_auswahl->setzeMoeglichkeiten(moeglichkeiten);
    m_auswahl->setValue(int(m_angebot.indexOf(satz)));
    // No signal comes when the place stays the same. On the first showing with "Bilder" the value
    // is 0 before and after, and only this call disables the remove button.
    knoepfeEinstellen();
}

QString Bilderzeile::gewaehlt() const
{
    return m_angebot.value(m_auswahl->value());
}

QString Bilderzeile::meldung() const
{
    return m_meldung->text();
}

QList<QWidget*> Bilderzeile::bedienelemente() const
{
    QList<QWidget*> liste{m_auswahl, m_einlesen};
    // A disabled button takes no focus, so it has no place in the Tab order.
    if (m_entfernen->isEnabled()) {
        liste << m_entfernen;
    }
    return liste;
}

// Only a set of the user's own can go.
void Bilderzeile::knoepfeEinstellen()
{
    m_entfernen->setEnabled(!Bilderwahl::eingebaut(gewaehlt()));
}

void Bilderzeile::melden(const QStringList& zeilen)
{
    const QString text = zeilen.join(QLatin1Char('\n'));
    m_meldung->setText(text);
    m_meldung->setAccessibleName(text);
    m_meldung->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        m_vorleser->announce(text);
    }
}

void Bilderzeile::einlesen()
{
    const QString ordner =
        FolderDialog::choose(window(), QStringLiteral("Ordner mit Bildern wählen"));
    if (ordner.isEmpty()) {
        return;
    }
    // A hundred phone photos take a few seconds.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the pointer back on every way out, an exception included.
    const auto fertig = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const Einfuhr einfuhr = Bilderimport::holen(ordner);
    QStringList zeilen = einfuhr.meldungen;
    // Without a set the choice stays as it was and only the import's own messages are shown.
    if (einfuhr.set) {
        zeilen.prepend(zitiert(einfuhr.set->name()) +
                       QStringLiteral(": %1 Bilder, gewählt für das nächste Spiel.")
                           .arg(einfuhr.set->bilder()));
        anbieten(einfuhr.set->name());
    }
    melden(zeilen);
}

void Bilderzeile::entfernen()
{
    // Kept before the removal, because anbieten changes what gewaehlt returns and the message
    // still needs the old name.
    const QString set = gewaehlt();
    if (!Bilderwahl::entfernen(set)) {
        melden({zitiert(set) + QStringLiteral(" lässt sich nicht entfernen.")});
        return;
    }
    // The removed name must not be passed here: anbieten would put it back on the list.
    anbieten(QStringLiteral("Bilder"));
    melden({zitiert(set) + QStringLiteral(" ist entfernt.")});
}
