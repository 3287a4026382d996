#pragma once

// The pieces of the journal that the interface builds: the journal button
// with its unread marker and arrival effects in the bottom panel, the book
// (MENU_JOURNAL: its recordings tab below its notes pages, then its
// buttons), and the picture view over it (MENU_JOURNAL_PICTURE).
namespace uijournal {

// Rows 8 and 9 of the panel: the journal button and its unread marker.
void BuildButton();
// Row 14 of the panel: the hover particles, the arrival animation, its
// glow and the arrival burst.
void BuildArrivalEffects();
// MENU_JOURNAL: the backdrop, the recordings tab, the notes pages and the
// book's buttons, in their drawing order.
void BuildJournal();
// MENU_JOURNAL_PICTURE: a dimmer and the picture window.
void BuildPictureView();

}  // namespace uijournal
