// The update file check: nothing that the boot loader would take only in
// part may pass, what firmware files carry around good records is no fault,
// and the message names the line as the file counts it.
#include <gtest/gtest.h>

#include "link/update/srecord.h"

namespace rir {
namespace {

const std::string kKopf = "S00600004844521B";
const std::string kDaten1 = "S1130000285F245F2212226A000424290008237C2A";
const std::string kDaten2 = "S11300100002000800082629001853812341001813";
const std::string kEnde = "S9030000FC";

const std::string kGut = kKopf + "\r\n" + kDaten1 + "\r\n" + kDaten2 + "\r\nS5030002FA\r\n" + kEnde + "\r\n";

TEST(Srecord, AcceptsAWellFormedFile) {
    const auto p = Srecord_pruefen(kGut);
    EXPECT_TRUE(p.ok) << p.grund;
    EXPECT_EQ(p.datensaetze, 2);
    // LF only, lower-case hex digits, blank lines at the end, S2 and S3 records
    EXPECT_TRUE(Srecord_pruefen("S1130000285f245f2212226a000424290008237c2a\nS9030000FC\n\n\n").ok);
    EXPECT_TRUE(Srecord_pruefen("S20500100001E9\r\nS30600001000AA3F\r\nS804000000FB").ok);
}

// What a firmware file may carry around good records, each on its own and
// all together: the file passes with every record counted, and a bad record
// among the same surroundings is still refused, named by its line as an
// editor counts the file's lines (a CR alone ends one, CR LF one).
struct Umgebung {
    const char* name;
    std::string vorn;      // before the first line
    std::string ende;      // every line end
    std::string blanks;    // before every line end
    std::string leer;      // lines between the records (each ended by `ende`)
    std::string schluss;   // after the last line end
    int zeile;             // the line the second data record stands on
};

std::string datei(const Umgebung& u, const std::string& zweiter) {
    const std::string z = u.blanks + u.ende;
    return u.vorn + kKopf + z + u.leer + kDaten1 + z + u.leer + zweiter + z + kEnde + z + u.schluss;
}

const Umgebung kUmgebungen[] = {
    {"CR LF", "", "\r\n", "", "", "", 3},
    {"CR alone", "", "\r", "", "", "", 3},
    {"LF alone", "", "\n", "", "", "", 3},
    {"Ctrl-Z at the end", "", "\r\n", "", "", "\x1a", 3},
    {"Ctrl-Z after CR alone", "", "\r", "", "", "\x1a", 3},
    {"spaces at the line ends", "", "\r\n", "   ", "", "", 3},
    {"a tab and a space at the line ends", "", "\r\n", "\t ", "", "", 3},
    {"byte-order mark", "\xEF\xBB\xBF", "\r\n", "", "", "", 3},
    {"empty lines between the records", "", "\r\n", "", "\r\n\r\n", "", 7},
    {"a line of blanks between the records", "", "\r\n", "", " \t\r\n", "", 5},
    {"empty lines with CR alone", "", "\r", "", "\r", "", 5},
    {"all of it", "\xEF\xBB\xBF", "\r", " ", "\r \r", "\r\n\x1a", 7},
};

TEST(Srecord, WhatFilesCarryAroundRecordsPassesAndBadRecordsAreStillNamed) {
    for (const Umgebung& u : kUmgebungen) {
        SCOPED_TRACE(u.name);
        const std::string gut = datei(u, kDaten2);
        const auto p = Srecord_pruefen(gut);
        EXPECT_TRUE(p.ok) << p.grund << " (Zeile " << p.zeile << ")";
        EXPECT_EQ(p.datensaetze, 2);

        // The same file with one digit of the second data record wrong.
        std::string falsch = kDaten2;
        falsch[10] = falsch[10] == '0' ? '1' : '0';
        const auto q = Srecord_pruefen(datei(u, falsch));
        EXPECT_FALSE(q.ok);
        EXPECT_EQ(q.zeile, u.zeile);
        EXPECT_NE(Srecord_meldung(q).find("Zeile " + std::to_string(u.zeile) + ": Prüfsumme falsch"),
                  std::string::npos)
            << Srecord_meldung(q);

        // A boot loader that answers the end record may do so before what
        // follows it is out: the records end with the end record's last digit.
        EXPECT_EQ(Srecord_datenende(gut), gut.find(kEnde) + kEnde.size());
    }
}

TEST(Srecord, RefusesAndNamesTheLine) {
    struct Fall { std::string datei; int zeile; const char* grund; };
    const std::string kopf = kKopf + "\r\n";
    const std::vector<Fall> faelle{
        {kopf + "S1130000285F245F2212226A000424290008237C2B\r\nS9030000FC\r\n", 2, "Prüfsumme falsch"},
        {kopf + "S1130000285F245F2212226A000424290008237C\r\n", 2, "Längenangabe"},
        {kopf + "S11300X0285F245F2212226A000424290008237C2A\r\n", 2, "Hex-Ziffer"},
        {kopf + "S1130000285F245F2212226A000424290008237C2\r\n", 2, "ungerade"},
        {kopf + "S4030000FC\r\n", 2, "Satzart"},
        {kopf + ":10010000214601360121470136007EFE09D21901\r\n", 2, "kein S-Record"},
        {kopf + "S10200FD\r\n", 2, "Adresse"},
        // Blanks only at a line's end; a mark only at the start or the end.
        {kopf + " " + kDaten1 + "\r\n" + kEnde + "\r\n", 2, "kein S-Record"},
        {kopf + "S113 0000285F245F2212226A000424290008237C2A\r\n", 2, "Hex-Ziffer"},
        {kopf + kDaten1 + "\r\n\x1aS9030000FC\r\n", 3, "kein S-Record"},
        {kopf + kDaten1 + "\r\n\x1a\r\n" + kEnde + "\r\n", 3, "kein S-Record"},
        {kopf + "\xEF\xBB\xBF" + kDaten1 + "\r\n", 2, "kein S-Record"},
        // CR alone ends a line: the fault is counted on its own line.
        {kopf + kDaten1 + "\r" + "S1130000285F245F2212226A000424290008237C2B\r" + kEnde + "\r", 3, "Prüfsumme"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        const auto p = Srecord_pruefen(f.datei);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.zeile, f.zeile);
        EXPECT_NE(p.grund.find(f.grund), std::string::npos) << p.grund;
        EXPECT_NE(Srecord_meldung(p).find("Zeile " + std::to_string(f.zeile) + ":"), std::string::npos);
    }
}

TEST(Srecord, RefusesFilesWithoutData) {
    for (const std::string& d : {std::string(), std::string("S00600004844521B\r\nS9030000FC\r\n"), std::string("\r\n"),
                                 std::string("\xEF\xBB\xBF\r\n\x1a"), std::string("\x1a")}) {
        const auto p = Srecord_pruefen(d);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.zeile, 0);
        EXPECT_NE(Srecord_meldung(p).find("nicht verändert"), std::string::npos);
    }
}

} // namespace
} // namespace rir
