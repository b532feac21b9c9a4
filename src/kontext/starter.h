#pragma once
// One launcher for every window the main window and the editors open. A
// window's owner registers a factory under the window's name; whoever wants
// the window asks the launcher by that name, so no window calls another
// window's code. A name nobody registered yet answers with an information box.
#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace rir {

struct Kontext;

// Opens the window modally and returns when it is closed.
using Fensterfabrik = std::function<void(Kontext&, QWidget* parent)>;

// The factory of a window class constructed as Fenster(Kontext&, QWidget* parent)
// and shown modally.
template <class Fenster> Fensterfabrik modal_fabrik() {
    return [](Kontext& k, QWidget* parent) {
        Fenster f(k, parent);
        f.exec();
    };
}

class Starter {
public:
    static constexpr const char* kNichtVerfuegbar = "Diese Funktion ist noch nicht verfügbar.";

    void registrieren(const std::string& name, Fensterfabrik fabrik);
    bool vorhanden(const std::string& name) const;
    // Shows the window; returns false (after the information box) when no
    // window is registered under that name.
    bool oeffnen(const std::string& name, Kontext& k, QWidget* parent = nullptr) const;
    std::vector<std::string> namen() const;

private:
    std::map<std::string, Fensterfabrik> fabriken_;
};

} // namespace rir
