#pragma once
// Where a tool window stands beside its anchor: just right of it, but never past the right edge
// of the main screen.

namespace platform {

// The lesser of anchorLeft + anchorWidth + 5 and screenWidth - ownWidth, compared as doubles
// and truncated toward zero.
int placeBesideLeft(int anchorLeft, int anchorWidth, int ownWidth, int screenWidth);

// The width of the main screen in pixels.
int mainScreenWidth();

} // namespace platform
