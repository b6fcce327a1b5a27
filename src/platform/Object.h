#pragma once

#include <memory>

namespace platform {

// Base of everything the scene owns. Destroying never frees memory that a reference still holds:
// the object stays as a tombstone whose calls are harmless.
class Object {
public:
    virtual ~Object() = default;
    bool IsDestroyed() const { return destroyed_; }

protected:
    void MarkDestroyed() { destroyed_ = true; }

private:
    bool destroyed_ = false;
};

// The presence test: an empty reference and a destroyed object both count as absent.
// The plain reference test is `ref != nullptr`, for which a destroyed object still counts as present.
template <class T>
bool Alive(const std::shared_ptr<T>& ref) {
    return ref != nullptr && !ref->IsDestroyed();
}
template <class T>
bool Alive(const T* ref) {
    return ref != nullptr && !ref->IsDestroyed();
}

}  // namespace platform
