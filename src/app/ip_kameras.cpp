/*
 * Edits the settings of the IP cameras, one row per camera in two frames. The widgets are the
 * working copy: Form_Load fills them from the project, eingabe reads a row back, and geladen_
 * keeps that first reading for comparison. No field value reaches the project before
 * Command1_Click, which checks all rows and then writes the changed ones. The handlers in between
 * alter widgets and check states only; Ladevorgang_ silences the list handlers during loading, and
 * ip_status_ and port_status_ feed the colouring.
 */
#include "app/ip_kameras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/kamera.h"
#include "link/leitung.h"
#include "model/projektdatei.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/twips.h"

namespace rir {

namespace {

QLabel* ueberschrift(QWidget* eltern, const char* text, int links, int oben, int breite = 1215) {
    auto* l = new QLabel(QString::fromUtf8(text), eltern);
    twips_setzen(l, links, oben, breite, 255);
    return l;
}

} // namespace

// Creates the widgets, sets the tab order, loads the values and only then connects the signals and
// installs the event filter. Form_Load needs every field to exist, and its own changes should not
// reach the handlers.
IP_Kameras::IP_Kameras(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName(QStringLiteral("IP_Kameras"));
    setWindowTitle(QStringLiteral("IP-Kameras"));

    Frame2_ = rahmen(this, QStringLiteral("Frame2"), QStringLiteral("Allgemeine Einstellungen"), 240, 240, 13575, 3855);
    Frame1_ = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("Eigenschaften und Netzwerkeinstellungen (IP)"), 240, 4320, 13575, 3855);

    ueberschrift(Frame2_, "Aktiv", 240, 480, 600);
    ueberschrift(Frame2_, "Titel Kamera", 840, 480);
    ueberschrift(Frame2_, "Untertitel Kamera", 2880, 480, 1815);
    ueberschrift(Frame2_, "Pan+Tilt", 5160, 480, 840);
    ueberschrift(Frame2_, "Zoom", 6000, 480, 600);
    ueberschrift(Frame2_, "Presets", 6600, 480, 840);
    ueberschrift(Frame2_, "REZadi-Taste 1", 7440, 480, 1815);
    ueberschrift(Frame2_, "REZadi-Taste 2", 9720, 480, 1815);
    ueberschrift(Frame2_, "Löschen", 12240, 480, 1095);
    // The greyed features cannot be changed; their headings are greyed too.
    const struct {
        const char* text;
        int links;
    } grau[] = {{"Video In", 240}, {"Audio In", 1080}, {"Audio Out", 1920}};
    for (const auto& g : grau) {
        auto* l = new QLabel(QString::fromUtf8(g.text), Frame1_);
        twips_setzen(l, g.links, 480, 840, 255);
        l->setEnabled(false);
    }
    ueberschrift(Frame1_, "IP-Adresse", 3240, 480);
    ueberschrift(Frame1_, "Port", 4800, 480, 855);
    ueberschrift(Frame1_, "Controlport", 7800, 480, 960);
    ueberschrift(Frame1_, "Streampool", 8760, 480, 960);
    ueberschrift(Frame1_, "Kameratyp", 9720, 480);
    ueberschrift(Frame1_, "Kameratyp auswählen", 11520, 480, 1815);
    // The held fields have no visible place; their headings would reach into
    // the bottom of the window while the network part is shown.
    for (auto* l : {ueberschrift(this, "Reserve", 240, 8520), ueberschrift(this, "Taste 1", 2040, 8520),
                    ueberschrift(this, "Taste 2", 3840, 8520), ueberschrift(this, "Tastentext 1", 5640, 8520),
                    ueberschrift(this, "Tastentext 2", 7440, 8520)})
        l->hide();

    // Each helper creates a widget and enters it under field number and camera. Field numbers
    // start at 1, so entry 0 is not filled and loops over the fields must start at 1 as well.
    auto text = [&](int n, int c, QWidget* eltern, int links, int oben, int breite) {
        auto* t = textfeld(eltern, feldname(("Text" + std::to_string(n)).c_str(), c), links, oben, breite, 285);
        Text_[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)] = t;
        return t;
    };
    auto check = [&](int n, int c, QWidget* eltern, int links, int oben, const QString& beschriftung = {}) {
        auto* b = kaestchen(eltern, feldname(("Check" + std::to_string(n)).c_str(), c), beschriftung, links, oben, beschriftung.isEmpty() ? 300 : 495, 255);
        Check_[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)] = b;
        return b;
    };
    auto combo = [&](int n, int c, QWidget* eltern, int links, int oben, int breite) {
        auto* b = auswahlliste(eltern, feldname(("Combo" + std::to_string(n)).c_str(), c), links, oben, breite, 315);
        Combo_[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)] = b;
        return b;
    };

    for (int c = 0; c < kN; ++c) {
        // The rows lie 480 twips apart in both frames: camera index 2 is at 960 + 960 = 1920.
        const int y = 960 + 480 * c;
        check(1, c, Frame2_, 240, y, QStringLiteral(" %1").arg(c + 1));
        text(1, c, Frame2_, 840, y, 1935);
        text(2, c, Frame2_, 2880, y, 2175);
        check(5, c, Frame2_, 5280, y);
        check(6, c, Frame2_, 6000, y);
        check(7, c, Frame2_, 6720, y);
        combo(2, c, Frame2_, 7440, y, 2175);
        combo(3, c, Frame2_, 9840, y, 2175);
        auto* loeschen = knopf(Frame2_, feldname("Command4", c), QStringLiteral("Löschen"), 12240, y, 1095, 315);
        Command4_[static_cast<std::size_t>(c)] = loeschen;

        // These three boxes are locked for the user, but Form_Load still sets them and eingabe
        // reads them, so the stored features survive a save.
        check(2, c, Frame1_, 480, y)->setEnabled(false);
        check(3, c, Frame1_, 1320, y)->setEnabled(false);
        check(4, c, Frame1_, 2160, y)->setEnabled(false);
        text(3, c, Frame1_, 3240, y, 1455);
        text(4, c, Frame1_, 4800, y, 855);
        auto* pruefen = knopf(Frame1_, feldname("Command5", c), QStringLiteral("IP Check"), 5760, y, 1095, 315);
        Command5_[static_cast<std::size_t>(c)] = pruefen;
        text(5, c, Frame1_, 7800, y, 855);
        text(6, c, Frame1_, 8760, y, 855);
        text(7, c, Frame1_, 9720, y, 1695);
        combo(1, c, Frame1_, 11520, y, 1695);

        const int y2 = 8880 + 360 * c;
        // Held fields: kept with the camera's record, never shown, so no key reaches them.
        for (int n = 8; n <= 12; ++n) text(n, c, this, 240 + 1800 * (n - 8), y2, 1695)->hide();
    }

    Command3_ = new QPushButton(QStringLiteral("Eigenschaften und Netzwerkeinstellungen (IP)"), Frame2_);
    Command3_->setObjectName(QStringLiteral("Command3"));
    twips_setzen(Command3_, 5280, 3240, 3855, 375);
    Command6_ = new QPushButton(QStringLiteral("&Abbrechen"), Frame2_);
    Command6_->setObjectName(QStringLiteral("Command6"));
    twips_setzen(Command6_, 10920, 3240, 1095, 375);
    Command1_ = new QPushButton(QStringLiteral("&OK"), Frame2_);
    Command1_->setObjectName(QStringLiteral("Command1"));
    twips_setzen(Command1_, 12240, 3240, 1095, 375);
    Label1_ = new QLabel(Frame2_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setWordWrap(true);
    twips_setzen(Label1_, 240, 2760, 13095, 420);
    Command2_ = new QPushButton(QStringLiteral("Verbergen"), Frame1_);
    Command2_->setObjectName(QStringLiteral("Command2"));
    twips_setzen(Command2_, 11640, 3240, 1695, 375);
    // No button of this window is a default button: Enter in a field presses
    // nothing (a delete question or an address check would otherwise pop up).
    for (auto* b : {Command1_, Command2_, Command3_, Command6_, }) b->setAutoDefault(false);

    // Tab order: the general part row by row, then the network part.
    QWidget* vorher = nullptr;
    // setTabOrder takes pairs, so the previous widget is remembered across both loops; the first
    // call only stores its widget.
    auto kette = [&](QWidget* w) {
        if (vorher) setTabOrder(vorher, w);
        vorher = w;
    };
    for (int c = 0; c < kN; ++c) {
        const auto i = static_cast<std::size_t>(c);
        for (QWidget* w : std::initializer_list<QWidget*>{Check_[1][i], Text_[1][i], Text_[2][i], Check_[5][i],
                                                          Check_[6][i], Check_[7][i]})
            kette(w);
    }
    for (int c = 0; c < kN; ++c) {
        const auto i = static_cast<std::size_t>(c);
        for (QWidget* w : std::initializer_list<QWidget*>{Text_[3][i], Text_[4][i], Text_[5][i], Text_[6][i], Text_[7][i]})
            kette(w);
    }

    Form_Load();

    for (int c = 0; c < kN; ++c) {
        const auto i = static_cast<std::size_t>(c);
        for (QWidget* w : felder(c)) {
            // The property tells eventFilter which camera a widget belongs to, without a search
            // through the tables.
            w->setProperty("kamera", c);
            w->installEventFilter(this);
        }
        // activated is sent only for a choice made by the user, not for setCurrentIndex. Code that
        // sets a list itself must call the handler too, as Command4_Click does.
        connect(Combo_[1][i], &QComboBox::activated, this, [this, c] { Combo1_Click(c); });
        connect(Combo_[2][i], &QComboBox::activated, this, [this, c] { Combo2_Click(c); });
        connect(Combo_[3][i], &QComboBox::activated, this, [this, c] { Combo3_Click(c); });
        connect(Text_[3][i], &QLineEdit::textChanged, this, [this, c] { Text3_Change(c); });
        connect(Text_[4][i], &QLineEdit::textChanged, this, [this, c] { Text4_Change(c); });
        connect(Command4_[i], &QPushButton::clicked, this, [this, c] { Command4_Click(c); });
        connect(Command5_[i], &QPushButton::clicked, this, [this, c] { Command5_Click(c); });
    }
    connect(Command1_, &QPushButton::clicked, this, &IP_Kameras::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &IP_Kameras::Command2_Click);
    connect(Command3_, &QPushButton::clicked, this, &IP_Kameras::Command3_Click);
    connect(Command6_, &QPushButton::clicked, this, &IP_Kameras::Command6_Click);
    Check_[1][0]->setFocus();
    // While the window is not yet shown, setFocus delivers no focus event, so the first row is
    // coloured by hand.
    Aktualisiere_Kamerafelder(0);
}

// All 22 input widgets of one camera, 12 texts, 7 boxes and 3 lists, including the hidden ones.
// The two buttons of the row are not among them, so focusing these does not move the colouring.
std::vector<QWidget*> IP_Kameras::felder(int c) const {
    const auto i = static_cast<std::size_t>(c);
    std::vector<QWidget*> r;
    for (int n = 1; n <= 12; ++n) r.push_back(Text_[static_cast<std::size_t>(n)][i]);
    for (int n = 1; n <= 7; ++n) r.push_back(Check_[static_cast<std::size_t>(n)][i]);
    for (int n = 1; n <= 3; ++n) r.push_back(Combo_[static_cast<std::size_t>(n)][i]);
    return r;
}

bool IP_Kameras::eventFilter(QObject* o, QEvent* e) {
    const QVariant c = o->property("kamera");
    if (c.isValid()) {
        // Focus on any field makes its camera the current row. The mouse case covers a click on a
        // title field that already has the focus and so gets no new focus event; the parenthesis
        // in the name keeps Text10 to Text12 out.
        if (e->type() == QEvent::FocusIn) Aktualisiere_Kamerafelder(c.toInt());
        else if (e->type() == QEvent::MouseButtonPress && o->objectName().startsWith(QLatin1String("Text1(")))
            Aktualisiere_Kamerafelder(c.toInt());
    }
    // The event is passed on in every case, so the fields react as usual.
    return QDialog::eventFilter(o, e);
}

void IP_Kameras::Form_Load() {
    aenderungen_verfolgen(this, k_.p());
    // The window opens in its short form, with the network part hidden.
    Command2_Click();
    const Projekt& p = k_.p();
    std::array<long long, kN> funktionen{};
    for (int c = 0; c < kN; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Layout of e: 0 to 7 are the text fields 1 to 8, 8 is the active flag, 9 the feature
        // number, 10 to 13 the text fields 9 to 12. eingabe must use the same positions in
        // reverse.
        const Kamera_Einstellungen e = Kamera_lesen(p, c);
        for (int n = 1; n <= 8; ++n) Text_[static_cast<std::size_t>(n)][i]->setText(q(e[static_cast<std::size_t>(n - 1)]));
        Check_[1][i]->setChecked(Kamera_aktiv(e[8]));
        funktionen[i] = Kamera_Zahl(e[9]);
        for (int n = 9; n <= 12; ++n) Text_[static_cast<std::size_t>(n)][i]->setText(q(e[static_cast<std::size_t>(n + 1)]));
        // "0" stands for no key. An empty stored value is brought to this form before geladen_ is
        // taken, so it does not count as an edit.
        if (Text_[9][i]->text().isEmpty()) Text_[9][i]->setText(QStringLiteral("0"));
        if (Text_[10][i]->text().isEmpty()) Text_[10][i]->setText(QStringLiteral("0"));
    }
    for (int c = 0; c < kN; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const Kamerafunktionen f = Kamerafunktionen_dekodieren(funktionen[i]);
        // Check2..Check4 hold Video In, Audio In, Audio Out; Check5..Check7
        // Pan+Tilt, Zoom, Presets.
        for (int b = 0; b < 6; ++b) Check_[static_cast<std::size_t>(b + 2)][i]->setChecked(f[static_cast<std::size_t>(b)]);
    }
    // From here on Combo1_Click and tastenwahl return at once, so filling the lists cannot
    // overwrite the fields just loaded.
    Ladevorgang_ = 1;
    for (int c = 0; c < kN; ++c) {
        auto* typ = Combo_[1][static_cast<std::size_t>(c)];
        typ->clear();
        for (int t = 0; t < kKameratypen; ++t) typ->addItem(QString::fromUtf8(Kameratyp_Text(t)));
        // The list starts at the first type whatever is stored; the camera's own model is in text
        // field 7 and changes only when the user picks a type.
        typ->setCurrentIndex(0);
    }
    std::array<int, kN> wahl1{}, wahl2{};
    for (int c = 0; c < kN; ++c) {
        for (int n = 2; n <= 3; ++n) {
            auto* liste = Combo_[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)];
            liste->clear();
            liste->addItem(QStringLiteral("-"));
        }
    }
    // Entry n of both key lists belongs to Tastenwert_[n]; entry 0 is "-" with the value 0. The
    // table and the lists must grow together.
    Tastenwert_.assign(1, 0);
    const std::string hinweis = Kameratasten_Hinweis(p);
    Label1_->setText(q(hinweis));
    Label1_->setVisible(!hinweis.empty());
    for (const Kamerataste& t : Kameratasten(p)) {
        // Taken before push_back, the size is the index of the entry about to be added: the first
        // key gets 1.
        const int n = static_cast<int>(Tastenwert_.size());
        Tastenwert_.push_back(t.wert);
        for (int c = 0; c < kN; ++c) {
            const auto i = static_cast<std::size_t>(c);
            Combo_[2][i]->addItem(q(t.text));
            Combo_[3][i]->addItem(q(t.text));
            // wahl1 and wahl2 remember the matching entry for each camera; 0 means that none has
            // been found and leaves "-" selected.
            if (Kamera_Tasteneingang(s(Text_[9][i]->text())) == t.wert) wahl1[i] = n;
            if (Kamera_Tasteneingang(s(Text_[10][i]->text())) == t.wert) wahl2[i] = n;
        }
    }
    // A stored key whose device or text is gone is exported all the same: its
    // list shows it, after the keys of the installation, as what it is.
    const int behalten = static_cast<int>(Tastenwert_.size());
    for (int c = 0; c < kN; ++c) {
        const auto i = static_cast<std::size_t>(c);
        auto zeigen = [&](QComboBox* liste, QLineEdit* wert, QLineEdit* text, int& wahl) {
            const auto n = Kamera_Tasteneingang(s(wert->text()));
            // Nothing is added when the key was found among the current ones or when the stored
            // value is no input number.
            if (wahl != 0 || !n) return;
            // Same address form as in the app descriptor: input 13 with the text "Licht" is shown
            // as "Licht (I3-2)", without a text just as "I3-2".
            const QString adresse = QStringLiteral("I%1-%2").arg(*n / 4).arg(*n % 4 + 1);
            const QString t = text->text();
            liste->addItem(t.isEmpty() || t == QStringLiteral("-") || t == QStringLiteral("0")
                               ? adresse
                               : QStringLiteral("%1 (%2)").arg(t, adresse));
            wahl = behalten;
        };
        zeigen(Combo_[2][i], Text_[9][i], Text_[11][i], wahl1[i]);
        zeigen(Combo_[3][i], Text_[10][i], Text_[12][i], wahl2[i]);
    }
    for (int c = 0; c < kN; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // The selection is set last, when the additional entries exist as well.
        Combo_[2][i]->setCurrentIndex(wahl1[i]);
        Combo_[3][i]->setCurrentIndex(wahl2[i]);
    }
    Ladevorgang_ = 0;
    // Taken through eingabe rather than from the record, so later comparisons set like against
    // like: what loading itself normalised is no edit.
    for (int c = 0; c < kN; ++c) geladen_[static_cast<std::size_t>(c)] = eingabe(c);
}

// Resets all rows to the window colour, paints the current one yellow and then lays the check
// results over it. The order matters, since yellow would hide red and green. Results of other
// cameras stay in the arrays and reappear when their row becomes current.
void IP_Kameras::Aktualisiere_Kamerafelder(int c) {
    const QColor grund = palette().color(QPalette::Window);
    for (int x = 0; x < kN; ++x)
        for (QWidget* w : felder(x)) faerben(w, x == c ? kGelb : grund);
    const auto i = static_cast<std::size_t>(c);
    if (ip_status_[i] == 1) faerben(Text_[3][i], kHellrot);
    if (ip_status_[i] == 2) faerben(Text_[3][i], kHellgruen);
    if (port_status_[i] == 1) faerben(Text_[4][i], kHellrot);
    if (port_status_[i] == 2) faerben(Text_[4][i], kHellgruen);
}

void IP_Kameras::Combo1_Click(int c) {
    if (Ladevorgang_ == 1) return;
    const auto i = static_cast<std::size_t>(c);
    // The chosen type overwrites model, stream pool and control port, including values typed by
    // hand. The camera index is passed along with the type.
    const Kameratyp_Felder f = Kameratyp_anwenden(Combo_[1][i]->currentIndex(), c);
    Text_[7][i]->setText(q(f.Modell));
    Text_[6][i]->setText(q(f.Streampool));
    Text_[5][i]->setText(q(f.Controlport));
}

void IP_Kameras::tastenwahl(int c, QComboBox* liste, QLineEdit* wert, QLineEdit* text) {
    if (Ladevorgang_ == 1) return;
    const int n = liste->currentIndex();
    // The entry of a stored key no longer in the installation keeps it.
    if (n == static_cast<int>(Tastenwert_.size())) {
        // Number and text come from the loaded state, not from the list: the entry may carry the
        // address in parentheses, which would otherwise be stored as part of the key text.
        const Kamera_Einstellungen& g = geladen_[static_cast<std::size_t>(c)];
        // The caller's field tells the keys apart: positions 10 and 12 belong to the first key, 11
        // and 13 to the second.
        const bool erste = wert == Text_[9][static_cast<std::size_t>(c)];
        wert->setText(q(g[erste ? 10 : 11]));
        text->setText(q(g[erste ? 12 : 13]));
        return;
    }
    // An entry outside the table leaves the fields as they are.
    if (n < 0 || n >= static_cast<int>(Tastenwert_.size())) return;
    // For entry 0 this stores "0" and "-", the form in which "no key" is kept; Form_Load therefore
    // does not show "-" as a key text.
    wert->setText(QString::number(Tastenwert_[static_cast<std::size_t>(n)]));
    text->setText(liste->itemText(n));
}

void IP_Kameras::Combo2_Click(int c) {
    const auto i = static_cast<std::size_t>(c);
    tastenwahl(c, Combo_[2][i], Text_[9][i], Text_[11][i]);
}

void IP_Kameras::Combo3_Click(int c) {
    const auto i = static_cast<std::size_t>(c);
    tastenwahl(c, Combo_[3][i], Text_[10][i], Text_[12][i]);
}

void IP_Kameras::Command5_Click(int c) {
    const auto i = static_cast<std::size_t>(c);
    std::string adresse = s(Text_[3][i]->text());
    const std::string port = s(Text_[4][i]->text());
    Leitung l = Leitung_holen(k_.link, k_.melder, k_.uhr, &k_.speicher);
    const std::string r = IP_Adresse_pruefen(l, adresse, port);
    // Status 0 is unchecked, 1 is rejected, 2 is accepted. Any answer other than the three error
    // texts counts as accepted and turns both fields green.
    if (r == "errIP") {
        ip_status_[i] = 1;
        port_status_[i] = 0;
    } else if (r == "errPORT") {
        ip_status_[i] = 0;
        port_status_[i] = 1;
    } else if (r == "errDIV") {
        ip_status_[i] = 1;
        port_status_[i] = 1;
    } else {
        ip_status_[i] = 2;
        port_status_[i] = 2;
    }
    // Waiting events, focus changes among them, are handled first, so that the colouring of this
    // camera comes after them.
    QCoreApplication::processEvents();
    Aktualisiere_Kamerafelder(c);
    QCoreApplication::processEvents();
    // When both were rejected, the second call wins and the cursor ends up in the port field.
    if (ip_status_[i] == 1) Text_[3][i]->setFocus();
    if (port_status_[i] == 1) Text_[4][i]->setFocus();
}

// A changed address or port is unchecked again. The colour itself follows at the next
// Aktualisiere_Kamerafelder.
void IP_Kameras::Text3_Change(int c) { ip_status_[static_cast<std::size_t>(c)] = 0; }
void IP_Kameras::Text4_Change(int c) { port_status_[static_cast<std::size_t>(c)] = 0; }

// Empties the row on screen only; the project keeps the camera until Command1_Click, and
// cancelling brings it back.
void IP_Kameras::Command4_Click(int c) {
    if (k_.melder.zeigen(Meldung{"Wollen Sie diese Kamera und alle Einstellungen wirklich löschen?",
                                 Knoepfe::OKAbbrechen, Symbol::Keins, {}, 0}) != Knopf::OK)
        return;
    const auto i = static_cast<std::size_t>(c);
    for (int n = 1; n <= 8; ++n) Text_[static_cast<std::size_t>(n)][i]->clear();
    Check_[1][i]->setChecked(false);
    for (int n = 9; n <= 12; ++n) Text_[static_cast<std::size_t>(n)][i]->clear();
    Combo_[2][i]->setCurrentIndex(0);
    // Must follow the clearing above: setCurrentIndex does not call the handler, and the handler
    // puts "0" and "-" into the emptied key fields.
    Combo2_Click(c);
    Combo_[3][i]->setCurrentIndex(0);
    Combo3_Click(c);
    for (int n = 2; n <= 7; ++n) Check_[static_cast<std::size_t>(n)][i]->setChecked(false);
}

// The network settings below are shown only with the window's full height:
// while it is short they are hidden, so no key reaches a box one cannot see.
void IP_Kameras::Command3_Click() {
    Frame1_->show();
    setFixedSize(twips_innenmass(kBreite, kHoehe_gross));
}

void IP_Kameras::Command2_Click() {
    Frame1_->hide();
    setFixedSize(twips_innenmass(kBreite, kHoehe_klein));
}

void IP_Kameras::Command1_Click() {
    // A value holding one of the record's tags would be split at the wrong
    // place when the project is read again.
    for (int c = 0; c < kN; ++c) {
        for (int n = 1; n <= 12; ++n) {
            QLineEdit* t = Text_[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)];
            if (enthaelt_Kameratag(s(t->text()))) {
                melden(k_.melder, "Die Zeichenfolgen \"@01#\" bis \"@14#\" sind in den Kameraeinstellungen nicht "
                                  "erlaubt. Bitte ändern Sie die Eingabe bei Kamera " +
                                      std::to_string(c + 1) + ".",
                       Symbol::Ausrufezeichen);
                // The offending text may sit in a held field or in the hidden network part, where
                // it cannot take the focus; the message then only names the camera.
                if (t->isVisible()) t->setFocus();
                return;
            }
        }
    }
    // The app is given the six ports from the stream pool on; the export
    // would leave a camera without them out.
    for (int c = 0; c < kN; ++c) {
        QLineEdit* pool = Text_[6][static_cast<std::size_t>(c)];
        // Cameras that are not active are checked too, so a wrong pool in any row stops the
        // saving.
        if (Kamera_Streampool_Port(s(pool->text()))) continue;
        melden(k_.melder,
               "Der Streampool von Kamera " + std::to_string(c + 1) + " muss eine Portnummer von 0 bis " +
                   std::to_string(kStreampool_hoechster) +
                   " sein (ohne Punkt oder andere Zeichen): Die App erhält die sechs Ports ab dieser Nummer.",
               Symbol::Ausrufezeichen);
        // The pool field lies in the network part, which must be shown before the field can take
        // the focus.
        Command3_Click();
        pool->setFocus();
        return;
    }
    Projekt& p = k_.p();
    for (int c = 0; c < kN; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const Kamera_Einstellungen e = eingabe(c);
        // A camera the user left alone stays as stored, byte for byte: a
        // damaged record keeps what could not be read of it, and a slot never
        // filled keeps its placeholder.
        if (e == geladen_[i]) continue;
        // The single values go in first, because the record is then built from the project and not
        // from e.
        Kamera_schreiben(p, c, e);
        p.Kamera_Datensatz[i] = Kamera_Datensatz_bilden(p, c);
    }
    // The unsaved mark follows what was written (aenderungen_verfolgen).
    accept();
}

// Calls the base class directly, so this button closes without the question that the override
// asks.
void IP_Kameras::Command6_Click() { QDialog::reject(); }

// Escape and the close box end up here. The comparison is by content: a value changed and then set
// back is no edit. When dropping is refused, the window stays open.
void IP_Kameras::reject() {
    bool bearbeitet = false;
    for (int c = 0; c < kN; ++c) bearbeitet = bearbeitet || eingabe(c) != geladen_[static_cast<std::size_t>(c)];
    if (verwerfen_erlaubt(k_.melder, bearbeitet)) QDialog::reject();
}

// Reads one row back into the positions Form_Load took it from. Both geladen_ and the later
// comparisons come from here, so a new field must be added in both places or its edits would go
// unnoticed.
Kamera_Einstellungen IP_Kameras::eingabe(int c) const {
    const auto i = static_cast<std::size_t>(c);
    Kamera_Einstellungen e;
    for (int n = 1; n <= 8; ++n) e[static_cast<std::size_t>(n - 1)] = s(Text_[static_cast<std::size_t>(n)][i]->text());
    e[8] = Check_[1][i]->isChecked() ? "1" : "0";
    Kamerafunktionen f{};
    // Boxes 2 to 7 map to features 0 to 5, as in loading, and are packed into one number stored as
    // text.
    for (int b = 0; b < 6; ++b) f[static_cast<std::size_t>(b)] = Check_[static_cast<std::size_t>(b + 2)][i]->isChecked();
    e[9] = std::to_string(Kamerafunktionen_kodieren(f));
    for (int n = 9; n <= 12; ++n) e[static_cast<std::size_t>(n + 1)] = s(Text_[static_cast<std::size_t>(n)][i]->text());
    return e;
}

} // namespace rir
