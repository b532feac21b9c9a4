/*
 * Turns small projects into the XML description for the app and compares the result with lines
 * written out by hand. Each test starts from an empty project, sets the device, key, room or
 * camera fields it needs, and looks at the whole text or at the part that zwischen cuts out
 * between two marker lines. Inputs are counted four to an address: input i is written as I, then i
 * / 4, a dash and i % 4 + 1, so 165 becomes I41-2. Some tests also check the list of left-out
 * items and what building the text changes in the project.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <QXmlStreamReader>

#include "app/app_beschreibung.h"
#include "app_fixture.h"

using namespace rir;
using namespace rir::test;

namespace {

// Level n gives 2 * n + 2 blanks, so level 0 is already indented by two and level 3 by eight.
std::string ein(int ebene) { return std::string(2 * static_cast<std::size_t>(ebene) + 2, ' '); }

// The lines between two marker lines (exclusive).
std::vector<std::string> zwischen(const std::vector<std::string>& z, const std::string& von, const std::string& bis) {
    // Markers must equal a whole line, indentation included, and the first match counts. The end
    // marker is looked for only from the start marker on, so a closing tag that also occurs
    // earlier in the document does no harm.
    auto a = std::find(z.begin(), z.end(), von);
    auto b = std::find(a, z.end(), bis);
    // A missing marker yields one line that no expected list contains. An empty result would let
    // the checks for an empty part pass without a marker.
    if (a == z.end() || b == z.end()) return {"<Marke fehlt>"};
    return {a + 1, b};
}

const std::string kRaumAnfang = "<!-- Normale Tasten ab hier +++++++++++++++++++++++++++++ -->";
const std::string kRaumEnde = "<!-- Normale Tasten bis hier +++++++++++++++++++++++++++++ -->";
const std::string kGlobalAnfang = ein(3) + "<title>Globale Tasten</title>";
// The scenes section carries this title twice, at level 2 for the section and at level 3 for its
// collection. Only the indentation picks the inner one, after which the keys begin.
const std::string kSzenenAnfang = ein(3) + "<title>Globale Szenen</title>";

} // namespace

// Pins the complete frame, so a changed blank line, comment or indentation shows up here first.
// The four empty lines in the camera part are one for each of the four cameras, all inactive.
TEST(AppBeschreibung, LeeresProjektIstDasGeruest) {
    auto p = leeres_projekt();
    const std::string doc = App_Beschreibung_bilden(*p);
    const std::vector<std::string> erwartet = {
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<vudarezuroriredu version=\"1.0\">",
        "<uisector>",
        "<title></title>",
        "<!-- Globale Tasten ab hier +++++++++++++++++++++++++++++ -->",
        ein(1) + "<node type=\"section\" domain=\"global\">",
        ein(2) + "<title>Tasten</title>",
        ein(2) + "<subtitle>Globale Tasten</subtitle>",
        ein(2) + "<node type=\"collection\" domain=\"global\">",
        ein(3) + "<title>Globale Tasten</title>",
        ein(2) + "</node>",
        ein(1) + "</node>",
        "<!-- Globale Tasten bis hier +++++++++++++++++++++++++++++ -->",
        "",
        "<!-- Globale Szenen ab hier +++++++++++++++++++++++++++++ -->",
        ein(1) + "<node type=\"section\" domain=\"global\" class=\"scene\">",
        ein(2) + "<title>Globale Szenen</title>",
        ein(2) + "<node type=\"collection\" domain=\"global\">",
        ein(3) + "<title>Globale Szenen</title>",
        ein(2) + "</node>",
        ein(1) + "</node>",
        "<!-- Globale Szenen bis hier +++++++++++++++++++++++++++++ -->",
        "",
        kRaumAnfang,
        ein(1) + "<node type=\"collection\">",
        ein(1) + "</node>",
        kRaumEnde,
        "</uisector>",
        "",
        "<!-- Kameras ab hier +++++++++++++++++++++++++++++ -->",
        "<camsector>",
        "",
        "",
        "",
        "",
        "</camsector>",
        "</vudarezuroriredu>",
    };
    EXPECT_EQ(zeilen(doc), erwartet);
    // Without this guard a text shorter than two characters would make size() - 2 wrap round and
    // substr throw. The line end is checked separately because zeilen gives the same list with or
    // without a final CR LF.
    ASSERT_GE(doc.size(), 2u);
    EXPECT_EQ(doc.substr(doc.size() - 2), "\r\n");
    // An empty pool is stored as "0" even when the camera is inactive.
    for (const auto& s : p->Kamera_Streampool) EXPECT_EQ(s, "0");
    // Replacing an empty pool writes to the project itself, but it must not mark the project as
    // changed.
    EXPECT_EQ(p->Projekt_geaendert, 0);
}

TEST(AppBeschreibung, TasteMitZweiAdressenUndRaumblock) {
    auto p = leeres_projekt();
    p->App_Titel = "Mein Haus";
    p->Kombi_Standort[3] = "Haus--EG";
    p->Kombi_Bezeichnung[3] = "Küche";
    std::vector<std::string> texte;
    for (int k = 0; k < 8; ++k) texte.push_back("T" + std::to_string(k));
    texte[5].clear();  // no text: never exported
    geraet(*p, 3, 2, 10, 2, texte, 25);   // a six-fold push-button: two addresses
    // Address 10 begins at input 10 * 4 = 40, so the eight keys of the two addresses are inputs 40
    // to 47.
    for (int k = 0; k < 8; ++k) app(*p, 40 + k);
    // Input 45 is key 5, whose key text was cleared above. An own app text does not bring such a
    // key back: the expected list passes over 5 as well as the hidden 6.
    p->App_Taste[45].Eigener_Text = "1";
    p->App_Taste[45].Tastentext = "eigen";
    p->App_Taste[46].Anzeige = "0";  // hidden
    const auto z = zeilen(App_Beschreibung_bilden(*p));
    EXPECT_EQ(z[3], "<title>Mein Haus</title>");
    // The location "Haus--EG" is split at the dashes into title and subtitle. Below it the nesting
    // is location section, collection, combination section, collection, which puts the keys at
    // level 6.
    std::vector<std::string> erwartet = {
        ein(1) + "<node type=\"collection\">",
        ein(2) + "<node type=\"section\">",
        ein(3) + "<title>Haus</title>",
        ein(3) + "<subtitle>EG</subtitle>",
        ein(3) + "<node type=\"collection\">",
        ein(4) + "<node type=\"section\">",
        ein(5) + "<title>K\xC3\xBC" "che</title>",
        ein(5) + "<subtitle></subtitle>",
        ein(5) + "<node type=\"collection\">",
    };
    for (int k : {0, 1, 2, 3, 4, 7}) {
        erwartet.push_back(ein(6) + "<node type=\"button\" class=\"light\">");
        erwartet.push_back(ein(7) + "<title>T" + std::to_string(k) + "</title>");
        // The first four keys belong to address 10 and the next four to 11: key 7 gives 10 + 7 / 4
        // = 11 and 7 % 4 + 1 = 4, so I11-4.
        erwartet.push_back(ein(7) + "<address>I" + std::to_string(10 + k / 4) + "-" + std::to_string(k % 4 + 1) +
                           "</address>");
        erwartet.push_back(ein(6) + "</node>");
    }
    erwartet.push_back(ein(5) + "</node>");
    erwartet.push_back(ein(4) + "</node>");
    // The blank line follows the closed combination section and stands inside the collection of
    // the location.
    erwartet.push_back("");
    erwartet.push_back(ein(3) + "</node>");
    erwartet.push_back(ein(2) + "</node>");
    erwartet.push_back(ein(1) + "</node>");
    EXPECT_EQ(zwischen(z, kRaumAnfang, kRaumEnde), erwartet);
    // Nothing is global.
    EXPECT_EQ(zwischen(z, kGlobalAnfang, ein(2) + "</node>").size(), 0u);
}

// Key kind "2" puts a key both among the global ones and in its room. Display "1" becomes
// fordevice phone and "2" becomes tablet, while "3", the default of app, writes no fordevice at
// all.
TEST(AppBeschreibung, GlobaleTasteUndSzene) {
    auto p = leeres_projekt();
    p->Kombi_Standort[0] = "Wohnen";
    geraet(*p, 0, 0, 5, 1, {"Licht", "Szene"});
    app(*p, 20, "2", "0", "1");
    App_Eigenschaften& s = app(*p, 21, "2", "1", "2");
    s.Mit_Icon = "1";
    s.Icon_Name = "icon_feedback_20002";
    s.Mit_Rueckmeldung = "1";
    // Codes from 512 on are dimmer outputs, four to a module: 517 - 512 = 5, which is module 1,
    // channel 1, so D1-1.
    s.Rueckmeldung_Ausgang = "517";
    const auto z = zeilen(App_Beschreibung_bilden(*p));
    EXPECT_EQ(zwischen(z, kGlobalAnfang, ein(2) + "</node>"),
              (std::vector<std::string>{
                  ein(3) + "<node type=\"button\" domain=\"global\" class=\"light\" fordevice=\"phone\">",
                  ein(4) + "<title>Licht</title>", ein(4) + "<address>I5-1</address>", ein(3) + "</node>"}));
    // The scene: title and address only.
    EXPECT_EQ(zwischen(z, kSzenenAnfang, ein(2) + "</node>"),
              (std::vector<std::string>{ein(3) + "<node type=\"button\" class=\"scene\" fordevice=\"tablet\">",
                                        ein(4) + "<title>Szene</title>", ein(4) + "<address>I5-2</address>",
                                        ein(3) + "</node>"}));
    // Both again in the room, the scene with icon and feedback.
    const auto raum = zwischen(z, kRaumAnfang, kRaumEnde);
    // The order of the child elements is part of the check, since std::search finds this list only
    // as an unbroken run of lines.
    const std::vector<std::string> szene_im_raum = {
        ein(6) + "<node type=\"button\" class=\"scene\" fordevice=\"tablet\">", ein(7) + "<title>Szene</title>",
        ein(7) + "<address>I5-2</address>", ein(7) + "<icon>icon_feedback_20002</icon>",
        ein(7) + "<feedbackaddress>D1-1</feedbackaddress>", ein(6) + "</node>"};
    EXPECT_NE(std::search(raum.begin(), raum.end(), szene_im_raum.begin(), szene_im_raum.end()), raum.end());
    EXPECT_NE(std::find(raum.begin(), raum.end(), ein(6) + "<node type=\"button\" class=\"light\" fordevice=\"phone\">"),
              raum.end());
}

TEST(AppBeschreibung, RueckmeldungUndBestaetigung) {
    auto p = leeres_projekt();
    p->Kombi_Standort[0] = "A";
    geraet(*p, 0, 0, 0, 1, {"a", "b", "c", "d"});
    for (int k = 0; k < 4; ++k) {
        App_Eigenschaften& e = app(*p, k);
        e.Mit_Rueckmeldung = "1";
        e.Mit_Bestaetigung = "1";
        e.Frage1_Text = "Wirklich?";
        e.Frage1_OK = "Ja";
        e.Frage1_Abbruch = "Nein";
        e.Frage2_Text = "Aus & ein";
        e.Frage2_OK = "OK";
        e.Frage2_Abbruch = "Zurück";
    }
    // 640 is written as "-", as is 641 further down. Code 9 is a switch output, eight to a module:
    // 9 / 8 = 1 and 9 % 8 = 1 give O1-1.
    p->App_Taste[0].Rueckmeldung_Ausgang = "640";
    // The mode decides which questions are written: 3 writes the first for "off" and the second
    // for "on", 0 the first alone without a state, 2 only the second for "on". Mode 7 writes none,
    // although Mit_Bestaetigung is set.
    p->App_Taste[0].Bestaetigung_Modus = "3";
    p->App_Taste[1].Rueckmeldung_Ausgang = "9";
    p->App_Taste[1].Bestaetigung_Modus = "0";
    p->App_Taste[2].Rueckmeldung_Ausgang = "641";
    p->App_Taste[2].Bestaetigung_Modus = "2";
    p->App_Taste[3].Bestaetigung_Modus = "7";
    const auto raum = zwischen(zeilen(App_Beschreibung_bilden(*p)), kRaumAnfang, kRaumEnde);
    // True if the lines follow one another without a gap. Each call begins with the key's address
    // and ends with its closing tag, so the run belongs to that key and an additional line in
    // between would fail.
    auto folgt = [&](std::vector<std::string> v) {
        return std::search(raum.begin(), raum.end(), v.begin(), v.end()) != raum.end();
    };
    // The blank before the equals sign is XML that parsers accept and part of the expected text,
    // as lines are compared character by character.
    const std::string aus = ein(7) + "<confirmation forstate =\"off\" keyok=\"Ja\" keyabort=\"Nein\">Wirklich?</confirmation>";
    // The literal is split after \xBC because the compiler would otherwise read the following c as
    // another hex digit.
    const std::string an = ein(7) +
                           "<confirmation forstate =\"on\" keyok=\"OK\" keyabort=\"Zur\xC3\xBC" "ck\">Aus &amp; "
                           "ein</confirmation>";
    EXPECT_TRUE(folgt({ein(7) + "<address>I0-1</address>", ein(7) + "<feedbackaddress>-</feedbackaddress>", aus, an,
                       ein(6) + "</node>"}));
    EXPECT_TRUE(folgt({ein(7) + "<address>I0-2</address>", ein(7) + "<feedbackaddress>O1-1</feedbackaddress>",
                       ein(7) + "<confirmation keyok=\"Ja\" keyabort=\"Nein\">Wirklich?</confirmation>",
                       ein(6) + "</node>"}));
    EXPECT_TRUE(folgt({ein(7) + "<address>I0-3</address>", ein(7) + "<feedbackaddress>-</feedbackaddress>", an,
                       ein(6) + "</node>"}));
    EXPECT_TRUE(folgt({ein(7) + "<address>I0-4</address>", ein(7) + "<feedbackaddress>-</feedbackaddress>",
                       ein(6) + "</node>"}));
}

TEST(AppBeschreibung, RaumreihenfolgeUndOrtsgruppen) {
    auto p = leeres_projekt();
    p->Kombi_Standort[5] = "b";
    p->Kombi_Standort[1] = "B";
    p->Kombi_Standort[2] = "a";
    p->Kombi_Standort[7] = "a";
    p->Kombi_Bezeichnung[5] = "k5";
    p->Kombi_Bezeichnung[1] = "k1";
    p->Kombi_Bezeichnung[2] = "k2";
    p->Kombi_Bezeichnung[7] = "k7";
    // The order ignores case, since by byte value "B" would come before "a". Equal names keep the
    // order of their numbers, so 2 stands before 7, and 1 before 5.
    const auto r = Raumreihenfolge(*p);
    // Empty locations first, then a: 2, 7; then B and b in number order.
    EXPECT_EQ(std::vector<int>(r.end() - 4, r.end()), (std::vector<int>{2, 7, 1, 5}));

    const auto raum = zwischen(zeilen(App_Beschreibung_bilden(*p)), kRaumAnfang, kRaumEnde);
    std::vector<std::string> titel;
    for (const auto& l : raum)
        if (l.find("<title>") != std::string::npos) titel.push_back(l);
    // Level 3 holds locations and level 5 combinations. The two combinations at "a" share one
    // section, while "B" and "b" sort as equal but still get a section each. Combinations without
    // a location are in the order above, yet give no title here.
    EXPECT_EQ(titel, (std::vector<std::string>{ein(3) + "<title>a</title>", ein(5) + "<title>k2</title>",
                                               ein(5) + "<title>k7</title>", ein(3) + "<title>B</title>",
                                               ein(5) + "<title>k1</title>", ein(3) + "<title>b</title>",
                                               ein(5) + "<title>k5</title>"}));
    // Three location sections: three openings at level 2 and balanced nodes.
    EXPECT_EQ(std::count(raum.begin(), raum.end(), ein(2) + "<node type=\"section\">"), 3);
    // Counts opening against closing tags line by line, which works because no line holds two node
    // tags. A section left open when the location changes would leave the count above zero.
    long offen = 0;
    for (const auto& l : raum) {
        if (l.find("<node") != std::string::npos) ++offen;
        if (l.find("</node>") != std::string::npos) --offen;
    }
    EXPECT_EQ(offen, 0);
}

TEST(AppBeschreibung, Kameras) {
    auto p = leeres_projekt();
    p->Kamera_Aktiv[1] = "1";
    p->Kamera_Titel[1] = "Garten";
    p->Kamera_Untertitel[1] = "Süd";
    p->Kamera_IP[1] = "192.168.1.5";
    p->Kamera_Port[1] = "80";
    p->Kamera_Controlport[1] = "60008";
    // An empty pool becomes "0" and is written as the range 0-5, the first port plus five; the
    // same sum makes 60018 into 60018-60023.
    p->Kamera_Streampool[1] = "";
    p->Kamera_Modell[1] = "axis.m1054.w";
    p->Kamera_Usecase[1] = "20480";
    p->Kamera_Taste1[1] = "165";
    p->Kamera_Tastentext1[1] = "Tor";
    p->Kamera_Taste2[1] = "166";
    p->Kamera_Tastentext2[1] = "Licht";
    // No device in this project holds inputs 165 and 166. The app record and the text stored with
    // the camera are enough for the button.
    app(*p, 165);
    app(*p, 166, "1");  // global only: not beside a camera
    p->Kamera_Aktiv[2] = "1";
    p->Kamera_Streampool[2] = "60018";
    // The highest input is 255 * 4 + 3 = 1023, so 4000 is left out and named.
    p->Kamera_Taste1[2] = "4000";  // no input number
    std::vector<std::string> ausgelassen;
    const auto z = zeilen(App_Beschreibung_bilden(*p, &ausgelassen));
    // The messages count cameras from 1, while cid in the document is the index from 0: index 1 is
    // "Kamera 2" here and cid="1" below.
    EXPECT_EQ(ausgelassen, (std::vector<std::string>{
                               "Kamera 2, REZadi-Taste 2 \"Licht\" (I41-3): Ihre Tastenart in den App-Eigenschaften "
                               "ist \"Globale Taste\"; neben einer Kamera erscheinen nur die Tastenarten \"Normale "
                               "Taste\" und \"Normale und globale Taste\". Die Taste fehlt in der Datei.",
                               "Kamera 3, REZadi-Taste 1: \"4000\" ist keine Eingangsnummer. Die Taste fehlt in "
                               "der Datei.",
                           }));
    const auto kam = zwischen(z, "<camsector>", "</camsector>");
    // Every camera ends in one blank line. The inactive cameras 0 and 3 give nothing else, which
    // explains the empty line at the start and the second one at the end. The blank behind the
    // closing title and subtitle tags is expected too.
    const std::vector<std::string> erwartet = {
        "",
        ein(1) + "<node type=\"cameraview\" usecase=\"20480\" cid=\"1\">",
        ein(2) + "<title>Garten</title> ",
        ein(2) + "<subtitle>S\xC3\xBC" "d</subtitle> ",
        ein(2) + "<mediaserver forstream=\"audio_video\" ipaddress=\"192.168.1.5\" httpport=\"80\" "
                 "controlport=\"60008\" streamportpool=\"0-5\" devicemodel=\"axis.m1054.w\"/>",
        ein(2) + "<node type=\"button\" class=\"light\">",
        ein(3) + "<title>Tor</title>",
        ein(3) + "<address>I41-2</address>",
        ein(2) + "</node>",
        ein(1) + "</node>",
        "",
        ein(1) + "<node type=\"cameraview\" usecase=\"0\" cid=\"2\">",
        ein(2) + "<title></title> ",
        ein(2) + "<subtitle></subtitle> ",
        ein(2) + "<mediaserver forstream=\"audio_video\" ipaddress=\"\" httpport=\"\" controlport=\"\" "
                 "streamportpool=\"60018-60023\" devicemodel=\"\"/>",
        ein(1) + "</node>",
        "",
        "",
    };
    EXPECT_EQ(kam, erwartet);
    EXPECT_EQ(p->Kamera_Streampool[1], "0");
}

TEST(AppBeschreibung, UnbrauchbareWerteBrechenDasDokumentNicht) {
    auto p = leeres_projekt();
    p->Kombi_Standort[0] = "R";
    // Address 255 covers inputs 1020 to 1023, keys a to d. The keys e to h would be inputs 1024 to
    // 1027 and are neither written nor named. The same holds for d, whose app record is left as
    // the new project has it.
    geraet(*p, 0, 0, 255, 2, {"a", "b", "c", "d", "e", "f", "g", "h"}, 25);  // runs past address 255
    app(*p, 1020, "0", "0", "");   // display value the app does not know
    app(*p, 1021, "0", "5");       // neither light nor scene
    app(*p, 1022);
    // A pool that is no number drops the whole camera, not just the attribute, so no cameraview
    // may appear at the end.
    p->Kamera_Aktiv[0] = "1";
    p->Kamera_Streampool[0] = "abc";
    std::vector<std::string> ausgelassen;
    const std::string doc = App_Beschreibung_bilden(*p, &ausgelassen);
    // Each key the document lacks is named once.
    ASSERT_EQ(ausgelassen.size(), 3u);
    EXPECT_EQ(ausgelassen[0], "Taste \"a\" (I255-1): Die App-Eigenschaften sind beschädigt (Anzeige \"\"). Die Taste "
                              "fehlt in der Datei.");
    EXPECT_EQ(ausgelassen[1], "Taste \"b\" (I255-2): Die App-Eigenschaften sind beschädigt (Als Szene \"5\"). Die "
                              "Taste fehlt in der Datei.");
    EXPECT_NE(ausgelassen[2].find("Kamera 1: Der Streampool \"abc\""), std::string::npos);
    const auto z = zeilen(doc);
    // Only c, input 1022, is left to be written.
    EXPECT_EQ(std::count_if(z.begin(), z.end(), [](const std::string& l) { return l.find("<address>") != std::string::npos; }),
              1);
    EXPECT_NE(doc.find("<address>I255-3</address>"), std::string::npos);
    EXPECT_EQ(doc.find("cameraview"), std::string::npos);
}

TEST(AppBeschreibung, WerteAusDerProjektdateiBleibenText) {
    // Holds all five characters that XML reserves, and no double dash, so as a location it stays
    // whole in the title instead of being split.
    const std::string boese = "A & B <C> \"D\" 'E'";
    auto p = leeres_projekt();
    p->App_Titel = boese;
    p->Kombi_Standort[0] = boese;
    p->Kombi_Bezeichnung[0] = boese;
    geraet(*p, 0, 0, 5, 1, {boese, "b", "c", "d"});
    struct Fall {
        int eingang;
        const char* icon;
        const char* erwartet;
    };
    // An icon name is written only if it is one of the known names, and a single trailing blank is
    // enough to fail. The icon element is still written then, but empty, hence the empty strings
    // expected.
    const Fall faelle[] = {
        {20, "x</icon><boese a=\"1\"/><icon>", ""},   // markup
        {21, "icon_feedback_55003", "icon_feedback_55003"},
        {22, "icon_feedback_55003 ", ""},             // not a name of the list
    };
    for (const auto& f : faelle) {
        App_Eigenschaften& e = app(*p, f.eingang);
        e.Mit_Icon = "1";
        e.Icon_Name = f.icon;
    }
    App_Eigenschaften& e = p->App_Taste[20];
    e.Mit_Bestaetigung = "1";
    e.Bestaetigung_Modus = "0";
    e.Frage1_OK = e.Frage1_Abbruch = e.Frage1_Text = boese;
    // Only a plain number may reach the attribute; the first three values all come out as "0".
    const std::string usecases[] = {"1\" boese=\"x", "", "-5", "20480"};
    for (std::size_t c = 0; c < 4; ++c) {
        p->Kamera_Aktiv[c] = "1";
        p->Kamera_Usecase[c] = usecases[c];
        p->Kamera_Titel[c] = boese;
        p->Kamera_Modell[c] = boese;
    }

    const std::string doc = App_Beschreibung_bilden(*p);
    // Reading the document back with a real parser shows that every value returns exactly as it
    // was stored, which comparing escaped lines would not prove.
    QXmlStreamReader x(QByteArray::fromStdString(doc));
    std::map<std::string, int> elemente;
    std::vector<std::string> icons, usecase, titel;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        const std::string name = x.name().toString().toStdString();
        ++elemente[name];
        for (const auto& a : x.attributes())
            EXPECT_NE(a.name().toString(), QStringLiteral("boese")) << name;
        if (name == "node" && x.attributes().value("type") == QStringLiteral("cameraview"))
            usecase.push_back(x.attributes().value("usecase").toString().toStdString());
        if (name == "mediaserver") {
            EXPECT_EQ(x.attributes().value("devicemodel").toString().toStdString(), boese);
        }
        // readElementText moves the reader on to the end tag and raises an error if it meets a
        // child element, so markup slipping out of a value would also fail the hasError check.
        if (name == "icon") icons.push_back(x.readElementText().toStdString());
        else if (name == "title") titel.push_back(x.readElementText().toStdString());
        else if (name == "confirmation") {
            EXPECT_EQ(x.attributes().value("keyok").toString().toStdString(), boese);
            EXPECT_EQ(x.readElementText().toStdString(), boese);
        }
    }
    // A parse error ends the loop early and leaves the lists incomplete, so the test stops here
    // before comparing them.
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString() << " at line " << x.lineNumber();
    EXPECT_EQ(elemente.count("boese"), 0u);
    EXPECT_EQ(icons, (std::vector<std::string>{"", "icon_feedback_55003", ""}));
    EXPECT_EQ(usecase, (std::vector<std::string>{"0", "0", "0", "20480"}));
    EXPECT_EQ(titel.front(), boese);                      // the document title
    EXPECT_EQ(std::count(titel.begin(), titel.end(), boese), 1 + 1 + 1 + 1 + 4);   // document, location, combination, key, cameras
}

// A device of 24 inputs beside another device: its inputs past its own
// key slots are not exported with the neighbour's key texts.
TEST(AppBeschreibung, TastenUeberDieEigenenPlaetzeHinausNehmenKeinenNachbartext) {
    auto p = leeres_projekt();
    p->Kombi_Standort[0] = "EG";
    p->Kombi_Bezeichnung[0] = "Flur";
    // Six addresses make inputs 40 to 63, but a position has only eight text slots. Key 8, input
    // 48, would read the first slot of position 1, where the neighbour's text lies.
    geraet(*p, 0, 0, 10, 6, {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7"}, 65);
    geraet(*p, 0, 1, 20, 1, {"Nachbar"});
    for (int e : {40, 48, 80}) app(*p, e);
    const auto z = zwischen(zeilen(App_Beschreibung_bilden(*p)), kRaumAnfang, kRaumEnde);
    // Level 7 is where key titles stand, so titles of locations and combinations are not counted.
    const auto titel = [&](const std::string& t) { return std::count(z.begin(), z.end(), ein(7) + "<title>" + t + "</title>"); };
    EXPECT_EQ(titel("A0"), 1);
    EXPECT_EQ(titel("Nachbar"), 1);   // once, for its own input 80
    EXPECT_EQ(std::count(z.begin(), z.end(), ein(7) + "<address>I12-1</address>"), 0);
}
