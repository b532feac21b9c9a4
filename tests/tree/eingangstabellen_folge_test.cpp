// Model-based test of the tables kept per input event, bus address, key slot
// and device slot: random devices of every type (display thermostats and
// touch panels with and without a device on their free addresses, damaged
// counts), a distinct value in every such table for every input, then random
// steps as the installation editor takes them (type choice, address change,
// copy and paste, cut and paste, delete, a count given its type's value),
// each through the functions the editor calls. After every step and the
// derivation, every table is compared with a small model of what moved,
// what stayed and what was cleared.
#include "folge.h"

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

// The model's own rules: which offsets of its run a type uses, its count.
bool m_nutzt(int typ, int v) {
    if (typ == 40) return v != 1;
    if (typ == 78) return v >= 2;
    return true;
}
int m_typzahl(int typ) { return Geraetetyp_von(typ)->adressen; }
int m_thermo(int typ, int a) { return typ == 39 ? a : typ == 40 || typ == 78 ? a + 2 : -1; }

struct MGeraet {
    int kombi = 0;
    int typ = 1;
    int adresse = -1;
    std::string anzahl;
    std::string enocean_id;
    bool gueltig() const { return anzahl == std::to_string(m_typzahl(typ)); }
    int lauf() const { return adresse < 0 ? 0 : m_typzahl(typ); }
    std::vector<int> belegt() const {
        std::vector<int> v;
        for (int x = adresse; adresse >= 0 && x < adresse + lauf() && x < kBusadressen; ++x)
            if (m_nutzt(typ, x - adresse)) v.push_back(x);
        return v;
    }
};

struct Modell {
    std::map<int, MGeraet> geraete;          // by slot
    std::array<int, kEingaenge> inhalt{};    // tag of what an input holds, 0 = nothing
    std::map<int, std::string> texte;        // key slot -> text
    std::map<int, int> leds;                 // key slot -> LED code
    std::array<int, 2 * kKameras> kamera{};  // input a camera key names, -1 none
    std::array<std::string, 2 * kKameras> kameratext;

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
    void leeren(int e) {
        inhalt[e] = 0;
        for (int i = 0; i < 2 * kKameras; ++i)
            if (kamera[i] == e) kamera[i] = -1, kameratext[i] = "0";
    }
    void slots_leeren(int kombi, int bis) {
        for (int j = 0; j < bis; ++j) texte[kombi * 128 + j] = "", leds[kombi * 128 + j] = kLedKeine;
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

// Everything the model says, compared table by table.
void vergleichen(const Projekt& p, const Modell& m) {
    for (int e = 0; e < 4 * kAdressenImSpiel; ++e) RC_ASSERT(Eingang_lesen(p, e) == inhalt_von(m.inhalt[e]));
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
        if (!g.gueltig() || k >= std::min(24, 4 * m_typzahl(g.typ))) continue;
        const std::string& text = m.texte[g.kombi * 128 + k];
        if (!text.empty()) m.kameratext[i] = text;
    }
}

int typ_ziehen() {
    const int r = *rc::gen::inRange(0, 10);
    if (r < 4) return r % 2 ? 40 : 78;
    int t = *rc::gen::inRange(1, 94);
    return t == kApparatLeer ? 14 : t;
}

} // namespace

RC_GTEST_PROP(Eingangstabellen, EveryRecordFollowsItsDevice, ()) {
    test::Anlage an;
    Projekt& p = an.p;
    Modell m;
    // ---- devices
    const int anzahl = *rc::gen::inRange(2, 9);
    int kombi = 0;
    bool wetter = false;
    for (int i = 0; i < anzahl; ++i) {
        int typ = typ_ziehen();
        if (typ == 75 && wetter) typ = 14;
        MGeraet g;
        g.kombi = kombi;
        g.typ = typ;
        g.anzahl = std::to_string(m_typzahl(typ));
        if (m_typzahl(typ) > 0) g.adresse = *rc::gen::inRange(0, 40);
        // No two devices use one address (a thermostat's free ones may hold another).
        bool frei = g.adresse + g.lauf() <= kBusadressen;
        for (const int x : g.belegt()) frei = frei && !m.halter(x);
        if (!frei) continue;
        // Now and then a count its type cannot have.
        if (*rc::gen::inRange(0, 4) == 0) g.anzahl = *rc::gen::element<std::string>("0", "9", "5", "");
        if (g.anzahl == std::to_string(m_typzahl(typ)) && *rc::gen::inRange(0, 4) == 0) g.anzahl = "7";
        wetter = wetter || typ == 75;
        g.enocean_id = "E" + std::to_string(i);
        const int d = kombi * 16;
        test::kombi_setzen(p, kombi, "O" + std::to_string(kombi), "K", 16);
        test::geraet_setzen(p, kombi, 0, g.typ, g.adresse < 0 ? "" : std::to_string(g.adresse), g.anzahl);
        p.Enocean_ID[d] = g.enocean_id;
        m.geraete[d] = g;
        ++kombi;
        if ((typ == 40 || typ == 78) && *rc::gen::inRange(0, 2) == 0) {
            // A push-button on one of its free addresses.
            const int x = g.adresse + (typ == 40 ? 1 : *rc::gen::inRange(0, 2));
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
    // ---- a distinct value in every table for every input of the addresses in play
    for (int e = 0; e < 4 * kAdressenImSpiel; ++e) {
        m.inhalt[e] = e + 1;
        Eingang_schreiben(p, e, inhalt_von(e + 1));
    }
    for (int c = 0; c < kombi; ++c)
        for (int j = 0; j < 24; ++j) {
            const int t = c * 128 + j;
            m.texte[t] = p.Tasten_Text[t] = "S" + std::to_string(c) + "_" + std::to_string(j);
            m.leds[t] = p.Tasten_LED[t] = static_cast<i16>((c * 24 + j) % 640);
        }
    for (int i = 0; i < 2 * kKameras; ++i) {
        m.kamera[i] = *rc::gen::inRange(0, 3) == 0 ? -1 : *rc::gen::inRange(1, 4 * kAdressenImSpiel);
        m.kameratext[i] = m.kamera[i] < 0 ? "0" : "K" + std::to_string(i);
    }
    kamera_schreiben(p, m);
    Ableitungen(p);
    kameratexte_ableiten(m);
    vergleichen(p, m);

    // ---- steps
    const int schritte = *rc::gen::inRange(1, 12);
    for (int s = 0; s < schritte; ++s) {
        if (m.geraete.empty()) break;
        std::vector<int> slots;
        for (const auto& [d, g] : m.geraete) slots.push_back(d);
        const int d = slots[*rc::gen::inRange<std::size_t>(0, slots.size())];
        MGeraet& g = m.geraete.at(d);
        const int art = *rc::gen::inRange(0, 6);
        RC_LOG() << "Schritt " << art << " an Slot " << d << " Typ " << g.typ << " Adresse " << g.adresse
                 << " Anzahl '" << g.anzahl << "'\n";
        if (art == 0) {
            // Type choice among the types of its count.
            std::vector<int> gleich;
            for (int t = 1; t <= kApparattypen; ++t)
                if (t != kApparatLeer && m_typzahl(t) == m_typzahl(g.typ)) gleich.push_back(t);
            int code = (g.typ == 40 || g.typ == 78) && *rc::gen::inRange(0, 2) ? 118 - g.typ
                                                                              : *rc::gen::elementOf(gleich);
            if (g.adresse >= 0 && !g.gueltig()) continue;   // the editor asks for the count first
            bool nein_soll = code == 75 && std::any_of(m.geraete.begin(), m.geraete.end(),
                                                       [](const auto& x) { return x.second.typ == 75; });
            if (g.adresse >= 0) {
                if (m_typzahl(code) == 0) nein_soll = true;
                for (int x = g.adresse; x < g.adresse + g.lauf(); ++x)
                    if (m_nutzt(code, x - g.adresse) && m.halter(x, d)) nein_soll = true;
            }
            std::string nein = Typwahl_pruefen(p, g.kombi, d, code);
            if (nein.empty()) nein = Platz_pruefen(p, g.kombi, 0, code);
            RC_ASSERT(nein.empty() == !nein_soll);
            if (!nein.empty()) continue;
            RC_ASSERT(Typ_setzen(p, g.kombi, 0, code));
            if (g.adresse >= 0)
                for (const int x : g.belegt())
                    if (!m_nutzt(code, x - g.adresse))
                        for (int e = 4 * x; e < 4 * x + 4; ++e) m.leeren(e);
            const int vorher = g.gueltig() ? std::min(24, 4 * m_typzahl(g.typ)) : 0;
            const int jetzt = std::min(24, 4 * m_typzahl(code));
            for (int j = std::max(8, jetzt); j < vorher; ++j)
                m.texte[g.kombi * 128 + j] = "", m.leds[g.kombi * 128 + j] = kLedKeine;
            g.typ = code;
            g.anzahl = std::to_string(m_typzahl(code));
        } else if (art == 1) {
            // Address change through the address window.
            if (!g.gueltig() || m_typzahl(g.typ) == 0) continue;
            const int n = m_typzahl(g.typ), b = *rc::gen::inRange(0, 48);
            const std::string alt = p.Apparat_Adresse[d];
            const bool ja = Adresse_pruefen(Adresszellen(p, alt, g.anzahl), b, n).empty();
            RC_ASSERT(ja == m.frei(b, n));
            if (!ja) continue;
            p.Apparat_Adresse[d] = std::to_string(b);
            if (g.adresse >= 0) {
                Eingaenge_verschieben(p, g.typ, g.adresse, b, n);
                std::vector<std::pair<int, std::vector<int>>> mit;
                for (int i = 0; i < 4 * n; ++i) {
                    if (!m_nutzt(g.typ, i / 4)) continue;
                    std::vector<int> kameras;
                    for (int c = 0; c < 2 * kKameras; ++c)
                        if (m.kamera[c] == 4 * g.adresse + i) kameras.push_back(c);
                    mit.push_back({m.inhalt[4 * g.adresse + i], kameras});
                    m.leeren(4 * g.adresse + i);
                }
                int j = 0;
                for (int i = 0; i < 4 * n; ++i) {
                    if (!m_nutzt(g.typ, i / 4)) continue;
                    m.inhalt[4 * b + i] = mit[j].first;
                    // Input 0 is no camera key: "0" stands for none.
                    for (const int c : mit[j].second)
                        if (4 * b + i == 0) m.kamera[c] = -1, m.kameratext[c] = "0";
                        else m.kamera[c] = 4 * b + i;
                    ++j;
                }
            }
            g.adresse = b;
        } else if (art == 2) {
            // Copy, pasted into a new combination at a new address.
            if (!g.gueltig() || g.adresse < 0 || g.typ == 75 || kombi >= 40) continue;
            const int n = m_typzahl(g.typ), b = *rc::gen::inRange(0, 48);
            Apparat_Ablage ab;
            Apparat_kopieren(p, *an.arbeit, ab, g.kombi, 0);
            const bool ja = b != g.adresse && Adresse_pruefen(Adresszellen(p, ab.Adresse, ab.Anzahl), b, n).empty();
            RC_ASSERT(ja == (b != g.adresse && m.frei(b, n)));
            if (!ja) continue;
            test::kombi_setzen(p, kombi, "O" + std::to_string(kombi), "K", 16);
            RC_ASSERT(Platz_pruefen(p, kombi, 0, ab.Typ).empty());
            const int alt = g.adresse;
            ab.Adresse = std::to_string(b);
            Ablage_Eingaenge_einsetzen(p, *an.arbeit, ab, alt, b);
            Ablage_Apparat_einsetzen(p, ab, kombi, 0);
            MGeraet k = g;
            k.kombi = kombi;
            k.adresse = b;
            k.enocean_id = "";
            for (int i = 0; i < 4 * n; ++i)
                if (m_nutzt(g.typ, i / 4)) m.inhalt[4 * b + i] = m.inhalt[4 * alt + i];
            for (int j = 0; j < std::min(24, 4 * n); ++j) {
                m.texte[kombi * 128 + j] = m.texte[g.kombi * 128 + j];
                m.leds[kombi * 128 + j] = m.leds[g.kombi * 128 + j];
            }
            m.geraete[kombi * 16] = k;
            ++kombi;
        } else if (art == 3) {
            // Cut, compared, then pasted back where it was.
            if (!g.gueltig()) continue;
            Modell vorher = m;
            Apparat_Ablage ab;
            Apparat_ausschneiden(p, *an.arbeit, ab, g.kombi, 0);
            for (const int x : g.belegt())
                if (!m.halter(x, d))
                    for (int e = 4 * x; e < 4 * x + 4; ++e) m.leeren(e);
            m.slots_leeren(g.kombi, std::min(24, 4 * m_typzahl(g.typ)));
            const MGeraet weg = g;
            m.geraete.erase(d);
            Ableitungen(p);
            kameratexte_ableiten(m);
            vergleichen(p, m);
            // Pasted back at its address, or, where a device on an address it
            // left free now blocks its run, at a free one the window offers.
            int b = weg.adresse;
            const int n = m_typzahl(weg.typ);
            if (b >= 0 && !m.frei(b, n)) {
                b = *rc::gen::inRange(0, 48);
                if (!m.frei(b, n)) continue;
            }
            if (b >= 0) {
                RC_ASSERT(Adresse_pruefen(Adresszellen(p, "", ""), b, n).empty());
                ab.Adresse = std::to_string(b);
                Ablage_Eingaenge_einsetzen(p, *an.arbeit, ab, weg.adresse, b);
            }
            Ablage_Apparat_einsetzen(p, ab, weg.kombi, 0);
            const Modell ohne = m;
            m = vorher;
            if (b != weg.adresse) {
                m.inhalt = ohne.inhalt;
                m.kamera = ohne.kamera;
                m.kameratext = ohne.kameratext;
                m.geraete.at(d).adresse = b;
                for (int i = 0; i < 4 * n; ++i) {
                    if (!m_nutzt(weg.typ, i / 4)) continue;
                    const int von = 4 * weg.adresse + i, nach = 4 * b + i;
                    m.inhalt[nach] = vorher.inhalt[von];
                    for (int c = 0; c < 2 * kKameras; ++c)
                        if (vorher.kamera[c] == von) {
                            m.kamera[c] = nach == 0 ? -1 : nach;
                            m.kameratext[c] = nach == 0 ? "0" : vorher.kameratext[c];
                        }
                }
            }
        } else if (art == 4) {
            Apparat_loeschen(p, g.kombi, 0);
            for (const int x : g.belegt())
                if (!m.halter(x, d))
                    for (int e = 4 * x; e < 4 * x + 4; ++e) m.leeren(e);
            m.slots_leeren(g.kombi, std::min(24, 4 * m_typzahl(g.typ)));
            m.geraete.erase(d);
        } else {
            // A damaged count given its type's, where its type's run is free.
            if (g.gueltig() || m_typzahl(g.typ) == 0) continue;
            const int n = m_typzahl(g.typ);
            if (g.adresse >= 0) {
                const bool ja = Adresse_pruefen(Adresszellen(p, "", "", d), g.adresse, n).empty();
                RC_ASSERT(ja == m.frei(g.adresse, n, d));
                if (!ja) continue;
            }
            p.Apparat_Anzahl[d] = g.anzahl = std::to_string(n);
        }
        Ableitungen(p);
        kameratexte_ableiten(m);
        vergleichen(p, m);
    }
}
