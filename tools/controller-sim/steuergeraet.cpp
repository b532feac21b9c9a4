/*
 * Emulates the controller's side of the serial protocol over bytes and time stamps the caller
 * passes in, with no clock or thread of its own. Received bytes gather into a line until CR; the
 * line is counted, checked, subjected to the armed faults and executed, and its reply goes as
 * timed bytes into one output queue. Fetching first lets the event stream catch up, then hands out
 * the bytes that are due. All output shares that queue and its last due time, so replies, event
 * lines and erase progress leave in the order they were queued. Callers must therefore pass times
 * that do not run backwards.
 */
#include "steuergeraet.h"

#include "hexwerte.h"

#include <algorithm>
#include <cstdio>

namespace rir::sim {

namespace {

// Byte sum modulo 256 as two upper-case hex digits: "EI" gives 0x45 + 0x49 = 0x8E, so the full
// command is "EI8E" and CR.
std::string pruefsumme(const std::string& t) {
    unsigned s = 0;
    for (unsigned char c : t) s += c;
    char b[3];
    std::snprintf(b, sizeof b, "%02X", s & 0xFFu);
    return b;
}

// Also cuts: a text longer than n loses its end, so the result has exactly n characters.
std::string aufgefuellt(std::string t, std::size_t n, char mit) {
    t.resize(n, mit);
    return t;
}

// A 16-bit event address of a live key: CAN identifier 1024 + 2 * address.
std::string tasten_zeile(const std::string& y) {
    // Four digits identifier, two action, two key: "04060201" is 0x406 = 1030, address (1030 -
    // 1024) / 2 = 3, and gives "K003 T1 -/+/-". Identifiers below 1024 fall back to address 0,
    // since the unsigned subtraction would wrap.
    const std::uint32_t id = hexwert(y.substr(0, 4));
    const unsigned aktion = hexwert(y.substr(4, 2));
    const unsigned taste = hexwert(y.substr(6, 2));
    const unsigned adresse = id >= 1024 ? (id - 1024) / 2 : 0;
    char b[48];
    const char* was = aktion == 1 ? "-/+" : aktion == 2 ? "-/+/-" : "-/-";
    std::snprintf(b, sizeof b, "K%03u T%u %s\r", adresse & 0xFFFu, taste, was);
    return b;
}

} // namespace

// Starts as an erased device: memory all 0xFF and no range selected. The version is forced to 10
// characters, the fixed length of the "V" reply.
Steuergeraet::Steuergeraet(std::string v)
    : speicher(kSpeichergroesse, 0xFF),
      version(aufgefuellt(std::move(v), 10, ' ')),
      wetter("1000000B9A140A0564150023"),
      letzte_busantwort(28, '0') {}

// Stops at the end of memory, so a range reaching past it yields fewer than 2 * laenge digits.
std::string Steuergeraet::hex_lesen(std::uint32_t adresse, std::uint32_t laenge) const {
    std::string t;
    char b[3];
    for (std::uint32_t i = 0; i < laenge && adresse + i < kSpeichergroesse; ++i) {
        std::snprintf(b, sizeof b, "%02X", speicher[adresse + i]);
        t += b;
    }
    return t;
}

std::string Steuergeraet::projekt_id() const { return hex_lesen(0x800, 8); }

bool Steuergeraet::projekt_id_setzen(const std::string& kennung) {
    // Lower-case digits are refused too. The check comes before the first write, so a refused
    // identity leaves the memory as it was.
    if (kennung.size() != 16 || kennung.find_first_not_of("0123456789ABCDEF") != std::string::npos) return false;
    for (std::size_t i = 0; i < 8; ++i)
        speicher[0x800 + i] = static_cast<std::uint8_t>(std::stoi(kennung.substr(2 * i, 2), nullptr, 16));
    return true;
}

std::string Steuergeraet::abbild() const {
    std::string b(speicher.begin(), speicher.end());
    for (const auto& [name, daten] : bloecke) b += name + "=" + daten + "\n";
    return b;
}

// The memory part is taken by its fixed length, because its raw bytes may contain line feeds; only
// what follows is split into lines. Bare memory skips the loop and leaves no parameter blocks.
bool Steuergeraet::abbild_laden(const std::string& bild) {
    if (bild.size() < kSpeichergroesse) return false;
    // Parsed into a separate map first, so a bad line further down can still return false with the
    // current state untouched. A repeated name keeps its last payload.
    std::map<std::string, std::string> neu;
    std::size_t pos = kSpeichergroesse;
    while (pos < bild.size()) {
        const std::size_t ende = bild.find('\n', pos);
        if (ende == std::string::npos) return false;
        const std::string zeile = bild.substr(pos, ende - pos);
        const std::size_t gleich = zeile.find('=');
        // Names have one or two characters, such as "A" or "LD".
        if (gleich == std::string::npos || gleich == 0 || gleich > 2) return false;
        const std::string name = zeile.substr(0, gleich), daten = zeile.substr(gleich + 1);
        if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) || !ist_hex(daten) ||
            daten.size() % 2)
            return false;
        neu[name] = daten;
        pos = ende + 1;
    }
    speicher.assign(bild.begin(), bild.begin() + kSpeichergroesse);
    bloecke = std::move(neu);
    bereich_start = bereich_ende = -1;
    return true;
}

// Only the link's own state goes. Memory, selected range, command count, armed faults and the
// event output carry over to the next link.
void Steuergeraet::neue_verbindung() {
    zeile_.clear();
    ausgabe_.clear();
    getrennt_ = false;
}

void Steuergeraet::ausgeben(const std::string& bytes, std::int64_t ab_ms) {
    // Never earlier than the last queued byte: this keeps the queue sorted by time, which fetching
    // relies on when it stops at the first byte not yet due.
    std::int64_t t = std::max(ab_ms * 1'000'000, letzte_faelligkeit_ns_);
    for (char c : bytes) {
        // A byte is due when it has fully passed over the line: at 115200 and starting from 0,
        // three bytes are due at 86805, 173610 and 260415 ns.
        if (baud_ > 0) t += byte_ns();
        ausgabe_.emplace_back(t, c);
    }
    letzte_faelligkeit_ns_ = t;
}

// Rounded up, so that fetching at the returned millisecond really yields the byte: 86805 ns
// becomes 1 ms. Rounded down, a caller would wake at 0 and find nothing.
std::int64_t Steuergeraet::naechste_faelligkeit() const {
    const std::int64_t f = naechste_faelligkeit_ns();
    return f < 0 ? -1 : (f + 999'999) / 1'000'000;
}

// Sees queued bytes only. Periodic event lines enter the queue during a fetch, so -1 does not mean
// that the event stream is over.
std::int64_t Steuergeraet::naechste_faelligkeit_ns() const { return ausgabe_.empty() ? -1 : ausgabe_.front().first; }

std::int64_t Steuergeraet::schubende_ns() const {
    std::int64_t f = -1;
    for (const auto& [t, c] : ausgabe_) {
        // A gap longer than one byte time ends the run; unpaced, the bytes of a run share the same
        // time. Erase progress, spaced by milliseconds, therefore counts as separate runs.
        if (f >= 0 && t > f + (baud_ > 0 ? byte_ns() : 0)) break;
        f = t;
    }
    return f;
}

std::string Steuergeraet::antwortrahmen(const std::string& nutzdaten) const {
    unsigned s = 0;
    for (unsigned char c : nutzdaten) s += c;
    // For "F00" (sum 0xA6) the four forms give 00, A6, 5A (0x100 - 0xA6) and B3 (0xA6 + 0x0D). The
    // mask when printing turns a complement of 0x100 into 00.
    switch (antwortsumme) {
    case Antwortsumme::Null: s = 0; break;
    case Antwortsumme::Befehl: break;
    case Antwortsumme::Komplement: s = 0x100u - (s & 0xFFu); break;
    case Antwortsumme::Rahmen: s += '\r'; break;
    }
    char b[3];
    std::snprintf(b, sizeof b, "%02X", s & 0xFFu);
    return nutzdaten + b + '\r';
}

// Last stop for ordinary replies, where the faults of silence, garbling, length and delay are
// applied. The erase stream bypasses it.
void Steuergeraet::antworten(const std::string& nutzdaten, std::int64_t jetzt) {
    const bool verfaelschen = verfaelschen_ && !fehler.stumm;
    // Cleared before the silent return, so the mark cannot carry over to a later command's reply.
    verfaelschen_ = false;
    if (fehler.stumm) return;
    std::string rahmen = antwortrahmen(nutzdaten);
    // A position beyond the payload changes nothing and stays armed for the next matching command.
    // Otherwise one bit flips, so position 3 of "F00" turns it into "F04" while the checksum stays
    // that of "F00".
    if (verfaelschen && static_cast<std::size_t>(fehler.verfaelscht_stelle) <= nutzdaten.size()) {
        rahmen[static_cast<std::size_t>(fehler.verfaelscht_stelle - 1)] ^= 0x04;
        fehler.verfaelscht_stelle = 0;
    }
    if (fehler.laenge_abweichung > 0) {
        // What follows looks like a complete "F00": taken for the next reply,
        // it would hide a failure.
        std::string rest;
        while (static_cast<int>(rest.size()) < fehler.laenge_abweichung) rest += antwortrahmen("F00");
        rahmen += rest.substr(0, static_cast<std::size_t>(fehler.laenge_abweichung));
    } else if (fehler.laenge_abweichung < 0) {
        // Cuts from the end, the CR first and then the checksum; the minimum keeps an oversized
        // cut at an empty frame.
        rahmen.resize(rahmen.size() - std::min<std::size_t>(rahmen.size(), -fehler.laenge_abweichung));
    }
    ausgeben(rahmen, jetzt + fehler.antwort_verzoegerung_ms);
}

void Steuergeraet::ereignis(const std::string& zeile, std::int64_t jetzt) {
    if (ereignisse_ein && !fehler.stumm) ausgeben(zeile, jetzt);
}

void Steuergeraet::empfangen(std::string_view bytes, std::int64_t jetzt_ms) {
    empfangen_ns(bytes, jetzt_ms * 1'000'000);
}

// Line state lives in members, so a command may arrive split over several calls, and one call may
// hold several commands.
void Steuergeraet::empfangen_ns(std::string_view bytes, std::int64_t jetzt_ns) {
    const std::int64_t jetzt = jetzt_ns / 1'000'000;
    for (char c : bytes) {
        // A restarting controller hears nothing.
        if (neustart_bis_ >= 0 && jetzt < neustart_bis_) continue;
        neustart_bis_ = -1;
        // On a paced line a reply cannot start before the last byte of its
        // command is in.
        if (baud_ > 0) {
            // Each byte occupies the line after the one before it, even if all come in one call.
            // Raising the last due time as well makes the reply queue behind the command's final
            // byte.
            empfang_frei_ns_ = std::max(empfang_frei_ns_, jetzt_ns) + byte_ns();
            letzte_faelligkeit_ns_ = std::max(letzte_faelligkeit_ns_, empfang_frei_ns_);
        }
        // These two act at once, without checksum or CR, but only at the start of a line; inside a
        // line they are ordinary characters.
        if (zeile_.empty() && (c == '%' || c == '*')) {
            roh(c, jetzt);
        } else if (c == '\r') {
            befehl(zeile_, jetzt);
            zeile_.clear();
        } else if (c == '\n' && zeile_.empty()) {
            // a line feed after CR from a terminal
        } else {
            zeile_ += c;
            // Bounds a line that never gets its CR. The "F02" is not counted as a command, and the
            // bytes that follow start a new line.
            if (zeile_.size() > 2048) {
                zeile_.clear();
                code("F02", jetzt);
            }
        }
    }
}

// Counts a command and applies the faults that go by the count; false when
// the link drops on it.
bool Steuergeraet::gezaehlt() {
    // Fires on the command after the given number: with 2, the third is logged but neither counted
    // nor answered. Replies already queued stay in the queue, unlike with trennen().
    if (fehler.trennen_nach >= 0 && befehle_ >= fehler.trennen_nach) {
        fehler.trennen_nach = -1;
        getrennt_ = true;
        return false;
    }
    if (fehler.stumm_nach >= 0 && befehle_ >= fehler.stumm_nach) {
        fehler.stumm_nach = -1;
        fehler.stumm = true;
    }
    ++befehle_;
    return true;
}

bool Steuergeraet::zu_verfaelschen(char anfang, int nr) const {
    return fehler.verfaelscht_stelle > 0 && nr >= fehler.verfaelscht_nach &&
           (fehler.verfaelscht_bei.empty() || fehler.verfaelscht_bei.find(anfang) != std::string::npos);
}

// Called only with an empty line buffer. "%" is logged and has no further effect; "*" restarts,
// which drops the selected range but keeps memory and parameter blocks.
void Steuergeraet::roh(char c, std::int64_t jetzt) {
    protokoll.emplace_back(1, c);
    if (c == '%') return;
    if (!gezaehlt()) return;
    verfaelschen_ = zu_verfaelschen(c, befehle_ - 1);
    ++neustarts;
    bereich_start = bereich_ende = -1;
    // The reply comes when the controller is up again.
    const std::int64_t fertig = jetzt + std::max(fehler.neustart_ms, 0);
    if (fehler.neustart_ms > 0) {
        neustart_bis_ = fertig;
        zeile_.clear();
    }
    code(fehler.neustart_antwort.c_str(), fertig);
    // With the event output on, the controller lists what it finds on its
    // bus; it comes up with the event output off.
    ereignis("Neustart " + version + "\r", fertig + 50);
    ereignis("K000 gefunden\r", fertig + 100);
    ereignis("O000 gefunden\r", fertig + 150);
    // Must come last: ereignis() discards lines once the output is off, so the three above would
    // be lost.
    ereignisse_ein = false;
}

void Steuergeraet::befehl(const std::string& zeile, std::int64_t jetzt) {
    protokoll.push_back(zeile);
    if (!gezaehlt()) return;
    // Zero-based number of this command, as gezaehlt() has already counted it; a fault "after n"
    // thus applies from nr >= n.
    const int nr = befehle_ - 1;
    // At least one command letter and two checksum digits, which also makes text[0] below valid.
    if (zeile.size() < 3) return code("F01", jetzt);
    const std::string text = zeile.substr(0, zeile.size() - 2);
    verfaelschen_ = zu_verfaelschen(text[0], nr);
    if (pruefsumme(text) != zeile.substr(zeile.size() - 2)) return code("F07", jetzt);
    // Refused without being executed, so a repeated command finds the state unchanged. While this
    // fault lasts, the single error code below stays armed.
    if (fehler.f07_mal > 0 && nr >= fehler.f07_nach) {
        --fehler.f07_mal;
        return code("F07", jetzt);
    }
    if (!fehler.fehlercode.empty() && nr >= fehler.fehlercode_nach &&
        (fehler.fehlercode_bei.empty() || fehler.fehlercode_bei.find(text[0]) != std::string::npos)) {
        const std::string c = fehler.fehlercode;
        fehler.fehlercode.clear();
        // A refused range leaves none behind.
        if (text[0] == 'D') bereich_start = bereich_ende = -1;
        return antworten(c, jetzt);
    }
    if (text == "EI") {
        // The final reply is queued directly, not through antworten(), so the mark is dropped here
        // and the garbling fault stays armed for a later command.
        verfaelschen_ = false;
        ++loeschungen;
        std::fill(speicher.begin(), speicher.end(), 0xFF);
        bloecke.clear();
        bereich_start = bereich_ende = -1;
        if (fehler.stumm) return;
        std::int64_t t = jetzt;
        // 60 lines of 5 characters at 5 ms each make 1500 ms, with the "F00" 5 ms later. The
        // memory is already erased when the stream begins. A flash error shows only in the 31st
        // line; the closing reply stays "F00".
        for (int schritt = 0; schritt < 60; ++schritt) {
            std::string z = schritt == 30 && fehler.flash_fehler ? ".E..\r" : "....\r";
            for (char c : z) ausgeben(std::string(1, c), t += loesch_zeichen_ms);
        }
        ausgeben(antwortrahmen("F00"), t + loesch_zeichen_ms);
        return;
    }
    // Taken before execution, because "I" and "i" change it: the reply to "i" still gets its line
    // in front, the reply to "I" does not.
    const bool ereignisse_vorher = ereignisse_ein;
    const std::string antwort = ausfuehren(text, jetzt);
    if (ereignis_vor_antwort && ereignisse_vorher && !fehler.stumm) ausgeben(naechste_ereigniszeile(), jetzt);
    antworten(antwort, jetzt);
    // Queued after the reply, so the key's event line cannot overtake it. With the event output
    // off the line is dropped, not kept for later.
    if (!nachher_.empty()) {
        ereignis(nachher_, jetzt + 20);
        nachher_.clear();
    }
}

// Carries out one checked command and returns the bare payload of its reply; framing and faults
// are left to the caller.
std::string Steuergeraet::ausfuehren(const std::string& t, std::int64_t jetzt) {
    const char b = t[0];
    const std::string rest = t.substr(1);
    switch (b) {
    case 'I':
        ereignisse_ein = true;
        // The first line comes one full interval from now. A stale time here would make the next
        // fetch deliver every interval since then.
        naechstes_ereignis_ = jetzt + ereignis_intervall_ms;
        return "F00";
    case 'i':
        ereignisse_ein = false;
        return "F00";
    case 'V':
        return version;
    case 'U':
        if (rest.size() != 14 || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return "F05";
        uhr = rest;
        return "F00";
    case 'D': {
        if (rest.size() != 12 || !ist_hex(rest)) return "F05";
        const std::uint32_t s = hexwert(rest.substr(0, 6)), e = hexwert(rest.substr(6));
        // Both ends are inclusive, so "D000800000807" selects 8 bytes. The order check comes
        // first, as e - s would wrap for a reversed range.
        if (e < s) return "F60";
        if (e >= kSpeichergroesse) return "F06";
        if (e - s + 1 > static_cast<std::uint32_t>(kMax_Bereich)) return "F64";
        bereich_start = s;
        bereich_ende = e;
        return "F00";
    }
    case 'W': {
        if (bereich_start < 0) return "F06";
        if (rest.empty() || rest.size() % 2 || !ist_hex(rest)) return "F05";
        // The data must fill the selected range exactly: 16 digits for 8 bytes. The range stays
        // selected, so "R" can read back what was written.
        if (static_cast<std::int64_t>(rest.size() / 2) != bereich_ende - bereich_start + 1) return "F06";
        for (std::size_t i = 0; i < rest.size() / 2; ++i)
            speicher[static_cast<std::size_t>(bereich_start) + i] = static_cast<std::uint8_t>(hexwert(rest.substr(2 * i, 2)));
        return "F00";
    }
    case 'R':
        if (bereich_start < 0) return "F06";
        return hex_lesen(static_cast<std::uint32_t>(bereich_start),
                         static_cast<std::uint32_t>(bereich_ende - bereich_start + 1));
    case 'A': case 'Q': case 'T': case 'P': case 'H': case 'M':
        if (rest.empty() || rest.size() % 2 || !ist_hex(rest)) return "F05";
        bloecke[std::string(1, b)] = rest;
        return "F00";
    case 'L': {
        if (rest.empty() || (rest[0] != 'D' && rest[0] != 'S')) return "F01";
        const std::string daten = rest.substr(1);
        if (daten.empty() || daten.size() % 2 || !ist_hex(daten)) return "F05";
        if (rest[0] == 'D' && daten.size() != 2) return "F05";
        bloecke[t.substr(0, 2)] = daten;
        return "F00";
    }
    case 'X': {
        // 4 digits identifier, 2 length and 16 data, always for 8 data bytes whatever the length
        // says. The identifier is limited to the 11 bits of a standard CAN frame.
        if (rest.size() < 22) return "F66";
        if (rest.size() > 22) return "F68";
        if (!ist_hex(rest)) return "F05";
        const std::string id = rest.substr(0, 4);
        if (hexwert(id) > 0x7FF) return "F80";
        if (hexwert(rest.substr(4, 2)) > 8) return "F81";
        can_telegramme.push_back(rest);
        std::string a;
        auto it = busantworten.find(id);
        if (it != busantworten.end() && !it->second.empty()) {
            a = it->second.front();
            it->second.pop_front();
        } else if (busteilnehmer) {
            a = busteilnehmer(rest);
        }
        // A silenced bus still uses up a waiting scripted answer. The reply to "X" is "F00" either
        // way; the answer itself shows only through "x".
        if (!a.empty() && (fehler.bus_stumm_nach < 0 || busantworten_ < fehler.bus_stumm_nach)) {
            ++busantworten_;
            a = mit_antwortkennung(aufgefuellt(a, 28, '0'), id, busantwort_kennung);
            if (fehler.bus_verzoegerung_ms > 0)
                busantworten_unterwegs_.emplace_back(jetzt + fehler.bus_verzoegerung_ms, a);
            else
                letzte_busantwort = a;
        }
        return "F00";
    }
    case 'x':
        // Takes over everything due by now, so of several answers the latest wins. The result is
        // kept, and asking again returns the same one.
        while (!busantworten_unterwegs_.empty() && busantworten_unterwegs_.front().first <= jetzt) {
            letzte_busantwort = busantworten_unterwegs_.front().second;
            busantworten_unterwegs_.pop_front();
        }
        return letzte_busantwort;
    case 'Y':
        if (rest.size() != 8 || !ist_hex(rest)) return "F05";
        tasten.push_back(rest);
        nachher_ = tasten_zeile(rest);
        return "F00";
    case 's':
        return wetter;
    case '&':
        return "F00";
    default:
        return "F01";
    }
}

// Cycles through four lines, "K000 T1 -/-" to "K003 T4 -/-". The disturbed form puts the line feed
// right after the address.
std::string Steuergeraet::naechste_ereigniszeile() {
    char b[32];
    const int n = ereignis_nr_++;
    std::snprintf(b, sizeof b, "K%03d T%d -/-\r", n % 4, n % 4 + 1);
    if (fehler.ereignisse_gestoert) return "\r" + std::string(1500, '~') + std::string(b).insert(4, "\n");
    return b;
}

std::string Steuergeraet::abholen(std::int64_t jetzt_ms) { return abholen_ns(jetzt_ms * 1'000'000); }

std::string Steuergeraet::abholen_ns(std::int64_t jetzt_ns) {
    const std::int64_t jetzt = jetzt_ns / 1'000'000;
    // Noticed only when bytes are fetched, and fires once. Output still queued is lost, even bytes
    // already due.
    if (fehler.trennen_um_ms >= 0 && jetzt >= fehler.trennen_um_ms) {
        fehler.trennen_um_ms = -1;
        trennen();
        return {};
    }
    // The interval must be positive, or the loop below would never pass the current time.
    if (ereignisse_ein && ereignis_intervall_ms > 0) {
        // Catches up with each missed line at its own time: switched on at 0 with 2000 ms, a fetch
        // at 5000 queues the lines of 2000 and 4000 and sets the next to 6000.
        while (naechstes_ereignis_ <= jetzt) {
            ereignis(naechste_ereigniszeile(), naechstes_ereignis_);
            naechstes_ereignis_ += ereignis_intervall_ms;
        }
    }
    std::string aus;
    while (!ausgabe_.empty() && ausgabe_.front().first <= jetzt_ns) {
        aus += ausgabe_.front().second;
        ausgabe_.pop_front();
    }
    return aus;
}

} // namespace rir::sim
