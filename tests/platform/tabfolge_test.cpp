// The Tab order the window rules lay, on bare dialogs whose controls were
// made in another order than they are drawn: Tab goes as the window reads.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <memory>

#include "platform/fenster/tabfolge.h"
#include "tastatur.h"

using namespace rir;

namespace {

// One control of a case: its kind, the frame it stands in ("" the window) and
// its place in pixels. Frames are listed as controls of kind 'R'.
struct Element {
    const char* name;
    char art;   // T text box, K tick, O option button, L list, B button, Y tree, R frame
    const char* rahmen;
    // Position and size count from the top left corner of the parent, not of the window: "b1" at
    // 10, 20 in frame "R2" at 220, 10 is drawn at 230, 30 of the dialog.
    int x, y, b, h;
    // The cases use 0 for a text, 1 for an LED list, 2 for the picture and 3 for a button. An
    // element written with eight values keeps -1 and stays an ordinary control.
    int teil = -1;   // part of a key panel (Tastenfeldteil), -1 none
    // Ranks the controls within one part. Several may share a number, as the three lists with 0 in
    // the last case do; their drawn place then decides.
    int taste = 0;
};

struct Fall {
    const char* was;
    // A frame has to come before the elements that name it, since bauen looks parents up as it
    // goes.
    std::vector<Element> elemente;   // made in this order
    std::vector<std::string> tab;    // what Tab visits from the first
};

// Makes the controls strictly in list order, so that Qt's own Tab order, which follows creation,
// differs from the drawn one. The dialog is returned unshown and owns every control through its
// parent.
std::unique_ptr<QDialog> bauen(const Fall& f) {
    auto d = std::make_unique<QDialog>();
    d->setObjectName("Fall");
    d->resize(640, 480);
    // The empty name leads to the dialog itself, so controls without a frame need no special case.
    // A name not yet entered makes at() throw.
    std::map<std::string, QWidget*> rahmen{{"", d.get()}};
    for (const Element& e : f.elemente) {
        QWidget* eltern = rahmen.at(e.rahmen);
        QWidget* w = nullptr;
        switch (e.art) {
        case 'T': w = new QLineEdit(eltern); break;
        case 'K': w = new QCheckBox(e.name, eltern); break;
        case 'O': w = new QRadioButton(e.name, eltern); break;
        case 'L': w = new QComboBox(eltern); break;
        case 'B': w = new QPushButton(e.name, eltern); break;
        case 'Y': w = new QTreeWidget(eltern); break;
        case 'R': w = new QGroupBox(e.name, eltern); break;
        }
        // The object name is what tab_von_vorn reports; text boxes, lists and trees show no
        // caption that could tell them apart.
        w->setObjectName(e.name);
        w->setGeometry(e.x, e.y, e.b, e.h);
        if (e.art == 'R') rahmen[e.name] = w;
        if (e.teil >= 0) tastenfeld_teil(w, static_cast<Tastenfeldteil>(e.teil), e.taste);
    }
    return d;
}

// Takes only the starting control from the computed order; every further name comes from a real
// Tab press, so the result shows where the focus went. Without a Tab stop it is empty.
std::vector<std::string> tab_von_vorn(QDialog& d) {
    std::vector<std::string> besucht;
    std::vector<QWidget*> folge = gezeichnete_folge(d);
    QWidget* erster = nullptr;
    for (QWidget* w : folge)
        if (!erster && test::tabhalt(w, d)) erster = w;
    if (!erster) return besucht;
    erster->setFocus(Qt::TabFocusReason);
    besucht.push_back(erster->objectName().toStdString());
    // The walk normally ends when Tab comes round to the first control. The limit ends a cycle
    // that never returns there: at most 51 names result, far more than any case expects, so the
    // comparison fails instead of hanging.
    for (int i = 0; i < 50; ++i) {
        QWidget* w = test::tab(d);
        if (!w || w == erster) break;
        besucht.push_back(w->objectName().toStdString());
    }
    return besucht;
}

const std::vector<Fall>& faelle() {
    // Built at the first call, so the table is there whenever the test parameters are worked out,
    // and references into it stay valid. Two cases worth tracing: frames "R1" (rows at 20 and 50)
    // and "R2" (20 and 100) differ in their rows and are read one after the other, while rows at
    // 30 and 60 in both make one table. Button "s1" at 42 to 62 overlaps the rows at 34 and 58,
    // and is expected after the later one.
    static const std::vector<Fall> f = {
        {"rows top to bottom, left to right within a row, whatever the making",
         {{"d", 'T', "", 120, 40, 80, 20}, {"b", 'T', "", 120, 10, 80, 20}, {"c", 'T', "", 10, 40, 80, 20},
          {"a", 'T', "", 10, 10, 80, 20}},
         {"a", "b", "c", "d"}},
        {"a field beside its tick, a list beside its field, a button row below",
         {{"feld2", 'T', "", 100, 40, 80, 22}, {"feld1", 'T', "", 100, 8, 80, 22}, {"haken2", 'K', "", 10, 42, 80, 18},
          {"haken1", 'K', "", 10, 10, 80, 18}, {"liste1", 'L', "", 200, 8, 80, 22}, {"ok", 'B', "", 200, 90, 80, 26}},
         {"haken1", "feld1", "liste1", "haken2", "feld2", "ok"}},
        {"a field beside a group of option buttons comes right after the group",
         {{"versatz", 'T', "", 120, 26, 80, 22}, {"unten", 'T', "", 10, 80, 80, 22}, {"kein", 'O', "", 10, 10, 100, 18},
          {"frueher", 'O', "", 10, 28, 100, 18}, {"spaeter", 'O', "", 10, 46, 100, 18}},
         {"kein", "versatz", "unten"}},
        {"a tall control beside rows: before those to its right",
         {{"rechts2", 'T', "", 220, 40, 80, 20}, {"rechts1", 'T', "", 220, 10, 80, 20}, {"mitte1", 'T', "", 120, 10, 80, 20},
          {"baum", 'Y', "", 10, 10, 100, 200}, {"mitte2", 'T', "", 120, 40, 80, 20}, {"darunter", 'B', "", 10, 220, 80, 26}},
         {"baum", "mitte1", "rechts1", "mitte2", "rechts2", "darunter"}},
        {"frames side by side on rows of their own: each frame as a whole",
         {{"R2", 'R', "", 220, 10, 200, 200}, {"R1", 'R', "", 10, 10, 200, 200}, {"b2", 'T', "R2", 10, 100, 80, 20},
          {"a1", 'T', "R1", 10, 20, 80, 20}, {"b1", 'Y', "R2", 10, 20, 80, 60}, {"a2", 'T', "R1", 10, 50, 80, 20}},
         {"a1", "a2", "b1", "b2"}},
        {"frames side by side on the same rows: one table, row by row",
         {{"R1", 'R', "", 10, 10, 200, 150}, {"R2", 'R', "", 220, 10, 200, 150}, {"name2", 'T', "R1", 10, 60, 80, 20},
          {"name1", 'T', "R1", 10, 30, 80, 20}, {"wahl1", 'L', "R2", 10, 30, 80, 20}, {"wahl2", 'L', "R2", 10, 60, 80, 20},
          {"name3", 'T', "R1", 10, 90, 80, 20}},
         {"name1", "wahl1", "name2", "wahl2", "name3"}},
        {"a side column on rows of its own leaves the rows beside it rows",
         {{"z0", 'T', "", 10, 10, 80, 20}, {"w0", 'L', "", 100, 10, 80, 20}, {"z1", 'T', "", 10, 34, 80, 20},
          {"w1", 'L', "", 100, 34, 80, 20}, {"z2", 'T', "", 10, 58, 80, 20}, {"w2", 'L', "", 100, 58, 80, 20},
          {"s0", 'B', "", 200, 10, 80, 20}, {"s1", 'B', "", 200, 42, 80, 20}},
         {"z0", "w0", "s0", "z1", "w1", "z2", "w2", "s1"}},
        // Two columns of keys beside a picture, 1 and 2 left, 3 and 4 right:
        // read as drawn, Tab would go 1, 3, 2, 4.
        {"a key panel after the frame's other controls: texts, LED lists, picture, buttons, each by key number",
         {{"bild", 'B', "", 120, 10, 100, 120, 2}, {"led2", 'L', "", 230, 32, 100, 20, 1, 2},
          {"led0", 'L', "", 10, 32, 100, 20, 1, 0}, {"text0", 'T', "", 10, 10, 100, 20, 0, 0},
          {"text3", 'T', "", 230, 70, 100, 20, 0, 3}, {"led1", 'L', "", 10, 92, 100, 20, 1, 1},
          {"text1", 'T', "", 10, 70, 100, 20, 0, 1}, {"text2", 'T', "", 230, 10, 100, 20, 0, 2},
          {"knopf1", 'B', "", 10, 140, 40, 20, 3, 1}, {"knopf0", 'B', "", 60, 140, 40, 20, 3, 0},
          {"regler", 'L', "", 340, 100, 80, 20}},
         {"regler", "text0", "text1", "text2", "text3", "led0", "led1", "led2", "bild", "knopf0", "knopf1"}},
        {"a frame holding only key panel controls takes its place among them, read by its own ranks",
         {{"text1", 'T', "", 10, 40, 100, 20, 0, 1}, {"text0", 'T', "", 120, 10, 100, 20, 0, 0},
          {"R", 'R', "", 10, 70, 300, 100}, {"t4", 'B', "R", 120, 50, 40, 20, 3, 3},
          {"t1", 'B', "R", 120, 20, 40, 20, 3, 0}, {"bilder", 'B', "R", 10, 20, 100, 70, 2},
          {"led0", 'L', "", 230, 10, 100, 20, 1, 0}},
         {"text0", "text1", "led0", "bilder", "t1", "t4"}},
        {"lists of a key panel under headings of their own, all given one number, as drawn",
         {{"text0", 'T', "", 10, 100, 100, 20, 0, 0}, {"led1", 'L', "", 230, 70, 100, 20, 1, 0},
          {"led3", 'L', "", 230, 40, 100, 20, 1, 0}, {"led2", 'L', "", 230, 10, 100, 20, 1, 0}},
         {"text0", "led2", "led3", "led1"}},
    };
    return f;
}

// The parameter is an index into faelle().
class Tabfolge : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Tabfolge, TabGoesAsTheWindowIsDrawn) {
    const Fall& f = faelle()[GetParam()];
    // The test's name carries just the index, so a failure needs this text to say which case it
    // was.
    SCOPED_TRACE(f.was);
    auto d = bauen(f);
    test::aktiv_zeigen(*d);
    EXPECT_EQ(tab_von_vorn(*d), f.tab);
}

// The range leaves out its upper end and follows the table's size, so a new case runs without a
// change here.
INSTANTIATE_TEST_SUITE_P(Faelle, Tabfolge, ::testing::Range<std::size_t>(0, faelle().size()));

// Controls that appear or move after the window was shown take their drawn
// place before the next Tab.
TEST(TabfolgeNachDemZeigen, ShownAndMovedControlsTakeTheirPlace) {
    QDialog d;
    d.resize(400, 200);
    auto* haken = new QCheckBox("Grenze", &d);
    haken->setObjectName("haken");
    haken->setGeometry(10, 10, 80, 20);
    auto* ok = new QPushButton("OK", &d);
    ok->setObjectName("ok");
    ok->setGeometry(10, 100, 80, 26);
    // Made after "OK" but due before it, so creation order alone would give the wrong result.
    auto* zeit = new QLineEdit(&d);
    zeit->setObjectName("zeit");
    zeit->setGeometry(300, 100, 80, 20);
    // Hidden explicitly, or showing the dialog would show it too.
    zeit->hide();
    auto* liste = new QComboBox(&d);
    liste->setObjectName("liste");
    // Starts below "OK" and would come last if the order were laid only once, at showing.
    liste->setGeometry(300, 150, 80, 20);
    test::aktiv_zeigen(d);
    // The time appears beside the tick, the list moves up beside it.
    zeit->move(100, 10);
    zeit->show();
    // All three now share the row from 10 to 30, at x 10, 100 and 200, with "OK" below at 100.
    liste->move(200, 10);
    // No events are run here between the moves and this call, so the order has to be right without
    // waiting for the event loop.
    EXPECT_EQ(tab_von_vorn(d), (std::vector<std::string>{"haken", "zeit", "liste", "ok"}));
}

} // namespace
