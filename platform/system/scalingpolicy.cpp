// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/scalingpolicy.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

const char ScaleFactorVariable[] = "QT_SCALE_FACTOR";

double s_magnification = 1.0;
// QT_SCALE_FACTOR as it was before we set it, to give it back.
std::optional<QByteArray> s_givenFactor;
bool s_factorSet = false;

// The primary screen's size in layout pixels, as the program will see it.
QSize primaryScreenSize(int argc, char** argv)
{
    // The probe takes Qt's own arguments out of its copy; the real
    // application is to see them all the same.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    const QGuiApplication probe(count, arguments.data());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

namespace ScalingPolicy {

// Qt rounds a fractional scale up only from .75: 1.5 gives 1, 1.75 gives 2.
void apply()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

double fittingFactor(const QSize& screen, const QSize& content)
{
    if (screen.isEmpty() || content.isEmpty()) {
        return 1.0;
    }
    const double fits = std::min(double(screen.width()) / content.width(),
                                 double(screen.height()) / content.height());
    // A hair added before rounding down: 1580 / 790 is 2, not 1.99.
    return std::max(1.0, std::floor(fits * 100.0 + 1e-9) / 100.0);
}

void magnifyToFit(int& argc, char** argv, const QSize& content)
{
    const double factor = fittingFactor(primaryScreenSize(argc, argv), content);
    if (factor == 1.0) {
        return;
    }
    // A factor the user set already is kept, and ours comes on top of it.
    bool given = false;
    const double before = qEnvironmentVariable(ScaleFactorVariable).toDouble(&given);
    if (qEnvironmentVariableIsSet(ScaleFactorVariable)) {
        s_givenFactor = qgetenv(ScaleFactorVariable);
    }
    const double total = (given && before > 0 ? before : 1.0) * factor;
    qputenv(ScaleFactorVariable, QByteArray::number(total, 'g', 6));
    s_factorSet = true;
    s_magnification = factor;
}

double magnification()
{
    return s_magnification;
}

void forget()
{
    if (!s_factorSet) {
        return;
    }
    if (s_givenFactor) {
        qputenv(ScaleFactorVariable, *s_givenFactor);
    } else {
        qunsetenv(ScaleFactorVariable);
    }
    s_factorSet = false;
}

} // namespace ScalingPolicy
