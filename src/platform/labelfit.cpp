/*
 * Measures a label's text in the label's own font. When the text is wider than the label, it moves
 * and widens the label within its parent.
 */
#include "labelfit.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace platform {

void widenLabelToText(QLabel *label) {
    const QMargins margins = label->contentsMargins();
    // For example, a 100-pixel text with no margins needs 102 pixels, counting the two pixels of
    // slack.
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text()) +
                       margins.left() + margins.right() + 2 * label->margin() + 2;
    QRect place = label->geometry();
    if (needed <= place.width()) return;
    const int room = label->parentWidget() ? label->parentWidget()->width() : needed;
    const Qt::Alignment alignment = label->alignment();
    int left = place.left();
    if (alignment & Qt::AlignHCenter)
        left -= (needed - place.width()) / 2;
    else if (alignment & Qt::AlignRight)
        left -= needed - place.width();
    left = std::clamp(left, 0, std::max(0, room - needed));
    place.setLeft(left);
    // When the parent is narrower than needed, left is clamped to 0 and the width is cut to the
    // parent's width.
    place.setWidth(std::min(needed, room - left));
    label->setGeometry(place);
}

} // namespace platform
