#pragma once
// The window kit: control-array names, controls made and placed in twips,
// marks and colours, and setting controls from code without raising handlers
// (the windows call a handler themselves where one is to run).
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QSlider>
#include <QString>

#include "model/melder.h"
#include "model/projekt.h"
#include "platform/fenster/texte.h"

class QDialog;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace rir {

inline const QColor kHellrot(255, 192, 192);
inline const QColor kHellgelb(255, 255, 192);
inline const QColor kHellgruen(192, 255, 192);
inline const QColor kHellgrau(224, 224, 224);
inline const QColor kGelb(255, 255, 0);
inline const QColor kCyan(0, 255, 255);

// "Name(i)", the name of element i of a control array; "Name" when i < 0.
QString feldname(const char* name, int i = -1);

// Background of a text box (its base colour) or of a label or button.
void hintergrund(QWidget* w, const QColor& farbe);
// The system's colour for the control's kind: window background for text
// boxes, button face for labels and buttons.
void hintergrund_normal(QWidget* w);
QColor hintergrund_von(const QWidget* w);
// Every background role at once (base, window, button face), whatever the kind.
void faerben(QWidget* w, const QColor& farbe);
void kursiv(QWidget* w, bool an);
// A box that only shows what the program puts there: it takes no typing,
// since nothing typed into it would ever be read. Its look and tool tip stay.
// Every display box of the program is made so here.
void nur_anzeige(QLineEdit* t);
void nur_anzeige(QPlainTextEdit* t);
// Such a box with the light grey background.
void gesperrt(QLineEdit* t);

// Light red and italic when marked, button face and upright when not.
void markieren(QWidget* w, bool markiert, bool mit_kursiv = true);
// The mark a control currently carries (tests read it).
bool ist_markiert(const QWidget* w);

void haken_setzen(QCheckBox* b, bool an);
// The boxes whose typing stops at 25 characters (names, locations, key texts,
// clock purposes). A longer text from a file is shown and kept whole with
// name_zeigen: it changes only when the user edits the box.
inline constexpr int kNamenlaenge = 25;
void name_zeigen(QLineEdit* t, const std::string& name);
// A text put into a box by the program shows its start when it is longer
// than the box (Qt leaves the cursor, and the view, at its end).
void anfang_zeigen(QLineEdit* t);
// Makes t such a box: the first 25 characters stay, and a key or a paste
// that does not fit is refused with a beep (a paste keeps the part that
// fits). The limit shrinks back to 25 as the user shortens a long text, so
// what is typed in place of it is limited again.
void namensfeld(QLineEdit* t, Melder& melder);
// A box whose typed entry a check may refuse (the time boxes): it keeps the
// text last accepted, and a refused entry gets that back, so a typing slip
// never leaves an emptied box that a store would write over a stored value.
// eingabe_annehmen: the box's text as it stands is the accepted one (after
// the load, a check that passed, a button that wrote a value);
// eingabe_zuruecknehmen: the refused entry gives way to it.
void eingabe_annehmen(QLineEdit* t);
void eingabe_annehmen(QLineEdit* t, const QString& angenommen);   // one the box does not show now
void eingabe_zuruecknehmen(QLineEdit* t);
// The check of a box the focus is leaving (pruefen: true when it answered the
// entry with a message box, refusing or correcting it). The box stops the
// click that moved the focus, as a box that pops up under a press does: the
// press on the control that took the focus is dropped, so its handler does
// not run behind what the user had to read; the user clicks again. Without a
// mouse button down (a key moved the focus) there is nothing to stop.
void verlassen_pruefen(QWidget* box, const std::function<bool()>& pruefen);
// The unsaved mark of an editor: the project's data are taken now, and when
// the window closes (OK, cancel, Escape, close box) Projekt_geaendert is set
// only if they changed. Opening and showing set nothing. A window that keeps
// the mark up to date while it is open asks the returned mark after each
// change (Aenderungsmarke::nachfuehren).
std::shared_ptr<const Aenderungsmarke> aenderungen_verfolgen(QDialog* fenster, Projekt& p);

// Escape and the close box of an editor whose OK takes its edits over and
// whose "Abbrechen" drops them: with edits not yet taken over the user is
// asked whether to drop them ("Nein", the default, keeps the window open);
// without edits the window closes at once. True: the window may close.
Meldung Verwerfen_Frage();
bool verwerfen_erlaubt(Melder& melder, bool bearbeitet);

// A position outside the list shows no entry.
void liste_setzen(QComboBox* c, int position);
void regler_setzen(QSlider* s, int wert);
void liste_fuellen(QComboBox* c, const std::vector<std::string>& texte);

// A graphical option button for a module number: a push button that stays
// pressed while its module is shown, drawn in its mark colour.
class Modulknopf : public QPushButton {
public:
    Modulknopf(const QString& text, QWidget* eltern);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Shrinks the font of a heading until its text fits its width.
void einpassen(QLineEdit* kopf);

// A read-only column heading (no focus), fitted to its width; places in twips.
QLineEdit* kopf(QWidget* eltern, const QString& name, const char* text, const char* tip, int l, int o, int b,
                int h = 285);
// A button that is never a default button, so Return in a field presses nothing.
QPushButton* knopf(QWidget* eltern, const QString& name, const QString& text);
QPushButton* knopf(QWidget* eltern, const QString& name, const QString& text, int l, int o, int b, int h = 375);

QLabel* beschriftung(QWidget* eltern, const QString& name, const QString& text);
QLineEdit* textfeld(QWidget* eltern, const QString& name);
// The same, placed in twips; rahmen is a group box with its title.
QLabel* beschriftung(QWidget* eltern, const QString& name, const QString& text, int l, int o, int b, int h);
QLineEdit* textfeld(QWidget* eltern, const QString& name, int l, int o, int b, int h);
QGroupBox* rahmen(QWidget* eltern, const QString& name, const QString& titel, int l, int o, int b, int h);
QCheckBox* kaestchen(QWidget* eltern, const QString& name, const QString& text, int l, int o, int b, int h);
QComboBox* auswahlliste(QWidget* eltern, const QString& name, int l, int o, int b, int h);

// Names a window, gives it its title and fixes its size in twips.
void fenster_einrichten(QWidget* fenster, const QString& name, const QString& titel, int breite, int hoehe);

// A check box that reports the release of the mouse button over it; a
// toggle by the keyboard reports nothing.
class MausHaken : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    std::function<void()> losgelassen;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QCheckBox::mouseReleaseEvent(e);
        if (losgelassen && rect().contains(e->position().toPoint())) losgelassen();
    }
};

} // namespace rir
