// The installation editor as a window: its controls, how they are wired
// to the handlers, loading, closing and the links to other windows. The
// panels' handlers live in the einmask8_*.cpp files beside this one.
#include "tree/einmask8.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "devices/bilder.h"
#include "devices/tastenlogik.h"
#include "platform/fenster/abdeckung.h"
#include "tree/einmask8_intern.h"
#include "tree/installation.h"

namespace rir {

using namespace einmask8_intern;

namespace {

// Copy and paste of a device: no installed font has a sign for them, so they
// are drawn as the other pictures are. Copy: two sheets, one over the other;
// paste: a clipboard with its clip and a sheet on it.
QIcon ablagebild(bool einfuegen) {
    QPixmap bild(16, 16);
    // A new QPixmap holds undefined pixels, so it is cleared before anything is drawn. What the
    // drawing leaves out stays transparent and shows the button beneath.
    bild.fill(Qt::transparent);
    QPainter m(&bild);
    m.setPen(QPen(Qt::black, 1));
    if (!einfuegen) {
        m.setBrush(Qt::white);
        m.drawRect(1, 1, 9, 10);
        // Drawn second, so its white filling hides the part of the first sheet it lies over. With
        // a pen one pixel wide the rectangle reaches pixel 5 + 9 = 14 across and 4 + 10 = 14 down,
        // inside the 16 by 16 picture.
        m.drawRect(5, 4, 9, 10);
        m.drawLine(7, 7, 12, 7);
        m.drawLine(7, 9, 12, 9);
        m.drawLine(7, 11, 11, 11);
    } else {
        m.setBrush(QColor(176, 128, 64));
        m.drawRect(2, 2, 11, 13);
        m.setBrush(Qt::white);
        m.drawRect(4, 5, 7, 8);
        // The clip comes after the board and the sheet because each filled shape covers what was
        // painted before it.
        m.setBrush(QColor(128, 128, 128));
        m.drawRect(5, 0, 5, 3);
        m.drawLine(6, 8, 9, 8);
        m.drawLine(6, 10, 9, 10);
    }
    return QIcon(bild);
}

} // namespace

// The order of the two calls matters: the control pointers have no value until aufbauen has
// created the controls, and Form_Load uses them at once to set texts, colours and visibility.
Einmask8::Einmask8(Kontext& k, QWidget* parent) : QDialog(parent), k_(k) {
    setObjectName("Einmask8");
    setWindowTitle("Eingänge");
    aufbauen();
    Form_Load();
}

Einmask8::~Einmask8() {
    // A window destroyed while shown hides first and takes the focus from its
    // boxes: no handler of the part already gone may answer that.
    for (QLineEdit* f : {Text2, Text3}) QObject::disconnect(f, nullptr, this, nullptr);
    // The snapshot taken when the window opened is this session's; a later
    // save or transfer has none to compare with.
    Schnappschuss_verwerfen(*k_.arbeit);
}

// ---------------------------------------------------------------- building

void Einmask8::aufbauen() {
    auto feld = [&](QWidget* eltern, const QString& n, int l, int o, int b, int h = 285) {
        return textfeld(eltern, n, l, o, b, h);
    };
    auto label = [&](QWidget* eltern, const QString& n, const char* text, int l, int o, int b, int h = 255) {
        return beschriftung(eltern, n, QString::fromUtf8(text), l, o, b, h);
    };

    // Tree
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(true);
    // A double click or F2 would otherwise be able to open an editor on a node's text; the texts
    // are changed through Text2, Text3 and the dialog.
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twips_setzen(TreeView1, 120, 120, 2895, 4000);
    // The combination shown is always the one selected: a selection moved by
    // the keys opens its node at once, a click opens it on release (once).
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* neu, QTreeWidgetItem*) {
        // The current item becomes null when the tree loses its last node, for instance when it is
        // cleared. There is nothing to open then.
        if (!neu) return;
        per_wechsel_ = neu;
        TreeView1_NodeClick(neu);
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i, int) {
        // A press on another node changes the current item first, which opens the node and leaves
        // it in per_wechsel_; the click that follows finds the same item and does not open it
        // twice. A press on the node already current changes nothing, per_wechsel_ stays null from
        // eventFilter, and the click opens the node again.
        const bool schon = i == per_wechsel_;
        per_wechsel_ = nullptr;
        if (!schon) TreeView1_NodeClick(i);
    });
    // Both objects need the filter: keys and focus changes arrive at the tree itself, mouse
    // presses at its viewport.
    TreeView1->installEventFilter(this);
    TreeView1->viewport()->installEventFilter(this);
    Command28 = knopf(this, "Command28", "<--", 120, 4160, 600, 300);
    Command29 = knopf(this, "Command29", "-->", 840, 4160, 600, 300);
    connect(Command28, &QPushButton::clicked, this, [this] { Command28_Click(); });
    connect(Command29, &QPushButton::clicked, this, [this] { Command29_Click(); });

    // Combination buttons
    Frame7 = mausrahmen(this, "Frame7", "Kombination bearbeiten", 120, 4560, 2895, 2800);
    Command9 = knopf(Frame7, "Command9", "&Neu", 120, 300, 1275, 375);
    Command6 = knopf(Frame7, "Command6", "Än&dern", 1500, 300, 1275, 375);
    Command13 = knopf(Frame7, "Command13", "&Löschen", 120, 780, 1275, 375);
    Command5 = knopf(Frame7, "Command5", "&Schliessen", 1500, 780, 1275, 375);
    Command9->setToolTip("Neue Kombination erstellen");
    Command6->setToolTip("Kombination ändern");
    Command13->setToolTip("Kombination endgültig löschen");
    Command5->setToolTip("Eingabe verlassen");
    label(Frame7, "Label6", "Standort", 120, 1320, 2600);
    Text2 = feld(Frame7, "Text2", 120, 1560, 2655);
    label(Frame7, "Label7", "Bezeichnung", 120, 1920, 2600);
    Text3 = feld(Frame7, "Text3", 120, 2160, 2655);
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    // Only the user's typing stores, so showing a combination never rewrites it.
    connect(Text2, &QLineEdit::textEdited, this, [this] { Text2_Change(); });
    connect(Text3, &QLineEdit::textEdited, this, [this] { Text3_Change(); });
    connect(Text2, &QLineEdit::editingFinished, this, [this] { standort_leer_zurueck(); });

    // LED feedbacks found and the key clipboard
    Label36 = label(this, "Label36", "", 120, 7440, 2895, 500);
    Label36->setWordWrap(true);
    Combo4 = new QComboBox(this);
    Combo4->setObjectName("Combo4");
    twips_setzen(Combo4, 120, 7980, 2895, 315);
    // The activated signal comes only from the user's choice, so filling the list or setting its
    // row from code does not run the handler.
    connect(Combo4, qOverload<int>(&QComboBox::activated), this, [this](int i) { Combo4_Click(i); });
    Command30 = knopf(this, "Command30", "&Ausschneiden", 120, 8520, 1400, 375);
    Command31 = knopf(this, "Command31", "&Kopieren", 1600, 8520, 1400, 375);
    Command32 = knopf(this, "Command32", "&Einfügen", 120, 8940, 1400, 375);
    Command33 = knopf(this, "Command33", "Lösc&hen", 1600, 8940, 1400, 375);
    connect(Command30, &QPushButton::clicked, this, [this] { Command30_Click(); });
    connect(Command31, &QPushButton::clicked, this, [this] { Command31_Click(); });
    connect(Command32, &QPushButton::clicked, this, [this] { Command32_Click(); });
    connect(Command33, &QPushButton::clicked, this, [this] { Command33_Click(); });
    Label35 = label(this, "Label35", "", 120, 9420, 2895);

    Image9 = new Bildfeld(this);
    Image9->setObjectName("Image9");
    twips_setzen(Image9, 120, 9900, 480, 480);
    Image9->setPixmap(App_Iconbild(12, "Infos", false));
    label(this, "Label37", "<<< Infos", 660, 10020, 1000);
    Image10 = new Bildfeld(this);
    Image10->setObjectName("Image10");
    Image10->setToolTip("Wetterinfos anzeigen");
    twips_setzen(Image10, 1680, 9900, 480, 480);
    Image10->setPixmap(Geraetebild(75));
    Image11 = new Bildfeld(this);
    Image11->setObjectName("Image11");
    Image11->setToolTip("Touchpanel Adressen-Referenz anzeigen");
    twips_setzen(Image11, 2280, 9900, 480, 480);
    Image11->setPixmap(Geraetebild(79));
    Image9->maus.klick = [this] { Image9_Click(); };
    Image10->maus.klick = [this] { Image10_Click(); };
    Image11->maus.klick = [this] { Image11_Click(); };

    // These builders come before the loop further down because they create the frames it raises;
    // baue_rahmen_kombi also creates Text21, which is to have the focus when Frame5 covers the
    // window.
    baue_rahmen_kombi();
    baue_tastenfeld();
    baue_typwahl();
    baue_eigenschaften();
    baue_menues();
    tastatur_einrichten();
    // Panels raised over other controls paint their own background, so what
    // lies beneath does not show through, and take what they cover out of
    // use. The combination dialog holds a number not yet stored: the whole
    // window waits for its "OK" or "Abbrechen".
    for (Rahmen* r : {Frame4, Frame5, Frame6, Frame9, Frame11, Frame13, Frame15}) r->setAutoFillBackground(true);
    for (Rahmen* r : {Frame4, Frame6, Frame9, Frame11, Frame13, Frame15}) abdeckend(r);
    abdeckend(Frame5, {.ganzes_fenster = true, .fokus = Text21});
}

// Builds four frames: the grid of the open combination, the device frame, the details and the
// combination dialog. Each control is a Qt child of its frame and is deleted with it, so the
// member pointers own nothing and labels without a member need no further care.
void Einmask8::baue_rahmen_kombi() {
    Frame3 = mausrahmen(this, "Frame3", "Kombination", 3120, 120, 3720, 4320);
    Frame3->maus.losgelassen = [this](int knopf, int umschalt, QPoint) { Frame3_MouseUp(knopf, umschalt); };
    Label1 = new QLabel(Frame3);
    Label1->setObjectName("Label1");
    // The longest layout name ("Fernbedienungen, Wettersensor, VEZuz-S8 usw.")
    // takes a second line; the grid begins below it.
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    twips_setzen(Label1, 240, 300, 3400, 510);
    for (int i = 0; i < 16; ++i) {
        auto* b = new Bildfeld(Frame3);
        b->setObjectName(feldname("Image3", i));
        // Four columns by four rows, counted from the top left. Position 6 is in column 2, row 1,
        // at 240 + 1680 = 1920 and 840 + 840 = 1680 twips. The pictures are 855 wide but only 840
        // apart, so neighbours overlap by 15 twips at their edges.
        twips_setzen(b, 240 + 840 * (i % 4), 840 + 840 * (i / 4), 855, 855);
        b->maus.losgelassen = [this, i](int knopf, int umschalt, QPoint) { Image3_MouseUp(i, knopf, umschalt); };
        b->maus.klick = [this, i] { Image3_Click(i); };
        b->maus.doppelklick = [this, i] { Image3_DblClick(i); };
        Image3[i] = b;
    }

    // Device frame
    Frame2 = mausrahmen(this, "Frame2", "Apparat bearbeiten", 6960, 120, 3240, 4320);
    auto* l4 = new QLabel("Adresse", Frame2);
    twips_setzen(l4, 120, 300, 1200, 255);
    Text4 = new QLineEdit(Frame2);
    Text4->setObjectName("Text4");
    nur_anzeige(Text4);
    twips_setzen(Text4, 120, 540, 1200, 285);
    auto* l5 = new QLabel("Anzahl", Frame2);
    twips_setzen(l5, 1440, 300, 900, 255);
    Text5 = new QLineEdit(Frame2);
    Text5->setObjectName("Text5");
    nur_anzeige(Text5);
    twips_setzen(Text5, 1440, 540, 900, 285);
    // Captions and tips pass through fromUtf8 because they hold umlauts and signs outside ASCII;
    // the object name n is plain ASCII and is handed on as it is.
    auto tknopf = [&](const char* n, const char* text, const char* tipp, int l, int o, int b) {
        QPushButton* k = knopf(Frame2, n, QString::fromUtf8(text), l, o, b);
        k->setToolTip(QString::fromUtf8(tipp));
        return k;
    };
    Command2 = tknopf("Command2", "Ad&resse", "Adresse zuweisen", 120, 960, 1500);
    Command11 = tknopf("Command11", "✂", "Apparat in Zwischenablage ausschneiden", 120, 1440, 660);
    Command12 = tknopf("Command12", "", "Apparat in Zwischenablage kopieren", 840, 1440, 660);
    Command4 = tknopf("Command4", "", "Apparat aus Zwischenablage einfügen", 1560, 1440, 660);
    Command12->setIcon(ablagebild(false));
    Command4->setIcon(ablagebild(true));
    Command3 = tknopf("Command3", "✖", "Apparat endgültig löschen", 2280, 1440, 660);
    Label21 = beschriftung(Frame2, "Label21", "ID", 120, 2040, 900, 255);
    Text8 = new QLineEdit(Frame2);
    Text8->setObjectName("Text8");
    nur_anzeige(Text8);
    twips_setzen(Text8, 1080, 2040, 1980, 285);
    Label22 = beschriftung(Frame2, "Label22", "Schlüssel", 120, 2400, 900, 255);
    Text9 = new QLineEdit(Frame2);
    Text9->setObjectName("Text9");
    nur_anzeige(Text9);
    twips_setzen(Text9, 1080, 2400, 1980, 285);
    Command20 = knopf(Frame2, "Command20", "En&Ocean", 120, 2820, 1500);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });

    // Details frame
    Frame6 = mausrahmen(this, "Frame6", "Details", 10320, 120, 4440, 4320);
    auto zeile = [&](const char* text, const char* n, int o) {
        auto* t = new QLabel(QString::fromUtf8(text), Frame6);
        twips_setzen(t, 120, o, 2300, 255);
        auto* f = new QLineEdit(Frame6);
        f->setObjectName(n);
        nur_anzeige(f);
        twips_setzen(f, 2520, o, 1200, 285);
        return f;
    };
    Text6 = zeile("Aktuelle Kombination", "Text6", 300);
    Text7 = zeile("Nächste Kombination", "Text7", 660);
    Text1 = zeile("Apparate-Nummer", "Text1", 1020);
    Text80 = textfeld(Frame6, "Text80", 120, 1380, 1000, 285);
    Text81 = textfeld(Frame6, "Text81", 1200, 1380, 1000, 285);
    nur_anzeige(Text80);
    nur_anzeige(Text81);
    for (int i = 0; i < 24; ++i) {
        // The caption counts from 1, the handler from 0: the button marked 24 calls
        // Command7_Click(23). It stands in column 5, row 3, at 120 + 3500 = 3620 and 1800 + 1080 =
        // 2880 twips.
        auto* b = new QPushButton(QString::number(i + 1), Frame6);
        b->setObjectName(feldname("Command7", i));
        // A push button in a QDialog is an auto default button unless told otherwise, and Return
        // pressed elsewhere in the window could then press one of these.
        b->setAutoDefault(false);
        twips_setzen(b, 120 + 700 * (i % 6), 1800 + 360 * (i / 6), 660, 330);
        connect(b, &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
        Command7[i] = b;
    }
    // Two columns of width 2000: the left one ends at 120 + 2000 = 2120, the right one starts at
    // 2280 and ends at 4280, inside the 4440 of Frame6.
    auto dknopf = [&](const char* n, const char* text, int l, int o) { return knopf(Frame6, n, text, l, o, 2000); };
    Command10 = dknopf("Command10", "&Import", 120, 3300);
    Command17 = dknopf("Command17", "Erei&gnissuche", 2280, 3300);
    Command18 = dknopf("Command18", "Crossreferenz Touch&panel", 120, 3780);
    Command16 = dknopf("Command16", "S&chliessen", 2280, 3780);
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });

    // Combination dialog
    Frame5 = mausrahmen(this, "Frame5", "Kombinationen", 3240, 4440, 11400, 5760);
    Label4 = new QLabel(QString::fromUtf8("Standort der Kombination, der Fernbedienung, des Wettersensors: z. B. "
                                          "Erdgeschoss, Keller, Garten, Dach (für Wettersensor) usw."),
                        Frame5);
    Label4->setObjectName("Label4");
    Label4->setWordWrap(true);
    twips_setzen(Label4, 120, 300, 6000, 480);
    Text21 = textfeld(Frame5, "Text21", 120, 800, 6000, 285);
    Label5 = new QLabel(QString::fromUtf8("Nähere Bezeichnung: z.B. Küche bei Tür, Korridor bei Schlafen, "
                                          "IR-Sender Wohnen, Wettersensor, VEZuz-S8 usw."),
                        Frame5);
    Label5->setObjectName("Label5");
    Label5->setWordWrap(true);
    twips_setzen(Label5, 120, 1200, 6000, 480);
    Text31 = textfeld(Frame5, "Text31", 120, 1700, 6000, 285);
    // Frame8 is a child of Frame5: its position counts from the corner of Frame5, and it appears
    // and disappears with the dialog without a call of its own.
    Frame8 = mausrahmen(Frame5, "Frame8", "Auswahl", 120, 2160, 9000, 3420);
    // Pictures under their headings: Waagrecht; Quadratisch and, beside it,
    // Diverse; Senkrecht. Three rows, so the dialog fits a screen of 768
    // pixels.
    struct Gruppe {
        // One heading with its row of pictures. The codes are layout numbers and at the same time
        // the indices into Image6; their order here is the order on the screen.
        const char* titel;
        std::vector<int> codes;
        int links, oben, breite;
    };
    // Together the four lists name each number from 0 to 16 once. Keep it so when moving a layout
    // to another group: Image6 has no starting value, and a number left out would leave a pointer
    // that Form_Load follows.
    const std::vector<Gruppe> gruppen = {
        {"Waagrecht", {9, 10, 11, 12, 13, 14}, 120, 300, 8000},
        {"Quadratisch", {4, 7, 15}, 120, 1300, 2300},
        {"Diverse (Fernbedienungen, Wettersensor, VEZuz-S8 usw.", {16}, 2640, 1300, 6240},
        {"Senkrecht", {0, 1, 2, 3, 5, 6, 8}, 120, 2300, 8000}};
    for (const auto& [titel, codes, anfang, oben, breite] : gruppen) {
        auto* h = new QLabel(QString::fromUtf8(titel), Frame8);
        twips_setzen(h, anfang, oben, breite, 255);
        int links = anfang;
        for (int c : codes) {
            auto* b = new Bildfeld(Frame8);
            b->setObjectName(feldname("Image6", c));
            // The pictures stand 780 twips apart, 270 below the top of their heading. The three of
            // "Quadratisch" end at 120 + 2 * 780 + 690 = 2370, short of the group beside them that
            // starts at 2640.
            twips_setzen(b, links, oben + 270, 690, 690);
            // The lambda keeps the layout number c, not the place in the row, so the handlers get
            // the right layout however the groups are arranged.
            b->maus.klick = [this, c] { Image6_Click(c); };
            b->maus.doppelklick = [this, c] { Image6_DblClick(c); };
            Image6[c] = b;
            links += 780;
        }
    }
    Image1 = new Bildfeld(Frame5);
    Image1->setObjectName("Image1");
    twips_setzen(Image1, 9360, 2400, 1200, 1200);
    Command1 = knopf(Frame5, "Command1", "&OK", 9360, 4200, 1500);
    // A cancel button has to be a direct child of its frame, because reject asks the button's
    // parent widget whether that frame is shown.
    Command14 = knopf(Frame5, "Command14", "A&bbrechen", 9360, 4680, 1500);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
}

void Einmask8::baue_menues() {
    // Every item has its access key, so the menus work by the keys alone.
    mnuImage3 = new QMenu(this);
    mnuImage3->setObjectName("mnuImage3");
    auto eintrag = [](QMenu* m, const char* n, const char* text) {
        QAction* a = m->addAction(QString::fromUtf8(text));
        a->setObjectName(n);
        return a;
    };
    mnuChoose = eintrag(mnuImage3, "mnuChoose", "&Feller + Diverse auswählen");
    mnuChooseEnocean = eintrag(mnuImage3, "mnuChooseEnocean", "&Enocean + Diverse auswählen");
    mnuImage3->addSeparator();
    mnuCut = eintrag(mnuImage3, "mnuCut", "&Ausschneiden");
    mnuCopy = eintrag(mnuImage3, "mnuCopy", "&Kopieren");
    mnuPaste = eintrag(mnuImage3, "mnuPaste", "E&infügen");
    mnuDelete = eintrag(mnuImage3, "mnuDelete", "&Löschen");
    mnuImage3->addSeparator();
    // This item has no handler because it needs none: choosing any enabled item closes a QMenu by
    // itself. The same holds for mnuClose7.
    mnuClose3 = eintrag(mnuImage3, "mnuClose3", "&Popup-Menu schliessen");
    connect(mnuChoose, &QAction::triggered, this, [this] { mnuChoose_Click(); });
    connect(mnuChooseEnocean, &QAction::triggered, this, [this] { mnuChooseEnocean_Click(); });
    // The items for cutting, copying, pasting and deleting run the handlers of the device buttons,
    // so a rule added in one of these handlers holds for both ways. Their enabled state is not
    // shared and has to be set on the item and on the button.
    connect(mnuCut, &QAction::triggered, this, [this] { Command11_Click(); });
    connect(mnuCopy, &QAction::triggered, this, [this] { Command12_Click(); });
    connect(mnuPaste, &QAction::triggered, this, [this] { Command4_Click(); });
    connect(mnuDelete, &QAction::triggered, this, [this] { Command3_Click(); });

    mnuCommand7 = new QMenu(this);
    mnuCommand7->setObjectName("mnuCommand7");
    mnuEigenschaften = eintrag(mnuCommand7, "mnuEigenschaften", "&RARodo-Eigenschaften");
    mnuRucksuch = eintrag(mnuCommand7, "mnuRucksuch", "LED-Rückmeldung &finden");
    mnuCommand7->addSeparator();
    mnuKeyCut = eintrag(mnuCommand7, "mnuKeyCut", "&Ausschneiden");
    mnuKeyCopy = eintrag(mnuCommand7, "mnuKeyCopy", "&Kopieren");
    mnuKeyPaste = eintrag(mnuCommand7, "mnuKeyPaste", "&Einfügen");
    mnuKeyDelete = eintrag(mnuCommand7, "mnuKeyDelete", "&Löschen");
    mnuCommand7->addSeparator();
    mnuShort = eintrag(mnuCommand7, "mnuShort", "Kurz&impuls Taste auslösen");
    mnuOn = eintrag(mnuCommand7, "mnuOn", "Taste &drücken");
    mnuOff = eintrag(mnuCommand7, "mnuOff", "Taste lö&sen");
    mnuCommand7->addSeparator();
    mnuSend = eintrag(mnuCommand7, "mnuSend", "Daten zum &VEVavezov senden");
    mnuCommand7->addSeparator();
    mnuClose7 = eintrag(mnuCommand7, "mnuClose7", "&Popup-Menu schliessen");
    // Key paste starts locked because the key clipboard is empty at first.
    mnuKeyPaste->setEnabled(false);
    connect(mnuEigenschaften, &QAction::triggered, this, [this] { mnuEigenschaften_Click(); });
    connect(mnuRucksuch, &QAction::triggered, this, [this] { mnuRucksuch_Click(); });
    connect(mnuKeyCut, &QAction::triggered, this, [this] { Command30_Click(); });
    connect(mnuKeyCopy, &QAction::triggered, this, [this] { Command31_Click(); });
    connect(mnuKeyPaste, &QAction::triggered, this, [this] { Command32_Click(); });
    connect(mnuKeyDelete, &QAction::triggered, this, [this] { Command33_Click(); });
    connect(mnuShort, &QAction::triggered, this, [this] { mnuShort_Click(); });
    connect(mnuOn, &QAction::triggered, this, [this] { mnuOn_Click(); });
    connect(mnuOff, &QAction::triggered, this, [this] { mnuOff_Click(); });
    connect(mnuSend, &QAction::triggered, this, [this] { mnuSend_Click(); });
}

// ---------------------------------------------------------------- window

void Einmask8::Form_Load() {
    Live_Taste_gehalten = 0;
    // slot() gives 0 or more for valid selections, so -1 matches no device and a key number left
    // in Akt_Tastennummer does not count as chosen on any of them.
    tasten_apparat_ = -1;
    Label18->hide();
    Label19->hide();
    // Only the width is set back to its built value. height() is already in pixels and therefore
    // does not pass through twips.
    TreeView1->resize(twips(2895), TreeView1->height());
    abbruch_ = Command27;
    rahmen_verbergen(Frame15);
    Abbruchtaste_setzen();
    for (auto* c : Combo_LED) {
        c->setToolTip("Tasten-LED mit einem Ausgang in dieser Liste verknüpfen");
        grundfarbe(c, kHellblau);
    }
    // The width leaves the usual margin at the right: Frame6 ends at 10320 + 4440 = 14760, and
    // 14880 adds the same 120 that the tree has at the left.
    resize(twips(14880), twips(11445));
    rahmen_verbergen(Frame11);
    Abbruchtaste_setzen();
    platz(Frame11, 2120, 2360);
    // Each list is emptied before it is filled, so a second call of Form_Load does not double its
    // rows.
    Combo1->clear();
    for (const auto& t : Ausgangsliste(p(), "---", "---")) Combo1->addItem(q(t));
    Combo2->clear();
    for (const auto& t : App_Sichtbarkeit()) Combo2->addItem(q(t));
    Combo3->clear();
    for (const auto& t : App_Tastenart()) Combo3->addItem(q(t));
    Combo4->hide();
    Label36->hide();
    Naechste_Kombi = 0;
    // Akt_Kombi() returns a reference into the context, so this changes the shared selection and
    // not a copy. The 0 keeps it a valid index for slot() and tastenbasis(); it does not mean that
    // combination 0 is open.
    Akt_Kombi() = 0;
    kombi_texte_zeigen(-1);
    baum_gebaut_ = false;
    // Replacing both clipboards drops their contents without asking. The question about a cut
    // device or key not yet pasted belongs to leaving the window, in Command5_Click.
    Ablage = Apparat_Ablage{};
    Tastenablage = Tasten_Ablage{};
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame6),
                       static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame9), static_cast<QWidget*>(Frame5)})
        w->hide();
    // Frame4 and Frame9 get the same corner, so where both are shown the upper one covers the
    // other.
    platz(Frame4, 240, 4440);
    platz(Frame9, 240, 4440);
    platz(Frame5, 3240, 4440);
    Frame3->setTitle("Kombination");
    for (auto* b : Image3) {
        b->hide();
        b->setToolTip("Doppelklick oder rechte Maustaste verwenden");
    }
    for (QLineEdit* f : {Text2, Text3, Text4, Text5, Text8, Text9, Text20}) grundfarbe(f, kHellgrau);
    // No position is selected yet, so the buttons that need a combination or a device are locked,
    // and mnuPaste is locked along with its button Command4.
    for (QWidget* w : {static_cast<QWidget*>(Command6), static_cast<QWidget*>(Command13),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Command11), static_cast<QWidget*>(Command12)})
        w->setEnabled(false);
    mnuPaste->setEnabled(false);
    // Image6 has 17 places and the result of Kombilayout_von is used without a test, so a new
    // layout needs a picture in baue_rahmen_kombi, a place in the array and an entry that
    // Kombilayout_von finds.
    for (int i = 0; i < kLayouts; ++i) {
        Image6[i]->setPixmap(Layoutbild(i));
        Image6[i]->setProperty("Tag", i);
        Image6[i]->setToolTip(QString::fromUtf8(Kombilayout_von(i)->name));
    }
    // Taken before the lists and the tree are filled, so it holds the project as it stood when the
    // window opened. The destructor discards it.
    Schnappschuss_nehmen(p(), *k_.arbeit);
    Kombi_LED_Listen_fuellen();
    Baum_aufbauen();
    tastenknoepfe_setzen();
}

// Other windows are named by a text that the launcher resolves, so the editor needs none of their
// headers. The editor hands itself over along with the context.
void Einmask8::oeffnen(const char* fenster) { k_.starter.oeffnen(fenster, k_, this); }

// Asks whether the selected device lacks a usable bus address, and tells the user if so; a caller
// that gets true need only return. The device is found through slot(): combination 2, position 5
// gives 2 * 16 + 5 = 37.
bool Einmask8::adresse_fehlt() {
    // An address that is no bus number (a damaged project file) is treated
    // as none, so no key of it reaches the tables beyond their ends.
    if (Busadresse(p().Apparat_Adresse[slot()])) return false;
    melden(k_.melder, "Bitte Adresse definieren");
    return true;
}

void Einmask8::Command5_Click() {
    // An emptied location is refused with its word, as leaving the box does.
    standort_leer_zurueck();
    // Both questions come before anything is changed. If the user keeps the cut device or the cut
    // key, the window stays open, the live key stays as it is and the derived tables are not
    // touched.
    if (!ablage_darf_weichen(Ablageart::Apparat, "wenn Sie das Fenster jetzt schliessen")) return;
    if (!ablage_darf_weichen(Ablageart::Taste, "wenn Sie das Fenster jetzt schliessen")) return;
    // A live key still held is let go while the window exists, since its release is a handler of
    // this window.
    if (Live_Taste_gehalten == 1) mnuOff_Click();
    // A derived table that changes (an older project's LED link, a flag)
    // changes the file: the project is unsaved then.
    Ableitungen(p(), k_.arbeit.get());
    // done ends the dialog directly. reject would only press a cancel button here, and close would
    // lead back to this handler through closeEvent.
    done(QDialog::Accepted);
}

// Replaces the usual reading of Escape, which would close the dialog. The base class is not
// called, so without a cancel button that is shown and enabled Escape does nothing and the editor
// stays open.
void Einmask8::reject() {
    if (abbruch_ && !abbruch_->isHidden() && abbruch_->isEnabled()) {
        // Only a cancel button whose frame is shown answers Escape.
        QWidget* w = abbruch_->parentWidget();
        // isHidden tells only about the widget itself: a button in a hidden frame is not hidden in
        // its own right, so the frame is asked separately.
        if (w && !w->isHidden()) abbruch_->click();
    }
}

void Einmask8::closeEvent(QCloseEvent* e) {
    // The close box leaves like "Schliessen", so the derived tables never
    // lag behind the installation tree.
    e->ignore();
    // The event was refused first because Command5_Click decides: if the user answers no to one of
    // its questions the window simply stays, and otherwise done has already closed it.
    Command5_Click();
}

bool Einmask8::eventFilter(QObject* o, QEvent* e) {
    // The mouse over a control out of use (a key button a raised panel
    // covers, even in part) acts on nothing: this filter sees it first.
    const bool maus = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease;
    // The event goes on to the base class without running the steps below, so a covered key button
    // gets no Command15_MouseUp and a covered tree keeps its per_wechsel_.
    if (maus && o->isWidgetType() && !maus_nimmt(static_cast<QWidget*>(o))) return QDialog::eventFilter(o, e);
    if (o == TreeView1->viewport() && e->type() == QEvent::MouseButtonPress) {
        per_wechsel_ = nullptr;   // a click on the node already selected opens it again
    } else if (o == TreeView1 && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            if (TreeView1->currentItem()) TreeView1_NodeClick(TreeView1->currentItem());
            return true;   // Return stays in the tree: it presses no button of the window
        }
    } else if (o == TreeView1 && e->type() == QEvent::FocusIn && !TreeView1->currentItem() &&
               TreeView1->topLevelItemCount() > 0) {
        // The focus shows on a node; which one is marked opens nothing yet.
        const QSignalBlocker still(TreeView1);
        // NoUpdate makes the first node current without selecting it, because a selected node
        // stands for the combination shown and none has been opened.
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        // The key buttons are served on release and not through clicked, which a right button does
        // not raise; Command15_MouseUp gets the mouse button as a code and can tell left from
        // right.
        for (int k = 0; k < 24; ++k)
            if (o == Command15[k]) {
                auto* m = static_cast<QMouseEvent*>(e);
                // A button keeps the mouse while it is pressed, so the release arrives even when
                // the pointer has left it. Sliding off before letting go therefore chooses no key.
                if (Command15[k]->rect().contains(m->position().toPoint())) Command15_MouseUp(k, knopf_code(m->button()));
                break;
            }
    }
    // The release is not swallowed: the button still receives it and comes up again on the screen.
    return QDialog::eventFilter(o, e);
}

void Einmask8::Command16_Click() { Frame6->hide(); }
void Einmask8::Command17_Click() { oeffnen("Backref"); }
void Einmask8::Command18_Click() { oeffnen("Touchpanel_Referenz"); }
void Einmask8::Image10_Click() { oeffnen("Wetterdisplay"); }
void Einmask8::Image11_Click() { oeffnen("Touchpanel_Referenz"); }

} // namespace rir
