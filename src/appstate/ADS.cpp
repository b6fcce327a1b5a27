/*
 * Keeps one app-state component alive across scene loads and makes it the route for scene changes
 * and the new-game notice. Each creation first settles which instance stays, then copies the
 * stored language and music setting into static members that other code reads directly. A scene
 * change is split in two: the name is stored at once and the load follows in a step on the next
 * frame.
 */
#include "appstate/ADS.h"

#include <cstdint>

#include "appstate/SavedState.h"
#include "platform/Element.h"
#include "platform/Notifications.h"
#include "platform/Object.h"
#include "platform/Scenes.h"

std::shared_ptr<ADS> ADS::Instance;
bool ADS::isStartPressed = false;
int ADS::music = 1;
std::string ADS::currentScene = "Start";
bool ADS::PlayerOut = false;

namespace {
// 600,000 ms, added to the service's local time in milliseconds.
constexpr std::int64_t kNewGameDelayMs = 10 * 60 * 1000;
constexpr std::string_view kNewGameIntent = R"({"action":"open_morvelina_3"})";
}  // namespace

void ADS::OnCreated() {
    // Alive rather than a null test, because the static pointer can still hold an instance that
    // was destroyed.
    if (!platform::Alive(Instance)) {
        Instance = std::static_pointer_cast<ADS>(shared_from_this());
        GetElement().MarkSurvivesSceneLoad();
    } else {
        // A later load of "Menu": this copy goes, but still applies the stored state below.
        GetElement().Destroy();
    }
    ApplyStoredLanguage();
    LoadData();
}

void ADS::ApplyStoredLanguage() {
    const std::string code = saved::Get(saved::selectedLanguage);
    if (code == "") return;
    // A code without a row ends the loop with activeLanguage untouched.
    for (const auto& row : languageCodes) {
        if (row.code == code) {
            Localizator::activeLanguage = row.member;
            return;
        }
    }
}

void ADS::LoadData() {
    music = saved::Get(saved::music);
}

void ADS::Show(std::string_view scene) {
    // The copy outlives the caller's view, which may be gone when the step resumes.
    currentScene = std::string(scene);
    StartStep(LoadScene());
}

platform::Step ADS::LoadScene() {
    co_await platform::NextFrame();
    if (currentScene != "") platform::LoadScene(currentScene);
}

void ADS::SendNewGameNotification() {
    // An unset key reads as -1 and passes; id 0 already counts as scheduled.
    if (saved::Get(saved::newGameNotificationID) >= 0) return;
    auto& service = platform::Notifications();
    platform::Notification notification;
    notification.title = Localizator::GetTextValue("newGameTitle");
    notification.text = Localizator::GetTextValue("newGameDesc");
    notification.fireTimeMs = service.LocalTimeNowMs() + kNewGameDelayMs;
    notification.intentData = std::string(kNewGameIntent);
    const int id = service.Schedule(notification, std::string(notificationChannel));
    // Stored only after scheduling, so a negative id from the service leaves the next call free to
    // try again.
    saved::Set(saved::newGameNotificationID, id);
}
