#pragma once

// The six digits that open the keypad door of location 49. The player reads
// them on the note lying in location 38, whose two pictures are named by
// them; the data kit draws the digits on both pictures. One value for both
// rooms, so that the note always tells the code the keypad takes.
inline constexpr char kKeypadCode[] = "358126";
inline constexpr wchar_t kKeypadNoteSmall[] = L"358126small.png";
inline constexpr wchar_t kKeypadNoteBig[] = L"358126big.png";
