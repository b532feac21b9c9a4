#pragma once
#include <array>
#include <QDialog>

#include "shell/fotos_seiten.h"
#include "kontext/kontext.h"

class QGroupBox;
class QTabBar;

namespace rir {

// "Schemas der Baugruppen": the module pictures and the clock-choice diagram,
// one tab per page; opens on the page the caller chose in Foto_Auswahl.
class Fotos : public QDialog {
    Q_OBJECT
public:
    explicit Fotos(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void TabStrip1_Click();
    void Command1_Click();   // "&Schliessen"

    // The frame in view, -1 when none is.
    int sichtbarer_Rahmen() const;

private:
    void rahmen_bauen(int rahmen);
    void uhrwahl_bauen(QGroupBox* f);

    Kontext& k_;
    QTabBar* TabStrip1_;
    std::array<QGroupBox*, kFotoseiten> Frame1_{};
};

} // namespace rir
