#include "weather/registrieren.h"

#include "shell/starter.h"
#include "weather/ausgangssimulation.h"
#include "weather/eingabehilfe.h"
#include "weather/enocean_definition.h"
#include "weather/enocean_send.h"
#include "weather/wetterdisplay.h"
#include "weather/wetterlogik.h"

namespace rir {

namespace {
template <class Fenster> Fensterfabrik fabrik() {
    return [](Kontext& k, QWidget* parent) {
        Fenster f(k, parent);
        f.exec();
    };
}
} // namespace

void weather_registrieren(Starter& s) {
    s.registrieren("Wetterdisplay", fabrik<Wetterdisplay>());
    s.registrieren("Wetterlogik", fabrik<Wetterlogik>());
    s.registrieren("Enocean_Definition", fabrik<Enocean_Definition>());
    s.registrieren("Enocean_Send", fabrik<Enocean_Send>());
    s.registrieren("Ausgangssimulation_Switch", fabrik<Ausgangssimulation_Switch>());
    s.registrieren("Ausgangssimulation_Dim", fabrik<Ausgangssimulation_Dim>());
    s.registrieren("Eingabehilfe", fabrik<Eingabehilfe>());
}

} // namespace rir
