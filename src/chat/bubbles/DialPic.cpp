/*
 * Fills a picture bubble from a resource name or a ready sprite, and opens the picture full width
 * over the chat. Both ShowMsg forms scroll the chat and then release Test::wait, so taps work
 * again. ZoomIn builds a panel on the chat's canvas that covers the screen, and a click on it
 * leads to ZoomOut.
 */
#include "chat/bubbles/DialPic.h"

#include "chat/bubbles/BubbleCommon.h"
#include "platform/Resources.h"

using namespace platform;
using bubbles::ScrollChat;

void DialPic::ShowMsg(const std::string& id) {
    if (imgField) imgField->sprite = Resources().LoadSprite(id);
    ScrollChat();
    // Released even when there is no image field, or the chat would stay blocked.
    Test::wait = false;
}

void DialPic::ShowMsg(std::shared_ptr<Sprite> photo) {
    if (imgField) {
        imgField->sprite = std::move(photo);
        imgField->preserveAspect = true;
    }
    ScrollChat();
    Test::wait = false;
}

void DialPic::ZoomIn() {
    // Without a picture (a missing resource) there is nothing to open.
    if (!imgField || !imgField->sprite || imgField->sprite->rect.width <= 0) return;
    // Unlike ScrollChat, this needs a chat that is still alive, because the view is attached to
    // its canvas.
    if (!Alive(Test::instance) || !Test::instance->Canvas) return;
    const int W = ScreenWidth();
    const int H = ScreenHeight();
    const auto sprite = imgField->sprite;

    auto picture = Element::Create("", nullptr);
    auto panelElement = Element::Create("Panel", nullptr);
    panel = panelElement;
    panelElement->SetParent(Test::instance->Canvas.get(), true);
    panelElement->Rect().sizeDelta = {static_cast<float>(W), static_cast<float>(H)};
    // Integer halves keep the centre on whole pixels: a width of 1081 gives 540.
    const Vector3 centre{static_cast<float>(W / 2), static_cast<float>(H / 2), 0};
    panelElement->Rect().SetWorldPosition(centre);
    auto shade = panelElement->AddComponent<Image>();
    // Half-transparent black dims the chat behind the picture.
    shade->color = {0, 0, 0, 0.5f};

    auto image = picture->AddComponent<Image>();
    image->sprite = sprite;
    // As a child of the panel, the picture goes away with it when ZoomOut destroys the panel.
    picture->SetParent(panelElement.get(), true);
    // Fits the width and keeps the proportions: a 600 by 900 sprite on a 1080-wide screen becomes
    // 1620 high. The width check above rules out a division by zero.
    const float height = (sprite->rect.height * static_cast<float>(W)) / sprite->rect.width;
    picture->Rect().sizeDelta = {static_cast<float>(W), height};
    picture->Rect().SetWorldPosition(centre);

    panelElement->SetActive(true);
    auto button = panelElement->AddComponent<Button>();
    // The open view does not keep the bubble alive through its click handler.
    std::weak_ptr<DialPic> self = std::static_pointer_cast<DialPic>(shared_from_this());
    button->onClick.AddListener([self] {
        if (auto s = self.lock()) s->ZoomOut();  // also after the bubble is gone: the view must close
    });
}

void DialPic::ZoomOut() {
    if (panel) panel->Destroy();
}
