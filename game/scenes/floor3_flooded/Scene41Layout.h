#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"

// Where things lie in location 41 and its close-ups (world units, y up),
// shared by the room's and the generator's sources and their tests.
namespace scene41 {

// The room.
inline constexpr Vec2 kNoteSpot{-0.0481f, 0.1263f};
inline constexpr Rect4f kNoteHit{-0.0962f, 0.1744f, 0.0000f, 0.0782f};
inline constexpr Vec2 kLampSpot{0.1624f, 0.397f};
inline constexpr Rect4f kSackSpotHit{-0.5744f, -0.2346f, -0.3639f, -0.415f};
inline constexpr Vec2 kSackRoomSpot{-0.4691f, -0.3248f};
inline constexpr Vec2 kGeneratorPolygon[] = {
    {0.2256f, 0.0060f},  {0.3579f, 0.0812f},  {0.4812f, 0.0060f},  {0.5112f, -0.1173f}, {0.4962f, -0.3098f},
    {0.3579f, -0.3549f}, {0.2105f, -0.3098f}, {0.1955f, -0.1173f}, {0.2105f, -0.0451f},
};
inline constexpr Vec2 kGeneratorRoomSpot{0.3579f, -0.1744f};
inline constexpr const wchar_t* kLampPieces[] = {L"lamppart0.png", L"lamppart1.png", L"lamppart2.png",
                                                 L"lamppart3.png", L"lamppart4.png", L"lamppart5.png",
                                                 L"lamppart6.png", L"lamppart7.png"};
// Where each piece of the burst lamp comes to rest on the floor.
inline constexpr Vec2 kLampPieceRests[] = {
    {0.0722f, -0.4661f}, {0.1173f, -0.4812f}, {0.1474f, -0.4511f}, {0.1775f, -0.4962f},
    {0.2075f, -0.4586f}, {0.2376f, -0.4887f}, {0.1023f, -0.5037f}, {0.2556f, -0.4661f},
};

// The sack's close-up.
inline constexpr Vec2 kSackSpot{0.0f, 0.05f};
inline constexpr Vec2 kSackPolygon[] = {{-0.17f, 0.22f}, {0.17f, 0.22f}, {0.2f, -0.05f}, {0.0f, -0.14f}, {-0.2f, -0.05f}};
inline constexpr Vec2 kPickSpot{0.02f, 0.06f};
inline constexpr Rect4f kPickHit{-0.06f, 0.14f, 0.10f, -0.02f};

// The generator's close-up (700 x 520 px round design pixel (512, 330)).
inline constexpr Vec2 kTankCapSpot{-0.2406f, 0.2165f};
inline constexpr Rect4f kTankCapHit{-0.3007f, 0.2616f, -0.1804f, 0.1714f};
inline constexpr Rect4f kFuelOpeningHit{-0.2706f, 0.2466f, -0.2105f, 0.1864f};
inline constexpr Vec2 kHandleSpot{0.3458f, -0.0481f};
inline constexpr Rect4f kHandleHit{0.2857f, 0.0120f, 0.4060f, -0.1083f};
inline constexpr Vec2 kCanSpot{-0.1654f, 0.2917f};
inline constexpr Vec2 kStreamSpot{-0.2406f, 0.2165f};
// The running machine's parts (r0 to r8) and their cold twins, with the
// point each rocks or is turned about.
struct cGeneratorPart {
  Vec2 centre;
  Vec2 pivot;
};
inline constexpr cGeneratorPart kParts[] = {
    {{-0.3308f, 0.1714f}, {-0.3308f, 0.1413f}}, {{-0.1654f, 0.1263f}, {-0.1654f, 0.0962f}},
    {{0.0f, 0.1714f}, {0.0f, 0.1413f}},         {{0.1654f, 0.1263f}, {0.1654f, 0.0962f}},
    {{0.3308f, 0.1714f}, {0.3308f, 0.1413f}},   {{-0.3308f, -0.0782f}, {-0.3308f, -0.1083f}},
    {kHandleSpot, kHandleSpot},                 {{0.1654f, -0.1985f}, {0.1654f, -0.1985f}},
    {{0.3308f, -0.2466f}, {0.3308f, -0.2466f}},
};
inline constexpr Vec2 kChainSpot{0.3458f, 0.0932f};
inline constexpr Vec2 kMovingPartSpot{0.0f, -0.0932f};

}  // namespace scene41
