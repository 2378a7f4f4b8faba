// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "bestlist/bestentafel.h"
#include "game/spieltisch.h"
#include "game/spielzustand.h"
#include "media/kartenbilder.h"
#include "platform/system/alarm.h"
#include "shell/einstellungen.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

struct Bedienelemente;
class Alarm;
class Ansage;
class Brettrand;
class Partner;
class Spielerleiste;
class Hervorhebung;
class Kartenfokus;
class Panel;
class PictureBox;
class QLineEdit;
class QTimer;
class Scanner;
class Stimme;
class Verweilen;
class TBSMorphButton;
class TextLabel;
class TXRVRotoLabel;
class TXRVSound;
class Toene;
class CueFolder;
class Einstellungsseite;
class ErsterBlick;
class Kartenmarken;
class Kartensatz;
class ERegistryException;

// The program's one window: the board with its 28 cards, the result overlay
// with the best list, the name entry, the buttons and hints. Every operation
// of the game is an event handler or a method of it.
class Tmemory1 : public QWidget, public Spieltisch, public Bestentafel
{
    Q_OBJECT

public:
    // The start options hold for this run over the stored choices.
    explicit Tmemory1(Vorgaben startoptionen = {}, QWidget* parent = nullptr);
    // Starts on a board of the given pairs, one of Brett::Groessen, as `--paare` does.
    explicit Tmemory1(int paare, QWidget* parent = nullptr);
    // With the choices read already, start options and all: the store is read once a start.
    explicit Tmemory1(const Einstellungen& einstellungen, QWidget* parent = nullptr);
    ~Tmemory1() override;

    // The board the cards lie on.
    const Brett& brett() const { return m_zustand.brett; }
    int paare() const { return m_zustand.brett.paare(); }
    // Lays the cards out for a board of `paare` (one of Brett::Groessen; any
    // other number changes nothing) and deals anew as a new game does, without
    // its cue and wait; the best list shown becomes that board's. A name being
    // entered is stored first, in the old board's list; when that store fails
    // its error comes out of here and the board stays as it was.
    void brettWaehlen(int paare);

    // What the cards show: the game's own pictures or a set the user
    // imported. A change deals anew, on a smaller board when the set has
    // fewer pictures than this board has pairs.
    void kartensatzWaehlen(const Kartensatz& satz);
    const Kartensatz& kartensatz() const { return *m_kartensatz; }
    // Imports a folder of pictures (again only when it changed since) and
    // plays it from now on when it makes a set; the messages of the import.
    QStringList eigeneBilder(const QString& ordner);

    const Spielzustand& zustand() const { return m_zustand; }
    // What a listening player is told; the screen reader and the voice listen here.
    Ansage* ansage() const { return m_ansage; }
    Spielzustand& zustand() { return m_zustand; }
    // One switch plays: the board scans itself, a step every `schrittMs`
    // timed by `uhr`; the system's clock when none is given.
    void scannen(int schrittMs, std::unique_ptr<Alarm> uhr = {});
    Scanner* scanner() const { return m_scanner.get(); }
    // Playing with the eyes: the pointer resting `dauerMs` on a control clicks
    // it, timed by `uhr`; the system's clock when none is given. Off while the
    // board scans itself.
    void verweilen(int dauerMs, std::unique_ptr<Alarm> uhr = {});
    void verweilenAus();
    Verweilen* verweiler() const { return m_verweilen.get(); }
    // No pointer over the board, for a tracker whose pointer would only distract.
    void zeigerVerbergen(bool verbergen);

    // Reads aloud with the game's own voice what the player is told, from now
    // on; only when a parent asks for it, never by itself. The voice waits on
    // `uhr` for what it says; the system's clock when none is given.
    void vorlesenEinschalten(std::unique_ptr<Alarm> uhr = {});
    void vorlesenAusschalten();
    // The reading voice; none unless reading aloud was switched on.
    Stimme* stimme() const { return m_stimme; }

    // The grown-ups' choices that hold, and their page: opened by
    // Strg+Umschalt+O or `--einstellungen`, it pauses the game while open.
    const Einstellungen& einstellungen() const { return m_einstellungen; }
    void einstellungenOeffnen();
    bool einstellungenOffen() const;
    // How the cards lie: face down, shown first, or open for the whole game.
    // A change deals anew.
    void kartenLegen(Legeart legeart);
    Legeart legeart() const { return m_zustand.legeart; }
    // Players who take turns: two to four names (an empty one becomes
    // "Spieler N"), and with `computerStaerke` 1..3 the computer partner as
    // the last player; no names and no partner is the game alone. Its pace
    // is `uhr`'s, the system's when none is given. A change deals anew.
    void mitspielen(const QStringList& namen, int computerStaerke = 0,
                    std::unique_ptr<Alarm> uhr = nullptr);
    const Spielrunde& runde() const { return m_zustand.runde; }
    // The partner's turn: the cards do nothing for anyone else.
    bool partnerSpielt() const;
    Spielerleiste* spielerleiste() const { return m_spielerleiste; }
    Brettrand* brettrand() const { return m_brettrand; }

    // A game without clock, points and best list, for a child who must not
    // feel hurried. A change deals anew.
    void ohnePunkte(bool ohne);
    bool ohnePunkte() const { return m_zustand.ohnePunkte; }
    // The card picked on the open board, 0 for none; whether a card is set
    // apart as found there.
    int markiert() const;
    bool abgesetzt(int s) const;

    // Spieltisch
    bool uhrLaeuft() const override;
    void uhrStarten() override;
    void uhrStoppen() override;
    bool tonan() const override;
    bool tonvorbereiten(Ton ton) override;
    void tonspielen(Ton ton) override;
    void aufdecken(int s) override;
    void zurueckdrehen() override;
    void zudecken() override;
    void alleAufdecken() override;
    void markieren(int s) override;
    void paarAbsetzen() override;
    void losgehen() override;
    void spielerZeigen() override;
    void spielerWechsel() override;
    void spielzuegeZeigen() override;
    void sekundenZeigen() override;
    void ergebnisVerbergen() override;
    void spielende() override;

    // Bestentafel
    QByteArray name(int platz) const override;
    void setzeName(int platz, const QByteArray& name) override;
    QByteArray punkte(int platz) const override;
    void setzePunkte(int platz, const QByteArray& punkte) override;

    void mischen();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private Q_SLOTS:
    void beimstart();
    void bildklick(PictureBox* sender);
    void BtneuClick();
    void beenden();
    void Label1Click();
    void Label1MouseMove();
    void mausNebenLink();
    void BSMorphButton3Click();
    void Timer1Timer();

private:
    void aufbauen();
    void formLaden();
    void fensterEinrichten();
    void brettAnlegen();
    // Each slot's card where the board's geometry puts it; the rest hidden.
    void kartenAnordnen();
    void neuAusteilen();
    bool verweilbar(QWidget* control) const;
    void verweilenEinstellen();
    void ergebnisAnlegen();
    void namenseingabeAnlegen();
    QLineEdit* namensfeld();
    void uhrUndTonAnlegen();
    void zeigerEinrichten();
    void ereignisseBinden();
    void FormClose();
    void tastenVorschau(QKeyEvent* event);
    void FormKeyDown(QKeyEvent* event);
    void FormKeyPress(char c);
    void memo1KeyPress(char c);
    void namespeichern();
    void ohneMausEinrichten();
    Bedienelemente bedienelemente();
    void kartenAnsagen();
    QString karteUnterDemRing(int s) const;
    void bildschirmleserEinrichten();
    void zugAnsagen();
    bool knopfdruckAnnehmen(Ton ton, int tonlaenge);
    void einstellungenSchliessen();
    void kartensatzEinstellen();
    void eigeneStimmen();
    bool bilderUebernehmen(std::optional<ERegistryException>& nichtGespeichert);
    void einstellungenAnwenden(const QList<Wahl>& wahlen);
    void brettEinstellen();
    void spielweiseEinstellen();
    void neuNachDerSeite(bool paareGeaendert);
    void mitspielerEinstellen();
    void toeneEinstellen();
    void scannenEinstellen();
    void auslegen();
    void nachWahlAusteilen();
    void punkteanzeigeEinrichten();
    void gesamtpunkteZeigen();
    void geschafftZeigen();
    void karteUmdrehen(int s);
    void rundeAnlegen();
    void rundeBeenden();
    void rundenergebnisVerbergen();
    void neuesSpielAnsagen();
    void ausspracheEinrichten();
    void partnerAnstossen();
    void partnerSchritt();
    void partnerVergessen();
    void ersterBlickBeenden();

    Spielzustand m_zustand;

    // Controls, named as in the layout; Qt's parent chain owns them.
    Panel* Spielflaeche = nullptr;
    TextLabel* Label2 = nullptr;
    // All the full board's cards; those past a smaller board's are hidden.
    std::array<PictureBox*, Kartenanzahl> Image{};
    TBSMorphButton* BSMorphButton2 = nullptr;
    TextLabel* Label1 = nullptr;
    TBSMorphButton* BSMorphButton1 = nullptr;
    TextLabel* Labelpause = nullptr;
    TextLabel* LabelEnde = nullptr;
    TextLabel* LabelTon = nullptr;
    Panel* Panel1 = nullptr;
    PictureBox* Image29 = nullptr;
    TXRVRotoLabel* Lbspielzug = nullptr;
    TXRVRotoLabel* Lbspielzug1 = nullptr;
    TXRVRotoLabel* Lbspielzeit = nullptr;
    TXRVRotoLabel* Lbspielzeit1 = nullptr;
    TXRVRotoLabel* XRVRotoLabel1 = nullptr;
    TXRVRotoLabel* LbPunkte1 = nullptr;
    TXRVRotoLabel* LbPunkte2 = nullptr;
    TXRVRotoLabel* LbGeschafft = nullptr;
    std::array<TXRVRotoLabel*, 7> namen{};
    std::array<TXRVRotoLabel*, 7> Punkte{};
    Panel* Panel2 = nullptr;
    TXRVRotoLabel* XRVRotoLabel2 = nullptr;
    TBSMorphButton* BSMorphButton3 = nullptr;
    QLineEdit* Memo1 = nullptr;
    QTimer* Timer1 = nullptr;
    TXRVSound* Sound = nullptr;

    std::unique_ptr<Kartensatz> m_kartensatz;
    std::unique_ptr<Kartenbilder> m_kartenbilder;
    // The picked card and the pairs found on the open board.
    std::unique_ptr<Kartenmarken> m_kartenmarken;
    // The first press after a deal shown first; it only turns the cards down.
    ErsterBlick* m_ersterBlick = nullptr;
    std::unique_ptr<Toene> m_toene;
    // Where the cue files live; a folder made for this run goes with the window.
    std::unique_ptr<CueFolder> m_tonordner;
    // Cards and buttons by keys, for players without a mouse.
    std::unique_ptr<Kartenfokus> m_kartenfokus;
    // What the keys and the scan highlight, with the ring round it.
    Hervorhebung* m_hervorhebung = nullptr;
    // The scan for one switch; none unless asked for.
    std::unique_ptr<Scanner> m_scanner;
    // Clicks by the pointer resting; none unless asked for.
    std::unique_ptr<Verweilen> m_verweilen;
    Ansage* m_ansage = nullptr;
    Stimme* m_stimme = nullptr;
    // A game of turns: the players' badges, the board's edge in the colour of
    // the one on turn, and at the end the winner and each player's pairs.
    Spielerleiste* m_spielerleiste = nullptr;
    Brettrand* m_brettrand = nullptr;
    TXRVRotoLabel* LbSieger = nullptr;
    std::array<TXRVRotoLabel*, 4> LbSpielerpaare{};
    // The computer partner, its pace, and the card it points at before turning it.
    std::unique_ptr<Partner> m_partner;
    std::unique_ptr<Alarm> m_partnerUhr;
    int m_partnerZiel = 0;
    // The slot the running click turned face up, until it is told.
    int m_umgedreht = 0;

    // What the start-up reads the stored choices under; none when they came read.
    std::optional<Vorgaben> m_startoptionen;
    Einstellungen m_einstellungen;
    // Made when a parent first opens it.
    Einstellungsseite* m_seite = nullptr;
    bool m_uhrVorDerSeite = false;
};
