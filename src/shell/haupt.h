#pragma once
#include <QMainWindow>

#include "shell/kontext.h"

namespace rir {

// The main window. Its caption names the project file.
class Haupt : public QMainWindow {
    Q_OBJECT
public:
    explicit Haupt(Kontext& k, QWidget* parent = nullptr);
    void Titel_setzen();

private:
    Kontext& k_;
};

QString haupt_titel(const std::string& projekt_pfad);

} // namespace rir
