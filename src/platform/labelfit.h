#pragma once
// The tool windows keep their designed geometry, but the interface font on this desktop can be
// wider than the one they were designed with. A one-line label whose text would be cut off is
// widened just enough, away from the edge its text is aligned to (both ways when centred), and
// never past its window's edges.

class QLabel;

namespace platform {

void widenLabelToText(QLabel *label);

} // namespace platform
