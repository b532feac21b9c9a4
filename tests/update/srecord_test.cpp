// The update file check: nothing that the boot loader would take only in
// part may pass, and the message names the line.
#include <gtest/gtest.h>

#include "link/update/srecord.h"

namespace rir {
namespace {

const std::string kGut = "S00600004844521B\r\n"
                         "S1130000285F245F2212226A000424290008237C2A\r\n"
                         "S11300100002000800082629001853812341001813\r\n"
                         "S5030002FA\r\n"
                         "S9030000FC\r\n";

TEST(Srecord, AcceptsAWellFormedFile) {
    const auto p = Srecord_pruefen(kGut);
    EXPECT_TRUE(p.ok) << p.grund;
    EXPECT_EQ(p.datensaetze, 2);
    // LF only, lower-case hex digits, blank lines at the end, S2 and S3 records
    EXPECT_TRUE(Srecord_pruefen("S1130000285f245f2212226a000424290008237c2a\nS9030000FC\n\n\n").ok);
    EXPECT_TRUE(Srecord_pruefen("S20500100001E9\r\nS30600001000AA3F\r\nS804000000FB").ok);
}

TEST(Srecord, RefusesAndNamesTheLine) {
    struct Fall { std::string datei; int zeile; const char* grund; };
    const std::string kopf = "S00600004844521B\r\n";
    const std::vector<Fall> faelle{
        {kopf + "S1130000285F245F2212226A000424290008237C2B\r\nS9030000FC\r\n", 2, "Prüfsumme falsch"},
        {kopf + "S1130000285F245F2212226A000424290008237C\r\n", 2, "Längenangabe"},
        {kopf + "S11300X0285F245F2212226A000424290008237C2A\r\n", 2, "Hex-Ziffer"},
        {kopf + "S1130000285F245F2212226A000424290008237C2\r\n", 2, "ungerade"},
        {kopf + "S4030000FC\r\n", 2, "Satzart"},
        {kopf + ":10010000214601360121470136007EFE09D21901\r\n", 2, "kein S-Record"},
        {kopf + "S10200FD\r\n", 2, "Adresse"},
        {kopf + "\r\nS1130000285F245F2212226A000424290008237C2A\r\n", 2, "leere Zeile"},
        {kopf + "S1130000285F245F2212226A000424290008237C2A\r\nS9030000FC \r\n", 3, "ungerade"},
        {std::string("S1130000285F245F2212226A000424290008237C2A\r\n\x1aS9030000FC\r\n"), 2, "kein S-Record"},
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
    for (const std::string& d : {std::string(), std::string("S00600004844521B\r\nS9030000FC\r\n"), std::string("\r\n")}) {
        const auto p = Srecord_pruefen(d);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.zeile, 0);
        EXPECT_NE(Srecord_meldung(p).find("nicht verändert"), std::string::npos);
    }
}

} // namespace
} // namespace rir
