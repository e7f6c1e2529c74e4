#include "window1.h"

#include <QLineEdit>

Window1::Window1()
{
    setWindowTitle(QStringLiteral("Additional Elements"));
    for (std::size_t k = 0; k < m_textfield1.size(); ++k)
        m_textfield1[k] = new QLineEdit(QStringLiteral("0"), this);
}

void Window1::Event_Opening() {}
