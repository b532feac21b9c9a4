#include "inputs4/einmask.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "inputs4/bildtypen.h"
#include "inputs4/tasterbild.h"
#include "inputs4/treffer.h"
#include "platform/fenster/abdeckung.h"
#include "platform/fenster/steuerelemente.h"
#include "platform/fenster/tabfolge.h"
#include "platform/twips.h"

namespace rir {

namespace {

// A type button: a small picture of its type above its caption, which wraps.
class Typknopf : public QPushButton {
public:
    Typknopf(const QString& text, int bild, QWidget* eltern) : QPushButton(text, eltern), bild_(bild) {}

protected:
    QRectF text_bereich() const {
        const QRectF innen = QRectF(rect()).adjusted(4, 4, -4, -4);
        return {innen.left(), innen.top() + innen.height() * 0.55, innen.width(), innen.height() * 0.45};
    }
    // Where the caption wraps, for whoever checks that it fits.
    void resizeEvent(QResizeEvent* e) override {
        setProperty("umbruchbereich", text_bereich().toRect());
        QPushButton::resizeEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        p.drawControl(QStyle::CE_PushButton, o);
        const QRectF innen = QRectF(rect()).adjusted(4, 4, -4, -4);
        const QRectF text_bereich = this->text_bereich();
        const Platz g = Bildgroesse(bild_);
        const double hoehe = innen.height() * 0.5;
        const double breite = std::min(innen.width(), hoehe * g.links / g.oben);
        const double h = breite * g.oben / g.links;
        if (isEnabled()) p.setOpacity(1.0);
        else p.setOpacity(0.4);
        Tasterbild_zeichnen(p, bild_, QRectF(innen.center().x() - breite / 2, innen.top(), breite, h));
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // The access key underlined where the style shows it, as on other buttons.
        const int zugriff = style()->styleHint(QStyle::SH_UnderlineShortcut, &o, this) ? Qt::TextShowMnemonic
                                                                                       : Qt::TextHideMnemonic;
        p.drawText(text_bereich, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | zugriff, text());
    }

private:
    int bild_;
};

} // namespace

Linie::Linie(const QString& name, int x1, int y1, int x2, int y2, QWidget* parent)
    : QWidget(parent), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
}

void Linie::ende_setzen(int x2, int y2) {
    x2_ = x2;
    y2_ = y2;
    update();
}

void Linie::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(twips(x1_), twips(y1_), twips(x2_), twips(y2_));
}

Einmask::Einmask(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName(QStringLiteral("Einmask"));
    setFixedSize(twips(12240), twips(8685));

    Frame1_ = rahmen(this, QStringLiteral("Frame1"), QStringLiteral("VEZuz-Baugruppe auswählen"), 120, 120, 4095, 8415);
    for (int g = 0; g < 16; ++g) {
        auto* b = new QRadioButton(q(Seiten_Titel(g)), Frame1_);
        b->setObjectName(feldname("Grp", g));
        twips_setzen(b, g < 8 ? 120 : 1440, 360 + 240 * (g % 8), 1215, 195);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        Grp_[static_cast<std::size_t>(g)] = b;
        connect(b, &QRadioButton::clicked, this, [this, g] { Grp_Click(g); });
    }
    const struct {
        const char* text;
        int links, oben, breite;
        const char* hinweis;
    } koepfe[] = {
        {"Nr.", 120, 2400, 615, "Nummer der VEZuz-Baugruppe"},
        {"Bezeichnung", 840, 2400, 2040, "Standort der Baugruppe, z.B. Kinderzimmer 1. OG"},
        // Raised above the row of headings, where it has room to the left
        // over its check boxes and ends where "Löschen" begins.
        {"Thermo", 2760, 2145, 720,
         "Thermostatfunktion für Eingang 1: Dieser wird vom VEVavezov regelmässig abgefragt."},
        {"Löschen", 3360, 2400, 675, "Löscht alle Texte und Funktionen dieser VEZuz-Baugruppe"},
    };
    for (int i = 0; i < 4; ++i)
        Text5_[static_cast<std::size_t>(i)] = kopf(Frame1_, feldname("Text5", i), koepfe[i].text, koepfe[i].hinweis,
                                                   koepfe[i].links, koepfe[i].oben, koepfe[i].breite, 255);
    for (int r = 0; r < 16; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const int y = 2640 + 360 * r;
        E0_[i] = beschriftung(Frame1_, feldname("E0", r), {}, 120, y, 615, 255);
        E0_[i]->installEventFilter(this);
        Check1_[i] = kaestchen(Frame1_, feldname("Check1", r), {}, 3120, y, 255, 255);
        connect(Check1_[i], &QCheckBox::toggled, this, [this, r] { Check1_Click(r); });
        Etxt_[i] = textfeld(Frame1_, feldname("Etxt", r), 840, y, 2175, 285);
        namensfeld(Etxt_[i], k_.melder);
        Etxt_[i]->installEventFilter(this);
        // Only the user's typing stores: a stored text longer than the box
        // holds would otherwise be cut by being shown.
        connect(Etxt_[i], &QLineEdit::textEdited, this, [this, r] { Etxt_Change(r); });
        Delete_[i] = knopf(Frame1_, feldname("Delete", r), QStringLiteral("X"), 3600, y, 255, 255);
        connect(Delete_[i], &QPushButton::clicked, this, [this, r] { Delete_Click(r); });
    }

    Frame5_ = rahmen(this, QStringLiteral("Frame5"), QStringLiteral("Eingänge"), 4320, 120, 7815, 1695);
    const struct {
        int n, links;
        const char* text;
        const char* hinweis;
        int bild;
    } knoepfe[] = {
        {11, 120, "Taster Feller Edizio &Due", "Taster Feller Edizio Due", 38},
        {10, 1320, "Di&verse Taster", "Verschiedene Taster oder Beo4 auswählen", 5},
        {6, 2520, "IR-Sender Feller kl&ein", "Handsender Feller Beamit", 6},
        {7, 3720, "IR-Sender Feller &gross", "Mehrfachsender Feller BeamIt", 7},
        {8, 4920, "VEZuz-S4&h", "Eingangsbaugruppe für Bewegungsgeber und andere Eingabegeräte mit 230 VAC", 8},
        {9, 6600, "&Universell", "Universelle Darstellung einer Eingangsbaugruppe", 9},
    };
    for (int n = 0; n < 6; ++n) {
        auto* b = new QPushButton(QStringLiteral("dummy"), Frame5_);
        b->setObjectName(feldname("Auswahl", n));
        twips_setzen(b, 120 + 1200 * n, 1560, 1095, 1095);
        b->hide();
        Auswahl_[static_cast<std::size_t>(n)] = b;
    }
    for (const auto& kn : knoepfe) {
        auto* b = new Typknopf(QString::fromUtf8(kn.text), kn.bild, Frame5_);
        b->setObjectName(feldname("Auswahl", kn.n));
        b->setToolTip(QString::fromUtf8(kn.hinweis));
        twips_setzen(b, kn.links, 360, 1095, 1095);
        b->setAutoDefault(false);
        Auswahl_[static_cast<std::size_t>(kn.n)] = b;
    }
    for (int n = 0; n < 12; ++n) {
        auto* b = Auswahl_[static_cast<std::size_t>(n)];
        connect(b, &QPushButton::released, this, [this, n] { Auswahl_MouseUp(n); });
        connect(b, &QPushButton::clicked, this, [this, n] { Auswahl_Click(n); });
    }
    Command1_ = knopf(Frame5_, QStringLiteral("Command1"), QStringLiteral("IR-Sender &löschen"), 2520, 1080, 2295, 375);
    connect(Command1_, &QPushButton::clicked, this, &Einmask::Command1_Click);

    Frame3_ = rahmen(this, QStringLiteral("Frame3"), QStringLiteral("Funktionen bestimmen"), 4320, 1920, 7815, 5775);
    Position_info_ = new QLineEdit(Frame3_);
    Position_info_->setObjectName(QStringLiteral("Position_info"));
    Position_info_->setToolTip(
        QStringLiteral("Keine Eingabe möglich: Standort der Baugruppe, z.B. Kinderzimmer 1. OG"));
    twips_setzen(Position_info_, 2760, 360, 2295, 285);

    Frame4_ = new QWidget(Frame3_);
    Frame4_->setObjectName(QStringLiteral("Frame4"));
    twips_setzen(Frame4_, 120, 720, 7575, 4215);
    for (int i = 0; i < kBilder; ++i) {
        auto* b = new Tasterbild(i, Frame4_);
        b->hide();
        connect(b, &Tasterbild::bewegt, this, [this, i](double x, double y) { Image1_MouseMove(i, x, y); });
        connect(b, &Tasterbild::geklickt, this, [this, i] { Image1_Click(i); });
        // From one key text Tab goes on to the next, by key number: the LED
        // lists, where a letter picks a link, the picture and the key
        // buttons, where Return opens a key, follow.
        tastenfeld_teil(b, Tastenfeldteil::Bild);
        Image1_[static_cast<std::size_t>(i)] = b;
    }
    const struct {
        const char* text;
        int links, oben;
    } schalter[] = {{"1", 3120, 720}, {"2", 3120, 1440}, {"3", 3840, 720}, {"4", 3840, 1440}};
    for (int s = 0; s < 4; ++s) {
        auto* b = new QPushButton(QString::fromLatin1(schalter[s].text), Frame4_);
        b->setObjectName(feldname("Switch", s));
        b->setToolTip(QStringLiteral("Dieser Taste Ausgänge und Funktionen zuweisen"));
        twips_setzen(b, schalter[s].links, schalter[s].oben, 615, 615);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, s] { Switch_Click(s); });
        tastenfeld_teil(b, Tastenfeldteil::Knopf, s);
        Switch_[static_cast<std::size_t>(s)] = b;
    }
    for (int l = 0; l < 5; ++l) {
        const auto& e = kLine1[static_cast<std::size_t>(l)];
        Line1_[static_cast<std::size_t>(l)] = new Linie(feldname("Line1", l), e.x1, e.y1, e.x2, e.y2, Frame4_);
    }
    for (int l = 0; l < 4; ++l) {
        const auto& e = kLine70[static_cast<std::size_t>(l)];
        Line70_[static_cast<std::size_t>(l)] = new Linie(feldname("Line70", l), e.x1, e.y1, e.x2, e.y2, Frame4_);
        Line70_[static_cast<std::size_t>(l)]->hide();
    }
    Label3_ = new QLabel(Frame4_);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->setWordWrap(true);
    twips_setzen(Label3_, 120, 3600, 7335, 735);

    const char* stxt_hinweis[4] = {"Eingang 1 bezeichnen, z.B. Licht Decke", "Eingang 2 bezeichnen, z.B. Licht Steckdose",
                                   "Eingang 3 bezeichnen, z.B. Store auf", "Eingang 4 bezeichnen, z.B. Store ab"};
    const Platz orte[4] = {{120, 1080}, {120, 2280}, {5280, 1080}, {5280, 2280}};
    for (int kk = 0; kk < 4; ++kk) {
        const auto i = static_cast<std::size_t>(kk);
        Stxt_[i] = new QLineEdit(Frame3_);
        Stxt_[i]->setObjectName(feldname("Stxt", kk));
        Stxt_[i]->setToolTip(QString::fromUtf8(stxt_hinweis[kk]));
        twips_setzen(Stxt_[i], orte[kk].links, orte[kk].oben, 2415, 285);
        namensfeld(Stxt_[i], k_.melder);
        Stxt_[i]->installEventFilter(this);
        // Only the user's typing stores, as in the module texts: a stored
        // text longer than the box holds would otherwise be cut by a click
        // into the box and out again.
        connect(Stxt_[i], &QLineEdit::textEdited, this, [this, kk] { Stxt_Change(kk); });
        Combo_LED_[i] = new QComboBox(Frame3_);
        Combo_LED_[i]->setObjectName(feldname("Combo_LED", kk));
        Combo_LED_[i]->setToolTip(QStringLiteral("LED %1 mit Ausgang verknüpfen").arg(kk + 1));
        twips_setzen(Combo_LED_[i], orte[kk].links, orte[kk].oben + 360, 2415, 315);
        connect(Combo_LED_[i], &QComboBox::activated, this, [this, kk] { Combo_LED_Click(kk); });
        tastenfeld_teil(Stxt_[i], Tastenfeldteil::Text, kk);
        tastenfeld_teil(Combo_LED_[i], Tastenfeldteil::Led, kk);
    }

    Command2_ = knopf(this, QStringLiteral("Command2"), QStringLiteral("&Konvertier-Hilfe"), 4320, 8160, 1575, 375);
    connect(Command2_, &QPushButton::clicked, this, &Einmask::Command2_Click);
    close_ = knopf(this, QStringLiteral("close"), QStringLiteral("&Schliessen"), 11040, 8160, 1095, 375);
    connect(close_, &QPushButton::clicked, this, &Einmask::close_Click);

    Frame2_ = new QGroupBox(QStringLiteral("Konvertier-Hilfe"), this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    // 240 twips wider (to the left) than first laid out: the longest help line needs it.
    twips_setzen(Frame2_, 4320, 4920, 7695, 3015);
    faerben(Frame2_, kHellgelb);
    const struct {
        int oben;
        const char* text;
    } hilfe[] = {
        {360, "@qe   für VEZuz-S8h"},
        {600, "@pr    für Philips Pronto"},
        {840, "@me   für Mehrfachsender Feller"},
        {1080, "@di     für Display-Thermostat"},
        {1320, "@dr     für Dreh-Thermostat"},
        {1560, "@wa   für Wandsender Feller"},
        {1920, "Diese Codes müssen unter \"Bezeichnung\" ganz links eingegeben werden und zwar nur bei der"},
        {2160, "Basisadresse (erste Adresse). Nur so kann anschliessend der Konverter die richtigen Bilder zuordnen."},
    };
    for (int i = 0; i < 8; ++i) {
        beschriftung(Frame2_, feldname("Label10", i), QString::fromUtf8(hilfe[i].text), 120, hilfe[i].oben, 7455, 240);
    }
    Command3_ = knopf(Frame2_, QStringLiteral("Command3"), QStringLiteral("S&chliessen"), 120, 2520, 1095, 375);
    connect(Command3_, &QPushButton::clicked, this, &Einmask::Command3_Click);
    // The help lies over the rows: they rest while it is shown.
    Frame2_->setAutoFillBackground(true);
    abdeckend(Frame2_);

    for (QWidget* w : {static_cast<QWidget*>(Frame1_), static_cast<QWidget*>(Frame3_), static_cast<QWidget*>(Frame5_)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    tastatur_einrichten();
    Form_Load();
}

int Einmask::modul() const { return k_.auswahl.Akt_Gruppe * 16 + Akt_Zeile_; }

void Einmask::Form_Load() {
    Projekt& p = k_.p();
    Frame2_->hide();
    aenderungen_verfolgen(this, p);
    setWindowTitle(QStringLiteral("Eingänge - ") + q(p.Projekt_Pfad));
    faerben(Position_info_, kGelb);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    for (int i = 0; i <= 34; ++i) Image1_[static_cast<std::size_t>(i)]->hide();
    for (auto* s : Switch_) s->hide();
    for (auto* l : Line1_) l->hide();
    for (auto* s : Stxt_) s->hide();
    Command1_->hide();

    mehrfach_ = Mehrfachsender_suchen(p);
    // Said here, where the sender's pictures are shown and it can be removed;
    // nothing else in the program reads the picture types.
    if (const auto hinweis = Mehrfachsender_Seitenhinweis(p)) k_.melder.zeigen(*hinweis);

    k_.auswahl.Akt_Gruppe = 0;
    for (int r = 0; r < 16; ++r) {
        name_zeigen(Etxt_[static_cast<std::size_t>(r)], p.BaugruppeText[static_cast<std::size_t>(r)]);
        E0_[static_cast<std::size_t>(r)]->setText(QString::number(r));
    }

    for (auto* e : E0_) e->setToolTip(QStringLiteral("Keine Funktion"));
    for (auto* e : Etxt_) e->setToolTip(QStringLiteral("Text: Position der Baugruppe, z. B. 'Küche hinten'"));
    for (auto* s : Stxt_) s->setToolTip(QStringLiteral("Text: Funktion der Taste, z. B. 'Licht TV'"));
    for (auto* s : Switch_) s->setToolTip(QStringLiteral("Dieser Taste Ausgänge und Funktionen zuweisen"));
    Listen_fuellen_ = 1;
    for (auto* c : Combo_LED_) c->setToolTip(QStringLiteral("Den gewünschten Ausgang oder 'Immer aus / ein' anwählen"));
    Listen_fuellen_ = 0;
    for (auto* c : Check1_)
        c->setToolTip(QStringLiteral("Thermostatfunktion für Eingang 1: Dieser wird ca. alle 4 Minuten vom VEVavezov "
                                     "abgefragt und wie ein Ereignis behandelt."));
    nur_anzeige(Position_info_);

    for (int g = 0; g < 16; ++g) {
        k_.auswahl.Akt_Gruppe = static_cast<i16>(g);
        MarkiereFunktionen();
    }
    k_.auswahl.Akt_Gruppe = 0;
    FuelleLedListen();

    Grp_[0]->setChecked(true);
    Grp_Click(0);
    Fokus_gesetzt_ = 0;
    QApplication::restoreOverrideCursor();
}

void Einmask::Grp_Click(int g) {
    Projekt& p = k_.p();
    k_.auswahl.Akt_Gruppe = static_cast<i16>(g);
    Akt_Zeile_ = 0;
    for (int r = 0; r < 16; ++r) {
        const int a = g * 16 + r;
        E0_[static_cast<std::size_t>(r)]->setText(QStringLiteral("I%1").arg(a));
        name_zeigen(Etxt_[static_cast<std::size_t>(r)], p.BaugruppeText[static_cast<std::size_t>(a)]);
    }
    // The key texts and LED lists belong to no row until one is selected:
    // empty and disabled, and no row is highlighted.
    stxt_eingang_ = -1;
    bild_zeigen(p.TasterTyp[static_cast<std::size_t>(g * 16)]);
    Position_info_->clear();
    // Every page change comes here (a click, the arrow keys, the load): the
    // row marks are those of the page now shown.
    MarkiereFunktionen();
    for (auto* s : Stxt_) {
        s->clear();
        s->setEnabled(false);
    }
    Listen_fuellen_ = 1;
    for (auto* c : Combo_LED_) {
        liste_setzen(c, -1);
        c->setEnabled(false);
    }
    Listen_fuellen_ = 0;
    for (auto* e : Etxt_) faerben(e, palette().color(QPalette::Window));
    zeilenbreiten();
    for (int r = 0; r < 16; ++r)
        haken_setzen(Check1_[static_cast<std::size_t>(r)], p.ThermoFlag[static_cast<std::size_t>(g * 16 + r)] != 0);
    Fokus_gesetzt_ = 0;
}

void Einmask::Maus_ueber_Rahmen() {
    if (Fokus_gesetzt_ != 0) return;
    zeile_fokussieren(0);
    Fokus_gesetzt_ = 1;
}

void Einmask::E0_Click(int r) { zeile_fokussieren(r); }

bool Einmask::zeile_gewaehlt(int r) const { return stxt_eingang_ == k_.auswahl.Akt_Gruppe * 64 + r * 4; }

void Einmask::zeile_fokussieren(int r) {
    QLineEdit* t = Etxt_[static_cast<std::size_t>(r)];
    if (t->hasFocus()) {
        // After a page change the box may keep the focus while its row is not selected.
        if (!zeile_gewaehlt(r)) Etxt_GotFocus(r);
        return;
    }
    code_fokus_ = true;
    t->setFocus(Qt::OtherFocusReason);
    code_fokus_ = false;
    Etxt_GotFocus(r);
}

void Einmask::Etxt_GotFocus(int r) {
    Projekt& p = k_.p();
    const int g = k_.auswahl.Akt_Gruppe;
    Fokus_Zeile_ = r;
    Akt_Zeile_ = r;
    Position_info_->setText(Etxt_[static_cast<std::size_t>(r)]->text());
    const QColor grund = palette().color(QPalette::Window);
    for (int x = 0; x < 16; ++x) faerben(Etxt_[static_cast<std::size_t>(x)], x == r ? kGelb : grund);
    zeilenbreiten();
    stxt_eingang_ = g * 64 + r * 4;
    MarkiereFunktionen();
    for (int kk = 0; kk < 4; ++kk) {
        name_zeigen(Stxt_[static_cast<std::size_t>(kk)], p.EingangText[static_cast<std::size_t>(stxt_eingang_ + kk)]);
        Stxt_[static_cast<std::size_t>(kk)]->setEnabled(true);
    }
    bild_zeigen(p.TasterTyp[static_cast<std::size_t>(g * 16 + r)]);
    Listen_fuellen_ = 1;
    for (int kk = 0; kk < 4; ++kk) {
        QComboBox* c = Combo_LED_[static_cast<std::size_t>(kk)];
        liste_setzen(c, p.LedAusgang[static_cast<std::size_t>(stxt_eingang_ + kk)]);
        c->setEnabled(true);
    }
    Listen_fuellen_ = 0;
}

// A multi-sender's rows have a wide box that covers the check box: a
// multi-sender has no thermostat input (its flags were cleared when it was
// set up), so the box is out of use there, for Tab and Space too. The widths
// are those of the page shown.
void Einmask::zeilenbreiten() {
    for (int x = 0; x < 16; ++x) {
        QLineEdit* t = Etxt_[static_cast<std::size_t>(x)];
        const bool mehrfach = Mehrfachsender_Anfang(k_.p(), k_.auswahl.Akt_Gruppe * 16 + x).has_value();
        t->resize(twips(mehrfach ? 2532 : 2175), t->height());
        Check1_[static_cast<std::size_t>(x)]->setEnabled(!mehrfach);
        if (mehrfach) t->raise();
        else Check1_[static_cast<std::size_t>(x)]->raise();
    }
}

// Typing in a row's name selects the row, as a click does; passing it with Tab does not.
void Einmask::Etxt_Change(int r) {
    if (!zeile_gewaehlt(r)) Etxt_GotFocus(r);
    const QString t = Etxt_[static_cast<std::size_t>(r)]->text();
    Position_info_->setText(t);
    k_.p().BaugruppeText[static_cast<std::size_t>(k_.auswahl.Akt_Gruppe * 16 + r)] = t.toStdString();
}

// The box above the key texts names the row they belong to, not one Tab passed.
void Einmask::Etxt_LostFocus(int r) {
    if (zeile_gewaehlt(r)) Position_info_->setText(Etxt_[static_cast<std::size_t>(r)]->text());
}

// Return selects the row and leads to its own key texts.
bool Einmask::Etxt_KeyPress(int r, int taste) {
    if (taste != 13) return false;
    if (!zeile_gewaehlt(r)) Etxt_GotFocus(r);
    for (auto* s : Stxt_) {
        if (s->isVisibleTo(this)) {
            s->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool Einmask::Stxt_KeyPress(int kk, int taste) {
    if (taste != 13) return false;
    if (kk < 3 && Stxt_[static_cast<std::size_t>(kk + 1)]->isVisibleTo(this))
        Stxt_[static_cast<std::size_t>(kk + 1)]->setFocus(Qt::TabFocusReason);
    else
        zeile_fokussieren(Akt_Zeile_);
    return true;
}

void Einmask::Check1_Click(int r) {
    const int a = k_.auswahl.Akt_Gruppe * 16 + r;
    QCheckBox* haken = Check1_[static_cast<std::size_t>(r)];
    if (const auto nein = Thermo_waehlen(k_.p(), a, haken->isChecked() ? 1 : 0)) {
        // A flag the installation tree decides stays its type's: the box
        // goes back to it and says why.
        haken_setzen(haken, k_.p().ThermoFlag[static_cast<std::size_t>(a)] != 0);
        k_.melder.zeigen(*nein);
    }
}

void Einmask::Delete_Click(int r) { LoescheBaugruppe(r); }

// The text goes to the row the box shows, never to one it was not filled from.
void Einmask::Stxt_Change(int kk) {
    if (stxt_eingang_ < 0) return;
    k_.p().EingangText[static_cast<std::size_t>(stxt_eingang_ + kk)] =
        Stxt_[static_cast<std::size_t>(kk)]->text().toStdString();
}

// The choice goes to the row the lists show, never to one they were not filled from.
void Einmask::Combo_LED_Click(int kk) {
    if (Listen_fuellen_ == 1 || stxt_eingang_ < 0) return;
    const int wahl = Combo_LED_[static_cast<std::size_t>(kk)]->currentIndex();
    if (wahl < 0 || wahl >= kLedEintraege) return;
    // An input a device of the installation tree holds keeps the choice in
    // that device's key slot too, or the refusal says why.
    if (const auto nein = Eingang_LED_waehlen(k_.p(), stxt_eingang_ + kk, wahl)) k_.melder.zeigen(*nein);
    // The list had the focus: the row is selected anew.
    const int r = (stxt_eingang_ / 4) % 16;
    Etxt_[static_cast<std::size_t>(r)]->clearFocus();
    zeile_fokussieren(r);
}

// The keys are those of the picture shown, which is the current row's (after
// a page change row 0's): that row is selected and its input opened, and the
// editor's title names the module and the input.
void Einmask::Switch_Click(int kk) {
    // The key opened is the one the picture's focus frame shows, however it
    // was opened (the picture, its key button, the keyboard).
    bild_taste_ = kk;
    zeile_fokussieren(Akt_Zeile_);
    const int eingang = k_.auswahl.Akt_Gruppe * 64 + Akt_Zeile_ * 4 + kk;
    k_.auswahl.Akt_Taste = static_cast<i16>(eingang);
    k_.auswahl.Ereignis_Titel = Tastentitel(eingang, Etxt_[static_cast<std::size_t>(Akt_Zeile_)]->text().toStdString(),
                                            Stxt_[static_cast<std::size_t>(kk)]->text().toStdString());
    k_.starter.oeffnen("Actmask", k_, this);
    FuelleLedListen();
    // The action editor set the input's has-action flag with its actions:
    // select the row again so the marks show them.
    Etxt_GotFocus(Akt_Zeile_);
}

void Einmask::Image1_MouseMove(int, double x, double y) {
    Maus_X_ = Twips_runden(x);
    Maus_Y_ = Twips_runden(y);
}

void Einmask::Image1_Click(int i) {
    if (i == 9 || i < 0 || i >= kBilder) return;
    if (i != kMehrfachsender) {
        for (int kk : Tasten_getroffen(i, Maus_X_, Maus_Y_)) Switch_Click(kk);
        return;
    }
    const auto seite = Mehrfachsender_Seite(Maus_X_, Maus_Y_);
    if (!seite) return;
    const Projekt& p = k_.p();
    if (p.TasterTyp[static_cast<std::size_t>(modul())] != *seite) {
        // Another part of the sender: its own module's row is selected, never
        // this row's input opened for a key of another module.
        const auto anfang = Mehrfachsender_Anfang(p, modul());
        if (!anfang) return;
        const int ziel = *anfang + (*seite - kMehrfachseite0);
        const bool da = ziel >= 0 && ziel < kBusadressen && p.TasterTyp[static_cast<std::size_t>(ziel)] == *seite;
        if (da && ziel / 16 == k_.auswahl.Akt_Gruppe) {
            zeile_fokussieren(ziel % 16);
            return;
        }
        k_.melder.zeigen(Meldung{
            da ? "Dieser Teil des Mehrfachsenders gehört zu I" + std::to_string(ziel) + " auf der Seite \"" +
                     Seiten_Titel(ziel / 16) + "\"."
               : std::string("Dieser Teil des Mehrfachsenders gehört zu keiner Baugruppe."),
            Knoepfe::OK, Symbol::Information, "Mehrfachsender", 0});
        return;
    }
    for (int kk : Mehrfachsender_Tasten(*seite, Maus_X_, Maus_Y_)) Switch_Click(kk);
}

void Einmask::Auswahl_Click(int n) {
    Projekt& p = k_.p();
    if (Mehrfachsender_Anfang(p, modul())) {
        // The layout disables the buttons on a sender's page; should one be reached, it says why.
        k_.melder.zeigen(Meldung{"I" + std::to_string(modul()) +
                                     " gehört zu einem Mehrfachsender. Löschen Sie zuerst den IR-Sender (\"IR-Sender "
                                     "löschen\"), um hier einen anderen Taster zu wählen.",
                                 Knoepfe::OK, Symbol::Information, "Mehrfachsender", 0});
        return;
    }
    TasterTyp_vorher_ = p.TasterTyp[static_cast<std::size_t>(modul())];
    if (n == kMehrfachsender) {
        const Knopf a = k_.melder.zeigen(
            Meldung{"Dieser Vorgang löscht auf dieser und den folgenden 5 Zeilen die Bildinformation.\r\n"
                    "Die konfigurierten Funktionen bleiben aber erhalten.\r\n\r\n\r\n",
                    Knoepfe::OKAbbrechen, Symbol::Frage, "Mehrfachsender", 0});
        if (a == Knopf::OK) ZeigeTasterbild(kMehrfachsender);
        return;
    }
    if (n == 10 || n == 11) {
        const i16 gespeichert = p.TasterTyp[static_cast<std::size_t>(modul())];
        p.TasterTypWahl = gespeichert;
        k_.starter.oeffnen(n == 10 ? "Auswahl_Taster" : "Auswahl_Taster_2", k_, this);
        // Closed without a choice, the picker leaves the stored type: the
        // module is laid out again as it stands, and nothing is stored or set
        // up (a stored 7, which no window keeps, is no choice of the sender).
        if (p.TasterTypWahl == gespeichert) bild_zeigen(gespeichert);
        else ZeigeTasterbild(p.TasterTypWahl);
        return;
    }
    ZeigeTasterbild(n);
}

// The type buttons belong to the picture shown, whose row they select (after
// a page change row 0, not a row of the page left): so they never reach a
// multi-sender's module, for which the layout disables them.
void Einmask::Auswahl_MouseUp(int) { zeile_fokussieren(Akt_Zeile_); }

// Removes the multi-sender whose page the window shows (the button is shown
// only there), whichever multi-sender the load found and wherever it starts.
void Einmask::Command1_Click() {
    if (!Mehrfachsender_Anfang(k_.p(), modul())) return;
    if (k_.melder.zeigen(Mehrfachsender_Loeschen_Frage()) != Knopf::Ja) return;
    Mehrfachsender_aufheben(k_.p(), mehrfach_, modul());
    Etxt_[static_cast<std::size_t>(Akt_Zeile_)]->clearFocus();
    zeile_fokussieren(Akt_Zeile_);
}

void Einmask::Command2_Click() { Frame2_->show(); }
void Einmask::Command3_Click() { Frame2_->hide(); }

void Einmask::close_Click() {
    // The module and key texts are stored as they are typed, the thermostat flags as they are clicked.
    QDialog::accept();
}

// There is no cancel: Esc and the close box leave like the close button.
void Einmask::reject() { close_Click(); }

void Einmask::markieren(QWidget* w, bool kursiv_, bool farbe) {
    kursiv(w, kursiv_);
    if (farbe) faerben(w, kursiv_ ? kHellrot : palette().color(QPalette::Button));
}

void Einmask::MarkiereFunktionen() {
    const int g = k_.auswahl.Akt_Gruppe;
    for (auto* s : Stxt_) kursiv(s, false);
    kursiv(Position_info_, false);
    markieren(Grp_[static_cast<std::size_t>(g)], false, true);
    const Seitenmarken m = Seite_markieren(k_.p(), g);
    for (int a = 0; a < 16; ++a) {
        const auto i = static_cast<std::size_t>(a);
        markieren(E0_[i], false, true);
        kursiv(Etxt_[i], false);
        for (int kk = 0; kk < 4; ++kk) {
            if (!m.taste[i][static_cast<std::size_t>(kk)]) continue;
            markieren(E0_[i], true, true);
            kursiv(Etxt_[i], true);
            // The key texts and the box above them carry the marks of the row they show, if any.
            if (zeile_gewaehlt(a)) {
                kursiv(Stxt_[static_cast<std::size_t>(kk)], true);
                kursiv(Position_info_, true);
            }
        }
    }
    if (m.seite()) markieren(Grp_[static_cast<std::size_t>(g)], true, true);
}

void Einmask::FuelleLedListen() {
    Listen_fuellen_ = 1;
    QStringList eintraege;
    eintraege.reserve(kLedEintraege);
    for (int i = 0; i < kLedEintraege; ++i) eintraege << q(Led_Eintrag(k_.p(), i));
    for (auto* c : Combo_LED_) {
        c->clear();
        c->addItems(eintraege);
        c->setCurrentIndex(-1);
    }
    Listen_fuellen_ = 0;
}

void Einmask::LoescheBaugruppe(int r) {
    if (k_.melder.zeigen(Loeschen_Frage()) != Knopf::Ja) return;
    const int a = k_.auswahl.Akt_Gruppe * 16 + r;
    Etxt_[static_cast<std::size_t>(r)]->clear();
    k_.p().BaugruppeText[static_cast<std::size_t>(a)].clear();
    Baugruppe_loeschen(k_.p(), a);
    Etxt_[static_cast<std::size_t>(r)]->clearFocus();
    zeile_fokussieren(r);
}

// A type button's choice for the row shown. A type below 51 is stored and
// laid out. The multi-sender is set up from this row (or refused, which
// gives the row its type back), and the row is then shown as what it now
// is, exactly as selecting it shows it: the sender's page with its own
// buttons, or the type it kept.
void Einmask::ZeigeTasterbild(int bildtyp) {
    Projekt& p = k_.p();
    if (bildtyp == kMehrfachsender) {
        if (Mehrfachsender_einrichten(p, k_.melder, mehrfach_, k_.auswahl.Akt_Gruppe, Akt_Zeile_, TasterTyp_vorher_))
            for (int k = 0; k < 6; ++k)
                haken_setzen(Check1_[static_cast<std::size_t>(Akt_Zeile_ + k)],
                             p.ThermoFlag[static_cast<std::size_t>(modul() + k)] != 0);
        Etxt_GotFocus(Akt_Zeile_);
        return;
    }
    if (bildtyp < 51) p.TasterTyp[static_cast<std::size_t>(modul())] = static_cast<i16>(bildtyp);
    bild_zeigen(bildtyp);
}

// Lays out the picture area for a type as it is stored; showing stores
// nothing and sets nothing up (a stored 7, which only a damaged file holds,
// shows no picture).
void Einmask::bild_zeigen(int bildtyp) {
    for (auto* b : Image1_) b->hide();
    for (auto* s : Switch_) s->hide();
    for (auto* l : Line1_) l->hide();
    for (auto* l : Line70_) l->hide();
    Command1_->hide();
    for (int n = 0; n < 6; ++n) Auswahl_[static_cast<std::size_t>(n)]->hide();
    for (int n = 6; n < 12; ++n) Auswahl_[static_cast<std::size_t>(n)]->setEnabled(true);

    const Tasterbild_Layout* l = Tasterbild_Layout_von(bildtyp);
    if (!l) return;
    if (l->bild >= 0) {
        auto* b = Image1_[static_cast<std::size_t>(l->bild)];
        b->move(twips(l->bild_platz.links), twips(l->bild_platz.oben));
        b->show();
    }
    for (std::size_t kk = 0; kk < 4; ++kk) {
        Stxt_[kk]->setVisible(l->text[kk].has_value());
        if (l->text[kk]) Stxt_[kk]->move(twips(l->text[kk]->links), twips(l->text[kk]->oben));
        Combo_LED_[kk]->setVisible(l->led[kk].has_value());
        if (l->led[kk]) Combo_LED_[kk]->move(twips(l->led[kk]->links), twips(l->led[kk]->oben));
        if (l->linie70[kk]) {
            Line70_[kk]->ende_setzen(l->linie70[kk]->links, l->linie70[kk]->oben);
            Line70_[kk]->show();
        }
    }
    if (l->linie1)
        for (auto* li : Line1_) li->show();
    if (l->tasten)
        for (auto* s : Switch_) s->show();
    if (l->mehrfachseite) {
        Command1_->show();
        Command1_->raise();
        for (auto* a : Auswahl_) a->setEnabled(false);
    }
    Label3_->setText(QString::fromUtf8(l->titel));
}

bool Einmask::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseMove:
        if (o == Frame1_ || o == Frame3_ || o == Frame5_ || o->objectName().startsWith(QLatin1String("Grp(")))
            Maus_ueber_Rahmen();
        break;
    case QEvent::MouseButtonPress:
        // A row a raised panel covers takes no click (this filter sees it first).
        if (o->isWidgetType() && !maus_nimmt(static_cast<QWidget*>(o))) break;
        for (int r = 0; r < 16; ++r) {
            if (o == E0_[static_cast<std::size_t>(r)]) E0_Click(r);
            // A click into the box that kept the focus over a page change selects its row.
            if (o == Etxt_[static_cast<std::size_t>(r)] && Etxt_[static_cast<std::size_t>(r)]->hasFocus() &&
                !zeile_gewaehlt(r))
                Etxt_GotFocus(r);
        }
        break;
    case QEvent::FocusIn: {
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        if (code_fokus_ || grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) break;
        // Tab passes the rows on its way to the key texts: a row is selected
        // by a click, by typing in it or by Return, not by being passed.
        if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason) break;
        for (int r = 0; r < 16; ++r)
            if (o == Etxt_[static_cast<std::size_t>(r)]) Etxt_GotFocus(r);
        break;
    }
    case QEvent::FocusOut: {
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) break;
        for (int r = 0; r < 16; ++r)
            if (o == Etxt_[static_cast<std::size_t>(r)]) Etxt_LostFocus(r);
        break;
    }
    case QEvent::KeyPress: {
        auto* t = static_cast<QKeyEvent*>(e);
        if (t->key() != Qt::Key_Return && t->key() != Qt::Key_Enter) break;
        for (int r = 0; r < 16; ++r)
            if (o == Etxt_[static_cast<std::size_t>(r)] && Etxt_KeyPress(r, 13)) return true;
        for (int kk = 0; kk < 4; ++kk)
            if (o == Stxt_[static_cast<std::size_t>(kk)] && Stxt_KeyPress(kk, 13)) return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace rir
