#pragma once
// Small pieces the clock windows share: named controls, colours as the
// windows use them, and hooks for clicks and focus changes on controls that
// have no such signal of their own.
#include <functional>

#include <QColor>
#include <QString>
#include <QWidget>

#include "model/datum.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rir { class Uhr; }

namespace rir::uhrfenster {

inline const QColor kGelb{255, 255, 0};
inline const QColor kCyan{0, 255, 255};
inline const QColor kHellgrau{224, 224, 224};
inline const QColor kHellrot{255, 192, 192};

// Today at 00:00 by the program's clock.
DatumZeit heute(const Uhr& uhr);

// "Name" or "Name(i)".
QString name(const char* basis, int index = -1);

QPushButton* knopf(QWidget* eltern, const QString& objekt, const QString& text);
QLabel* beschriftung(QWidget* eltern, const QString& objekt, const QString& text);
QLineEdit* textfeld(QWidget* eltern, const QString& objekt);

// Background of a text box (its base colour) or of a label or button.
void hintergrund(QWidget* w, const QColor& farbe);
// The system's colour for the control's kind: window background for text
// boxes, button face for labels and buttons.
void hintergrund_normal(QWidget* w);
QColor hintergrund_von(const QWidget* w);
void kursiv(QWidget* w, bool an);
// Read-only box with the light grey background.
void gesperrt(QLineEdit* t);

// Calls f when the left or right mouse button is released over w.
void bei_klick(QWidget* w, std::function<void()> f);
void bei_fokus(QWidget* w, std::function<void()> f);
void bei_fokusverlust(QWidget* w, std::function<void()> f);
void bei_mausbewegung(QWidget* w, std::function<void()> f);
// Removes the hooks of a window; its destructor calls it, so that no focus
// change while the controls are torn down reaches the half-destroyed window.
void haken_loesen(QWidget* fenster);

} // namespace rir::uhrfenster
