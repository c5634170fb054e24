// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/compositor_screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>

namespace {

// Takes a picture of the compositor's output through an external program and searches one picture
// for another. HoldsImage converts both to RGB32 and tries the positions where the part fits; this
// comparison depends on that, as it reads scan lines as 32-bit pixels and checks no bounds itself.
bool SameAt(const QImage& screen, const QImage& part, int left, int top) {
    for (int y = 0; y < part.height(); ++y) {
        const auto* shown = reinterpret_cast<const QRgb*>(screen.constScanLine(top + y)) + left;
        const auto* wanted = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if ((shown[x] & RGB_MASK) != (wanted[x] & RGB_MASK)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

QImage CompositorScreenshot(const std::string& folder, std::string* failure) {
    QDir place(QString::fromStdString(folder));
    // Old shots go first, so that a file found afterwards comes from this run.
    for (const QString& old : place.entryList({"wayland-screenshot*.png"})) {
        place.remove(old);
    }
    QProcess shooter;
    shooter.setWorkingDirectory(place.path());
    shooter.setProcessChannelMode(QProcess::MergedChannels);
    shooter.start("weston-screenshooter", {});
    // Waits in slices of 10 ms to process events in between. A false result can also mean that the
    // process never started or has already ended, so the state check is what ends the loop then.
    while (!shooter.waitForFinished(10)) {
        if (shooter.state() == QProcess::NotRunning) {
            break;
        }
        QCoreApplication::processEvents();
    }
    const QStringList shots = place.entryList({"wayland-screenshot*.png"});
    // The file is checked too, as a clean exit alone doesn't prove that a shot was written.
    if (shooter.exitStatus() != QProcess::NormalExit || shooter.exitCode() != 0 ||
        shots.isEmpty()) {
        if (failure != nullptr) {
            *failure =
                "weston-screenshooter took no screenshot: " + shooter.readAll().toStdString() +
                shooter.errorString().toStdString();
        }
        return {};
    }
    return QImage(place.filePath(shots.front())).convertToFormat(QImage::Format_RGB32);
}

bool HoldsImage(const QImage& screen, const QImage& part) {
    const QImage shown = screen.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = part.convertToFormat(QImage::Format_RGB32);
    if (wanted.isNull() || wanted.width() > shown.width() || wanted.height() > shown.height()) {
        return false;
    }
    // The last position counts: a part 40 high in a screen 100 high is tried at tops 0 to 60.
    for (int top = 0; top + wanted.height() <= shown.height(); ++top) {
        for (int left = 0; left + wanted.width() <= shown.width(); ++left) {
            if (SameAt(shown, wanted, left, top)) {
                return true;
            }
        }
    }
    return false;
}
