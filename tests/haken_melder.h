#pragma once
// A scripted box sink that lets a test look at the window while a box is up.
#include <functional>

#include "platform/meldung.h"

namespace rir::test {

struct HakenMelder : SkriptMelder {
    std::function<void(const Meldung&)> beim_zeigen;
    Knopf zeigen(const Meldung& m) override {
        if (beim_zeigen) beim_zeigen(m);
        return SkriptMelder::zeigen(m);
    }
};

} // namespace rir::test
