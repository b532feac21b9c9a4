/*
 * Ties each window name to a factory for its dialog class, so that a window can be asked for by
 * name without including its header.
 */
#include "weather/registrieren.h"

#include "kontext/starter.h"
#include "weather/ausgangssimulation.h"
#include "weather/eingabehilfe.h"
#include "weather/enocean_definition.h"
#include "weather/enocean_send.h"
#include "weather/wetterdisplay.h"
#include "weather/wetterlogik.h"

namespace rir {

// The strings are lookup keys and match the class names; renaming one means changing whoever asks
// for it.
void weather_registrieren(Starter& s) {
    s.registrieren("Wetterdisplay", modal_fabrik<Wetterdisplay>());
    s.registrieren("Wetterlogik", modal_fabrik<Wetterlogik>());
    s.registrieren("Enocean_Definition", modal_fabrik<Enocean_Definition>());
    s.registrieren("Enocean_Send", modal_fabrik<Enocean_Send>());
    s.registrieren("Ausgangssimulation_Switch", modal_fabrik<Ausgangssimulation_Switch>());
    s.registrieren("Ausgangssimulation_Dim", modal_fabrik<Ausgangssimulation_Dim>());
    s.registrieren("Eingabehilfe", modal_fabrik<Eingabehilfe>());
}

} // namespace rir
