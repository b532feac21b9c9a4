/*
 * Builds the reference a controller is compared with, by erasing an in-process simulator and
 * sending the project to it. The result is cached under a key made of the project's content and
 * the circumstances of the transfer. The comparison then walks through memory and parameter blocks
 * and returns a text for the first difference that matters. Ranges that may differ without effect
 * are worked out together with the reference.
 */
#include "saubere_uebertragung.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>

#include "init_flash_hilfe.h"
#include "model/projektdatei.h"

namespace rir::test {

sim::Steuergeraet sauber_uebertragen(Projekt& q, const Arbeitsdaten& a, const Sendeumstaende& u, bool& fertig) {
    TestUhr uhr;
    sim::Steuergeraet sim;
    sim::SimSeriell sio(sim, uhr);
    sim::SimTcp tcp(sim, uhr);
    Verbindung v;
    v.ComArt = 1;
    Schnittstelle_setzen(v);
    v.HostName = v.HostNameIP = "127.0.0.1";
    v.HostPort = 4001;
    v.Ereignisausgabe_evtl_ein = false;
    SkriptMelder melder;
    // The runs work on a copy, so the caller's working data stay as they are.
    auto qa = std::make_unique<Arbeitsdaten>(a);
    Init_flash_Anzeige still;
    // The erase draws the identity it leaves; the send then draws the
    // switching times from the generator as the circumstances give it.
    Zufall fuer_loeschen(5);
    Init_flash_Ablauf loeschen(q, *qa, Leitung{v, sio, tcp, melder, uhr}, fuer_loeschen, still);
    melder.antworten.push_back(Knopf::Ja);
    loeschen.loeschen();
    // Drawing advances the generator. The copy leaves the caller's state alone, and equal
    // circumstances give equal switching times.
    Zufall zufall = u.zufall;
    Init_flash_Ablauf senden(q, *qa, Leitung{v, sio, tcp, melder, uhr}, zufall, still);
    senden.jahr = u.jahr;
    senden.richt_mode = u.richt_mode;
    senden.sowi_zeit = u.sowi_zeit;
    melder.antworten.push_back(Knopf::Nein);
    // The send starts only if the erase ended with 0; otherwise && skips it and fertig stays
    // false.
    fertig = loeschen.Sende_Ergebnis == 0 && senden.senden() == Sendeausgang::Fertig;
    return sim;
}

const Sauber* sauber_fuer(const Projekt& p, const Arbeitsdaten& a, const Sendeumstaende& u) {
    static std::map<std::string, std::unique_ptr<Sauber>> schon;
    // Identities and change flags are cleared so that projects with the same content share one
    // key, whatever transfers they have been through.
    auto q = std::make_unique<Projekt>(p);
    q->Projekt_ID.clear();
    q->Projekt_ID_vorher.clear();
    q->Projekt_ID_in_Arbeit.clear();
    q->Schaltzeiten_Kennung.clear();
    q->Schaltzeiten_Stand = {};
    q->Vermerke_fluechtig = 0;
    q->Taste_geaendert.fill(0);
    q->Uhr_geaendert.fill(0);
    q->Timer_geaendert.fill(0);
    q->LedGeaendert.fill(0);
    q->Uhrdaten_geaendert = 0;
    q->Projekt_geaendert = 0;
    q->Kennung_ungespeichert = 0;
    // The generator's state, told by its next draw (the generator steps
    // through every state once).
    Zufall probe = u.zufall;
    std::string schluessel = Projektdatei_erzeugen(*q, q->Dateityp, nullptr) + "|" + std::to_string(u.jahr) + "|" +
                             std::to_string(u.richt_mode) + "|" + std::to_string(probe.naechste());
    for (const std::string& s : u.sowi_zeit) schluessel += "|" + s;
    if (const auto it = schon.find(schluessel); it != schon.end()) return it->second.get();
    bool fertig = false;
    auto x = std::make_unique<Sauber>();
    x->sim = sauber_uebertragen(*q, a, u, fertig);   // the erase marks all it sends
    if (!fertig) return nullptr;
    Ereignisteile_durchgehen(p, [&](const Speicherposten& e, int, bool hat) {
        if (!hat) x->leer[e.start] = e.daten;
    });
    for (int m = 0; m < kBusadressen; ++m) {
        const auto l = Speicher_Tasten_LEDs_kodieren(p, m);
        // For module 0 this is 0x3C0002 up to but not including 0x3C0142. The two mask bytes stay
        // outside the range and are still compared.
        if (l.daten.size() == kGroesseLedsKurz) x->egal[l.start + kGroesseLedsKurz] = l.start + kGroesseLedsLang;
    }
    // Clearing frees the references handed out earlier, so a returned pointer must not be kept
    // across another call. A transfer that failed is not stored and is run again next time.
    if (schon.size() >= 16) schon.clear();
    return schon.emplace(schluessel, std::move(x)).first->second.get();
}

std::string gleich_sauber(const sim::Steuergeraet& ist, const Projekt& p, const Arbeitsdaten& a, const Sendeumstaende& u,
                          bool ohne_tage) {
    const std::size_t tage_ende = kAdresseSchaltzeiten + static_cast<std::size_t>(kTagesplaetze) * kAbstandSchaltzeiten;
    const Sauber* soll = sauber_fuer(p, a, u);
    if (!soll) return "die saubere Vergleichsübertragung lief nicht durch";
    // The reference drew an identity of its own. The controller's is therefore checked against the
    // project here, and its eight bytes are left out of the memory comparison.
    if (ist.projekt_id() != p.Projekt_ID)
        return "Kennung im VEVavezov " + ist.projekt_id() + ", im Projekt " + p.Projekt_ID;
    const auto& s = soll->sim.speicher;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (ist.speicher[i] == s[i] || (i >= kAdresseProjektID && i < kAdresseProjektID + 8)) continue;
        if (ohne_tage && i >= kAdresseSchaltzeiten && i < tage_ende) continue;
        // upper_bound finds the first range starting after i, so the one before it is the only
        // candidate to contain i. The index goes to the range's last byte because the loop still
        // adds one.
        if (auto e = soll->egal.upper_bound(i); e != soll->egal.begin() && i < std::prev(e)->second) {
            i = std::prev(e)->second - 1;
            continue;
        }
        auto it = soll->leer.upper_bound(i);
        if (it != soll->leer.begin()) {
            --it;
            const std::size_t ende = it->first + it->second.size();
            // The whole record is compared from its start, even if the first difference lies in
            // its middle. A record only partly equal to the one without actions is still reported.
            if (i < ende && std::equal(it->second.begin(), it->second.end(), ist.speicher.begin() + it->first)) {
                i = ende - 1;
                continue;
            }
        }
        std::ostringstream o;
        // std::hex stays in force on the stream, so both byte values are printed in hex like the
        // address.
        o << "Speicher bei 0x" << std::hex << i << ": " << int(ist.speicher[i]) << " statt " << int(s[i]);
        return o.str();
    }
    // Only blocks of the reference are looked up; additional ones in the controller are not
    // reported. LD is left to the check below, which also accepts a controller that never received
    // it.
    for (const auto& [name, daten] : soll->sim.bloecke) {
        if (name == "LD") continue;
        const auto it = ist.bloecke.find(name);
        if (it == ist.bloecke.end() || it->second != daten) return "Block " + name + " weicht ab";
    }
    // A lock set by a transfer is released by the same transfer.
    if (const auto it = ist.bloecke.find("LD"); it != ist.bloecke.end() && it->second != hex_text(Befehl_Eingaben_sperren(false).daten))
        return "Eingänge bleiben gesperrt";
    return "";
}

} // namespace rir::test
