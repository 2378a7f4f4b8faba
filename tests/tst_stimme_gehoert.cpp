// SPDX-License-Identifier: GPL-2.0-or-later
// The reading voice of the real window as it is heard: what it says of a
// click is heard whole and in order, also at the end of a game and while the
// board scans itself. The clips are replaced by tones of their own pitch, so
// that the recording of the null sink tells which were heard, and in which
// order. Run through tests/with-audio.sh.
#include "tests/fenster.h"

#include "tests/attrappen.h"
#include "tests/aufnahme.h"

#include "media/kartennamen.h"
#include "media/stimme.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/system/resourcestore.h"
#include "shell/ansage.h"
#include "shell/scanner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

using namespace Aufnahme;

constexpr int ClipRate = 22050;
constexpr int TonMs = 160;
// The other clips: short, so that a test takes seconds.
constexpr int StilleMs = 40;
// A window of 20 ms: pitches 300 Hz apart are told apart in it.
constexpr int Fenster = rate / 50;

// The clips told apart by pitch; every other clip is silent.
const QStringList Merkmale{"Drachen",
                           "Paar gefunden",
                           "Geschafft",
                           "Platz",
                           "Bitte Name eingeben",
                           "Nicht in der Bestenliste",
                           "Reihe",
                           "OK",
                           "Sonne"};

double hertz(qsizetype merkmal)
{
    return 500.0 + 300.0 * double(merkmal);
}

QByteArray wave(double hz)
{
    const int n = ClipRate * (hz > 0 ? TonMs : StilleMs) / 1000;
    QByteArray daten(n * 2, '\0');
    for (int i = 0; hz > 0 && i < n; ++i) {
        const double blende = std::min({1.0, i / 100.0, (n - i) / 100.0});
        const auto v = qint16(9000 * blende * std::sin(2 * std::numbers::pi * hz * i / ClipRate));
        qToLittleEndian(v, daten.data() + 2 * i);
    }
    QByteArray kopf("RIFF");
    const auto u32 = [&kopf](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        kopf.append(b, 4);
    };
    const auto u16 = [&kopf](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        kopf.append(b, 2);
    };
    u32(quint32(36 + daten.size()));
    kopf.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(ClipRate);
    u32(ClipRate * 2);
    u16(2);
    u16(16);
    kopf.append("data");
    u32(quint32(daten.size()));
    return kopf + daten;
}

// The strength of a pitch in the window from `ab` (Goertzel), 1 at full scale.
double staerke(const Signal& s, size_t ab, double hz)
{
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double a = 0;
    double b = 0;
    for (size_t i = ab; i < std::min(ab + Fenster, s.size()); ++i) {
        const double c = s[i] + k * a - b;
        b = a;
        a = c;
    }
    return std::sqrt(std::max(0.0, a * a + b * b - k * a * b)) / (Fenster / 2.0);
}

struct Gehoert
{
    QStringList clips; // the clips heard whole, in order
    double endeMs = 0; // where the last of them ends in the recording
};

// A clip counts as heard when its pitch sounds for nearly all of its length:
// one cut off after a moment does not.
Gehoert auswerten(const Signal& s)
{
    Gehoert gehoert;
    qsizetype lauf = -1;
    int fenster = 0;
    const auto abschliessen = [&](size_t bis) {
        if (lauf >= 0 && fenster * 20 >= TonMs - 50) {
            gehoert.clips << Merkmale.at(lauf);
            gehoert.endeMs = double(bis) * 1000 / rate;
        }
    };
    for (size_t i = 0; i + Fenster <= s.size(); i += Fenster) {
        qsizetype bester = -1;
        double hoechste = 0.05;
        for (qsizetype m = 0; m < Merkmale.size(); ++m) {
            if (const double st = staerke(s, i, hertz(m)); st > hoechste) {
                hoechste = st;
                bester = m;
            }
        }
        if (bester != lauf) {
            abschliessen(i);
            lauf = bester;
            fenster = 0;
        }
        ++fenster;
    }
    abschliessen(s.size());
    return gehoert;
}

// Every clip of the voice replaced: the ones above by their tones, the rest by
// silence; the cues silent too, "Beginn" of the start among them.
void clipsErsetzen(Testumgebung& umgebung)
{
    const QStringList clips = ResourceStore::list(QStringLiteral("stimme"));
    const QString wurzel = umgebung.ressourcenKopieren();
    for (const char* cue : {"Beginn", "Klick", "Richtig", "Fertig", "Neu", "Ende"}) {
        QFile f(wurzel + QLatin1Char('/') + QLatin1String(cue));
        f.open(QIODevice::WriteOnly);
        f.write(wave(0));
    }
    const QString ordner = wurzel + QStringLiteral("/stimme");
    QDir().mkpath(ordner);
    for (const QString& datei : clips) {
        const qsizetype merkmal = Merkmale.indexOf(datei.chopped(4));
        QFile f(ordner + QLatin1Char('/') + datei);
        f.open(QIODevice::WriteOnly);
        f.write(wave(merkmal < 0 ? 0 : hertz(merkmal)));
    }
}

// How long the voice takes for all that was announced, one after the other.
int sprechzeit(Tmemory1& fenster, const QSignalSpy& angesagt)
{
    int ms = 0;
    for (const QList<QVariant>& aufruf : angesagt) {
        ms += fenster.stimme()->dauer(aufruf.at(0).toString()) + Stimme::SatzpauseMs;
    }
    return ms;
}

// One switch played by the test on a clock of its own, while the voice speaks
// in real time; where the scan stands is what it last told.
class Scanspieler
{
public:
    explicit Scanspieler(Tmemory1& fenster) : m_fenster(fenster)
    {
        auto eigene = std::make_unique<Uhrattrappe>();
        m_uhr = eigene.get();
        fenster.scannen(2000, std::move(eigene));
        QObject::connect(fenster.ansage(), &Ansage::gesagt, &m_kontext,
                         [this](const QString& text, Ansage::Anlass anlass) {
                             if (anlass == Ansage::Anlass::Ring) {
                                 m_stelle = text;
                             }
                         });
    }

    // Steps to the card in `slot`, its row first; false when it never comes.
    bool hin(int slot)
    {
        const QString reihe = QStringLiteral("Reihe %1").arg((slot - 1) / 7 + 1);
        const QString karte = QStringLiteral("Karte %1").arg(slot);
        for (int i = 0; i < 40 && m_stelle != karte; ++i) {
            if (m_stelle == reihe) {
                druecken();
            } else {
                m_uhr->klingeln();
            }
        }
        return m_stelle == karte;
    }

    // A press, a hand's while after the scan came there.
    void druecken()
    {
        m_uhr->vorstellen(600);
        tasten(m_fenster, QStringLiteral("Space"));
    }

private:
    Tmemory1& m_fenster;
    Uhrattrappe* m_uhr = nullptr;
    QString m_stelle;
    QObject m_kontext;
};

} // namespace

class TestStimmeGehoert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void endeDesSpiels_data();
    void endeDesSpiels();
    void scanDrehtEineKarte();
    void scanFindetDasLetztePaar();

private:
    QTemporaryDir m_ordner;
};

void TestStimmeGehoert::initTestCase()
{
    QVERIFY(m_ordner.isValid());
    const QString fehlt = warumKeineAufnahme();
    if (!fehlt.isEmpty()) {
        if (qgetenv("ZWIRBEL_REQUIRE_AUDIO") == "1") {
            QFAIL(qPrintable(fehlt));
        }
        QSKIP(qPrintable(fehlt));
    }
}

void TestStimmeGehoert::endeDesSpiels_data()
{
    QTest::addColumn<bool>("listeVoll");
    QTest::addColumn<QStringList>("gehoert");
    QTest::newRow("a place in the list")
        << false
        << QStringList{"Drachen", "Paar gefunden", "Geschafft", "Platz", "Bitte Name eingeben"};
    QTest::newRow("the list full")
        << true << QStringList{"Drachen", "Paar gefunden", "Geschafft", "Nicht in der Bestenliste"};
}

// The last pair, the result and the question, all of them, in this order.
void TestStimmeGehoert::endeDesSpiels()
{
    QFETCH(bool, listeVoll);
    QFETCH(QStringList, gehoert);
    Testumgebung umgebung;
    clipsErsetzen(umgebung);
    auto fenster = umgebung.fenster();
    if (listeVoll) {
        for (int k = 1; k <= Bestentafel::Plaetze; ++k) {
            fenster->setzePunkte(k, "9999");
        }
    }
    paareFinden(*fenster, Paaranzahl - 1);
    const QList<int> letztes = slotsVon(*fenster, Paaranzahl);
    QTest::mouseClick(karte(*fenster, letztes.at(0)), Qt::LeftButton);
    fenster->vorlesenEinschalten();

    Recording aufnahme(m_ordner.filePath(QStringLiteral("ende.raw")));
    QVERIFY(aufnahme.waitUntilRunning());
    QSignalSpy angesagt(fenster->ansage(), &Ansage::gesagt);
    QTest::mouseClick(karte(*fenster, letztes.at(1)), Qt::LeftButton);
    QTest::qWait(sprechzeit(*fenster, angesagt) + 700);
    const Gehoert g = auswerten(aufnahme.stop());

    QCOMPARE(g.clips, gehoert);
}

// The card a press turns is heard, then the row the scan starts again on.
void TestStimmeGehoert::scanDrehtEineKarte()
{
    Testumgebung umgebung;
    clipsErsetzen(umgebung);
    auto fenster = umgebung.fenster();
    Scanspieler spieler(*fenster);
    fenster->vorlesenEinschalten();
    fenster->show();
    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
    const int sonne = slotsVon(*fenster, 1).at(0);
    QVERIFY(spieler.hin(sonne));
    QTest::qWait(300);

    Recording aufnahme(m_ordner.filePath(QStringLiteral("karte.raw")));
    QVERIFY(aufnahme.waitUntilRunning());
    QSignalSpy angesagt(fenster->ansage(), &Ansage::gesagt);
    spieler.druecken();
    QCOMPARE(fenster->zustand().feld1, sonne);
    QTest::qWait(sprechzeit(*fenster, angesagt) + 700);

    QCOMPARE(auswerten(aufnahme.stop()).clips, (QStringList{"Sonne", "Reihe"}));
}

// The last pair by the switch: the pair, the result, the question, then "OK"
// where the scan now stands; the scan's step lasts until all is said.
void TestStimmeGehoert::scanFindetDasLetztePaar()
{
    Testumgebung umgebung;
    clipsErsetzen(umgebung);
    auto fenster = umgebung.fenster();
    paareFinden(*fenster, Paaranzahl - 1);
    const QList<int> letztes = slotsVon(*fenster, Paaranzahl);
    QTest::mouseClick(karte(*fenster, letztes.at(0)), Qt::LeftButton);
    Scanspieler spieler(*fenster);
    fenster->vorlesenEinschalten();
    fenster->show();
    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
    QVERIFY(spieler.hin(letztes.at(1)));
    QTest::qWait(300);

    Recording aufnahme(m_ordner.filePath(QStringLiteral("letztes.raw")));
    QVERIFY(aufnahme.waitUntilRunning());
    QElapsedTimer uhr;
    uhr.start();
    QSignalSpy angesagt(fenster->ansage(), &Ansage::gesagt);
    spieler.druecken();
    const qint64 gedrueckt = uhr.elapsed();
    QCOMPARE(fenster->zustand().paare, Paaranzahl);
    const int schritt = fenster->scanner()->schrittdauer();
    QTest::qWait(sprechzeit(*fenster, angesagt) + 700);
    const Gehoert g = auswerten(aufnahme.stop());

    QCOMPARE(g.clips, (QStringList{"Drachen", "Paar gefunden", "Geschafft", "Platz",
                                   "Bitte Name eingeben", "OK"}));
    QVERIFY2(g.endeMs < double(gedrueckt + schritt),
             qPrintable(QStringLiteral("heard until %1 ms, the step ends at %2 ms")
                            .arg(g.endeMs)
                            .arg(gedrueckt + schritt)));
}

QTEST_MAIN(TestStimmeGehoert)
#include "tst_stimme_gehoert.moc"
