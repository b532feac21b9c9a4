#pragma once
// The simulated controller, free of any transport: bytes from the PC go in,
// the controller's bytes come out when they are due. It checks frame and
// checksum, keeps the 4 MiB memory, the parameter blocks, the clock, the event
// output and its stream, the erase progress, CAN telegrams and bus answers,
// live keys and weather values, and can be told to misbehave.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "busgeraete.h"

namespace rir::sim {

inline constexpr std::uint32_t kSpeichergroesse = 4u * 1024u * 1024u;
inline constexpr int kMax_Bereich = 528;   // largest "D" range in bytes: buffer offsets 0..527

// What the controller puts in the two checksum characters of its replies.
// Every reply carries two, but how a controller forms them is not known:
// "00" throughout was seen on one. The others are as plausible: the command
// checksum of the payload, the two's complement of the payload's sum (so
// that payload and checksum add up to zero), and the sum over the whole
// frame (the payload and its CR).
enum class Antwortsumme { Null, Befehl, Komplement, Rahmen };

// Faults the controller can be told to show. Commands are counted from the
// controller's start, "%" not included; "after n" means from command n+1 on.
struct Fehlerbild {
    bool stumm = false;          // answers nothing at all (what it gets is still carried out)
    int stumm_nach = -1;         // falls silent after this many commands (-1: never)
    int f07_mal = 0;             // the next k framed commands get "F07"
    int f07_nach = 0;            // ... not before this many commands
    int laenge_abweichung = 0;   // replies this many bytes longer (>0) or shorter (<0)
    int trennen_nach = -1;       // drop the link after answering this many commands (-1: never)
    std::int64_t trennen_um_ms = -1;   // drop the link at this time, whatever is going on (-1: never)
    // The bus devices (scripted or modelled) fall silent after giving this
    // many answers: "x" then keeps returning the last one (-1: never).
    int bus_stumm_nach = -1;
    // The bus devices answer this long after the telegram: "x" returns the
    // earlier answer until then.
    int bus_verzoegerung_ms = 0;
    bool flash_fehler = false;   // the erase stream reports a flash error
    int antwort_verzoegerung_ms = 0; // every reply is that late
    // One command answered with this code instead of being carried out: "F03"
    // (a garbled line), "F04" (EEPROM write), "F61"/"F62" (page size exceeded),
    // "F63" (range across two pages) ... "" for none.
    std::string fehlercode;
    std::string fehlercode_bei;  // ... the first command beginning with one of these letters ("" any)
    int fehlercode_nach = 0;     // ... not before this many commands
    // The restart "*" takes this long; its reply comes at the end, and what
    // arrives meanwhile is lost.
    int neustart_ms = 0;
    std::string neustart_antwort = "F00";   // the reply to "*" ("F99": restart reported)
    // One reply garbled on the line: one bit of its payload character at
    // this position (counted from 1) flipped after its checksum was formed,
    // as noise on the line does it (0: none). The weather reply's character
    // 8 turns "0B9A" (24 °C) into "0F9A" (126.4 °C).
    int verfaelscht_stelle = 0;
    std::string verfaelscht_bei;   // ... the reply to the first command beginning with one of these letters ("" any; "*" the restart)
    int verfaelscht_nach = 0;      // ... not before this many commands
    // Every event line comes damaged by the line: after an empty line (a
    // line whose text was lost, its CR alone) and a run of noise longer than
    // a line whose CR was lost, with a stray line feed inside.
    bool ereignisse_gestoert = false;
};

class Steuergeraet {
public:
    explicit Steuergeraet(std::string version = "REV 09.0.1");

    // Bytes from the PC at time jetzt_ms (monotonic, any origin).
    void empfangen(std::string_view bytes, std::int64_t jetzt_ms);
    // The controller's bytes that are due at jetzt_ms; streams advance here.
    std::string abholen(std::int64_t jetzt_ms);
    // Time of the next due byte, -1 when nothing is pending.
    std::int64_t naechste_faelligkeit() const;
    // The same on a clock in nanoseconds, for a front end that paces a real
    // line closer than whole milliseconds.
    void empfangen_ns(std::string_view bytes, std::int64_t jetzt_ns);
    std::string abholen_ns(std::int64_t jetzt_ns);
    std::int64_t naechste_faelligkeit_ns() const;
    // Due time of the last byte of the run that the next pending byte begins
    // (a reply: bytes back to back on the line), -1 when nothing is pending.
    std::int64_t schubende_ns() const;

    // A new link: forgets a half-received command and pending output.
    void neue_verbindung();
    // The link-drop fault has fired; the front end closes the link.
    bool getrennt() const { return getrennt_; }
    void getrennt_quittieren() { getrennt_ = false; }
    // Drops the link now, whatever is going on; what was not yet out is lost.
    void trennen() {
        getrennt_ = true;
        ausgabe_.clear();
    }

    // Bytes per second on the line, both ways (0: unpaced); 115200 baud is 11520 bytes/s.
    void takt_setzen(int baud) { baud_ = baud; }

    // Commands received so far ("%" not counted), as the faults count them.
    int befehle() const { return befehle_; }

    // The memory image: the 4 MiB memory, then one line "name=payload" per
    // parameter block. abbild_laden takes such an image (or the bare memory)
    // and is false, changing nothing, for anything else.
    std::string abbild() const;
    bool abbild_laden(const std::string& bild);

    Fehlerbild fehler;
    // How the replies' checksums are formed; by default a form the program
    // cannot check, so that nothing relies on one.
    Antwortsumme antwortsumme = Antwortsumme::Null;

    // Scripted bus answers for "x": for a telegram to an identifier (4 hex
    // digits) the answer (28 characters, padded with "0") that "x" returns
    // afterwards. Without a script "x" returns the last answer, at first all "0".
    std::map<std::string, std::deque<std::string>> busantworten;
    // A device on the bus: given a telegram's payload (identifier, length,
    // data), the answer it gives for "x" (padded like the scripted ones), or
    // "" for none. Asked only when no scripted answer is waiting.
    std::function<std::string(const std::string& telegramm)> busteilnehmer;
    // The identifier every bus answer carries when "x" returns it, scripted
    // or modelled. Not the one asked by default: nothing says a device
    // answers under it.
    Antwortkennung busantwort_kennung = Antwortkennung::Eigen;

    // Observable state.
    std::vector<std::uint8_t> speicher;        // 4 MiB, 0xFF after an erase
    std::vector<std::string> protokoll;        // every command received: the frame without CR, "%" or "*"
    std::map<std::string, std::string> bloecke;// "A" ... "M", "LD", "LS" -> last payload
    std::vector<std::string> can_telegramme;   // "X" payloads
    std::vector<std::string> tasten;           // "Y" payloads
    std::string uhr;                           // last "U" payload (14 digits)
    std::string version;                       // 10 characters
    std::string wetter;                        // 24 characters
    std::string letzte_busantwort;             // 28 characters
    bool ereignisse_ein = false;
    int neustarts = 0;
    int loeschungen = 0;
    int ereignis_intervall_ms = 2000;          // event lines while the output is on (0: only live keys)
    // A busy bus: while the event output is on, an event line comes in front
    // of every reply (also of the reply to "i" that switches it off).
    bool ereignis_vor_antwort = false;
    int loesch_zeichen_ms = 5;                 // pace of the erase progress stream

    std::int64_t bereich_start = -1, bereich_ende = -1;

    // Identity at 0x800..0x807 as 16 hexadecimal digits.
    std::string projekt_id() const;
    // Holds this identity (16 hexadecimal digits), as a controller that got
    // the project's transfer; false, changing nothing, for anything else.
    bool projekt_id_setzen(const std::string& kennung);
    std::string hex_lesen(std::uint32_t adresse, std::uint32_t laenge) const;

private:
    void befehl(const std::string& zeile, std::int64_t jetzt);
    void roh(char c, std::int64_t jetzt);
    // Whether the reply to command number nr, beginning with `anfang`, is the
    // one to garble (Fehlerbild::verfaelscht_stelle).
    bool zu_verfaelschen(char anfang, int nr) const;
    void antworten(const std::string& nutzdaten, std::int64_t jetzt);
    // A reply frame: the payload, its two checksum characters, CR.
    std::string antwortrahmen(const std::string& nutzdaten) const;
    void code(const char* c, std::int64_t jetzt) { antworten(c, jetzt); }
    void ausgeben(const std::string& bytes, std::int64_t ab);
    bool gezaehlt();
    std::string ausfuehren(const std::string& text, std::int64_t jetzt);
    void ereignis(const std::string& zeile, std::int64_t jetzt);
    std::string naechste_ereigniszeile();

    std::string zeile_;
    std::string nachher_;   // event line that follows the reply
    std::deque<std::pair<std::int64_t, char>> ausgabe_;
    // Times in nanoseconds: a byte at 115200 baud lasts 86.8 microseconds,
    // and whole microseconds would make the line about 1 % fast.
    std::int64_t byte_ns() const { return 10'000'000'000LL / baud_; }
    std::int64_t letzte_faelligkeit_ns_ = 0;
    std::int64_t empfang_frei_ns_ = 0;   // paced line: when the last received byte is in
    int baud_ = 0;
    std::int64_t naechstes_ereignis_ = 0;
    int ereignis_nr_ = 0;
    int befehle_ = 0;
    int busantworten_ = 0;   // answers the bus devices gave
    std::deque<std::pair<std::int64_t, std::string>> busantworten_unterwegs_;   // due time, answer
    bool getrennt_ = false;
    bool verfaelschen_ = false;   // the reply now being formed is the one to garble
    std::int64_t neustart_bis_ = -1;   // restarting until then: nothing is received
};

} // namespace rir::sim
