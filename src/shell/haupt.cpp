#include "shell/haupt.h"

namespace rir {

QString haupt_titel(const std::string& projekt_pfad) {
    return QStringLiteral("RIRazer Hauptmenu  -  ") + QString::fromStdString(projekt_pfad) + QStringLiteral(".qel");
}

Haupt::Haupt(Kontext& k, QWidget* parent) : QMainWindow(parent), k_(k) {
    setObjectName(QStringLiteral("Haupt"));
    Titel_setzen();
}

void Haupt::Titel_setzen() { setWindowTitle(haupt_titel(k_.p().Projekt_Pfad)); }

} // namespace rir
