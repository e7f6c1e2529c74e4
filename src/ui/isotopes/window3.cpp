#include "window3.h"

#include "elementtable.h"
#include "listbox.h"

Window3::Window3()
{
    setWindowTitle(QStringLiteral("Isotopes"));
    m_listBox1 = new platform::ListBox(this);
    const std::string_view text = engine::builtInElementText();
    m_listBox1->setInitialValue(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void Window3::Event_Opening() {}
