#include "kontext/starter.h"

#include "kontext/kontext.h"
#include "platform/fenster/fensterregeln.h"
#include "platform/fenster/tastensperre.h"

namespace rir {

void Starter::registrieren(const std::string& name, Fensterfabrik fabrik) { fabriken_[name] = std::move(fabrik); }

bool Starter::vorhanden(const std::string& name) const {
    const auto it = fabriken_.find(name);
    return it != fabriken_.end() && it->second;
}

bool Starter::oeffnen(const std::string& name, Kontext& k, QWidget* parent) const {
    const auto it = fabriken_.find(name);
    if (it == fabriken_.end() || !it->second) {
        melden(k.melder, kNichtVerfuegbar, Symbol::Information);
        return false;
    }
    // Copy: a window may register or replace factories while it is open.
    const Fensterfabrik fabrik = it->second;
    // The opener, and the control in it that opened the window, have the
    // keyboard again when the window closes.
    const Fokus_zurueck zurueck;
    // What was typed ahead of the window was typed for the window the user
    // saw: a text typed on after the Space that opened it would go into its
    // controls (and a second Space would open it twice).
    Tasten_verwerfen::wartende_verwerfen();
    fabrik(k, parent);
    return true;
}

std::vector<std::string> Starter::namen() const {
    std::vector<std::string> n;
    for (const auto& [name, fabrik] : fabriken_)
        if (fabrik) n.push_back(name);
    return n;
}

} // namespace rir
