#pragma once
// Registers the about box, the event search, the schema viewer and the
// touch-panel reference with the launcher under their window names.
namespace rir {

class Starter;
void shell_rest_registrieren(Starter& s);

} // namespace rir
