#pragma once
// The file-size limit of the process (ulimit -f).

namespace rir {

// A write beyond the file-size limit is to fail like any other failed write
// (EFBIG, "Datei zu gross"), so the save says so and the program goes on with
// the project still open, instead of the signal SIGXFSZ ending the program and
// taking all that is not saved with it. Holds for the whole process; the
// program's start calls it before anything else.
void Dateigrenze_als_Schreibfehler();

} // namespace rir
