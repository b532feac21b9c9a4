// Model-based test of the tables kept per input event, bus address, key slot
// and device slot: random devices of every type (display thermostats and
// touch panels with and without a device on their free addresses, damaged
// counts), now and then a multi-sender of the four-key editor among them, a
// distinct value in every such table for every input (some keys without a
// text, an LED link or a record), then random steps as the installation
// editor takes them (type choice, address change, copy and paste, cut and
// paste, a paste over another device, delete, a count given its type's
// value, a single key cut or copied and pasted) and the four-key editor's
// set-up of a sender, each through the functions the editors call, the
// refusals and questions before them included. After every step and the
// derivation, every table is compared with a small model of what moved, what
// stayed and what was cleared.
#include "folge.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devices/geraetetypen.h"
#include "model/ableitungen.h"
#include "model/eingangstabellen.h"
#include "model/projektdatei.h"
#include "tree/ablage.h"
#include "tree/installation.h"
#include "tree_fixture.h"

using namespace rir;

namespace {

constexpr int kKamerafelder = 14;
// Devices are placed and moved below address 48, so no run reaches past 63.
constexpr int kAdressenImSpiel = 64;
constexpr int kGrenze = 4 * kAdressenImSpiel;

// Draws over the whole range in every case, not only in the larger ones.
int zahl(int von, int bis) { return *rc::gen::resize(100, rc::gen::inRange(von, bis)); }
template <class T> T eines(const std::vector<T>& v) { return v[static_cast<std::size_t>(zahl(0, static_cast<int>(v.size())))]; }

// The model's own rules: which offsets of its run a type uses, its count,
// its polled address, the key slot of a key's text.
bool m_nutzt(int typ, int v) {
    if (typ == 40) return v != 1;
    if (typ == 78) return v >= 2;
    return true;
}
int m_typzahl(int typ) { return Geraetetyp_von(typ)->adressen; }
int m_thermo(int typ, int a) { return typ == 39 ? a : typ == 40 || typ == 78 ? a + 2 : -1; }
int m_textslot(int typ, int k) {
    if (typ == 45 || typ == 69 || typ == 89) return k / 2;
    if (typ == 72 || typ == 76) return k < 16 ? k / 2 : k - 16;
    return k;
}
bool m_geteilt(int typ) { return typ == 45 || typ == 69 || typ == 72 || typ == 76 || typ == 89; }
// Only the radio types carry a transmitter assignment.
bool m_funk(int typ) { return typ >= 81 && typ <= 89; }

struct MGeraet {
    int kombi = 0;
    int typ = 1;
    int adresse = -1;
    std::string anzahl;
    std::string enocean_id;
    bool gueltig() const { return anzahl == std::to_string(m_typzahl(typ)); }
    int lauf() const { return adresse < 0 ? 0 : m_typzahl(typ); }
    int tasten() const { return std::min(24, 4 * m_typzahl(typ)); }
    std::vector<int> belegt() const {
        std::vector<int> v;
        for (int x = adresse; adresse >= 0 && x < adresse + lauf() && x < kBusadressen; ++x)
            if (m_nutzt(typ, x - adresse)) v.push_back(x);
        return v;
    }
};

// A key on its way through a clipboard.
struct MTaste {
    int inhalt = 0;
    std::string text;
    int led = kLedKeine;
    std::vector<int> kameras;   // camera keys (2 × camera + key) that named it
};

struct Modell {
    std::map<int, MGeraet> geraete;          // by slot
    std::array<int, kEingaenge> inhalt{};    // tag of what an input holds, 0 = nothing
    std::array<int, kEingaenge> led{};       // LedAusgang where no device of the tree writes it
    std::map<int, std::string> texte;        // key slot -> text
    std::map<int, int> leds;                 // key slot -> LED code
    std::array<int, 2 * kKameras> kamera{};  // input a camera key names, -1 none
    std::array<std::string, 2 * kKameras> kameratext;
    // The text a camera key had when its key went: it comes back with it.
    std::array<std::string, 2 * kKameras> kameratext_mit;
    int sender = -1;                         // first module of the four-key editor's multi-sender

    std::optional<int> halter(int x, int ohne = -1) const {
        std::optional<int> r;
        for (const auto& [d, g] : geraete)
            if (d != ohne)
                for (const int y : g.belegt())
                    if (y == x) r = d;
        return r;
    }
    bool frei(int b, int n, int ohne = -1) const {
        if (b < 0 || b + n > kBusadressen) return false;
        for (int x = b; x < b + n; ++x)
            if (halter(x, ohne)) return false;
        return true;
    }
    bool senderseite(int x) const { return sender >= 0 && x >= sender && x < sender + 6; }
    // Whether a thermostat of type `typ` at a would poll a page of the sender.
    bool thermo_ueber_sender(int typ, int a) const { return a >= 0 && senderseite(m_thermo(typ, a)); }
    std::vector<int> kameras_an(int e) const {
        std::vector<int> v;
        for (int i = 0; i < 2 * kKameras; ++i)
            if (kamera[i] == e) v.push_back(i);
        return v;
    }
    void leeren(int e) {
        inhalt[e] = 0;
        for (const int i : kameras_an(e)) kameratext_mit[i] = kameratext[i], kamera[i] = -1, kameratext[i] = "0";
    }
    // The input leaves the tree: no LED link of a device gone stays on it.
    void freigeben(int e) {
        leeren(e);
        led[e] = kLedKeine;
    }
    void slot_leeren(int t) { texte[t] = "", leds[t] = kLedKeine; }
    void slots_leeren(int kombi, int bis) {
        for (int j = 0; j < bis; ++j) slot_leeren(kombi * 128 + j);
    }
    // What the delete of the device at slot d takes (Apparat_loeschen).
    void geraet_loeschen(int d) {
        const MGeraet g = geraete.at(d);
        for (const int x : g.belegt())
            if (!halter(x, d))
                for (int e = 4 * x; e < 4 * x + 4; ++e) freigeben(e);
        slots_leeren(g.kombi, g.tasten());
        geraete.erase(d);
    }
    // The keys a device with this content has, and what they hold.
    std::map<int, MTaste> tasten_von(const MGeraet& g) const {
        std::map<int, MTaste> r;
        for (int k = 0; k < g.tasten(); ++k) {
            MTaste t;
            const int e = 4 * g.adresse + k;
            t.text = texte.count(g.kombi * 128 + k) ? texte.at(g.kombi * 128 + k) : "";
            t.led = leds.count(g.kombi * 128 + k) ? leds.at(g.kombi * 128 + k) : kLedKeine;
            if (g.adresse >= 0 && m_nutzt(g.typ, k / 4) && e < kEingaenge) {
                t.inhalt = inhalt[e];
                t.kameras = kameras_an(e);
            }
            r[k] = t;
        }
        return r;
    }
    // A device with these keys at slot d, first address b (-1: none); the
    // inputs take their content, and with `kameras` their camera keys.
    void einsetzen(int d, MGeraet g, const std::map<int, MTaste>& tasten, int b, bool kameras) {
        g.kombi = d / 16;
        g.adresse = b;
        for (const auto& [k, t] : tasten) {
            texte[g.kombi * 128 + k] = t.text;
            leds[g.kombi * 128 + k] = t.led;
            if (b < 0 || !m_nutzt(g.typ, k / 4)) continue;
            const int e = 4 * b + k;
            inhalt[e] = t.inhalt;
            if (kameras)
                for (const int i : t.kameras) kamera[i] = e, kameratext[i] = kameratext_mit[i];
        }
        geraete[d] = g;
    }
};

Eingangsinhalt inhalt_von(int tag) {
    Eingangsinhalt i;
    if (tag == 0) return i;
    i.Ausgang[tag % kAusgaenge] = static_cast<i16>(tag);
    i.Dimmer[tag % kDimmerkanaele][tag % 4] = static_cast<i16>(tag);
    i.Timer[tag % kTimer] = tag;
    i.App.Tastentext = "T" + std::to_string(tag);
    i.HatFunktion = 1;
    return i;
}

std::string kameratag(int f) { return "@" + std::string(f < 10 ? "0" : "") + std::to_string(f) + "#"; }

void kamera_schreiben(Projekt& p, const Modell& m) {
    for (int c = 0; c < kKameras; ++c) {
        std::string r;
        for (int f = 0; f < kKamerafelder; ++f) {
            std::string w = f == 0 ? "Kamera" + std::to_string(c) : "x";
            if (f == 8) w = "1";
            if (f == 10 || f == 11) w = m.kamera[2 * c + f - 10] < 0 ? "0" : std::to_string(m.kamera[2 * c + f - 10]);
            if (f == 12 || f == 13) w = m.kameratext[2 * c + f - 12];
            (p.*Projekt::kKameraFelder[f])[c] = w;
            r += w + kameratag(f + 1);
        }
        p.Kamera_Datensatz[c] = r;
    }
}

// " Die IP-Kamera 2 verliert ihre REZadi-Taste 1." of camera key i.
std::string kamerasatz(int i) {
    return "Die IP-Kamera " + std::to_string(i / 2 + 1) + " verliert ihre REZadi-Taste " + std::to_string(i % 2 + 1);
}
bool enthaelt(const std::string& s, const std::string& teil) { return s.find(teil) != std::string::npos; }

// Everything the model says, compared table by table.
void vergleichen(const Projekt& p, const Modell& m) {
    for (int e = 0; e < kGrenze; ++e) RC_ASSERT(Eingang_lesen(p, e) == inhalt_von(m.inhalt[e]));
    for (int c = 0; c < kKameras; ++c) {
        const auto felder = Kamera_Datensatz_schneiden(p.Kamera_Datensatz[c]);
        RC_ASSERT(felder.size() == static_cast<std::size_t>(kKamerafelder));
        for (int f = 0; f < kKamerafelder; ++f) RC_ASSERT(felder[f] == (p.*Projekt::kKameraFelder[f])[c]);
        for (int t = 0; t < 2; ++t) {
            const int soll = m.kamera[2 * c + t];
            RC_ASSERT(Kameratasten_Eingang(felder[10 + t]) == (soll < 0 ? std::nullopt : std::optional<int>(soll)));
            RC_ASSERT(felder[12 + t] == m.kameratext[2 * c + t]);
        }
    }
    for (const auto& [t, text] : m.texte) RC_ASSERT(p.Tasten_Text[t] == text);
    for (const auto& [t, led] : m.leds) RC_ASSERT(p.Tasten_LED[t] == led);
    for (int d = 0; d < kApparate; ++d) {
        const auto g = m.geraete.find(d);
        RC_ASSERT((g == m.geraete.end() ? kApparatLeer : g->second.typ) == p.Apparat_Typ[d]);
        if (g == m.geraete.end()) continue;
        RC_ASSERT(p.Apparat_Adresse[d] == (g->second.adresse < 0 ? "" : std::to_string(g->second.adresse)));
        RC_ASSERT(p.Apparat_Anzahl[d] == g->second.anzahl);
        RC_ASSERT(p.Enocean_ID[d] == g->second.enocean_id);
    }
    // Who holds an address: the address window, the derivation's thermostat
    // flags and the four-key editor's refusal of them agree with the model.
    const auto zellen = Adresszellen(p, "", "");
    std::set<int> thermo;
    for (const auto& [d, g] : m.geraete)
        if (const int x = m_thermo(g.typ, g.adresse); g.adresse >= 0 && x >= 0 && x < kBusadressen) thermo.insert(x);
    for (int x = 0; x < kAdressenImSpiel; ++x) {
        const auto h = m.halter(x);
        RC_ASSERT(zellen[x].besetzt == h.has_value());
        RC_ASSERT(Baum_Apparat_an_Adresse(p, x).has_value() == h.has_value());
        if (thermo.count(x)) RC_ASSERT(p.ThermoFlag[x] == 1);
        else if (h) RC_ASSERT(p.ThermoFlag[x] == 0);
        // One module, one description: no sender page is a polled thermostat.
        RC_ASSERT(Mehrfachsender_Anfang(p, x).has_value() == m.senderseite(x));
        if (m.senderseite(x)) RC_ASSERT(!thermo.count(x));
    }
    // Each input carries the LED link of the device that holds it; one that
    // no device holds keeps what it had, and "none" where a device left it.
    for (int e = 0; e < kGrenze; ++e) {
        const auto h = m.halter(e / 4);
        int soll = m.led[e];
        if (h && m.geraete.at(*h).gueltig()) {
            const MGeraet& g = m.geraete.at(*h);
            soll = m.leds.at(g.kombi * 128 + e - 4 * g.adresse);
        }
        RC_ASSERT(p.LedAusgang[e] == soll);
    }
    // The numbered buttons reach the device's own inputs only.
    for (const auto& [d, g] : m.geraete)
        for (int k = 0; k < 24; ++k) {
            if (!Apparat_hat_Taste(p, d, k)) continue;
            RC_ASSERT(g.gueltig());
            if (g.adresse >= 0) RC_ASSERT(m.halter(g.adresse + k / 4) == std::optional<int>(d));
        }
}

// The camera texts the derivation takes from the keys of the tree.
void kameratexte_ableiten(Modell& m) {
    for (int i = 0; i < 2 * kKameras; ++i) {
        const int e = m.kamera[i];
        if (e < 0) continue;
        const auto d = m.halter(e / 4);
        if (!d) continue;
        const MGeraet& g = m.geraete.at(*d);
        const int k = e - 4 * g.adresse;
        if (!g.gueltig() || k >= g.tasten()) continue;
        const std::string& text = m.texte[g.kombi * 128 + k];
        if (!text.empty()) m.kameratext[i] = text;
    }
}

int typ_ziehen() {
    const int r = zahl(0, 12);
    if (r < 4) return r % 2 ? 40 : 78;
    if (r == 4) return 39;
    int t = zahl(1, 94);
    return t == kApparatLeer ? 14 : t;
}

// A target address: often 0, so a camera key on a first key meets input 0,
// and often on or just before the sender's pages, so a thermostat's polled
// address meets them.
int adresse_ziehen(const Modell& m) {
    const int r = zahl(0, 12);
    if (r < 2) return 0;
    if (r < 5 && m.sender >= 0) return std::clamp(m.sender - 2 + zahl(0, 8), 0, 47);
    return zahl(0, 48);
}

// Whether the camera keys of the first key of a device of type `typ` would
// go from address alt onto input 0 at b: they cannot follow, and the move is
// refused.
bool kameras_vor_null(int typ, int alt, int b, const std::vector<int>& kameras) {
    return b == 0 && alt > 0 && m_nutzt(typ, 0) && !kameras.empty();
}

// An address from which a thermostat of type `typ` would poll a page of the
// sender, -1 for other types or without a sender.
int ueber_sender(const Modell& m, int typ) {
    if (m.sender < 0 || m_thermo(typ, 0) < 0) return -1;
    return std::max(0, m.sender + zahl(0, 6) - m_thermo(typ, 0));
}

// A refusal of a new address, as the model expects it: the sender named
// first, else input 0.
void weigerung_pruefen(const Modell& m, const std::string& nein, bool thermo, bool null) {
    RC_LOG() << nein << "\n";
    RC_ASSERT(nein.empty() == !(thermo || null));
    if (thermo) RC_ASSERT(enthaelt(nein, "des Mehrfachsenders ab I" + std::to_string(m.sender)));
    else if (null) RC_ASSERT(enthaelt(nein, "Auf dem Eingang 0"));
}

// What re-typing device g at slot d to `code` gives up, as the model has it:
// the inputs and key slots of the addresses the new type leaves. The one
// question before it names each kind of what they hold, and every camera key
// that goes.
struct MFreigabe {
    std::vector<int> eingaenge, slots;
};
MFreigabe freigabe(const MGeraet& g, int code) {
    MFreigabe f;
    if (g.adresse < 0) return f;
    for (const int x : g.belegt())
        if (!m_nutzt(code, x - g.adresse)) {
            for (int e = 4 * x; e < 4 * x + 4; ++e) f.eingaenge.push_back(e);
            for (int k = 4 * (x - g.adresse); k < 4 * (x - g.adresse) + 4 && k < g.tasten(); ++k)
                f.slots.push_back(g.kombi * 128 + k);
        }
    return f;
}
void umtypen_frage_pruefen(const Projekt& p, const Modell& m, int d, int code) {
    const MFreigabe f = freigabe(m.geraete.at(d), code);
    const bool texte = std::any_of(f.slots.begin(), f.slots.end(), [&](int t) { return !m.texte.at(t).empty(); });
    const bool leds = std::any_of(f.slots.begin(), f.slots.end(), [&](int t) { return m.leds.at(t) != kLedKeine; });
    const bool inhalt = std::any_of(f.eingaenge.begin(), f.eingaenge.end(), [&](int e) { return m.inhalt[e] != 0; });
    std::vector<int> kameras;
    for (const int e : f.eingaenge)
        for (const int i : m.kameras_an(e)) kameras.push_back(i);
    // Every device of the model holds an ID until a re-typing gives it up.
    const bool sender = !m.geraete.at(d).enocean_id.empty() && !m_funk(code);
    const std::string frage = Umtypen_Frage(p, d, code);
    RC_LOG() << frage << "\n";
    RC_ASSERT(frage.empty() == !(texte || leds || inhalt || !kameras.empty() || sender));
    RC_ASSERT(enthaelt(frage, "Sender-Zuordnung") == sender);
    RC_ASSERT(enthaelt(frage, "Tastentexte") == texte);
    RC_ASSERT(enthaelt(frage, "LED-Verknüpfungen") == leds);
    RC_ASSERT(enthaelt(frage, "Aktionen") == inhalt);
    RC_ASSERT(enthaelt(frage, "RARodo-Eigenschaften") == inhalt);
    for (const int i : kameras) RC_ASSERT(enthaelt(frage, kamerasatz(i)));
}

// The refusals and questions the editors ask before a step, asked of every
// device as it is now: each refuses or names what the model says it must.
void regeln_pruefen(const Projekt& p, const Modell& m) {
    for (const auto& [d, g] : m.geraete) {
        if (!g.gueltig()) continue;
        // A device of four addresses asks before it gives one up as a 40 or 78.
        if (g.adresse >= 0 && m_typzahl(g.typ) == 4)
            for (const int t : {40, 78})
                if (t != g.typ && !m.thermo_ueber_sender(t, g.adresse)) umtypen_frage_pruefen(p, m, d, t);
        // A device of the counts of the radio types asks before a type without
        // a transmitter takes its assignment, and not before a radio type.
        if (m_typzahl(g.typ) == 1)
            for (const int t : {14, 84}) umtypen_frage_pruefen(p, m, d, t);
        if (m_typzahl(g.typ) == 2)
            for (const int t : {45, 89}) umtypen_frage_pruefen(p, m, d, t);
        // No type, address or paste lets a thermostat poll a page of the sender.
        if (g.adresse >= 0)
            for (const int t : {39, 40, 78})
                if (m_typzahl(t) == m_typzahl(g.typ) && m.thermo_ueber_sender(t, g.adresse))
                    RC_ASSERT(enthaelt(Typwahl_pruefen(p, g.kombi, d, t), "des Mehrfachsenders ab I"));
        if (m.sender >= 0 && m_thermo(g.typ, 0) >= 0) {
            const int x = std::max(0, m.sender - m_thermo(g.typ, 0));
            RC_ASSERT(enthaelt(Adresswechsel_pruefen(p, d, x), "des Mehrfachsenders ab I"));
        }
        // A device whose first key a camera names never goes to address 0.
        if (g.adresse > 0 && m_nutzt(g.typ, 0) && !m.kameras_an(4 * g.adresse).empty() &&
            !m.thermo_ueber_sender(g.typ, 0))
            RC_ASSERT(enthaelt(Adresswechsel_pruefen(p, d, 0), "Auf dem Eingang 0"));
        // Deleting it, pasting over it or deleting one of its keys names the
        // camera keys that go.
        const std::string loeschen = Apparat_Loeschen_Frage(p, g.kombi, 0);
        const std::string ersetzen = Apparat_Ersetzen_Frage(p, g.kombi, 0);
        for (const int x : g.belegt()) {
            if (m.halter(x, d)) continue;
            for (int e = 4 * x; e < 4 * x + 4; ++e)
                for (const int i : m.kameras_an(e)) {
                    RC_ASSERT(enthaelt(loeschen, kamerasatz(i)));
                    RC_ASSERT(enthaelt(ersetzen, kamerasatz(i)));
                    const int k = e - 4 * g.adresse;
                    if (k >= g.tasten()) continue;
                    const std::string taste = Taste_Loeschen_Frage(
                        p, g.typ, g.kombi * 128 + m_textslot(g.typ, k), e, g.adresse, k, "endgültig gelöscht");
                    RC_ASSERT(enthaelt(taste, kamerasatz(i)));
                }
        }
    }
}

} // namespace

RC_GTEST_PROP(Eingangstabellen, EveryRecordFollowsItsDevice, ()) {
    test::Anlage an;
    Projekt& p = an.p;
    Modell m;
    // ---- a multi-sender of the four-key editor, now and then
    if (zahl(0, 3) > 0) {
        m.sender = zahl(0, 43);
        for (int k = 0; k < 6; ++k) p.TasterTyp[m.sender + k] = static_cast<i16>(70 + k);
    }
    // ---- devices
    const int anzahl = zahl(2, 9);
    int kombi = 0;
    bool wetter = false;
    for (int i = 0; i < anzahl; ++i) {
        int typ = typ_ziehen();
        if (typ == 75 && wetter) typ = 14;
        // Often a push-button first, on input 0, which no camera key can name.
        const bool null = i == 0 && zahl(0, 2) == 0;
        if (null) typ = 14;
        MGeraet g;
        g.kombi = kombi;
        g.typ = typ;
        g.anzahl = std::to_string(m_typzahl(typ));
        if (m_typzahl(typ) > 0) g.adresse = null ? 0 : zahl(0, 40);
        // Often on the sender's pages, where a later type or move may make it
        // a thermostat polling one of them.
        if (!null && m_typzahl(typ) > 0 && m.sender >= 0 && zahl(0, 3) == 0)
            g.adresse = std::clamp(m.sender + zahl(0, 6) - (m_typzahl(typ) == 4 ? 2 : 0), 0, 40);
        // No two devices use one address (a thermostat's free ones may hold
        // another), and no thermostat polls a page of the sender.
        bool frei = g.adresse + g.lauf() <= kBusadressen && !m.thermo_ueber_sender(typ, g.adresse);
        for (const int x : g.belegt()) frei = frei && !m.halter(x);
        if (!frei) continue;
        // Now and then a count its type cannot have.
        if (!null && zahl(0, 4) == 0) g.anzahl = eines<std::string>({"0", "9", "5", ""});
        if (!null && g.anzahl == std::to_string(m_typzahl(typ)) && zahl(0, 4) == 0) g.anzahl = "7";
        wetter = wetter || typ == 75;
        g.enocean_id = "E" + std::to_string(i);
        const int d = kombi * 16;
        test::kombi_setzen(p, kombi, "O" + std::to_string(kombi), "K", 16);
        test::geraet_setzen(p, kombi, 0, g.typ, g.adresse < 0 ? "" : std::to_string(g.adresse), g.anzahl);
        p.Enocean_ID[d] = g.enocean_id;
        m.geraete[d] = g;
        ++kombi;
        if ((typ == 40 || typ == 78) && zahl(0, 2) == 0) {
            // A push-button on one of its free addresses.
            const int x = g.adresse + (typ == 40 ? 1 : zahl(0, 2));
            if (!m.halter(x)) {
                MGeraet t{kombi, 14, x, "1", "E" + std::to_string(i) + "t"};
                test::kombi_setzen(p, kombi, "O" + std::to_string(kombi), "K", 16);
                test::geraet_setzen(p, kombi, 0, 14, std::to_string(x), "1");
                p.Enocean_ID[kombi * 16] = t.enocean_id;
                m.geraete[kombi * 16] = t;
                ++kombi;
            }
        }
    }
    // ---- a distinct value in every table for every input of the addresses
    // in play; some keys hold no action and record, no text or no LED link
    for (int e = 0; e < kGrenze; ++e) {
        m.inhalt[e] = zahl(0, 4) == 0 ? 0 : e + 1;
        Eingang_schreiben(p, e, inhalt_von(m.inhalt[e]));
        m.led[e] = p.LedAusgang[e] = static_cast<i16>(100 + e % 500);
    }
    for (int c = 0; c < kombi; ++c)
        for (int j = 0; j < 24; ++j) {
            const int t = c * 128 + j;
            m.texte[t] = p.Tasten_Text[t] = zahl(0, 3) == 0 ? "" : "S" + std::to_string(c) + "_" + std::to_string(j);
            m.leds[t] = p.Tasten_LED[t] = zahl(0, 3) == 0 ? kLedKeine : static_cast<i16>((c * 24 + j) % 640);
        }
    // Camera keys on any input, half of them on a device's first key.
    std::vector<int> erste;
    for (const auto& [d, g] : m.geraete)
        if (g.adresse > 0 && m_nutzt(g.typ, 0)) erste.push_back(4 * g.adresse);
    for (int i = 0; i < 2 * kKameras; ++i) {
        m.kamera[i] = zahl(0, 3) == 0 ? -1 : zahl(1, kGrenze);
        if (m.kamera[i] >= 0 && !erste.empty() && zahl(0, 2) == 0) m.kamera[i] = eines(erste);
        m.kameratext[i] = m.kamera[i] < 0 ? "0" : "K" + std::to_string(i);
    }
    kamera_schreiben(p, m);
    // The installation editor's session: its derivation lowers the
    // has-action flags of inputs a step emptied.
    Schnappschuss_nehmen(p, *an.arbeit);
    Ableitungen(p, an.arbeit.get());
    kameratexte_ableiten(m);
    vergleichen(p, m);
    regeln_pruefen(p, m);

    // ---- steps
    const int schritte = zahl(1, 12);
    for (int s = 0; s < schritte; ++s) {
        if (m.geraete.empty()) break;
        std::vector<int> slots;
        for (const auto& [d, g] : m.geraete) slots.push_back(d);
        // The steps this test is about come more often: type choices and
        // moves, and a key's way through its clipboard.
        static const std::vector<int> arten = {0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 9, 9};
        const int art = eines(arten);
        int d = slots[static_cast<std::size_t>(zahl(0, static_cast<int>(slots.size())))];
        // A type choice mostly for a device of four addresses that can give
        // one of them up (a 40 or a weather station).
        std::vector<int> vier;
        for (const int x : slots)
            if (m.geraete.at(x).typ == 40 || m.geraete.at(x).typ == 75) vier.push_back(x);
        if (art == 0 && !vier.empty() && zahl(0, 3) > 0) d = eines(vier);
        MGeraet& g = m.geraete.at(d);
        RC_LOG() << "Schritt " << art << " an Slot " << d << " Typ " << g.typ << " Adresse " << g.adresse
                 << " Anzahl '" << g.anzahl << "' Sender " << m.sender << "\n";
        if (art == 0) {
            // Type choice among the types of its count.
            std::vector<int> gleich;
            for (int t = 1; t <= kApparattypen; ++t)
                if (t != kApparatLeer && m_typzahl(t) == m_typzahl(g.typ)) gleich.push_back(t);
            int code = (g.typ == 40 || g.typ == 78) && zahl(0, 2) ? 118 - g.typ
                                                                              : eines(gleich);
            // Now and then a thermostat, which may poll a page of the sender
            // or give up an address.
            if (zahl(0, 2) == 0) {
                if (m_typzahl(g.typ) == 1) code = 39;
                if (m_typzahl(g.typ) == 4) code = eines<int>({40, 78});
            }
            // Now and then a radio type, which keeps the transmitter.
            if (zahl(0, 3) == 0) {
                if (m_typzahl(g.typ) == 1) code = zahl(81, 89);
                if (m_typzahl(g.typ) == 2) code = 89;
            }
            if (g.adresse >= 0 && !g.gueltig()) continue;   // the editor asks for the count first
            // Every thermostat type that would poll a page of the sender there is refused.
            if (g.adresse >= 0)
                for (const int t : {39, 40, 78})
                    if (m_typzahl(t) == m_typzahl(g.typ) && m.thermo_ueber_sender(t, g.adresse))
                        RC_ASSERT(enthaelt(Typwahl_pruefen(p, g.kombi, d, t), "des Mehrfachsenders ab I"));
            bool nein_soll = code == 75 && std::any_of(m.geraete.begin(), m.geraete.end(),
                                                       [](const auto& x) { return x.second.typ == 75; });
            if (g.adresse >= 0) {
                if (m_typzahl(code) == 0) nein_soll = true;
                for (int x = g.adresse; x < g.adresse + g.lauf(); ++x)
                    if (m_nutzt(code, x - g.adresse) && m.halter(x, d)) nein_soll = true;
                if (m.thermo_ueber_sender(code, g.adresse)) nein_soll = true;
            }
            std::string nein = Typwahl_pruefen(p, g.kombi, d, code);
            if (nein.empty()) nein = Platz_pruefen(p, g.kombi, 0, code);
            RC_ASSERT(nein.empty() == !nein_soll);
            if (!nein.empty()) continue;
            // What the type gives up, and the one question that names it all.
            const MFreigabe frei = freigabe(g, code);
            umtypen_frage_pruefen(p, m, d, code);
            const bool frage = !Umtypen_Frage(p, d, code).empty();
            // "Nein" changes nothing; "Ja" takes all of it.
            if (frage && zahl(0, 4) == 0) continue;
            RC_ASSERT(Typ_setzen(p, g.kombi, 0, code));
            for (const int e : frei.eingaenge) m.freigeben(e);
            for (const int t : frei.slots) m.slot_leeren(t);
            const int vorher = g.gueltig() ? g.tasten() : 0;
            const int jetzt = std::min(24, 4 * m_typzahl(code));
            for (int j = std::max(8, jetzt); j < vorher; ++j) m.slot_leeren(g.kombi * 128 + j);
            if (!m_funk(code)) g.enocean_id.clear();
            g.typ = code;
            g.anzahl = std::to_string(m_typzahl(code));
        } else if (art == 1) {
            // Address change through the address window.
            if (!g.gueltig() || m_typzahl(g.typ) == 0) continue;
            const int n = m_typzahl(g.typ), b = adresse_ziehen(m);
            const std::string alt = p.Apparat_Adresse[d];
            // A thermostat never goes where it would poll a page of the sender.
            if (const int x = ueber_sender(m, g.typ); x >= 0 && m.frei(x, n))
                RC_ASSERT(enthaelt(Adresswechsel_pruefen(p, d, x), "des Mehrfachsenders ab I"));
            // A device whose first key a camera names never goes to address 0.
            if (g.adresse > 0 && m_nutzt(g.typ, 0) && !m.kameras_an(4 * g.adresse).empty() && m.frei(0, n))
                RC_ASSERT(enthaelt(Adresswechsel_pruefen(p, d, 0), "Auf dem Eingang 0"));
            const bool ja = Adresse_pruefen(Adresszellen(p, alt, g.anzahl), b, n).empty();
            RC_ASSERT(ja == m.frei(b, n));
            if (!ja) continue;
            // What the new address would make of it is refused.
            const std::string nein = Adresswechsel_pruefen(p, d, b);
            weigerung_pruefen(m, nein, m.thermo_ueber_sender(g.typ, b),
                              g.adresse >= 0 && kameras_vor_null(g.typ, g.adresse, b, m.kameras_an(4 * g.adresse)));
            if (!nein.empty()) continue;
            p.Apparat_Adresse[d] = std::to_string(b);
            if (g.adresse >= 0) {
                Eingaenge_verschieben(p, g.typ, g.adresse, b, n);
                std::vector<std::pair<int, std::vector<int>>> mit;
                for (int i = 0; i < 4 * n; ++i) {
                    if (!m_nutzt(g.typ, i / 4)) continue;
                    mit.push_back({m.inhalt[4 * g.adresse + i], m.kameras_an(4 * g.adresse + i)});
                    m.freigeben(4 * g.adresse + i);
                }
                int j = 0;
                for (int i = 0; i < 4 * n; ++i) {
                    if (!m_nutzt(g.typ, i / 4)) continue;
                    m.inhalt[4 * b + i] = mit[j].first;
                    for (const int c : mit[j].second) {
                        RC_ASSERT(4 * b + i != 0);
                        m.kamera[c] = 4 * b + i;
                        m.kameratext[c] = m.kameratext_mit[c];
                    }
                    ++j;
                }
            }
            g.adresse = b;
        } else if (art == 2 || art == 6) {
            // Copy, pasted into a new combination at a new address (2), or
            // over another device, which goes (6).
            if (!g.gueltig() || g.adresse < 0 || g.typ == 75 || kombi >= 40) continue;
            int ziel = -1;
            if (art == 6) {
                ziel = slots[static_cast<std::size_t>(zahl(0, static_cast<int>(slots.size())))];
                if (ziel == d) continue;
            }
            const int n = m_typzahl(g.typ), b = adresse_ziehen(m);
            Apparat_Ablage ab;
            Apparat_kopieren(p, *an.arbeit, ab, g.kombi, 0);
            const bool ja = b != g.adresse && Adresse_pruefen(Adresszellen(p, ab.Adresse, ab.Anzahl), b, n).empty();
            RC_ASSERT(ja == (b != g.adresse && m.frei(b, n)));
            if (!ja) continue;
            const int k = ziel < 0 ? kombi : ziel / 16;
            const int z = k * 16;
            if (const int x = ueber_sender(m, g.typ); x >= 0)
                RC_ASSERT(enthaelt(Ablage_Adresse_pruefen(p, ab, d, x), "des Mehrfachsenders ab I"));
            // A copy carries no camera key: only a thermostat over the sender is refused.
            const std::string nein = Ablage_Adresse_pruefen(p, ab, z, b);
            weigerung_pruefen(m, nein, m.thermo_ueber_sender(g.typ, b), false);
            if (!nein.empty()) continue;
            if (ziel >= 0) {
                // The question names the camera keys of the device it replaces.
                const std::string frage = Apparat_Ersetzen_Frage(p, k, 0);
                for (const int x : m.geraete.at(ziel).belegt())
                    if (!m.halter(x, ziel))
                        for (int e = 4 * x; e < 4 * x + 4; ++e)
                            for (const int i : m.kameras_an(e)) RC_ASSERT(enthaelt(frage, kamerasatz(i)));
            } else {
                test::kombi_setzen(p, k, "O" + std::to_string(k), "K", 16);
            }
            RC_ASSERT(Platz_pruefen(p, k, 0, ab.Typ).empty());
            const MGeraet quelle = g;
            const auto tasten = m.tasten_von(quelle);
            if (ziel >= 0) {
                Apparat_loeschen(p, k, 0);
                m.geraet_loeschen(ziel);
            }
            ab.Adresse = std::to_string(b);
            Ablage_Eingaenge_einsetzen(p, *an.arbeit, ab, quelle.adresse, b);
            Ablage_Apparat_einsetzen(p, ab, k, 0);
            MGeraet kopie = quelle;
            kopie.enocean_id = "";
            m.einsetzen(z, kopie, tasten, b, false);
            if (ziel < 0) ++kombi;
        } else if (art == 3 || art == 7) {
            // Cut, compared, then pasted back where it was (3), or over
            // another device (7), at its address or a free one.
            if (!g.gueltig()) continue;
            int ziel = d;
            if (art == 7) {
                ziel = slots[static_cast<std::size_t>(zahl(0, static_cast<int>(slots.size())))];
                if (ziel == d) continue;
            }
            const MGeraet weg = g;
            const auto tasten = m.tasten_von(weg);
            Apparat_Ablage ab;
            Apparat_ausschneiden(p, *an.arbeit, ab, weg.kombi, 0);
            m.geraet_loeschen(d);
            Ableitungen(p, an.arbeit.get());
            kameratexte_ableiten(m);
            vergleichen(p, m);
            const int k = ziel / 16;
            if (ziel != d) {
                const std::string frage = Apparat_Ersetzen_Frage(p, k, 0);
                for (const int x : m.geraete.at(ziel).belegt())
                    if (!m.halter(x, ziel))
                        for (int e = 4 * x; e < 4 * x + 4; ++e)
                            for (const int i : m.kameras_an(e)) RC_ASSERT(enthaelt(frage, kamerasatz(i)));
            }
            // Back at its address, or, where a device now blocks its run, at
            // a free one the window offers.
            int b = weg.adresse;
            const int n = m_typzahl(weg.typ);
            if (const int x = ueber_sender(m, weg.typ); x >= 0)
                RC_ASSERT(enthaelt(Ablage_Adresse_pruefen(p, ab, ziel, x), "des Mehrfachsenders ab I"));
            // Nor does a cut one.
            if (kameras_vor_null(weg.typ, weg.adresse, 0, weg.adresse > 0 ? tasten.at(0).kameras : std::vector<int>{}) &&
                m.frei(0, n) && !m.thermo_ueber_sender(weg.typ, 0))
                RC_ASSERT(enthaelt(Ablage_Adresse_pruefen(p, ab, ziel, 0), "Auf dem Eingang 0"));
            // (Also where it is free, now and then: the refusals of another
            // address are the same functions.)
            if (b >= 0 && (!m.frei(b, n) || zahl(0, 4) == 0)) {
                b = adresse_ziehen(m);
                if (!m.frei(b, n)) continue;
                RC_ASSERT(Adresse_pruefen(Adresszellen(p, "", ""), b, n).empty());
            }
            if (b >= 0) {
                // Refused where it would poll the sender, or where the camera
                // keys of its first key could not follow.
                const std::string nein = Ablage_Adresse_pruefen(p, ab, ziel, b);
                weigerung_pruefen(m, nein, m.thermo_ueber_sender(weg.typ, b),
                                  kameras_vor_null(weg.typ, weg.adresse, b, tasten.at(0).kameras));
                if (!nein.empty()) continue;
            }
            if (ziel != d) {
                Apparat_loeschen(p, k, 0);
                m.geraet_loeschen(ziel);
            }
            if (b >= 0) {
                ab.Adresse = std::to_string(b);
                Ablage_Eingaenge_einsetzen(p, *an.arbeit, ab, weg.adresse, b);
            }
            Ablage_Apparat_einsetzen(p, ab, k, 0);
            m.einsetzen(ziel, weg, tasten, b, true);
        } else if (art == 4) {
            // Delete: the question names the camera keys that go with it.
            const std::string frage = Apparat_Loeschen_Frage(p, g.kombi, 0);
            for (const int x : g.belegt())
                if (!m.halter(x, d))
                    for (int e = 4 * x; e < 4 * x + 4; ++e)
                        for (const int i : m.kameras_an(e)) RC_ASSERT(enthaelt(frage, kamerasatz(i)));
            Apparat_loeschen(p, g.kombi, 0);
            m.geraet_loeschen(d);
        } else if (art == 5) {
            // A damaged count given its type's, where its type's run is free.
            if (g.gueltig() || m_typzahl(g.typ) == 0) continue;
            const int n = m_typzahl(g.typ);
            if (g.adresse >= 0) {
                const bool ja = Adresse_pruefen(Adresszellen(p, "", "", d), g.adresse, n).empty();
                RC_ASSERT(ja == m.frei(g.adresse, n, d));
                if (!ja) continue;
            }
            p.Apparat_Anzahl[d] = g.anzahl = std::to_string(n);
        } else if (art == 8) {
            // The four-key editor sets its multi-sender up elsewhere, often
            // over a thermostat of the tree: refused where one polls any of
            // its six modules.
            std::vector<int> gepollt;
            for (const auto& [x, h] : m.geraete)
                if (const int t = m_thermo(h.typ, h.adresse); h.adresse >= 0 && t >= 0 && t < kAdressenImSpiel)
                    gepollt.push_back(t);
            int anfang = zahl(0, 43);
            if (!gepollt.empty() && zahl(0, 2) == 0)
                anfang = std::clamp(eines(gepollt) - zahl(0, 6), 0, 42);
            bool nein_soll = false;
            for (const auto& [x, h] : m.geraete)
                if (h.adresse >= 0 && anfang <= m_thermo(h.typ, h.adresse) && m_thermo(h.typ, h.adresse) < anfang + 6)
                    nein_soll = true;
            RC_ASSERT(Mehrfachsender_pruefen(p, anfang).has_value() == nein_soll);
            if (nein_soll) continue;
            for (int x = 0; x < kAdressenImSpiel; ++x)
                if (Mehrfachsender_Anfang(p, x)) p.TasterTyp[x] = 2;
            for (int x = 0; x < 6; ++x) p.TasterTyp[anfang + x] = static_cast<i16>(70 + x);
            m.sender = anfang;
        } else {
            // A single key copied, cut or deleted, and pasted on a key of any
            // device: often a key a camera names, often onto input 0.
            std::vector<int> mit_tasten;
            for (const auto& [x, h] : m.geraete)
                if (h.gueltig() && h.adresse >= 0 && m_typzahl(h.typ) > 0) mit_tasten.push_back(x);
            if (mit_tasten.empty()) continue;
            std::vector<std::pair<int, int>> tasten, benannt, null;
            for (const int x : mit_tasten) {
                const MGeraet& h = m.geraete.at(x);
                for (int k = 0; k < h.tasten(); ++k) {
                    const int e = 4 * h.adresse + k;
                    if (!m_nutzt(h.typ, k / 4) || e >= kGrenze) continue;
                    tasten.push_back({x, k});
                    if (!m.kameras_an(e).empty()) benannt.push_back({x, k});
                    if (e == 0) null.push_back({x, k});
                }
            }
            const auto [q, kq] = !benannt.empty() && zahl(0, 3) > 0 ? eines(benannt) : eines(tasten);
            const int zw = zahl(0, 4);
            const auto [zq, kz] = !null.empty() && zw == 0      ? eines(null)
                                  : !benannt.empty() && zw > 1 ? eines(benannt)
                                                               : eines(tasten);
            const MGeraet hq = m.geraete.at(q), hz = m.geraete.at(zq);
            const int e = 4 * hq.adresse + kq, ez = 4 * hz.adresse + kz;
            const int t = Eigener_Tastenslot(p, hq.kombi, 0, Textslot(hq.typ, kq));
            const int tz = Eigener_Tastenslot(p, hz.kombi, 0, Textslot(hz.typ, kz));
            RC_ASSERT(t == hq.kombi * 128 + m_textslot(hq.typ, kq));
            RC_ASSERT(tz == hz.kombi * 128 + m_textslot(hz.typ, kz));
            const int weg = zahl(0, 3);   // 0 copy, 1 cut, 2 delete
            RC_LOG() << "Taste " << e << (weg == 0 ? " kopiert" : weg == 1 ? " ausgeschnitten" : " gelöscht")
                     << ", Ziel " << ez << "\n";
            MTaste clip{m.inhalt[e], m.texte[t], m.leds[t], {}};
            Tasten_Ablage ab;
            if (weg == 0) {
                Taste_kopieren(p, ab, t, e);
            } else {
                // A key goes with the camera keys that name it: a delete says
                // so, a cut carries them to its paste.
                if (weg == 2) {
                    const std::string frage = Taste_Loeschen_Frage(p, hq.typ, t, e, hq.adresse, kq, "gelöscht");
                    for (const int i : m.kameras_an(e)) RC_ASSERT(enthaelt(frage, kamerasatz(i)));
                    Taste_loeschen(p, hq.typ, t, e);
                } else {
                    clip.kameras = m.kameras_an(e);
                    Taste_ausschneiden(p, ab, hq.typ, t, e);
                }
                m.leeren(e);
                if (!m_geteilt(hq.typ)) m.slot_leeren(t);
                Ableitungen(p, an.arbeit.get());
                kameratexte_ableiten(m);
                vergleichen(p, m);
                if (weg == 2) continue;
            }
            // The paste names the camera keys of the key it replaces, and a
            // cut key's camera keys cannot go to input 0: refused there.
            RC_ASSERT(Taste_Eingang_pruefen(ab, 0).empty() == clip.kameras.empty());
            const bool nein = ez == 0 && !clip.kameras.empty();
            RC_ASSERT(Taste_Eingang_pruefen(ab, ez).empty() == !nein);
            if (!nein) {
                const std::string frage = Taste_Loeschen_Frage(p, hz.typ, tz, ez, hz.adresse, kz, "ersetzt", &ab);
                for (const int i : m.kameras_an(ez)) RC_ASSERT(enthaelt(frage, kamerasatz(i)));
                RC_ASSERT(Taste_einfuegen(p, ab, tz, ez));
                m.leeren(ez);
                m.inhalt[ez] = clip.inhalt;
                m.texte[tz] = clip.text;
                m.leds[tz] = clip.led;
                for (const int i : clip.kameras) m.kamera[i] = ez, m.kameratext[i] = m.kameratext_mit[i];
            }
        }
        Ableitungen(p, an.arbeit.get());
        kameratexte_ableiten(m);
        vergleichen(p, m);
        regeln_pruefen(p, m);
    }
}
