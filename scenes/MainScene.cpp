/*
 * Builds the main scene wholly in code, from the camera and services to the canvases and the
 * controller. RegisterMainScene comes first: it stores the builder functions under their names,
 * and BuildMainScene makes the objects once the scene is asked for. The builder works from the
 * bottom up, since later parts take pointers to earlier ones: the panels need the slide area and
 * the shop's stage, the UI manager needs the panels, and the scene's controller needs both
 * managers. Objects are tied together by setting component fields directly, so a part left unset
 * here stays at its default.
 */
#include "scenes/MainScene.h"

#include "app/AnimationManager.h"
#include "app/SceneNames.h"
#include "app/DelayedActionManager.h"
#include "gameplay/BrindoCamera.h"
#include "gameplay/FXManager.h"
#include "gameplay/Feedback.h"
#include "gameplay/FeedbackManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameHaptics.h"
#include "gameplay/GameSounds.h"
#include "gameplay/Level.h"
#include "gameplay/ScreenShake.h"
#include "gameplay/ThemeManager.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/input/TouchManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Layers.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextLabel3D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Build.h"
#include "scenes/ItemIconStudio.h"
#include "scenes/ShopStage.h"
#include "app/ApplicationManager.h"
#include "scenes/ui/BonusCardsTemplate.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/ChestRoomTemplate.h"
#include "scenes/ui/GamePanelTemplate.h"
#include "scenes/ui/TabIcons.h"
#include "scenes/ui/ItemUnlockPopupTemplate.h"
#include "scenes/ui/LosePopupTemplate.h"
#include "scenes/ui/MainPanelTemplate.h"
#include "scenes/ui/MoneyTopCanvasTemplate.h"
#include "scenes/ui/PopupTemplates.h"
#include "scenes/ui/ShopPanelTemplate.h"
#include "scenes/ui/WinPanelTemplate.h"
#include "scenes/ui/RatingPopupTemplate.h"
#include "scenes/ui/SettingsPopupTemplate.h"
#include "scenes/ui/WorldPictures.h"
#include "ui/framework/InformationPopup.h"
#include "ui/framework/LeaveGamePopup.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/ProcessingPopup.h"
#include "ui/framework/RatingPopup.h"
#include "ui/menus/GamePanel.h"
#include "ui/menus/LaunchGameFade.h"
#include "ui/menus/MainPanel.h"
#include "ui/menus/MainSceneManager.h"
#include "ui/menus/shop/ShopPanel.h"
#include "ui/menus/SettingsPopup.h"
#include "ui/rewards/BonusCardsPanel.h"
#include "ui/rewards/ChestRoomPanel.h"
#include "ui/rewards/ItemUnlockPopup.h"
#include "ui/rewards/LosePopup.h"
#include "ui/rewards/WinPanel.h"

namespace Brindo {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Transform;
using Platform::UI::RectTransform;

// Sorting orders of the canvases above the main one, which is built with 0. The gaps leave room
// for a new canvas, but the order must hold: popups (10) over the screens, overlays such as the
// money display (20) over the popups, then the fade and the cover.
constexpr int kPopupSortingOrder = 10;
constexpr int kOverlaySortingOrder = 20;
constexpr int kFadeSortingOrder = 100;  // over every other canvas
constexpr int kCoverSortingOrder = 110; // the start-up cover, over the fade
// Shared by the fade and the start-up cover, so both hide the scene behind the same colour.
constexpr Color kFadeColor{0.05f, 0.05f, 0.1f};
// Seconds. Both are shorter than the 1.0 default blend set on the camera brain.
constexpr float kStuntBlendIn = 0.35f;
constexpr float kStuntBlendOut = 0.8f;

// Template builder: fills the root it is given and leaves placing and starting it to the user of
// the template. The label is a child of the root, and the component keeps a reference to it so the
// text can be changed later.
void BuildFeedback(GameObject& root) {
    auto* feedback = root.AddComponent<Feedback>();
    // About half the screen's width at its distance, once popped to 1.5.
    auto* label = Build::Label(root.transform(), "Text", {}, {0.5f, Color(1.0f, 0.98f, 0.9f), Color::black, 0.12f});
    feedback->m_text = Platform::Ref<Platform::TextLabel3D>(label);
}

// Template builder for a single confetti shower that cleans up after itself. It doesn't loop, and
// its stop action destroys the object when the particles are done, so whoever creates one must not
// hold on to it. The longest-lived particles last 2.5 seconds, which sets how long the object
// stays.
void BuildConfetti(GameObject& root) {
    auto* ps = root.AddComponent<Platform::ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = false;
    ps->main.startLifetime = {1.5f, 2.5f};
    ps->main.startSpeed = {4.0f, 8.0f};
    ps->main.startSize = {0.08f, 0.16f};
    ps->main.gravityModifier = 0.4f;
    // Particles already in the air keep their own path in the world, even if the object that threw
    // them moves on with its parent.
    ps->main.simulationSpace = Platform::ParticleSimulationSpace::World;
    ps->main.stopAction = Platform::ParticleStopAction::Destroy;
    ps->main.startColor = Color(1.0f, 0.85f, 0.3f);
    // With no steady rate, the burst of 80 at time zero is the only source of particles.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {Platform::ParticleBurst{0.0f, 80, 1, 0.01f}};
    ps->shape.type = Platform::ParticleShapeType::Cone;
    ps->shape.angle = 35.0f;
    ps->shape.radius = 0.5f;
    ps->colorOverLifetime.enabled = true;
    // Colour keys first, then alpha keys. A particle stays opaque for the first 80% of its life
    // and then fades out: one that lives 2 seconds starts to fade at 1.6, so none vanishes
    // abruptly.
    ps->colorOverLifetime.gradient = Platform::Gradient(
        {{Color(1.0f, 0.3f, 0.4f), 0.0f}, {Color(0.3f, 0.8f, 1.0f), 0.5f}, {Color(0.5f, 1.0f, 0.4f), 1.0f}},
        {{1.0f, 0.0f}, {1.0f, 0.8f}, {0.0f, 1.0f}});
    // Local values, so the place and the tilt count from the parent the confetti is put under.
    root.transform()->localPosition(glm::vec3(0.0f, -1.0f, 4.0f));
    root.transform()->localEulerAngles(glm::vec3(-70.0f, 0.0f, 0.0f));
}

} // namespace

// Must run before the scene is loaded or a template is asked for by name. Nothing is built here.
void RegisterMainScene() {
    Platform::Templates::Register(std::string(FeedbackManager::kFeedbackTemplate), BuildFeedback);
    Platform::Templates::Register("Confetti", BuildConfetti);
    Platform::SceneManager::Register(std::string(SceneNames::kMainScene), 1, BuildMainScene);
    // The name comes from ShopPanel, so the panel and the stage agree on one layer. BuildMainScene
    // takes this layer and the icons' one out of the main camera's mask.
    Platform::Layers::Register(ShopStage::kLayer, Scene::MainScene::UI::ShopPanel::kShopLayerName);
    Platform::Layers::Register(ItemIconStudio::kLayer, "Icons");
}

// Fields are set after AddComponent has returned, so a component can't rely on them in its
// constructor.
void BuildMainScene() {
    Platform::Engine::Current().GetModule<Platform::UI::EventSystem>();

    // Kept in a local because the scene's controller, built last, takes the GameManager from it.
    GameObject* gameManager = GameObject::Create("GameManager");
    gameManager->AddComponent<GameManager>();
    gameManager->AddComponent<GameSounds>();
    gameManager->AddComponent<GameHaptics>();

    GameObject* services = GameObject::Create("SceneServices");
    services->AddComponent<DelayedActionManager>();
    services->AddComponent<AnimationManager>();
    services->AddComponent<ThemeManager>();

    // Main camera with its brain; the praise words ride in front of it.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag(Platform::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    camera->fieldOfView(60.0f);
    camera->farClipPlane(600.0f);
    // The shop's stage and the icons have cameras of their own.
    camera->cullingMask(Platform::LayerMask::Everything().Without(ShopStage::kLayer).Without(ItemIconStudio::kLayer));
    auto* brain = cameraObject->AddComponent<Platform::CameraBrain>();
    brain->defaultBlend = Platform::CameraBlendDefinition(Platform::CameraBlendStyle::EaseInOut, 1.0f);
    // The stunt shot comes in quickly, to catch the trick from take-off, and hands back gently.
    const std::string ride(Level::kRideCameraName), stunt(Level::kCloseUpCameraName);
    // Each entry holds for one direction only, so going in and coming back need one each: 0.35
    // seconds from ride to stunt, 0.8 from stunt to ride. Other pairs get the default blend. The
    // keys are camera names taken from Level, so a camera named differently would miss its entry.
    brain->customBlends = {{ride, stunt, {Platform::CameraBlendStyle::EaseInOut, kStuntBlendIn}},
                           {stunt, ride, {Platform::CameraBlendStyle::EaseInOut, kStuntBlendOut}}};
    cameraObject->AddComponent<BrindoCamera>();

    // A child of the camera, so the words keep their place on screen as the camera moves.
    // FeedbackPos is 7 units ahead and 1.6 up, about 13 degrees above the centre of the view.
    GameObject* feedbackObject = GameObject::Create("FeedbackManager", cameraObject->transform());
    auto* feedbackManager = feedbackObject->AddComponent<FeedbackManager>();
    Transform* feedbackPos = Build::Child(feedbackObject->transform(), "FeedbackPos", {0.0f, 1.6f, 7.0f});
    feedbackManager->m_pos = Platform::Ref<Transform>(feedbackPos);
    // Taken from the game panel's own layout, so a change to its top rows carries over to the
    // words.
    feedbackManager->m_coveredDepth = kGamePanelTopRowsDepth;
    feedbackManager->m_colors = {Color(0.95f, 0.25f, 0.35f), Color(0.2f, 0.55f, 0.95f), Color(0.55f, 0.2f, 0.85f),
                                 Color(0.1f, 0.7f, 0.35f)};

    // Interface: the slide area under everything, the fade over everything.
    BuildUISounds();
    Platform::UI::Canvas* screenCanvas = Build::ScreenCanvas("Canvas", 0);
    // Set here rather than with the other fields because the canvas didn't exist yet.
    feedbackManager->m_screenCanvas = Platform::Ref<Platform::UI::Canvas>(screenCanvas);
    Transform* canvas = screenCanvas->transform();
    // Created before the panels on the same canvas, which puts it beneath them. Built after them,
    // it would lie over their buttons.
    GameObject* slideObject = GameObject::Create<RectTransform>("SlideArea", canvas);
    auto* slideRect = Build::FillParent(slideObject->transformAs<RectTransform>());
    auto* slideArea = slideObject->AddComponent<InputControllers::SlideArea>();
    slideArea->m_rectTransform = Platform::Ref<RectTransform>(slideRect);
    auto* inputManager = slideObject->AddComponent<InputControllers::InputManager>();
    inputManager->m_slideArea = Platform::Ref<InputControllers::SlideArea>(slideArea);
    slideObject->AddComponent<InputControllers::TouchManager>();

    // The screens over the slide area, their popups and overlays, and their manager. The
    // pictures and icons come from the catalogue (none when the scene is opened alone).
    std::vector<const Platform::Sprite*> worldPictures;
    // Without the catalogue this stays as declared and the picture list stays empty. The panels
    // are built all the same, so their templates must cope with both.
    ShopStage::Parts stage;
    if (ApplicationManager::isInitialized()) {
        const GameAssets& assets = ApplicationManager::assets();
        RegisterTabIcons(assets);
        ItemIconStudio::Build(assets);
        worldPictures = WorldPictures(assets.themes);
        stage = ShopStage::Build(assets);
    }
    Scene::MainScene::UI::GamePanel* gamePanel = BuildGamePanel(canvas, slideArea);
    // Read from LosePopupTemplate so that the game panel and the lose popup follow the same choice
    // of offer.
    gamePanel->m_offerSkipOnLoss = LosePopupTemplate::offer() == LosePopupTemplate::Offer::Skip;
    // The picture list is moved into the panel and must not be used below this line.
    Scene::MainScene::UI::MainPanel* mainPanel = MainPanelTemplate::Build(canvas, slideArea, std::move(worldPictures));
    Scene::MainScene::UI::ShopPanel* shopPanel = ShopPanelTemplate::Build(canvas, stage.container, stage.picture);
    shopPanel->m_equipPS = stage.equipEffect;
    Scene::MainScene::UI::WinPanel* winPanel = WinPanelTemplate::Build(canvas);
    Scene::MainScene::UI::ChestRoomPanel* chestRoom = ChestRoomTemplate::Build(canvas);
    Scene::MainScene::UI::BonusCardsPanel* bonusCards = BonusCardsTemplate::Build(canvas);
    // Popups get a canvas of their own, so they cover every screen whatever the order in which
    // they are built.
    Transform* popupCanvas = Build::ScreenCanvas("PopupCanvas", kPopupSortingOrder)->transform();
    Scene::MainScene::UI::LosePopup* lose = LosePopupTemplate::Build(popupCanvas);
    Scene::MainScene::UI::ItemUnlockPopup* itemUnlock = ItemUnlockPopupTemplate::Build(popupCanvas);
    UI::InformationPopup* information = BuildInformationPopup(popupCanvas);
    UI::LeaveGamePopup* leave = BuildLeaveGamePopup(popupCanvas);
    UI::ProcessingPopup* processing = BuildProcessingPopup(popupCanvas);
    Scene::MainScene::UI::SettingsPopup* settings = SettingsPopupTemplate::Build(popupCanvas);
    UI::RatingPopup* rating = RatingPopupTemplate::Build(popupCanvas);
    Transform* overlayCanvas = Build::ScreenCanvas("OverlayCanvas", kOverlaySortingOrder)->transform();
    UI::MoneyTopCanvas* money = BuildMoneyTopCanvas(overlayCanvas);

    auto* uiManager = canvas->gameObject()->AddComponent<UI::MainSceneUIManager>();
    // A new panel or popup must be added to these lists as well as built, or the manager won't
    // know of it.
    uiManager->m_panels = {gamePanel, mainPanel, shopPanel, winPanel, chestRoom, bonusCards};
    uiManager->m_popups = {itemUnlock, lose, information, leave, settings, rating};
    uiManager->m_topCanvases = {money};
    // Held in a field of its own and not among the popups above.
    uiManager->m_processingPopup = processing;

    Transform* fadeCanvas = Build::ScreenCanvas("FadeCanvas", kFadeSortingOrder)->transform();
    GameObject* fadeObject = GameObject::Create<RectTransform>("Fade", fadeCanvas);
    Build::FillParent(fadeObject->transformAs<RectTransform>());
    auto* fadeImage = fadeObject->AddComponent<Platform::UI::Image>();

    GameObject* fxObject = GameObject::Create("FXManager");
    // Sits on the camera's object while FXManager has its own, hence the reference passed below.
    auto* shake = cameraObject->AddComponent<ScreenShake>();
    auto* fx = fxObject->AddComponent<FXManager>();
    fx->m_fadeImg = Platform::Ref<Platform::UI::Image>(fadeImage);
    // Clear first, then full. Both share the same red, green and blue, so going from one to the
    // other changes only the opacity.
    fx->m_fadeColors = {kFadeColor.WithAlpha(0.0f), kFadeColor};
    fx->m_screenShake = Platform::Ref<ScreenShake>(shake);

    // The cover that hides the scene until its first level is there.
    Transform* coverCanvas = Build::ScreenCanvas("CoverCanvas", kCoverSortingOrder)->transform();
    GameObject* coverObject = GameObject::Create<RectTransform>("LaunchGameFade", coverCanvas);
    Build::FillParent(coverObject->transformAs<RectTransform>());
    auto* coverImage = coverObject->AddComponent<Platform::UI::Image>();
    // Coloured at once, so the cover hides the scene from the start without waiting for FXManager.
    coverImage->color(kFadeColor);
    coverObject->AddComponent<Scene::MainScene::UI::LaunchGameFade>()->m_img = coverImage;

    // The scene's controller.
    GameObject* sceneManagerObject = GameObject::Create("MainSceneManager");
    // Built last, when the UI manager has its lists and the GameManager exists.
    auto* sceneManager = sceneManagerObject->AddComponent<Scene::MainScene::MainSceneManager>();
    sceneManager->m_UIManager = uiManager;
    sceneManager->gameManager = gameManager->GetComponent<GameManager>();
}

} // namespace Brindo
