#pragma once
#include <memory>
#include <type_traits>

// Handles to scene objects and components that read as none once their target is destroyed.
namespace tn {

// Anything a Ref can point at carries a life token; destroying the thing expires the token.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}  // a copy lives on its own
    // Assigning keeps this one's own token: nothing to guard against self-assignment.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    bool alive() const { return token_ != nullptr; }
    std::weak_ptr<char> token() const { return token_; }
    // Makes every handle to this read as none (the engine calls it when destroying).
    void expire() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = static_cast<const Lifetime*>(p)->token();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

// A callback that calls `method` on `owner` (with `args`) while the owner lives, and does nothing
// once it is gone: for tween completions, button listeners and ad outcomes that may arrive after
// their behaviour went away: `parentalGate->ask(ifAlive(this, &RateUsScript::rate))`.
template <class T, class C, class... Args>
auto ifAlive(T* owner, void (C::*method)(Args...), std::type_identity_t<Args>... args) {
    static_assert(std::is_base_of_v<C, T>);
    return [self = Ref<T>(owner), method, args...] {
        if (T* o = self.get()) (o->*method)(args...);
    };
}

}  // namespace tn
