// The installation editor by keyboard: the pictures of the positions, the
// layouts and the device types, the key buttons and the device picture answer
// Space and Return as the left mouse button and the menu key or Shift+F10 as
// the right one; the arrow keys walk the keys of the device picture.
#include "tree/einmask8.h"

#include <algorithm>

#include "devices/geraetetypen.h"
#include "platform/fenster/ereignisse.h"
#include "platform/fenster/tastenbedienung.h"
#include "tree/einmask8_intern.h"

namespace rir {

using namespace einmask8_intern;

namespace {
constexpr int kWetterstation = 75;
}

void Einmask8::tastatur_einrichten() {
    for (int i = 0; i < 16; ++i)
        tastenbedienbar(Image3[i], {.links = [this, i] { Image3_Click(i); },
                                    .rechts = [this, i](QPoint wo) { position_menue(i, wo); }});
    for (int c = 0; c < kLayouts; ++c) tastenbedienbar(Image6[c], {.links = [this, c] { Image6_Click(c); }});
    for (int i = 0; i < kGeraetetypen; ++i) {
        tastenbedienbar(Image4[i], {.links = [this, i] { Image4_Click(i); }});
        // The motion detectors' hints show for the keyboard as for the mouse.
        bei_fokus(Image4[i], [this, i] { Image4_MouseMove(i); });
    }
    for (int k = 0; k < 24; ++k)
        tastenbedienbar(Command15[k], {.links = [this, k] { taste_ausloesen(k, 1, QPoint()); },
                                       .rechts = [this, k](QPoint wo) { taste_ausloesen(k, 2, wo); }});
    tastenbedienbar(Image2, {.links = [this] { bildtaste_druecken(1, QPoint()); },
                             .rechts = [this](QPoint wo) { bildtaste_druecken(2, wo); },
                             .pfeil =
                                 [this](int schritt) {
                                     const std::vector<int> t = bildtasten();
                                     if (t.empty()) return;
                                     const auto i = std::find(t.begin(), t.end(), bild_taste_);
                                     const long n = static_cast<long>(t.size());
                                     const long j = i == t.end() ? 0 : ((i - t.begin()) + schritt + n) % n;
                                     bild_taste_ = t[static_cast<std::size_t>(j)];
                                 },
                             .fokusfeld = [this] { return bildtaste_feld(); }});
    tastatur_setzen();
}

void Einmask8::tastatur_setzen() {
    // The picture is a Tab stop only where it leads somewhere: a device
    // with key zones, or the weather station with its weather functions.
    const int typ = p().Apparat_Typ[slot()];
    tastenbedienbar_an(Image2, !bildtasten().empty() || typ == kWetterstation);
}

std::vector<int> Einmask8::bildtasten() {
    std::vector<int> t;
    for (const Zone& z : Zonen(p().Apparat_Typ[slot()]))
        if (std::find(t.begin(), t.end(), z.taste) == t.end()) t.push_back(z.taste);
    std::sort(t.begin(), t.end());
    // Until an arrow key moves it, the first key is the one pointed at.
    if (!t.empty() && std::find(t.begin(), t.end(), bild_taste_) == t.end()) bild_taste_ = t.front();
    return t;
}

QRect Einmask8::bildtaste_feld() {
    const std::vector<int> t = bildtasten();
    if (t.empty()) return Image2->rect().adjusted(1, 1, -1, -1);
    QRect feld;
    const double sx = Image2->width() / 4215.0, sy = Image2->height() / 4215.0;
    for (const Zone& z : Zonen(p().Apparat_Typ[slot()]))
        if (z.taste == bild_taste_)
            feld |= QRect(QPoint(static_cast<int>(z.x1 * sx), static_cast<int>(z.y1 * sy)),
                          QPoint(static_cast<int>(z.x2 * sx), static_cast<int>(z.y2 * sy)));
    return feld;
}

void Einmask8::bildtaste_druecken(int knopf, QPoint wo) {
    if (p().Apparat_Typ[slot()] == kWetterstation) {
        Image2_MouseUp(knopf);   // any button opens the weather functions
        return;
    }
    if (bildtasten().empty()) return;
    taste_ausloesen(bild_taste_, knopf, wo);
}

} // namespace rir
