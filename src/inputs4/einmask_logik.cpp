/*
 * Works out, as plain reads and writes on a Projekt, what the four-key module window may show,
 * change or refuse. Index arithmetic ties it together: page g holds modules g*16 to g*16+15, and
 * module a holds inputs a*4 to a*4+3. Functions that can refuse return a Meldung and leave the
 * showing to their caller; only the multi-sender set-up shows its messages itself, through the
 * Melder. A multi-sender is six consecutive modules typed 70 to 75, and the caller's
 * Mehrfachsender_Ort has to be current before set-up, which trusts it instead of scanning again.
 * Set-up and removal both bring that record up to date.
 */
#include "inputs4/einmask_logik.h"

#include <algorithm>
#include <vector>

#include "model/ableitungen.h"
#include "model/zahltext.h"

namespace rir {

Seitenmarken Seite_markieren(const Projekt& p, int gruppe) {
    Seitenmarken m;
    for (int r = 0; r < 16; ++r) {
        for (int k = 0; k < 4; ++k) {
            // Page 2, row 3, key 1 gives 128 + 12 + 1 = input 141, which is key 1 of module 35.
            // gruppe is not checked here and has to be a page from 0 to 15.
            const int e = gruppe * 64 + r * 4 + k;
            // The marks show the actions themselves; a has-action flag that
            // disagrees is the save's to correct (Funktionsmarken_angleichen),
            // so showing a page changes nothing.
            m.taste[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = Taste_hat_Aktionen(p, e);
        }
    }
    return m;
}

// The list position is itself the stored LED code: outputs first, then the dimmer channels, then
// the two fixed states. Outputs are named in eights and dimmers in fours, so output 19 reads
// "O2-3" and dimmer channel 9 reads "D2-1". Any other index gives an empty string.
std::string Led_Eintrag(const Projekt& p, int i) {
    if (i >= 0 && i < kAusgaenge)
        return "O" + std::to_string(i / 8) + "-" + std::to_string(i % 8) + ": " + p.Ausgangsname[static_cast<std::size_t>(i)];
    if (i >= kAusgaenge && i < kAusgaenge + kDimmerkanaele) {
        const int d = i - kAusgaenge;
        return "D" + std::to_string(d / 4) + "-" + std::to_string(d % 4) + ": " + p.Dimmername[static_cast<std::size_t>(d)];
    }
    if (i == kLedKeine) return "LED dauernd aus";
    if (i == kLedEin) return "LED dauernd ein";
    return {};
}

std::string Tastentitel(int eingang, const std::string& ort, const std::string& tastentext) {
    // Modules count from 0 but inputs from 1: input 322 is module 322 / 4 = 80 and input 322 % 4 +
    // 1 = 3.
    const std::string eingangsname = "I" + std::to_string(eingang / 4) + ", Eingang " + std::to_string(eingang % 4 + 1);
    const std::string rest = Titel_aus_Teilen({ort, tastentext});
    return rest.empty() ? eingangsname : eingangsname + ": " + rest;
}

std::string Seiten_Titel(int g) { return std::to_string(g * 16) + "..." + std::to_string(g * 16 + 15); }

// The scan runs on after a hit, so the last type 70 wins. With none, both fields stay 99, and only
// the row tells that apart from a find, because 99 is also a valid module address.
Mehrfachsender_Ort Mehrfachsender_suchen(const Projekt& p) {
    Mehrfachsender_Ort m;
    for (int a = 0; a < kBusadressen; ++a) {
        if (p.TasterTyp[static_cast<std::size_t>(a)] == 70) {
            m.baugruppe = a;
            m.zeile = a % 16;
        }
    }
    return m;
}

namespace {
// "Typ 14 an Adresse 21 der Kombination "Keller - Treppe"": a device of the
// tree that holds a module, which has an address.
std::string baumapparat(const Projekt& p, int d) {
    const auto i = static_cast<std::size_t>(d);
    return Baumapparat_nennen(p, d, p.Apparat_Typ[i], Busadresse(p.Apparat_Adresse[i]).value_or(0));
}
} // namespace

std::optional<Meldung> Thermo_gesperrt(const Projekt& p, int baugruppe, i16 flag) {
    // An address outside the bus is not refused, so nullopt means "no objection", not "module
    // exists".
    if (baugruppe < 0 || baugruppe >= kBusadressen) return std::nullopt;
    // The tree objects only when it holds a flag for the module and that flag differs; asking for
    // the flag it already has passes on to the multi-sender test.
    if (const auto t = Baum_Thermoflag(p, baugruppe); t && t->flag != flag)
        return Meldung{"Die Baugruppe I" + std::to_string(baugruppe) + " ist im Installationsbaum " +
                           (t->flag != 0 ? "die Thermostat-Adresse des Apparats " : "der Apparat ") +
                           baumapparat(p, t->d) +
                           ". Ob ihr Eingang 1 als Thermostat abgefragt wird, bestimmt dort sein Typ, und das wird "
                           "beim Speichern und Senden übernommen. Bitte ändern Sie den Apparat im Fenster "
                           "'Eingänge' des Installationsbaums.",
                       Knoepfe::OK, Symbol::Information, "Thermo", 0};
    if (flag != 0 && Mehrfachsender_Anfang(p, baugruppe))
        return Meldung{"Die Baugruppe I" + std::to_string(baugruppe) +
                           " gehört zu einem Mehrfachsender, und dessen Eingänge werden nicht als Thermostat abgefragt.",
                       Knoepfe::OK, Symbol::Information, "Thermo", 0};
    return std::nullopt;
}

std::optional<Meldung> Thermo_waehlen(Projekt& p, int baugruppe, i16 flag) {
    if (auto nein = Thermo_gesperrt(p, baugruppe, flag)) return nein;
    // The range is tested again because the check above also lets an invalid address through,
    // which would index outside ThermoFlag.
    if (baugruppe >= 0 && baugruppe < kBusadressen) p.ThermoFlag[static_cast<std::size_t>(baugruppe)] = flag;
    return std::nullopt;
}

std::optional<Meldung> Eingang_LED_waehlen(Projekt& p, int e, int code) {
    // An input or code out of range is dropped silently: nothing is stored and no message comes
    // back.
    if (e < 0 || e >= kEingaenge || code < 0 || code >= kLedEintraege) return std::nullopt;
    if (!Eingang_LED_setzen(p, e, static_cast<i16>(code))) {
        const auto b = Baum_Eingang(p, e);
        return Meldung{"Der Eingang " + std::to_string(e) + " gehört im Installationsbaum zum Apparat " +
                           baumapparat(p, b ? b->d : 0) +
                           ", und der hat für diese Taste keinen eigenen Platz für eine LED-Verknüpfung: Er gehört "
                           "dem Apparat an der folgenden Position. Ihre LED bleibt dauernd aus.",
                       Knoepfe::OK, Symbol::Information, "LED", 0};
    }
    // Reached only after the link was stored, so a refusal leaves the module unflagged. The flag
    // is kept per module: input 322 marks module 80.
    p.LedGeaendert[static_cast<std::size_t>(e / 4)] = 1;
    return std::nullopt;
}

Meldung Loeschen_Frage() {
    return Meldung{"Alle Schalt-, Dimm- und Timerfunktionen dieses Ereignisses werden unwiderruflich gelöscht."
                   " Die Abläufe in den Timern selbst bleiben aber erhalten."
                   " Die LEDs werden auf 'dauernd aus' gesetzt.\r\n\r\nAusführen?\r\n",
                   Knoepfe::JaNeinAbbrechen, Symbol::Kritisch, "Warnung vor dem Löschen", 1};
}

// Deletes without asking and without a range check, so baugruppe must be a valid module. Its
// picture type and thermostat flag are left alone.
void Baugruppe_loeschen(Projekt& p, int baugruppe) {
    for (int k = 0; k < 4; ++k) {
        const auto e = static_cast<std::size_t>(baugruppe * 4 + k);
        p.EingangText[e].clear();
        p.Taste_Ausgang[e].fill(0);
        for (auto& kanal : p.Taste_Dimmer[e]) kanal.fill(0);
        p.Taste_Timer[e].fill(0);
        // Also in the key slot of a device of the tree that holds the input,
        // so the next save keeps it off.
        if (!Eingang_LED_setzen(p, static_cast<int>(e), kLedKeine)) p.LedAusgang[e] = kLedKeine;
        p.Taste_geaendert[e] = 1;
        // This call gets no mark value, only the project and the input, so the three action arrays
        // have to be emptied first.
        Funktionsmarke_setzen(p, Ereignisart::Taste, static_cast<int>(e));
    }
    p.LedGeaendert[static_cast<std::size_t>(baugruppe)] = 1;
}

Meldung Mehrfachsender_Loeschen_Frage() {
    return Meldung{"Mehrfachsender löschen? Alle Texte und Funktionen bleiben erhalten.", Knoepfe::JaNeinAbbrechen,
                   Symbol::Kritisch, "Warnung vor dem Löschen", 1};
}

void Mehrfachsender_aufheben(Projekt& p, Mehrfachsender_Ort& m, int baugruppe) {
    // Any of the six pages may be passed in; the loop then starts from the sender's first module.
    const auto anfang = Mehrfachsender_Anfang(p, baugruppe);
    if (!anfang) return;
    for (int k = 0; k < 6; ++k) {
        const int a = *anfang + k;
        // A sender may be cut off at either end of the address range. With a start of -2 the work
        // begins at k = 2, module 0; with a start of 253 it ends after module 255.
        if (a < 0) continue;
        if (a >= kBusadressen) break;
        auto& typ = p.TasterTyp[static_cast<std::size_t>(a)];
        // Only a module still holding its own page is reset: with start 34, module 36 changes only
        // if its type is 72, so one given another picture meanwhile keeps it.
        if (typ == 70 + k) typ = 2;
    }
    m = Mehrfachsender_suchen(p);
}

std::optional<Meldung> Mehrfachsender_Seitenhinweis(const Projekt& p) {
    std::vector<int> anfaenge;
    for (int a = 0; a < kBusadressen; ++a) {
        const auto anfang = Mehrfachsender_Anfang(p, a);
        // A split sender is noticed from its modules on the second page. With start 28, modules 28
        // to 31 lie on page 1 and are skipped; module 32 lies on page 2 and records 28, and module
        // 33 finds it already listed.
        if (!anfang || *anfang < 0 || *anfang / 16 == a / 16) continue;
        if (std::find(anfaenge.begin(), anfaenge.end(), *anfang) == anfaenge.end()) anfaenge.push_back(*anfang);
    }
    if (anfaenge.empty()) return std::nullopt;
    std::string text;
    for (int anfang : anfaenge) {
        // For start 28 this is 28 / 16 * 16 + 15 = 31, so the text names I28 to I31 and I32 to
        // I33.
        const int seitenende = anfang / 16 * 16 + 15;
        const int ende = std::min(anfang + 5, kBusadressen - 1);
        text += "Der Mehrfachsender ab I" + std::to_string(anfang) + " liegt auf zwei Seiten: I" +
                std::to_string(anfang) + " bis I" + std::to_string(seitenende) + " auf der Seite \"" +
                Seiten_Titel(anfang / 16) + "\", I" + std::to_string(seitenende + 1) + " bis I" +
                std::to_string(ende) + " auf der Seite \"" + Seiten_Titel(anfang / 16 + 1) + "\".\r\n";
    }
    text += "\r\nDieses Fenster richtet einen Mehrfachsender nur auf einer Seite ein. \"IR-Sender löschen\" "
            "entfernt einen solchen Sender auf jeder seiner beiden Seiten ganz.";
    return Meldung{text, Knoepfe::OK, Symbol::Information, "Mehrfachsender", 0};
}

// All three checks come before the first lasting change, and each refusal writes typ_vorher back,
// so the caller must pass the type the module had before the choice.
bool Mehrfachsender_einrichten(Projekt& p, Melder& melder, Mehrfachsender_Ort& m, int gruppe, int zeile,
                               i16 typ_vorher) {
    const auto modul = static_cast<std::size_t>(gruppe * 16 + zeile);
    if (m.vorhanden()) {
        melder.zeigen(Meldung{"Es ist bereits ein Mehrfachsender ab I" + std::to_string(m.baugruppe) + " definiert." +
                                  " Wie Sie mehrere Mehrfachsender definieren können, finden Sie in der" +
                                  " Anleitung zum IR-Empfänger.",
                              Knoepfe::OK, Symbol::Information, "Info", 0});
        p.TasterTyp[modul] = typ_vorher;
        return false;
    }
    // Row 10 is the last that fits, using rows 10 to 15; on page 2 the message names I42. This
    // also keeps the loop below within the page.
    if (zeile > 10) {
        melder.zeigen(Meldung{"Der Mehrfachsender belegt 6 aufeinanderfolgende QELnummern. Die höchste"
                              " wählbare Nummer in dieser Gruppe ist somit die I" +
                                  std::to_string(gruppe * 16 + 10),
                              Knoepfe::OK, Symbol::Information, "Info", 0});
        // The module keeps the picture it had; the refusal changes nothing.
        p.TasterTyp[modul] = typ_vorher;
        return false;
    }
    // The sender has no thermostat input: a module whose flag the tree
    // keeps at 1 cannot be one of its pages, or the next save would give the
    // flag back. The installation editor asks the same check the other way.
    if (const auto nein = Mehrfachsender_pruefen(p, static_cast<int>(modul))) {
        melder.zeigen(Meldung{*nein, Knoepfe::OK, Symbol::Information, "Info", 0});
        p.TasterTyp[modul] = typ_vorher;
        return false;
    }
    m.baugruppe = static_cast<int>(modul);
    m.zeile = zeile;
    for (int k = 0; k < 6; ++k) {
        const int a = static_cast<int>(modul) + k;
        p.TasterTyp[static_cast<std::size_t>(a)] = static_cast<i16>(70 + k);
        (void)Thermo_waehlen(p, a, 0);   // let through above
    }
    return true;
}

} // namespace rir
