/*
 * Builds the shared fonts and colours and fixes a tool window's frame. Each function changes only
 * the font or widget it is given, starting from the application font or that widget's current
 * palette, so the calls can come in any order. A colour set here holds until the palette is set
 * again.
 */
#include "appearance.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace platform {

QFont systemFont(int pixelSize, bool bold) {
    QFont font = QApplication::font();
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont fixedPitchFont(int pixelSize) {
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    return font;
}

void setBackgroundColor(QWidget *widget, QColor color) {
    QPalette palette = widget->palette();
    // Window colours the widget itself and Base the text area of fields and lists, so one call
    // covers both kinds of control.
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
    // Without auto-fill a plain child widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
}

void setTextColor(QWidget *widget, QColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

void applyToolWindowFrame(QWidget *window, int width, int height, bool closeButton) {
    // CustomizeWindowHint turns off the default title-bar buttons, so only the title and, when
    // asked, the close button remain.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeButton) flags |= Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    window->setFixedSize(width, height);
}

} // namespace platform
