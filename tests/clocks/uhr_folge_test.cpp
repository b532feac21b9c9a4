// Random sequences of what a user does in the clock window, through mouse
// clicks and key presses on visible and enabled controls, against a small
// model of the entries, the window's page and selection and the clipboard.
// After every step: an entry changes only where the window shows and the user
// acted, the rows show what the model holds, texts reach the project only on
// closing, and no paste comes from an empty clipboard. At the end: the unsaved
// mark follows a change, and save and reload give what memory holds.
#include "folge_fenster.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

#include "clocks/uhr.h"
#include "model/projektdatei.h"
#include "platform/meldung.h"
#include "wiedergeladen.h"

using namespace rir;

namespace {

constexpr std::size_t kAktion = 9;   // the output the fake action editor sets

struct Eintrag {
    std::string zweck, zeit;
    int aktion = 0;
    int astro = 0;
    bool operator==(const Eintrag&) const = default;
    bool belegt() const { return *this != Eintrag{}; }
};

struct Modell {
    std::array<Eintrag, kSchaltzeiten> e;   // texts as the rows and working copies hold them
    std::array<std::string, kSchaltzeiten> gespeichert;   // Uhr_Zweck until closing
    std::array<int, kSchaltzeiten> geaendert{};
    int uhrdaten = 0;   // Uhrdaten_geaendert: the timing of some entry changed
    int uhr = 0, tag = 0, zeile = 0;
    std::array<Eintrag, 16> ablage;
    bool ablage_zeile = false;   // clipboard row 0 holds a copied row
    bool ablage_tag = false;     // the clipboard holds a whole copied day
    int pieps = 0;
    int eintrag(int r) const { return Schaltzeit_Index(uhr, tag, r); }
};

struct Sut : test::Folgeumgebung<Uhrfenster> {
    int naechste_aktion = 0;         // 0: the action editor is cancelled
    std::string naechste_zeit;       // "": the astronomical window is cancelled

    Sut() {
        k.starter.registrieren("Actmask_uhr", [this](Kontext& kk, QWidget*) {
            if (naechste_aktion != 0) {
                const auto e = static_cast<std::size_t>(kk.auswahl.Akt_Schaltzeit);
                kk.p().Uhr_Ausgang[e][kAktion] = static_cast<i16>(naechste_aktion);
                kk.p().Uhr_geaendert[e] = 1;
            }
        });
        k.starter.registrieren("Uhr_Astro", [this](Kontext& kk, QWidget*) {
            if (naechste_zeit.empty()) return;
            kk.p().Uhr_Astro_Modus[static_cast<std::size_t>(kk.auswahl.Akt_Schaltzeit)] = 2;
            kk.p().Uhrdaten_geaendert = 1;
            kk.auswahl.Zeittext_Uebergabe = naechste_zeit;
        });
    }
};

std::string zweck_text(const Sut& s, int r) { return s.finde<QLineEdit>("Schaltzweck_txt", r)->text().toStdString(); }

// What the window shows and the project holds, against the model.
void vergleichen(const Modell& m, const Sut& s) {
    const Projekt& p = *s.k.projekt;
    RC_ASSERT(s.w->Gezeigte_Uhr() == m.uhr);
    RC_ASSERT(s.w->Gezeigter_Tag() == m.tag);
    RC_ASSERT(s.w->Markierte_Zeile() == m.zeile);
    for (int r = 0; r < 16; ++r) {
        const Eintrag& x = m.e[static_cast<std::size_t>(m.eintrag(r))];
        RC_ASSERT(zweck_text(s, r) == x.zweck);
        RC_ASSERT(s.finde<QLineEdit>("Schaltzeit_txt", r)->text().toStdString() == x.zeit);
        RC_ASSERT(s.finde<QPushButton>("Funktion", r)->text() == (x.aktion != 0 ? "O" : ""));
    }
    for (std::size_t e = 0; e < kSchaltzeiten; ++e) {
        RC_ASSERT(p.Uhr_Ausgang[e][kAktion] == m.e[e].aktion);
        RC_ASSERT(p.Uhr_Astro_Modus[e] == m.e[e].astro);
        RC_ASSERT(p.Uhr_geaendert[e] == m.geaendert[e]);
        RC_ASSERT(p.Uhr_Zweck[e] == m.gespeichert[e]);
    }
    RC_ASSERT(p.Uhrdaten_geaendert == m.uhrdaten);
    RC_ASSERT(p.Projekt_geaendert == 0);   // set only when the window closes
    RC_ASSERT(s.melder.pieps == m.pieps);
    RC_ASSERT(s.finde<QPushButton>(QStringLiteral("Paste"))->isEnabled() == m.ablage_zeile);
    RC_ASSERT(s.finde<QPushButton>(QStringLiteral("Paste_day"))->isEnabled() == m.ablage_tag);
}

using Cmd = rc::state::Command<Modell, Sut>;

struct Tag : Cmd {
    int tag = test::wahl(0, 8);
    void apply(Modell& m) const override { m.tag = tag; }
    void handeln(const Modell&, Sut& s) const {
        auto* leiste = s.finde<QTabBar>(QStringLiteral("TabStrip1"));
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(tag).center());
    }
    void run(const Modell& m, Sut& s) const override { test::ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Tag " << tag; }
};

struct Uhrwahl : Cmd {
    int uhr = test::wahl(0, 2);
    void apply(Modell& m) const override { m.uhr = uhr; }
    void handeln(const Modell&, Sut& s) const {
        s.klick(s.finde<QPushButton>("Uhr_auswahl", uhr));
    }
    void run(const Modell& m, Sut& s) const override { test::ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Schaltuhr " << uhr + 1; }
};

struct Zeile : Cmd {
    int r = test::wahl(0, 16);
    void apply(Modell& m) const override { m.zeile = r; }
    void handeln(const Modell&, Sut& s) const {
        s.klick(s.finde<QLabel>("Label1", r));
    }
    void run(const Modell& m, Sut& s) const override { test::ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "U" << r; }
};

struct Tippen : Cmd {
    int r = test::wahl(0, 16);
    std::string text = *rc::gen::container<std::string>(rc::gen::elementOf(std::string("abcXYZ 019-")));
    void apply(Modell& m) const override {
        m.zeile = r;
        m.e[static_cast<std::size_t>(m.eintrag(r))].zweck = text.substr(0, 25);
        m.pieps += std::max(0, static_cast<int>(text.size()) - 25);
    }
    void handeln(const Modell&, Sut& s) const {
        auto* t = s.finde<QLineEdit>("Schaltzweck_txt", r);
        s.klick(t);
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        if (text.empty()) QTest::keyClick(t, Qt::Key_Backspace);
        else QTest::keyClicks(t, QString::fromStdString(text));
    }
    void run(const Modell& m, Sut& s) const override { test::ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "U" << r << " tippen \"" << text << "\""; }
};

struct Funktion : Cmd {
    int r = test::wahl(0, 16);
    int aktion = test::wahl(0, 4);   // 0: cancelled
    void apply(Modell& m) const override {
        m.zeile = r;
        if (aktion == 0) return;
        const auto e = static_cast<std::size_t>(m.eintrag(r));
        m.e[e].aktion = aktion;
        m.geaendert[e] = 1;
    }
    void handeln(const Modell&, Sut& s) const {
        s.naechste_aktion = aktion;
        s.klick(s.finde<QPushButton>("Funktion", r));
    }
    void run(const Modell& m, Sut& s) const override { test::ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Funktion U" << r << " -> " << aktion; }
};

struct Zeit : Cmd {
    int r = test::wahl(0, 16);
    std::string zeit = *rc::gen::element<std::string>("", "06.30.00", "18.00.00", "06.30.00 mit Zufall", "Aufgang",
                                                       "Untergang + Zufall");
    void apply(Modell& m) const override {
        m.zeile = r;
        if (zeit.empty()) return;
        auto& x = m.e[static_cast<std::size_t>(m.eintrag(r))];
        x.zeit = zeit;
        x.astro = 2;
        m.uhrdaten = 1;
    }
    void handeln(const Modell&, Sut& s) const {
        s.naechste_zeit = zeit;
        s.klick(s.finde<QPushButton>("Zeitsetz", r));
    }
    void run(const Modell& m, Sut& s) const override { test::ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << "Zeit U" << r << " -> \"" << zeit << "\""; }
};

// The editing buttons act on the selected row of the shown page.
struct Bearbeiten : Cmd {
    std::string knopf = *rc::gen::element<std::string>("Copy", "Cut", "Paste", "Delete", "Copy_day", "Paste_day",
                                                       "Command1");
    bool ja = *rc::gen::arbitrary<bool>();
    bool abbrechen = *rc::gen::arbitrary<bool>();   // the other way to say no: Abbrechen, else Nein

    void checkPreconditions(const Modell& m) const override {
        // A disabled button cannot be pressed.
        if (knopf == "Paste") RC_PRE(m.ablage_zeile);
        if (knopf == "Paste_day") RC_PRE(m.ablage_tag);
    }
    // The answer in the buttons of the step's question.
    Knopf antwort() const { return ja ? Knopf::Ja : abbrechen ? Knopf::Abbrechen : Knopf::Nein; }
    // The question the step asks, if any: both pastes ask only when they
    // would replace something.
    bool fragt(const Modell& m) const {
        if (knopf == "Delete") return true;
        if (knopf == "Paste_day") {
            for (int r = 0; r < 16; ++r)
                if (m.e[static_cast<std::size_t>(m.eintrag(r))].belegt()) return true;
            return false;
        }
        return knopf == "Paste" && m.e[static_cast<std::size_t>(m.eintrag(m.zeile))].belegt();
    }
    void apply(Modell& m) const override {
        const auto e = static_cast<std::size_t>(m.eintrag(m.zeile));
        // The flags follow a change, not a press: an entry that ends as it
        // was keeps its flag, and the clock data are marked only by a change.
        auto setzen = [&](std::size_t i, const Eintrag& neu) {
            if (m.e[i] == neu) return;
            m.e[i] = neu;
            m.geaendert[i] = 1;
            m.uhrdaten = 1;
        };
        auto leeren = [&](std::size_t i) { setzen(i, Eintrag{}); };
        if (knopf == "Copy") {
            m.ablage[0] = m.e[e];
            m.ablage_zeile = true;
            m.ablage_tag = false;
        } else if (knopf == "Cut") {
            m.ablage[0] = m.e[e];
            m.ablage_zeile = true;
            m.ablage_tag = false;
            leeren(e);
        } else if (knopf == "Paste") {
            if (fragt(m) && !ja) return;
            setzen(e, m.ablage[0]);
        } else if (knopf == "Delete") {
            if (ja) leeren(e);
        } else if (knopf == "Copy_day") {
            for (int r = 0; r < 16; ++r) m.ablage[static_cast<std::size_t>(r)] = m.e[static_cast<std::size_t>(m.eintrag(r))];
            m.ablage_zeile = m.ablage_tag = true;
        } else if (knopf == "Paste_day") {
            if (fragt(m) && !ja) return;
            for (int r = 0; r < 16; ++r)
                setzen(static_cast<std::size_t>(m.eintrag(r)), m.ablage[static_cast<std::size_t>(r)]);
        } else {   // sort: times ascending by character code, empty ones last, equal ones in order
            std::array<Eintrag, 16> seite;
            for (int r = 0; r < 16; ++r) seite[static_cast<std::size_t>(r)] = m.e[static_cast<std::size_t>(m.eintrag(r))];
            std::stable_sort(seite.begin(), seite.end(), [](const Eintrag& a, const Eintrag& b) {
                if (a.zeit.empty()) return false;
                if (b.zeit.empty()) return true;
                return a.zeit < b.zeit;
            });
            for (int r = 0; r < 16; ++r)
                setzen(static_cast<std::size_t>(m.eintrag(r)), seite[static_cast<std::size_t>(r)]);
        }
    }
    void handeln(const Modell& m, Sut& s) const {
        const auto boxen = s.melder.gezeigt.size();
        s.melder.antworten = {antwort()};
        s.klick(s.finde<QPushButton>(QString::fromStdString(knopf)));
        s.melder.antworten.clear();
        RC_ASSERT(s.melder.gezeigt.size() == boxen + (fragt(m) ? 1u : 0u));
        // ---- a question that deletes or overwrites has "Nein" as its default
        // button: Return keeps the data.
        if (fragt(m)) {
            const Meldung& b = s.melder.gezeigt.back();
            const auto knoepfe = knoepfe_von(b.knoepfe);
            RC_ASSERT(b.standardknopf >= 0 && b.standardknopf < static_cast<int>(knoepfe.size()));
            RC_ASSERT(knoepfe[static_cast<std::size_t>(b.standardknopf)] == Knopf::Nein);
        }
    }
    void run(const Modell& m, Sut& s) const override { test::ausfuehren(*this, m, s); }
    void show(std::ostream& os) const override { os << knopf << (ja ? " ja" : " nein"); }
};

Eintrag eintrag_erzeugen() {
    Eintrag x;
    x.zweck = *rc::gen::element<std::string>("", "Licht", "Rollo auf", "Wecker");
    x.zeit = *rc::gen::element<std::string>("", "07.00.00", "Aufgang", "22.15.00");
    x.aktion = test::wahl(0, 3);
    x.astro = test::wahl(0, 2);
    return x;
}

} // namespace

RC_GTEST_PROP(UhrFolge, BearbeitenWasDasFensterZeigt, ()) {
    Sut s;
    Modell m;
    Projekt& p = s.k.p();
    // A few entries with data, most on the pages the sequence reaches first.
    const auto orte = *rc::gen::container<std::vector<int>>(rc::gen::oneOf(rc::gen::inRange(0, 48),
                                                                          rc::gen::inRange(0, kSchaltzeiten)));
    for (int e : orte) {
        const auto i = static_cast<std::size_t>(e);
        m.e[i] = eintrag_erzeugen();
        m.gespeichert[i] = m.e[i].zweck;
        p.Uhr_Zweck[i] = m.e[i].zweck;
        p.Uhr_Zeittext[i] = m.e[i].zeit;
        p.Uhr_Ausgang[i][kAktion] = static_cast<i16>(m.e[i].aktion);
        p.Uhr_Astro_Modus[i] = static_cast<i16>(m.e[i].astro);
    }
    // A project whose flags agree with its actions, as a saved one has them.
    for (std::size_t e = 0; e < kSchaltzeiten; ++e) p.Uhr_HatFunktion[e] = m.e[e].aktion != 0 ? 1 : 0;
    const std::string vorher = Projektdatei_erzeugen(p, "910");

    s.oeffnen();
    vergleichen(m, s);
    const auto schritte = *rc::state::gen::commands(
        m, rc::state::gen::execOneOfWithArgs<Tag, Uhrwahl, Zeile, Tippen, Funktion, Zeit, Bearbeiten>());
    rc::state::runAll(schritte, m, s);
    rc::state::applyAll(schritte, m);

    // Closing makes the texts project data; the mark follows a change.
    s.klick(s.finde<QPushButton>(QStringLiteral("OK")));
    RC_ASSERT(!s.w->isVisible());
    for (std::size_t e = 0; e < kSchaltzeiten; ++e) {
        RC_ASSERT(p.Uhr_Zweck[e] == m.e[e].zweck);
        RC_ASSERT(p.Uhr_Zeittext[e] == m.e[e].zeit);
        RC_ASSERT(p.Uhr_HatFunktion[e] == (m.e[e].aktion != 0 ? 1 : 0));
    }
    RC_ASSERT(p.Projekt_geaendert == (Projektdatei_erzeugen(p, "910") != vorher ? 1 : 0));
    const auto q = test::gespeichert_und_geladen(p);
    RC_ASSERT(q->Uhr_Zweck == p.Uhr_Zweck);
    RC_ASSERT(q->Uhr_Zeittext == p.Uhr_Zeittext);
    RC_ASSERT(q->Uhr_Ausgang == p.Uhr_Ausgang);
    RC_ASSERT(q->Uhr_Astro_Modus == p.Uhr_Astro_Modus);
    RC_ASSERT(q->Uhr_geaendert == p.Uhr_geaendert);
}
