#pragma once
// Devices on the simulated bus: EnOcean receivers that keep the transmitter
// tables they are sent and answer the block check with the sum of what they
// stored, and the gateway's bus coupler that keeps its addresses and reports
// them. Hooked into the controller as its bus device (Steuergeraet::busteilnehmer).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rir::sim {

// Which identifier a bus answer carries as "x" returns it. Nothing fixes it:
// a device may answer under its own identifier, under the one it was asked
// at, or under one that every answer to the controller shares.
enum class Antwortkennung {
    Eigen,       // the other identifier of its pair: the one asked with its lowest bit turned (0x100 for 0x101)
    Gefragt,     // the one the telegram was sent to
    Gemeinsam,   // 0000 for every device
};
// "own", "asked", "shared"; false for any other text.
bool antwortkennung_lesen(const std::string& text, Antwortkennung& art);
// The answer (identifier, length, data) given the identifier of its form,
// for a telegram sent to `gefragt` (4 hex digits).
std::string mit_antwortkennung(std::string antwort, const std::string& gefragt, Antwortkennung art);

class Busgeraete {
public:
    struct Empfaenger {
        std::array<std::uint8_t, 256> tabelle{};   // 32 entries of 8 bytes
        std::vector<std::uint8_t> puffer;          // the data pieces of the block being written
        int pruefblock = 0;                        // offset of the last block check
        int inits = 0;
    };
    struct Koppler {
        int tunnel = 1;                            // tunnelling address: identifier 0x101 + 2 * tunnel
        int block1 = 200, block2 = 206, schalter = 32;
    };

    // Receivers by number (0 to 15).
    std::map<int, Empfaenger> empfaenger;
    std::optional<Koppler> koppler;

    // The answer to a telegram (identifier, length and data as the "X"
    // command carries them, 22 hex digits), "" when no device answers it.
    std::string telegramm(const std::string& t);

    // "0-15", "0,3,5", "none": the receivers given; false for any other text.
    static bool empfaenger_lesen(const std::string& text, std::vector<int>& nummern);
};

} // namespace rir::sim
