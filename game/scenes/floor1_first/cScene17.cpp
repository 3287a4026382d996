#include "game/scenes/floor1_first/cScene17.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene17;

namespace {

constexpr int kRoom = MENU_SCENE_17;

constexpr Vec2 kTaurus{0.5104f, -0.1451f};

// The dust floats in the beam that falls down the stairs.
constexpr Vec2 kDustArea[] = {{-0.35f, 0.45f}, {0.05f, 0.45f}, {0.3f, -0.35f}, {-0.15f, -0.35f}};
constexpr cLightTarget kLamp[] = {{CMP_LAMP}};

constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_EXIT, .hit = {0.3f, 0.5f, 0.7f, 0.05f}, .click = EV_GOTO_SCENE_18,
                .hover = EV_CURSOR_NORTHEAST},
    cPictureRow{.id = CMP_BACK_LEFT, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_RIGHT, .picture = L"back1.jpg", .at = AtPixel(512, 0)},
    cPickupRow{.item = ITEM_TAURUS, .picture = L"taurusScene.png", .at = CentreAt(kTaurus.x, kTaurus.y),
               .hit = {0.4804f, -0.1151f, 0.5404f, -0.1751f}},
    cSparkleRow{.window = CMP_TAURUS_SPARKLE, .target = ITEM_TAURUS, .at = kTaurus},
    cPictureRow{.id = CMP_BEAM, .picture = L"light.png", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear | kNoHit},
    cPictureRow{.id = CMP_LAMP, .picture = L"lamp.png", .at = OnPixel(190, 150), .flags = kNoHit},
    cFlickerRow{.lights = kLamp},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenRadioLight.png", .at = CentreAt(-0.52f, 0.05f),
                .flags = kHidden | kAdditive | kLinear | kNoHit},
    FloatingDust(CMP_DUST, kDustArea,
                 {.area = {0.6f, 0.8f}, .centre = {-0.05f, 0.05f}, .most = 512, .alpha = 0.85f, .flags = kAdditive}),
};

constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_17_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .onActivate = 0.75f, .journal = JOURNAL_ENTRY, .lowerMusic = true,
                                 .lineRemark = {64, 56, -1}, .lineRemarkDelay = 13.0f}};

constexpr cHintRow kHints[] = {{.notFound = ITEM_TAURUS, .menu = kRoom, .spot = kTaurus}};

constexpr cIdRange kOwnIds[] = {{EV_SCENE_17_RADIO_CHECK, EV_SCENE_17_RADIO_CHECK}};

constexpr cSceneValues kValues{
    .scene = 17,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_16,
    .ambience = SND_AMBIENCE_28_STAIRS,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene17/",
    .mapQueryLine = 159,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .rows = kRows,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

cScene17::cScene17() : cSceneCartridge(kValues) {}

// The beam swells between 0.4 and 0.9 on two slow waves.
void cScene17::UpdateScene(float t) {
  beam = Ease(1.0f, kEaseWobbleSlow, 0.6f * t) * 0.5f + 0.4f;
  Component(kRoom, CMP_BEAM)->SetAlpha(beam);
}

REGISTER_CARTRIDGE(cScene17, cScene17::CART_SCENE_17)
