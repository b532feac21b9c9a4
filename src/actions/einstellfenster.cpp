/*
 * Builds and runs three settings dialogs: the restart states of switch and dimmer outputs with
 * their names, the phase mode of the dimmer outputs, and the global blind parameters. They share
 * one pattern. The constructor creates the widgets and ends with Form_Load, which copies project
 * data into members of the dialog; handlers then change only these copies, and the confirming
 * button writes them back to the project. The reject override compares copy and project and asks
 * before edits are lost. Actmask_init also keeps the selected module numbers in the shared
 * k_.auswahl, and its edit handlers use them to find the table entry.
 */
#include "actions/einstellfenster.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "platform/twips.h"

namespace rir {

namespace {
// These literals hold umlauts, so they become a QString through fromUtf8. The fromLatin1 used
// elsewhere for object names suits plain ASCII only and would garble them.
constexpr const char* kTip_Name = "Text: Bezeichnug des Ausgangs, z.B. 'Küchenlicht Decke'";
constexpr const char* kTip_Nummern = "Nummernbereich auswählen";
constexpr const char* kTip_Schnell = "Damit können rasch alle Ausgänge dieses QELswitch geändert werden";
} // namespace

// ================================================================ Actmask_init

Actmask_init::Actmask_init(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName(QStringLiteral("Actmask_init"));
    setFixedSize(twips(11520), twips(8400));

    auto* f5 = new QGroupBox(QStringLiteral("QELswitch, QELmotor: Oxx"), this);
    f5->setObjectName(QStringLiteral("Frame5"));
    f5->setToolTip(QStringLiteral("Auswahl gilt für QELswitch und QELmotor"));
    twips_setzen(f5, 120, 120, 3600, 4320);
    for (int m = 0; m < 64; ++m) {
        auto* b = new Modulknopf(QString::number(m), f5);
        b->setObjectName(feldname("Baugruppe", m));
        // Eight buttons to a row: module 10 is column 2 of row 1, which gives x = 120 + 2 * 420 =
        // 960 and y = 300 + 480 = 780 twips.
        twips_setzen(b, 120 + (m % 8) * 420, 300 + (m / 8) * 480, 390, 405);
        markieren(b, false);
        connect(b, &QPushButton::clicked, this, [this, m] { Baugruppe_Click(m); });
        Baugruppe_[m] = b;
    }

    Frame1_ = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Baugruppe 0"), 3840, 120, 7560, 4320);
    kopf(Frame1_, "Text5", "Ausgang", nullptr, 120, 300, 720);
    kopf(Frame1_, "Text4", "Ausgangsbezeichnung", kTip_Name, 900, 300, 2160);
    kopf(Frame1_, "Text3", "Zustand bei Neustart",
         "Wenn aktiviert: Dieser Ausgang wird bei einem Neustart von VEVavezov eingeschaltet; nicht für Storen "
         "verwenden!",
         3120, 300, 1800);
    kopf(Frame1_, "Text6", "Schnelles bearbeiten", kTip_Schnell, 5040, 300, 2400);
    for (int o = 0; o < 8; ++o) {
        const int y = 660 + o * 420;
        auto* l = beschriftung(Frame1_, feldname("Label1", o), {}, 120, y, 720, 375);
        Label1_[o] = l;
        auto* t = textfeld(Frame1_, feldname("Text1", o), 900, y, 2160, 375);
        namensfeld(t, k_.melder);
        connect(t, &QLineEdit::textChanged, this, [this, o] { Text1_Change(o); });
        Text1_[o] = t;
        auto* c = auswahlliste(Frame1_, feldname("Combo1", o), 3120, y, 1800, 375);
        // QComboBox::activated comes only from a choice by the user, not from setting the list in
        // code. That is why Baugruppe_Click and zustand_alle call Combo1_Click themselves after
        // liste_setzen.
        connect(c, &QComboBox::activated, this, [this, o](int) { Combo1_Click(o); });
        Combo1_[o] = c;
    }
    // Ties a quick button's object name and caption to its handler, so that a loop can create and
    // connect it. The dimmer buttons further down use the same struct. The letters after the
    // ampersands are Alt shortcuts and differ across the whole dialog, OK and cancel included; a
    // new caption needs a letter not yet taken.
    struct Schnell { const char* name; const char* text; void (Actmask_init::*h)(); };
    const Schnell schalten[3] = {{"Command2", "A&usschalten", &Actmask_init::Command2_Click},
                                 {"Command3", "&Einschalten", &Actmask_init::Command3_Click},
                                 {"Command4", "&Zustand wie vorher", &Actmask_init::Command4_Click}};
    for (int j = 0; j < 3; ++j) {
        auto* c = knopf(Frame1_, QString::fromLatin1(schalten[j].name), schalten[j].text, 5040, 660 + j * 480, 2400);
        connect(c, &QPushButton::clicked, this, schalten[j].h);
    }

    auto* f4 = rahmen(this, QStringLiteral("Frame4"), QStringLiteral("QELdimmer, QELmodul, ZORuri: Dxx"), 120, 4560, 3600, 3000);
    for (int d = 0; d < 32; ++d) {
        auto* b = new Modulknopf(QString::number(d), f4);
        b->setObjectName(feldname("Dimmbaugruppe", d));
        twips_setzen(b, 120 + (d % 8) * 420, 300 + (d / 8) * 480, 390, 405);
        markieren(b, false);
        connect(b, &QPushButton::clicked, this, [this, d] { Dimmbaugruppe_Click(d); });
        Dimmbaugruppe_[d] = b;
    }

    Frame3_ = rahmen(this, QStringLiteral("Frame3"), QStringLiteral("Baugruppe 0"), 3840, 4560, 7560, 3000);
    kopf(Frame3_, "Text9", "Ausgang", "Wenn aktiviert: Ausgang führt die gewünschte Funktion aus", 120, 300, 720);
    kopf(Frame3_, "Text8", "Ausgangsbezeichnung", kTip_Name, 900, 300, 2160);
    kopf(Frame3_, "Text11", "Helligkeit bei Neustart in %", "Helligkeit nach einem Neustart von VEVavezov", 3120,
         300, 2640);
    kopf(Frame3_, "Text2", "Schnelles bearbeiten", kTip_Schnell, 5820, 300, 1620);
    for (int c = 0; c < 4; ++c) {
        const int y = 660 + c * 420;
        auto* l = beschriftung(Frame3_, feldname("Label2", c), {}, 120, y, 720, 375);
        Label2_[c] = l;
        auto* t = textfeld(Frame3_, feldname("ausgangsbez_dimmer", c), 900, y, 2160, 375);
        namensfeld(t, k_.melder);
        connect(t, &QLineEdit::textChanged, this, [this, c] { ausgangsbez_dimmer_Change(c); });
        ausgangsbez_dimmer_[c] = t;
        auto* s = new QSlider(Qt::Horizontal, Frame3_);
        s->setObjectName(feldname("Slider1", c));
        s->setRange(0, 100);
        s->setSingleStep(1);
        s->setPageStep(5);
        twips_setzen(s, 3120, y, 1500, 375);
        // Unlike activated on the combo boxes, valueChanged is also emitted when code changes the
        // slider position, not only when the user drags it.
        connect(s, &QSlider::valueChanged, this, [this, c](int) { Slider1_Scroll(c); });
        Slider1_[c] = s;
        auto* u = knopf(Frame3_, feldname("Command1", c), "<>", 4680, y, 420);
        u->setToolTip(QStringLiteral("Schnelles Bearbeiten: Rückstellung auf  'Aus'"));
        connect(u, &QPushButton::clicked, this, [this, c] { Command1_Click(c); });
        auto* in = new QLineEdit(Frame3_);
        in->setObjectName(feldname("Intens", c));
        gesperrt(in);
        twips_setzen(in, 5160, y, 495, 375);
        Intens_[c] = in;
    }
    const Schnell dimmen[3] = {{"Command7", "Au&sschalten", &Actmask_init::Command7_Click},
                               {"Command8", "E&inschalten", &Actmask_init::Command8_Click},
                               {"Command9", "Zustand wie &vorher", &Actmask_init::Command9_Click}};
    for (int j = 0; j < 3; ++j) {
        // Below the rows: the wide display box needs the room on the right.
        auto* c = knopf(Frame3_, QString::fromLatin1(dimmen[j].name), dimmen[j].text, 120 + j * 2460, 2460, 2340);
        connect(c, &QPushButton::clicked, this, dimmen[j].h);
    }

    auto* ab = knopf(this, QStringLiteral("Command6"), "&Abbrechen", 8280, 7740, 1455, 435);
    auto* ok = knopf(this, QStringLiteral("Command5"), "&OK", 9900, 7740, 1455, 435);
    connect(ab, &QPushButton::clicked, this, &Actmask_init::Command6_Click);
    connect(ok, &QPushButton::clicked, this, &Actmask_init::Command5_Click);

    // Must stay last: Form_Load fills the lists, labels and sliders through the member arrays,
    // whose pointers are set only by the loops above.
    Form_Load();
}

void Actmask_init::Form_Load() {
    // The lists must have their entries before Baugruppe_Click(0) selects one. In an empty combo
    // box currentIndex stays at -1, and the stored states would not show.
    for (auto* c : Combo1_) liste_fuellen(c, Neustartzustand_Liste());
    const Projekt& p = k_.p();
    aenderungen_verfolgen(this, k_.p());
    setWindowTitle(QStringLiteral("Aktionen beim Einschalten"));
    // The working copies have to be taken before the first Baugruppe_Click and
    // Dimmbaugruppe_Click, which read their rows from them and write states back into them.
    Init_Ausgangsname_edit = p.Ausgangsname;
    Init_Ausgang_edit = p.Init_Ausgang;
    Init_Dimmername_edit = p.Dimmername;
    Init_Dimmer_edit = p.Init_Dimmer;

    Baugruppe_Click(0);
    k_.auswahl.Akt_Baugruppe = 0;
    for (int o = 0; o < 8; ++o) Label1_[o]->setText(QStringLiteral("O0-%1").arg(o));
    Dimmbaugruppe_Click(0);
    k_.auswahl.Akt_Dimmbaugruppe = 0;
    for (int c = 0; c < 4; ++c) Label2_[c]->setText(QStringLiteral("D0-%1").arg(c));
    marken_schalten();
    marken_dimmen();

    for (auto* t : Text1_) t->setToolTip(QString::fromUtf8(kTip_Name));
    for (auto* t : ausgangsbez_dimmer_) t->setToolTip(QString::fromUtf8(kTip_Name));
    for (int m = 0; m < 64; ++m) Baugruppe_[m]->setToolTip(m < 16 ? QString::fromUtf8(kTip_Nummern) : QString());
    for (int d = 0; d < 32; ++d) Dimmbaugruppe_[d]->setToolTip(d < 8 ? QString::fromUtf8(kTip_Nummern) : QString());
    for (auto* c : Combo1_)
        c->setToolTip(QStringLiteral("Zustand dieses Ausgangs bei einem Neustart von REZadi bestimmen"));
    for (auto* s : Slider1_) s->setToolTip(QStringLiteral("Einstellung: Aus / Wunschhelligkeit bei Neustart"));
    for (auto* i : Intens_) i->setToolTip(QStringLiteral("Keine Eingabe möglich"));
}

// Works out the marks of all 64 buttons anew from the working copy, so a mark follows an edit at
// once, before OK has stored anything.
void Actmask_init::marken_schalten() {
    for (int m = 0; m < 64; ++m) markieren(Baugruppe_[m], Neustart_Baugruppe_markiert(Init_Ausgang_edit, m));
}

void Actmask_init::marken_dimmen() {
    for (int d = 0; d < 32; ++d) markieren(Dimmbaugruppe_[d], Neustart_Dimmbaugruppe_markiert(Init_Dimmer_edit, d));
}

void Actmask_init::Baugruppe_Click(int m) {
    // The module number is switched before any field is refilled, because Text1_Change and
    // Combo1_Click use it to pick the entry they write. Were it set later, a change raised while
    // the new module is being shown would land in the module shown before.
    k_.auswahl.Akt_Baugruppe = static_cast<i16>(m);
    // Form_Load calls this without a click having taken place, so the button is checked here.
    Baugruppe_[m]->setChecked(true);
    for (int o = 0; o < 8; ++o) {
        Label1_[o]->setText(QStringLiteral("O%1-%2").arg(m).arg(o));
        // The tables are flat with eight outputs to a module: output 5 of module 3, labelled O3-5,
        // is entry 3 * 8 + 5 = 29.
        name_zeigen(Text1_[o], Init_Ausgangsname_edit[m * 8 + o]);
    }
    Frame1_->setTitle(QStringLiteral("Baugruppe %1").arg(m));
    for (int o = 0; o < 8; ++o) {
        liste_setzen(Combo1_[o], Init_Ausgang_edit[m * 8 + o]);
        // Run by hand for the row just set: it stores the shown position back into the same entry
        // and refreshes the module marks.
        Combo1_Click(o);
    }
}

void Actmask_init::Combo1_Click(int o) {
    const int pos = Combo1_[o]->currentIndex();
    // A stored state no list offers shows no entry and stays as it is.
    if (pos >= 0) Init_Ausgang_edit[k_.auswahl.Akt_Baugruppe * 8 + o] = static_cast<i16>(pos);
    marken_schalten();
}

void Actmask_init::Dimmbaugruppe_Click(int d) {
    // As with the switch modules, the number comes first, since ausgangsbez_dimmer_Change and
    // Slider1_Scroll write to the entry it selects. Here a module has four outputs: D5-2 is entry
    // 5 * 4 + 2 = 22.
    k_.auswahl.Akt_Dimmbaugruppe = static_cast<i16>(d);
    Dimmbaugruppe_[d]->setChecked(true);
    for (int c = 0; c < 4; ++c) {
        Label2_[c]->setText(QStringLiteral("D%1-%2").arg(d).arg(c));
        name_zeigen(ausgangsbez_dimmer_[c], Init_Dimmername_edit[d * 4 + c]);
    }
    Frame3_->setTitle(QStringLiteral("Baugruppe %1").arg(d));
    for (int c = 0; c < 4; ++c) {
        Slider1_[c]->show();
        Intens_[c]->show();
        const int v = Init_Dimmer_edit[d * 4 + c];
        // Back to the narrow box first, because the previous module may have left this row with
        // the wide one; Slider1_Scroll widens it again if the text needs it.
        Intens_[c]->setFixedWidth(twips(495));
        // 0 and 1 go through Slider1_Scroll to get their text from Neustarthelligkeit_anzeigen,
        // since 1 is not a brightness of one percent but the code that the quick button for the
        // state as before sets. Other values, say 60, are shown as the bare number, and the table
        // is not written.
        if (v == 0 || v == 1) {
            regler_setzen(Slider1_[c], v);
            Slider1_Scroll(c);
        } else {
            // A value beyond the slider's range (a damaged file) is shown as
            // stored and kept until the user moves the slider.
            regler_setzen(Slider1_[c], v);
            Intens_[c]->setText(QString::number(v));
        }
    }
}

// The one place where a slider position reaches the working copy. The per-row button and the quick
// buttons move the slider and then call this, so value, text, box width and module marks stay in
// step.
void Actmask_init::Slider1_Scroll(int c) {
    const int v = Slider1_[c]->value();
    Init_Dimmer_edit[k_.auswahl.Akt_Dimmbaugruppe * 4 + c] = static_cast<i16>(v);
    const Helligkeitsanzeige a = Neustarthelligkeit_anzeigen(v);
    Intens_[c]->setFixedWidth(twips(a.breit ? 1695 : 495));
    Intens_[c]->setText(q(a.text));
    marken_dimmen();
}

void Actmask_init::Command1_Click(int c) {
    // Toggles between off and the state as before: 0 becomes 1, while any other position, such as
    // 60, falls to 0. A second press after that gives 1, not the earlier 60.
    regler_setzen(Slider1_[c], Slider1_[c]->value() == 0 ? 1 : 0);
    Slider1_Scroll(c);
}

void Actmask_init::zustand_alle(int v) {
    for (int o = 0; o < 8; ++o) {
        // Written directly as well as through the list, because Combo1_Click stores nothing when
        // the list shows no entry.
        Init_Ausgang_edit[k_.auswahl.Akt_Baugruppe * 8 + o] = static_cast<i16>(v);
        liste_setzen(Combo1_[o], v);
        Combo1_Click(o);
    }
}

void Actmask_init::helligkeit_alle(int v) {
    for (int c = 0; c < 4; ++c) {
        // The value takes the way over the slider, so it must lie within its range of 0 to 100;
        // the three callers pass 0, 100 and 1.
        regler_setzen(Slider1_[c], v);
        Slider1_Scroll(c);
    }
}

void Actmask_init::Command2_Click() { zustand_alle(0); }
void Actmask_init::Command3_Click() { zustand_alle(1); }
void Actmask_init::Command4_Click() { zustand_alle(2); }
void Actmask_init::Command7_Click() { helligkeit_alle(0); }
void Actmask_init::Command8_Click() { helligkeit_alle(100); }
void Actmask_init::Command9_Click() { helligkeit_alle(1); }

void Actmask_init::Text1_Change(int o) {
    Init_Ausgangsname_edit[k_.auswahl.Akt_Baugruppe * 8 + o] = Text1_[o]->text().toStdString();
}

void Actmask_init::ausgangsbez_dimmer_Change(int c) {
    Init_Dimmername_edit[k_.auswahl.Akt_Dimmbaugruppe * 4 + c] = ausgangsbez_dimmer_[c]->text().toStdString();
}

void Actmask_init::Command5_Click() {
    Projekt& p = k_.p();
    // The tables are replaced whole, not just the entries edited here. Nothing else may therefore
    // change them in the project while the dialog is open, or that change is overwritten. accept
    // does not pass through reject, so no question follows.
    p.Ausgangsname = Init_Ausgangsname_edit;
    p.Init_Ausgang = Init_Ausgang_edit;
    p.Dimmername = Init_Dimmername_edit;
    p.Init_Dimmer = Init_Dimmer_edit;
    accept();
}

// The qualified call skips the override below, so the cancel button drops the edits without
// asking. Escape and the close box reach the virtual reject and do ask.
void Actmask_init::Command6_Click() { QDialog::reject(); }

void Actmask_init::reject() {
    const Projekt& p = k_.p();
    // Compares contents rather than keeping a changed flag: an entry altered and then set back to
    // its old value counts as unedited. If verwerfen_erlaubt returns false, the dialog stays open
    // with its edits intact.
    const bool bearbeitet = p.Ausgangsname != Init_Ausgangsname_edit || p.Init_Ausgang != Init_Ausgang_edit ||
                            p.Dimmername != Init_Dimmername_edit || p.Init_Dimmer != Init_Dimmer_edit;
    if (verwerfen_erlaubt(k_.melder, bearbeitet)) QDialog::reject();
}

// ================================================================ Dimmermode

Dimmermode::Dimmermode(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Dimmermode"), QStringLiteral("Grundeinstellungen Dimmer"), 10800, 9000);

    TabStrip1_ = new QTabBar(this);
    TabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1_->setExpanding(false);
    for (const char* t : {"D0...7", "D8...15", "D16...23", "D24...31"}) TabStrip1_->addTab(QString::fromLatin1(t));
    twips_setzen(TabStrip1_, 120, 120, 6000, 420);
    // Connected only after the tabs exist: adding the first tab makes it current and emits
    // currentChanged, and TabStrip1_Click would then reach for rows that are not yet created.
    connect(TabStrip1_, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });

    auto* f = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Definition PhasenANschnitt oder -ABschnitt für jeden Dimmerausgang"), 120, 600, 10560, 6600);
    for (int s = 0; s < 2; ++s) {
        const int x = 120 + s * 5280;
        kopf(f, s ? "Text5" : "Text6", "Ausgang", "Nummer des Dimmerausgangs", x, 300, 720);
        kopf(f, s ? "Text4" : "Text3", "Ausgangsbezeichnung", "Bezeichnung der Ausgänge", x + 780, 300, 3000);
        kopf(f, s ? "Text10" : "Text2", "AN    AB", "Phasenanschnitt oder -abschnitt definieren", x + 3840, 300, 900);
    }
    for (int r = 0; r < 32; ++r) {
        // Two columns of 16 rows: row 20 sits in the right one at x = 120 + 5280 = 5400 and y =
        // 660 + 4 * 360 = 2100 twips.
        const int x = 120 + (r / 16) * 5280;
        const int y = 660 + (r % 16) * 360;
        auto* l = beschriftung(f, feldname("Label1", r), {}, x, y, 720, 330);
        Label1_[r] = l;
        auto* t = textfeld(f, feldname("Text1", r), x + 780, y, 3000, 330);
        nur_anzeige(t);   // the channel names are edited with the actions; here they are only shown
        Text1_[r] = t;
        auto* an = kaestchen(f, feldname("Check1", r), {}, x + 3840, y, 420, 330);
        // The clicked signal is not emitted when code sets a box, so wherever this class ticks or
        // unticks one with haken_setzen, it has to call the handler itself if the handler's effect
        // is wanted.
        connect(an, &QCheckBox::clicked, this, [this, r] { Check1_Click(r); });
        Check1_[r] = an;
        auto* ab = kaestchen(f, feldname("Check2", r), {}, x + 4320, y, 420, 330);
        connect(ab, &QCheckBox::clicked, this, [this, r] { Check2_Click(r); });
        Check2_[r] = ab;
    }
    struct Legende { const char* name; const char* text; int l, o, b; };
    const Legende legende[4] = {
        {"Label4", "QELdimmer:", 120, 7320, 1800},
        {"Label2", "PhasenANschnitt für dimmbare Ring- und Eisenkerntransformatoren", 1980, 7320, 8400},
        {"Label3", "PhasenABschnitt für primär dimmbare elektronische Transformatoren", 1980, 7620, 8400},
        {"Label5", "QELmodul 1-10V:", 120, 7980, 1800},
    };
    for (const auto& g : legende) {
        beschriftung(this, QString::fromLatin1(g.name), QString::fromUtf8(g.text), g.l, g.o, g.b, 285);
    }
    beschriftung(this, QStringLiteral("Label6"), QStringLiteral("Beliebige Definition, wird im elektr. Vorschaltgerät (EVG) definiert"), 1980, 7980, 8400, 285);
    auto* ok = knopf(this, QStringLiteral("OK"), "&OK", 8040, 8400, 1215, 435);
    auto* ab = knopf(this, QStringLiteral("abbrechen"), "&Abbrechen", 9360, 8400, 1335, 435);
    connect(ok, &QPushButton::clicked, this, &Dimmermode::OK_Click);
    connect(ab, &QPushButton::clicked, this, &Dimmermode::abbrechen_Click);

    Form_Load();
}

void Dimmermode::Form_Load() {
    aenderungen_verfolgen(this, k_.p());
    Tab_aktuell = 0;
    // 99 is no tab index, so the first tab change always counts as a change and draws its page.
    Tab_vorher = 99;
    DimmerPhase_edit = k_.p().DimmerPhase;
    for (int r = 0; r < 32; ++r) {
        Text1_[r]->setToolTip(QStringLiteral("Keine Eingabe möglich"));
        Check1_[r]->setToolTip(
            QStringLiteral("Aktivieren für Glühlampen, 230 Volt Halogen, GEWICKELTE Trafos für NV-Halogen"));
        Check2_[r]->setToolTip(QStringLiteral(
            "Aktivieren für Glühlampen, 230 Volt Halogen, primär dimmbare ELEKTRONISCHE Trafos für NV-Halogen"));
    }
    ZeigeDimmerSeite();
}

// Shows the 32 outputs of tab Tab_aktuell, eight modules of four. On tab 2, row 13 is entry 32 * 2
// + 13 = 77 and is labelled D19-1, which agrees with 19 * 4 + 1 = 77. The boxes still carry the
// ticks of the page shown before, so each row is brought from there to its own code. Leaving a
// page needs no saving step, as the box handlers write to DimmerPhase_edit at once.
void Dimmermode::ZeigeDimmerSeite() {
    const int t = Tab_aktuell;
    for (int m = 0; m < 8; ++m)
        for (int c = 0; c < 4; ++c) Label1_[4 * m + c]->setText(QStringLiteral("D%1-%2").arg(8 * t + m).arg(c));
    for (int r = 0; r < 32; ++r) Text1_[r]->setText(q(k_.p().Dimmername[32 * t + r]));
    for (int r = 0; r < 32; ++r) {
        const int v = DimmerPhase_edit[32 * t + r];
        QCheckBox* an = v == 0 ? Check1_[r] : v == 1 ? Check2_[r] : nullptr;
        if (!an) {
            // A code neither box stands for: neither is ticked, rather than
            // the boxes the previous page left in this row; the code stays
            // until the user ticks one.
            haken_setzen(Check1_[r], false);
            haken_setzen(Check2_[r], false);
            continue;
        }
        // The right box is ticked before the wrong one is cleared. In the reverse order the
        // handler would find neither ticked, tick the old one again and write the old page's
        // choice into this entry.
        if (!an->isChecked()) {
            haken_setzen(an, true);
            v == 0 ? Check1_Click(r) : Check2_Click(r);
        }
        QCheckBox* aus = v == 0 ? Check2_[r] : Check1_[r];
        if (aus->isChecked()) {
            haken_setzen(aus, false);
            v == 0 ? Check2_Click(r) : Check1_Click(r);
        }
    }
}

// Keeps exactly one box of the pair ticked after a click. Ticking this one stores 0 and clears the
// other, whose handler sees this box ticked and does nothing more. Unticking it while the other is
// clear ticks it again, and the nested call just stores 0 once more, so the calls end there.
// Check2_Click mirrors this with code 1.
void Dimmermode::Check1_Click(int r) {
    if (Check1_[r]->isChecked()) {
        DimmerPhase_edit[32 * Tab_aktuell + r] = 0;
        if (Check2_[r]->isChecked()) {
            haken_setzen(Check2_[r], false);
            Check2_Click(r);
        }
    } else if (!Check2_[r]->isChecked()) {
        haken_setzen(Check1_[r], true);
        Check1_Click(r);
    }
}

void Dimmermode::Check2_Click(int r) {
    if (Check2_[r]->isChecked()) {
        DimmerPhase_edit[32 * Tab_aktuell + r] = 1;
        if (Check1_[r]->isChecked()) {
            haken_setzen(Check1_[r], false);
            Check1_Click(r);
        }
    } else if (!Check1_[r]->isChecked()) {
        haken_setzen(Check2_[r], true);
        Check2_Click(r);
    }
}

void Dimmermode::TabStrip1_Click() {
    // Tab_aktuell must be current before the page is drawn, since ZeigeDimmerSeite and the box
    // handlers it calls compute their table entries from it.
    Tab_aktuell = static_cast<i16>(TabStrip1_->currentIndex());
    if (Tab_aktuell != Tab_vorher) {
        ZeigeDimmerSeite();
        Tab_vorher = Tab_aktuell;
    }
}

void Dimmermode::OK_Click() {
    k_.p().DimmerPhase = DimmerPhase_edit;
    accept();
}

void Dimmermode::abbrechen_Click() { QDialog::reject(); }

void Dimmermode::reject() {
    if (verwerfen_erlaubt(k_.melder, k_.p().DimmerPhase != DimmerPhase_edit)) QDialog::reject();
}

// ================================================================ Storentimer

Storentimer::Storentimer(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Storentimer"), QStringLiteral("Storenparameter (global)"), 8400, 6600);
    auto* f = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Globale Einstellungen für alle QELmotor-Baugruppen"), 120, 120, 8160, 5640);
    static const char* const kLabel[5] = {"Nach Ablauf dieser Zeit wird der Storenausgang ausgeschaltet",
                                          "Während dieser Zeit wippt die Store kurz nach oben",
                                          "Während dieser Zeit wippt die Store kurz nach unten",
                                          "Pause zwischen zwei Wippbewegungen",
                                          "Maximale Anzahl Wippbewegungen pro langem Tastendruck"};
    for (int i = 0; i < 5; ++i) {
        const auto& b = Storenparameter_Bereiche()[i];
        const int y = 300 + i * 1080;
        beschriftung(f, feldname("Label1", i), QString::fromUtf8(kLabel[i]), 120, y, 7800, 285);
        auto* s = new QSlider(Qt::Horizontal, f);
        s->setObjectName(feldname("Slider1", i));
        // The range is set before the signal is connected. A minimum above 0 moves the new slider
        // from 0 to that minimum and emits valueChanged, and Slider1_Scroll would then use
        // Text1_[i] before it is assigned.
        s->setRange(b.min, b.max);
        s->setSingleStep(1);
        s->setPageStep(b.gross);
        s->setTickInterval(b.tick);
        s->setTickPosition(QSlider::TicksBelow);
        twips_setzen(s, 120, y + 300, 4800, 495);
        connect(s, &QSlider::valueChanged, this, [this, i](int) { Slider1_Scroll(i); });
        Slider1_[i] = s;
        auto* t = textfeld(f, feldname("Text1", i), 5040, y + 360, 2880, 330);
        nur_anzeige(t);   // the value text follows the slider
        Text1_[i] = t;
    }
    auto* c2 = knopf(this, QStringLiteral("Command2"), "S&tandardwerte einsetzen", 120, 5940, 2880, 435);
    c2->setToolTip(QStringLiteral("Setzt alle Storenparameter auf Standardwerte zurück"));
    auto* c1 = knopf(this, QStringLiteral("Command1"), "&Schliessen", 6600, 5940, 1680, 435);
    connect(c2, &QPushButton::clicked, this, &Storentimer::Command2_Click);
    connect(c1, &QPushButton::clicked, this, &Storentimer::Command1_Click);
    Form_Load();
}

void Storentimer::Form_Load() {
    Projekt& p = k_.p();
    aenderungen_verfolgen(this, p);
    Wert = gespeichert();
    for (int i = 0; i < 5; ++i) regler_setzen(Slider1_[i], Wert[i]);
    for (int i = 0; i < 5; ++i) Wert_anzeigen(i);
}

// Shows the value that "&Schliessen" would store: a slider clamps a value
// beyond its range (a damaged file), the text box shows it as it is.
void Storentimer::Wert_anzeigen(int i) { Text1_[i]->setText(q(Storentimer_Wert_Text(i, Wert[i]))); }

void Storentimer::Slider1_Scroll(int i) {
    Wert[i] = static_cast<i16>(Slider1_[i]->value());
    Wert_anzeigen(i);
}

// Puts the defaults into Wert only; the project gets them with Command1_Click, and reject still
// asks before dropping them. The texts are refreshed explicitly because a slider already standing
// at the default emits no valueChanged, even though Wert may have held a value beyond its range.
void Storentimer::Command2_Click() {
    for (int i = 0; i < 5; ++i) {
        Wert[i] = static_cast<i16>(Storenparameter_Bereiche()[i].standard);
        regler_setzen(Slider1_[i], Wert[i]);
    }
    for (int i = 0; i < 5; ++i) Wert_anzeigen(i);
}

// The order is fixed: positions 0 to 4 must match the captions in the constructor, the entries of
// Storenparameter_Bereiche and the assignments in Command1_Click. Form_Load loads from this array
// and reject compares against it.
std::array<i16, 5> Storentimer::gespeichert() const {
    const Projekt& p = k_.p();
    return {p.Storen_Nachlaufzeit, p.Storen_Wippzeit_auf, p.Storen_Wippzeit_ab, p.Storen_Wipppause,
            p.Storen_Wippanzahl};
}

// The closing button is the one that stores. This dialog has no cancel button, so leaving without
// storing goes by Escape or the close box, through reject.
void Storentimer::Command1_Click() {
    Projekt& p = k_.p();
    p.Storen_Nachlaufzeit = Wert[0];
    p.Storen_Wippzeit_auf = Wert[1];
    p.Storen_Wippzeit_ab = Wert[2];
    p.Storen_Wipppause = Wert[3];
    p.Storen_Wippanzahl = Wert[4];
    accept();
}

void Storentimer::reject() {
    if (verwerfen_erlaubt(k_.melder, Wert != gespeichert())) QDialog::reject();
}

} // namespace rir
