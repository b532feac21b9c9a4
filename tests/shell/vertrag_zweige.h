#pragma once
// Which branches of the windows' handlers and of the store paths they call
// the contract test's cases took: the build with RIR_ZWEIGE=ON compiles
// those sources with gcc's coverage (the top CMakeLists.txt names them), the
// sweep's shards write their counts under one folder (GCOV_PREFIX; the shards
// add up in the same files), and gcov reads them back. A branch is named by
// what stays when lines move: its source file, its function, the text of its
// line (and which line of that text in the function) and which of the line's
// outcomes it is. Not counted: the branches of a statement that holds no
// condition (the build is unoptimized and inlines nothing, so they are its
// paths after an exception), a block that ends in a call that may throw, a
// block no case left either way on a line that ran (the conditional
// destruction of its temporaries after an exception, or a part of a
// condition behind one that shows the way it never went), and code inlined
// from headers outside src/.
#include <string>
#include <vector>

namespace rir::test {

struct Zweig {
    std::string datei;      // below src/
    std::string funktion;   // demangled
    std::string zeile;      // the line's text, blanks collapsed
    int vorkommen = 1;      // the how-manyth line of that text in the function
    int nr = 0, von = 0;    // outcome nr (from 1) of the line's von outcomes; 0, 0: the line never ran
    long long zahl = 0;     // how often the cases took it
    int zeilennummer = 0;   // for the reader only
};

// "tree/einmask8.cpp | Einmask8::Command12_Click() | if (a && b) | 2/4",
// with "#2" after the line's text where it is not its first; a line no case
// ran is one entry, "nie ausgeführt" in place of its outcome. zweig_ort
// leaves out the file.
std::string zweig_name(const Zweig& z);
std::string zweig_ort(const Zweig& z);

// Runs gcov over every count file (.gcda) below `ordner`, each with the
// notes file (.gcno) the build left where the prefix folder's path says, and
// gives every branch counted, the counts of all files added up. `fehler`
// says what could not be read.
std::vector<Zweig> zweige_lesen(const std::string& ordner, std::string& fehler);

// A branch no case took, with the reason no user can reach it where the
// table of reasons names one.
struct Zweigluecke {
    Zweig z;
    std::string grund;   // empty: not named
};
std::vector<Zweigluecke> zweigluecken(const std::vector<Zweig>& alle);

} // namespace rir::test
