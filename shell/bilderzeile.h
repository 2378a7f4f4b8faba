// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class Announcer;
class Auswahlfeld;
class QLabel;
class QPushButton;

// The page's row for the cards' pictures: which set they show (the built-in
// ones and every set imported before), "Eigene Bilder …" to make a set from
// a folder, "Entfernen" for an imported set, and below them what the last
// import or removal has to say.
class Bilderzeile : public QWidget
{
    Q_OBJECT

public:
    explicit Bilderzeile(QWidget* parent = nullptr);

    // The sets on offer, the one that holds shown.
    void zeigen(const QString& satz);
    QString gewaehlt() const;
    // What the last import or removal said; empty at first.
    QString meldung() const;
    // Its controls in the order Tab goes through them.
    QList<QWidget*> bedienelemente() const;

private:
    void einlesen();
    void entfernen();
    void anbieten(const QString& satz);
    void melden(const QStringList& zeilen);
    void knoepfeEinstellen();

    QStringList m_angebot;
    Auswahlfeld* m_auswahl = nullptr;
    QPushButton* m_einlesen = nullptr;
    QPushButton* m_entfernen = nullptr;
    QLabel* m_meldung = nullptr;
    Announcer* m_vorleser = nullptr;
};
