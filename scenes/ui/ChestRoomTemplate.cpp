/*
 * Builds the chest room, where keys open nine chests, and hands its parts to the panel that runs
 * it. Chest makes one chest with both possible contents hidden inside it, and ChestController
 * supplies the shared clips that swap the chest for one of them. Those clips find their targets by
 * child name, so the names used in Chest and ChestController must agree. Build creates the screen
 * from back to front, gathers chests and keys in index order, and calls FinishPanel after the
 * references are set.
 */
#include "scenes/ui/ChestRoomTemplate.h"

#include <string>

#include "app/ButtonNames.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/PanelTemplate.h"
#include "scenes/ui/RewardEffects.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/rewards/ChestBehaviour.h"
#include "ui/rewards/ChestIntroKey.h"
#include "ui/rewards/ChestRoomPanel.h"

namespace Brindo {
namespace {

using Platform::AnimationClip;
using Platform::Color;
using Platform::GameObject;
using Platform::UI::CanvasGroup;
using Platform::UI::Image;
using Platform::UI::RectTransform;
namespace Style = UI::Style;
using Scene::MainScene::UI::ChestBehaviour;
using Scene::MainScene::UI::ChestIntroKey;
using Scene::MainScene::UI::ChestRoomPanel;

// ---- layout (from the screen's centre) ----
constexpr float kTitleY = 720.0f;
constexpr float kBestY = 520.0f;
constexpr glm::vec2 kBest{780.0f, 210.0f};
constexpr float kBannerY = -70.0f;
// Three chests at a spacing of 310 span 2 * 310 + 280 = 900 each way, which leaves 40 at the sides
// and 30 above and below. A larger spacing or chest needs a larger banner, since the banner clips
// its content.
constexpr glm::vec2 kBanner{980.0f, 960.0f};
constexpr float kChestSpacing = 310.0f;
constexpr glm::vec2 kChest{280.0f, 280.0f};
constexpr float kChestIcon = 240.0f;
constexpr float kBottomY = -680.0f;
constexpr glm::vec2 kKeysBack{520.0f, 160.0f};
constexpr float kKeySpacing = 150.0f;
constexpr float kKeySide = 120.0f;
constexpr glm::vec2 kExtraKeys{620.0f, 170.0f};
// Measured from the extra-keys button at -680, so it ends up at -860 on the screen.
constexpr float kNoThanksY = -180.0f;  // under the extra keys
constexpr glm::vec2 kNoThanks{420.0f, 110.0f};
constexpr float kIntroSpacing = 270.0f;
constexpr float kIntroKey = 240.0f;

// ---- colours ----
constexpr Color kRoom{0.13f, 0.07f, 0.27f, 0.98f};
constexpr Color kBannerBack{0.05f, 0.03f, 0.14f, 0.55f};
constexpr Color kBestBack{0.04f, 0.03f, 0.12f, 0.75f};
constexpr Color kKeysColor{1.0f, 0.80f, 0.22f};
constexpr glm::vec2 kChestShadow{230.0f, 64.0f};  // the soft shadow on the banner under a chest
constexpr Color kKeyHole{0.0f, 0.0f, 0.0f, 0.35f};

// Builds the idle loop and the two opening clips. The paths are names of children of the object
// that carries the animator, the button's face; a child renamed in Chest() would no longer be
// moved. The face itself isn't keyed, which leaves its scale free for the button's press
// animation.
Platform::AnimatorControllerPtr ChestController() {
    using V = glm::vec3;
    const V zero(0.0f), one(1.0f);
    auto idle = AnimationClip::Create(ChestBehaviour::kIdle, 1.6f, true);
    // The chest rises 14 units and tilts from -3 to 3 over the first half and returns in the
    // second. The shadow is smallest at 0.8 s, when the chest is highest, which makes it look
    // lifted. First and last keys are equal, so the loop has no jump.
    idle->Position("Chest", {{0.0f, zero}, {0.8f, V(0.0f, 14.0f, 0.0f)}, {1.6f, zero}}, Platform::KeyInterpolation::Smooth)
        .Rotation("Chest", {{0.0f, V(0, 0, -3)}, {0.8f, V(0, 0, 3)}, {1.6f, V(0, 0, -3)}}, Platform::KeyInterpolation::Smooth)
        .Scale("Chest", {{0.0f, one}})
        .Scale("Shadow", {{0.0f, one}, {0.8f, V(0.85f, 0.8f, 1.0f)}, {1.6f, one}}, Platform::KeyInterpolation::Smooth)
        .Active("Chest", {{0.0f, true}})
        .Active("Shadow", {{0.0f, true}})
        .Active("Coins", {{0.0f, false}})
        .Active("Skin", {{0.0f, false}});
    // Makes an opening clip for one kind of content. The chest squashes at 0.12 s and has shrunk
    // to nothing by 0.3 s. The content is switched on at 0.22 s at zero size, swells to 1.25 at
    // 0.45 s and settles at 1 by 0.7 s, so it starts to grow while the last of the chest
    // disappears. The other content isn't keyed here and stays as Idle left it.
    const auto open = [&](const char* name, const char* content) {
        auto clip = AnimationClip::Create(name, 0.7f);
        clip->Scale("Chest", {{0.0f, one}, {0.12f, V(1.3f, 0.8f, 1.0f)}, {0.3f, zero}}, Platform::KeyInterpolation::Smooth)
            .Position("Chest", {{0.0f, zero}})
            .Active("Chest", {{0.0f, true}, {0.3f, false}})
            .Scale("Shadow", {{0.0f, one}, {0.3f, zero}})
            .Active("Shadow", {{0.0f, true}, {0.3f, false}})
            .Active(content, {{0.0f, false}, {0.22f, true}})
            .Scale(content, {{0.0f, zero}, {0.22f, zero}, {0.45f, V(1.25f)}, {0.7f, one}}, Platform::KeyInterpolation::Smooth);
        return clip;
    };
    Platform::AnimatorControllerBuilder b("Chest");
    b.Trigger(ChestBehaviour::kOpenCoins).Trigger(ChestBehaviour::kOpenSkin);
    // No transition leads back to Idle, so an opened chest keeps showing its content after the
    // clip has ended.
    b.State(ChestBehaviour::kIdle, idle).Default();
    b.State(ChestBehaviour::kOpenCoins, open(ChestBehaviour::kOpenCoins, "Coins"));
    b.State(ChestBehaviour::kOpenSkin, open(ChestBehaviour::kOpenSkin, "Skin"));
    // The opening starts at once, with no blend from the idle bob, so the clip's switches and
    // sizes keep to their times.
    b.AnyState(ChestBehaviour::kOpenCoins).If(ChestBehaviour::kOpenCoins).Duration(0.0f);
    b.AnyState(ChestBehaviour::kOpenSkin).If(ChestBehaviour::kOpenSkin).Duration(0.0f);
    // Set on the first call and shared by the nine chests, so the clips can't depend on a chest's
    // index.
    static const Platform::AnimatorControllerPtr controller = b.Build();
    return controller;
}

ChestBehaviour* Chest(RectTransform* banner, int index) {
    // The column is index % 3 and the row is index / 3 in whole numbers, counted from the upper
    // left. Index 0 gives (-310, 310); index 5 gives column 2 and row 1, so (310, 0). Dividing
    // after the conversion to float would break the rows.
    const glm::vec2 at(float(index % 3 - 1) * kChestSpacing, float(1 - index / 3) * kChestSpacing);
    RectTransform* slot = Style::Centered("ChestSlot" + std::to_string(index), banner, at, kChest);
    RectTransform* face = nullptr;
    UI::PushButton* button = BuildPlainPushButton(slot, std::string(ButtonNames::kChestPrefix) + std::to_string(index), kChest, &face);
    // The shadow lies 0.42 * 280 = 117.6 below the centre, near the chest's foot. Releasing the
    // aspect lets it take its flat 230 by 64 shape.
    Style::Icon(Style::Centered("Shadow", face, glm::vec2(0.0f, -0.42f * kChest.y), kChestShadow), "shadow")
        ->preserveAspect(false);
    Style::Icon(Style::Centered("Chest", face, glm::vec2(0.0f), glm::vec2(kChestIcon)), "chest");

    // Coins and skin both fill the face and overlap, so an opening clip shows just one of them.
    // The two names are the paths the clips use.
    RectTransform* coins = Style::Stretched("Coins", face);
    Style::Icon(Style::Centered("Glow", coins, glm::vec2(0.0f, 20.0f), glm::vec2(260.0f)), "glow", Color(1.0f, 0.85f, 0.3f, 0.8f));
    Style::Icon(Style::Centered("Coin", coins, glm::vec2(0.0f, 36.0f), glm::vec2(150.0f)), "coin");
    Platform::UI::Text* amount = Style::Label(Style::Centered("Amount", coins, glm::vec2(0.0f, -86.0f), glm::vec2(270.0f, 80.0f)),
                                              "0", Style::kFontHeading, Style::kSelected);
    RectTransform* skin = Style::Stretched("Skin", face);
    Style::Icon(Style::Centered("Glow", skin, glm::vec2(0.0f), glm::vec2(300.0f)), "glow", Color(1.0f, 0.9f, 0.4f, 0.95f));
    Style::ItemDisc(Style::Centered("Disc", skin, glm::vec2(0.0f), glm::vec2(200.0f)));
    Image* icon = Style::Icon(Style::Centered("Icon", skin, glm::vec2(0.0f), glm::vec2(170.0f)), "star");
    // Both are hidden from the start, so neither shows before the animator has applied Idle.
    coins->gameObject()->SetActive(false);
    skin->gameObject()->SetActive(false);

    auto* chest = button->gameObject()->AddComponent<ChestBehaviour>();
    // The animator goes on the face, the parent of the four animated children, while the behaviour
    // sits beside the button on the root.
    chest->m_animator = face->gameObject()->AddComponent<Platform::Animator>(ChestController());
    chest->m_button = button;
    chest->m_coinsText = amount;
    chest->m_skinImage = icon;
    // Made after the contents, so the sparks are drawn over them.
    chest->m_openPS = RewardEffects::SparkBurst(face, "OpenBurst", 40, 800.0f, 34.0f, Style::kSelected);
    return chest;
}

ChestIntroKey* IntroKey(RectTransform* parent, int index) {
    // Index 1 is the centre: the keys stand at x = -270, 0 and 270.
    RectTransform* slot =
        Style::Centered("IntroKey" + std::to_string(index), parent, glm::vec2(float(index - 1) * kIntroSpacing, 0.0f),
                        glm::vec2(kIntroKey));
    // The glow is half as large again as the key, 360 against 240. It is created first so that it
    // lies behind.
    RectTransform* back = Style::Centered("Back", slot, glm::vec2(0.0f), glm::vec2(kIntroKey * 1.5f));
    Style::Icon(back, "glow", Color(1.0f, 0.85f, 0.35f, 0.85f));
    RectTransform* key = Style::Stretched("Key", slot);
    Style::Icon(key, "key", kKeysColor);
    auto* intro = slot->gameObject()->AddComponent<ChestIntroKey>();
    intro->m_keyImg = key;
    intro->m_backKeyImg = back;
    intro->m_showPS = RewardEffects::SparkBurst(slot, "Sparkle", 36, 700.0f, 30.0f, Style::kSelected);
    // A pop past full size and back.
    intro->m_keyCurve = Platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 4.0f}, {0.45f, 1.18f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    return intro;
}

// A group that fades and slides on its own: its canvas group on its rectangle.
CanvasGroup* Group(RectTransform* rt) {
    // A canvas group passes its alpha on to its children, so one value fades the whole block,
    // whichever images and labels it holds.
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    return group;
}

} // namespace

ChestRoomPanel* ChestRoomTemplate::Build(Platform::Transform* canvas) {
    auto* panel = PanelTemplate::PanelRoot<ChestRoomPanel>(canvas, "ChestRoomPanel");
    RectTransform* root = Platform::UI::RectTransform::From(panel->transform());
    // The first child of the root, so it lies behind the rest of the screen.
    Style::Veil(root, kRoom);
    Image* rays = Style::Icon(Style::Centered("Rays", root, glm::vec2(0.0f, kBestY), glm::vec2(1100.0f)), "white",
                              Color(1.0f, 0.8f, 0.35f, 0.35f));
    rays->sprite(RewardEffects::SunRays());
    Style::Label(Style::Centered("Title", root, glm::vec2(0.0f, kTitleY), glm::vec2(1000.0f, 140.0f)), "CHEST ROOM",
                 Style::kFontTitle + 20, Style::kSelected);

    // The best prize.
    RectTransform* best = Style::Centered("BestReward", root, glm::vec2(0.0f, kBestY), kBest);
    CanvasGroup* bestGroup = Group(best);
    Style::RoundedBox(Style::Stretched("Back", best), kBestBack, Style::kRadiusLarge);
    Style::Label(Style::MakeRect("Caption", best, glm::vec2(0.0f, 0.5f), glm::vec2(0.0f, 0.5f), glm::vec2(0.0f, 0.5f),
                                 glm::vec2(50.0f, 0.0f), glm::vec2(400.0f, 120.0f)),
                 "BEST PRIZE", Style::kFontHeading, Style::kLabel, Style::kInk, Platform::TextAnchor::MiddleLeft);
    // The coins take x from 50 to 350 in the prize box and the skin below takes 145 to 315. They
    // share the place, so just one holder should be active at a time; both are left active here.
    RectTransform* coinsHolder = Style::Centered("Coins", best, glm::vec2(200.0f, 0.0f), glm::vec2(300.0f, 160.0f));
    Style::Icon(Style::Centered("Coin", coinsHolder, glm::vec2(-90.0f, 0.0f), glm::vec2(120.0f)), "coin");
    Platform::UI::Text* coinsText = Style::Label(
        Style::Centered("Amount", coinsHolder, glm::vec2(50.0f, 0.0f), glm::vec2(180.0f, 100.0f)), "0", Style::kFontHeading,
        Style::kSelected, Style::kInk, Platform::TextAnchor::MiddleLeft);
    RectTransform* skinHolder = Style::Centered("Skin", best, glm::vec2(230.0f, 0.0f), glm::vec2(170.0f));
    Style::Icon(Style::Centered("Glow", skinHolder, glm::vec2(0.0f), glm::vec2(250.0f)), "glow", Color(1.0f, 0.9f, 0.4f, 0.9f));
    Style::ItemDisc(Style::Stretched("Disc", skinHolder));
    Image* skinImage = Style::Icon(Style::Stretched("Icon", skinHolder, 14.0f), "star");
    // Centred 10 inside the upper right corner and 100 wide, so it hangs 40 over the box's edge
    // like a stamp.
    Image* check = Style::Icon(Style::MakeRect("Check", best, glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(0.5f),
                                               glm::vec2(-10.0f, -10.0f), glm::vec2(100.0f)),
                               "check", Style::ColorsOf(Style::Tone::Green).face);

    // The nine chests in their banner, which grows open.
    RectTransform* banner = Style::Centered("ChestBanner", root, glm::vec2(0.0f, kBannerY), kBanner);
    Style::RoundedBox(Style::Stretched("Back", banner), kBannerBack, Style::kRadiusLarge);
    // The mask clips the chests to the banner's current size. They are placed from its centre with
    // fixed sizes, so opening the banner uncovers them without moving or stretching them.
    banner->gameObject()->AddComponent<Platform::UI::RectMask>();
    std::vector<Platform::Ref<ChestBehaviour>> chests;
    // The place in the list equals the number in the chest's button name and its place in the
    // grid.
    for (int i = 0; i < 9; ++i) chests.emplace_back(Chest(banner, i));

    // The keys left.
    RectTransform* keys = Style::Centered("Keys", root, glm::vec2(0.0f, kBottomY), kKeysBack);
    CanvasGroup* keysGroup = Group(keys);
    // The counter is there to be looked at, and it shares its place with the offer's buttons, so
    // it lets touches pass through.
    keysGroup->blocksRaycasts(false);
    Style::Pill(Style::Stretched("Back", keys), kBestBack);
    std::vector<Platform::Ref<RectTransform>> keyImages;
    for (int i = 0; i < ChestRoomPanel::kKeys; ++i) {
        // Centres the row for three keys, at x = -150, 0 and 150. Another value of kKeys would
        // need a new offset here and in IntroKey, and new wording in "3 KEYS!".
        const glm::vec2 at(float(i - 1) * kKeySpacing, 0.0f);
        // The dark hole stays in place under the key, so a key that is hidden or moved away leaves
        // its outline. Just the bright keys are collected for the panel, from left to right.
        Style::Icon(Style::Centered("Hole", keys, at, glm::vec2(kKeySide)), "key", kKeyHole);
        RectTransform* key = Style::Centered("Key" + std::to_string(i), keys, at, glm::vec2(kKeySide));
        Style::Icon(key, "key", kKeysColor);
        keyImages.emplace_back(key);
    }

    // The offer once the keys are spent.
    RectTransform* buttons = Style::Centered("Buttons", root, glm::vec2(0.0f, kBottomY), kExtraKeys);
    // The group is on the rectangle that holds both the offer and the refusal, so they appear and
    // leave together. It stands where the keys are, which is why the two blocks are faded
    // separately.
    CanvasGroup* buttonsGroup = Group(buttons);
    UI::PushButton* extra =
        BuildPushButton(buttons, Style::Button(ButtonNames::kExtraKeys, "+3 KEYS", Style::Tone::Yellow, "video", kExtraKeys),
                        [](UI::PushButton& b) {
        // Set before the button wakes; BuildPushButton runs this function while its root is still
        // off.
        b.AdButton(true);
        b.m_isShining = true;
        b.m_isBouncing = true;
    });
    RectTransform* noThanksSlot = Style::Centered("NoThanksSlot", buttons, glm::vec2(0.0f, kNoThanksY), kNoThanks);
    UI::PushButton* noThanks = BuildPushButton(
        noThanksSlot, Style::Button(ButtonNames::kChestNoThanks, "NO THANKS", Style::Tone::Grey, "", kNoThanks, Style::kFontBody));

    // The intro: three keys over the closed banner.
    RectTransform* intro = Style::Stretched("IntroKeys", root);
    CanvasGroup* introGroup = Group(intro);
    introGroup->blocksRaycasts(false);
    Style::Label(Style::Centered("Caption", intro, glm::vec2(0.0f, 230.0f), glm::vec2(1000.0f, 120.0f)), "3 KEYS!",
                 Style::kFontTitle, Style::kLabel);
    std::vector<Platform::Ref<ChestIntroKey>> introKeys;
    for (int i = 0; i < ChestRoomPanel::kKeys; ++i) introKeys.emplace_back(IntroKey(intro, i));

    // A small rectangle that marks a place: this one for the burst at the best prize, the next for
    // the burst at the key row.
    RectTransform* coinsAt = Style::Centered("CoinsBurstAt", root, glm::vec2(0.0f, kBestY), glm::vec2(10.0f));
    panel->m_coinsPS = RewardEffects::SparkBurst(coinsAt, "CoinsBurst", 60, 1000.0f, 36.0f, Style::kCoin);
    RectTransform* keysAt = Style::Centered("KeysBurstAt", root, glm::vec2(0.0f, kBottomY), glm::vec2(10.0f));
    panel->m_extraKeysPS = RewardEffects::SparkBurst(keysAt, "KeysBurst", 50, 900.0f, 34.0f, kKeysColor);

    panel->m_introKeyCanvasGroup = introGroup;
    panel->m_introKeyArray = introKeys;
    panel->m_bestRewardCanvasGroup = bestGroup;
    panel->m_bestRewardRectTfm = best;
    panel->m_bestRewardCheck = check;
    panel->m_coinsRewardHolder = coinsHolder->gameObject();
    panel->m_coinsRewardText = coinsText;
    panel->m_skinRewardHolder = skinHolder->gameObject();
    panel->m_skinRewardImage = skinImage;
    panel->m_chestBannerRctTfm = banner;
    // The panel gets plain lists, so an index must mean the same chest, key or intro key here as
    // it did when they were built.
    panel->m_chestBehaviours = chests;
    panel->m_keyContainerCanvasGroup = keysGroup;
    panel->m_keyContainerRectTfm = keys;
    panel->m_keyRectTfmArray = keyImages;
    panel->m_btnContainerCanvasGroup = buttonsGroup;
    panel->m_btnContainerRectTfm = buttons;
    panel->m_rewardedKeysButton = extra;
    panel->m_noThanksBtn = noThanks;
    // Comes after the assignments, so the panel is complete when it is finished; new members
    // belong above this call.
    PanelTemplate::FinishPanel(panel);
    return panel;
}

} // namespace Brindo
