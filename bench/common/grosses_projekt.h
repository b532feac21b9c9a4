#pragma once
// A large, deterministic project for benchmarks: about 60 combinations with
// devices and key texts, 600 input events and 100 clock entries with actions,
// 32 timer events, LED links, app properties, weather functions and cameras.
#include <cstdint>
#include <memory>

#include "model/projekt.h"

namespace rir::bench {

std::unique_ptr<Projekt> grosses_projekt(std::uint32_t saat = 42);

} // namespace rir::bench
