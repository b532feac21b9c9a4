// The installation editor by keyboard: the pictures of the positions, the
// layouts and the device types, the key buttons and the device picture answer
// Space and Return as the left mouse button and the menu key or Shift+F10 as
// the right one; the arrow keys walk the keys of the device picture, and what
// is typed there goes to the framed key's text.
#include "tree/einmask8.h"

#include <algorithm>

#include <QLabel>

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
    // A picture reached by the keys says which type it is before it is
    // chosen, as the mouse over it does with its tool tip: in a line of its
    // frame below the pictures. So do the motion detectors' hints.
    for (QWidget* rahmen : {static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame9)})
        beschriftung(rahmen, "Typname", {}, 120, 4680, 12000, 255);
    for (int i = 0; i < kGeraetetypen; ++i) {
        tastenbedienbar(Image4[i], {.links = [this, i] { Image4_Click(i); }});
        Image4[i]->setAccessibleName(Image4[i]->toolTip());
        auto* name = Image4[i]->parentWidget()->findChild<QLabel*>("Typname", Qt::FindDirectChildrenOnly);
        bei_fokus(Image4[i], [this, i, name] {
            Image4_MouseMove(i);
            name->setText(Image4[i]->toolTip());
        });
        bei_fokusverlust(Image4[i], [name] { name->clear(); });
    }
    for (int k = 0; k < 24; ++k) {
        tastenbedienbar(Command15[k], {.links = [this, k] { taste_ausloesen(k, 1, QPoint()); },
                                       .rechts = [this, k](QPoint wo) { taste_ausloesen(k, 2, wo); }});
        // The focus frame is the chosen key's: Tab and the arrow keys that
        // move it between the key buttons (and the numbered ones) choose.
        bei_fokus(Command15[k], [this, k] { fokus_waehlt(k); });
        bei_fokus(Command7[k], [this, k] { fokus_waehlt(k); });
    }
    // What is typed on the picture is the framed key's text, as typed in its
    // box, which takes the keys from there on; Space is one of its
    // characters, not a press. (A picture without keys, the weather
    // station's, opens by Space still.)
    tastenbedienbar(Image2, {.zeichen =
                                 [this](QKeyEvent* t) {
                                     if (bildtasten().empty()) return false;
                                     const int k = bild_taste();
                                     const int box = k < 0 ? -1 : Textslot(p().Apparat_Typ[slot()], k);
                                     ins_textfeld(box >= 0 && box < 24 ? TTxt[box] : nullptr, t);
                                     return true;
                                 },
                             .links = [this] { bildtaste_druecken(1, QPoint()); },
                             .rechts = [this](QPoint wo) { bildtaste_druecken(2, wo); },
                             .pfeil =
                                 [this](int schritt) {
                                     // The arrows choose the key they frame.
                                     const std::vector<int> t = bildtasten();
                                     if (t.empty()) return;
                                     const auto i = std::find(t.begin(), t.end(), bild_taste());
                                     const long n = static_cast<long>(t.size());
                                     const long j = i == t.end() ? (schritt > 0 ? 0 : n - 1)
                                                                 : ((i - t.begin()) + schritt + n) % n;
                                     taste_merken(t[static_cast<std::size_t>(j)]);
                                 },
                             .fokusfeld = [this] { return bildtaste_feld(); }});
    // Reached by the keys, the picture frames the chosen key: its first key
    // when none of its keys is chosen.
    bei_fokus(Image2, [this] {
        const std::vector<int> t = bildtasten();
        if (!t.empty() && bild_taste() < 0) fokus_waehlt(t.front());
    });
    tastatur_setzen();
}

void Einmask8::fokus_waehlt(int k) {
    // Not while the panel is rebuilt (a hidden button hands its focus on),
    // nor while the app properties show a key's record: the frame keeps
    // that key.
    if (panel_baut_ || !Frame11->isHidden() || Frame1->isHidden()) return;
    // Nor while a raised panel is shown: it disables what it covers, and Qt
    // hands the keys of a covered control on to the next one, which the
    // user did not choose.
    for (QWidget* panel : {static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame5), static_cast<QWidget*>(Frame9),
                           static_cast<QWidget*>(Frame15)})
        if (panel->isVisible()) return;
    if (!Apparat_hat_Taste(p(), slot(), k)) return;
    if (taste_gewaehlt() && Akt_Tastennummer == k) return;
    taste_merken(k, false);
}

void Einmask8::rahmen_verbergen(QWidget* rahmen) {
    const bool vorher = panel_baut_;
    panel_baut_ = true;
    rahmen->hide();
    panel_baut_ = vorher;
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
    return t;
}

int Einmask8::bild_taste() {
    if (!taste_gewaehlt()) return -1;
    const std::vector<int> t = bildtasten();
    return std::find(t.begin(), t.end(), Akt_Tastennummer) != t.end() ? Akt_Tastennummer : -1;
}

QRect Einmask8::bildtaste_feld() {
    // No key of the picture chosen: the frame goes round the whole picture.
    const int k = bild_taste();
    if (k < 0) return Image2->rect().adjusted(1, 1, -1, -1);
    QRect feld;
    const double sx = Image2->width() / 4215.0, sy = Image2->height() / 4215.0;
    for (const Zone& z : Zonen(p().Apparat_Typ[slot()]))
        if (z.taste == k)
            feld |= QRect(QPoint(static_cast<int>(z.x1 * sx), static_cast<int>(z.y1 * sy)),
                          QPoint(static_cast<int>(z.x2 * sx), static_cast<int>(z.y2 * sy)));
    return feld;
}

void Einmask8::bildtaste_druecken(int knopf, QPoint wo) {
    if (p().Apparat_Typ[slot()] == kWetterstation) {
        Image2_MouseUp(knopf);   // any button opens the weather functions
        return;
    }
    const std::vector<int> t = bildtasten();
    if (t.empty()) return;
    const int k = bild_taste();
    taste_ausloesen(k >= 0 ? k : t.front(), knopf, wo);
}

} // namespace rir
