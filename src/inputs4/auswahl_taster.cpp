/*
 * Shows two modal dialogs in which the user picks a push-button type from pictures. Each
 * constructor places the pictures, connects their signals and then calls Form_Load, which frames
 * the picture of the type now in TasterTypWahl. Pressing and releasing switch the frame of a
 * picture on and off; a click writes the type back and accepts the dialog, while Exit rejects it
 * and leaves the value alone. In the first dialog picture number and type are equal, in the second
 * they differ by 35.
 */
#include "inputs4/auswahl_taster.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "inputs4/tasterbild.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/fenster/tastenbedienung.h"
#include "platform/twips.h"

namespace rir {

namespace {

// A picture of the picker: drawn as Image1 of type `typ`, named Tasterbild(i).
Tasterbild* bild(QWidget* eltern, int typ, int i, int l, int o) {
    // Type and index are separate because the second picker draws type 35 + i but names its
    // picture with i.
    auto* b = new Tasterbild(typ, eltern);
    b->setObjectName(QStringLiteral("Tasterbild(%1)").arg(i));
    twips_setzen(b, l, o, 975, 975);
    return b;
}

QPushButton* exit_knopf(QWidget* eltern, int l, int o) {
    auto* b = knopf(eltern, QStringLiteral("Exit"), QStringLiteral("&Schliessen"), l, o, 1095, 375);
    return b;
}

} // namespace

Auswahl_Taster::Auswahl_Taster(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName(QStringLiteral("Auswahl_Taster"));
    setFixedSize(twips(11055), twips(8025));
    auto* feller = rahmen(this, "Feller_Frame", "Feller Edizio", 240, 120, 3255, 7695);
    auto* ormiske = rahmen(this, "Ormiske_Frame", "TORVANE VAVadav (Ormiske)", 3720, 120, 3255, 7695);
    auto* levy = rahmen(this, "Levy_Frame", "Levy Sidus", 7200, 120, 1695, 5175);
    auto* beo = rahmen(this, "BO_Frame", "Beo4", 9120, 120, 1695, 6255);
    struct Ort {
        QWidget* r;
        int l, o;
    };
    // Indexed by type, not by place on the screen. Each of the 35 entries must be filled below,
    // since an entry left out would keep a null parent and create a picture outside the frames.
    std::array<Ort, 35> orte{};
    const int f_oben[3] = {480, 1560, 2640};
    for (int i = 0; i < 3; ++i) {
        // Types 0..2 go down the left column and 3..5 down the right one, so type 4 stands at
        // 1920, 1560.
        orte[static_cast<std::size_t>(i)] = {feller, 360, f_oben[i]};
        orte[static_cast<std::size_t>(3 + i)] = {feller, 1920, f_oben[i]};
    }
    orte[31] = {feller, 360, 4080};
    orte[32] = {feller, 360, 5160};
    orte[33] = {feller, 1920, 4080};
    orte[34] = {feller, 1920, 5160};
    // Types 6..9 have buttons of their own in the editor; their pictures stay hidden.
    for (int i = 6; i <= 9; ++i) orte[static_cast<std::size_t>(i)] = {feller, 360, 6240};
    const int o_oben[6] = {480, 1560, 2640, 4080, 5160, 6240};
    for (int i = 0; i < 6; ++i) {
        // The left column holds the upright types 10..15 and the right one their turned
        // counterparts 16..21, matching the two captions below. Type 18 is i = 2 and stands at
        // 1920, 2640, beside type 12.
        orte[static_cast<std::size_t>(10 + i)] = {ormiske, 360, o_oben[i]};
        orte[static_cast<std::size_t>(16 + i)] = {ormiske, 1920, o_oben[i]};
    }
    for (int i = 0; i < 4; ++i) orte[static_cast<std::size_t>(22 + i)] = {levy, 360, 480 + 1080 * i};
    for (int i = 0; i < 5; ++i) orte[static_cast<std::size_t>(26 + i)] = {beo, 360, 480 + 1080 * i};
    auto* n0 = new QLabel(QStringLiteral("Normal 0°"), ormiske);
    twips_setzen(n0, 360, 7320, 1215, 255);
    auto* n90 = new QLabel(QStringLiteral("Rotiert 90°"), ormiske);
    twips_setzen(n90, 1920, 7320, 1215, 255);
    const char* beo_hinweise[5] = {"Tasten 0, 1, 2, 3", "Tasten 4, 5, 6, 7", "Tasten 8, 9, LIGHT, MENU",
                                   "Tasten auf, ab, links, rechts", "Farbige Tasten"};
    for (int i = 0; i < 35; ++i) {
        const Ort& o = orte[static_cast<std::size_t>(i)];
        auto* b = bild(o.r, i, i, o.l, o.o);
        if (i >= 6 && i <= 9) b->hide();
        if (i >= 26 && i <= 30) b->setToolTip(QString::fromUtf8(beo_hinweise[i - 26]));
        // The lambdas copy i, since the loop variable is gone by the time a signal arrives.
        connect(b, &Tasterbild::gedrueckt, this, [this, i] { Tasterbild_MouseDown(i); });
        connect(b, &Tasterbild::losgelassen, this, [this, i] { Tasterbild_MouseUp(i); });
        connect(b, &Tasterbild::geklickt, this, [this, i] { Tasterbild_Click(i); });
        // Keyboard use gets the same handler as the mouse click, so both store the type and close
        // the dialog.
        tastenbedienbar(b, {.links = [this, i] { Tasterbild_Click(i); }});
        Tasterbild_[static_cast<std::size_t>(i)] = b;
    }
    connect(exit_knopf(this, 9720, 7440), &QPushButton::clicked, this, &Auswahl_Taster::Exit_Click);
    // Must come after the loop: it dereferences every entry of Tasterbild_.
    Form_Load();
}

void Auswahl_Taster::Form_Load() {
    setWindowTitle(QStringLiteral("Taster oder Beo4 wählen"));
    for (auto* b : Tasterbild_) b->umranden(false);
    const int t = k_.p().TasterTypWahl;
    // A type outside 0..34, such as 40 from the other picker, leaves all pictures without a frame.
    if (t >= 0 && t < 35) Tasterbild_[static_cast<std::size_t>(t)]->umranden(true);
}

void Auswahl_Taster::Tasterbild_Click(int i) {
    // Stored before accept(), so the new type is in place when the caller sees the accepted
    // result.
    k_.p().TasterTypWahl = static_cast<i16>(i);
    accept();
}
void Auswahl_Taster::Tasterbild_MouseDown(int i) { Tasterbild_[static_cast<std::size_t>(i)]->umranden(true); }
void Auswahl_Taster::Tasterbild_MouseUp(int i) { Tasterbild_[static_cast<std::size_t>(i)]->umranden(false); }
void Auswahl_Taster::Exit_Click() { reject(); }

Auswahl_Taster_2::Auswahl_Taster_2(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName(QStringLiteral("Auswahl_Taster_2"));
    setFixedSize(twips(9090), twips(6960));
    QGroupBox* frames[2] = {rahmen(this, "Frame1", "Ohne LED", 240, 120, 4095, 6015),
                            rahmen(this, "Frame2", "Mit LED", 4680, 120, 4095, 6015)};
    // One set of eight places serves both frames: i / 8 chooses the frame and i % 8 the place,
    // with even places on the left and odd ones on the right. Picture 13 lies in the frame "Mit
    // LED" at place 5, "6-fach, obere 2", and is type 48. Changing the order here would put
    // captions under the wrong types.
    const struct {
        int l, o;
        const char* text;
    } orte[8] = {{360, 360, "1-fach"},   {2640, 360, "2-fach"},          {360, 1800, "2-fach"},
                 {2640, 1800, "4-fach"}, {360, 3240, "3-fach"},          {2640, 3240, "6-fach, obere 2"},
                 {360, 4680, "4-fach"},  {2640, 4680, "6-fach, untere 4"}};
    for (int i = 0; i < 16; ++i) {
        const auto& o = orte[i % 8];
        QGroupBox* f = frames[i / 8];
        auto* b = bild(f, 35 + i, i, o.l, o.o);
        auto* l = new QLabel(QString::fromUtf8(o.text), f);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        // The two six-key labels start further left to fit their text.
        const bool sechs = (i % 8) == 5 || (i % 8) == 7;
        // Short captions are indented by 240 to sit nearer the middle of the picture; at place 0
        // that gives 360 + 240 = 600.
        twips_setzen(l, o.l + (sechs ? 0 : 240), o.o + 960, 1455, 255);
        connect(b, &Tasterbild::gedrueckt, this, [this, i] { Tasterbild_MouseDown(i); });
        connect(b, &Tasterbild::losgelassen, this, [this, i] { Tasterbild_MouseUp(i); });
        connect(b, &Tasterbild::geklickt, this, [this, i] { Tasterbild_Click(i); });
        tastenbedienbar(b, {.links = [this, i] { Tasterbild_Click(i); }});
        Tasterbild_[static_cast<std::size_t>(i)] = b;
    }
    connect(exit_knopf(this, 7680, 6360), &QPushButton::clicked, this, &Auswahl_Taster_2::Exit_Click);
    Form_Load();
}

void Auswahl_Taster_2::Form_Load() {
    setWindowTitle(QStringLiteral("Taster Feller Edizio Due ab März 2005"));
    for (auto* b : Tasterbild_) b->umranden(false);
    const int t = k_.p().TasterTypWahl;
    // The range test guards the subtraction: type 48 frames picture 13, while a type of the first
    // picker would give a negative index.
    if (t >= 35 && t <= 50) Tasterbild_[static_cast<std::size_t>(t - 35)]->umranden(true);
}

void Auswahl_Taster_2::Tasterbild_Click(int i) {
    // Reverses the offset used in Form_Load, so reopening the picker frames the same picture.
    k_.p().TasterTypWahl = static_cast<i16>(35 + i);
    accept();
}
void Auswahl_Taster_2::Tasterbild_MouseDown(int i) { Tasterbild_[static_cast<std::size_t>(i)]->umranden(true); }
void Auswahl_Taster_2::Tasterbild_MouseUp(int i) { Tasterbild_[static_cast<std::size_t>(i)]->umranden(false); }
void Auswahl_Taster_2::Exit_Click() { reject(); }

} // namespace rir
