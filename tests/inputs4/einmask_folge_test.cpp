// Random sequences of what a user does in the four-key editor, through mouse
// clicks and key presses on visible and enabled controls, against a small
// model of the 256 modules and of the page, the row shown and the row whose
// key texts and LED lists are shown. After every step: a module or input
// changes only where the window shows and the user acted, the boxes show what
// the model holds, every button press is answered, and nothing sets the
// unsaved mark while the window is open. At the end: the mark follows a
// change, and save and reload give what memory holds.
#include "folge_fenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <array>
#include <memory>

#include "inputs4/auswahl_taster.h"
#include "inputs4/bildtypen.h"
#include "inputs4/einmask.h"
#include "inputs4/tasterbild.h"
#include "inputs4/treffer.h"
#include "model/ableitungen.h"
#include "model/projektdatei.h"
#include "platform/meldung.h"
#include "platform/twips.h"
#include "tree/tree_fixture.h"
#include "wiedergeladen.h"

using namespace rir;

namespace {

constexpr std::size_t kAktion = 9;   // the output the fake action editor sets

struct Modul {
    std::string ort;
    std::array<std::string, 4> text;
    std::array<int, 4> led{kLedKeine, kLedKeine, kLedKeine, kLedKeine};
    int typ = 5;
    int thermo = 0;
    std::array<int, 4> aktion{};
    std::array<int, 4> hat{};   // the has-action flags as the file holds them, some without actions
};

struct Modell {
    std::array<Modul, kBusadressen> m;
    // Modules a device of the installation tree uses: their LED links and
    // thermostat flags are derived from the tree at every save. The flag the
    // tree gives each (1 where a thermostat has it polled), -1 where it
    // decides none.
    std::array<bool, kBusadressen> baum{};
    std::array<int, kBusadressen> baumflag = [] {
        std::array<int, kBusadressen> f{};
        f.fill(-1);
        return f;
    }();
    int seite = 0;
    int zeile = 0;       // the row whose picture is shown
    int gewaehlt = -1;   // the row whose key texts and LED lists are shown
    int fokus = 0;
    std::vector<int> aufrufe;   // inputs the action editor was opened for
    int pieps = 0;
    std::size_t boxen = 0;

    // Which key texts and LED lists the picture area shows: those of the last
    // type laid out that has a layout. A type without one (a damaged file's)
    // leaves them as they were, at first as the window opens: no key texts,
    // the four lists.
    std::array<bool, 4> text_da{};
    std::array<bool, 4> led_da{true, true, true, true};

    Modul& gezeigt() { return m[static_cast<std::size_t>(seite * 16 + zeile)]; }
    const Modul& gezeigt() const { return m[static_cast<std::size_t>(seite * 16 + zeile)]; }
    const Tasterbild_Layout* layout() const { return Tasterbild_Layout_von(gezeigt().typ); }
    // Only the pages 70 to 75 are a multi-sender's; any other type a file may
    // hold is none.
    static bool sender(int typ) { return typ >= 70 && typ <= 75; }
    bool mehrfach() const { return sender(gezeigt().typ); }
    // The row shown is laid out as its type stands.
    void zeigen() {
        if (const Tasterbild_Layout* l = layout())
            for (std::size_t k = 0; k < 4; ++k) {
                text_da[k] = l->text[k].has_value();
                led_da[k] = l->led[k].has_value();
            }
    }
    void waehlen(int r) {
        zeile = gewaehlt = fokus = r;
        zeigen();
    }
};

struct Sut : test::Folgeumgebung<Einmask> {
    std::vector<int> aufrufe;
    // What the user does in a picker the type buttons open.
    std::function<void(QDialog&)> im_waehler;

    Sut() {
        k.starter.registrieren("Auswahl_Taster", [this](Kontext& kk, QWidget* eltern) {
            Auswahl_Taster w(kk, eltern);
            w.show();
            if (im_waehler) im_waehler(w);
        });
        k.starter.registrieren("Auswahl_Taster_2", [this](Kontext& kk, QWidget* eltern) {
            Auswahl_Taster_2 w(kk, eltern);
            w.show();
            if (im_waehler) im_waehler(w);
        });
        k.starter.registrieren("Actmask", [this](Kontext& kk, QWidget*) {
            aufrufe.push_back(kk.auswahl.Akt_Taste);
            // As the action editor's OK stores a new action: with its flag.
            kk.p().Taste_Ausgang[static_cast<std::size_t>(kk.auswahl.Akt_Taste)][kAktion] = 1;
            Funktionsmarke_setzen(kk.p(), Ereignisart::Taste, kk.auswahl.Akt_Taste);
        });
    }
};

void vergleichen(const Modell& m, const Sut& s) {
    const Projekt& p = *s.k.projekt;
    for (int a = 0; a < kBusadressen; ++a) {
        const Modul& x = m.m[static_cast<std::size_t>(a)];
        const auto i = static_cast<std::size_t>(a);
        RC_ASSERT(p.BaugruppeText[i] == x.ort);
        RC_ASSERT(p.TasterTyp[i] == x.typ);
        RC_ASSERT(p.ThermoFlag[i] == x.thermo);
        for (std::size_t k = 0; k < 4; ++k) {
            RC_ASSERT(p.EingangText[i * 4 + k] == x.text[k]);
            RC_ASSERT(p.LedAusgang[i * 4 + k] == x.led[k]);
            RC_ASSERT(p.Taste_Ausgang[i * 4 + k][kAktion] == x.aktion[k]);
        }
    }
    // ---- has-action flags: the action editor sets them with a changed
    // action and deleting a row clears them; showing a page changes none,
    // not even a flag left standing without actions.
    for (int a = 0; a < kBusadressen; ++a) {
        const Modul& x = m.m[static_cast<std::size_t>(a)];
        for (std::size_t k = 0; k < 4; ++k) {
            const auto e = static_cast<std::size_t>(a) * 4 + k;
            RC_ASSERT(p.Taste_HatFunktion[e] == x.hat[k]);
        }
    }
    RC_ASSERT(s.k.auswahl.Akt_Gruppe == m.seite);
    RC_ASSERT(s.w->Akt_Zeile() == m.zeile);
    RC_ASSERT(s.w->Fokus_Zeile() == m.fokus);
    for (int r = 0; r < 16; ++r) {
        const Modul& x = m.m[static_cast<std::size_t>(m.seite * 16 + r)];
        RC_ASSERT(s.finde<QLineEdit>("Etxt", r)->text().toStdString() == x.ort);
        RC_ASSERT(s.finde<QCheckBox>("Check1", r)->isChecked() == (x.thermo != 0));
        // A sender's row has no thermostat input: its covered box takes no key.
        RC_ASSERT(s.finde<QCheckBox>("Check1", r)->isEnabled() == !Modell::sender(x.typ));
        // The row marks are those of the page shown, however it was reached.
        const bool aktion = std::any_of(x.aktion.begin(), x.aktion.end(), [](int v) { return v != 0; });
        RC_ASSERT(s.finde<QLabel>("E0", r)->font().italic() == aktion);
    }
    for (int k = 0; k < 4; ++k) {
        auto* t = s.finde<QLineEdit>("Stxt", k);
        auto* c = s.finde<QComboBox>("Combo_LED", k);
        RC_ASSERT(t->isVisible() == m.text_da[static_cast<std::size_t>(k)]);
        RC_ASSERT(c->isVisible() == m.led_da[static_cast<std::size_t>(k)]);
        RC_ASSERT(t->isEnabled() == (m.gewaehlt >= 0));
        RC_ASSERT(c->isEnabled() == (m.gewaehlt >= 0));
        if (m.gewaehlt >= 0) {
            RC_ASSERT(t->text().toStdString() == m.gezeigt().text[static_cast<std::size_t>(k)]);
            RC_ASSERT(c->currentIndex() == m.gezeigt().led[static_cast<std::size_t>(k)]);
        } else {
            RC_ASSERT(t->text().isEmpty());
            RC_ASSERT(c->currentIndex() == -1);
        }
    }
    RC_ASSERT(s.finde<QPushButton>(QStringLiteral("Command1"))->isVisible() == m.mehrfach());
    RC_ASSERT(s.finde<QPushButton>("Auswahl", 8)->isEnabled() == !m.mehrfach());
    RC_ASSERT(s.aufrufe == m.aufrufe);
    RC_ASSERT(s.melder.pieps == m.pieps);
    RC_ASSERT(s.melder.gezeigt.size() == m.boxen);
    RC_ASSERT(p.Projekt_geaendert == 0);
}

using Cmd = rc::state::Command<Modell, Sut>;

using test::ausfuehren;

struct Seite : Cmd {
    int g = *rc::gen::element(0, 1, 2, 15, test::wahl(0, 16));
    void apply(Modell& m) const override {
        m.seite = g;
        m.zeile = 0;
        m.gewaehlt = -1;
        m.zeigen();
    }
    void handeln(const Modell&, Sut& s) const { s.klick(s.finde<QRadioButton>("Grp", g)); }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Seite " << g; }
};

struct Zeile : Cmd {
    int r = test::wahl(0, 16);
    void apply(Modell& m) const override { m.waehlen(r); }
    void handeln(const Modell&, Sut& s) const { s.klick(s.finde<QLabel>("E0", r)); }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Zeile " << r; }
};

std::string tippbar() {
    return *rc::gen::container<std::string>(rc::gen::elementOf(std::string("abcXYZ 019-")));
}

// Types into a box after selecting all its text; an empty text empties it.
void tippen(QLineEdit* t, const std::string& text) {
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    if (text.empty()) QTest::keyClick(t, Qt::Key_Backspace);
    else QTest::keyClicks(t, QString::fromStdString(text));
}

struct Ort : Cmd {
    int r = test::wahl(0, 16);
    std::string text = tippbar();
    void apply(Modell& m) const override {
        m.waehlen(r);
        m.gezeigt().ort = text.substr(0, 25);
        m.pieps += std::max(0, static_cast<int>(text.size()) - 25);
    }
    void handeln(const Modell&, Sut& s) const {
        auto* t = s.finde<QLineEdit>("Etxt", r);
        s.klick(t);
        tippen(t, text);
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Ort " << r << " \"" << text << "\""; }
};

struct Tastentext : Cmd {
    int k = test::wahl(0, 4);
    std::string text = tippbar();
    void checkPreconditions(const Modell& m) const override {
        RC_PRE(m.gewaehlt >= 0);
        RC_PRE(m.text_da[static_cast<std::size_t>(k)]);
    }
    void apply(Modell& m) const override {
        m.gezeigt().text[static_cast<std::size_t>(k)] = text.substr(0, 25);
        m.pieps += std::max(0, static_cast<int>(text.size()) - 25);
    }
    void handeln(const Modell&, Sut& s) const {
        auto* t = s.finde<QLineEdit>("Stxt", k);
        s.klick(t);
        tippen(t, text);
        QTest::keyClick(t, Qt::Key_Return);   // on to the next key text or back to the row
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Tastentext " << k << " \"" << text << "\""; }
};

// From the row's name by Tab to the first key text, past the later rows.
struct TastentextPerTab : Cmd {
    std::string text = tippbar();
    void checkPreconditions(const Modell& m) const override {
        RC_PRE(m.gewaehlt >= 0);
        RC_PRE(m.text_da[0]);
    }
    void apply(Modell& m) const override {
        m.gezeigt().text[0] = text.substr(0, 25);
        m.pieps += std::max(0, static_cast<int>(text.size()) - 25);
    }
    void handeln(const Modell& m, Sut& s) const {
        s.klick(s.finde<QLineEdit>("Etxt", m.zeile));
        auto* t = s.finde<QLineEdit>("Stxt", 0);
        RC_ASSERT(test::hin_tabben(*s.w, t));
        tippen(t, text);
        test::tab(*s.w);
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Tastentext per Tab \"" << text << "\""; }
};

struct Led : Cmd {
    int k = test::wahl(0, 4);
    bool ab = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Modell& m) const override {
        RC_PRE(m.gewaehlt >= 0);
        RC_PRE(m.led_da[static_cast<std::size_t>(k)]);
    }
    void apply(Modell& m) const override {
        int& led = m.gezeigt().led[static_cast<std::size_t>(k)];
        led = std::clamp(led + (ab ? 1 : -1), 0, kLedEintraege - 1);
    }
    void handeln(const Modell&, Sut& s) const {
        auto* c = s.finde<QComboBox>("Combo_LED", k);
        RC_ASSERT(c->isVisible() && c->isEnabled());
        c->setFocus();
        QTest::keyClick(c, ab ? Qt::Key_Down : Qt::Key_Up);
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "LED " << k << (ab ? " ab" : " auf"); }
};

struct Thermo : Cmd {
    int r = test::wahl(0, 16);
    void checkPreconditions(const Modell& m) const override {
        RC_PRE(!Modell::sender(m.m[static_cast<std::size_t>(m.seite * 16 + r)].typ));   // else the wide box covers it
    }
    void apply(Modell& m) const override {
        // A module of the tree keeps its type's flag, and the box says why.
        if (m.baum[static_cast<std::size_t>(m.seite * 16 + r)]) {
            ++m.boxen;
            return;
        }
        int& t = m.m[static_cast<std::size_t>(m.seite * 16 + r)].thermo;
        t = t != 0 ? 0 : 1;
    }
    void handeln(const Modell&, Sut& s) const { s.klick(s.finde<QCheckBox>("Check1", r)); }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Thermo " << r; }
};

struct Typ : Cmd {
    int n = *rc::gen::element(6, 8, 9);
    void checkPreconditions(const Modell& m) const override { RC_PRE(!m.mehrfach()); }
    void apply(Modell& m) const override {
        m.gezeigt().typ = n;
        m.waehlen(m.zeile);
    }
    void handeln(const Modell&, Sut& s) const { s.klick(s.finde<QPushButton>("Auswahl", n)); }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Typ " << n; }
};

// "Diverse Taster" or "Taster Feller Edizio Due", on the row shown or after a
// click on another row's number (often one whose stored type no window
// writes): a picture chosen stores its type; "&Schliessen" chooses nothing,
// and the row is laid out again as it stands, whatever it holds.
struct Waehler : Cmd {
    int n = *rc::gen::element(10, 11);
    int bild = -1;   // the picture clicked, -1: "&Schliessen"
    int r = -1;      // the row clicked first, -1: the row shown
    explicit Waehler(const Modell& m) {
        if (*rc::gen::arbitrary<bool>()) {
            const std::vector<int> bilder =
                n == 10 ? std::vector<int>{0, 2, 5, 10, 18, 22, 26, 30, 31, 34} : std::vector<int>{0, 3, 7, 9, 15};
            bild = *rc::gen::elementOf(bilder);
        }
        std::vector<int> fremd;
        for (int t = 0; t < 16; ++t)
            if (!Tasterbild_Layout_von(m.m[static_cast<std::size_t>(m.seite * 16 + t)].typ)) fremd.push_back(t);
        switch (test::wahl(0, 3)) {
        case 0: break;
        case 1: r = test::wahl(0, 16); break;
        default: r = fremd.empty() ? test::wahl(0, 16) : *rc::gen::elementOf(fremd);
        }
    }
    int zeile(const Modell& m) const { return r < 0 ? m.zeile : r; }
    int typ() const { return n == 10 ? bild : 35 + bild; }
    void checkPreconditions(const Modell& m) const override {
        RC_PRE(!Modell::sender(m.m[static_cast<std::size_t>(m.seite * 16 + zeile(m))].typ));
    }
    void apply(Modell& m) const override {
        m.waehlen(zeile(m));
        if (bild < 0) return;
        m.gezeigt().typ = typ();
        m.zeigen();
    }
    void handeln(const Modell&, Sut& s) const {
        if (r >= 0) s.klick(s.finde<QLabel>("E0", r));
        const int b = bild;
        s.im_waehler = [b](QDialog& w) {
            QWidget* c = b < 0 ? w.findChild<QWidget*>(QStringLiteral("Exit"))
                               : w.findChild<QWidget*>(QStringLiteral("Tasterbild(%1)").arg(b));
            RC_ASSERT(c != nullptr);
            RC_ASSERT(c->isVisible());
            QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
            RC_ASSERT(!w.isVisible());
        };
        s.klick(s.finde<QPushButton>("Auswahl", n));
        s.im_waehler = nullptr;
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override {
        os << "Wähler " << n << (bild < 0 ? std::string(" Schliessen") : " Bild " + std::to_string(bild));
        if (r >= 0) os << " auf Zeile " << r;
    }
};

// "IR-Sender Feller gross", answered OK or cancelled, on the row shown or
// after a click on another row's number: often one from which the six
// modules would take one that the tree has polled as a thermostat.
struct Mehrfachsender : Cmd {
    bool ok = *rc::gen::arbitrary<bool>();
    int r = -1;   // the row clicked first, -1: the row shown
    explicit Mehrfachsender(const Modell& m) {
        std::vector<int> nahe;
        for (int t = 0; t < 16; ++t)
            if (m.baumflag[static_cast<std::size_t>(m.seite * 16 + t)] == 1)
                for (int q = std::max(0, t - 5); q <= std::min(t, 10); ++q) nahe.push_back(q);
        switch (test::wahl(0, 3)) {
        case 0: break;
        case 1: r = test::wahl(0, 16); break;
        default: r = nahe.empty() ? test::wahl(0, 16) : *rc::gen::elementOf(nahe);
        }
    }
    int zeile(const Modell& m) const { return r < 0 ? m.zeile : r; }
    void checkPreconditions(const Modell& m) const override {
        RC_PRE(!Modell::sender(m.m[static_cast<std::size_t>(m.seite * 16 + zeile(m))].typ));
    }
    void apply(Modell& m) const override {
        m.waehlen(zeile(m));
        ++m.boxen;
        if (!ok) return;
        const bool vorhanden = std::any_of(m.m.begin(), m.m.end(), [](const Modul& x) { return x.typ == 70; });
        if (vorhanden || m.zeile > 10) {
            ++m.boxen;
            return;
        }
        // A module the tree has polled as a thermostat cannot be the sender's:
        // refused, and nothing changes.
        const int anfang = m.seite * 16 + m.zeile;
        for (int k = 0; k < 6; ++k)
            if (m.baumflag[static_cast<std::size_t>(anfang + k)] == 1) {
                ++m.boxen;
                return;
            }
        for (int k = 0; k < 6; ++k) {
            Modul& x = m.m[static_cast<std::size_t>(anfang + k)];
            x.typ = 70 + k;
            x.thermo = 0;
        }
        m.zeigen();
    }
    // The set-up (or its refusal) lays the row out at once as what it now is.
    void handeln(const Modell&, Sut& s) const {
        if (r >= 0) s.klick(s.finde<QLabel>("E0", r));
        s.melder.antworten = {ok ? Knopf::OK : Knopf::Abbrechen, Knopf::OK};
        s.klick(s.finde<QPushButton>("Auswahl", 7));
        s.melder.antworten.clear();
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override {
        os << "Mehrfachsender " << (ok ? "OK" : "Abbrechen");
        if (r >= 0) os << " auf Zeile " << r;
    }
};

struct IrLoeschen : Cmd {
    bool ja = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Modell& m) const override { RC_PRE(m.mehrfach()); }
    void apply(Modell& m) const override {
        ++m.boxen;
        if (!ja) return;
        // The whole sender, on this page and the next.
        const int a = m.seite * 16 + m.zeile;
        const int anfang = a - (m.gezeigt().typ - 70);
        for (int k = 0; k < 6; ++k) {
            const int b = anfang + k;
            if (b < 0 || b >= kBusadressen) continue;
            Modul& x = m.m[static_cast<std::size_t>(b)];
            if (x.typ == 70 + k) x.typ = 2;
        }
        m.waehlen(m.zeile);
    }
    void handeln(const Modell&, Sut& s) const {
        s.melder.antworten = {ja ? Knopf::Ja : Knopf::Nein};
        s.klick(s.finde<QPushButton>(QStringLiteral("Command1")));
        s.melder.antworten.clear();
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "IR-Sender löschen " << (ja ? "Ja" : "Nein"); }
};

struct Loeschen : Cmd {
    int r = test::wahl(0, 16);
    bool ja = *rc::gen::arbitrary<bool>();
    void apply(Modell& m) const override {
        ++m.boxen;
        if (!ja) return;
        Modul& x = m.m[static_cast<std::size_t>(m.seite * 16 + r)];
        x.ort.clear();
        for (std::size_t k = 0; k < 4; ++k) {
            x.text[k].clear();
            x.led[k] = kLedKeine;
            x.aktion[k] = 0;
            x.hat[k] = 0;
        }
        m.waehlen(r);
    }
    void handeln(const Modell&, Sut& s) const {
        s.melder.antworten = {ja ? Knopf::Ja : Knopf::Nein};
        s.klick(s.finde<QPushButton>("Delete", r));
        s.melder.antworten.clear();
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Löschen " << r << (ja ? " Ja" : " Nein"); }
};

// A click on the picture shown, or on a key button of type 9: the action
// editor opens for each key hit, of the row shown.
struct Taste : Cmd {
    double fx = test::wahl(0, 1000) / 1000.0;
    double fy = test::wahl(0, 1000) / 1000.0;
    int k = test::wahl(0, 4);
    void checkPreconditions(const Modell& m) const override {
        RC_PRE(!m.mehrfach());
        RC_PRE(static_cast<bool>(m.layout()));   // a type without one shows no picture
    }
    QPoint punkt(const Modell& m) const {
        const Platz g = Bildgroesse(m.gezeigt().typ);
        return {static_cast<int>(fx * twips(g.links)), static_cast<int>(fy * twips(g.oben))};
    }
    std::vector<int> tasten(const Modell& m) const {
        if (m.gezeigt().typ == 9) return {k};
        const QPoint pt = punkt(m);
        return Tasten_getroffen(m.gezeigt().typ, Twips_runden(pixel_nach_twips(pt.x())),
                                Twips_runden(pixel_nach_twips(pt.y())));
    }
    void apply(Modell& m) const override {
        const auto hits = tasten(m);
        if (hits.empty()) return;
        m.waehlen(m.zeile);
        for (int t : hits) {
            m.aufrufe.push_back((m.seite * 16 + m.zeile) * 4 + t);
            m.gezeigt().aktion[static_cast<std::size_t>(t)] = 1;
            m.gezeigt().hat[static_cast<std::size_t>(t)] = 1;
        }
    }
    void handeln(const Modell& m, Sut& s) const {
        if (m.gezeigt().typ == 9) s.klick(s.finde<QPushButton>("Switch", k));
        else s.klick(s.finde<Tasterbild>("Image1", m.gezeigt().typ), punkt(m));
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Bild " << fx << "/" << fy << " Taste " << k; }
};

// ---- typing where the cursor is, without selecting first: at the end of
// the row's name, so only what still fits is taken, with a beep for each
// character refused.
struct OrtAnfuegen : Cmd {
    int r = test::wahl(0, 16);
    std::string text = tippbar();
    void apply(Modell& m) const override {
        m.waehlen(r);
        const QString alt = QString::fromStdString(m.gezeigt().ort);
        const int frei = std::max(0, 25 - static_cast<int>(alt.size()));
        const QString neu = QString::fromStdString(text);
        m.gezeigt().ort = (alt + neu.left(frei)).toStdString();
        m.pieps += std::max(0, static_cast<int>(neu.size()) - frei);
    }
    void handeln(const Modell&, Sut& s) const {
        auto* t = s.finde<QLineEdit>("Etxt", r);
        s.klick(t);
        QTest::keyClick(t, Qt::Key_End);
        QTest::keyClicks(t, QString::fromStdString(text));
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Ort " << r << " anfügen \"" << text << "\""; }
};

// ---- the help panel: while it is shown, what it covers takes no key; its
// "Schliessen" takes it away.
struct Hilfe : Cmd {
    void apply(Modell&) const override {}
    void handeln(const Modell&, Sut& s) const {
        s.klick(s.finde<QPushButton>(QStringLiteral("Command2")));
        auto* hilfe = s.finde<QWidget>(QStringLiteral("Frame2"));
        RC_ASSERT(hilfe->isVisible());
        for (QWidget* c : s.w->findChildren<QWidget*>()) {
            if (!c->isVisible() || hilfe->isAncestorOf(c) || c == hilfe) continue;
            if (!qobject_cast<QLineEdit*>(c) && !qobject_cast<QComboBox*>(c) && !qobject_cast<QPushButton*>(c))
                continue;
            QWidget* oben = s.w->childAt(c->mapTo(s.w.get(), c->rect().center()));
            if (oben != hilfe && !hilfe->isAncestorOf(oben)) continue;
            c->setFocus(Qt::TabFocusReason);
            QTest::keyClick(c, qobject_cast<QLineEdit*>(c) ? Qt::Key_X : qobject_cast<QComboBox*>(c) ? Qt::Key_Down : Qt::Key_Space);
        }
        s.klick(s.finde<QPushButton>(QStringLiteral("Command3")));
        RC_ASSERT(!hilfe->isVisible());
    }
    void run(const Modell& m, Sut& s) const override { ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Hilfe"; }
};

Modul modul_erzeugen() {
    Modul x;
    x.ort = *rc::gen::element<std::string>("", "Küche", "Bad oben", "Flur");
    for (std::size_t k = 0; k < 4; ++k) {
        x.text[k] = *rc::gen::element<std::string>("", "Licht", "Storen ab");
        x.led[k] = *rc::gen::element(kLedKeine, kLedEin, 0, 5, 600);
        x.aktion[k] = test::wahl(0, 2);
        // A flag left standing without actions, as a saved file can hold it.
        x.hat[k] = x.aktion[k] != 0 ? 1 : *rc::gen::element(0, 0, 1);
    }
    // Now and then a type no window writes, as a damaged or foreign file
    // holds it: the sender's 7, which the window only passes through, and
    // types without a picture.
    x.typ = test::wahl(0, 4) == 0 ? *rc::gen::element(7, 7, 7, 51, 69, 76, 99, -1)
                                  : *rc::gen::element(0, 2, 5, 6, 8, 9, 22, 31, 38, 46, 49);
    x.thermo = test::wahl(0, 2);
    return x;
}

// ---------------------------------------------------------------- after the installation editor
// The addresses a device of the tree uses and the one its type has polled as
// a thermostat (-1: none), as the installation editor assigns them: a display
// thermostat (40) leaves its second address to another device, a touch panel
// (78) its first two.
std::vector<int> baum_genutzt(int typ, int a) {
    switch (typ) {
    case 40: return {a, a + 2, a + 3};
    case 78: return {a + 2, a + 3};
    default: return {a};
    }
}
int baum_thermostat(int typ, int a) { return typ == 39 ? a : typ == 40 || typ == 78 ? a + 2 : -1; }

// The installation tree holds a few modules, most on page 0, within reach of
// a multi-sender set up there: push-buttons (14), a rotary thermostat (39),
// display thermostats (40) and touch panels (78), one to a combination, each
// with LED links in its key slots. The project is as the installation editor
// leaves it: the derived tables agree with it.
void baum_anlegen(Modell& m, Projekt& p) {
    std::vector<int> belegt;
    const int anzahl = test::wahl(0, 5);
    int c = 0;
    for (int i = 0; i < anzahl; ++i) {
        const int typ = *rc::gen::element(14, 39, 40, 40, 78);
        const int n = typ == 40 || typ == 78 ? 4 : 1;
        const int a = test::wahl(0, 3) < 2 ? test::wahl(0, 17 - n) : test::wahl(16, 49 - n);
        const auto genutzt = baum_genutzt(typ, a);
        if (std::any_of(genutzt.begin(), genutzt.end(),
                        [&](int x) { return std::find(belegt.begin(), belegt.end(), x) != belegt.end(); }))
            continue;
        belegt.insert(belegt.end(), genutzt.begin(), genutzt.end());
        test::kombi_setzen(p, c, "EG", "Raum " + std::to_string(c));
        test::geraet_setzen(p, c, 0, typ, std::to_string(a), std::to_string(n));
        for (int k = 0; k < 4 * n; ++k) p.Tasten_LED[static_cast<std::size_t>(c * 128 + k)] = static_cast<i16>(
            *rc::gen::element(kLedKeine, kLedKeine, 5, 600));
        for (const int x : genutzt) {
            m.baum[static_cast<std::size_t>(x)] = true;
            m.baumflag[static_cast<std::size_t>(x)] = 0;
        }
        if (const int t = baum_thermostat(typ, a); t >= 0) m.baumflag[static_cast<std::size_t>(t)] = 1;
        ++c;
    }
    Ableitungen(p);
    p.LedGeaendert.fill(0);
    p.Projekt_geaendert = 0;
    for (int a = 0; a < kBusadressen; ++a) {
        const auto i = static_cast<std::size_t>(a);
        if (!m.baum[i]) continue;
        m.m[i].thermo = m.baumflag[i];
        for (std::size_t k = 0; k < 4; ++k) m.m[i].led[k] = p.LedAusgang[i * 4 + k];
    }
}

// What a save derives from the tree keeps every choice the window took.
void gespeichert_pruefen(const Modell& m, Projekt& p) {
    Ableitungen(p);
    for (int a = 0; a < kBusadressen; ++a) {
        const Modul& x = m.m[static_cast<std::size_t>(a)];
        RC_ASSERT(p.ThermoFlag[static_cast<std::size_t>(a)] == x.thermo);
        for (std::size_t k = 0; k < 4; ++k) RC_ASSERT(p.LedAusgang[static_cast<std::size_t>(a) * 4 + k] == x.led[k]);
    }
}

} // namespace

RC_GTEST_PROP(EinmaskFolge, BearbeitenWasDasFensterZeigt, ()) {
    Sut s;
    Modell m;
    Projekt& p = s.k.p();
    const auto orte = *rc::gen::container<std::vector<int>>(rc::gen::oneOf(rc::gen::inRange(0, 48),
                                                                          rc::gen::inRange(0, kBusadressen)));
    for (int a : orte) m.m[static_cast<std::size_t>(a)] = modul_erzeugen();
    // ---- often the sender's 7 on the first page, where the steps begin
    if (*rc::gen::arbitrary<bool>()) {
        Modul& x = m.m[static_cast<std::size_t>(test::wahl(0, 16))];
        x = modul_erzeugen();
        x.typ = kMehrfachsender;
    }
    if (test::wahl(0, 3) == 0) {   // a multi-sender from the file, thermostat flags and all
        // 13 and 45 lie across two pages, which the editor says when it opens.
        const int a = *rc::gen::element(3, 13, 20, 42, 45);
        for (int k = 0; k < 6; ++k) m.m[static_cast<std::size_t>(a + k)].typ = 70 + k;
        if (a % 16 > 10) m.boxen = 1;
        // ---- a second sender from the file
        if (*rc::gen::arbitrary<bool>()) {
            const int b = *rc::gen::element(29, 61, 100, 250);
            for (int k = 0; k < 6; ++k) m.m[static_cast<std::size_t>(b + k)].typ = 70 + k;
            if (b % 16 > 10) m.boxen = 1;
        }
    }
    for (int a = 0; a < kBusadressen; ++a) {
        const Modul& x = m.m[static_cast<std::size_t>(a)];
        const auto i = static_cast<std::size_t>(a);
        p.BaugruppeText[i] = x.ort;
        p.TasterTyp[i] = static_cast<i16>(x.typ);
        p.ThermoFlag[i] = static_cast<i16>(x.thermo);
        for (std::size_t k = 0; k < 4; ++k) {
            p.EingangText[i * 4 + k] = x.text[k];
            p.LedAusgang[i * 4 + k] = static_cast<i16>(x.led[k]);
            p.Taste_Ausgang[i * 4 + k][kAktion] = static_cast<i16>(x.aktion[k]);
            p.Taste_HatFunktion[i * 4 + k] = static_cast<u8>(x.hat[k]);
        }
    }
    baum_anlegen(m, p);
    const std::string vorher = Projektdatei_erzeugen(p, "910");
    const Projekt vor = p;

    m.zeigen();   // the load lays out the first row of the first page
    s.oeffnen();
    vergleichen(m, s);
    RC_ASSERT(Projektdatei_erzeugen(p, "910") == vorher);   // showing changed nothing

    const auto schritte = *rc::state::gen::commands(
        m, rc::state::gen::execOneOfWithArgs<Seite, Zeile, Ort, Tastentext, TastentextPerTab, Led, Thermo, Typ,
                                             Waehler, Mehrfachsender, IrLoeschen, Loeschen, Taste,
                                             OrtAnfuegen, Hilfe>());
    rc::state::runAll(schritte, m, s);
    rc::state::applyAll(schritte, m);

    s.klick(s.finde<QPushButton>(QStringLiteral("close")));
    RC_ASSERT(!s.w->isVisible());
    if (p.Projekt_geaendert != (Projektdatei_erzeugen(p, "910") != vorher ? 1 : 0)) {
        std::string d;
        for (int i = 0; i < kEingaenge; ++i) {
            if (p.Taste_HatFunktion[i] != vor.Taste_HatFunktion[i]) d += " hat" + std::to_string(i);
            if (p.Taste_geaendert[i] != vor.Taste_geaendert[i]) d += " tg" + std::to_string(i);
            if (p.Taste_Ausgang[i] != vor.Taste_Ausgang[i]) d += " ta" + std::to_string(i);
        }
        for (int i = 0; i < kBusadressen; ++i) {
            if (p.ThermoFlag[i] != vor.ThermoFlag[i]) d += " th" + std::to_string(i);
            if (p.TasterTyp[i] != vor.TasterTyp[i]) d += " ty" + std::to_string(i);
            if (p.LedGeaendert[i] != vor.LedGeaendert[i]) d += " lg" + std::to_string(i);
        }
        RC_FAIL("Marke ohne Dateiänderung:" + d);
    }
    const auto q = test::gespeichert_und_geladen(p);
    RC_ASSERT(q->BaugruppeText == p.BaugruppeText);
    RC_ASSERT(q->EingangText == p.EingangText);
    RC_ASSERT(q->LedAusgang == p.LedAusgang);
    RC_ASSERT(q->TasterTyp == p.TasterTyp);
    RC_ASSERT(q->ThermoFlag == p.ThermoFlag);
    RC_ASSERT(q->Taste_Ausgang == p.Taste_Ausgang);
    gespeichert_pruefen(m, p);
}
