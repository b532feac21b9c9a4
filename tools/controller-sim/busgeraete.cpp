/*
 * Plays the devices on a bus whose telegrams are hex text: four digits of id, then at offset 6 the
 * byte 'A' and at offset 8 a command letter. telegramm() finds the coupler or receiver by the id,
 * changes its state or returns an answer, empty for none. Answers carry the asked id, which
 * mit_antwortkennung() can replace; empfaenger_lesen() parses a list of receiver numbers.
 */
#include "busgeraete.h"

#include <cstdio>
#include <sstream>

#include "hexwerte.h"

namespace rir::sim {

bool antwortkennung_lesen(const std::string& text, Antwortkennung& art) {
    if (text == "own") art = Antwortkennung::Eigen;
    else if (text == "asked") art = Antwortkennung::Gefragt;
    else if (text == "shared") art = Antwortkennung::Gemeinsam;
    else return false;
    return true;
}

std::string mit_antwortkennung(std::string antwort, const std::string& gefragt, Antwortkennung art) {
    const int id = hexfeld(gefragt, 0, 4);
    if (antwort.size() < 4 || id < 0) return antwort;
    switch (art) {
    // Flipping the lowest bit turns an asked 0103 into 0102.
    case Antwortkennung::Eigen: antwort.replace(0, 4, hextext(static_cast<unsigned>(id ^ 1), 4)); break;
    case Antwortkennung::Gefragt: antwort.replace(0, 4, hextext(static_cast<unsigned>(id), 4)); break;
    case Antwortkennung::Gemeinsam: antwort.replace(0, 4, "0000"); break;
    }
    return antwort;
}

std::string Busgeraete::telegramm(const std::string& t) {
    const int id = hexfeld(t, 0, 4);
    const int a = hexfeld(t, 6, 2), art = hexfeld(t, 8, 2);
    // Ids are odd from 0x101 up: 0x101 is number 0, 0x103 number 1. An even id gets no answer.
    if (id < 0x101 || (id - 0x101) % 2 != 0 || a != 'A' || art < 0) return {};
    const int nr = (id - 0x101) / 2;
    const std::string kennung = t.substr(0, 4);

    if (art == 'X' || art == 'x') {
        if (!koppler || koppler->tunnel != nr) return {};
        if (art == 'X') {
            const int b1 = hexfeld(t, 10, 4), b2 = hexfeld(t, 14, 4), sw = hexfeld(t, 18, 4);
            // One unreadable field leaves all three values as they were.
            if (b1 >= 0 && b2 >= 0 && sw >= 0) {
                koppler->block1 = b1;
                koppler->block2 = b2;
                koppler->schalter = sw;
            }
            return {};
        }
        return kennung + "08" + "4178" + hextext(static_cast<unsigned>(koppler->block1), 4) +
               hextext(static_cast<unsigned>(koppler->block2), 4) + hextext(static_cast<unsigned>(koppler->schalter), 4);
    }

    auto it = empfaenger.find(nr);
    if (it == empfaenger.end()) return {};
    Empfaenger& e = it->second;
    switch (art) {
    case 'C':
        e.puffer.clear();
        return {};
    case 'P':
        for (std::size_t i = 0; i < 4; ++i) {
            const int b = hexfeld(t, 10 + 2 * i, 2);
            if (b >= 0) e.puffer.push_back(static_cast<std::uint8_t>(b));
        }
        return {};
    case 'T': {
        // Several 'P' telegrams may fill the buffer before this. Offset 252 with 8 bytes writes
        // only 252 to 255, and the buffer is emptied either way.
        const int versatz = hexfeld(t, 10, 4), anzahl = hexfeld(t, 14, 2);
        for (int i = 0; versatz >= 0 && i < anzahl && i < static_cast<int>(e.puffer.size()) && versatz + i < 256; ++i)
            e.tabelle[static_cast<std::size_t>(versatz + i)] = e.puffer[static_cast<std::size_t>(i)];
        e.puffer.clear();
        return {};
    }
    case 'I':
        ++e.inits;
        return {};
    case 't':
        e.pruefblock = hexfeld(t, 10, 4);
        return {};
    case 'R': {
        unsigned summe = 0;
        // Sums up to 64 table bytes from the start set by 't'; a negative start gives 0, and one
        // above 192 sums only up to index 255.
        for (int i = 0; i < 64 && e.pruefblock >= 0 && e.pruefblock + i < 256; ++i)
            summe += e.tabelle[static_cast<std::size_t>(e.pruefblock + i)];
        return kennung + "04" + "4152" + hextext(summe & 0xFFFFu, 4) + "00000000";
    }
    case 'W': {
        // The transmitter heard last: the first one of its table, or one of its own.
        std::string id;
        for (std::size_t i = 0; i < 4; ++i) id += hextext(e.tabelle[i], 2);
        // Receiver 3 with four zero bytes at the start of its table reports 01A5C303.
        if (id == "00000000") id = "01A5C3" + hextext(static_cast<unsigned>(nr), 2);
        return kennung + "06" + "4157" + id + "01F4" + "00";
    }
    case 'V':
        return kennung + "08" + "4156" + "010200" + hextext(static_cast<unsigned>(nr), 2) + "0000";
    default:
        return {};
    }
}

bool Busgeraete::empfaenger_lesen(const std::string& text, std::vector<int>& nummern) {
    nummern.clear();
    if (text == "none") return true;
    std::stringstream s(text);
    std::string teil;
    while (std::getline(s, teil, ',')) {
        // rest catches trailing text: "1-3x" matches three items in the first form and two in the
        // second, so it is rejected. "0-2,5" gives 0, 1, 2, 5; a number named twice is stored
        // twice.
        int von = -1, bis = -1;
        char rest = 0;
        if (std::sscanf(teil.c_str(), "%d-%d%c", &von, &bis, &rest) == 2) {
        } else if (std::sscanf(teil.c_str(), "%d%c", &von, &rest) == 1) {
            bis = von;
        } else {
            return false;
        }
        if (von < 0 || bis > 15 || von > bis) return false;
        for (int r = von; r <= bis; ++r) nummern.push_back(r);
    }
    return !nummern.empty();
}

} // namespace rir::sim
