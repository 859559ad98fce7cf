#pragma once

#include <memory>

namespace qm {

// Holds the one instance of a program-wide object: made on first use, dropped by reset() so that the next
// use starts afresh (tests). T keeps its constructor to itself by taking a token only T can make.
template <class T>
class SingletonSlot {
public:
    template <class Token>
    static T& instance(const Token& token)
    {
        std::unique_ptr<T>& held = slot();
        if (!held) held = std::make_unique<T>(token);
        return *held;
    }

    static void reset() { slot().reset(); }

private:
    static std::unique_ptr<T>& slot()
    {
        static std::unique_ptr<T> held;
        return held;
    }
};

}  // namespace qm
