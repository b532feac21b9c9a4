#pragma once
#include <cstdint>

namespace rir {

// 24-bit linear congruential generator giving single-precision values in [0,1),
// the same family as the original program's generator. Seedable so tests repeat.
class Zufall {
public:
    explicit Zufall(std::uint32_t saat = 0x50000u) : x_(saat & 0xFFFFFFu) {}
    void saeen(std::uint32_t saat) { x_ = saat & 0xFFFFFFu; }
    float naechste() {
        x_ = (x_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
        return static_cast<float>(x_) / 16777216.0f;
    }
private:
    std::uint32_t x_;
};

} // namespace rir
