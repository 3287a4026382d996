#pragma once

#include <algorithm>
#include <span>

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"

// The wall mosaic of location 24: seven parts, each an inventory item found
// elsewhere, each with its own slot in the close-up, placed in any order.
// The picture of a part has the item's id as its component id in both the
// room and the close-up.
namespace scene24 {

struct cMosaicPart {
  int item;
  const wchar_t* roomPicture;
  Vec2 roomCentre;
  const wchar_t* zoomPicture;
  Vec2 zoomCentre;
  int slot;                          // the slot's hot spot in the close-up
  Rect4f slotHit;                    // a rectangle, or...
  std::span<const Vec2> slotShape;   // ...the points of a polygon (absolute)
  Vec2 sparkle;                      // the slot's glint; its window is 10000 + slot
  Vec2 hint;                         // where a hint inside the close-up points
};

inline constexpr Vec2 kSlot2[] = {{-0.306f, 0.1105f}, {-0.33f, 0.0639f}, {-0.1376f, -0.0534f}, {-0.097f, 0.0248f},
                                  {-0.2849f, 0.1225f}};
inline constexpr Vec2 kSlot3[] = {{-0.2413f, 0.1782f}, {-0.0849f, -0.0008f}, {-0.0308f, 0.0293f}, {-0.124f, 0.2338f}};
inline constexpr Vec2 kSlot4[] = {{-0.0474f, 0.2518f}, {-0.0444f, 0.0383f}, {0.0489f, 0.0293f}, {0.0519f, 0.2428f}};
inline constexpr Vec2 kSlot5[] = {{0.1301f, 0.2368f}, {0.0338f, 0.0368f}, {0.0819f, 0.0008f}, {0.2458f, 0.1706f}};
inline constexpr Vec2 kSlot6[] = {{0.1f, 0.0278f}, {0.2789f, 0.1331f}, {0.3345f, 0.0504f}, {0.1451f, -0.0534f}};
inline constexpr Vec2 kSlot7[] = {{0.121f, -0.0459f}, {0.121f, -0.118f}, {0.3736f, -0.1165f}, {0.3646f, -0.0173f}};

// In the order the hints test them.
inline constexpr cMosaicPart kParts[] = {
    {517, L"mosaicpart1.png", {-0.0849f, -0.2804f}, L"mosaicpart1z.png", {-0.2413f, -0.0699f}, 1517,
     {-0.3691f, -0.0173f, -0.121f, -0.1f}, {}, {-0.2488f, -0.0669f}, {-0.2533f, -0.0699f}},
    {518, L"mosaicpart2.png", {-0.0714f, -0.2383f}, L"mosaicpart2z.png", {-0.2097f, 0.0278f}, 1518, {}, kSlot2,
     {-0.1842f, 0.0233f}, {-0.2218f, 0.0398f}},
    {519, L"mosaicpart3.png", {-0.0413f, -0.2022f}, L"mosaicpart3z.png", {-0.1255f, 0.109f}, 1519, {}, kSlot3,
     {-0.1451f, 0.1496f}, {-0.121f, 0.112f}},
    {520, L"mosaicpart4.png", {0.0113f, -0.1902f}, L"mosaicpart4z.png", {0.0023f, 0.1451f}, 1520, {}, kSlot4,
     {0.0008f, 0.1165f}, {0.0023f, 0.1376f}},
    {215, L"mosaicpart5.png", {0.0654f, -0.2037f}, L"mosaicpart5z.png", {0.1361f, 0.1105f}, 1215, {}, kSlot5,
     {0.1481f, 0.1421f}, {0.1301f, 0.1135f}},
    {4001, L"mosaicpart6.png", {0.1045f, -0.2443f}, L"mosaicpart6z.png", {0.2158f, 0.0248f}, 14001, {}, kSlot6,
     {0.1857f, 0.0158f}, {0.2097f, 0.0353f}},
    {521, L"mosaicpart7.png", {0.1135f, -0.2894f}, L"mosaicpart7z.png", {0.2428f, -0.0699f}, 1521, {}, kSlot7,
     {0.2503f, -0.0609f}, {0.2518f, -0.0744f}},
};
inline constexpr int kPartCount = int(std::size(kParts));

// The part that `item` is, or null for any other item.
inline const cMosaicPart* PartOf(int item) {
  const auto* it = std::find_if(std::begin(kParts), std::end(kParts), [item](const cMosaicPart& p) { return p.item == item; });
  return it == std::end(kParts) ? nullptr : it;
}

// Complete once every part is in: `placed(item)` tells whether a part is.
template <class Placed>
bool MosaicComplete(Placed&& placed) {
  return std::all_of(std::begin(kParts), std::end(kParts), [&](const cMosaicPart& p) { return placed(p.item); });
}

}  // namespace scene24
