// The installation editor's key panel: key texts, key buttons, the LED
// lists of a device and the search for a key's LED feedback.
#include "tree/einmask8.h"

#include <algorithm>

#include <QCursor>

#include "actions/aktionen.h"
#include "devices/geraetetypen.h"
#include "devices/tastenlogik.h"
#include "platform/fenster/tabfolge.h"
#include "tree/einmask8_intern.h"

namespace rir {

using namespace einmask8_intern;

// ---------------------------------------------------------------- building

void Einmask8::baue_tastenfeld() {
    Frame1 = mausrahmen(this, "Frame1", "Apparat/Fernbedienung/Wetter/Touchpanel", 3120, 4560, 11640, 5700);
    Image2 = new Bildfeld(Frame1);
    Image2->setObjectName("Image2");
    twips_setzen(Image2, 3240, 480, 4215, 4215);
    Image2->maus.bewegt = [this](int, int, QPoint pos) {
        const int w = std::max(1, Image2->width()), h = std::max(1, Image2->height());
        Image2_MouseMove(static_cast<int>(std::lround(pos.x() * 4215.0 / w)),
                         static_cast<int>(std::lround(pos.y() * 4215.0 / h)));
    };
    Image2->maus.losgelassen = [this](int knopf, int, QPoint) { Image2_MouseUp(knopf); };
    // From one key text Tab goes on to the next, by key number: the LED
    // lists, the picture and the key buttons, where a letter picks a link or
    // Return opens a key, follow the texts.
    tastenfeld_teil(Image2, Tastenfeldteil::Bild);
    Label3 = new QLabel(Frame1);
    Label3->setObjectName("Label3");
    twips_setzen(Label3, 360, 240, 10000, 255);
    for (int i = 0; i < 20; ++i) {
        Line1[i] = new Verbindungslinie(Frame1);
        Line1[i]->setObjectName(feldname("Line1", i));
        Line1[i]->hide();
    }
    for (int i = 0; i < 4; ++i) {
        Label10_13[i] = new QLabel(Frame1);
        Label10_13[i]->setObjectName(QString("Label%1").arg(10 + i));
        twips_setzen(Label10_13[i], 7560, 480, 3900, 255);
    }
    for (int k = 0; k < 24; ++k) {
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(feldname("TTxt", k));
        twips_setzen(t, 360, 840, 2775, 285);
        // Only the user's typing stores: a text shown from the project, longer
        // than the box holds, would otherwise be cut by being shown.
        connect(t, &QLineEdit::textEdited, this, [this, k] {
            TTxt_KeyPress(k);
            TTxt_Change(k);
        });
        tastenfeld_teil(t, Tastenfeldteil::Text, k);
        TTxt[k] = t;
        auto* b = new QPushButton(Frame1);
        b->setObjectName(feldname("Command15", k));
        b->setAutoDefault(false);
        twips_setzen(b, 3000, 480, 855, 375);
        b->installEventFilter(this);
        tastenfeld_teil(b, Tastenfeldteil::Knopf, k);
        Command15[k] = b;
    }
    for (int k = 0; k < 8; ++k) {
        auto* c = new QComboBox(Frame1);
        c->setObjectName(feldname("Combo_LED", k));
        twips_setzen(c, 360, 1200, 2775, 315);
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, k] { Combo_LED_Click(k); });
        tastenfeld_teil(c, Tastenfeldteil::Led, k);
        Combo_LED[k] = c;
    }
    Tastenmarke = new QWidget(Frame1);
    Tastenmarke->setObjectName("Tastenmarke");
    Tastenmarke->setAttribute(Qt::WA_TransparentForMouseEvents);
    Tastenmarke->setAutoFillBackground(true);
    {
        QPalette pal = Tastenmarke->palette();
        pal.setColor(QPalette::Window, kMarkiert);
        Tastenmarke->setPalette(pal);
    }
    Tastenmarke->hide();
    LED_Hinweis = new QLabel(QString::fromUtf8("Die LED-Listen sind gesperrt: Ihre Verknüpfungen liegen auf der "
                                               "folgenden Position, und die ist belegt oder fehlt."),
                             Frame1);
    LED_Hinweis->setObjectName("LED_Hinweis");
    LED_Hinweis->setWordWrap(true);
    twips_setzen(LED_Hinweis, 7560, 3660, 3900, 560);
    LED_Hinweis->hide();
    Slider20 = new QSlider(Qt::Horizontal, Frame1);
    Slider20->setObjectName("Slider20");
    Slider20->setRange(0, 255);
    Slider20->setPageStep(10);
    Slider20->setSingleStep(1);
    twips_setzen(Slider20, 7560, 800, 2800, 300);
    connect(Slider20, &QSlider::valueChanged, this, [this] { Slider20_Scroll(); });
    Text20 = new QLineEdit(Frame1);
    Text20->setObjectName("Text20");
    nur_anzeige(Text20);
    twips_setzen(Text20, 10500, 800, 800, 285);
}

// ---------------------------------------------------------------- key panel

int Einmask8::tastenzahl() {
    return std::min(24, 4 * Apparat_Adressenzahl(p(), slot()).value_or(0));
}

bool Einmask8::taste_gewaehlt() {
    return tasten_apparat_ >= 0 && tasten_apparat_ == slot() && !Frame1->isHidden() &&
           Apparat_hat_Taste(p(), slot(), Akt_Tastennummer);
}

void Einmask8::tastenknoepfe_setzen() {
    // The buttons act as their key menu items do, and rest with them while
    // the app properties show a key's record.
    const bool an = taste_gewaehlt();
    Command30->setEnabled(an && mnuKeyCut->isEnabled());
    Command31->setEnabled(an && mnuKeyCopy->isEnabled());
    Command33->setEnabled(an && mnuKeyDelete->isEnabled());
    Command32->setEnabled(an && mnuKeyPaste->isEnabled() && Tastenablage.voll);
    // The numbered buttons open keys of the device the key panel shows; a
    // key on an address it leaves to other devices is that device's.
    const bool gezeigt = !Frame1->isHidden();
    const int n = tastenzahl();
    for (int i = 0; i < 24; ++i) {
        const bool frei = i < n && !Apparat_hat_Taste(p(), slot(), i);
        Command7[i]->setEnabled(gezeigt && Apparat_hat_Taste(p(), slot(), i));
        Command7[i]->setToolTip(frei ? QString::fromUtf8("Die Adresse dieser Taste lässt der Apparat anderen "
                                                         "Apparaten frei, sie gehört nicht zu ihm.")
                                     : QString());
    }
}

void Einmask8::tasteneinfuegen_setzen(bool an) {
    // A cut key not yet pasted stays pasteable whatever else disables paste
    // (deleting a key, closing the app properties).
    mnuKeyPaste->setEnabled(an || (Tastenablage.voll && Tastenablage.ausgeschnitten));
    tastenknoepfe_setzen();
}

void Einmask8::taste_merken(int k, bool fragen) {
    // A key of a device without a valid count is a key once the user gives
    // it its type's count.
    if (k != 255 && !Apparat_Adressenzahl(p(), slot())) {
        if (!fragen) return;
        anzahl_klaeren();
    }
    Akt_Tastennummer = static_cast<i16>(k);
    tasten_apparat_ = slot();
    if (!taste_gewaehlt()) tasten_apparat_ = -1;
    tastenknoepfe_setzen();
    gewaehlte_taste_zeigen();
}

void Einmask8::gewaehlte_taste_zeigen() {
    // The orange mark and the picture's frame show the chosen key; with none
    // chosen, no box is marked. (The list of an LED search stays: its
    // choice goes to the key of the search.)
    taste_kennzeichnen(taste_gewaehlt() ? Textslot(p().Apparat_Typ[slot()], Akt_Tastennummer) : -1);
    Image2->update();
}

void Einmask8::taste_kennzeichnen(int box) {
    if (box < 0 || box >= 24 || TTxt[box]->isHidden()) {
        Tastenmarke->hide();
        return;
    }
    const QRect r = TTxt[box]->geometry();
    const int breite = std::max(2, twips(60));
    Tastenmarke->setGeometry(std::max(0, r.left() - breite - twips(15)), r.top(), breite, r.height());
    Tastenmarke->show();
    Tastenmarke->raise();
}

void Einmask8::led_liste_setzen(int k, int code) {
    QComboBox* c = Combo_LED[k];
    c->setCurrentIndex(code >= 0 && code < c->count() ? code : -1);
}

void Einmask8::Funktionstasten_markieren() {
    for (int k = 0; k < 24; ++k) {
        fett(TTxt[k], false);
        fett(Command15[k], false);
    }
    const int typ = p().Apparat_Typ[slot()];
    const auto mit = Tasten_mit_Aktion(p(), slot());
    for (int k = 0; k < 24; ++k) {
        if (!mit[k]) continue;
        const Fettmarke m = Fett_fuer(typ, k);
        if (m.knopf) fett(Command15[k], true);
        if (m.textfeld >= 0 && m.textfeld < 24) fett(TTxt[m.textfeld], true);
    }
}

void Einmask8::Kombi_LED_Listen_fuellen() {
    Combo_LED_wird_gesetzt = 1;
    QStringList eintraege;
    for (const auto& t : Ausgangsliste(p(), "LED dauernd aus", "LED dauernd ein")) eintraege << q(t);
    for (auto* c : Combo_LED) {
        c->clear();
        c->addItems(eintraege);
    }
    Combo_LED_wird_gesetzt = 0;
}

void Einmask8::Combo_LED_Click(int k) {
    if (Combo_LED_wird_gesetzt == 1) return;
    // A device whose count its type cannot have holds no keys, so a link
    // chosen for it would never reach the controller: it takes its type's
    // count first, or the list goes back to what is stored.
    if (Position_besetzt(p(), slot()) && !Apparat_Adressenzahl(p(), slot()) && !anzahl_klaeren()) {
        const int s = LED_Listenslot(p(), Akt_Kombi(), Akt_Position(), k);
        Combo_LED_wird_gesetzt = 1;
        led_liste_setzen(k, s >= 0 ? p().Tasten_LED[s] : -1);
        Combo_LED_wird_gesetzt = 0;
        return;
    }
    const Aenderung_pruefen pruefen{*this};
    LED_waehlen(p(), Akt_Kombi(), Akt_Position(), k, Combo_LED[k]->currentIndex());
    if (p().Apparat_Anzahl[slot()].empty() || p().Apparat_Adresse[slot()].empty()) return;
    LED_Markierung_loeschen();
}

void Einmask8::LED_Tasten_markieren(int k) {
    taste_kennzeichnen(Textslot(p().Apparat_Typ[slot()], k));
    Combo4->clear();
    Combo4->hide();
    Label36->hide();
}

void Einmask8::LED_Markierung_loeschen(int) {
    taste_kennzeichnen(-1);
    Combo4->clear();
    Combo4->hide();
    Label36->hide();
}

void Einmask8::TTxt_KeyPress(int) { LED_Markierung_loeschen(); }

void Einmask8::TTxt_Change(int index) {
    // Boxes past the position's own eight slots store only into slots the
    // device owns, never into a following device's (Tastenfeld_Slot).
    if (Tasten_Text_speichern(p(), Akt_Kombi(), Akt_Position(), index, s(TTxt[index]->text()))) geaendert();
}

void Einmask8::Slider20_Scroll() {
    Text20->setText(QString::number(Slider20->value()));
    Slider20->setToolTip(q(Lux_speichern(p(), Akt_Kombi(), Akt_Position(), Slider20->value())));
    geaendert();
}

// ---------------------------------------------------------------- keys

void Einmask8::tastenmenue_zeigen(QPoint wo) { mnuCommand7->popup(wo); }

void Einmask8::Command7_Click(int k) {
    // Only keys of the device: the numbered buttons of others are disabled.
    if (!Apparat_hat_Taste(p(), slot(), k)) return;
    // The key opened is the chosen key, also by its numbered button.
    if (!taste_gewaehlt() || Akt_Tastennummer != k) taste_merken(k);
    LED_Tasten_markieren(k);
    if (!Frame11->isHidden()) {
        mnuEigenschaften_Click();
        return;
    }
    if (adresse_fehlt()) return;
    const auto a = Busadresse(p().Apparat_Adresse[slot()]);
    // A key beyond the last input event has no actions to edit.
    if (!a || *a * 4 + k >= kEingaenge) return;
    k_.auswahl.Akt_Taste = static_cast<i16>(*a * 4 + k);
    const int ts = Textslot(p().Apparat_Typ[slot()], k);
    const int t = Eigener_Tastenslot(p(), Akt_Kombi(), Akt_Position(), ts);
    // A key without a text is named by its number, as its numbered button shows it.
    const std::string text = t >= 0 ? p().Tasten_Text[t] : std::string();
    k_.auswahl.Ereignis_Titel = Titel_aus_Teilen({p().Kombi_Standort[Akt_Kombi()], p().Kombi_Bezeichnung[Akt_Kombi()],
                                                  text.empty() ? "Taste " + std::to_string(k + 1) : text});
    oeffnen("Actmask");
    Funktionstasten_markieren();
    Kombi_LED_Listen_fuellen();
    Combo_LED_wird_gesetzt = 1;
    for (int j = 0; j < 8; ++j) {
        const int s = LED_Listenslot(p(), Akt_Kombi(), Akt_Position(), j);
        led_liste_setzen(j, s >= 0 ? p().Tasten_LED[s] : -1);
    }
    Combo_LED_wird_gesetzt = 0;
}

void Einmask8::Command15_MouseUp(int k, int knopf, QPoint wo) { taste_ausloesen(k, knopf, wo); }

void Einmask8::taste_ausloesen(int k, int knopf, QPoint wo) {
    taste_merken(k);
    if (knopf == 1)
        Command7_Click(k);
    else if (knopf == 2)
        tastenmenue_zeigen(wo);
}

void Einmask8::Image2_MouseMove(int x, int y) {
    Text80->setText("x=" + QString::number(x));
    Text81->setText("y=" + QString::number(y));
    Maus_X = static_cast<i16>(x);
    Maus_Y = static_cast<i16>(y);
}

void Einmask8::Image2_MouseUp(int knopf) {
    taste_merken(255);
    const int typ = p().Apparat_Typ[slot()];
    if (typ == 75) {
        if (adresse_fehlt()) return;
        const auto a = Busadresse(p().Apparat_Adresse[slot()]);
        if (!a) return;
        k_.auswahl.Akt_Taste = static_cast<i16>(*a * 4);
        oeffnen("Wetterlogik");
        return;
    }
    const int k = Zone_treffen(typ, Maus_X, Maus_Y);
    if (k == 255) {
        taste_merken(k);
        return;
    }
    taste_ausloesen(k, knopf, QCursor::pos());
}

// ---------------------------------------------------------------- LED search

void Einmask8::mnuRucksuch_Click() {
    const int k = Akt_Tastennummer;
    if (k < 0) return;
    if (k >= 8) {
        melden(k_.melder, "Für Taste " + std::to_string(k + 1) +
                              " gibt es keine LED-Liste: Die LED-Rückmeldung wird nur für die Tasten 1 bis 8 gesucht.");
        return;
    }
    if (adresse_fehlt()) return;
    const auto a = Busadresse(p().Apparat_Adresse[slot()]);
    if (!a || *a * 4 + k >= kEingaenge) return;
    // The addresses flagged for the next transfer are a change of the file
    // too, also when the LED found is the one the key had.
    const Aenderung_pruefen pruefen{*this};
    const int e = *a * 4 + k;
    const auto treffer = LED_Rueckmeldungen(p(), e);
    LED_Treffer = treffer.empty() ? kLedKeine : treffer.front();
    such_led_setzen(k, LED_Treffer);
    if (!p().Apparat_Adresse[slot()].empty() && !p().Apparat_Anzahl[slot()].empty()) LED_Adressen_markieren(p(), slot());
    LED_Tasten_markieren(k);
    such_taste_ = k;
    LED_Trefferliste.fill(kLedKeine);
    int r = 0;
    for (int code : treffer) {
        Combo4->addItem(q(Rueckmeldung_Text(p(), code)));
        LED_Trefferliste[r++] = code;
    }
    Combo4->addItem("LED dauernd aus");
    Combo4->addItem("LED dauernd ein");
    LED_Trefferliste[r + 1] = kLedEin;
    if (r == 1) return;
    Label36->setText(r == 0 ? QString::fromUtf8("Keine LED-Rückmeldungen für Storen, Timer und Thermo, bitte "
                                                "manuell verknüpfen")
                            : QString::number(r) + " LED-Rückmeldungen gefunden");
    Label36->show();
    combo4_setzen_ = true;
    Combo4->setCurrentIndex(0);
    combo4_setzen_ = false;
    Combo4->show();
}

void Einmask8::Combo4_Click(int zeile) {
    if (combo4_setzen_ || zeile < 0 || zeile >= static_cast<int>(LED_Trefferliste.size())) return;
    const int code = LED_Trefferliste[zeile];
    // The choice belongs to the key of the search, whatever key menu was
    // opened meanwhile.
    const int k = such_taste_;
    if (k < 0 || k > 7) return;
    such_led_setzen(k, code);
    taste_merken(k, false);
    LED_Tasten_markieren(k);
}

// The search's LED of key k goes into the key's slot and its list. (The
// search is offered only on devices whose list k edits that slot.)
void Einmask8::such_led_setzen(int k, int code) {
    const int s = tastenbasis() + k;
    const Aenderung_pruefen pruefen{*this};
    if (s < kTasten) p().Tasten_LED[s] = static_cast<i16>(code);
    Combo_LED_wird_gesetzt = 1;
    led_liste_setzen(k, code);
    Combo_LED_wird_gesetzt = 0;
}

} // namespace rir
