#pragma once

// The app from the start of "Menu", with helpers to set up an installation and to look at the menu as a
// reader sees it.
#include <memory>
#include <string>
#include <string_view>

#include "appstate/ADS.h"
#include "headless/HeadlessApp.h"
#include "menu/StartUI.h"
#include "platform/Element.h"
#include "platform/Permissions.h"
#include "platform/Ui.h"
#include "scenes/SceneList.h"

namespace menutest {

struct MenuApp {
    headless::HeadlessApp app{[] { scenes::RegisterScenes(); }};

    // Stored state of the installation before the first run.
    void Store(std::string key, headless::HeadlessPrefs::Value value) {
        app.Prefs().Store(std::move(key), value);
    }
    // An installation that has chosen English and accepted the consent.
    void Returning() {
        Store("selectedLanguage", std::string("eng"));
        Store("PrivacyPolicyApplyWindow.Appear", 1);
    }
    void GrantBoth() {
        app.backend.permissions.Grant(platform::kPermissionCamera);
        app.backend.permissions.Grant(platform::kPermissionMicrophone);
    }

    // Builds "Menu" and runs its first frame (the start sequence).
    void Launch() {
        app.Start();
        app.Step();
    }
    // Frames until "Game" has been built (its components came into being in that frame).
    bool WaitForGame(float seconds = 2) {
        return app.RunUntil([&] { return app.World().ActiveSceneName() == "Game"; }, seconds);
    }
    // Frames until a fresh "Menu" has been built and its start sequence has run, a reload included.
    bool WaitForMenu(float seconds = 2) {
        auto old = Ui();
        return app.RunUntil(
            [&] {
                auto ui = Ui();
                return ui && ui != old;
            },
            seconds);
    }

    // Visible to the reader: active with every parent.
    bool Shown(std::string_view name) const {
        auto e = app.Find(name);
        return e && !e->IsDestroyed() && e->ActiveInHierarchy();
    }
    // The text the element shows: its own label or that of its caption child "Text".
    std::string LabelOf(std::string_view name) const {
        auto e = app.Find(name);
        if (!e) return "<no element>";
        auto t = e->GetComponent<platform::Text>();
        if (!t)
            if (auto child = e->FindChild("Text")) t = child->GetComponent<platform::Text>();
        return t ? t->text : "<no label>";
    }
    float Alpha(std::string_view name) const { return app.Get<platform::Image>(name)->color.a; }
    float LocalX(std::string_view name) const { return app.Find(name)->Rect().LocalPosition().x; }
    std::shared_ptr<StartUI> Ui() const { return app.Get<StartUI>("MenuCanvas"); }

    // The installation's stored int, or nothing ("" stands for absent).
    std::string StoredInt(std::string_view key) const {
        auto v = app.Prefs().Stored(key);
        return v && std::holds_alternative<int>(*v) ? std::to_string(std::get<int>(*v)) : "";
    }

    // Into the chooser, the consent window, the permission window and the hint, as a first-time
    // reader goes: English, the policy ticked and accepted, the permissions allowed.
    void FirstLaunchToTitle() {
        Launch();
        app.Tap("Language_eng");
        WaitForMenu();
        app.Tap("PolicyToggle");
        app.Tap("AcceptButton");
        app.Step();
        app.Tap("PermissionAllow");
        app.RunFor(2.5f);
    }
};

}  // namespace menutest
