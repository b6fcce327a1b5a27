/*
 * Declares a capture that runs as a step: SaveScreenshot checks the file name and starts
 * ISaveScreenshot, which waits for the end of the frame, reads the rectangle, writes the PNG and
 * passes its path to ShareImage.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/Step.h"

// Saves a rectangle of the drawn screen as a PNG in the app's data folder and offers it to share.
class Screenshot : public platform::Component {
public:
    // filename comes without its extension: "a" is stored as "a.png".
    void SaveScreenshot(float startX, float startY, float width, float height, std::string filename,
                        std::optional<std::string> message, std::optional<std::string> title);
    static void ShareImage(const std::string& imagePath, const std::optional<std::string>& message,
                           const std::optional<std::string>& title);
    std::string_view TypeName() const override { return "Screenshot"; }

    static const std::string& LastFilePath() { return filePath; }

private:
    platform::Step ISaveScreenshot(float startX, float startY, float width, float height,
                                   std::string filename, std::optional<std::string> message,
                                   std::optional<std::string> title);
    static std::shared_ptr<platform::Texture> CaptureScreenshot(float startX, float startY, float width,
                                                                float height);
    // One path for all instances, set just before the file is written and empty until then.
    static inline std::string filePath;
};
