#pragma once
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "data/CatalogueRecords.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/shop/ShopPanel.h"
#include "ui/menus/shop/SkinBtn.h"

// The real game booted to the menu without the daily gift, then the shop opened by its
// button. Catalogue edits give a category the claim types a test needs.
class ShopFixture : public MenuFixture {
protected:
    using ShopPanel = Brindo::Scene::MainScene::UI::ShopPanel;
    using SkinBtn = Brindo::Scene::MainScene::UI::SkinBtn;
    using ClaimType = Brindo::ClaimType;

    static ShopPanel* shop() { return ui() ? ui()->GetPanel<ShopPanel>() : nullptr; }

    // Category `index` holds items of these claim types, in this order (item 0 is owned).
    static Edit Items(int index, std::vector<ClaimType> claims, Edit more = {}) {
        return [index, claims, more](Brindo::GameConfig& config, Brindo::GameAssets& assets) {
            Brindo::UnlockableContentInfo& category = assets.unlockableContentInfoArray[size_t(index)];
            const Brindo::UnlockableContent model = category.unlockableContentArray.front();
            category.unlockableContentArray.clear();
            for (ClaimType claim : claims) {
                Brindo::UnlockableContent item = model;
                item.claimType = claim;
                category.unlockableContentArray.push_back(item);
            }
            if (more) more(config, assets);
        };
    }
    static std::vector<ClaimType> Repeat(ClaimType claim, int count) { return std::vector<ClaimType>(size_t(count), claim); }

    void OpenShop(const Edit& edit = {}) {
        Boot([edit](Brindo::GameConfig& config, Brindo::GameAssets& assets) {
            config.application.enableDailyGift = false;
            if (edit) edit(config, assets);
        });
        Settle();
        Tap(std::string(Brindo::ButtonNames::kShop));
        Settle();
        ASSERT_EQ(Ui()["panel"], "ShopPanel");
    }
    // The item of the catalogue.
    static const Brindo::UnlockableContent& Item(int category, int index) {
        return Brindo::ApplicationManager::assets().unlockableContentInfoArray[size_t(category)].unlockableContentArray[size_t(index)];
    }
    // The save owns exactly these items of the category (and item 0), the first equipped.
    static void Own(int category, std::vector<int32_t> items) {
        auto& data = datas().unlockableContentDataArray()[size_t(category)];
        data.unlockedContentList = {0};
        for (int32_t i : items)
            if (i != 0) data.unlockedContentList.push_back(i);
        data.currentUnlockableContentID = 0;
    }
    // Builds the page on screen again, as a new opening would, and lays it out.
    void Rebuild() {
        shop()->CreateAndShowPage(shop()->currentTabIndex());
        app->Step();
    }
    // The object names of the page's item buttons, in the shop's order.
    static std::vector<std::string> PageNames() {
        std::vector<std::string> names;
        for (const auto& button : shop()->skinBtns())
            if (button) names.push_back(button->gameObject()->name());
        return names;
    }
    static SkinBtn* PageButton(const Brindo::UnlockableContent& item) {
        for (const auto& button : shop()->skinBtns())
            if (button && button->CompareItem(item)) return button.get();
        return nullptr;
    }
    static bool Shown(std::string_view name) { return !Button(std::string(name)).is_null(); }
    static bool Usable(std::string_view name) {
        const nlohmann::json b = Button(std::string(name));
        return !b.is_null() && b["usable"].get<bool>();
    }
    // Long enough for an item's unlock sequence to end.
    void WaitUnlock() { app->StepSeconds(1.7); }
};
