#pragma once

// Shared pieces of the desktop smoke tests: a Qt application on the offscreen platform, a backend
// with its own data folder and World, and helpers that place elements in canvas units (the canvas
// is 720 x 1280 units, measured from the top left; on the default screen one unit is one pixel).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "desktop/Backend.h"
#include "engine/World.h"
#include "platform/Element.h"
#include "platform/Ui.h"

namespace desktop_test {

struct Stage {
    explicit Stage(std::vector<std::string> extraRoots = {}, int screenWidth = 720, int screenHeight = 1280);
    ~Stage();

    // Runs one frame of 1/60 s and draws it.
    void Frame();
    QColor Pixel(int x, int yFromTop) const { return QColor(backend->Frame().pixel(x, yFromTop)); }

    // A root canvas as large as the screen.
    std::shared_ptr<platform::Element> MakeCanvas();
    // An element under `parent` covering (x, y, w, h) of the parent's rectangle, from its top left.
    static std::shared_ptr<platform::Element> Box(platform::Element& parent, float x, float y, float w,
                                                  float h, std::string name = "");
    static std::shared_ptr<platform::Image> Fill(platform::Element& e, platform::Color c);
    static std::shared_ptr<platform::Text> Label(platform::Element& e, std::string text, int size,
                                                 platform::Color c = {1, 1, 1, 1});

    QTemporaryDir dataDir;
    std::unique_ptr<desktop::Backend> backend;
    std::unique_ptr<engine::World> world;
};

// The background colour that scenes of these tests use.
inline constexpr platform::Color kBackground{0.05f, 0.05f, 0.08f, 1};

bool IsBackground(const QColor& c);

}  // namespace desktop_test
