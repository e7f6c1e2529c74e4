/*
 * Computes a tool window's left edge from its anchor and reads the primary screen's width.
 */
#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace platform {

int placeBesideLeft(int anchorLeft, int anchorWidth, int ownWidth, int screenWidth) {
    const double beside = double(anchorLeft) + double(anchorWidth) + 5.0;
    const double insideScreen = double(screenWidth) - double(ownWidth);
    // Anchor 100 wide 300, own 400, screen 1024: 405 against 624 gives 405; anchor at 700 gives
    // 1005 against 624, so 624.
    return int(std::min(beside, insideScreen));
}

int mainScreenWidth() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the width is 0.
    return screen ? screen->geometry().width() : 0;
}

} // namespace platform
