// Every picture, voice clip and sound that the scripts and the scenes name exists and loads.
#include <gtest/gtest.h>

#include "appstate/ADS.h"
#include "chat/ChatReader.h"
#include "chat/script/SpeakerScripts.h"
#include "headless/HeadlessResources.h"

TEST(ShippedResources, EveryResourceTheStoryNamesLoads) {
    headless::HeadlessResources resources;
    std::vector<std::string> missing;
    // Notes a failed name and goes on, so that one run reports all missing resources together
    // instead of stopping at the first.
    auto need = [&](bool ok, const std::string& name) {
        if (!ok) missing.push_back(name);
    };
    for (int c = 0; c < script::kChapterCount; ++c) {
        const auto& s = script::Chapter(c);
        for (int i = 0; i < static_cast<int>(s.size()); ++i) {
            const std::string key = script::MessageKey(i, c);
            const Ppl kind = s[static_cast<std::size_t>(i)];
            if (kind == Ppl::PIC_LEFT || kind == Ppl::PIC_RIGHT) {
                // The message key is itself the picture's resource name. A picture that loads with
                // no width or no height counts as missing.
                auto sprite = resources.LoadSprite(key);
                need(sprite && sprite->rect.width > 0 && sprite->rect.height > 0, key);
            }
            if (kind == Ppl::AUDIO_LEFT || kind == Ppl::AUDIO_RIGHT) {
                // A voice message needs one clip for each language, named by the message key, an
                // underscore and the language code, so a new language code asks for a clip of each
                // voice message. A clip of zero length counts as missing.
                for (const auto& row : ADS::languageCodes) {
                    auto clip = resources.LoadAudioClip(key + "_" + std::string(row.code));
                    need(clip && clip->length > 0, key + "_" + std::string(row.code));
                }
            }
        }
    }
    for (const auto& row : ADS::languageCodes) {
        auto clip = resources.LoadAudioClip("Sounds/good_girl_" + std::string(row.code));
        need(clip && clip->length > 0, "Sounds/good_girl_" + std::string(row.code));
    }
    for (const char* effect : {"click", "bg_music", "knock", "lock", "police", "rustle", "milk", "glass", "locked"}) {
        auto clip = resources.LoadAudioClip(std::string("Sounds/") + effect);
        need(clip && clip->length > 0, effect);
    }
    EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
}

// The scenes ask for nothing that is not shipped: the menu on a first launch and later, the chat of
// every chapter with every template in use.
TEST(ShippedResources, ScenesNameOnlyShippedPictures) {
    {
        // Starts with nothing stored, so the first launch meets the language and consent
        // questions.
        chattest::ChatApp first;
        first.app.Start(0);
        first.app.Step(3);
        // A stored language and an accepted policy take the second launch past those questions, to
        // pictures that the first did not reach.
        first.app.Prefs().SetString("selectedLanguage", "eng");
        first.app.Prefs().SetInt("PrivacyPolicyApplyWindow.Appear", 1);
        first.app.Restart();
        first.app.Start(0);
        first.app.Step(3);
        EXPECT_EQ(first.app.backend.resources.Missing(), std::vector<std::string>{});
    }
    for (int chapter = 0; chapter < script::kChapterCount; ++chapter) {
        // A new app for each chapter keeps the lists of missing names apart, so the chapter in the
        // failure message is the one that asked for them.
        chattest::ChatApp chat;
        chat.Open(chapter);
        chat.app.Step(3);
        EXPECT_EQ(chat.app.backend.resources.Missing(), std::vector<std::string>{}) << "chapter " << chapter;
    }
}
