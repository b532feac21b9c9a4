#include "actions/einstellfenster.h"
#include "fenster_fixture.h"
