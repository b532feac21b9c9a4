// The four-key editor by keyboard: a key picture is a Tab stop; the arrow
// keys walk its keys, and Return clicks the key pointed at in its middle, so
// the keyboard takes the mouse's own way to the actions. What is typed there
// is the key's text.
#include "inputs4/einmask.h"

#include <algorithm>

#include "inputs4/bildtypen.h"
#include "inputs4/tasterbild.h"
#include "inputs4/treffer.h"
#include "platform/fenster/tastenbedienung.h"

namespace rir {

namespace {

std::array<std::optional<Trefferflaeche>, 4> flaechen(const Projekt& p, int bild, int modul) {
    return Bildflaechen(bild, p.TasterTyp[static_cast<std::size_t>(modul)]);
}

} // namespace

void Einmask::tastatur_einrichten() {
    for (int i = 0; i < static_cast<int>(Image1_.size()); ++i)
        tastenbedienbar(Image1_[static_cast<std::size_t>(i)],
                        {// What is typed on the picture is the framed key's
                         // text, as typed in its box; Space is a character.
                         .zeichen =
                             [this, i](QKeyEvent* t) {
                                 if (bildtasten(i).empty()) return false;
                                 ins_textfeld(Stxt_[static_cast<std::size_t>(bild_taste_)], t);
                                 return true;
                             },
                         .links = [this, i] { bildtaste_druecken(i); },
                         .pfeil =
                             [this, i](int schritt) {
                                 const std::vector<int> t = bildtasten(i);
                                 if (t.empty()) return;
                                 const auto j = std::find(t.begin(), t.end(), bild_taste_) - t.begin();
                                 const long n = static_cast<long>(t.size());
                                 bild_taste_ = t[static_cast<std::size_t>((j + schritt + n) % n)];
                             },
                         .fokusfeld = [this, i] { return bildtaste_feld(i); }});
}

std::vector<int> Einmask::bildtasten(int i) {
    std::vector<int> t;
    const auto f = flaechen(k_.p(), i, modul());
    for (int kk = 0; kk < 4; ++kk)
        if (f[static_cast<std::size_t>(kk)]) t.push_back(kk);
    // Until an arrow key moves it, the first key is the one pointed at.
    if (!t.empty() && std::find(t.begin(), t.end(), bild_taste_) == t.end()) bild_taste_ = t.front();
    return t;
}

QRect Einmask::bildtaste_feld(int i) {
    if (bildtasten(i).empty()) return {};
    return flaeche_px(*flaechen(k_.p(), i, modul())[static_cast<std::size_t>(bild_taste_)]).toRect();
}

void Einmask::bildtaste_druecken(int i) {
    if (bildtasten(i).empty()) return;
    const Trefferflaeche f = *flaechen(k_.p(), i, modul())[static_cast<std::size_t>(bild_taste_)];
    Image1_MouseMove(i, (f.links + f.rechts) / 2.0, (f.oben + f.unten) / 2.0);
    Image1_Click(i);
    // Opening a key selects its row, which takes the focus into the row's
    // text; the keyboard stays on the picture, for the next key.
    Tasterbild* b = Image1_[static_cast<std::size_t>(i)];
    if (b->isVisible()) b->setFocus(Qt::OtherFocusReason);
}

} // namespace rir
