#include "chat/devices/Milk.h"

#include <cmath>

#include "chat/Test.h"
#include "platform/Accelerometer.h"
#include "platform/Element.h"
#include "platform/Time.h"

using namespace platform;

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kFillSeconds = 6.217f;  // seconds to fill a whole glass height
constexpr float kRimHeadroom = 120;     // the chat's header: the glass is the canvas below it
constexpr std::size_t kReadingsPerTilt = 5;

// Length and scaling in single precision, as the tilt needs them: a vector shorter than 1e-5 counts as zero.
Vector3 Normalized(Vector3 v) {
    const float length =
        static_cast<float>(std::sqrt(static_cast<double>(v.x * v.x + v.y * v.y + v.z * v.z)));
    if (length > 1e-5f) return {v.x / length, v.y / length, v.z / length};
    return {0, 0, 0};
}

}  // namespace

void Milk::PourIn() {
    pouring = true;
    if (Test::instance && Test::instance->Canvas) {
        const Rect canvas = Test::instance->Canvas->Rect().LocalRect();
        glassHeight = canvas.height - kRimHeadroom;
        glassWidth = canvas.width;
    }
    // Readings gathered before the pour describe a tilt that no longer matters.
    events = {};
    if (Liquid) Liquid->GetElement().Rect().SetSize({glassWidth, 2 * glassHeight});
}

void Milk::OnFrame() {
    if (pouring) {
        amount = amount + DeltaTime() / kFillSeconds;
        if (amount < 0) amount = 0;
        if (amount > max) amount = max;
        if (amount >= max) pouring = false;
    }
    updateGlassState();
    if (amount <= 0) GetElement().SetActive(false);
}

void Milk::updateGlassState() {
    if (Mask) {
        const float maskWidth = static_cast<float>(4 * ScreenWidth());  // wide enough for any tilt
        Mask->GetElement().Rect().SetSize({maskWidth, (amount + amount) * glassHeight});
    }
    // While the glass fills, the tilt is not followed and nothing spills.
    if (pouring) return;

    auto& accelerometer = Accelerometer();
    for (const Vector3& reading : accelerometer.LastFrameReadings()) events.push_back(reading);
    if (events.size() < kReadingsPerTilt) return;

    Vector3 sum{0, 0, 0};
    for (const Vector3& reading : events) sum = sum + Vector3{reading.x, reading.y, 0};
    const float n = static_cast<float>(events.size());
    events.clear();

    const Vector3 direction = Normalized(sum / n);
    const float dot = direction.x * 0.0f + direction.y * -1.0f + direction.z * 0.0f;  // against straight down
    const float angle = static_cast<float>(std::acos(static_cast<double>(dot)));
    const float sign = accelerometer.Current().x >= 0 ? 1.0f : -1.0f;
    rot = angle * kRadToDeg * sign;

    // The liquid's surface stays level: it turns back within the mask, which turns with the phone.
    if (Liquid) Liquid->GetElement().Rect().localRotation = -rot;
    if (Mask) Mask->GetElement().Rect().SetWorldRotation(rot);
    dontSpill();
}

void Milk::dontSpill() {
    if (std::fabs(rot) < 5) return;
    const float t = static_cast<float>(std::tan(static_cast<double>(std::fabs(rot / kRadToDeg))));
    const float top = glassHeight * amount + t * glassWidth;  // the milk's height at the raised side
    if (top > glassHeight) {
        // The triangle above the rim is lost, as a share of the milk in the glass.
        const float d = top - glassHeight;
        amount = amount + (d * d / t * -0.5f) / ((glassHeight * amount) * glassWidth);
    }
}

void Milk::Drink() {
    if (!pouring) amount = amount + max / -12.0f;
}
