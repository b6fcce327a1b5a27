/*
 * Gives the desktop tests one Qt application and a Stage to draw on. The environment registered
 * with Google Test creates the application before the first test runs and drops it after the last.
 * Each Stage then builds its own backend and World, attaches them to each other, and takes them
 * down again in its destructor. The static helpers describe elements from the top left, and
 * IsBackground judges a colour read back from a drawn frame.
 */
#include "DesktopSupport.h"

#include <QGuiApplication>
#include <cstdlib>

namespace desktop_test {

namespace {
// One Qt application for the whole test program, on the offscreen platform unless told otherwise.
class QtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        // Must come before the application is built, since Qt picks its platform then. A value
        // already set wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    // QGuiApplication keeps referring to argc and argv, so they are members declared ahead of app_
    // and outlive it.
    int argc_ = 1;
    char name_[20] = "morv_desktop_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace

Stage::Stage(std::vector<std::string> extraRoots, int screenWidth, int screenHeight) {
    desktop::BackendConfig config;
    config.dataDir = dataDir.path().toStdString();
    config.resourceRoots = std::move(extraRoots);
    for (auto& r : desktop::DefaultResourceRoots()) config.resourceRoots.push_back(r);
    config.screenWidth = screenWidth;
    config.screenHeight = screenHeight;
    backend = std::make_unique<desktop::Backend>(config);
    world = std::make_unique<engine::World>(backend->Services());
    backend->Attach(world.get());
    // Tests never wait for a sound card.
    backend->Audio().UseClock();
}

Stage::~Stage() {
    // The backend needs a live World to shut down. Afterwards the World goes before the backend
    // whose services it was given.
    backend->Shutdown(*world);
    world.reset();
}

void Stage::Frame() {
    backend->RunFrame(*world, 1.0f / 60);
}

std::shared_ptr<platform::Element> Stage::MakeCanvas() {
    auto canvas = platform::Element::Create("Canvas");
    auto c = canvas->AddComponent<platform::Canvas>();
    c->referenceWidth = 720;
    c->referenceHeight = 1280;
    return canvas;
}

std::shared_ptr<platform::Element> Stage::Box(platform::Element& parent, float x, float y, float w, float h,
                                              std::string name) {
    auto e = platform::Element::Create(std::move(name), &parent);
    auto& r = e->Rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    // With anchors and pivot at the top left and y pointing up, moving down is negative: y = 40
    // becomes -40.
    r.anchoredPosition = {x, -y};
    r.sizeDelta = {w, h};
    return e;
}

std::shared_ptr<platform::Image> Stage::Fill(platform::Element& e, platform::Color c) {
    auto image = e.AddComponent<platform::Image>();
    image->color = c;
    return image;
}

std::shared_ptr<platform::Text> Stage::Label(platform::Element& e, std::string text, int size,
                                             platform::Color c) {
    auto t = e.AddComponent<platform::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = c;
    return t;
}

bool IsBackground(const QColor& c) {
    // Scales a 0 to 1 channel to 0 to 255 with rounding and allows 3 steps either way: 0.05 gives
    // 13, so 10 to 16 pass.
    auto near = [](int v, float f) { return std::abs(v - static_cast<int>(f * 255 + 0.5f)) <= 3; };
    return near(c.red(), kBackground.r) && near(c.green(), kBackground.g) && near(c.blue(), kBackground.b);
}

}  // namespace desktop_test
