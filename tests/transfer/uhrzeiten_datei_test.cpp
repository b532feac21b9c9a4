// Clock entry times from a project file another tool wrote (or a damaged
// one): opened and sent through the transfer window to the simulator program,
// a time the clock window would refuse stops the transfer before its first
// command, and one box names each entry and field; written as the window
// writes them, the same entries go out whole.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "model/projektdatei.h"
#include "platform/speicher_adapter.h"
#include "text/cp1252.h"
#include "transfer/init_flash.h"
#include "transfer/init_flash_hilfe.h"
#include "sim_programm.h"

using namespace rir;

#ifdef RIR_CONTROLLER_SIM
namespace {

// One clock entry as a row of the test tables. The index e counts 128 entries per clock and 16 per
// weekday, then the output: 128 + 16 + 2 is clock 2, Tuesday, U2, while 3 is clock 1, Monday, U3.
struct Eintrag {
    int e;
    const char* zweck;
    int modus, versatzart;
    // Each text as the file holds it.
    const char* zeit;
    const char* versatz;
    const char* frueh;
    const char* spaet;
    const char* zufall_frueh;
    const char* zufall_spaet;
};

// The file as another tool wrote it: the program's own layout, with the
// texts of the clock entries put in by hand.
std::string datei_mit(const std::vector<Eintrag>& eintraege) {
    // The fixed seed makes each call draw the same random values, so the wrong and the corrected
    // file differ only through their entries.
    Zufall z(5);
    auto p = neues_projekt(z);
    test::fuellen(*p);
    std::vector<std::pair<std::string, std::string>> von_hand;
    for (const Eintrag& x : eintraege) {
        const auto e = static_cast<std::size_t>(x.e);
        p->Uhr_Zweck[e] = x.zweck;
        p->Uhr_Astro_Modus[e] = static_cast<i16>(x.modus);
        p->Uhr_Versatz_Art[e] = static_cast<i16>(x.versatzart);
        p->Uhr_Ausgang[e][static_cast<std::size_t>(x.e)] = 1;
        p->Uhr_HatFunktion[e] = p->Uhr_geaendert[e] = 1;
        const std::pair<std::string*, const char*> felder[] = {
            {&p->Uhr_Zeittext[e], x.zeit},       {&p->Uhr_Versatz[e], x.versatz},
            {&p->Uhr_Limite_frueh[e], x.frueh},  {&p->Uhr_Limite_spaet[e], x.spaet},
            {&p->Uhr_Zufall_frueh[e], x.zufall_frueh}, {&p->Uhr_Zufall_spaet[e], x.zufall_spaet}};
        for (const auto& [feld, text] : felder) {
            // The running number makes each mark unique, so every field can be found again in the
            // finished text, even one whose own text is empty.
            const std::string marke = "@" + std::to_string(von_hand.size()) + "@";
            *feld = marke;
            von_hand.emplace_back(marke, text);
        }
    }
    p->Uhrdaten_geaendert = 1;
    std::string t = Projektdatei_erzeugen(*p, "910");
    for (const auto& [marke, text] : von_hand) {
        // The mark has to fill a whole line. The line breaks are part of the match and are put
        // back with the text, so the number of lines, and with it the position of all later
        // fields, stays the same.
        const std::string zeile = "\r\n" + marke + "\r\n";
        const auto bei = t.find(zeile);
        EXPECT_NE(bei, std::string::npos) << marke;
        // The literals here are UTF-8 and the file is CP1252, so the "ä" of "spät" shrinks from
        // two bytes to one. Without the check for npos, replace would throw when a mark is not
        // found.
        if (bei != std::string::npos) t.replace(bei, zeile.size(), "\r\n" + utf8_nach_cp1252(text) + "\r\n");
    }
    return t;
}

} // namespace

TEST(Uhrzeiten_Datei, TimesTheClockWindowRefusesStopTheTransferBeforeItsFirstCommand) {
    // Each row breaks the form HH.MM.SS or a limit in at least one field: a leading space, colons,
    // a one-digit second, an hour of 24, a word. The last row has two wrong fields, which is why
    // eight rows give nine lines in the box. Valid texts stand beside wrong ones, such as the
    // 05.00.00 of "Storen", and have no line in the list.
    const std::vector<Eintrag> falsch = {
        {3, "Flur", 0, 0, " 7.05.00", "", "", "", "", ""},
        {4, "Bad", 0, 0, "07:05:00", "", "", "", "", ""},
        {5, "Küche", 1, 0, "07.05.0 mit Zufall", "", "", "", "00.10.00", ""},
        {6, "Keller", 0, 0, "24.00.00", "", "", "", "", ""},
        {7, "Garage", 0, 0, "Mittag", "", "", "", "", ""},
        {128 + 16 + 2, "Garten", 4, 0, "Untergang", "", "", "spät", "", ""},
        {128 + 16 + 3, "Storen", 2, 1, "Aufgang", "07:05:00", "05.00.00", "", "", ""},
        {128 + 16 + 4, "Terrasse", 5, 0, "Untergang + Zufall", "", "12.00.00", "", "", " 0.10.00"},
    };
    // What the box says of each, in this order.
    const std::vector<std::string> zeilen = {
        "Fenster \"Schaltuhr 1\", Montag, U3 (Flur), Zeit, Schaltzeit: \" 7.05.00\"",
        "Fenster \"Schaltuhr 1\", Montag, U4 (Bad), Zeit, Schaltzeit: \"07:05:00\"",
        "Fenster \"Schaltuhr 1\", Montag, U5 (Küche), Zeit, Schaltzeit: \"07.05.0 mit Zufall\"",
        "Fenster \"Schaltuhr 1\", Montag, U6 (Keller), Zeit, Schaltzeit: \"24.00.00\"",
        "Fenster \"Schaltuhr 1\", Montag, U7 (Garage), Zeit, Schaltzeit: \"Mittag\"",
        "Fenster \"Schaltuhr 2\", Dienstag, U2 (Garten), Zeit, Wenn später als: \"spät\"",
        "Fenster \"Schaltuhr 2\", Dienstag, U3 (Storen), Zeit, Zeitversatz: \"07:05:00\"",
        "Fenster \"Schaltuhr 2\", Dienstag, U4 (Terrasse), Zeit, Zufallswert später: \" 0.10.00\"",
        "Fenster \"Schaltuhr 2\", Dienstag, U4 (Terrasse), Zeit, Wenn früher als (frühestens 13.00.00): "
        "\"12.00.00\"",
    };
    // The same entries as the clock window stores them.
    const std::vector<Eintrag> richtig = {
        {3, "Flur", 0, 0, "07.05.00", "", "", "", "", ""},
        {4, "Bad", 0, 0, "07.05.00", "", "", "", "", ""},
        {5, "Küche", 1, 0, "07.05.00 mit Zufall", "", "", "", "00.10.00", ""},
        {6, "Keller", 0, 0, "23.59.59", "", "", "", "", ""},
        {7, "Garage", 0, 0, "12.00.00", "", "", "", "", ""},
        {128 + 16 + 2, "Garten", 4, 0, "Untergang", "", "", "22.00.00", "", ""},
        {128 + 16 + 3, "Storen", 2, 1, "Aufgang", "00.30.00", "05.00.00", "", "", ""},
        {128 + 16 + 4, "Terrasse", 5, 0, "Untergang + Zufall", "", "16.00.00", "", "", "00.10.00"},
    };

    for (const bool tcp : {true, false}) {
        SCOPED_TRACE(tcp ? "TCP" : "pseudo-terminal");
        QTemporaryDir dir;
        const QString abbild = dir.filePath("speicher.bin");
        test::SimProgramm s(tcp, {"--events-ms", "0", "--dump", abbild});
        ASSERT_TRUE(s.laeuft()) << "controller-sim did not start";
        Speicher_Adapter adapter(s.speicher);
        // Writes the entries to the project file and loads it into the window's project. The file
        // must be closed before loading so that all its bytes are on disk. Loading shows no box
        // even for the wrong times; they are only reported when the transfer starts. The check for
        // an empty list also means that earlier boxes must be cleared before a second call.
        auto oeffnen = [&](const std::vector<Eintrag>& eintraege) {
            const QString pfad = dir.filePath("Villa.qel");
            QFile f(pfad);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const std::string inhalt = datei_mit(eintraege);
            f.write(inhalt.data(), static_cast<qint64>(inhalt.size()));
            f.close();
            Dateidienste d{s.melder, adapter, s.k.zufall};
            s.k.p().Projekt_Pfad = pfad.toStdString();
            EXPECT_TRUE(Projekt_laden(s.k.p(), d));
            EXPECT_TRUE(s.melder.gezeigt.empty()) << s.melder.letzter_text();
        };

        oeffnen(falsch);
        {
            // The inner block ends the window's life before the results are looked at.
            Init_flash f(s.k);
            f.Command3_Click();
        }
        EXPECT_TRUE(s.befehle().empty());
        ASSERT_EQ(s.melder.gezeigt.size(), 1u);
        // This reference points into the list of boxes and is invalid once that list is cleared
        // below.
        const Meldung& m = s.melder.gezeigt[0];
        EXPECT_EQ(m.titel, "Senden");
        EXPECT_EQ(m.text.rfind("Es wurde nichts zum VEVavezov gesendet", 0), 0u) << m.text;
        // The search for each line starts behind the previous match, so the order is checked as
        // well. A line that is not found leaves the position unchanged, and the rest are still
        // looked for.
        std::size_t ab = 0;
        for (const std::string& z : zeilen) {
            const std::size_t bei = m.text.find(z, ab);
            EXPECT_NE(bei, std::string::npos) << z << "\n" << m.text;
            if (bei != std::string::npos) ab = bei + z.size();
        }
        // Corrected, the file goes out whole: every day holds the times the
        // window's forms give (once: the link plays no part in the check).
        if (!tcp) continue;
        s.melder.gezeigt.clear();
        oeffnen(richtig);
        {
            Init_flash f(s.k);
            s.melder.antworten = {Knopf::Ja};
            f.Command1_Click();
            // Stops here if the first button did not give the go-ahead, since the checks after it
            // rely on a transfer that ran.
            ASSERT_EQ(s.melder.letzter_text(), "Senden ist jetzt möglich");
            s.melder.antworten = {Knopf::Nein};   // no restart
            f.Command3_Click();
            EXPECT_EQ(s.melder.letzter_text().rfind("Im VEVavezov einen Neustart", 0), 0u) << s.melder.letzter_text();
        }
        // The simulator is ended before its memory image is read, so the file can no longer change
        // underneath the check.
        s.prozess.aus();
        sim::Steuergeraet g;
        // Emptied first, so that the memory compared below can only come from the image.
        g.speicher.clear();
        QFile bild(abbild);
        ASSERT_TRUE(bild.open(QIODevice::ReadOnly));
        ASSERT_TRUE(g.abbild_laden(bild.readAll().toStdString()));
        test::pruefe_speicher(g.speicher, &g.bloecke, s.k.p(), *s.k.arbeit, s.k.einstellungen.Sowi_Zeit);
        // 7 hours are 7 * 1800 units and 5 minutes are 150, together 12750. The slot is the
        // entry's index, here 3 for "Flur".
        EXPECT_EQ(s.k.arbeit->Schaltzeit_Tabelle[1][1][3], 7 * 1800 + 150);   // 07.05.00 in 2-second units
        // 23.59.59 is 86399 seconds; half of that is 43199.5, stored as 43199. This entry and the
        // one above both belong to Monday, yet 1 January and 30 June of one year never share a
        // weekday: a day's record holds entries of other weekdays too.
        EXPECT_EQ(s.k.arbeit->Schaltzeit_Tabelle[6][30][6], 43199);
    }
}
#endif
