// What went out to the controller (see vertrag_sendungen.h): the simulator's
// log read step by step into a copy of the controller, and each step's
// commands held to what its window showed and the project holds. Each
// telegram and command expected is laid out by the program's own encoder
// from the fields the window showed (its own tests hold the encoders to the
// layout), so a window that sends something else than its fields name, or
// sends it to another device, shows here; the memory and the receivers'
// tables are compared with what the program's transfer and table encoders
// give for the project.
#include "vertrag_sendungen.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "busgeraete.h"
#include "link/can.h"
#include "link/dienste/uhr_senden.h"
#include "link/dienste/uhrstellen.h"
#include "link/kennung.h"
#include "link/protokoll.h"
#include "model/sonne.h"
#include "platform/meldung.h"
#include "steuergeraet.h"
#include "transfer/saubere_uebertragung.h"
#include "transfer/speicherabbild.h"
#include "transfer/uhrdaten.h"
#include "vertrag_ansicht.h"
#include "vertrag_fall.h"
#include "tree/tastenfunktionen.h"
#include "vertrag_rahmen.h"
#include "weather/enocean.h"
#include "weather/sonder.h"

namespace rir::vertrag {

namespace {

// Upper-case hexadecimal of n in `stellen` digits.
std::string hex(int n, int stellen) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*X", stellen, static_cast<unsigned>(n));
    return b;
}

// A CAN telegram as the "X" command carries it.
std::string befehl(const CAN_Telegramm& t) { return Befehl_CAN_Telegramm(t.kennung, t.laenge, t.daten); }

// The live key command for key k of the device at bus address a.
std::string live_befehl(int a, int k, int aktion) {
    SkriptMelder still;
    const Livefelder l = Live_Felder(a, k, aktion, still);
    return kTasteLive + l.adresse + l.aktion + l.taste;
}

// The number in a control array element's name: "Check1(5)" gives 5.
int nummer(const std::string& element) {
    const std::size_t auf = element.find('(');
    if (auf == std::string::npos) return -1;
    return std::atoi(element.c_str() + auf + 1);
}
bool beginnt(const std::string& s, const char* vorsatz) { return s.rfind(vorsatz, 0) == 0; }

// A line of the simulator's log as the controller carried it out: the
// command without its checksum ("%" and "*" as they are); "" for a frame
// whose checksum is wrong, which the controller refused.
std::string befehl_von(const std::string& zeile) {
    if (zeile == "%" || zeile == "*") return zeile;
    if (zeile.size() < 3) return {};
    const std::string text = zeile.substr(0, zeile.size() - 2);
    return Pruefsumme(text) == zeile.substr(zeile.size() - 2) ? text : std::string();
}

// Commands that act on the controller or its bus; the others read, choose
// a range or switch the event output.
bool wirksam(const std::string& t) {
    if (t == "*" || t == "EI") return true;
    if (t.empty()) return false;
    switch (t[0]) {
    case 'W': case 'U': case 'X': case 'Y': case 'A': case 'Q': case 'T': case 'P': case 'H': case 'M': case 'L':
        return true;
    default:
        return false;
    }
}

// A "D" range's start address; -1 for another command.
long bereich_start(const std::string& t) {
    if (t.size() != 13 || t[0] != 'D') return -1;
    return std::strtol(t.substr(1, 6).c_str(), nullptr, 16);
}

// The windows whose steps may send, and whose controls are read before a step.
const std::set<std::string> kSendefenster = {"Einmask8",        "Init_flash",       "Enocean_Send", "Enocean_Definition",
                                             "Eingabehilfe",    "Frame4",           "Ausgangssimulation_Switch",
                                             "Ausgangssimulation_Dim"};

// What a window shows the user in its boxes, ticks, frames and labels, by name.
std::map<std::string, std::string> felder_von(QWidget* w) {
    std::map<std::string, std::string> r;
    if (!w) return r;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const std::string n = name_von(c);
        if (auto* l = qobject_cast<QLineEdit*>(c)) r[n] = l->text().toStdString();
        else if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable()) r[n] = b->isChecked() ? "1" : "0";
        else if (auto* g = qobject_cast<QGroupBox*>(c)) r[n] = g->title().toStdString();
        else if (auto* t = qobject_cast<QLabel*>(c)) r[n] = t->text().toStdString();
    }
    return r;
}

std::string feld(const std::map<std::string, std::string>& f, const std::string& n) {
    const auto i = f.find(n);
    return i == f.end() ? std::string() : i->second;
}

} // namespace

// One step being taken: what its window showed as it began, and what went out.
struct Schrittsendung {
    std::string fenster;
    QPointer<QWidget> w;
    std::map<std::string, std::string> felder;
    test::Fensterlage lage;
    std::optional<test::Fensterlage> lage_menue;   // as a popup menu's entry was chosen
    std::vector<std::string> befehle;              // carried out, in order
    std::shared_ptr<const Projekt> projekt;
    Zufall zufall;
    int boxen = 0;
    std::size_t log_anfang = 0;   // the case's log as it began
    QDateTime uhr;
    std::int16_t richt_mode = 0;
    std::array<std::string, 21> sowi{};
    std::map<int, sim::Busgeraete::Empfaenger> empfaenger;
    int loeschungen = 0;   // the erases the copy carried out before
    int zeilen = 0;        // lines that reached the controller, refused ones too
};

struct Sendespiegel {
    QString log;
    qint64 gelesen = 0;
    std::string rest;   // a line not yet whole
    std::string kennung;
    std::unique_ptr<sim::Steuergeraet> sim;
    sim::Busgeraete bus;
    std::int64_t zeit = 0;
    // The memory is known: the start image is in, or an erase emptied it.
    // Until then every line is kept, to be given again after the start image.
    bool speicher_bekannt = false;
    std::vector<std::string> alle;
    // The project the case opened, and the circumstances of its clean
    // transfer, which is what the controller holds at the start.
    std::shared_ptr<const Projekt> projekt_beim_oeffnen;
    std::unique_ptr<Arbeitsdaten> arbeit_beim_oeffnen;
    test::Sendeumstaende start;
    // The generator as the transfer that last sent the days drew them.
    Zufall tage_zufall{5};
    // A transfer broke off after sending days: the next keeps those the
    // controller confirmed, so they come from two draws (until an erase).
    bool tage_gemischt = false;
    std::vector<std::unique_ptr<Schrittsendung>> stapel;
    // The key the installation editor holds pressed: the device's bus
    // address and the key's number.
    QPointer<QWidget> live_fenster;
    bool gehalten = false;
    int live_adresse = 0, live_taste = 0;
    // An output test window that switched something.
    QPointer<QWidget> test_fenster;
    bool geschaltet = false;
    // The fault the simulated controller shows (none: sound).
    std::optional<Stoerung> stoerung;

    void neu_aufbauen(const std::string* abbild) {
        sim = std::make_unique<sim::Steuergeraet>();
        if (abbild) sim->abbild_laden(*abbild);
        if (!kennung.empty()) sim->projekt_id_setzen(kennung);
        bus = sim::Busgeraete{};
        std::vector<int> empfaenger;
        sim::Busgeraete::empfaenger_lesen(stoerung ? stoerung->empfaenger : "0-15", empfaenger);
        for (const int r : empfaenger) bus.empfaenger[r];
        // The copy refuses what the controller refused (it counts the same
        // commands); the faults of the line and the bus's answers leave what
        // is carried out as it is.
        if (stoerung) {
            const sim::Fehlerbild& f = stoerung->fehler;
            sim->fehler.f07_mal = f.f07_mal;
            sim->fehler.f07_nach = f.f07_nach;
            sim->fehler.fehlercode = f.fehlercode;
            sim->fehler.fehlercode_bei = f.fehlercode_bei;
            sim->fehler.fehlercode_nach = f.fehlercode_nach;
        }
        bus.koppler = sim::Busgeraete::Koppler{};
        sim->busteilnehmer = [this](const std::string& t) { return bus.telegramm(t); };
        zeit = 0;
    }
    void eingeben(const std::string& zeile) {
        zeit += 10;
        sim->empfangen(zeile == "%" || zeile == "*" ? zeile : zeile + "\r", zeit);
        sim->abholen(zeit);
    }
    // The lines the simulator logged since the last read: into the copy, and
    // to the step being taken (none: outside every step).
    void einlesen() {
        QFile d(log);
        if (!d.open(QIODevice::ReadOnly) || !d.seek(gelesen)) return;
        const QByteArray neu = d.readAll();
        gelesen += neu.size();
        rest += neu.toStdString();
        std::size_t ab = 0;
        for (std::size_t nl; (nl = rest.find('\n', ab)) != std::string::npos; ab = nl + 1) {
            const std::string zeile = rest.substr(ab, nl - ab);
            if (!speicher_bekannt) alle.push_back(zeile);
            // A command the fault made the controller refuse was not carried
            // out: the program may send it again.
            const int f07_vorher = sim->fehler.f07_mal;
            const bool code_vorher = !sim->fehler.fehlercode.empty();
            eingeben(zeile);
            const bool abgelehnt = sim->fehler.f07_mal != f07_vorher || code_vorher != !sim->fehler.fehlercode.empty();
            const std::string t = befehl_von(zeile);
            if (t == "EI" && !abgelehnt) {
                speicher_bekannt = true;
                alle.clear();
            }
            if (!stapel.empty()) ++stapel.back()->zeilen;
            if (!t.empty() && !abgelehnt && !stapel.empty()) stapel.back()->befehle.push_back(t);
        }
        rest.erase(0, ab);
    }
    // The controller's memory from the start on: the clean transfer of the
    // project the case opened, then every command since. "" when it is in.
    std::string speicher_herstellen() {
        if (speicher_bekannt) return {};
        const test::Sauber* s = test::sauber_fuer(*projekt_beim_oeffnen, *arbeit_beim_oeffnen, start);
        if (!s) return "the clean transfer of the project the case opened did not go through";
        const std::string abbild = s->sim.abbild();
        neu_aufbauen(&abbild);
        for (const std::string& z : alle) eingeben(z);
        speicher_bekannt = true;
        alle.clear();
        return {};
    }
};

QStringList stoerung_argumente(const Stoerung& s) {
    const sim::Fehlerbild& f = s.fehler;
    QStringList a;
    const auto zahl = [&a](const char* name, long long wert) {
        a << QStringLiteral("--") + QLatin1String(name) << QString::number(wert);
    };
    const auto text = [&a](const char* name, const std::string& wert) {
        if (!wert.empty()) a << QStringLiteral("--") + QLatin1String(name) << QString::fromStdString(wert);
    };
    if (f.stumm) a << QStringLiteral("--silent");
    if (f.stumm_nach >= 0) zahl("silent-after", f.stumm_nach);
    if (f.f07_mal > 0) {
        zahl("f07", f.f07_mal);
        zahl("f07-after", f.f07_nach);
    }
    if (f.laenge_abweichung != 0) zahl("wrong-length", f.laenge_abweichung);
    if (f.bus_stumm_nach >= 0) zahl("bus-silent-after", f.bus_stumm_nach);
    if (f.bus_verzoegerung_ms > 0) zahl("bus-delay", f.bus_verzoegerung_ms);
    if (f.flash_fehler) a << QStringLiteral("--flash-error");
    if (!f.fehlercode.empty()) {
        text("error", f.fehlercode);
        text("error-on", f.fehlercode_bei);
        zahl("error-after", f.fehlercode_nach);
    }
    if (f.verfaelscht_stelle > 0) {
        zahl("corrupt-reply", f.verfaelscht_stelle);
        text("corrupt-on", f.verfaelscht_bei);
        zahl("corrupt-after", f.verfaelscht_nach);
    }
    if (f.ereignisse_gestoert) a << QStringLiteral("--noisy-events");
    a << QStringLiteral("--receivers") << QString::fromLatin1(s.empfaenger);
    return a;
}

std::optional<Stoerung> stoerung_fuer(const std::string& oeffnung, int fall_nr) {
    // Each fault, and whether it meets one command, at the case's place.
    static const std::pair<Stoerung, bool> stoerungen[] = {
        {{"schweigt", {.stumm_nach = 0}}, true},
        {{"die Busgeräte schweigen nach ihrer ersten Antwort", {.bus_stumm_nach = 1}}, false},
        {{"nur die Empfänger 0 und 3 am Bus", {}, "0,3"}, false},
        {{"ein Schreibbefehl mit F04 beantwortet", {.fehlercode = "F04", .fehlercode_bei = "W"}}, true},
        {{"eine Antwort verfälscht", {.verfaelscht_stelle = 2}}, true},
        {{"die Busgeräte antworten 3 s spät", {.bus_verzoegerung_ms = 3000}}, false},
        {{"zwei Befehle mit F07 beantwortet", {.f07_mal = 2}}, true},
        {{"jede Antwort ein Zeichen zu lang", {.laenge_abweichung = 1}}, false},
        {{"ein Fehler beim Löschen", {.flash_fehler = true}}, false},
        {{"ein CAN-Telegramm mit F03 beantwortet", {.fehlercode = "F03", .fehlercode_bei = "X"}}, true},
        {{"die Ereigniszeilen kommen gestört an", {.ereignisse_gestoert = true}}, false},
    };
    // Where the faults that meet one command begin, counted from the
    // controller's start: a window's first commands, and a transfer's
    // blocks, events and LEDs.
    static const int stellen[] = {0, 2, 30, 150, 600, 8, 1500};
    static const std::set<std::string> sprechen = {
        "Command1",           "mnu_ResetMaster",       "Enocean_Definition",  "Enocean_Send",
        "Ausgangssimulation_Switch", "Ausgangssimulation_Dim", "Eingabehilfe", "Infofenster",
        "Wetterdisplay",      "Uhr_stellen",           "Koppler_pruefen",     "Enocean_lernen",
        "Wetter_abfragen",    "Transfer_Initialisieren", "Senden_und_Empfaenger", "Empfaenger_Download",
        "Ausgaenge_schalten", "Dimmkanaele_schalten",  "Empfaenger_ausgebaut", "Empfaenger_ungespeichert", "Transfer_seriell",
        "Infofenster_seriell", "Busmonitor_Liste",     "Busmonitor_Protokoll", "Busmonitor_seriell"};
    if (!sprechen.count(oeffnung)) return std::nullopt;
    // RIR_VERTRAG_STOERUNG=<n> gives every case the n-th fault and place,
    // to follow one failure through the openings.
    const char* fest = std::getenv("RIR_VERTRAG_STOERUNG");
    if ((!fest || !*fest) && fall_nr % 3 != 2) return std::nullopt;
    // Each opening begins its turn at a fault of its own, so the few cases
    // of a run meet every fault across the openings, not the first few only.
    const auto versatz = static_cast<std::size_t>(std::distance(sprechen.begin(), sprechen.find(oeffnung)));
    const auto n = fest && *fest ? static_cast<std::size_t>(std::atoi(fest)) : static_cast<std::size_t>(fall_nr / 3) + versatz;
    const auto& [art, ab_stelle] = stoerungen[n % std::size(stoerungen)];
    Stoerung s = art;
    if (ab_stelle) {
        // The place goes by the case alone: each opening's first failing
        // case fails from the first command on.
        const int stelle = stellen[(fest && *fest ? n : static_cast<std::size_t>(fall_nr / 3)) % std::size(stellen)];
        s.name += " ab Befehl " + std::to_string(stelle + 1);
        sim::Fehlerbild& f = s.fehler;
        if (f.stumm_nach >= 0) f.stumm_nach = stelle;
        f.f07_nach = stelle;
        f.fehlercode_nach = stelle;
        f.verfaelscht_nach = stelle;
    }
    return s;
}

void sendungen_beginnen(Fall& f, const QString& log, const std::string& kennung, const Stoerung* st) {
    auto sp = std::make_shared<Sendespiegel>();
    sp->log = log;
    sp->kennung = kennung;
    if (st) sp->stoerung = *st;
    sp->neu_aufbauen(nullptr);
    // An erased controller holds nothing the test need learn first.
    sp->speicher_bekannt = kennung.empty();
    sp->projekt_beim_oeffnen = f.stand_jetzt();
    sp->arbeit_beim_oeffnen = std::make_unique<Arbeitsdaten>(*f.k.arbeit);
    sp->start.jahr = f.uhr.jetzt().date().year();
    sp->start.richt_mode = f.k.einstellungen.Richt_Mode;
    sp->start.sowi_zeit = f.k.einstellungen.Sowi_Zeit;
    f.sendespiegel = sp;
    sp->einlesen();
}

void sendeschritt_beginnen(Fall& f, QWidget* w, const Sitzung& s) {
    if (!f.sendespiegel) return;
    Sendespiegel& sp = *f.sendespiegel;
    // What went out since the step around this one began belongs to it.
    sp.einlesen();
    auto x = std::make_unique<Schrittsendung>();
    x->fenster = s.name;
    x->w = w;
    if (kSendefenster.count(s.name)) {
        x->felder = felder_von(w);
        x->lage = test::fensterlage(s.name, w, f.k);
    }
    x->projekt = f.stand_jetzt();
    x->zufall = f.k.zufall;
    x->boxen = f.melder.gezeigt;
    x->log_anfang = f.log.size();
    x->uhr = f.uhr.jetzt();
    x->richt_mode = f.k.einstellungen.Richt_Mode;
    x->sowi = f.k.einstellungen.Sowi_Zeit;
    x->empfaenger = sp.bus.empfaenger;
    x->loeschungen = sp.sim->loeschungen;
    sp.stapel.push_back(std::move(x));
}

void sendemenue_gewaehlt(Fall& f) {
    if (!f.sendespiegel || f.sendespiegel->stapel.empty() || !f.sitzung) return;
    Schrittsendung& x = *f.sendespiegel->stapel.back();
    if (x.w && x.w == f.sitzung->fenster && kSendefenster.count(x.fenster)) x.lage_menue = test::fensterlage(x.fenster, x.w, f.k);
}

namespace {

// The checks of one step, with what they read.
struct Urteil {
    Fall& f;
    Sendespiegel& sp;
    Schrittsendung& x;
    QWidget* w;
    const Sitzung& s;
    bool zu;   // the step closed its window
    std::optional<std::string> fehler;

    void falsch(const std::string& t) {
        if (!fehler) fehler = t;
    }
    const std::string& element() const { return s.handlung.name; }
    std::string wo() const {
        return "a step on " + (element().empty() ? std::string("the window") : element()) +
               (s.handlung.menue.empty() ? std::string() : " (menu " + s.handlung.menue + ")");
    }
    std::vector<std::string> wirksame() const {
        std::vector<std::string> r;
        for (const std::string& t : x.befehle)
            if (wirksam(t) && t != "*") r.push_back(t);
        return r;
    }
    // How often the step was taken: a step whose question was refused with
    // nothing changed is taken again (Fall::schritt_tun).
    int laeufe() const {
        int n = 1;
        for (std::size_t i = x.log_anfang; i < f.log.size(); ++i) n += f.log[i] == "  (dieselbe Frage noch einmal)";
        return n;
    }
    // Whether the step pressed its button: a click of the left mouse
    // button, or a key that presses the button with the focus.
    bool gedrueckt() const {
        const Handlung& h = s.handlung;
        if (h.weg == Handlung::Weg::Klick || h.weg == Handlung::Weg::Doppelklick) return h.knopf == Qt::LeftButton;
        if (h.weg == Handlung::Weg::Tasten)
            return std::any_of(h.tasten.begin(), h.tasten.end(),
                               [](Qt::Key t) { return t == Qt::Key_Return || t == Qt::Key_Enter || t == Qt::Key_Space; });
        return true;
    }
    // The commands that act must be exactly `soll`, in order, once for every
    // time the step was taken that sent them.
    // The controller failed during the step, and the step said so in a box:
    // it may have stopped short of what it set out to send.
    bool abgebrochen() const { return sp.stoerung && f.melder.gezeigt > x.boxen; }
    void genau(const std::vector<std::string>& soll, const std::string& was) {
        const std::vector<std::string> ist = wirksame();
        if (ist == soll) return;
        if (abgebrochen() && ist.size() < soll.size() && std::equal(ist.begin(), ist.end(), soll.begin())) return;
        if (!soll.empty() && !ist.empty() && ist.size() % soll.size() == 0 &&
            static_cast<int>(ist.size() / soll.size()) <= laeufe()) {
            bool gleich = true;
            for (std::size_t i = 0; i < ist.size(); ++i) gleich = gleich && ist[i] == soll[i % soll.size()];
            if (gleich) return;
        }
        std::string t = wo() + " should send " + (soll.empty() ? std::string("nothing") : was);
        for (const std::string& c : soll) t += " " + c;
        t += ", but sent";
        if (ist.empty()) t += " nothing";
        for (const std::string& c : ist) t += " " + c.substr(0, 40);
        falsch(t);
    }

    // A restart only where the control is the restart or its question got "Ja".
    void neustart() {
        const bool gesendet = std::find(x.befehle.begin(), x.befehle.end(), "*") != x.befehle.end();
        bool ja = false;
        for (std::size_t i = static_cast<std::size_t>(x.boxen); i < f.melder.texte.size(); ++i)
            ja = ja || (beginnt(f.melder.texte[i], "Im VEVavezov einen Neustart durchführen") &&
                        f.melder.antworten[i] == Knopf::Ja);
        const bool knopf = x.fenster == "Init_flash" && element() == "Command4" && gedrueckt();
        if (gesendet && !ja && !knopf) falsch(wo() + " restarted the controller, which neither it nor a \"Ja\" asked for");
        if (!gesendet && ja) falsch("the restart was answered \"Ja\", but no restart went out");
    }

    // ---- the installation editor: live keys ----
    void einmask8() {
        if (sp.live_fenster != w) {
            sp.live_fenster = w;
            sp.gehalten = false;
        }
        std::vector<std::string> soll;
        const std::string& m = s.handlung.menue;
        if (m == "mnuOn" || m == "mnuShort") {
            // The key the menu was used on: its own button's, or the one the
            // orange mark stands by, of the device whose picture is framed.
            const test::Fensterlage& l = x.lage_menue ? *x.lage_menue : x.lage;
            const bool knopf = beginnt(element(), "Command7(") || beginnt(element(), "Command15(");
            const int k = knopf ? nummer(element()) : lage_von(l, "Taste_gezeigt");
            const int a = lage_von(l, "Adresse_gezeigt");
            const int kombi = lage_von(l, "Kombi_gezeigt"), pos = lage_von(l, "Position_gezeigt");
            if (a >= 0 && k >= 0 && kombi >= 0 && pos >= 0 && Apparat_hat_Taste(*x.projekt, kombi * 16 + pos, k)) {
                sp.live_adresse = a;
                sp.live_taste = k;
                soll.push_back(live_befehl(a, k, m == "mnuOn" ? kLiveHalten : kLiveKurz));
                if (m == "mnuOn") sp.gehalten = true;
            }
        } else if (m == "mnuOff" && sp.gehalten) {
            soll.push_back(live_befehl(sp.live_adresse, sp.live_taste, kLiveLoslassen));
            sp.gehalten = false;
        }
        // A key held is released as the window closes.
        if (zu && sp.gehalten) {
            soll.push_back(live_befehl(sp.live_adresse, sp.live_taste, kLiveLoslassen));
            sp.gehalten = false;
        }
        genau(soll, "the live key command");
    }

    // ---- the transfer window: erase and transfer ----
    void init_flash() {
        const Projekt& p = f.k.p();
        const auto wirk = wirksame();
        // An erase the controller refused erased nothing.
        const bool geloescht =
            std::find(wirk.begin(), wirk.end(), "EI") != wirk.end() && sp.sim->loeschungen > x.loeschungen;
        bool bloecke = false, tage = false, kennung_geschrieben = false;
        std::string bereich;
        for (const std::string& t : x.befehle) {
            if (t[0] == 'D') bereich = t;
            const long b = bereich_start(t);
            tage = tage || (b >= static_cast<long>(kAdresseSchaltzeiten) &&
                            b < static_cast<long>(kAdresseSchaltzeiten + kTagesplaetze * kAbstandSchaltzeiten));
            bloecke = bloecke || std::string("AQTPHML").find(t[0]) != std::string::npos;
            if (t[0] == 'W' && bereich_start(bereich) == static_cast<long>(kKennungsbereich)) kennung_geschrieben = true;
        }
        if (element() == "Command1" && gedrueckt()) {
            // The erase, then its identity: nothing else is written.
            std::string bereich1;
            for (const std::string& t : x.befehle) {
                if (t[0] == 'D') bereich1 = t;
                if (!wirksam(t) || t == "EI" || t == "*") continue;
                if (t[0] != 'W' || bereich_start(bereich1) != static_cast<long>(kKennungsbereich))
                    return falsch(wo() + " erased the controller and sent " + t.substr(0, 40));
            }
            if (!geloescht) return;
            sp.tage_gemischt = false;
            const auto& m = sp.sim->speicher;
            for (std::size_t i = 0; i < m.size(); ++i)
                if (m[i] != 0xFF && (i < kKennungsbereich || i >= kKennungsbereich + 8))
                    return falsch("after the erase the controller holds " + hex(m[i], 2) + " at 0x" + hex(static_cast<int>(i), 6));
            if (!sp.sim->bloecke.empty()) return falsch("after the erase the controller keeps block " + sp.sim->bloecke.begin()->first);
            if (p.Projekt_ID != x.projekt->Projekt_ID && sp.sim->projekt_id() != p.Projekt_ID)
                return falsch("after the erase the controller holds the identity " + sp.sim->projekt_id() + ", the project " +
                              p.Projekt_ID);
            return;
        }
        if (element() != "Command3" || !gedrueckt()) return genau({}, "");
        for (const std::string& t : wirksame())
            if (t[0] != 'W' && std::string("AQTPHML").find(t[0]) == std::string::npos)
                return falsch(wo() + " sent " + t.substr(0, 40) + ", which the transfer does not send");
        if (const std::string e = gesenkt_ohne_inhalt(); !e.empty()) return falsch(e);
        // A transfer that ended holds the controller to the clean transfer of
        // the project as it is now.
        if (!bloecke || !kennung_geschrieben || !p.Projekt_ID_in_Arbeit.empty() || sp.sim->projekt_id() != p.Projekt_ID) {
            sp.tage_gemischt = sp.tage_gemischt || tage;
            return;
        }
        if (const std::string e = sp.speicher_herstellen(); !e.empty()) return falsch(e);
        if (tage) sp.tage_zufall = x.zufall;
        test::Sendeumstaende u;
        u.jahr = x.uhr.date().year();
        u.richt_mode = x.richt_mode;
        u.sowi_zeit = x.sowi;
        u.zufall = sp.tage_zufall;
        if (const std::string e = test::gleich_sauber(*sp.sim, p, *f.k.arbeit, u, sp.tage_gemischt); !e.empty())
            return falsch("after the transfer the controller does not hold what a clean transfer of the project gives: " + e);
        // And item by item what the encoders give, which holds the transfer
        // itself, not only its sameness: a record it leaves out shows.
        if (const std::string e =
                test::speicher_abweichung(sp.sim->speicher, p, {&sp.sim->bloecke, x.richt_mode, x.sowi, nullptr, true});
            !e.empty())
            falsch("after the transfer the controller's memory differs from what the encoders give for the project: " + e);
    }

    // A transfer flag the step lowered says the controller holds the item,
    // so the next transfer passes it by: broken off or not, each item whose
    // flag went down is in the controller's memory as the encoders give it
    // for the project now (a record without actions may stay erased).
    std::string gesenkt_ohne_inhalt() {
        const Projekt& vor = *x.projekt;
        const Projekt& p = f.k.p();
        const auto gesenkt = [](const auto& v, const auto& n, std::size_t i) { return v[i] == 1 && n[i] == 0; };
        struct Familie {
            Ereignisfamilie f;
            const char* name;
            const std::uint8_t* vorher;
            const std::uint8_t* jetzt;
            const std::uint8_t* hat;
        };
        bool irgendeins = false;
        for (std::size_t a = 0; a < static_cast<std::size_t>(kBusadressen); ++a)
            irgendeins = irgendeins || gesenkt(vor.LedGeaendert, p.LedGeaendert, a);
        const Familie familien[] = {
            {Ereignisfamilie::Eingang, "input event", vor.Taste_geaendert.data(), p.Taste_geaendert.data(), p.Taste_HatFunktion.data()},
            {Ereignisfamilie::Uhr, "clock entry", vor.Uhr_geaendert.data(), p.Uhr_geaendert.data(), p.Uhr_HatFunktion.data()},
            {Ereignisfamilie::Timer, "timer event", vor.Timer_geaendert.data(), p.Timer_geaendert.data(), p.Timer_HatFunktion.data()}};
        for (const Familie& fa : familien)
            for (int r = 0; r <= Ereignisse_letzter_Index(fa.f) && !irgendeins; ++r)
                irgendeins = fa.vorher[r] == 1 && fa.jetzt[r] == 0;
        if (!irgendeins) return {};
        if (const std::string e = sp.speicher_herstellen(); !e.empty()) return e;
        const auto& m = sp.sim->speicher;
        const auto haelt = [&m](const Speicherposten& s, bool oder_leer) {
            const auto von = m.begin() + static_cast<std::ptrdiff_t>(s.start);
            const auto bis = von + static_cast<std::ptrdiff_t>(s.daten.size());
            return std::equal(von, bis, s.daten.begin()) ||
                   (oder_leer && std::all_of(von, bis, [](std::uint8_t b) { return b == 0xFF; }));
        };
        for (int a = 0; a < kBusadressen; ++a) {
            if (!gesenkt(vor.LedGeaendert, p.LedGeaendert, static_cast<std::size_t>(a))) continue;
            const auto k = Speicher_Tasten_LEDs_kodieren(p, a);
            if (!haelt(k, false))
                return wo() + " lowered the LED flag of module " + std::to_string(a) +
                       ", but the controller does not hold its LEDs";
        }
        auto tab = std::make_unique<Ereignistabellen>();
        Ereignistabellen_vorberechnen(p, *tab);
        for (const Familie& fa : familien)
            for (int r = 0; r <= Ereignisse_letzter_Index(fa.f); ++r) {
                if (!(fa.vorher[r] == 1 && fa.jetzt[r] == 0)) continue;
                for (const auto teil : {Ereignisteil::Switch, Ereignisteil::Dimmer})
                    if (!haelt(Ereignisteil_kodieren(p, *tab, fa.f, teil, r), fa.hat[r] == 0))
                        return wo() + " lowered the transfer flag of " + fa.name + " " + std::to_string(r) +
                               ", but the controller does not hold it";
            }
        return {};
    }

    // ---- the receivers' download ----
    void enocean_send() {
        // A receiver whose change mark a step lowered is taken for up to
        // date, and the next download of the changed ones passes it by: only
        // a download that chose it and left it holding its table may.
        const auto gesenkt = [this](const std::set<int>& gesendet) {
            const Projekt& p = *x.projekt;
            const Projekt& jetzt = f.k.p();
            for (int r = 0; r < kEmpfaenger; ++r) {
                const auto ri = static_cast<std::size_t>(r);
                if (p.Empfaenger_geaendert[ri] == 1 && jetzt.Empfaenger_geaendert[ri] == 0 && !gesendet.count(r))
                    return falsch(wo() + " lowered the change mark of receiver " + std::to_string(r) +
                                  ", which it did not send its table");
            }
        };
        if (element() != "Command1" || !gedrueckt()) {
            gesenkt({});
            return genau({}, "");
        }
        const Projekt& p = *x.projekt;
        const bool alle = feld(x.felder, "Check1") == "1";
        std::set<int> gewaehlt;
        std::map<int, std::string> tabellen;
        for (int r = 0; r < kEmpfaenger; ++r) {
            std::string t, grund;
            if (Empfaenger_gewaehlt(p, r, alle) && Empfaenger_Tabelle_bilden(p, r, t, grund)) {
                gewaehlt.insert(r);
                tabellen[r] = t;
            }
        }
        // A controller that does not hold the project gets nothing for its receivers.
        if (auto* l = w ? w->findChild<QLabel*>(QStringLiteral("Label1")) : nullptr;
            l && l->text() == QStringLiteral("Die Funkempfänger wurden nicht aktualisiert."))
            gewaehlt.clear();
        // Each telegram goes to a receiver chosen (its identifier, as the
        // learning's telegrams carry it), and is one of the download's: a
        // table's part, its check or the receiver's start.
        std::set<std::string> an_gewaehlte, arten;
        for (const int r : gewaehlt) an_gewaehlte.insert(Lerntelegramm(r, 'C').substr(0, 5));
        for (const char c : std::string("CPTItRV")) arten.insert(Telegrammdaten(std::string("A") + c).substr(0, 4));
        for (const std::string& t : wirksame()) {
            if (t.size() != 23 || !an_gewaehlte.count(t.substr(0, 5)) || !arten.count(t.substr(7, 4)))
                return falsch(wo() + " sent " + t + ", which is no telegram of the download to a receiver it chose (" +
                              (alle ? "every receiver built in" : "the receivers changed") + ")");
        }
        // Told that every receiver is up to date, each chosen must hold its
        // table; a controller or bus that failed may leave some without, but
        // none whose change mark the step lowered.
        const bool alle_aktuell = [this] {
            auto* l = w ? w->findChild<QLabel*>(QStringLiteral("Label1")) : nullptr;
            return l && l->text() == QStringLiteral("Alle Empfänger sind jetzt aktualisiert.");
        }();
        for (const int r : gewaehlt) {
            const auto ri = static_cast<std::size_t>(r);
            if (sp.stoerung && !alle_aktuell &&
                !(x.projekt->Empfaenger_geaendert[ri] == 1 && f.k.p().Empfaenger_geaendert[ri] == 0))
                continue;
            if (!sp.bus.empfaenger.count(r)) {
                falsch("receiver " + std::to_string(r) + " is not on the bus, yet " + wo() +
                       (alle_aktuell ? " says every receiver is up to date" : " lowered its change mark"));
                return;
            }
            const auto& e = sp.bus.empfaenger.at(r);
            std::string hat;
            for (const std::uint8_t b : e.tabelle) hat += hex(b, 2);
            if (hat != tabellen[r])
                return falsch("receiver " + std::to_string(r) + " chosen for the download holds " + hat.substr(0, 64) +
                              "... where the project gives " + tabellen[r].substr(0, 64) + "...");
            if (e.inits <= x.empfaenger.at(r).inits) return falsch("receiver " + std::to_string(r) + " was not initialised");
        }
        gesenkt(gewaehlt);
        // Told that every receiver is up to date, none it chose may stay
        // marked: the next download of the changed ones would send it again.
        if (alle_aktuell)
            for (const int r : gewaehlt)
                if (f.k.p().Empfaenger_geaendert[static_cast<std::size_t>(r)] != 0)
                    return falsch("receiver " + std::to_string(r) + " stays marked as changed, though " + wo() +
                                  " sent it its table and says every receiver is up to date");
    }

    // ---- the EnOcean window: learning IDs from the receivers ----
    void enocean_definition() {
        if (element() != "Command5" || !gedrueckt()) return genau({}, "");
        // The questions the ticks allow: each receiver ticked is asked for
        // its IDs, and for its version in between.
        std::map<std::string, int> frage_id, frage_version;
        for (int r = 0; r < kEmpfaenger; ++r)
            if (feld(x.felder, "Check1(" + std::to_string(r) + ")") == "1" || feld(x.felder, "Check2") == "1") {
                frage_id[Lerntelegramm(r, 'W')] = r;
                frage_version[Lerntelegramm(r, 'V')] = r;
            }
        std::set<int> gefragt;
        for (const std::string& t : wirksame()) {
            if (const auto i = frage_id.find(t); i != frage_id.end()) gefragt.insert(i->second);
            else if (!frage_version.count(t)) return falsch(wo() + " sent " + t + ", which is no question to a receiver ticked");
        }
        for (const auto& [t, r] : frage_id)
            if (!gefragt.count(r) && !abgebrochen()) return falsch(wo() + " did not ask receiver " + std::to_string(r) + ", which was ticked");
    }

    // ---- the special functions: the gateway's coupler ----
    void eingabehilfe() {
        const int i = !gedrueckt() ? -1 : element() == "Command1(0)" ? 0 : element() == "Command1(1)" ? 1 : -1;
        Koppler_Adressen a;
        if (i < 0 || !Koppler_Adressen_lesen(feld(x.felder, "Text1"), feld(x.felder, "Text2"), feld(x.felder, "Text3"),
                                             feld(x.felder, "Text4"), a)
                         .empty())
            return genau({}, "");
        if (i == 0) return genau({befehl(Koppler_Adressen_Telegramm(a))}, "the coupler's addresses as the boxes show them:");
        std::vector<std::string> soll;
        // A receiver's version asked first, so the coupler's report can be
        // told from what the controller held.
        if (const int r = Empfaenger_fuer_Zwischenfrage(*x.projekt, a.tunnel); r >= 0)
            soll.push_back(befehl(Versionsfrage_Telegramm(r)));
        soll.push_back(befehl(Koppler_Kontrolle_Telegramm(a)));
        genau(soll, "the coupler's check:");
    }

    // ---- the output tests ----
    void ausgangssimulation(bool dimmer) {
        if (sp.test_fenster != w) {
            sp.test_fenster = w;
            sp.geschaltet = false;
        }
        const std::string titel = feld(x.felder, "Frame1");
        const int m = beginnt(titel, "Baugruppe ") ? std::atoi(titel.c_str() + 10) : -1;
        auto schalten = [&](int k, bool ein) {
            return befehl(dimmer ? Dimmtelegramm(m, k, ein) : Schalttelegramm(m, k, ein));
        };
        std::vector<std::string> soll;
        const std::string& e = element();
        const int n = nummer(e);
        if (!gedrueckt()) {
        } else if (beginnt(e, "Command16(")) {
            soll.push_back(schalten(n, true));
        } else if (beginnt(e, "Command17(")) {
            soll.push_back(schalten(n, false));
        } else if (e == "Command1") {
            soll.push_back(schalten(-1, true));
        } else if (e == "Command2") {
            soll.push_back(schalten(-1, false));
        }
        // Every way out but the right button on "Schliessen" switches off
        // what the window switched on.
        const bool rechts = e == "Command5" && s.handlung.knopf == Qt::RightButton;
        if (zu && sp.geschaltet && !rechts) soll.push_back(schalten(-1, false));
        if (!soll.empty() && m < 0) return falsch("the output test shows no module in its frame");
        genau(soll, "for module " + std::to_string(m) + ":");
        // A switch that reached the controller may have been carried out,
        // confirmed or not: closing must switch off.
        if (!soll.empty() && !zu && x.zeilen > 0) sp.geschaltet = true;
    }

    // ---- the clock panel ----
    void uhrfeld() {
        if (element() != "Command3") return genau({}, "");
        std::vector<std::string> wirk = wirksame();
        std::vector<std::string> uhren;
        for (const std::string& t : wirk) {
            if (t[0] == 'U') uhren.push_back(t);
            else if (t[0] != 'W') return falsch(wo() + " sent " + t.substr(0, 40) + ", which the clock upload does not send");
        }
        if (uhren.empty() || !gedrueckt()) {
            if (!wirk.empty()) falsch(wo() + " sent " + wirk.front().substr(0, 40) + " without the clock upload asked for");
            return;
        }
        for (const std::string& u : uhren)
            if (!uhr_pruefen(u)) return;
        // The summer-time table: the mode and the dates the panel showed, as
        // the upload lays them out, in the range the table fills.
        Uhr_Auftrag auftrag;
        for (int i = 0; i < 3; ++i)
            if (feld(x.felder, "Option1(" + std::to_string(i) + ")") == "1") auftrag.Richt_Mode = static_cast<std::int16_t>(i);
        for (int i = 1; i <= 20; ++i)
            auftrag.Sowi_Zeit[static_cast<std::size_t>(i)] = feld(x.felder, "Dat(" + std::to_string(i) + ")");
        SkriptMelder still;
        const std::string tabelle = sommerzeit_tabelle(auftrag, still);
        if (tabelle.empty()) return falsch(wo() + " sent switch dates the upload refuses");
        // An upload the controller broke off before the table wrote none.
        if (abgebrochen() && std::none_of(x.befehle.begin(), x.befehle.end(), [](const std::string& t) { return t[0] == 'W'; }))
            return;
        const std::size_t laenge = tabelle.size() / 2;
        const std::string bereich =
            adressbereich(kSpeicher_Sommerzeit, kSpeicher_Sommerzeit + static_cast<std::int32_t>(laenge) - 1);
        for (const std::string& t : x.befehle) {
            if (t[0] == 'D' && t != bereich) return falsch(wo() + " chose the range " + t + ", not the summer-time table's");
            if (t[0] == 'W' && t != "W" + tabelle)
                return falsch(wo() + " sent the summer-time table " + t + " where the panel showed W" + tabelle);
        }
        for (std::size_t i = 0; i < laenge; ++i)
            if (hex(sp.sim->speicher[static_cast<std::size_t>(kSpeicher_Sommerzeit) + i], 2) != tabelle.substr(2 * i, 2))
                return falsch("the controller's summer-time table differs at byte " + std::to_string(i) +
                              " from the mode and dates the panel showed");
    }
    // The clock: the time and date the panel showed or, for the fields that
    // follow the computer's clock, the computer's at a second of the step;
    // the weekday always its date's.
    bool uhr_pruefen(const std::string& u) {
        Uhrfelder gezeigt;
        gezeigt.Zeit_Text = feld(x.felder, "Akt_zeit");
        gezeigt.Datum_Text = feld(x.felder, "Dat(0)");
        auto befehl_fuer = [](Uhrfelder g) {
            if (const auto iso = feld_wochentag(g.Datum_Text)) g.Wochentag = wochentag_nummer(*iso);
            return uhr_befehl(g);
        };
        std::set<std::string> erlaubt{befehl_fuer(gezeigt)};
        const QDateTime bis = f.uhr.jetzt().addSecs(1);
        int sekunden = 0;
        for (QDateTime t = x.uhr.addSecs(-1); t <= bis && sekunden < 3600; t = t.addSecs(1), ++sekunden)
            for (const auto& [zeit_pc, datum_pc] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
                Uhrfelder g = gezeigt;
                g.Zeit_vom_PC = zeit_pc;
                g.Datum_vom_PC = datum_pc;
                pc_uhr_einsetzen(g, t);
                erlaubt.insert(befehl_fuer(g));
            }
        if (erlaubt.count(u)) return true;
        falsch(wo() + " set the clock by " + u + " while the panel showed " + gezeigt.Zeit_Text + " " + gezeigt.Datum_Text +
               " (expected " + befehl_fuer(gezeigt) + " or the computer's time)");
        return false;
    }
};

} // namespace

void sendeschritt_pruefen(Fall& f, QWidget* w, const Sitzung& s) {
    if (!f.sendespiegel || f.sendespiegel->stapel.empty()) return;
    Sendespiegel& sp = *f.sendespiegel;
    sp.einlesen();
    std::unique_ptr<Schrittsendung> x = std::move(sp.stapel.back());
    sp.stapel.pop_back();
    if (f.gescheitert()) return;
    Urteil u{f, sp, *x, w, s, !w || !w->isVisible(), std::nullopt};
    u.neustart();
    const std::string& n = x->fenster;
    if (n == "Einmask8") u.einmask8();
    else if (n == "Init_flash") u.init_flash();
    else if (n == "Enocean_Send") u.enocean_send();
    else if (n == "Enocean_Definition") u.enocean_definition();
    else if (n == "Eingabehilfe") u.eingabehilfe();
    else if (n == "Ausgangssimulation_Switch" || n == "Ausgangssimulation_Dim") u.ausgangssimulation(n == "Ausgangssimulation_Dim");
    else if (n == "Frame4") u.uhrfeld();
    else u.genau({}, "");
    if (u.fehler) f.fehler(n, "Gesendet", *u.fehler, s.handlung.name);
}

} // namespace rir::vertrag
