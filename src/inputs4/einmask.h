#pragma once
// "Eingänge": the 256 input modules by bus address, sixteen rows a page,
// with location texts, key texts, LED links, thermostat flags, the push-button
// picture of each module and the way from a key to its actions.
#include <array>
#include <vector>

#include <QDialog>

#include "inputs4/einmask_logik.h"
#include "kontext/kontext.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rir {

class Tasterbild;

// A connector line between a key text and its key on the picture.
class Linie : public QWidget {
    Q_OBJECT
public:
    Linie(const QString& name, int x1, int y1, int x2, int y2, QWidget* parent);
    void ende_setzen(int x2, int y2);
    QPoint anfang() const { return {x1_, y1_}; }
    QPoint ende() const { return {x2_, y2_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int x1_, y1_, x2_, y2_;   // twips in the parent
};

class Einmask : public QDialog {
    Q_OBJECT
public:
    explicit Einmask(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Grp_Click(int g);
    void Maus_ueber_Rahmen();   // mouse move over Frame1, Frame3, Frame5 or a page button
    void E0_Click(int r);
    void Etxt_GotFocus(int r);
    void Etxt_Change(int r);
    void Etxt_LostFocus(int r);
    bool Etxt_KeyPress(int r, int taste);   // true: consumed
    void Check1_Click(int r);
    void Delete_Click(int r);
    bool Stxt_KeyPress(int k, int taste);
    void Stxt_Change(int k);
    void Combo_LED_Click(int k);
    void Switch_Click(int k);
    void Image1_MouseMove(int i, double x, double y);
    void Image1_Click(int i);
    void Auswahl_Click(int n);
    void Auswahl_MouseUp(int n);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void close_Click();

    void MarkiereFunktionen();
    void FuelleLedListen();
    void LoescheBaugruppe(int r);
    void ZeigeTasterbild(int bildtyp);

    // Window state, for whoever drives the window.
    int Akt_Zeile() const { return Akt_Zeile_; }
    int Fokus_Zeile() const { return Fokus_Zeile_; }
    int Fokus_gesetzt() const { return Fokus_gesetzt_; }
    int Maus_X() const { return Maus_X_; }
    int Maus_Y() const { return Maus_Y_; }
    const Mehrfachsender_Ort& Mehrfachsender() const { return mehrfach_; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int modul() const;                 // module of the current row
    void zeile_fokussieren(int r);     // focus into Etxt(r), selecting the row
    bool zeile_gewaehlt(int r) const;  // row r's key texts and LED lists are shown
    void zeilenbreiten();
    void bild_zeigen(int bildtyp);     // the picture area of a stored type
    void markieren(QWidget* w, bool kursiv, bool farbe);
    // The keyboard's way to the key pictures (einmask_tastatur.cpp): the
    // arrows walk the keys of picture i, Space and Return click the one
    // pointed at, as the mouse does at its middle.
    void tastatur_einrichten();
    std::vector<int> bildtasten(int i);
    QRect bildtaste_feld(int i);
    void bildtaste_druecken(int i);

    Kontext& k_;
    QGroupBox* Frame1_;
    QGroupBox* Frame2_;
    QGroupBox* Frame3_;
    QWidget* Frame4_;
    QGroupBox* Frame5_;
    std::array<QRadioButton*, 16> Grp_{};
    std::array<QLineEdit*, 4> Text5_{};
    std::array<QLabel*, 16> E0_{};
    std::array<QLineEdit*, 16> Etxt_{};
    std::array<QCheckBox*, 16> Check1_{};
    std::array<QPushButton*, 16> Delete_{};
    std::array<QPushButton*, 12> Auswahl_{};
    QPushButton* Command1_;
    QLineEdit* Position_info_;
    std::array<QLineEdit*, 4> Stxt_{};
    std::array<QComboBox*, 4> Combo_LED_{};
    std::array<QPushButton*, 4> Switch_{};
    std::array<Tasterbild*, 51> Image1_{};
    std::array<Linie*, 5> Line1_{};
    std::array<Linie*, 4> Line70_{};
    QLabel* Label3_;
    QPushButton* Command2_;
    QPushButton* Command3_;
    QPushButton* close_;

    int Akt_Zeile_ = 0;
    int Fokus_Zeile_ = 0;
    i16 TasterTyp_vorher_ = 0;
    Mehrfachsender_Ort mehrfach_;
    int Fokus_gesetzt_ = 0;
    int Listen_fuellen_ = 0;
    int Maus_X_ = 0;
    int Maus_Y_ = 0;
    bool code_fokus_ = false;
    // First input of the row whose key texts and LED lists the boxes show; -1
    // after a page change until a row is selected, while they stay disabled.
    int stxt_eingang_ = -1;
    int bild_taste_ = -1;   // the key of the shown picture the arrow keys point at
};

} // namespace rir
