// A transfer broken at any step, and the next transfer to the same
// controller: it completes, sends only what the broken one did not get
// acknowledged, and leaves the controller as a transfer that never broke;
// when the broken transfer's edits are dropped, the file saved before them is
// sent and the controller holds what a clean transfer of that file gives.
// With this computer's settings lost, or a second controller erased from the
// project in between, the controller is refused or takes the file whole:
// every "Fertig" leaves it holding what the file says.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <QFile>
#include <QTemporaryDir>

#include "link/fehlertabellen.h"
#include "link/protokoll.h"
#include "model/projektdatei.h"
#include "platform/speicher_adapter.h"
#include "transfer/init_flash_hilfe.h"

using namespace rir;
using namespace rir::test;

namespace {

// Where the project stands when the transfer breaks.
enum class Lage {
    ErsteNachLoeschen,   // the first transfer after the window's erase; the next one from the same opening
    Folgeuebertragung,   // edits after a complete transfer; the next one from a new opening of the window
    NachNeustart,        // as Folgeuebertragung, but the program is closed (the project saved) and started again
    Verworfen,           // as NachNeustart, but closed without saving: the file holds the project before the edits
    EinstellungenVerloren,   // as NachNeustart or Verworfen (by turns), but the settings are lost with the restart
    ZweitesGeloescht,    // as NachNeustart, but a second controller is erased (by turns with a transfer to it that
                         // breaks) and the project saved before the next transfer to the first
};

const char* name(Bruch b) {
    switch (b) {
    case Bruch::Trennen: return "link dropped";
    case Bruch::Stille: return "controller falls silent";
    case Bruch::F07: return "F07 beyond ten tries";
    case Bruch::Fehlercode: return "error code";
    case Bruch::Verfaelscht: return "refused write read as done";
    }
    return "";
}

// Edits after the first transfer: a changed record, a new one, a removed
// one, changed key LEDs of one module and changed clock data.
void bearbeiten(Projekt& p) {
    p.Taste_Ausgang[5][17] = 2;
    p.Taste_geaendert[5] = 1;
    p.Taste_Ausgang[300][4] = 1;
    p.Taste_HatFunktion[300] = p.Taste_geaendert[300] = 1;
    p.Taste_Ausgang[1023][0] = 0;
    p.Taste_HatFunktion[1023] = 0;
    p.Taste_geaendert[1023] = 1;
    p.LedAusgang[4 * 9 + 1] = 3;
    p.LedGeaendert[9] = 1;
    p.Uhr_Zeittext[130] = "07.15.00";
    p.Uhr_geaendert[130] = 1;
    p.Uhrdaten_geaendert = 1;
}

// The state right before the transfer that is broken: the project, the
// controller and the window's opening.
struct Vorlage {
    sim::Steuergeraet sim;
    std::unique_ptr<Projekt> p;
    std::unique_ptr<Arbeitsdaten> a;
    std::unique_ptr<Projekt> vor_den_aenderungen;   // as saved after the first transfer
    Zufall zufall{99};
};

Vorlage vorbereiten(Lage lage) {
    Anlage an;
    fuellen(*an.p);
    an.ablauf->sperren = true;
    an.loeschen();
    if (lage != Lage::ErsteNachLoeschen) {
        EXPECT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        an.p->Projekt_geaendert = 0;   // saved
    }
    Vorlage v;
    v.vor_den_aenderungen = std::make_unique<Projekt>(*an.p);
    if (lage != Lage::ErsteNachLoeschen) {
        bearbeiten(*an.p);
        an.neu_oeffnen();
    }
    v.sim = an.sim;
    v.p = std::make_unique<Projekt>(*an.p);
    v.a = std::make_unique<Arbeitsdaten>(*an.a);
    v.zufall = an.zufall;
    return v;
}

void uebernehmen(Anlage& an, const Vorlage& v) {
    an.sim = v.sim;
    *an.p = *v.p;
    *an.a = *v.a;
    an.zufall = v.zufall;
    an.neu_oeffnen();
    an.ablauf->sperren = true;
}

// The commands the controller received since index ab of its log, without
// the refresh character, which it does not count.
std::vector<std::string> befehle_ab(const sim::Steuergeraet& s, std::size_t ab) {
    std::vector<std::string> b;
    for (std::size_t i = ab; i < s.protokoll.size(); ++i)
        if (s.protokoll[i] != "%") b.push_back(s.protokoll[i]);
    return b;
}

bool beginnt(const std::string& t, const std::string& anfang) { return t.rfind(anfang, 0) == 0; }

// The memory items of the transfer by their range command "D" + start + end,
// as the encoders give them for the project.
struct Posten {
    std::set<std::string> tage, leds;
    std::map<std::string, int> monat_von;   // range of a day -> its month
    std::map<std::string, std::string> dimmerteil_von;   // range of a record's part -> range of its dimmer part
};

Posten posten(const Projekt& p, const Arbeitsdaten& a) {
    Posten x;
    for (int m = 1; m <= 12; ++m)
        for (int t = 1; t <= 31; ++t) {
            const std::string d = Speicher_Schaltzeiten_kodieren(a, m, t)->bereich_befehl();
            x.tage.insert(d);
            x.monat_von[d] = m;
        }
    for (int m = 0; m < kBusadressen; ++m) x.leds.insert(Speicher_Tasten_LEDs_kodieren(p, m).bereich_befehl());
    auto tab = std::make_unique<Ereignistabellen>();
    Ereignistabellen_vorberechnen(p, *tab);
    for (const auto f : {Ereignisfamilie::Eingang, Ereignisfamilie::Uhr, Ereignisfamilie::Timer})
        for (int r = 0; r <= Ereignisse_letzter_Index(f); ++r) {
            const std::string dimmer = Ereignisteil_kodieren(p, *tab, f, Ereignisteil::Dimmer, r).bereich_befehl();
            x.dimmerteil_von[Ereignisteil_kodieren(p, *tab, f, Ereignisteil::Switch, r).bereich_befehl()] = dimmer;
            x.dimmerteil_von[dimmer] = dimmer;
        }
    return x;
}

// The ranges whose write was acknowledged among the commands before index bis.
std::set<std::string> quittiert(const std::vector<std::string>& b, std::size_t bis) {
    std::set<std::string> q;
    for (std::size_t i = 0; i + 1 < std::min(bis, b.size()); ++i)
        if (beginnt(b[i], "D") && beginnt(b[i + 1], "W")) q.insert(b[i].substr(0, 13));
    return q;
}

std::vector<std::string> bereiche(const std::vector<std::string>& b) {
    std::vector<std::string> d;
    for (const auto& c : b)
        if (beginnt(c, "D")) d.push_back(c.substr(0, 13));
    return d;
}

// What the next transfer must send of the items of a clean transfer: every
// item the transfer always sends, every record whose dimmer part (the second
// of its two parts) was not acknowledged, every key LED item that was not, and
// the days of every month of which a day was not.
std::vector<std::string> noch_zu_senden(const std::vector<std::string>& sauber, const Posten& x,
                                        const std::set<std::string>& q) {
    std::set<int> monate_offen;
    for (const auto& [t, m] : x.monat_von)
        if (!q.count(t)) monate_offen.insert(m);
    std::vector<std::string> rest;
    for (const auto& d : sauber) {
        if (x.tage.count(d)) {
            if (monate_offen.count(x.monat_von.at(d))) rest.push_back(d);
        } else if (x.leds.count(d)) {
            if (!q.count(d)) rest.push_back(d);
        } else if (auto it = x.dimmerteil_von.find(d); it != x.dimmerteil_von.end()) {
            if (!q.count(it->second)) rest.push_back(d);
        } else {
            rest.push_back(d);
        }
    }
    return rest;
}

struct Bruchstelle {
    std::string name;
    std::size_t index;   // of the command, counted as the controller counts
    bool teilweise;      // the controller then holds part of the project
};

// Break points along a clean transfer: its first and last command, each gate,
// each kind of item, and the places where a record or the identity is half
// written.
std::vector<Bruchstelle> bruchstellen(const std::vector<std::string>& b, const Posten& x) {
    auto erstes = [&](const std::function<bool(const std::string&)>& passt, std::size_t ab = 0) {
        for (std::size_t i = ab; i < b.size(); ++i)
            if (passt(b[i])) return i;
        ADD_FAILURE() << "no such command";
        return std::size_t{0};
    };
    auto mit = [](const std::string& anfang) { return [anfang](const std::string& c) { return beginnt(c, anfang); }; };
    auto bereich = [](const std::string& c) { return beginnt(c, "D") ? c.substr(0, 13) : std::string(); };
    const std::size_t ls = erstes(mit("LS"));
    const std::size_t in_arbeit = erstes(mit("D00080000081F"));
    const std::size_t kennung = erstes(mit("D00080000081F"), in_arbeit + 1);
    const std::size_t erste_led = erstes([&](const std::string& c) { return x.leds.count(bereich(c)) > 0; });
    auto dimmerteil = [&](const std::string& c) {
        const auto it = x.dimmerteil_von.find(bereich(c));
        return it != x.dimmerteil_von.end() && it->second == it->first;
    };
    const std::size_t zweiter_dimmerteil = erstes(dimmerteil, erstes(dimmerteil, ls) + 1);
    return {
        {"first command (event output off)", 0, false},
        {"version", erstes(mit("V")), false},
        {"identity read", erstes(mit("R")), false},
        {"in-progress identity range", in_arbeit, true},
        {"in-progress identity write", in_arbeit + 1, true},
        {"first parameter block", erstes(mit("A")), true},
        {"weather write", erstes(mit("W"), erstes(mit("A"))), true},
        {"lock", erstes(mit("LD01")), true},
        {"catch-up flags", ls, true},
        {"first day's write", ls + 2, true},
        {"last day's write", ls + 744, true},
        {"first switch part", ls + 745, true},
        {"a dimmer part after an acknowledged one", zweiter_dimmerteil, true},
        {"last record's write", erste_led - 1, true},
        {"first key LED item", erste_led, true},
        {"last key LED write", kennung - 1, true},
        {"identity range", kennung, true},
        {"identity write", kennung + 1, true},
        {"last command (release)", b.size() - 1, false},
    };
}


// The first differing address outside the identity bytes, or -1.
long unterschied(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && (i < kAdresseProjektID || i >= kAdresseProjektID + 8)) return static_cast<long>(i);
    return -1;
}

// The program's settings store in a file, and the project's file beside it.
struct Ablage {
    QTemporaryDir ordner;
    std::unique_ptr<Einstellungsspeicher> speicher;
    std::unique_ptr<Speicher_Adapter> adapter;
    std::string pfad = (ordner.path() + QStringLiteral("/Villa Sonnenhang")).toStdString();

    Ablage() { starten(); }
    void starten() {
        adapter.reset();
        speicher.reset();   // written to its file, as at the program's end
        speicher = std::make_unique<Einstellungsspeicher>(ordner.path() + QStringLiteral("/RIRazer.ini"));
        adapter = std::make_unique<Speicher_Adapter>(*speicher);
    }
    void speichern(Anlage& an, Projekt& p) {
        Zufall z(7);
        Dateidienste d{an.melder, *adapter, z};
        p.Projekt_Pfad = pfad;
        p.Speicherfehler = 0;
        Projekt_speichern(p, d);
        ASSERT_EQ(p.Speicherfehler, 0);
    }
    // The user saves the project and closes the program; started again, the
    // program opens the project from its file (its name only on the
    // controller, the folder does not matter there).
    void neu_starten(Anlage& an) {
        speichern(an, *an.p);
        oeffnen_nach_neustart(an);
    }
    // ... or closes the program without saving.
    void oeffnen_nach_neustart(Anlage& an) {
        Zufall z(7);
        starten();
        Dateidienste neu{an.melder, *adapter, z};
        an.p = neues_projekt(z);
        an.a = std::make_unique<Arbeitsdaten>();
        an.p->Projekt_Pfad = pfad + ".qel";
        ASSERT_TRUE(Projekt_laden(*an.p, neu));
        ASSERT_EQ(an.p->Projekt_Pfad, pfad);
        an.kennungen = adapter.get();
    }
};

class Unterbrechung : public ::testing::TestWithParam<std::tuple<Lage, Bruch>> {};

} // namespace

TEST_P(Unterbrechung, NextTransferCompletesWithWhatIsMissing) {
    const auto [lage, bruch] = GetParam();
    const Vorlage vorlage = vorbereiten(lage);

    // The clean transfer from the same state.
    Anlage sauber;
    uebernehmen(sauber, vorlage);
    const std::size_t start = sauber.sim.protokoll.size();
    ASSERT_EQ(sauber.senden(), Sendeausgang::Fertig) << sauber.melder.letzter_text();
    const std::vector<std::string> sauber_befehle = befehle_ab(sauber.sim, start);
    const Posten x = posten(*vorlage.p, *sauber.a);

    const char* codes[] = {"F61", "F62", "F63", "F03", "F04"};
    int fall = 0;
    if (lage == Lage::ErsteNachLoeschen) pruefe_speicher(sauber, *sauber.p, *sauber.a);

    for (const Bruchstelle& stelle : bruchstellen(sauber_befehle, x)) {
        const std::string code = codes[fall++ % 5];
        SCOPED_TRACE(std::string(name(bruch)) + (bruch == Bruch::Fehlercode ? " " + code : "") + " at " +
                     stelle.name + " (" + sauber_befehle.at(stelle.index).substr(0, 13) + ")");
        Anlage an;
        uebernehmen(an, vorlage);
        // The settings store, as the window passes it.
        const auto ablage = std::make_unique<Ablage>();
        an.kennungen = an.ablauf->kennungen = ablage->adapter.get();
        const bool neustart = lage != Lage::ErsteNachLoeschen && lage != Lage::Folgeuebertragung;
        // The file saved before the edits is what the user keeps.
        const bool verworfen =
            lage == Lage::Verworfen || (lage == Lage::EinstellungenVerloren && fall % 2 == 0);
        if (neustart) {
            if (verworfen) ablage->speichern(an, *std::make_unique<Projekt>(*vorlage.vor_den_aenderungen));
            an.p->Projekt_Pfad = ablage->pfad;
            an.neu_oeffnen();
            an.ablauf->sperren = true;
        }
        brechen(an.sim, bruch, static_cast<int>(stelle.index), code);
        const std::size_t vorher = an.sim.protokoll.size();
        const std::int64_t t0 = an.uhr.monoton_ms();
        EXPECT_NE(an.senden(), Sendeausgang::Fertig);
        const std::vector<std::string> gebrochen = befehle_ab(an.sim, vorher);
        ASSERT_GT(gebrochen.size(), stelle.index);
        ASSERT_EQ(gebrochen.at(stelle.index), sauber_befehle.at(stelle.index));
        // A dropped link and a refused command are noticed at once, not after
        // a reply's time-out (the version and the identity read too, which
        // await a longer reply).
        if (bruch == Bruch::Trennen || bruch == Bruch::Fehlercode) {
            EXPECT_LT(an.uhr.monoton_ms() - t0, an.v.Timeout_Sek * 1000);
        }
        // A refused command shows the code's own message.
        if (bruch == Bruch::Fehlercode) {
            ASSERT_FALSE(an.melder.gezeigt.empty());
            EXPECT_EQ(an.melder.gezeigt.back().text.rfind(Fehlertabelle_Speicher(code + "\r")->text, 0), 0u)
                << an.melder.letzter_text();
        }

        // It has ended, and says whether the controller holds part of the
        // project and how to complete it.
        ASSERT_FALSE(an.melder.gezeigt.empty());
        const std::string& meldung = an.melder.gezeigt.back().text;
        EXPECT_EQ(meldung.find("Der VEVavezov ist nicht vollständig programmiert. Senden Sie die Daten erneut") !=
                      std::string::npos,
                  stelle.teilweise)
            << meldung;
        const std::string abbruchzeile = "\r\nÜbertragung abgebrochen\r\n";
        EXPECT_EQ(an.anzeige.text.size() > abbruchzeile.size() &&
                      an.anzeige.text.compare(an.anzeige.text.size() - abbruchzeile.size(), std::string::npos,
                                              abbruchzeile) == 0,
                  stelle.teilweise)
            << an.anzeige.text;
        EXPECT_EQ(an.anzeige.abgebrochen_an, stelle.teilweise);
        EXPECT_EQ(an.anzeige.bedienzustand, Bedienzustand::alle(true));
        EXPECT_FALSE(an.anzeige.sanduhr_an);

        // The controller took the broken transfer's new identity, which only
        // the project in memory holds, and acknowledged it: nothing of the
        // transfer is kept here then. Where its acknowledgement was lost,
        // what was kept stays, and the file saved before is taken with it.
        const bool neue_kennung_bestaetigt = an.p->Projekt_ID != vorlage.p->Projekt_ID &&
                                             an.sim.projekt_id() == an.p->Projekt_ID &&
                                             !ablage->speicher->enthaelt(QStringLiteral("Projekt_ID_offen_0"));

        // The next transfer, as the user starts it.
        an.sim.fehler = {};
        if (lage == Lage::EinstellungenVerloren) {
            // Another computer, or a store that kept nothing: the settings
            // are gone when the program starts again.
            if (!verworfen) ablage->speichern(an, *an.p);
            ablage->adapter.reset();
            ablage->speicher.reset();
            an.kennungen = an.ablauf->kennungen = nullptr;
            QFile::remove(ablage->ordner.path() + QStringLiteral("/RIRazer.ini"));
            ablage->oeffnen_nach_neustart(an);
        } else if (lage == Lage::ZweitesGeloescht) {
            // The project erases a second controller (its transfer then
            // breaks, by turns) and is saved.
            Anlage zweites;
            zweites.zufall = Zufall(1000 + static_cast<std::uint32_t>(fall));   // identities drawn anew
            *zweites.p = *an.p;
            *zweites.a = *an.a;
            zweites.kennungen = ablage->adapter.get();
            zweites.neu_oeffnen();
            zweites.loeschen();
            ASSERT_EQ(zweites.ablauf->Sende_Ergebnis, 0) << zweites.melder.letzter_text();
            if (fall % 2 == 1) {
                brechen(zweites.sim, Bruch::Trennen, 40, "");
                EXPECT_EQ(zweites.senden(), Sendeausgang::Fehler);
            }
            *an.p = *zweites.p;
            ablage->neu_starten(an);
        } else if (verworfen) {
            ablage->oeffnen_nach_neustart(an);
        } else if (neustart) {
            ablage->neu_starten(an);
        }
        if (lage != Lage::ErsteNachLoeschen) {
            an.neu_oeffnen();
            an.ablauf->sperren = true;
        }
        an.melder.gezeigt.clear();
        const std::size_t danach = an.sim.protokoll.size();
        const bool in_arbeit = !Kennung_aus_Arbeit(an.sim.projekt_id()).empty();
        const std::string gefunden = an.sim.projekt_id();
        if ((verworfen && neue_kennung_bestaetigt) || lage == Lage::ZweitesGeloescht ||
            (lage == Lage::EinstellungenVerloren && (in_arbeit || gefunden != an.p->Projekt_ID))) {
            // No file and nothing kept here names what the controller holds:
            // refused, with the way on.
            EXPECT_EQ(an.senden(), Sendeausgang::Abgelehnt);
            const std::string t = an.melder.letzter_text();
            EXPECT_EQ(t.rfind("PC und VEVavezov sind nicht synchronisiert.", 0), 0u) << t;
            EXPECT_NE(t.find("\"Initialisieren\" und danach"), std::string::npos) << t;
            EXPECT_EQ(t.find("Eine Übertragung zum VEVavezov wurde abgebrochen") != std::string::npos, in_arbeit) << t;
            for (const std::string& b : befehle_ab(an.sim, danach)) EXPECT_NE(b[0], 'W') << b;
            continue;
        }
        ASSERT_EQ(an.senden(), Sendeausgang::Fertig) << an.melder.letzter_text();
        const std::vector<std::string> geheilt = befehle_ab(an.sim, danach);
        EXPECT_FALSE(an.anzeige.abgebrochen_an);

        if (verworfen || lage == Lage::EinstellungenVerloren) {
            pruefe_speicher(an, *an.p, *an.a, true);
        } else {
            // The file saved after the break names its own identity and
            // holds the flags of what is missing; the marks kept here say
            // which months of days the controller acknowledged, also after
            // a restart.
            const std::set<std::string> q = quittiert(gebrochen, stelle.index);
            EXPECT_EQ(bereiche(geheilt), noch_zu_senden(bereiche(sauber_befehle), x, q));
            EXPECT_EQ(unterschied(an.sim.speicher, sauber.sim.speicher), -1);
            EXPECT_EQ(an.sim.bloecke, sauber.sim.bloecke);
        }
        EXPECT_EQ(an.sim.projekt_id(), an.p->Projekt_ID);
        for (auto f : an.p->Taste_geaendert) ASSERT_EQ(f, 0);
        for (auto f : an.p->Uhr_geaendert) ASSERT_EQ(f, 0);
        for (auto f : an.p->Timer_geaendert) ASSERT_EQ(f, 0);
        for (auto f : an.p->LedGeaendert) ASSERT_EQ(f, 0);
        EXPECT_EQ(an.p->Uhrdaten_geaendert, 0);
        // The completed transfer leaves no old identity to be accepted later.
        EXPECT_FALSE(ablage->speicher->enthaelt(QStringLiteral("Projekt_ID_vorher_0")));
        EXPECT_FALSE(ablage->speicher->enthaelt(QStringLiteral("Projekt_ID_offen_0")));
    }
}

static std::string fallname(const ::testing::TestParamInfo<std::tuple<Lage, Bruch>>& i) {
    static const char* const brueche[] = {"Dropped", "Silent", "F07", "ErrorCode"};
    static const char* const lagen[] = {"FirstAfterErase",          "LaterTransfer",
                                        "LaterTransferAfterRestart", "EditsDroppedAfterRestart",
                                        "SettingsLostAtRestart",     "SecondControllerErased"};
    return std::string(lagen[static_cast<int>(std::get<0>(i.param))]) + "_" +
           brueche[static_cast<int>(std::get<1>(i.param))];
}

INSTANTIATE_TEST_SUITE_P(Brueche, Unterbrechung,
                         ::testing::Combine(::testing::Values(Lage::ErsteNachLoeschen, Lage::Folgeuebertragung,
                                                                Lage::NachNeustart, Lage::Verworfen,
                                                                Lage::EinstellungenVerloren, Lage::ZweitesGeloescht),
                                            ::testing::Values(Bruch::Trennen, Bruch::Stille, Bruch::F07,
                                                              Bruch::Fehlercode)),
                         fallname);
