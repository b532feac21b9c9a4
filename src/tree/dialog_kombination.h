#pragma once
// "Auswahl der Adressen für die Eingänge": the 256 bus addresses as cells,
// free, occupied or the device's own; a click chooses the first address.
// Parameters AdrAktuell, AdrAnzahl in, AdrNeu out (in the project's shared
// values).
#include <array>
#include <vector>
#include <QDialog>
#include <QPushButton>

#include "kontext/kontext.h"
#include "tree/bildfeld.h"
#include "tree/installation.h"

namespace rir {

class Dialog_Kombination : public QDialog {
public:
    Dialog_Kombination(Kontext& k, QWidget* parent = nullptr);

    void Form_Load();
    void Label1_Click(int index);
    void Command1_Click();

    std::array<Bildfeld*, 256> Label1;
    QLabel *Label2, *Label3, *Label4;
    QPushButton* Command1;
    // The marker of each cell as the load left it.
    const std::vector<Adresszelle>& zellen() const { return zellen_; }

private:
    Kontext& k_;
    std::vector<Adresszelle> zellen_;
};

} // namespace rir
