// The installation editor's app properties of a key, the automatic search
// for them and the help frame on them.
#include "tree/einmask8.h"

#include <algorithm>
#include <vector>

#include <QSignalBlocker>

#include "devices/bilder.h"
#include "devices/tastenlogik.h"
#include "platform/fenster/abdeckung.h"
#include "platform/fenster/ereignisse.h"
#include "platform/fenster/tastenbedienung.h"
#include "tree/einmask8_intern.h"
#include "tree/installation.h"

namespace rir {

using namespace einmask8_intern;

// ---------------------------------------------------------------- building

void Einmask8::baue_eigenschaften() {
    // The frames built here are children of the window or of one another, and that decides what
    // disappears together: Frame10, Frame12, Frame13 and Frame14 sit inside Frame11 and vanish
    // with it, while Frame11 and Frame15 belong to the window and can overlap as siblings.
    Frame11 = mausrahmen(this, "Frame11", "Eigenschaften", 2120, 2360, 10400, 8000);
    // Moving over the frame without a button hides the icon preview.
    Frame11->setMouseTracking(true);
    // Shift and the left button drag the frame. The press stores its point inside the frame, and
    // each move shifts the frame by the distance from that point. Pressed at x = 50 and now at x =
    // 57, the frame goes 7 to the right, which puts the pointer back at 50, so the stored point
    // needs no update.
    Frame11->maus.gedrueckt = [this](int knopf, int, QPoint pos) {
        if (knopf == 1) frame11_punkt_ = pos;
    };
    Frame11->maus.bewegt = [this](int links, int umschalt, QPoint pos) {
        Image7->hide();
        Image8->hide();
        if (links == 1 && umschalt == 1) Frame11->move(Frame11->pos() + pos - frame11_punkt_);
    };
    auto* erscheinung = new QLabel("Erscheinung", Frame11);
    twips_setzen(erscheinung, 120, 300, 2000, 255);
    Combo2 = new QComboBox(Frame11);
    Combo2->setObjectName("Combo2");
    twips_setzen(Combo2, 120, 600, 3200, 315);
    Combo3 = new QComboBox(Frame11);
    Combo3->setObjectName("Combo3");
    twips_setzen(Combo3, 3480, 600, 3200, 315);
    // The signals here (activated, clicked, textEdited) fire only on the user's own action.
    // Eigenschaften_anzeigen can therefore set every widget without its handlers writing back into
    // the record; currentIndexChanged, toggled or textChanged would break that.
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
    connect(Combo3, qOverload<int>(&QComboBox::activated), this, [this] { Combo3_Click(); });
    static const char* const haken[] = {"Anderer Tastentext", "Icon", "Rückmeldung", "Bestätigung", "Als Szene zeigen"};
    static const int haken_oben[] = {1080, 1560, 4440, 4920, 7200};
    // The position i ties three places together: the label, the object names Check5 to Check9, and
    // the record flags listed in Eigenschaften_anzeigen. A new or moved entry must change in all
    // of them, since Check_Click takes 5 + i and subtracts the 5 again.
    for (int i = 0; i < 5; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(haken[i]), Frame11);
        c->setObjectName(QString("Check%1").arg(5 + i));
        twips_setzen(c, 120, haken_oben[i], 2400, 285);
        connect(c, &QCheckBox::clicked, this, [this, i] { Check_Click(5 + i); });
        Check5_9[i] = c;
    }
    Text12 = textfeld(Frame11, "Text12", 2640, 1080, 4000, 285);
    Frame10 = mausrahmen(Frame11, "Frame10", "Icon", 2640, 1440, 7600, 2880);
    // The icons form three rows of seven. Icon 9 falls in column 2 of row 1, so it lies at 120 +
    // 1560 = 1680 and 300 + 780 = 1080. The last column ends at 5520, which leaves the space from
    // 5700 on for the preview.
    for (int i = 0; i < 21; ++i) {
        auto* b = new Bildfeld(Frame10);
        b->setObjectName(feldname("Image5", i));
        twips_setzen(b, 120 + 780 * (i % 7), 300 + 780 * (i / 7), 720, 720);
        const App_Icon& ic = App_Icons()[i];
        b->setPixmap(App_Iconbild(i, QString::fromUtf8(ic.label), false));
        b->setToolTip(QString::fromUtf8(ic.label));
        b->setProperty("Tag", QString::fromUtf8(ic.name));
        b->maus.klick = [this, i] { Image5_Click(i); };
        // Image7 and Image8 are created only after this loop. That works because the lambda
        // captures this and looks the two members up when it runs, not when it is made.
        auto vorschau = [this, i] {
            const QString l = QString::fromUtf8(App_Icons()[i].label);
            Image7->setPixmap(App_Iconbild(i, l, false));
            Image8->setPixmap(App_Iconbild(i, l, true));
            Image7->show();
            Image8->show();
        };
        b->maus.bewegt = [vorschau](int, int, QPoint) { vorschau(); };
        // The icons are one stop for the keys, as a group of options is: Tab
        // reaches the chosen one, the arrows walk them, Space chooses.
        tastenbedienbar(b, {.links = [this, i] { Image5_Click(i); },
                            .pfeil = [this, i](int schritt) { Image5[(i + schritt + 21) % 21]->setFocus(Qt::TabFocusReason); }});
        // The arrow handler above moves the focus and nothing else, wrapping at both ends: from 20
        // one step on gives 42 % 21 = 0, from 0 one step back gives 20. Tying the preview to the
        // focus shows it to keyboard users as hovering does for the mouse.
        bei_fokus(b, vorschau);
        Image5[i] = b;
    }
    auto* vorschau = new QLabel("Vorschau", Frame10);
    twips_setzen(vorschau, 5700, 300, 1500, 255);
    Image7 = new Bildfeld(Frame10);
    Image7->setObjectName("Image7");
    twips_setzen(Image7, 5700, 600, 720, 720);
    Image8 = new Bildfeld(Frame10);
    Image8->setObjectName("Image8");
    twips_setzen(Image8, 6540, 600, 720, 720);
    Combo1 = new QComboBox(Frame11);
    Combo1->setObjectName("Combo1");
    twips_setzen(Combo1, 2640, 4440, 4000, 315);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    Frame12 = mausrahmen(Frame11, "Frame12", "Bestätigung", 2640, 4920, 7600, 2160);
    // The index of a button is the mode number that Option1_Click stores and
    // Eigenschaften_anzeigen reads back. The shared parent Frame12 makes the four exclude one
    // another.
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(q(Bestaetigungsmodus()[i]), Frame12);
        o->setObjectName(feldname("Option1", i));
        twips_setzen(o, 120, 300 + 300 * i, 3700, 285);
        connect(o, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        Option1[i] = o;
    }
    Label25 = new QLabel(Frame12);
    Label25->setObjectName("Label25");
    twips_setzen(Label25, 3900, 300, 3600, 255);
    Label26 = new QLabel(Frame12);
    Label26->setObjectName("Label26");
    twips_setzen(Label26, 3900, 1200, 3600, 255);
    auto frage = [&](const char* n, int l, int o, int b) {
        auto* f = new QLineEdit(Frame12);
        f->setObjectName(n);
        twips_setzen(f, l, o, b, 285);
        return f;
    };
    Text15 = frage("Text15", 3900, 560, 3600);
    Text16 = frage("Text16", 4140, 860, 1500);
    Text17 = frage("Text17", 5940, 860, 1500);
    Text18 = frage("Text18", 3900, 1460, 3600);
    Text19 = frage("Text19", 4140, 1760, 1500);
    Text22 = frage("Text22", 5940, 1760, 1500);
    for (auto [l, o, t] : {std::tuple{3900, 860, "J"}, {5700, 860, "N"}, {3900, 1760, "J"}, {5700, 1760, "N"}}) {
        auto* j = new QLabel(t, Frame12);
        twips_setzen(j, l, o, 240, 255);
    }
    // Each text field is paired with the record member it edits, so one handler serves all seven.
    // A further field needs its line here and its setText in Eigenschaften_anzeigen.
    const std::pair<QLineEdit*, std::string App_Eigenschaften::*> textfelder[] = {
        {Text12, &App_Eigenschaften::Tastentext},   {Text15, &App_Eigenschaften::Frage1_Text},
        {Text16, &App_Eigenschaften::Frage1_OK},    {Text17, &App_Eigenschaften::Frage1_Abbruch},
        {Text18, &App_Eigenschaften::Frage2_Text},  {Text19, &App_Eigenschaften::Frage2_OK},
        {Text22, &App_Eigenschaften::Frage2_Abbruch}};
    for (const auto& [f, feld] : textfelder)
        connect(f, &QLineEdit::textEdited, this,
                [this, feld = feld](const QString& t) {
                    // The record is looked up at each keystroke through Akt_Eingang, not fixed
                    // when the field is connected, so the same fields serve whichever key is
                    // shown. Outside 0 to kEingaenge - 1 there is no record to write to.
                    if (Akt_Eingang < 0 || Akt_Eingang >= kEingaenge) return;
                    p().App_Taste[Akt_Eingang].*feld = s(t);
                    geaendert();
                });
    Command26 = knopf(Frame11, "Command26", "Eigenscha&ften dieser Taste löschen", 120, 7560, 3600);
    connect(Command26, &QPushButton::clicked, this, [this] { Command26_Click(); });
    Frame14 = mausrahmen(Frame11, "Frame14", "Automatisch suchen", 7000, 120, 3200, 1200);
    Command21 = knopf(Frame14, "Command21", "&Diese Taste", 120, 300, 1400);
    Command25 = knopf(Frame14, "Command25", "A&lle Tasten", 1600, 300, 1400);
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    connect(Command25, &QPushButton::clicked, this, [this] { Command25_Click(); });
    Command23 = knopf(Frame11, "Command23", "&Schliessen", 8400, 7560, 1800);
    connect(Command23, &QPushButton::clicked, this, [this] { Command23_Click(); });

    Frame13 = mausrahmen(Frame11, "Frame13", "Warnung", 120, 120, 6600, 2400);
    auto* w = new QLabel(QString::fromUtf8("Erzeugt für alle Eingänge passende Icons und Rückmeldungen. Alle früheren "
                                           "Eingaben werden ersetzt. Diese Funktion kann nicht rückgängig gemacht "
                                           "werden!"),
                         Frame13);
    w->setWordWrap(true);
    twips_setzen(w, 120, 300, 6300, 900);
    Command22 = knopf(Frame13, "Command22", "Eigenschaften aller Taster s&uchen", 120, 1500, 3600);
    Command24 = knopf(Frame13, "Command24", "A&bbrechen", 3840, 1500, 1800);
    connect(Command22, &QPushButton::clicked, this, [this] { Command22_Click(); });
    connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });

    Frame15 = mausrahmen(this, "Frame15", "Hilfe zu RARodo", 4440, 5520, 7200, 2600);
    auto* hilfe = new QLabel(
        QString::fromUtf8("Nur Tasten mit einem Tastentext werden später auch wirklich exportiert.\n\n"
                          "Eigenschaften ändern: mit rechter Maustaste auf Taste klicken.\n\n"
                          "Zwei Bindestriche hintereinander (--) in einem Standort- oder Raumtext erzeugen in der "
                          "App einen Untertitel auf den Navigationselementen; im Projektbaum werden sie so "
                          "angezeigt, wie sie eingegeben wurden."),
        Frame15);
    hilfe->setWordWrap(true);
    twips_setzen(hilfe, 120, 300, 6900, 1700);
    // Command23 and Command27 both carry Alt+S. Qt clicks neither button while a shortcut is
    // ambiguous, so Abbruchtaste_setzen must leave it active on one of them at a time.
    Command27 = knopf(Frame15, "Command27", "&Schliessen", 5200, 2100, 1800);
    connect(Command27, &QPushButton::clicked, this, [this] { Command27_Click(); });
}

// ---------------------------------------------------------------- app properties

namespace {
// A stored number inside 0..max, or -1 (a damaged record shows no choice).
int feldzahl(const std::string& s, int max) {
    // The result goes straight to setCurrentIndex, where -1 means no selection. With a maximum of
    // 5, "3" gives 3, while "7" or a text that is no number gives -1.
    const auto n = Zahl_aus(s);
    return n && *n >= 0 && *n <= max ? *n : -1;
}
} // namespace

// Opens the properties of the chosen key. It turns the key into an input number, locks the
// controls that could change the device underneath, fills the lists and lets
// Eigenschaften_anzeigen show the record. Command23_Click is the counterpart that releases what is
// locked here, so a lock added in one needs its release in the other.
void Einmask8::mnuEigenschaften_Click() {
    const std::string f = Formatmeldung(p().Dateityp);
    if (!f.empty()) {
        melden(k_.melder, f);
        return;
    }
    if (adresse_fehlt()) return;
    const auto a = Busadresse(p().Apparat_Adresse[slot()]);
    const int k = Akt_Tastennummer;
    // The address is tested first, because the later conditions dereference it. An address covers
    // four inputs and higher keys run on into the following ones: address 12 with key 5 gives
    // input 53, which is also 13 * 4 + 1. The upper bound therefore has to be checked on the sum.
    if (!a || !Apparat_hat_Taste(p(), slot(), k) || *a * 4 + k >= kEingaenge) return;
    // Set only after all checks have passed, so a refused call leaves the previous input in place.
    // The handlers of the frame index App_Taste with it and do not check it again.
    Akt_Eingang = static_cast<i16>(*a * 4 + k);
    // The combination and device stay as they are while the frame is open:
    // no tree; the grid, "Neu", "Ändern", "Löschen" and the device's
    // buttons lie beneath the frame.
    TreeView1->hide();
    // The warning may still count as shown from an earlier opening, because hiding a parent leaves
    // the hidden flag of its child alone. It must go before Frame11 appears.
    rahmen_verbergen(Frame13);
    platz(Frame11, 120, 120);
    Frame11->show();
    Abbruchtaste_setzen();
    Frame11->setTitle(q(Eigenschaften_Titel(*a, k)));
    LED_Tasten_markieren(k);
    for (auto* b : Image5) b->rahmen_setzen(false);
    {
        // Filling an empty combo box selects its first entry and signals the change. The blockers
        // keep the three lists quiet until the end of this block, when the selection has been
        // cleared again.
        const QSignalBlocker s1(Combo1), s2(Combo2), s3(Combo3);
        Combo1->clear();
        for (const auto& t : Ausgangsliste(p(), "---", "---")) Combo1->addItem(q(t));
        Combo2->clear();
        for (const auto& t : App_Sichtbarkeit()) Combo2->addItem(q(t));
        Combo3->clear();
        for (const auto& t : App_Tastenart()) Combo3->addItem(q(t));
        // A refilled list has no selection, so the refresh writes the
        // feedback text of whatever entry the record names.
        Combo1->setCurrentIndex(-1);
    }
    Eigenschaften_anzeigen();
    for (auto* t : TTxt) t->setEnabled(false);
    for (auto* c : Combo_LED) c->setEnabled(false);
    // Remembered so that closing restores the state the item had, instead of enabling it
    // regardless.
    rucksuch_vorher_ = mnuRucksuch->isEnabled();
    // Key paste rests with the other key items while the frame shows a
    // record a paste would change behind its back; closing offers a cut key again.
    for (QAction* m : {mnuKeyCut, mnuKeyCopy, mnuKeyPaste, mnuKeyDelete}) m->setEnabled(false);
    tastenknoepfe_setzen();
}

// Carries the record into the widgets, and holds the rules for what is enabled, visible or grey.
// The handlers below change the record and then call this, so those rules need to stand only here.
// Cutting or deleting a key calls it as well, after setting Akt_Eingang.
void Einmask8::Eigenschaften_anzeigen() {
    if (Akt_Eingang < 0 || Akt_Eingang >= kEingaenge) return;
    App_Eigenschaften& r = p().App_Taste[Akt_Eingang];
    // Raised while the widgets are being filled. The method has two exits after this point, the
    // early return without confirmation and the end, and both lower it; a further return must do
    // the same.
    eigenschaften_setzen_ = true;
    Combo2->setCurrentIndex(feldzahl(r.Anzeige, 3));
    Combo3->setCurrentIndex(feldzahl(r.Tastenart, 5));
    // Only the first entry of Combo2 locks the key type. A record without a valid choice gives -1
    // and leaves the list enabled.
    Combo3->setEnabled(Combo2->currentIndex() != 0);
    const std::string* haken[] = {&r.Eigener_Text, &r.Mit_Icon, &r.Mit_Rueckmeldung, &r.Mit_Bestaetigung,
                                  &r.Als_Szene};
    // Only the exact text "1" counts as ticked; an empty or different value shows as unticked.
    for (int i = 0; i < 5; ++i) Check5_9[i]->setChecked(*haken[i] == "1");
    // Showing the record stores nothing into it: a scene shows its icon,
    // feedback and confirmation cleared (ticking the scene clears them in
    // the record), and the feedback list shows the stored output.
    const bool szene = Check5_9[4]->isChecked();
    // Everything further down reads these boxes and not the record. A record with both scene and
    // confirmation at "1" therefore counts as having no confirmation and takes the early return
    // below.
    if (szene)
        for (int i = 1; i <= 3; ++i) Check5_9[i]->setChecked(false);
    for (int i = 1; i <= 3; ++i) Check5_9[i]->setEnabled(!szene);
    Frame10->setEnabled(!szene);
    Combo1->setEnabled(!szene);
    Frame12->setEnabled(!szene);
    const int modus = feldzahl(r.Bestaetigung_Modus, 3);
    for (int i = 0; i < 4; ++i) Option1[i]->setChecked(i == modus);
    const int icon = feldzahl(r.Icon_Index, 20);
    icon_markieren(icon);
    Combo1->setCurrentIndex(feldzahl(r.Rueckmeldung_Ausgang, 641));
    Text12->setText(q(r.Tastentext));
    Text15->setText(q(r.Frage1_Text));
    Text16->setText(q(r.Frage1_OK));
    Text17->setText(q(r.Frage1_Abbruch));
    Text18->setText(q(r.Frage2_Text));
    Text19->setText(q(r.Frage2_OK));
    Text22->setText(q(r.Frage2_Abbruch));
    const bool eigener = Check5_9[0]->isChecked();
    Text12->setEnabled(eigener);
    grundfarbe(Text12, eigener ? fensterfarbe() : kHellgrau);
    const bool mit_icon = Check5_9[1]->isChecked();
    // Replaces the setting made above for the scene alone: the icon group now also needs its own
    // tick. Without it the icons are hidden, not just disabled.
    Frame10->setEnabled(mit_icon && !szene);
    for (auto* b : Image5) b->setVisible(mit_icon);
    const bool rueck = Check5_9[2]->isChecked();
    Combo1->setEnabled(rueck && !szene);
    grundfarbe(Combo1, rueck ? fensterfarbe() : kHellgrau);
    const bool best = Check5_9[3]->isChecked();
    QLineEdit* f1[] = {Text15, Text16, Text17};
    QLineEdit* f2[] = {Text18, Text19, Text22};
    // Expects arrays of exactly three fields: the question, its confirming answer and its
    // declining answer. Colour and enabled state change together, so a grey field is one that
    // takes no input.
    auto setze = [&](QLineEdit* const* felder, bool an) {
        for (int i = 0; i < 3; ++i) {
            felder[i]->setEnabled(an);
            grundfarbe(felder[i], an ? fensterfarbe() : kHellgrau);
        }
    };
    // Without a confirmation both questions, their labels and the mode buttons are switched off,
    // and the mode rules below do not apply. The stored texts stay in the record and are still
    // shown in the grey fields.
    if (!best) {
        setze(f1, false);
        setze(f2, false);
        for (auto* o : Option1) o->setEnabled(false);
        Frame12->setEnabled(false);
        Label25->hide();
        Label26->hide();
        eigenschaften_setzen_ = false;
        return;
    }
    setze(f1, true);
    setze(f2, true);
    for (auto* o : Option1) o->setEnabled(true);
    Frame12->setEnabled(!szene);
    // Modes 0 and 1 ask the first question only, mode 2 the second only, mode 3 both. An invalid
    // mode, -1, is treated like 1: the first question is open and labelled for feedback being off.
    const bool frage1 = modus != 2, frage2 = modus == 2 || modus == 3;
    setze(f1, frage1);
    setze(f2, frage2);
    Label25->setVisible(frage1);
    Label25->setText(modus == 0 ? "Frage 1 für beliebigen Tastendruck" : QString::fromUtf8("Frage 1, wenn Rückmeldung aus ist"));
    Label26->setVisible(frage2);
    Label26->setText(QString::fromUtf8("Frage 2, wenn Rückmeldung ein ist"));
    eigenschaften_setzen_ = false;
}

// The pattern of the handlers here: the Aenderung_pruefen object is created first and lives to the
// end of the handler, so it spans both the write to the record and the refresh. The list position
// is stored as decimal text, which feldzahl turns back into a position.
void Einmask8::Combo2_Click() {
    const Aenderung_pruefen pruefen{*this};
    p().App_Taste[Akt_Eingang].Anzeige = std::to_string(Combo2->currentIndex());
    Combo3->setEnabled(Combo2->currentIndex() != 0);
    Eigenschaften_anzeigen();
}

void Einmask8::Combo3_Click() {
    const Aenderung_pruefen pruefen{*this};
    p().App_Taste[Akt_Eingang].Tastenart = std::to_string(Combo3->currentIndex());
    Eigenschaften_anzeigen();
}

// The number is that of the box, 5 to 9, so 9 reaches flag 4, the scene. The full refresh is
// needed because one tick can clear or lock others.
void Einmask8::Check_Click(int nummer) {
    const Aenderung_pruefen pruefen{*this};
    App_Haken_setzen(p().App_Taste[Akt_Eingang], nummer - 5, Check5_9[nummer - 5]->isChecked());
    Eigenschaften_anzeigen();
}

// Stores the position and also the label as it reads at this moment. The fourth entry gives "3"
// plus its text; the display goes by the position alone.
void Einmask8::Combo1_Click() {
    const Aenderung_pruefen pruefen{*this};
    App_Eigenschaften& r = p().App_Taste[Akt_Eingang];
    r.Rueckmeldung_Ausgang = std::to_string(Combo1->currentIndex());
    r.Rueckmeldung_Text = s(Combo1->currentText());
    Eigenschaften_anzeigen();
}

// The mode decides which of the two questions can be edited, hence the refresh.
void Einmask8::Option1_Click(int index) {
    const Aenderung_pruefen pruefen{*this};
    p().App_Taste[Akt_Eingang].Bestaetigung_Modus = std::to_string(index);
    Eigenschaften_anzeigen();
}

// Reached by mouse click and by Space. No other widget depends on which icon is chosen, so moving
// the mark replaces the full refresh.
void Einmask8::Image5_Click(int index) {
    const Aenderung_pruefen pruefen{*this};
    Icon_waehlen(p().App_Taste[Akt_Eingang], index);
    icon_markieren(index);
}

// With index 5 only icon 5 has the border and the Tab stop; with -1 no icon has a border and icon
// 0 takes the stop. NoFocus removes the others from the Tab order only, and setFocus in the arrow
// handler still reaches them.
void Einmask8::icon_markieren(int index) {
    // The marked icon (the first when none is) is the group's Tab stop.
    for (int i = 0; i < 21; ++i) {
        Image5[i]->rahmen_setzen(i == index);
        Image5[i]->setFocusPolicy(i == std::max(0, index) ? Qt::TabFocus : Qt::NoFocus);
    }
}

void Einmask8::Command26_Click() {
    const Aenderung_pruefen pruefen{*this};
    App_Element_loeschen(p(), Akt_Eingang);
    Eigenschaften_anzeigen();
}

// Undoes the locks of mnuEigenschaften_Click. The frame has to be hidden before
// Abbruchtaste_setzen runs, because that method decides by which frames are hidden.
void Einmask8::Command23_Click() {
    rahmen_verbergen(Frame11);
    Abbruchtaste_setzen();
    // The tree comes back unless another frame hides it.
    TreeView1->setVisible(Frame4->isHidden() && Frame5->isHidden() && Frame9->isHidden());
    for (auto* t : TTxt) t->setEnabled(true);
    // The LED lists are not simply enabled like the text fields: whether they are free depends on
    // the device at this position.
    const bool listen = LED_Listen_frei(p(), Akt_Kombi(), Akt_Position());
    for (auto* c : Combo_LED) c->setEnabled(listen);
    // Paste is missing from this list on purpose, as tasteneinfuegen_setzen decides about it from
    // here on.
    for (QAction* m : {mnuKeyCut, mnuKeyCopy, mnuKeyDelete}) m->setEnabled(true);
    tasteneinfuegen_setzen(false);
    mnuRucksuch->setEnabled(rucksuch_vorher_);
}

void Einmask8::Abbruchtaste_setzen() {
    // Help opened before the properties lies beneath them: Escape and Alt+S
    // go to the frame on top.
    const bool hilfe = !Frame15->isHidden() && !abgedeckt(Command27), eigenschaften = !Frame11->isHidden();
    // The assignments run from lowest to highest priority and the last one that applies wins:
    // properties, then the warning on top of them, then the help if it is not covered. Keep this
    // order when adding a frame.
    if (!Frame11->isHidden()) abbruch_ = Command23;
    // Frame13 can keep its shown state after its parent Frame11 has been hidden, so both must be
    // tested.
    if (!Frame13->isHidden() && !Frame11->isHidden()) abbruch_ = Command24;
    if (hilfe) abbruch_ = Command27;
    // Alt+S closes the panel on top: the help, else the properties, else
    // what the window shows beneath them.
    zugriffstaste_an(Command23, !hilfe);
    for (QPushButton* b : {Command5, Command8, Command19}) zugriffstaste_an(b, !hilfe && !eigenschaften);
}

// Abbruchtaste_setzen comes last because it checks what is shown and what is covered. Without
// raise the help could open beneath Frame11, its sibling in the window.
void Einmask8::unterrahmen_zeigen(QWidget* rahmen, int l, int o) {
    platz(rahmen, l, o);
    rahmen->show();
    rahmen->raise();
    Abbruchtaste_setzen();
}

void Einmask8::unterrahmen_schliessen(QWidget* rahmen) {
    rahmen->hide();
    Abbruchtaste_setzen();
}

void Einmask8::Image9_Click() { unterrahmen_zeigen(Frame15, 4440, 5520); }

void Einmask8::Command27_Click() { unterrahmen_schliessen(Frame15); }

void Einmask8::Command21_Click() {
    const Aenderung_pruefen pruefen{*this};
    const auto a = Busadresse(p().Apparat_Adresse[slot()]);
    // The key whose record the frame shows, whatever key was chosen since.
    const int k = a ? Akt_Eingang - *a * 4 : -1;
    // The key is worked back from the input: input 53 at address 12 gives 53 - 48 = 5. If the
    // shown input does not lie within 0 to 23 of this device's address, nothing is searched or
    // changed.
    if (!a || k < 0 || k > 23 || *a * 4 + k >= kEingaenge) return;
    Akt_Eingang = static_cast<i16>(*a * 4 + k);
    Eigenschaften_automatisch(p(), Akt_Kombi(), Akt_Position(), k, Akt_Eingang);
    Eigenschaften_anzeigen();
}

// Starts nothing yet. The search replaces the entries of all keys, so it runs only from Command22
// in the warning frame shown here.
void Einmask8::Command25_Click() { unterrahmen_zeigen(Frame13, 120, 120); }

void Einmask8::Command24_Click() { unterrahmen_schliessen(Frame13); }

// Akt_Eingang is saved before the run over the whole project and put back before the refresh, so
// the frame goes on showing the key it was opened for. Once the warning is hidden,
// Abbruchtaste_setzen gives Escape back to the frame that remains on top.
void Einmask8::Command22_Click() {
    const Aenderung_pruefen pruefen{*this};
    const i16 vorher = Akt_Eingang;
    Eigenschaften_alle(p());
    Akt_Eingang = vorher;
    Eigenschaften_anzeigen();
    rahmen_verbergen(Frame13);
    Abbruchtaste_setzen();
}

} // namespace rir
