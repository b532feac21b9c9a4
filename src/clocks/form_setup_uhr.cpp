/*
 * Lets the user edit a sequence of entries, each with a date, a clock and three flags, plus the
 * options for manual choice and restart. Form_Load fills the working copy w_, the handlers change
 * it, and OK sorts and stores it. One calendar serves the date boxes of all rows: akt_datum_ is
 * the row it writes to, and sorting moves that index along with the entry. fuellen_ silences the
 * combo and row check handlers while code fills the controls. geladen_ keeps the state after
 * loading, so that reject() can tell whether something changed.
 */
#include "clocks/form_setup_uhr.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/fenster/ereignisse.h"
#include "platform/fenster/steuerelemente.h"
#include "clocks/zeittext.h"
#include "platform/twips.h"

namespace rir {


namespace {
std::size_t z(int i) { return static_cast<std::size_t>(i); }

QCheckBox* kaestchen(QWidget* eltern, const QString& n, const char* text, const char* tipp) {
    auto* c = new QCheckBox(QString::fromUtf8(text), eltern);
    c->setObjectName(n);
    if (tipp) c->setToolTip(QString::fromUtf8(tipp));
    return c;
}

// An option button two lines high wraps a caption that is wider than the
// button, at the last space that still fits.
void umbrechen(QRadioButton* b) {
    // initFrom takes over the button's current size, so the button must have its final geometry
    // before this runs. The contents rectangle is the room left beside the round indicator.
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    const int breite = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b).width();
    const QFontMetrics fm = b->fontMetrics();
    QStringList zeilen;
    QString zeile;
    for (const QString& wort : b->text().split(QLatin1Char(' '))) {
        const QString laenger = zeile.isEmpty() ? wort : zeile + QLatin1Char(' ') + wort;
        // The test for an empty line keeps a single word wider than the button from leaving a
        // blank line before it; such a word simply gets its own line. TextShowMnemonic keeps the
        // ampersand of the shortcut out of the measured width.
        if (!zeile.isEmpty() && fm.size(Qt::TextShowMnemonic, laenger).width() > breite) {
            zeilen << zeile;
            zeile = wort;
        } else {
            zeile = laenger;
        }
    }
    zeilen << zeile;
    b->setText(zeilen.join(QLatin1Char('\n')));
}

QRadioButton* option(QWidget* eltern, const char* basis, int i, const char* text, const char* tipp) {
    auto* b = new QRadioButton(QString::fromUtf8(text), eltern);
    b->setObjectName(feldname(basis, i));
    b->setToolTip(QString::fromUtf8(tipp));
    return b;
}

// The date of a DD.MM.YYYY or DD.MM.YY text, if it is one.
std::optional<QDate> datum_von(const std::string& d) {
    // Day and month are read at fixed positions, so both need two digits; the text's length then
    // decides between the year forms.
    const auto tag = zweistellig(d, 0), monat = zweistellig(d, 3);
    if (!tag || !monat) return std::nullopt;
    int jahr = 0;
    if (d.size() == 10) {
        const auto hi = zweistellig(d, 6), lo = zweistellig(d, 8);
        if (!hi || !lo) return std::nullopt;
        // The year comes from two pairs of digits: 20 and 24 give 20 * 100 + 24 = 2024.
        jahr = *hi * 100 + *lo;
    } else if (d.size() == 8) {
        const auto lo = zweistellig(d, 6);
        if (!lo) return std::nullopt;
        // Two digits mean this century: "05.03.24" becomes 5 March 2024.
        jahr = 2000 + *lo;
    } else {
        return std::nullopt;
    }
    // QDate knows the calendar, so 31.02.2024 is turned down here although its digits parse.
    const QDate r(jahr, *monat, *tag);
    if (!r.isValid()) return std::nullopt;
    return r;
}
} // namespace

Form_Setup_uhr::Form_Setup_uhr(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    fenster_einrichten(this, QStringLiteral("Form_Setup_uhr"), QStringLiteral("Schaltuhr-Sequenzer"), 10200, 8400);

    auto* frame2 = rahmen(this, QStringLiteral("Frame2"), QStringLiteral("Schaltuhr-Sequenzer"), 120, 120, 9960, 3120);

    struct Kopf { const char* text; const char* tipp; int links; int breite; };
    // The order of this table is the column order. The rows below take their tooltips from it by
    // index (1 for the date up to 6 for the delete button), so a moved or inserted column changes
    // those indices and the count in the loop.
    const Kopf koepfe[] = {
        {"Sequenz", "Nummer der Sequenz", 120, 840},
        {"Ab Datum", "Datum, bei dem die Schaltuhr aktiv wird (um Mitternacht)", 1020, 1560},
        {"Schaltuhr wählen", "Festlegen, welche Schaltuhr zum angegebenen Datum aktiv wird (um Mitternacht)", 2640,
         1800},
        {"Mo-So", "Das Wochenprogramm der gewählten Schaltuhr aktivieren", 4500, 960},
        {"Täglich", "Das tägliche Programm der gewählten Schaltuhr aktivieren", 5520, 960},
        {"Jedes Jahr", "Eine Sequenz nur einmal oder alle Jahre wieder ausführen", 6540, 1080},
        {"Löschen", "Eine Sequenz löschen, die Zeiten und Funktionen der Schaltuhr werden nicht verändert oder gelöscht",
         7680, 960},
    };
    for (int i = 0; i < 7; ++i) {
        auto* t = textfeld(frame2, feldname("Text2", i));
        t->setText(QString::fromUtf8(koepfe[i].text));
        t->setToolTip(QString::fromUtf8(koepfe[i].tipp));
        nur_anzeige(t);
        t->setFocusPolicy(Qt::NoFocus);
        twips_setzen(t, koepfe[i].links, 300, koepfe[i].breite, 315);
        bei_klick(t, [this, i] { Text2_Click(i); });
    }

    for (int i = 0; i < kSequenzen; ++i) {
        // Rows are 390 twips apart: row 0 starts at 720, row 1 at 1110. The controls of one row
        // share this value and so stay aligned.
        const int oben = 720 + i * 390;
        auto* l = beschriftung(frame2, feldname("Label3", i), QString::number(i + 1));
        l->setToolTip(QStringLiteral("Nummer der Sequenz"));
        twips_setzen(l, 420, oben, 360, 315);
        bei_klick(l, [this, i] { Label3_Click(i); });

        Text_dat_[z(i)] = textfeld(frame2, feldname("Text_dat", i));
        nur_anzeige(Text_dat_[z(i)]);   // dates come from the calendar only
        Text_dat_[z(i)]->setToolTip(QString::fromUtf8(koepfe[1].tipp));
        twips_setzen(Text_dat_[z(i)], 1020, oben, 1560, 315);
        bei_klick(Text_dat_[z(i)], [this, i] { Text_dat_Click(i); });

        Combo1_[z(i)] = new QComboBox(frame2);
        Combo1_[z(i)]->setObjectName(feldname("Combo1", i));
        Combo1_[z(i)]->setToolTip(QString::fromUtf8(koepfe[2].tipp));
        twips_setzen(Combo1_[z(i)], 2640, oben, 1800, 315);
        // This signal also fires when code changes the index, which is why Combo1_Click looks at
        // fuellen_.
        connect(Combo1_[z(i)], qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i](int) {
            Combo1_Click(i);
        });

        Check1_[z(i)] = kaestchen(frame2, feldname("Check1", i), "", koepfe[3].tipp);
        twips_setzen(Check1_[z(i)], 4860, oben, 300, 315);
        Check2_[z(i)] = kaestchen(frame2, feldname("Check2", i), "", koepfe[4].tipp);
        twips_setzen(Check2_[z(i)], 5880, oben, 300, 315);
        Check4_[z(i)] = kaestchen(frame2, feldname("Check4", i), "", koepfe[5].tipp);
        twips_setzen(Check4_[z(i)], 6960, oben, 300, 315);
        // clicked comes from the user and not from setChecked, so filling the boxes by code does
        // not run these handlers.
        connect(Check1_[z(i)], &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
        connect(Check2_[z(i)], &QCheckBox::clicked, this, [this, i] { Check2_Click(i); });
        connect(Check4_[z(i)], &QCheckBox::clicked, this, [this, i] { Check4_Click(i); });

        auto* x = knopf(frame2, feldname("Command1", i), QStringLiteral("X"));
        x->setToolTip(QString::fromUtf8(koepfe[6].tipp));
        twips_setzen(x, 7920, oben, 420, 315);
        connect(x, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    bei_klick(frame2, [this] { Frame2_Click(); });

    auto* sort = knopf(frame2, QStringLiteral("SortButton"), QStringLiteral("&Sortieren"));
    twips_setzen(sort, 8520, 720, 1320, 375);
    connect(sort, &QPushButton::clicked, this, &Form_Setup_uhr::SortButton_Click);

    // A child of the dialog and not of Frame2, because it reaches from 1200 to 4200 twips while
    // the frame ends at 120 + 3120 = 3240; inside the frame its lower part would be cut off.
    Kalender_ = new QCalendarWidget(this);
    Kalender_->setObjectName(QStringLiteral("Kalender"));
    twips_setzen(Kalender_, 2640, 1200, 4200, 3000);
    connect(Kalender_, &QCalendarWidget::clicked, this, &Form_Setup_uhr::Kalender_DateClick);

    auto* frame1 = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Manuelle Schaltuhrauswahl"), 120, 3360, 9960, 2760);
    Check3_ = kaestchen(frame1, QStringLiteral("Check3"), "&Manuelle Schaltuhrauswahl erlauben",
                        "Wenn aktiviert, können die Schaltuhren über Vierfachtaster mit LED auch manuell ausgewählt "
                        "werden");
    twips_setzen(Check3_, 240, 300, 4800, 315);
    connect(Check3_, &QCheckBox::clicked, this, &Form_Setup_uhr::Check3_Click);
    auto* label1 = beschriftung(frame1, QStringLiteral("Label1"), QStringLiteral("Manuelle Auswahl über Taster"));
    label1->setCursor(Qt::PointingHandCursor);
    twips_setzen(label1, 5400, 300, 3000, 315);
    bei_klick(label1, [this] { Label1_Click(); });

    // Radio buttons with the same parent exclude one another. The two pairs sit in separate
    // frames, so a choice in one does not clear the other.
    Frame3_ = rahmen(frame1, QStringLiteral("Frame3"), QStringLiteral("Verhalten um Mitternacht"), 240, 720, 4740, 1920);
    Option1_[0] = option(Frame3_, "Option1", 0, "A&uf Sequenzer zurückstellen",
                         "Eine manuell ausgewählte Schaltuhr wird um Mitternacht auf Sequenzer umgestellt. Ist keine "
                         "Sequenz aktiv, wird auch keine Schaltuhr ausgewählt.");
    Option1_[1] = option(Frame3_, "Option1", 1, "Manuell &gewählte Schaltuhr beibehalten, bis sie manuell aufgehoben wird",
                         "Eine manuell ausgewählte Schaltuhr wird auch um Mitternach nicht durch die Sequenz ersetzt");
    Frame4_ = new QGroupBox(
        QString::fromUtf8("Verhalten bei Neustart - zum Beispiel kurzer Stromausfall während Ferienabwesenheit"), frame1);
    Frame4_->setObjectName(QStringLiteral("Frame4"));
    twips_setzen(Frame4_, 5100, 720, 4740, 1920);
    Option2_[0] = option(Frame4_, "Option2", 0, "Au&f Sequenzer zurückstellen",
                         "Eine manuell ausgewählte Schaltuhr wird bei einem Neustart wieder auf die Sequenz "
                         "zurückgesetzt. Ist keine Sequenz aktiv, wird auch keine Schaltuhr ausgewählt.");
    Option2_[1] = option(Frame4_, "Option2", 1, "Ma&nuell gewählte Schaltuhr wieder aktivieren",
                         "Die manuell ausgewählte Schaltuhr wird nach einem Neustart wieder aktiviert");
    // The frame's caption is wider than the frame: it stands in two lines over
    // the frame's top edge, and the options sit below it.
    auto* titel = new QLabel(Frame4_->title(), Frame4_);
    titel->setObjectName(QStringLiteral("Frame4_Titel"));
    titel->setWordWrap(true);
    titel->setAutoFillBackground(true);
    // Comes after the label has copied the title; cleared earlier, the label would be empty, and
    // left in place, the caption would be drawn twice.
    Frame4_->setTitle(QString());
    titel->setGeometry(twips(120), 0, Frame4_->width() - twips(240), 2 * titel->fontMetrics().lineSpacing() + 2);
    for (int i = 0; i < 2; ++i) {
        twips_setzen(Option1_[i], 120, 360 + i * 720, 4500, 600);
        twips_setzen(Option2_[i], 120, 480 + i * 720, 4500, 600);
        // Has to follow twips_setzen, since the wrapping measures the button's width.
        for (auto* b : {Option1_[i], Option2_[i]}) umbrechen(b);
        connect(Option1_[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        connect(Option2_[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    }

    auto* frame5 = rahmen(this, QStringLiteral("Frame5"), QStringLiteral("Bei Neustart und Uhr richten"), 120, 6240, 7200, 1320);
    // These three boxes have no counterpart in w_: they are filled from the project and read
    // directly when the state is compared or stored.
    Check10_ = kaestchen(frame5, QStringLiteral("Check10"),
                         "Schaltbefehle der Schaltuhr für QELswitch und QELmotor nachholen", nullptr);
    Check11_ = kaestchen(frame5, QStringLiteral("Check11"), "Schaltbefehle der Schaltuhr für alle Dimmer nachholen",
                         nullptr);
    Check12_ = kaestchen(frame5, QStringLiteral("Check12"), "Schaltbefehle der Schaltuhr für alle Timer nachholen",
                         nullptr);
    twips_setzen(Check10_, 240, 300, 6840, 285);
    twips_setzen(Check11_, 240, 600, 6840, 285);
    twips_setzen(Check12_, 240, 900, 6840, 285);

    auto* ok = knopf(this, QStringLiteral("ok_button"), QStringLiteral("&OK"));
    twips_setzen(ok, 7560, 7080, 1200, 435);
    connect(ok, &QPushButton::clicked, this, &Form_Setup_uhr::ok_button_Click);
    auto* ab = knopf(this, QStringLiteral("cancel_button"), QStringLiteral("&Abbrechen"));
    twips_setzen(ab, 8880, 7080, 1200, 435);
    connect(ab, &QPushButton::clicked, this, &Form_Setup_uhr::cancel_button_Click);
    bei_klick(this, [this] { Form_Click(); });

    // Comes last because loading touches controls from all the frames built above.
    Form_Load();
}

// The hooks call back into this object, while the child controls are destroyed later, by the base
// class; the hooks therefore go first.
Form_Setup_uhr::~Form_Setup_uhr() { haken_loesen(this); }

void Form_Setup_uhr::Form_Load() {
    // Adding the first item to an empty combo box moves its index from -1 to 0 and fires the
    // signal. Without the flag, Combo1_Click would run before w_ is loaded.
    fuellen_ = true;
    for (auto* c : Combo1_) {
        c->clear();
        c->addItem(QStringLiteral("Keine"), 0);
        c->addItem(QStringLiteral("Schaltuhr 1"), 1);
        c->addItem(QStringLiteral("Schaltuhr 2"), 2);
    }
    fuellen_ = false;
    Kalender_->hide();
    aenderungen_verfolgen(this, k_.p());
    w_ = Sequenz_laden(k_.p());
    for (int i = 0; i < kSequenzen; ++i) {
        Text_dat_[z(i)]->setMaxLength(25);
        Text_dat_[z(i)]->setText(q(w_.e[z(i)].datum));
        Combo1_[z(i)]->setCurrentIndex(w_.e[z(i)].uhr);
        // Comes before the three boxes are set: for a row without a clock it clears the flags in
        // w_, and the lines below then show the cleared values.
        Combo1_Click(i);   // also when the index did not change
        // Check1_ goes with taeglich and Check2_ with moso, here as in the click handlers and in
        // zeilen_schreiben; these places have to change together.
        Check1_[z(i)]->setChecked(w_.e[z(i)].taeglich != 0);
        Check2_[z(i)]->setChecked(w_.e[z(i)].moso != 0);
        Check4_[z(i)]->setChecked(w_.e[z(i)].jaehrlich != 0);
    }
    Check3_->setChecked(w_.manuell == 1);
    // The stored value is used directly as an index into the pair of buttons, so it must be 0 or
    // 1; the same holds for neustart below.
    Option1_[w_.mitternacht]->setChecked(true);
    Option2_[w_.neustart]->setChecked(true);
    Uhrwahl_Optionen_freigeben();
    Check10_->setChecked(k_.p().Nachholen_Switch != 0);
    Check11_->setChecked(k_.p().Nachholen_Dimmer != 0);
    Check12_->setChecked(k_.p().Nachholen_Timer != 0);
    // Taken after loading has finished, so that flags cleared by Combo1_Click on the way do not
    // count as a change by the user.
    geladen_ = ok_stand();
}

// The state as OK would store it. It sorts a copy with the same function as OK, so a mere change
// of row order through the sort button is no change, and w_ itself stays as it is.
std::pair<Sequenz_Arbeit, std::array<bool, 3>> Form_Setup_uhr::ok_stand() const {
    Sequenz_Arbeit w = w_;
    Form_Setup_uhr_Sequenz_sortieren(w.e);
    return {w, {Check10_->isChecked(), Check11_->isChecked(), Check12_->isChecked()}};
}

// Affects the controls alone: mitternacht and neustart keep their values in w_ while disabled and
// are still stored with OK.
void Form_Setup_uhr::Uhrwahl_Optionen_freigeben() {
    const bool an = Check3_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Frame3_), static_cast<QWidget*>(Frame4_),
                       static_cast<QWidget*>(Option1_[0]), static_cast<QWidget*>(Option1_[1]),
                       static_cast<QWidget*>(Option2_[0]), static_cast<QWidget*>(Option2_[1])})
        w->setEnabled(an);
}

// Leaves akt_datum_ unchanged, so it still names the row last opened; on request that row also
// loses its yellow mark.
void Form_Setup_uhr::kalender_weg(bool farbe_zurueck) {
    Kalender_->hide();
    if (farbe_zurueck) hintergrund_normal(Text_dat_[z(akt_datum_)]);
}

void Form_Setup_uhr::Combo1_Click(int i) {
    if (fuellen_) return;
    kalender_weg(true);
    auto& e = w_.e[z(i)];
    // A combo box with nothing selected reports -1, which is stored as 0, the entry "Keine".
    e.uhr = static_cast<i16>(std::max(0, Combo1_[z(i)]->currentIndex()));
    const bool sichtbar = e.uhr != 0;
    // A row without a clock keeps no flags. They are cleared in w_ by hand, because setChecked
    // does not fire clicked and the check handlers would not do it. The date stays.
    if (!sichtbar) {
        e.taeglich = e.moso = e.jaehrlich = 0;
        Check1_[z(i)]->setChecked(false);
        Check2_[z(i)]->setChecked(false);
        Check4_[z(i)]->setChecked(false);
    }
    Check1_[z(i)]->setVisible(sichtbar);
    Check2_[z(i)]->setVisible(sichtbar);
    Check4_[z(i)]->setVisible(sichtbar);
}

void Form_Setup_uhr::Check1_Click(int i) {
    if (fuellen_) return;
    kalender_weg(true);
    w_.e[z(i)].taeglich = Check1_[z(i)]->isChecked() ? 1 : 0;
}

void Form_Setup_uhr::Check2_Click(int i) {
    if (fuellen_) return;
    kalender_weg(true);
    w_.e[z(i)].moso = Check2_[z(i)]->isChecked() ? 1 : 0;
}

void Form_Setup_uhr::Check4_Click(int i) {
    if (fuellen_) return;
    kalender_weg(true);
    w_.e[z(i)].jaehrlich = Check4_[z(i)]->isChecked() ? 1 : 0;
}

// Changes manuell and the enabled state of the options; the option chosen before is shown again as
// it was.
void Form_Setup_uhr::Check3_Click() {
    Kalender_->hide();
    w_.manuell = Check3_->isChecked() ? 1 : 0;
    Uhrwahl_Optionen_freigeben();
}

void Form_Setup_uhr::Option1_Click(int index) {
    Kalender_->hide();
    w_.mitternacht = static_cast<i16>(index);
}

void Form_Setup_uhr::Option2_Click(int index) {
    Kalender_->hide();
    w_.neustart = static_cast<i16>(index);
}

void Form_Setup_uhr::Text_dat_Click(int i) {
    // Must come before akt_datum_ changes, otherwise the row opened before would stay yellow.
    hintergrund_normal(Text_dat_[z(akt_datum_)]);
    Kalender_->show();
    Kalender_->raise();
    akt_datum_ = i;
    // A date that cannot be read opens the calendar at today, like an empty one.
    const auto d = datum_von(w_.e[z(i)].datum);
    // Selecting a date by code does not fire clicked, so opening the calendar writes nothing into
    // the entry.
    Kalender_->setSelectedDate(d ? *d : k_.uhr.jetzt().date());
    hintergrund(Text_dat_[z(i)], kGelb);
}

// Writes the day to the box and to w_, since the box is for display and OK stores w_. The text has
// ten characters, the long form that datum_von reads back. The rows are not sorted here, so the
// entry stays where the user clicked.
void Form_Setup_uhr::Kalender_DateClick(const QDate& tag) {
    const QString text = tag.toString(QStringLiteral("dd.MM.yyyy"));
    Text_dat_[z(akt_datum_)]->setText(text);
    w_.e[z(akt_datum_)].datum = text.toStdString();
    Kalender_->hide();
    hintergrund_normal(Text_dat_[z(akt_datum_)]);
    Text_dat_[z(akt_datum_)]->setFocus();
}

void Form_Setup_uhr::Label1_Click() {
    k_.p().Foto_Auswahl = 11;
    k_.starter.oeffnen("Fotos", k_, this);
}

void Form_Setup_uhr::Label3_Click(int) { Kalender_->hide(); }
void Form_Setup_uhr::Text2_Click(int) { kalender_weg(true); }
void Form_Setup_uhr::Frame2_Click() { kalender_weg(true); }
void Form_Setup_uhr::Form_Click() { kalender_weg(true); }

void Form_Setup_uhr::Command1_Click(int i) {
    const Knopf a = k_.melder.zeigen(Meldung{
        "Die Schaltuhr wird aus der Sequenz gelöscht. Alle programmieren Zeiten und Funktionen bleiben"
        " aber in der Schaltuhr selber erhalten.\r\n\r\nMöchten Sie die Schaltuhr aus der Sequenz löschen?\r\n",
        Knoepfe::JaNeinAbbrechen, Symbol::Kritisch, "Warnung vor dem Löschen", 1});
    // Yes alone deletes; after No or Cancel the entry keeps its values.
    if (a == Knopf::Ja) {
        Kalender_->hide();
        hintergrund_normal(Text_dat_[z(i)]);
        Text_dat_[z(i)]->clear();
        w_.e[z(i)].datum.clear();
        Combo1_[z(i)]->setCurrentIndex(0);
        // setCurrentIndex fires no signal if the index was already 0. The direct call makes sure
        // that the clock and flags are cleared in that case too; after a signal it just repeats
        // the same work.
        Combo1_Click(i);
        Text_dat_[z(i)]->setFocus();
    }
    // Runs after any answer. After a deletion it moves the remaining entries, so row i may then
    // show another entry.
    Sequenz_sortieren();
}

// Copies w_ to the controls. The caller must have set fuellen_, or setCurrentIndex would start
// Combo1_Click and close a calendar that should stay open. As that handler is silent, visibility
// is set here.
void Form_Setup_uhr::zeilen_schreiben() {
    for (int i = 0; i < kSequenzen; ++i) {
        const auto& e = w_.e[z(i)];
        Text_dat_[z(i)]->setText(q(e.datum));
        Combo1_[z(i)]->setCurrentIndex(e.uhr);
        Check1_[z(i)]->setChecked(e.taeglich != 0);
        Check2_[z(i)]->setChecked(e.moso != 0);
        Check4_[z(i)]->setChecked(e.jaehrlich != 0);
        Check1_[z(i)]->setVisible(e.uhr != 0);
        Check2_[z(i)]->setVisible(e.uhr != 0);
        Check4_[z(i)]->setVisible(e.uhr != 0);
    }
}

void Form_Setup_uhr::Sequenz_sortieren() {
    fuellen_ = true;
    // After the sort, herkunft[i] is the row from which the entry now in row i came.
    std::array<int, kSequenzen> herkunft{};
    Form_Setup_uhr_Sequenz_sortieren(w_.e, &herkunft);
    zeilen_schreiben();
    // The calendar stays with the entry it was opened for: the day chosen
    // next goes to that entry, wherever the sort moved it.
    const int vorher = akt_datum_;
    // Compares with the saved row and not with akt_datum_, which changes on the way. With row 2
    // open and origins 2, 0, 1, the match at i = 0 sets akt_datum_ to 0; comparing with that new
    // value would match again at i = 1 and end on the wrong entry.
    for (int i = 0; i < kSequenzen; ++i)
        if (herkunft[z(i)] == vorher) akt_datum_ = i;
    // The yellow mark belongs to the box and not to the entry, so it has to be moved by hand when
    // the open entry changes rows.
    if (!Kalender_->isHidden() && akt_datum_ != vorher) {
        hintergrund_normal(Text_dat_[z(vorher)]);
        hintergrund(Text_dat_[z(akt_datum_)], kGelb);
    }
    fuellen_ = false;
}

void Form_Setup_uhr::SortButton_Click() { Sequenz_sortieren(); }

// Sorts w_ without rewriting the rows, since the dialog closes straight away. accept() does not
// pass through reject(), so no question about changes appears.
void Form_Setup_uhr::ok_button_Click() {
    Form_Setup_uhr_Sequenz_sortieren(w_.e);
    Sequenz_speichern(k_.p(), w_, Check10_->isChecked() ? 1 : 0, Check11_->isChecked() ? 1 : 0,
                      Check12_->isChecked() ? 1 : 0);
    accept();
}

// Calls the base class directly and so skips the question that the override below asks.
void Form_Setup_uhr::cancel_button_Click() { QDialog::reject(); }

// Qt comes here for Escape and for closing the window. If verwerfen_erlaubt returns false, the
// base class is not called and the dialog stays open with its entries.
void Form_Setup_uhr::reject() {
    if (verwerfen_erlaubt(k_.melder, ok_stand() != geladen_)) QDialog::reject();
}

} // namespace rir
