#include "link/protokoll.h"

#include "model/hex.h"
#include "text/cp1252.h"

#include <algorithm>
#include <cstdio>

namespace rir {

namespace {
constexpr int kPoll_ms = 5;
// Pause around the "%" before a repeated frame; the window system does not run meanwhile.
constexpr int kPause_ms = 500;
// Reads of what is waiting at the deadline: a reply that completed in the
// last poll still counts, behind whatever event lines came with it.
constexpr int kLetzte_Lesungen = 64;

void pause(Leitung& l) {
    l.v.Pausen_Frist = l.uhr.monoton_ms() + kPause_ms;
    l.uhr.warten(kPause_ms, false);
}

// Puts the frame on the link. False when the link refused it (a serial
// device that is gone, a closed connection): the transaction then ends at
// once, and the caller's one message says what happened; DLL_Status keeps
// the library's code for it (Leitungsfehler_Text).
bool frame_senden(Leitung& l, const std::string& rahmen) {
    Verbindung& v = l.v;
    v.DLL_Status = v.TCP_Verbindung == 0 ? l.sio.SioPuts(v.Comport - 1, rahmen) : l.csc.cscPutData(v.TCP_Socket, rahmen);
    return v.DLL_Status >= 0;
}

// Waits up to ms for data on the link and returns as soon as some is there,
// so a reply is taken without the delay of a polling step.
bool daten_abwarten(Leitung& l, int ms) {
    if (l.v.TCP_Verbindung == 0) return l.sio.SioRxWait(l.v.Comport - 1, ms) > 0;
    return l.csc.cscAwaitData(l.v.TCP_Socket, ms) > 0;
}

bool code_anfang(const std::string& t) {
    auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    return t.size() >= 3 && t[0] == 'F' && ziffer(t[1]) && ziffer(t[2]);
}

// A whole status reply ("F", two digits, two checksum characters, CR).
bool ist_antwortcode(const std::string& zeile) {
    return zeile.size() == static_cast<std::size_t>(kAntwort_Code) && code_anfang(zeile) &&
           zeile[kAntwort_Code - 1] == '\r';
}

// Whether a line up to and with its CR is the reply of n bytes: a status
// code, which answers every command, or a line of exactly n bytes where data
// is awaited. No reply holds a CR before its end. Its checksum characters
// are weighed apart (Antwort_beurteilen).
bool ist_antwort(const std::string& zeile, int n) {
    return ist_antwortcode(zeile) || (n > kAntwort_Code && static_cast<int>(zeile.size()) == n);
}

// Damaged replies of one command asked for again before it counts as
// unanswered: each time another payload came.
constexpr std::size_t kVerfaelschte_hoechstens = 3;

// Collects the reply of n bytes until the deadline; it is taken as soon as it
// is complete, also when it completes in the last poll. Every line the
// controller sends ends with CR: one that is not the reply (an event line, or
// the rest of one whose beginning was discarded before the send) is passed
// over, and a line that grows longer than the reply is dropped up to its CR.
// No read asks for more than the reply could still need, so nothing after
// the reply's CR is taken from the link. A link that reports itself closed
// or gone (a negative read result) can bring nothing more: the wait then ends
// at once. "" when no reply came.
std::string antwort_abwarten(Leitung& l, int n, std::int64_t frist) {
    std::string zeile;          // the line coming in
    std::string antwort;
    bool ueberlang = false;     // the line coming in is no reply, whatever its end
    bool weg = false;
    auto zerlegen = [&] {
        for (std::size_t cr; antwort.empty() && (cr = zeile.find('\r')) != std::string::npos;) {
            const std::string z = zeile.substr(0, cr + 1);
            zeile.erase(0, cr + 1);
            if (!ueberlang && ist_antwort(z, n)) antwort = z;
            ueberlang = false;
        }
        if (antwort.empty() && static_cast<int>(zeile.size()) >= n) {
            ueberlang = true;
            zeile.clear();
        }
    };
    // One read; false when nothing came.
    auto holen = [&] {
        const int g = static_cast<int>(zeile.size());
        // The length of a status reply first, so nothing after one is taken.
        const int bis = g < kAntwort_Code ? std::min(kAntwort_Code, n) : n;
        const std::string neu = Empfangenes_holen(l, bis - g);
        if (neu.empty()) {
            if (l.v.DLL_Status < 0) weg = true;
            return false;
        }
        zeile += neu;
        zerlegen();
        return true;
    };
    for (;;) {
        const bool etwas = holen();
        if (!antwort.empty() || weg) break;
        const std::int64_t rest = frist - l.uhr.monoton_ms();
        if (rest <= 0) {
            ereignisse_verarbeiten();
            for (int i = 0; i < kLetzte_Lesungen && antwort.empty() && holen(); ++i) {
            }
            break;
        }
        // More may be waiting behind a line that was passed over.
        if (etwas) continue;
        const int schritt = static_cast<int>(std::min<std::int64_t>(rest, kPoll_ms));
        const std::int64_t vorher = l.uhr.monoton_ms();
        const bool daten = daten_abwarten(l, schritt);
        if (daten || l.uhr.monoton_ms() - vorher >= schritt) ereignisse_verarbeiten();
        else l.uhr.warten(schritt, true);
    }
    return antwort;
}
} // namespace

// piepen: whether a command left unanswered beeps; the version asked to weigh
// a reply does not, its command's failure does.
static void senden_und_warten(Leitung& l, std::string& befehl, int timeout_sek, int pruefsumme, int n,
                              bool piepen = true);

std::string Pruefsumme(const std::string& text) {
    std::uint32_t summe = 0;
    for (unsigned char c : text) summe += c;
    char b[3];
    std::snprintf(b, sizeof b, "%02X", summe & 0xFFu);
    return b;
}

std::string Befehlsrahmen(const std::string& text) { return text + Pruefsumme(text) + '\r'; }

bool Antwortrahmen_stimmt(const std::string& rahmen) {
    if (rahmen.size() < 3 || rahmen.back() != '\r') return false;
    const std::size_t nutz = rahmen.size() - 3;
    return rahmen.compare(nutz, 2, Pruefsumme(rahmen.substr(0, nutz))) == 0;
}

bool Nochmals_fragen_harmlos(const std::string& text) {
    if (text.empty()) return false;
    switch (text[0]) {
    // Reads: the version, a memory range, the weather values, the last bus answer.
    case 'V': case 'R': case 's': case 'x':
    // States set again to what the first one set: the range, the event
    // output, the clock (then behind by one exchange), the parameter blocks,
    // which are stored whole.
    case 'D': case 'I': case 'i': case 'U':
    case 'A': case 'Q': case 'T': case 'P': case 'H': case 'M':
        return true;
    // The input lock and the catch-up flags: a state as well.
    case 'L':
        return text.size() >= 2 && (text[1] == 'D' || text[1] == 'S');
    // Not: a CAN telegram "X" (one that toggles an output would toggle it
    // back), a key press "Y", the restart "*", the erase "EI", the pre-query
    // "&" (what it does in the controller is not known), and a write "W":
    // the same bytes again are harmless only where the controller keeps its
    // range, which is not known either. A damaged reply to one of them fails
    // its operation (Antwortwert::Verfaelscht), which leaves the item to be
    // sent again.
    default:
        return false;
    }
}

Antwortwert Antwort_beurteilen(Verbindung& v, const std::string& text, const std::string& rahmen,
                               std::vector<std::string>& verfaelscht) {
    const bool stimmt = Antwortrahmen_stimmt(rahmen);
    switch (v.Antwortsummen_bisher) {
    case Antwortsummen::Unbekannt:
        v.Antwortsummen_bisher = stimmt ? Antwortsummen::Befehlssumme : Antwortsummen::Andere;
        return Antwortwert::Nehmen;
    case Antwortsummen::Andere:
        return Antwortwert::Nehmen;
    case Antwortsummen::Befehlssumme:
        break;
    }
    if (stimmt) return Antwortwert::Nehmen;
    // Not sent again: what the payload says is not known, only that the line
    // changed it.
    if (!Nochmals_fragen_harmlos(text)) return Antwortwert::Verfaelscht;
    const std::string nutz = rahmen.substr(0, rahmen.size() - std::min<std::size_t>(3, rahmen.size()));
    // The same payload twice without the command checksum: the controller
    // on the line forms it otherwise (the line may reach another one now).
    if (std::find(verfaelscht.begin(), verfaelscht.end(), nutz) != verfaelscht.end()) {
        v.Antwortsummen_bisher = Antwortsummen::Andere;
        return Antwortwert::Nehmen;
    }
    verfaelscht.push_back(nutz);
    return verfaelscht.size() < kVerfaelschte_hoechstens ? Antwortwert::Nochmals : Antwortwert::Verworfen;
}

Antwortwert Antwort_pruefen(Leitung& l, const std::string& text, const std::string& rahmen,
                            std::vector<std::string>& verfaelscht) {
    Verbindung& v = l.v;
    const Antwortwert wert = Antwort_beurteilen(v, text, rahmen, verfaelscht);
    if (wert != Antwortwert::Verfaelscht) return wert;
    std::string frage = "V";
    senden_und_warten(l, frage, v.Timeout_Sek, 1, kAntwort_Version, false);
    // The version without the command checksum the same twice: the reply
    // was in the form of the controller now on the line.
    return v.Antwortsummen_bisher == Antwortsummen::Befehlssumme ? Antwortwert::Verfaelscht : Antwortwert::Nehmen;
}

bool Antwort_verfaelscht(const Verbindung& v) { return Antwort_ist(v, kAntwort_verfaelscht); }

void Lesebefehl_D(Verbindung& v, std::uint32_t start, std::uint32_t ende) {
    char b[16];
    std::snprintf(b, sizeof b, "D%06X%06X", start & 0xFFFFFFu, ende & 0xFFFFFFu);
    v.Sendebefehl = b;
}

// The link state follows the event output through every command: an "I"
// may be carried out although its reply is lost; an "i" counts when "F00" came.
void Sende_Befehl(Leitung& l, std::string& befehl, int timeout_sek, int pruefsumme, int n) {
    Verbindung& v = l.v;
    const bool ein = pruefsumme == 1 && befehl == "I", aus = pruefsumme == 1 && befehl == "i";
    if (ein) v.Ereignisausgabe_evtl_ein = true;
    senden_und_warten(l, befehl, timeout_sek, pruefsumme, n);
    if (aus && v.Kommfehler == 0 && v.Antwort == "F00\r") v.Ereignisausgabe_evtl_ein = false;
}

bool Befehl_schreiben(Leitung& l, const std::string& rahmen) {
    if (l.stumm) return false;
    // Whatever is still waiting belongs to an earlier exchange.
    Empfang_leeren(l);
    return frame_senden(l, rahmen);
}

static void senden_und_warten(Leitung& l, std::string& befehl, int timeout_sek, int pruefsumme, int n, bool piepen) {
    Verbindung& v = l.v;
    n = std::max(n, kAntwort_Code);
    const std::string text = befehl;
    if (pruefsumme == 1) befehl = Befehlsrahmen(befehl);
    v.Kommfehler = 0;
    int wiederholungen = 0;
    std::vector<std::string> verfaelscht;   // payloads of this command's damaged replies
    for (;;) {
        if (!Befehl_schreiben(l, befehl)) {
            v.Antwort = "F98\r";
            v.Kommfehler = 1;
            return;
        }
        ereignisse_verarbeiten();
        v.Antwort_Frist = l.uhr.monoton_ms() + static_cast<std::int64_t>(std::max(timeout_sek, 0)) * 1000;
        v.Kommfehler = 0;
        const std::string antwort = antwort_abwarten(l, n, v.Antwort_Frist);
        const Antwortwert wert =
            antwort.empty() ? Antwortwert::Verworfen : Antwort_pruefen(l, text, antwort, verfaelscht);
        if (wert == Antwortwert::Nochmals) {
            ++v.Nachgefragt;
            continue;
        }
        if (wert == Antwortwert::Verworfen) {
            // Unanswered, by time-out or by a link that went away meanwhile
            // (DLL_Status then keeps the link's error), or answered damaged
            // every time it was asked.
            if (piepen) l.melder.piep();
            v.Kommfehler = 1;
            v.Antwort = "F98\r";
            return;
        }
        if (wert == Antwortwert::Verfaelscht) {
            // Sent once and answered damaged: a failed exchange, never its
            // payload ("F04" read as "F00" would lower a flag of what the
            // controller refused).
            l.melder.piep();
            v.Kommfehler = 1;
            v.Antwort = std::string(kAntwort_verfaelscht) + '\r';
            return;
        }
        // The version asked to weigh the reply may have left its own outcome.
        v.Kommfehler = 0;
        // A command that awaits data may be answered with a status code instead.
        const bool nur_code = n > kAntwort_Code && static_cast<int>(antwort.size()) == kAntwort_Code;
        v.Antwort = antwort.substr(0, antwort.size() - 3) + '\r';
        if (v.Antwort == "F07\r") {
            ++v.F07_Zaehler;
            if (++wiederholungen < 10) {
                pause(l);
                Roh_senden(l, std::string(1, kRefresh_Zeichen));
                pause(l);
                continue;
            }
        }
        // No data came: the command failed, and Antwort says with which code.
        if (nur_code) v.Kommfehler = 1;
        return;
    }
}

void Befehl_senden(Leitung& l, const std::string& text, int timeout_sek, int n) {
    l.v.Sendebefehl = text;
    Sende_Befehl(l, l.v.Sendebefehl, timeout_sek, 1, n);
}

bool Ereignisausgabe_abschalten(Leitung& l, int timeout_sek) {
    return Ereignisausgabe_abschalten(l, [&l, timeout_sek] {
        std::string befehl = "i";
        Sende_Befehl(l, befehl, timeout_sek, 1, kAntwort_Code);
    });
}

bool Ereignisausgabe_abschalten(Leitung& l, const std::function<void()>& i_senden) {
    i_senden();
    return l.v.Kommfehler == 0 && Antwort_ist(l.v, "F00");
}

bool Antwort_ist(const Verbindung& v, const char* code) { return v.Antwort == std::string(code) + '\r'; }

bool Antwort_ist_Code(const std::string& antwort) {
    return antwort.size() == 4 && code_anfang(antwort) && antwort[3] == '\r';
}

std::string Dateiname_aus_Antwort(const std::string& antwort) {
    std::string name;
    bool geloescht = true;
    for (std::size_t i = 0; i + 1 < antwort.size() && i < 48; i += 2) {
        const std::int32_t code = Hex_nach_Zahl(antwort.substr(i, 2));
        geloescht = geloescht && code == 0xFF;
        if (code < 0 || code > 255) {
            name += '?';
            continue;
        }
        name += cp1252_nach_utf8(std::string(1, static_cast<char>(code)));
    }
    // Erased memory reads 0xFF: the characters it would show ("ÿÿÿ…") are no name.
    if (geloescht && antwort.size() >= 48) return kKein_Projekt_gespeichert;
    return name;
}

} // namespace rir
