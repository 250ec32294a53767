/*
 * Builds a scene that shows the interface's pieces on two panels, with popups and a money overlay
 * on canvases above them. BuildGalleryScene first makes a GalleryController on a switched-off
 * object; the panel builders then write their buttons, counters and one caption straight into it
 * while they lay out the screen. A MainSceneUIManager on the main canvas receives the panels,
 * popups, top canvas and processing popup. The controller gets that manager last and is then
 * switched on, so it wakes with its members filled.
 */
#include "scenes/ui/GalleryScene.h"

#include <string>

#include "app/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Build.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/CounterTemplate.h"
#include "scenes/ui/MoneyTopCanvasTemplate.h"
#include "scenes/ui/PanelTemplate.h"
#include "scenes/ui/PopupTemplates.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/InformationPopup.h"
#include "ui/framework/LeaveGamePopup.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/ProcessingPopup.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/gallery/GalleryController.h"
#include "ui/gallery/GalleryPanels.h"

namespace Brindo {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::UI::RectTransform;
namespace Style = UI::Style;
using UI::PushButton;
using PanelTemplate::FinishPanel;
using PanelTemplate::kPartOffset;
using PanelTemplate::Part;

constexpr int kBuildIndex = 2;
// The main canvas sorts at 0, so popups draw over the panels and the money overlay over both. A
// new canvas has to pick its place in this order.
constexpr int kPopupSortingOrder = 10;
constexpr int kOverlaySortingOrder = 20;
constexpr Color kSkyTop{0.28f, 0.56f, 0.98f};
constexpr Color kSkyBottom{0.45f, 0.30f, 0.86f};
constexpr Color kCard{0.05f, 0.06f, 0.20f, 0.28f};
constexpr glm::vec2 kCell{500.0f, 250.0f};
constexpr float kGridTop = 400.0f;            // centre of the first row, from the screen's centre
constexpr float kCaptionGap = 112.0f;         // caption centre below its button's
constexpr glm::vec2 kNavButton{236.0f, 140.0f};
constexpr int kNavFont = 42;
constexpr float kNavY = 150.0f;               // nav bar centre, above the bottom edge

// Two layers make the sky: a flat image in the bottom colour, and over it a gradient sprite tinted
// with the top colour. The flat image takes no raycasts, so it does not catch touches meant for
// something else.
void Background(Platform::Transform* canvas) {
    RectTransform* back = Style::Stretched("Background", canvas);
    auto* bottom = back->gameObject()->AddComponent<Platform::UI::Image>();
    bottom->color(kSkyBottom);
    bottom->raycastTarget(false);
    RectTransform* gradient = Style::Stretched("Gradient", back);
    // Aspect is switched off so that the gradient fills the whole screen, whatever its shape,
    // instead of keeping the sprite's proportions.
    Style::Icon(gradient, "gradient_vertical", kSkyTop)->preserveAspect(false);
}

// Both lines stretch across the parent and are 80 units narrower than it, which leaves 40 at each
// side. The title hangs from 190 to 300 below the top edge and the subtitle starts right there, so
// a taller title needs the subtitle moved too. The subtitle's text is returned; the title's is
// not.
Platform::UI::Text* Heading(RectTransform* parent, const std::string& title, const std::string& subtitle) {
    RectTransform* rt = Style::MakeRect("Title", parent, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                        glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -190.0f), glm::vec2(-80.0f, 110.0f));
    Style::Label(rt, title, Style::kFontTitle + 20);
    RectTransform* sub = Style::MakeRect("Subtitle", parent, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                         glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -300.0f), glm::vec2(-80.0f, 70.0f));
    return Style::Label(sub, subtitle, Style::kFontBody, Color(1.0f, 1.0f, 1.0f, 0.9f));
}

// A button with its caption under it, in the grid cell (column, row).
PushButton* Cell(RectTransform* grid, int column, int row, const Style::ButtonSpec& look, const std::string& caption,
                 Platform::UI::Text** captionOut = nullptr,
                 const std::function<void(PushButton&)>& configure = {}) {
    // Columns 0 and 1 land at x = -250 and 250, either side of the middle. Rows go down from 400
    // in steps of 250, so row 3 is centred at -350.
    const glm::vec2 centre((column - 0.5f) * kCell.x, kGridTop - row * kCell.y);
    RectTransform* cell = Style::Centered(look.name + "Cell", grid, centre, kCell);
    PushButton* button = BuildPushButton(cell, look, configure);
    button->rectTransform()->anchoredPosition(glm::vec2(0.0f, 20.0f));
    // The button is raised by 20, so its caption sits at 20 - 112 = -92. At 60 high it reaches
    // down to -122, just inside the cell's lower edge at -125.
    RectTransform* text = Style::Centered("Caption", cell, glm::vec2(0.0f, 20.0f - kCaptionGap), glm::vec2(kCell.x, 60.0f));
    Platform::UI::Text* label = Style::Label(text, caption, Style::kFontSmall);
    if (captionOut) *captionOut = label;
    return button;
}

// Fills in just the fields the gallery varies; the rest of the ButtonSpec keeps its defaults, and
// callers may still change it, as NavButton does with the font size.
Style::ButtonSpec Look(const std::string& name, const std::string& text, Style::Tone tone, const std::string& icon = {},
                       glm::vec2 size = Style::kButtonSize) {
    Style::ButtonSpec look;
    look.name = name;
    look.text = text;
    look.tone = tone;
    look.icon = icon;
    look.size = size;
    return look;
}

PushButton* NavButton(RectTransform* bar, int index, const std::string& name, const std::string& text, Style::Tone tone,
                      const std::string& icon = {}) {
    Style::ButtonSpec look = Look(name, text, tone, icon, kNavButton);
    look.fontSize = kNavFont;
    PushButton* button = BuildPushButton(bar, look);
    // Four slots, 256 apart, centred on the bar: index 0 to 3 gives x = -384, -128, 128 and 384.
    // Another index would land outside the row.
    button->rectTransform()->anchoredPosition(glm::vec2((index - 1.5f) * (kNavButton.x + 20.0f), 0.0f));
    return button;
}

// Anchored to the bottom edge of the part with a centred pivot, so kNavY is the distance from that
// edge to the middle of the buttons.
RectTransform* NavBar(RectTransform* part) {
    return Style::MakeRect("Nav", part, glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f), glm::vec2(0.5f),
                           glm::vec2(0.0f, kNavY), glm::vec2(1000.0f, kNavButton.y));
}

// Lays out eight cells in two columns and four rows, then the bar of four buttons. Buttons that
// the controller has to react to are stored in it as they are made; the others are there to be
// looked at and pressed.
UI::Gallery::ButtonsPanel* BuildButtonsPanel(Platform::Transform* canvas, UI::Gallery::GalleryController& c) {
    auto* panel = PanelTemplate::PanelRoot<UI::Gallery::ButtonsPanel>(canvas, "ButtonsPanel");
    Heading(Part(panel, "Header", glm::vec2(0.0f, kPartOffset)), "Gallery", "Every state of a button");

    RectTransform* grid = Part(panel, "Grid", glm::vec2(0.0f, -kPartOffset));
    // The card's centre is halfway between rows 0 and 3: 400 - 375 = 25. Its size of 1020 by 1020
    // leaves a rim of 10 around the 1000 by 1000 of cells. It is made before them so that it lies
    // behind.
    RectTransform* card = Style::Centered("Card", grid, glm::vec2(0.0f, kGridTop - 1.5f * kCell.y),
                                          glm::vec2(2.0f * kCell.x + 20.0f, 4.0f * kCell.y + 20.0f));
    Style::RoundedBox(card, kCard, Style::kRadiusLarge);

    Cell(grid, 0, 0, Look("PlayButton", "Play", Style::Tone::Green, "play"), "Usable");
    Cell(grid, 1, 0, Look("LockedButton", "Locked", Style::Tone::Blue, "lock"), "Unusable", nullptr,
         [](PushButton& b) { b.isInteractable(false); });
    Cell(grid, 0, 1, Look("OfferButton", "Free", Style::Tone::Yellow, "video"), "Reward offer", nullptr,
         [](PushButton& b) { b.AdButton(true); });
    c.m_offersButton = Cell(grid, 1, 1, Look("OffersButton", "Offers on", Style::Tone::Grey), "Offers switch");
    Cell(grid, 0, 2, Look("ShopButton", "Shop", Style::Tone::Blue, "cart"), "Badge")->ShowNotification("!");
    Cell(grid, 1, 2, Look("ShineButton", "Collect", Style::Tone::Green), "Shining", nullptr,
         [](PushButton& b) { b.m_isShining = true; });
    Cell(grid, 0, 3, Look("BounceButton", "Claim", Style::Tone::Purple, "star"), "Bouncing", nullptr,
         [](PushButton& b) { b.m_isBouncing = true; });
    // Cell hands the caption back through a plain pointer, so a local takes it and the
    // controller's member is set afterwards.
    Platform::UI::Text* holdCaption = nullptr;
    c.m_holdButton = Cell(grid, 1, 3, Look("HoldButton", "+1", Style::Tone::Red), "Hold to repeat", &holdCaption,
                          [](PushButton& b) {
                              b.m_repeatOnHold = true;
                              // Half a second of holding before repeats begin, then one every
                              // tenth of a second.
                              b.m_holdDelay = 0.5f;
                              b.m_holdFrequency = 0.1f;
                          });
    c.m_holdCaption = holdCaption;

    RectTransform* bar = NavBar(Part(panel, "Bottom", glm::vec2(0.0f, -kPartOffset)));
    c.m_nextButton = NavButton(bar, 0, "NextButton", "Next", Style::Tone::Green);
    c.m_popupsButton = NavButton(bar, 1, "PopupsButton", "Popups", Style::Tone::Blue);
    c.m_processingButton = NavButton(bar, 2, "WaitButton", "Wait", Style::Tone::Purple);
    c.m_payButton = NavButton(bar, 3, "PayButton", "+250", Style::Tone::Yellow, "coin");
    FinishPanel(panel);
    return panel;
}

// Builds the standard counter at a larger size and then moves its root to `y`, with the caption
// centred 120 below. At 150 high the counter ends 75 below its centre, and the caption's box
// starts at 90, so 15 units stay free between them.
UI::CurrencyCounter* BigCounter(RectTransform* parent, const std::string& name, const std::string& icon, float y,
                                const std::string& caption) {
    CounterOptions look;
    look.name = name;
    look.icon = icon;
    look.size = glm::vec2(600.0f, 150.0f);
    UI::CurrencyCounter* counter = BuildCurrencyCounter(parent, look);
    counter->m_rectTransformParent->anchoredPosition(glm::vec2(0.0f, y));
    RectTransform* text = Style::Centered(name + "Caption", parent, glm::vec2(0.0f, y - 120.0f), glm::vec2(900.0f, 60.0f));
    Style::Label(text, caption, Style::kFontSmall);
    return counter;
}

UI::Gallery::CountersPanel* BuildCountersPanel(Platform::Transform* canvas, UI::Gallery::GalleryController& c) {
    auto* panel = PanelTemplate::PanelRoot<UI::Gallery::CountersPanel>(canvas, "CountersPanel");
    Heading(Part(panel, "Header", glm::vec2(0.0f, kPartOffset)), "Counters", "They count up and down");

    // This part's offset is sideways, unlike those of the header and the bottom bar, which point
    // up and down.
    RectTransform* body = Part(panel, "Body", glm::vec2(kPartOffset * 2.5f, 0.0f));
    RectTransform* card = Style::Centered("Card", body, glm::vec2(0.0f, 120.0f), glm::vec2(1000.0f, 760.0f));
    Style::RoundedBox(card, kCard, Style::kRadiusLarge);
    c.m_scoreCounter = BigCounter(body, "ScoreCounter", "star", 330.0f, "Counts over a second; small changes burst");
    c.m_distanceCounter = BigCounter(body, "DistanceCounter", "trophy", -30.0f, "Large amounts are written short");

    RectTransform* bar = NavBar(Part(panel, "Bottom", glm::vec2(0.0f, -kPartOffset)));
    c.m_backButton = NavButton(bar, 0, "BackButton", "Back", Style::Tone::Grey, "arrow_left");
    // Slot 3 puts this at the right end, the place of the pay button on the buttons panel; slots 1
    // and 2 stay empty.
    c.m_spendButton = NavButton(bar, 3, "SpendButton", "-100", Style::Tone::Red, "coin");
    FinishPanel(panel);
    return panel;
}

} // namespace

// The builder is passed as a function and not called, so registering makes no objects here.
void RegisterGalleryScene() { Platform::SceneManager::Register(std::string(SceneNames::kGallery), kBuildIndex, BuildGalleryScene); }

void BuildGalleryScene() {
    Platform::Engine::Current().GetModule<Platform::UI::EventSystem>();
    BuildUISounds();

    Platform::UI::Canvas* canvas = Build::ScreenCanvas("Canvas", 0);
    Platform::Transform* root = canvas->transform();
    Background(root);
    auto* controllerObject = GameObject::Create("Gallery");
    // Switched off before the component is added, so the controller does not wake while its
    // buttons, counters and manager are still unset. The object exists this early because the
    // panel builders need the controller to write into.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<UI::Gallery::GalleryController>();

    UI::AUIPanel* buttons = BuildButtonsPanel(root, *controller);
    UI::AUIPanel* counters = BuildCountersPanel(root, *controller);

    Platform::Transform* popupCanvas = Build::ScreenCanvas("PopupCanvas", kPopupSortingOrder)->transform();
    UI::InformationPopup* information = BuildInformationPopup(popupCanvas);
    UI::LeaveGamePopup* leave = BuildLeaveGamePopup(popupCanvas);
    UI::ProcessingPopup* processing = BuildProcessingPopup(popupCanvas);

    Platform::Transform* overlayCanvas =
        Build::ScreenCanvas("OverlayCanvas", kOverlaySortingOrder)->transform();
    UI::MoneyTopCanvas* money = BuildMoneyTopCanvas(overlayCanvas);

    // The main scene's manager, so the back key on the first panel asks to leave.
    GameObject* canvasObject = canvas->gameObject();
    auto* manager = canvasObject->AddComponent<UI::MainSceneUIManager>();
    // Buttons go first, since the first panel is the one where the back key asks to leave.
    manager->m_panels = {buttons, counters};
    manager->m_popups = {information, leave};
    manager->m_topCanvases = {money};
    // The processing popup has a member of its own and is left out of the popup list above.
    manager->m_processingPopup = processing;
    // Registered once the scene wakes (it is built held).
    controller->m_uiManager = manager;
    controllerObject->SetActive(true);
}

} // namespace Brindo
