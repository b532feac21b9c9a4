/*
 * Builds and runs the dialog that sets how one clock entry gets its time: typed directly, or taken
 * from sunrise or sunset with an offset, early and late limits and random shifts. The constructor
 * lays out the controls, connects them and lets Form_Load fill them from the entry that
 * k_.auswahl.Akt_Schaltzeit selects. Changing the mode runs Combo_Astro_Click, which sets unused
 * values aside and can give them back later. The preview and "&OK" both read the fields through
 * felder() and the same check; "&OK" then writes the project entry and leaves the time text in
 * k_.auswahl.Zeittext_Uebergabe.
 */
#include "clocks/uhr_astro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include "platform/fenster/fensterregeln.h"
#include "platform/fenster/ereignisse.h"
#include "platform/fenster/steuerelemente.h"
#include "clocks/uhr_eintrag.h"
#include "clocks/vorschau_teile.h"
#include "platform/twips.h"

namespace rir {


namespace {

// Sizes in twips. The long height has to take in Frame1_, which reaches down to 5640 + 4560 =
// 10200; Combo_Astro_Click switches to the short one when that frame is hidden.
constexpr int kHoeheKurz = 6345;
constexpr int kHoeheLang = 10485;
constexpr int kBreite = 10800;

// Radio buttons with the same parent exclude each other, so eltern also decides the group: each
// set of options needs a frame of its own.
QRadioButton* option(QWidget* eltern, const char* basis, int i, const char* text, int links, int oben, int breite) {
    auto* b = new QRadioButton(QString::fromUtf8(text), eltern);
    b->setObjectName(feldname(basis, i));
    twips_setzen(b, links, oben, breite, 255);
    return b;
}

// The short line beside a field in the colour of its mark in the preview.
void legende(QWidget* eltern, const QColor& farbe, int links, int oben) {
    auto* l = new QWidget(eltern);
    // A plain QWidget paints its palette's window colour only with this set; without it the colour
    // mark would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, farbe);
    l->setPalette(p);
    twips_setzen(l, links, oben, 60, 255);
}
} // namespace

Uhr_Astro::Uhr_Astro(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName(QStringLiteral("Uhr_Astro"));
    setFixedSize(twips(kBreite), twips(kHoeheLang));

    auto* f2 = rahmen(this, QStringLiteral("Frame2"), QStringLiteral("Beeinflussung auswählen oder Schaltzeit eingeben"), 120, 120, 10560, 1080);
    Combo_Astro_ = auswahlliste(f2, QStringLiteral("Combo_Astro"), 240, 420, 2760, 315);
    // The fields start as children of the dialog and move into their frames further down. Text_[i]
    // bears the name Text(14 + i), so Text_[2] is Text16; the numbers 14 to 19 passed to feld()
    // follow these names.
    for (int i = 0; i < 6; ++i) {
        Text_[static_cast<std::size_t>(i)] = textfeld(this, QStringLiteral("Text%1").arg(14 + i));
    }
    Text_[0]->setParent(f2);
    // Must come after setParent, which moves a widget to (0, 0) of its new parent.
    twips_setzen(Text_[0], 3120, 420, 1560, 315);
    Label3_ = beschriftung(f2, QStringLiteral("Label3"), {});
    twips_setzen(Label3_, 4800, 420, 3360, 315);
    auto* ok = knopf(f2, QStringLiteral("Command1"), QStringLiteral("&OK"));
    twips_setzen(ok, 8280, 300, 1080, 435);
    auto* ab = knopf(f2, QStringLiteral("Command4"), QStringLiteral("&Abbrechen"));
    twips_setzen(ab, 9420, 300, 1080, 435);

    Frame3_ = rahmen(this, QStringLiteral("Frame3"), {}, 120, 1320, 6600, 4200);
    auto* f4 = rahmen(Frame3_, QStringLiteral("Frame4"), QStringLiteral("Art des Zeitversatzes"), 120, 240, 6360, 1080);
    Option3_[0] = option(f4, "Option3", 0, "Kein Versatz", 120, 240, 2880);
    Option3_[1] = option(f4, "Option3", 1, "Früher (bis max. -2 Stunden):", 120, 480, 2880);
    Option3_[2] = option(f4, "Option3", 2, "Später (bis max. + 2 Stunden):", 120, 720, 2880);
    Text_[1]->setParent(f4);
    twips_setzen(Text_[1], 3240, 600, 1200, 315);

    // The early and the late limit are laid out alike: the check box, the
    // limit's field, the colour of its mark in the preview, and what happens
    // when the computed time lies beyond it.
    auto limite = [this](int nr, const char* wann, int oben, int check_nr, QCheckBox*& check, std::size_t feld,
                         const QColor& farbe, const char* optionen, QRadioButton* (&wahl)[2]) {
        const QString w = QString::fromUtf8(wann);
        auto* f = new QGroupBox(
            QStringLiteral("Verhalten bestimmen, wenn die berechnete Schaltzeit %1 als die folgende Zeitlimite ist").arg(w),
            Frame3_);
        f->setObjectName(QStringLiteral("Frame%1").arg(nr));
        twips_setzen(f, 120, oben, 6360, 1260);
        // check refers to the member pointer itself, so the box made here becomes Check1_ or
        // Check2_ and is there for the connect calls below.
        check = kaestchen(f, QStringLiteral("Check%1").arg(check_nr), QStringLiteral("Wenn %1 als").arg(w), 120, 300,
                          1920, 255);
        Text_[feld]->setParent(f);
        twips_setzen(Text_[feld], 2160, 270, 1200, 315);
        legende(f, farbe, 3420, 300);
        wahl[0] = option(f, optionen, 0, "dann Funktion bei Zeitlimite ausführen", 120, 660, 4800);
        wahl[1] = option(f, optionen, 1, "dann Funktion nicht ausführen", 120, 900, 4800);
        return f;
    };
    // The two colours are repeated where Line6_ and Line7_ are made; change them together, or the
    // legend no longer matches the marks in the preview.
    auto* f5 = limite(5, "früher", 1440, 1, Check1_, 2, QColor(0xFF, 0, 0), "Option4", Option4_);
    auto* f7 = limite(7, "später", 2820, 2, Check2_, 3, QColor(0xFF, 0x80, 0), "Option5", Option5_);

    // The two captions are a few pixels wider than their frames, which cannot
    // grow: they are set a little tighter; the controls inside keep the font.
    for (QGroupBox* f : {f5, f7}) {
        QFont eng = f->font();
        eng.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
        // A frame's font passes down to its children. The old font is therefore fixed on each
        // direct child before the frame gets the tighter one; children that already have a font of
        // their own are left alone.
        for (auto* w : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->testAttribute(Qt::WA_SetFont)) w->setFont(f->font());
        f->setFont(eng);
    }

    // The caption is far wider than the frame: it wraps onto two lines at the
    // top inside the frame, and the controls sit a little lower.
    const QString titel6 = QString::fromUtf8("Schaltzeit innerhalb folgender Grenzen mit einem Zufallswert verändern");
    Frame6_ = new QGroupBox(this);
    Frame6_->setObjectName(QStringLiteral("Frame6"));
    // The box has no title of its own because a label shows the caption, so the accessible name
    // carries the text for screen readers.
    Frame6_->setAccessibleName(titel6);
    twips_setzen(Frame6_, 6840, 1320, 3840, 1800);
    auto* titel = beschriftung(Frame6_, QStringLiteral("Frame6_Titel"), titel6, 120, 90, 3600, 420);
    titel->setWordWrap(true);
    Check3_ = kaestchen(Frame6_, "Check3", "Früher (bis max. 30 Minuten):", 120, 600, 2520, 255);
    Text_[4]->setParent(Frame6_);
    twips_setzen(Text_[4], 2640, 570, 1020, 315);
    legende(Frame6_, QColor(0, 0, 0xC0), 3700, 600);
    Check4_ = kaestchen(Frame6_, "Check4", "Später (bis max. 30 Minuten):", 120, 1200, 2520, 255);
    Text_[5]->setParent(Frame6_);
    twips_setzen(Text_[5], 2640, 1170, 1020, 315);
    legende(Frame6_, QColor(0xC0, 0, 0xC0), 3700, 1200);

    Frame1_ = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Schaltzeiten-Ansicht"), 120, 5640, 10560, 4560);
    Label2_ = beschriftung(Frame1_, QStringLiteral("Label2"), {});
    twips_setzen(Label2_, 240, 240, 3600, 255);
    Label4_ = beschriftung(Frame1_, QStringLiteral("Label4"), QStringLiteral("Sommerzeit..."));
    twips_setzen(Label4_, 240, 600, 1800, 255);
    Slider1_ = new QSlider(Qt::Horizontal, Frame1_);
    Slider1_->setObjectName(QStringLiteral("Slider1"));
    // Day of the year; 366 leaves room for the last day of a leap year. slider_setzen clamps to
    // the same range.
    Slider1_->setRange(1, 366);
    twips_setzen(Slider1_, 3960, 240, 3480, 315);
    auto* c2 = knopf(Frame1_, QStringLiteral("Command2"), QStringLiteral("<"));
    twips_setzen(c2, 3960, 600, 420, 315);
    auto* c3 = knopf(Frame1_, QStringLiteral("Command3"), QStringLiteral(">"));
    twips_setzen(c3, 4440, 600, 420, 315);
    auto* c6 = knopf(Frame1_, QStringLiteral("Command6"), QStringLiteral("Heute"));
    twips_setzen(c6, 4920, 600, 900, 315);
    auto* c7 = knopf(Frame1_, QStringLiteral("Command7"), QString::fromUtf8("&Werte von oben übernehmen"));
    twips_setzen(c7, 7560, 240, 2880, 375);
    auto* c5 = knopf(Frame1_, QStringLiteral("Command5"), QStringLiteral("&Sonnen-Info"));
    twips_setzen(c5, 7560, 660, 2880, 375);

    Line1_ = new Strich(Frame1_, QStringLiteral("Line1"), Qt::black, 1, 2640, 2640, true);
    // Hour marks and their two-digit labels, "00" to "24". Vorschau_berechnen places the marks on
    // the same 400-twip spacing that the labels use here.
    for (int h = 0; h <= 24; ++h) {
        Line9_[static_cast<std::size_t>(h)] = new Strich(Frame1_, feldname("Line9", h), Qt::black, 1, 2520, 2760);
        auto* l = beschriftung(Frame1_, feldname("Label1", h), QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
        twips_setzen(l, 420 + 400 * h, 3000, 240, 255);
        Label1_[static_cast<std::size_t>(h)] = l;
    }
    Line4_ = new Strich(Frame1_, QStringLiteral("Line4"), QColor(0xFF, 0xFF, 0), 3, 2640, 3000);
    Line5_ = new Strich(Frame1_, QStringLiteral("Line5"), QColor(0xFF, 0xFF, 0), 3, 2640, 3000);
    Image1_ = new Sonnenbild(Frame1_, QStringLiteral("Image1"), true);
    Image2_ = new Sonnenbild(Frame1_, QStringLiteral("Image2"), false);
    Label5_ = beschriftung(Frame1_, QStringLiteral("Label5"), {});
    Label6_ = beschriftung(Frame1_, QStringLiteral("Label6"), {});
    Line6_ = new Strich(Frame1_, QStringLiteral("Line6"), QColor(0xFF, 0, 0), 4, 2520, 2760);
    Line7_ = new Strich(Frame1_, QStringLiteral("Line7"), QColor(0xFF, 0x80, 0), 4, 2520, 2760);
    Line11_ = new Strich(Frame1_, QStringLiteral("Line11"), Qt::black, 1, 1800, 2400);
    Label10_ = beschriftung(Frame1_, QStringLiteral("Label10"), {});
    Line2_ = new Strich(Frame1_, QStringLiteral("Line2"), QColor(0, 0, 0xC0), 1, 1920, 2400);
    Line3_ = new Strich(Frame1_, QStringLiteral("Line3"), QColor(0xC0, 0, 0xC0), 1, 1920, 2400);
    // Sized once here; the preview only moves these labels and changes their text.
    for (QLabel* l : {Label5_, Label6_}) l->resize(twips(900), twips(255));
    Label10_->resize(twips(2400), twips(255));
    Line2_->hide();
    Line3_->hide();
    Line6_->hide();
    Line7_->hide();

    // An index of -1 means no choice and must not get through, because Combo_Astro_Click uses the
    // index to read a table of six texts.
    connect(Combo_Astro_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        if (i >= 0) Combo_Astro_Click();
    });
    // A change of choice makes two buttons emit toggled, the one going off and the one coming on.
    // Reacting to the latter alone runs Option3_Click once per change.
    for (int i = 0; i < 3; ++i)
        connect(Option3_[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) Option3_Click(i);
        });
    connect(Check1_, &QCheckBox::toggled, this, &Uhr_Astro::Check1_Click);
    connect(Check2_, &QCheckBox::toggled, this, &Uhr_Astro::Check2_Click);
    connect(Check3_, &QCheckBox::toggled, this, &Uhr_Astro::Check3_Click);
    connect(Check4_, &QCheckBox::toggled, this, &Uhr_Astro::Check4_Click);
    connect(ok, &QPushButton::clicked, this, &Uhr_Astro::Command1_Click);
    connect(ab, &QPushButton::clicked, this, &Uhr_Astro::Command4_Click);
    connect(c2, &QPushButton::clicked, this, &Uhr_Astro::Command2_Click);
    connect(c3, &QPushButton::clicked, this, &Uhr_Astro::Command3_Click);
    connect(c6, &QPushButton::clicked, this, &Uhr_Astro::Command6_Click);
    connect(c7, &QPushButton::clicked, this, &Uhr_Astro::Command7_Click);
    connect(c5, &QPushButton::clicked, this, &Uhr_Astro::Command5_Click);
    connect(Slider1_, &QSlider::valueChanged, this, &Uhr_Astro::Slider1_Scroll);

    // Has to follow the connections: the load relies on the handlers, above all on
    // Combo_Astro_Click, to show and hide the parts that belong to the mode.
    Form_Load();
}

void Uhr_Astro::Form_Load() {
    Projekt& p = k_.p();
    // An index outside the table falls on the nearest end, so -1 becomes entry 0. Command1_Click
    // works out the index in the same way and so writes back to the entry that was loaded.
    const auto e = static_cast<std::size_t>(std::clamp<int>(k_.auswahl.Akt_Schaltzeit, 0, kSchaltzeiten - 1));
    setWindowTitle(QStringLiteral("Beeinflussung der Schaltzeit: ") + q(k_.auswahl.Ereignis_Titel));
    {
        const QSignalBlocker sperre(Combo_Astro_);
        Combo_Astro_->clear();
        for (const char* t : kAstromodus_Texte) Combo_Astro_->addItem(QString::fromUtf8(t));
        // With no item selected, setting any mode further down is a change, even mode 0, and so
        // runs Combo_Astro_Click.
        Combo_Astro_->setCurrentIndex(-1);
    }
    // A negative modus_ tells Combo_Astro_Click that this is the load, when no earlier mode has
    // been left.
    modus_ = -1;
    zeit_.clear();
    beiseite_ = {};
    // Values outside the code tables (a damaged file) count as the first choice.
    auto code = [](int v, int n) { return v >= 0 && v < n ? v : 0; };
    waehlen(Option3_[code(p.Uhr_Versatz_Art[e], 3)]);
    // Set directly as well, since Option3_Click does not run when the chosen button was already
    // on.
    Text_[1]->setVisible(code(p.Uhr_Versatz_Art[e], 3) != 0);
    waehlen(Option4_[code(p.Uhr_Limite_frueh_Art[e], 2)]);
    waehlen(Option5_[code(p.Uhr_Limite_spaet_Art[e], 2)]);
    feld(15)->setText(q(p.Uhr_Versatz[e]));
    feld(16)->setText(q(p.Uhr_Limite_frueh[e]));
    feld(17)->setText(q(p.Uhr_Limite_spaet[e]));
    feld(18)->setText(q(p.Uhr_Zufall_frueh[e]));
    feld(19)->setText(q(p.Uhr_Zufall_spaet[e]));
    // Records the loaded texts as the accepted ones, which eingabe_zuruecknehmen falls back to
    // when a later input is refused.
    for (int n = 15; n <= 19; ++n) eingabe_annehmen(feld(n));

    // Whether a limit is in use is not stored separately: a text that is not empty means the box
    // is ticked. Check1_Click and its siblings keep to this by clearing the field when the box is
    // unticked.
    const bool l1 = !feld(16)->text().isEmpty(), l2 = !feld(17)->text().isEmpty();
    Check1_->setChecked(l1);
    // setChecked emits nothing when the state stays the same, so a box that was off and stays off
    // would not hide its options by itself.
    for (auto* b : Option4_) b->setVisible(l1);
    Check2_->setChecked(l2);
    for (auto* b : Option5_) b->setVisible(l2);
    Check3_->setChecked(!feld(18)->text().isEmpty());
    Check4_->setChecked(!feld(19)->text().isEmpty());
    for (int n = 16; n <= 19; ++n) feld(n)->setVisible(!feld(n)->text().isEmpty());

    // Runs Combo_Astro_Click, so the fields must be filled by now: it sets aside those the mode
    // does not use. It also overwrites field 14, which is why the time text is put in only
    // afterwards.
    Combo_Astro_->setCurrentIndex(code(p.Uhr_Astro_Modus[e], 6));

    const std::string& zeit = k_.auswahl.Zeittext_Uebergabe;
    // Mode 1 takes just the first eight characters, the length of HH.MM.SS: "06.30.00" followed by
    // more text gives "06.30.00". A shorter or empty text passes unchanged.
    feld(14)->setText(q(Combo_Astro_->currentIndex() == 1 ? zeit.substr(0, 8) : zeit));
    zeit_ = modus_ == 0 || modus_ == 1 ? feld(14)->text() : QString();
    eingabe_annehmen(feld(14), zeit_);   // a sun mode's caption is no time
    slider_setzen(Tag_im_Jahr(heute(k_.uhr)));
    if (!zeit.empty()) Vorschau_berechnen();
    // Taken last, so that what the load itself changed does not count as an edit when reject()
    // compares.
    geladen_ = felder();
}

// Emits toggled, and so runs a connected handler, only if the button was not already chosen; the
// others in its frame go off by themselves.
void Uhr_Astro::waehlen(QRadioButton* b) { b->setChecked(true); }

int Uhr_Astro::gewaehlt(const QRadioButton* const* b, int n) const {
    for (int i = 0; i < n; ++i)
        if (b[i]->isChecked()) return i;
    // With no button on, the first choice counts, as it does for codes out of range in Form_Load.
    return 0;
}

void Uhr_Astro::slider_setzen(int tag) {
    // Keeps valueChanged from running Slider1_Scroll, so callers decide for themselves whether and
    // how the preview is drawn.
    const QSignalBlocker sperre(Slider1_);
    Slider1_->setValue(std::clamp(tag, 1, 366));
}

void Uhr_Astro::Combo_Astro_Click() {
    const int m = Combo_Astro_->currentIndex();
    // Looking at a mode changes nothing: a mode that does not use the time,
    // the offset and limits or the random shifts empties them, and the next
    // mode that uses them again gets them back as they were.
    const int vorher = modus_;
    const bool alle = vorher < 0;   // the load: every field holds the entry's value
    // Field 14 holds a typed time only in modes 0 and 1; in the others it shows a caption such as
    // "Aufgang", which must not replace the remembered time.
    if (vorher == 0 || vorher == 1) zeit_ = feld(14)->text();
    // Read before any box is unticked, because unticking clears its field. felder() would not do
    // here: it passes the inputs through Astro_im_Modus with the mode the combo already shows, not
    // the one being left.
    const Astro_Felder stand = eingaben();
    modus_ = m;
    // On load this branch also runs when the entry's mode is not a sun mode, so stored offsets and
    // limits come back if the user then picks one. The random shifts below are handled separately,
    // so one group can be put aside while the other stays.
    if ((alle || ist_sonnenmodus(vorher)) && !ist_sonnenmodus(m)) {
        beiseite_.versatzart = stand.versatzart;
        beiseite_.limite_frueh_art = stand.limite_frueh_art;
        beiseite_.limite_spaet_art = stand.limite_spaet_art;
        for (int n = 15; n <= 17; ++n) beiseite_.feld(n) = stand.feld(n);
        beiseite_.check[0] = stand.check[0];
        beiseite_.check[1] = stand.check[1];
        // The first option hides the offset but leaves its text. Unticking the boxes clears the
        // limit texts through Check1_Click and Check2_Click, which is why they were copied first.
        waehlen(Option3_[0]);
        Check1_->setChecked(false);
        Check2_->setChecked(false);
    } else if (!alle && !ist_sonnenmodus(vorher) && ist_sonnenmodus(m)) {
        waehlen(Option3_[beiseite_.versatzart]);
        // The texts go in while the boxes are still off; ticking a box then shows its field
        // without touching the text.
        for (int n = 15; n <= 17; ++n) feld(n)->setText(q(beiseite_.feld(n)));
        Check1_->setChecked(beiseite_.check[0]);
        Check2_->setChecked(beiseite_.check[1]);
        waehlen(Option4_[beiseite_.limite_frueh_art]);
        waehlen(Option5_[beiseite_.limite_spaet_art]);
    }
    if ((alle || ist_zufallsmodus(vorher)) && !ist_zufallsmodus(m)) {
        beiseite_.feld(18) = stand.feld(18);
        beiseite_.feld(19) = stand.feld(19);
        beiseite_.check[2] = stand.check[2];
        beiseite_.check[3] = stand.check[3];
        Check3_->setChecked(false);
        Check4_->setChecked(false);
    } else if (!alle && !ist_zufallsmodus(vorher) && ist_zufallsmodus(m)) {
        feld(18)->setText(q(beiseite_.feld(18)));
        feld(19)->setText(q(beiseite_.feld(19)));
        Check3_->setChecked(beiseite_.check[2]);
        Check4_->setChecked(beiseite_.check[3]);
    }
    static const char* const kText14[] = {"", "", "Aufgang", "Aufgang + Zufall", "Untergang", "Untergang + Zufall"};
    // The first two table entries are placeholders that keep the index equal to the mode; modes 0
    // and 1 show the remembered time instead.
    feld(14)->setText(m == 0 || m == 1 ? zeit_ : QString::fromUtf8(kText14[m]));
    const bool sonne = ist_sonnenmodus(m);
    if (sonne) {
        gesperrt(feld(14));
    } else {
        // Undoes the lock a sun mode put on the field, so that a time can be typed again.
        feld(14)->setReadOnly(false);
        hintergrund_normal(feld(14));
    }
    Label3_->setText(sonne ? QStringLiteral("Bitte Eingaben unten vornehmen")
                           : QStringLiteral("<--- Bitte Zeit eingeben, Format HH.MM.SS"));
    Frame3_->setVisible(sonne);
    if (sonne)
        Frame3_->setTitle(ist_aufgangsmodus(m) ? QStringLiteral("Schaltzeit bei Sonnenaufgang")
                                               : QStringLiteral("Schaltzeit bei Sonnenuntergang"));
    Frame6_->setVisible(ist_zufallsmodus(m));
    Frame1_->setVisible(sonne);
    setFixedSize(twips(kBreite), twips(sonne ? kHoeheLang : kHoeheKurz));
    // Grown by the preview: its bottom stays on the screen.
    if (isVisible()) ins_bild_einpassen(*this);
    if (sonne) Vorschau_berechnen();
}

void Uhr_Astro::Option3_Click(int index) {
    // "Kein Versatz" only hides the offset, which "&OK" then stores empty: a
    // direction chosen again gets it back. The limits do not depend on the
    // offset (the controller holds the sun time between them either way), so
    // they stay as the user set them. The preview follows the choice: without
    // an offset it shows the sun time itself.
    feld(15)->setVisible(index != 0);
    Vorschau_berechnen();
}

// Unticking drops both the text and the choice of what happens at the limit, back to the first
// option. The preview is not redrawn here; it follows at the next draw, for instance through
// Command7_Click.
void Uhr_Astro::Check1_Click() {
    const bool an = Check1_->isChecked();
    feld(16)->setVisible(an);
    if (!an) {
        feld(16)->clear();
        waehlen(Option4_[0]);
    }
    for (auto* b : Option4_) b->setVisible(an);
}

void Uhr_Astro::Check2_Click() {
    const bool an = Check2_->isChecked();
    feld(17)->setVisible(an);
    if (!an) {
        feld(17)->clear();
        waehlen(Option5_[0]);
    }
    for (auto* b : Option5_) b->setVisible(an);
}

// The random shifts have no options of their own, so only the field is shown, hidden or cleared.
void Uhr_Astro::Check3_Click() {
    feld(18)->setVisible(Check3_->isChecked());
    if (!Check3_->isChecked()) feld(18)->clear();
}

void Uhr_Astro::Check4_Click() {
    feld(19)->setVisible(Check4_->isChecked());
    if (!Check4_->isChecked()) feld(19)->clear();
}

// The inputs as the shown mode uses them. The preview, "&OK" and the comparison in reject() all go
// through here, so they judge the same values.
Astro_Felder Uhr_Astro::felder() const {
    return Astro_im_Modus(eingaben());
}

Astro_Felder Uhr_Astro::eingaben() const {
    Astro_Felder f;
    // While Form_Load is filling the fields the combo still stands at -1, and a preview started by
    // Option3_Click already reads them; that counts as mode 0.
    f.modus = std::max(0, Combo_Astro_->currentIndex());
    for (std::size_t i = 0; i < 6; ++i) f.text[i] = s(Text_[i]->text());
    f.check = {Check1_->isChecked(), Check2_->isChecked(), Check3_->isChecked(), Check4_->isChecked()};
    f.versatzart = gewaehlt(Option3_, 3);
    f.limite_frueh_art = gewaehlt(Option4_, 2);
    f.limite_spaet_art = gewaehlt(Option5_, 2);
    return f;
}

void Uhr_Astro::Eingaben_pruefen() {
    Astro_Felder f = felder();
    const Pruefergebnis r = Uhr_Astro_Eingaben_pruefen(f);
    if (r.abgelehnt()) ablehnung_zeigen(r);
    else befunde_zeigen(r);
}

void Uhr_Astro::befunde_zeigen(const Pruefergebnis& r) {
    // The check passed: every bound it put in shows, with its word.
    for (const Pruefbefund& b : r.befunde) {
        QLineEdit* t = feld(b.feld);
        t->setText(q(b.text));
        hintergrund(t, kGelb);
        melden(k_.melder, b.meldung);
        hintergrund_normal(t);
        t->setFocus();
    }
    k_.auswahl.Zeitpruefung_Fehler = r.fehler;
}

void Uhr_Astro::ablehnung_zeigen(const Pruefergebnis& r) {
    // Refused: the boxes keep what was typed (no bound is put in for a value
    // that is not stored); only the box at fault shows, while the message
    // is up, the rule it broke, and then the time it held before.
    const Pruefbefund& b = *r.abgelehnt();
    QLineEdit* t = feld(b.feld);
    if (!b.text.empty()) t->setText(q(b.text));
    hintergrund(t, kGelb);
    melden(k_.melder, b.meldung);
    hintergrund_normal(t);
    // Only when a text was put in above; otherwise the field keeps what was typed.
    if (!b.text.empty()) eingabe_zuruecknehmen(t);
    t->setFocus();
    k_.auswahl.Zeitpruefung_Fehler = r.fehler;
}

void Uhr_Astro::Vorschau_berechnen(bool melden) {
    // Looking changes nothing and asks nothing: the preview draws what "&OK"
    // would store in the mode shown, a limit beyond that mode's bound at the
    // bound, and leaves the fields and the focus as they are. Where a field
    // is no time it draws nothing; only a button pressed for the drawing
    // (melden) says why, as "&OK" does.
    Astro_Felder f = felder();
    // The check works on the local copy f, and its findings are not shown here, so a bound it puts
    // in reaches the drawing but not the fields.
    const Pruefergebnis r = Uhr_Astro_Eingaben_pruefen(f, false);
    k_.auswahl.Zeitpruefung_Fehler = r.fehler;
    if (r.abgelehnt()) {
        // Within this method melden is the parameter and hides the function of that name; messages
        // therefore go out through ablehnung_zeigen.
        if (melden) ablehnung_zeigen(r);
        return;
    }
    const int jahr = k_.uhr.jetzt().date().year();
    const Vorschau v = Uhr_Astro_Vorschau(f, jahr, Slider1_->value());

    for (int h = 0; h <= 24; ++h) {
        // The time axis in twips: hour h lies at 500 + 400 * h, so hour 0 is at 500 and hour 24 at
        // 10100. On this scale 06:30 falls at 500 + 400 * 6.5 = 3100.
        Line9_[static_cast<std::size_t>(h)]->setze_x(static_cast<float>(500 + 400 * h));
        Label1_[static_cast<std::size_t>(h)]->move(twips(420 + 400 * h), twips(3000));
    }
    Line1_->setze_bereich(kAchseAnfang, kAchseEnde);
    Line2_->setVisible(v.sichtbar[0]);
    Line3_->setVisible(v.sichtbar[1]);
    Line6_->setVisible(v.sichtbar[2]);
    Line7_->setVisible(v.sichtbar[3]);
    // Visibility and position come separately: a missing position leaves the line where it was
    // last drawn.
    if (v.limite_frueh) Line6_->setze_x(*v.limite_frueh);
    if (v.limite_spaet) Line7_->setze_x(*v.limite_spaet);

    Slider1_->setVisible(v.sonne);
    Line4_->setVisible(v.sonne);
    Line5_->setVisible(v.sonne);
    if (v.sonne) {
        const QColor farbe = v.sommerzeit ? QColor(0xFF, 0xFF, 0) : QColor(0, 0, 0xFF);
        Label4_->setText(v.sommerzeit ? QStringLiteral("Sommerzeit") : QStringLiteral("Winterzeit"));
        Line4_->setze_farbe(farbe);
        Line5_->setze_farbe(farbe);
        Line4_->setze_x(v.aufgang);
        Line5_->setze_x(v.untergang);
        Image1_->move(twips_px(v.aufgang - 270), twips(3240));
        Image2_->move(twips_px(v.untergang - 270), twips(3240));
        Label5_->move(twips_px(v.aufgang - 370), twips(3600));
        Label6_->move(twips_px(v.untergang - 370), twips(3600));
        Label5_->setText(q(v.aufgang_text));
        Label6_->setText(q(v.untergang_text));
        Label2_->setText(q(v.datum_text));
    }
    if (v.schaltzeit) Line11_->setze_x(*v.schaltzeit);
    Label10_->setText(q(v.status));
    Label10_->move(twips_px(v.status_links), twips(1320));
    if (v.zufall_frueh) Line2_->setze_x(*v.zufall_frueh);
    if (v.zufall_spaet) Line3_->setze_x(*v.zufall_spaet);
    // Outside a sun mode these lines keep the style of the last drawing.
    if (v.sonne) {
        Line11_->setze_gepunktet(v.schaltzeit_gepunktet);
        Line3_->setze_gepunktet(v.zufall_spaet_gepunktet);
        Line2_->setze_gepunktet(v.zufall_frueh_gepunktet);
    }
}

void Uhr_Astro::Command1_Click() {
    Astro_Felder f = felder();
    const Pruefergebnis r = Uhr_Astro_Eingaben_pruefen(f);
    if (r.abgelehnt()) {
        ablehnung_zeigen(r);
        return;
    }
    // Stored as the boxes then show it: the bounds put in, each with its word.
    befunde_zeigen(r);
    Projekt& p = k_.p();
    const auto e = static_cast<std::size_t>(std::clamp<int>(k_.auswahl.Akt_Schaltzeit, 0, kSchaltzeiten - 1));
    // The clock data are marked for the transfer only when the entry's
    // timing changes: an OK that stores what was there marks nothing.
    Uhr_Ablagezeile vorher;
    // Must be taken before the first write below, or both records would be alike and no change
    // would be noticed. The purpose is left empty in both, so only the timing can make them
    // differ.
    Uhr_Eintrag_ablegen(p, static_cast<int>(e), {}, k_.auswahl.Zeittext_Uebergabe, vorher);
    p.Uhr_Astro_Modus[e] = static_cast<i16>(f.modus);
    p.Uhr_Versatz_Art[e] = static_cast<i16>(f.versatzart);
    p.Uhr_Limite_frueh_Art[e] = static_cast<i16>(f.limite_frueh_art);
    p.Uhr_Limite_spaet_Art[e] = static_cast<i16>(f.limite_spaet_art);
    p.Uhr_Versatz[e] = f.feld(15);
    p.Uhr_Limite_frueh[e] = f.feld(16);
    p.Uhr_Limite_spaet[e] = f.feld(17);
    p.Uhr_Zufall_frueh[e] = f.feld(18);
    p.Uhr_Zufall_spaet[e] = f.feld(19);
    // The time text is not written to the project here but handed over through this field; it has
    // to be set before the second record, which includes it.
    k_.auswahl.Zeittext_Uebergabe = Astro_Zeittext(f);
    Uhr_Ablagezeile nachher;
    Uhr_Eintrag_ablegen(p, static_cast<int>(e), {}, k_.auswahl.Zeittext_Uebergabe, nachher);
    if (!(nachher == vorher)) p.Uhrdaten_geaendert = 1;
    accept();
}

// Calls the base class directly and so passes by the question in reject(): the button discards at
// once. Neither the project entry nor the handed-over time text has been touched by then.
void Uhr_Astro::Command4_Click() { QDialog::reject(); }

void Uhr_Astro::reject() {
    // Escape and the close box arrive here. The user is asked only if the fields differ from the
    // state Form_Load kept.
    if (verwerfen_erlaubt(k_.melder, felder() != geladen_)) QDialog::reject();
}

void Uhr_Astro::Command2_Click() {
    // At the ends the day stays put: on 366 a step forward gives 367, which is clamped back to
    // 366. The drawing is started here with messages on, because slider_setzen suppresses the
    // slider's own signal.
    slider_setzen(Slider1_->value() - 1);
    Vorschau_berechnen(true);
}

void Uhr_Astro::Command3_Click() {
    slider_setzen(Slider1_->value() + 1);
    Vorschau_berechnen(true);
}

void Uhr_Astro::Command6_Click() {
    slider_setzen(Tag_im_Jahr(heute(k_.uhr)));
    Vorschau_berechnen(true);
}

void Uhr_Astro::Command7_Click() { Vorschau_berechnen(true); }

void Uhr_Astro::Command5_Click() { k_.starter.oeffnen("Uhr_Astro_Rechner", k_, this); }

// Runs for each value while the slider is dragged, so it draws without messages; a field that is
// no time would otherwise bring one up at every step.
void Uhr_Astro::Slider1_Scroll() { Vorschau_berechnen(); }

} // namespace rir
