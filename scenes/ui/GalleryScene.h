#pragma once

namespace Brindo {

// "Gallery": every state of the interface's pieces on two panels, for looking at and for
// pictures (scripts/run --scene Gallery). The buttons panel shows each button state
// (usable; unusable under its veil; a reward offer, which the offers switch makes
// unavailable; a badge; shining; bouncing; hold to repeat) and opens the counters panel,
// a queue of popups and the processing overlay; the money overlay counts coins paid and
// spent; the counters panel's counters count on their own.
void RegisterGalleryScene();
void BuildGalleryScene();

} // namespace Brindo
