#pragma once
// The few visual rules every window shares: white backgrounds, black text, the interface font
// at the pixel sizes the windows were designed for, and a fixed-pitch font for columns of
// figures.

#include <QColor>
#include <QFont>

class QWidget;

namespace platform {

// The interface font ("System") at a design size in pixels; 0 means the default size.
QFont systemFont(int pixelSize, bool bold = false);

// "Courier" with a fixed-pitch hint, so that a machine without Courier still gets a
// monospaced face and the report's columns line up.
QFont fixedPitchFont(int pixelSize);

void setBackgroundColor(QWidget *widget, QColor color);
void setTextColor(QWidget *widget, QColor color);

// Design values shared by the tool windows: a title bar without close, minimise or maximise
// buttons, and a fixed size.
void applyToolWindowFrame(QWidget *window, int width, int height, bool closeButton = false);

} // namespace platform
