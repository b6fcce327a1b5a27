// The in-app review of chapter 6 and the share control.
#include "platform/Review.h"
#include "appstate/OutsideLinks.h"
#include "chat/Test.h"
#include "chat/sound/SoundBar.h"
#include "menu/StartUI.h"
#include "platform/Links.h"
#include "platform/Log.h"

using namespace platform;

// Called while chapter 6 loads, so the request can finish long before the review is launched.
void Test::InitReview() {
    _reviewManager = Review().CreateClient();
    StartStep(RequestReviewObject());
}

Step Test::RequestReviewObject() {
    auto request = _reviewManager ? _reviewManager->RequestReviewFlow() : nullptr;
    if (!request) co_return;
    co_await Await(request);
    if (request->GetError() != ReviewErrorCode::NoError) {
        LogInfo(ToString(request->GetError()));
        co_return;
    }
    // Stays null when the request fails, which makes LaunchReviewFlow return without showing
    // anything.
    _playReviewInfo = request->GetResult();
}

Step Test::LaunchReviewFlow() {
    if (!_reviewManager || !_playReviewInfo) co_return;
    auto launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    if (!launch) co_return;
    co_await Await(launch);
    // The info serves one launch; a later call finds it empty and returns at once.
    _playReviewInfo.reset();
    if (launch->GetError() != ReviewErrorCode::NoError) LogInfo(ToString(launch->GetError()));
}

void Test::OnCLickShare() {
    if (Alive(SoundBar::Instance) && SoundBar::Instance->Click) SoundBar::Instance->Click->Play();
    // Chapters 0 to 3 open the store page, 4 to 6 the profile page.
    Links().OpenURL(StartUI::currentChapter < 4 ? links::kThisAppStorePage : links::kProfileInstagram);
}
