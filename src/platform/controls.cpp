/*
 * Creates buttons and labels owned by the given window, and applies the shared design to labels
 * and fields that the windows make themselves. addLabel builds on designLabel. Every control gets
 * an object name taken from a UTF-8 name and a fixed geometry, so no layout moves it.
 */
#include "controls.h"

#include "appearance.h"

#include <QLabel>
#include <QLineEdit>

namespace platform {

QPushButton *addButton(QWidget *window, const char *name, const QString &caption, int left, int top,
                       int width) {
    auto *button = new QPushButton(caption, window);
    button->setObjectName(QString::fromUtf8(name));
    button->setFont(systemFont(12));
    // Every button is 20 pixels high; only the left, top and width come from the caller.
    button->setGeometry(left, top, width, 20);
    button->setAutoDefault(false);
    return button;
}

QLabel *addLabel(QWidget *window, const char *name, const QString &text, const QFont &font,
                 const QRect &geometry) {
    auto *label = new QLabel(window);
    designLabel(label, name, text, font, geometry);
    return label;
}

void designLabel(QLabel *label, const char *name, const QString &text, const QFont &font,
                 const QRect &geometry) {
    label->setObjectName(QString::fromUtf8(name));
    setTextColor(label, Qt::black);
    label->setFont(font);
    label->setText(text);
    label->setGeometry(geometry);
}

void designField(QLineEdit *field, const char *name, const QString &text, const QFont &font,
                 const QRect &geometry) {
    field->setObjectName(QString::fromUtf8(name));
    // The field's background and its text colour are set separately, and both before the font and
    // text.
    setBackgroundColor(field, Qt::white);
    setTextColor(field, Qt::black);
    field->setFont(font);
    field->setText(text);
    field->setGeometry(geometry);
}

} // namespace platform
