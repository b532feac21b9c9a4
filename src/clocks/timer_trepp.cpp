/*
 * Edits the timers in a grid with one row for each timer. Form_Load fills the boxes from the
 * project, and typed names and times then live only in the boxes until OK_Click has checked the
 * times and written everything back. The steps take another path: Tevent_Click puts the chosen
 * step into the shared selection, opens a second window for it and redraws the letters from the
 * project afterwards. Leaving a time box and closing with the button run the same check,
 * zeit_pruefen.
 */
#include "clocks/timer_trepp.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/fenster/ereignisse.h"
#include "platform/fenster/steuerelemente.h"
#include "clocks/treppentimer.h"
#include "platform/twips.h"

namespace rir {


namespace {
std::size_t z(int i) { return static_cast<std::size_t>(i); }
} // namespace

Timer_trepp::Timer_trepp(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Timer_trepp"), QStringLiteral("Timer Manager"), 11280, 7200);

    auto* frame = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Timer"), 120, 120, 11040, 6240);

    // The headings stand centred over their columns and may reach over the
    // gaps beside them: "Zwischenfunktion" is wider than its button.
    struct Spalte { const char* name; const char* text; int mitte; int breite; bool zeit; };
    const Spalte spalten[] = {
        {"Text14", "Bezeichnung, Verwendung", 2190, 2940, false},
        {"Text13", "Startfunktion 1", 4350, 1320, false},
        {"Ueberschrift_2", "Zeit 1", 5370, 660, true},
        {"Text12", "Zwischenfunktion 2", 6390, 1320, false},
        {"Text16", "Zeit 2", 7410, 660, true},
        {"Text21", "Zwischenfunktion 3", 8430, 1320, false},
        {"Text17", "Zeit 3", 9450, 660, true},
        {"Text20", "Endfunktion 4", 10470, 1100, false},
    };
    for (const auto& sp : spalten) {
        auto* l = beschriftung(frame, QString::fromLatin1(sp.name), QString::fromUtf8(sp.text));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        if (sp.zeit) l->setToolTip(QStringLiteral("Zeit in Stunden, Minuten und Sekunden des Ereignisses"));
        // The table gives column centres, so half the width is taken off: "Startfunktion 1" starts
        // at 4350 - 660 = 3690, centred over a button that spans 3900 to 4800.
        twips_setzen(l, sp.mitte - sp.breite / 2, 240, sp.breite, 420);
    }

    for (int t = 0; t < kTimer; ++t) {
        const int oben = 720 + t * 330;
        Tnr_[z(t)] = beschriftung(frame, feldname("Tnr", t), {});
        twips_setzen(Tnr_[z(t)], 120, oben, 540, 300);
        Txtbox_timerbez_[z(t)] = textfeld(frame, feldname("Txtbox_timerbez", t));
        twips_setzen(Txtbox_timerbez_[z(t)], 720, oben, 3120, 300);
        bei_klick(Tnr_[z(t)], [this, t] { Tnr_Click(t); });
        bei_klick(Txtbox_timerbez_[z(t)], [this, t] { Txtbox_timerbez_Click(t); });
        bei_fokus(Txtbox_timerbez_[z(t)], [this, t] { Txtbox_timerbez_GotFocus(t); });
        for (int schritt = 0; schritt < 4; ++schritt) {
            // Steps are numbered through all timers, four to a row: the last step of timer 2 is 2
            // * 4 + 3 = 11. Dividing by 4 gives the row back.
            const int e = t * 4 + schritt;
            auto* b = knopf(frame, feldname("Tevent", e), {});
            twips_setzen(b, 3900 + schritt * 2040, oben, 900, 300);
            connect(b, &QPushButton::clicked, this, [this, e] { Tevent_Click(e); });
            Tevent_[z(e)] = b;
        }
        for (int kk = 0; kk < 3; ++kk) {
            // Times are numbered the same way but three to a row, as the last step has no time
            // after it. The second time of timer 2 is 2 * 3 + 1 = 7.
            const int i = t * 3 + kk;
            auto* f = textfeld(frame, feldname("Ttime", i));
            twips_setzen(f, 4860 + kk * 2040, oben, 1020, 300);
            bei_fokus(f, [this, i] { Ttime_GotFocus(i); });
            bei_fokusverlust(f, [this, i, f] {
                // A refused time stops the click that left its box.
                verlassen_pruefen(f, [this, i] { return Ttime_LostFocus(i); });
            });
            Ttime_[z(i)] = f;
        }
    }

    auto* ok = knopf(this, QStringLiteral("OK"), QStringLiteral("&Schliessen"));
    twips_setzen(ok, 9360, 6540, 1800, 435);
    connect(ok, &QPushButton::clicked, this, &Timer_trepp::OK_Click);

    Form_Load();
}

// This body runs before the base class deletes the child widgets, so the hooks are released while
// the boxes still exist.
Timer_trepp::~Timer_trepp() { haken_loesen(this); }

void Timer_trepp::Form_Load() {
    const Projekt& p = k_.p();
    aenderungen_verfolgen(this, k_.p());
    for (int t = 0; t < kTimer; ++t) {
        Txtbox_timerbez_[z(t)]->setText(q(p.Timername[z(t)]));
        Tnr_[z(t)]->setText(QStringLiteral("T%1").arg(t));
    }
    for (int i = 0; i < kTimerzeiten; ++i) {
        Ttime_[z(i)]->setText(q(p.Timer_Zeit[z(i)]));
        // Makes the loaded text the accepted one, which zeit_pruefen puts back after a refused
        // entry.
        eingabe_annehmen(Ttime_[z(i)]);
    }
    alle_anzeigen();
    zeile_waehlen(0);
}

// Clears the marks of all rows first, because Zeile_anzeigen only ever sets them. Without this a
// row would stay marked after its last action was removed.
void Timer_trepp::alle_anzeigen() {
    for (int t = 0; t < kTimer; ++t) {
        kursiv(Txtbox_timerbez_[z(t)], false);
        kursiv(Tnr_[z(t)], false);
        hintergrund_normal(Tnr_[z(t)]);
    }
    for (int e = 0; e < kTimerereignisse; ++e) Zeile_anzeigen(e);
}

void Timer_trepp::Zeile_anzeigen(int e) {
    const std::string c = Timer_Schrittbeschriftung(k_.p(), e);
    Tevent_[z(e)]->setText(q(c));
    // A step without actions leaves the row alone, since another of its four steps may have marked
    // it already.
    if (c.empty()) return;
    const int r = e / 4;
    kursiv(Txtbox_timerbez_[z(r)], true);
    kursiv(Tnr_[z(r)], true);
    hintergrund(Tnr_[z(r)], kHellrot);
}

// Clears the whole grid and then colours one row, so the previous row need not be known. Row 2
// colours the time boxes 6, 7 and 8.
void Timer_trepp::zeile_waehlen(int r) {
    for (auto* t : Txtbox_timerbez_) hintergrund_normal(t);
    for (auto* t : Ttime_) hintergrund_normal(t);
    hintergrund(Txtbox_timerbez_[z(r)], kGelb);
    for (int kk = 0; kk < 3; ++kk) hintergrund(Ttime_[z(r * 3 + kk)], kGelb);
    zeile_ = r;
}

void Timer_trepp::Txtbox_timerbez_Click(int index) { zeile_waehlen(index); }
void Timer_trepp::Txtbox_timerbez_GotFocus(int index) { zeile_waehlen(index); }
void Timer_trepp::Tnr_Click(int index) { Txtbox_timerbez_Click(index); }
void Timer_trepp::Ttime_GotFocus(int index) { zeile_waehlen(index / 3); }

bool Timer_trepp::Ttime_LostFocus(int index) {
    // The box takes the focus back after its message: that must not check
    // again; nor does a box of a window that is closing.
    if (pruefe_ || !isVisible()) return false;
    // The result is turned round: zeit_pruefen reports acceptance, while the caller wants to know
    // whether the time was refused.
    return !zeit_pruefen(index);
}

bool Timer_trepp::zeit_pruefen(int index) {
    QLineEdit* f = Ttime_[z(index)];
    const Timerzeit_Befund b = Timerzeit_pruefen(f->text().toStdString());
    // An accepted time is written back in its completed form. A refused one gives way to a short
    // error text, which stands in the box while the message is open.
    f->setText(q(b.ok ? b.text : b.kurztext));
    if (b.ok) {
        eingabe_annehmen(f);
        return true;
    }
    // Must be set before the message and setFocus, as both move the focus and would start
    // Ttime_LostFocus again from within this check.
    pruefe_ = true;
    k_.melder.zeigen(Meldung{kTimerzeit_Meldung, Knoepfe::OK, Symbol::Information, " ", 0});
    k_.melder.piep();
    f->setFocus();
    // A mistyped time leaves the time the box held, not an empty one that
    // would be stored as "no time".
    eingabe_zuruecknehmen(f);
    pruefe_ = false;
    return false;
}

void Timer_trepp::Tevent_Click(int e) {
    k_.auswahl.Akt_Timerereignis = static_cast<i16>(e);
    static const char* const kSchritte[] = {"Startfunktion 1", "Zwischenfunktion 2", "Zwischenfunktion 3",
                                            "Endfunktion 4"};
    // A timer with a name lends it to the title. Otherwise the title is built from the position:
    // step 6 belongs to timer 6 / 4 = 1 and gives "T1" with "Zwischenfunktion 3".
    k_.auswahl.Ereignis_Titel =
        Titel_oder(k_.p().Timername[z(e / 4)], Titel_aus_Teilen({"T" + std::to_string(e / 4), kSchritte[e % 4]}));
    zeile_waehlen(e / 4);
    k_.starter.oeffnen("Actmask_timer", k_, this);
    // The step's actions may have changed in the opened window, so letters and marks are read from
    // the project again. This also resets the background of the T labels, but not the row
    // selection.
    alle_anzeigen();
}

// Compares texts as they stand. A stored "01.30" that the check has completed to "01.30.00"
// therefore counts as an edit.
bool Timer_trepp::bearbeitet() const {
    const Projekt& p = k_.p();
    for (int i = 0; i < kTimerzeiten; ++i)
        if (Ttime_[z(i)]->text().toStdString() != p.Timer_Zeit[z(i)]) return true;
    for (int t = 0; t < kTimer; ++t)
        if (Txtbox_timerbez_[z(t)]->text().toStdString() != p.Timername[z(t)]) return true;
    return false;
}

void Timer_trepp::reject() {
    if (verwerfen_erlaubt(k_.melder, bearbeitet())) QDialog::reject();
}

void Timer_trepp::OK_Click() {
    // "&Schliessen" by its access key leaves the focus in the box being
    // typed: every box is checked as leaving it would be, and a refused one
    // keeps the window open, so no time the controller refuses is stored.
    for (int i = 0; i < kTimerzeiten; ++i)
        if (!zeit_pruefen(i)) return;
    // Writing starts only after all times have passed, so a refused box leaves the project's names
    // and times as they were.
    Projekt& p = k_.p();
    for (int i = 0; i < kTimerzeiten; ++i) p.Timer_Zeit[z(i)] = Ttime_[z(i)]->text().toStdString();
    for (int t = 0; t < kTimer; ++t) p.Timername[z(t)] = Txtbox_timerbez_[z(t)]->text().toStdString();
    Timer_HatFunktion_berechnen(p);
    QDialog::accept();
}

} // namespace rir
