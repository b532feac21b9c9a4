/*
 * Shows one page of switching entries at a time, chosen by clock (uhr_) and day tab (tag_). Names
 * and time texts pass from the boxes into Zweck_Kopie and Zeittext_Kopie when the page changes,
 * and into the project in OK_Click. Functions are not held back like this: cut, paste, delete and
 * sort change them in the project at once. While the window is open, the boxes are thus the
 * current source for the visible page's texts. Those four commands run inside bearbeiten, which
 * takes the page's state before and after. The clipboard lies in k_.arbeit and outlives the
 * window.
 */
#include "clocks/uhr.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

#include "platform/fenster/ereignisse.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/twips.h"

namespace rir {

namespace {
std::size_t z(int i) { return static_cast<std::size_t>(i); }

const char* const kZweckTipp = "Bezeichung der Aufgabe, z. B. 'Weck-Szene' oder 'Aussenlicht'";
} // namespace

Uhrfenster::Uhrfenster(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName(QStringLiteral("Uhr"));
    setFixedSize(twips(9840), twips(7680));

    TabStrip1_ = new QTabBar(this);
    TabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
    for (const char* t : {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag", "Täglich"})
        TabStrip1_->addTab(QString::fromUtf8(t));
    TabStrip1_->setExpanding(false);
    // 180 twips wider than the page: the eight day names need it in the program's font.
    twips_setzen(TabStrip1_, 120, 120, 7980, 360);

    Frame1_ = rahmen(this, QStringLiteral("Frame1"), {}, 120, 480, 7800, 6120);

    struct Kopf { const char* name; const char* text; const char* tipp; int links; };
    const Kopf koepfe[] = {
        {"Ueberschrift_1", "Bezeichnung, Verwendung", kZweckTipp, 660},
        {"Ueberschrift_2", "Schaltzeit (nur Info)", "Anzeige der Schaltzeit", 3720},
        {"Ueberschrift_3", "Zeit", "Eingabe der Schaltzeit", 5880},
        {"Ueberschrift_4", "Funktion", "Eingabe der Funktionen", 6660},
    };
    for (const auto& h : koepfe) {
        auto* l = beschriftung(Frame1_, QString::fromLatin1(h.name), QString::fromUtf8(h.text));
        l->setToolTip(QString::fromUtf8(h.tipp));
        twips_setzen(l, h.links, 300, 2000, 255);
    }
    auto* kopf5 = beschriftung(this, QStringLiteral("Ueberschrift_5"), QStringLiteral("Bearbeiten"));
    kopf5->setToolTip(QStringLiteral("Diverse Editierfunktionen"));
    twips_setzen(kopf5, 8100, 780, 1600, 255);

    for (int i = 0; i < kUhrZeilen; ++i) {
        // Rows are 330 twips apart and 300 high, so row 2 starts at 600 + 2 * 330 = 1260 with a
        // gap of 30 above it.
        const int oben = 600 + i * 330;
        Label1_[z(i)] = beschriftung(Frame1_, feldname("Label1", i), {});
        twips_setzen(Label1_[z(i)], 120, oben, 480, 300);
        Schaltzweck_txt_[z(i)] = textfeld(Frame1_, feldname("Schaltzweck_txt", i));
        namensfeld(Schaltzweck_txt_[z(i)], k_.melder);
        twips_setzen(Schaltzweck_txt_[z(i)], 660, oben, 3000, 300);
        Schaltzeit_txt_[z(i)] = textfeld(Frame1_, feldname("Schaltzeit_txt", i));
        twips_setzen(Schaltzeit_txt_[z(i)], 3720, oben, 2100, 300);
        Zeitsetz_[z(i)] = knopf(Frame1_, feldname("Zeitsetz", i), QStringLiteral("Zeit"));
        twips_setzen(Zeitsetz_[z(i)], 5880, oben, 720, 300);
        Funktion_[z(i)] = knopf(Frame1_, feldname("Funktion", i), {});
        twips_setzen(Funktion_[z(i)], 6660, oben, 960, 300);

        bei_klick(Label1_[z(i)], [this, i] { Label1_Click(i); });
        bei_fokus(Schaltzweck_txt_[z(i)], [this, i] { Schaltzweck_txt_GotFocus(i); });
        connect(Zeitsetz_[z(i)], &QPushButton::clicked, this, [this, i] { Zeitsetz_Click(i); });
        connect(Funktion_[z(i)], &QPushButton::clicked, this, [this, i] { Funktion_Click(i); });
    }

    struct Knopf { const char* name; const char* text; const char* tipp; void (Uhrfenster::*f)(); int oben; };
    const Knopf knoepfe[] = {
        {"Copy", "&Kopieren", "Kopiert die markierte Zeile", &Uhrfenster::Copy_Click, 1080},
        {"Cut", "&Ausschneiden", "Schneidet die markierte Zeile aus", &Uhrfenster::Cut_Click, 1560},
        {"Paste", "&Einfügen", "Fügt das Kopierte an der markierten Stelle ein", &Uhrfenster::Paste_Click, 2040},
        {"Delete", "&Löschen", "Löscht die markierte Zeile", &Uhrfenster::Delete_Click, 2520},
        {"Copy_day", "Ganzen Tag kopieren", "Kopiert alles des ganzen Tages in die Zwischenablage",
         &Uhrfenster::Copy_day_Click, 3120},
        {"Paste_day", "GanzenTag einfügen", "Fügt alles in der Zwischenablage in den gewählten Tag",
         &Uhrfenster::Paste_day_Click, 3600},
        {"Command1", "S&ortieren", "Sortiert aufsteigend nach Schaltzeit", &Uhrfenster::Command1_Click, 4200},
    };
    for (const auto& b : knoepfe) {
        auto* w = knopf(this, QString::fromLatin1(b.name), QString::fromUtf8(b.text));
        w->setToolTip(QString::fromUtf8(b.tipp));
        twips_setzen(w, 8100, b.oben, 1620, 375);
        connect(w, &QPushButton::clicked, this, b.f);
        // Only the two paste buttons are kept, because einfuegen_freigeben switches them on and
        // off. They must be set before Form_Load runs.
        if (b.f == &Uhrfenster::Paste_Click) Paste_ = w;
        if (b.f == &Uhrfenster::Paste_day_Click) Paste_day_ = w;
    }

    Uhr_auswahl_[0] = knopf(this, feldname("Uhr_auswahl", 0), QStringLiteral("Schaltuhr &1"));
    Uhr_auswahl_[0]->setToolTip(QString::fromUtf8("Schaltuhr 1 auswählen"));
    twips_setzen(Uhr_auswahl_[0], 120, 6720, 1800, 435);
    Uhr_auswahl_[1] = knopf(this, feldname("Uhr_auswahl", 1), QStringLiteral("Schaltuhr &2"));
    Uhr_auswahl_[1]->setToolTip(QString::fromUtf8("Schaltuhr 2 auswählen"));
    twips_setzen(Uhr_auswahl_[1], 2040, 6720, 1800, 435);
    for (int i = 0; i < 2; ++i)
        connect(Uhr_auswahl_[i], &QPushButton::clicked, this, [this, i] { Uhr_auswahl_Click(i); });
    auto* label2 = beschriftung(this, QStringLiteral("Label2"), QStringLiteral("Manuelle Auswahl über Taster"));
    twips_setzen(label2, 4080, 6810, 2640, 255);
    label2->setCursor(Qt::PointingHandCursor);
    bei_klick(label2, [this] { Label2_Click(); });
    auto* ok = knopf(this, QStringLiteral("OK"), QStringLiteral("&Schliessen"));
    ok->setToolTip(QStringLiteral("Fenster schliessen"));
    twips_setzen(ok, 8100, 6720, 1620, 435);
    connect(ok, &QPushButton::clicked, this, &Uhrfenster::OK_Click);

    // Connected only now, since QTabBar already reports a change of the current tab when the first
    // tab is added, at a time when the rows did not exist.
    connect(TabStrip1_, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    bei_mausbewegung(this, [this] { Form_MouseMove(); });
    // The frame covers most of the window and takes the mouse moves over it, so it needs its own
    // hook.
    bei_mausbewegung(Frame1_, [this] { Frame1_MouseMove(); });

    Form_Load();
    // A name typed at once goes into the first row, as after the first mouse move.
    Form_MouseMove();
}

// Names a row by its position, for titles of entries without a text of their own. Clock 0, tab 2
// and row 4 give the parts "Schaltuhr 1", "Mittwoch" and "Zeile 5".
std::string Uhrfenster::zeilenname(int zeile) const {
    return Titel_aus_Teilen({"Schaltuhr " + std::to_string(uhr_ + 1), s(TabStrip1_->tabText(tag_)),
                             "Zeile " + std::to_string(zeile + 1)});
}

void Uhrfenster::titel_setzen(int uhr) {
    const QString t = QStringLiteral("Schaltuhr %1").arg(uhr + 1);
    setWindowTitle(t);
    Frame1_->setTitle(t);
}

void Uhrfenster::zweck_zeigen(int zeile, const std::string& text) { name_zeigen(Schaltzweck_txt_[z(zeile)], text); }

// Releases the hooks while the child widgets still exist; the base class deletes them later.
Uhrfenster::~Uhrfenster() { haken_loesen(this); }

// Resets the selection to the first clock, day and row before anything is shown, because eintrag()
// and the marking depend on it. The working copies must be filled before seite_zeigen, which reads
// from them and not from the project.
void Uhrfenster::Form_Load() {
    uhr_ = 0;
    tag_ = 0;
    markiert_ = 0;
    fokus_gesetzt_ = false;
    farbe_ = kGelb;
    {
        // Blocked so that setting the tab does not enter TabStrip1_Click before the copies are
        // loaded.
        const QSignalBlocker sperre(TabStrip1_);
        TabStrip1_->setCurrentIndex(0);
    }
    hintergrund(Uhr_auswahl_[0], kGelb);
    hintergrund_normal(Uhr_auswahl_[1]);
    aenderungen_verfolgen(this, k_.p());
    titel_setzen(0);
    Zweck_Kopie = k_.p().Uhr_Zweck;
    Zeittext_Kopie = k_.p().Uhr_Zeittext;
    seite_zeigen();
    for (int i = 0; i < kUhrZeilen; ++i) {
        Schaltzweck_txt_[z(i)]->setToolTip(QString::fromUtf8(kZweckTipp));
        Schaltzeit_txt_[z(i)]->setToolTip(QStringLiteral("Anzeige der Schaltzeit"));
        // The time box only displays; its text changes through Zeitsetz_Click or the editing
        // commands.
        gesperrt(Schaltzeit_txt_[z(i)]);
        Zeitsetz_[z(i)]->setToolTip(QStringLiteral("Eingabe der Schaltzeit"));
        Funktion_[z(i)]->setToolTip(QStringLiteral("Eingabe der Funktionen"));
    }
    alle_zeilen_anzeigen();
    for (int i = 0; i < kUhrZeilen; ++i) Label1_[z(i)]->setText(QStringLiteral("U%1").arg(i));
    // A clipboard filled in an earlier window is still valid, so the paste buttons may be enabled
    // from the start.
    einfuegen_freigeben();
}

void Uhrfenster::einfuegen_freigeben() {
    Paste_->setEnabled(k_.arbeit->Uhr_Ablage_Zeile);
    Paste_day_->setEnabled(k_.arbeit->Uhr_Ablage_Tag);
}

// Takes the visible texts into the working copies. It has to run before uhr_ or tag_ changes,
// because eintrag() follows them and the texts would otherwise land in the entries of the new
// page.
void Uhrfenster::seite_ablegen() {
    for (int i = 0; i < kUhrZeilen; ++i) {
        Zweck_Kopie[z(eintrag(i))] = s(Schaltzweck_txt_[z(i)]->text());
        Zeittext_Kopie[z(eintrag(i))] = s(Schaltzeit_txt_[z(i)]->text());
    }
}

// The counterpart of seite_ablegen: it overwrites the boxes from the copies, so texts not put away
// beforehand are lost.
void Uhrfenster::seite_zeigen() {
    for (int i = 0; i < kUhrZeilen; ++i) {
        zweck_zeigen(i, Zweck_Kopie[z(eintrag(i))]);
        Schaltzeit_txt_[z(i)]->setText(q(Zeittext_Kopie[z(eintrag(i))]));
    }
}

// Reads the boxes without touching the working copies, as bearbeiten and the sort need the page as
// it looks at that moment.
Uhr_Seitentexte Uhrfenster::seite_lesen() const {
    Uhr_Seitentexte t;
    for (int i = 0; i < kUhrZeilen; ++i) {
        t.zweck[z(i)] = s(Schaltzweck_txt_[z(i)]->text());
        t.zeit[z(i)] = s(Schaltzeit_txt_[z(i)]->text());
    }
    return t;
}

void Uhrfenster::alle_zeilen_anzeigen() {
    for (int i = 0; i < kUhrZeilen; ++i) Uhr_Zeile_anzeigen(i);
}

void Uhrfenster::Uhr_Zeile_anzeigen(int zeile) {
    const int e = eintrag(zeile);
    // Redrawing moves the shared selection too: after alle_zeilen_anzeigen it points to the last
    // row of the page. That is why Funktion_Click and Zeitsetz_Click set it again before they open
    // a window.
    k_.auswahl.Akt_Schaltzeit = static_cast<i16>(e);
    const std::string b = Uhr_Funktionsbuchstaben(k_.p(), e);
    Funktion_[z(zeile)]->setText(q(b));
    // A row is marked when its entry has at least one function letter. Unlike in the timer window,
    // one call settles both states, so no clearing pass is needed.
    const bool an = !b.empty();
    kursiv(Schaltzweck_txt_[z(zeile)], an);
    kursiv(Schaltzeit_txt_[z(zeile)], an);
    kursiv(Label1_[z(zeile)], an);
    if (an) hintergrund(Label1_[z(zeile)], kHellrot);
    else hintergrund_normal(Label1_[z(zeile)]);
}

void Uhrfenster::zeile_markieren(int zeile) {
    // The old row is cleared before the new one is coloured. In the reverse order, marking the
    // same row twice would leave it without colour.
    hintergrund_normal(Schaltzweck_txt_[z(markiert_)]);
    markiert_ = zeile;
    hintergrund(Schaltzweck_txt_[z(zeile)], farbe_);
}

void Uhrfenster::Schaltzweck_txt_GotFocus(int index) { zeile_markieren(index); }

void Uhrfenster::Label1_Click(int index) {
    QLineEdit* t = Schaltzweck_txt_[z(index)];
    t->setFocus();
    if (!t->hasFocus()) Schaltzweck_txt_GotFocus(index);   // window not active: no focus event follows
}

// Acts once after each load: the flag is set before the focus moves, and later mouse moves return
// at once, so they do not pull the user back to the first row.
void Uhrfenster::Form_MouseMove() {
    if (fokus_gesetzt_) return;
    fokus_gesetzt_ = true;
    Schaltzweck_txt_[0]->setFocus();
    zeile_markieren(0);
}

void Uhrfenster::Frame1_MouseMove() { Form_MouseMove(); }

void Uhrfenster::TabStrip1_Click() {
    const int neu = TabStrip1_->currentIndex();
    // Nothing happens without a current tab (-1) or when the day is already shown.
    if (neu < 0 || neu == tag_) return;
    // The order matters: put away under the old day, switch, then show the new day. Function
    // letters come from the project and are redrawn separately.
    seite_ablegen();
    tag_ = neu;
    seite_zeigen();
    alle_zeilen_anzeigen();
}

// Each clock has its own colour, which farbe_ keeps for later markings. The marked row is
// recoloured here because it stays marked across the change. With two buttons, 1 - index is the
// other one.
void Uhrfenster::Uhr_auswahl_Click(int index) {
    farbe_ = index == 0 ? kGelb : kCyan;
    hintergrund(Uhr_auswahl_[index], farbe_);
    hintergrund_normal(Uhr_auswahl_[1 - index]);
    hintergrund(Schaltzweck_txt_[z(markiert_)], farbe_);
    titel_setzen(index);
    // Put away while uhr_ still names the old clock, as with a change of day.
    seite_ablegen();
    uhr_ = index;
    seite_zeigen();
    alle_zeilen_anzeigen();
}

void Uhrfenster::Funktion_Click(int index) {
    zeile_markieren(index);
    k_.auswahl.Akt_Schaltzeit = static_cast<i16>(eintrag(index));
    // The title uses the name and time in the boxes, as the project does not yet hold what was
    // typed; an entry with neither is named by its position.
    k_.auswahl.Ereignis_Titel =
        Titel_oder(Titel_aus_Teilen({s(Schaltzweck_txt_[z(index)]->text()), s(Schaltzeit_txt_[z(index)]->text())}),
                   zeilenname(index));
    k_.starter.oeffnen("Actmask_uhr", k_, this);
    // Functions may have changed in the opened window, so the letters and marks are read from the
    // project again.
    alle_zeilen_anzeigen();
}

void Uhrfenster::Zeitsetz_Click(int index) {
    zeile_markieren(index);
    k_.auswahl.Akt_Schaltzeit = static_cast<i16>(eintrag(index));
    k_.auswahl.Ereignis_Titel = Titel_oder(s(Schaltzweck_txt_[z(index)]->text()), zeilenname(index));
    // Zeittext_Uebergabe carries the time both ways: it goes in with the box's text, and whatever
    // it holds on return goes into the box. If the dialog leaves it alone, the box gets its own
    // text back. The working copy follows at the next seite_ablegen.
    k_.auswahl.Zeittext_Uebergabe = s(Schaltzeit_txt_[z(index)]->text());
    k_.starter.oeffnen("Uhr_Astro", k_, this);
    Schaltzeit_txt_[z(index)]->setText(q(k_.auswahl.Zeittext_Uebergabe));
    alle_zeilen_anzeigen();
}

void Uhrfenster::Label2_Click() {
    k_.p().Foto_Auswahl = 11;
    k_.starter.oeffnen("Fotos", k_, this);
}

// Escape and the close box store the page just as "Schliessen" does, so there is no way out of
// this window that drops typed names.
void Uhrfenster::reject() { OK_Click(); }

void Uhrfenster::OK_Click() {
    // The visible page exists only in the boxes until now; without this step its latest edits
    // would be missing from the copies written next.
    seite_ablegen();
    k_.p().Uhr_Zweck = Zweck_Kopie;
    k_.p().Uhr_Zeittext = Zeittext_Kopie;
    Uhr_HatFunktion_berechnen(k_.p());
    melden(k_.melder, "Bitte wenn nötig den Schaltuhr-Sequenzer anpassen");
    QDialog::accept();
}

// Clipboard, deletion and sort

void Uhrfenster::Uhr_Eintrag_loeschen(int zeile) {
    // The qualified name reaches the free function, which the member of the same name hides. It
    // works on the project's entry; the callers clear the two boxes themselves.
    rir::Uhr_Eintrag_loeschen(k_.p(), eintrag(zeile));
    alle_zeilen_anzeigen();
}

// Takes the texts from the boxes, since the project's own are out of date until the window closes.
// A single row goes into slot 0 and cancels the day flag, because the other slots would no longer
// belong to the same copy.
void Uhrfenster::Uhr_Zeile_kopieren(int zeile) {
    Uhr_Eintrag_ablegen(k_.p(), eintrag(zeile), s(Schaltzweck_txt_[z(zeile)]->text()),
                        s(Schaltzeit_txt_[z(zeile)]->text()), k_.arbeit->Uhr_Ablage[0]);
    k_.arbeit->Uhr_Ablage_Zeile = true;
    k_.arbeit->Uhr_Ablage_Tag = false;
    einfuegen_freigeben();
}

void Uhrfenster::Uhr_Tag_kopieren() {
    for (int i = 0; i < kUhrZeilen; ++i)
        Uhr_Eintrag_ablegen(k_.p(), eintrag(i), s(Schaltzweck_txt_[z(i)]->text()), s(Schaltzeit_txt_[z(i)]->text()),
                            k_.arbeit->Uhr_Ablage[z(i)]);
    // Both flags are set: after a day copy, pasting a row is possible as well and takes slot 0,
    // the first row of that day.
    k_.arbeit->Uhr_Ablage_Zeile = true;
    k_.arbeit->Uhr_Ablage_Tag = true;
    einfuegen_freigeben();
}

// Texts go into the boxes and the rest into the project, the same split as everywhere in this
// window. The row is drawn last, because its letters come from the entry just written.
void Uhrfenster::Uhr_Zeile_einfuegen(int zeile) {
    const Uhr_Ablagezeile& a = k_.arbeit->Uhr_Ablage[0];
    zweck_zeigen(zeile, a.Zweck);
    Schaltzeit_txt_[z(zeile)]->setText(q(a.Zeittext));
    Uhr_Eintrag_einsetzen(k_.p(), eintrag(zeile), a);
    Uhr_Zeile_anzeigen(zeile);
}

// Slot i goes to row i of the page now shown, so a day can be copied to another day or to the
// other clock.
void Uhrfenster::Uhr_Tag_einfuegen() {
    for (int i = 0; i < kUhrZeilen; ++i) {
        const Uhr_Ablagezeile& a = k_.arbeit->Uhr_Ablage[z(i)];
        zweck_zeigen(i, a.Zweck);
        Schaltzeit_txt_[z(i)]->setText(q(a.Zeittext));
        Uhr_Eintrag_einsetzen(k_.p(), eintrag(i), a);
        Uhr_Zeile_anzeigen(i);
    }
}

// Frames a change to the visible page. The state before it has to be taken first, because the
// action alters both project and boxes; afterwards the two states are handed over together to mark
// what differs. The action must stay on the same page, as basis is worked out only once, and
// changes made outside it are not seen.
void Uhrfenster::bearbeiten(const std::function<void()>& aktion) {
    const int basis = eintrag(0);
    const Uhr_Seitenstand vorher = Uhr_Seite_festhalten(k_.p(), basis, seite_lesen());
    aktion();
    Uhr_Aenderungen_markieren(k_.p(), basis, seite_lesen(), vorher);
}

// A copy changes no entry: it fills the clipboard only.
void Uhrfenster::Copy_Click() { Uhr_Zeile_kopieren(markiert_); }

void Uhrfenster::Copy_day_Click() { Uhr_Tag_kopieren(); }

void Uhrfenster::Cut_Click() {
    bearbeiten([this] {
        // Copying must come first, as the deletion empties the entry the copy is taken from.
        Uhr_Zeile_kopieren(markiert_);
        Uhr_Eintrag_loeschen(markiert_);
        Schaltzweck_txt_[z(markiert_)]->clear();
        Schaltzeit_txt_[z(markiert_)]->clear();
    });
}

// Asks at most once, at the first occupied row, and that answer covers the whole range. A range
// without occupied rows needs no question. The texts are passed from the boxes, so a name just
// typed counts as well.
bool Uhrfenster::ersetzen_erlaubt(int von, int bis) {
    for (int i = von; i <= bis; ++i)
        if (Uhr_Eintrag_belegt(k_.p(), eintrag(i), s(Schaltzweck_txt_[z(i)]->text()),
                               s(Schaltzeit_txt_[z(i)]->text())))
            return k_.melder.zeigen(Uhr_Ersetzen_Frage(von != bis)) == Knopf::Ja;
    return true;
}

// Nothing is pasted from a clipboard that does not hold what the button
// pastes (the button is disabled then), and an entry that holds anything is
// replaced only when the user says so.
void Uhrfenster::Paste_Click() {
    if (!k_.arbeit->Uhr_Ablage_Zeile || !ersetzen_erlaubt(markiert_, markiert_)) return;
    // The question has been answered before bearbeiten starts, so a refusal never reaches the
    // comparison.
    bearbeiten([this] { Uhr_Zeile_einfuegen(markiert_); });
}

void Uhrfenster::Paste_day_Click() {
    if (!k_.arbeit->Uhr_Ablage_Tag || !ersetzen_erlaubt(0, kUhrZeilen - 1)) return;
    bearbeiten([this] { Uhr_Tag_einfuegen(); });
}

void Uhrfenster::Delete_Click() {
    const Knopf a = k_.melder.zeigen(
        Meldung{"Alle Schalt-, Dimm- und Sperrfunktionen dieses Ereignisses werden unwiderruflich gelöscht.\r\n\r\n"
                "Möchten Sie das?",
                Knoepfe::JaNeinAbbrechen, Symbol::Kritisch, "Warnung vor dem Löschen", 1});
    if (a != Knopf::Ja) return;   // refused: nothing changed, nothing marked
    bearbeiten([this] {
        Uhr_Eintrag_loeschen(markiert_);
        // The entry's functions are gone from the project by now; clearing the boxes removes name
        // and time, which reach the project when the window closes.
        Schaltzweck_txt_[z(markiert_)]->clear();
        Schaltzeit_txt_[z(markiert_)]->clear();
    });
}

void Uhrfenster::Command1_Click() {
    bearbeiten([this] {
        Uhr_Seitentexte t = seite_lesen();
        // Sorts the project's entries and the page's texts in one call, so that each name and time
        // stays with its functions. The texts come back through t, and the boxes are refilled from
        // it.
        Uhr_Seite_sortieren(k_.p(), eintrag(0), t);
        for (int i = 0; i < kUhrZeilen; ++i) {
            zweck_zeigen(i, t.zweck[z(i)]);
            Schaltzeit_txt_[z(i)]->setText(q(t.zeit[z(i)]));
        }
        // The functions have moved with their entries, so each row's letters are drawn anew. The
        // marking stays on its row and does not follow the entry.
        alle_zeilen_anzeigen();
    });
}

} // namespace rir
