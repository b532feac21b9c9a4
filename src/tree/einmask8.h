#pragma once
// The installation editor "Eingänge": the tree of locations and
// combinations, the grid of the open combination, the device frame, the key
// panel of the selected position, the combination dialog, the device type
// choice, the clipboard, the app properties of keys, the LED feedback search
// and live keys. Other windows are reached through the launcher.
// The member functions are defined panel by panel: einmask8.cpp builds and
// wires the window, einmask8_baum/_geraet/_tasten/_ablage/_app/_live.cpp
// hold the tree and combinations, the device panel, the key panel, the
// clipboard, the app properties and the live keys.
#include <array>
#include <optional>
#include <vector>
#include <QCheckBox>
#include <QCursor>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>

#include "kontext/kontext.h"
#include "tree/ablage.h"
#include "tree/bildfeld.h"
#include "tree/tastenfunktionen.h"

namespace rir {

class Einmask8 : public QDialog {
public:
    Einmask8(Kontext& k, QWidget* parent = nullptr);
    ~Einmask8() override;

    // ---- Window, tree and grid ----
    void Form_Load();
    void Baum_aufbauen();
    void TreeView1_NodeClick(QTreeWidgetItem* knoten);
    void Command28_Click();
    void Command29_Click();
    void Kombination_zeichnen();
    void Command5_Click();
    void mnuSend_Click();
    void Command16_Click();
    void Command17_Click();
    void Command18_Click();
    void Image10_Click();
    void Image11_Click();
    void Command10_Click();

    // ---- Combination dialog ----
    void Command9_Click();
    void Command6_Click();
    void Command1_Click();
    void Command14_Click();
    void Command13_Click();
    void Image6_Click(int index);
    void Image6_DblClick(int index);
    void Text2_Change();
    void Text3_Change();

    // ---- Position, type choice, address ----
    void Image3_Click(int index);
    void Image3_MouseUp(int index, int knopf, int umschalt, QPoint wo = QCursor::pos());
    void Image3_DblClick(int index);
    void mnuChoose_Click();
    void mnuChooseEnocean_Click();
    void Image4_Click(int index);
    void Image4_DblClick(int index);
    void Image4_MouseMove(int index);
    void Command8_Click();
    void Command19_Click();
    void Frame3_MouseUp(int knopf, int umschalt);
    void Command2_Click();

    // ---- Clipboard ----
    void Command11_Click();
    void Command12_Click();
    void Command4_Click();
    void Command3_Click();
    void Command30_Click();
    void Command31_Click();
    void Command32_Click();
    void Command33_Click();

    // ---- Key panel ----
    void Kombi_LED_Listen_fuellen();
    void Combo_LED_Click(int k);
    void Funktionstasten_markieren();
    void LED_Tasten_markieren(int k);
    void LED_Markierung_loeschen(int unbenutzt = 0);
    void TTxt_KeyPress(int index);
    void TTxt_Change(int index);
    void Slider20_Scroll();
    void Command7_Click(int k);
    void Command15_MouseUp(int k, int knopf, QPoint wo = QCursor::pos());
    void Image2_MouseMove(int x_twips, int y_twips);
    void Image2_MouseUp(int knopf);
    void Enocean_Felder_zeigen();
    void Enocean_Felder_verbergen();
    void Command20_Click();

    // ---- LED search and live keys ----
    void mnuRucksuch_Click();
    void Combo4_Click(int zeile);
    void mnuOn_Click();
    void mnuOff_Click();
    void mnuShort_Click();

    // ---- App properties ----
    void mnuEigenschaften_Click();
    void Eigenschaften_anzeigen();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Check_Click(int nummer);   // Check5..Check9
    void Option1_Click(int index);
    void Image5_Click(int index);
    void icon_markieren(int index);
    void Command26_Click();
    void Command23_Click();
    void Abbruchtaste_setzen();
    void Image9_Click();
    void Command27_Click();
    void Command21_Click();
    void Command25_Click();
    void Command24_Click();
    void Command22_Click();

    // Window state (tests read it)
    i16 Naechste_Kombi = 0;
    i16 Layout_Auswahl = 0;
    i16 Akt_Tastennummer = 0;
    i16 Akt_Eingang = 0;
    i16 Maus_X = 0, Maus_Y = 0;
    i16 Combo_LED_wird_gesetzt = 0;
    std::string Live_Adressfeld, Live_Aktionsfeld, Live_Tastenfeld;
    int Live_Taste_gehalten = 0;
    Apparat_Ablage Ablage;
    Tasten_Ablage Tastenablage;
    int LED_Treffer = kLedKeine;
    std::array<int, 642> LED_Trefferliste{};
    QPushButton* abbruchtaste() const { return abbruch_; }

    // Controls
    QTreeWidget* TreeView1;
    Rahmen *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6, *Frame7, *Frame8, *Frame9, *Frame10, *Frame11,
        *Frame12, *Frame13, *Frame14, *Frame15;
    std::array<Bildfeld*, 16> Image3;
    std::array<Bildfeld*, 93> Image4{};
    std::array<Bildfeld*, 21> Image5;
    std::array<Bildfeld*, 17> Image6;
    Bildfeld *Image1, *Image2, *Image7, *Image8, *Image9, *Image10, *Image11;
    std::array<QLineEdit*, 24> TTxt;
    std::array<QPushButton*, 24> Command15;
    std::array<QPushButton*, 24> Command7;
    std::array<QComboBox*, 8> Combo_LED;
    std::array<Verbindungslinie*, 20> Line1;
    std::array<QLabel*, 4> Label10_13;
    QLabel* LED_Hinweis;   // why the LED lists of a 40 or 78 are locked
    QLabel *Label1, *Label3, *Label4, *Label5, *Label18, *Label19, *Label21, *Label22, *Label25, *Label26, *Label35,
        *Label36, *Label38;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text12, *Text15, *Text16,
        *Text17, *Text18, *Text19, *Text20, *Text21, *Text22, *Text31, *Text80, *Text81;
    QSlider* Slider20;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo4;
    std::array<QCheckBox*, 5> Check5_9;
    std::array<QRadioButton*, 4> Option1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command8, *Command9, *Command10,
        *Command11, *Command12, *Command13, *Command14, *Command16, *Command17, *Command18, *Command19, *Command20,
        *Command21, *Command22, *Command23, *Command24, *Command25, *Command26, *Command27, *Command28, *Command29,
        *Command30, *Command31, *Command32, *Command33;
    QMenu *mnuImage3, *mnuCommand7;
    QAction *mnuChoose, *mnuChooseEnocean, *mnuCut, *mnuCopy, *mnuPaste, *mnuDelete, *mnuClose3;
    QAction *mnuEigenschaften, *mnuRucksuch, *mnuKeyCut, *mnuKeyCopy, *mnuKeyPaste, *mnuKeyDelete, *mnuShort, *mnuOn,
        *mnuOff, *mnuSend, *mnuClose7;

protected:
    // Escape presses the cancel button of the frame that holds it; the
    // window's close box leaves the editor as "Schliessen" does.
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Projekt& p() { return k_.p(); }
    i16& Akt_Kombi() { return k_.auswahl.Akt_Kombi; }
    i16& Akt_Position() { return k_.p().Akt_Position; }
    int slot() const { return k_.auswahl.Akt_Kombi * 16 + k_.projekt->Akt_Position; }
    int tastenbasis() const { return k_.auswahl.Akt_Kombi * 128 + k_.projekt->Akt_Position * 8; }
    void aufbauen();
    void baue_rahmen_kombi();
    void baue_tastenfeld();
    void baue_typwahl();
    void baue_eigenschaften();
    void baue_menues();
    void positionsbilder_setzen();
    void tastenmenue_zeigen(QPoint wo);
    // A key of the shown device chosen by a mouse button released on it (1
    // left, 2 right) or by the keys that stand for them; wo: where its menu opens.
    void taste_ausloesen(int k, int knopf, QPoint wo);
    void position_menue(int index, QPoint wo);
    // The keyboard's way to the pictures and key buttons (einmask8_tastatur.cpp):
    // set up once, and renewed for the device picture at every selection.
    void tastatur_einrichten();
    void tastatur_setzen();
    std::vector<int> bildtasten();
    QRect bildtaste_feld();
    void bildtaste_druecken(int knopf, QPoint wo);
    bool adresse_fehlt();
    bool live_druecken(int art);
    void unterrahmen_zeigen(QWidget* rahmen, int l, int o);
    void unterrahmen_schliessen(QWidget* rahmen);
    void oeffnen(const char* fenster);
    void led_liste_setzen(int k, int code);
    void such_led_setzen(int k, int code);
    void kombi_felder_zeigen(bool an);
    void kombi_texte_zeigen(int n);
    // The combination the window shows: opened in the grid with a position
    // selected, or none at all (after loading and after a deletion).
    void kombi_oeffnen(int n, int position);
    void kombi_zu();
    void kombi_titel_setzen();
    // Closes the combination dialog; without storing, the window shows again
    // what it showed before "Neu" or "Ändern".
    void kombidialog_schliessen(bool gespeichert);
    // Hides the key panel together with the key buttons that act on it.
    void tastenfeld_verbergen();
    // A device whose count is missing or damaged gets its type's count only
    // when the user says so; false when it has none to work with.
    bool anzahl_klaeren();
    // An edit the user made here (a typed text, a value that differs): the
    // project is unsaved.
    void geaendert();
    // Held by a handler whose click may store nothing (a dialog cancelled, a
    // refusal, a copy, a value chosen again): when the handler ends, however
    // it ends, the project is marked unsaved only if its data changed.
    class Aenderung_pruefen {
    public:
        explicit Aenderung_pruefen(Einmask8& fenster);
        ~Aenderung_pruefen();
        Aenderung_pruefen(const Aenderung_pruefen&) = delete;
        Aenderung_pruefen& operator=(const Aenderung_pruefen&) = delete;

    private:
        Projekt& p_;
        std::optional<Aenderungsmarke> marke_;
    };
    // Whether a clipboard may give up what it holds: a cut device or key not
    // yet pasted goes only when the user says so (`wann` completes the
    // question). One rule for both clipboards.
    enum class Ablageart { Apparat, Taste };
    bool ablage_darf_weichen(Ablageart art, const char* wann);
    // Whether a cut device's radio transmitter may come back with it at bus
    // address `adresse` (asks to paste it without when it may not).
    bool ablage_sender_klaeren(const std::string& adresse);
    void standort_leer_zurueck();
    void eingabe_verlangen(QLineEdit* feld, const QColor& farbe);
    bool tastenoperation_beginnen(int& e, int& t);
    void tastenflags_setzen(int e);
    void panel_anwenden(int typ);
    void ausschneiden_ausfuehren();
    // Keys of the device shown: how many it has, whether Akt_Tastennummer is
    // one of them (chosen on it), and the key buttons that follow from that.
    int tastenzahl();
    bool taste_gewaehlt();
    void tastenknoepfe_setzen();
    // The chosen key: what the key buttons, the key menu, the device
    // picture's focus frame and the orange mark all mean by "the key". A
    // key the keyboard's focus reaches is chosen without asking (fragen
    // false: a device without a valid count keeps no key then).
    void taste_merken(int k, bool fragen = true);
    void gewaehlte_taste_zeigen();
    void fokus_waehlt(int k);
    // Hides a raised panel: the keys its control had go on to the next
    // control, which the user did not choose, so that move chooses no key.
    void rahmen_verbergen(QWidget* rahmen);
    int bild_taste();
    // The question before a key's content goes (a delete, a paste over it);
    // true when it holds nothing or the user says yes.
    bool taste_darf_weichen(int e, int t, const Tasten_Ablage* statt);
    // Key paste: the menu item and the button together.
    void tasteneinfuegen_setzen(bool an);

    Kontext& k_;
    bool baum_gebaut_ = false;
    QTreeWidgetItem* per_wechsel_ = nullptr;   // node opened by the selection's change, not yet clicked
    bool combo4_setzen_ = false;
    bool eigenschaften_setzen_ = false;
    bool rucksuch_vorher_ = true;
    QPushButton* abbruch_ = nullptr;
    QPoint frame11_punkt_;
    int such_taste_ = 0;
    int tasten_apparat_ = -1;   // device slot on which Akt_Tastennummer was chosen
    int text_kombi_ = -1;       // the combination whose location and description Text2, Text3 show
    bool panel_baut_ = false;   // the key panel is being rebuilt: focus moves choose nothing
    bool kombi_offen_ = false;  // a combination is shown in the grid (Akt_Kombi)
    bool dialog_neu_ = false;   // the combination dialog was opened by "Neu"
    int vor_dialog_kombi_ = -1; // the combination shown before the dialog, -1 none
    int vor_dialog_position_ = 0;
    QWidget* kombi_oeffner_ = nullptr;   // "Neu" or "Ändern": has the keys after the dialog
};

} // namespace rir
