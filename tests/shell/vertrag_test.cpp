// What every window promises, whatever the window is: a random user opens it
// from the main window (its buttons and menus) or through the window launcher,
// on a project of each kind the program reads, and types, chooses, ticks,
// presses, tabs, escapes and closes, answering every box with any of its
// buttons. After every step and on closing:
//   Markierung  the unsaved mark tells the truth (unmarked: memory equals the
//               file as read back; a step that marks has changed something);
//   Abbrechen   Escape, the close box and "Abbrechen" without a "Ja" leave the
//               project and the program settings as the window found them
//               (except the windows that store on closing);
//   Verwerfen   an editor that takes its edits over with OK never drops typed
//               edits on Escape or the close box without asking;
//   Anzeige     an editor's box that took typing stores it on OK, or says why not;
//   Senden      the transfer's encoders accept the whole project and the
//               switch dates, the app export every camera and the EnOcean
//               download every receiver's table;
//   Speichern   saving in the project's type and reading back gives the same
//               project, or the project stays marked and a box told the user;
//   Ableiten    the derivation the save runs changes nothing a window set, and
//               deriving again changes nothing;
//   Regel       a value a rule of the model derives is what the rule's one
//               function gives (vertrag_bedeutung.h);
//   Wahl        a choice from a picker, a list or a row stores the item the
//               click or key named, as the control drew it;
//   Blockiert   no window stays open after Escape, the close box and its
//               buttons were tried;
//   Nein        a step whose questions were answered "Nein" or "Abbrechen"
//               (none "Ja") changes nothing, but where "Nein" means "go on
//               without" (kNeinGehtWeiter);
//   Gesendet    what went out to the controller is what the control acted
//               on names, laid out from what the window showed and the
//               project holds.
// Besides the random steps, some openings take aimed steps first (`Ziel`):
// the ways a user reaches the places a random walk seldom finds.
// Windows that talk to the controller reach the simulator program.
//
// The parts, each in a file of its own:
//   vertrag_oeffnungen.*  how a case opens its window: the kinds of project, and the
//                         openings table with the aimed steps of each opening
//   vertrag_fall.h        one case: its state, the windows being driven, the answers
//   vertrag_treiber.*     the driver: each window driven step by step, every step
//                         checked, every question answered in turn (Frage, Blockiert)
//   vertrag_schritte.cpp  the kinds of step: random, at a gap, aimed, every field, a
//                         choice changed and changed back (Auswahl)
//   vertrag_texte.*       the texts a box may be offered
//   vertrag_ansicht.*     what a window shows and how two states differ
//   vertrag_regeln.*      the checks after a step (Markierung, Abbrechen, Verwerfen,
//                         Anzeige, Senden, Nein, Rahmen) and the kinds of window
//   vertrag_rahmen.*      the frame: the records a step may change
//   vertrag_rueckweg.cpp  the round trip (Rueckweg, and Auswahl of the tab pages)
//   vertrag_ablage.*      copies and pastes (Einfuegen)
//   vertrag_sendungen.*   what went out to the controller (Gesendet)
//   vertrag_bedeutung.*   values held to their meaning (Regel, Wahl) and the settings
//                         kept outside the project
//   vertrag_abdeckung.*   what the cases reached, and the gaps with their reasons
//   vertrag_zweige.*      which branches of the windows and their store paths the
//                         cases took (the build's coverage), and the reasons of the rest
//   projektsaetze.*, projektfuellung.*  the project's records and the fixtures
// This file runs a case from its opening to its verdict: the save at its end
// (Speichern, Ableiten), the faults known open (`kOffen`), and the tests.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <map>

#include "../../bench/common/grosses_projekt.h"
#include "fenster_registrieren.h"
#include "folge.h"
#include "model/ableitungen.h"
#include "model/projektdatei.h"
#include "platform/seriell.h"
#include "projektfuellung.h"
#include "projektsaetze.h"
#include "sendepruefung.h"
#include "shell/dateiablauf.h"
#include "shell/haupt.h"
#include "sim_programm.h"
#include "tastatur.h"
#include "vertrag_abdeckung.h"
#include "vertrag_ansicht.h"
#include "vertrag_fall.h"
#include "vertrag_oeffnungen.h"
#include "vertrag_regeln.h"
#include "vertrag_sendungen.h"
#include "vertrag_treiber.h"

namespace rir::vertrag {

namespace {

// Fault classes known open: a case whose first finding is one of these is
// not counted as failed. Each entry names why it is still open;
// RIR_VERTRAG_ALLE=1 ignores the list.
struct Offen {
    const char* fenster;
    const char* pruefung;
    const char* element;   // the box concerned (its name's beginning), "" for any
    const char* was;
};
const std::vector<Offen> kOffen = {
    // The location and description of a combination are stored as they are
    // typed, and each keystroke sets the unsaved mark: typed again as they
    // were saved, the project holds what its file holds but is marked. The
    // mark is a flag; to drop it again the program would have to keep what
    // the file holds and compare, which is the editor's decision.
    {"Einmask8", "Markierung", "Text2", "a combination's location typed again as it was saved"},
    {"Einmask8", "Markierung", "Text3", "a combination's description typed again as it was saved"},
};

// An identity the simulator takes: 16 hexadecimal digits.
bool gueltige_kennung(const std::string& kennung) {
    return kennung.size() == 16 && kennung.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// The simulated controller of a case. It holds the project the case opened,
// as after that project's transfer, so the windows that check the
// controller's identity before they store (the receiver download) go their
// whole way; a project without an identity meets an erased controller. Its
// bus holds the receivers and the gateway's coupler the program talks to.
// It logs every command it receives into `log` (vertrag_sendungen.*), and
// fails as `stoerung` says.
std::unique_ptr<test::Simprozess> simulator(const std::string& kennung, const QString& log, bool tcp,
                                            const Stoerung* stoerung) {
    QStringList argumente = {QStringLiteral("--log"), log};
    if (stoerung) argumente << stoerung_argumente(*stoerung);
    if (gueltige_kennung(kennung)) argumente << QStringLiteral("--project-id") << QString::fromStdString(kennung);
    // A loaded machine may start it slowly: a few tries.
    for (int versuch = 0; versuch < 4; ++versuch) {
        auto p = std::make_unique<test::Simprozess>();
        if (p->starten(tcp, argumente)) return p;
    }
    return nullptr;
}

bool offen_bekannt(const std::string& fenster, const std::string& pruefung, const std::string& element) {
    if (const char* alle = std::getenv("RIR_VERTRAG_ALLE"); alle && *alle == '1') return false;
    for (const Offen& o : kOffen)
        if (fenster == o.fenster && pruefung == o.pruefung && element.rfind(o.element, 0) == 0) return true;
    return false;
}

void fall_ausfuehren(const Oeffner& o) {
    const std::size_t nr = o.projekte.empty() ? *rc::gen::inRange<std::size_t>(0, kProjekte_gezogen)
                                              : o.projekte[*rc::gen::inRange<std::size_t>(0, o.projekte.size())];
    const Projektwahl wahl = kProjekte[nr];
    Fall f;
    f.weg = o.weg;
    // Counted when a case passes, so RapidCheck's repeat of a failing case
    // takes the same aimed steps.
    // A shard of the sweep goes on where the shard before it ends.
    static std::map<std::string, int> faelle;
    static const int versatz = [] {
        const char* saat = std::getenv("RIR_FOLGE_SAAT");
        const char* anzahl = std::getenv("RIR_FOLGE_FAELLE");
        return saat && anzahl ? std::max(0, (std::atoi(saat) - 20261214) * std::atoi(anzahl)) : 0;
    }();
    f.fall_nr = versatz + faelle[o.name];
    if (o.faelle_hoechstens > 0 && faelle[o.name] >= o.faelle_hoechstens) return;
    abdeckungsstand().fall = abdeckungsstand().je_oeffner[o.name];
    f.z.v = *rc::gen::resize(400, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 1 << 20)));
    f.notiz("Projekt " + beschreiben(wahl));

    fenster_registrieren(f.k);
    f.h = std::make_unique<Haupt>(f.k);
    f.h->anzeige.gruss = [](Gruss&) { return Gruss::Ausgang::Weiter; };
    f.h->anzeige.dialoge = &f.dialoge;
    RC_ASSERT(f.h->Form_Load());
    projekt_oeffnen(f, wahl);
    const QString log = QString::fromStdString(f.datei("befehle.log"));
    const std::optional<Stoerung> stoerung = stoerung_fuer(o.name, f.fall_nr);
    f.gestoert = stoerung.has_value();
    f.ereignisse_gestoert = stoerung && stoerung->fehler.ereignisse_gestoert;
    if (stoerung) f.notiz("Steuergerät: " + stoerung->name);
    const std::unique_ptr<test::Simprozess> sim =
        simulator(f.k.p().Projekt_ID, log, !o.seriell, stoerung ? &*stoerung : nullptr);
    const bool sim_laeuft = sim != nullptr;
    RC_ASSERT(sim_laeuft);
    sendungen_beginnen(f, log, gueltige_kennung(f.k.p().Projekt_ID) ? f.k.p().Projekt_ID : std::string(),
                      stoerung ? &*stoerung : nullptr);
    f.k.link.HostName = f.k.link.HostNameIP = "127.0.0.1";
    if (o.seriell) {
        f.k.link.ComArt = 0;
        f.k.link.Comport = 1;
        f.speicher.schreiben(comdevice_schluessel(1), QString::fromStdString(sim->ort));
    } else {
        f.k.link.ComArt = 1;
        f.k.link.HostPort = std::stoi(sim->ort);
    }
    Schnittstelle_setzen(f.k.link);
    test::aktiv_zeigen(*f.h);
    if (const auto feld = test::nicht_sendbar(f.k)) RC_FAIL("the project as opened cannot be sent: " + *feld);
    if (const auto feld = anderswo_nicht_sendbar(f.k.p())) RC_FAIL("the project as opened cannot be exported: " + *feld);

    Wache wache;
    wache.f = &f;
    wache.haupt = f.h.get();
    qApp->installEventFilter(&wache);
    f.notiz("Öffnen über " + std::string(o.name));
    f.ohne_aufrufer = o.ohne_aufrufer;
    o.oeffnen(f);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // A window left without its own loop is driven as well.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != f.h.get() && w->isVisible() && !w->windowFlags().testFlag(Qt::Popup) && !f.getrieben.count(w))
            f.treiben(w);
    // The round trip: opened again on the same record, the window shows what
    // it showed when it closed (or, left without storing, when it opened).
    if (!f.gescheitert() && f.rueckweg && !o.ohne_rueckweg && !QApplication::activeModalWidget()) {
        f.im_vergleich = true;
        f.notiz("Wieder öffnen über " + std::string(o.name));
        o.oeffnen(f);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != f.h.get() && w->isVisible() && !w->windowFlags().testFlag(Qt::Popup) && !f.getrieben.count(w))
                f.treiben(w);
        f.im_vergleich = false;
    }
    qApp->removeEventFilter(&wache);
    // A controller that failed may end the way early: a window that opens
    // only on its success (the download after a transfer) stays closed.
    if (!f.gescheitert() && f.weg_i < f.weg.size() && !stoerung)
        f.fehler(f.weg[f.weg_i].front().fenster, "Ziel", "the aimed steps did not reach this window");
    if (QWidget* rest = QApplication::activeModalWidget()) f.fehler(name_von(rest), "Blockiert", "a modal window is left open");

    // What the main window's "Speichern" does now, then read back and derive again.
    if (!f.gescheitert() && !f.programm_beendet) {
        // What the main window did after the last check (a menu item that
        // only talks to the controller, the restart) marks nothing by itself.
        f.markierung_pruefen("Haupt", f.zuletzt_markiert, true);
        Projekt& p = f.k.p();
        const std::string vor = inhalt(p);
        const std::string typ = ist_aktuelles_format(p.Dateityp) ? p.Dateityp : "910";
        f.dialoge.fest = Speichern_Wahl{f.datei("gespeichert.qel"), typ == "910" ? 1 : typ == "900" ? 2 : 3};
        const int boxen = f.melder.gezeigt;
        f.melder.schliessen = true;
        f.notiz("Speichern (" + typ + ")");
        Dateiablauf(f.k, f.dialoge, f.h.get()).Speichern();
        f.melder.schliessen = false;
        const std::string nach = inhalt(p);
        if (nach != vor) f.fehler("Haupt", "Ableiten", "the save's derivation changed the project (" + erste_abweichung(vor, nach) + ")");
        // Read back whatever it wrote: a save that writes the bytes the file
        // held already still ends what a window's step took as if saved.
        f.datei_bytes.clear();
        f.gespeichert_nachfuehren();
        if (!f.gescheitert() && nach != f.gespeichert && (p.Projekt_geaendert == 0 || f.melder.gezeigt == boxen))
        {
            // The record the file lost, by the list of the project's tables.
            Zufall zz(1);
            auto q = neues_projekt(zz);
            Projekt_loeschen(*q, zz);
            Projektdatei_einlesen(*q, f.datei_bytes);
            std::string satz;
            for (const auto& a : test::geaenderte_saetze(*q, p))
                if (satz.empty() && !test::verwaltungstabelle(a.tabelle)) satz = a.tabelle + " of " + test::satz_text(a.satz) + "; ";
            f.fehler("Haupt", "Speichern",
                     "the file holds less than memory and nobody was told (" + satz + erste_abweichung(f.gespeichert, nach) + ")");
        }
        if (!f.gescheitert()) {
            Ableitungen(p);
            if (inhalt(p) != nach) f.fehler("Haupt", "Ableiten", "deriving the saved project changed it");
        }
    }
    f.h.reset();

    abdeckungsstand().lauf.dazu(abdeckung());
    if (!f.gescheitert()) {
        ++faelle[o.name];
        abdeckungsstand().je_oeffner[o.name] = abdeckung();
    }
    if (f.gescheitert()) {
        // The first finding names the window it happened in; the save's
        // findings belong to the window the case opened.
        std::string fenster = f.fehler_fenster == "Haupt" ? std::string() : f.fehler_fenster;
        bool bekannt = offen_bekannt(fenster, f.fehler_pruefung, f.fehler_element);
        if (fenster.empty())
            for (const std::string& zeile : f.log)
                for (const Offen& x : kOffen)
                    if (zeile == std::string("Fenster ") + x.fenster && offen_bekannt(x.fenster, f.fehler_pruefung, f.fehler_element))
                        bekannt = true;
        if (bekannt) {
            ++faelle[o.name];
            abdeckungsstand().je_oeffner[o.name] = abdeckung();
            return;
        }
        std::string text;
        for (const std::string& zeile : f.log) text += zeile + "\n";
        RC_FAIL(f.fehler_fenster + " / " + f.fehler_pruefung + ": " + f.fehler_text + "\n" + text);
    }
}

// The typical and the full project hold a value of their own in every field
// of the records their windows show and their pastes carry, and the file
// and the transfer take them as they are.
TEST(Projektfuellung, JedesFeldHaeltEinenEigenenWert) {
    for (const Fuellung art : {Fuellung::Typisch, Fuellung::Voll}) {
        SCOPED_TRACE(art == Fuellung::Typisch ? "typisch" : "voll");
        Zufall z(5);
        std::unique_ptr<Projekt> p = art == Fuellung::Voll ? bench::grosses_projekt(7) : neues_projekt(z);
        if (art == Fuellung::Typisch) test::typisch_fuellen(*p);
        else test::saetze_fuellen(*p, volle_saetze());
        Ableitungen(*p);
        for (const std::string& feld : test::ungefuellt(*p, art == Fuellung::Typisch ? test::typische_saetze() : volle_saetze()))
            ADD_FAILURE() << feld;
        Zufall zz(1);
        auto q = neues_projekt(zz);
        Projekt_loeschen(*q, zz);
        Projektdatei_einlesen(*q, Projektdatei_erzeugen(*p, "910"));
        EXPECT_EQ(inhalt(*q), inhalt(*p)) << erste_abweichung(inhalt(*p), inhalt(*q));
        SkriptMelder melder;
        TestUhr uhr;
        QTemporaryDir dir;
        Einstellungsspeicher speicher(dir.filePath("s.ini"));
        Kontext k(melder, uhr, speicher, 3);
        k.p() = *p;
        EXPECT_EQ(test::nicht_sendbar(k), std::nullopt);
        EXPECT_EQ(anderswo_nicht_sendbar(*p), std::nullopt);
    }
}

// What this run reached, written when it ends (RIR_VERTRAG_ABDECKUNG names
// the folder, each run a file of its own).
struct Abdeckung_schreiben : ::testing::Environment {
    void TearDown() override {
        const char* ordner = std::getenv("RIR_VERTRAG_ABDECKUNG");
        if (!ordner || !*ordner) return;
        std::ofstream(std::string(ordner) + "/" + std::to_string(QCoreApplication::applicationPid()) + ".txt")
            << abdeckungsstand().lauf.text();
    }
};
[[maybe_unused]] ::testing::Environment* const abdeckung_schreiben =
    ::testing::AddGlobalTestEnvironment(new Abdeckung_schreiben);

// After the sweep (RIR_VERTRAG_ABDECKUNG_PRUEFEN names the folder of its
// runs' files): per window, every control no case operated and every
// question no case answered with one of its buttons, each named with the
// reason it cannot be reached or counted as a gap.
TEST(Abdeckung, JedesElementUndJedeAntwort) {
    const char* ordner = std::getenv("RIR_VERTRAG_ABDECKUNG_PRUEFEN");
    if (!ordner || !*ordner) GTEST_SKIP() << "only after the sweep, which names the folder of its runs";
    test::Abdeckung a;
    const QDir d(QString::fromLocal8Bit(ordner));
    for (const QString& n : d.entryList({QStringLiteral("*.txt")}, QDir::Files)) a.dazu(test::Abdeckung::lesen(lesen(d.filePath(n).toStdString())));
    ASSERT_FALSE(a.elemente.empty()) << "no run wrote what it reached into " << ordner;
    int offen = 0;
    std::string fenster, bericht;
    for (const test::Luecke& l : test::luecken(a)) {
        if (l.fenster != fenster) bericht += (fenster = l.fenster) + ":\n";
        bericht += "  " + l.was + (l.grund.empty() ? std::string() : "  [" + l.grund + "]") + "\n";
        offen += l.grund.empty() ? 1 : 0;
    }
    std::printf("Was kein Fall erreichte (in Klammern: warum es nicht zu erreichen ist):\n%s", bericht.c_str());
    EXPECT_EQ(offen, 0) << offen << " controls or answers no case reached and no reason names";
}

class Vertrag : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Vertrag, EveryWindowKeepsWhatItPromises) {
    // A case costs a window's lifetime: the log of the failing case names
    // every step, so shrinking runs only when RIR_VERTRAG_SCHRUMPFEN=1 asks.
    static const bool ohne_schrumpfen = [] {
        std::string werte = std::getenv("RC_PARAMS") ? std::getenv("RC_PARAMS") : "";
        if (!std::getenv("RIR_VERTRAG_SCHRUMPFEN") && werte.find("noshrink") == std::string::npos)
            setenv("RC_PARAMS", (werte + " noshrink=1").c_str(), 1);
        return true;
    }();
    (void)ohne_schrumpfen;
    const Oeffner& o = oeffner()[GetParam()];
    EXPECT_TRUE(rc::check(std::string("Fenster über ") + o.name, [&o] { fall_ausfuehren(o); }));
}

INSTANTIATE_TEST_SUITE_P(Fenster, Vertrag, ::testing::Range<std::size_t>(0, oeffner().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                             return std::string(oeffner()[i.param].name);
                         });

} // namespace

} // namespace rir::vertrag
