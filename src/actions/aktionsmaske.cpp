/*
 * Builds and runs a dialog that edits what one event does to switch outputs, dimmer channels and
 * timers, with art_ choosing between the input, clock and timer-event variants. Form_Load loads
 * the codes into kopie_, the handlers change that copy, and Command5_Click writes it back to the
 * project; output and dimmer names go straight into k_.arbeit instead. The shown module lives in
 * k_.auswahl, and code() and satz() turn a row on screen into a place in the copy through it.
 * After a change to an action, Aktiv_anzeigen recomputes the markings and tab texts from the whole
 * copy. Klicks_ignorieren mutes the list handlers while code moves the lists.
 */
#include "actions/aktionsmaske.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

#include "platform/twips.h"

namespace rir {

namespace {
// Left edges in twips, matched to kBreite so that 120 stays free between frames: 240 + 2640 + 120
// = 3000 and 3000 + 3240 + 120 = 6360. The last frame ends at 12840, which leaves 240 of the
// window width of 13080. Change both tables together.
constexpr int kSlots[3] = {240, 3000, 6360};
// With kHoehe the frames end at 960 + 6600 = 7560, so the OK and Abbrechen buttons at 7800 stay
// clear of them.
constexpr int kOben = 960;
constexpr int kHoehe = 6600;
constexpr int kBreite[3] = {2640, 3240, 6480};

constexpr const char* kTip_Nummern = "Nummernbereich auswählen";
constexpr const char* kTip_Aktiv = "Wenn aktiviert: Ausgang führt die gewünschte Funktion aus";
constexpr const char* kTip_Name = "Text: Bezeichnug des Ausgangs, z.B. 'Küchenlicht Decke'";
constexpr const char* kTip_Regler = "Einstellung: Keine Änderung / Aus / Wunschhelligkeit";
constexpr const char* kTip_Keine_Eingabe = "Keine Eingabe möglich";
constexpr const char* kTip_Tempo_Szene = "Tempo, mit dem diese Szenenbeleuchtung erreicht werden soll";
constexpr const char* kTip_Tempo = "Tempo, mit dem die Helligkeit erreicht werden soll";
constexpr const char* kTip_Sperre = "Tastenfunktionen sperren oder freigeben";

// Takes a slot from 0 to 2 as index into kSlots and kBreite, unchecked. The call inside must be
// qualified with rir::, because plain lookup would stop at this function and not reach the one
// with explicit coordinates.
QGroupBox* rahmen(QWidget* eltern, const char* name, const char* titel, int slot) {
    auto* f = rir::rahmen(eltern, QString::fromLatin1(name), QString::fromUtf8(titel), kSlots[slot], kOben, kBreite[slot], kHoehe);
    return f;
}

// Returns a slider that is not connected yet; callers attach valueChanged afterwards, so setting
// the range here cannot reach a handler. The height is fixed at 375 twips, the row height of the
// fields beside it.
QSlider* regler(QWidget* eltern, const QString& name, int l, int o, int b) {
    auto* s = new QSlider(Qt::Horizontal, eltern);
    s->setObjectName(name);
    s->setRange(0, 100);
    s->setSingleStep(1);
    s->setPageStep(5);
    s->setTickInterval(10);
    s->setTickPosition(QSlider::TicksBelow);
    twips_setzen(s, l, o, b, 375);
    return s;
}

// The design captions of the tabs, which the activity display replaces.
const char* const kReiter[3][3] = {{"Schalten (-)", "Dimmen (-)", "Timer (-)"},
                                   {"Schalten", "Dimmen", "Timer"},
                                   {"Schalten (-)", "Dimmen (-)", "Timer (nicht möglich)"}};
} // namespace

// The order is fixed: Form_Load fills and shows widgets that bauen creates.
Aktionsmaske::Aktionsmaske(Kontext& k, Aktionsart art, QWidget* parent)
    : QDialog(parent), k_(k), art_(art), kopie_(art) {
    bauen();
    Form_Load();
}

// Gives the row of the copy that belongs to the edited event. It is read from the selection on
// every call, so that selection must stay the same while the dialog is open, or loading, editing
// and writing back would address different rows.
int Aktionsmaske::zeile() const {
    switch (art_) {
    case Aktionsart::Taste: return k_.auswahl.Akt_Taste;
    case Aktionsart::Uhr: return k_.auswahl.Akt_Schaltzeit;
    case Aktionsart::Timer: return k_.auswahl.Akt_Timerereignis;
    }
    // Reached only if art_ holds none of the three listed values; it gives every path a return
    // value.
    return 0;
}

// Returns a reference into the copy, so an assignment edits it directly. Row is 0 to 7 within the
// shown module: module 3, row 2 is output 3 * 8 + 2 = 26.
i16& Aktionsmaske::code(int row) { return kopie_.Ausgang_edit(zeile(), k_.auswahl.Akt_Baugruppe * 8 + row); }
// The dimmer counterpart of code(), with four channels to a module: module 5, row 1 is channel 21.
// The part is one of kAuf, kAb, kHelligkeit and kTempo.
i16& Aktionsmaske::satz(int row, int teil) {
    return kopie_.Dimmer_edit(zeile(), k_.auswahl.Akt_Dimmbaugruppe * 4 + row, teil);
}

// ---------------------------------------------------------------- building

void Aktionsmaske::bauen() {
    // This table, kReiter, the window titles and the list tooltips are all indexed by the numeric
    // value of art_. They rely on Taste, Uhr and Timer being 0, 1 and 2 in that order.
    static const char* const kName[3] = {"Actmask", "Actmask_uhr", "Actmask_timer"};
    setObjectName(QString::fromLatin1(kName[static_cast<int>(art_)]));
    setFixedSize(twips(13080), twips(8400));

    TabStrip1_ = new QTabBar(this);
    TabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1_->setExpanding(false);
    for (const char* t : kReiter[static_cast<int>(art_)]) TabStrip1_->addTab(QString::fromUtf8(t));
    twips_setzen(TabStrip1_, 150, 240, 6300, 480);
    // Connected only after the tabs are added: the first addTab makes that tab current and emits
    // currentChanged, which would run TabStrip1_Click before the frames exist.
    connect(TabStrip1_, &QTabBar::currentChanged, this, [this](int) {
        TabStrip1_Click();
        streifen_ausrichten();
    });

    // The x positions and widths are only a start, since streifen_ausrichten replaces them as soon
    // as the tab texts are set. The y position and height given here remain in force.
    for (int i = 0; i < 3; ++i) {
        auto* l = beschriftung(this, QStringLiteral("Label%1").arg(i + 1), {}, 150 + 2040 * i, 120, 1980, 135);
        markieren(l, false, false);
        Label_[i] = l;
    }

    schaltseite_bauen();
    dimmseite_bauen();
    timerseite_bauen();

    auto* ok = knopf(this, "Command5", "&OK", 9840, 7800, 1455, 435);
    auto* ab = knopf(this, "Command6", "&Abbrechen", 11400, 7800, 1455, 435);
    connect(ok, &QPushButton::clicked, this, &Aktionsmaske::Command5_Click);
    connect(ab, &QPushButton::clicked, this, &Aktionsmaske::Command6_Click);
}

// The page holds 64 module buttons but only one set of eight output rows. Baugruppe_Click refills
// those rows for the chosen module, so the row handlers carry a row number and not an output
// number.
void Aktionsmaske::schaltseite_bauen() {
    Frame5_ = rahmen(this, "Frame5", "QELswitch, QELmotor: Oxx", 0);
    Frame5_->setToolTip(QStringLiteral("Auswahl gilt für QELswitch und QELmotor"));
    for (int m = 0; m < 64; ++m) {
        auto* b = new Modulknopf(QString::number(m), Frame5_);
        b->setObjectName(feldname("Baugruppe", m));
        twips_setzen(b, 120 + (m % 8) * 300, 300 + (m / 8) * 330, 300, 315);
        markieren(b, false);
        connect(b, &QPushButton::clicked, this, [this, m] { Baugruppe_Click(m); });
        Baugruppe_[m] = b;
    }
    auto* c10 = knopf(Frame5_, "Command10", "Alle 512 Ausgänge aus", 120, 3120, 2400);
    auto* c11 = knopf(Frame5_, "Command11", "Alle 512 Ausgänge neutral", 120, 3540, 2400);
    connect(c10, &QPushButton::clicked, this, &Aktionsmaske::Command10_Click);
    connect(c11, &QPushButton::clicked, this, &Aktionsmaske::Command11_Click);

    Frame1_ = rahmen(this, "Frame1", "Baugruppe 0", 1);
    kopf(Frame1_, "Text5", "Ausgang", kTip_Aktiv, 120, 300, 900);
    kopf(Frame1_, "Text4", "Ausgangsbezeichnung", kTip_Name, 1080, 300, 2040);
    for (int i = 0; i < 8; ++i) {
        auto* c = kaestchen(Frame1_, feldname("Check1", i), {}, 120, 660 + i * 480, 940, 375);
        // Qt emits clicked for a user's click but not for setChecked, so eigene_wahl runs only
        // when the user decides about this row. Ticks set by code reach Check1_Click through
        // haken_angleichen and leave the partner row alone.
        connect(c, &QCheckBox::clicked, this, [this, i] {
            eigene_wahl(i);
            Check1_Click(i);
        });
        Check1_[i] = c;
        auto* t = textfeld(Frame1_, feldname("Text1", i), 1080, 660 + i * 480, 2040, 375);
        namensfeld(t, k_.melder);
        connect(t, &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
        Text1_[i] = t;
    }
    auto* c14 = knopf(Frame1_, "Command14", "Ansicht der Baugruppen", 120, 4800, 3000);
    connect(c14, &QPushButton::clicked, this, &Aktionsmaske::Command14_Click);

    Frame2_ = rahmen(this, "Frame2", "Funktionen", 2);
    if (art_ == Aktionsart::Taste)
        kopf(Frame2_, "Text2", "Tastendruck", "Funktion für diesen Ausgang, wenn die Taste gedrückt wurde", 120, 300,
             2760);
    else
        kopf(Frame2_, "Text2", "Bei Schaltzeit", "Funktion für diesen Ausgang beim Erreichen der Schaltzeit", 120,
             300, 2760);
    for (int i = 0; i < 8; ++i) {
        auto* c = auswahlliste(Frame2_, feldname("Combo1", i), 120, 660 + i * 480, 2760, 375);
        // The activated signal comes from a user's choice only, also when the same entry is picked
        // again. Moving the list from code does not emit it.
        connect(c, &QComboBox::activated, this, [this, i](int) { Combo1_Click(i); });
        Combo1_[i] = c;
    }
    kopf(Frame2_, "Text6", "Schnelles bearbeiten", "Damit können rasch alle Ausgänge dieses QELswitch geändert werden",
         3000, 300, 2880);
    // The clock-entry and timer-event editors have the blind buttons "auf" and
    // "stop" the other way round.
    const bool timer = art_ != Aktionsart::Taste;
    struct Schnell { const char* name; const char* text; void (Aktionsmaske::*h)(); };
    // The table order is the order on screen, and the flag "timer" covers the clock editor too.
    // The button "Alle 4 Storen auf" leads to Command7_Click for input events and to
    // Command9_Click otherwise; both then set the same codes, because each handler looks at art_
    // as well. Swap neither side alone.
    const Schnell schnell[6] = {
        {"Command2", "Alle 8 Ausgänge aus", &Aktionsmaske::Command2_Click},
        {"Command3", "Alle 8 Ausgänge ein", &Aktionsmaske::Command3_Click},
        {"Command4", "Alle 8 Ausgänge neutral", &Aktionsmaske::Command4_Click},
        {timer ? "Command9" : "Command7", "Alle 4 Storen auf",
         timer ? &Aktionsmaske::Command9_Click : &Aktionsmaske::Command7_Click},
        {"Command8", "Alle 4 Storen ab", &Aktionsmaske::Command8_Click},
        {timer ? "Command7" : "Command9", "Alle 4 Storen stop",
         timer ? &Aktionsmaske::Command7_Click : &Aktionsmaske::Command9_Click},
    };
    for (int j = 0; j < 6; ++j) {
        auto* c = knopf(Frame2_, schnell[j].name, schnell[j].text, 3000, 660 + j * 480, 2880);
        connect(c, &QPushButton::clicked, this, schnell[j].h);
    }
    auto* c17 = knopf(Frame2_, "Command17", "Ausgänge testen", 3000, 4800, 2880);
    connect(c17, &QPushButton::clicked, this, &Aktionsmaske::Command17_Click);
}

// Besides the shared slider, brightness and tempo columns, the input-event editor gets four tick
// boxes per row, while the other two get one lock list. Check_auf_, Check_ab_, Check3_ and
// Check_mem_ therefore exist only for Taste and Combo3_ only otherwise, so code that uses them
// must look at art_ first.
void Aktionsmaske::dimmseite_bauen() {
    const bool taste = art_ == Aktionsart::Taste;
    Frame4_ = rahmen(this, "Frame4", "QELdimmer, QELmodul: Dxx", 0);
    for (int d = 0; d < 32; ++d) {
        auto* b = new Modulknopf(QString::number(d), Frame4_);
        b->setObjectName(feldname("Dimmbaugruppe", d));
        twips_setzen(b, 120 + (d % 8) * 300, 300 + (d / 8) * 330, 300, 315);
        markieren(b, false);
        connect(b, &QPushButton::clicked, this, [this, d] { Dimmbaugruppe_Click(d); });
        Dimmbaugruppe_[d] = b;
    }
    auto* c12 = knopf(Frame4_, "Command12", "Alle 128 Dimmer aus", 120, 1800, 2400);
    auto* c13 = knopf(Frame4_, "Command13", "Alle 128 Dimmer neutral", 120, 2220, 2400);
    connect(c12, &QPushButton::clicked, this, &Aktionsmaske::Command12_Click);
    connect(c13, &QPushButton::clicked, this, &Aktionsmaske::Command13_Click);

    Frame3_ = rahmen(this, "Frame3", "Baugruppe 0", 1);
    kopf(Frame3_, "Text9", "Ausgang", kTip_Aktiv, 120, 300, 900);
    kopf(Frame3_, "Text8", "Ausgangsbezeichnung", kTip_Name, 1080, 300, 2040);
    for (int c = 0; c < 4; ++c) {
        auto* b = kaestchen(Frame3_, feldname("Check2", c), {}, 120, 660 + c * 600, 940, 375);
        connect(b, &QCheckBox::clicked, this, [this, c] { Check2_Click(c); });
        Check2_[c] = b;
        auto* t = textfeld(Frame3_, feldname("ausgangsbez_dimmer", c), 1080, 660 + c * 600, 2040, 375);
        namensfeld(t, k_.melder);
        connect(t, &QLineEdit::textChanged, this, [this, c] { ausgangsbez_dimmer_Change(c); });
        ausgangsbez_dimmer_[c] = t;
    }
    auto* c15 = knopf(Frame3_, "Command15", "Ansicht der Baugruppen", 120, 4800, 3000);
    connect(c15, &QPushButton::clicked, this, &Aktionsmaske::Command15_Click);

    Frame7_ = rahmen(this, "Frame7",
                     taste ? "Szenenlicht und manuelles Dimmen" : "Szenenlicht einstellen und Ausgänge sperren", 2);
    if (taste) {
        kopf(Frame7_, "Text10", "+ Dim -", "Dimmen bei langem Tastendruck", 60, 300, 620);
        kopf(Frame7_, "Text11", "Helligkeit bei kurzem Tastendruck in %",
             "Szenenbeleuchtung, Umschalten oder letzte Helligkeit bei KURZEM Tastendruck", 700, 300, 2420);
        kopf(Frame7_, "Text3", "Um", "Szenenlicht und Ausschalten wechseln sich bei jedem Tastendruck ab", 4740, 300,
             400);
        kopf(Frame7_, "Text7", "Mem",
             "Bei kurzem Tastendruck wird auf die letzte Helligkeit gedimmt (bei Neustart wird auf den Szenenwert "
             "gedimmt)",
             5160, 300, 480);
    } else {
        kopf(Frame7_, "Text11", "Helligkeit zur Schaltzeit in %", "Szenenbeleuchtung beim Erreichen der Schaltzeit",
             700, 300, 2420);
        if (art_ == Aktionsart::Uhr)
            kopf(Frame7_, "Text3", "Ausgang sperren", "Sperren oder entsperren des Ausgangs", 4800, 300, 1560);
    }
    kopf(Frame7_, "Text12", "Tempo", kTip_Tempo, 3180, 300, 1500);

    // Lists 0 to 3 belong to the channel rows. List 4 lands at 660 + 4 * 600 = 3060, beside
    // Slider2_, and sets the tempo of all four channels at once.
    for (int c = 0; c < 5; ++c) {
        auto* t = auswahlliste(Frame7_, feldname("Tempo", c), 3180, 660 + c * 600, 1500, 375);
        connect(t, &QComboBox::activated, this, [this, c](int) { Tempo_Click(c); });
        Tempo_[c] = t;
    }
    Tempo_[4]->setToolTip(QStringLiteral("Alle 4 Ausgänge einstellen"));
    for (int c = 0; c < 4; ++c) {
        const int y = 660 + c * 600;
        if (taste) {
            auto* auf = new QCheckBox(Frame7_);
            auf->setObjectName(feldname("Check_auf", c));
            auf->setToolTip(QStringLiteral("Aufdimmen bei langem Tastendruck"));
            twips_setzen(auf, 60, y, 300, 375);
            connect(auf, &QCheckBox::clicked, this, [this, c] { Check_auf_Click(c); });
            Check_auf_[c] = auf;
            auto* ab = new QCheckBox(Frame7_);
            ab->setObjectName(feldname("Check_ab", c));
            ab->setToolTip(QStringLiteral("Abdimmen bei langem Tastendruck"));
            twips_setzen(ab, 380, y, 300, 375);
            connect(ab, &QCheckBox::clicked, this, [this, c] { Check_ab_Click(c); });
            Check_ab_[c] = ab;
            auto* um = new QCheckBox(Frame7_);
            um->setObjectName(feldname("Check3", c));
            um->setToolTip(QStringLiteral("Szenenlicht und Ausschalten wechseln sich bei jedem Tastendruck ab"));
            twips_setzen(um, 4800, y, 300, 375);
            connect(um, &QCheckBox::clicked, this, [this, c] { Check3_Click(c); });
            Check3_[c] = um;
            auto* mem = new QCheckBox(Frame7_);
            mem->setObjectName(feldname("Check_mem", c));
            mem->setToolTip(QStringLiteral("Bei kurzem Tastendruck wird auf die letzte Helligkeit gedimmt (bei "
                                           "Neustart wird auf den Szenenwert gedimmt)"));
            twips_setzen(mem, 5220, y, 300, 375);
            connect(mem, &QCheckBox::clicked, this, [this, c] { Check_mem_Click(c); });
            Check_mem_[c] = mem;
        } else {
            // The timer-event editor creates these lists too, but gives them no heading, and
            // zeilensteuerung_zeigen shows them only in the clock editor.
            auto* s = auswahlliste(Frame7_, feldname("Combo3", c), 4800, y, 1560, 375);
            connect(s, &QComboBox::activated, this, [this, c](int) { Combo3_Click(c); });
            Combo3_[c] = s;
        }
        Slider1_[c] = regler(Frame7_, feldname("Slider1", c), 700, y, 1500);
        connect(Slider1_[c], &QSlider::valueChanged, this, [this, c](int) { Slider1_Scroll(c); });
        auto* t = knopf(Frame7_, feldname("Command1", c), "<>", 2240, y, 400);
        t->setToolTip(QStringLiteral("Schnelles bearbeiten: Wechsel zwischen 'Aus' und 'Keine Änderung'"));
        connect(t, &QPushButton::clicked, this, [this, c] { Command1_Click(c); });
        Command1_[c] = t;
        auto* in = new QLineEdit(Frame7_);
        in->setObjectName(feldname("Intens", c));
        nur_anzeige(in);
        twips_setzen(in, 2680, y, 495, 375);
        Intens_[c] = in;
        if (taste) {
            in->setToolTip(QString::fromUtf8(kTip_Keine_Eingabe));
            Tempo_[c]->setToolTip(QString::fromUtf8(kTip_Tempo));
        }
    }
    const int y4 = 660 + 4 * 600;
    Slider2_ = regler(Frame7_, QStringLiteral("Slider2"), 700, y4, 1500);
    Slider2_->setToolTip(QStringLiteral("Alle 4 Ausgänge einstellen"));
    connect(Slider2_, &QSlider::valueChanged, this, [this](int) { Slider2_Scroll(); });
    auto* c19 = Command19_ = knopf(Frame7_, "Command19", "<>", 2240, y4, 400);
    c19->setToolTip(QStringLiteral("Alle 4 Ausgänge neutral"));
    connect(c19, &QPushButton::clicked, this, &Aktionsmaske::Command19_Click);
    if (taste) {
        // Each entry carries the address of the member to fill, so that the loop can create, place
        // and store the box in one go. These four members are assigned for input events only.
        struct Alle { MausHaken** feld; const char* name; const char* tip; int x; void (Aktionsmaske::*h)(); };
        const Alle alle[4] = {
            {&Check7_, "Check7", "Alle 4 Ausgänge aufdimmen", 60, &Aktionsmaske::Check7_MouseUp},
            {&Check8_, "Check8", "Alle 4 Ausgänge abdimmen", 380, &Aktionsmaske::Check8_MouseUp},
            {&Check5_, "Check5", "Alle 4 Ausgänge Um", 4800, &Aktionsmaske::Check5_MouseUp},
            {&Check6_, "Check6", "Alle 4 Ausgänge Memory", 5220, &Aktionsmaske::Check6_MouseUp},
        };
        for (const auto& a : alle) {
            auto* b = new MausHaken(Frame7_);
            b->setObjectName(QString::fromLatin1(a.name));
            b->setToolTip(QString::fromUtf8(a.tip));
            twips_setzen(b, a.x, y4, 300, 375);
            // The lambda needs its own copy of the handler pointer. It outlives this function,
            // whereas the table and the loop reference into it do not.
            const auto h = a.h;
            b->losgelassen = [this, h] { (this->*h)(); };
            *a.feld = b;
        }
    }
    auto* c16 = knopf(Frame7_, "Command16", "Ausgänge testen", 120, 4800, 2880);
    connect(c16, &QPushButton::clicked, this, &Aktionsmaske::Command16_Click);
}

// In the timer-event editor the page holds nothing but a text line, and the early return leaves
// the timer boxes, names and lists uncreated. Code that touches them has to ask kopie_.hat_timer()
// first.
void Aktionsmaske::timerseite_bauen() {
    Frame8_ = rahmen(this, QStringLiteral("Frame8"), QStringLiteral("Timer"), 240, kOben, 12600, kHoehe);
    if (art_ == Aktionsart::Timer) {
        Text7_ = new QLineEdit(Frame8_);
        Text7_->setObjectName(QStringLiteral("Text7"));
        nur_anzeige(Text7_);
        twips_setzen(Text7_, 240, 600, 8000, 375);
        return;
    }
    for (int s = 0; s < 2; ++s) {
        const int x = 120 + s * 6000;
        kopf(Frame8_, s ? "Text13" : "Text14", "Timer", nullptr, x, 300, 900);
        kopf(Frame8_, s ? "Text15" : "Text16", "Bezeichnung, Verwendung", nullptr, x + 960, 300, 2800);
        kopf(Frame8_, s ? "Text17" : "Text18", "Funktionen", nullptr, x + 3840, 300, 1920);
    }
    for (int t = 0; t < kTimer; ++t) {
        // Timers 0 to 7 fill the left column and 8 to 15 the right one, under the two sets of
        // headings: timer 11 goes to x = 6120 and y = 660 + 3 * 360 = 1740. More than 16 timers
        // would run into a third column without a heading.
        const int x = 120 + (t / 8) * 6000;
        const int y = 660 + (t % 8) * 360 * 1;
        auto* c = kaestchen(Frame8_, feldname("Check4", t), QStringLiteral("T%1").arg(t), x, y, 900, 330);
        markieren(c, false, false);
        connect(c, &QCheckBox::clicked, this, [this, t] { Check4_Click(t); });
        Check4_[t] = c;
        auto* n = textfeld(Frame8_, feldname("Txtbox_timerbez", t), x + 960, y, 2800, 330);
        connect(n, &QLineEdit::textChanged, this, [this, t] { Txtbox_timerbez_Change(t); });
        Txtbox_timerbez_[t] = n;
        auto* f = auswahlliste(Frame8_, feldname("Combo_timerfkt", t), x + 3840, y, 1920, 330);
        connect(f, &QComboBox::activated, this, [this, t](int) { Combo_timerfkt_Click(t); });
        Combo_timerfkt_[t] = f;
    }
}

// ---------------------------------------------------------------- frame of the window

void Aktionsmaske::Form_Load() {
    Projekt& p = k_.p();
    aenderungen_verfolgen(this, p);
    static const char* const kTitel[3] = {"Funktionen für Ereignis: ", "Funktionen für Schaltzeit: ",
                                          "Funktionen für Timer-Ereignis: "};
    setWindowTitle(QString::fromUtf8(kTitel[static_cast<int>(art_)]) + q(k_.auswahl.Ereignis_Titel));
    // Page 0 is shown directly below, so this records it as the current one. TabStrip1_Click
    // compares against it and would otherwise ignore or misjudge the first change of page.
    Tab_vorher = 0;
    const bool warten = art_ == Aktionsart::Taste;
    // Qt stacks override cursors, so this call needs exactly one restoreOverrideCursor. An early
    // return added further down would leave the wait cursor standing.
    if (warten) QApplication::setOverrideCursor(Qt::WaitCursor);

    seite_zeigen(0);
    {
        // The tab is only brought into line with the page already shown; without the blocker the
        // change could start TabStrip1_Click before the copy is loaded.
        const QSignalBlocker sperre(TabStrip1_);
        TabStrip1_->setCurrentIndex(0);
    }

    // Everything below reads the copy, so it must be loaded before lists, ticks and markings are
    // set.
    kopie_.laden(p, *k_.arbeit, zeile());
    if (kopie_.hat_timer())
        for (int t = 0; t < kTimer; ++t) Txtbox_timerbez_[t]->setText(q(kopie_.Timername_edit[t]));

    // Combo1_Click, Tempo_Click and Combo_timerfkt_Click return at once while this is 1. It is a
    // flag and not a counter: Check1_Click, Check4_Click and Dimmbaugruppe_Click set it back to 0
    // when they finish, also for a caller that had raised it.
    Klicks_ignorieren = 1;
    // Odd rows ask for their own variant of the function list, as the two rows of a shutter pair
    // play different parts.
    for (int i = 0; i < 8; ++i) liste_fuellen(Combo1_[i], Schaltfunktion_Liste(art_, i % 2 == 1));
    if (art_ != Aktionsart::Taste)
        for (auto* c : Combo3_) {
            liste_fuellen(c, Dimmsperre_Liste());
            // Position -1 selects no entry, so the list shows no lock state until a channel row is
            // displayed.
            liste_setzen(c, -1);
            c->hide();
        }
    for (auto* t : Tempo_) liste_fuellen(t, Tempostufe_Liste());
    if (kopie_.hat_timer())
        for (auto* c : Combo_timerfkt_) liste_fuellen(c, Timerfunktion_Liste());
    Klicks_ignorieren = 0;

    if (kopie_.hat_timer())
        for (int t = 0; t < kTimer; ++t) {
            const int c = kopie_.Timer_edit(zeile(), t);
            if (c != 0) {
                haken_angleichen(Check4_[t], true, &Aktionsmaske::Check4_Click, t);
                Combo_timerfkt_[t]->show();
            } else {
                Combo_timerfkt_[t]->hide();
            }
            Check4_[t]->setText(QStringLiteral("T%1").arg(t));
            // Raised separately for each timer, because the Check4_Click that haken_angleichen may
            // have run just above has lowered it again.
            Klicks_ignorieren = 1;
            liste_setzen(Combo_timerfkt_[t], c);
            Klicks_ignorieren = 0;
        }

    // Has to come before module_waehlen and the choice of page, which use the Erste_ and _belegt
    // values it determines.
    Aktiv_anzeigen();
    module_waehlen();

    // Picks the first page in tab order that carries an action. With dimmers and timers in use but
    // no switch output the result is 1. For 0, and for -1 when nothing is set, the switch page
    // simply stays.
    const int erster = Schalten_belegt == 1 ? 0 : Dimmen_belegt == 1 ? 1 : Timer_belegt == 1 ? 2 : -1;
    if (erster > 0) {
        {
            const QSignalBlocker sperre(TabStrip1_);
            TabStrip1_->setCurrentIndex(erster);
        }
        // Called by hand because the blocker held back the signal, so the page change is handled
        // exactly once.
        TabStrip1_Click();
    }

    for (int m = 0; m < 64; ++m) Baugruppe_[m]->setToolTip(m < 16 ? QString::fromUtf8(kTip_Nummern) : QString());
    for (int d = 0; d < 32; ++d) Dimmbaugruppe_[d]->setToolTip(d < 8 ? QString::fromUtf8(kTip_Nummern) : QString());
    static const char* const kTip_Liste[3] = {"Funktion für diesen Ausgang, wenn die gewählte Taste gedrückt wurde",
                                              "Funktion für diesen Ausgang, zur programmierten Schaltzeit",
                                              "Funktion für diesen Ausgang beim Timer-Ereignis"};
    for (int i = 0; i < 8; ++i) {
        Check1_[i]->setToolTip(QString::fromUtf8(kTip_Aktiv));
        Text1_[i]->setToolTip(QString::fromUtf8(kTip_Name));
        Combo1_[i]->setToolTip(QString::fromUtf8(kTip_Liste[static_cast<int>(art_)]));
    }
    for (int c = 0; c < 4; ++c) {
        Check2_[c]->setToolTip(QString::fromUtf8(kTip_Aktiv));
        ausgangsbez_dimmer_[c]->setToolTip(QString::fromUtf8(kTip_Name));
        Slider1_[c]->setToolTip(QString::fromUtf8(kTip_Regler));
        if (art_ != Aktionsart::Taste) {
            Intens_[c]->setToolTip(QString::fromUtf8(kTip_Keine_Eingabe));
            Tempo_[c]->setToolTip(QString::fromUtf8(kTip_Tempo_Szene));
            Combo3_[c]->setToolTip(QString::fromUtf8(kTip_Sperre));
        }
    }
    if (warten) QApplication::restoreOverrideCursor();
}

// Selects the lowest modules that carry an action on both pages.
void Aktionsmaske::module_waehlen() {
    // Relies on Aktiv_anzeigen having determined both numbers beforehand. They are used as indexes
    // into the module buttons without a check.
    Baugruppe_Click(Erste_Baugruppe);
    k_.auswahl.Akt_Baugruppe = Erste_Baugruppe;
    for (int i = 0; i < 8; ++i) Check1_[i]->setText(QStringLiteral("O%1-%2").arg(Erste_Baugruppe).arg(i));
    Dimmbaugruppe_Click(Erste_Dimmbaugruppe);
    k_.auswahl.Akt_Dimmbaugruppe = Erste_Dimmbaugruppe;
    for (int c = 0; c < 4; ++c) Check2_[c]->setText(QStringLiteral("D%1-%2").arg(Erste_Dimmbaugruppe).arg(c));
}

// The frames of the switch and dimmer pages share the same three slots, and the timer frame spans
// all of them. Only one group may be visible, or they would cover each other.
void Aktionsmaske::seite_zeigen(int tab) {
    for (auto* f : {Frame5_, Frame1_, Frame2_}) f->setVisible(tab == 0);
    for (auto* f : {Frame4_, Frame3_, Frame7_}) f->setVisible(tab == 1);
    Frame8_->setVisible(tab == 2);
}

void Aktionsmaske::TabStrip1_Click() {
    Tab_aktuell = static_cast<i16>(TabStrip1_->currentIndex());
    // Without this return, a call for the page already shown would run module_waehlen and throw
    // the user off the module being edited.
    if (Tab_aktuell == Tab_vorher) return;
    seite_zeigen(Tab_aktuell);
    // Text7_ is created only in the timer-event editor, so the pointer doubles as the test for
    // that variant.
    if (Tab_aktuell == 2 && Text7_)
        Text7_->setText(QStringLiteral("Die Timerfunktion kann kein neues Timer-Ereignis auslösen"));
    Tab_vorher = Tab_aktuell;
    // Every real change of page jumps back to the lowest modules in use, on both pages, whatever
    // module was selected before.
    module_waehlen();
}

// Derives everything from the copy and does not write to it, so it can be called after any edit.
// It must follow the edit, since it looks at the stored codes and not at the widgets.
void Aktionsmaske::Aktiv_anzeigen() {
    const Aktivitaet a = Aktivitaet_ermitteln(kopie_, zeile());
    Erste_Baugruppe = a.Erste_Baugruppe;
    Erste_Dimmbaugruppe = a.Erste_Dimmbaugruppe;
    Schalten_belegt = a.Schalten_belegt;
    Dimmen_belegt = a.Dimmen_belegt;
    Timer_belegt = a.Timer_belegt;
    for (int m = 0; m < 64; ++m) markieren(Baugruppe_[m], a.Baugruppe[m]);
    for (int d = 0; d < 32; ++d) markieren(Dimmbaugruppe_[d], a.Dimmbaugruppe[d]);
    const auto texte = Reiter_Texte(a, art_);
    markieren(Label_[0], a.Schalten_belegt == 1, false);
    markieren(Label_[1], a.Dimmen_belegt == 1, false);
    markieren(Label_[2], a.Timer_belegt == 1, false);
    TabStrip1_->setTabText(0, q(texte[0]));
    TabStrip1_->setTabText(1, q(texte[1]));
    // Without timers in the copy the third tab keeps its design caption, and the timer boxes
    // marked here do not exist.
    if (kopie_.hat_timer()) {
        TabStrip1_->setTabText(2, q(texte[2]));
        for (int t = 0; t < kTimer; ++t) markieren(Check4_[t], a.Timer[t], false);
    }
    // New captions change the width of the tabs, so the strips have to be laid out after the
    // texts.
    streifen_ausrichten();
}

// Each activity strip lies over its own tab, however wide the tab texts make
// the tabs and wherever the tab strip has scrolled.
void Aktionsmaske::streifen_ausrichten() {
    for (int i = 0; i < 3; ++i) {
        // The strip is inset by 2 pixels on each side, so a tab at x = 100 with width 80 gives 102
        // and 76. The intersection cuts off what has scrolled out of the tab bar; if nothing is
        // left, the strip is hidden.
        const QRect reiter = TabStrip1_->tabRect(i).adjusted(2, 0, -2, 0).intersected(TabStrip1_->rect());
        QLabel* l = Label_[static_cast<std::size_t>(i)];
        l->setVisible(!reiter.isEmpty());
        // tabRect counts from the tab bar's own corner while the labels are children of the
        // dialog, hence the added x of the tab bar.
        if (!reiter.isEmpty()) l->setGeometry(TabStrip1_->x() + reiter.x(), l->y(), reiter.width(), l->height());
    }
}

// The one place where the copy is written back. Until then the project keeps its old actions,
// however much has been changed in the dialog.
void Aktionsmaske::Command5_Click() {
    kopie_.uebernehmen(k_.p(), *k_.arbeit, zeile());
    accept();
}

// The qualified call bypasses the override below, so the Abbrechen button closes without asking.
void Aktionsmaske::Command6_Click() { QDialog::reject(); }

// Qt calls this virtual method for Escape and for closing the window. Those ways out ask first,
// passing on whether the copy differs from the project; if discarding is refused, the dialog stays
// open.
void Aktionsmaske::reject() {
    if (verwerfen_erlaubt(k_.melder, kopie_.abweichend(k_.p(), *k_.arbeit, zeile()))) QDialog::reject();
}

// ---------------------------------------------------------------- switch page

void Aktionsmaske::Baugruppe_Click(int n) {
    // Must come first: code() and Text1_Change both resolve rows through this value. With the old
    // number still in place, a name shown below could be stored under the previous module.
    k_.auswahl.Akt_Baugruppe = static_cast<i16>(n);
    Baugruppe_[n]->setChecked(true);
    for (int i = 0; i < 8; ++i) {
        Check1_[i]->setText(QStringLiteral("O%1-%2").arg(n).arg(i));
        name_zeigen(Text1_[i], k_.arbeit->Ausgangsname_edit[n * 8 + i]);
    }
    Frame1_->setTitle(QStringLiteral("Baugruppe %1").arg(n));
    for (int i = 0; i < 8; ++i) {
        const int c = code(i);
        // Check1_Click runs only if the tick has to change, and it leaves the stored code as it is
        // here. The list is set afterwards in any case, because the tick alone says too little:
        // going from a module with code 1 in this row to one with code 2 keeps the tick but needs
        // another entry.
        haken_angleichen(Check1_[i], c != 0, &Aktionsmaske::Check1_Click, i);
        Klicks_ignorieren = 1;
        Combo1_[i]->setVisible(c != 0);
        liste_setzen(Combo1_[i], c);
        Klicks_ignorieren = 0;
    }
}

// Unticking deletes the code, ticking writes nothing. A freshly ticked row therefore still holds 0
// until a function is chosen, and if the module is shown again before that, Baugruppe_Click takes
// the tick away.
void Aktionsmaske::Check1_Click(int i) {
    Klicks_ignorieren = 1;
    if (!Check1_[i]->isChecked()) {
        Combo1_[i]->hide();
        liste_setzen(Combo1_[i], 0);
        code(i) = 0;
    } else {
        Combo1_[i]->show();
        liste_setzen(Combo1_[i], code(i));
    }
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

// Stores the chosen position as the row's code and lets Storenregel decide, from this row and its
// partner, whether either has to be corrected. The rule may replace the own position, the
// partner's position or both, and may supply a message.
void Aktionsmaske::Combo1_Click(int i) {
    if (Klicks_ignorieren == 1) return;
    const int x = Combo1_[i]->currentIndex();
    if (x < 0) return;
    const int p = Partnerzeile(i);
    // The rule sees what the partner holds once an earlier choice here is taken back.
    eigene_wahl(i);
    const Storenentscheid e = Storenregel(art_, x, Combo1_[p]->currentIndex());
    // The clock editor differs in three ways: it does not raise the flag, it shows the message
    // without a symbol, and it skips copying the list positions of the whole page into the codes.
    const bool uhr = art_ == Aktionsart::Uhr;
    if (!uhr) Klicks_ignorieren = 1;
    code(i) = static_cast<i16>(x);
    if (!e.meldung.empty()) melden(k_.melder, e.meldung, uhr ? Symbol::Keins : Symbol::Information);
    if (e.eigene_position) {
        liste_setzen(Combo1_[i], *e.eigene_position);
        code(i) = static_cast<i16>(*e.eigene_position);
    }
    if (e.partner_position) {
        // Kept before the overwrite so that the partner's code can be brought back. If the partner
        // held 2 and the rule sets it to 0, the 2 goes into partner_vorher_, and the next choice
        // in this row restores it through eigene_wahl before the rule is asked again.
        const i16 vorher = code(p);
        code(p) = static_cast<i16>(*e.partner_position);
        // The partner's code has to be stored already, because Check1_Click reads it to position
        // the list of a newly ticked row.
        if (e.partner_haken) haken_angleichen(Check1_[p], true, &Aktionsmaske::Check1_Click, p);
        liste_setzen(Combo1_[p], *e.partner_position);
        if (vorher != code(p)) partner_vorher_[ausgang(p)] = vorher;
    }
    if (!uhr) {
        // The codes of the page follow the list positions; a list that shows no
        // entry (a code no list offers) keeps its code.
        for (int r = 0; r < 8; ++r)
            if (Combo1_[r]->currentIndex() >= 0) code(r) = static_cast<i16>(Combo1_[r]->currentIndex());
    }
    Aktiv_anzeigen();
    if (!uhr) Klicks_ignorieren = 0;
}

// Writes into the shared working state on each change of the text and not into kopie_, so a typed
// name does not wait for OK.
void Aktionsmaske::Text1_Change(int i) {
    k_.arbeit->Ausgangsname_edit[k_.auswahl.Akt_Baugruppe * 8 + i] = Text1_[i]->text().toStdString();
}

// Brings code, list and tick of one row into line. The code comes first because Check1_Click, run
// when the tick changes, reads it. Any remembered partner code for this output is dropped, as the
// value set here replaces it. With v = 0 the row ends up unticked and its list hidden.
void Aktionsmaske::zeile_setzen(int i, int v) {
    partner_vorher_.erase(ausgang(i));
    code(i) = static_cast<i16>(v);
    liste_setzen(Combo1_[i], v);
    haken_angleichen(Check1_[i], v != 0, &Aktionsmaske::Check1_Click, i);
}

// Gives the output number across all modules. partner_vorher_ is keyed by it, so remembered codes
// stay with their output when another module is shown.
int Aktionsmaske::ausgang(int row) const { return k_.auswahl.Akt_Baugruppe * 8 + row; }

// Called when the user decides about row i. The row's own remembered code is dropped, since the
// new decision counts from now on. If an earlier choice here had changed the partner, the partner
// gets its former code back. A partner the user has since set personally has no entry left and
// keeps its value.
void Aktionsmaske::eigene_wahl(int i) {
    partner_vorher_.erase(ausgang(i));
    const int p = Partnerzeile(i);
    if (const auto alt = partner_vorher_.find(ausgang(p)); alt != partner_vorher_.end()) zeile_setzen(p, alt->second);
}

// Sets the box and then calls its handler directly, since setChecked does not emit clicked. The
// box has to be set first because the handlers read isChecked. If the state already fits, nothing
// runs, so callers must not count on the handler's side effects.
void Aktionsmaske::haken_angleichen(QCheckBox* b, bool an, void (Aktionsmaske::*h)(int), int row) {
    if (b->isChecked() == an) return;
    haken_setzen(b, an);
    (this->*h)(row);
}

void Aktionsmaske::schaltseite_neutral() {
    for (int i = 0; i < 8; ++i) zeile_setzen(i, 0);
}

// The captions and handlers of the quick buttons show the codes in use: 0 is neutral, 1 off and 2
// on. Code 5 drives a shutter, up from the even row of a pair and down from the odd one, and 6 in
// all eight rows stops the shutters.
void Aktionsmaske::Command2_Click() {
    Klicks_ignorieren = 1;
    for (int i = 0; i < 8; ++i) zeile_setzen(i, 1);
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

void Aktionsmaske::Command3_Click() {
    Klicks_ignorieren = 1;
    schaltseite_neutral();
    for (int i = 0; i < 8; ++i) zeile_setzen(i, 2);
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

void Aktionsmaske::Command4_Click() {
    Klicks_ignorieren = 1;
    schaltseite_neutral();
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

// Command7 and Command9 swap their captions outside the input-event editor.
void Aktionsmaske::Command7_Click() {
    Klicks_ignorieren = 1;
    if (art_ != Aktionsart::Taste) {
        for (int i = 0; i < 8; ++i) zeile_setzen(i, 6);
    } else {
        // Needed because the loop writes rows 0, 2, 4 and 6 only. A code left in an odd row would
        // otherwise stand beside the new "auf" of its partner.
        schaltseite_neutral();
        for (int i = 0; i < 8; i += 2) zeile_setzen(i, 5);
    }
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

void Aktionsmaske::Command8_Click() {
    Klicks_ignorieren = 1;
    // Clears the even rows, which the loop over 1, 3, 5 and 7 does not touch.
    schaltseite_neutral();
    for (int i = 1; i < 8; i += 2) zeile_setzen(i, 5);
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

void Aktionsmaske::Command9_Click() {
    Klicks_ignorieren = 1;
    if (art_ != Aktionsart::Taste) {
        schaltseite_neutral();
        for (int i = 0; i < 8; i += 2) zeile_setzen(i, 5);
    } else {
        for (int i = 0; i < 8; ++i) zeile_setzen(i, 6);
    }
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

void Aktionsmaske::Command10_Click() {
    Klicks_ignorieren = 1;
    // Remembered partner codes of all modules go. Otherwise a later choice could bring back a code
    // from before this command.
    partner_vorher_.clear();
    // The widgets show just eight outputs, so all 512 are written in the copy directly. The loop
    // after it only brings the visible rows into line.
    for (int o = 0; o < kAusgaenge; ++o) kopie_.Ausgang_edit(zeile(), o) = 1;
    for (int i = 0; i < 8; ++i) zeile_setzen(i, 1);
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

void Aktionsmaske::Command11_Click() {
    Klicks_ignorieren = 1;
    partner_vorher_.clear();
    for (int o = 0; o < kAusgaenge; ++o) kopie_.Ausgang_edit(zeile(), o) = 0;
    for (int i = 0; i < 8; ++i) zeile_setzen(i, 0);
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

void Aktionsmaske::Command14_Click() {
    // Set before the window is opened. The dimmer page opens the same window with 4 instead of 1.
    k_.p().Foto_Auswahl = 1;
    k_.starter.oeffnen("Fotos", k_, this);
}

// Shared by the test buttons of both pages. If the file type is barred from the output test, only
// a message appears and no window is opened.
void Aktionsmaske::ausgangstest(const char* fenster) {
    if (Ausgangstest_gesperrt(k_.p().Dateityp)) {
        melden(k_.melder, Formatsperre_Text());
        return;
    }
    k_.starter.oeffnen(fenster, k_, this);
}

void Aktionsmaske::Command17_Click() { ausgangstest("Ausgangssimulation_Switch"); }

// ---------------------------------------------------------------- dimmer page

void Aktionsmaske::zeilensteuerung_zeigen(int c, bool sichtbar) {
    // Switches everything in the row together, including tempo, Um and Mem. Where a brightness is
    // to be shown as well, helligkeit_zeigen has to come afterwards, as it hides those three again
    // if they do not apply.
    Slider1_[c]->setVisible(sichtbar);
    Command1_[c]->setVisible(sichtbar);
    Intens_[c]->setVisible(sichtbar);
    Tempo_[c]->setVisible(sichtbar);
    if (art_ == Aktionsart::Taste) {
        Check_auf_[c]->setVisible(sichtbar);
        Check_ab_[c]->setVisible(sichtbar);
        Check3_[c]->setVisible(sichtbar);
        Check_mem_[c]->setVisible(sichtbar);
    } else {
        Combo3_[c]->setVisible(sichtbar && art_ == Aktionsart::Uhr);
    }
}

void Aktionsmaske::helligkeit_zeigen(int c, int h, bool regler) {
    const Helligkeitsanzeige a = Helligkeit_anzeigen(h);
    Intens_[c]->setText(q(a.text));
    // The narrow field ends at 2680 + 495 = 3175, just short of the tempo list at 3180. The wide
    // one reaches 4495 and so takes up the place of that list.
    Intens_[c]->setFixedWidth(twips(a.breit ? 1815 : 495));
    // Tempo (and for input events Um and Mem) only beside a brightness, and
    // only on a row that is ticked.
    const bool sichtbar = a.tempo_sichtbar && Check2_[c]->isChecked();
    Tempo_[c]->setVisible(sichtbar);
    if (art_ == Aktionsart::Taste) {
        Check3_[c]->setVisible(sichtbar);
        Check_mem_[c]->setVisible(sichtbar);
    }
    // Slider1_Scroll passes false here, since its value comes from the slider itself; callers that
    // show a stored value pass true.
    if (regler) regler_setzen(Slider1_[c], h);
}

// Takes the controls for all four channels back to their starting state, with only Slider2_ and
// its button still visible. Check2_Click calls this as well, so ticking or unticking a row from
// code also resets Slider2_ to 0.
void Aktionsmaske::alle4_zuruecksetzen() {
    if (art_ == Aktionsart::Taste)
        for (auto* b : {Check5_, Check6_, Check7_, Check8_}) {
            haken_setzen(b, false);
            b->hide();
        }
    Tempo_[4]->hide();
    liste_setzen(Tempo_[4], 0);
    regler_setzen(Slider2_, 0);
}

void Aktionsmaske::Dimmbaugruppe_Click(int m) {
    Klicks_ignorieren = 1;
    alle4_zuruecksetzen();
    Klicks_ignorieren = 0;
    // Must be set before the first satz() call below, which finds its channel through it.
    k_.auswahl.Akt_Dimmbaugruppe = static_cast<i16>(m);
    Dimmbaugruppe_[m]->setChecked(true);
    for (int c = 0; c < 4; ++c) {
        Check2_[c]->setText(QStringLiteral("D%1-%2").arg(m).arg(c));
        name_zeigen(ausgangsbez_dimmer_[c], k_.arbeit->Dimmername_edit[m * 4 + c]);
    }
    Frame3_->setTitle(QStringLiteral("Baugruppe %1").arg(m));
    const int ch0 = m * 4;
    for (int c = 0; c < 4; ++c) {
        // Only dimming up, dimming down and brightness make a channel count as set. A tempo, or an
        // Um or Mem flag, does not tick the box by itself.
        const bool an = Kanal_gesetzt(satz(c, kAuf), satz(c, kAb), satz(c, kHelligkeit));
        // Uses haken_setzen and not haken_angleichen, because Check2_Click must not run: on
        // unticking it would wipe the channel's stored values just for being displayed.
        haken_setzen(Check2_[c], an);
        zeilensteuerung_zeigen(c, an);
        liste_setzen(Tempo_[c], satz(c, kTempo));
        if (art_ == Aktionsart::Taste) {
            haken_setzen(Check_auf_[c], satz(c, kAuf) != 0);
            haken_setzen(Check_ab_[c], satz(c, kAb) != 0);
            // Um and Mem are kept per channel in arrays of their own, outside the four-part record
            // that satz() reaches.
            haken_setzen(Check3_[c], kopie_.Um_Merker[ch0 + c] == 1);
            haken_setzen(Check_mem_[c], kopie_.Mem_Merker[ch0 + c] == 1);
        } else {
            // The part kAb has two uses: for input events it is the flag for dimming down, in the
            // other editors it holds the position in the lock list.
            liste_setzen(Combo3_[c], satz(c, kAb));
        }
        // Last in the loop, since it reads the tick set above and may hide tempo, Um and Mem,
        // which zeilensteuerung_zeigen has just shown.
        helligkeit_zeigen(c, satz(c, kHelligkeit), true);
    }
}

// Unticking clears all four parts of the record, and for input events the two flags as well.
// Ticking stores nothing, so a row that gets no action afterwards appears unticked the next time
// its module is shown.
void Aktionsmaske::Check2_Click(int c) {
    alle4_zuruecksetzen();
    if (!Check2_[c]->isChecked()) {
        zeilensteuerung_zeigen(c, false);
        if (art_ == Aktionsart::Taste) {
            for (auto* b : {Check_auf_[c], Check_ab_[c], Check3_[c], Check_mem_[c]}) haken_setzen(b, false);
            kopie_.Um_Merker[k_.auswahl.Akt_Dimmbaugruppe * 4 + c] = 0;
            kopie_.Mem_Merker[k_.auswahl.Akt_Dimmbaugruppe * 4 + c] = 0;
        }
        for (int t = 0; t < 4; ++t) satz(c, t) = 0;
    } else {
        zeilensteuerung_zeigen(c, true);
        liste_setzen(Tempo_[c], satz(c, kTempo));
        if (art_ == Aktionsart::Uhr) liste_setzen(Combo3_[c], satz(c, kAb));
        for (int r = 0; r < 4; ++r) helligkeit_zeigen(r, satz(r, kHelligkeit), true);
    }
    Aktiv_anzeigen();
}

void Aktionsmaske::ausgangsbez_dimmer_Change(int c) {
    k_.arbeit->Dimmername_edit[k_.auswahl.Akt_Dimmbaugruppe * 4 + c] = ausgangsbez_dimmer_[c]->text().toStdString();
}

void Aktionsmaske::Check_auf_Click(int c) {
    if (art_ != Aktionsart::Taste) return;
    satz(c, kAuf) = Check_auf_[c]->isChecked() ? 1 : 0;
    Aktiv_anzeigen();
}

void Aktionsmaske::Check_ab_Click(int c) {
    if (art_ != Aktionsart::Taste) return;
    satz(c, kAb) = Check_ab_[c]->isChecked() ? 1 : 0;
    Aktiv_anzeigen();
}

void Aktionsmaske::Check3_Click(int c) {
    if (art_ != Aktionsart::Taste) return;
    // The activity display is not refreshed here, unlike in Check_auf_Click: the flag only
    // modifies a brightness and is not among the values Kanal_gesetzt looks at.
    kopie_.Um_Merker[k_.auswahl.Akt_Dimmbaugruppe * 4 + c] = Check3_[c]->isChecked() ? 1 : 0;
}

void Aktionsmaske::Check_mem_Click(int c) {
    if (art_ != Aktionsart::Taste) return;
    kopie_.Mem_Merker[k_.auswahl.Akt_Dimmbaugruppe * 4 + c] = Check_mem_[c]->isChecked() ? 1 : 0;
}

void Aktionsmaske::Combo3_Click(int c) {
    if (art_ != Aktionsart::Uhr) return;   // the timer-event editor's lock lists do nothing
    const int pos = Combo3_[c]->currentIndex();
    if (pos < 0) return;
    satz(c, kAb) = static_cast<i16>(pos);
    Aktiv_anzeigen();
}

// Stores the brightness first, so that Aktiv_anzeigen already counts the new value. Other methods
// call it directly after moving the slider from code.
void Aktionsmaske::Slider1_Scroll(int c) {
    const int h = Slider1_[c]->value();
    satz(c, kHelligkeit) = static_cast<i16>(h);
    helligkeit_zeigen(c, h, false);
    Aktiv_anzeigen();
}

void Aktionsmaske::Command1_Click(int c) { dimmzeile_setzen(c, Umschalter(Slider1_[c]->value())); }

void Aktionsmaske::dimmzeile_setzen(int c, int h) {
    regler_setzen(Slider1_[c], h);
    // The explicit call makes sure the value is stored even if the slider already stood at h, in
    // which case Qt emits no valueChanged.
    Slider1_Scroll(c);
    // A tick without an action holds nothing: shown again the row would be
    // unticked, so a row this leaves without one loses its tick now.
    haken_angleichen(Check2_[c], Kanal_gesetzt(satz(c, kAuf), satz(c, kAb), satz(c, kHelligkeit)),
                     &Aktionsmaske::Check2_Click, c);
}

void Aktionsmaske::Tempo_Click(int i) {
    if (Klicks_ignorieren == 1) return;
    const int pos = Tempo_[i]->currentIndex();
    if (pos < 0) return;
    if (i < 4) {
        satz(i, kTempo) = static_cast<i16>(pos);
    } else {
        // List 4 writes its position to all four channels, then moves the four row lists to match,
        // with the flag raised so that Tempo_Click is not entered again.
        for (int c = 0; c < 4; ++c) satz(c, kTempo) = static_cast<i16>(pos);
        Klicks_ignorieren = 1;
        for (int c = 0; c < 4; ++c) liste_setzen(Tempo_[c], pos);
        Klicks_ignorieren = 0;
    }
    Aktiv_anzeigen();
}

void Aktionsmaske::Slider2_Scroll() {
    // Read once at the start, because ticking a row runs Check2_Click, which resets Slider2_ to 0.
    // With the slider at 40 and two rows unticked, it drops to 0 twice and is put back to 40 each
    // time; all four channels then get the saved 40.
    const int v = Slider2_->value();
    for (int c = 0; c < 4; ++c)
        if (!Check2_[c]->isChecked()) {
            haken_angleichen(Check2_[c], true, &Aktionsmaske::Check2_Click, c);
            regler_setzen(Slider2_, v);
        }
    for (int c = 0; c < 4; ++c) {
        regler_setzen(Slider1_[c], v);
        Slider1_Scroll(c);
    }
    // Shown at the end, since each Check2_Click above hides these boxes and Tempo_[4] again.
    if (art_ == Aktionsart::Taste)
        for (auto* b : {Check5_, Check6_, Check7_, Check8_}) b->show();
    Tempo_[4]->show();
}

// Copies the state of one box to the four rows through their normal click handlers, so the stored
// values follow. Rows that already agree are skipped.
void Aktionsmaske::alle4_uebertragen(QCheckBox* quelle, std::array<QCheckBox*, 4>& ziele,
                                     void (Aktionsmaske::*h)(int)) {
    for (int c = 0; c < 4; ++c) haken_angleichen(ziele[c], quelle->isChecked(), h, c);
}

void Aktionsmaske::Check5_MouseUp() { alle4_uebertragen(Check5_, Check3_, &Aktionsmaske::Check3_Click); }
void Aktionsmaske::Check6_MouseUp() { alle4_uebertragen(Check6_, Check_mem_, &Aktionsmaske::Check_mem_Click); }
void Aktionsmaske::Check7_MouseUp() { alle4_uebertragen(Check7_, Check_auf_, &Aktionsmaske::Check_auf_Click); }
void Aktionsmaske::Check8_MouseUp() { alle4_uebertragen(Check8_, Check_ab_, &Aktionsmaske::Check_ab_Click); }

void Aktionsmaske::Command19_Click() {
    Klicks_ignorieren = 1;
    for (int c = 0; c < 4; ++c) haken_angleichen(Check2_[c], false, &Aktionsmaske::Check2_Click, c);
    // As "Alle 128 Dimmer neutral": an unticked row may still hold what its
    // box does not show (the Um and Mem flags, a tempo alone); neutral leaves
    // no action on any of the four.
    const int ch0 = k_.auswahl.Akt_Dimmbaugruppe * 4;
    for (int c = 0; c < 4; ++c) {
        for (int t = 0; t < 4; ++t) satz(c, t) = 0;
        kopie_.Um_Merker[ch0 + c] = 0;
        kopie_.Mem_Merker[ch0 + c] = 0;
    }
    // Also needed after the unticking: if no row was ticked, Check2_Click did not run and the
    // controls for all four channels would keep their old state.
    alle4_zuruecksetzen();
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

// Gives all 128 channels the same brightness and clears the other three parts, then shows the
// current module again so that its rows match the copy. The Um and Mem flags are left to the
// caller.
void Aktionsmaske::alle128(int helligkeit) {
    Klicks_ignorieren = 1;
    const int z = zeile();
    for (int ch = 0; ch < kDimmerkanaele; ++ch) {
        kopie_.Dimmer_edit(z, ch, kAuf) = 0;
        kopie_.Dimmer_edit(z, ch, kAb) = 0;
        kopie_.Dimmer_edit(z, ch, kHelligkeit) = static_cast<i16>(helligkeit);
        kopie_.Dimmer_edit(z, ch, kTempo) = 0;
    }
    Dimmbaugruppe_Click(k_.auswahl.Akt_Dimmbaugruppe);
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

// Brightness 1 is the stored form of "aus", while 0 means no change and leaves the channel without
// an action.
void Aktionsmaske::Command12_Click() { alle128(1); }

void Aktionsmaske::Command13_Click() {
    // "Neutral" leaves no action on any channel: the Um and Mem flags, which
    // would otherwise survive unseen behind unticked rows, go too.
    kopie_.Um_Merker.fill(0);
    kopie_.Mem_Merker.fill(0);
    // Comes after the flags are cleared, because it redraws the shown module, including its Um and
    // Mem boxes, from them.
    alle128(0);
}

void Aktionsmaske::Command15_Click() {
    k_.p().Foto_Auswahl = 4;
    k_.starter.oeffnen("Fotos", k_, this);
}

void Aktionsmaske::Command16_Click() { ausgangstest("Ausgangssimulation_Dim"); }

// ---------------------------------------------------------------- timer page

void Aktionsmaske::Check4_Click(int t) {
    if (!kopie_.hat_timer()) return;
    Klicks_ignorieren = 1;
    if (!Check4_[t]->isChecked()) {
        Combo_timerfkt_[t]->hide();
        liste_setzen(Combo_timerfkt_[t], 0);
        kopie_.Timer_edit(zeile(), t) = 0;
    } else {
        Combo_timerfkt_[t]->show();
        liste_setzen(Combo_timerfkt_[t], kopie_.Timer_edit(zeile(), t));
    }
    Klicks_ignorieren = 0;
    Aktiv_anzeigen();
}

void Aktionsmaske::Combo_timerfkt_Click(int t) {
    if (!kopie_.hat_timer() || Klicks_ignorieren == 1) return;
    const int pos = Combo_timerfkt_[t]->currentIndex();
    if (pos < 0) return;
    // The list position is itself the code, so the order of entries in Timerfunktion_Liste
    // determines what is stored.
    kopie_.Timer_edit(zeile(), t) = static_cast<i16>(pos);
    Aktiv_anzeigen();
}

void Aktionsmaske::Txtbox_timerbez_Change(int t) {
    if (!kopie_.hat_timer()) return;
    // Unlike the output and dimmer names, timer names go into the copy and so reach the project
    // only with OK.
    kopie_.Timername_edit[t] = Txtbox_timerbez_[t]->text().toStdString();
}

} // namespace rir
