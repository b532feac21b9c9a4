#pragma once
// The pictures of the schema viewer, drawn from the module table: a front
// view of each module (housing, terminals with their labels, LEDs, address
// switches) and its connection diagram, plus the four-key push-button of the
// manual clock choice.
#include <string>
#include <vector>
#include <QWidget>

namespace rir {

enum class Last { Lampe, Motor, Motor_DC, Dimmlampe, Steuergeraet, Dali, Led, Kontakt, Taster };

struct Modulbild {
    int rahmen;                          // frame of the schema viewer
    const char* name;                    // printed on the front plate
    const char* beschreibung;            // second line on the front plate
    const char* versorgung;              // text at the supply terminals
    std::vector<const char*> gemeinsam;  // supply terminals, left of the channel terminals
    std::vector<const char*> muster;     // terminals of one channel, "%" stands for its number
    int kanaele;
    Last last;
};

// The module of a frame 1..10; nullptr for the clock-choice frame 0.
const Modulbild* modulbild(int rahmen);

// Channel terminal labels of a module in front-panel order.
std::vector<std::string> kanalklemmen(const Modulbild& m);
std::vector<std::string> obere_klemmen(const Modulbild& m);

class Baugruppenbild : public QWidget {
public:
    enum class Ansicht { Front, Schema };
    Baugruppenbild(const Modulbild& m, Ansicht a, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Modulbild& m_;
    Ansicht a_;
};

// Four-key push-button with a LED per key, keys from top to bottom.
class Uhrwahl_Taster : public QWidget {
public:
    explicit Uhrwahl_Taster(QWidget* parent = nullptr);
    // Centre of key 0..3 in widget coordinates, for placing the labels.
    int tasten_mitte_y(int taste) const;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The picture of the about box.
class Info_Logo : public QWidget {
public:
    explicit Info_Logo(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace rir
