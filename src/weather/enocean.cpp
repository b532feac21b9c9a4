#include "weather/enocean.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "link/can.h"
#include "link/fehlertabellen.h"
#include "link/kennung.h"
#include "link/protokoll.h"
#include "model/hex.h"
#include "model/zahltext.h"

namespace rir {

namespace {

std::string hex(int wert, int stellen) { return hex_fest(wert, stellen).value_or(std::string{}); }

std::string teil(const std::string& t, std::size_t von, std::size_t n) {
    return von < t.size() ? t.substr(von, n) : std::string{};
}

} // namespace

std::string Telegrammdaten(const std::string& buchstaben, const std::string& hex_bytes) {
    std::string d;
    for (char c : buchstaben) d += hex(static_cast<unsigned char>(c), 2);
    d += hex_bytes;
    d.resize(16, '0');
    return d;
}

// ------------------------------------------------------------ assignment

void Enocean_Arbeitskopie::laden(const Projekt& p, int apparat) {
    zeile = apparat;
    const auto r = static_cast<std::size_t>(apparat);
    e.id = id_vorher = p.Enocean_ID[r];
    e.schluessel = p.Enocean_Schluessel[r];
    e.ort = p.Enocean_Ort[r];
    e.empfaenger = empfaenger_vorher = p.Enocean_Empfaenger[r];
    e.typ = p.Enocean_Typ[r];
    e.lux = p.Enocean_Lux[r];
    e.option3 = p.Enocean_Option3[r];
    e.option4 = p.Enocean_Option4[r];
    for (std::size_t i = 0; i < kEmpfaenger; ++i) {
        vorhanden[i] = p.Empfaenger_vorhanden[i];
        empfaenger_ort[i] = p.Empfaenger_Ort[i];
    }
    abgelehnt = false;
}

void Enocean_Arbeitskopie::leeren() {
    // The fields this window does not edit keep the device's values, so a
    // later accepted entry does not wipe its kind, Lux value or options.
    e.id.clear();
    e.schluessel.clear();
    e.empfaenger = kKeinEmpfaenger;
    geleert = true;
}

bool Enocean_Arbeitskopie::uebernehmen(Projekt& p, Melder& m) {
    abgelehnt = false;
    auto ablehnen = [this, &m](const std::string& text) {
        if (!text.empty()) melden(m, text);
        abgelehnt = true;
        return false;
    };
    if (e.id.empty()) return ablehnen("Es muss eine ID definiert werden");
    if (e.empfaenger == kKeinEmpfaenger) return ablehnen("Es muss ein Empfänger definiert werden");
    // The entry as the download sends it: the ID with the device's bus
    // address and Lux value. A device without a usable address is refused
    // before anything is asked.
    const std::string& adresse = p.Apparat_Adresse[static_cast<std::size_t>(zeile)];
    if (const Senderfehler f = Sendereintrag_pruefen(e.id, adresse, e.lux); f != Senderfehler::Keiner)
        return ablehnen(Senderfehler_Text(f));
    if (e.empfaenger < 0 || e.empfaenger >= kEmpfaenger) return ablehnen("Es muss ein Empfänger definiert werden");
    if (!id_vorher.empty() && id_vorher != e.id) {
        const Knopf k = m.zeigen(Meldung{"Wenn Sie diese ID ändern, müssen Sie auch den entsprechenden Sender ersetzen. "
                                         "Soll diese ID geändert werden?",
                                         Knoepfe::JaNeinAbbrechen, Symbol::Keins, "Warnung", 0});
        if (k != Knopf::Ja) return ablehnen({});
    }
    // Rows whose transmitter moves here; they are cleared only together with
    // the accepted entry, so a later refusal or Cancel leaves them as they are.
    // The search runs whether or not the receiver changes: a receiver's table
    // holds an ID once, and one transmitter serves one device. The device's
    // own row counts only when its transmitter moves to another receiver.
    const bool neuer_empfaenger = e.empfaenger != empfaenger_vorher;
    std::vector<int> verschoben;
    for (std::size_t i = 0; i < kApparate; ++i) {
        if (p.Enocean_ID[i] != e.id) continue;
        if (i == static_cast<std::size_t>(zeile) && !neuer_empfaenger) continue;
        const std::string frage =
            i != static_cast<std::size_t>(zeile) && p.Enocean_Empfaenger[i] == e.empfaenger
                ? "Diese ID existiert zur Zeit im Empfänger " + std::to_string(e.empfaenger) +
                      " bei einem anderen Gerät (" + Enocean_Platz(static_cast<int>(i)) +
                      "). Soll sie von dort zu diesem Gerät verschoben werden?"
                : "Diese ID existiert zur Zeit im Empfänger " + std::to_string(p.Enocean_Empfaenger[i]) +
                      ". Soll diese auf den neuen Empfänger " + std::to_string(e.empfaenger) +
                      " verschoben werden?";
        const Knopf k = m.zeigen(Meldung{frage, Knoepfe::JaNeinAbbrechen, Symbol::Keins, "Warnung", 0});
        if (k != Knopf::Ja) return ablehnen({});
        verschoben.push_back(static_cast<int>(i));
    }
    // The receiver's room counts what the moves free in it.
    const Zuordnung_Pruefung z =
        Enocean_Zuordnung_pruefen(p, zeile, adresse, e.id, e.empfaenger, e.lux, verschoben, neuer_empfaenger);
    if (z.art == Zuordnungsfehler::Voll) {
        melden(m, z.text);
        leeren();
        return ablehnen({});
    }
    if (z.art != Zuordnungsfehler::Keiner) return ablehnen(z.text);
    // Only built-in receivers are loaded: a transmitter assigned to another
    // one would never reach it.
    const auto ei = static_cast<std::size_t>(e.empfaenger);
    if (vorhanden[ei] != 1) {
        const Knopf k = m.zeigen(Meldung{"Der Empfänger " + std::to_string(e.empfaenger) +
                                             " ist nicht als eingebauter Empfänger angekreuzt: Ihm zugewiesene "
                                             "Sender-IDs werden nie zu ihm gesendet.\r\n\r\nSoll er als "
                                             "eingebaut angekreuzt werden?",
                                         Knoepfe::JaNeinAbbrechen, Symbol::Frage, "Warnung", 0});
        if (k != Knopf::Ja) return ablehnen({});
        vorhanden[ei] = 1;
    }
    for (int i : verschoben) {
        p.Enocean_ID[static_cast<std::size_t>(i)].clear();
        p.Enocean_Empfaenger[static_cast<std::size_t>(i)] = kKeinEmpfaenger;
    }
    const auto r = static_cast<std::size_t>(zeile);
    p.Enocean_ID[r] = e.id;
    p.Enocean_Schluessel[r] = e.schluessel;
    p.Enocean_Ort[r] = e.ort;
    p.Enocean_Empfaenger[r] = e.empfaenger;
    p.Enocean_Typ[r] = e.typ;
    p.Enocean_Lux[r] = e.lux;
    p.Enocean_Option3[r] = e.option3;
    p.Enocean_Option4[r] = e.option4;
    for (std::size_t i = 0; i < kEmpfaenger; ++i) {
        p.Empfaenger_vorhanden[i] = vorhanden[i];
        p.Empfaenger_Ort[i] = empfaenger_ort[i];
    }
    return true;
}

std::string Andere_IDs(const Projekt& p, int empfaenger) {
    std::string t = "Andere Sender-IDs, die diesem Empfänger bereits zugewiesen sind:\r\n\r\n";
    t += "Empfänger-Nr.: " + std::to_string(empfaenger) + "\r\n";
    if (empfaenger == kKeinEmpfaenger) return t;
    int n = 0;
    for (std::size_t i = 0; i < kApparate; ++i)
        if (p.Enocean_Empfaenger[i] == empfaenger)
            t += std::to_string(++n) + ": " + p.Enocean_ID[i] + "  " + p.Enocean_Schluessel[i] + "\r\n";
    return t;
}

// ------------------------------------------------------------ learning

void Signal_anzeigen(const std::string& feld, Lernzeile& z) {
    const std::int32_t roh = Hex_nach_Zahl(feld);
    const int s = roh < 0 ? 0 : static_cast<int>(std::lround(roh / 5.0));
    if (s >= 200) {
        z.balken = 0;
        z.signal_text = "---";
    } else {
        z.balken = s > 100 ? 100 : s;
        z.signal_text = std::to_string(s);
    }
}

bool Lernzeile_uebernehmbar(const Lernzeile& z) { return z.id != Lernzeile{}.id; }

// ------------------------------------------------------------ bus answers

Busantwort Busantwort_abwarten(Uhr& uhr, const std::string& vorher, const Busantwort_holen& holen,
                               std::string& antwort) {
    const std::int64_t frist = uhr.monoton_ms() + kBusantwort_Frist_ms;
    for (;;) {
        if (!holen(antwort)) return Busantwort::Fehler;
        if (antwort != vorher) return Busantwort::Frisch;
        const std::int64_t rest = frist - uhr.monoton_ms();
        if (rest <= 0) return Busantwort::Keine;
        uhr.warten(static_cast<int>(std::min<std::int64_t>(rest, kBusantwort_Schritt_ms)), true);
    }
}

namespace {

// What the controller holds is fetched right before the telegram the answer
// follows, so an answer to what went before it is no new one.
bool Frage_stellen(const Busfrage_Wege& w, char was, std::string& gehalten) {
    return (!w.vorbereiten || w.vorbereiten(was)) && w.holen(gehalten) && w.ausloesen(was);
}

// The other question (wechsel), whose different answer then stands in the
// controller, and the question once more: a device whose answer to it was
// `erwartet` gives that again. Anything else was a late answer to an
// earlier question, which must not be taken for this one (Ungewiss); Keine
// when nothing new came to the other question either.
Busantwort Frage_wiederholen(Uhr& uhr, const Busfrage_Wege& w, char frage, char wechsel, const std::string& erwartet) {
    std::string gehalten, zwischen, antwort;
    if (!Frage_stellen(w, wechsel, gehalten)) return Busantwort::Fehler;
    Busantwort art = Busantwort_abwarten(uhr, gehalten, w.holen, zwischen);
    if (art != Busantwort::Frisch) return art;
    if (!Frage_stellen(w, frage, gehalten)) return Busantwort::Fehler;
    art = Busantwort_abwarten(uhr, gehalten, w.holen, antwort);
    if (art == Busantwort::Fehler) return art;
    return art == Busantwort::Frisch && antwort == erwartet ? Busantwort::Frisch : Busantwort::Ungewiss;
}

} // namespace

Busantwort Busfrage(Uhr& uhr, const Busfrage_Wege& w, char frage, char wechsel, std::string& antwort,
                    std::string& vorher) {
    if (!Frage_stellen(w, frage, vorher)) return Busantwort::Fehler;
    const Busantwort art = Busantwort_abwarten(uhr, vorher, w.holen, antwort);
    if (art != Busantwort::Keine) return art;
    // Nothing new: the device may have answered the same as what was held.
    const Busantwort wieder = Frage_wiederholen(uhr, w, frage, wechsel, vorher);
    if (wieder == Busantwort::Frisch) antwort = vorher;
    return wieder;
}

Busantwort Busantwort_bestaetigen(Uhr& uhr, const Busfrage_Wege& w, char frage, char wechsel,
                                  const std::string& antwort) {
    const Busantwort wieder = Frage_wiederholen(uhr, w, frage, wechsel, antwort);
    return wieder == Busantwort::Keine ? Busantwort::Ungewiss : wieder;
}

Einzelbefehl Einzelbefehl_senden(Leitung& l, const std::string& text, int antwortlaenge) {
    Verbindung& v = l.v;
    Verbindung_oeffnen(l);
    if (v.Com_Fehler != 0) {
        melden(l.melder, "SIO: Fehler " + std::to_string(v.Com_Fehler) + " bei Open Port");
        return Einzelbefehl::Nicht_geoeffnet;
    }
    Befehl_senden(l, text, v.Timeout_Sek, antwortlaenge);
    Verbindung_schliessen(l);
    if (v.Kommfehler == 1) {
        Antwortcode_oder_zeigen(l.melder, v, kKommunikation_nicht_moeglich);
        return Einzelbefehl::Keine_Antwort;
    }
    return Einzelbefehl::Ok;
}

bool Empfaenger_gewaehlt(const Projekt& p, int r, bool alle) {
    const auto ri = static_cast<std::size_t>(r);
    return p.Empfaenger_vorhanden[ri] == 1 && (alle || p.Empfaenger_geaendert[ri] == 1);
}

std::string Lerntelegramm(int empfaenger, char buchstabe) {
    return Befehl_CAN_Telegramm(hex(CAN_ID_Empfaenger(empfaenger), 4), "02", Telegrammdaten(std::string("A") + buchstabe));
}

void Lernabfrage(Leitung& l, const Lernabfrage_Fenster& f) {
    Verbindung& v = l.v;
    Verbindung_oeffnen(l);
    if (v.Com_Fehler != 0) {
        melden(l.melder, "SIO: Fehler " + std::to_string(v.Com_Fehler) + " bei Open Port");
        return;
    }
    // One exchange; the serial receive queue is cleared after each good one,
    // on a TCP link too (the call is harmless there).
    auto austausch = [&](const std::string& text, int n) {
        Befehl_senden(l, text, v.Timeout_Sek, n);
        if (v.Kommfehler == 1) return false;
        v.DLL_Status = l.sio.SioRxClear(v.Comport - 1);
        return true;
    };
    auto holen = [&](std::string& antwort) {
        if (!austausch("x", kAntwort_Busantwort)) return false;
        antwort = v.Antwort;
        return true;
    };
    // Once a receiver gave no answer in time, its answer may still come and
    // land in a later wait: from then on an answer counts only when it comes
    // twice.
    bool nachzuegler = false;
    for (int i = 0; i < kEmpfaenger; ++i) {
        if (!((f.eingebaut && f.eingebaut(i)) || (f.alle && f.alle()))) continue;
        Busfrage_Wege wege;
        wege.ausloesen = [&](char buchstabe) {
            if (!austausch(Lerntelegramm(i, buchstabe), kAntwort_Code)) return false;
            l.uhr.warten(100);
            return true;
        };
        wege.holen = holen;
        // Only an answer that came after the question fills the row: the
        // controller keeps the last bus answer it saw, which may be another
        // receiver's or this one's from an earlier query.
        Lernzeile z;
        std::string antwort, vorher;
        auto fragen = [&](char frage, char wechsel) {
            Busantwort art = Busfrage(l.uhr, wege, frage, wechsel, antwort, vorher);
            if (art == Busantwort::Frisch && nachzuegler)
                art = Busantwort_bestaetigen(l.uhr, wege, frage, wechsel, antwort);
            if (art == Busantwort::Keine || art == Busantwort::Ungewiss) nachzuegler = true;
            return art;
        };
        Busantwort art = fragen('W', 'V');
        if (art == Busantwort::Frisch) {
            z.id = teil(antwort, 10, 8);
            Signal_anzeigen(teil(antwort, 18, 4), z);
            if (f.zeile) f.zeile(i, z);
            if (f.details && f.details()) {
                art = fragen('V', 'W');
                if (art == Busantwort::Frisch) {
                    z.version.clear();
                    for (std::size_t c = 10; c < 22; c += 2) z.version += (c > 10 ? " " : "") + teil(antwort, c, 2);
                    if (f.zeile) f.zeile(i, z);
                }
            }
        }
        if (art == Busantwort::Fehler) {
            Antwortcode_oder_zeigen(l.melder, v, kKommunikation_nicht_moeglich);
            break;
        }
    }
    Verbindung_schliessen(l);
}

// ------------------------------------------------------------ download

bool Empfaenger_Tabelle_bilden(const Projekt& p, int r, std::string& tabelle, std::string& fehler) {
    tabelle.clear();
    fehler.clear();
    const std::string nicht = "Empfänger-Nr. " + std::to_string(r) + " wird nicht gesendet: ";
    int n = 0;
    for (std::size_t i = 0; i < kApparate; ++i) n += p.Enocean_Empfaenger[i] == r;
    // The receiver holds 32 entries: a longer table would silently leave
    // transmitters out, so it is not sent until the project is put right.
    if (n > kSender_pro_Empfaenger) {
        fehler = nicht + std::to_string(n) +
                 " Sender-IDs zugewiesen. Es können maximal 32 Sender-IDs zu einem Empfänger zugewiesen werden.";
        return false;
    }
    for (std::size_t i = 0; i < kApparate; ++i) {
        if (p.Enocean_Empfaenger[i] != r) continue;
        const Senderfehler f = Sendereintrag_pruefen(p.Enocean_ID[i], p.Apparat_Adresse[i], p.Enocean_Lux[i]);
        if (f != Senderfehler::Keiner) {
            fehler = nicht + "Sender-ID \"" + p.Enocean_ID[i] + "\" (" + Enocean_Platz(static_cast<int>(i)) +
                     "): " + Senderfehler_Text(f) + ".";
            return false;
        }
        tabelle += p.Enocean_ID[i] + hex(*Busadresse(p.Apparat_Adresse[i]), 2) + hex(p.Enocean_Lux[i], 2) + "0000";
    }
    tabelle.resize(512, '0');
    return true;
}

std::string Block_Pruefsumme(const std::string& tabelle, int b) {
    int summe = 0;
    for (int i = 0; i < 64; ++i) {
        const std::int32_t w = Hex_nach_Zahl(tabelle.substr(static_cast<std::size_t>(128 * b + 2 * i), 2));
        summe = (summe + (w < 0 ? 0 : w)) % 65536;
    }
    return hex(summe, 4);
}

int Empfaenger_Download(Projekt& p, Leitung& l, bool alle, const Download_Fenster& f) {
    Verbindung& v = l.v;
    auto status = [&f](const std::string& t) {
        if (f.status) f.status(t);
    };
    auto fehlschlag = [&](int schritt) {
        Verbindung_schliessen(l);
        status("Fehler " + std::to_string(schritt) + " bei der Kommunikation.");
        return schritt;
    };

    // The selection is fixed here, so all three passes handle the same receivers.
    std::array<bool, kEmpfaenger> gewaehlt{};
    std::array<std::string, kEmpfaenger> tabelle;
    std::array<std::array<std::string, 4>, kEmpfaenger> summe;
    std::array<bool, kEmpfaenger> fehlerhaft{};
    std::array<bool, kEmpfaenger> ohne_antwort{};   // no answer within the bound
    std::array<bool, kEmpfaenger> unbestaetigt{};   // an answer not told from the one held before
    std::array<bool, kEmpfaenger> nicht_gesendet{};  // its table could not be built
    for (int r = 0; r < kEmpfaenger; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        gewaehlt[ri] = Empfaenger_gewaehlt(p, r, alle);
        if (!gewaehlt[ri]) continue;
        std::string fehler;
        if (!Empfaenger_Tabelle_bilden(p, r, tabelle[ri], fehler)) {
            // One device that cannot be sent holds back its own receiver
            // only: the others are sent, and this one is named.
            melden(l.melder, fehler);
            gewaehlt[ri] = false;
            nicht_gesendet[ri] = true;
            continue;
        }
        for (int b = 0; b < 4; ++b) summe[ri][static_cast<std::size_t>(b)] = Block_Pruefsumme(tabelle[ri], b);
    }
    // The receivers are those on the bus of the controller on the line: their
    // flags are lowered only when it holds this project.
    std::string kennung;
    if (std::find(gewaehlt.begin(), gewaehlt.end(), true) != gewaehlt.end() &&
        !Geraet_gehoert_zum_Projekt(l, p, nullptr, "Die Funkempfänger werden nicht aktualisiert", {}, &kennung)) {
        status("Die Funkempfänger wurden nicht aktualisiert.");
        return 0;
    }

    int zaehler = 1;
    auto weiter = [&] {
        if (f.fortschritt) f.fortschritt(zaehler);
        ++zaehler;
    };
    auto telegramm = [&](int r, const std::string& laenge, const std::string& daten) {
        CAN_Telegramm_senden(l, hex(CAN_ID_Empfaenger(r), 4), laenge, daten);
        return v.Kommfehler == 0;
    };
    auto versatz = [](int b) { return hex(64 * b, 4); };

    for (int r = 0; r < kEmpfaenger; ++r) {
        weiter();
        const auto ri = static_cast<std::size_t>(r);
        if (!gewaehlt[ri]) continue;
        for (int b = 0; b < 4; ++b) {
            const int code = 1 + 3 * b;
            if (!telegramm(r, "02", Telegrammdaten("AC"))) return fehlschlag(code);
            for (int k = 0; k < 16; ++k) {
                const std::size_t p0 = static_cast<std::size_t>(128 * b + 8 * k);
                if (!telegramm(r, "06", Telegrammdaten("AP", tabelle[ri].substr(p0, 8)))) return fehlschlag(code + 1);
                status("Empfänger-Nr. " + std::to_string(r) + " Meldung " + std::to_string(p0 + 1) +
                       " von 505 in Arbeit...");
            }
            if (!telegramm(r, "05", Telegrammdaten("AT", versatz(b) + "40"))) return fehlschlag(code + 2);
        }
    }
    for (int r = 0; r < kEmpfaenger; ++r) {
        weiter();
        if (!gewaehlt[static_cast<std::size_t>(r)]) continue;
        status("Empfänger-Nr. " + std::to_string(r) + " initialisieren...");
        if (!telegramm(r, "02", Telegrammdaten("AI"))) return fehlschlag(13);
    }
    for (int r = 0; r < kEmpfaenger; ++r) {
        weiter();
        const auto ri = static_cast<std::size_t>(r);
        if (!gewaehlt[ri]) continue;
        status("Daten von Empfänger-Nr. " + std::to_string(r) + "  überprüfen...");
        for (int b = 0; b < 4; ++b) {
            const int code = 14 + 4 * b;
            int ergebnis = 0;   // the step code when an exchange failed
            auto gesendet = [&](const std::string& laenge, const std::string& daten, int schritt) {
                if (telegramm(r, laenge, daten)) return true;
                ergebnis = fehlschlag(schritt);
                return false;
            };
            auto einzeln = [&](const char* text, int n, int schritt) {
                const Einzelbefehl e = Einzelbefehl_senden(l, text, n);
                if (e == Einzelbefehl::Ok) return true;
                ergebnis = fehlschlag(e == Einzelbefehl::Nicht_geoeffnet ? schritt : 0);
                return false;
            };
            // 't': the block's sum (its check and "&", then its result);
            // 'V': the version, which makes the receiver's next sum stand out.
            Busfrage_Wege wege;
            wege.vorbereiten = [&](char was) {
                return was != 't' || (gesendet("05", Telegrammdaten("At", versatz(b) + "40"), code) &&
                                      einzeln("&", kAntwort_Code, code + 1));
            };
            wege.ausloesen = [&](char was) {
                return was == 't' ? gesendet("02", Telegrammdaten("AR"), code + 2)
                                  : gesendet("02", Telegrammdaten("AV"), code);
            };
            wege.holen = [&](std::string& antwort) {
                if (!einzeln("x", kAntwort_Busantwort, code + 3)) return false;
                antwort = v.Antwort;
                return true;
            };
            const std::string& soll = summe[ri][static_cast<std::size_t>(b)];
            std::string antwort, vorher;
            Busantwort art = Busfrage(l.uhr, wege, 't', 'V', antwort, vorher);
            // A wrong sum counts only when the receiver gives it again: a
            // late answer to an earlier check would not come twice.
            if (art == Busantwort::Frisch && teil(antwort, 10, 4) != soll)
                art = Busantwort_bestaetigen(l.uhr, wege, 't', 'V', antwort);
            if (art == Busantwort::Fehler) return ergebnis;
            if (art != Busantwort::Frisch) {
                // Its later blocks are not asked: a late answer to this check
                // would land in theirs and be taken for a wrong sum. When the
                // controller held an answer with this block's sum before, the
                // receiver may well have answered it: the block is not
                // confirmed, which says nothing of the receiver.
                if (art == Busantwort::Keine && teil(vorher, 10, 4) != soll) {
                    melden(l.melder, "Keine Antwort von EnOcean-Empfänger " + std::to_string(r) +
                                         ": Seine Daten sind nicht bestätigt. Er wird beim nächsten Senden wieder "
                                         "aktualisiert.");
                    ohne_antwort[ri] = true;
                } else {
                    melden(l.melder, "Die Daten von EnOcean-Empfänger " + std::to_string(r) +
                                         " sind nicht bestätigt: Die Antwort auf die Prüfung eines Blocks war von der "
                                         "Busantwort davor nicht sicher zu unterscheiden. Er wird beim nächsten "
                                         "Senden wieder aktualisiert.");
                    unbestaetigt[ri] = true;
                }
                break;
            }
            if (teil(antwort, 10, 4) != soll) {
                melden(l.melder, "Prüfsumme falsch in EnOcean-Empfänger " + std::to_string(r) + "!");
                fehlerhaft[ri] = true;
            }
        }
    }
    // Only a receiver that confirmed all four blocks is up to date; the
    // others stay marked, so the next download sends them again. And only
    // when the line still reaches the controller the download began with.
    if (std::find(gewaehlt.begin(), gewaehlt.end(), true) != gewaehlt.end() &&
        !Geraet_gehoert_zum_Projekt(l, p, nullptr, "Die Funkempfänger bleiben zum Senden vorgemerkt", kennung)) {
        status("Die Funkempfänger bleiben zum Senden vorgemerkt.");
        return 0;
    }
    for (int r = 0; r < kEmpfaenger; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        if (gewaehlt[ri] && !fehlerhaft[ri] && !ohne_antwort[ri] && !unbestaetigt[ri]) p.Empfaenger_geaendert[ri] = 0;
    }
    auto liste = [](const std::array<bool, kEmpfaenger>& welche, const std::string& titel) {
        std::string t;
        for (int r = 0; r < kEmpfaenger; ++r)
            if (welche[static_cast<std::size_t>(r)]) t += (t.empty() ? "" : ", ") + std::to_string(r);
        return t.empty() ? t : " " + titel + ": Empfänger-Nr. " + t + ".";
    };
    // A receiver not built in is never loaded; one that has transmitters and
    // changes waiting is named, as it is not up to date either.
    std::array<bool, kEmpfaenger> nicht_eingebaut{};
    for (std::size_t i = 0; i < kApparate; ++i) {
        const int r = p.Enocean_Empfaenger[i];
        if (r < 0 || r >= kEmpfaenger) continue;
        const auto ri = static_cast<std::size_t>(r);
        nicht_eingebaut[ri] = p.Empfaenger_vorhanden[ri] != 1 && p.Empfaenger_geaendert[ri] == 1;
    }
    const std::string offen = liste(nicht_gesendet, "Nicht gesendet") + liste(fehlerhaft, "Fehlerhaft") +
                              liste(ohne_antwort, "Keine Antwort") + liste(unbestaetigt, "Nicht bestätigt") +
                              liste(nicht_eingebaut, "Nicht eingebaut");
    if (!offen.empty()) {
        status("Nicht alle Empfänger sind aktualisiert." + offen);
        return kDownload_unbestaetigt;
    }
    status("Alle Empfänger sind jetzt aktualisiert.");
    return kDownload_fertig;
}

} // namespace rir
