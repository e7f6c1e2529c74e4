#pragma once
// Buttons, labels and text fields as the windows' designs make them. A design button has the
// interface font at 12 pixels, is 20 high and is never pressed by Return unless it is the
// window's default; a design label has black text; a design text field is white with black
// text. Each window gives the name, text and place.

#include <QObject>
#include <QPushButton>

class QFont;
class QLabel;
class QLineEdit;
class QRect;
class QString;
class QWidget;

namespace platform {

QPushButton *addButton(QWidget *window, const char *name, const QString &caption, int left, int top,
                       int width);

// The same, with its Pressed handler connected.
template <class Window>
QPushButton *addButton(Window *window, const char *name, const QString &caption, int left, int top,
                       int width, void (Window::*pressed)()) {
    QPushButton *button = addButton(window, name, caption, left, top, width);
    QObject::connect(button, &QPushButton::clicked, window, pressed);
    return button;
}

QLabel *addLabel(QWidget *window, const char *name, const QString &text, const QFont &font,
                 const QRect &geometry);

// The design of a label or text field made by its window, such as a member of a control array.
void designLabel(QLabel *label, const char *name, const QString &text, const QFont &font,
                 const QRect &geometry);
void designField(QLineEdit *field, const char *name, const QString &text, const QFont &font,
                 const QRect &geometry);

} // namespace platform
