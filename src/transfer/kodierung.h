#pragma once
// What the encoders hand to the transfer sequence: either a parameter command
// (its letters and payload, sent as one command) or a memory item (a start
// address and the bytes for one "D" range and one "W"). Every item has its
// fixed size; a value that does not fit its field makes the encoder refuse the
// whole item instead of sending it short or shifted.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model/melder.h"

namespace rir {

using Bytes = std::vector<std::uint8_t>;

// Upper-case hex, two digits per byte, in byte order.
std::string hex_text(const Bytes& daten);

// Parameter command: letters followed by the payload as hex text.
struct Parameterbefehl {
    std::string name;   // "A", "Q", "T", "P", "H", "M", "LD", "LS"
    Bytes daten;
    std::string befehl() const;
};

// One memory item of the controller.
struct Speicherposten {
    std::uint32_t start = 0;
    Bytes daten;
    std::uint32_t ende() const { return start + static_cast<std::uint32_t>(daten.size()) - 1; }
    // "D" + start + end, six hex digits each.
    std::string bereich_befehl() const;
    // "W" + payload.
    std::string schreib_befehl() const;
};

// Why an item was refused, with the box the transfer shows before it ends.
struct Ungueltig {
    Meldung meldung;
    std::string feld;   // the offending table element, e.g. "Init_Dimmer(5)"
};

// "Ungültige Daten!", title "Senden": parameter blocks, weather, clock items.
Ungueltig ungueltig_senden(std::string feld);
// "Ungültige Daten" without a title: the hex conversion's own box.
Ungueltig ungueltig_hex(std::string feld);

template <class T>
class Kodiert {
public:
    Kodiert(T wert) : v_(std::move(wert)) {}
    Kodiert(Ungueltig fehler) : v_(std::move(fehler)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return std::get<0>(v_); }
    const T* operator->() const { return &std::get<0>(v_); }
    const Ungueltig& fehler() const { return std::get<1>(v_); }

private:
    std::variant<T, Ungueltig> v_;
};

// Appends a 16-bit field high byte first.
inline void wort_anhaengen(Bytes& b, std::uint16_t w) {
    b.push_back(static_cast<std::uint8_t>(w >> 8));
    b.push_back(static_cast<std::uint8_t>(w & 0xFF));
}

} // namespace rir
