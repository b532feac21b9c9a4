/*
 * Edits the eight weather functions of one station, each with a function page and a condition page
 * laid over it. Lade_Wetterfunktion fills both pages from the project for the function akt_.
 * Speichere_Wetterallgemein writes the function page back, bedingungen_schreiben the conditions,
 * while the name goes into the project as it is typed. A page is stored before akt_ moves on,
 * since akt_ decides where everything is written. Closing the window by any route ends in
 * Command1_Click, which stays open if a time box holds no valid time.
 */
#include "weather/wetterlogik.h"

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QToolTip>

#include "platform/fenster/abdeckung.h"
#include "platform/twips.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/meldung.h"
#include "weather/wettercodes.h"
#include "weather/wetterwerte.h"

namespace rir {

namespace {

QLabel* label(QWidget* eltern, const QString& name, const QString& text, int x, int y, int b, int h) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setWordWrap(true);
    twips_setzen(l, x, y, b, h);
    return l;
}

QLineEdit* feld(QWidget* eltern, const QString& name, int x, int y, int b) {
    auto* t = textfeld(eltern, name, x, y, b, 315);
    return t;
}

QString u(const char* t) { return QString::fromUtf8(t); }

// The word a time box takes in place of a time (boxes 10 to 13).
std::string zeitwort(int box) { return box == 10 || box == 12 ? kNichtWarten : kNichtWiederholen; }

// Object names of the row titles by row index. The numbers do not follow the rows: row 6, the wind
// speed, is "Label4" and row 7, the wind direction, "Label3".
const char* const kZeilenTitel[10] = {"Label6", "Label7", "Label8", "Label9", "Label10",
                                      "Label11", "Label4", "Label3", "Label5", "Label12"};

} // namespace

Wetterlogik::Wetterlogik(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Wetterlogik"), QStringLiteral("Wettersensor"), 11400, 8640);

    TabStrip1_ = new QTabBar(this);
    TabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
    for (int i = 0; i < 8; ++i) TabStrip1_->addTab(QString::number(i));
    twips_setzen(TabStrip1_, 120, 120, 11160, 390);
    // A click on another tab, the wheel or the arrow keys change the tab;
    // a click on the tab already chosen changes nothing but still counts.
    connect(TabStrip1_, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0 && i == TabStrip1_->currentIndex()) TabStrip1_Click();
    });
    // Connected after the tabs are added: the first addTab already moves the current index from -1
    // to 0, and TabStrip1_Click would then run on pages that are not built yet. For a click on
    // another tab, tabBarClicked comes while the old index is still current, so the handler above
    // stays quiet and the page is loaded once.
    connect(TabStrip1_, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0) TabStrip1_Click();
    });
    // By the keys the same: Space or Return on the tab shown is a click on
    // it, so the page of "0:" opens without going to another tab and back.
    TabStrip1_->installEventFilter(this);

    // Takes the same place as the function page Frame2_. Form_Load shows this prompt and
    // TabStrip1_Click swaps it for the page, so a hidden Frame2_ means that no function has been
    // chosen yet.
    Frame7_ = rahmen(this, QStringLiteral("Frame7"), {}, 120, 600, 11160, 7320);
    label(Frame7_, QStringLiteral("Label27"), u("Bitte gewünschte Wetterfunktion (0...7) auswählen..."), 480, 600,
          9000, 400);

    // ------------------------------------------------------------ function page
    Frame2_ = rahmen(this, QStringLiteral("Frame2"), {}, 120, 600, 11160, 7320);

    Check1_ = kaestchen(Frame2_, QStringLiteral("Check1"), u("Diese Wetterfunktion grundsätzlich ausführen"), 240, 300, 5000, 285);
    label(Frame2_, QStringLiteral("Label28"), QStringLiteral("Beschreibung:"), 5400, 300, 1200, 285);
    Text3_ = feld(Frame2_, QStringLiteral("Text3"), 6600, 270, 4320);
    connect(Text3_, &QLineEdit::textChanged, this, &Wetterlogik::Text3_Change);

    auto* Frame5 = rahmen(Frame2_, QStringLiteral("Frame5"), u("Aktivierung/Deaktivierung dieser Wetterfunktion"), 240, 720, 10680, 1320);
    label(Frame5, QStringLiteral("Label13"),
          u("Diese Wetterfunktion nur ausführen, wenn folgender Ausgang (real oder virtuell) eines QELswitch \"Ein\" ist:"),
          120, 240, 6600, 480);
    Combo2_ = auswahlliste(Frame5, QStringLiteral("Combo2"), 6840, 240, 3720, 315);
    label(Frame5, QStringLiteral("Label21"),
          u("Die Funktionen sofort nach Aktivierung des Ausgangs ausführen oder auf eine Zustands- änderung der "
            "Prüfbedingung warten:"),
          120, 780, 6600, 480);
    Combo3_ = auswahlliste(Frame5, QStringLiteral("Combo3"), 6840, 780, 3720, 315);

    for (int r = 0; r < 10; ++r) {
        const int y = 2160 + r * 390;
        const char* titel = r < 7 ? kWetterwerte[static_cast<std::size_t>(r)].zusammenfassung
                            : r == 7 ? "wenn Wind aus"
                            : r == 8 ? "wenn Niederschlag"
                                     : "wenn Sensor defekt";
        zeilen_titel_[static_cast<std::size_t>(r)] =
            label(Frame2_, QString::fromLatin1(kZeilenTitel[r]), u(titel), 240, y, 2000, 285);
        Text0_[static_cast<std::size_t>(r)] = feld(Frame2_, QStringLiteral("Text0(%1)").arg(r), 3600, y - 15, 1200);
        if (r < 7) {
            const auto i = static_cast<std::size_t>(r);
            Label20_[i] = label(Frame2_, QStringLiteral("Label20(%1)").arg(r), {}, 2280, y, 1300, 285);
            Label23_[i] = label(Frame2_, QStringLiteral("Label23(%1)").arg(r), u(kWetterwerte[i].einheit_kurz), 4860,
                                y, 700, 285);
        }
        // The linking word sits halfway to the next row, 195 of the 390 between two rows. Ten rows
        // have nine gaps, so the last row gets none.
        if (r < 9)
            Label1_[static_cast<std::size_t>(r)] =
                label(Frame2_, QStringLiteral("Label1(%1)").arg(r), {}, 5640, y + 195, 560, 285);
    }
    Text0_[10] = feld(Frame2_, QStringLiteral("Text0(10)"), 240, 6060, 5400);

    // Builds one of the two time frames. From box it derives the names: 10 gives Text10, Text11,
    // Command6 and Command7, and 12 gives Text12, Text13, Command8 and Command9. The parameter c
    // is the index of the action button, 0 for the condition met and 1 for not met.
    auto zeitrahmen = [this](const char* name, const char* titel, int y, int box, const char* warte,
                             const char* wiederhole, int c) {
        // The time boxes show their words "nicht warten" and "nicht
        // wiederholen" whole.
        auto* f = rahmen(Frame2_, QString::fromLatin1(name), u(titel), 6240, y, 4800, 1860);
        label(f, {}, u(warte), 120, 240, 2640, 420);
        QLineEdit* t1 = feld(f, QStringLiteral("Text%1").arg(box), 2820, 240, 1560);
        QPushButton* x1 = knopf(f, QStringLiteral("Command%1").arg(box - 4), QStringLiteral("X"), 4440, 240, 300, 315);
        x1->setToolTip(u("Wartezeit löschen, Funktion ohne Warten ausführen"));
        label(f, {}, u("dann folgende Funktionen ausführen"), 120, 720, 2400, 420);
        Command5_[static_cast<std::size_t>(c)] = knopf(f, QStringLiteral("Command5(%1)").arg(c), {}, 2580, 750, 2160, 375);
        label(f, {}, u(wiederhole), 120, 1260, 2640, 420);
        QLineEdit* t2 = feld(f, QStringLiteral("Text%1").arg(box + 1), 2820, 1260, 1560);
        QPushButton* x2 = knopf(f, QStringLiteral("Command%1").arg(box - 3), QStringLiteral("X"), 4440, 1260, 300, 315);
        x2->setToolTip(u("Kein Wiederholen der Funktion"));
        t1->installEventFilter(this);
        t2->installEventFilter(this);
        connect(Command5_[static_cast<std::size_t>(c)], &QPushButton::clicked, this, [this, c] { Command5_Click(c); });
        // The callers cast these pointers back by position without a check, so the order of two
        // line edits followed by two buttons must stay.
        return std::array<QObject*, 4>{t1, t2, x1, x2};
    };
    auto a = zeitrahmen("Frame3", "Wenn Prüfbedingung erfüllt, dann...", 2100,
                        10, "Zustand muss so lange stabil sein (Wartezeit 1)",
                        "und diese periodisch wiederholen (Wiederholzeit 1)", 0);
    Text10_ = static_cast<QLineEdit*>(a[0]);
    Text11_ = static_cast<QLineEdit*>(a[1]);
    Command6_ = static_cast<QPushButton*>(a[2]);
    Command7_ = static_cast<QPushButton*>(a[3]);
    auto b = zeitrahmen("Frame4", "Wenn Prüfbedingung nicht erfüllt, dann...", 4080, 12,
                        "Zustand muss so lange stabil sein (Wartezeit 2)",
                        "und diese periodisch wiederholen(Wiederholzeit 2)", 1);
    Text12_ = static_cast<QLineEdit*>(b[0]);
    Text13_ = static_cast<QLineEdit*>(b[1]);
    Command8_ = static_cast<QPushButton*>(b[2]);
    Command9_ = static_cast<QPushButton*>(b[3]);
    connect(Command6_, &QPushButton::clicked, this, &Wetterlogik::Command6_Click);
    connect(Command7_, &QPushButton::clicked, this, &Wetterlogik::Command7_Click);
    connect(Command8_, &QPushButton::clicked, this, &Wetterlogik::Command8_Click);
    connect(Command9_, &QPushButton::clicked, this, &Wetterlogik::Command9_Click);

    Command2_ = knopf(Frame2_, QStringLiteral("Command2"), u("Prüfbedingungen"), 240, 6600, 2400, 435);
    Command1_ = knopf(Frame2_, QStringLiteral("Command1"), QStringLiteral("Schliessen"), 8520, 6600, 2400, 435);
    connect(Command2_, &QPushButton::clicked, this, &Wetterlogik::Command2_Click);
    connect(Command1_, &QPushButton::clicked, this, &Wetterlogik::Command1_Click);

    // ------------------------------------------------------------ condition page
    Frame1_ = rahmen(this, QStringLiteral("Frame1"), {}, 0, 0, 11400, 8640);
    // Lies over the function page: it paints its own background.
    Frame1_->setAutoFillBackground(true);
    for (int k2 = 0; k2 < 11; ++k2) {
        const auto i = static_cast<std::size_t>(k2);
        const int y = 360 + k2 * 540;
        Label26_[i] = label(Frame1_, QStringLiteral("Label26(%1)").arg(k2), u(kBedingung_Zeilen[i]), 240, y, 1560, 285);
        QFont fett = Label26_[i]->font();
        fett.setBold(true);
        Label26_[i]->setFont(fett);
        Combo1_[i] = auswahlliste(Frame1_, QStringLiteral("Combo1(%1)").arg(k2), 1860, y - 30, 1800, 315);
        // activated is emitted for a choice by the user and not for setCurrentIndex, which is why
        // Lade_Wetterfunktion calls Combo1_Click itself after setting a comparator.
        connect(Combo1_[i], qOverload<int>(&QComboBox::activated), this, [this, k2](int) { Combo1_Click(k2); });
        if (k2 < 7) {
            const Wetterwert& w = kWetterwerte[i];
            Slider1_[i] = new QSlider(Qt::Horizontal, Frame1_);
            Slider1_[i]->setObjectName(QStringLiteral("Slider1(%1)").arg(k2));
            // The range is set before valueChanged is connected, so setting up the slider writes
            // nothing into the threshold box.
            Slider1_[i]->setRange(w.minimum, w.maximum);
            Slider1_[i]->setSingleStep(1);
            Slider1_[i]->setPageStep(w.grosser_schritt);
            twips_setzen(Slider1_[i], 3780, y - 30, 3000, 315);
            connect(Slider1_[i], &QSlider::valueChanged, this, [this, k2](int) { Slider1_Scroll(k2); });
            Text1_[i] = feld(Frame1_, QStringLiteral("Text1(%1)").arg(k2), 6900, y - 15, 720);
            Label25_[i] = label(Frame1_, QStringLiteral("Label25(%1)").arg(k2), {}, 7680, y, 1200, 285);
            ProgressBar_[i] = new QProgressBar(Frame1_);
            ProgressBar_[i]->setObjectName(QStringLiteral("ProgressBar(%1)").arg(k2));
            ProgressBar_[i]->setTextVisible(false);
            // Whole units here, not tenths: Command10_Click cuts the fraction off before it sets
            // the bar.
            ProgressBar_[i]->setRange(0, kBalken_Maximum[i]);
            twips_setzen(ProgressBar_[i], 3780, y + 300, 3000, 120);
        }
        if (k2 < 9) {
            Label24_[i] = label(Frame1_, QStringLiteral("Label24(%1)").arg(k2), {}, 8940, y, 2280, 285);
            Label24_[i]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
        }
    }
    label(Frame1_, QStringLiteral("Label2"),
          u("Soll bei Defekt des Wettersensors die Funktion für \"Prüfbedingung erfüllt\" sofort ausgelöst werden?"),
          3780, 360 + 9 * 540 - 60, 5040, 480);
    label(Frame1_, QStringLiteral("Label22"),
          u("Soll die Funktion durch eine einzelne Prüfbedingung ausgelöst werden (ODER), oder müssen alle erfüllt "
            "sein (UND)?"),
          3780, 360 + 10 * 540 - 60, 5040, 480);
    Text2_ = feld(Frame1_, QStringLiteral("Text2"), 240, 6480, 3600);
    nur_anzeige(Text2_);   // the reply of the weather query
    Frame8_ = rahmen(Frame1_, QStringLiteral("Frame8"), QStringLiteral("Info"), 4080, 6240, 3000, 720);
    label(Frame8_, {}, QStringLiteral("Wetterdaten werden geholt ..."), 120, 300, 2760, 285);
    auto* Frame6 = rahmen(Frame1_, QStringLiteral("Frame6"), {}, 240, 7080, 10920, 960);
    Command3_ = knopf(Frame6, QStringLiteral("Command3"), QStringLiteral("OK"), 240, 300, 1800, 435);
    Command4_ = knopf(Frame6, QStringLiteral("Command4"), QStringLiteral("Abbrechen"), 2160, 300, 1800, 435);
    Command10_ = knopf(Frame6, QStringLiteral("Command10"), QStringLiteral("Wetterwerte blau anzeigen"), 6960, 300, 3720, 435);
    connect(Command3_, &QPushButton::clicked, this, &Wetterlogik::Command3_Click);
    connect(Command4_, &QPushButton::clicked, this, &Wetterlogik::Command4_Click);
    connect(Command10_, &QPushButton::clicked, this, &Wetterlogik::Command10_Click);
    Frame1_->raise();
    // The conditions cover the page of the function: it rests while they are shown.
    abdeckend(Frame1_, {.fokus = Combo1_[0]});

    // Needs every widget above, as it fills, hides and loads them.
    Form_Load();
}

// Maps box numbers 10 to 13 to their line edits; any other number ends up at Text13_.
QLineEdit* Wetterlogik::zeitfeld(int box) const {
    switch (box) {
    case 10: return Text10_;
    case 11: return Text11_;
    case 12: return Text12_;
    default: return Text13_;
    }
}

// Rebuilding the list loses the chosen entry, so the caller has to set the index again, as
// Lade_Wetterfunktion and Command5_Click do. The position in the list is the output number that
// the project stores.
void Wetterlogik::ausgaenge_fuellen() {
    QSignalBlocker b(Combo2_);
    Combo2_->clear();
    for (int i = 0; i < kAusgaenge; ++i) Combo2_->addItem(q(Ausgang_Eintrag(k_.p().Ausgangsname[static_cast<std::size_t>(i)], i)));
}

void Wetterlogik::live_verbergen() {
    for (auto* b : ProgressBar_) b->hide();
    for (auto* l : Label24_) l->hide();
}

void Wetterlogik::Form_Load() {
    Frame8_->hide();
    // The caller passes the station's first row in Akt_Taste. It must be copied before
    // Zeige_Verwendung runs, because that overwrites Akt_Taste with the row of a single action.
    stationszeile_ = k_.auswahl.Akt_Taste;
    aenderungen_verfolgen(this, k_.p());
    Frame1_->hide();
    for (auto* t : Text0_) gesperrt(t);
    for (auto* t : Text1_) gesperrt(t);
    for (int i = 0; i < 7; ++i)
        for (const char* t : kWettervergleich_Liste) Combo1_[static_cast<std::size_t>(i)]->addItem(u(t));
    for (const char* t : kWindrichtung_Liste) Combo1_[7]->addItem(u(t));
    for (const char* t : kNiederschlag_Liste) Combo1_[8]->addItem(u(t));
    for (const char* t : kSensordefekt_Liste) Combo1_[9]->addItem(u(t));
    for (const char* t : kUndOder_Liste) Combo1_[10]->addItem(u(t));
    ausgaenge_fuellen();
    Combo3_->clear();
    for (const char* t : kStartmodus_Liste) Combo3_->addItem(u(t));
    // Function 0 is loaded behind the prompt so that all widgets hold valid contents. The page is
    // hidden again below, and while it is hidden neither a tab nor closing stores it.
    akt_ = 0;
    Lade_Wetterfunktion();
    kursiv(Text3_, false);
    Zeige_Verwendung(0);
    Zeige_Verwendung(1);
    Frame2_->hide();
    Frame7_->show();
}

// Fills both pages from the project and leaves unsaved input behind, which is also how
// Command4_Click discards edited conditions. Anything on the function page that should survive
// must be stored before this call.
void Wetterlogik::Lade_Wetterfunktion() {
    Projekt& p = k_.p();
    const int n = akt_;
    const auto ni = static_cast<std::size_t>(n);
    Frame2_->setTitle(QStringLiteral("Wetterfunktion %1").arg(n));
    for (auto* sl : Slider1_) {
        // Without the blocker the reset would reach Slider1_Scroll and write "0" into the
        // threshold box. The reset itself keeps an empty threshold from showing the slider
        // position of the function loaded before.
        QSignalBlocker b(sl);
        sl->setValue(0);
    }
    Check1_->setChecked(p.Wetter_Aktiv[ni] == "1");
    // Triggers Text3_Change, which writes the text back under akt_. That is harmless because akt_
    // already names the function being loaded; with the old number the name would land on the
    // wrong function.
    Text3_->setText(q(p.Wetter_Name[ni]));
    for (int k2 = 0; k2 < 7; ++k2) Text0_[static_cast<std::size_t>(k2)]->setText(q(Wetter_Schwelle(p, k2, n)));
    Text10_->setText(q(p.Wetter_Wartezeit1[ni]));
    Text11_->setText(q(p.Wetter_Wiederholzeit1[ni]));
    Text12_->setText(q(p.Wetter_Wartezeit2[ni]));
    Text13_->setText(q(p.Wetter_Wiederholzeit2[ni]));
    // Makes the loaded times the ones that Zeit_LostFocus brings back after a mistyped entry.
    for (int box = 10; box <= 13; ++box) eingabe_annehmen(zeitfeld(box));
    // A stored code outside its list falls back to entry 0, so -1 or 3 in a list of three becomes
    // 0. Every table access and combo index below relies on this.
    auto code = [](int c, std::size_t n_items) { return c >= 0 && static_cast<std::size_t>(c) < n_items ? c : 0; };
    for (int k2 = 0; k2 < 7; ++k2)
        Label20_[static_cast<std::size_t>(k2)]->setText(
            u(kWettervergleich_Zusammenfassung[static_cast<std::size_t>(code(Wetter_Vergleich(p, k2, n), 3))]));
    const int richtung = code(p.Wetter_Windrichtung[ni], 9);
    const int regen = code(p.Wetter_Niederschlag[ni], 3);
    const int defekt = code(p.Wetter_SensorDefekt[ni], 2);
    const int undoder = code(p.Wetter_UndOder[ni], 2);
    Text0_[7]->setText(richtung == 0 ? QStringLiteral("---") : u(kWindrichtung_Liste[static_cast<std::size_t>(richtung)]));
    Text0_[8]->setText(regen == 0 ? QStringLiteral("---") : u(kNiederschlag_Liste[static_cast<std::size_t>(regen)]));
    Text0_[9]->setText(u(kSensordefekt_Liste[static_cast<std::size_t>(defekt)]));
    Text0_[10]->setText(u(kUndOder_Satz[static_cast<std::size_t>(undoder)]));
    for (int k2 = 0; k2 < 7; ++k2) {
        const auto i = static_cast<std::size_t>(k2);
        const std::string& schwelle = Wetter_Schwelle(p, k2, n);
        Text1_[i]->setText(q(schwelle));
        if (!schwelle.empty()) {
            // The slider limits its value to its range, the text must not follow: a stored
            // daylight threshold of 300 leaves the slider at 249, and the blocker keeps "300" in
            // the box. Text that is no number puts the slider at 0.
            QSignalBlocker b(Slider1_[i]);
            Slider1_[i]->setValue(QString::fromStdString(schwelle).toInt());
        }
        Label25_[i]->setText(q(schwelle + kWetterwerte[i].einheit));
    }
    // An output number outside the list is moved to the nearest end, here 0 or the last output.
    Combo2_->setCurrentIndex(std::clamp<int>(p.Wetter_Freigabeausgang[ni], 0, kAusgaenge - 1));
    Combo3_->setCurrentIndex(code(p.Wetter_Startmodus[ni], 2));
    for (int k2 = 0; k2 < 7; ++k2) {
        Combo1_[static_cast<std::size_t>(k2)]->setCurrentIndex(code(Wetter_Vergleich(p, k2, n), 3));
        Combo1_Click(k2);
    }
    Combo1_[7]->setCurrentIndex(richtung);
    Combo1_[8]->setCurrentIndex(regen);
    Combo1_[9]->setCurrentIndex(defekt);
    Combo1_[10]->setCurrentIndex(undoder);
    for (int r = 0; r < 8; ++r) Label1_[static_cast<std::size_t>(r)]->setText(u(kUndOder_Liste[static_cast<std::size_t>(undoder)]));
    // The word before the sensor defect row does not follow the UND/ODER choice; it reads "ODER"
    // with either setting.
    Label1_[8]->setText(QStringLiteral("ODER"));
    // Rows that are not checked keep their title but hide comparator and threshold; a checked row
    // gets its title in italics.
    for (int k2 = 0; k2 < 7; ++k2) {
        const auto i = static_cast<std::size_t>(k2);
        const bool geprueft = code(Wetter_Vergleich(p, k2, n), 3) != 0;
        Text0_[i]->setVisible(geprueft);
        Label20_[i]->setVisible(geprueft);
        kursiv(zeilen_titel_[i], geprueft);
    }
    Text0_[7]->setVisible(richtung != 0);
    kursiv(zeilen_titel_[7], richtung != 0);
    Text0_[8]->setVisible(regen != 0);
    kursiv(zeilen_titel_[8], regen != 0);
    kursiv(zeilen_titel_[9], defekt != 0);
    // All eight captions are renewed, since typing a name changes the project but not the tab.
    for (int i = 0; i < 8; ++i) {
        const QString t = QStringLiteral("%1: ").arg(i) + q(p.Wetter_Name[static_cast<std::size_t>(i)]);
        TabStrip1_->setTabText(i, t);
        TabStrip1_->setTabToolTip(i, t);
    }
}

// Stores the function page under akt_ and returns false if the user has to correct a time first.
// All four boxes are checked before the first write, so a refused page leaves the settings written
// below untouched. The name and the conditions are not written here; they have their own paths.
bool Wetterlogik::Speichere_Wetterallgemein() {
    // The time boxes are checked as leaving them checks them, whichever way
    // the page is left (a tab, the close box, Escape, an access key with the
    // focus still in a box): a time out of range is corrected with a word,
    // one that is no time keeps the page open.
    for (int box = 10; box <= 13; ++box) {
        const Zeitfeld_Ergebnis e = Zeitfeld_pruefen(s(zeitfeld(box)->text()), zeitwort(box));
        if (e.art == Zeitfeld_Ergebnis::Angenommen) continue;
        // Shows the message and corrects the box. After an out-of-range time the loop goes on and
        // the corrected text is stored below; after text that is no time the function gives up.
        Zeit_LostFocus(box);
        if (e.art == Zeitfeld_Ergebnis::Fehler) return false;
    }
    Projekt& p = k_.p();
    const auto n = static_cast<std::size_t>(akt_);
    p.Wetter_Aktiv[n] = Check1_->isChecked() ? "1" : "0";
    p.Wetter_Freigabeausgang[n] = static_cast<i16>(Combo2_->currentIndex());
    p.Wetter_Startmodus[n] = static_cast<i16>(Combo3_->currentIndex());
    p.Wetter_Wartezeit1[n] = s(Text10_->text());
    p.Wetter_Wiederholzeit1[n] = s(Text11_->text());
    p.Wetter_Wartezeit2[n] = s(Text12_->text());
    p.Wetter_Wiederholzeit2[n] = s(Text13_->text());
    return true;
}

// Selects the row of one action list and puts its usage on the button. Each function takes two
// rows: from first row 16, function 3 with c = 1 gives 16 + 2 * 3 + 1 = 23. The call leaves
// Akt_Taste on that row, and it can switch the italics of the name on but not off, so callers
// clear them before showing both buttons.
void Wetterlogik::Zeige_Verwendung(int c) {
    k_.auswahl.Akt_Taste = static_cast<i16>(stationszeile_ + 2 * akt_ + c);
    const std::string b = Verwendung_Buchstaben(k_.p(), k_.auswahl.Akt_Taste);
    Command5_[static_cast<std::size_t>(c)]->setText(q(Verwendung_Text(b)));
    if (!b.empty()) kursiv(Text3_, true);
}

void Wetterlogik::tab_waehlen(int funktion) {
    // Setting the index that is already current emits no currentChanged, so the page has to be
    // opened by a direct call.
    if (TabStrip1_->currentIndex() == funktion) TabStrip1_Click();
    else TabStrip1_->setCurrentIndex(funktion);
}

// Leaves the page of akt_ and opens the one the tab strip now shows. At this point the strip has
// already moved while akt_ still names the old function, which is what lets the old page be stored
// in the right place.
void Wetterlogik::TabStrip1_Click() {
    // Only a page that was shown is stored; one the user must still correct
    // keeps its tab.
    if (!Frame2_->isHidden() && !Speichere_Wetterallgemein()) {
        // Without the blocker, putting the tab back would start this method again and check the
        // same faulty time a second time.
        const QSignalBlocker b(TabStrip1_);
        TabStrip1_->setCurrentIndex(akt_);
        return;
    }
    Frame7_->hide();
    Frame2_->show();
    // Must come after storing and before loading: storing uses the old number, and loading and the
    // name box use the new one.
    akt_ = TabStrip1_->currentIndex();
    Lade_Wetterfunktion();
    kursiv(Text3_, false);
    Zeige_Verwendung(0);
    Zeige_Verwendung(1);
    live_verbergen();
}

void Wetterlogik::Command2_Click() {
    // OK and Cancel on the condition page both reload everything from the project, so unsaved
    // input on the function page would be lost if it were not stored now.
    if (!Speichere_Wetterallgemein()) return;
    live_verbergen();
    Frame1_->show();
    // With the strip hidden no other tab can be clicked while the conditions of akt_ are being
    // edited.
    TabStrip1_->hide();
    Combo1_[0]->setFocus();
}

// Shows slider, threshold and unit when a comparator is chosen and hides them for entry 0, "nicht
// prüfen". The rows from 7 on have no such widgets and return at once.
void Wetterlogik::Combo1_Click(int k) {
    if (k < 0 || k >= 7) return;
    const auto i = static_cast<std::size_t>(k);
    const bool sichtbar = Combo1_[i]->currentIndex() != 0;
    Slider1_[i]->setVisible(sichtbar);
    Text1_[i]->setVisible(sichtbar);
    Label25_[i]->setVisible(sichtbar);
}

// Runs for every change of the slider value, by mouse, wheel or keys. The box gets the bare
// number, because its text is what gets stored; the unit goes into the label beside it.
void Wetterlogik::Slider1_Scroll(int k) {
    const auto i = static_cast<std::size_t>(k);
    const int v = Slider1_[i]->value();
    Text1_[i]->setText(QString::number(v));
    Label25_[i]->setText(QString::number(v) + u(kWetterwerte[i].einheit));
    const QString t = q(Schieber_Text(k, v, dezimaltrenner()));
    Slider1_[i]->setToolTip(t);
    // The tooltip is forced open only while the slider is being dragged; for the wind it reads,
    // for example, "5 m/s = 18 km/h".
    if (Slider1_[i]->isSliderDown()) QToolTip::showText(QCursor::pos(), t, Slider1_[i]);
}

// Takes the project as a parameter so that bedingungen_bearbeitet can write into a copy.
// Thresholds are written for unchecked rows too, so a value survives while its comparator is set
// to "nicht prüfen".
void Wetterlogik::bedingungen_schreiben(Projekt& p) const {
    const int n = akt_;
    const auto ni = static_cast<std::size_t>(n);
    for (int k2 = 0; k2 < 7; ++k2) {
        Wetter_Schwelle(p, k2, n) = s(Text1_[static_cast<std::size_t>(k2)]->text());
        Wetter_Vergleich(p, k2, n) = static_cast<i16>(Combo1_[static_cast<std::size_t>(k2)]->currentIndex());
    }
    p.Wetter_Windrichtung[ni] = static_cast<i16>(Combo1_[7]->currentIndex());
    p.Wetter_Niederschlag[ni] = static_cast<i16>(Combo1_[8]->currentIndex());
    p.Wetter_SensorDefekt[ni] = static_cast<i16>(Combo1_[9]->currentIndex());
    p.Wetter_UndOder[ni] = static_cast<i16>(Combo1_[10]->currentIndex());
}

void Wetterlogik::Command3_Click() {
    // A threshold that is no whole number would stop the next transfer.
    for (std::size_t k2 = 0; k2 < 7; ++k2) {
        // All seven thresholds are tested before anything is written, including those of rows that
        // are not checked, so a message leaves the project as it was.
        if (Wetterschwelle_lesen(s(Text1_[k2]->text()))) continue;
        melden(k_.melder, "Bitte Eingabe korrigieren: Der Schwellwert \"" + std::string(kWetterwerte[k2].bedingung) +
                              "\" muss eine ganze Zahl sein.");
        Text1_[k2]->setFocus();
        return;
    }
    bedingungen_schreiben(k_.p());
    Frame1_->hide();
    TabStrip1_->show();
    Command2_->setFocus();
    // Brings the summary rows of the function page in line with the conditions just written.
    Lade_Wetterfunktion();
}

// Discards the edits by loading the stored state again. The function page loses nothing, because
// Command2_Click stored it before the conditions were opened.
void Wetterlogik::Command4_Click() {
    Lade_Wetterfunktion();
    Frame1_->hide();
    TabStrip1_->show();
    Command2_->setFocus();
}

void Wetterlogik::Command5_Click(int c) {
    Projekt& p = k_.p();
    const int zeile = stationszeile_ + 2 * akt_ + c;
    // A station whose rows would lie outside the input events has no action
    // lists to edit; the button says why rather than doing nothing.
    if (zeile < 0 || zeile >= kEingaenge) {
        // The last address in the message follows from the layout: a station begins at row 4 times
        // its address and needs 8 * 2 = 16 rows, so the highest start is kEingaenge - 16.
        melden(k_.melder, "Diese Wetterfunktion hat bei der Adresse der Wetterstation keine Aktionsliste: Ihre Zeile " +
                              std::to_string(zeile) + " läge nach dem letzten Eingangsereignis (" +
                              std::to_string(kEingaenge - 1) + "). Alle acht Funktionen hat eine Wetterstation bis Adresse " +
                              std::to_string((kEingaenge - 16) / 4) + ".");
        return;
    }
    // Has to be set again here: showing both buttons left Akt_Taste on the second row, whichever
    // button is now clicked.
    k_.auswahl.Akt_Taste = static_cast<i16>(zeile);
    // The chosen output is stored first because the list is rebuilt below and its selection is
    // then restored from the project.
    p.Wetter_Freigabeausgang[static_cast<std::size_t>(akt_)] = static_cast<i16>(Combo2_->currentIndex());
    k_.auswahl.Ereignis_Titel =
        Titel_oder(s(Text3_->text()), Titel_aus_Teilen({"Wetterfunktion " + std::to_string(akt_),
                                                         c == 0 ? "Prüfbedingung erfüllt" : "Prüfbedingung nicht erfüllt"}));
    k_.starter.oeffnen("Actmask", k_, this);
    ausgaenge_fuellen();
    Combo2_->setCurrentIndex(std::clamp<int>(p.Wetter_Freigabeausgang[static_cast<std::size_t>(akt_)], 0, kAusgaenge - 1));
    kursiv(Text3_, false);
    Zeige_Verwendung(0);
    Zeige_Verwendung(1);
}

// "X" writes the box's word, a value every check takes.
void Wetterlogik::zeitwort_setzen(int box) {
    QLineEdit* t = zeitfeld(box);
    t->setText(q(zeitwort(box)));
    eingabe_annehmen(t);
}

void Wetterlogik::Command6_Click() { zeitwort_setzen(10); }
void Wetterlogik::Command7_Click() { zeitwort_setzen(11); }
void Wetterlogik::Command8_Click() { zeitwort_setzen(12); }
void Wetterlogik::Command9_Click() { zeitwort_setzen(13); }

// Checks one time box and returns true if a message was shown, which the event filter uses to stop
// the click that left the box. An accepted text becomes the new value to fall back to. Otherwise
// the box turns yellow during the message and then gets either its earlier time or the corrected
// one.
bool Wetterlogik::Zeit_LostFocus(int box) {
    // Blocks a second check while a message is open or the focus is being put back.
    if (pruefung_) return false;
    QLineEdit* t = zeitfeld(box);
    const Zeitfeld_Ergebnis e = Zeitfeld_pruefen(s(t->text()), zeitwort(box));
    // Written on every check, so an accepted or corrected time clears an earlier error.
    k_.auswahl.Zeitpruefung_Fehler = e.art == Zeitfeld_Ergebnis::Fehler ? e.anzeige : std::string{};
    if (e.art == Zeitfeld_Ergebnis::Angenommen) {
        eingabe_annehmen(t);
        return false;
    }
    pruefung_ = true;
    const QPalette normal = t->palette();
    hintergrund(t, kGelb);
    t->setText(q(e.anzeige));
    melden(k_.melder, e.meldung);
    t->setPalette(normal);
    // A mistyped time leaves the time the box held, not an empty box that
    // would be stored as "no time".
    if (e.art == Zeitfeld_Ergebnis::Fehler) {
        eingabe_zuruecknehmen(t);
    } else {
        t->setText(q(e.danach));
        eingabe_annehmen(t);
    }
    // Done while pruefung_ is still set: if another time box has the focus, losing it here must
    // not start a check of that box.
    t->setFocus();
    pruefung_ = false;
    return true;
}

// Writes each change at once under akt_, so the name needs no storing when the page is left.
void Wetterlogik::Text3_Change() { k_.p().Wetter_Name[static_cast<std::size_t>(akt_)] = s(Text3_->text()); }

void Wetterlogik::Command1_Click() {
    // If no function was ever opened there is nothing to store, and the window just closes.
    if (!Frame2_->isHidden() && !Speichere_Wetterallgemein()) return;
    accept();
}

// Fetches the current values and shows them beside the conditions without changing any of them. OK
// and Cancel are disabled meanwhile, and abfrage_ makes closeEvent and reject refuse as well.
void Wetterlogik::Command10_Click() {
    if (abfrage_) return;
    abfrage_ = true;
    Command10_->setEnabled(false);
    Command3_->setEnabled(false);
    Command4_->setEnabled(false);
    Text2_->setText(QStringLiteral("---"));
    Leitung l = Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher);
    const Wetterabfrage e = Wetterwerte_abfragen(l, [this](bool an) { Frame8_->setVisible(an); });
    Text2_->setText(q(e.Text2));
    if (e.ok) {
        const Wetteranzeige a = Wetteranzeige_berechnen(e.werte, true, dezimaltrenner());
        for (int r = 0; r < 9; ++r) Label24_[static_cast<std::size_t>(r)]->setText(q(a.Label24[static_cast<std::size_t>(r)]));
        for (int r = 0; r < 7; ++r) {
            const auto i = static_cast<std::size_t>(r);
            // The fraction is cut off, so 12.7 is drawn as 12; the label text is set separately.
            ProgressBar_[i]->setValue(static_cast<int>(a.balken[i]));
            ProgressBar_[i]->setToolTip(q(a.tooltip[i]));
        }
        for (auto* b : ProgressBar_) b->show();
        for (auto* l24 : Label24_) l24->show();
    } else {
        if (!e.niederschlag_text.empty()) Label24_[8]->setText(q(e.niederschlag_text));
        for (auto* b : ProgressBar_) b->setValue(0);
        for (auto* l24 : Label24_) l24->hide();
    }
    Command10_->setEnabled(true);
    Command3_->setEnabled(true);
    Command4_->setEnabled(true);
    abfrage_ = false;
}

bool Wetterlogik::eventFilter(QObject* o, QEvent* e) {
    if (o == TabStrip1_ && e->type() == QEvent::KeyPress) {
        const auto* t = static_cast<QKeyEvent*>(e);
        const bool klick = t->key() == Qt::Key_Space || t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter;
        // The keypad modifier is masked out because Enter on the number pad carries it; with
        // Shift, Ctrl or Alt the key does not count as a click.
        if (klick && (t->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && TabStrip1_->currentIndex() >= 0) {
            TabStrip1_Click();
            // Consumes the key, so Return does not go on to the dialog and press its default
            // button.
            return true;
        }
    }
    // Only a focus move inside the window leaves a box; switching to another
    // window or a message box does not.
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) return QDialog::eventFilter(o, e);
        // A time answered with a message stops the click that left its box:
        // the box shows its earlier time or the limit, and an "X" that then
        // wrote its word would replace what the user was just told.
        for (int box = 10; box <= 13; ++box)
            if (o == zeitfeld(box)) verlassen_pruefen(zeitfeld(box), [this, box] { return Zeit_LostFocus(box); });
    }
    return QDialog::eventFilter(o, e);
}

// What the condition page's "OK" would store differs from the project.
bool Wetterlogik::bedingungen_bearbeitet() {
    // Works on a copy, so asking the question changes nothing. Only the conditions of akt_ can
    // differ, as nothing else is written into it.
    Projekt kopie = k_.p();
    bedingungen_schreiben(kopie);
    return !(kopie == k_.p());
}

// Returns false if the user keeps the edited conditions; otherwise they are dropped and the
// function page is back.
bool Wetterlogik::bedingungen_verlassen() {
    if (!verwerfen_erlaubt(k_.melder, bedingungen_bearbeitet())) return false;
    Command4_Click();
    return true;
}

// A running weather query keeps the window open.
void Wetterlogik::closeEvent(QCloseEvent* e) {
    // The event is refused in every case, because accept() in Command1_Click closes the window
    // itself once the page could be stored. With the conditions open, these are left first and the
    // function page is stored after that.
    e->ignore();
    if (abfrage_) return;
    if (!Frame1_->isHidden() && !bedingungen_verlassen()) return;
    Command1_Click();
}

void Wetterlogik::reject() {
    if (abfrage_) return;
    // Escape goes back one level: from the conditions to the function page, and from there out of
    // the window. Leaving this way stores the page too, as it ends in Command1_Click and not in
    // QDialog::reject.
    if (!Frame1_->isHidden()) bedingungen_verlassen();
    else Command1_Click();
}

} // namespace rir
