#include "controls.h"

#include "appearance.h"

#include <QLabel>

namespace platform {

QPushButton *addButton(QWidget *window, const char *name, const QString &caption, int left, int top,
                       int width) {
    auto *button = new QPushButton(caption, window);
    button->setObjectName(QString::fromUtf8(name));
    button->setFont(systemFont(12));
    button->setGeometry(left, top, width, 20);
    button->setAutoDefault(false);
    return button;
}

QLabel *addLabel(QWidget *window, const char *name, const QString &text, const QFont &font,
                 const QRect &geometry) {
    auto *label = new QLabel(text, window);
    label->setObjectName(QString::fromUtf8(name));
    setTextColor(label, Qt::black);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

} // namespace platform
