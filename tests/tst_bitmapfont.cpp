// SPDX-License-Identifier: GPL-2.0-or-later
// Windows has "MS Sans Serif" as a bitmap face of a few sizes. Installed so
// here too, the window's labels must not be drawn in it: they keep the sizes
// and widths they are laid out for, in the same stand-in as where the family
// is missing.
#include "tests/fenster.h"

#include "platform/controls/textlabel.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

namespace {

const QString bitmapFamily = QStringLiteral("MS Sans Serif");

// A 13-pixel bitmap face by that name with a blank and an "A", as BDF.
const char bitmapFace[] = R"(STARTFONT 2.1
FONT -zwirbel-MS Sans Serif-Medium-R-Normal--13-100-96-96-P-60-ISO10646-1
SIZE 10 96 96
FONTBOUNDINGBOX 7 13 0 -3
STARTPROPERTIES 8
FAMILY_NAME "MS Sans Serif"
WEIGHT_NAME "Medium"
PIXEL_SIZE 13
SPACING "P"
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
FONT_ASCENT 10
FONT_DESCENT 3
ENDPROPERTIES
CHARS 2
STARTCHAR space
ENCODING 32
SWIDTH 300 0
DWIDTH 4 0
BBX 1 1 0 0
BITMAP
00
ENDCHAR
STARTCHAR A
ENCODING 65
SWIDTH 540 0
DWIDTH 7 0
BBX 7 10 0 0
BITMAP
10
28
28
44
44
7C
82
82
82
82
ENDCHAR
ENDFONT
)";

} // namespace

class TestBitmapFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void labelsKeepTheirSize_data();
    void labelsKeepTheirSize();

private:
    QTemporaryDir m_folder;
};

void TestBitmapFont::initTestCase()
{
    const QString path = m_folder.filePath(QStringLiteral("sserife.bdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(bitmapFace) == qint64(sizeof bitmapFace - 1));
    file.close();
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY(id >= 0);
    QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(bitmapFamily));
    QVERIFY(!QFontDatabase::isSmoothlyScalable(bitmapFamily));
}

void TestBitmapFont::labelsKeepTheirSize_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("hint") << QStringLiteral("Labelpause") << 11 << false;
    QTest::newRow("link") << QStringLiteral("Label1") << 20 << true;
    QTest::newRow("link's shadow") << QStringLiteral("Label2") << 20 << true;
}

void TestBitmapFont::labelsKeepTheirSize()
{
    QFETCH(QString, label);
    QFETCH(int, pixels);
    QFETCH(bool, bold);

    // Asked for by its name alone, the bitmap face is what would be drawn.
    QFont byName(bitmapFamily);
    byName.setPixelSize(pixels);
    QCOMPARE(QFontInfo(byName).family(), bitmapFamily);

    Testumgebung umgebung;
    const auto fenster = umgebung.fenster();
    const auto* text = control<TextLabel>(*fenster, label);
    QVERIFY(text);
    const QFontInfo drawn(text->font());
    QVERIFY2(drawn.family() != bitmapFamily, qPrintable(drawn.family()));
    QVERIFY(QFontDatabase::isSmoothlyScalable(drawn.family()));
    // Arial's widths: its metric twin where it is missing.
    const QStringList standIns = {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    QVERIFY2(standIns.contains(drawn.family()), qPrintable(drawn.family()));
    QCOMPARE(drawn.pixelSize(), pixels);
    QCOMPARE(drawn.bold(), bold);
}

QTEST_MAIN(TestBitmapFont)
#include "tst_bitmapfont.moc"
